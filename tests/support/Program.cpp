#include "support/Program.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/Main.h"
#include "app/MainForm.h"
#include "app/MainFormAccess.h"
#include "app/SharedState.h"
#include "design/FOOK.h"
#include "platform/MessageBox.h"
#include "support/Fixtures.h"

RunningProgram::RunningProgram(const QString &configFolder)
    : config_(std::make_unique<TempConfig>(configFolder))
{
    setBeepHook([this] { said << QStringLiteral("beep"); });
    setMsgBoxHook([this](const QString &text, int style, const QString &title) {
        said << QStringLiteral("message|%1|%2|%3").arg(text).arg(style).arg(title);
    });
    Main();
}

RunningProgram::~RunningProgram()
{
    shutdownProgram();
    setBeepHook(nullptr);
    setMsgBoxHook(nullptr);
}

MAINFORM *RunningProgram::form() const { return static_cast<MAINFORM *>(mainFormWidget()); }

QList<FOOK *> RunningProgram::openDesigns() const
{
    QList<FOOK *> open;
    for (FOOK *f : DESIGNFORM)
        if (f && f->isLoaded() && f->subWindow() && !f->subWindow()->isHidden())
            open << f;
    return open;
}

QMdiSubWindow *RunningProgram::currentChild() const
{
    return form() ? form()->mdiArea()->currentSubWindow() : nullptr;
}
