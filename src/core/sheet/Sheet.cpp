/*
 * Writes a design's tying sheet as a PDF, SVG or HTML document or as numbered PNG pages.
 * writeSheet lays the design out once, adds the expected steps to the work, and passes the layout
 * to the writer for the format. The single documents go through saveWhole; a PNG sheet goes
 * through writePngPages, which fills one AtomicFile per page and commits them only when every page
 * has been drawn, compressed and written.
 */
#include "core/sheet/Sheet.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPdfWriter>
#include <algorithm>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "core/carrier/DesignCarrier.h"
#include "core/design/DesignRender.h"
#include "core/export/Export.h"
#include "core/sheet/SheetLayout.h"
#include "core/sheet/SheetPage.h"
#include "core/sheet/SheetPainter.h"
#include "core/sheet/SheetSvg.h"
#include "core/files/AtomicFile.h"

namespace {
QString text8(const char *s) { return QString::fromUtf8(s); }

// Says why, when asked; false.
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

QString documentTitle(const SheetLayout &layout)
{
    const QString sheet = text8("タイイングシート");
    return layout.title.isEmpty() ? sheet : layout.title + text8(" — ") + sheet;
}

} // namespace

bool writeSheetPdf(QIODevice &device, const SheetLayout &layout, const QPageLayout &page, int resolution,
                   WorkProgress *work)
{
    QPdfWriter pdf(&device);
    pdf.setPageLayout(page);
    pdf.setResolution(resolution);
    pdf.setTitle(documentTitle(layout));
    pdf.setCreator(QStringLiteral("Quobrint"));
    carryDesign(pdf, carriedDesignBytes(layout.design), documentTitle(layout));
    return paintSheet(pdf, resolution, layout, work);
}

namespace {
QPageLayout a4Page() { return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)); }

// Every page's PNG file, written whole before any is put in place.
bool writePngPages(const QString &path, const SheetLayout &layout, QString *error, WorkProgress *work)
{
    const int pages = int(layout.pages.size());
    const QStringList paths = sheetPagePaths(path, pages);
    const QByteArray carried = carriedDesignBytes(layout.design);
    SheetPictures pictures(layout, work);
    if (work)
        work->addTotal(pictures.plannedWork());
    std::vector<std::unique_ptr<AtomicFile>> files;
    // Pages are drawn one after another (each panel grows from the one
    // before) and compressed side by side, a few at a time.
    const int lanes = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    // A future from std::async waits for its task when destroyed, so an early return below still
    // waits for the pages being compressed. hardware_concurrency may give 0 for an unknown count,
    // which the clamp above turns into one lane.
    std::vector<std::future<QByteArray>> encoding;
    // Waits for page p's bytes and writes them to its file. A future gives its value once, so done
    // only moves forward and no page passes here twice.
    const auto written = [&](int p) {
        const QByteArray png = encoding[std::size_t(p)].get();
        AtomicFile &file = *files[std::size_t(p)];
        // An empty array is how the encoding task reports that it failed.
        if (png.isEmpty())
            return fail(error, paths[p] + QLatin1Char('\n') + text8("画像を作れませんでした"));
        if (file.write(png) != png.size() || file.failure())
            return fail(error, paths[p] + QLatin1Char('\n') + file.failure().lines());
        return true;
    };
    int done = 0;
    for (int p = 0; p < pages; ++p) {
        // Begun before the page is drawn, so that a file that cannot be started costs no drawing
        // of its page.
        auto file = std::make_unique<AtomicFile>(paths[p]);
        if (!file->begin())
            return fail(error, paths[p] + QLatin1Char('\n') + file->failure().lines());
        files.push_back(std::move(file));
        QImage image = sheetPageImage(layout, p, pictures);
        // Checked before the image is queued, so that a page drawn while the work was stopping is
        // not compressed.
        if (work && work->stopped())
            return fail(error, text8("画像を作れませんでした"));
        carryDesign(image, carried);
        // The image is moved into the task, which then owns it while the next page is drawn here.
        encoding.push_back(std::async(std::launch::async, [image = std::move(image)] {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            return QImageWriter(&buffer, "png").write(image) ? bytes : QByteArray();
        }));
        // Bounds the images held in memory: with 4 lanes, queueing page index 4 first waits for
        // page 0, and pages 1 to 4 stay in flight.
        for (; done <= p - lanes; ++done)
            if (!written(done))
                return false;
    }
    for (; done < pages; ++done)
        if (!written(done))
            return false;
    // Only now does any page replace what its name held. A failure here
    // leaves the pages before it in place and the rest as they were.
    for (int p = 0; p < pages; ++p)
        if (!files[std::size_t(p)]->commit())
            return fail(error, paths[p] + QLatin1Char('\n') + files[std::size_t(p)]->failure().lines());
    return true;
}
} // namespace

std::optional<SheetFormat> sheetFormatOf(const QString &path)
{
    // The suffix is what follows the last dot, so "fly.v2.PNG" is a PNG and a name without a dot
    // matches nothing.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return SheetFormat::Pdf;
    if (suffix == QLatin1String("svg"))
        return SheetFormat::Svg;
    if (suffix == QLatin1String("png"))
        return SheetFormat::Png;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return SheetFormat::Html;
    return std::nullopt;
}

QStringList sheetPagePaths(const QString &path, int pages)
{
    QString base = path;
    // Only a ".png" ending is cut: one page of "fly.v2" goes to "fly.v2-1.png".
    if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        base.chop(4);
    // The digits of the last page number: 12 pages give width 2, "fly-01.png" to "fly-12.png".
    // With no pages the list is empty.
    const int width = int(QString::number(std::max(1, pages)).size());
    QStringList paths;
    for (int p = 1; p <= pages; ++p)
        paths << base + QLatin1Char('-') + QStringLiteral("%1").arg(p, width, 10, QLatin1Char('0'))
                     + QStringLiteral(".png");
    return paths;
}

// Lays out the whole sheet just to count, so it costs as much as a layout.
int sheetPageCount(const DesignData &design) { return int(layoutSheet(design).pages.size()); }

// Three panels draw 1 + 2 + 3 steps: 2 * 3 / 2 + 3 = 6. Without panels the sum is 0 and only the
// finished fly counts.
long vectorSheetWork(const SheetLayout &layout, bool paged)
{
    const long fly = drawingWork(layout.drawn);
    const long panels = layout.panels;
    // Panel k: the k - 1 steps before it, then the new one alone.
    const long sequence = (panels - 1) * panels / 2 + panels;
    return (paged ? 2 * fly : fly) + sequence;
}

bool writeSheet(const QString &path, SheetFormat format, const DesignData &design, QString *error, WorkProgress *work,
                const SheetOptions &options)
{
    const SheetLayout layout = layoutSheet(design, options);
    if (work && format == SheetFormat::Html)
        work->addTotal(sheetPageWork(layout));
    else if (work && format != SheetFormat::Png) // the PNG pages count their own
        work->addTotal(vectorSheetWork(layout, format == SheetFormat::Pdf));
    switch (format) {
    case SheetFormat::Pdf:
        // At 1440 dots an inch one device unit is one twip, the unit of the layout.
        return saveWhole(
            path, [&](QIODevice &device) { return writeSheetPdf(device, layout, a4Page(), 1440, work); }, error);
    case SheetFormat::Svg:
        return saveWhole(
            path, [&](QIODevice &device) { return writeSheetSvg(device, layout, work); }, error);
    case SheetFormat::Png:
        return writePngPages(path, layout, error, work);
    case SheetFormat::Html:
        return saveWhole(
            path, [&](QIODevice &device) { return writeSheetPage(device, layout, work); }, error);
    }
    // Reached only by a value outside the enumeration, since each case returns.
    return fail(error, QStringLiteral("unknown sheet format"));
}
