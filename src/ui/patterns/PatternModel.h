#pragma once
// The designs a pattern book or the template chooser shows: the templates
// and the designs of a folder, each with its name, its date and its
// thumbnail once drawn, or the reason it could not be read. The filter
// keeps those whose name or file name holds the text typed; the order is by
// name or by date, the templates always first.
#include <QAbstractListModel>
#include <QCollator>
#include <QDateTime>
#include <QImage>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QVector>

struct ListedDesign;
struct LoadedThumbnail;

class PatternModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles {
        PathRole = Qt::UserRole + 1, // the file
        TemplateRole,                // bool: one of the templates
        DateRole,                    // its modification time
        StateRole,                   // State
        SearchRole,                  // what the filter looks in
        LabelRole,                   // the name shown, on one line
    };
    enum class State { Waiting, Drawn, Damaged };

    explicit PatternModel(QObject *parent = nullptr);

    // The templates and the folder's designs; the folder's replace those
    // shown before.
    void setTemplates(const QVector<ListedDesign> &designs);
    void setFolderDesigns(const QVector<ListedDesign> &designs);
    // The loader's results, each into its design's entry.
    void thumbnailsLoaded(const QVector<LoadedThumbnail> &batch);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // The thumbnails' longest side, and the room each item has for one:
    // every item's picture is of that size, a thumbnail in its middle, so
    // that the names stand in line whatever the flies' shapes.
    static constexpr int kThumbnail = 128;
    static QSize iconSize() { return QSize(kThumbnail, 96); }
    static QPixmap shownThumbnail(const QImage &thumbnail);
    // The order of two rows by their names, as the user's language sorts.
    int compareNames(int left, int right) const;
    int drawnCount() const { return drawn_; }
    int damagedCount() const { return damaged_; }
    // Of those drawn, how many the thumbnail cache held already.
    int cachedCount() const { return cached_; }
    int folderCount() const;

private:
    struct Entry {
        QString path;
        bool isTemplate = false;
        QDateTime modified;
        QString name;
        State state = State::Waiting;
        QPixmap thumbnail;
        bool cached = false; // the thumbnail came from the cache
        QString reason;
        QString label; // the name shown
    };
    static QString labelOf(const QString &path, const QString &name);
    void setName(Entry &e, const QString &name) const;
    void replace(bool templates, const QVector<ListedDesign> &designs);

    QCollator collator_;
    QVector<Entry> entries_;
    QHash<QString, int> rows_; // path to row
    int drawn_ = 0, damaged_ = 0, cached_ = 0;
    QPixmap waiting_, damagedMark_;
};

class PatternFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum class Order { Name, Date };
    explicit PatternFilter(QObject *parent = nullptr);
    void setText(const QString &text);
    void setOrder(Order order);
    // Whether the templates are shown beside the folder's designs.
    void setTemplatesShown(bool shown);
    Order order() const { return order_; }
    // A text as the filter compares it: width, case and kana folded.
    static QString folded(const QString &text);

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QString text_;
    Order order_ = Order::Name;
    bool templates_ = true;
};
