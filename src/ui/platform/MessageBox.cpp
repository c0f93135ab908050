#include "ui/platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>

#include "ui/platform/MainFormAccess.h"
#include "ui/platform/NoMinimise.h"
#include "core/base/ShownText.h"
#include "ui/platform/WindowFrame.h"

namespace {
MsgBoxHook g_msgHook;
QuestionHook g_questionHook;
std::function<void()> g_beepHook;

// The window a message box belongs to: the modal dialog in front if one is
// open, else the main window; it stands centred over its owner.
QWidget *ownerWindow()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    QWidget *main = mainFormWidget();
    if (main && main->isVisible() && !main->isMinimized())
        return main;
    return QApplication::activeWindow();
}

class OwnedMessageBox : public QMessageBox {
public:
    OwnedMessageBox(Icon icon, const QString &title, const QString &text, StandardButtons buttons, QWidget *owner)
        : QMessageBox(icon, title, text, buttons, owner)
    {
        // Modal and without a minimise button: one that a window manager
        // adds would hide the program behind the box.
        keepFromMinimising(this);
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        QMessageBox::showEvent(e); // sizes the box to its text
        if (!e->spontaneous())
            centreOverOwner(this);
    }
};

QString captionOf(const QString &title) { return title.isEmpty() ? QStringLiteral("Quobrint") : shownText(title); }

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case MsgStyle::Critical:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case MsgStyle::Exclamation:
        return QMessageBox::Warning;
    case MsgStyle::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}
} // namespace

void setMsgBoxHook(MsgBoxHook hook) { g_msgHook = std::move(hook); }
void setQuestionHook(QuestionHook hook) { g_questionHook = std::move(hook); }
void setBeepHook(std::function<void()> hook) { g_beepHook = std::move(hook); }

// A message names files: what in a name could pose as another name or act
// on the screen is written out, whoever made the message.
void MsgBox(const QString &message, int style, const QString &title)
{
    const QString text = shownLines(message);
    const QString caption = captionOf(title);
    if (g_msgHook) {
        g_msgHook(text, style, caption);
        return;
    }
    OwnedMessageBox box(iconOf(style), caption, text, QMessageBox::Ok, ownerWindow());
    box.exec();
}

int MsgQuestion(const QString &question, const QStringList &buttons, int style, const QString &title)
{
    const QString text = shownLines(question);
    const QString caption = captionOf(title);
    const int last = int(buttons.size()) - 1;
    if (g_questionHook) {
        const int chosen = g_questionHook(text, buttons, style, caption);
        return chosen >= 0 && chosen <= last ? chosen : last;
    }
    OwnedMessageBox box(iconOf(style), caption, text, QMessageBox::NoButton, ownerWindow());
    QList<QPushButton *> pushed;
    for (int i = 0; i <= last; ++i) {
        const QMessageBox::ButtonRole role = i == 0      ? QMessageBox::AcceptRole
                                             : i == last ? QMessageBox::RejectRole
                                                         : QMessageBox::DestructiveRole;
        pushed << box.addButton(buttons[i], role);
    }
    if (!pushed.isEmpty()) {
        box.setDefaultButton(pushed.first());
        box.setEscapeButton(pushed.last());
    }
    box.exec();
    const int chosen = int(pushed.indexOf(qobject_cast<QPushButton *>(box.clickedButton())));
    return chosen >= 0 ? chosen : last;
}

void Beep()
{
    if (g_beepHook) {
        g_beepHook();
        return;
    }
    QApplication::beep();
}
