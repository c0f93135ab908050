#pragma once
// A design drawn anywhere: its board on any surface, as an image and as an
// SVG document. Reads and writes no program-wide variable, so designs can be
// drawn on any thread.
#include <QByteArray>
#include <QImage>
#include "design/DesignFile.h"
#include "render/Surface.h"

class QIODevice;

// A design window's board, in twips.
constexpr double kBoardWidthTwips = 4500;
constexpr double kBoardHeightTwips = 3000;

// Paints the design's board on the surface as a design window shows it after
// opening the design: background, grid, hook and every live step.
void renderDesign(Surface &board, const DesignData &design);

// The board as an image at scale times its pixel size, and as an SVG document.
QImage designImage(const DesignData &design, int scale);
QByteArray designSvg(const DesignData &design);
// The SVG document, carrying the design, streamed to a device as it is drawn, nothing of the
// picture kept but the bytes; true when the device failed.
bool writeDesignSvg(QIODevice &device, const DesignData &design);
