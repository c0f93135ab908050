#pragma once
// The program's pictures themselves, as this build draws them: from the SVG
// resources with QtSvg where the toolkit has it (IconPictures_svg.cpp), else
// from PNG renditions of them made when the program was built
// (IconPictures_png.cpp, the Windows build's). Icons.cpp keeps what was drawn.
class QPainter;
class QRectF;
class QString;

// Whether there is a picture of that name.
bool hasPicture(const QString &name);
// Fills the target rectangle with the picture: every picture is square.
void drawPicture(QPainter *painter, const QRectF &target, const QString &name);
