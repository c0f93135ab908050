#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QShowEvent>

#include "app/MainFormAccess.h"
#include "platform/WindowFrame.h"

namespace {
MsgBoxHook g_msgHook;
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
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *e) override
    {
        QMessageBox::showEvent(e); // sizes the box to its text
        if (!e->spontaneous())
            centreOverOwner(this);
    }
};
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
    OwnedMessageBox box(icon, caption, text, QMessageBox::Ok, ownerWindow());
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
