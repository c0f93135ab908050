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
    const auto *key = static_cast<QKeyEvent *>(event);
    // A text box keeps the keys that edit its text: what it types, Delete and
    // Backspace, and undo, redo, cut, copy, paste and select-all of its typing.
    if (qobject_cast<QLineEdit *>(watched) || qobject_cast<QAbstractSpinBox *>(watched)) {
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const bool typing = !key->text().isEmpty() && key->text().at(0).isPrint();
        if (plain && (typing || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace))
            return false;
        for (const QKeySequence::StandardKey edit : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut,
                                                     QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll})
            if (key->matches(edit))
                return false;
    }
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
