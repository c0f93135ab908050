#pragma once
// A design's board written to a picture file, PNG or SVG.
#include <QString>
#include <functional>
#include "design/DesignFile.h"

class QIODevice;

// Write the board to a file, carrying the design; scale is 1 to 8. The file appears whole or
// not at all. Return true when nothing was written, with the reason in error.
bool exportPng(const QString &path, const DesignData &design, int scale, QString *error = nullptr);
bool exportSvg(const QString &path, const DesignData &design, QString *error = nullptr);

// Writes a file whole or not at all: a failure leaves whatever the path held
// before and never a part of the new file. write returns true when it failed.
// Returns true when nothing was written, with the reason in error.
bool saveWhole(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error);
