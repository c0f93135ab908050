// Where the pattern book keeps the thumbnails it draws of saved designs: in
// the desktop's shared cache on Linux, where the file managers read them;
// nowhere at all on Windows, whose Explorer reads no such cache.
#include <QDir>
#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>

#include "core/export/ThumbnailCache.h"
#include "ui/patterns/ThumbnailLoader.h"
#include "support/Designs.h"
#include "support/Fixtures.h"

namespace {
// Environment variables set (or unset, when the value is null) for the
// object's life, and put back.
class Variables {
public:
    void set(const char *name, const QString &value)
    {
        saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, QFile::encodeName(value));
    }
    ~Variables()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->had)
                qputenv(it->name, it->value);
            else
                qunsetenv(it->name);
        }
    }

private:
    struct Saved {
        const char *name;
        bool had;
        QByteArray value;
    };
    std::vector<Saved> saved_;
};

// One design's thumbnail, as the pattern book asks for it.
LoadedThumbnail load(const QString &file)
{
    ThumbnailLoader loader(128);
    QSignalSpy loaded(&loader, &ThumbnailLoader::loaded);
    loader.request({file});
    if (!loaded.wait(30000) || loaded.front().front().value<QVector<LoadedThumbnail>>().isEmpty())
        return LoadedThumbnail{};
    return loaded.front().front().value<QVector<LoadedThumbnail>>().front();
}
} // namespace

class TestKeptThumbnails : public QObject {
    Q_OBJECT
private slots:
    void aSavedDesignsThumbnail_data();
    void aSavedDesignsThumbnail();
};

void TestKeptThumbnails::aSavedDesignsThumbnail_data()
{
    QTest::addColumn<bool>("cacheNamed"); // XDG_CACHE_HOME set, or the home's .cache
    QTest::newRow("the cache folder named") << true;
    QTest::newRow("the home's cache folder") << false;
}

void TestKeptThumbnails::aSavedDesignsThumbnail()
{
    QFETCH(bool, cacheNamed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("home")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("designs")));
    Variables variables;
    variables.set("HOME", dir.filePath(QStringLiteral("home")));
    variables.set("USERPROFILE", dir.filePath(QStringLiteral("home")));
    variables.set("XDG_CACHE_HOME", cacheNamed ? dir.filePath(QStringLiteral("cache")) : QString());
    const QString file =
        writeDesignFile(dir.filePath(QStringLiteral("designs/fly.qrw")), QStringLiteral("fly"), {kOval, kHackle});
    QVERIFY(!file.isEmpty());

    const LoadedThumbnail first = load(file);
    QVERIFY2(!first.image.isNull(), qPrintable(first.reason));
    QVERIFY(!first.cached);
    const LoadedThumbnail again = load(file);
    QVERIFY(!again.image.isNull());

    QStringList written; // everything but the design, below the folder
    for (QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        written << QDir(dir.path()).relativeFilePath(it.next());
    written.removeAll(QStringLiteral("designs"));
    written.removeAll(QStringLiteral("designs/fly.qrw"));
    written.removeAll(QStringLiteral("home"));
    written.sort();
#ifdef Q_OS_WIN
    QCOMPARE(written, QStringList());
    QVERIFY(!again.cached);
#else
    const QString cache = cacheNamed ? QStringLiteral("cache") : QStringLiteral("home/.cache");
    const QString thumbnail = QDir(dir.path()).relativeFilePath(thumbnailPath(thumbnailUri(file), ThumbnailFolder::Normal));
    QVERIFY2(thumbnail.startsWith(cache + QStringLiteral("/thumbnails/normal/")), qPrintable(thumbnail));
    QCOMPARE(written, (QStringList{cache, cache + QStringLiteral("/thumbnails"),
                                   cache + QStringLiteral("/thumbnails/normal"), thumbnail}));
    QVERIFY(again.cached);
#endif
}

QTEST_MAIN(TestKeptThumbnails)
#include "test_kept_thumbnails.moc"
