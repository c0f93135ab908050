#pragma once
// The desktop's thumbnail cache, the one the file managers share: under
// $XDG_CACHE_HOME/thumbnails/ a folder for each size, each thumbnail a PNG
// named by the MD5 of its file's URI and carrying that URI, the file's
// modification time and its size, so that a file is drawn once a version.
// Where the system has no such cache (Windows), nothing is read or stored.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

enum class ThumbnailFolder { Normal, Large, XLarge, XXLarge };

// The longest side a folder's thumbnails have: 128, 256, 512, 1024.
int thumbnailPixels(ThumbnailFolder folder);
// "normal", "large", "x-large", "xx-large".
QString thumbnailFolderName(ThumbnailFolder folder);

// $XDG_CACHE_HOME/thumbnails, or ~/.cache/thumbnails when it is not set or
// blank; empty where the system has no shared cache.
QString thumbnailCacheFolder();

// A file's URI as the cache keys it: "file://" and its absolute path, each
// byte that is not an ASCII letter or digit or one of -._~!$&'()*+,;=:@/
// written as %XX.
QByteArray thumbnailUri(const QString &path);
// Where the cache keeps a thumbnail of that URI in that folder; empty where
// there is no cache.
QString thumbnailPath(const QByteArray &uri, ThumbnailFolder folder);

// What a thumbnail is drawn from: the file's URI, its modification time in
// whole seconds and its size in bytes, as the thumbnail records them.
struct ThumbnailSource {
    QByteArray uri;
    qint64 mtime = 0;
    qint64 size = 0;
};
// The source of a file that can be read; none for one that cannot (whose
// thumbnail is neither read nor stored) and for the cache's own files.
std::optional<ThumbnailSource> thumbnailSource(const QString &path);

// The cached thumbnail when one was drawn from this version of the file
// (its URI, time and size recorded as the source has them); null otherwise.
QImage cachedThumbnail(const ThumbnailSource &source, ThumbnailFolder folder);
// Stores the thumbnail with its keys, whole or not at all, readable by this
// user alone, in a folder nobody else may enter. Returns true on success;
// otherwise nothing was stored, and why says why not when it is given.
bool storeThumbnail(const ThumbnailSource &source, ThumbnailFolder folder, const QImage &thumbnail,
                    QString *why = nullptr);
