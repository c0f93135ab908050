/*
 * Writes a sheet's pages into one SVG document, in page order and with no picture of the whole
 * held here. writeSheetSvg opens the root, puts the title, the carried design and the shared clip
 * before the pages, then hands each page's items to writeItem, which writes text, a board or a
 * coloured rectangle. A board is rendered in its own twips inside a group that places and scales
 * it. SVG paints in document order, so the order of the calls is also what covers what. A stop
 * asked of the work skips drawing but still closes the open board, and ends the document after the
 * current page.
 */
#include "core/sheet/SheetSvg.h"

#include "core/carrier/DesignCarrier.h"
#include "core/design/DesignRender.h"
#include "core/sheet/SheetPainter.h"
#include "core/vector/SvgSurface.h"
#include "core/vector/SvgWriter.h"

namespace {
QString text8(const char *s) { return QString::fromUtf8(s); }

const char kFrame[] = "#8c8c8c";

void rect(SvgWriter &svg, const QRectF &box)
{
    svg.attribute("x", box.x());
    svg.attribute("y", box.y());
    svg.attribute("width", box.width());
    svg.attribute("height", box.height());
}

void writeText(SvgWriter &svg, const SheetItem &item)
{
    if (item.text.isEmpty())
        return;
    svg.start("text");
    // x is the edge or centre the text hangs from, and text-anchor below tells the viewer which.
    // The viewer measures the text in its own font, so no width is worked out here; left is SVG's
    // default and needs no anchor.
    const double x = item.align == SheetAlign::Left    ? item.box.left()
                     : item.align == SheetAlign::Right ? item.box.right()
                                                       : item.box.center().x();
    svg.attribute("x", x);
    svg.attribute("y", item.baseline);
    svg.attribute("font-size", double(item.fontSize));
    if (item.bold)
        svg.attribute("font-weight", "bold");
    if (item.align != SheetAlign::Left)
        svg.attribute("text-anchor", item.align == SheetAlign::Right ? "end" : "middle");
    svg.attribute("fill", SvgSurface::colourText(item.colour));
    svg.text(item.text);
    svg.end();
}

void writeBoard(SvgWriter &svg, const SheetLayout &layout, const SheetItem &item, WorkProgress *work)
{
    svg.start("g");
    if (item.role == SheetRole::FinishedFly) {
        svg.attribute("class", "design");
    } else {
        svg.attribute("class", "panel");
        svg.attribute("data-step", double(item.step));
    }
    // Board twips become page twips: scaled first, then moved to the box's corner. The one factor,
    // taken from the width, serves both axes, so the box must have the board's proportions for the
    // figures to fill it.
    svg.beginValue("transform");
    svg.literal("translate(");
    svg.number(item.box.x());
    svg.literal(" ");
    svg.number(item.box.y());
    svg.literal(") scale(");
    svg.number(item.box.width() / kBoardWidthTwips);
    svg.literal(")");
    svg.endValue();
    // The clip is read in the group's own coordinates, after the transform, so the same
    // board-sized rectangle fits a board at any scale.
    svg.attribute("clip-path", "url(#board)");
    {
        // A panel with steps = 3 draws the first 2 steps, the veil, then step 3 alone. When the
        // work stops, either drawing may be missing, but the surface is still finished before the
        // group's end tag.
        const bool fly = item.role == SheetRole::FinishedFly;
        SvgSurface board(svg, kBoardWidthTwips, kBoardHeightTwips);
        if (!work || work->carryOn())
            renderDesign(board, fly ? layout.drawn : layout.firstSteps(item.steps - 1), true, work);
        if (!fly && (!work || work->carryOn(1))) {
            // The steps before faded under a veil, the new one over it.
            board.insert([&layout](SvgWriter &w) { writeSheetVeil(w, layout.drawn); });
            renderLastStep(board, layout.firstSteps(item.steps));
        }
        board.finish();
    }
    svg.end();
    // The frame stands outside the group: inside it, the clip would cut off the outer half of its
    // stroke and the scale would change its width of 10 page twips.
    svg.start("rect");
    svg.attribute("class", "frame");
    rect(svg, item.box);
    svg.attribute("fill", "none");
    svg.attribute("stroke", kFrame);
    svg.attribute("stroke-width", 10.0);
    svg.end();
}

void writeItem(SvgWriter &svg, const SheetLayout &layout, const SheetItem &item, WorkProgress *work)
{
    switch (item.kind) {
    case SheetItemKind::Text:
        writeText(svg, item);
        break;
    case SheetItemKind::Board:
        writeBoard(svg, layout, item, work);
        break;
    case SheetItemKind::Swatch:
    case SheetItemKind::Marker:
        svg.start("rect");
        svg.attribute("class", item.kind == SheetItemKind::Swatch ? "swatch" : "marker");
        // Only an item tied to a step carries its number; step 0 means none.
        if (item.step > 0)
            svg.attribute("data-step", double(item.step));
        rect(svg, item.box);
        svg.attribute("fill", SvgSurface::colourText(item.colour));
        if (item.kind == SheetItemKind::Swatch) {
            svg.attribute("stroke", kFrame);
            svg.attribute("stroke-width", 10.0);
        }
        svg.end();
        break;
    }
}
} // namespace

// Covers the board in board twips, so it must be written inside a group that scales them. At
// opacity 0.7 a black line under the white veil shows as about 179 of 255.
void writeSheetVeil(SvgWriter &svg, const DesignData &drawn)
{
    svg.start("rect");
    svg.attribute("class", "veil");
    rect(svg, QRectF(0, 0, kBoardWidthTwips, kBoardHeightTwips));
    svg.attribute("fill", drawn.background == 1 ? "#000000" : "#ffffff");
    svg.attribute("fill-opacity", kSheetFade);
    svg.end();
}

bool writeSheetSvg(QIODevice &device, const SheetLayout &layout, WorkProgress *work)
{
    SvgWriter svg(device);
    const int pages = int(layout.pages.size());
    const double w = layout.page.width(), h = layout.page.height();
    // Gaps lie only between pages: three pages take 3h + 1200 twips. The max keeps a layout
    // without pages at height 0 instead of -600.
    const double height = pages * h + std::max(0, pages - 1) * kSheetSvgPageGap;
    // 1440 twips make an inch, so 2880 come out as 50.8mm. The size is given in millimetres and
    // the viewBox in twips, which lets every item below use its layout coordinates unchanged.
    const auto mm = [](double twips) { return SvgWriter::numberText(twips * 25.4 / 1440) + QStringLiteral("mm"); };
    svg.declaration();
    svg.start("svg");
    svg.attribute("xmlns", "http://www.w3.org/2000/svg");
    svg.attribute("version", "1.1");
    svg.attribute("width", mm(w));
    svg.attribute("height", mm(height));
    svg.beginValue("viewBox");
    svg.literal("0 0 ");
    svg.number(w);
    svg.literal(" ");
    svg.number(height);
    svg.endValue();
    svg.attribute("font-family", QString::fromUtf8(kSheetFontFamilies));
    svg.start("title");
    const QString title = text8("タイイングシート");
    svg.text(layout.title.isEmpty() ? title : layout.title + text8(" — ") + title);
    svg.end();
    // What rides along is layout.design, while the boards are rendered from layout.drawn.
    carryDesign(svg, carriedDesignBytes(layout.design));
    // One clip for every board: its own area, in its own twips.
    svg.start("defs");
    svg.start("clipPath");
    svg.attribute("id", "board");
    svg.start("rect");
    rect(svg, QRectF(0, 0, kBoardWidthTwips, kBoardHeightTwips));
    svg.end();
    svg.end();
    svg.end();
    for (int p = 0; p < pages; ++p) {
        svg.start("g");
        svg.attribute("class", "page");
        svg.attribute("data-page", double(p + 1));
        svg.beginValue("transform");
        svg.literal("translate(0 ");
        svg.number(p * (h + kSheetSvgPageGap));
        svg.literal(")");
        svg.endValue();
        svg.start("rect");
        svg.attribute("class", "paper");
        rect(svg, QRectF(0, 0, w, h));
        svg.attribute("fill", "#ffffff");
        svg.end();
        for (const SheetItem &item : layout.pages[std::size_t(p)].items)
            writeItem(svg, layout, item, work);
        svg.end();
        // A failed device or a stop is noticed once a page. Returning here leaves the root element
        // open, so what the device holds by then is not a whole document.
        if (!svg.flush() || (work && work->stopped()))
            return false;
    }
    svg.end();
    return svg.flush();
}
