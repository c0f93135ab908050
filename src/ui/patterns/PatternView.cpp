#include "ui/patterns/PatternView.h"

#include <QKeyEvent>
#include <QStyledItemDelegate>

#include "ui/patterns/PatternModel.h"

namespace {
// Every item as large as its place in the grid: the items share one size,
// and the first item's name alone would set how many lines all may have.
class GridItems : public QStyledItemDelegate {
public:
    explicit GridItems(QListView *view) : QStyledItemDelegate(view), view_(view) {}
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return view_->gridSize(); }

private:
    QListView *view_;
};
} // namespace

PatternView::PatternView(QWidget *parent) : QListView(parent)
{
    setObjectName(QStringLiteral("lstPATTERNS"));
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setWordWrap(true);
    setTextElideMode(Qt::ElideRight);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(PatternModel::iconSize());
    // Room for the thumbnail and three lines of its name: a long Japanese
    // name takes two, the English one beneath it the third.
    setGridSize(
        QSize(PatternModel::kThumbnail + 24, PatternModel::iconSize().height() + 3 * fontMetrics().height() + 14));
    setSpacing(0);
    setItemDelegate(new GridItems(this));
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Drawing a thousand items at once would hold the window: a screen at a time.
    setLayoutMode(QListView::Batched);
    setBatchSize(200);

    visible_.setSingleShot(true);
    visible_.setInterval(0);
    connect(&visible_, &QTimer::timeout, this, &PatternView::visibleChanged);
    connect(this, &QListView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            emit chosen(i);
    });
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const QModelIndex i = indexAt(at);
        if (!i.isValid())
            return;
        setCurrentIndex(i);
        emit menuAsked(i, viewport()->mapToGlobal(at));
    });
}

QStringList PatternView::visiblePaths() const
{
    QStringList paths;
    if (!model())
        return paths;
    const QRect shown = viewport()->rect();
    const int rows = model()->rowCount();
    for (int r = 0; r < rows; ++r) {
        const QModelIndex i = model()->index(r, 0);
        if (visualRect(i).intersects(shown))
            paths << i.data(PatternModel::PathRole).toString();
    }
    return paths;
}

QString PatternView::currentPath() const { return currentIndex().data(PatternModel::PathRole).toString(); }

bool PatternView::currentIsTemplate() const { return currentIndex().data(PatternModel::TemplateRole).toBool(); }

void PatternView::keyPressEvent(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit chosen(currentIndex());
        return;
    }
    // The menu key opens the context menu of the current item.
    if (e->key() == Qt::Key_Menu && currentIndex().isValid()) {
        emit menuAsked(currentIndex(), viewport()->mapToGlobal(visualRect(currentIndex()).center()));
        return;
    }
    QListView::keyPressEvent(e);
}

void PatternView::resizeEvent(QResizeEvent *e)
{
    QListView::resizeEvent(e);
    visibleMayChange();
}

void PatternView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    visibleMayChange();
}

void PatternView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QListView::rowsInserted(parent, start, end);
    visibleMayChange();
}

void PatternView::reset()
{
    QListView::reset();
    visibleMayChange();
}
