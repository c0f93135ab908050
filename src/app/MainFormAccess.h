#pragma once
// The few things other windows need of the main window. The main window
// implements them; nothing else holds the main window itself.
#include <QRectF>
#include <QString>

class QWidget;
class QMdiSubWindow;

// The main window as the owner of dialogs and message boxes (null before start).
QWidget *mainFormWidget();
// The main window's outer rectangle in twips: Left, Top, Width, Height.
QRectF mainFormTwips();
// Places the main window's outer rectangle, given in twips. The exact twips
// are what mainFormTwips() reports as long as the window stays in that place.
void setMainFormTwips(const QRectF &twips);
// Puts a window into the main window's client area as a child window.
QMdiSubWindow *addChildWindow(QWidget *content);
// The active child window's content, or null.
QWidget *activeChildContent();
// The toolbar strip: the current tool's name and the current colour.
void setToolLabel(const QString &caption);
void setColourSwatch(double colour);
// The two save commands of the file menu.
void setSaveItemsEnabled(bool enabled);
