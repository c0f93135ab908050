// The templates of data/patterns/: each is what drawing its pattern on the
// real board and writing its recipe in the recipe window records, opens and
// draws as any design does, saves back to its own bytes, lies wholly on the
// board, has a tying sheet, and a recipe to tie it from.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "core/design/DesignFile.h"
#include "core/design/DesignRender.h"
#include "core/elements/ElementTable.h"
#include "core/sheet/Sheet.h"
#include "core/vector/BoundsSurface.h"
#include "patterns/ClassicPatterns.h"
#include "support/Fixtures.h"
#include "support/Images.h"
#include "support/Program.h"
#include "support/WindowFixtures.h"
#include "ui/design/ActiveDesign.h"
#include "ui/design/FOOK.h"
#include "ui/design/FileCommands.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/platform/CommonDialog.h"
#include "ui/recipe/RecipeModel.h"
#include "ui/recipe/RecipeWindow.h"

#ifndef QUOBRINT_PATTERNS_SOURCE
#error "the build names the templates' folder"
#endif

namespace {
// Takes the bare name held in a pattern's file field, with neither folder nor ending. The macro is
// joined to "/" by the compiler, so the build has to define it as a quoted string literal.
QString templatePath(const char *file)
{
    return QStringLiteral(QUOBRINT_PATTERNS_SOURCE "/") + QString::fromLatin1(file) + QStringLiteral(".qrw");
}

// A failed read is only warned about here, because QVERIFY returns without a value and so can't
// stand in a function that returns one. The caller goes on with whatever the design then holds,
// and its own checks have to notice.
DesignData readTemplate(const char *file)
{
    DesignData d;
    DesignFileError e = DesignFileError::None;
    if (!readDesignFile(templatePath(file), d, &e))
        qWarning("%s: %s", file, qPrintable(designFileErrorText(e)));
    return d;
}

// One step as a line of text: kind, five values, colour and the last two parameters, with bars
// between the groups. A failed comparison then prints the numbers themselves.
QString words(const STEPREC &r)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 | %7 %8 %9 | %10 %11")
        .arg(r.KIND)
        .arg(r.V1)
        .arg(r.V2)
        .arg(r.V3)
        .arg(r.V4)
        .arg(r.V5)
        .arg(r.RED)
        .arg(r.GREEN)
        .arg(r.BLUE)
        .arg(r.P1)
        .arg(r.P2);
}

// One entry for each step in drawing order, so the index QCOMPARE reports for two differing lists
// is the step's index, counted from 0.
QStringList stepWords(const std::vector<STEPREC> &steps)
{
    QStringList all;
    for (const STEPREC &r : steps)
        all << words(r);
    return all;
}

// Rows carry the index rather than the pattern, and the column's type must stay the int that
// QFETCH asks for. Naming rows by file lets a single template be run as function:file. Qt Test
// calls the _data slots before init(), so the pattern list is read here with no program running.
void addTemplateRows()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < classicPatterns().size(); ++i)
        QTest::newRow(classicPatterns()[i].file) << int(i);
}
} // namespace

// Qt Test pairs each slot with the _data slot of the same name and runs it once per row, with
// init() and cleanup() around each row. A template therefore never sees windows or files left by
// the one before it.
class TestPatterns : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void eachIsWhatItsDrawingRecords_data() { addTemplateRows(); }
    void eachIsWhatItsDrawingRecords();
    void eachOpensDrawsAndSavesBack_data() { addTemplateRows(); }
    void eachOpensDrawsAndSavesBack();
    void eachLiesWhollyOnTheBoard_data() { addTemplateRows(); }
    void eachLiesWhollyOnTheBoard();
    void eachHasATyingSheet_data() { addTemplateRows(); }
    void eachHasATyingSheet();
    void eachHasARecipe_data() { addTemplateRows(); }
    void eachHasARecipe();
    void theFolderHoldsTheTemplatesAlone();

private:
    std::unique_ptr<RunningProgram> program_;
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestPatterns::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    program_ = std::make_unique<RunningProgram>();
}

void TestPatterns::cleanup()
{
    // Reverse of the order in init(): the program ends while the folder its windows may have saved
    // into still exists.
    program_.reset();
    dir_.reset();
}

void TestPatterns::eachIsWhatItsDrawingRecords()
{
    QFETCH(int, index);
    const ClassicPattern &pattern = classicPatterns()[std::size_t(index)];
    // The new design becomes the active one, which is how the next line gets hold of its window.
    menuItem(QStringLiteral("新規ﾃﾞｻﾞｲﾝ(&N)"))->trigger();
    FOOK *window = activeDesign();
    QVERIFY(window);
    QString why;
    // Drawing comes first, since the recipe is written for steps that must already be there.
    QVERIFY2(drawPattern(window, pattern, &why), qPrintable(why));
    QVERIFY2(writeRecipe(window, pattern, &why), qPrintable(why));

    // What the mouse and the keys recorded is what the file holds; when it
    // is not, the files are remade with tests/make_patterns.
    const DesignData drawn = windowDesign(*window);
    const DesignData file = readTemplate(pattern.file);
    // The file is held against the pattern and the drawn design against the file, so all three
    // agree on the name. The steps' extras below are tied together the same way.
    QCOMPARE(file.name, QString::fromUtf8(pattern.name));
    QCOMPARE(drawn.name, file.name);
    QCOMPARE(drawn.background, file.background);
    QCOMPARE(stepWords(drawn.steps), stepWords(file.steps));
    QCOMPARE(file.steps.size(), pattern.steps.size());
    QVERIFY(drawn.extras == file.extras);
    QVERIFY(file.extras == patternExtras(pattern));
}

void TestPatterns::eachOpensDrawsAndSavesBack()
{
    QFETCH(int, index);
    const ClassicPattern &pattern = classicPatterns()[std::size_t(index)];
    const QString path = templatePath(pattern.file);
    const DesignData design = readTemplate(pattern.file);
    QVERIFY(openDesignFile(path));
    QVERIFY(program_->messages.empty());
    FOOK *window = activeDesign();
    QVERIFY(window);
    QCOMPARE(window->Text1->text(), QString::fromUtf8(pattern.name));

    // Each step listed by its kind, none refused, and the board as the
    // renderer draws the design.
    QStringList expected;
    // Kind 0 is listed as Haccle, 1 as Body and any other as Tail, so kinds 0, 1, 1, 2 expect
    // Haccle, Body, Body, Tail.
    for (const STEPREC &r : design.steps)
        expected << QString::fromLatin1(r.KIND == 0 ? "Haccle" : r.KIND == 1 ? "Body" : "Tail");
    QCOMPARE(stepListItems(window), expected);
    // The difference comes back as text, empty when the pictures match; otherwise the failure
    // prints it.
    QCOMPARE(imageDifference(window->Picture1->image(), designImage(design, 1)), QString());

    // Its recipe window shows what the file holds.
    RecipeWindow *recipe = openRecipe(*window);
    QVERIFY(recipe);
    QCOMPARE(recipe->txtHOOK->text(), design.extras.hook);
    QCOMPARE(recipe->txtTHREAD->text(), design.extras.thread);
    QCOMPARE(recipe->txtNOTES->toPlainText(), design.extras.notes);
    QCOMPARE(recipe->model().rowCount(), int(design.steps.size()));
    // Row and step share one index from 0, which the row count checked above makes complete.
    for (int row = 0; row < recipe->model().rowCount(); ++row) {
        const StepExtras &step = design.extras.step(std::size_t(row));
        QCOMPARE(recipe->model().index(row, RecipeModel::Material).data().toString(), step.material);
        QCOMPARE(recipe->model().index(row, RecipeModel::Note).data().toString(), step.note);
    }
    recipe->close();

    // Saved under another name, it is byte for byte the template.
    const QString copy = dir_->filePath(QStringLiteral("copy.qrw"));
    // The hook answers the file dialog with the path, so no one has to. It captures the path by
    // value because it is kept beyond this statement.
    CommonDialog::setHook([copy](CommonDialog::Mode, const CommonDialog &) { return std::optional<QString>(copy); });
    menuItem(QStringLiteral("名前を付けてﾃﾞｻﾞｲﾝの保存(&A)"))->trigger();
    QVERIFY(program_->messages.empty());
    // Compared as spaced hex so that a mismatch prints readable bytes.
    QCOMPARE(readAll(copy).toHex(' '), readAll(path).toHex(' '));
}

void TestPatterns::eachLiesWhollyOnTheBoard()
{
    QFETCH(int, index);
    const DesignData design = readTemplate(classicPatterns()[std::size_t(index)].file);
    // This surface keeps the extent of what is drawn, grouped by step, instead of painting it.
    BoundsSurface measured(kBoardWidthTwips, kBoardHeightTwips);
    renderDesign(measured, design, false);
    const QRectF board(0, 0, kBoardWidthTwips, kBoardHeightTwips);
    int steps = 0;
    for (const BoundsSurface::Group &g : measured.groups) {
        if (g.className != "step")
            continue;
        ++steps;
        // Every step drew, and nothing of it reaches past an edge.
        QVERIFY2(g.bounds, qPrintable(QString::number(g.step)));
        // QRectF::contains accepts a box that touches the board's edge, but refuses one with no
        // width or no height.
        QVERIFY2(board.contains(*g.bounds), qPrintable(QStringLiteral("step %1 covers %2,%3 to %4,%5")
                                                           .arg(g.step)
                                                           .arg(g.bounds->left())
                                                           .arg(g.bounds->top())
                                                           .arg(g.bounds->right())
                                                           .arg(g.bounds->bottom())));
    }
    // Catches a step that left no group at all, which the loop could not notice.
    QCOMPARE(steps, int(design.steps.size()));
}

void TestPatterns::eachHasATyingSheet()
{
    QFETCH(int, index);
    const DesignData design = readTemplate(classicPatterns()[std::size_t(index)].file);
    QString error;
    const QString pdf = dir_->filePath(QStringLiteral("sheet.pdf"));
    QVERIFY2(writeSheet(pdf, SheetFormat::Pdf, design, &error), qPrintable(error));
    QVERIFY(readAll(pdf).startsWith("%PDF-"));
    const QString png = dir_->filePath(QStringLiteral("sheet.png"));
    QVERIFY2(writeSheet(png, SheetFormat::Png, design, &error), qPrintable(error));
    const QStringList pages = sheetPagePaths(png, sheetPageCount(design));
    // Without this, an empty list would skip the loop and pass.
    QVERIFY(!pages.isEmpty());
    for (const QString &page : pages) {
        const QImage image(page);
        QVERIFY2(!image.isNull(), qPrintable(page));
        // A page with something on it: more than the paper's white.
        const QImage small = image.scaled(64, 90, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Smooth scaling blends thin marks into many shades, while a blank page stays at one
        // colour. At least 11 different colours are needed among the 64 × 90 pixels.
        QSet<QRgb> colours;
        for (int y = 0; y < small.height(); ++y)
            for (int x = 0; x < small.width(); ++x)
                colours.insert(small.pixel(x, y));
        QVERIFY2(colours.size() > 10, qPrintable(page));
    }
}

void TestPatterns::eachHasARecipe()
{
    QFETCH(int, index);
    const char *file = classicPatterns()[std::size_t(index)].file;
    const DesignData design = readTemplate(file);
    QVERIFY(!design.steps.empty());
    // Saved in the version that holds a recipe.
    QCOMPARE(readAll(templatePath(file)).left(5), QByteArray("QRW20"));
    // "TMC 100 #14", "8/0 黒": a maker or kind with its size.
    static const QRegularExpression hook(QStringLiteral("^\\S.* #\\d+$"));
    // The colour must be one word: "8/0 黒" matches, a colour with a space in it does not.
    static const QRegularExpression thread(QStringLiteral("^\\d+/0 \\S+$"));
    QVERIFY2(hook.match(design.extras.hook).hasMatch(), qPrintable(design.extras.hook));
    QVERIFY2(thread.match(design.extras.thread).hasMatch(), qPrintable(design.extras.thread));
    QVERIFY(!design.extras.notes.trimmed().isEmpty());
    // Every live step names its material, in the katakana tiers use for them.
    static const QRegularExpression katakana(QStringLiteral("[\\x{30a1}-\\x{30fa}]"));
    for (std::size_t i = 0; i < design.steps.size(); ++i) {
        // Skipped steps still count in i, so materials stay matched to their steps.
        if (!isLiveKind(design.steps[i].KIND))
            continue;
        const QString material = design.extras.step(i).material;
        // One full-width katakana letter anywhere is enough. Half-width letters and the long-vowel
        // mark lie outside the range.
        QVERIFY2(katakana.match(material).hasMatch(),
                 qPrintable(QStringLiteral("step %1: \"%2\"").arg(i + 1).arg(material)));
        QCOMPARE(material, material.trimmed());
    }
}

void TestPatterns::theFolderHoldsTheTemplatesAlone()
{
    QStringList files, names;
    for (const ClassicPattern &p : classicPatterns()) {
        files << QString::fromLatin1(p.file) + QStringLiteral(".qrw");
        names << QString::fromUtf8(p.name);
        // Its Japanese name, then the name tiers know it by elsewhere.
        static const QRegularExpression named(QStringLiteral("^[\\x{3000}-\\x{30ff}&]+ \\([A-Z][A-Za-z' -]+\\)$"));
        // The first part allows kana, the marks in the blocks around them and &, but no kanji or
        // half-width letters.
        QVERIFY2(named.match(names.back()).hasMatch(), qPrintable(names.back()));
    }
    QVERIFY(files.size() >= 12);
    // A set drops duplicates, so equal sizes mean no two templates share a name.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    // Sorted as the folder listing is, by name, so a missing, extra or hidden file shows up as a
    // difference.
    files.sort();
    QCOMPARE(QDir(QStringLiteral(QUOBRINT_PATTERNS_SOURCE)).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
}

// With widgets in use this makes a QApplication, which the windows need before any can be built.
QTEST_MAIN(TestPatterns)
#include "test_patterns.moc"
