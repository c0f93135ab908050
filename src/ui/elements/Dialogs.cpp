#include "ui/elements/Dialogs.h"

#include "ui/platform/MainFormAccess.h"
#include "ui/elements/BodyDialog.h"
#include "ui/elements/HackleDialog.h"
#include "ui/elements/TailDialog.h"

// Each opening loads the dialog anew (construction centres it), shows it
// modally and unloads it when OK or the close box ends the modal loop.
void showHackleDialog()
{
    HackleDialog dialog(mainFormWidget());
    dialog.exec();
}

void showBodyDialog()
{
    BodyDialog dialog(mainFormWidget());
    dialog.exec();
}

void showTailDialog()
{
    TailDialog dialog(mainFormWidget());
    dialog.exec();
}
