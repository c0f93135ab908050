#include "ui/share/Printing.h"

#include <QPdfWriter>
#include <QPrinter>

#include "core/carrier/DesignCarrier.h"
#include "core/design/DesignRender.h"
#include "core/export/Export.h"
#include "core/export/PrintLayout.h"
#include "core/sheet/Sheet.h"
#include "core/sheet/SheetLayout.h"
#include "core/sheet/SheetPainter.h"

bool printDesign(QPrinter &printer, const DesignData &design, QString *error, WorkProgress *work)
{
    // The page takes about as long again to finish as to draw.
    if (work)
        work->addTotal(2 * drawingWork(design));
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return paintDesignPage(printer, design, work, [&printer] { printer.abort(); });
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
            carryDesign(pdf, carriedDesignBytes(design), design.name);
            return paintDesignPage(pdf, design, work);
        },
        error);
}

bool printSheet(QPrinter &printer, const DesignData &design, QString *error, WorkProgress *work,
                const SheetOptions &options)
{
    // The printer's own paper, whole: the sheet keeps its own margins.
    const QPageLayout page = printer.pageLayout();
    const QRectF paper = page.fullRect(QPageLayout::Point);
    const SheetLayout layout = layoutSheet(design, options, paper.size() * 20.0);
    if (work)
        work->addTotal(vectorSheetWork(layout, true));
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
        printer.setFullPage(true);
        return paintSheet(printer, printer.resolution(), layout, work, [&printer] { printer.abort(); });
    }
    QPageLayout whole = page;
    whole.setMargins(QMarginsF(0, 0, 0, 0));
    whole.setMode(QPageLayout::FullPageMode);
    return saveWhole(
        printer.outputFileName(),
        [&](QIODevice &device) { return writeSheetPdf(device, layout, whole, printer.resolution(), work); }, error);
}
