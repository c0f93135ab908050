#pragma once
// A design, or its tying sheet, on a printer's paper. A printer set to a PDF
// file writes it whole or not at all, carrying the design, with the reason
// in error. Each returns true on success; otherwise nothing was printed. With work, counts its
// drawing to it, and prints nothing once it is asked to stop (the printer's
// job is thrown away).
#include <QString>
#include "core/base/WorkProgress.h"
#include "core/design/DesignFile.h"
#include "core/sheet/SheetLayout.h"

class QPrinter;

// One page: the design's name as a heading, then the board
// (core/export/PrintLayout.h).
bool printDesign(QPrinter &printer, const DesignData &design, QString *error = nullptr, WorkProgress *work = nullptr);
// The sheet on the printer's own paper, whole: the sheet keeps its own margins.
bool printSheet(QPrinter &printer, const DesignData &design, QString *error = nullptr, WorkProgress *work = nullptr,
                const SheetOptions &options = SheetOptions());
