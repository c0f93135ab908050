#include "ui/platform/MenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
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
    auto *key = static_cast<QKeyEvent *>(event);
    // A text box keeps the keys that edit its text: Ctrl+Z while typing a
    // name takes back the typing, not a change of the design.
    if (qobject_cast<QLineEdit *>(watched)
        && (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) || key->matches(QKeySequence::Copy)
            || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste)
            || key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Delete)))
        return false;
    const QKeySequence pressed(key->keyCombination());
    for (const QAction *action : window_->actions()) {
        if (action->shortcuts().contains(pressed)) {
            // Not overridden: the key goes to the menu item.
            event->ignore();
            return true;
        }
    }
    return false;
}
