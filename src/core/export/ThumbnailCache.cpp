/*
 * Looks up and stores thumbnails in the desktop's shared cache. thumbnailSource describes a file
 * by URI, time and size; cachedThumbnail and storeThumbnail both take that description and derive
 * the same file name from the URI alone. A changed file therefore keeps its thumbnail's name, and
 * the text keys inside the PNG tell whether the picture is still current. Nothing is remembered
 * between calls.
 */
#include "core/export/ThumbnailCache.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include "core/files/AtomicFile.h"
#include "core/files/PrivateFolder.h"
#include "core/files/StateFolder.h"

namespace {
// One row ties a folder to its longest side in pixels and its name on disk.
struct Named {
    ThumbnailFolder folder;
    int pixels;
    const char *name;
};
const Named kFolders[] = {{ThumbnailFolder::Normal, 128, "normal"},
                          {ThumbnailFolder::Large, 256, "large"},
                          {ThumbnailFolder::XLarge, 512, "x-large"},
                          {ThumbnailFolder::XXLarge, 1024, "xx-large"}};

// The reference points into the static table, so it stays valid. A value with no row gets the
// first one, Normal with 128 pixels.
const Named &named(ThumbnailFolder folder)
{
    for (const Named &n : kFolders)
        if (n.folder == folder)
            return n;
    return kFolders[0];
}

// storeThumbnail writes these keys and cachedThumbnail compares them, so a changed spelling turns
// every thumbnail already stored into a miss.
const char kUriKey[] = "Thumb::URI";
const char kTimeKey[] = "Thumb::MTime";
const char kSizeKey[] = "Thumb::Size";

// Drops "." and ".." and doubled slashes, so that different spellings of a path give one URI.
// Symbolic links are not followed: a link and its target have separate URIs.
QString absolute(const QString &path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }
} // namespace

int thumbnailPixels(ThumbnailFolder folder) { return named(folder).pixels; }

QString thumbnailFolderName(ThumbnailFolder folder) { return QString::fromLatin1(named(folder).name); }

QString thumbnailCacheFolder()
{
    const QString home = thumbnailCacheHome();
    return home.isEmpty() ? QString() : home + QStringLiteral("/thumbnails");
}

QByteArray thumbnailUri(const QString &path)
{
    static const QByteArray kKept("-._~!$&'()*+,;=:@/");
    static const char kHex[] = "0123456789ABCDEF";
    QByteArray uri("file://");
    for (const char c : QFile::encodeName(absolute(path))) {
        // Unsigned, because a plain char may be negative from 0x80 up and b >> 4 would then index
        // before kHex.
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || kKept.contains(c)) {
            uri += c;
        } else {
            // Works byte by byte, so a character of several bytes gives several escapes. Byte 0xE3
            // becomes %E3: 0xE3 >> 4 is 14, 'E', and 0xE3 & 15 is 3. A literal '%' is not in kKept
            // and becomes %25.
            uri += '%';
            uri += kHex[b >> 4];
            uri += kHex[b & 15];
        }
    }
    return uri;
}

QString thumbnailPath(const QByteArray &uri, ThumbnailFolder folder)
{
    if (thumbnailCacheFolder().isEmpty())
        return QString();
    return thumbnailCacheFolder() + QLatin1Char('/') + thumbnailFolderName(folder) + QLatin1Char('/')
           + QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex())
           + QStringLiteral(".png");
}

std::optional<ThumbnailSource> thumbnailSource(const QString &path)
{
    const QString file = absolute(path);
    // The cache's own pictures are shown as they are, never thumbnailed.
    const QString cache = thumbnailCacheFolder();
    // The added slash keeps a neighbour such as "thumbnails-old" from matching. Both sides go
    // through absolute, so they compare in the same form.
    if (!cache.isEmpty() && file.startsWith(absolute(cache) + QLatin1Char('/')))
        return std::nullopt;
    // A file this user may not read gives nothing away through the cache.
    QFile readable(file);
    // Opened only to test that it can be read; its contents are not used.
    if (!readable.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QFileInfo info(file);
    if (!info.isFile())
        return std::nullopt;
    return ThumbnailSource{thumbnailUri(file), info.lastModified().toSecsSinceEpoch(), info.size()};
}

QImage cachedThumbnail(const ThumbnailSource &source, ThumbnailFolder folder)
{
    if (thumbnailCacheFolder().isEmpty())
        return QImage();
    QImageReader reader(thumbnailPath(source.uri, folder), "png");
    reader.setAutoTransform(false);
    // One too large for its folder is not read. The reader's own list of
    // keys splits them at their colons, so the keys are the picture's.
    const QSize size = reader.size();
    const int most = thumbnailPixels(folder);
    // A missing or unreadable thumbnail has no valid size and ends here as a plain miss.
    if (!size.isValid() || size.width() > most || size.height() > most)
        return QImage();
    const QImage image = reader.read();
    // The file name is only a hash of the URI, so the URI itself is compared too.
    if (image.isNull() || image.text(QLatin1String(kUriKey)).toLatin1() != source.uri)
        return QImage();
    bool ok = false;
    // toLongLong gives 0 for a missing or malformed text, which would match a source whose time is
    // 0; ok rules that out.
    if (image.text(QLatin1String(kTimeKey)).toLongLong(&ok) != source.mtime || !ok)
        return QImage();
    // The size is not required of a thumbnail; when it is there it must agree.
    const QString bytes = image.text(QLatin1String(kSizeKey));
    if (!bytes.isEmpty() && (bytes.toLongLong(&ok) != source.size || !ok))
        return QImage();
    return image;
}

bool storeThumbnail(const ThumbnailSource &source, ThumbnailFolder folder, const QImage &thumbnail, QString *why)
{
    const auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (thumbnailCacheHome().isEmpty())
        return fail(QStringLiteral("the system keeps no shared thumbnail cache"));
    const int most = thumbnailPixels(folder);
    // cachedThumbnail turns away anything larger than its folder allows, so such a picture would
    // never be served.
    if (thumbnail.isNull() || thumbnail.width() > most || thumbnail.height() > most)
        return fail(QStringLiteral("the thumbnail does not fit its folder"));
    // The keys go on this separate image, and the caller's thumbnail gains none.
    QImage image = thumbnail.convertToFormat(QImage::Format_ARGB32);
    image.setText(QLatin1String(kUriKey), QString::fromLatin1(source.uri));
    image.setText(QLatin1String(kTimeKey), QString::number(source.mtime));
    image.setText(QLatin1String(kSizeKey), QString::number(source.size));
    image.setText(QStringLiteral("Thumb::Mimetype"), QStringLiteral("application/x-quobrint-design"));
    image.setText(QStringLiteral("Software"), QStringLiteral("Quobrint " QUOBRINT_VERSION));
    // Encoded in memory first, so that a failure to encode leaves the folders and any earlier
    // thumbnail untouched.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(image))
            return fail(writer.errorString());
    }
    FolderRefusal refused;
    const PrivateFolder cache = openPrivateFolders(
        thumbnailCacheHome(), {QStringLiteral("thumbnails"), thumbnailFolderName(folder)}, &refused);
    if (!cache.isOpen())
        return fail(refused.folder + QStringLiteral(": ") + refused.reason);
    // The last part of the path cachedThumbnail reads. AtomicFile takes the opened folder and a
    // name within it, not a full path.
    const QString name = QFileInfo(thumbnailPath(source.uri, folder)).fileName();
    AtomicFile file(cache, name);
    // A cache draws what it loses again: nothing is synced to the disk.
    file.setSynced(false);
    if (!file.begin())
        return fail(file.failure().lines());
    file.write(png);
    if (!file.commit())
        return fail(file.failure().lines());
    return true;
}
