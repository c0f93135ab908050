// A design's thumbnail and the desktop's thumbnail cache: the fly cropped,
// smooth and without the grid at the size asked for; the cache's entries
// found where the file managers look for them, carrying the keys they check,
// written for this user alone, and taken only for the version they were
// drawn from.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <thread>
#include <sys/stat.h>
#include <utime.h>

#include "core/design/DesignRender.h"
#include "core/export/Thumbnail.h"
#include "core/export/ThumbnailCache.h"
#include "support/Designs.h"
#include "support/Fixtures.h"
#include "support/Images.h"
#include "support/OtherUser.h"

Q_DECLARE_METATYPE(DesignData)

namespace {
// A fly that reaches past the hook on every side: a long tail to the left,
// a tall hackle, a body between.
DesignData wideFly(int16_t background)
{
    return design(QStringLiteral("wide"), background,
                  {stepRecord({2, 1500, 1500, 40, 40, 150, 230, 200, 0, 0, 9}), kOval,
                   stepRecord({0, 2900, 900, 3200, 2100, 0, 140, 70, 20, 20, 2})});
}

// The environment variable set for the object's life, and put back.
class CacheHome {
public:
    explicit CacheHome(const QByteArray &value)
    {
        had_ = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
        old_ = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", value);
    }
    ~CacheHome()
    {
        if (had_)
            qputenv("XDG_CACHE_HOME", old_);
        else
            qunsetenv("XDG_CACHE_HOME");
    }

private:
    bool had_;
    QByteArray old_;
};

int modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

qint64 mtimeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_mtime) : -1;
}

void setMtime(const QString &path, qint64 seconds)
{
    const utimbuf times{time_t(seconds), time_t(seconds)};
    QCOMPARE(::utime(QFile::encodeName(path).constData(), &times), 0);
}

// The design's cropped, smooth picture without the grid at a scale larger
// than the thumbnail, brought down to the thumbnail's size.
QImage croppedAndScaled(const DesignData &d, QSize size)
{
    return designImage(d, pictureOptions(4, false, true, true))
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A picture brought down to 48 pixels across, where the figures count and
// how their edges were smoothed does not.
QImage small(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32)
        .scaled(48, std::max(1, 48 * image.height() / image.width()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
} // namespace

class TestThumbnails : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theFlyAtTheSizeAsked_data();
    void theFlyAtTheSizeAsked();
    void sizesOutsideTheRangeAreRefused_data();
    void sizesOutsideTheRangeAreRefused();
    void aStoppedWorkDrawsNothing();
    void urisAsTheCacheKeysThem_data();
    void urisAsTheCacheKeysThem();
    void theCacheFolder_data();
    void theCacheFolder();
    void storedWithItsKeysForThisUserAlone();
    void onlyTheVersionDrawnIsTaken_data();
    void onlyTheVersionDrawnIsTaken();
    void aFolderOthersMayEnterIsNotWrittenIn();
    void workersStoringAtOnceIntoANewCache();
    void unreadableAndCachedFilesHaveNoSource();

private:
    QString path(const QString &name) const { return dir_->filePath(name); }
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<CacheHome> cache_;
};

void TestThumbnails::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("cache")));
    cache_ = std::make_unique<CacheHome>(QFile::encodeName(path(QStringLiteral("cache"))));
}

void TestThumbnails::cleanup()
{
    chmod(QFile::encodeName(path(QStringLiteral("cache/thumbnails"))).constData(), 0700);
    cache_.reset();
    dir_.reset();
}

void TestThumbnails::theFlyAtTheSizeAsked_data()
{
    QTest::addColumn<DesignData>("design");
    QTest::addColumn<int>("size");
    for (const int size : {16, 128, 256, 1024}) {
        QTest::addRow("wide fly, white, %d", size) << wideFly(0) << size;
        QTest::addRow("wide fly, black, %d", size) << wideFly(1) << size;
    }
    QTest::newRow("the hook alone") << design(QStringLiteral("empty"), 0, {}) << 128;
    QTest::newRow("every kind, black") << design(QStringLiteral("all"), 1, everyKind()) << 256;
    QTest::newRow("one pixel") << wideFly(0) << 1;
}

void TestThumbnails::theFlyAtTheSizeAsked()
{
    QFETCH(DesignData, design);
    QFETCH(int, size);
    const QImage t = designThumbnail(design, size);
    QVERIFY(!t.isNull());
    QVERIFY(t.hasAlphaChannel());

    // The longer side is the size asked for, the other as the crop's box is.
    const QRectF area = pictureArea(design, pictureOptions(1, false, true));
    QCOMPARE(std::max(t.width(), t.height()), size);
    const double aspect = area.width() / area.height();
    QVERIFY2(std::abs(t.width() - t.height() * aspect) <= std::max(1.0, aspect), qPrintable(QString::number(aspect)));
    if (size < 16)
        return;

    // Opaque, the design's background at the corners, where the crop's
    // margin is a pixel wide at least.
    const QRgb background = design.background == 1 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    if (kCropMarginTwips * size / std::max(area.width(), area.height()) >= 1.5)
        for (const QPoint corner : {QPoint(0, 0), QPoint(t.width() - 1, 0), QPoint(0, t.height() - 1)})
            QCOMPARE(t.pixel(corner), background);
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            QCOMPARE(qAlpha(t.pixel(x, y)), 255);

    // The same picture as the cropped one without its grid, drawn smooth
    // (the whole picture a thirtieth of its width aside differs by 5 to 12).
    const double near = meanDifference(small(t), small(croppedAndScaled(design, t.size())));
    QVERIFY2(near < 3.5, qPrintable(QString::number(near)));
    const QImage gridded = designImage(design, pictureOptions(4, true, true, true))
                               .scaled(t.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY2(meanDifference(small(t), small(gridded)) > near, "the grid is left out");

    // Smooth: edges are drawn in shades between the figures and the ground.
    QSet<QRgb> colours;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            colours.insert(t.pixel(x, y));
    QVERIFY2(colours.size() > int(design.steps.size()) + 8, qPrintable(QString::number(colours.size())));
}

void TestThumbnails::sizesOutsideTheRangeAreRefused_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("0") << 0;
    QTest::newRow("-128") << -128;
    QTest::newRow("1025") << 1025;
}

void TestThumbnails::sizesOutsideTheRangeAreRefused()
{
    QFETCH(int, size);
    QVERIFY(designThumbnail(wideFly(0), size).isNull());
}

void TestThumbnails::aStoppedWorkDrawsNothing()
{
    WorkProgress work;
    work.stop();
    QVERIFY(designThumbnail(wideFly(0), 128, &work).isNull());
    WorkProgress going;
    QVERIFY(!designThumbnail(wideFly(0), 128, &going).isNull());
    QVERIFY(going.done() > 0);
}

void TestThumbnails::urisAsTheCacheKeysThem_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("uri");
    QTest::addColumn<QByteArray>("md5"); // empty: not known beforehand
    // The example the file managers' own standard gives.
    QTest::newRow("the standard's example")
        << "/home/jens/photos/me.png" << QByteArray("file:///home/jens/photos/me.png")
        << QByteArray("c6ee772d9e49320e97ec29a7eb5b1697");
    QTest::newRow("blanks and Japanese") << QString::fromUtf8("/tmp/my flies/フライ.qrw")
                                         << QByteArray("file:///tmp/my%20flies/%E3%83%95%E3%83%A9%E3%82%A4.qrw")
                                         << QByteArray();
    QTest::newRow("what a path keeps") << "/f/a-b_c.d~!$&'()*+,;=:@.qrw"
                                       << QByteArray("file:///f/a-b_c.d~!$&'()*+,;=:@.qrw") << QByteArray();
    QTest::newRow("what it escapes") << "/f/%#?[]{}|^\"<>\\`.qrw"
                                     << QByteArray("file:///f/%25%23%3F%5B%5D%7B%7D%7C%5E%22%3C%3E%5C%60.qrw")
                                     << QByteArray();
    QTest::newRow("a path made absolute and clean")
        << "/tmp/a/../b/./fly.qrw" << QByteArray("file:///tmp/b/fly.qrw") << QByteArray();
}

void TestThumbnails::urisAsTheCacheKeysThem()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, uri);
    QFETCH(QByteArray, md5);
    QCOMPARE(thumbnailUri(path), uri);
    const QByteArray hash = md5.isEmpty() ? QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() : md5;
    const QString cache = this->path(QStringLiteral("cache/thumbnails/"));
    QCOMPARE(thumbnailPath(uri, ThumbnailFolder::Normal), cache + "normal/" + hash + ".png");
    QCOMPARE(thumbnailPath(uri, ThumbnailFolder::Large), cache + "large/" + hash + ".png");
    QCOMPARE(thumbnailPath(uri, ThumbnailFolder::XLarge), cache + "x-large/" + hash + ".png");
    QCOMPARE(thumbnailPath(uri, ThumbnailFolder::XXLarge), cache + "xx-large/" + hash + ".png");
}

void TestThumbnails::theCacheFolder_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("folder"); // {home} for the home folder
    QTest::newRow("set") << true << QByteArray("/var/tmp/c") << "/var/tmp/c/thumbnails";
    QTest::newRow("blank") << true << QByteArray(" ") << "{home}/.cache/thumbnails";
    QTest::newRow("empty") << true << QByteArray() << "{home}/.cache/thumbnails";
    QTest::newRow("not set") << false << QByteArray() << "{home}/.cache/thumbnails";
}

void TestThumbnails::theCacheFolder()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, value);
    QFETCH(QString, folder);
    if (set)
        qputenv("XDG_CACHE_HOME", value);
    else
        qunsetenv("XDG_CACHE_HOME");
    QCOMPARE(thumbnailCacheFolder(), folder.replace("{home}", QDir::homePath()));
    QCOMPARE(thumbnailPixels(ThumbnailFolder::Normal), 128);
    QCOMPARE(thumbnailPixels(ThumbnailFolder::Large), 256);
    QCOMPARE(thumbnailPixels(ThumbnailFolder::XLarge), 512);
    QCOMPARE(thumbnailPixels(ThumbnailFolder::XXLarge), 1024);
}

void TestThumbnails::storedWithItsKeysForThisUserAlone()
{
    const QString file = writeDesignFile(path(QStringLiteral("flies/wide fly.qrw")), "wide", wideFly(0).steps);
    QVERIFY(!file.isEmpty());
    setMtime(file, 1700000000);
    const std::optional<ThumbnailSource> source = thumbnailSource(file);
    QVERIFY(source);
    QCOMPARE(source->uri, thumbnailUri(file));
    QCOMPARE(source->mtime, qint64(1700000000));
    QCOMPARE(source->size, QFileInfo(file).size());

    const QImage drawn = designThumbnail(wideFly(0), 256);
    QString why;
    QVERIFY2(storeThumbnail(*source, ThumbnailFolder::Large, drawn, &why), qPrintable(why));

    // Read back as any other program reads it: by the MD5 of the URI.
    const QString stored = path(QStringLiteral("cache/thumbnails/large/"))
                           + QCryptographicHash::hash(thumbnailUri(file), QCryptographicHash::Md5).toHex() + ".png";
    QImageReader reader(stored);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage read = reader.read();
    QCOMPARE(read.text("Thumb::URI"), QString::fromLatin1(thumbnailUri(file)));
    QCOMPARE(read.text("Thumb::MTime"), QString::number(mtimeOf(file)));
    QCOMPARE(read.text("Thumb::Size"), QString::number(QFileInfo(file).size()));
    QCOMPARE(read.text("Thumb::Mimetype"), QStringLiteral("application/x-quobrint-design"));
    QVERIFY(read.hasAlphaChannel());
    QCOMPARE(imageDifference(read, drawn), QString());
    QCOMPARE(imageDifference(cachedThumbnail(*source, ThumbnailFolder::Large), drawn), QString());
    // Kept apart by size: nothing of it in the normal folder.
    QVERIFY(cachedThumbnail(*source, ThumbnailFolder::Normal).isNull());

    // The file and the folders are for this user alone; no temporary is left.
    QCOMPARE(modeOf(stored), 0600);
    QCOMPARE(modeOf(path(QStringLiteral("cache/thumbnails"))), 0700);
    QCOMPARE(modeOf(path(QStringLiteral("cache/thumbnails/large"))), 0700);
    QCOMPARE(QDir(path(QStringLiteral("cache/thumbnails/large"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(stored).fileName()});

    // A thumbnail too large for its folder is not stored there.
    QVERIFY(!storeThumbnail(*source, ThumbnailFolder::Normal, drawn, &why));
    QVERIFY(!QDir(path(QStringLiteral("cache/thumbnails/normal"))).exists());
}

void TestThumbnails::onlyTheVersionDrawnIsTaken_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("the file changed") << "time";
    QTest::newRow("the same time, another size") << "size";
    QTest::newRow("another file's thumbnail") << "uri";
    QTest::newRow("without its time") << "no time";
    QTest::newRow("too large for its folder") << "large";
    QTest::newRow("damaged") << "damaged";
}

void TestThumbnails::onlyTheVersionDrawnIsTaken()
{
    QFETCH(QString, change);
    const QString file = writeDesignFile(path(QStringLiteral("fly.qrw")), "wide", wideFly(0).steps);
    setMtime(file, 1700000000);
    const ThumbnailSource source = *thumbnailSource(file);
    const QImage drawn = designThumbnail(wideFly(0), 128);
    QVERIFY(storeThumbnail(source, ThumbnailFolder::Normal, drawn));
    QVERIFY(!cachedThumbnail(source, ThumbnailFolder::Normal).isNull());
    const QString stored = thumbnailPath(source.uri, ThumbnailFolder::Normal);

    // Another program's entry, keyed as it pleased.
    const auto rewrite = [&](const QImage &image, const QMap<QString, QString> &keys) {
        QImage copy = image;
        for (auto k = keys.begin(); k != keys.end(); ++k)
            copy.setText(k.key(), k.value());
        QVERIFY(copy.save(stored, "PNG"));
    };
    QMap<QString, QString> keys{{"Thumb::URI", QString::fromLatin1(source.uri)},
                                {"Thumb::MTime", QString::number(source.mtime)}};
    rewrite(drawn, keys);
    // Written so, without a size, it is taken.
    QVERIFY(!cachedThumbnail(*thumbnailSource(file), ThumbnailFolder::Normal).isNull());

    if (change == "time") {
        setMtime(file, 1700000100);
    } else if (change == "size") {
        QFile f(file);
        QVERIFY(f.open(QIODevice::Append));
        f.write(QByteArray(22, '\0'));
        f.close();
        setMtime(file, 1700000000);
        keys.insert("Thumb::Size", QString::number(source.size));
        rewrite(drawn, keys);
    } else if (change == "uri") {
        keys.insert("Thumb::URI", QStringLiteral("file:///somewhere/else.qrw"));
        rewrite(drawn, keys);
    } else if (change == "no time") {
        keys.remove("Thumb::MTime");
        rewrite(drawn, keys);
    } else if (change == "large") {
        rewrite(designThumbnail(wideFly(0), 256), keys);
    } else {
        writeAll(stored, readAll(stored).left(100));
    }
    const std::optional<ThumbnailSource> now = thumbnailSource(file);
    QVERIFY(now);
    QVERIFY(cachedThumbnail(*now, ThumbnailFolder::Normal).isNull());
    // Drawn again, it is stored over the old one and taken.
    QVERIFY(storeThumbnail(*now, ThumbnailFolder::Normal, drawn));
    QCOMPARE(imageDifference(cachedThumbnail(*now, ThumbnailFolder::Normal), drawn), QString());
}

void TestThumbnails::workersStoringAtOnceIntoANewCache()
{
    // The pattern book's workers each store a thumbnail the moment theirs
    // is drawn, into a cache whose folders none of them found: whichever
    // makes a folder, the others use it.
    constexpr int kWorkers = 8, kRounds = 40;
    const QImage drawn = designThumbnail(wideFly(0), 128);
    std::vector<ThumbnailSource> sources;
    for (int w = 0; w < kWorkers; ++w) {
        const QString file = writeDesignFile(path(QStringLiteral("flies/fly %1.qrw").arg(w)), "wide", wideFly(0).steps);
        sources.push_back(*thumbnailSource(file));
    }
    for (int round = 0; round < kRounds; ++round) {
        const CacheHome home(QFile::encodeName(path(QStringLiteral("cache %1").arg(round))));
        std::atomic<int> ready{0};
        std::vector<QString> refused(kWorkers);
        std::vector<std::thread> workers;
        for (int w = 0; w < kWorkers; ++w)
            workers.emplace_back([&, w] {
                ++ready;
                while (ready.load() < kWorkers) {
                }
                QString why;
                if (!storeThumbnail(sources[std::size_t(w)], ThumbnailFolder::Normal, drawn, &why))
                    refused[std::size_t(w)] = why.isEmpty() ? QStringLiteral("refused") : why;
            });
        for (std::thread &t : workers)
            t.join();
        for (int w = 0; w < kWorkers; ++w) {
            QVERIFY2(refused[std::size_t(w)].isEmpty(), qPrintable(refused[std::size_t(w)]));
            QVERIFY(!cachedThumbnail(sources[std::size_t(w)], ThumbnailFolder::Normal).isNull());
        }
    }
}

void TestThumbnails::aFolderOthersMayEnterIsNotWrittenIn()
{
    const QString file = writeDesignFile(path(QStringLiteral("fly.qrw")), "wide", wideFly(0).steps);
    QVERIFY(QDir().mkpath(path(QStringLiteral("cache/thumbnails"))));
    QCOMPARE(chmod(QFile::encodeName(path(QStringLiteral("cache/thumbnails"))).constData(), 0755), 0);
    QString why;
    QVERIFY(!storeThumbnail(*thumbnailSource(file), ThumbnailFolder::Normal, designThumbnail(wideFly(0), 128), &why));
    QVERIFY2(why.contains(path(QStringLiteral("cache/thumbnails"))), qPrintable(why));
    QVERIFY(QDir(path(QStringLiteral("cache/thumbnails"))).isEmpty());
    QCOMPARE(modeOf(path(QStringLiteral("cache/thumbnails"))), 0755);
}

void TestThumbnails::unreadableAndCachedFilesHaveNoSource()
{
    const QString file = writeDesignFile(path(QStringLiteral("fly.qrw")), "wide", wideFly(0).steps);
    QVERIFY(thumbnailSource(file));
    QVERIFY(!thumbnailSource(path(QStringLiteral("gone.qrw"))));
    QVERIFY(!thumbnailSource(dir_->path()));
    // The cache's own pictures are never thumbnailed.
    QVERIFY(storeThumbnail(*thumbnailSource(file), ThumbnailFolder::Normal, designThumbnail(wideFly(0), 128)));
    QVERIFY(!thumbnailSource(thumbnailPath(thumbnailUri(file), ThumbnailFolder::Normal)));

    // A file this user may not read gives nothing away.
    QVERIFY(searchableByAll(dir_->path()));
    QCOMPARE(chmod(QFile::encodeName(file).constData(), 0600), 0);
    OtherUser other;
    QVERIFY2(other.ok(), qPrintable(other.whyNot()));
    QVERIFY(!thumbnailSource(file));
}

QTEST_MAIN(TestThumbnails)
#include "test_thumbnails.moc"
