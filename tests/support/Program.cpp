/*
 * Runs the whole program inside a test and stands in for its user. The constructor writes the
 * settings, hooks beeps, messages and questions, and then calls Main(); what the hooks receive
 * goes into said, messages and beeps, and questions take their replies from answers. Tests that
 * need the event loop enter it through runUntilEnd, which a timer bounds.
 */
#include "support/Program.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

#include "ui/app/Main.h"
#include "ui/app/MainForm.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "ui/design/FOOK.h"
#include "ui/design/FileCommands.h"
#include "ui/platform/CommonDialog.h"
#include "ui/platform/MessageBox.h"
#include "support/Fixtures.h"

RunningProgram::RunningProgram(const QByteArray &settings, const QString &configFolder)
    : config_(std::make_unique<TempConfig>(configFolder))
{
    if (!settings.isEmpty())
        writeAll(config_->iniPath(), settings);
    // The hooks are in place before start(), so whatever Main() itself reports is recorded too.
    setBeepHook([this] {
        said << QStringLiteral("beep");
        ++beeps;
    });
    setMsgBoxHook([this](const QString &text, int style, const QString &title) {
        said << QStringLiteral("message|%1|%2|%3").arg(text).arg(style).arg(title);
        messages.push_back({text, style, title});
    });
    setQuestionHook([this](const QString &text, const QStringList &buttons, int style, const QString &title) {
        said << QStringLiteral("question|%1|%2|%3|%4").arg(text, buttons.join('/')).arg(style).arg(title);
        if (answers.isEmpty())
            return int(buttons.size()) - 1;
        // A caption that the question does not offer is used up all the same and gives -1.
        return int(buttons.indexOf(answers.takeFirst()));
    });
    start();
}

RunningProgram::~RunningProgram()
{
    // Shutting down comes first, while the hooks still catch what the closing reports; they hold
    // this object and must be gone before it is.
    shutdownProgram();
    setBeepHook(nullptr);
    setMsgBoxHook(nullptr);
    setQuestionHook(nullptr);
    CommonDialog::setHook(nullptr);
}

void RunningProgram::start()
{
    // A run's file dialog starts afresh: no file, no file type chosen before.
    CommonDialog1() = CommonDialog();
    Main();
}

void RunningProgram::restart()
{
    shutdownProgram();
    start();
}

QString RunningProgram::settingsPath() const { return config_->iniPath(); }

QString RunningProgram::statePath() const { return config_->statePath(); }

int RunningProgram::closeMainWindow()
{
    return runUntilEnd([] {
        if (!mainFormWidget()->close())
            QCoreApplication::exit(99);
    });
}

int RunningProgram::runUntilEnd(const std::function<void()> &act, int patience)
{
    // The act is queued, since an exit() called before exec() runs would have no effect on the
    // loop.
    QTimer::singleShot(0, mainFormWidget(), act);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(patience);
    const int result = QCoreApplication::exec();
    watchdog.stop();
    return result;
}

MAINFORM *RunningProgram::form() const { return static_cast<MAINFORM *>(mainFormWidget()); }

QList<FOOK *> RunningProgram::openDesigns() const
{
    QList<FOOK *> open;
    // Slots can be null, and a design whose child window is hidden counts as closed.
    for (FOOK *f : DESIGNFORM)
        if (f && f->isLoaded() && f->subWindow() && !f->subWindow()->isHidden())
            open << f;
    return open;
}

QMdiSubWindow *RunningProgram::currentChild() const { return form() ? form()->mdiArea()->currentSubWindow() : nullptr; }
