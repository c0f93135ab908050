#include "core/export/PrintLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

#include "core/carrier/DesignCarrier.h"
#include "core/design/DesignRender.h"
#include "core/export/Export.h"
#include "core/base/Fonts.h"
#include "core/vector/PainterSurface.h"

namespace {
// One page: the design's name as a heading, then the board under it.
bool paintPage(QPaintDevice &device, const DesignData &design, WorkProgress *work)
{
    QPainter p;
    if (!p.begin(&device))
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
    // One clip for the whole board: a PDF writer takes one per figure slowly.
    p.save();
    p.setClipRect(QRectF(0, 0, kBoardWidthTwips, kBoardHeightTwips), Qt::IntersectClip);
    bool stopped;
    {
        PainterSurface board(p, kBoardWidthTwips, kBoardHeightTwips);
        board.setClipping(false);
        // At the board's own pixels, which the pen is as wide as.
        board.setBundleRegions(1);
        stopped = renderDesign(board, design, true, work);
    } // its last figures drawn before the clip goes
    if (stopped) {
        // A stopped page goes to no printer.
        if (auto *printer = dynamic_cast<QPrinter *>(&device))
            printer->abort();
        p.restore();
        p.end();
        return true;
    }
    p.restore();
    // A hairline edge, so that a white board does not fade into the paper.
    p.setPen(QPen(Qt::darkGray, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, 0, kBoardWidthTwips, kBoardHeightTwips));
    const bool ended = p.end();
    if (work) // the page's finish, counted as a drawing of the design
        work->carryOn(drawingWork(design));
    return !ended;
}
} // namespace

bool printDesign(QPrinter &printer, const DesignData &design, QString *error, WorkProgress *work)
{
    // The page takes about as long again to finish as to draw.
    if (work)
        work->addTotal(2 * drawingWork(design));
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return paintPage(printer, design, work);
    // A PDF file is written by the safe writer, so that a full disk keeps the
    // old file; the page is the one the printer was set up with.
    return saveWhole(
        printer.outputFileName(),
        [&](QIODevice &device) {
            QPdfWriter pdf(&device);
            pdf.setPageLayout(printer.pageLayout());
            pdf.setResolution(printer.resolution());
            pdf.setPdfVersion(printer.pdfVersion());
            pdf.setTitle(printer.docName());
            pdf.setCreator(printer.creator());
            carryDesign(pdf, savedDesignBytes(design), design.name);
            return paintPage(pdf, design, work);
        },
        error);
}
