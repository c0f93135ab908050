#pragma once
// A modal window without a minimise button (the about box, the tools'
// settings dialogs, the message boxes, the file and print dialogs, the
// progress window) is never left minimised: a window manager that draws the
// button anyway, or minimises the window with its owner, has both back at
// once, so that the program never sits hidden behind a modal box.
class QWidget;

void keepFromMinimising(QWidget *window);
