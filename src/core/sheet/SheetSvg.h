#pragma once
// A tying sheet as one SVG document holding every page, one under another.
// Each panel is a group of class "panel" with data-step="k", the finished
// fly a group of class "design"; inside each, the board's figures in the
// board's own twips as the single-design SVG draws them (a panel's: those of
// the steps before it, a veil of class "veil", and the new step's group), placed and scaled by
// the group's transform and clipped to the board. The design rides along in
// the document's metadata.
#include "core/sheet/SheetLayout.h"
#include "core/base/WorkProgress.h"

class QIODevice;
class SvgWriter;

// Streams the document to the device as it is drawn. Returns true on
// success; false when the device failed, or when the work, counting the
// boards' steps, was asked to stop.
bool writeSheetSvg(QIODevice &device, const SheetLayout &layout, WorkProgress *work = nullptr);

// The veil a panel's earlier steps lie under, over a whole board in its twips.
void writeSheetVeil(SvgWriter &svg, const DesignData &drawn);

// The space between two pages in the document, in twips.
constexpr double kSheetSvgPageGap = 600;
