/*
 * Turns edits of a design into undo commands that change its slot in STEPTABLE, or the window's
 * name and background, and then have the window or the slot's listeners show the result. The
 * history calls redo() and undo(), which the base class passes on to apply() and takeBack(). Steps
 * are remembered by row number, so the commands depend on being undone and redone in history
 * order: only then does a row hold the step it held when the change was recorded.
 */
#include "ui/design/DesignChanges.h"

#include <utility>

#include "core/elements/ElementTable.h"
#include "ui/design/FOOK.h"
#include "ui/design/SlotModel.h"
#include "ui/state/SharedState.h"

namespace {
QString text8(const char *s) { return QString::fromUtf8(s); }
} // namespace

QString stepWord(const STEPREC &step)
{
    // A deleted step keeps its kind raised by StepKinds::Deleted; taking that off finds the same
    // element, so live and deleted steps get the same word. A kind with no element gets the
    // general word for a step.
    const int16_t kind = isDeletedKind(step.KIND) ? int16_t(step.KIND - StepKinds::Deleted) : step.KIND;
    if (const Element *element = elementOf(kind))
        return element->recipeName();
    return text8("ｽﾃｯﾌﾟ");
}

DesignChange::DesignChange(FOOK &window, const QString &text, bool alreadyDone)
    : window_(window), skipRedo_(alreadyDone)
{
    setText(text);
}

// QUndoStack calls redo() once as a command is pushed. For a change already made on screen that
// first call only clears the flag; a redo after an undo then does the work.
void DesignChange::redo()
{
    if (skipRedo_) {
        skipRedo_ = false;
        return;
    }
    apply();
}

// Rows count from 1 and extras from 0, so row 5 reads the extras at index 4. They are copied here
// so that a later redo can put them back with the step.
RecordStep::RecordStep(FOOK &window, int row, const STEPREC &step)
    : DesignChange(window, stepWord(step), true), row_(row), step_(step),
      extras_(STEPTABLE.extras(window.slot()).step(std::size_t(row - 1)))
{
}

void RecordStep::apply()
{
    const int slot = window_.slot();
    // Cutting the count to just before the row makes the append land on it: for row 5 the count
    // becomes 4 and the new row is 5. Anything the slot held from that row on is replaced.
    STEPTABLE.setCount(slot, int16_t(row_ - 1));
    const int r = STEPTABLE.appendRow(slot);
    // Without a row from appendRow nothing is written, but the window is still told.
    if (r > 0) {
        STEPTABLE.at(slot, r) = step_;
        STEPTABLE.extras(slot).steps[std::size_t(r - 1)] = extras_;
    }
    window_.stepsChanged(row_, 0);
}

void RecordStep::takeBack()
{
    STEPTABLE.setCount(window_.slot(), int16_t(row_ - 1));
    window_.stepsChanged(row_, 0);
}

ToggleStep::ToggleStep(FOOK &window, int row, bool keepListPlace)
    : DesignChange(window, text8("削除/復活: ") + stepWord(STEPTABLE.at(window.slot(), row)), false), row_(row),
      keepListPlace_(keepListPlace)
{
}

// Switching is its own inverse, so undo runs this same code. The test reads the step's present
// kind and not a stored direction.
void ToggleStep::apply()
{
    STEPREC &step = STEPTABLE.at(window_.slot(), row_);
    step.KIND = int16_t(isDeletedKind(step.KIND) ? step.KIND - StepKinds::Deleted : step.KIND + StepKinds::Deleted);
    window_.stepsChanged(row_, keepListPlace_ ? FOOK::kKeepListPlace : row_);
    keepListPlace_ = false; // an undo or redo shows the step it switches
}

ReplaceStep::ReplaceStep(FOOK &window, Kind kind, int row, const STEPREC &before, const STEPREC &after)
    : DesignChange(window, text8(kind == Nudge ? "位置: " : "ｽﾃｯﾌﾟの編集: ") + stepWord(before), false), kind_(kind),
      row_(row), before_(before), after_(after)
{
}

// The history offers the newer command to the one before it. Only the after state is taken over,
// so three nudges in a row leave one change whose undo returns the step to where it stood before
// the first. An edit, or a nudge of another row, stays a change of its own.
bool ReplaceStep::mergeWith(const QUndoCommand *other)
{
    const auto *next = dynamic_cast<const ReplaceStep *>(other);
    if (!next || next->kind_ != Nudge || kind_ != Nudge || next->row_ != row_)
        return false;
    after_ = next->after_;
    return true;
}

void ReplaceStep::put(const STEPREC &step)
{
    STEPTABLE.at(window_.slot(), row_) = step;
    window_.stepsChanged(row_, row_);
}

MoveStep::MoveStep(FOOK &window, int row, int toRow)
    : DesignChange(window,
                   text8(toRow < row ? "ｽﾃｯﾌﾟを前へ: " : "ｽﾃｯﾌﾟを後へ: ") + stepWord(STEPTABLE.at(window.slot(), row)),
                   false),
      row_(row), to_(toRow)
{
}

void MoveStep::swapTo(int from, int to)
{
    const int slot = window_.slot();
    std::swap(STEPTABLE.at(slot, from), STEPTABLE.at(slot, to));
    // A step's material and note move with it.
    std::vector<StepExtras> &extras = STEPTABLE.extras(slot).steps;
    // The extras list may be shorter than the step count; it is brought to full length first so
    // that both indexes exist for the swap.
    extras.resize(std::size_t(STEPTABLE.count(slot)));
    std::swap(extras[std::size_t(from - 1)], extras[std::size_t(to - 1)]);
    // Redrawing starts from the lower of the two rows: moving row 5 to 4 or row 4 to 5 both report
    // changes from row 4, while the second argument follows the moved step.
    window_.stepsChanged(std::min(from, to), to);
}

AppendSteps::AppendSteps(FOOK &window, int firstRow, std::vector<STEPREC> steps, std::vector<StepExtras> extras)
    : DesignChange(window, text8("貼り付け"), false), first_(firstRow), steps_(std::move(steps)),
      extras_(std::move(extras))
{
}

void AppendSteps::apply()
{
    const int slot = window_.slot();
    // As in RecordStep, the count is set back first, so a redo puts the steps on the same rows as
    // the first time: with first_ at 8 the count becomes 7 and the steps follow from row 8.
    STEPTABLE.setCount(slot, int16_t(first_ - 1));
    STEPTABLE.appendRows(slot, steps_, extras_);
    window_.stepsChanged(first_, 0);
}

void AppendSteps::takeBack()
{
    STEPTABLE.setCount(window_.slot(), int16_t(first_ - 1));
    window_.stepsChanged(first_, 0);
}

ChooseBackground::ChooseBackground(FOOK &window, int before, int after)
    : DesignChange(window, text8("背景色"), true), before_(before), after_(after)
{
}

void ChooseBackground::apply() { window_.showBackground(after_); }
void ChooseBackground::takeBack() { window_.showBackground(before_); }

Rename::Rename(FOOK &window, const QString &before, const std::optional<QByteArray> &beforeBytes, const QString &after)
    : DesignChange(window, text8("名前"), true), before_(before), after_(after), beforeBytes_(beforeBytes)
{
}

// The new name goes in without stored bytes, while an undo hands back the bytes the old name had,
// if any.
void Rename::apply() { window_.showName(after_, std::nullopt); }
void Rename::takeBack() { window_.showName(before_, beforeBytes_); }

namespace {
const char *fieldWord(EditRecipe::Field field)
{
    switch (field) {
    case EditRecipe::Hook:
        return "ﾌｯｸ";
    case EditRecipe::Thread:
        return "ｽﾚｯﾄﾞ";
    case EditRecipe::Notes:
        return "ﾒﾓ";
    case EditRecipe::Material:
        return "素材";
    case EditRecipe::Note:
        break;
    }
    return "ｽﾃｯﾌﾟのﾒﾓ";
}
} // namespace

EditRecipe::EditRecipe(FOOK &window, Field field, int row, const QString &after, int run)
    : DesignChange(window, text8("ﾚｼﾋﾟ: ") + text8(fieldWord(field)), false), field_(field), row_(row), run_(run),
      after_(after)
{
    // This has to come before text() is read below, which indexes the step's entry and would run
    // past the end of a shorter list.
    if (field_ == Material || field_ == Note)
        STEPTABLE.extras(window.slot()).steps.resize(std::size_t(STEPTABLE.count(window.slot())));
    before_ = text();
}

// Gives a reference into the slot's own extras, found afresh at each call because a resize of the
// steps list may move its entries. For Material and Note the list must already reach row_.
QString &EditRecipe::text() const
{
    DesignExtras &extras = STEPTABLE.extras(window_.slot());
    switch (field_) {
    case Hook:
        return extras.hook;
    case Thread:
        return extras.thread;
    case Notes:
        return extras.notes;
    case Material:
        return extras.steps[std::size_t(row_ - 1)].material;
    case Note:
        break;
    }
    return extras.steps[std::size_t(row_ - 1)].note;
}

void EditRecipe::put(const QString &value)
{
    const int slot = window_.slot();
    // The rows it names are there whenever the history reaches it.
    if (field_ == Material || field_ == Note)
        STEPTABLE.extras(slot).steps.resize(std::size_t(STEPTABLE.count(slot)));
    text() = value;
    emit slotSignals().extrasChanged(slot);
}

// Typing merges only within the same run, field and row, and run 0 keeps changes apart. The first
// command's before_ survives, so one undo takes back the whole run.
bool EditRecipe::mergeWith(const QUndoCommand *other)
{
    const auto *next = dynamic_cast<const EditRecipe *>(other);
    if (!next || run_ == 0 || next->run_ != run_ || next->field_ != field_ || next->row_ != row_)
        return false;
    after_ = next->after_;
    return true;
}

ClearRecipe::ClearRecipe(FOOK &window)
    : DesignChange(window, text8("ﾚｼﾋﾟを消す"), false), before_(STEPTABLE.extras(window.slot()))
{
}

void ClearRecipe::apply()
{
    const int slot = window_.slot();
    DesignExtras &extras = STEPTABLE.extras(slot);
    // The number of step entries is kept while their texts are emptied, so the list still matches
    // the rows.
    const std::size_t steps = extras.steps.size();
    extras = DesignExtras();
    extras.steps.resize(steps);
    emit slotSignals().extrasChanged(slot);
}

void ClearRecipe::takeBack()
{
    const int slot = window_.slot();
    STEPTABLE.extras(slot) = before_;
    // The copy was taken when the command was made, so its list is fitted to the slot's present
    // count after it is put back.
    STEPTABLE.extras(slot).steps.resize(std::size_t(STEPTABLE.count(slot)));
    emit slotSignals().extrasChanged(slot);
}
