// The tying sheet: its layout read as a value (recipe words, page breaks,
// caps, markers), its outputs checked against the renderers' own figures and
// pictures (SVG panels against the single-design SVG, PNG panels against the
// board's picture), the PDF read back with poppler, and the file menu's item
// and the print command's choice driven through the real main window.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QStandardPaths>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "ui/design/ActiveDesign.h"
#include "core/carrier/DesignCarrier.h"
#include "core/design/DesignRender.h"
#include "ui/design/FOOK.h"
#include "ui/share/Printing.h"
#include "ui/design/SuggestedName.h"
#include "core/sheet/SheetPage.h"
#include "core/sheet/Sheet.h"
#include "core/sheet/SheetLayout.h"
#include "core/sheet/SheetPainter.h"
#include "core/sheet/SheetRecipe.h"
#include "core/sheet/SheetSvg.h"
#include "core/sheet/StepBounds.h"
#include "ui/platform/CommonDialog.h"
#include "core/vector/SvgWriter.h"
#include "core/surface/TwipFigures.h"
#include "support/Designs.h"
#include "support/DialogTesting.h"
#include "support/Fixtures.h"
#include "support/WindowFixtures.h"
#include "support/PdfReading.h"
#include "support/Program.h"
#include "support/RecordingSurface.h"
#include "support/SvgReading.h"

namespace {

// Japanese words in the expected texts are narrow UTF-8 literals and become a QString here. The
// parentheses make this a call; without them, u before a quote would be the prefix of a char16_t
// literal.
QString u(const char *s) { return QString::fromUtf8(s); }

// The eleven words of a record are its kind (0 hackle, 1 body, 2 tail), five numbers of place and
// size, red, green and blue, and two settings that depend on the kind. A body's first setting is
// its shape; a hackle's two are angle and spacing; a tail's are style and fibre count. A tail also
// uses the fourth, fifth and sixth words differently: as upper spread, lower spread and length.
// The expected texts of recipeRowsInWords show the mapping.
const STEPREC kOvalBlue = stepRecord({1, 2000, 1350, 2799, 1650, 0, 20, 40, 220, 0, 0});
// Shape 3 is the rectangle. Its 1500 to 1999 ends just short of kOvalBlue's 2000, so the two
// bodies lie side by side and do not cover each other.
const STEPREC kBoxLeft = stepRecord({1, 1500, 1440, 1999, 1560, 0, 250, 250, 0, 3, 0});
// A live body of a shape no dialog offers: listed, drawn as nothing.
const STEPREC kShapeless = stepRecord({1, 2000, 1300, 2600, 1700, 0, 10, 10, 10, 9, 0});
// Spacing 1 across the whole shank: hundreds of fibres.
const STEPREC kDenseHackle = stepRecord({0, 1350, 1100, 3300, 1900, 0, 32, 96, 160, 45, 1});

// n light steps, hackle, body and tail in turn, as a tier records them.
DesignData lightDesign(int n)
{
    // Step i takes entry i % 3, so lightDesign(20) holds seven hackles, seven ovals and six tails.
    // None is deleted or of an unknown kind, so the number of live steps equals n, which the page
    // and cap tests rely on.
    const STEPREC cycle[3] = {kHackle, kOval, tail(0)};
    std::vector<STEPREC> steps;
    for (int i = 0; i < n; ++i)
        steps.push_back(cycle[i % 3]);
    return design(QStringLiteral("light"), 0, steps);
}

// Designs whose panels each show the board a design window would: deleted
// steps and unknown kinds left out, both backgrounds, and rectangle bodies
// before and after ovals.
void addPanelDesigns()
{
    // The column's name must match the QFETCH in both tests that call this function, the SVG
    // panels' and the PNG panels'.
    QTest::addColumn<DesignData>("shown");
    // Six of the eight steps are live: the deleted one and the unknown kind go, while the
    // shapeless body stays and takes a panel of its own in which nothing new appears.
    QTest::newRow("white, deleted and unknown kinds")
        << design(u("白"), 0, {kBox, kHackle, kDeleted, kOval, kStrange, tail(1), kBoxLeft, kShapeless});
    QTest::newRow("black, rectangles before and after ovals") << design(
        u("黒"), 1, {kBoxLeft, kOval, kBox, kHackle, kOvalBlue, kDeleted, tail(3), kStrange, kFlatRight, kBoxLeft});
    // With no oval anywhere there is no oval colour for a rectangle's inside to take up on a black
    // board, a different path from the row before.
    QTest::newRow("black, rectangles and no oval") << design(u("黒"), 1, {kBox, kHackle, tail(0), kBoxLeft});
    // Only a background of 1 counts as black; a word such as 5 falls to the white side here, as it
    // does in the tests' own choice of veil and fade colour.
    QTest::newRow("a foreign background word, drawn white") << design(u("外"), 5, {kOval, kBox, tail(2)});
}

// Collects the items of one role, page by page and in the order they stand on each page. Callers
// index the result by step (entry k - 1 for step k), so that order matters. The pointers lead into
// the layout itself: keep it in a named variable that lives as long as they are used, not in a
// temporary.
std::vector<const SheetItem *> items(const SheetLayout &layout, SheetRole role, int page = -1)
{
    std::vector<const SheetItem *> out;
    for (int p = 0; p < int(layout.pages.size()); ++p)
        if (page < 0 || p == page)
            for (const SheetItem &item : layout.pages[std::size_t(p)].items)
                if (item.role == role)
                    out.push_back(&item);
    return out;
}

// The page an item is on.
int pageOf(const SheetLayout &layout, const SheetItem *item)
{
    // Compares addresses, not contents, because two items may hold equal text and boxes. The item
    // must therefore come from this very layout, as those of items() do; a copy of it gives -1.
    for (int p = 0; p < int(layout.pages.size()); ++p)
        for (const SheetItem &i : layout.pages[std::size_t(p)].items)
            if (&i == item)
                return p;
    return -1;
}

// The figures of a board as the single-design SVG writes them, after its
// title and metadata.
SvgDocument singleBoard(const DesignData &d) { return readSvg(designSvg(d)); }

// A figure's name and what it draws: every attribute but the names (id,
// class) it goes by.
QString describe(const SvgElement &e)
{
    // In a sheet with many boards the parts of a board go by class, since an id may name only one
    // element of a document. Leaving both names out lets a panel's figure equal the same figure of
    // the single-design SVG.
    QStringList a;
    for (auto it = e.attributes.begin(); it != e.attributes.end(); ++it)
        if (it.key() != QLatin1String("id") && it.key() != QLatin1String("class"))
            a << it.key() + QLatin1Char('=') + it.value();
    return e.name + QLatin1Char(' ') + a.join(QLatin1Char(' '));
}

// The two boards' figures, one by one: names and every attribute.
void compareFigures(const SvgDocument &got, const SvgDocument &want, const QString &what)
{
    // The checks return from this helper alone, so a calling test goes on after a mismatch, though
    // it is already recorded as failed. The parse error is checked first, and the sizes before the
    // loop, because the loop indexes both lists by the length of the wanted one.
    QVERIFY2(got.error.isEmpty(), qPrintable(what + ": " + got.error));
    QCOMPARE(got.elements.size(), want.elements.size());
    for (std::size_t i = 0; i < want.elements.size(); ++i)
        QVERIFY2(describe(got.elements[i]) == describe(want.elements[i]),
                 qPrintable(what
                            + QStringLiteral(", figure %1:\n  %2\n  %3")
                                  .arg(i)
                                  .arg(describe(got.elements[i]), describe(want.elements[i]))));
}

// A file that cannot be opened reads as empty bytes and not as an error. Two missing files would
// then compare equal, so the callers first check that the file was written.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Text read back from a PDF may come with spaces and line ends of its own, so both sides of a
// comparison are stripped of white space first. The Unicode option makes the pattern match the
// full-width space too, which plain \s would leave standing.
QString squeezed(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption));
    return text;
}

// Turns a box of the layout into pixels of a PNG page. At 144 dots an inch and 1440 twips an inch
// a pixel is 10 twips, so a board 3000 twips wide becomes 300 pixels. Position and size are
// rounded apart, which is exact for boards on whole pixels but can move the far edge of a text box
// by one; the masks below widen their boxes for that.
QRect pixelsOf(const QRectF &twips)
{
    const double t = kSheetPngTwipsPerPixel;
    return QRect(int(std::lround(twips.left() / t)), int(std::lround(twips.top() / t)),
                 int(std::lround(twips.width() / t)), int(std::lround(twips.height() / t)));
}

} // namespace

// Lets a design or a step travel through a data column, which keeps its values as QVariant. The
// macro specialises a Qt template and has to stand at global scope, outside the unnamed namespace
// above.
Q_DECLARE_METATYPE(DesignData)
Q_DECLARE_METATYPE(STEPREC)

class TestSheet : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before and cleanup after each test function, and for a test with data once
    // for each row. Every row therefore starts with a new program and an empty folder, which the
    // tests that list the folder's files depend on.
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name without the ending; it
    // is not run as a test itself. Rename the two together, or the test finds no data to fetch.
    void recipeRowsInWords_data();
    void recipeRowsInWords();
    void onlyLiveStepsAreShown();
    void recipeCarriesTheTiersWords();
    void coloursInWords_data();
    void coloursInWords();
    void aDesignWithNothingLive();
    void pagesBreakCleanly_data();
    void pagesBreakCleanly();
    void largeDesignsAreCapped_data();
    void largeDesignsAreCapped();
    void markersPointAtTheNewStep();
    void svgPanelsAreTheBoardsFigures_data();
    void svgPanelsAreTheBoardsFigures();
    void pngPanelsAreTheBoardsPictures_data();
    void pngPanelsAreTheBoardsPictures();
    void boxBodiesShowTheirSwatchColour_data();
    void boxBodiesShowTheirSwatchColour();
    void vectorBoardsKeepToTheirBoxes();
    void boardPrintKeepsToTheBoard();
    void pdfPagesReadBack();
    void everyFileCarriesTheDesign_data();
    void everyFileCarriesTheDesign();
    void pngPagesAreNumbered();
    void failedSheetWritesNothing();
    void sheetCommand_data();
    void sheetCommand();
    void sheetCommandReportsAFailure();
    void sheetDialogAsTheUserAnswersIt_data();
    void sheetDialogAsTheUserAnswersIt();
    void offeredNames_data();
    void offeredNames();
    void saveAsOffersTheDesignsName();
    void pageStandsAlone_data();
    void pageStandsAlone();
    void whiteBoardsForABlackDesign();
    void printOffersSheetOrBoard();
    void printSparesInkOnABlackSheet_data();
    void printSparesInkOnABlackSheet();

private:
    // Inside the class this name hides the free function, so the leading :: is needed: without it
    // the method would call itself without end.
    FOOK *activeDesign() { return ::activeDesign(); }
    // Held by pointer so that init can start it and cleanup can end it at a chosen moment. Its
    // list of messages is how a test learns that a command reported something or kept quiet.
    std::unique_ptr<RunningProgram> program_;
    std::unique_ptr<QTemporaryDir> dir_;
    // The tests that drive real dialogs hand this list to the modal helpers, and cleanup fails the
    // test when a name is in it.
    QStringList strayDialogs_;
};

// Sets up the folder first, then the program, then the answer to file dialogs; cleanup undoes them
// in the opposite order.
void TestSheet::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    strayDialogs_.clear();
    program_ = std::make_unique<RunningProgram>();
    // An empty answer means Cancel. With this hook in place a command that asks for a file comes
    // straight back and opens no real dialog that would wait for a user. Tests that need a file
    // name set a hook of their own over it.
    CommonDialog::setHook([](CommonDialog::Mode, CommonDialog &) { return std::optional<QString>(); });
}

void TestSheet::cleanup()
{
    // The hook goes first: those set by the tests capture the test's local variables by reference,
    // and these are gone once the test function has returned.
    CommonDialog::setHook(nullptr);
    program_.reset();
    dir_.reset();
    // Checked last because a failed check returns at once, and anything after it would be skipped:
    // the program and the folder have to be gone by then.
    QVERIFY2(strayDialogs_.isEmpty(), qPrintable("a dialog nobody expected: " + strayDialogs_.join(", ")));
}

// The settings are written as one string with a bar between the entries, the way the test joins
// the row's list. Numbers in the text are the record's own, except for the tail's, which are given
// in pixels and as a share of the shank's length.
void TestSheet::recipeRowsInWords_data()
{
    QTest::addColumn<STEPREC>("step");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("settings");
    // The last two words of a hackle are its angle and spacing, here 20 degrees and 2 pixels.
    QTest::newRow("hackle") << kHackle << u("ハックル") << "R 140  G 70  B 20" << u("角度 20 度|間隔 2 ピクセル");
    QTest::newRow("oval") << kOval << u("ボディー") << "R 0  G 160  B 0" << u("形状 楕円");
    // The flat side is opposite the half that is drawn: flat on the right means the left half of
    // the oval. The next row holds the mirrored case, shape 2.
    QTest::newRow("flat on the right") << kFlatRight << u("ボディー") << "R 200  G 0  B 0"
                                       << u("形状 楕円の左半分（右側が平ら）");
    QTest::newRow("flat on the left") << stepRecord({1, 2000, 1400, 2599, 1650, 0, 0, 0, 200, 2, 0}) << u("ボディー")
                                      << "R 0  G 0  B 200" << u("形状 楕円の右半分（左側が平ら）");
    QTest::newRow("rectangle") << kBox << u("ボディー") << "R 200  G 0  B 200" << u("形状 長方形");
    QTest::newRow("a shape no dialog offers")
        << kShapeless << u("ボディー") << "R 10  G 10  B 10" << u("形状 形状番号 9（描かれません）");
    // Indexed by the style's number. The lowest bit chooses straight or curved and the next one
    // left or right: 0 straight left, 1 curved left, 2 straight right, 3 curved right.
    const char *styles[4] = {"直線・左向き", "曲線・左向き", "直線・右向き", "曲線・右向き"};
    // The shank is 120 pixels long, as the row for a tail one shank long shows. A length of 100 is
    // therefore 100 / 120 = 0.83 of it, and a spread of 20 is 20 / 120 = 0.17, both rounded to two
    // places.
    for (int16_t s = 0; s < 4; ++s)
        QTest::newRow(qPrintable(QStringLiteral("tail style %1").arg(s)))
            << tail(s) << u("テール") << "R 230  G 200  B 0"
            << u("スタイル %1|本数 5|長さ 100 ピクセル（ｼｬﾝｸ長の 0.83 倍）|上の広がり 20 ピクセル（ｼｬﾝｸ長の 0.17 倍）"
                 "|下の広がり 20 ピクセル（ｼｬﾝｸ長の 0.17 倍）")
                   .arg(u(styles[s]));
    // The record's 60, 1 and 190 are upper spread, lower spread and length, but the text names the
    // length first: 190 / 120 = 1.58, 60 / 120 = 0.5 and 1 / 120 = 0.0083, shown as 0.01. The
    // unknown style keeps its number in the text and says that nothing is drawn, while the other
    // settings are listed as usual.
    QTest::newRow("tail of a style no dialog offers")
        << stepRecord({2, 1500, 1500, 60, 1, 190, 1, 2, 3, 6, 25}) << u("テール") << "R 1  G 2  B 3"
        << u("スタイル スタイル番号 6（描かれません）|本数 25|長さ 190 ピクセル（ｼｬﾝｸ長の 1.58 倍）"
             "|上の広がり 60 ピクセル（ｼｬﾝｸ長の 0.5 倍）|下の広がり 1 ピクセル（ｼｬﾝｸ長の 0.01 倍）");
    // A whole shank, and a tail longer than the board.
    QTest::newRow("tail a shank long")
        << stepRecord({2, 1500, 1500, 0, 0, 120, 1, 2, 3, 0, 1}) << u("テール") << "R 1  G 2  B 3"
        << u("スタイル 直線・左向き|本数 1|長さ 120 ピクセル（ｼｬﾝｸ長の 1 倍）"
             "|上の広がり 0 ピクセル（ｼｬﾝｸ長の 0 倍）|下の広がり 0 ピクセル（ｼｬﾝｸ長の 0 倍）");
    // Colour words a foreign file may hold: the components the board paints.
    QTest::newRow("colour words out of range") << stepRecord({0, 2900, 1200, 3200, 1800, 0, 256, 0, 0, 90, 30})
                                               << u("ハックル") << "R 0  G 1  B 0" << u("角度 90 度|間隔 30 ピクセル");
}

// Checks a row twice: as recipeRow gives it, and as the layout spreads it over cells and lines.
// The two must say the same, so a change of wording belongs in recipeRow and not in the layout.
void TestSheet::recipeRowsInWords()
{
    QFETCH(STEPREC, step);
    QFETCH(QString, element);
    QFETCH(QString, colour);
    QFETCH(QString, settings);
    // The number is the caller's to give. Four is used because the layout below puts the step
    // behind three ovals, where it is the fourth live step.
    const RecipeRow row = recipeRow(step, 4);
    QCOMPARE(row.number, 4);
    QCOMPARE(row.element, element);
    // Components are packed into one number, red in the lowest byte and green in the next. A red
    // word of 256 therefore carries over into green: 256 + 0 + 0 reads back as red 0, green 1,
    // blue 0, and the text has to name these and not the raw words.
    QCOMPARE(row.colourText, colour);
    QCOMPARE(row.settings.join(QLatin1Char('|')), settings);

    // On the sheet: the row's cells, its swatch in the colour the board
    // draws, and its settings in lines that together say the same.
    const SheetLayout layout = layoutSheet(design(QStringLiteral("r"), 0, {kOval, kOval, kOval, step}));
    // The settings may be broken over several lines to fit their column, so they are collected
    // apart from the other cells, of which a row has one each.
    QStringList lines, cells;
    for (const SheetItem *i : items(layout, SheetRole::RecipeSettings))
        if (i->step == 4)
            lines << i->text;
    // The roles are walked in this order on purpose: cells are gathered role by role, and the
    // comparison expects number, element and colour.
    for (SheetRole role : {SheetRole::RecipeNumber, SheetRole::RecipeElement, SheetRole::RecipeColour})
        for (const SheetItem *i : items(layout, role))
            if (i->step == 4)
                cells << i->text;
    QCOMPARE(cells, (QStringList{QStringLiteral("4"), element, colour}));
    // Joined with nothing between them, the lines must give the settings with their separators
    // intact. A line break may fall anywhere as long as it neither drops nor repeats a character.
    QCOMPARE(lines.join(QString()), row.settings.join(u("、")));
    const auto swatches = items(layout, SheetRole::RecipeSwatch);
    // One swatch a row, so index 3 belongs to the step under test. Both colours below pass through
    // the same conversion, which makes the row with a word out of range comparable as well.
    QCOMPARE(int(swatches.size()), 4);
    QCOMPARE(TwipFigures::toQColor(swatches[3]->colour),
             TwipFigures::toQColor(rgbColour(step.RED, step.GREEN, step.BLUE)));
}

// Follows the user's own words from the design's extras to the sheet, to the HTML page and its
// script, and back into a design read from that page.
void TestSheet::recipeCarriesTheTiersWords()
{
    // A deleted step between two live ones keeps its own extras: the rows
    // take those of their own steps.
    DesignData d = design(QStringLiteral("Grizzly"), 0, {tail(1), kDeleted, kOval, kHackle});
    d.extras.hook = QStringLiteral("TMC 100 #14");
    d.extras.thread = u("UNI 8/0 黒");
    d.extras.notes = u("2 枚を重ねて巻く。\n仕上げにセメント。");
    // One entry for each recorded step, deleted ones included, matched by position. The second
    // belongs to the deleted step and must not show anywhere; the third is empty, so the oval has
    // no material; the last holds quotes and a closing script tag to try the escaping.
    d.extras.steps = {{u("ブラウン ファイバー"), u("シャンクの 0.8 倍で止める")},
                      {u("消した素材"), u("消したメモ")},
                      {QString(), QString()},
                      {QStringLiteral("a\"b</script><x>"), QString()}};
    const SheetLayout layout = layoutSheet(d);
    QStringList tying;
    for (const SheetItem *i : items(layout, SheetRole::RecipeTying))
        tying << i->text;
    // Label and value are separate items in turn, and the notes are split at their line end, so
    // three entries make seven texts.
    QCOMPARE(tying, (QStringList{u("フック"), QStringLiteral("TMC 100 #14"), u("スレッド"), u("UNI 8/0 黒"), u("メモ"),
                                 u("2 枚を重ねて巻く。"), u("仕上げにセメント。")}));
    // Hook and thread come first: above every row.
    const double firstRow = items(layout, SheetRole::RecipeNumber)[0]->box.top();
    for (const SheetItem *i : items(layout, SheetRole::RecipeTying))
        QVERIFY(i->box.bottom() <= firstRow);

    // Three live steps give three materials, the deleted step's words being passed over and not
    // handed on to the next row.
    const auto materials = items(layout, SheetRole::RecipeMaterial);
    QCOMPARE(int(materials.size()), 3);
    QCOMPARE(materials[0]->text, u("ブラウン ファイバー"));
    // Colour 0 is black, the ink of a material the user named. A colour made up from the step's
    // own red, green and blue is set apart by any other value, as the oval's 0, 160, 0 is below.
    QCOMPARE(materials[0]->colour, 0.0);
    QCOMPARE(materials[1]->text, u("緑")); // unnamed: the colour in words, in grey
    QVERIFY(materials[1]->colour != 0.0);
    QCOMPARE(materials[2]->text, QStringLiteral("a\"b</script><x>"));
    // The note under its own row, on no other.
    const auto notes = items(layout, SheetRole::RecipeNote);
    // Only the first step has a note; an empty one must not leave an item behind.
    QCOMPARE(int(notes.size()), 1);
    QCOMPARE(notes[0]->text, u("シャンクの 0.8 倍で止める"));
    QCOMPARE(notes[0]->step, 1);
    // A row's settings may take several lines, and the note has to lie under the last of them, so
    // each is checked.
    for (const SheetItem *i : items(layout, SheetRole::RecipeSettings))
        if (i->step == 1)
            QVERIFY(notes[0]->box.top() >= i->box.bottom());
    // The note is part of the first row and pushes the second one down. Comparing heights like
    // this makes sense because these few rows share a page.
    QVERIFY(notes[0]->box.bottom() <= items(layout, SheetRole::RecipeNumber)[1]->box.top());
    // Gathers the text of all roles on all pages, so that the words of the deleted step are missed
    // nowhere, whichever role might have carried them.
    const QString all = [&] {
        QString t;
        for (const SheetPage &p : layout.pages)
            for (const SheetItem &i : p.items)
                t += i.text;
        return t;
    }();
    QVERIFY(!all.contains(u("消した")));

    // The page says the same, its markup and its script whole.
    const QString path = dir_->filePath(QStringLiteral("r.html"));
    QVERIFY(writeSheet(path, SheetFormat::Html, d, nullptr));
    const QString page = QString::fromUtf8(fileBytes(path));
    QVERIFY(page.contains(u("<dt>フック</dt><dd>TMC 100 #14</dd>")));
    QVERIFY(page.contains(u("<dd>2 枚を重ねて巻く。<br>仕上げにセメント。</dd>")));
    // Positions in the markup stand for the reading order: thread before the first row, and the
    // note after the start of row 1 but before that of row 2.
    QVERIFY(page.indexOf(u("<dt>スレッド</dt>")) < page.indexOf(QStringLiteral("<tr id=\"row-1\"")));
    QVERIFY(page.indexOf(u("シャンクの 0.8 倍で止める")) > page.indexOf(QStringLiteral("<tr id=\"row-1\"")));
    QVERIFY(page.indexOf(u("シャンクの 0.8 倍で止める")) < page.indexOf(QStringLiteral("<tr id=\"row-2\"")));
    QVERIFY(page.contains(QStringLiteral("a&quot;b&lt;/script&gt;&lt;x&gt;")));
    QVERIFY(!page.contains(u("消した")));
    // Cuts the script's data out as a browser would: from the end of the opening tag to the first
    // closing script tag. The material of the third step contains such a tag, so if it were
    // written plainly the data would end there and the parse below would fail.
    const qsizetype at = page.indexOf(QStringLiteral("<script type=\"application/json\" id=\"steps\">"));
    QVERIFY(at > 0);
    const qsizetype from = page.indexOf(QLatin1Char('>'), at) + 1, to = page.indexOf(QStringLiteral("</script>"), from);
    QJsonParseError error;
    const QJsonDocument steps = QJsonDocument::fromJson(page.mid(from, to - from).toUtf8(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QCOMPARE(steps.array().size(), 3);
    // Each entry begins with the step's caption: the live number, two spaces, the element, and
    // after a dash the material. Parsed, the third must show the original characters and not their
    // escapes.
    QCOMPARE(steps.array()[0].toArray()[0].toString(), u("1  テール — ブラウン ファイバー"));
    QCOMPARE(steps.array()[2].toArray()[0].toString(), u("3  ハックル — a\"b</script><x>"));
    // And it opens again with every word, as saving would keep them (the
    // deleted step and its words left out).
    DesignData back, saved;
    // The yardstick is the design saved and read again, not d itself: saving leaves out deleted
    // steps, which moves the later words up. The hackle's material was entry 3 in d and is entry 2
    // here.
    QVERIFY(readDesignFile(path, back));
    QVERIFY(readDesignBytes(savedDesignBytes(d), saved));
    QVERIFY(back.extras == saved.extras);
    QCOMPARE(back.extras.step(2).material, QStringLiteral("a\"b</script><x>"));
}

// The rows fix names near the borders between them. The two browns have the same hue, 25 degrees,
// and differ only in brightness (140 against 70 as the largest component), while the orange lies
// near at 33 degrees but is far brighter. 80, 80, 85 has a slight tint and still counts as grey.
void TestSheet::coloursInWords_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("words");
    QTest::newRow("black") << QColor(10, 10, 10) << u("黒");
    QTest::newRow("white") << QColor(250, 250, 250) << u("白");
    QTest::newRow("grizzly grey") << QColor(160, 160, 160) << u("灰色");
    QTest::newRow("dun") << QColor(80, 80, 85) << u("暗い灰色");
    QTest::newRow("brown hackle") << QColor(140, 70, 20) << u("茶色");
    QTest::newRow("dark brown") << QColor(70, 35, 10) << u("こげ茶色");
    QTest::newRow("red") << QColor(200, 0, 0) << u("赤");
    QTest::newRow("orange") << QColor(255, 140, 0) << u("橙色");
    QTest::newRow("yellow") << QColor(230, 200, 0) << u("黄色");
    QTest::newRow("green") << QColor(0, 160, 0) << u("緑");
    QTest::newRow("light green") << QColor(160, 240, 160) << u("明るい緑");
    QTest::newRow("blue") << QColor(0, 0, 200) << u("青");
    QTest::newRow("dark blue") << QColor(0, 0, 110) << u("暗い青");
    QTest::newRow("purple") << QColor(120, 0, 200) << u("紫");
    QTest::newRow("magenta") << QColor(200, 0, 200) << u("赤紫");
}

void TestSheet::coloursInWords()
{
    QFETCH(QColor, colour);
    QFETCH(QString, words);
    // The colour goes in as the packed number that the sheet's items hold, not as a QColor. The
    // casts fit the 16-bit words of a step.
    QCOMPARE(colourInWords(rgbColour(int16_t(colour.red()), int16_t(colour.green()), int16_t(colour.blue()))), words);
}

// Numbers on the sheet count live steps only. Of the seven recorded here, two deleted ones and one
// of an unknown kind drop out, so the hackle, recorded second, becomes step 1 and the shapeless
// body, recorded last, step 4.
void TestSheet::onlyLiveStepsAreShown()
{
    const DesignData d = design(u("ﾊﾟｰﾏｰﾍﾞﾙ"), 0, {kDeleted, kHackle, kStrange, kOval, kDeleted, tail(2), kShapeless});
    const SheetLayout layout = layoutSheet(d);
    // The shapeless body counts as live: its kind is known and only its shape is not, so it keeps
    // its row, its number and its panel.
    QCOMPARE(int(layout.live.size()), 4);
    QCOMPARE(layout.shownSteps, 4);
    QCOMPARE(layout.panels, 4);
    QStringList rows, captions;
    for (const SheetItem *i : items(layout, SheetRole::RecipeElement))
        rows << QString::number(i->step) + i->text;
    for (const SheetItem *i : items(layout, SheetRole::PanelCaption))
        captions << i->text;
    QCOMPARE(rows, (QStringList{u("1ハックル"), u("2ボディー"), u("3テール"), u("4ボディー")}));
    QCOMPARE(captions, (QStringList{u("1  ハックル"), u("2  ボディー"), u("3  テール"), u("4  ボディー")}));
    // Panel k holds the first k live steps; the finished fly all of them.
    const auto panels = items(layout, SheetRole::Panel);
    // Steps are counted from 1 on the sheet while the lists start at 0, hence k - 1. firstSteps(k)
    // has to keep the background along with the steps, since a panel is drawn from that design
    // alone.
    for (int k = 1; k <= 4; ++k) {
        QCOMPARE(panels[std::size_t(k - 1)]->step, k);
        const DesignData first = layout.firstSteps(k);
        QCOMPARE(int(first.steps.size()), k);
        QCOMPARE(first.background, d.background);
        QCOMPARE(first.steps.back().KIND, layout.live[std::size_t(k - 1)].KIND);
    }
    const auto fly = items(layout, SheetRole::FinishedFly);
    QCOMPARE(int(fly.size()), 1);
    // The finished fly's item carries the number of steps it shows, here all the live ones.
    QCOMPARE(fly[0]->steps, 4);
    QCOMPARE(items(layout, SheetRole::Title)[0]->text, u("ﾊﾟｰﾏｰﾍﾞﾙ"));
    QCOMPARE(items(layout, SheetRole::Kicker)[0]->text, u("タイイングシート"));
}

// A design without a live step still makes a sheet: a title, an empty board and a note in place of
// the recipe, with no panels and no heading for them.
void TestSheet::aDesignWithNothingLive()
{
    // A name a foreign file may hold: control characters and line ends.
    const DesignData d = design(QStringLiteral("a\x01"
                                               "b\nc\tD"),
                                1, {kDeleted, kStrange});
    const SheetLayout layout = layoutSheet(d);
    QCOMPARE(int(layout.pages.size()), 1);
    // The control character vanishes, while the line end and the tab each turn into a space, which
    // gives a title on one line: ab, c, D. The name is written as two adjoining literals because
    // the hexadecimal escape would otherwise take the letter b for another digit.
    QCOMPARE(items(layout, SheetRole::Title)[0]->text, QStringLiteral("ab c D"));
    QCOMPARE(items(layout, SheetRole::FinishedFly)[0]->steps, 0);
    QVERIFY(items(layout, SheetRole::RecipeElement).empty());
    QVERIFY(items(layout, SheetRole::Panel).empty());
    QCOMPARE(items(layout, SheetRole::Note)[0]->text, u("手順はありません。"));
    QStringList headings;
    for (const SheetItem *h : items(layout, SheetRole::Heading))
        headings << h->text;
    // Only the recipe's heading stands; one for the sequence would announce panels that are not
    // there.
    QCOMPARE(headings, QStringList{u("レシピ")});

    // Every format writes it: one page, well-formed.
    QVERIFY(writeSheet(dir_->filePath(QStringLiteral("e.pdf")), SheetFormat::Pdf, d, nullptr));
    QCOMPARE(int(pdfPageSizes(dir_->filePath(QStringLiteral("e.pdf"))).size()), 1);
    QVERIFY(writeSheet(dir_->filePath(QStringLiteral("e.svg")), SheetFormat::Svg, d, nullptr));
    const SvgDocument svg = readSvg(fileBytes(dir_->filePath(QStringLiteral("e.svg"))));
    QVERIFY2(svg.error.isEmpty(), qPrintable(svg.error));
    // The document's title takes the same cleaned name as the sheet's, since raw control
    // characters would not be well-formed XML.
    QCOMPARE(svg.title, u("ab c D — タイイングシート"));
    QVERIFY(writeSheet(dir_->filePath(QStringLiteral("e.png")), SheetFormat::Png, d, nullptr));
    // Even a single PNG page gets its number, so the name asked for, e.png, is not the one
    // written.
    QVERIFY(QFileInfo::exists(dir_->filePath(QStringLiteral("e-1.png"))));
}

void TestSheet::pagesBreakCleanly_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("pages"); // at least
    QTest::newRow("1 step") << 1 << 1;
    QTest::newRow("12 steps") << 12 << 2;
    QTest::newRow("200 steps") << 200 << 10;
}

// Checks the rules of page breaking on the layout alone, without drawing: everything inside the
// margins, nothing overlapping, rows and panels whole and in order, and no page ended before it
// had to.
void TestSheet::pagesBreakCleanly()
{
    QFETCH(int, steps);
    QFETCH(int, pages);
    const SheetLayout layout = layoutSheet(lightDesign(steps));
    const QSizeF page = layout.page;
    // In twips, 1440 to the inch: 210 mm is 210 / 25.4 * 1440 = 11905.5 and 297 mm is 16837.8.
    QVERIFY(qAbs(page.width() - 11905.5) < 1 && qAbs(page.height() - 16837.8) < 1); // A4 portrait
    QVERIFY2(int(layout.pages.size()) >= pages, qPrintable(QString::number(layout.pages.size())));
    // The data gives a lower bound on the pages only; for one step the upper bound is held too, as
    // such a sheet has to fit on one page.
    if (steps == 1)
        QCOMPARE(int(layout.pages.size()), 1);
    QCOMPARE(layout.shownSteps, steps);
    QCOMPARE(layout.panels, steps);

    // The area inside margins of 850 twips on each side, about 15 mm. Its bottom lies at 16837.8 -
    // 850 = 15987.8.
    const QRectF body(850, 850, page.width() - 1700, page.height() - 1700);
    for (int p = 0; p < int(layout.pages.size()); ++p) {
        std::vector<QRectF> solid; // boards and texts, which may not overlap
        for (const SheetItem &i : layout.pages[std::size_t(p)].items) {
            // The footer is the one item that belongs in the margin, so it is checked against the
            // page and skips the rules for the body. Comparing as many characters as the page
            // count has, from the right, leaves the words before it free.
            if (i.role == SheetRole::Footer) {
                QCOMPARE(i.text.right(QStringLiteral("%1 / %2").arg(p + 1).arg(layout.pages.size()).size()),
                         QStringLiteral("%1 / %2").arg(p + 1).arg(layout.pages.size()));
                QVERIFY(i.box.bottom() <= page.height() && i.box.top() >= body.bottom());
                continue;
            }
            QVERIFY2(body.contains(i.box), qPrintable(QStringLiteral("page %1, role %2").arg(p).arg(int(i.role))));
            if (i.kind == SheetItemKind::Board) {
                // On whole pixels of a PNG page, at a whole scale of the board.
                QCOMPARE(std::fmod(i.box.left(), 10.0), 0.0);
                // A pixel of the PNG page is 10 twips, so a box on multiples of 10 starts on a
                // whole pixel. A width in multiples of 3000 is a multiple of 300 pixels, which
                // lets the board's picture be placed without scaling it unevenly.
                QCOMPARE(std::fmod(i.box.top(), 10.0), 0.0);
                QCOMPARE(std::fmod(i.box.width(), 3000.0), 0.0);
            }
            // A panel's number lies on its board by design, so it is left out of the overlap check
            // and has to be inside the right board instead.
            if (i.role == SheetRole::PanelNumber) {
                // On its own panel's board, and on no other.
                const auto boards = items(layout, SheetRole::Panel);
                QVERIFY(boards[std::size_t(i.step - 1)]->box.contains(i.box));
                continue;
            }
            if (i.kind == SheetItemKind::Board || i.kind == SheetItemKind::Text) {
                // Each board or text is held against those placed before it on the same page,
                // which covers each pair once. Boxes that only share an edge do not count as
                // overlapping.
                for (const QRectF &other : solid)
                    QVERIFY2(!other.intersects(i.box), qPrintable(QStringLiteral("page %1: overlap").arg(p)));
                solid.push_back(i.box);
            }
        }
    }

    // Each recipe row and each panel once, in order, every part of a row on
    // one page; a panel with its caption.
    const auto rowCells = items(layout, SheetRole::RecipeElement);
    QCOMPARE(int(rowCells.size()), steps);
    // Entry k - 1 being step k proves both that no step is missing or repeated and that they stand
    // in order.
    for (int k = 1; k <= steps; ++k) {
        QCOMPARE(rowCells[std::size_t(k - 1)]->step, k);
        // The page of the row's element cell is the measure for its other cells. Settings can take
        // several lines, and none of them may slip to the next page.
        const int on = pageOf(layout, rowCells[std::size_t(k - 1)]);
        for (SheetRole role :
             {SheetRole::RecipeNumber, SheetRole::RecipeSwatch, SheetRole::RecipeColour, SheetRole::RecipeSettings})
            for (const SheetItem *i : items(layout, role))
                if (i->step == k)
                    QCOMPARE(pageOf(layout, i), on);
    }
    const auto panels = items(layout, SheetRole::Panel);
    const auto captions = items(layout, SheetRole::PanelCaption);
    QCOMPARE(int(panels.size()), steps);
    QCOMPARE(int(captions.size()), steps);
    for (int k = 1; k <= steps; ++k) {
        QCOMPARE(panels[std::size_t(k - 1)]->step, k);
        // Caption and board are separate items, so the layout has to keep them together; a caption
        // alone at the foot of a page would fail here.
        QCOMPARE(pageOf(layout, captions[std::size_t(k - 1)]), pageOf(layout, panels[std::size_t(k - 1)]));
        QVERIFY(captions[std::size_t(k - 1)]->box.bottom() <= panels[std::size_t(k - 1)]->box.top());
    }
    // The recipe comes before the sequence.
    QVERIFY(pageOf(layout, rowCells.back()) <= pageOf(layout, panels.front()));

    // A page ends early only when what comes next does not fit: the first
    // row or panel of each later page would have passed the body's bottom.
    for (int p = 1; p < int(layout.pages.size()); ++p) {
        // The lowest point the page before reached. Its footer is left out, as it sits in the
        // margin at the same height however full the page is.
        double lastBottom = 0;
        for (const SheetItem &i : layout.pages[std::size_t(p - 1)].items)
            if (i.role != SheetRole::Footer)
                lastBottom = std::max(lastBottom, i.box.bottom());
        double firstHeight = 0;
        for (const SheetItem &i : layout.pages[std::size_t(p)].items)
            if (i.role == SheetRole::RecipeElement || i.role == SheetRole::Panel) {
                // Measured from the top of the body and not of the item, so what stands over the
                // first row or panel, such as a heading or a caption, is counted in the room it
                // needs.
                firstHeight = i.box.bottom() - 850;
                break;
            }
        QVERIFY(firstHeight > 0);
        // Had it fitted, the first block would have ended at or above the body's bottom. A leeway
        // of 1000 twips covers the gaps that are not measured. If the block takes 2500, for
        // example, the page before has to reach below 15987.8 - 1000 - 2500 = 12487.8.
        QVERIFY2(
            lastBottom + firstHeight > body.bottom() - 1000,
            qPrintable(QStringLiteral("page %1 ends at %2 with room for %3").arg(p).arg(lastBottom).arg(firstHeight)));
    }

    // The finished fly large on the first page, above everything but the title.
    const auto fly = items(layout, SheetRole::FinishedFly);
    QCOMPARE(pageOf(layout, fly[0]), 0);
    // Every panel has the same claim on the page, so the finished fly is compared with the first:
    // at least three times as wide, and placed before the recipe begins.
    QVERIFY(fly[0]->box.width() >= 3 * panels[0]->box.width());
    QVERIFY(fly[0]->box.top() < rowCells[0]->box.top());
}

// Two different caps are tried. Many light steps pass the limit on steps, which shortens the
// recipe and with it the panels; 32,767 is also the largest number a 16-bit word can hold. The 150
// dense hackles stay under that limit but have so many fibres that the panels alone are cut.
void TestSheet::largeDesignsAreCapped_data()
{
    QTest::addColumn<DesignData>("big");
    QTest::addColumn<bool>("recipeCapped");
    QTest::newRow("2,000 light steps") << lightDesign(2000) << true;
    QTest::newRow("32,767 light steps") << lightDesign(32767) << true;
    std::vector<STEPREC> dense(150, kDenseHackle);
    QTest::newRow("150 dense hackles") << design(QStringLiteral("dense"), 1, dense) << false;
}

void TestSheet::largeDesignsAreCapped()
{
    QFETCH(DesignData, big);
    QFETCH(bool, recipeCapped);
    const SheetLayout layout = layoutSheet(big);
    // The designs of the data hold only live steps, so the recorded number is the live number. The
    // finished fly shows them all, capped or not.
    const int live = int(big.steps.size());
    QCOMPARE(items(layout, SheetRole::FinishedFly)[0]->steps, live);
    QCOMPARE(layout.shownSteps, recipeCapped ? kSheetStepLimit : live);
    QCOMPARE(int(items(layout, SheetRole::RecipeElement).size()), layout.shownSteps);
    QCOMPARE(int(items(layout, SheetRole::Panel).size()), layout.panels);
    // A panel without its recipe row would have nothing to refer to, so the panels may stop
    // earlier than the recipe but not later.
    QVERIFY(layout.panels <= layout.shownSteps);
    QVERIFY(layout.pages.size() <= 40);

    // The panels draw at most the budget of figures, and one more would pass it.
    const DesignExtents extents = designExtents(layout.firstSteps(layout.shownSteps));
    // Panel k draws the board and the steps 1 to k again, so its cost is the board's figures plus
    // a running sum, and the total grows with the square of the number of panels. With a board of
    // 10 figures and steps of 2 each, three panels cost 12 + 14 + 16 = 42.
    long steps = 0, work = 0, next = 0;
    for (int k = 1; k <= layout.shownSteps; ++k) {
        // Adds the step's figures to the running sum before the panel is counted. The cost then
        // goes to work while the panel is shown and to next for the first one left out, where the
        // loop ends.
        steps += extents.steps[std::size_t(k - 1)].figures;
        (k <= layout.panels ? work : next) += extents.boardFigures + steps;
        if (k > layout.panels)
            break;
    }
    QVERIFY(work <= kSheetPanelFigures);
    // Without this half, a layout that stopped far too early would pass. It is asked only when
    // panels were left out, since otherwise next is still 0.
    if (layout.panels < layout.shownSteps)
        QVERIFY(work + next > kSheetPanelFigures);

    // Notes say what was left out.
    QStringList notes;
    for (const SheetItem *i : items(layout, SheetRole::Note))
        notes << i->text;
    const QString all = notes.join(QString());
    // Compares for equality, so the note must be there when the recipe is cut and absent when it
    // is not. The number it names is that of all live steps.
    QCOMPARE(all.contains(u("手順が %1 あるため").arg(live)), recipeCapped);
    QCOMPARE(all.contains(u("描く線が多いため、手順図は最初の %1 手順までです").arg(layout.panels)),
             layout.panels < layout.shownSteps);
    if (!recipeCapped)
        QVERIFY(layout.panels < layout.shownSteps); // the dense hackles pass the budget
}

// A marker is a short bar beside a panel that shows where its new step lies. The test works out
// the expected place from the step's extent on the board, then checks that extent itself against
// the lines drawn.
void TestSheet::markersPointAtTheNewStep()
{
    const DesignData d = design(QStringLiteral("m"), 0, {tail(0), kShapeless, kHackle, kBox});
    const SheetLayout layout = layoutSheet(d);
    const DesignExtents extents = designExtents(d);
    const auto panels = items(layout, SheetRole::Panel);
    const auto markers = items(layout, SheetRole::Marker);
    for (const SheetItem *panel : panels) {
        std::vector<const SheetItem *> mine;
        for (const SheetItem *m : markers)
            if (m->step == panel->step)
                mine.push_back(m);
        // The extents are listed by recorded step and the panels by live step. The two agree here
        // because the design has no deleted step and none of an unknown kind.
        const QRectF where = extents.steps[std::size_t(panel->step - 1)].box;
        if (where.isEmpty()) {
            // A step that draws nothing has nothing to point at.
            QCOMPARE(int(mine.size()), 0);
            continue;
        }
        // The layout puts the bar above the board first and the one at its left second, and the
        // two are told apart below by that order alone.
        QCOMPARE(int(mine.size()), 2);
        const QRectF box = panel->box;
        // Turns the board's twips into the page's. A panel 3000 twips wide shows a board of 4500,
        // a scale of 2/3, so a step that starts at 1500 on the board has its bar begin 1000 from
        // the panel's left edge.
        const double scale = box.width() / kBoardWidthTwips;
        const QRectF &top = mine[0]->box, &left = mine[1]->box;
        // Beside the board, never on it: above it and to its left.
        QVERIFY(top.bottom() <= box.top() && top.bottom() > box.top() - 200);
        QVERIFY(left.right() <= box.left() && left.right() > box.left() - 200);
        // Along the step's extent (at least a short band long).
        QVERIFY(top.left() >= box.left() && top.right() <= box.right());
        QVERIFY(left.top() >= box.top() && left.bottom() <= box.bottom());
        const double x1 = box.left() + where.left() * scale, x2 = box.left() + where.right() * scale;
        const double y1 = box.top() + where.top() * scale, y2 = box.top() + where.bottom() * scale;
        // The ends follow the step to within 50 twips. A bar shorter than 100 is let off, because
        // for a narrow step it is drawn longer than the step and its ends no longer match.
        QVERIFY2(qAbs(top.left() - x1) < 50 || top.width() < 100, qPrintable(QString::number(top.left() - x1)));
        QVERIFY2(qAbs(top.right() - x2) < 50 || top.width() < 100, qPrintable(QString::number(top.right() - x2)));
        QVERIFY(qAbs(left.top() - y1) < 50 || left.height() < 100);
        QVERIFY(qAbs(left.bottom() - y2) < 50 || left.height() < 100);
        // 16777215 is 255 in all three components, white, which would not be seen on the paper.
        QVERIFY(mine[0]->colour != 16777215.0);
    }
    // The extents are the renderers' own: round the ends of each step's
    // segments, half a pen wide, held to the board.
    RecordingSurface recorded;
    // Renders the design into a surface that only notes its calls, along with the group each
    // belongs to, so that the lines of one step can be picked out.
    renderDesign(recorded, d);
    // The tail and the hackle, both found through their Line calls. The group test also drops
    // lines drawn outside any group before the list of groups is indexed.
    for (int step : {1, 3}) {
        QRectF ends;
        // A segment may run in either direction, so its rectangle is normalised before it grows by
        // 7.5, half of a pen 15 twips wide. Growing it first also matters for a segment of no
        // length: its rectangle would be null, and united leaves null rectangles out.
        for (const SurfaceCall &c : recorded.only(QStringLiteral("Line")))
            if (c.group >= 0 && recorded.groups[std::size_t(c.group)].step == step)
                ends = ends.united(QRectF(QPointF(c.args[0], c.args[1]), QPointF(c.args[2], c.args[3]))
                                       .normalized()
                                       .adjusted(-7.5, -7.5, 7.5, 7.5));
        // Lines can run past the board, and the extent counts only what shows on it; the tail's
        // left end at 0 below comes from this cut.
        ends = ends.intersected(QRectF(0, 0, kBoardWidthTwips, kBoardHeightTwips));
        const QRectF got = extents.steps[std::size_t(step - 1)].box;
        QVERIFY2(qAbs(got.left() - ends.left()) < 0.01 && qAbs(got.right() - ends.right()) < 0.01
                     && qAbs(got.top() - ends.top()) < 0.01 && qAbs(got.bottom() - ends.bottom()) < 0.01,
                 qPrintable(QStringLiteral("step %1").arg(step)));
    }
    // The tail of style 0 reaches the board's left edge.
    QCOMPARE(extents.steps[0].box.left(), 0.0);
    // The shapeless body has an empty extent, the case in which the loop above expects no markers.
    QVERIFY(extents.steps[1].box.isEmpty());
}

void TestSheet::svgPanelsAreTheBoardsFigures_data() { addPanelDesigns(); }

// Builds what each panel should contain from single-design SVGs and compares figure by figure. The
// panel's place comes from the layout, so the file and the layout are held to each other as well.
void TestSheet::svgPanelsAreTheBoardsFigures()
{
    QFETCH(DesignData, shown);
    const SheetLayout layout = layoutSheet(shown);
    const QString path = dir_->filePath(QStringLiteral("sheet.svg"));
    QString why;
    QVERIFY(writeSheet(path, SheetFormat::Svg, shown, &why));
    // The bytes are kept, since the file is read several times below: as a whole, by its parts,
    // and once more for its ids.
    const QByteArray bytes = fileBytes(path);
    const SvgDocument whole = readSvg(bytes);
    QVERIFY2(whole.error.isEmpty(), qPrintable(whole.error));
    QCOMPARE(whole.rootNamespace, QStringLiteral("http://www.w3.org/2000/svg"));
    QCOMPARE(whole.root.value(QStringLiteral("width")), QStringLiteral("210mm"));

    // Each panel k: the figures of a board of the first k live steps, as
    // the single-design SVG draws it, placed where the layout puts the panel.
    const std::vector<SvgPart> panels = readSvgParts(bytes, QStringLiteral("panel"));
    const auto placed = items(layout, SheetRole::Panel);
    QCOMPARE(panels.size(), placed.size());
    // These designs are small enough that no cap applies, so there is a panel for each live step.
    QCOMPARE(int(panels.size()), int(layout.live.size()));
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const int k = int(i) + 1;
        QCOMPARE(panels[i].attr("data-step"), QString::number(k));
        // The numbers in the transform are written by the SVG writer's own routine. Text formed
        // another way could differ in its decimals while meaning the same place.
        const QRectF box = placed[i]->box;
        QCOMPARE(panels[i].attr("transform"), QStringLiteral("translate(%1 %2) scale(%3)")
                                                  .arg(SvgWriter::numberText(box.x()), SvgWriter::numberText(box.y()),
                                                       SvgWriter::numberText(box.width() / kBoardWidthTwips)));
        // All panels refer to one clip path with the id board, drawn in the board's own units,
        // because the transform is already in force when it applies.
        QCOMPARE(panels[i].attr("clip-path"), QStringLiteral("url(#board)"));
        // The board of the steps before, a veil over it, and the new step's
        // figures as the board of k steps draws them.
        const SvgDocument before = singleBoard(layout.firstSteps(k - 1)), after = singleBoard(layout.firstSteps(k));
        // The expected panel is put together in three parts: the board before the step, the veil,
        // and from the board after it only the figures added at the end. With 30 figures before
        // and 33 after, the panel has 30 + 1 + 3 = 34.
        SvgDocument want = before;
        SvgElement veil;
        veil.name = QStringLiteral("rect");
        veil.attributes = {
            {QStringLiteral("x"), QStringLiteral("0")},
            {QStringLiteral("y"), QStringLiteral("0")},
            {QStringLiteral("width"), QStringLiteral("4500")},
            {QStringLiteral("height"), QStringLiteral("3000")},
            {QStringLiteral("fill"), shown.background == 1 ? QStringLiteral("#000000") : QStringLiteral("#ffffff")},
            {QStringLiteral("fill-opacity"), QStringLiteral("0.7")}};
        want.elements.push_back(veil);
        // Starts behind as many figures as the earlier board has, which relies on a new step's
        // figures being appended. The earlier ones are taken from the board before, where a later
        // step has not yet changed them.
        want.elements.insert(want.elements.end(), after.elements.begin() + std::ptrdiff_t(before.elements.size()),
                             after.elements.end());
        compareFigures(panels[i].content, want, QStringLiteral("panel %1").arg(k));
        // The step groups inside are those of the single SVG too.
        QCOMPARE(int(panels[i].content.groups.size()), 2 + k);
        // The step groups come after the board's own two, so the last group of panel k is that of
        // step k.
        QCOMPARE(panels[i].content.groups.back().attr("data-step"), QString::number(k));
        QCOMPARE(panels[i].content.groups.back().attr("data-kind"), after.groups.back().attr("data-kind"));
    }
    const std::vector<SvgPart> fly = readSvgParts(bytes, QStringLiteral("design"));
    QCOMPARE(int(fly.size()), 1);
    compareFigures(fly[0].content, singleBoard(shown), QStringLiteral("the finished fly"));
    // Inside a document of many boards, a board's parts go by class.
    QCOMPARE(fly[0].content.elements.front().attr("class"), QStringLiteral("background"));
    QCOMPARE(fly[0].content.groups.front().attr("class"), QStringLiteral("grid"));

    // One page group a page, and ids that name one element each.
    QCOMPARE(int(readSvgParts(bytes, QStringLiteral("page")).size()), int(layout.pages.size()));
    // Goes through the raw file and not the parsed parts, so that ids anywhere in it are met. A
    // repeated id would make a reference such as the panels' clip path ambiguous.
    QSet<QString> ids;
    QXmlStreamReader r(bytes);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.attributes().hasAttribute(QLatin1String("id"))) {
            const QString id = r.attributes().value(QLatin1String("id")).toString();
            QVERIFY2(!ids.contains(id), qPrintable(id));
            ids.insert(id);
        }
    QVERIFY(ids.contains(QStringLiteral("board")));
    // The texts are the layout's.
    QVERIFY(bytes.contains(u("レシピ").toUtf8()));
    QVERIFY(bytes.contains(items(layout, SheetRole::Title)[0]->text.toUtf8()));
}

void TestSheet::pngPanelsAreTheBoardsPictures_data() { addPanelDesigns(); }

// Compares the PNG pages with the pictures drawn by designImage. Boards are checked inside their
// boxes first; then all boxes are painted over, and whatever is left must be bare paper.
void TestSheet::pngPanelsAreTheBoardsPictures()
{
    QFETCH(DesignData, shown);
    const SheetLayout layout = layoutSheet(shown);
    const QString path = dir_->filePath(QStringLiteral("sheet.png"));
    QVERIFY(writeSheet(path, SheetFormat::Png, shown, nullptr));
    const QStringList files = sheetPagePaths(path, int(layout.pages.size()));
    std::vector<QImage> pages;
    for (const QString &f : files) {
        QImage img;
        QVERIFY2(img.load(f, "PNG"), qPrintable(f));
        // 11905.5 twips at 10 a pixel give 1191, and 16837.8 give 1684. The resolution below is
        // stored in dots a metre: 144 / 0.0254 = 5669.
        QCOMPARE(img.size(), QSize(1191, 1684)); // A4 at 144 dpi
        QCOMPARE(img.dotsPerMeterX(), 5669);
        // Brought to one format without alpha, because two images of different formats do not
        // compare by their visible colours alone.
        pages.push_back(img.convertToFormat(QImage::Format_RGB32));
    }
    // Each board is the picture a design window shows of its steps (the
    // finished fly at three times the size), pixel for pixel.
    int compared = 0;
    for (int p = 0; p < int(layout.pages.size()); ++p) {
        // A copy to be painted over box by box; the page itself stays untouched for the board
        // comparisons.
        QImage outside = pages[std::size_t(p)];
        for (const SheetItem &i : layout.pages[std::size_t(p)].items) {
            const QRect at = pixelsOf(i.box);
            if (i.kind == SheetItemKind::Board) {
                const bool fly = i.role == SheetRole::FinishedFly;
                // The item's number of steps says what the board holds, and the factor how large
                // it is drawn: three for the finished fly, one for a panel.
                const QImage want = designImage(fly ? shown : layout.firstSteps(i.steps), fly ? 3 : 1)
                                        .convertToFormat(QImage::Format_RGB32);
                // Checked before the pixels, since the loops below run over the wanted size and
                // read the other images at the same places.
                QCOMPARE(at.size(), want.size());
                ++compared;
                const QImage got = pages[std::size_t(p)].copy(at);
                if (fly) {
                    QVERIFY2(got == want, "the finished fly");
                } else {
                    // Every pixel the new step changed is drawn in full; every
                    // other is the board before it faded, or the step's own.
                    const QImage before =
                        designImage(layout.firstSteps(i.steps - 1), 1).convertToFormat(QImage::Format_RGB32);
                    // Seven tenths of the way to the background, to a unit.
                    const int back = shown.background == 1 ? 0 : 255;
                    // On a white board a component of 55 fades to 55 + 200 * 0.7 = 195, and on a
                    // black one 200 fades to 60. One unit either way is allowed for rounding, in
                    // each component by itself.
                    const auto fadedFrom = [back](QRgb c, QRgb g) {
                        const auto near = [back](int from, int to) {
                            return std::abs(from + (back - from) * 7 / 10.0 - to) <= 1;
                        };
                        return near(qRed(c), qRed(g)) && near(qGreen(c), qGreen(g)) && near(qBlue(c), qBlue(g));
                    };
                    // The step's number is written over the board.
                    QRect number;
                    // The number's box is given on the page, so it is moved by the board's corner
                    // to match the copied picture, and widened by a pixel for the soft edge of the
                    // text.
                    for (const SheetItem &n : layout.pages[std::size_t(p)].items)
                        if (n.role == SheetRole::PanelNumber && n.step == i.step)
                            number = pixelsOf(n.box).translated(-at.topLeft()).adjusted(-1, -1, 1, 1);
                    int changed = 0, full = 0, fadedPixels = 0, other = 0;
                    for (int y = 0; y < want.height(); ++y)
                        for (int x = 0; x < want.width(); ++x) {
                            if (number.contains(x, y))
                                continue;
                            const QRgb g = got.pixel(x, y), w = want.pixel(x, y);
                            // Splits the pixels by whether the step changed them. Changed ones
                            // should have their full colour; the rest should be faded, or may keep
                            // their colour where the step drew the same colour again. What fits
                            // neither is counted as other.
                            if (w != before.pixel(x, y)) {
                                ++changed;
                                full += g == w;
                            } else if (fadedFrom(w, g)) {
                                // A background pixel looks the same faded or not, so only those
                                // that really moved are counted. This is what later proves that
                                // the veil was drawn at all.
                                fadedPixels += g != w;
                            } else if (g != w) {
                                ++other;
                            }
                        }
                    const QString what = QStringLiteral("panel %1: %2 changed, %3 in full, %4 other")
                                             .arg(i.step)
                                             .arg(changed)
                                             .arg(full)
                                             .arg(other);
                    QVERIFY2(other == 0, qPrintable(what));
                    // A black board's rectangle bodies may change with the
                    // steps after them (their inside is the last oval's):
                    // most of what changed is still the new step.
                    QVERIFY2(shown.background == 1 ? 2 * full > changed : full == changed, qPrintable(what));
                    QVERIFY2(fadedPixels > 1000, qPrintable(what)); // the grid and hook at least
                    // A step that changed the picture has to have its number on the board; one
                    // that draws nothing, such as the shapeless body, is let off.
                    QVERIFY2(changed == 0 || !number.isEmpty(), qPrintable(what));
                }
            }
            // What is drawn outside the items' boxes: only white paper.
            QPainter mask(&outside);
            // Two pixels wider than the box, for soft edges and for the rounding of boxes that are
            // not on whole pixels.
            mask.fillRect(at.adjusted(-2, -2, 2, 2), Qt::white);
        }
        const QRgb white = qRgb(255, 255, 255);
        int other = 0;
        for (int y = 0; y < outside.height(); ++y)
            for (int x = 0; x < outside.width(); ++x)
                other += outside.pixel(x, y) != white;
        QVERIFY2(other == 0, qPrintable(QStringLiteral("page %1: %2 pixels off the paper").arg(p + 1).arg(other)));
    }

    // One finished fly and all the panels. Without this count, a page with its boards missing
    // would pass, as the loop would simply have compared fewer.
    QCOMPARE(compared, 1 + layout.panels);

    // Panel k's board is grown from panel k - 1's: a board is drawn afresh
    // once for all the panels, on either background.
    SheetPictures pictures(layout);
    // One SheetPictures serves all the pages, in order. It keeps the grown board from one page to
    // the next, which the count below depends on.
    for (int p = 0; p < int(layout.pages.size()); ++p)
        sheetPageImage(layout, p, pictures);
    QCOMPARE(pictures.freshBoards(), 2); // the panels' and the finished fly's
}

void TestSheet::boxBodiesShowTheirSwatchColour_data()
{
    QTest::addColumn<int>("background");
    QTest::newRow("white") << 0;
    QTest::newRow("black") << 1;
}

// A green rectangle body after a red oval: every board that shows it, the
// finished fly and its panel, shows it green inside, as its swatch says.
void TestSheet::boxBodiesShowTheirSwatchColour()
{
    // Drawn on both backgrounds, because on a black board a rectangle's inside can depend on the
    // ovals around it and the red one stands right before.
    QFETCH(int, background);
    const STEPREC redOval = stepRecord({1, 1600, 1400, 2399, 1600, 0, 200, 0, 0, 0, 0});
    const STEPREC greenBox = stepRecord({1, 2400, 1420, 2899, 1580, 0, 0, 160, 0, 3, 0});
    const SheetLayout layout = layoutSheet(design(QStringLiteral("box"), int16_t(background), {redOval, greenBox}));
    const std::vector<const SheetItem *> swatches = items(layout, SheetRole::RecipeSwatch);
    QCOMPARE(swatches.size(), std::size_t(2));
    // The packed colour is taken apart by hand, red lowest: green 160 is stored as 160 * 256 =
    // 40960 and comes back as 0, 160, 0. The swatch is then the measure for the pixels below.
    const int c = int(swatches[1]->colour);
    const QColor swatch(c & 255, (c >> 8) & 255, (c >> 16) & 255);
    QCOMPARE(swatch, QColor(0, 160, 0));

    SheetPictures pictures(layout);
    int boards = 0;
    for (int p = 0; p < int(layout.pages.size()); ++p) {
        const QImage page = sheetPageImage(layout, p, pictures);
        for (const SheetItem &i : layout.pages[std::size_t(p)].items) {
            const bool fly = i.role == SheetRole::FinishedFly;
            // Leaves out texts and the first panel, which holds the oval alone. The finished fly
            // is kept whatever its number of steps.
            if (i.kind != SheetItemKind::Board || (!fly && i.steps < 2))
                continue;
            ++boards;
            // Inside the box, clear of its outline and the shank: (2650, 1460) in twips.
            const QRect at = pixelsOf(i.box);
            // From the board's twips to pixels of this particular box. On a board 300 pixels wide
            // the point falls at 176, 97, and on one of 900 at 530, 292, so the same spot is tried
            // at both sizes.
            const double perTwip = at.width() / kBoardWidthTwips;
            const QPoint inside = at.topLeft() + QPoint(int(2650 * perTwip), int(1460 * perTwip));
            QVERIFY2(page.pixelColor(inside) == swatch,
                     qPrintable(QStringLiteral("%1: %2").arg(fly ? "the finished fly" : "its panel",
                                                             page.pixelColor(inside).name())));
        }
    }
    // The finished fly and the second panel; a smaller number would mean that a board was not
    // looked at.
    QCOMPARE(boards, 2);
}

void TestSheet::vectorBoardsKeepToTheirBoxes()
{
    // Figures far past the board's edges, as a foreign file's words make
    // them: a rectangle body from far above the board to far below it, a
    // tail reaching past its left edge.
    const DesignData d = design(u("はみ出し"), 1,
                                {stepRecord({1, 2000, -20000, 2600, 20000, 0, 255, 255, 255, 3, 0}),
                                 stepRecord({2, 200, 1500, 60, 60, 190, 255, 255, 255, 0, 25}), kOval});
    // Laid out as a normal sheet: figures that reach outside the board must not change the boxes,
    // only be cut off at them.
    const SheetLayout layout = layoutSheet(d);
    QImage page(1191, 1684, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The inner block ends the painter before the image is copied and read.
        QPainter p(&page);
        // The layout is in twips and the image in pixels, ten twips to one, the same scale as
        // pixelsOf uses to find the boxes again.
        p.scale(0.1, 0.1);
        // The page painter draws the texts itself and leaves the boards to the function given.
        // Here that is the vector drawing, whose own clipping is what the test is about.
        paintSheetPage(p, layout, 0, [&](QPainter &q, const SheetItem &board) { paintVectorBoard(q, layout, board); });
    }
    int boards = 0;
    QImage outside = page;
    {
        QPainter mask(&outside);
        for (const SheetItem &i : layout.pages[0].items) {
            // After all boxes are painted white, a figure that escaped from a board is the only
            // thing that can still show.
            mask.fillRect(pixelsOf(i.box).adjusted(-2, -2, 2, 2), Qt::white);
            if (i.kind == SheetItemKind::Board) {
                ++boards;
                // The board drawn: black at its corner.
                const QRect at = pixelsOf(i.box);
                QCOMPARE(page.pixelColor(at.left() + 5, at.top() + 5).value() < 40, true);
            }
        }
    }
    // Only the first page is drawn, so this also proves that all the boards are on it and none was
    // left for a page not looked at.
    QCOMPARE(boards, 1 + layout.panels);
    int off = 0;
    for (int y = 0; y < outside.height(); ++y)
        for (int x = 0; x < outside.width(); ++x)
            off += outside.pixel(x, y) != qRgb(255, 255, 255);
    QCOMPARE(off, 0);
}

void TestSheet::boardPrintKeepsToTheBoard()
{
    // The one-page print clips its board once, as the sheet does: a figure
    // past the board stays off the paper.
    const DesignData d = design(QStringLiteral("p"), 1,
                                {stepRecord({1, 2000, -20000, 2600, 20000, 0, 255, 0, 0, 3, 0})});
    const QString pdf = dir_->filePath(QStringLiteral("board.pdf"));
    // Prints to a PDF, through the same printDesign a paper print takes, so that the page can be
    // turned into a picture and its pixels counted.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QVERIFY(printDesign(printer, d));
    const QImage page = pdfPicture(pdf, 20).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!page.isNull());
    // The board fills the page's width near its top; below its lower edge
    // the paper stays white.
    int black = 0, off = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Counts the board's black over the whole page, and apart from it everything not
            // purely white in the lower half, where the rectangle, running far below the board,
            // would leave its red.
            black += c.value() < 30;
            off += y > page.height() / 2 && c != QColor(Qt::white);
        }
    // Makes sure that the board was printed at all: an empty page would have nothing below the
    // board either and pass the other check.
    QVERIFY(black > page.width() * page.height() / 10);
    QCOMPARE(off, 0);
}

void TestSheet::pdfPagesReadBack()
{
    // Twenty steps are enough for a second page, and black boards make a picture in the file the
    // more tempting shortcut, which the check on the bytes below rules out.
    const DesignData d = design(u("エルクヘア・カディス"), 1, lightDesign(20).steps);
    const SheetLayout layout = layoutSheet(d);
    QVERIFY(layout.pages.size() >= 2);
    const QString path = dir_->filePath(QStringLiteral("sheet.pdf"));
    QVERIFY(writeSheet(path, SheetFormat::Pdf, d, nullptr));
    QString why;
    const QList<QSizeF> sizes = pdfPageSizes(path, &why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QCOMPARE(int(sizes.size()), int(layout.pages.size()));
    // A PDF measures in points, 72 to the inch: 210 mm is 595.3 and 297 mm is 841.9.
    for (const QSizeF &size : sizes)
        QVERIFY2(qAbs(size.width() - 595.3) < 1 && qAbs(size.height() - 841.9) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    QCOMPARE(pdfTitle(path), u("エルクヘア・カディス — タイイングシート"));
    // Vector boards: no picture in the file.
    const QByteArray bytes = fileBytes(path);
    QVERIFY(!bytes.contains("/Subtype /Image"));
    // Every page's text is the layout's, page for page.
    for (int p = 0; p < int(layout.pages.size()); ++p) {
        // The reader counts pages from 1 and the layout from 0. Both texts lose their white space,
        // so a line the PDF breaks elsewhere still matches.
        const QString text = squeezed(pdfText(path, p + 1));
        for (const SheetItem &i : layout.pages[std::size_t(p)].items)
            if (i.kind == SheetItemKind::Text)
                QVERIFY2(text.contains(squeezed(i.text)),
                         qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(i.text)));
    }
}

void TestSheet::everyFileCarriesTheDesign_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("pdf") << int(SheetFormat::Pdf);
    QTest::newRow("svg") << int(SheetFormat::Svg);
    QTest::newRow("png") << int(SheetFormat::Png);
}

// Whatever the format, the design is found inside the file as the very bytes that saving it would
// write. The PNG sheet puts it in each of its pages, so one page passed on alone is enough to open
// it.
void TestSheet::everyFileCarriesTheDesign()
{
    QFETCH(int, format);
    DesignData d = design(u("運ぶ"), 1, {kDeleted, kHackle, kStrange, kOval, tail(1)});
    // The suffix is picked by the format's number, so this list has to stay in the order of the
    // first three SheetFormat values.
    const QString path = dir_->filePath(QStringLiteral("carry.") + QStringList{"pdf", "svg", "png"}[format]);
    QVERIFY(writeSheet(path, SheetFormat(format), d, nullptr));
    const QStringList files = SheetFormat(format) == SheetFormat::Png ? sheetPagePaths(path, sheetPageCount(d))
                                                                      : QStringList{path};
    for (const QString &f : files) {
        QByteArray carried;
        QCOMPARE(findCarriedDesign(fileBytes(f), carried), CarriedDesign::Found);
        QCOMPARE(carried, savedDesignBytes(d));
    }
}

// The page number goes before the suffix, with as many digits as the highest page needs: 1 to 2
// pages give -1 and -2, twelve give -01 to -12. A png suffix in capitals is recognised and written
// small, while an ending such as .v2 is part of the name and stays.
void TestSheet::pngPagesAreNumbered()
{
    QCOMPARE(sheetPagePaths(QStringLiteral("/d/fly.png"), 1), QStringList{QStringLiteral("/d/fly-1.png")});
    QCOMPARE(sheetPagePaths(QStringLiteral("/d/fly.PNG"), 2),
             (QStringList{QStringLiteral("/d/fly-1.png"), QStringLiteral("/d/fly-2.png")}));
    const QStringList twelve = sheetPagePaths(QStringLiteral("fly.v2"), 12);
    QCOMPARE(twelve.size(), 12);
    QCOMPARE(twelve.front(), QStringLiteral("fly.v2-01.png"));
    QCOMPARE(twelve.back(), QStringLiteral("fly.v2-12.png"));
    QCOMPARE(sheetFormatOf(QStringLiteral("a.PDF")), std::optional<SheetFormat>(SheetFormat::Pdf));
    QCOMPARE(sheetFormatOf(QStringLiteral("a.svg")), std::optional<SheetFormat>(SheetFormat::Svg));
    QCOMPARE(sheetFormatOf(QStringLiteral("a.png")), std::optional<SheetFormat>(SheetFormat::Png));
    // A suffix that is no sheet format gives an empty answer, not a default format.
    QCOMPARE(sheetFormatOf(QStringLiteral("a.qrw")), std::optional<SheetFormat>());

    // Written: exactly the pages, and nothing else in the folder.
    const DesignData d = lightDesign(12);
    QVERIFY(writeSheet(dir_->filePath(QStringLiteral("fly.png")), SheetFormat::Png, d, nullptr));
    // Hidden files are listed too, so a leftover temporary file would show. Both lists are in
    // order of name, which is page order thanks to the leading zeros.
    QStringList expected;
    for (const QString &f : sheetPagePaths(QStringLiteral("fly.png"), sheetPageCount(d)))
        expected << f;
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

// Each format has to fail as a whole, with a reason given, whether the folder is missing or
// something bars the way of one page only.
void TestSheet::failedSheetWritesNothing()
{
    const DesignData d = lightDesign(12);
    for (SheetFormat f : {SheetFormat::Pdf, SheetFormat::Svg, SheetFormat::Png}) {
        QString why;
        QVERIFY(!writeSheet(dir_->filePath(QStringLiteral("missing/x.pdf")), f, d, &why));
        QVERIFY(!why.isEmpty());
    }
    // A folder in the way of the last page: no page is put in place.
    const QStringList pages = sheetPagePaths(dir_->filePath(QStringLiteral("s.png")), sheetPageCount(d));
    // With a single page the folder would block the only one, and the case of earlier pages
    // already prepared would not be tried.
    QVERIFY(pages.size() >= 2);
    QVERIFY(QDir().mkdir(pages.back()));
    QString why;
    QVERIFY(!writeSheet(dir_->filePath(QStringLiteral("s.png")), SheetFormat::Png, d, &why));
    // The reason names the page that could not be written, not the name the user typed, which is
    // no file of the sheet.
    QVERIFY2(why.contains(pages.back()), qPrintable(why));
    QVERIFY(QFileInfo(pages.back()).isDir());
    // No file at all, hidden ones included: the pages before the blocked one were not left behind
    // under their own or a temporary name.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The filter is the number of the chosen file type, counted from 1: PDF, SVG, PNG, HTML. A bare
// name takes the suffix of that type; a sheet suffix that was typed wins over it, as in the last
// row.
void TestSheet::sheetCommand_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("PDF, typed bare") << 1 << "fly"
                                     << "fly.pdf";
    QTest::newRow("SVG") << 2 << "fly.svg"
                         << "fly.svg";
    QTest::newRow("PNG pages") << 3 << "fly"
                               << "fly-1.png";
    QTest::newRow("HTML page, typed bare") << 4 << "fly"
                                           << "fly.html";
    QTest::newRow("a page's suffix typed under the PDF type") << 1 << "fly.html"
                                                              << "fly.html";
}

// Runs the menu command with the hook in the user's place: it notes what the dialog would have
// offered, then chooses a type and a name. The file written is compared with what writeSheet makes
// of the same design.
void TestSheet::sheetCommand()
{
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    // A design opened from a file, so the dialog offers a name beside it.
    FOOK *fook = activeDesign();
    QVERIFY(fook);
    putSteps(CURDESIGN, {kHackle, kDeleted, kOval, tail(0)});
    fook->Text1->setText(u("ロイヤル・コーチマン"));
    fook->lblFILENAME->setText(dir_->filePath(QStringLiteral("coachman.qrw")));
    // Taken from the window after the name and the steps are set, so it is the design the command
    // should see.
    const DesignData shown = windowDesign(*fook);

    QString title, filterText, offered;
    int offeredType = 0;
    CommonDialog::setHook([&](CommonDialog::Mode mode, CommonDialog &dialog) -> std::optional<QString> {
        if (mode != CommonDialog::Mode::Save)
            return std::nullopt;
        title = dialog.DialogTitle;
        filterText = dialog.Filter;
        offered = dialog.FileName;
        // The offered type is read before the next statement overwrites the same field with the
        // user's choice; in the other order the test would only see its own number.
        offeredType = dialog.FilterIndex;
        dialog.FilterIndex = filter;
        return dir_->filePath(typed);
    });
    QAction *item = menuItem(u("ﾀｲｲﾝｸﾞｼｰﾄの出力(&T)..."));
    QVERIFY(item);
    item->trigger();
    // A message would mean that the command failed, and its text is put into the report of the
    // failure.
    QVERIFY2(program_->messages.empty(), qPrintable(program_->said.join("; ")));
    QCOMPARE(title, u("ﾀｲｲﾝｸﾞｼｰﾄの出力"));
    QCOMPARE(filterText, u("PDF 文書 (*.pdf)|*.pdf|SVG 画像 (*.svg)|*.svg|PNG 画像 ページごとのファイル (*.png)|*.png"
                           "|HTML ページ 手順をひとつずつ (*.html)|*.html"));
    // Beside the design, under its file's name, apart from its picture's.
    QCOMPARE(offered, dir_->filePath(QStringLiteral("coachman-sheet.pdf")));
    QCOMPARE(offeredType, 1);

    const QString out = dir_->filePath(written);
    QVERIFY2(QFileInfo::exists(out), qPrintable(out));
    const SheetLayout layout = layoutSheet(shown);
    // The format follows from the name written, not from the type chosen, because a typed suffix
    // may differ from the type. All names in the data have a known suffix, so the answer is not
    // empty.
    switch (*sheetFormatOf(out)) {
    case SheetFormat::Pdf:
        QCOMPARE(int(pdfPageSizes(out).size()), int(layout.pages.size()));
        QCOMPARE(pdfTitle(out), u("ロイヤル・コーチマン — タイイングシート"));
        break;
    case SheetFormat::Svg: {
        // The active window's design, exactly as writeSheet draws it.
        const QString again = dir_->filePath(QStringLiteral("again.svg"));
        QVERIFY(writeSheet(again, SheetFormat::Svg, shown, nullptr));
        // Byte for byte, which works as long as the same design gives the same file each time; a
        // time or a random id in the output would break it.
        QCOMPARE(fileBytes(out), fileBytes(again));
        break;
    }
    case SheetFormat::Png:
        // The data names only the first page, so here the others are looked for, numbered from the
        // name as it was typed.
        for (const QString &page : sheetPagePaths(dir_->filePath(typed), int(layout.pages.size())))
            QVERIFY2(QFileInfo::exists(page), qPrintable(page));
        break;
    case SheetFormat::Html: {
        // The page opens again as the design it shows.
        const QString again = dir_->filePath(QStringLiteral("again.html"));
        QVERIFY(writeSheet(again, SheetFormat::Html, shown, nullptr));
        QCOMPARE(fileBytes(out), fileBytes(again));
        DesignData back;
        QVERIFY(readDesignFile(out, back));
        // Compared in saved form, since the window's design still has the deleted step and the one
        // read back does not.
        QCOMPARE(savedDesignBytes(back), savedDesignBytes(shown));
        break;
    }
    }
}

void TestSheet::sheetDialogAsTheUserAnswersIt_data()
{
    QTest::addColumn<int>("background");
    QTest::addColumn<bool>("tick");
    QTest::newRow("black, ticked: white boards") << 1 << true;
    QTest::newRow("black, left: black boards") << 1 << false;
    QTest::newRow("white: the box cannot be ticked") << 0 << true;
}

// The same command with the real dialog, driven by mouse and keys: what it offers, how the name
// follows the type, and whether the box for white boards can be used and takes effect.
void TestSheet::sheetDialogAsTheUserAnswersIt()
{
    QFETCH(int, background);
    QFETCH(bool, tick);
    CommonDialog::setHook(nullptr); // the toolkit's own dialog
    FOOK *fook = activeDesign();
    putSteps(CURDESIGN, {kHackle, kOval, tail(1)});
    fook->Text1->setText(QStringLiteral("Coachman"));
    fook->lblFILENAME->setText(dir_->filePath(QStringLiteral("coachman.qrw")));
    // The background is changed by a click on the window's own option, so the design is made black
    // the way a user does it.
    if (background == 1)
        QTest::mouseClick(fook->Option1[1], Qt::LeftButton);
    const DesignData shown = windowDesign(*fook);
    QCOMPARE(int(shown.background), background);

    QString offeredName, offeredFolder, offeredForThePage;
    // Both start at the value that is wrong for some check below, so a dialog handler that gave up
    // early does not pass unnoticed.
    bool boxEnabled = true, boxWasTicked = true;
    QVERIFY(runModal([] { menuItem(u("ﾀｲｲﾝｸﾞｼｰﾄの出力(&T)..."))->trigger(); },
                     [&](QDialog *w) {
                         auto *dialog = qobject_cast<QFileDialog *>(w);
                         auto *types = w->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
                         auto *name = w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                         auto *white = w->findChild<QCheckBox *>(QStringLiteral("chkWHITE"));
                         // If a control is missing the dialog is closed, so that the program does
                         // not wait on it, and the empty names then fail the comparisons.
                         if (!dialog || !types || !name || !white) {
                             w->close();
                             return;
                         }
                         offeredName = name->text();
                         offeredFolder = dialog->directory().absolutePath();
                         boxEnabled = white->isEnabled();
                         boxWasTicked = white->isChecked();
                         types->setFocus();
                         // Steps down to the fourth type, the HTML page, with keys, so the dialog
                         // hears of the change as it would from a user.
                         while (types->currentIndex() < 3)
                             QTest::keyClick(types, Qt::Key_Down);
                         // Read after the type has changed: the suffix in the name box has to have
                         // moved from pdf to html by itself.
                         offeredForThePage = name->text();
                         // The click goes 8 pixels from the left edge, because the middle of a
                         // wide check box may lie beyond its text, where a click does nothing. On
                         // the white design the box is disabled, so the same click leaves it as it
                         // was.
                         if (tick) // on the box, left of its text
                             QTest::mouseClick(white, Qt::LeftButton, {}, QPoint(8, white->height() / 2));
                         typeInto(name, QStringLiteral("shared"));
                     },
                     &strayDialogs_));
    QVERIFY2(program_->messages.empty(), qPrintable(program_->said.join("; ")));
    QCOMPARE(offeredName, QStringLiteral("coachman-sheet.pdf"));
    QCOMPARE(offeredForThePage, QStringLiteral("coachman-sheet.html"));
    QCOMPARE(offeredFolder, QDir(dir_->path()).absolutePath());
    QCOMPARE(boxEnabled, background == 1);
    QVERIFY(!boxWasTicked); // as the design is, unless asked

    const QString out = dir_->filePath(QStringLiteral("shared.html"));
    QVERIFY2(QFileInfo::exists(out), qPrintable(out));
    SheetOptions white;
    // Ticking counts for a black design only; with a white one the box stays off and the sheet is
    // the ordinary one.
    white.whiteBoards = tick && background == 1;
    const QString want = dir_->filePath(QStringLiteral("want.html"));
    QVERIFY(writeSheet(want, SheetFormat::Html, shown, nullptr, nullptr, white));
    QCOMPARE(fileBytes(out), fileBytes(want));
    // The design it carries is the window's, black or white.
    DesignData back;
    QVERIFY(readDesignFile(out, back));
    QCOMPARE(int(back.background), background);
}

// Two sources of a name are tried. A design with a file offers that file's folder and name, less
// its last suffix only, so fly.v2.qrw gives fly.v2. One without a file offers the documents folder
// and the design's name.
void TestSheet::offeredNames_data()
{
    QTest::addColumn<QString>("saved"); // the design's file, empty for none
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("offered"); // under the folder, "DOCS/" for the documents folder
    QTest::newRow("sheet beside the file") << "/d/flies/coachman.qrw"
                                           << "x"
                                           << "-sheet.pdf"
                                           << "/d/flies/coachman-sheet.pdf";
    QTest::newRow("a file name with dots") << "/d/fly.v2.qrw"
                                           << "x"
                                           << "-sheet.html"
                                           << "/d/fly.v2-sheet.html";
    QTest::newRow("never saved: the documents folder, the design's name")
        << "" << u("ロイヤル") << ".qrw" << u("DOCS/ロイヤル.qrw");
    // The spaces at both ends go, and each character no file name may hold becomes an underscore:
    // the slash, colon, star and question mark turn a/b:c*? into a_b_c__.
    QTest::newRow("never saved, a name no file takes") << "" << QStringLiteral(" a/b:c*? ") << "-sheet.png"
                                                       << "DOCS/a_b_c__-sheet.png";
    // An empty name, and likewise one of dots alone, would give no usable file name, so a fixed
    // word for untitled takes its place.
    QTest::newRow("never saved, no name") << ""
                                          << ""
                                          << ".qrw" << u("DOCS/無題.qrw");
    QTest::newRow("never saved, a name of dots") << ""
                                                 << ".."
                                                 << ".png" << u("DOCS/無題.png");
}

void TestSheet::offeredNames()
{
    QFETCH(QString, saved);
    QFETCH(QString, name);
    QFETCH(QString, ending);
    QFETCH(QString, offered);
    // The table's folders stand on the system's own root (C:/ on Windows).
    const QString root = QDir::rootPath().chopped(1);
    // rootPath less its last character is empty on Unix and a drive such as C: on Windows, so the
    // table's paths become absolute ones of this system. An unsaved design has no path and is left
    // alone.
    if (saved.startsWith(QLatin1Char('/'))) {
        saved.prepend(root);
        offered.prepend(root);
    }
    FOOK *fook = activeDesign();
    fook->lblFILENAME->setText(saved);
    fook->Text1->setText(name);
    // The folder is looked up on the machine the test runs on; where there is no documents folder
    // the home folder is expected in its place.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(documents).isDir())
        documents = QDir::homePath();
    offered.replace(QStringLiteral("DOCS"), documents);
    QCOMPARE(suggestedFile(*fook, ending), offered);
}

// The command is run twice on one window, with the file name changed in between. The second offer
// shows that the dialog did not keep the first.
void TestSheet::saveAsOffersTheDesignsName()
{
    // Each time afresh: a dialog used for another design offers this one's.
    QString offered;
    CommonDialog::setHook([&](CommonDialog::Mode mode, CommonDialog &dialog) -> std::optional<QString> {
        // Notes the name and then cancels, so nothing is saved and the window keeps the file name
        // the test gave it.
        if (mode == CommonDialog::Mode::Save)
            offered = dialog.FileName;
        return std::nullopt;
    });
    FOOK *fook = activeDesign();
    fook->Text1->setText(QStringLiteral("Coachman"));
    fook->lblFILENAME->setText(dir_->filePath(QStringLiteral("coachman.qrw")));
    QAction *saveAs = menuItem(u("名前を付けてﾃﾞｻﾞｲﾝの保存(&A)"));
    QVERIFY(saveAs);
    saveAs->trigger();
    QCOMPARE(offered, dir_->filePath(QStringLiteral("coachman.qrw")));
    // Never saved: the documents folder, the name the user's to give.
    fook->lblFILENAME->setText(QString());
    saveAs->trigger();
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(documents).isDir())
        documents = QDir::homePath();
    // Here only the folder with its closing slash is offered, without the design's name, unlike
    // the names offered for a sheet.
    QCOMPARE(offered, documents + QLatin1Char('/'));
}

void TestSheet::pageStandsAlone_data()
{
    QTest::addColumn<DesignData>("shown");
    QTest::newRow("white") << design(u("ロイヤル・コーチマン"), 0, everyKind());
    // A name that is markup itself: it has to appear as text, so its ampersand is escaped once
    // more, to &amp;amp;.
    QTest::newRow("black") << design(QStringLiteral("<b>&amp;</b>"), 1, everyKind());
    QTest::newRow("nothing live") << design(QStringLiteral("empty"), 0, {kDeleted});
}

// The page must work when passed on as one file. The test reads its markup as text and looks for
// anything that points outside it, then for the recipe, the steps and the design inside.
void TestSheet::pageStandsAlone()
{
    QFETCH(DesignData, shown);
    const QString path = dir_->filePath(QStringLiteral("page.html"));
    QVERIFY(writeSheet(path, SheetFormat::Html, shown, nullptr));
    // One file, nothing beside it.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QStringLiteral("page.html")});
    const QString page = QString::fromUtf8(fileBytes(path));
    // Nothing fetched: every source is inside the page, every reference
    // within it, no style sheet or script from elsewhere.
    const QRegularExpression sources(QStringLiteral("\\b(?:src|href|xlink:href|action|poster)\\s*=\\s*\"([^\"]*)\""));
    // The captured part is the value between the quotes. Data written into the page and references
    // to its own ids are the two kinds allowed.
    for (auto it = sources.globalMatch(page); it.hasNext();) {
        const QString to = it.next().captured(1);
        QVERIFY2(to.startsWith(QLatin1String("data:")) || to.startsWith(QLatin1Char('#')), qPrintable(to));
    }
    // References inside styles and drawing attributes are written as url() and not as an attribute
    // of their own, so the pattern above does not meet them.
    const QRegularExpression urls(QStringLiteral("url\\(([^)]*)\\)"));
    for (auto it = urls.globalMatch(page); it.hasNext();)
        QVERIFY2(it.next().captured(1).startsWith(QLatin1Char('#')), qPrintable(it.next().captured(0)));
    QVERIFY(!page.contains(QLatin1String("@import")));
    QVERIFY(!page.contains(QLatin1String("<link")));
    QVERIFY(!page.contains(QLatin1String("fetch(")) && !page.contains(QLatin1String("XMLHttpRequest")));
    // Its title and name as text, escaped.
    const QString name = shown.name.toHtmlEscaped();
    QVERIFY(page.contains(QStringLiteral("<title>") + name));
    QVERIFY(page.contains(QStringLiteral("<h1>") + name + QStringLiteral("</h1>")));
    // One recipe row and one step group a live step, numbered in order.
    const SheetLayout layout = layoutSheet(shown);
    // The live steps are counted by the layout, so the deleted ones of a design need not be known
    // here. For the last row of the data this is 0, and rows, step groups and slider all have to
    // be absent.
    const int n = int(layout.live.size());
    QCOMPARE(int(page.count(QStringLiteral("<tr id=\"row-"))), n);
    // The step groups are read from the board's own drawing on. The offset is looked up in the
    // file's bytes again, because positions in the decoded text differ from it once Japanese
    // characters come before.
    const std::vector<SvgPart> steps = readSvgParts(
        fileBytes(path).mid(fileBytes(path).indexOf("<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"board\"")),
        QStringLiteral("step"));
    QCOMPARE(int(steps.size()), n);
    for (int k = 1; k <= n; ++k)
        QCOMPARE(steps[std::size_t(k - 1)].attr("data-step"), QString::number(k));
    QCOMPARE(page.contains(QLatin1String("id=\"slider\"")), n > 0);
    // The design rides inside: read back as it was saved.
    DesignData back;
    QVERIFY(readDesignFile(path, back));
    QCOMPARE(savedDesignBytes(back), savedDesignBytes(shown));
}

// White boards change what is drawn and not what is kept: the layout holds the design to draw and
// the design to carry side by side, and they differ in the background only.
void TestSheet::whiteBoardsForABlackDesign()
{
    const DesignData black = design(QStringLiteral("night"), 1, {kHackle, kOval, kBox});
    SheetOptions white;
    white.whiteBoards = true;
    const SheetLayout layout = layoutSheet(black, white);
    QCOMPARE(int(layout.drawn.background), 0);
    QCOMPARE(int(layout.design.background), 1);
    // A design cut to its first steps comes from the drawn one, so the panels turn white together
    // with the finished fly.
    QCOMPARE(int(layout.firstSteps(2).background), 0);
    // The boards are the white design's, pixel for pixel; the pages carry the black one.
    const QString path = dir_->filePath(QStringLiteral("w.png"));
    QVERIFY(writeSheet(path, SheetFormat::Png, black, nullptr, nullptr, white));
    const QStringList files = sheetPagePaths(path, int(layout.pages.size()));
    QImage first(files.front(), "PNG");
    QVERIFY(!first.isNull());
    DesignData onWhite = black;
    // The same steps on a white ground, as a design window would draw them, serve as the picture
    // to compare with.
    onWhite.background = 0;
    const SheetItem *fly = items(layout, SheetRole::FinishedFly)[0];
    QCOMPARE(first.convertToFormat(QImage::Format_RGB32).copy(pixelsOf(fly->box)),
             designImage(onWhite, 3).convertToFormat(QImage::Format_RGB32));
    DesignData back;
    QVERIFY(readDesignFile(files.front(), back));
    QCOMPARE(int(back.background), 1);
    // Ink: a black design's first page is mostly black boards; on white, little.
    const auto dark = [](const QImage &page) {
        // The share of pixels darker than middle grey over the whole page, a rough measure of ink.
        long n = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                n += qGray(page.pixel(x, y)) < 128;
        return double(n) / (page.width() * page.height());
    };
    const QString asIs = dir_->filePath(QStringLiteral("b.png"));
    QVERIFY(writeSheet(asIs, SheetFormat::Png, black, nullptr));
    // With so few pages the first is numbered 1 without a leading zero, so a count of one gives
    // the right name.
    const double inkBlack = dark(QImage(sheetPagePaths(asIs, 1).front())), inkWhite = dark(first);
    QVERIFY2(inkBlack > 0.15 && inkWhite < 0.05, qPrintable(QStringLiteral("%1 %2").arg(inkBlack).arg(inkWhite)));
    // The SVG's and the vector boards' background too.
    const QString svg = dir_->filePath(QStringLiteral("w.svg"));
    QVERIFY(writeSheet(svg, SheetFormat::Svg, black, nullptr, nullptr, white));
    const std::vector<SvgPart> panels = readSvgParts(fileBytes(svg), QStringLiteral("panel"));
    // The first figure in each panel is the board's background, whose fill tells which design the
    // SVG was drawn from.
    QCOMPARE(int(panels.size()), 3);
    for (const SvgPart &p : panels)
        QCOMPARE(p.content.elements.front().attr("fill"), QStringLiteral("#ffffff"));
}

void TestSheet::sheetCommandReportsAFailure()
{
    const QString path = dir_->filePath(QStringLiteral("missing/fly.pdf"));
    // The folder in this path does not exist, so the dialog is answered but the writing fails.
    CommonDialog::setHook([&](CommonDialog::Mode, CommonDialog &) { return std::optional<QString>(path); });
    menuItem(u("ﾀｲｲﾝｸﾞｼｰﾄの出力(&T)..."))->trigger();
    QCOMPARE(int(program_->messages.size()), 1);
    // The message is a fixed sentence, the path and, on a line of its own, the reason. The
    // reason's wording is not compared, as it may come from the system.
    QVERIFY(program_->messages[0].text.startsWith(u("ﾀｲｲﾝｸﾞｼｰﾄを保存できません\n") + path + QLatin1Char('\n')));
    QCOMPARE(program_->messages[0].style, 16);
    QCOMPARE(program_->messages[0].title, u("ﾀｲｲﾝｸﾞｼｰﾄの出力"));

    // Cancel in the dialog writes nothing and says nothing.
    program_->messages.clear();
    CommonDialog::setHook([](CommonDialog::Mode, CommonDialog &) { return std::optional<QString>(); });
    menuItem(u("ﾀｲｲﾝｸﾞｼｰﾄの出力(&T)..."))->trigger();
    QVERIFY(program_->messages.empty());
    // The failed run must not have made the missing folder either, so directories are listed along
    // with files.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// The print command asks first what to print and then opens the print dialog. The test goes
// through both for the sheet and for the board, and once cancels at the question.
void TestSheet::printOffersSheetOrBoard()
{
    FOOK *fook = activeDesign();
    putSteps(CURDESIGN, lightDesign(12).steps);
    fook->Text1->setText(QStringLiteral("Zulu"));
    const DesignData shown = windowDesign(*fook);
    QAction *print = menuItem(u("印刷(&P)..."));
    QVERIFY(print);

    for (bool sheet : {true, false}) {
        const QString pdf = dir_->filePath(sheet ? QStringLiteral("sheet.pdf") : QStringLiteral("board.pdf"));
        QString asked, first, second;
        bool boardFirst = false;
        // One handler for each dialog, in the order they open: the choice, then the print dialog,
        // which is set to print to a file. Two have to have run.
        const int ran = runModals([print] { print->trigger(); },
                                  {[&](QDialog *w) {
                                       asked = w->windowTitle();
                                       const auto options = w->findChildren<QRadioButton *>();
                                       auto *ok = w->findChild<QPushButton *>(QStringLiteral("Command1"));
                                       QVERIFY(options.size() == 2 && ok);
                                       first = options[0]->text();
                                       second = options[1]->text();
                                       boardFirst = options[1]->isChecked() && !options[0]->isChecked();
                                       // For the board nothing is clicked but OK, so that run also
                                       // proves which choice is set when the dialog opens.
                                       if (sheet)
                                           QTest::mouseClick(options[0], Qt::LeftButton);
                                       QTest::mouseClick(ok, Qt::LeftButton);
                                   },
                                   [&](QDialog *w) { printToFile(w, pdf); }},
                                  &strayDialogs_);
        QCOMPARE(ran, 2);
        QCOMPARE(asked, u("印刷"));
        QCOMPARE(first, u("タイイングシート（レシピと手順図）(&T)"));
        QCOMPARE(second, u("ボードの絵（1 ページ）(&B)"));
        QVERIFY(boardFirst); // Enter prints what the command always printed
        QVERIFY(program_->messages.empty());
        QString why;
        // The sizes come in points and the layout works in twips, 20 to a point, hence the factor
        // below: 595.3 points make about 11906 twips. Laying the sheet out on the paper actually
        // used gives the right page count on printers with other paper.
        const QList<QSizeF> sizes = pdfPageSizes(pdf, &why);
        QVERIFY2(!sizes.isEmpty(), qPrintable(why));
        // The sheet on the printer's own paper, or the one page of the board.
        const int pages = sheet ? int(layoutSheet(shown, SheetOptions(), sizes.front() * 20).pages.size()) : 1;
        QCOMPARE(int(sizes.size()), pages);
        if (sheet) {
            // The design has enough steps for a second page; with one page only, sheet and board
            // could not be told apart by their number.
            QVERIFY(pages >= 2);
            QVERIFY(squeezed(pdfText(pdf, 1)).contains(squeezed(u("レシピ"))));
            QByteArray carried;
            QCOMPARE(findCarriedDesign(fileBytes(pdf), carried), CarriedDesign::Found);
            QCOMPARE(carried, savedDesignBytes(shown));
        }
    }

    // Cancel at the choice: no print dialog, nothing printed.
    QCOMPARE(runModals([print] { print->trigger(); }, {[](QDialog *w) {
                           auto *cancel = w->findChild<QPushButton *>(QStringLiteral("Command2"));
                           QVERIFY(cancel);
                           QCOMPARE(cancel->text(), u("キャンセル"));
                           QTest::mouseClick(cancel, Qt::LeftButton);
                       }},
                       &strayDialogs_),
             1);
    // The two files of the runs above and nothing more, so the cancelled command printed nothing.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files).size(), 2);
}

// The last column is what the paper should show: white boards for a ticked black design, and for a
// white one whatever the box is told.
void TestSheet::printSparesInkOnABlackSheet_data()
{
    QTest::addColumn<int>("background");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("onWhite"); // the boards printed on white
    QTest::newRow("black, ticked") << 1 << true << true;
    QTest::newRow("black, as it is") << 1 << false << false;
    QTest::newRow("white: the box cannot be ticked") << 0 << true << true;
}

// Goes through the same two dialogs, this time watching when the box for white boards can be used,
// and judges the result by the ink on the first page.
void TestSheet::printSparesInkOnABlackSheet()
{
    QFETCH(int, background);
    QFETCH(bool, tick);
    QFETCH(bool, onWhite);
    FOOK *fook = activeDesign();
    putSteps(CURDESIGN, {kHackle, kOval, tail(1)});
    if (background == 1)
        QTest::mouseClick(fook->Option1[1], Qt::LeftButton);
    QAction *print = menuItem(u("印刷(&P)..."));
    QVERIFY(print);

    const QString pdf = dir_->filePath(QStringLiteral("sheet.pdf"));
    // Each starts at the opposite of what is expected in some row, so the checks cannot pass if
    // the handler leaves early.
    bool boxForTheBoard = true, boxForTheSheet = false, tickedAtFirst = true;
    QCOMPARE(runModals([print] { print->trigger(); },
                       {[&](QDialog *w) {
                            auto *sheet = w->findChild<QRadioButton *>(QStringLiteral("Option1_0"));
                            auto *white = w->findChild<QCheckBox *>(QStringLiteral("chkWHITE"));
                            auto *ok = w->findChild<QPushButton *>(QStringLiteral("Command1"));
                            if (!sheet || !white || !ok) {
                                w->close();
                                return;
                            }
                            // Read before any click, while the board is still the choice, and
                            // again after the sheet is chosen; the box has to follow the choice
                            // while the dialog is open.
                            boxForTheBoard = white->isEnabled();
                            tickedAtFirst = white->isChecked();
                            QTest::mouseClick(sheet, Qt::LeftButton);
                            boxForTheSheet = white->isEnabled();
                            if (tick) // on the box, left of its text
                                QTest::mouseClick(white, Qt::LeftButton, {}, QPoint(8, white->height() / 2));
                            QTest::mouseClick(ok, Qt::LeftButton);
                        },
                        [&](QDialog *w) { printToFile(w, pdf); }},
                       &strayDialogs_),
             2);
    QVERIFY(program_->messages.empty());
    QVERIFY(!boxForTheBoard); // the board prints as it is drawn
    QVERIFY(!tickedAtFirst);
    QCOMPARE(boxForTheSheet, background == 1);

    // The first page's boards: mostly dark when black, little ink on white.
    QString why;
    const QImage page = pdfPicture(pdf, 40, &why);
    QVERIFY2(!page.isNull(), qPrintable(why));
    long dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    // The share of dark pixels, with the limits whiteBoardsForABlackDesign uses: more than 0.15
    // for black boards, less than 0.05 on white, and a wide gap between them.
    const double ink = double(dark) / (double(page.width()) * page.height());
    QVERIFY2(onWhite ? ink < 0.05 : ink > 0.15, qPrintable(QString::number(ink)));
    // Whatever its boards, the sheet carries the design as it is.
    QByteArray carried;
    QCOMPARE(findCarriedDesign(fileBytes(pdf), carried), CarriedDesign::Found);
    DesignData back;
    // The design is taken out of the PDF and read again; its background must be the window's even
    // when the boards were printed white.
    QVERIFY(readDesignBytes(carried, back));
    QCOMPARE(int(back.background), background);
}

// Makes the main function with its application object and runs the slots. The moc file is included
// after it because the test class is declared in this source file and not in a header.
QTEST_MAIN(TestSheet)
#include "test_sheet.moc"
