#include "app/Main.h"

#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>

#include "app/MainForm.h"
#include "app/Settings.h"
#include "app/SharedState.h"
#include "design/Slots.h"
#include "platform/MdiArrange.h"
#include "tools/ColorSet.h"
#include "tools/Toolbox.h"

void Main()
{
    // 1. The program's own folder is the current directory. If it cannot be
    // made so, the program carries on where it was started.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    // 2. The tools' defaults and the units.
    HACKLEANGLE = 5;
    HACKLEPITCH = 2;
    TAILUPPER = 30;
    TAILLOWER = 30;
    TAILLENGTH = 100;
    TAILCOUNT = 3;
    TAILSTYLE = 0;
    DRAWRGB[0] = 150;
    DRAWRGB[1] = 75;
    DRAWRGB[2] = 0;
    TWIPSPERPIXEL = 15;

    // 3. The main window's first use makes it; its stored geometry and state follow.
    MAINFORM *form = createMainForm();
    LOADWINDOWSIZE();
    form->show();

    TOOLNO = 0;
    BODYSHAPE = 0;

    // 5. Ten slots of row 0 only: every step count is 0.
    STEPTABLE.reset();

    for (int16_t &used : SLOTUSED)
        used = 0;

    // 7., 8. The toolbox and the colour window, minimised.
    loadToolbox();
    loadColorSet();

    // 9. The first design window, slot 0.
    NEWDESIGN();

    // 10. The child windows in cascade.
    cascadeChildWindows(form->mdiArea());
}

void shutdownProgram()
{
    // The child windows and dialogs go with the main window, unasked.
    destroyMainForm();
    clearSharedState();
}
