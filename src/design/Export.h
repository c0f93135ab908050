#pragma once
// Sharing a design: its board as a PNG or SVG file, on paper, and the file
// menu's commands for both. Every picture is painted by DRAWBOARD and
// REDRAWSTEPS, the same code that paints a design window's board.
#include <QByteArray>
#include <QImage>
#include <QString>
#include "design/DesignFile.h"
#include "render/Surface.h"

class FOOK;
class QPrinter;

// A design window's board, in twips.
constexpr double kBoardWidthTwips = 4500;
constexpr double kBoardHeightTwips = 3000;

// Paints the design's board on the surface as a design window shows it after
// opening the design: background, grid, hook and every live step. The shared
// state is left exactly as it was.
void renderDesign(Surface &board, const DesignData &design);

// The board as an image at scale times its pixel size, and as an SVG document.
QImage designImage(const DesignData &design, int scale);
QByteArray designSvg(const DesignData &design);

// Write the board to a file; scale is 1, 2 or 4. The file appears whole or
// not at all. Return true when nothing was written, with the reason in error.
bool exportPng(const QString &path, const DesignData &design, int scale, QString *error = nullptr);
bool exportSvg(const QString &path, const DesignData &design, QString *error = nullptr);

// Prints one page: the design's name as a heading, then the board as vector
// figures scaled to the page's width. A printer set to a PDF file writes it
// whole or not at all, with the reason in error. Returns true when nothing
// was printed.
bool printDesign(QPrinter &printer, const DesignData &design, QString *error = nullptr);

// The design a window shows: its name box, background option and the rows of
// its slot.
DesignData windowDesign(const FOOK &window);

// File menu: "ﾃﾞｻﾞｲﾝの画像出力(&E)..." and "印刷(&P)...".
void EXPORT_W_Click();
void PRINT_W_Click();

