// A redraw that runs long (a foreign file of tens of thousands of steps)
// shows its progress in a window over the main window, whose button stops
// it: a stopped open opens nothing, a stopped redraw of an open design still
// lists every step, and no other design loses anything. The window's delay
// is cut to nothing here, so that small designs stand for the large ones.
#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/SharedState.h"
#include "design/Board.h"
#include "design/FOOK.h"
#include "design/FileCommands.h"
#include "design/RedrawProgress.h"
#include "platform/CanvasWidget.h"
#include "support/DialogTesting.h"
#include "support/Fixtures.h"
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
    QVERIFY(stopWith([&] { opened = !openDesignFile(path); }));
    QVERIFY(!opened);
    QCOMPARE(program_->openDesigns().size(), 1);
    QCOMPARE(int(SLOTUSED[1]), 0);
    QCOMPARE(int(STEPTABLE.count(0)), 1);
    QCOMPARE(int(STEPTABLE.at(0, 1).KIND), 2);
    QVERIFY(own->Picture1->image() == ownBoard);
    QVERIFY(program_->messages.empty());

    // The next open, not stopped, opens the file in full.
    bool again = false;
    QVERIFY(runModal([&] { again = !openDesignFile(path); }, [](QDialog *) {}));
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

QTEST_MAIN(TestLongRedraw)
#include "test_long_redraw.moc"
