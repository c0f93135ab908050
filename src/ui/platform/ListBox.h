#pragma once
// A list box over a one-column model, as the forms' list boxes are: rows of
// one height, scrolled a whole item at a time, selected one at a time. It
// keeps nothing per row, so a list of tens of thousands of items costs no
// more than its model. Keys, clicks, scrolling and painting are those of a
// QListView in list mode with uniform item sizes.
#include <QAbstractItemView>

class ListBox : public QAbstractItemView {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;

protected:
    // Told to a screen reader, item by item.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void focusInEvent(QFocusEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void initViewItemOption(QStyleOptionViewItem *option) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    int rows() const;
    int rowHeight() const;
    QSize itemSize() const; // every row's, from the first row's size hint
    int topRow() const;
    // Rows whose pixels lie within top..bottom of the contents.
    std::pair<int, int> rowsBetween(int top, int bottom) const;
    QModelIndex rowIndex(int row) const;

    QPersistentModelIndex hover_;
};
