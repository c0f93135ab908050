#include "ui/patterns/ThumbnailLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

#include "core/base/BackgroundThread.h"
#include "core/base/WorkProgress.h"
#include "core/carrier/DesignCarrier.h"
#include "core/design/DesignFile.h"
#include "core/export/Thumbnail.h"
#include "core/export/ThumbnailCache.h"
#include "core/files/FileFailure.h"

namespace {
// The cache's folder for thumbnails of a size.
ThumbnailFolder folderFor(int size)
{
    for (const ThumbnailFolder f :
         {ThumbnailFolder::Normal, ThumbnailFolder::Large, ThumbnailFolder::XLarge, ThumbnailFolder::XXLarge})
        if (size <= thumbnailPixels(f))
            return f;
    return ThumbnailFolder::XXLarge;
}

// The name a design file's header gives, read without its steps; empty
// when the file starts otherwise (a picture, a damaged file).
QString headerName(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray head = file.read(11);
    if (head.size() < 11)
        return QString();
    const int length = qint16(quint8(head[7]) | quint8(head[8]) << 8);
    if (length < 0)
        return QString();
    // Either version: the name stands in the same place.
    head += file.read(length);
    QString name;
    return readDesignName(head, name) ? name : QString();
}

QVector<ListedDesign> listFolder(const QString &folder)
{
    QVector<ListedDesign> designs;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.qrw")}, QDir::Files | QDir::Readable,
                                                           QDir::NoSort);
    designs.reserve(files.size());
    for (const QFileInfo &f : files)
        designs.push_back(ListedDesign{f.absoluteFilePath(), f.lastModified(), headerName(f.absoluteFilePath())});
    return designs;
}

// Why a design could not be read, as the open command would say it.
QString refusal(DesignFileError e, const FileFailure &failure, PictureProblem picture)
{
    QString text = designFileErrorText(e);
    if (e == DesignFileError::CannotRead || e == DesignFileError::NotPlainFile) {
        const QString why = failure.reason();
        if (!why.isEmpty())
            text += QLatin1Char('\n') + why;
    } else {
        const QString why = pictureProblemText(picture);
        if (!why.isEmpty())
            text += QLatin1Char('\n') + why;
    }
    return text;
}
} // namespace

ThumbnailLoader::ThumbnailLoader(int size, QObject *parent) : QObject(parent), size_(size)
{
    // The window's thread keeps a processor to itself.
    pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 8));
}

ThumbnailLoader::~ThumbnailLoader()
{
    clear();
    pool_.waitForDone();
}

void ThumbnailLoader::list(const QString &folder)
{
    {
        const std::lock_guard<std::mutex> lock(lock_);
        folders_.push_back(folder);
    }
    startWorkers();
}

void ThumbnailLoader::request(const QStringList &paths)
{
    {
        const std::lock_guard<std::mutex> lock(lock_);
        for (const QString &p : paths)
            queue_.push_back(p);
        pending_ += int(paths.size());
    }
    startWorkers();
}

void ThumbnailLoader::prefer(const QStringList &paths)
{
    const std::lock_guard<std::mutex> lock(lock_);
    // Taken out where they wait and put first, in the order given.
    const QSet<QString> wanted(paths.begin(), paths.end());
    std::deque<QString> first, rest;
    for (QString &p : queue_)
        (wanted.contains(p) ? first : rest).push_back(std::move(p));
    std::stable_sort(first.begin(), first.end(),
                     [&paths](const QString &a, const QString &b) { return paths.indexOf(a) < paths.indexOf(b); });
    queue_ = std::move(first);
    for (QString &p : rest)
        queue_.push_back(std::move(p));
}

void ThumbnailLoader::clear()
{
    const std::lock_guard<std::mutex> lock(lock_);
    ++generation_;
    queue_.clear();
    folders_.clear();
    done_.clear();
    listings_.clear();
    pending_ = 0;
    for (const std::shared_ptr<WorkProgress> &w : running_)
        w->stop();
}

int ThumbnailLoader::pending() const
{
    const std::lock_guard<std::mutex> lock(lock_);
    return pending_;
}

void ThumbnailLoader::startWorkers()
{
    const std::lock_guard<std::mutex> lock(lock_);
    const int wanted = std::min<int>(pool_.maxThreadCount(), int(queue_.size() + folders_.size()));
    for (; active_ < wanted; ++active_)
        pool_.start([this] { work(); });
}

void ThumbnailLoader::work()
{
    // The window answers first, however many designs there are to draw.
    giveWayToTheWindow();
    for (;;) {
        QString path, folder;
        quint64 generation;
        auto progress = std::make_shared<WorkProgress>();
        {
            const std::lock_guard<std::mutex> lock(lock_);
            if (!folders_.empty()) {
                folder = folders_.front();
                folders_.pop_front();
            } else if (!queue_.empty()) {
                path = queue_.front();
                queue_.pop_front();
                running_.insert(progress);
            } else {
                --active_;
                return;
            }
            generation = generation_;
        }
        if (!folder.isNull()) {
            QVector<ListedDesign> designs = listFolder(folder);
            const std::lock_guard<std::mutex> lock(lock_);
            if (generation != generation_)
                continue;
            listings_.push_back({folder, std::move(designs)});
        } else {
            LoadedThumbnail result = load(path, progress.get());
            const std::lock_guard<std::mutex> lock(lock_);
            running_.erase(progress);
            if (generation != generation_)
                continue;
            done_.push_back(std::move(result));
        }
        // One delivery at a time waits on the window's thread, taking
        // whatever has come by the time it runs.
        const std::lock_guard<std::mutex> lock(lock_);
        if (!posted_) {
            posted_ = true;
            QMetaObject::invokeMethod(this, &ThumbnailLoader::deliver, Qt::QueuedConnection);
        }
    }
}

void ThumbnailLoader::deliver()
{
    QVector<LoadedThumbnail> batch;
    QVector<QPair<QString, QVector<ListedDesign>>> listings;
    {
        const std::lock_guard<std::mutex> lock(lock_);
        batch.swap(done_);
        listings.swap(listings_);
        pending_ -= int(batch.size());
        posted_ = false;
    }
    for (const auto &[folder, designs] : listings)
        emit listed(folder, designs);
    if (!batch.isEmpty())
        emit loaded(batch);
}

LoadedThumbnail ThumbnailLoader::load(const QString &path, WorkProgress *work) const
{
    LoadedThumbnail t;
    t.path = path;
    // The file's version before its reading: a change meanwhile makes the
    // stored thumbnail stale rather than wrong.
    const std::optional<ThumbnailSource> source = thumbnailSource(path);
    const ThumbnailFolder folder = folderFor(size_);
    // A thumbnail of this version is taken without reading the steps; a
    // file whose header names nothing (a picture) is read whole for its name.
    if (source) {
        t.name = headerName(path);
        if (!t.name.isEmpty()) {
            t.image = cachedThumbnail(*source, folder);
            if (!t.image.isNull()) {
                t.cached = true;
                return t;
            }
        }
    }
    DesignData design;
    FileFailure failure;
    PictureProblem picture = PictureProblem::None;
    DesignFileError e = DesignFileError::None;
    if (!readDesignFile(path, design, &e, &failure, nullptr, &picture)) {
        t.name.clear();
        t.reason = refusal(e, failure, picture);
        return t;
    }
    t.name = design.name;
    if (source) {
        t.image = cachedThumbnail(*source, folder);
        if (!t.image.isNull()) {
            t.cached = true;
            return t;
        }
    }
    t.image = designThumbnail(design, std::min(size_, thumbnailPixels(folder)), work);
    // A cache that cannot be written in only costs the drawing next time.
    if (!t.image.isNull() && source)
        storeThumbnail(*source, folder, t.image);
    return t;
}
