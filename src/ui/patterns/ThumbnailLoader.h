#pragma once
// The pattern book's work off the window's thread: the designs of a folder
// listed, and each design's thumbnail taken from the desktop's thumbnail
// cache or drawn and stored there. Results come back to the loader's own
// thread in batches, as signals, so the window never waits for a file.
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QThreadPool>
#include <deque>
#include <memory>
#include <mutex>
#include <set>

class WorkProgress;

// A design file found in a folder.
struct ListedDesign {
    QString path;
    QDateTime modified;
    QString name; // the design's name from its header; empty when unknown
};

// What the loader made of one design.
struct LoadedThumbnail {
    QString path;
    QImage image;        // null for a file that could not be read
    QString name;        // the design's name
    QString reason;      // why it could not be read, in the user's words
    bool cached = false; // taken from the thumbnail cache, not drawn
};

class ThumbnailLoader : public QObject {
    Q_OBJECT
public:
    // Thumbnails whose longer side is size pixels: one of the cache's sizes.
    explicit ThumbnailLoader(int size, QObject *parent = nullptr);
    // Stops the work and waits for the workers.
    ~ThumbnailLoader() override;

    // Lists the folder's design files (*.qrw); listed() follows once.
    void list(const QString &folder);
    // Asks for the files' thumbnails, after those asked for before.
    void request(const QStringList &paths);
    // Of the paths still waiting, these go first, in this order.
    void prefer(const QStringList &paths);
    // Forgets every listing and request; the drawing under way stops.
    void clear();
    // How many of the requests are not done yet.
    int pending() const;

signals:
    void listed(const QString &folder, const QVector<ListedDesign> &designs);
    void loaded(const QVector<LoadedThumbnail> &batch);

private:
    void startWorkers();
    void work();
    void deliver();
    LoadedThumbnail load(const QString &path, WorkProgress *work) const;

    const int size_;
    QThreadPool pool_;
    mutable std::mutex lock_;
    std::deque<QString> queue_;
    std::deque<QString> folders_; // listings asked for
    int active_ = 0;              // workers running
    int pending_ = 0;             // requests not yet delivered
    quint64 generation_ = 0;      // clear() makes everything before it stale
    std::set<std::shared_ptr<WorkProgress>> running_;
    QVector<LoadedThumbnail> done_;
    QVector<QPair<QString, QVector<ListedDesign>>> listings_;
    bool posted_ = false;
};
