/*
 * Keeps the slot flags, the current slot number and the shared step table in agreement. NEWDESIGN
 * claims a free slot and designClosing gives it back. ADDSTEP and toggleStep act on whichever slot
 * CURDESIGN names, so that must be set before either is called.
 */
#include "design/Slots.h"

#include <QLabel>
#include <QLineEdit>

#include "app/MainFormAccess.h"
#include "app/SharedState.h"
#include "design/FOOK.h"
#include "platform/MessageBox.h"

bool NEWDESIGN()
{
    for (int s = 0; s < SLOTCOUNT; ++s) {
        if (SLOTUSED[s] != 0)
            continue;
        // A window is made on a slot's first use and kept in DESIGNFORM, so a slot freed and
        // claimed again gets the same window.
        if (!DESIGNFORM[s])
            DESIGNFORM[s] = new FOOK;
        FOOK *form = DESIGNFORM[s];
        // A free slot's window is not loaded: naming it loads it first.
        form->loadForm();
        form->Text1->setText(QString::fromUtf8("無題:") + QString::number(s));
        form->showForm();
        form->lblCOUNT->setText(QString::number(s));
        CURDESIGN = int16_t(s);
        STEPTABLE.growTo(0);
        // Only the count is reset: rows left by the slot's earlier design stay until new steps
        // overwrite them.
        STEPTABLE.setCount(s, 0);
        SLOTUSED[s] = 1;
        return false;
    }
    Beep();
    MsgBox(QString::fromUtf8("これ以上フォームを増やすことはできません"));
    return true;
}

bool slotIsFull(int slot) { return STEPTABLE.count(slot) >= MAXSTEPS; }

bool refuseFullSlot(int slot)
{
    if (!slotIsFull(slot))
        return false;
    Beep();
    MsgBox(QString::fromUtf8("これ以上ステップを増やすことはできません（1 つのデザインに %1 ステップまで）")
               .arg(MAXSTEPS));
    return true;
}

void ADDSTEP()
{
    if (TOOLNO < 0 || TOOLNO > 2) // no element of another tool is ever drawn
        return;
    if (refuseFullSlot(CURDESIGN))
        return;
    // A full slot was already reported above, so a negative row needs no message.
    const int r = STEPTABLE.appendRow(CURDESIGN);
    if (r < 0)
        return;
    STEPTABLE.at(CURDESIGN, r) = stepFromTool();
}

void designActivated(int slot) { CURDESIGN = int16_t(slot); }

void designClosing(int slot)
{
    if (slot >= 0 && slot < SLOTCOUNT)
        SLOTUSED[slot] = 0;
    for (int s = 0; s < SLOTCOUNT; ++s)
        if (SLOTUSED[s] == 1)
            return;
    setSaveItemsEnabled(false);
}

bool toggleStep(int index)
{
    // List items count from 0 and table rows from 1: item 0 is row 1.
    const int row = index + 1;
    if (index < 0 || row > STEPTABLE.count(CURDESIGN) || row > STEPTABLE.lastRow())
        return true;
    STEPREC &step = STEPTABLE.at(CURDESIGN, row);
    // Deleting adds 10 to the kind and restoring subtracts it, so the step keeps its row and its
    // other values.
    if (isDeletedKind(step.KIND))
        step.KIND = int16_t(step.KIND - 10);
    else
        step.KIND = int16_t(step.KIND + 10);
    return false;
}
