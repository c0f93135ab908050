#include "ui/platform/MenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

MenuKeys::MenuKeys(QWidget *window) : QObject(window), window_(window) { qApp->installEventFilter(this); }

MenuKeys::~MenuKeys()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool MenuKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    // A modal dialog's controls keep every key: the menus do not work then.
    if (QApplication::activeModalWidget() || static_cast<QWidget *>(watched)->window() != window_)
        return false;
    const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
    for (const QAction *action : window_->actions()) {
        if (action->shortcuts().contains(pressed)) {
            // Not overridden: the key goes to the menu item.
            event->ignore();
            return true;
        }
    }
    return false;
}
