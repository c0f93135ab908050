#pragma once
// An element's settings dialog opened in its editing form, for one recorded
// step (ElementTool::editDialog).
#include <QDialog>
#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"

template <class SettingsDialogOfElement>
bool editInForm(double &colour)
{
    SettingsDialogOfElement dialog(mainFormWidget());
    dialog.enterEditingForm(colour, drawColour);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok)
        colour = dialog.editedColour();
    return ok;
}
