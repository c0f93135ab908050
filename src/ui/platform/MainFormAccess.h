#pragma once
// What the other windows use of the main window: an interface that the main
// window registers when it is made. Every folder of ui/ below ui/app/ reaches
// the main window only through here, so none of them links against it.
#include <QRectF>
#include <QString>

class QWidget;
class QMdiSubWindow;

class MainFormServices {
public:
    virtual ~MainFormServices() = default;
    // The main window as the owner of dialogs and message boxes.
    virtual QWidget *widget() = 0;
    // The outer rectangle in twips: Left, Top, Width, Height. The exact twips
    // placed are what it reports as long as the window stays in that place.
    virtual QRectF twips() const = 0;
    virtual void setTwips(const QRectF &twips) = 0;
    // Puts a window into the client area as a child window, in the frame
    // every child window of the program has.
    virtual QMdiSubWindow *addChildWindow(QWidget *content) = 0;
    // The active child window's content, or null.
    virtual QWidget *activeChildContent() const = 0;
    // The toolbar strip: the current tool's name and the current colour.
    virtual void setToolLabel(const QString &caption) = 0;
    virtual void setColourSwatch(double colour) = 0;
    // The two save commands of the file menu.
    virtual void setSaveItemsEnabled(bool enabled) = 0;
};

// The main window registers itself as it is made and withdraws as it goes.
void registerMainForm(MainFormServices *form);
void unregisterMainForm(MainFormServices *form);

// The services by themselves; while no main window is registered each does
// nothing and gives null or an empty rectangle.
QWidget *mainFormWidget();
QRectF mainFormTwips();
void setMainFormTwips(const QRectF &twips);
QMdiSubWindow *addChildWindow(QWidget *content);
QWidget *activeChildContent();
void setToolLabel(const QString &caption);
void setColourSwatch(double colour);
void setSaveItemsEnabled(bool enabled);
