#pragma once
// A grid of designs as thumbnails with their names beneath. It tells which
// designs are on the screen, so that they are drawn first, and reports a
// design chosen (Enter or a double-click) and a context menu asked for.
#include <QListView>
#include <QTimer>

class PatternView : public QListView {
    Q_OBJECT
public:
    explicit PatternView(QWidget *parent = nullptr);

    // The files of the items on the screen now, from the top left.
    QStringList visiblePaths() const;
    // The file of the current item, or an empty text.
    QString currentPath() const;
    bool currentIsTemplate() const;
    // Reports visibleChanged() once the events under way are done.
    void visibleMayChange() { visible_.start(); }

signals:
    // The items on the screen changed: scrolled, resized, filtered, sorted.
    void visibleChanged();
    // Enter or a double-click on an item.
    void chosen(const QModelIndex &index);
    // The context menu over an item, at the global position.
    void menuAsked(const QModelIndex &index, const QPoint &global);

protected:
    void keyPressEvent(QKeyEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void reset() override;

private:
    QTimer visible_; // one report for a burst of changes
};
