// Changing a design and taking the changes back: sequences of changes made
// with the mouse and keys, undone and redone, end with the board, the step
// list and the saved bytes of the same design built directly; the history
// against the close question and the recovery copies; the keys of each
// focused control; a paste at a full design.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QUndoStack>
#include <QtTest>
#include <array>
#include <cstring>
#include <memory>
#include "core/design/DesignFile.h"
#include "ui/app/MainForm.h"
#include "ui/design/ActiveDesign.h"
#include "ui/design/BoardProcedures.h"
#include "ui/design/EditCommands.h"
#include "ui/design/FOOK.h"
#include "ui/design/FileCommands.h"
#include "ui/design/RedrawProgress.h"
#include "ui/dialogs/DialogFigures.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/platform/ListBox.h"
#include "ui/state/SharedState.h"
#include "support/DialogTesting.h"
#include "support/Program.h"
#include "support/Steps.h"
#include "support/WindowFixtures.h"

namespace {
QString u(const char *s) { return QString::fromUtf8(s); }
const STEPREC kBody = stepRecord({1, 2000, 1350, 2800, 1650, 0, 0, 128, 0, 1, 0});
const STEPREC kTail = stepRecord({2, 1500, 1500, 30, 20, 100, 255, 255, 0, 0, 5});

// What a design is, as the test keeps it apart from the program.
struct Design {
    std::vector<STEPREC> steps;
    int background = 0;
    QString name;
};

void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(w, k, m);
    QVERIFY(waitForRedraws());
}

void selectItem(FOOK *f, int item)
{
    f->lstSTEP->setFocus();
    f->lstSTEP->setCurrentIndex(f->lstSTEP->model()->index(item, 0));
}
} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sequencesEndAsTheDesignBuiltDirectly_data();
    void sequencesEndAsTheDesignBuiltDirectly();
    void takingEverythingBackLeavesTheDesignUnchanged();
    void keysGoToTheFocusedControl();
    void pasteStopsAtAFullDesign();
    void undoNamesWhatItTakesBack();
    void theSelectedStepShowsOnItsBoard();
    void aNudgeStopsWhereTheStepStillDraws_data();
    void aNudgeStopsWhereTheStepStillDraws();
    void editingAStepChangesThatStepAlone_data();
    void editingAStepChangesThatStepAlone();

private:
    // The design built directly in a window of its own: its steps put in
    // the slot and drawn, as opening them does.
    void compareWithDirect(FOOK *f, const Design &d);
    std::unique_ptr<RunningProgram> program_;
};

void TestUndo::init()
{
    program_ = std::make_unique<RunningProgram>();
    // A slow build draws a full design for longer than a progress window
    // waits; one would take the activation, and the presses after it.
    setRedrawPatience(600000);
    // Keys reach the focused control of the active window alone.
    program_->form()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program_->form()));
}
void TestUndo::cleanup()
{
    program_.reset();
    setRedrawPatience(1000);
}

void TestUndo::compareWithDirect(FOOK *f, const Design &d)
{
    const QImage board = f->Picture1->image();
    const QStringList items = stepListItems(f);
    const QByteArray bytes = savedDesignBytes(windowDesign(*f));
    QVERIFY(!NEWDESIGN());
    FOOK *direct = activeDesign();
    QVERIFY(direct && direct != f);
    direct->Text1->setText(d.name);
    putSteps(direct->slot(), d.steps);
    if (d.background)
        direct->Option1[1]->setChecked(true);
    direct->paintBoard();
    REDRAWSTEPS(direct->canvas());
    QVERIFY(direct->Picture1->image() == board);
    QCOMPARE(items, stepListItems(direct));
    QCOMPARE(bytes, savedDesignBytes(windowDesign(*direct)));
    direct->subWindow()->close();
    program_->form()->mdiArea()->setActiveSubWindow(f->subWindow());
    program_->form()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program_->form()));
}

void TestUndo::sequencesEndAsTheDesignBuiltDirectly_data()
{
    QTest::addColumn<QString>("actions");
    // body, tail: a step the design holds already; draw: a hackle dragged;
    // toggleN: item N double-clicked; deleteN, upN, downN: item N selected
    // and Delete, Alt+Up, Alt+Down; nudgeN: item N selected, Right on the
    // board; copy: every step copied from the board; paste; black, white:
    // the options clicked; name: typed, the box left; undo, redo: Ctrl+Z, Ctrl+Y.
    QTest::newRow("a drawn step taken back and drawn again") << "body tail draw undo redo";
    QTest::newRow("three taken back, one done again") << "body tail draw draw draw undo undo undo redo";
    QTest::newRow("switched off, back, again") << "body tail toggle0 delete1 undo undo redo";
    QTest::newRow("moved up and down, one taken back") << "body tail draw up2 down0 undo";
    QTest::newRow("nudged three times, one change") << "body tail draw nudge2 nudge2 nudge2 undo redo";
    QTest::newRow("pasted, taken back, pasted") << "body tail copy paste undo redo";
    QTest::newRow("black, named, both taken back") << "body black name undo undo";
    QTest::newRow("black taken back and done again") << "tail black undo redo";
    QTest::newRow("a new change after undos drops what was taken back") << "body tail draw draw undo undo draw redo";
    QTest::newRow("everything mixed") << "body tail draw toggle1 up2 black nudge0 copy paste name undo undo undo redo";
}

void TestUndo::sequencesEndAsTheDesignBuiltDirectly()
{
    QFETCH(QString, actions);
    FOOK *f = DESIGNFORM[0];
    // The states the design went through, and where the history stands.
    std::vector<Design> states{Design{{}, 0, f->Text1->text()}};
    std::size_t at = 0;
    std::vector<STEPREC> clipboard;
    const auto changed = [&](const Design &d) {
        states.resize(at + 1);
        states.push_back(d);
        ++at;
    };
    for (const QString &a : actions.split(QLatin1Char(' '))) {
        Design d = states[at];
        const int n = a.back().isDigit() ? a.back().digitValue() : -1;
        if (a == QLatin1String("body") || a == QLatin1String("tail")) {
            // Steps that come with the design, as if recorded earlier.
            const STEPREC s = a == QLatin1String("body") ? kBody : kTail;
            putSteps(f->slot(), {s});
            f->paintBoard();
            REDRAWSTEPS(f->canvas());
            d.steps.push_back(s);
            states = {d};
            at = 0;
            continue;
        } else if (a == QLatin1String("draw")) {
            dragHackle(f);
            QVERIFY(waitForRedraws());
            d.steps.push_back(STEPTABLE.at(f->slot(), STEPTABLE.count(f->slot())));
            changed(d);
        } else if (a.startsWith(QLatin1String("toggle"))) {
            doubleClickStep(f, n);
            d.steps[std::size_t(n)].KIND = int16_t(d.steps[std::size_t(n)].KIND
                                                   + (isDeletedKind(d.steps[std::size_t(n)].KIND) ? -10 : 10));
            changed(d);
        } else if (a.startsWith(QLatin1String("delete"))) {
            selectItem(f, n);
            key(f->lstSTEP, Qt::Key_Delete);
            d.steps[std::size_t(n)].KIND = int16_t(d.steps[std::size_t(n)].KIND
                                                   + (isDeletedKind(d.steps[std::size_t(n)].KIND) ? -10 : 10));
            changed(d);
        } else if (a.startsWith(QLatin1String("up")) || a.startsWith(QLatin1String("down"))) {
            const bool up = a.startsWith(QLatin1String("up"));
            selectItem(f, n);
            key(f->lstSTEP, up ? Qt::Key_Up : Qt::Key_Down, Qt::AltModifier);
            std::swap(d.steps[std::size_t(n)], d.steps[std::size_t(up ? n - 1 : n + 1)]);
            // The step moved stays selected.
            QCOMPARE(f->ListIndex(), up ? n - 1 : n + 1);
            changed(d);
        } else if (a.startsWith(QLatin1String("nudge"))) {
            selectItem(f, n);
            f->Picture1->setFocus();
            key(f->Picture1, Qt::Key_Right);
            STEPREC &s = d.steps[std::size_t(n)];
            s.V1 = int16_t(s.V1 + 15);
            if (s.KIND != StepKinds::Tail)
                s.V3 = int16_t(s.V3 + 15);
            // Presses in a row on one step are one change.
            if (at > 0 && f->history()->count() == int(at))
                states[at] = d;
            else
                changed(d);
        } else if (a == QLatin1String("copy")) {
            f->Picture1->setFocus();
            key(f->Picture1, Qt::Key_C, Qt::ControlModifier);
            clipboard.clear();
            for (const STEPREC &s : d.steps)
                if (!isDeletedKind(s.KIND))
                    clipboard.push_back(s);
            continue;
        } else if (a == QLatin1String("paste")) {
            key(f->Picture1, Qt::Key_V, Qt::ControlModifier);
            d.steps.insert(d.steps.end(), clipboard.begin(), clipboard.end());
            changed(d);
        } else if (a == QLatin1String("black") || a == QLatin1String("white")) {
            const int i = a == QLatin1String("black") ? 1 : 0;
            QTest::mouseClick(f->Option1[i], Qt::LeftButton);
            d.background = i;
            changed(d);
        } else if (a == QLatin1String("name")) {
            f->Text1->setFocus();
            QTest::keyClicks(f->Text1, QStringLiteral("abc"));
            f->Picture1->setFocus();
            d.name += QStringLiteral("abc");
            changed(d);
        } else if (a == QLatin1String("undo")) {
            f->Picture1->setFocus();
            key(f->Picture1, Qt::Key_Z, Qt::ControlModifier);
            at -= at > 0 ? 1 : 0;
        } else if (a == QLatin1String("redo")) {
            key(f->Picture1, Qt::Key_Y, Qt::ControlModifier);
            at += at + 1 < states.size() ? 1 : 0;
        } else {
            QFAIL(qPrintable(a));
        }
        QVERIFY(waitForRedraws());
        QCOMPARE(f->history()->index(), int(at));
    }
    QVERIFY(waitForRedraws());
    compareWithDirect(f, states[at]);
}

// Taken back to where it was saved, the design is unchanged: no question
// on closing, and its recovery copy is gone; one change more and both are back.
void TestUndo::takingEverythingBackLeavesTheDesignUnchanged()
{
    FOOK *f = DESIGNFORM[0];
    const QString copy = program_->statePath() + QStringLiteral("/quobrint/recovery");
    const auto copies = [&] {
        int n = 0;
        for (const QString &run : QDir(copy).entryList({QStringLiteral("run-*")}, QDir::Dirs))
            n += int(QDir(copy + QLatin1Char('/') + run).entryList({QStringLiteral("*.qrw")}).size());
        return n;
    };
    dragHackle(f);
    QTest::mouseClick(f->Option1[1], Qt::LeftButton);
    QVERIFY(f->isChanged());
    QTRY_COMPARE_WITH_TIMEOUT(copies(), 1, 10000);
    key(f->Picture1, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(f->isChanged());
    key(f->Picture1, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!f->isChanged());
    QCOMPARE(copies(), 0);
    QCOMPARE(int(STEPTABLE.count(f->slot())), 0);
    // Closed now, it asks nothing.
    program_->answers = {u("キャンセル")};
    f->subWindow()->close();
    QVERIFY(!f->isLoaded());
    QVERIFY(program_->said.filter(QStringLiteral("question")).isEmpty());

    // Done again after a close and a new window: a new window's history is empty.
    QVERIFY(!NEWDESIGN());
    FOOK *g = activeDesign();
    QCOMPARE(g->history()->count(), 0);
    dragHackle(g);
    QVERIFY(g->isChanged());
    program_->answers = {u("キャンセル")};
    g->subWindow()->close();
    QVERIFY(g->isLoaded());
    QCOMPARE(program_->said.filter(QStringLiteral("question")).size(), 1);
}

// The name box keeps its own keys; the board and the list take the
// design's; a press on the board gives it the focus.
void TestUndo::keysGoToTheFocusedControl()
{
    FOOK *f = DESIGNFORM[0];
    putSteps(f->slot(), {kBody, kTail});
    REDRAWSTEPS(f->canvas());
    dragHackle(f);
    QVERIFY(waitForRedraws());
    QVERIFY(f->Picture1->hasFocus());
    QCOMPARE(f->history()->index(), 1);

    // In the name box, Ctrl+Z takes back its typing and Delete deletes a
    // character: the design's history stays.
    f->Text1->setFocus();
    f->Text1->setText(QStringLiteral("fly"));
    f->Text1->setCursorPosition(3);
    QTest::keyClicks(f->Text1, QStringLiteral("xy"));
    QTest::keyClick(f->Text1, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(f->Text1->text() != QStringLiteral("flyxy"));
    f->Text1->setCursorPosition(0);
    QTest::keyClick(f->Text1, Qt::Key_Delete);
    QVERIFY(waitForRedraws());
    QCOMPARE(int(STEPTABLE.count(f->slot())), 3);
    QCOMPARE(int(STEPTABLE.at(f->slot(), 1).KIND), int(StepKinds::Body));
    QCOMPARE(f->history()->index(), 1);

    // Left, its typing is one change, which the board's Ctrl+Z takes back.
    const QString typed = f->Text1->text();
    QTest::mouseClick(f->Picture1, Qt::RightButton);
    f->Picture1->setFocus();
    QCOMPARE(f->history()->index(), 2);
    key(f->Picture1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f->Text1->text(), QStringLiteral("fly"));
    key(f->Picture1, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(f->Text1->text(), typed);

    // The list: Delete switches the selected step, Alt+Down moves it.
    selectItem(f, 0);
    key(f->lstSTEP, Qt::Key_Delete);
    QCOMPARE(int(STEPTABLE.at(f->slot(), 1).KIND), StepKinds::Body + 10);
    key(f->lstSTEP, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(int(STEPTABLE.at(f->slot(), 2).KIND), StepKinds::Body + 10);
    QCOMPARE(f->ListIndex(), 1);
    // Ctrl+Shift+Z does again what Ctrl+Z took back.
    key(f->lstSTEP, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(int(STEPTABLE.at(f->slot(), 1).KIND), StepKinds::Body + 10);
    key(f->lstSTEP, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(int(STEPTABLE.at(f->slot(), 2).KIND), StepKinds::Body + 10);
}

// A paste that would go beyond 32,767 steps fills the design and says so
// as a full design does; its undo takes the whole paste back.
void TestUndo::pasteStopsAtAFullDesign()
{
    FOOK *f = DESIGNFORM[0];
    putSteps(f->slot(), std::vector<STEPREC>(std::size_t(MAXSTEPS - 2), kTail));
    REDRAWSTEPS(f->canvas());
    DesignData three;
    three.steps = {kBody, kTail, kBody};
    QByteArray bytes;
    QVERIFY(writeDesignBytes(three, bytes));
    auto *data = new QMimeData;
    data->setData(stepsMimeType(), bytes);
    QApplication::clipboard()->setMimeData(data);

    f->Picture1->setFocus();
    key(f->Picture1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(int(STEPTABLE.count(f->slot())), int(MAXSTEPS));
    QCOMPARE(STEPTABLE.at(f->slot(), MAXSTEPS - 1).KIND, kBody.KIND);
    QCOMPARE(STEPTABLE.at(f->slot(), MAXSTEPS).KIND, kTail.KIND);
    QCOMPARE(program_->beeps, 1);
    QCOMPARE(program_->messages.size(), std::size_t(1));
    QCOMPARE(stepListCount(f), int(MAXSTEPS));
    // Full, a paste adds nothing and says so again.
    key(f->Picture1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(int(STEPTABLE.count(f->slot())), int(MAXSTEPS));
    QCOMPARE(program_->beeps, 2);
    QCOMPARE(f->history()->count(), 1);
    key(f->Picture1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(int(STEPTABLE.count(f->slot())), MAXSTEPS - 2);
    QCOMPARE(stepListCount(f), MAXSTEPS - 2);
}

// The menu's items say what they would take back or do again, and are
// greyed with nothing to.
void TestUndo::undoNamesWhatItTakesBack()
{
    FOOK *f = DESIGNFORM[0];
    MAINFORM *m = program_->form();
    QVERIFY(!m->EDIT_UNDO->isEnabled());
    QVERIFY(!m->EDIT_REDO->isEnabled());
    TOOLNO = 2;
    QTest::mouseClick(f->Picture1, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QVERIFY(m->EDIT_UNDO->isEnabled());
    QCOMPARE(m->EDIT_UNDO->text(), u("元に戻す(&U): テール"));
    m->EDIT_UNDO->trigger();
    QVERIFY(waitForRedraws());
    QVERIFY(!m->EDIT_UNDO->isEnabled());
    QCOMPARE(m->EDIT_REDO->text(), u("やり直し(&R): テール"));
    QCOMPARE(m->EDIT_UNDO->text(), u("元に戻す(&U)"));
}

// The selected step's outline shows over the board on the screen, inverted,
// and moves with the selection; the board's own picture keeps none of it.
void TestUndo::theSelectedStepShowsOnItsBoard()
{
    FOOK *f = DESIGNFORM[0];
    const STEPREC hackle = stepRecord({0, 1650, 1200, 2400, 1650, 0, 150, 75, 0, 20, 2});
    putSteps(f->slot(), {kBody, hackle});
    REDRAWSTEPS(f->canvas());
    const QImage board = f->Picture1->image();
    // Where the screen differs from the picture, in board pixels.
    const auto differing = [&] {
        const QImage board = f->Picture1->image();
        const QImage shown = f->Picture1->shownImage();
        QRect box;
        for (int y = 0; y < board.height(); ++y)
            for (int x = 0; x < board.width(); ++x)
                if (shown.pixel(x, y) != board.pixel(x, y))
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    const auto within = [](const STEPREC &s) {
        return QRect(QPoint(s.V1 / 15 - 1, s.V2 / 15 - 1), QPoint(s.V3 / 15 + 1, s.V4 / 15 + 1));
    };
    // The step drawn last is selected after a redraw.
    QCOMPARE(f->ListIndex(), 1);
    QRect shown = differing();
    QVERIFY(!shown.isEmpty());
    QVERIFY(within(hackle).contains(shown));
    selectItem(f, 0);
    shown = differing();
    QVERIFY(!shown.isEmpty());
    QVERIFY(within(kBody).contains(shown));
    QVERIFY(!within(hackle).contains(shown));
    QVERIFY(f->Picture1->image() == board);
    // A deleted step has nothing drawn to show; no selection shows nothing.
    key(f->lstSTEP, Qt::Key_Delete);
    QVERIFY(differing().isEmpty());
    f->setListIndex(-1);
    QVERIFY(f->Picture1->shownImage() == f->Picture1->image());
}

void TestUndo::aNudgeStopsWhereTheStepStillDraws_data()
{
    QTest::addColumn<Qt::Key>("direction");
    QTest::addColumn<bool>("shift");
    // Along the shank it keeps its size; across it, it keeps to the shank,
    // which a body's figure spreads from.
    QTest::newRow("right, beyond the shank's stretch") << Qt::Key_Right << false;
    QTest::newRow("left, by grid units") << Qt::Key_Left << true;
    QTest::newRow("up, off the shank") << Qt::Key_Up << true;
    QTest::newRow("down, off the shank") << Qt::Key_Down << false;
}

// Held down on a body, an arrow key moves it until one step more would
// cut it down or leave it undrawn; there it stops, whole, and all the
// presses are one change.
void TestUndo::aNudgeStopsWhereTheStepStillDraws()
{
    QFETCH(Qt::Key, direction);
    QFETCH(bool, shift);
    FOOK *f = DESIGNFORM[0];
    putSteps(f->slot(), {kBody});
    REDRAWSTEPS(f->canvas());
    const auto bodyPixels = [&] {
        int n = 0;
        const QImage image = f->Picture1->image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == qRgb(0, 128, 0);
        return n;
    };
    const int whole = bodyPixels();
    QVERIFY(whole > 0);
    selectItem(f, 0);
    f->Picture1->setFocus();
    for (int i = 0; i < 60; ++i)
        QTest::keyClick(f->Picture1, direction, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QVERIFY(waitForRedraws());
    const STEPREC moved = STEPTABLE.at(f->slot(), 1);
    QVERIFY(std::memcmp(&moved, &kBody, sizeof moved) != 0);
    QCOMPARE(f->history()->count(), 1);
    if (direction == Qt::Key_Left || direction == Qt::Key_Right) {
        QCOMPARE(bodyPixels(), whole);
    } else {
        // Still drawn, and its rectangle still reaches the shank at y 1500.
        QVERIFY(bodyPixels() > 0);
        QVERIFY(moved.V2 <= 1502 && moved.V4 >= 1498);
        QVERIFY(direction == Qt::Key_Up ? moved.V4 < kBody.V4 : moved.V2 > kBody.V2);
    }
    // The rectangle moved as one piece.
    QCOMPARE(moved.V3 - moved.V1, kBody.V3 - kBody.V1);
    QCOMPARE(moved.V4 - moved.V2, kBody.V4 - kBody.V2);
    compareWithDirect(f, Design{{moved}, 0, f->Text1->text()});
    f->Picture1->setFocus();
    key(f->Picture1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(std::memcmp(&STEPTABLE.at(f->slot(), 1), &kBody, sizeof kBody), 0);
}

void TestUndo::editingAStepChangesThatStepAlone_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("changes");
    QTest::newRow("OK, with the colour window's colour") << "ok" << true;
    QTest::newRow("キャンセル") << "cancel" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("the close box") << "close" << false;
}

// The body's dialog opens on the step's own shape and colour, not the
// tool's; OK changes that step alone, as one change; the tool keeps its
// settings whatever the answer.
void TestUndo::editingAStepChangesThatStepAlone()
{
    QFETCH(QString, how);
    QFETCH(bool, changes);
    FOOK *f = DESIGNFORM[0];
    putSteps(f->slot(), {kTail, kBody, kTail});
    REDRAWSTEPS(f->canvas());
    BODYSHAPE = 3;
    DRAWRGB = {10, 20, 30};
    selectItem(f, 1);
    int shownShape = -1;
    QString shownColour;
    QVERIFY(runModal([&] { QTest::keyClick(f->lstSTEP, Qt::Key_F2); },
                     [&](QDialog *d) {
                         auto *dialog = qobject_cast<SettingsDialog *>(d);
                         QVERIFY(dialog);
                         QCOMPARE(d->objectName(), QStringLiteral("BODY"));
                         shownShape = BODYSHAPE;
                         // The shape is changed as the user would: the first option clicked.
                         QList<QRadioButton *> options = d->findChildren<QRadioButton *>();
                         QVERIFY(!options.isEmpty());
                         QTest::mouseClick(options.first(), Qt::LeftButton);
                         QTest::mouseClick(dialog->takeColourButton(), Qt::LeftButton);
                         if (how == QLatin1String("ok"))
                             QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
                         else if (how == QLatin1String("cancel"))
                             QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
                         else if (how == QLatin1String("escape"))
                             QTest::keyClick(d, Qt::Key_Escape);
                         else
                             d->close();
                     }));
    QVERIFY(waitForRedraws());
    QCOMPARE(shownShape, int(kBody.P1));
    QCOMPARE(int(BODYSHAPE), 3);
    QCOMPARE(DRAWRGB, (std::array<int16_t, 3>{10, 20, 30}));
    const STEPREC now = STEPTABLE.at(f->slot(), 2);
    QCOMPARE(f->history()->count(), changes ? 1 : 0);
    QCOMPARE(std::memcmp(&STEPTABLE.at(f->slot(), 1), &kTail, sizeof kTail), 0);
    QCOMPARE(std::memcmp(&STEPTABLE.at(f->slot(), 3), &kTail, sizeof kTail), 0);
    if (!changes) {
        QCOMPARE(std::memcmp(&now, &kBody, sizeof now), 0);
        return;
    }
    QCOMPARE(QList<int>({now.KIND, now.V1, now.V2, now.V3, now.V4, now.RED, now.GREEN, now.BLUE}),
             QList<int>({kBody.KIND, kBody.V1, kBody.V2, kBody.V3, kBody.V4, 10, 20, 30}));
    QVERIFY(now.P1 != kBody.P1);
    // The board shows the edited body, as drawing the design afresh does.
    Design d{{kTail, now, kTail}, 0, f->Text1->text()};
    compareWithDirect(f, d);
    f->Picture1->setFocus();
    key(f->Picture1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f->history()->index(), 0);
    QCOMPARE(std::memcmp(&STEPTABLE.at(f->slot(), 2), &kBody, sizeof kBody), 0);
}

QTEST_MAIN(TestUndo)
#include "test_undo.moc"
