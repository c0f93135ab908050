#pragma once
// The design a PNG carries in its "quobrint-design" text chunk. The chunks
// before the image data are walked by the lengths they declare, each checked
// against the file's size; only the design's own chunk is read, and nothing
// of the image is decoded.
#include <QByteArray>
#include "core/carrier/CarriedText.h"

class PictureBytes;

inline constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";

// Returns true on success, the design found; otherwise why says why not
// (NoDesign when the picture carries none).
bool findDesignInPng(PictureBytes &png, QByteArray &design, PictureProblem &why);
