#include "ui/recipe/RecipeEdits.h"

#include "ui/design/FOOK.h"
#include "ui/design/SlotModel.h"
#include "ui/state/SharedState.h"

namespace {
// Stores the text where it belongs; true when that changed it.
bool store(QString &field, const QString &text)
{
    if (field == text)
        return false;
    field = text;
    return true;
}

void changed(FOOK &window)
{
    window.markChanged();
    emit slotSignals().extrasChanged(window.slot());
}

QString &fieldOf(DesignExtras &extras, RecipeText which)
{
    switch (which) {
    case RecipeText::Hook:
        return extras.hook;
    case RecipeText::Thread:
        return extras.thread;
    case RecipeText::Notes:
        break;
    }
    return extras.notes;
}
} // namespace

void setRecipeText(FOOK &window, RecipeText which, const QString &text)
{
    if (store(fieldOf(STEPTABLE.extras(window.slot()), which), text))
        changed(window);
}

void setStepText(FOOK &window, int row, StepText which, const QString &text)
{
    const int slot = window.slot();
    if (row < 1 || row > STEPTABLE.count(slot))
        return;
    DesignExtras &extras = STEPTABLE.extras(slot);
    extras.steps.resize(std::size_t(STEPTABLE.count(slot)));
    StepExtras &step = extras.steps[std::size_t(row - 1)];
    if (store(which == StepText::Material ? step.material : step.note, text))
        changed(window);
}
