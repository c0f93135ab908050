// Exporting, printing and making the sheet of a design of crafted tails run
// off the window thread, through the real menu items: the program answers
// events all along, a progress window comes up over the main window once the
// work has run a while, and its stop button leaves whatever file was there
// as it was, with no temporary file beside it and no message.
#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "ui/state/SharedState.h"
#include "ui/app/MainForm.h"
#include "ui/design/FOOK.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/platform/ProgressWindow.h"
#include "ui/design/ActiveDesign.h"
#include "ui/share/LongWork.h"
#include "core/export/Export.h"
#include "ui/share/Printing.h"
#include "core/sheet/Sheet.h"
#include "support/Designs.h"
#include "ui/platform/CommonDialog.h"
#include "support/DialogTesting.h"
#include "support/Fixtures.h"
#include "support/WindowFixtures.h"
#include "support/Program.h"
#include "support/SlotSteps.h"
#include "support/Steps.h"

namespace {
const QString kExportItem = QStringLiteral("ﾃﾞｻﾞｲﾝの画像出力(&E)...");
const QString kSheetItem = QStringLiteral("ﾀｲｲﾝｸﾞｼｰﾄの出力(&T)...");
const QString kPrintItem = QStringLiteral("印刷(&P)...");

// The longest the window thread goes without turning to its events while it
// is watched: a timer that asks every 10 ms notes how late it comes.
class GapWatch {
public:
    GapWatch()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, clock_.restart());
            ++ticks_;
        });
        clock_.start();
        timer_.start();
    }
    qint64 longest() const { return longest_; }
    int ticks() const { return ticks_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
    int ticks_ = 0;
};

// Watches for progress windows while the program works: notes what each
// says, and presses the stop button of the one that says `stopAt`.
class ProgressWatch {
public:
    explicit ProgressWatch(const QString &stopAt = QString()) : stopAt_(stopAt)
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto *d = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            if (!d || d == last_)
                return;
            last_ = d;
            seen << d->labelText();
            if (d->labelText() != stopAt_)
                return;
            QCOMPARE(d->windowTitle(), QStringLiteral("Quobrint"));
            QAbstractButton *stop = d->findChild<QAbstractButton *>();
            QVERIFY(stop);
            QCOMPARE(stop->text(), QStringLiteral("中止"));
            QTest::mouseClick(stop, Qt::LeftButton);
        });
        poll_.start();
    }
    QStringList seen;

private:
    QString stopAt_;
    QTimer poll_;
    QPointer<QProgressDialog> last_;
};

// Chooses the board or the sheet in the choice before the print dialog, and
// prints to the file in the print dialog, replacing the file there when the
// dialog asks.
std::vector<std::function<void(QDialog *)>> printingTo(const QString &pdf, bool sheet)
{
    std::vector<std::function<void(QDialog *)>> steps = {
        [sheet](QDialog *w) {
            auto *choice = w->findChild<QRadioButton *>(QLatin1String(sheet ? "Option1_0" : "Option1_1"));
            auto *ok = w->findChild<QPushButton *>(QStringLiteral("Command1"));
            QVERIFY(choice && ok);
            choice->setChecked(true);
            QTest::mouseClick(ok, Qt::LeftButton);
        },
        [pdf](QDialog *w) {
            QTimer replace;
            replace.setInterval(5);
            QObject::connect(&replace, &QTimer::timeout, [] {
                if (auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                    if (QAbstractButton *yes = question->button(QMessageBox::Yes))
                        QTest::mouseClick(yes, Qt::LeftButton);
            });
            replace.start();
            printToFile(w, pdf);
        }};
    return steps;
}

struct Output {
    QString item;       // the menu item
    QString file;       // what it is asked to write, in the test's folder
    int print = -1;     // 0 the board, 1 the sheet: printed to the file
    QString working;    // what its progress window says
    bool long_ = false; // shows the progress window: its text is checked, shown at once
};
} // namespace

Q_DECLARE_METATYPE(Output)
Q_DECLARE_METATYPE(DesignData)

class TestLongOutputs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answersWhileItWorks_data();
    void answersWhileItWorks();
    void stopLeavesTheOldFile_data() { answersWhileItWorks_data(); }
    void stopLeavesTheOldFile();
    void inputWaitsForTheWork();
    void progressEndsWithTheWork_data();
    void progressEndsWithTheWork();

private:
    // Runs the output's menu item with its dialogs answered.
    void run(const Output &out);
    // The file it writes: a PNG sheet's first page.
    QString written(const Output &out) const;

    std::unique_ptr<RunningProgram> program_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString answer_;
};

void TestLongOutputs::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    program_ = std::make_unique<RunningProgram>();
    CommonDialog::setHook([this](CommonDialog::Mode, CommonDialog &dialog) {
        // The sheet's file types: PDF, SVG, PNG pages, the HTML page.
        if (dialog.DialogTitle == QStringLiteral("ﾀｲｲﾝｸﾞｼｰﾄの出力"))
            dialog.FilterIndex = answer_.endsWith(QLatin1String(".png"))    ? 3
                                 : answer_.endsWith(QLatin1String(".svg"))  ? 2
                                 : answer_.endsWith(QLatin1String(".html")) ? 4
                                                                            : 1;
        return std::optional<QString>(answer_);
    });
    QVERIFY(DESIGNFORM[CURDESIGN]);
    putSteps(CURDESIGN, craftedTails(CurvedWide, 32767));
}

void TestLongOutputs::cleanup()
{
    CommonDialog::setHook(nullptr);
    setLongWorkPatience(1000);
    program_.reset();
    dir_.reset();
}

void TestLongOutputs::answersWhileItWorks_data()
{
    QTest::addColumn<Output>("out");
    const QString exporting = QStringLiteral("画像を出力しています"),
                  sheet = QStringLiteral("ﾀｲｲﾝｸﾞｼｰﾄを出力しています");
    const QString printing = QStringLiteral("印刷しています");
    QTest::newRow("export, PDF") << Output{kExportItem, "fly.pdf", -1, exporting, true};
    QTest::newRow("export, SVG") << Output{kExportItem, "fly.svg", -1, exporting};
    QTest::newRow("export, PNG") << Output{kExportItem, "fly.png", -1, exporting};
    QTest::newRow("sheet, PDF") << Output{kSheetItem, "sheet.pdf", -1, sheet, true};
    QTest::newRow("sheet, PNG pages") << Output{kSheetItem, "sheet.png", -1, sheet};
    QTest::newRow("sheet, HTML page") << Output{kSheetItem, "sheet.html", -1, sheet, true};
    QTest::newRow("print, the board") << Output{kPrintItem, "printed.pdf", 0, printing, true};
    QTest::newRow("print, the sheet") << Output{kPrintItem, "printed.pdf", 1, printing, true};
}

QString TestLongOutputs::written(const Output &out) const
{
    const QString path = dir_->filePath(out.file);
    if (out.item != kSheetItem || !out.file.endsWith(QLatin1String(".png")))
        return path;
    return sheetPagePaths(path, sheetPageCount(windowDesign(*DESIGNFORM[CURDESIGN]))).value(0);
}

void TestLongOutputs::run(const Output &out)
{
    answer_ = dir_->filePath(out.file);
    QAction *item = menuItem(out.item);
    QVERIFY(item);
    if (out.print < 0) {
        item->trigger();
        return;
    }
    const auto steps = printingTo(dir_->filePath(out.file), out.print == 1);
    QCOMPARE(runModals([item] { item->trigger(); }, steps), int(steps.size()));
}

// The window thread turns to its events every few milliseconds while the
// design is written, a work that runs long shows the progress window, and
// the output is written whole, in a file of a size anyone can open.
void TestLongOutputs::answersWhileItWorks()
{
    QFETCH(Output, out);
    // The whole design is written in about a second now: the window comes
    // at once, so that it is seen whatever the machine's speed.
    if (out.long_)
        setLongWorkPatience(0);
    ProgressWatch progress;
    GapWatch gaps;
    run(out);
    QVERIFY2(gaps.longest() < 100, qPrintable(QStringLiteral("%1 ms without events").arg(gaps.longest())));
    QVERIFY(gaps.ticks() > 10);
    QVERIFY(program_->messages.empty());
    // The largest design a file can hold, in less than 100 MB.
    const qint64 size = QFileInfo(written(out)).size();
    QVERIFY2(size > 0 && size < 100'000'000, qPrintable(QString::number(size)));
    if (out.long_)
        QVERIFY2(progress.seen.contains(out.working), qPrintable(progress.seen.join(", ")));
}

// Stopped, the work leaves the file that was there byte for byte, and
// nothing else in its folder.
void TestLongOutputs::stopLeavesTheOldFile()
{
    QFETCH(Output, out);
    setLongWorkPatience(0);
    const QByteArray old = "what the file held before";
    const QString path = written(out);
    writeAll(path, old);
    const QStringList before = QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden);
    {
        ProgressWatch progress(out.working);
        run(out);
        QVERIFY2(progress.seen.contains(out.working), qPrintable(progress.seen.join(", ")));
    }
    QCOMPARE(readAll(path), old);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), before);
    QVERIFY(program_->messages.empty());
    // The next one, not stopped, writes the file: of a few tails, so as not
    // to wait for the whole design again.
    setLongWorkPatience(1000);
    STEPTABLE.setCount(CURDESIGN, 0);
    putSteps(CURDESIGN, craftedTails(CurvedWide, 50));
    run(out);
    QVERIFY(readAll(written(out)) != old);
    QVERIFY(program_->messages.empty());
}

// What the user does before the progress window is up reaches no window:
// a click on the board records no step, and the main window does not close
// under the work.
void TestLongOutputs::inputWaitsForTheWork()
{
    const Output pdf{kExportItem, "fly.pdf", -1, QStringLiteral("画像を出力しています"), true};
    FOOK *window = DESIGNFORM[CURDESIGN];
    STEPTABLE.setCount(CURDESIGN, 0);
    putSteps(CURDESIGN, craftedTails(CurvedWide, 32000)); // room for one more
    const int steps = STEPTABLE.count(CURDESIGN);
    TOOLNO = 2;
    bool tried = false, working = false;
    QTimer meanwhile;
    meanwhile.setInterval(20);
    QObject::connect(&meanwhile, &QTimer::timeout, [&] {
        // Once the export runs, before its window is up.
        if (tried || QApplication::activeModalWidget() || !QApplication::overrideCursor())
            return;
        tried = true;
        working = QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        QTest::mouseClick(window->Picture1, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
        QTest::keyClick(program_->form(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!static_cast<QWidget *>(program_->form())->close());
    });
    meanwhile.start();
    run(pdf);
    QVERIFY(tried && working);
    QCOMPARE(int(STEPTABLE.count(CURDESIGN)), steps);
    QCOMPARE(program_->openDesigns().size(), 1);
    QVERIFY(static_cast<QWidget *>(program_->form())->isVisible());
    QVERIFY(QFileInfo(written(pdf)).size() > 0);
    // The same click once the work is done (and its window has been gone
    // long enough for a click to be meant for the board) records a tail.
    QVERIFY(QTest::qWaitFor([] { return !ProgressWindow::closedWithin(500); }));
    QTest::mouseClick(window->Picture1, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    QCOMPARE(int(STEPTABLE.count(CURDESIGN)), steps + 1);
}

void TestLongOutputs::progressEndsWithTheWork_data()
{
    QTest::addColumn<DesignData>("design");
    std::vector<STEPREC> mixed = everyKind();
    for (int i = 0; i < 40; ++i)
        mixed.push_back(i % 2 ? kOval : tail(int16_t(i % 4)));
    QTest::newRow("every kind, white") << design(QStringLiteral("w"), 0, mixed);
    QTest::newRow("every kind, black") << design(QStringLiteral("b"), 1, mixed);
    QTest::newRow("crafted tails") << design(QStringLiteral("c"), 0, craftedTails(CurvedWide, 40));
}

// Every output counts as many steps as it said it would draw, so that its
// progress window fills as the work ends, neither before nor after.
void TestLongOutputs::progressEndsWithTheWork()
{
    QFETCH(DesignData, design);
    const auto file = [this](const char *name) { return dir_->filePath(QLatin1String(name)); };
    PictureOptions cropped;
    cropped.crop = true;
    const std::vector<std::pair<const char *, std::function<bool(WorkProgress &)>>> outputs = {
        {"PNG",
         [&](WorkProgress &w) { return exportPicture(file("a.png"), PictureFormat::Png, design, {}, nullptr, &w); }},
        {"PNG cropped",
         [&](WorkProgress &w) {
             return exportPicture(file("c.png"), PictureFormat::Png, design, cropped, nullptr, &w);
         }},
        {"SVG",
         [&](WorkProgress &w) { return exportPicture(file("a.svg"), PictureFormat::Svg, design, {}, nullptr, &w); }},
        {"PDF cropped",
         [&](WorkProgress &w) {
             return exportPicture(file("c.pdf"), PictureFormat::Pdf, design, cropped, nullptr, &w);
         }},
        {"sheet PDF",
         [&](WorkProgress &w) { return writeSheet(file("s.pdf"), SheetFormat::Pdf, design, nullptr, &w); }},
        {"sheet SVG",
         [&](WorkProgress &w) { return writeSheet(file("s.svg"), SheetFormat::Svg, design, nullptr, &w); }},
        {"sheet PNG",
         [&](WorkProgress &w) { return writeSheet(file("s.png"), SheetFormat::Png, design, nullptr, &w); }},
        {"sheet page",
         [&](WorkProgress &w) { return writeSheet(file("s.html"), SheetFormat::Html, design, nullptr, &w); }},
        {"sheet PNG on white",
         [&](WorkProgress &w) {
             SheetOptions white;
             white.whiteBoards = true;
             return writeSheet(file("w.png"), SheetFormat::Png, design, nullptr, &w, white);
         }},
        {"printed board",
         [&](WorkProgress &w) {
             QPrinter printer(QPrinter::HighResolution);
             printer.setOutputFileName(file("p.pdf"));
             return printDesign(printer, design, nullptr, &w);
         }},
        {"printed sheet",
         [&](WorkProgress &w) {
             QPrinter printer(QPrinter::HighResolution);
             printer.setOutputFileName(file("q.pdf"));
             return printSheet(printer, design, nullptr, &w);
         }},
    };
    for (const auto &[name, write] : outputs) {
        WorkProgress work;
        QVERIFY2(write(work), name);
        QVERIFY2(work.total() > 0, name);
        QVERIFY2(
            work.done() == work.total(),
            qPrintable(QStringLiteral("%1: %2 of %3").arg(QLatin1String(name)).arg(work.done()).arg(work.total())));
    }
}

QTEST_MAIN(TestLongOutputs)
#include "test_long_outputs.moc"
