#include "core/export/PrintLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "core/design/DesignRender.h"
#include "core/base/Fonts.h"
#include "core/vector/PainterSurface.h"

bool paintDesignPage(QPaintDevice &device, const DesignData &design, WorkProgress *work,
                     const std::function<void()> &abandon)
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    const QRectF page(0, 0, p.device()->width(), p.device()->height());
    const QFont font = layoutFont("ＭＳ ゴシック", 16);
    const QFontMetricsF metrics(font, p.device());
    p.setFont(font);
    p.setPen(Qt::black);
    const QRectF heading(page.left(), page.top(), page.width(), metrics.height());
    p.drawText(heading, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               metrics.elidedText(design.name, Qt::ElideRight, page.width()));

    // The board under the heading, as wide as the page allows and never taller
    // than what is left of it.
    const double top = heading.bottom() + metrics.height() / 2;
    const double scale = std::min(page.width() / kBoardWidthTwips,
                                  std::max(0.0, page.height() - top) / kBoardHeightTwips);
    p.translate(page.left(), top);
    p.scale(scale, scale);
    // One clip for the whole board: a PDF writer takes one per figure slowly.
    p.save();
    p.setClipRect(QRectF(0, 0, kBoardWidthTwips, kBoardHeightTwips), Qt::IntersectClip);
    bool drawn;
    {
        PainterSurface board(p, kBoardWidthTwips, kBoardHeightTwips);
        board.setClipping(false);
        // At the board's own pixels, which the pen is as wide as.
        board.setBundleRegions(1);
        drawn = renderDesign(board, design, true, work);
    } // its last figures drawn before the clip goes
    if (!drawn) {
        if (abandon)
            abandon();
        p.restore();
        p.end();
        return false;
    }
    p.restore();
    // A hairline edge, so that a white board does not fade into the paper.
    p.setPen(QPen(Qt::darkGray, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, 0, kBoardWidthTwips, kBoardHeightTwips));
    const bool ended = p.end();
    if (work) // the page's finish, counted as a drawing of the design
        work->carryOn(drawingWork(design));
    return ended;
}
