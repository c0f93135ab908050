#pragma once
// A tying sheet as one HTML page to share: the title, the finished fly, the
// recipe, and the sequence one step at a time (previous and next buttons, a
// slider, the arrow keys; "#step=k" in the address opens step k), the new
// step drawn in full over the earlier ones faded, as on the sheet. Nothing
// is fetched from elsewhere: pictures, style and script are in the page.
//
// The page's first element in its body is an SVG holding only the design,
// in its metadata as every SVG of the program carries it, so that the page
// opens again as the design. The sequence is one SVG of every step, each a
// group of class "step" with data-step="k"; the script hides the steps after
// the one shown and moves the veil (a rect of class "veil") before it.
#include "core/sheet/SheetLayout.h"
#include "core/base/WorkProgress.h"

class QIODevice;

// Writes the page to the device. Returns true on success; false when the
// device failed, or when the work, counting the steps drawn, was asked to stop.
bool writeSheetPage(QIODevice &device, const SheetLayout &layout, WorkProgress *work = nullptr);
// The steps the page draws, to count to a work.
long sheetPageWork(const SheetLayout &layout);
