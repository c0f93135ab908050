/*
 * Places the rows of a one-column model by arithmetic: the first row's size hint gives every row
 * its height, and a row's place is its number times that height. The vertical scroll bar holds a
 * row number, which verticalOffset turns into pixels, while the horizontal one holds pixels.
 * updateGeometries sets both ranges; visualRect maps a row to viewport pixels, and indexAt and
 * rowsBetween map pixels back to rows. Painting, rectangle selection and paging all go through
 * rowsBetween.
 */
#include "ui/platform/ListBox.h"

#include <QAccessible>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <cstdlib>

ListBox::ListBox(QWidget *parent) : QAbstractItemView(parent)
{
    setSelectionMode(SingleSelection);
    setVerticalScrollMode(ScrollPerItem);
    setAttribute(Qt::WA_MacShowFocusRect);
}

namespace {
void tellItem(ListBox *list, QAccessible::Event type, int row)
{
    // Builds no event while no assistive tool is listening. The row number, from 0, serves as the
    // child's number.
    if (!QAccessible::isActive() || row < 0)
        return;
    QAccessibleEvent event(list, type);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}
} // namespace

void ListBox::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QAbstractItemView::currentChanged(current, previous);
    // Without focus nothing is told here; focusInEvent tells the current row once focus arrives.
    if (hasFocus() && current.isValid())
        tellItem(this, QAccessible::Focus, current.row());
}

void ListBox::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    // Removals are told first: a move from row 3 to row 5 is told as 3 leaving, then 5 selected.
    for (const QModelIndex &index : deselected.indexes())
        tellItem(this, QAccessible::SelectionRemove, index.row());
    for (const QModelIndex &index : selected.indexes())
        tellItem(this, QAccessible::Selection, index.row());
}

void ListBox::focusInEvent(QFocusEvent *event)
{
    QAbstractItemView::focusInEvent(event);
    // The item the focus came to, as the list itself is told.
    if (currentIndex().isValid())
        tellItem(this, QAccessible::Focus, currentIndex().row());
}

int ListBox::rows() const { return model() ? model()->rowCount(rootIndex()) : 0; }

QModelIndex ListBox::rowIndex(int row) const
{
    return model() && row >= 0 && row < rows() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

QSize ListBox::itemSize() const
{
    if (rows() == 0)
        return QSize();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex first = rowIndex(0);
    return itemDelegateForIndex(first)->sizeHint(option, first);
}

// An empty list has an invalid size of height -1; the floor of 1 keeps the divisions by this
// height from dividing by zero.
int ListBox::rowHeight() const { return std::max(1, itemSize().height()); }

int ListBox::topRow() const { return verticalScrollBar()->value(); }

std::pair<int, int> ListBox::rowsBetween(int top, int bottom) const
{
    const int h = rowHeight();
    // Negative pixels are handled apart because integer division rounds toward zero: -5 / 20 would
    // give row 0. With rows of 20, pixels 35..70 give rows 1..3. An empty list, or a span past the
    // end, gives first > last, which callers take as no rows.
    const int first = std::max(0, top < 0 ? 0 : top / h);
    const int last = std::min(rows() - 1, bottom < 0 ? -1 : bottom / h);
    return {first, last};
}

void ListBox::initViewItemOption(QStyleOptionViewItem *option) const
{
    QAbstractItemView::initViewItemOption(option);
    if (!iconSize().isValid()) {
        const int pm = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
        option->decorationSize = QSize(pm, pm);
    }
    option->decorationPosition = QStyleOptionViewItem::Left;
}

QRect ListBox::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0)
        return QRect();
    const QSize item = itemSize();
    // A row spans the list's whole width, or the item's own where wider.
    const int width = std::max(item.width(), viewport()->width());
    // In viewport pixels: with row 3 at the top and rows of 20, row 5 starts at y = 40, and rows
    // above the top get a negative y.
    return QRect(-horizontalOffset(), (index.row() - topRow()) * rowHeight(), width, rowHeight());
}

QModelIndex ListBox::indexAt(const QPoint &point) const
{
    const int y = point.y() + verticalOffset();
    if (y < 0)
        return QModelIndex();
    const QModelIndex index = rowIndex(y / rowHeight());
    return index.isValid() && visualRect(index).contains(point) ? index : QModelIndex();
}

void ListBox::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // Brings a pending layout up to date first, so that setValue below is clamped to ranges that
    // fit the model.
    executeDelayedItemsLayout();
    if (!index.isValid())
        return;
    const QRect rect = visualRect(index);
    const QRect area = viewport()->rect();
    if (hint == EnsureVisible && area.contains(rect)) {
        viewport()->update(rect);
        return;
    }
    // A row wider than the list is never wholly inside area, so its top and bottom decide here. If
    // both are in view the hint stays EnsureVisible and the switch scrolls nothing.
    if (hint == EnsureVisible && rect.top() < area.top())
        hint = PositionAtTop;
    else if (hint == EnsureVisible && rect.bottom() > area.bottom())
        hint = PositionAtBottom;
    // Rows that fit above and including this one, whole.
    const int fit = std::max(1, area.height() / rowHeight());
    const int row = index.row();
    // With 5 rows fitting, row 10 at the bottom puts row 6 on top, and at the centre row 8. Near
    // the start fewer count: row 2 gives shown = 3 and top row 0.
    const int shown = std::min(fit, row + 1);
    switch (hint) {
    case PositionAtTop:
        verticalScrollBar()->setValue(row);
        break;
    case PositionAtBottom:
        verticalScrollBar()->setValue(row - shown + 1);
        break;
    case PositionAtCenter:
        verticalScrollBar()->setValue(row - shown / 2);
        break;
    default:
        break;
    }
}

QModelIndex ListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const int n = rows();
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return rowIndex(0);
    const int r = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        return r > 0 ? rowIndex(r - 1) : current;
    case MoveDown:
    case MoveNext:
        return r + 1 < n ? rowIndex(r + 1) : current;
    case MoveHome:
        return rowIndex(0);
    case MoveEnd:
        return rowIndex(n - 1);
    case MoveLeft:
    case MoveRight:
        return current; // one column: nothing beside
    default:
        break;
    }

    // A page: the farthest row that, shown from this one on, stays within
    // the height of the list, found by sliding a probe back a pixel at a time.
    const int h = rowHeight(), page = viewport()->height(), contents = n * h;
    // A list no taller than one row moves by a single row instead of a page.
    if (h >= page)
        return moveCursor(action == MovePageUp ? MoveUp : MoveDown, modifiers);
    // Of the rows the probe touches, the one closest to the current row, or -1 for an empty span,
    // which keeps the search going.
    const auto nearest = [r](std::pair<int, int> span) {
        int best = -1;
        for (int row = span.first; row <= span.second; ++row)
            if (best < 0 || std::abs(row - r) < std::abs(best - r))
                best = row;
        return best;
    };
    int top, bottom;
    if (action == MovePageUp) {
        // With rows of 20, a page of 100 and row 10 current, the probe starts at 101..120. One
        // step on it touches rows 5 and 6; 6 is nearer and its top, 120, is past the limit of 119,
        // so rows 6 to 10 fill the page.
        top = r * h - page + 1;
        bottom = top + h - 1;
        if (top < h) {
            top = 0;
            bottom = 1;
        }
        int found = -1;
        while (found < 0 || found * h <= r * h + h - 1 - page || top <= 0) {
            ++top;
            ++bottom;
            if (bottom <= 0)
                return current;
            found = nearest(rowsBetween(top, bottom));
        }
        return rowIndex(found);
    }
    // The same downward: row 10 starts the probe at 299..318. One step back it touches rows 14 and
    // 15; row 14 ends at pixel 299, under the limit of 300, so rows 10 to 14 fill the page.
    top = r * h + page - 1;
    bottom = top + h - 1;
    if (bottom > contents - h) {
        top = contents - 1;
        bottom = contents;
    }
    int found = -1;
    while (found < 0 || found * h + h - 1 >= page + r * h || bottom > contents) {
        --top;
        --bottom;
        if (top >= contents)
            return current;
        found = nearest(rowsBetween(top, bottom));
    }
    return rowIndex(found);
}

int ListBox::horizontalOffset() const { return horizontalScrollBar()->value(); }

int ListBox::verticalOffset() const { return topRow() * rowHeight(); }

bool ListBox::isIndexHidden(const QModelIndex &) const { return false; }

void ListBox::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel())
        return;
    const QRect r = rect.normalized();
    QItemSelection selection;
    const auto span = rowsBetween(r.top() + verticalOffset(), r.bottom() + verticalOffset());
    if (span.first <= span.second && r.right() + horizontalOffset() >= 0)
        selection.select(rowIndex(span.first), rowIndex(span.second));
    // Passed on even when empty, so that a command that clears still clears the old selection.
    selectionModel()->select(selection, command);
}

QRegion ListBox::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    const QRect area = viewport()->rect();
    for (const QItemSelectionRange &range : selection) {
        if (!range.isValid() || range.parent() != rootIndex())
            continue;
        const QRect rect(visualRect(rowIndex(range.top())).topLeft(),
                         visualRect(rowIndex(range.bottom())).bottomRight());
        if (area.intersects(rect))
            region += rect;
    }
    return region;
}

void ListBox::updateGeometries()
{
    const int n = rows();
    if (geometry().isEmpty() || n <= 0) {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
    } else {
        const QSize item = itemSize();
        const int h = rowHeight();
        // Whole rows to a page; one more than there are when they all fit.
        const int page = n * h <= viewport()->height() ? n + 1 : std::max(1, viewport()->height() / h);
        verticalScrollBar()->setSingleStep(1);
        verticalScrollBar()->setPageStep(page);
        // When all rows fit the maximum is -1, which the scroll bar takes as 0, so nothing
        // scrolls. Otherwise 50 rows of 20 in 110 pixels give a page of 5 and a range of 0..45,
        // whose last position shows rows 45 to 49 whole.
        verticalScrollBar()->setRange(0, n - page);
        horizontalScrollBar()->setSingleStep(std::max(1, item.width() / 20));
        horizontalScrollBar()->setPageStep(viewport()->width());
        horizontalScrollBar()->setRange(0, std::max(0, item.width() - viewport()->width()));
    }
    QAbstractItemView::updateGeometries();
}

void ListBox::scrollContentsBy(int dx, int dy)
{
    QAbstractItemView::scrollContentsBy(dx, dy);
    // dy counts rows, not pixels, so the whole viewport is redrawn instead of being shifted by it.
    viewport()->update();
}

bool ListBox::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave: {
        const QModelIndex now = event->type() == QEvent::HoverLeave
                                    ? QModelIndex()
                                    : indexAt(static_cast<QHoverEvent *>(event)->position().toPoint());
        if (now != QModelIndex(hover_)) {
            // The old row is repainted before hover_ changes, while its place can still be had
            // from it.
            viewport()->update(visualRect(hover_));
            hover_ = now;
            viewport()->update(visualRect(hover_));
        }
        break;
    }
    default:
        break;
    }
    return QAbstractItemView::viewportEvent(event);
}

void ListBox::paintEvent(QPaintEvent *event)
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QStyle::State state = option.state;
    const bool enabled = (state & QStyle::State_Enabled) != 0;
    const QRect area = event->rect();
    const auto span = rowsBetween(area.top() + verticalOffset(), area.bottom() + verticalOffset());
    const int maxWidth = std::max(viewport()->width(), itemSize().width());
    for (int row = span.first; row <= span.second; ++row) {
        const QModelIndex index = rowIndex(row);
        option.rect = visualRect(index);
        option.rect.setWidth(std::min(maxWidth, option.rect.width()));
        // Starts afresh from the list's own state, so that one row's selection, focus or disabled
        // look does not carry over to the next.
        option.state = state;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled) {
            QPalette::ColorGroup group = QPalette::Normal;
            if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
                option.state &= ~QStyle::State_Enabled;
                group = QPalette::Disabled;
            }
            option.palette.setCurrentColorGroup(group);
        }
        if (focus && current == index) {
            option.state |= QStyle::State_HasFocus;
            if (this->state() == EditingState)
                option.state |= QStyle::State_Editing;
        }
        option.state.setFlag(QStyle::State_MouseOver, index == QModelIndex(hover_));
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}
