// Sharing a design: the board as SVG and PNG, on paper, and the file menu's
// export and print commands, checked against the board the program shows.
#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <optional>

#include "ui/platform/MainFormAccess.h"
#include "ui/platform/PrintDialog.h"
#include "ui/state/SharedState.h"
#include "ui/design/BoardProcedures.h"
#include "core/carrier/DesignCarrier.h"
#include "core/design/DesignFile.h"
#include "ui/design/ActiveDesign.h"
#include "core/design/DesignRender.h"
#include "core/export/Export.h"
#include "ui/share/ExportChoices.h"
#include "ui/share/ExportDialog.h"
#include "ui/share/Printing.h"
#include "ui/design/FOOK.h"
#include "ui/design/FileCommands.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/platform/CommonDialog.h"
#include "core/vector/PainterSurface.h"
#include "core/vector/SvgSurface.h"
#include "support/Designs.h"
#include "support/DialogTesting.h"
#include "support/Fixtures.h"
#include "support/WindowFixtures.h"
#include "support/PdfReading.h"
#include "support/Program.h"
#include "support/RecordingSurface.h"
#include "support/SvgReading.h"
#include "ui/tools/ColorSet.h"

namespace {

// "line*22 ellipse" -> "line line ... ellipse"
QString expandNames(const QString &compact)
{
    // An item without a star counts once, so "line*22 ellipse" gives 22 times "line" and one
    // "ellipse", 23 names in all. SkipEmptyParts makes an empty text give an empty list, which is
    // what the rows whose steps draw nothing are compared with.
    QStringList out;
    for (const QString &part : compact.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype star = part.indexOf(QLatin1Char('*'));
        // toInt reads a count that is no number as 0, so a misspelt count drops the name from the
        // expected list and the comparison fails there.
        const int n = star < 0 ? 1 : part.mid(star + 1).toInt();
        for (int i = 0; i < n; ++i)
            out << (star < 0 ? part : part.left(star));
    }
    return out.join(QLatin1Char(' '));
}

// Turns "x=0;fill=none" into a map from name to value. Each pair is cut at its first equals sign,
// so a value may hold further ones; blanks round both halves are dropped, and a name given twice
// keeps its last value.
QMap<QString, QString> attributeList(const QString &text)
{
    QMap<QString, QString> m;
    for (const QString &pair : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        m.insert(pair.left(eq).trimmed(), pair.mid(eq + 1).trimmed());
    }
    return m;
}

// Compares just the attributes listed in expected; others on the element go unnoticed, so a row
// can name the few it cares about. An absent attribute reads as "<missing>" and fails with that
// word in the report. A failed QCOMPARE returns from this helper alone: the calling test is marked
// as failed but runs on.
void checkAttributes(const SvgElement &e, const QString &expected)
{
    const auto want = attributeList(expected);
    for (auto it = want.begin(); it != want.end(); ++it)
        QCOMPARE(e.attributes.value(it.key(), QStringLiteral("<missing>")), it.value());
}

// The 48 grid lines are 19 rows and 29 columns, which makes 54 elements in all. svgSteps skips
// this many to reach the first step's element, so a change in what the empty board draws must be
// followed here or the step checks shift.
const int kBoardElements = 1 + 48 + 5; // background, grid, hook
// The menu command is looked up by this exact text, ampersand and dots included.
// fileMenuHoldsExportAndPrintBeforeTheEnd spells the texts out a second time, so a renamed command
// has to be changed in both places.
const QString kExportItem = QStringLiteral("ﾃﾞｻﾞｲﾝの画像出力(&E)...");
const QString kPrintItem = QStringLiteral("印刷(&P)...");

// What the export's file dialog showed of its own choices as it was answered.
struct DialogSeen {
    // Stays false when a control is missing, when the dialog is cancelled, or when the name could
    // not be typed, so a test that expects a file checks it first.
    bool answered = false;
    int type = -1;        // the file type it opened with, from 0
    QString name;         // and the file name
    PictureOptions shown; // the choices it opened with
    QString size;         // the size it showed once answered
    bool smoothEnabled = false;
};

// Answers the export's file dialog as the user does: picks the file type,
// sets the choices given (the scale with the keys, the boxes with clicks),
// types the name and presses Enter; with no name, it cancels.
DialogSeen answerFileDialog(QFileDialog *dialog, int filter, const QString &typed,
                            const std::optional<PictureOptions> &choose = std::nullopt)
{
    // The controls are found by object name before anything is touched. If one is missing the
    // dialog is rejected at once: the modal loop ends and the test fails on what it sees in the
    // result, instead of waiting in an open dialog.
    DialogSeen seen;
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    auto *scale = dialog->findChild<QComboBox *>(QStringLiteral("cboSCALE"));
    auto *size = dialog->findChild<QLabel *>(QStringLiteral("lblSIZE"));
    auto *noGrid = dialog->findChild<QCheckBox *>(QStringLiteral("chkNOGRID"));
    auto *crop = dialog->findChild<QCheckBox *>(QStringLiteral("chkCROP"));
    auto *smooth = dialog->findChild<QCheckBox *>(QStringLiteral("chkSMOOTH"));
    if (!types || !name || !scale || !size || !noGrid || !crop || !smooth) {
        dialog->reject();
        return seen;
    }
    // What the dialog opened with has to be read before the type and the choices are changed
    // below, since the tests compare it with the defaults or with what an earlier export stored.
    seen.type = types->currentIndex();
    seen.name = name->text();
    // The list starts at scale 1, so index 0 means 1 and index 4 means 5. The grid box asks the
    // opposite question from the option: ticked means no grid.
    seen.shown.scale = scale->currentIndex() + 1;
    seen.shown.grid = !noGrid->isChecked();
    seen.shown.crop = crop->isChecked();
    seen.shown.smooth = smooth->isChecked();
    // The type goes first because it decides whether the smooth box is enabled: the box is live
    // for PNG alone, and tick below passes over a disabled one. Chosen later, a wish for a smooth
    // PNG could be lost when the dialog opened on another type.
    chooseFileType(dialog, filter);
    if (choose) {
        scale->setFocus();
        // Each key press moves the list by one entry: from scale 1 to scale 5 takes four presses
        // of Down. The wanted scale must be in the list, since the loops end when its index is
        // reached. At most one of the two loops does anything.
        while (scale->currentIndex() < choose->scale - 1)
            QTest::keyClick(scale, Qt::Key_Down);
        while (scale->currentIndex() > choose->scale - 1)
            QTest::keyClick(scale, Qt::Key_Up);
        // A click on the box itself, at the left of its text.
        const auto tick = [](QCheckBox *box, bool on) {
            // A click toggles the box, so it is made only when the state differs from the one
            // wanted; otherwise a box remembered as ticked would be cleared.
            if (box->isEnabled() && box->isChecked() != on)
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
        };
        tick(noGrid, !choose->grid);
        tick(crop, choose->crop);
        tick(smooth, choose->smooth);
    }
    // Read after the type and choices are set and before the dialog closes, so the size belongs to
    // the picture about to be written and can be held against the file.
    seen.size = size->text();
    seen.smoothEnabled = smooth->isEnabled();
    if (typed.isEmpty()) {
        dialog->reject();
        return seen;
    }
    seen.answered = typeFileName(dialog, typed);
    return seen;
}

// A file that is missing or cannot be opened gives empty bytes, the same as an empty file. Callers
// compare the result with content they expect, so either case shows up as a failed comparison.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file holds the design's picture as the options ask: the PNG's pixels,
// the SVG's bytes, the PDF's page and the design it carries.
void checkWritten(const QString &path, PictureFormat format, const DesignData &design, const PictureOptions &o)
{
    // Each format is checked by making the expected result directly from the design and the
    // options. That shows the command handed on the right design and choices; whether the drawing
    // itself is right is left to the tests of the board and the steps.
    switch (format) {
    case PictureFormat::Png: {
        QImage img;
        QVERIFY2(img.load(path, "PNG"), qPrintable(path));
        // Images of different pixel formats compare as unequal even when they look alike, so both
        // sides are brought to RGB32 first.
        QCOMPARE(img.convertToFormat(QImage::Format_RGB32),
                 designImage(design, o).convertToFormat(QImage::Format_RGB32));
        return;
    }
    case PictureFormat::Svg: {
        QByteArray expected;
        QBuffer buffer(&expected);
        buffer.open(QIODevice::WriteOnly);
        writeDesignSvg(buffer, design, o);
        QCOMPARE(fileBytes(path), expected);
        return;
    }
    case PictureFormat::Pdf: {
        QString why;
        // The area is in twips, 20 to the point, so 4500 by 3000 at scale 1 makes a page of 225 by
        // 150 points, and at scale 2 one of 450 by 300. Comparing whole lists also checks that
        // there is exactly one page.
        QCOMPARE(pdfPageSizes(path, &why), (QList<QSizeF>{pictureArea(design, o).size() * o.scale / 20}));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        DesignData carried;
        QVERIFY(readDesignFile(path, carried));
        QCOMPARE(savedDesignBytes(carried), savedDesignBytes(design));
        return;
    }
    }
}

// The size the dialog shows ("900 × 600 ﾋﾟｸｾﾙ", "79.4 × 52.9 mm") against
// the file written: its pixels, or its size on the page.
void checkShownSize(const QString &shown, const QString &path, PictureFormat format)
{
    // Anchored at both ends, so a label with anything before or after the two numbers and the unit
    // fails to match and is reported as it stands.
    const QRegularExpression re(QStringLiteral("^([0-9.]+) × ([0-9.]+) (ﾋﾟｸｾﾙ|mm)$"));
    const auto m = re.match(shown);
    QVERIFY2(m.hasMatch(), qPrintable(shown));
    const QSizeF size(m.captured(1).toDouble(), m.captured(2).toDouble());
    QSizeF written;
    // The written size is brought to the label's unit: a PNG stays in pixels, an SVG counts 96
    // units to the inch and a PDF 72 points. An SVG 300 units wide and a PDF 225 points wide both
    // come to 79.375 mm.
    if (format == PictureFormat::Png) {
        QCOMPARE(m.captured(3), QStringLiteral("ﾋﾟｸｾﾙ"));
        written = QImage(path).size();
    } else if (format == PictureFormat::Svg) {
        const SvgDocument doc = readSvg(fileBytes(path));
        written = QSizeF(doc.root.value("width").toDouble(), doc.root.value("height").toDouble()) * 25.4 / 96;
    } else {
        written = pdfPageSizes(path).value(0) * 25.4 / 72;
    }
    // The label has one decimal, so it may be up to 0.05 off the true size; the extra 0.001 leaves
    // room for floating-point error. For example 79.375 mm shown as 79.4 is 0.025 off and passes.
    QVERIFY2(std::fabs(size.width() - written.width()) < 0.051 && std::fabs(size.height() - written.height()) < 0.051,
             qPrintable(shown + QStringLiteral(" for %1 x %2").arg(written.width()).arg(written.height())));
}
} // namespace

// Qt Test keeps the values of a data row as variants, so a type of the program's own must be
// declared to the meta-type system before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(DesignData)
Q_DECLARE_METATYPE(PictureOptions)

class TestExport : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup round each test function and round each row of its data, so
    // every row starts with a newly started program and an empty folder of its own.
    void init();
    void cleanup();

    void svgBoard_data();
    void svgBoard();
    void svgSteps_data();
    void svgSteps();
    void svgFollowsTheDrawingCalls_data();
    void svgFollowsTheDrawingCalls();
    void svgGroupsTheBoardAndEachLiveStep();
    void picturesCarryTheDesign_data();
    void picturesCarryTheDesign();
    void pngEqualsTheOpenedBoard_data();
    void pngEqualsTheOpenedBoard();
    void largerScales_data();
    void largerScales();
    void svgLooksLikeTheBoardInLibrsvg();
    void exportLeavesTheProgramAsItWas();
    void failedExportWritesNothing();
    void printsOneVectorPage();
    void painterSurfaceKeepsToTheBoard();
    void exportCommand_data();
    void exportCommand();
    void exportAsksThroughTheFileDialog_data();
    void exportAsksThroughTheFileDialog();
    void exportChoicesSurviveARestart();
    void exportChoicesReadAsTheSettingsFileIsRead_data();
    void exportChoicesReadAsTheSettingsFileIsRead();
    // Last of the tests that show the toolkit's file dialog: see there.
    void exportCommandReportsAFailure();
    void printCommand();
    void commandsNeedADesignWindow_data();
    void commandsNeedADesignWindow();
    void fileMenuHoldsExportAndPrintBeforeTheEnd();

private:
    // Null when the active child window is not a design, for instance the colour window, or when
    // there is none. The tests use it both to reach the design and to show that none is active.
    FOOK *activeDesign() { return qobject_cast<FOOK *>(activeChildContent()); }
    QString writeDesign(const DesignData &d, const QString &fileName);
    FOOK *openThroughMenu(const QString &path);
    // Triggers the item, running act inside the modal dialog it opens;
    // true when one opened. Any further dialog is closed and noted.
    bool triggerWithDialog(QAction *item, const std::function<void(QWidget *)> &act);

    // The program is reset before the folder in cleanup, because files that a test opened or wrote
    // lie in that folder while the program runs.
    std::unique_ptr<RunningProgram> program_;
    std::unique_ptr<QTemporaryDir> dir_;
    // What the hook set in init gives back for a file dialog; while it is unset, the hook returns
    // no file name.
    std::optional<QString> answer_;
    // Titles or names of dialogs that opened beyond those a test answers; cleanup fails the test
    // if any were noted.
    QStringList strayDialogs_;
};

void TestExport::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    answer_.reset();
    strayDialogs_.clear();
    program_ = std::make_unique<RunningProgram>();
    // The hook reads answer_ when a dialog is asked for, not when it is set here, so a test may
    // store the path just before it triggers a command. Tests that need the toolkit's own dialog
    // replace the hook with null, and the next init puts this one back.
    CommonDialog::setHook([this](CommonDialog::Mode, const CommonDialog &) { return answer_; });
    QVERIFY(activeDesign());
}

void TestExport::cleanup()
{
    // The check comes last because QVERIFY2 returns from the function when it fails: placed
    // earlier, it would leave the program running and the folder in place for the next test.
    program_.reset();
    dir_.reset();
    QVERIFY2(strayDialogs_.isEmpty(), qPrintable("a dialog nobody expected: " + strayDialogs_.join(", ")));
}

// Returns the path of the design file it wrote in the test's folder, or an empty string when the
// design could not be turned into bytes or the file not written in full. The QFile closes as the
// function returns, so the content is on disk before a caller opens it.
QString TestExport::writeDesign(const DesignData &d, const QString &fileName)
{
    QByteArray bytes;
    if (!writeDesignBytes(d, bytes))
        return QString();
    const QString path = dir_->filePath(fileName);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Opens a file as a user would, through the menu, with the file dialog answered by the hook.
// Success is judged by the active design changing: if the program refuses the file, the former
// window stays active and the result is null. The path stays in answer_ afterwards.
FOOK *TestExport::openThroughMenu(const QString &path)
{
    FOOK *before = activeDesign();
    answer_ = path;
    QAction *open = menuItem(QStringLiteral("ﾃﾞｻﾞｲﾝを開く(&O)"));
    if (!open)
        return nullptr;
    open->trigger();
    FOOK *now = activeDesign();
    return now != before ? now : nullptr;
}

// Passes strayDialogs_ along, so a second dialog, such as an unexpected question, does not block
// the run but is remembered until cleanup reports it.
bool TestExport::triggerWithDialog(QAction *item, const std::function<void(QWidget *)> &act)
{
    return runModal([item] { item->trigger(); }, act, &strayDialogs_);
}

void TestExport::svgBoard_data()
{
    QTest::addColumn<int>("background");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("hook");
    QTest::newRow("white") << 0 << "#ffffff"
                           << "#c0c0c0"
                           << "#000000";
    QTest::newRow("black") << 1 << "#000000"
                           << "#808080"
                           << "#c0c0c0";
    // A background word other than 0 or 1 must give the same three colours as white, so an odd
    // number in a file still opens to a readable board.
    QTest::newRow("foreign background word opens white") << 5 << "#ffffff"
                                                         << "#c0c0c0"
                                                         << "#000000";
}

void TestExport::svgBoard()
{
    QFETCH(int, background);
    QFETCH(QString, back);
    QFETCH(QString, grid);
    QFETCH(QString, hook);
    const SvgDocument doc = readSvg(designSvg(design(QStringLiteral("board"), int16_t(background), {})));
    QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));
    // The picture's coordinates are twips, 15 to the pixel, so 4500 by 3000 stands for the board
    // of 300 by 200 pixels.
    QCOMPARE(doc.root.value("viewBox"), QStringLiteral("0 0 4500 3000"));
    QCOMPARE(doc.title, QStringLiteral("board"));
    QCOMPARE(doc.names(), expandNames(QStringLiteral("rect line*48 line line path line line")));
    checkAttributes(doc.elements[0], "x=0;y=0;width=4500;height=3000;fill=" + back);
    // Nineteen rows, then twenty-nine columns, one grid unit (150 twips) apart.
    for (int i = 1; i <= 19; ++i)
        checkAttributes(doc.elements[std::size_t(i)],
                        QStringLiteral("x1=0;x2=4500;y1=%1;y2=%1;stroke-width=15;stroke=%2").arg(i * 150).arg(grid));
    // Element 0 is the background and 1 to 19 are the rows, so column j is element 19 + j, the
    // last one 48, and the hook starts at 49. Columns run from 150 to 4350; the board's edges at 0
    // and 4500 have no line.
    for (int j = 1; j <= 29; ++j)
        checkAttributes(doc.elements[std::size_t(19 + j)],
                        QStringLiteral("y1=0;y2=3000;x1=%1;x2=%1;stroke=%2").arg(j * 150).arg(grid));
    const auto &hookParts = doc.elements;
    checkAttributes(hookParts[49], "x1=1500;y1=1500;x2=3300;y2=1500;stroke-width=30;stroke=" + hook);
    checkAttributes(hookParts[50], "x1=3300;y1=1500;x2=3450;y2=1650;stroke=" + hook);
    // The bend: the left half of an ellipse 4 by 3 grid units, stroked inside.
    checkAttributes(hookParts[51], "fill=none;stroke-width=30;stroke=" + hook);
    // The path is one move and one arc. An arc's arguments are the two radii, the rotation, the
    // large-arc and sweep flags, and then the end point, so the first five are compared exactly
    // and the end point apart, with some play.
    const auto bend = readPath(hookParts[51].attr("d"));
    QCOMPARE(pathOps(bend), QStringLiteral("MA"));
    // Half of the 30 twip stroke is taken off each radius to keep the stroke inside: 4 × 150 - 15
    // = 585 and 3 × 150 - 15 = 435. The arc therefore starts at y 1515 and ends at 1515 + 2 × 435
    // = 2385. Sweep 0 takes it round by the left.
    QCOMPARE(QVector<double>(bend[1].args.begin(), bend[1].args.begin() + 5), (QVector<double>{585, 435, 0, 0, 0}));
    QVERIFY(std::fabs(bend[0].args[0] - 1500) < 1 && std::fabs(bend[0].args[1] - 1515) < 0.01);
    QVERIFY(std::fabs(bend[1].args[5] - 1500) < 2 && std::fabs(bend[1].args[6] - 2385) < 0.01);
    checkAttributes(hookParts[52], "x1=1500;y1=2400;x2=1875;y2=2400;stroke=" + hook);
    checkAttributes(hookParts[53], "x1=1650;y1=2325;x2=1800;y2=2400;stroke=" + hook);
}

void TestExport::svgSteps_data()
{
    // Each row gives a design and the elements its steps must add after the board's 54. An empty
    // first or last is not checked, and the attributes listed are just those the row is about.
    QTest::addColumn<DesignData>("d");
    QTest::addColumn<QString>("names"); // after the board's elements
    QTest::addColumn<QString>("first"); // attributes of the first step element
    QTest::addColumn<QString>("last");  // and of the last
    QTest::newRow("hackle") << design("h", 0, {kHackle}) << "line*22"
                            << "x1=2900;y1=1500;stroke=#8c4614;stroke-width=15"
                            << "x1=3200;y1=1500;stroke=#8c4614";
    QTest::newRow("oval body") << design("o", 0, {kOval}) << "ellipse"
                               << "cx=2000;cy=1500;rx=400;ry=102;fill=#00a000;stroke=#00a000"
                               << "";
    QTest::newRow("body flat on the right") << design("r", 0, {kFlatRight}) << "path"
                                            << "fill=#c80000;stroke=#c80000"
                                            << "";
    QTest::newRow("body flat on the left") << design("l", 1, {kFlatLeft}) << "path"
                                           << "fill=#0000c8;stroke=#0000c8"
                                           << "";
    QTest::newRow("box body on a new board is filled in its colour")
        << design("b", 0, {kBox}) << "rect"
        << "x=2400;y=1418;width=500;height=164;fill=#c800c8;stroke=#c800c8"
        << "";
    // The fill colour is state kept by the drawing surface. Here the oval and the flat body have
    // set it before the box comes, so a box drawn without setting its own colour would come out in
    // theirs instead of #c800c8.
    QTest::newRow("box body after ovals is filled in its colour")
        << design("ob", 1, {kOval, kFlatLeft, kBox}) << "ellipse path rect"
        << "fill=#00a000"
        << "fill=#c800c8;stroke=#c800c8";
    QTest::newRow("straight tail to the left") << design("t0", 0, {tail(0)}) << "line*5"
                                               << "x1=1500;y1=1500;x2=0;y2=1200;stroke=#e6c800"
                                               << "x1=1500;y1=1500;x2=0;y2=1800";
    QTest::newRow("curved tail to the left") << design("t1", 0, {tail(1)}) << "line*125"
                                             << "x1=1561;stroke=#e6c800"
                                             << "";
    QTest::newRow("straight tail to the right") << design("t2", 1, {tail(2)}) << "line*5"
                                                << "x1=1500;x2=3000;y2=1200"
                                                << "x2=3000;y2=1800";
    QTest::newRow("curved tail to the right") << design("t3", 0, {tail(3)}) << "line*120"
                                              << "x1=1441"
                                              << "";
    // No names means that no element may follow the board's. First and last have to be empty here
    // as well, since there is no first or last element to look at.
    QTest::newRow("deleted and unknown steps draw nothing") << design("x", 0, {kDeleted, kStrange}) << ""
                                                            << ""
                                                            << "";
    // The counts add up to 281 elements: 1 + 22 + 1 + 2 for the bodies and the hackle, then 5 +
    // 125 + 5 + 120 for the four tails. The deleted and unknown steps in the set add nothing.
    QTest::newRow("every kind") << design("all", 0, everyKind())
                                << "rect line*22 ellipse path path line*5 line*125 line*5 line*120"
                                << "fill=#c800c8"
                                << "x1=2821;x2=2881";
}

void TestExport::svgSteps()
{
    QFETCH(DesignData, d);
    QFETCH(QString, names);
    QFETCH(QString, first);
    QFETCH(QString, last);
    // Through a design file that the program wrote, as the renderer reads it.
    const QString path = writeDesign(d, QStringLiteral("steps.qrw"));
    QVERIFY(!path.isEmpty());
    DesignData read;
    QVERIFY(readDesignFile(path, read));
    const SvgDocument doc = readSvg(designSvg(read));
    QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));
    QCOMPARE(doc.title, d.name);
    // Guards the slice below: with fewer than 54 elements, begin() + kBoardElements would run past
    // the end of the vector.
    QVERIFY(int(doc.elements.size()) >= kBoardElements);
    const std::vector<SvgElement> steps(doc.elements.begin() + kBoardElements, doc.elements.end());
    QStringList got;
    for (const SvgElement &e : steps)
        got << e.name;
    // Must stay before the attribute checks: a mismatch returns here, so front() and back() are
    // reached with the number of elements the row expects.
    QCOMPARE(got.join(' '), expandNames(names));
    if (!first.isEmpty())
        checkAttributes(steps.front(), first);
    if (!last.isEmpty())
        checkAttributes(steps.back(), last);
}

// Both backgrounds are run because the order of the drawing calls depends on them: a new
// background starts the picture again, which the test follows through setBackColor.
void TestExport::svgFollowsTheDrawingCalls_data()
{
    QTest::addColumn<DesignData>("d");
    QTest::newRow("white") << design("w", 0, everyKind());
    QTest::newRow("black") << design("k", 1, everyKind());
}

void TestExport::svgFollowsTheDrawingCalls()
{
    // One element per drawing call, in the order of the calls, whatever the
    // renderers ask for.
    QFETCH(DesignData, d);
    // The same design is drawn twice, once into a list of calls and once as SVG, and the two are
    // walked side by side. Setters change the state kept below; every other call must match the
    // next element.
    RecordingSurface calls(kBoardWidthTwips, kBoardHeightTwips);
    renderDesign(calls, d);
    const SvgDocument doc = readSvg(designSvg(d));
    std::size_t e = 0;
    // Pen width, fill colour and fill style as they stand before the first setter is met. An
    // element carries the state in force when it was drawn, so the state has to be followed call
    // by call.
    int width = 1;
    double fillColour = 0;
    int fillStyle = FillStyles::Transparent;
    // The allowance of 0.0005 admits a coordinate rounded to three decimals, as when 1500.3333 is
    // written 1500.333; the relative part covers the error of large numbers.
    const auto near = [](const SvgElement &el, const char *key, double v) {
        return std::fabs(el.number(key) - v) <= 0.0005 + 1e-9 * std::fabs(v);
    };
    for (const SurfaceCall &c : calls.calls) {
        if (c.name == "setDrawWidth") {
            width = int(c.args[0]);
            continue;
        }
        if (c.name == "setFillColor") {
            fillColour = c.args[0];
            continue;
        }
        if (c.name == "setFillStyle") {
            fillStyle = int(c.args[0]);
            continue;
        }
        if (c.name == "setBackColor") {
            // Whatever was drawn before a change of background is covered by it, and the SVG is
            // expected not to hold it. So the count goes back to 0, the background is compared as
            // element 0, and the next figure is element 1.
            e = 0; // the picture starts again
            QCOMPARE(doc.elements[0].attr("fill"), SvgSurface::colourText(c.args[0]));
            ++e;
            continue;
        }
        // The remaining setters, such as the draw mode, leave no element of their own. This test
        // has to follow the four setters handled above, whose names begin the same way.
        if (c.name.startsWith("set"))
            continue;
        QVERIFY2(e < doc.elements.size(), qPrintable(c.toString()));
        const SvgElement &el = doc.elements[e++];
        const QString where = c.toString() + " -> " + el.name;
        // In the group of the same figures: the grid, the hook, or a step
        // numbered as the live steps go, with its element's kind.
        QVERIFY2((el.group < 0) == (c.group < 0),
                 qPrintable(where + QString(" %1 %2 at %3").arg(el.group).arg(c.group).arg(e)));
        // A step number of 0 marks a group that is not a step, such as the grid or the hook; such
        // a group must have no data-step, which reads as an empty string here.
        if (c.group >= 0) {
            const RecordingSurface::Group &want = calls.groups[std::size_t(c.group)];
            const SvgGroup &got = doc.groups[std::size_t(el.group)];
            QCOMPARE(got.attr("id"), want.id);
            QCOMPARE(got.attr("class"), want.className);
            QCOMPARE(got.attr("data-kind"), want.kind);
            QCOMPARE(got.attr("data-step"), want.step ? QString::number(want.step) : QString());
        }
        // The colour stands after the coordinates: Line and LineBox have four of them, so it is
        // argument 4, while the circle calls have a centre and a radius, so it is argument 3.
        QCOMPARE(el.attr("stroke"), SvgSurface::colourText(c.args[c.name == "Line" || c.name == "LineBox" ? 4 : 3]));
        // Pen widths are in pixels and the picture in twips: width 2 gives 30, and a width of 0
        // counts as 1 and gives 15.
        QCOMPARE(el.number("stroke-width"), 15.0 * std::max(1, width));
        if (c.name == "Line") {
            QCOMPARE(el.name, QStringLiteral("line"));
            QVERIFY2(near(el, "x1", c.args[0]) && near(el, "y1", c.args[1]) && near(el, "x2", c.args[2])
                         && near(el, "y2", c.args[3]),
                     qPrintable(where));
        } else if (c.name == "LineBox") {
            QCOMPARE(el.name, QStringLiteral("rect"));
            QCOMPARE(el.attr("fill"), fillStyle == FillStyles::Solid ? SvgSurface::colourText(fillColour) : "none");
        } else if (c.name == "Circle") {
            QCOMPARE(el.name, QStringLiteral("ellipse"));
            QVERIFY2(near(el, "cx", c.args[0]) && near(el, "cy", c.args[1]), qPrintable(where));
        } else {
            QCOMPARE(el.name, QStringLiteral("path"));
            // Among the arc calls only one whose arguments 4 and 5 are both negative is closed and
            // takes the fill. Any other arc must have no fill, even while the fill style is solid,
            // or the hook's open bend could come out as a filled shape.
            const bool pie = c.args[4] < 0 && c.args[5] < 0;
            QCOMPARE(el.attr("fill"),
                     pie && fillStyle == FillStyles::Solid ? SvgSurface::colourText(fillColour) : "none");
        }
    }
    // The loop shows that each call has its element; this shows that no element is left over. The
    // line after it makes sure that steps were drawn at all and that it was not just the empty
    // board that agreed.
    QCOMPARE(e, doc.elements.size());
    QVERIFY(e > std::size_t(kBoardElements));
}

void TestExport::svgGroupsTheBoardAndEachLiveStep()
{
    // A drawing program's handles: the background, the grid, the hook, and
    // each live step numbered in order; deleted and unknown steps have none.
    const SvgDocument doc = readSvg(designSvg(design("groups", 0, everyKind())));
    QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));
    QCOMPARE(doc.elements.front().attr("id"), QStringLiteral("background"));
    QCOMPARE(doc.elements.front().group, -1);
    QStringList got;
    // Grid and hook have an id and are listed with the number of their elements; step groups have
    // none and are listed by class, number and kind. The numbers run from 1 to 9 without a gap,
    // although the set also holds steps that draw nothing.
    for (const SvgGroup &g : doc.groups)
        got << (g.attr("id").isEmpty() ? g.attr("class") + ":" + g.attr("data-step") + ":" + g.attr("data-kind")
                                       : g.attr("id") + ":" + QString::number(g.count));
    QCOMPARE(got, (QStringList{"grid:48", "hook:5", "step:1:body", "step:2:hackle", "step:3:body", "step:4:body",
                               "step:5:body", "step:6:tail", "step:7:tail", "step:8:tail", "step:9:tail"}));
    // Groups stand side by side, none inside another, so that each step can be picked up by
    // itself.
    QVERIFY(!doc.nested);
}

void TestExport::picturesCarryTheDesign_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("png") << "shared.png";
    QTest::newRow("svg") << "shared.svg";
}

void TestExport::picturesCarryTheDesign()
{
    // The picture opens again as the design, byte for byte as saving writes
    // it: live steps only, the background kept.
    QFETCH(QString, file);
    const DesignData d = design(QStringLiteral("ﾏｰﾁﾌﾞﾗｳﾝ"), 1, everyKind());
    const QString path = dir_->filePath(file);
    QString why;
    // The PNG is written at scale 2 to show that the design it carries does not depend on the size
    // of the picture.
    const bool written = file.endsWith("png") ? exportPng(path, d, 2, &why) : exportSvg(path, d, &why);
    QVERIFY2(written, qPrintable(why));
    DesignData opened;
    QVERIFY(readDesignFile(path, opened));
    QCOMPARE(opened.name, d.name);
    QCOMPARE(int(opened.background), 1);
    // One step fewer than was put in: the deleted one is dropped. The step of unknown kind draws
    // nothing but is kept, as saving a design keeps it.
    QCOMPARE(int(opened.steps.size()), int(everyKind().size()) - 1);
    QByteArray saved;
    // The expected bytes are made without the export: the deleted steps are taken out by hand and
    // the rest is written as a design file. Comparing bytes covers every field of every step, not
    // just the few checked above.
    DesignData live = d;
    live.steps.erase(
        std::remove_if(live.steps.begin(), live.steps.end(), [](const STEPREC &r) { return isDeletedKind(r.KIND); }),
        live.steps.end());
    QVERIFY(writeDesignBytes(live, saved));
    QCOMPARE(savedDesignBytes(opened), saved);
}

void TestExport::pngEqualsTheOpenedBoard_data()
{
    QTest::addColumn<DesignData>("d");
    QTest::newRow("empty white") << design(QString(), 0, {});
    QTest::newRow("empty black") << design(QStringLiteral("黒"), 1, {});
    QTest::newRow("hackle") << design("h", 0, {kHackle});
    QTest::newRow("bodies") << design("b", 0, {kOval, kFlatRight, kFlatLeft, kBox});
    QTest::newRow("tails on black") << design("t", 1, {tail(0), tail(1), tail(2), tail(3)});
    // Opening a black design draws its steps twice; the box drawn first gets
    // the oval's colour the second time.
    QTest::newRow("box before an oval on black") << design("bo", 1, {kBox, kOval});
    // The pair differs in background alone. The white one fixes the simple case, in which the
    // steps are drawn once and the box keeps its own colour.
    QTest::newRow("box before an oval on white") << design("bo", 0, {kBox, kOval});
    QTest::newRow("every kind on black") << design("all", 1, everyKind());
}

void TestExport::pngEqualsTheOpenedBoard()
{
    QFETCH(DesignData, d);
    const QString path = writeDesign(d, QStringLiteral("open.qrw"));
    QVERIFY(!path.isEmpty());
    // The board is taken from a window that opened the file through the menu, so the comparison is
    // with what a user sees and not with a second run of the renderer.
    FOOK *opened = openThroughMenu(path);
    QVERIFY(opened);
    QVERIFY(program_->messages.empty());
    const QImage board = opened->Picture1->image().convertToFormat(QImage::Format_RGB32);
    // 4500 by 3000 twips at 15 to the pixel.
    QCOMPARE(board.size(), QSize(300, 200));

    const QString png = dir_->filePath(QStringLiteral("open.png"));
    QVERIFY(exportPng(png, d, 1));
    QImage written;
    QVERIFY(written.load(png, "PNG"));
    QCOMPARE(written.convertToFormat(QImage::Format_RGB32), board);
    // The window's own design, as the export command takes it, gives the same.
    QCOMPARE(designImage(windowDesign(*opened), 1).convertToFormat(QImage::Format_RGB32), board);
}

void TestExport::largerScales_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("2x") << 2;
    QTest::newRow("4x") << 4;
}

void TestExport::largerScales()
{
    QFETCH(int, scale);
    const DesignData d = design("s", 0, everyKind());
    const QString png = dir_->filePath(QStringLiteral("big.png"));
    QVERIFY(exportPng(png, d, scale));
    QImage big;
    QVERIFY(big.load(png, "PNG"));
    QCOMPARE(big.size(), QSize(300 * scale, 200 * scale));
    // Each pixel of the 1x board shows up in its block of the larger one:
    // the same figures, drawn finer rather than blown up.
    const QImage small = designImage(d, 1).convertToFormat(QImage::Format_RGB32);
    big = big.convertToFormat(QImage::Format_RGB32);
    int found = 0, blocksWithDetail = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            // seen tells that the small picture's colour occurs somewhere in the block of scale ×
            // scale pixels; mixed tells that the block holds more than one colour. At scale 2 a
            // block has 4 pixels, at scale 4 it has 16.
            bool seen = false, mixed = false;
            const QRgb first = big.pixel(x * scale, y * scale);
            for (int j = 0; j < scale; ++j)
                for (int i = 0; i < scale; ++i) {
                    const QRgb p = big.pixel(x * scale + i, y * scale + j);
                    seen = seen || p == small.pixel(x, y);
                    mixed = mixed || p != first;
                }
            found += seen;
            blocksWithDetail += mixed;
        }
    // At least 95 in 100 blocks, more than 57000 of 60000, must contain their small pixel. The
    // rest is left for thin lines that fall on a neighbouring block at the finer scale.
    QVERIFY2(found > 300 * 200 * 95 / 100, qPrintable(QString::number(found)));
    // A picture merely blown up would have blocks of one colour each and a count of 0, so this is
    // what tells finer drawing from enlargement.
    QVERIFY(blocksWithDetail > 500);
}

void TestExport::svgLooksLikeTheBoardInLibrsvg()
{
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (rsvg.isEmpty())
        QSKIP("rsvg-convert is not installed (package librsvg2-bin)");
    for (int16_t background : {int16_t(0), int16_t(1)}) {
        // The name holds characters that have a meaning in XML. Left as they are in the title they
        // would break the document, and the converter would fail instead of drawing it.
        const DesignData d = design(QStringLiteral("fly <&> \"x\""), background, everyKind());
        const QString svg = dir_->filePath(QStringLiteral("fly.svg"));
        const QString png = dir_->filePath(QStringLiteral("fly-rsvg.png"));
        QVERIFY(exportSvg(svg, d));
        QProcess p;
        // The width and height are asked for outright, so the result has the board's 300 by 200
        // pixels whatever size the SVG states for itself.
        p.start(rsvg, {QStringLiteral("-w"), QStringLiteral("300"), QStringLiteral("-h"), QStringLiteral("200"),
                       QStringLiteral("-o"), png, svg});
        QVERIFY(p.waitForFinished(30000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QImage drawn;
        QVERIFY(drawn.load(png));
        QCOMPARE(drawn.size(), QSize(300, 200));
        const QImage painted = halfSize(drawn);
        // Two renderers place and soften thin lines differently, so both pictures are halved and a
        // number of differing pixels is allowed: 150 × 100 / 25 = 600 of 15000, or 4 in 100.
        const int strong = differingPixels(halfSize(designImage(d, 1)), painted, 64);
        QVERIFY2(strong < 150 * 100 / 25, qPrintable(QString::number(strong)));
        // The same board without its steps is much further off.
        const int bare = differingPixels(halfSize(designImage(design("o", background, {}), 1)), painted, 64);
        // Without this, a converter that drew the board but no steps might still stay under the
        // limit. With 200 differing pixels for the true design, the bare board must differ in more
        // than 400.
        QVERIFY2(bare > 2 * strong, qPrintable(QString::number(bare) + " / " + QString::number(strong)));
    }
}

void TestExport::exportLeavesTheProgramAsItWas()
{
    // Two designs open, the second one active, so that a render that leaves
    // anything of its own in the slots, the table or CURDESIGN is seen.
    FOOK *first = activeDesign();
    // The first design gets steps of its own, so that a render writing to the wrong slot would
    // disturb something that can be noticed.
    putSteps(CURDESIGN, {kBox, tail(2)});
    menuItem(QStringLiteral("新規ﾃﾞｻﾞｲﾝ(&N)"))->trigger();
    FOOK *fook = activeDesign();
    QVERIFY(fook && fook != first);
    QCOMPARE(int(CURDESIGN), 1);
    putSteps(CURDESIGN, {kHackle, kOval, tail(1)});
    // putSteps fills the table; painting the board and redrawing the steps bring the window and
    // its list in line with it before both are remembered for comparison.
    fook->paintBoard();
    REDRAWSTEPS(fook->canvas());
    const QImage board = fook->Picture1->image().copy();
    const int listed = fook->ListCount();
    const int selected = fook->ListIndex();
    // Values no board painting would leave.
    DRAWRGB = {1, 2, 3};
    HACKLEANGLE = 17;
    HACKLEPITCH = 9;
    BODYSHAPE = 2;
    TAILSTYLE = 3;
    TAILCOUNT = 11;
    TAILLENGTH = 77;
    TAILUPPER = 12;
    TAILLOWER = 13;
    // These are one off from the usual grid unit of 150 and board of 4500 by 3000. Had they been
    // left at the usual values, a render that set them again would go unnoticed.
    GRIDUNIT = 149;
    CANVASSIZE = {4499, 2999};
    SHANKX = 9.5;
    SHANKY = 9.25;
    BENDY = 12.5;
    SHANKLEN = 11;
    DRAGX1 = 101;
    DRAGY1 = 102;
    DRAGX2 = 103;
    DRAGY2 = 104;
    // Taken after the odd values are set and before anything is exported. Reading the window's
    // design comes after it too, so that step must leave the shared variables alone as well.
    const SharedSnapshot before = takeSnapshot();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir_->filePath(QStringLiteral("keep.pdf")));
    // Paper, SVG and PNG run one after the other against a single pair of snapshots. The SVG is of
    // a design that is in no window, with a black background, so traces of it would differ from
    // what is open.
    QVERIFY(printDesign(printer, windowDesign(*fook)));
    QVERIFY(exportSvg(dir_->filePath(QStringLiteral("keep.svg")), design("k", 1, everyKind())));
    QVERIFY(exportPng(dir_->filePath(QStringLiteral("keep.png")), windowDesign(*fook), 2));

    const SharedSnapshot after = takeSnapshot();
    QVERIFY2(after == before, qPrintable(differingVariables(after, before)));
    // The window itself: its board and its list are untouched.
    QCOMPARE(fook->Picture1->image(), board);
    QCOMPARE(fook->ListCount(), listed);
    QCOMPARE(fook->ListIndex(), selected);
}

void TestExport::failedExportWritesNothing()
{
    const DesignData d = design("f", 0, {kHackle});
    QString why;
    // The folder "missing" is not there, so the file cannot be created; the export must return
    // false and give a reason.
    QVERIFY(!exportPng(dir_->filePath(QStringLiteral("missing/x.png")), d, 1, &why));
    QVERIFY(!why.isEmpty());
    why.clear();
    QVERIFY(!exportSvg(dir_->filePath(QStringLiteral("missing/x.svg")), d, &why));
    QVERIFY(!why.isEmpty());
    // A folder in the way stays a folder.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("taken.png")));
    QVERIFY(!exportPng(dir_->filePath(QStringLiteral("taken.png")), d, 1));
    QVERIFY(QFileInfo(dir_->filePath(QStringLiteral("taken.png"))).isDir());
    // A scale outside 1 to 8 is refused before anything is written, in every format.
    for (const PictureFormat format : {PictureFormat::Png, PictureFormat::Svg, PictureFormat::Pdf})
        for (const int scale : {0, 9, -1}) {
            const QString odd = dir_->filePath(QStringLiteral("odd.") + pictureSuffix(format));
            PictureOptions options;
            options.scale = scale;
            why.clear();
            QVERIFY(!exportPicture(odd, format, d, options, &why));
            QVERIFY(!why.isEmpty());
            QVERIFY(!QFileInfo::exists(odd));
        }
    // Hidden files are listed too, so a temporary file left behind by a failed export would be
    // found. The folder taken.png does not count, as the filter asks for files.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestExport::printsOneVectorPage()
{
    const QString pdf = dir_->filePath(QStringLiteral("print.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The page is set outright, because the default paper of a printer object depends on the
    // system, and the MediaBox check below needs the 595 points of A4's width.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QVERIFY(printDesign(printer, design(QStringLiteral("ﾊﾟｰﾏｰﾍﾞﾙ"), 0, everyKind())));
    QCOMPARE(pdfText(pdf).trimmed(), QStringLiteral("ﾊﾟｰﾏｰﾍﾞﾙ"));

    const QByteArray bytes = fileBytes(pdf);
    QVERIFY(bytes.startsWith("%PDF-"));
    QCOMPARE(pdfPageCount(bytes), 1);
    QVERIFY(bytes.contains("/MediaBox [0 0 595"));
    // Sharp on paper: no picture in the file, and small enough that it holds
    // figures rather than a bitmap of the board.
    QVERIFY(!bytes.contains("/Subtype /Image"));
    QVERIFY2(bytes.size() < 200 * 1024, qPrintable(QString::number(bytes.size())));
    int moves = 0, lines = 0, curves = 0, strokes = 0, fills = 0;
    // Counts the drawing operators in the page's content: m starts a path, l adds a line, c a
    // curve, S strokes, and f, B and their starred forms fill.
    for (const QByteArray &s : pdfStreams(bytes)) {
        moves += countOperator(s, "m");
        lines += countOperator(s, "l");
        curves += countOperator(s, "c");
        strokes += countOperator(s, "S");
        fills += countOperator(s, "f") + countOperator(s, "B") + countOperator(s, "f*") + countOperator(s, "B*");
    }
    // The grid and the fibres are hundreds of segments; the bend and the
    // bodies are curves.
    QVERIFY2(moves >= 48 + 22 + 250, qPrintable(QString::number(moves)));
    // 48 grid lines, 22 of the hackle and 250 for the tails, which draw 5 + 125 + 5 + 120 = 255.
    // The same floor for moves shows that the fibres are separate segments and not one long path.
    QVERIFY2(lines >= 48 + 22 + 250, qPrintable(QString::number(lines)));
    QVERIFY2(curves >= 4, qPrintable(QString::number(curves)));
    QVERIFY(strokes > 0);
    QVERIFY(fills > 0);
}

void TestExport::painterSurfaceKeepsToTheBoard()
{
    // The printer's surface on an image: the board's figures at the place and
    // scale the painter gives, and nothing outside the board.
    QImage page(400, 300, QImage::Format_RGB32);
    // A colour the board does not use for its ground, grid or hook, so the last loop can tell a
    // pixel that was painted over from one left alone.
    page.fill(Qt::magenta);
    const DesignData d = design("p", 1, everyKind());
    QPainter p(&page);
    // Drawing is in twips, so the painter brings 15 of them to one pixel and moves the board to
    // (50, 50). It then covers x 50 to 349 and y 50 to 249 of the page, with a margin of 50 pixels
    // on each side.
    p.translate(50, 50);
    p.scale(1.0 / 15, 1.0 / 15);
    PainterSurface board(p, kBoardWidthTwips, kBoardHeightTwips);
    renderDesign(board, d);
    // A drag outline is never printed.
    board.setDrawMode(DrawModes::Invert);
    // A box round the whole board, drawn in invert mode before the comparison, so that it would
    // count as a difference if it appeared. The mode is then put back, because the figures below
    // have to be drawn.
    board.LineBox(0, 0, 4500, 3000, 0);
    board.setDrawMode(DrawModes::CopyPen);
    // Thin pens fall half a pixel off the board's, which centres them on pixels.
    const QImage inside = halfSize(page.copy(50, 50, 300, 200));
    const int strong = differingPixels(inside, halfSize(designImage(d, 1)), 64);
    const int bare = differingPixels(inside, halfSize(designImage(design("p", 1, {}), 1)), 64);
    // The same two limits as in the comparison with the SVG converter: fewer than 600 of the 15000
    // halved pixels may differ, and the board without steps must be more than twice as far off.
    QVERIFY2(strong < 150 * 100 / 25 && bare > 2 * strong, qPrintable(QString::number(strong)));
    // Figures past the edge are cut off there.
    board.setDrawWidth(3);
    board.Line(-3000, -3000, 9000, 9000, rgbColour(255, 255, 255));
    // The line begins 200 pixels outside the board's corner and the circle reaches 2000 / 15 = 133
    // pixels past it, both beyond the 50 pixel margin, so missing clipping would mark the page up
    // to its edge.
    board.Circle(0, 0, 2000, rgbColour(255, 255, 255));
    p.end();
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (x < 50 || x >= 350 || y < 50 || y >= 250)
                QCOMPARE(page.pixelColor(x, y), QColor(Qt::magenta));
    QCOMPARE(page.pixelColor(150, 150), QColor(Qt::white)); // on the diagonal, inside
}

void TestExport::exportCommand_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<PictureOptions>("chosen");
    QTest::addColumn<int>("drawn"); // the format written: the typed suffix's, else the type's (-1)
    // The arguments of pictureOptions are scale, grid, crop and smooth, in that order; what a row
    // leaves out keeps the plain export's value.
    QTest::newRow("PNG as it is") << 0 << "fly.png"
                                  << "fly.png" << pictureOptions(1) << -1;
    QTest::newRow("PNG three times and smooth, no suffix typed")
        << 0 << "fly"
        << "fly.png" << pictureOptions(3, true, false, true) << -1;
    QTest::newRow("PNG eight times, cropped, without grid") << 0 << "fly8.png"
                                                            << "fly8.png" << pictureOptions(8, false, true) << -1;
    QTest::newRow("SVG, no suffix typed") << 1 << "fly"
                                          << "fly.svg" << pictureOptions(1) << -1;
    QTest::newRow("SVG twice, cropped") << 1 << "c.svg"
                                        << "c.svg" << pictureOptions(2, true, true) << -1;
    QTest::newRow("PDF, no suffix typed") << 2 << "fly"
                                          << "fly.pdf" << pictureOptions(1) << -1;
    QTest::newRow("PDF five times, without grid, cropped") << 2 << "p.pdf"
                                                           << "p.pdf" << pictureOptions(5, false, true) << -1;
    // What the name says wins over the type left chosen.
    QTest::newRow("PNG type, an SVG named") << 0 << "named.svg"
                                            << "named.svg" << pictureOptions(1) << 1;
    // The suffix is recognised in any case, and the name is kept as typed: no second suffix is
    // added.
    QTest::newRow("SVG type, a PDF named in capitals") << 1 << "named.PDF"
                                                       << "named.PDF" << pictureOptions(2) << 2;
    // An unknown suffix does not choose a format, so the type's does, and the name stays "fly.v2".
    // The format is given as 2 and not as -1, which also leaves out the check of the size shown.
    QTest::newRow("PDF type, another suffix") << 2 << "fly.v2"
                                              << "fly.v2" << pictureOptions(1) << 2;
}

void TestExport::exportCommand()
{
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(PictureOptions, chosen);
    QFETCH(int, drawn);
    const PictureFormat format = PictureFormat(drawn < 0 ? filter : drawn);
    // init sets the hook again for the next test, so it need not be put back here.
    CommonDialog::setHook(nullptr); // the toolkit's own dialog, answered as the user does
    FOOK *fook = activeDesign();
    putSteps(CURDESIGN, {kHackle, kOval});
    fook->Text1->setText(QStringLiteral("Royal <Coachman>"));
    QTest::mouseClick(fook->Option1[1], Qt::LeftButton);
    // Taken before the command runs, as the design the file must hold: the steps, the typed name
    // and the black background chosen by the click.
    const DesignData shown = windowDesign(*fook);

    QStringList filters;
    QString title;
    DialogSeen seen;
    QVERIFY(menuItem(kExportItem));
    // Runs inside the modal dialog. A dialog of another kind is closed, so that the command
    // returns and the test fails on seen.answered instead of hanging.
    QVERIFY(triggerWithDialog(menuItem(kExportItem), [&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog) {
            w->close();
            return;
        }
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        // The rows type bare names, so the dialog has to stand in the test's own folder for the
        // file to land there.
        dialog->setDirectory(dir_->path());
        seen = answerFileDialog(dialog, filter, typed, chosen);
    }));
    QVERIFY(seen.answered);
    QVERIFY(program_->messages.empty());
    QCOMPARE(title, QStringLiteral("ﾃﾞｻﾞｲﾝの画像出力"));
    QCOMPARE(filters, (QStringList{QStringLiteral("PNG 画像 (*.png)"), QStringLiteral("SVG 画像 (*.svg)"),
                                   QStringLiteral("PDF 文書 (*.pdf)")}));
    // A fresh settings file: the plain export first.
    QCOMPARE(seen.type, 0);
    QCOMPARE(seen.shown.scale, 1);
    QVERIFY(seen.shown.grid && !seen.shown.crop && !seen.shown.smooth);
    // Only a PNG is drawn smooth or not; vector pictures are smooth in their viewers.
    QCOMPARE(seen.smoothEnabled, filter == int(PictureFormat::Png));
    // Exactly one file under the expected name: this catches a missing or doubled suffix as well
    // as anything left over beside the picture.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{written});
    const QString path = dir_->filePath(written);
    checkWritten(path, format, shown, chosen);
    if (drawn < 0) // the size shown is the chosen type's
        checkShownSize(seen.size, path, format);
    if (format == PictureFormat::Svg) {
        const SvgDocument doc = readSvg(fileBytes(path));
        QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));
        QCOMPARE(doc.title, QStringLiteral("Royal <Coachman>"));
        QCOMPARE(doc.elements[0].attr("fill"), QStringLiteral("#000000"));
    } else if (format == PictureFormat::Png && chosen.scale == 1 && !chosen.smooth && chosen.grid && !chosen.crop) {
        // The plain export must also equal the board in the window, which ties the command to what
        // the user sees and not just to the renderer that checkWritten uses.
        QImage img;
        QVERIFY(img.load(path, "PNG"));
        QCOMPARE(img.convertToFormat(QImage::Format_RGB32),
                 fook->Picture1->image().convertToFormat(QImage::Format_RGB32));
    }
}

void TestExport::exportCommandReportsAFailure()
{
    // A folder where no one, root included, can create a file. The toolkit's
    // dialogs go back to the last folder one showed, and some files there
    // block whoever reads them: no later test shows the dialog.
    if (!QFileInfo(QStringLiteral("/proc/self")).exists())
        QSKIP("needs /proc");
    const QString target = QStringLiteral("/proc/fly.png");
    // The toolkit keeps that last folder in its own settings, which on
    // Windows (the registry) every test shares, at once and in later runs:
    // the folder kept before is put back, whatever the checks find.
    struct KeptFolder {
        QSettings toolkit{QSettings::UserScope, QStringLiteral("QtProject")};
        const QString key = QStringLiteral("FileDialog/lastVisited");
        // Members are initialised in the order they are declared, and this one reads through
        // toolkit and key, so it has to come after both.
        const QVariant before = toolkit.value(key);
        ~KeptFolder()
        {
            // An invalid value means that the setting was not there; it is then removed again,
            // since writing an empty value would leave an entry that did not exist before.
            if (before.isValid())
                toolkit.setValue(key, before);
            else
                toolkit.remove(key);
        }
    } kept;
    CommonDialog::setHook(nullptr);
    QVERIFY(menuItem(kExportItem));
    QVERIFY(triggerWithDialog(menuItem(kExportItem), [&](QWidget *w) {
        if (auto *dialog = qobject_cast<QFileDialog *>(w)) {
            // The full path takes the dialog out of the test's folder. The result is not looked
            // at, because the failure has to show as a message from the program.
            answerFileDialog(dialog, 0, target);
        } else {
            w->close();
        }
    }));
    // One message and no more, naming the file that could not be written; the test's own folder
    // must have stayed empty.
    QCOMPARE(int(program_->messages.size()), 1);
    QVERIFY2(program_->messages[0].text.contains(target), qPrintable(program_->messages[0].text));
    QCOMPARE(program_->messages[0].style, 16);
    QCOMPARE(program_->messages[0].title, QStringLiteral("ﾃﾞｻﾞｲﾝの画像出力"));
    QVERIFY(QDir(dir_->path()).isEmpty());
}

void TestExport::exportAsksThroughTheFileDialog_data()
{
    // These count from 1, as the program's dialog does, while the file type list in exportCommand
    // counts from 0: here 2 is SVG, there 1 is.
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("first type") << 1 << "a.png"
                                << "a.png";
    QTest::newRow("SVG, no suffix") << 2 << "c"
                                    << "c.svg";
    QTest::newRow("PDF, no suffix") << 3 << "d"
                                    << "d.pdf";
}

void TestExport::exportAsksThroughTheFileDialog()
{
    // The command asks the program's own file dialog: a save dialog of the
    // export's title, its three types and its choices, starting at the PNG
    // beside the design's file; the type chosen decides the format.
    QFETCH(int, filterIndex);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    const QString path = writeDesign(design("seam", 0, {kHackle, tail(3)}), QStringLiteral("seam.qrw"));
    FOOK *opened = openThroughMenu(path);
    QVERIFY(opened);
    std::optional<CommonDialog> seen;
    // The picture goes to a folder of its own, so the listing shows the exported file alone and
    // not the design file beside which the dialog starts.
    const QString out = QDir(dir_->path()).filePath(QStringLiteral("out"));
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("out")));
    CommonDialog::setHook([&](CommonDialog::Mode mode, CommonDialog &d) -> std::optional<QString> {
        if (mode != CommonDialog::Mode::Save)
            return std::nullopt;
        // Copied before the answer is filled in, so that the checks below see the file type the
        // command opened with, 1, and not the one chosen here.
        seen = d;
        d.FilterIndex = filterIndex;
        return out + QLatin1Char('/') + chosen;
    });
    menuItem(kExportItem)->trigger();
    QVERIFY(seen);
    QVERIFY(program_->messages.empty());
    QCOMPARE(seen->DialogTitle, QStringLiteral("ﾃﾞｻﾞｲﾝの画像出力"));
    QVERIFY(seen->CancelError);
    QCOMPARE(CommonDialog::nameFilters(seen->Filter),
             (QStringList{QStringLiteral("PNG 画像 (*.png)"), QStringLiteral("SVG 画像 (*.svg)"),
                          QStringLiteral("PDF 文書 (*.pdf)")}));
    QCOMPARE(seen->FilterIndex, 1); // a fresh settings file: PNG first
    QVERIFY(seen->Choices);
    // Beside the opened design, under its name, with the suffix changed from qrw to that of the
    // type shown first.
    QCOMPARE(seen->FileName, dir_->filePath(QStringLiteral("seam.png")));
    QCOMPARE(QDir(out).entryList(QDir::Files), QStringList{written});
    const DesignData shown = windowDesign(*opened);
    checkWritten(out + QLatin1Char('/') + written, exportFormatAt(filterIndex), shown, PictureOptions());
    // The open and save commands' dialog keeps its own last file.
    QCOMPARE(CommonDialog1().FileName, path);
}

void TestExport::exportChoicesSurviveARestart()
{
    // The settings file as an earlier run left it, in its own line ends.
    program_.reset();
    program_ = std::make_unique<RunningProgram>(QByteArray(
        "[MainFormSize]\r\nWindowState=0\r\nTop=0000300\r\nLeft=0000450\r\nWidth=0009000\r\nHeight=0006000\r\n"));
    CommonDialog::setHook(nullptr);
    const QString settings = program_->settingsPath();
    const QByteArray before = readAll(settings);
    QVERIFY(before.startsWith("[MainFormSize]\r\n"));
    // Runs one export through the toolkit's dialog. No options leaves the choices as the dialog
    // opened them, and an empty name cancels it, so the same helper can both change the stored
    // choices and merely look at them.
    const auto exportThrough = [this](int filter, const QString &typed, const std::optional<PictureOptions> &choose) {
        // The design has a file, so the dialog starts beside it: the folder
        // the toolkit would choose may be any an earlier test went to.
        activeDesign()->lblFILENAME->setText(dir_->filePath(QStringLiteral("seam.qrw")));
        DialogSeen seen;
        runModal([] { menuItem(kExportItem)->trigger(); },
                 [&](QDialog *w) {
                     if (auto *dialog = qobject_cast<QFileDialog *>(w)) {
                         dialog->setDirectory(dir_->path());
                         seen = answerFileDialog(dialog, filter, typed, choose);
                     }
                 },
                 &strayDialogs_);
        return seen;
    };

    // Chosen once, kept in a section of their own after the others, which
    // stay byte for byte.
    QVERIFY(exportThrough(2, QStringLiteral("kept"), pictureOptions(5, false, true)).answered);
    QVERIFY(QFileInfo::exists(dir_->filePath(QStringLiteral("kept.pdf"))));
    const QByteArray kept = readAll(settings);
    QVERIFY2(kept.startsWith(before), kept.constData());
    // The options were scale 5, no grid, cropped, not smooth. The file stores the grid the other
    // way round, as NoGrid=1, and ends its lines with a carriage return and line feed like the
    // section before it.
    QCOMPARE(kept.mid(before.size()),
             QByteArray("[ImageExport]\r\nFormat=pdf\r\nScale=5\r\nNoGrid=1\r\nCrop=1\r\nSmooth=0\r\n"));

    // The next run's dialog opens with them; Cancel writes nothing, not even them.
    program_->restart();
    // Read again after the restart, so that anything the program writes as it ends or starts is
    // not held against the cancelled export.
    const QByteArray restarted = readAll(settings);
    // The dialog's type is read before it is picked, so type 2 below is what the dialog
    // remembered. The suggested name follows it: seam.qrw gives seam.pdf.
    const DialogSeen again = exportThrough(2, QString(), std::nullopt);
    QCOMPARE(again.type, 2);
    QCOMPARE(again.name, QStringLiteral("seam.pdf"));
    QCOMPARE(again.shown.scale, 5);
    QVERIFY(!again.shown.grid && again.shown.crop && !again.shown.smooth);
    QVERIFY(!again.smoothEnabled);
    QCOMPARE(readAll(settings), restarted);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.pdf")});

    // Changed again, the section is rewritten in place.
    QVERIFY(exportThrough(0, QStringLiteral("smooth"), pictureOptions(2, true, false, true)).answered);
    const PictureOptions now = loadExportChoices().options;
    QCOMPARE(loadExportChoices().format, PictureFormat::Png);
    QCOMPARE(now.scale, 2);
    QVERIFY(now.grid && !now.crop && now.smooth);
    // The new choices must replace the old section; a second one appended after it would make the
    // count 2.
    QCOMPARE(readAll(settings).count("[ImageExport]"), 1);
}

void TestExport::exportChoicesReadAsTheSettingsFileIsRead_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<int>("format");
    QTest::addColumn<PictureOptions>("expected");
    QTest::newRow("no section") << QByteArray() << int(PictureFormat::Png) << pictureOptions(1);
    QTest::newRow("every choice") << QByteArray("[ImageExport]\nFormat=svg\nScale=4\nNoGrid=1\nCrop=1\nSmooth=1\n")
                                  << int(PictureFormat::Svg) << pictureOptions(4, false, true, true);
    QTest::newRow("names in any case, blanks about")
        << QByteArray("[imageexport]\nFORMAT = PDF \nscale= 7\n") << int(PictureFormat::Pdf) << pictureOptions(7);
    // The scale may be in hexadecimal with the prefix &h, so &h6 is 6.
    QTest::newRow("a hexadecimal scale") << QByteArray("[ImageExport]\nScale=&h6\n") << int(PictureFormat::Png)
                                         << pictureOptions(6);
    QTest::newRow("a half scale to the even")
        << QByteArray("[ImageExport]\nScale=2.5\n") << int(PictureFormat::Png) << pictureOptions(2);
    // A scale outside 1 to 8 falls back to 1 and is not moved to the nearest end: 9 gives 1, not
    // 8.
    QTest::newRow("scales out of range") << QByteArray("[ImageExport]\nScale=9\n") << int(PictureFormat::Png)
                                         << pictureOptions(1);
    // Far beyond what an int holds, so the range has to be settled before the number is converted;
    // the result is again 1.
    QTest::newRow("a scale no int holds")
        << QByteArray("[ImageExport]\nScale=1e30\n") << int(PictureFormat::Png) << pictureOptions(1);
    QTest::newRow("a format never written")
        << QByteArray("[ImageExport]\nFormat=gif\nScale=-3\n") << int(PictureFormat::Png) << pictureOptions(1);
    // "yes" holds no number; blanks inside a number are passed over.
    QTest::newRow("flags by the rule for numbers") << QByteArray("[ImageExport]\nNoGrid=yes\nCrop=2\nSmooth= 0 1\n")
                                                   << int(PictureFormat::Png) << pictureOptions(1, true, true, true);
}

void TestExport::exportChoicesReadAsTheSettingsFileIsRead()
{
    QFETCH(QByteArray, section);
    QFETCH(int, format);
    QFETCH(PictureOptions, expected);
    // Written while the program runs, over its own settings file. loadExportChoices reads the file
    // when called, so the new section counts without a restart.
    writeAll(program_->settingsPath(), QByteArray("[MainFormSize]\nWindowState=0\n") + section);
    const ExportChoices c = loadExportChoices();
    QCOMPARE(int(c.format), format);
    QCOMPARE(c.options.scale, expected.scale);
    QCOMPARE(c.options.grid, expected.grid);
    QCOMPARE(c.options.crop, expected.crop);
    QCOMPARE(c.options.smooth, expected.smooth);
}

void TestExport::printCommand()
{
    FOOK *fook = activeDesign();
    putSteps(CURDESIGN, {kHackle, tail(0)});
    fook->Text1->setText(QStringLiteral("Zulu"));
    const QString pdf = dir_->filePath(QStringLiteral("printed.pdf"));
    QAction *print = menuItem(kPrintItem);
    QVERIFY(print);
    const auto trigger = [print] { print->trigger(); };
    const auto closeIt = [](QDialog *w) { w->close(); };
    // The board, as the choice before the print dialog stands when it opens.
    const auto board = [](QDialog *w) {
        auto *ok = w->findChild<QPushButton *>(QStringLiteral("Command1"));
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
    };

    // Cancel, at the choice or in the print dialog, prints nothing.
    QCOMPARE(runModals(trigger, {closeIt}, &strayDialogs_), 1);
    QCOMPARE(runModals(trigger, {board, closeIt}, &strayDialogs_), 2);
    QVERIFY(QDir(dir_->path()).isEmpty());

    // Printing to a file, chosen in the print dialog as a user would.
    QString title;
    QCOMPARE(runModals(trigger,
                       {board,
                        [&](QDialog *w) {
                            title = w->windowTitle();
                            printToFile(w, pdf);
                        }},
                       &strayDialogs_),
             2);
    QVERIFY(program_->messages.empty());
    QCOMPARE(title, QStringLiteral("印刷"));
    const QByteArray bytes = fileBytes(pdf);
    QVERIFY(bytes.startsWith("%PDF-"));
    QCOMPARE(pdfPageCount(bytes), 1);
    QVERIFY(!bytes.contains("/Subtype /Image"));
    // The heading is the design's name, and the page holds no other text.
    QCOMPARE(pdfText(pdf).trimmed(), QStringLiteral("Zulu"));

#ifdef Q_OS_WIN
    // Windows' own dialog, with no printer to offer, would end without a
    // word; the command says why nothing prints.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("this system has a printer");
    setPrintDialogHook(nullptr);
    // With no printer the choice is the one dialog to open; the message takes the place of the
    // print dialog.
    QCOMPARE(runModals(trigger, {board}, &strayDialogs_), 1);
    QCOMPARE(int(program_->messages.size()), 1);
    QCOMPARE(program_->messages[0].text, QStringLiteral("印刷できません\nﾌﾟﾘﾝﾀがｲﾝｽﾄｰﾙされていません"));
    QCOMPARE(program_->messages[0].style, 16);
    QCOMPARE(program_->messages[0].title, QStringLiteral("印刷"));
#endif
}

void TestExport::commandsNeedADesignWindow_data()
{
    QTest::addColumn<bool>("print");
    QTest::addColumn<bool>("closeAll");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    const QString exportText = QStringLiteral("出力するﾃﾞｻﾞｲﾝを選択してください");
    const QString printText = QStringLiteral("印刷するﾃﾞｻﾞｲﾝを選択してください");
    QTest::newRow("export, colour window active") << false << false << exportText << "ﾃﾞｻﾞｲﾝの画像出力";
    QTest::newRow("export, no design open") << false << true << exportText << "ﾃﾞｻﾞｲﾝの画像出力";
    QTest::newRow("print, colour window active") << true << false << printText << "印刷";
    QTest::newRow("print, no design open") << true << true << printText << "印刷";
}

void TestExport::commandsNeedADesignWindow()
{
    QFETCH(bool, print);
    QFETCH(bool, closeAll);
    QFETCH(QString, text);
    QFETCH(QString, title);
    if (closeAll) {
        activeDesign()->subWindow()->close();
        QVERIFY(!activeDesign());
    }
    // The colour window is the content of an MDI child, so its parent widget is the frame that the
    // area can activate.
    auto *sub = qobject_cast<QMdiSubWindow *>(colorSetWindow()->parentWidget());
    QVERIFY(sub);
    sub->showNormal();
    sub->mdiArea()->setActiveSubWindow(sub);
    QVERIFY(!activeDesign());
    // No dialog may open; one that did would be closed and noticed.
    QAction *item = menuItem(print ? kPrintItem : kExportItem);
    QVERIFY(item);
    // False means that no modal dialog opened. Events are run once more after the command, so that
    // a dialog opened from a queued event would still be caught inside runModal.
    QVERIFY(!runModal(
        [item] {
            item->trigger();
            QCoreApplication::processEvents();
        },
        [](QWidget *w) { w->close(); }));
    QCOMPARE(int(program_->messages.size()), 1);
    QCOMPARE(program_->messages[0].text, text);
    QCOMPARE(program_->messages[0].style, 16);
    QCOMPARE(program_->messages[0].title, title);
    QVERIFY(QDir(dir_->path()).isEmpty());
}

void TestExport::fileMenuHoldsExportAndPrintBeforeTheEnd()
{
    auto *main = qobject_cast<QMainWindow *>(mainFormWidget());
    QVERIFY(main);
    QMenu *file = main->menuBar()->actions().value(0)->menu();
    QVERIFY(file);
    // A group of their own, before the program's end at the foot of the menu.
    const QList<QAction *> items = file->actions();
    // The positions below are counted from the end, so items added higher up in the menu do not
    // matter, but six entries must be there for the smallest index to be valid.
    QVERIFY(items.size() >= 6);
    QVERIFY(items[items.size() - 6]->isSeparator());
    QAction *exportItem = items[items.size() - 5];
    QAction *sheetItem = items[items.size() - 4];
    QAction *printItem = items[items.size() - 3];
    QVERIFY(items[items.size() - 2]->isSeparator());
    QCOMPARE(items.last()->text(), QStringLiteral("終了(&X)"));
    QCOMPARE(exportItem->text(), QStringLiteral("ﾃﾞｻﾞｲﾝの画像出力(&E)..."));
    QCOMPARE(sheetItem->text(), QStringLiteral("ﾀｲｲﾝｸﾞｼｰﾄの出力(&T)..."));
    QCOMPARE(printItem->text(), QStringLiteral("印刷(&P)..."));
    // Each runs its command: with the colour window active, each refuses.
    auto *sub = qobject_cast<QMdiSubWindow *>(colorSetWindow()->parentWidget());
    QVERIFY(sub);
    sub->showNormal();
    sub->mdiArea()->setActiveSubWindow(sub);
    exportItem->trigger();
    sheetItem->trigger();
    printItem->trigger();
    // One refusal from each of the three commands, in the order they were triggered, so the titles
    // show which command each menu item is wired to.
    QCOMPARE(int(program_->messages.size()), 3);
    QCOMPARE(program_->messages[0].title, QStringLiteral("ﾃﾞｻﾞｲﾝの画像出力"));
    QCOMPARE(program_->messages[1].title, QStringLiteral("ﾀｲｲﾝｸﾞｼｰﾄの出力"));
    QCOMPARE(program_->messages[2].title, QStringLiteral("印刷"));
}

// Supplies main with an application object, which the windows need. The moc output is included
// after it because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestExport)
#include "test_export.moc"
