// A redraw that runs long (a foreign file of tens of thousands of steps)
// shows its progress in a window over the main window, whose button stops
// it: a stopped open opens nothing, a stopped redraw of an open design still
// lists every step, and no other design loses anything. The window's delay
// is cut to nothing here, so that small designs stand for the large ones.
#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QDialog>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "ui/state/SharedState.h"
#include "ui/design/BoardProcedures.h"
#include "ui/design/Drag.h"
#include "ui/design/FOOK.h"
#include "ui/design/FileCommands.h"
#include "ui/design/RedrawProgress.h"
#include "ui/design/RedrawRequests.h"
#include "ui/design/SlotModel.h"
#include "ui/app/MainForm.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/platform/ListBox.h"
#include "ui/platform/ProgressWindow.h"
#include "support/DialogTesting.h"
#include "support/Fixtures.h"
#include "support/WindowFixtures.h"
#include "support/Program.h"

namespace {
constexpr int kSteps = 300;

// Tails of thousands of fibres fanned wide, slow to draw, in turn with a
// body on the shank.
std::vector<STEPREC> manySteps(int red)
{
    std::vector<STEPREC> steps;
    for (int k = 0; k < kSteps; ++k) {
        if (k % 3 == 2)
            steps.push_back(stepRecord({1, 2000, 1350, 2800, 1650, 0, int16_t(red), 128, 0, 1, 0}));
        else
            steps.push_back(stepRecord({2, int16_t(1800 + (k * 7) % 300), 1531, -32768, -1244, 379, int16_t(red),
                                        int16_t(k % 256), 0, 2, 7441}));
    }
    return steps;
}

QByteArray designFile(const std::vector<STEPREC> &steps, int background)
{
    QByteArray b = QByteArray("QRW10\r\n", 7) + leWords({4, background}) + "long";
    for (const STEPREC &r : steps)
        b += leWords({r.KIND, r.V1, r.V2, r.V3, r.V4, r.V5, r.RED, r.GREEN, r.BLUE, r.P1, r.P2});
    return b;
}

// The progress windows that came up, and how many were up at once at most.
class ProgressWindowsSeen : public QObject {
public:
    ProgressWindowsSeen() { qApp->installEventFilter(this); }
    ~ProgressWindowsSeen() override { qApp->removeEventFilter(this); }
    int shown = 0, mostAtOnce = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Show || !qobject_cast<QProgressDialog *>(o))
            return false;
        ++shown;
        int up = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            up += qobject_cast<QProgressDialog *>(w) && w->isVisible();
        mostAtOnce = std::max(mostAtOnce, up);
        return false;
    }
};

// A double-click on an item of the step list as the window system hands it
// over: queued behind what came before, taken when the program is free.
void postDoubleClick(FOOK *f, int item)
{
    QWidget *viewport = f->lstSTEP->viewport();
    const QPointF at = f->lstSTEP->visualRect(f->lstSTEP->model()->index(item, 0)).center();
    const QPointF global = viewport->mapToGlobal(at);
    const auto post = [&](QEvent::Type type, Qt::MouseButtons held) {
        QCoreApplication::postEvent(viewport, new QMouseEvent(type, at, global, Qt::LeftButton, held, Qt::NoModifier));
    };
    post(QEvent::MouseButtonPress, Qt::LeftButton);
    post(QEvent::MouseButtonRelease, Qt::NoButton);
    post(QEvent::MouseButtonDblClick, Qt::LeftButton);
    post(QEvent::MouseButtonRelease, Qt::NoButton);
}

// Runs the work, stopping it with its progress window's button.
bool stopWith(const std::function<void()> &work)
{
    return runModal(work, [](QDialog *d) {
        auto *progress = qobject_cast<QProgressDialog *>(d);
        QVERIFY(progress);
        QCOMPARE(progress->windowTitle(), QStringLiteral("Quobrint"));
        QAbstractButton *stop = progress->findChild<QAbstractButton *>();
        QVERIFY(stop);
        QCOMPARE(stop->text(), QStringLiteral("中止"));
        QTest::mouseClick(stop, Qt::LeftButton);
    });
}
} // namespace

class TestLongRedraw : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void stoppedOpenOpensNothing_data();
    void stoppedOpenOpensNothing();
    void stoppedRedrawListsEveryStep();
    void finishedRedrawDrawsAsEver();
    void quickDoubleClicksAreDrawnOnce_data();
    void quickDoubleClicksAreDrawnOnce();
    void clickJustAfterTheProgressWindowDoesNothing_data();
    void clickJustAfterTheProgressWindowDoesNothing();

private:
    std::unique_ptr<RunningProgram> program_;
    QTemporaryDir dir_;
};

void TestLongRedraw::init()
{
    program_ = std::make_unique<RunningProgram>();
    setRedrawPatience(0);
}

void TestLongRedraw::cleanup()
{
    setQuietAfterProgress(500);
    setRedrawPatience(1000);
    program_.reset();
}

void TestLongRedraw::stoppedOpenOpensNothing_data()
{
    QTest::addColumn<int>("background");
    QTest::newRow("white") << 0;
    QTest::newRow("black: drawn on choosing it") << 1;
}

void TestLongRedraw::stoppedOpenOpensNothing()
{
    QFETCH(int, background);
    // An open design with steps of its own, which must keep them.
    FOOK *own = DESIGNFORM[0];
    putSteps(0, {stepRecord({2, 1500, 1500, 30, 30, 60, 0, 0, 200, 0, 3})});
    setRedrawPatience(60000);
    REDRAWSTEPS(own->canvas());
    setRedrawPatience(0);
    const QImage ownBoard = own->Picture1->image();

    const QString path = dir_.filePath(QStringLiteral("long.qrw"));
    writeAll(path, designFile(manySteps(200), background));
    bool opened = true;
    QVERIFY(stopWith([&] { opened = openDesignFile(path); }));
    QVERIFY(!opened);
    QCOMPARE(program_->openDesigns().size(), 1);
    QCOMPARE(int(SLOTUSED[1]), 0);
    QCOMPARE(int(STEPTABLE.count(0)), 1);
    QCOMPARE(int(STEPTABLE.at(0, 1).KIND), 2);
    QVERIFY(own->Picture1->image() == ownBoard);
    QVERIFY(program_->messages.empty());

    // The next open, not stopped, opens the file in full.
    bool again = false;
    QVERIFY(runModal([&] { again = openDesignFile(path); }, [](QDialog *) {}));
    QVERIFY(again);
    QCOMPARE(program_->openDesigns().size(), 2);
    QCOMPARE(stepListCount(DESIGNFORM[1]), kSteps);
}

void TestLongRedraw::stoppedRedrawListsEveryStep()
{
    FOOK *f = DESIGNFORM[0];
    putSteps(0, manySteps(30));
    QVERIFY(stopWith([&] { QTest::mouseClick(f->Option1[1], Qt::LeftButton); }));
    QVERIFY(f->Option1[1]->isChecked());
    QCOMPARE(stepListCount(f), kSteps);
    QCOMPARE(stepListItems(f).value(2), QStringLiteral("Body"));
    QCOMPARE(int(STEPTABLE.count(0)), kSteps);
    QCOMPARE(int(DRAGX2), -1);
}

// Shown and not stopped, the window changes nothing of what is drawn.
void TestLongRedraw::finishedRedrawDrawsAsEver()
{
    FOOK *f = DESIGNFORM[0];
    putSteps(0, manySteps(90));
    setRedrawPatience(60000);
    QTest::mouseClick(f->Option1[1], Qt::LeftButton);
    const QImage quietly = f->Picture1->image();
    const QStringList items = stepListItems(f);
    QTest::mouseClick(f->Option1[0], Qt::LeftButton);

    setRedrawPatience(0);
    bool shown = false;
    QVERIFY(runModal([&] { QTest::mouseClick(f->Option1[1], Qt::LeftButton); },
                     [&](QDialog *d) { shown = qobject_cast<QProgressDialog *>(d) != nullptr; }));
    QVERIFY(shown);
    QVERIFY(f->Picture1->image() == quietly);
    QCOMPARE(stepListItems(f), items);
}

void TestLongRedraw::quickDoubleClicksAreDrawnOnce_data()
{
    QTest::addColumn<int>("first");  // double-clicks in the first design's list
    QTest::addColumn<int>("second"); // then in the second design's, before any redraw runs
    QTest::addColumn<int>("redraws");
    QTest::newRow("twenty at once") << 20 << 0 << 1;
    QTest::newRow("ten in each of two designs") << 10 << 10 << 2;
    QTest::newRow("one in the second design") << 0 << 1 << 1;
}

// Double-clicks that come while the program is busy, as they do while a
// heavy design is drawn, wait in turn. Each switches its step at once; the
// board and the list follow in one redraw for each design, whatever the
// number of double-clicks, and one redraw never runs inside another. Every
// redraw shows its progress window here, which counts them.
void TestLongRedraw::quickDoubleClicksAreDrawnOnce()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, redraws);
    QVERIFY(!NEWDESIGN());
    FOOK *windows[2] = {DESIGNFORM[0], DESIGNFORM[1]};
    const std::vector<STEPREC> heavy = manySteps(60);
    for (int slot = 0; slot < 2; ++slot) {
        program_->form()->mdiArea()->setActiveSubWindow(windows[slot]->subWindow());
        putSteps(slot, heavy);
        setRedrawPatience(60000);
        REDRAWSTEPS(windows[slot]->canvas());
        windows[slot]->setTopIndex(0);
    }
    QCOMPARE(int(CURDESIGN), 1);
    // The items double-clicked in turn, all in sight.
    constexpr int kItems = 7;
    QVERIFY(windows[0]->lstSTEP->viewport()->rect().contains(
        windows[0]->lstSTEP->visualRect(windows[0]->lstSTEP->model()->index(kItems - 1, 0))));

    setRedrawPatience(0);
    ProgressWindowsSeen seen;
    int clicks[2] = {0, 0};
    // The user's first click on a design's list makes it the active one,
    // which posted clicks do not: that comes in their turn too.
    QMdiArea *area = program_->form()->mdiArea();
    for (int slot = 0; slot < 2; ++slot) {
        const int n = slot == 0 ? first : second;
        if (n > 0)
            QMetaObject::invokeMethod(
                area, [area, w = windows[slot]] { area->setActiveSubWindow(w->subWindow()); }, Qt::QueuedConnection);
        for (int k = 0; k < n; ++k)
            postDoubleClick(windows[slot], clicks[slot]++ % kItems);
    }

    // Each step switched once for each double-click on its item.
    const auto switched = [&](int slot, int item) {
        return (clicks[slot] / kItems + (item < clicks[slot] % kItems ? 1 : 0)) % 2 == 1;
    };
    const auto allTaken = [&] {
        for (int slot = 0; slot < 2; ++slot)
            for (int item = 0; item < kItems; ++item) {
                const int16_t kind = heavy[std::size_t(item)].KIND;
                if (STEPTABLE.at(slot, item + 1).KIND != (switched(slot, item) ? kind + 10 : kind))
                    return false;
            }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allTaken() && !redrawsPending() && !QApplication::activeModalWidget(), 60000);
    QCOMPARE(seen.shown, redraws);
    QCOMPARE(seen.mostAtOnce, 1);

    setRedrawPatience(60000);
    for (int slot = 0; slot < 2; ++slot) {
        FOOK *f = windows[slot];
        for (int item = 0; item < kItems; ++item)
            QCOMPARE(stepListItems(f).value(item) == QStringLiteral("DELETE"), switched(slot, item));
        if (clicks[slot] > 0)
            QCOMPARE(f->ListIndex(), (clicks[slot] - 1) % kItems);
        // What the one redraw left is what drawing the steps afresh gives.
        const QImage merged = f->Picture1->image();
        program_->form()->mdiArea()->setActiveSubWindow(f->subWindow());
        f->paintBoard();
        REDRAWSTEPS(f->canvas());
        QVERIFY(f->Picture1->image() == merged);
    }
}

void TestLongRedraw::clickJustAfterTheProgressWindowDoesNothing_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("stopped"); // by its button, or to its end
    QTest::newRow("a tail, the drawing at its end") << 2 << false;
    QTest::newRow("a hackle, the drawing at its end") << 0 << false;
    QTest::newRow("a tail, the drawing stopped") << 2 << true;
}

// The drawing ends as the user reaches for 中止: the click meant for the
// button lands on the board once the window has gone. For a while (half a
// second, stretched here so that a loaded machine cannot outrun it) it draws
// and records nothing; after that, the board takes clicks as ever.
void TestLongRedraw::clickJustAfterTheProgressWindowDoesNothing()
{
    QFETCH(int, tool);
    QFETCH(bool, stopped);
    FOOK *f = DESIGNFORM[0];
    putSteps(0, manySteps(120));
    QVERIFY(QTest::qWaitForWindowExposed(program_->form()));
    const auto redraw = [&] { QTest::mouseClick(f->Option1[f->Option1[0]->isChecked() ? 1 : 0], Qt::LeftButton); };
    setQuietAfterProgress(60000);
    if (stopped)
        QVERIFY(stopWith(redraw));
    else
        QVERIFY(runModal(redraw, [](QDialog *) {}));

    TOOLNO = int16_t(tool);
    const QImage board = f->Picture1->image();
    // The shared drag across the shank: a hackle, or a tail where it ends.
    const auto click = [&] { dragHackle(f); };
    click();
    QCOMPARE(int(STEPTABLE.count(0)), kSteps);
    QVERIFY(f->Picture1->image() == board);

    // The quiet time over: half a second, waited for by asking.
    setQuietAfterProgress(500);
    QTRY_VERIFY(!ProgressWindow::closedWithin(500));
    click();
    QCOMPARE(int(STEPTABLE.count(0)), kSteps + 1);
    QCOMPARE(int(STEPTABLE.at(0, kSteps + 1).KIND), tool);
}

QTEST_MAIN(TestLongRedraw)
#include "test_long_redraw.moc"
