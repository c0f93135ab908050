#include "ui/platform/CommandButton.h"

#include <QKeyEvent>

CommandButton::CommandButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    setAutoDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent *e)
{
    // The toolkit's button takes Enter only as a default button; this one
    // takes it from the focus alone.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers others = e->modifiers() & ~Qt::KeypadModifier;
    if (enter && others == Qt::NoModifier && !isDefault()) {
        e->accept();
        if (!e->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(e);
}
