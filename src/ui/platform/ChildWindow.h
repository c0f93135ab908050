#pragma once
class QWidget;

// For child windows that live as long as the program: every request to close
// the window minimises it instead, unless the main window itself is closing.
void minimiseInsteadOfClosing(QWidget *content, QWidget *mainWindow);
