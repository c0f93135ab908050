#pragma once
#include <QIcon>
#include <QPixmap>
// The program's pictures, drawn from SVG resources (or, without QtSvg, from
// renditions of them in many sizes) so they stay sharp at any scale. Names: "vice" (main window, about box), "fly" (design window),
// "hackle", "body", "tail", "wing" (tool pictures and dialog icons),
// "toolbox", "bottles" (colour window), "tailstyle0".."tailstyle3".
QIcon programIcon(const char *name);
// The picture at a size in device-independent pixels (32 x 32 by default),
// rendered for the given device pixel ratio.
QPixmap programPicture(const char *name, int size = 32, qreal devicePixelRatio = 1.0);
