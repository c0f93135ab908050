#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {
MsgBoxHook g_msgHook;
std::function<void()> g_beepHook;
} // namespace

void setMsgBoxHook(MsgBoxHook hook) { g_msgHook = std::move(hook); }
void setBeepHook(std::function<void()> hook) { g_beepHook = std::move(hook); }

void MsgBox(const QString &text, int style, const QString &title)
{
    const QString caption = title.isEmpty() ? QStringLiteral("Quobrint") : title;
    if (g_msgHook) {
        g_msgHook(text, style, caption);
        return;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (style & 0x70) {
    case MsgStyle::Critical: icon = QMessageBox::Critical; break;
    case 32: icon = QMessageBox::Question; break;
    case MsgStyle::Exclamation: icon = QMessageBox::Warning; break;
    case MsgStyle::Information: icon = QMessageBox::Information; break;
    default: break;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void Beep()
{
    if (g_beepHook) {
        g_beepHook();
        return;
    }
    QApplication::beep();
}
