#pragma once
// The keys a window's menus show come first wherever the focus is in that
// window and its child windows: a control that would take such a key for
// itself (a text box takes Ctrl+E to the line's end under X11) does not get
// it. Keys no menu shows stay the controls' own, and so do the keys that
// edit a text box's text (Delete, Ctrl+Z of its typing, Ctrl+C...).
#include <QObject>

class QWidget;

class MenuKeys : public QObject {
public:
    // Watches every key for the window's own actions while it lives.
    explicit MenuKeys(QWidget *window);
    ~MenuKeys() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
};
