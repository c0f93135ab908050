/*
 * Decides whether a design window may close by asking about unsaved changes and, if the user wants
 * them kept, running the ordinary save command. Ending the program puts the same question to the
 * windows slot by slot.
 */
#include "ui/design/CloseQuestions.h"

#include <QLineEdit>

#include "ui/state/SharedState.h"
#include "ui/design/FOOK.h"
#include "ui/design/FileCommands.h"
#include "ui/design/SlotModel.h"
#include "ui/platform/MdiArrange.h"
#include "ui/platform/MessageBox.h"

namespace {
// The order must match the button labels in ask(), because the number MsgQuestion returns is cast
// straight to this type.
enum Answer { Save, DoNotSave, Cancel };

Answer ask(const FOOK &window)
{
    const QString text = QStringLiteral("「%1」への変更を保存しますか?").arg(window.Text1->text());
    return Answer(MsgQuestion(text,
                              {QStringLiteral("保存"), QStringLiteral("保存しない"), QStringLiteral("キャンセル")},
                              MsgStyle::Exclamation));
}
} // namespace

bool mayCloseDesign(FOOK &window)
{
    if (!window.isChanged())
        return true;
    // The user sees the design asked about, and the save commands work on it.
    activateChildWindow(window.subWindow());
    designActivated(window.slot());
    switch (ask(window)) {
    case Save:
        return OVERSAVE_W_Click();
    case DoNotSave:
        return true;
    case Cancel:
    // An answer outside the three known values counts as a cancel, so the window stays open.
    default:
        return false;
    }
}

bool mayEndProgram()
{
    // The first refusal ends the loop: if slot 2 is cancelled, later slots are not asked, and what
    // was saved for earlier ones stays saved.
    for (int s = 0; s < SLOTCOUNT; ++s) {
        FOOK *window = DESIGNFORM[std::size_t(s)];
        if (SLOTUSED[std::size_t(s)] == 1 && window && !mayCloseDesign(*window))
            return false;
    }
    return true;
}
