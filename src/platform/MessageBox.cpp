/*
 * Shows message boxes, questions and beeps, each through its hook when one is set and otherwise
 * through Qt. Hooks get the caption with the default already filled in, and a question's answer is
 * brought into range on either path.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
MsgBoxHook g_msgHook;
QuestionHook g_questionHook;
std::function<void()> g_beepHook;

QString captionOf(const QString &title) { return title.isEmpty() ? QStringLiteral("Quobrint") : title; }

QMessageBox::Icon iconOf(int style)
{
    // Only bits 4 to 6 choose the icon, so a style of 49 still gives 48, the warning icon.
    switch (style & 0x70) {
    case MsgStyle::Critical: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case MsgStyle::Exclamation: return QMessageBox::Warning;
    case MsgStyle::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}
} // namespace

// Setting an empty function brings the real box back.
void setMsgBoxHook(MsgBoxHook hook) { g_msgHook = std::move(hook); }
void setQuestionHook(QuestionHook hook) { g_questionHook = std::move(hook); }
void setBeepHook(std::function<void()> hook) { g_beepHook = std::move(hook); }

void MsgBox(const QString &text, int style, const QString &title)
{
    const QString caption = captionOf(title);
    if (g_msgHook) {
        g_msgHook(text, style, caption);
        return;
    }
    QMessageBox box(iconOf(style), caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

int MsgQuestion(const QString &text, const QStringList &buttons, int style, const QString &title)
{
    const QString caption = captionOf(title);
    // With no buttons this is -1, which is then also the answer.
    const int last = int(buttons.size()) - 1;
    if (g_questionHook) {
        const int chosen = g_questionHook(text, buttons, style, caption);
        // An index out of range counts as the last button, the same answer as Escape.
        return chosen >= 0 && chosen <= last ? chosen : last;
    }
    QMessageBox box(iconOf(style), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    QList<QPushButton *> pushed;
    for (int i = 0; i <= last; ++i) {
        // A single button is both first and last; the first test wins and gives it the accept
        // role.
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
    // Looked up in the order of the captions, so the platform's own arrangement of roles does not
    // alter the index. A button not in the list gives -1 and so the last index.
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
