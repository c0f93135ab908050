#pragma once
// Changes to a design's recipe, each recorded in its window's history: the
// design counts as changed until they are taken back, and every view of its
// recipe is told.
#include <QString>

class FOOK;

enum class RecipeText { Hook, Thread, Notes };
enum class StepText { Material, Note };

// The design's hook, thread or notes; nothing happens when they are the
// same. Edits with the same run number (one run of typing in the box) are
// one change.
void setRecipeText(FOOK &window, RecipeText which, const QString &text, int run);
// The material or note of the step at a row of the window's slot.
void setStepText(FOOK &window, int row, StepText which, const QString &text);
