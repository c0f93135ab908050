#pragma once
// What a picture of a design shows and how it is drawn: the choices the
// image export offers, in its dialog and on the command line.
#include <QString>

enum class PictureFormat { Png, Svg, Pdf };

struct PictureOptions {
    // Times the board's size, 1 to kMaxPictureScale: the PNG's pixels; the
    // SVG's and the PDF's size on the page (1: 300 x 200 px, 225 x 150 pt).
    int scale = 1;
    // False leaves the grid out; the hook and the steps stay.
    bool grid = true;
    // Only the box of the hook and the live steps, with a small margin.
    bool crop = false;
    // PNG: anti-aliased drawing. SVG and PDF viewers draw smooth already.
    bool smooth = false;
};
constexpr int kMaxPictureScale = 8;

inline bool validScale(int scale) { return scale >= 1 && scale <= kMaxPictureScale; }

// "png", "svg", "pdf".
QString pictureSuffix(PictureFormat format);
// The format a file suffix names, in any case. Returns true on success;
// false for any other suffix.
bool pictureFormatOf(const QString &suffix, PictureFormat &format);
