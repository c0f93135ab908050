// quobrint-render stopped by Ctrl+C or SIGTERM while it writes: the real
// program, stopped as a terminal or a service manager stops it, removes the
// temporary files of the writes under way, leaves the files they were to
// replace as they were, and ends by the signal.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "core/design/DesignFile.h"
#include "support/Fixtures.h"
#include "support/Steps.h"

#ifndef QUOBRINT_RENDER_BIN
#error "the build names the renderer's executable"
#endif

namespace {
// The temporary files in the folder: a write's new contents before it is renamed.
QStringList temporaries(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".qb*")}, QDir::Files | QDir::Hidden | QDir::System);
}
} // namespace

class TestRenderStopped : public QObject {
    Q_OBJECT
private slots:
    void removesItsTemporaries_data();
    void removesItsTemporaries();
};

void TestRenderStopped::removesItsTemporaries_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<QStringList>("args"); // {in} the designs' folder, {out} the outputs'
    QTest::addColumn<QStringList>("outputs");
    const QStringList picture = {"{in}/a.qrw", "{out}/a.pdf"}, sheet = {"--sheet", "{in}/a.qrw", "{out}/a.pdf"};
    const QStringList batch = {"-o", "{out}", "-f", "pdf", "-j", "3", "{in}/a.qrw", "{in}/b.qrw", "{in}/c.qrw"};
    for (const int s : {SIGINT, SIGTERM}) {
        const QByteArray name = s == SIGINT ? "Ctrl+C" : "SIGTERM";
        QTest::newRow((name + ", a picture").constData()) << s << picture << QStringList{"a.pdf"};
        QTest::newRow((name + ", a sheet").constData()) << s << sheet << QStringList{"a.pdf"};
        QTest::newRow((name + ", three at once").constData()) << s << batch << QStringList{"a.pdf", "b.pdf", "c.pdf"};
    }
}

void TestRenderStopped::removesItsTemporaries()
{
    QFETCH(int, signal);
    QFETCH(QStringList, args);
    QFETCH(QStringList, outputs);
    QTemporaryDir in, out;
    for (const char *name : {"a.qrw", "b.qrw", "c.qrw"})
        QVERIFY(!writeDesignFile(in.filePath(QLatin1String(name)), QStringLiteral("crafted"),
                                 craftedTails(CurvedWide, 32767))
                     .isEmpty());
    const QByteArray old = "the output as it was";
    for (const QString &o : outputs)
        writeAll(out.filePath(o), old);
    for (QString &a : args)
        a.replace(QLatin1String("{in}"), in.path()).replace(QLatin1String("{out}"), out.path());

    QProcess render;
    render.start(QStringLiteral(QUOBRINT_RENDER_BIN), args);
    QVERIFY(render.waitForStarted());
    QVERIFY2(QTest::qWaitFor([&] { return !temporaries(out.path()).isEmpty(); }, 60000), "no write began");
    QCOMPARE(::kill(pid_t(render.processId()), signal), 0);
    QVERIFY(render.waitForFinished(60000));
    QCOMPARE(render.exitStatus(), QProcess::CrashExit);
    QCOMPARE(render.exitCode(), signal);
    QCOMPARE(temporaries(out.path()), QStringList());
    // What was not written whole is as it was; nothing else is there.
    for (const QString &o : outputs) {
        const QByteArray now = readAll(out.filePath(o));
        QVERIFY2(now == old || (now.startsWith("%PDF-") && now.trimmed().endsWith("%%EOF")), qPrintable(o));
    }
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), outputs);
    QCOMPARE(readAll(out.filePath(outputs.first())), old);
}

QTEST_MAIN(TestRenderStopped)
#include "test_render_stopped.moc"
