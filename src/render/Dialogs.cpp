#include "render/Dialogs.h"

#include "app/MainFormAccess.h"
#include "render/BodyDialog.h"
#include "render/HackleDialog.h"
#include "render/TailDialog.h"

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
