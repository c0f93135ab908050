/*
 * Carries out the edit commands on the active design window: undo and redo, editing, moving and
 * deleting a step, copy and paste. A command first fetches the window through editedDesign(),
 * which turns a name still being typed into a change, then checks the selected row or the
 * clipboard, and hands the window a DesignChange to record instead of touching STEPTABLE itself. A
 * QUndoGroup holds the windows' histories and follows whichever design is active.
 */
#include "ui/design/EditCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QUndoGroup>
#include <QUndoStack>
#include <algorithm>
#include <cstring>

#include "core/design/DesignFile.h"
#include "core/design/DesignRender.h"
#include "ui/design/ActiveDesign.h"
#include "ui/design/DesignChanges.h"
#include "ui/design/FOOK.h"
#include "ui/design/SlotModel.h"
#include "ui/elements/ToolTable.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/state/SharedState.h"

QUndoGroup &designHistories()
{
    static QUndoGroup group;
    return group;
}

void followHistory(FOOK &window)
{
    designHistories().addStack(window.history());
    // The window is also the connection's context object, so Qt drops the connection with it and
    // the captured reference is not used after its end.
    QObject::connect(&window, &FOOK::activated, &window,
                     [&window] { designHistories().setActiveStack(window.history()); });
}

void followActiveDesign()
{
    FOOK *window = activeDesign();
    // With no loaded design in front the group gets a null stack, so it has no active history to
    // undo or redo.
    designHistories().setActiveStack(window && window->isLoaded() ? window->history() : nullptr);
}

namespace {
// The active design, its typing made a change.
FOOK *editedDesign()
{
    FOOK *window = activeDesign();
    if (!window || !window->isLoaded())
        return nullptr;
    // Done before the caller acts, so the typed name enters the history ahead of the command's own
    // change, and an undo straight after typing has the name to take back.
    window->commitName();
    return window;
}

int stepCount(const FOOK &window) { return std::min<int>(STEPTABLE.count(window.slot()), STEPTABLE.lastRow()); }
} // namespace

void EDIT_UNDO_Click()
{
    if (FOOK *window = editedDesign())
        window->history()->undo();
}

void EDIT_REDO_Click()
{
    if (FOOK *window = editedDesign())
        window->history()->redo();
}

void STEP_EDIT_Click()
{
    FOOK *window = editedDesign();
    if (!window)
        return;
    const int row = window->selectedRow();
    if (row < 1 || row > stepCount(*window))
        return;
    const STEPREC before = STEPTABLE.at(window->slot(), row);
    // A deleted step is edited with the tool of its live kind. Only this local value is converted;
    // the copy given to the dialog keeps its own KIND.
    const int16_t kind = isDeletedKind(before.KIND) ? int16_t(before.KIND - StepKinds::Deleted) : before.KIND;
    const ElementTool *tool = toolOf(kind);
    STEPREC after = before;
    // A step with no tool, a dialog that reports false, and settings left byte for byte the same
    // all end here, so the history gains no empty change.
    if (!tool || !editStepSettings(*tool, after) || std::memcmp(&before, &after, sizeof after) == 0)
        return;
    // The dialog may have closed over another design: this one takes the change.
    if (window->isLoaded() && row <= stepCount(*window))
        window->record(new ReplaceStep(*window, ReplaceStep::Edit, row, before, after));
}

void STEP_MOVE_Click(int by)
{
    FOOK *window = editedDesign();
    if (!window)
        return;
    const int row = window->selectedRow();
    const int to = row + by;
    // Refuses a move past either end: row 1 moved by -1 gives 0, and the last row moved by 1 gives
    // a row beyond the count.
    if (row < 1 || to < 1 || to > stepCount(*window))
        return;
    window->record(new MoveStep(*window, row, to));
}

void STEP_DELETE_Click()
{
    FOOK *window = editedDesign();
    if (!window)
        return;
    const int row = window->selectedRow();
    if (row >= 1 && row <= stepCount(*window))
        window->record(new ToggleStep(*window, row, true));
}

QString stepsMimeType() { return QStringLiteral("application/x-quobrint-design"); }

void COPY_Click()
{
    FOOK *window = editedDesign();
    if (!window)
        return;
    const DesignData shown = windowDesign(*window);
    const int row = window->selectedRow();
    // One step is copied when a valid row is selected and the board does not have the focus;
    // otherwise all live steps are.
    const bool one = !window->Picture1->hasFocus() && row >= 1 && row <= int(shown.steps.size());
    // Deleted steps are not copied, as a saved file holds none; each step
    // goes with its material and note, the design's hook and notes stay.
    DesignData copied;
    copied.name = shown.name;
    copied.background = shown.background;
    for (std::size_t i = 0; i < shown.steps.size(); ++i) {
        // The selected row counts from 1 and the list from 0, so row 3 matches index 2. If that
        // one step is deleted, nothing is gathered and the clipboard keeps what it had.
        if ((one && int(i) != row - 1) || isDeletedKind(shown.steps[i].KIND))
            continue;
        copied.steps.push_back(shown.steps[i]);
        copied.extras.steps.push_back(shown.extras.step(i));
    }
    if (copied.steps.empty())
        return;
    copied.nameBytes.reset();
    QByteArray bytes;
    if (!writeDesignBytes(copied, bytes)) {
        copied.name.clear(); // a name the file cannot hold keeps no step from being copied
        if (!writeDesignBytes(copied, bytes))
            return;
    }
    auto *data = new QMimeData;
    data->setData(stepsMimeType(), bytes);
    // Other programs take a picture of the steps.
    data->setImageData(designImage(copied, 1));
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

void PASTE_Click()
{
    FOOK *window = editedDesign();
    if (!window)
        return;
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(stepsMimeType()))
        return;
    DesignData pasted;
    if (!readDesignBytes(data->data(stepsMimeType()), pasted) || pasted.steps.empty())
        return;
    const int slot = window->slot();
    const int count = STEPTABLE.count(slot);
    // With room for 2 and 5 steps pasted, the first 2 are kept and cut is set. The max below
    // guards the resize against a negative room, which would turn into a huge unsigned size.
    const int room = MAXSTEPS - count;
    // The steps that fit go in; the rest are refused as a full design refuses a step.
    const bool cut = int(pasted.steps.size()) > room;
    if (cut)
        pasted.steps.resize(std::size_t(std::max(room, 0)));
    // Brings the extras to the number of steps left after the cut, so each appended step has its
    // own entry.
    pasted.extras.steps.resize(pasted.steps.size());
    // A slot that is already full leaves no steps, and then no change is recorded; the refusal
    // below still follows.
    if (!pasted.steps.empty())
        window->record(new AppendSteps(*window, count + 1, std::move(pasted.steps), std::move(pasted.extras.steps)));
    if (cut)
        slotTakesStep(slot); // full now: it says so
}
