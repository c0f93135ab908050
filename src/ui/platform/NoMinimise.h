#pragma once
// A window without a minimise button in its form (the about box, the tools'
// settings dialogs) is never left minimised: a window manager that draws the
// button anyway, or minimises the window with its owner, has both back at
// once, so that the program never sits hidden behind a modal box.
class QWidget;

void keepFromMinimising(QWidget *window);
