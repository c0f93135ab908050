// A thread of the program's ends cleanly however it was started, after it
// used what the toolkit keeps a thread's own: the match of a regular
// expression that listing a folder by a name pattern makes (the pattern
// book lists its folder so, the fonts' folder is read so). Where a thread's
// clean-up faults, this program crashes as the thread ends, or hangs at its
// own end with the thread library's lock held; ctest reports either.
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QtTest>
#include <future>
#include <mutex>
#include <thread>

#include "support/Fixtures.h"

namespace {
// Threads at once, as many as the pattern book's pool may start, and rounds
// of them, each round's threads ending before the next starts.
constexpr int kThreads = 8;
constexpr int kRounds = 4;

QStringList designsIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.qrw")}, QDir::Files, QDir::Name);
}
} // namespace

class TestThreadEnds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void endsAfterListingAFolder_data();
    void endsAfterListingAFolder();

private:
    QTemporaryDir dir_;
    const QStringList expected_{QStringLiteral("caddis.qrw"), QStringLiteral("midge.qrw")};
};

void TestThreadEnds::initTestCase()
{
    QVERIFY(dir_.isValid());
    for (const char *name : {"caddis.qrw", "midge.qrw", "notes.txt", "midge.qrw.bak"})
        writeAll(dir_.filePath(QLatin1String(name)), "QRW");
}

void TestThreadEnds::endsAfterListingAFolder_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("std::thread (the renderer's jobs)") << "std::thread";
    QTest::newRow("std::async (a sheet's pages compressed)") << "std::async";
    QTest::newRow("a thread pool's (the pattern book's)") << "pool";
    QTest::newRow("QThread") << "QThread";
}

void TestThreadEnds::endsAfterListingAFolder()
{
    QFETCH(QString, how);
    const QString folder = dir_.path();
    for (int round = 0; round < kRounds; ++round) {
        std::mutex lock;
        QList<QStringList> listed;
        const auto list = [&] {
            const QStringList found = designsIn(folder);
            const std::lock_guard<std::mutex> held(lock);
            listed << found;
        };
        if (how == "std::thread") {
            std::vector<std::thread> threads;
            for (int t = 0; t < kThreads; ++t)
                threads.emplace_back(list);
            for (std::thread &t : threads)
                t.join();
        } else if (how == "std::async") {
            std::vector<std::future<void>> threads;
            for (int t = 0; t < kThreads; ++t)
                threads.push_back(std::async(std::launch::async, list));
            for (std::future<void> &t : threads)
                t.get();
        } else if (how == "pool") {
            // The pool's threads end as it goes.
            QThreadPool pool;
            pool.setMaxThreadCount(kThreads);
            for (int t = 0; t < kThreads; ++t)
                pool.start(list);
            QVERIFY(pool.waitForDone());
        } else {
            std::vector<std::unique_ptr<QThread>> threads;
            for (int t = 0; t < kThreads; ++t) {
                threads.emplace_back(QThread::create(list));
                threads.back()->start();
            }
            for (const std::unique_ptr<QThread> &t : threads)
                QVERIFY(t->wait());
        }
        QCOMPARE(listed.size(), kThreads);
        for (const QStringList &found : std::as_const(listed))
            QCOMPARE(found, expected_);
    }
}

QTEST_GUILESS_MAIN(TestThreadEnds)
#include "test_thread_ends.moc"
