#pragma once
// A design's board written to a picture file, PNG or SVG.
#include <QString>
#include "design/DesignFile.h"

// Write the board to a file; scale is 1, 2 or 4. The file appears whole or
// not at all. Return true when nothing was written, with the reason in error.
bool exportPng(const QString &path, const DesignData &design, int scale, QString *error = nullptr);
bool exportSvg(const QString &path, const DesignData &design, QString *error = nullptr);
