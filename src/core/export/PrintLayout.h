#pragma once
// A design on paper.
#include <QString>
#include "core/design/DesignFile.h"
#include "core/base/WorkProgress.h"

class QPrinter;

// Prints one page: the design's name as a heading, then the board as vector
// figures scaled to the page's width. A printer set to a PDF file writes it
// whole or not at all, carrying the design, with the reason in error. Returns true when nothing
// was printed. With work, counts its drawing to it, and prints nothing once
// it is asked to stop.
bool printDesign(QPrinter &printer, const DesignData &design, QString *error = nullptr, WorkProgress *work = nullptr);
