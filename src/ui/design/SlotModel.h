#pragma once
// The design slots and their steps, apart from the windows that show them:
// which slot is current and which are in use, appending the current element
// as a step, and switching a step between live and deleted.
#include <QObject>
#include <QString>

// Tells whoever shows a slot of each change the model makes to its steps.
class SlotSignals : public QObject {
    Q_OBJECT
signals:
    // A step was switched between live and deleted.
    void stepsChanged(int slot);
    // ADDSTEP recorded the step in the row of the slot.
    void stepRecorded(int slot, int row);
    // The slot's extras (hook, thread, notes, materials and notes) changed.
    void extrasChanged(int slot);
};
SlotSignals &slotSignals();

// Appends the current tool's element as a step of the current design.
void ADDSTEP();

// A slot's count is a 16-bit word: a slot holding MAXSTEPS steps takes no more.
bool slotIsFull(int slot);
// Whether the slot takes one more step: when it is full, beeps and says so,
// and returns false; the caller then draws and records nothing.
bool slotTakesStep(int slot);

// The window of the slot became active: it is the current design now.
void designActivated(int slot);
// The window of the slot is closing: the slot is free, and with no design
// left open there is nothing to save.
void designClosing(int slot);
// Switches a row of the current design's steps between live and deleted.
// Returns true on success; false when there is no such step.
bool toggleStep(int row);

// Whether a slot is free for NEWDESIGN (ui/design/FileCommands.h), and what
// it says when there is none.
bool freeSlotLeft();
QString noFreeSlotText();
