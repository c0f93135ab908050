/*
 * Turns an edit of a recipe text into an EditRecipe, made from the window, the field, a row and
 * the new text. Both setters end in record, which hands the change to the window or drops it when
 * it alters nothing.
 */
#include "ui/recipe/RecipeEdits.h"

#include "ui/design/DesignChanges.h"
#include "ui/design/FOOK.h"
#include "ui/state/SharedState.h"

namespace {
// Takes ownership of change: an empty one is deleted here.
void record(FOOK &window, EditRecipe *change)
{
    if (change->isEmptyChange())
        delete change;
    else
        window.record(change);
}

EditRecipe::Field fieldOf(RecipeText which)
{
    switch (which) {
    case RecipeText::Hook:
        return EditRecipe::Hook;
    case RecipeText::Thread:
        return EditRecipe::Thread;
    case RecipeText::Notes:
        break;
    }
    return EditRecipe::Notes;
}
} // namespace

void setRecipeText(FOOK &window, RecipeText which, const QString &text, int run)
{
    record(window, new EditRecipe(window, fieldOf(which), 0, text, run));
}

void setStepText(FOOK &window, int row, StepText which, const QString &text)
{
    // Rows count from 1.
    if (row < 1 || row > STEPTABLE.count(window.slot()))
        return;
    record(window,
           new EditRecipe(window, which == StepText::Material ? EditRecipe::Material : EditRecipe::Note, row, text));
}
