#include "ui/app/Main.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <QWidget>

#include "ui/app/MainForm.h"
#include "ui/state/Settings.h"
#include "ui/state/SharedState.h"
#include "ui/design/CloseQuestions.h"
#include "ui/design/FOOK.h"
#include "ui/recovery/Recovery.h"
#include "ui/recovery/RecoveryOffer.h"
#include "ui/design/FileCommands.h"
#include "ui/design/SlotModel.h"
#include "ui/platform/Accessibility.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/platform/MdiArrange.h"
#include "ui/recipe/RecipeWindow.h"
#include "ui/tools/ColorSet.h"
#include "ui/tools/Toolbox.h"

void Main()
{
    // 1. The program's own folder is the current directory. If it cannot be
    // made so, the program carries on where it was started.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    // What a screen reader sees of the program's own widgets, before any shows.
    installAccessibility();

    // 2. The tools' defaults and the unit; with them the tool, the shape and
    // the ten free slots of steps 4 to 6, which nothing reads in between.
    setStartValues();
    // A design window with work not saved asks before it closes.
    FOOK::setCloseQuestion(mayCloseDesign);
    // A design window's context menu opens its recipe.
    FOOK::setContextCommands([](QMenu &menu, FOOK &window) {
        QObject::connect(menu.addAction(QStringLiteral("ﾚｼﾋﾟ(&R)...")), &QAction::triggered, &window,
                         [&window] { openRecipe(window); });
    });
    // Every design window's unsaved work is copied for recovery.
    followNewDesignWindows(followForRecovery);

    // 3. The main window's first use makes it; its stored geometry and state follow.
    MAINFORM *form = createMainForm();
    LOADWINDOWSIZE();
    form->show();

    // 7., 8. The toolbox and the colour window, minimised.
    loadToolbox();
    loadColorSet();

    // 9. The first design window, slot 0.
    NEWDESIGN();

    // 10. The child windows in cascade.
    cascadeChildWindows(form->mdiArea());

    // Unsaved work is copied as it changes from now on; what programs that
    // are gone left unsaved is offered back, after the first window.
    startRecoveryCopies();
    offerLeftDesigns(*recoveryKeeper());
}

void shutdownProgram()
{
    // An end that asked about every unsaved design leaves no copy of them.
    endRecoveryCopies();
    // The child windows and dialogs go with the main window, unasked.
    destroyMainForm();
    clearSharedState();
}

void takeHandedFiles(const QStringList &files)
{
    if (QWidget *form = mainFormWidget()) {
        if (form->isMinimized())
            form->showNormal();
        else
            form->show();
        form->raise();
        form->activateWindow();
    }
    openGivenFiles(files);
}
