#include "ui/design/Slots.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/state/SharedState.h"
#include "ui/design/FOOK.h"
#include "ui/recovery/Recovery.h"
#include "ui/design/SlotModel.h"
#include "ui/platform/MessageBox.h"

namespace {
// A slot's window, made on the slot's first use and kept: its activation
// and closing are the slot model's to follow, its unsaved work the recovery
// copies'.
FOOK *makeWindow()
{
    auto *form = new FOOK;
    QObject::connect(form, &FOOK::activated, form, [](int slot) { designActivated(slot); });
    QObject::connect(form, &FOOK::closing, form, [](int slot) { designClosing(slot); });
    followForRecovery(*form);
    return form;
}
} // namespace

bool freeSlotLeft()
{
    for (int16_t used : SLOTUSED)
        if (used == 0)
            return true;
    return false;
}

QString noFreeSlotText() { return QString::fromUtf8("これ以上フォームを増やすことはできません"); }

bool NEWDESIGN()
{
    for (int s = 0; s < SLOTCOUNT; ++s) {
        if (SLOTUSED[std::size_t(s)] != 0)
            continue;
        FOOK *&form = DESIGNFORM[std::size_t(s)];
        if (!form)
            form = makeWindow();
        // A free slot's window is not loaded: naming it loads it first.
        form->loadForm();
        form->Text1->setText(QString::fromUtf8("無題:") + QString::number(s));
        form->showForm();
        form->lblCOUNT->setText(QString::number(s));
        CURDESIGN = int16_t(s);
        STEPTABLE.growTo(0);
        STEPTABLE.setCount(s, 0);
        SLOTUSED[std::size_t(s)] = 1;
        return false;
    }
    Beep();
    MsgBox(noFreeSlotText());
    return true;
}
