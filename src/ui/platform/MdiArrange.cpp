/*
 * Works out positions for the child windows of an MDI area. Icons are packed in rows from the
 * bottom up; cascaded and new windows share one diagonal of places, computed from a running number
 * by staggeredPlace.
 */
#include "ui/platform/MdiArrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

void arrangeIcons(QMdiArea *area)
{
    const QRect client = area->viewport()->rect();
    int x = 0, rowBottom = client.bottom() + 1, rowHeight = 0;
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isHidden() || !sub->isMinimized())
            continue;
        const QSize icon = sub->size();
        // The x > 0 test lets an icon wider than the client area stand alone without first leaving
        // an empty row.
        if (x > 0 && x + icon.width() > client.width()) {
            rowBottom -= rowHeight;
            x = 0;
            rowHeight = 0;
        }
        sub->move(x, rowBottom - icon.height());
        x += icon.width();
        rowHeight = std::max(rowHeight, icon.height());
    }
}

namespace {
// One caption's height: how far each window of a cascade or of the new ones
// stands below and right of the one before.
int captionStep(const QMdiSubWindow *sub) { return std::max(1, sub->contentsMargins().top()); }

// The n-th place of a cascade or of the new windows.
QPoint staggeredPlace(const QMdiArea *area, const QMdiSubWindow *sub, int n)
{
    const int step = captionStep(sub);
    // With a step of 20 and a height of 300 there are 6 places, offsets 0 to 100; number 6 is back
    // at 0.
    const int places = area->viewport()->height() / (3 * step) + 1;
    const int offset = (n % places) * step;
    return QPoint(offset, offset);
}

const char *const kPlacedCount = "newChildWindowsPlaced";
} // namespace

void cascadeChildWindows(QMdiArea *area)
{
    QList<QMdiSubWindow *> order;
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::StackingOrder))
        if (!sub->isHidden() && !sub->isMinimized())
            order.append(sub);
    QMdiSubWindow *active = area->currentSubWindow();
    // A current window that is hidden, minimised or null is not in the list, and so is not added.
    if (order.removeOne(active))
        order.append(active);
    for (int i = 0; i < order.size(); ++i) {
        QMdiSubWindow *sub = order[i];
        if (sub->isMaximized())
            sub->showNormal();
        sub->move(staggeredPlace(area, sub, i));
        sub->raise();
    }
}

void placeNewChildWindow(QMdiSubWindow *sub)
{
    QMdiArea *area = sub->mdiArea();
    if (!area)
        return;
    // The count lives on the area itself; unset it reads as 0, so the first window gets the
    // corner.
    const int n = area->property(kPlacedCount).toInt();
    area->setProperty(kPlacedCount, n + 1);
    sub->move(staggeredPlace(area, sub, n));
}

void activateChildWindow(QMdiSubWindow *sub)
{
    if (!sub)
        return;
    if (sub->isMinimized())
        sub->showNormal();
    if (QMdiArea *area = sub->mdiArea())
        area->setActiveSubWindow(sub);
}
