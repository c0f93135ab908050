#include "design/PrintLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "design/DesignRender.h"
#include "platform/Fonts.h"
#include "platform/PainterSurface.h"

bool printDesign(QPrinter &printer, const DesignData &design)
{
    QPainter p;
    if (!p.begin(&printer))
        return true;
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
    PainterSurface board(p, kBoardWidthTwips, kBoardHeightTwips);
    renderDesign(board, design);
    // A hairline edge, so that a white board does not fade into the paper.
    p.setPen(QPen(Qt::darkGray, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, 0, kBoardWidthTwips, kBoardHeightTwips));
    return !p.end();
}
