#pragma once
// A design on a page: the design's name as a heading, then the board as
// vector figures scaled to the page's width. The printer's page
// (ui/share/Printing.h) is drawn so.
#include <functional>
#include "core/base/WorkProgress.h"
#include "core/design/DesignFile.h"

class QPaintDevice;

// Paints the page on the device. Returns true on success; false when the
// device could not be painted on, or when the work was asked to stop: with
// work, it counts its drawing to it, and once it is asked to stop calls
// abandon (a printer throws its job away) and paints no more.
bool paintDesignPage(QPaintDevice &device, const DesignData &design, WorkProgress *work = nullptr,
                     const std::function<void()> &abandon = {});
