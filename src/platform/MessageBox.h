#pragma once
#include <QString>
#include <functional>

class QWidget;

// Message box styles used by the program.
namespace MsgStyle {
constexpr int OkOnly = 0;
constexpr int Critical = 16;
constexpr int Exclamation = 48;
constexpr int Information = 64;
}

// Shows a modal message box with an OK button; no title gives "Quobrint".
void MsgBox(const QString &text, int style = MsgStyle::OkOnly, const QString &title = QString());
// The system beep.
void Beep();

// Tests answer message boxes and count beeps through these seams instead of
// leaving a modal box open.
using MsgBoxHook = std::function<void(const QString &text, int style, const QString &title)>;
void setMsgBoxHook(MsgBoxHook hook);
void setBeepHook(std::function<void()> hook);
