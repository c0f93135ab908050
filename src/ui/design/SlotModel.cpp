/*
 * Changes the shared slot state: CURDESIGN selects the design, SLOTUSED marks the taken slots and
 * STEPTABLE holds the steps. ADDSTEP and toggleStep work on the current slot and emit their signal
 * last, so that listeners find the table already changed.
 */
#include "ui/design/SlotModel.h"

#include <QString>

#include "core/surface/Surface.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/state/PaletteNames.h"
#include "ui/state/SharedState.h"
#include "ui/platform/MessageBox.h"
#include "ui/elements/ToolTable.h"

SlotSignals &slotSignals()
{
    static SlotSignals signals_;
    return signals_;
}

bool slotIsFull(int slot) { return STEPTABLE.count(slot) >= MAXSTEPS; }

bool slotTakesStep(int slot)
{
    if (!slotIsFull(slot))
        return true;
    Beep();
    MsgBox(
        QString::fromUtf8("これ以上ステップを増やすことはできません（1 つのデザインに %1 ステップまで）").arg(MAXSTEPS));
    return false;
}

void ADDSTEP()
{
    const ElementTool *tool = toolOf(TOOLNO);
    if (!tool) // no element of another tool is ever drawn
        return;
    // Comes before appendRow, so a full slot is left untouched; the user has been told by then.
    if (!slotTakesStep(CURDESIGN))
        return;
    const int r = STEPTABLE.appendRow(CURDESIGN);
    if (r < 0)
        return;
    const STEPREC step = stepFromTool(*tool);
    // Rows count from 1 but the extras from 0: the material of row 1 goes into steps[0].
    STEPTABLE.at(CURDESIGN, r) = step;
    // Drawn in a colour of the palette that names its material.
    STEPTABLE.extras(CURDESIGN).steps[std::size_t(r - 1)].material = materialOfColour(
        rgbColour(step.RED, step.GREEN, step.BLUE));
    emit slotSignals().stepRecorded(CURDESIGN, r);
}

void designActivated(int slot) { CURDESIGN = int16_t(slot); }

void designClosing(int slot)
{
    if (slot >= 0 && slot < SLOTCOUNT)
        SLOTUSED[std::size_t(slot)] = 0;
    // The closing slot already reads 0 here, so a 1 means another design is still open.
    for (int16_t used : SLOTUSED)
        if (used == 1)
            return;
    setSaveItemsEnabled(false);
}

bool toggleStep(int row)
{
    // Row 0 is refused too, as the first step is row 1.
    if (row < 1 || row > STEPTABLE.count(CURDESIGN) || row > STEPTABLE.lastRow())
        return false;
    STEPREC &step = STEPTABLE.at(CURDESIGN, row);
    // The row keeps its place and data; only KIND is shifted, and taking off the same offset
    // brings the old kind back.
    if (isDeletedKind(step.KIND))
        step.KIND = int16_t(step.KIND - StepKinds::Deleted);
    else
        step.KIND = int16_t(step.KIND + StepKinds::Deleted);
    emit slotSignals().stepsChanged(CURDESIGN);
    return true;
}

bool freeSlotLeft()
{
    for (int16_t used : SLOTUSED)
        if (used == 0)
            return true;
    return false;
}

QString noFreeSlotText() { return QString::fromUtf8("これ以上フォームを増やすことはできません"); }
