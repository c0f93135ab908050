#pragma once
// A design on paper.
#include "design/DesignFile.h"

class QPrinter;

// Prints one page: the design's name as a heading, then the board as vector
// figures scaled to the page's width. Returns true when nothing was printed.
bool printDesign(QPrinter &printer, const DesignData &design);
