#pragma once
// A design's board written to a picture file, PNG, SVG or PDF.
#include <QString>
#include <functional>
#include "core/design/DesignFile.h"
#include "core/design/PictureOptions.h"
#include "core/base/WorkProgress.h"

class QIODevice;

// Writes the design's board to the file in the format, as the options ask,
// carrying the design. The file appears whole or not at all. Returns true on
// success; otherwise nothing was written, and error says why not (a scale
// outside 1 to kMaxPictureScale is refused before anything is written). With work, adds
// its steps to the work's total, counts them as it draws, and writes nothing
// once the work is asked to stop.
bool exportPicture(const QString &path, PictureFormat format, const DesignData &design, const PictureOptions &options,
                   QString *error = nullptr, WorkProgress *work = nullptr);
// The board whole, with its grid, aliased as on screen: the PNG at the scale,
// the SVG at its size. Each returns true on success, as exportPicture does.
bool exportPng(const QString &path, const DesignData &design, int scale, QString *error = nullptr);
bool exportSvg(const QString &path, const DesignData &design, QString *error = nullptr);

// Writes a file whole or not at all: a failure leaves whatever the path held
// before and never a part of the new file. write returns true on success.
// Returns true on success; otherwise nothing was written, and error says why
// not. Unsynced, the file is whole or absent but may be lost in a crash of
// the system: for what is made again when missing, as a thumbnail is.
bool saveWhole(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error,
               bool synced = true);
