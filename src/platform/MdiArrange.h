#pragma once
class QMdiArea;
// Lines the icons of the minimised child windows up along the bottom of the
// client area, left to right in the order the windows were made, starting a
// new row above when a row is full. Other windows do not move.
void arrangeIcons(QMdiArea *area);
