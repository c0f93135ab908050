#include "ui/platform/MenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

MenuKeys::MenuKeys(QWidget *window) : QObject(window), window_(window) { qApp->installEventFilter(this); }

MenuKeys::~MenuKeys()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

namespace {
bool isTextBox(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

bool isEditingKey(QKeyEvent *key)
{
    for (QKeySequence::StandardKey k : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Copy, QKeySequence::Cut,
                                        QKeySequence::Paste, QKeySequence::Delete, QKeySequence::SelectAll})
        if (key->matches(k))
            return true;
    // Redo's second key on this desktop, beside Ctrl+Shift+Z.
    return key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
}
} // namespace

bool MenuKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    // A modal dialog's controls keep every key: the menus do not work then.
    if (QApplication::activeModalWidget() || static_cast<QWidget *>(watched)->window() != window_)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // A text box keeps the keys of its own editing (undo, copy, paste,
    // delete...): the design's commands on the same keys are for the board
    // and the list.
    if (isTextBox(static_cast<QWidget *>(watched)) && isEditingKey(key))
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
