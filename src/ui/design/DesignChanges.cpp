#include "ui/design/DesignChanges.h"

#include <utility>

#include "core/elements/ElementTable.h"
#include "ui/design/FOOK.h"
#include "ui/state/SharedState.h"

namespace {
QString text8(const char *s) { return QString::fromUtf8(s); }
} // namespace

QString stepWord(const STEPREC &step)
{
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

void DesignChange::redo()
{
    if (skipRedo_) {
        skipRedo_ = false;
        return;
    }
    apply();
}

RecordStep::RecordStep(FOOK &window, int row, const STEPREC &step)
    : DesignChange(window, stepWord(step), true), row_(row), step_(step)
{
}

void RecordStep::apply()
{
    const int slot = window_.slot();
    STEPTABLE.setCount(slot, int16_t(row_ - 1));
    const int r = STEPTABLE.appendRow(slot);
    if (r > 0)
        STEPTABLE.at(slot, r) = step_;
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
    window_.stepsChanged(std::min(from, to), to);
}

AppendSteps::AppendSteps(FOOK &window, int firstRow, std::vector<STEPREC> steps)
    : DesignChange(window, text8("貼り付け"), false), first_(firstRow), steps_(std::move(steps))
{
}

void AppendSteps::apply()
{
    const int slot = window_.slot();
    STEPTABLE.setCount(slot, int16_t(first_ - 1));
    STEPTABLE.appendRows(slot, steps_);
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

void Rename::apply() { window_.showName(after_, std::nullopt); }
void Rename::takeBack() { window_.showName(before_, beforeBytes_); }
