// Never losing work: what makes a design changed, the question before a
// changed design window closes (its close box, Ctrl+W, Ctrl+F4) and before
// the program ends, each answer, and the desktop session's end, which asks
// nothing. The questions are answered through the message-box seam.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleOptionTitleBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <cerrno>
#include <memory>

#include "ui/app/MainForm.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "core/design/DesignFile.h"
#include "ui/design/FOOK.h"
#include "ui/design/FileCommands.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/platform/CommonDialog.h"
#include "ui/platform/HelpViewer.h"
#include "core/files/FileFailure.h"
#include "ui/platform/ListBox.h"
#include "support/Fixtures.h"
#include "support/WindowFixtures.h"
#include "support/Program.h"

namespace {
QString u(const char *s) { return QString::fromUtf8(s); }

// The two steps in each design file these tests write. The first is also put straight into a
// window's table by the "step" action.
const STEPREC kBody = stepRecord({1, 2000, 1350, 2800, 1650, 0, 0, 128, 0, 1, 0});
const STEPREC kTail = stepRecord({2, 1500, 1500, 30, 20, 100, 255, 255, 0, 0, 5});

// The question as the message-box seam records it: kind, text, buttons, a number and the title,
// parted by bars. Comparing it whole also checks the wording and the order of the buttons.
QString question(const QString &name)
{
    return u("question|「") + name + u("」への変更を保存しますか?|保存/保存しない/キャンセル|48|Quobrint");
}

// The close box in the child window's caption, clicked.
void clickCloseBox(QMdiSubWindow *sub)
{
    // The button has no widget of its own, so its place is asked of the style. The option has to
    // describe the caption as the window itself would draw it, with the same flags and state, or
    // the rectangle found would miss the button.
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = sub->windowState();
    const int border = 4;
    option.rect = QRect(border, border, sub->width() - 2 * border,
                        sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub) - border);
    const QRect box = sub->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, sub);
    // A failed check leaves just this helper, not the test that called it. The test is marked as
    // failed and runs on without the click.
    QVERIFY(box.isValid());
    // The caption knows which button is under the pointer once it has moved there.
    // A move to where the pointer already is reaches nobody: come from elsewhere.
    QTest::mouseMove(sub, sub->rect().center());
    QTest::mouseMove(sub, box.center());
    QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier, box.center());
}

} // namespace

// Each row gets a new program and a new folder. A test brings windows into a state with prepare,
// queues the answers in the program's "answers", closes something, then compares the questions
// collected in "said" with the windows and files that are left.
class TestClosing : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void whatChangesADesign_data();
    void whatChangesADesign();
    void closingADesignWindow_data();
    void closingADesignWindow();
    void closingTheMainWindowAsksForEach_data();
    void closingTheMainWindowAsksForEach();
    void sessionEndAsksNothing();

private:
    // Reads the shared table of design windows. Slot 0 holds the window the program starts with,
    // and the next one opened goes into slot 1.
    FOOK *design(int slot) const { return DESIGNFORM[std::size_t(slot)]; }
    QString saveDesignFile(const char *file, const QString &name, int background);
    // The window in the state a row names, in a new slot.
    FOOK *prepare(const QString &state);

    std::unique_ptr<RunningProgram> program_;
    std::unique_ptr<QTemporaryDir> dir_;
    // What the file dialog returns in place of the user: a path, or nothing for Cancel. The hook
    // reads it when a dialog opens, so a test can set it after init.
    std::optional<QString> dialogAnswer_;
    // The title of each file dialog that came up, in order. An empty list shows that saving went
    // to the design's own file without asking for a name.
    QStringList dialogs_;
};

void TestClosing::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    program_ = std::make_unique<RunningProgram>();
    dialogAnswer_.reset();
    dialogs_.clear();
    // Stands in for the real file dialog, which would wait for a user. It notes the title and
    // gives the prepared answer.
    CommonDialog::setHook([this](CommonDialog::Mode, CommonDialog &d) {
        dialogs_ << d.DialogTitle;
        return dialogAnswer_;
    });
    // Keys are sent to the focus widget, and the application has none until one of its windows is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(program_->form()));
}

void TestClosing::cleanup()
{
    // The fault hook goes first, so that nothing the program writes while it ends can meet it. The
    // program then ends before the folder that holds its open design files is removed.
    setFileFaultHook(nullptr);
    program_.reset();
    dir_.reset();
}

// Writes the file directly, without a window, and returns its path. A background of 1 is the black
// one, the same as Option1[1] in the window.
QString TestClosing::saveDesignFile(const char *file, const QString &name, int background)
{
    return writeDesignFile(dir_->filePath(QString::fromLatin1(file)), name, {kBody, kTail}, background);
}

// The first word of the state picks a file opened from disk or a new window, and the last word
// what is done to it: "drawn", "renamed" or nothing more. Returns null when the file does not open
// or no design is active, so callers check the result before using it.
FOOK *TestClosing::prepare(const QString &state)
{
    if (state.startsWith(QLatin1String("opened"))) {
        const QString path = saveDesignFile("fly.qrw", u("ゴールドリブ"), 1);
        if (!openDesignFile(path))
            return nullptr;
    } else {
        program_->form()->NEW_W->trigger();
    }
    // Both ways leave the new window as the active child, which is how it is found without knowing
    // its slot.
    FOOK *f = qobject_cast<FOOK *>(activeChildContent());
    if (!f)
        return nullptr;
    if (state.endsWith(QLatin1String("drawn")))
        dragHackle(f);
    if (state.endsWith(QLatin1String("renamed"))) {
        // Typed as keys with the focus in the field, the way a user changes the name.
        f->Text1->setFocus();
        QTest::keyClicks(f->Text1, QStringLiteral("2"));
    }
    return f;
}

void TestClosing::whatChangesADesign_data()
{
    // "action" is a list of words carried out from left to right, an empty one doing nothing.
    // "changed" is the state expected after the last of them.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("changed");
    QTest::newRow("a new window") << "" << false;
    QTest::newRow("a hackle drawn") << "draw" << true;
    QTest::newRow("a drag that draws nothing") << "miss" << false;
    QTest::newRow("the name typed") << "type" << true;
    QTest::newRow("the black background chosen") << "black" << true;
    QTest::newRow("the white background clicked again") << "white" << false;
    QTest::newRow("opened from its file") << "open" << false;
    QTest::newRow("opened, a step switched off") << "open toggle" << true;
    // The file was written with the black background, so clicking black chooses what is already
    // there. White is the change, the reverse of a new window.
    QTest::newRow("opened, its black background clicked again") << "open black" << false;
    QTest::newRow("opened, white chosen") << "open white" << true;
    QTest::newRow("drawn, then saved under a new name") << "draw saveas" << false;
    QTest::newRow("opened, renamed, saved") << "open type save" << false;
    QTest::newRow("saved, drawn again") << "draw saveas draw" << true;
    QTest::newRow("never saved, holding a step") << "step" << true;
    QTest::newRow("a save under a new name that failed") << "draw failedsaveas" << true;
}

void TestClosing::whatChangesADesign()
{
    QFETCH(QString, action);
    QFETCH(bool, changed);
    FOOK *f = design(0);
    // Held by pointer because a spy cannot be moved to another window: "open" replaces it with one
    // on the window just opened.
    auto told = std::make_unique<QSignalSpy>(f, &FOOK::changedChanged);
    // The path for the "saveas" words. Left unset, the dialog would count as cancelled and nothing
    // would be saved.
    dialogAnswer_ = dir_->filePath("saved.qrw");
    for (const QString &a : action.split(' ', Qt::SkipEmptyParts)) {
        if (a == QLatin1String("open")) {
            QVERIFY(openDesignFile(saveDesignFile("fly.qrw", u("ゴールドリブ"), 1)));
            f = design(1);
            told = std::make_unique<QSignalSpy>(f, &FOOK::changedChanged);
            // Filling the window from the file must not count as a change. The new spy starts
            // after that, so it counts just what the later words do.
            QVERIFY(!f->isChanged());
        } else if (a == QLatin1String("draw")) {
            dragHackle(f);
        } else if (a == QLatin1String("miss")) {
            // A hackle must reach the shank: far above it nothing is drawn.
            QTest::mousePress(f->Picture1, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
            QTest::mouseRelease(f->Picture1, Qt::LeftButton, Qt::NoModifier, QPoint(40, 20));
        } else if (a == QLatin1String("type")) {
            f->Text1->setFocus();
            QTest::keyClicks(f->Text1, QStringLiteral("x"));
        } else if (a == QLatin1String("black")) {
            QTest::mouseClick(f->Option1[1], Qt::LeftButton);
            QVERIFY(f->Option1[1]->isChecked());
        } else if (a == QLatin1String("white")) {
            QTest::mouseClick(f->Option1[0], Qt::LeftButton);
            QVERIFY(f->Option1[0]->isChecked());
        } else if (a == QLatin1String("toggle")) {
            // A double click in the step list switches the step off, which the list shows as
            // DELETE in its row.
            doubleClickStep(f, 0);
            QCOMPARE(stepListItems(f).value(0), u("DELETE"));
        } else if (a == QLatin1String("save")) {
            QVERIFY(OVERSAVE_W_Click());
        } else if (a == QLatin1String("saveas")) {
            QVERIFY(NAMESAVE_W_Click());
        } else if (a == QLatin1String("failedsaveas")) {
            // The save fails while making its file. The hook is taken away at once, so that it
            // cannot touch the words that follow.
            setFileFaultHook([](FileStep s) { return s == FileStep::Create ? EACCES : 0; });
            QVERIFY(!NAMESAVE_W_Click());
            setFileFaultHook(nullptr);
        } else if (a == QLatin1String("step")) {
            // Goes past the window straight into the table, so no signal is sent; isChanged still
            // has to find the step.
            putSteps(f->slot(), {kBody});
        } else {
            // A misspelt word in a row fails here instead of being skipped.
            QFAIL(qPrintable(a));
        }
    }
    QCOMPARE(f->isChanged(), changed);
    // The signal tells each change of the state, and only changes: what it
    // told last is the state now. A step put into the table by hand, past
    // the window, is seen only by asking.
    for (int i = 0; i < told->size(); ++i)
        QCOMPARE(told->at(i).at(0).toBool(), i % 2 == 0);
    // The signals alternate, starting with true, so an odd number means changed. "draw saveas
    // draw" gives true, false, true: three, and changed. "draw saveas" gives two, and unchanged.
    if (action != QLatin1String("step"))
        QCOMPARE(told->size() % 2 == 1, changed);
}

void TestClosing::closingADesignWindow_data()
{
    // "state" is read by prepare, and "how" is the close box or one of the two shortcuts.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("answer");     // empty: no question expected
    QTest::addColumn<QString>("saveAsPath"); // what the save dialog returns; empty: Cancel
    QTest::addColumn<bool>("failWrite");
    QTest::addColumn<bool>("closed");

    QTest::newRow("unchanged, close box") << "new"
                                          << "box"
                                          << ""
                                          << "" << false << true;
    QTest::newRow("unchanged, Ctrl+W") << "new"
                                       << "ctrl+w"
                                       << ""
                                       << "" << false << true;
    QTest::newRow("opened and unchanged, Ctrl+F4") << "opened"
                                                   << "ctrl+f4"
                                                   << ""
                                                   << "" << false << true;
    QTest::newRow("drawn, close box, not saved") << "new drawn"
                                                 << "box"
                                                 << "保存しない"
                                                 << "" << false << true;
    QTest::newRow("drawn, Ctrl+W, cancelled") << "new drawn"
                                              << "ctrl+w"
                                              << "キャンセル"
                                              << "" << false << false;
    QTest::newRow("drawn, Ctrl+F4, cancelled") << "new drawn"
                                               << "ctrl+f4"
                                               << "キャンセル"
                                               << "" << false << false;
    QTest::newRow("drawn, close box, saved under a new name") << "new drawn"
                                                              << "box"
                                                              << "保存"
                                                              << "new.qrw" << false << true;
    // Cancelling the name dialog cancels the closing too, or the work the user asked to save would
    // be lost.
    QTest::newRow("drawn, Ctrl+W, the new name's dialog cancelled") << "new drawn"
                                                                    << "ctrl+w"
                                                                    << "保存"
                                                                    << "" << false << false;
    // The design has a file, so the save goes there and no dialog is expected, hence the empty
    // path.
    QTest::newRow("opened and renamed, Ctrl+W, saved to its file") << "opened renamed"
                                                                   << "ctrl+w"
                                                                   << "保存"
                                                                   << "" << false << true;
    // A save that fails must keep the window open, as its contents are then nowhere else.
    QTest::newRow("opened and renamed, close box, the save fails") << "opened renamed"
                                                                   << "box"
                                                                   << "保存"
                                                                   << "" << true << false;
    QTest::newRow("drawn, close box, the save under a new name fails") << "new drawn"
                                                                       << "box"
                                                                       << "保存"
                                                                       << "new.qrw" << true << false;
}

void TestClosing::closingADesignWindow()
{
    QFETCH(QString, state);
    QFETCH(QString, how);
    QFETCH(QString, answer);
    QFETCH(QString, saveAsPath);
    QFETCH(bool, failWrite);
    QFETCH(bool, closed);

    FOOK *f = prepare(state);
    QVERIFY(f);
    // Slot, name and file are read now, because closing frees the slot and may clear the fields.
    const int slot = f->slot();
    const QString name = f->Text1->text();
    const QString file = f->lblFILENAME->text();
    // The file's bytes before the closing, to show later that a cancelled or failed one left them
    // alone. A design not yet saved has no file name to read.
    const QByteArray before = file.isEmpty() ? QByteArray() : readAll(file);
    if (!saveAsPath.isEmpty())
        dialogAnswer_ = dir_->filePath(saveAsPath);
    if (!answer.isEmpty())
        program_->answers = QStringList{answer};
    // Set after prepare, so that just the save under test can meet the failure. Failing at Create
    // stops it before any byte is written.
    if (failWrite)
        setFileFaultHook([](FileStep s) { return s == FileStep::Create ? EACCES : 0; });
    // Drops what was said while the window was being prepared.
    program_->said.clear();

    if (how == QLatin1String("box"))
        clickCloseBox(f->subWindow());
    else
        QTest::keyClick(QApplication::focusWidget(), how == QLatin1String("ctrl+w") ? Qt::Key_W : Qt::Key_F4,
                        Qt::ControlModifier);

    QStringList expected;
    if (!answer.isEmpty())
        expected << question(name);
    if (failWrite)
        QCOMPARE(program_->messages.size(), std::size_t(1)); // the save says why it failed
    QCOMPARE(program_->said.mid(0, expected.size()), expected);
    QCOMPARE(!f->isLoaded(), closed);
    // A closed window gives its slot back; one that stays open keeps it.
    QCOMPARE(int(SLOTUSED[std::size_t(slot)]), closed ? 0 : 1);
    // After a cancel or a failed save the design still counts as changed, so the next try asks
    // again, and its window is still the current one.
    if (!closed) {
        QVERIFY(f->isChanged());
        QCOMPARE(program_->currentChild(), f->subWindow());
    }
    // Without a file, saving means saving under a new name.
    if (answer == u("保存") && file.isEmpty())
        QCOMPARE(dialogs_, QStringList{u("名前を付けてﾃﾞｻﾞｲﾝの保存")});
    else
        QVERIFY(dialogs_.isEmpty());
    // Saved: the file holds the design as it was asked about.
    const QString written = saveAsPath.isEmpty() ? file : dir_->filePath(saveAsPath);
    // Saved and closed: the file is read back and must carry the name in the window, as typed in
    // the renamed row. Otherwise a design that came from a file must find it byte for byte as
    // before, and a failed save under a new name must leave no file there.
    if (answer == u("保存") && closed) {
        DesignData d;
        QVERIFY(readDesignFile(written, d));
        QCOMPARE(d.name, name);
    } else if (!file.isEmpty()) {
        QCOMPARE(readAll(file), before);
    } else if (!saveAsPath.isEmpty()) {
        QVERIFY(!QFile::exists(written));
    }
}

void TestClosing::closingTheMainWindowAsksForEach_data()
{
    // "answers" are used up in the order of the questions, and "asked" says how many come before
    // the end or the first cancel. Two designs are changed, so 2 is the most.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QString>("how"); // the close box, Ctrl+Q (in a design or the help), or 終了
    QTest::newRow("neither saved") << QStringList{u("保存しない"), u("保存しない")} << 2 << true << "close box";
    QTest::newRow("the second cancelled") << QStringList{u("保存しない"), u("キャンセル")} << 2 << false
                                          << "close box";
    QTest::newRow("the first cancelled") << QStringList{u("キャンセル")} << 1 << false << "close box";
    QTest::newRow("the first saved, the second not")
        << QStringList{u("保存"), u("保存しない")} << 2 << true << "close box";
    QTest::newRow("Ctrl+Q, neither saved") << QStringList{u("保存しない"), u("保存しない")} << 2 << true << "ctrl+q";
    QTest::newRow("Ctrl+Q, the first cancelled") << QStringList{u("キャンセル")} << 1 << false << "ctrl+q";
    QTest::newRow("Ctrl+Q in the help, the first cancelled")
        << QStringList{u("キャンセル")} << 1 << false << "ctrl+q in the help";
    QTest::newRow("Ctrl+Q in the help, neither saved")
        << QStringList{u("保存しない"), u("保存しない")} << 2 << true << "ctrl+q in the help";
    QTest::newRow("終了, the second cancelled") << QStringList{u("保存しない"), u("キャンセル")} << 2 << false
                                                << "menu";
}

void TestClosing::closingTheMainWindowAsksForEach()
{
    QFETCH(QStringList, answers);
    QFETCH(int, asked);
    QFETCH(bool, ends);
    QFETCH(QString, how);
    // Slot 0 unchanged; slot 1 opened and renamed; slot 2 drawn and never saved.
    FOOK *renamed = prepare(QStringLiteral("opened renamed"));
    FOOK *drawn = prepare(QStringLiteral("new drawn"));
    QVERIFY(renamed && drawn);
    const QString file = renamed->lblFILENAME->text();
    const QByteArray before = readAll(file);
    program_->answers = answers;
    program_->said.clear();
    // Removed so that a stored window place found afterwards was written by this closing.
    QFile::remove(program_->settingsPath());

    auto *form = static_cast<MAINFORM *>(mainFormWidget());
    HelpViewer *help = nullptr;
    if (how == QLatin1String("ctrl+q in the help")) {
        // The help is a window of its own, and Ctrl+Q has to end the program from there too. The
        // key is sent once that window is active and its text has the focus.
        WinHelp(form, MAINFORM::helpFilePath(), HELP_CONTENTS, 0);
        help = HelpViewer::of(form);
        help->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), help);
        help->browser()->setFocus();
    }
    // Either way gives 0 when the program ended and 99 when it carried on.
    const int result = how == QLatin1String("close box") ? program_->closeMainWindow() : program_->runUntilEnd([&] {
        if (how == QLatin1String("ctrl+q"))
            QTest::keyClick(drawn->Text1, Qt::Key_Q, Qt::ControlModifier);
        else if (how == QLatin1String("ctrl+q in the help"))
            QTest::keyClick(help->browser(), Qt::Key_Q, Qt::ControlModifier);
        else
            menuItem(u("終了(&X)"))->trigger();
        // Still visible means that the closing was refused. The event loop would then run on with
        // nothing to stop it, so the test leaves it with 99.
        if (mainFormWidget()->isVisible())
            QCoreApplication::exit(99);
    });
    QCOMPARE(form->QR_FILE->actions().last(), form->QR_EXIT);
    QCOMPARE(form->QR_EXIT->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));

    // In slot order, the opened design before the drawn one. The unchanged window in slot 0 has no
    // question here, so one asked about it would make the lists differ.
    const QStringList all{question(renamed->Text1->text()), question(drawn->Text1->text())};
    QCOMPARE(program_->said, all.mid(0, asked));
    QCOMPARE(result, ends ? 0 : 99);
    QCOMPARE(mainFormWidget()->isVisible(), !ends);
    // Ending stores the main window's place; carrying on stores nothing.
    QCOMPARE(readAll(program_->settingsPath()).contains("[MainFormSize]"), ends);
    // Just the first design asked about has a file, so the file changes exactly when the first
    // answer is to save.
    QCOMPARE(readAll(file) != before, answers.first() == u("保存"));
    if (!ends) {
        // Closing is all or nothing: even a design answered with 保存しない stays open and loaded when
        // a later question is cancelled. The windows must therefore not be closed while the
        // questions are still being asked.
        QVERIFY(renamed->isLoaded() && drawn->isLoaded());
        QVERIFY(drawn->isChanged());
        // Each design asked about was brought forward, the last one stays so.
        QCOMPARE(program_->currentChild(), (asked == 1 ? renamed : drawn)->subWindow());
    }
}

void TestClosing::sessionEndAsksNothing()
{
    FOOK *drawn = prepare(QStringLiteral("new drawn"));
    QVERIFY(drawn && drawn->isChanged());
    // Removed first, so that the place found below can only have come from commitData.
    QFile::remove(program_->settingsPath());

    // The session manager asks the program to save: it stores its place at once.
    program_->form()->commitData();
    QVERIFY(readAll(program_->settingsPath()).contains("[MainFormSize]"));

    // A logout that was cancelled: once the user works again, closing asks.
    QTest::keyClick(drawn->Text1, Qt::Key_End);
    // The question is asked again and the program stays open, as 99 shows.
    QCOMPARE(program_->closeMainWindow(), 99);
    QCOMPARE(program_->said, QStringList{question(drawn->Text1->text())});

    // The session ends: the program closes without a question.
    program_->said.clear();
    // Needed a second time, because the key press took back the effect of the first call.
    program_->form()->commitData();
    QCOMPARE(program_->closeMainWindow(), 0);
    // The drawn design is still unsaved here, so the silence comes from the session's end and not
    // from there being nothing to ask.
    QVERIFY(program_->said.isEmpty());
    QVERIFY(drawn->isLoaded()); // its window was not asked either
}

QTEST_MAIN(TestClosing)
#include "test_closing.moc"
