#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Message box styles used by the program.
namespace MsgStyle {
constexpr int OkOnly = 0;
constexpr int Critical = 16;
constexpr int Exclamation = 48;
constexpr int Information = 64;
} // namespace MsgStyle

// Shows a modal message box with an OK button; no title gives "Quobrint".
// The text and the title are shown as shownLines() writes them, so that no
// file name in them reads as another or reaches the screen as a control.
void MsgBox(const QString &text, int style = MsgStyle::OkOnly, const QString &title = QString());
// Asks a question with buttons of the program's own captions: the first is
// the default, the last is what Escape and the close box answer. Returns the
// index of the button chosen; no title gives "Quobrint".
int MsgQuestion(const QString &text, const QStringList &buttons, int style = MsgStyle::OkOnly,
                const QString &title = QString());
// The system beep.
void Beep();

// Tests answer message boxes and count beeps through these seams instead of
// leaving a modal box open.
using MsgBoxHook = std::function<void(const QString &text, int style, const QString &title)>;
void setMsgBoxHook(MsgBoxHook hook);
// A question's hook returns the index of the button it chooses.
using QuestionHook =
    std::function<int(const QString &text, const QStringList &buttons, int style, const QString &title)>;
void setQuestionHook(QuestionHook hook);
void setBeepHook(std::function<void()> hook);
