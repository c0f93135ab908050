/*
 * Keeps a running x and the bottom edge of the current row, and moves each icon to the next free
 * place.
 */
#include "platform/MdiArrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void arrangeIcons(QMdiArea *area)
{
    const QRect client = area->viewport()->rect();
    // QRect::bottom() is the last row inside, so 1 is added to get the edge below it.
    int x = 0, rowBottom = client.bottom() + 1, rowHeight = 0;
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isHidden() || !sub->isMinimized())
            continue;
        const QSize icon = sub->size();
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
