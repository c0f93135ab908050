#pragma once
// Changes to a design's extras, each one change of the design: the window's
// design is marked changed and every view of its recipe is told.
#include <QString>

class FOOK;

enum class RecipeText { Hook, Thread, Notes };
enum class StepText { Material, Note };

// The design's hook, thread or notes; nothing happens when they are the same.
void setRecipeText(FOOK &window, RecipeText which, const QString &text);
// The material or note of the step at a row of the window's slot.
void setStepText(FOOK &window, int row, StepText which, const QString &text);
