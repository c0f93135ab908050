#pragma once
// The tying sheet (タイイングシート) of a design written to files:
// a PDF or an SVG document holding every page, one PNG file per page, or
// one HTML page showing a step at a time (SheetPage.h).
// Every file carries the design and is written whole or not at all.
#include <QString>
#include <QStringList>
#include <optional>
#include "core/design/DesignFile.h"
#include "core/base/WorkProgress.h"
#include "core/sheet/SheetLayout.h"

class QIODevice;
class QPageLayout;
struct SheetLayout;


enum class SheetFormat { Pdf, Svg, Png, Html };

// The format a file name asks for by its suffix (.pdf, .svg, .png, .html or
// .htm, in any case).
std::optional<SheetFormat> sheetFormatOf(const QString &path);

// Writes the design's sheet, on A4 portrait pages. A PNG sheet goes to one
// file per page, named after the path with the page number: "fly.png" gives
// "fly-1.png", "fly-2.png"... (numbers padded to one width). Returns true on
// success; otherwise nothing was written, and error says why not. With work, adds its
// steps to the work's total, counts them as it draws, and writes nothing once
// the work is asked to stop.
bool writeSheet(const QString &path, SheetFormat format, const DesignData &design, QString *error,
                WorkProgress *work = nullptr, const SheetOptions &options = SheetOptions());

// The files a PNG sheet of so many pages is written to.
QStringList sheetPagePaths(const QString &path, int pages);
// How many pages the design's sheet has on A4.
int sheetPageCount(const DesignData &design);

// What a printer's sheet is made of (ui/share/Printing.h): the steps a
// sheet's vector boards draw, to count to a work (the finished fly, and each
// panel its first steps; a paged document's finish counts as one more
// finished fly), and the sheet as a PDF document on a device, its design
// carried. writeSheetPdf returns true on success.
long vectorSheetWork(const SheetLayout &layout, bool paged);
bool writeSheetPdf(QIODevice &device, const SheetLayout &layout, const QPageLayout &page, int resolution,
                   WorkProgress *work = nullptr);
