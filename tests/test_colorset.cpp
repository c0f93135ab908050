// The colour window through its own controls: scroll bars, boxes, preview,
// swatches and the palette buttons, with the settings file in a private folder.
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>

#include "ui/app/MainForm.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "core/raster/ImageSurface.h"
#include "ui/platform/ScrollBar.h"
#include "support/Fixtures.h"
#include "support/DialogTesting.h"
#include "support/Program.h"
#include "ui/tools/ColorSet.h"

namespace {
// A colour packs red in the low byte, green in the next and blue above them, red + 256 * green +
// 65536 * blue, so 255 is pure red and 16711680 pure blue. The last eight entries are all white,
// which makes them good targets for tests that need to see a swatch change.
const double kDefaultPalette[24] = {
    255,     65535,   65280,   16776960, 16711680, 16711935, 12632256, 16777215, 128,      32896,    32768,    8421376,
    8388608, 8388736, 8421504, 0,        16777215, 16777215, 16777215, 16777215, 16777215, 16777215, 16777215, 16777215,
};

// How many pixels of a picture are dark enough to be text.
int inkOf(const QPixmap &picture)
{
    // Counts pixels whose grey value is below 128. The count depends on how the font is drawn, so
    // it is only good for comparing two pictures made in the same run.
    const QImage image = picture.toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

// The colour the main window shows, read from the background of its pctCOLOR control and packed
// like the swatches. It needs a running program, since the main window is cast without a check.
double pctColour()
{
    auto *main = static_cast<MAINFORM *>(mainFormWidget());
    const QColor c = main->pctCOLOR->palette().color(QPalette::Window);
    return rgbColour(c.red(), c.green(), c.blue());
}

} // namespace

// Each test that needs the window calls start() to launch a whole program on the given settings
// text, and those that click or type then call restore(). A test works the real controls and
// compares the places that hold the colour: the bars and boxes, the preview Picture2, the shared
// DRAWRGB and the main window's pctCOLOR. They are checked separately because they do not all
// change at the same moment.
class TestColorSet : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void paletteTexts_data();
    void paletteTexts();
    void startState();
    void loadCutsLongValuesAndKeepsTheRest();
    void leftClickTakesTheSwatch();
    void rightClickCommitsTypedNumbers();
    void middleButtonDoesNothing();
    void storeThenRead();
    void readWithoutSection();
    void readShortAndLongValues();
    void typedNumberAndEnter();
    void threeDigitsFit();
    void contextMenuKeepsTheTypedNumber();
    void thumbDragShowsTheSwatchOnRelease();
    void okAndCloseBoxMinimise();

private:
    // Looked up on every call rather than kept, because each start() makes a new program; a
    // pointer from one test means nothing in the next.
    ColorSet *form() { return static_cast<ColorSet *>(colorSetWindow()); }
    QMdiSubWindow *sub() { return qobject_cast<QMdiSubWindow *>(form()->parentWidget()); }
    void restore();
    void start(const QByteArray &ini = QByteArray());

    std::unique_ptr<RunningProgram> program_;
};

// Qt Test calls this after every test function and every data row, passed or failed, so no window
// or colour setting held by the program object outlives its test. For paletteTexts, which starts
// no program, the reset does nothing.
void TestColorSet::cleanup() { program_.reset(); }

void TestColorSet::start(const QByteArray &ini)
{
    // The new program is built before the assignment would destroy an old one, so two would run at
    // once if start() were called twice in a test; cleanup() has emptied the pointer by the time
    // the next test begins.
    program_ = std::make_unique<RunningProgram>(ini);
    QVERIFY(form());
    QVERIFY(sub());
}

void TestColorSet::restore()
{
    // The window starts minimised, so it is shown and made the active subwindow before the
    // simulated clicks and keys. The wait for exposure keeps them from being sent before the main
    // window is on screen.
    sub()->showNormal();
    sub()->mdiArea()->setActiveSubWindow(sub());
    QVERIFY(QTest::qWaitForWindowExposed(mainFormWidget()));
}

void TestColorSet::paletteTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("colour");
    QTest::addColumn<QString>("written"); // the text the colour gives back
    QTest::newRow("pure red") << "0000FF" << 255.0 << "0000FF";
    QTest::newRow("pure blue") << "FF0000" << 16711680.0 << "FF0000";
    QTest::newRow("1, 2, 3") << "030201" << 197121.0 << "030201";
    // Text is read in pairs from the left, blue first, then green, then red, and pairs that are
    // not there count as 0. So "ff" is not 255 but 255 * 65536 = 16711680, and a lone "F" is 15 *
    // 65536 = 983040.
    QTest::newRow("lower case ff is blue") << "ff" << 16711680.0 << "FF0000";
    QTest::newRow("a single digit") << "F" << 983040.0 << "0F0000";
    QTest::newRow("zero") << "0" << 0.0 << "000000";
    QTest::newRow("empty") << "" << 0.0 << "000000";
    // A bad pair spoils only itself: "G1" gives blue 0, "FF" gives green 255 and "ZZ" gives red 0,
    // which makes 255 * 256 = 65280.
    QTest::newRow("pairs stop at a letter") << "G1FFZZ" << 65280.0 << "00FF00";
    // The pairs are cut before blanks are dropped: "F ", " F" and "1 " read as 15, 15 and 1.
    // Dropping the blanks first would leave "FF1" and another colour.
    QTest::newRow("a blank inside a pair is ignored") << "F F 1 " << 986881.0 << "0F0F01";
}

void TestColorSet::paletteTexts()
{
    QFETCH(QString, text);
    QFETCH(double, colour);
    QFETCH(QString, written);
    QCOMPARE(colourFromPaletteText(text), colour);
    QCOMPARE(paletteText(colour), written);
}

void TestColorSet::startState()
{
    start();
    ColorSet *f = form();
    QVERIFY(sub()->isMinimized());
    QCOMPARE(sub()->windowTitle(), QStringLiteral("色設定"));
    // At 15 twips to a pixel this is 274.4 by 230.4, rounded to whole pixels.
    QCOMPARE(f->size(), QSize(274, 230)); // 4116 x 3456 twips
    const int rgb[3] = {150, 75, 0};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(f->HScroll2[i]->Value(), rgb[i]);
        QCOMPARE(f->Text2[i]->text(), QString::number(rgb[i]));
        QCOMPARE(int(DRAWRGB[i]), rgb[i]);
    }
    QCOMPARE(f->Picture2->colour(), rgbColour(150, 75, 0));
    QCOMPARE(pctColour(), rgbColour(150, 75, 0));
    for (int i = 0; i < 24; ++i)
        QCOMPARE(f->Picture1[i]->colour(), kDefaultPalette[i]);
}

void TestColorSet::loadCutsLongValuesAndKeepsTheRest()
{
    // Three cases in one file: a value longer than six digits, a short one, and the other 22 keys
    // missing. A comment and a foreign section stand around them to show that they survive.
    start("; mine\n[palset]\nPalette00=0000FF99\nPalette05=ff\n[Other]\nx=1\n");
    QCOMPARE(form()->Picture1[0]->colour(), 255.0);
    QCOMPARE(form()->Picture1[5]->colour(), 16711680.0);
    const QByteArray ini = readAll(program_->settingsPath());
    // The long value is cut to its first six digits in the file too, while the short "ff" stays as
    // typed although it is read as FF0000. Missing keys get their defaults after the keys already
    // there, still inside the section, and the file keeps its bare line feeds.
    QVERIFY2(ini.startsWith("; mine\n[palset]\nPalette00=0000FF\nPalette05=ff\nPalette01=00FFFF\n"), ini.constData());
    QVERIFY(ini.contains("Palette23=FFFFFF\n[Other]\nx=1\n"));
}

void TestColorSet::leftClickTakesTheSwatch()
{
    start();
    restore();
    ColorSet *f = form();
    QTest::mouseClick(f->Picture1[0], Qt::LeftButton);
    const int rgb[3] = {255, 0, 0};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(f->HScroll2[i]->Value(), rgb[i]);
        QCOMPARE(f->Text2[i]->text(), QString::number(rgb[i]));
        QCOMPARE(int(DRAWRGB[i]), rgb[i]);
    }
    QCOMPARE(f->Picture2->colour(), 255.0);
    QCOMPARE(pctColour(), 255.0);

    // A swatch of the colour already set changes nothing, not even typed text.
    f->Text2[1]->setText(QStringLiteral("7x"));
    // The spy is made after the first click, so it counts only what the second one causes.
    QSignalSpy changes(f->HScroll2[0], &ScrollBar::Change);
    QTest::mouseClick(f->Picture1[0], Qt::LeftButton);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(f->Text2[1]->text(), QStringLiteral("7x"));
}

void TestColorSet::rightClickCommitsTypedNumbers()
{
    start();
    restore();
    ColorSet *f = form();
    f->Text2[0]->setFocus();
    f->Text2[0]->selectAll();
    QTest::keyClicks(f->Text2[0], QStringLiteral("300"));
    QCOMPARE(f->Text2[0]->text(), QStringLiteral("300"));
    QCOMPARE(f->HScroll2[0]->Value(), 150); // not yet committed
    // Two things must happen in this order: the pending 300 is cut to 255 and committed, then the
    // swatch takes the resulting colour. The other way round, the swatch would get the old red of
    // 150.
    QTest::mouseClick(f->Picture1[7], Qt::RightButton);
    QCOMPARE(f->Text2[0]->text(), QStringLiteral("255"));
    QCOMPARE(f->HScroll2[0]->Value(), 255);
    QCOMPARE(int(DRAWRGB[0]), 255);
    QCOMPARE(f->Picture1[7]->colour(), rgbColour(255, 75, 0));
    QCOMPARE(pctColour(), rgbColour(255, 75, 0));
    // The file keeps its palette until "登録".
    QVERIFY(readAll(program_->settingsPath()).contains("Palette07=FFFFFF\r\n"));
}

void TestColorSet::middleButtonDoesNothing()
{
    start();
    restore();
    ColorSet *f = form();
    f->Text2[2]->setText(QStringLiteral("99"));
    // The 99 stays in the box uncommitted: neither the bar nor the drawing colour follows it, so
    // this button must not commit typed text as the right one does.
    QTest::mouseClick(f->Picture1[3], Qt::MiddleButton);
    QCOMPARE(f->Picture1[3]->colour(), kDefaultPalette[3]);
    QCOMPARE(f->Text2[2]->text(), QStringLiteral("99"));
    QCOMPARE(f->HScroll2[2]->Value(), 0);
    QCOMPARE(drawColour(), rgbColour(150, 75, 0));
}

void TestColorSet::storeThenRead()
{
    start();
    restore();
    ColorSet *f = form();
    QTest::mouseClick(f->Picture1[20], Qt::RightButton); // 150, 75, 0 into a white swatch
    QTest::mouseClick(f->Command1[0], Qt::LeftButton);
    const QByteArray ini = readAll(program_->settingsPath());
    // Storing writes a blank after each value, which the defaults written at the start lack, so
    // this also proves that untouched swatches were written anew. In the next check 150, 75, 0 is
    // 96, 4B, 00 in hex, written blue first as 004B96.
    QVERIFY2(ini.contains("Palette00=0000FF \r\n"), ini.constData());
    QVERIFY(ini.contains("Palette20=004B96 \r\n"));

    QTest::mouseClick(f->Picture1[21], Qt::RightButton); // pending, not stored
    QTest::mouseClick(f->Command1[1], Qt::LeftButton);
    // Swatch 21 is white again, as its change never reached the file, and swatch 20 comes back
    // despite the blank after its value.
    for (int i = 0; i < 24; ++i)
        QCOMPARE(f->Picture1[i]->colour(), i == 20 ? rgbColour(150, 75, 0) : kDefaultPalette[i]);
    QCOMPARE(drawColour(), rgbColour(150, 75, 0));
}

void TestColorSet::readWithoutSection()
{
    start();
    restore();
    writeAll(program_->settingsPath(), "[MainFormSize]\nWindowState=0\n");
    // Unlike the start, this button does not fall back on the defaults: a missing key reads as
    // empty text, which is colour 0, black.
    QTest::mouseClick(form()->Command1[1], Qt::LeftButton);
    for (int i = 0; i < 24; ++i)
        QCOMPARE(form()->Picture1[i]->colour(), 0.0);
    // Reading writes nothing back.
    QCOMPARE(readAll(program_->settingsPath()), QByteArray("[MainFormSize]\nWindowState=0\n"));
    QCOMPARE(pctColour(), rgbColour(150, 75, 0));
}

void TestColorSet::readShortAndLongValues()
{
    start();
    restore();
    // Section and key names match in either case. The long value is cut to 00FF00, which is green,
    // and "zz" has no valid digit and gives 0.
    writeAll(program_->settingsPath(), "[PALSET]\npalette03=ff\nPalette04=00FF00FF\nPalette05=zz\n");
    QTest::mouseClick(form()->Command1[1], Qt::LeftButton);
    QCOMPARE(form()->Picture1[3]->colour(), 16711680.0);
    QCOMPARE(form()->Picture1[4]->colour(), 65280.0);
    QCOMPARE(form()->Picture1[5]->colour(), 0.0);
}

void TestColorSet::typedNumberAndEnter()
{
    start();
    restore();
    ColorSet *f = form();
    f->Text2[2]->setFocus();
    f->Text2[2]->selectAll();
    QTest::keyClicks(f->Text2[2], QStringLiteral("-5"));
    QTest::keyClick(f->Text2[2], Qt::Key_Return);
    // The bar already stood at 0, so its value does not change here; the box must still be
    // rewritten from "-5" to the number in force.
    QCOMPARE(f->Text2[2]->text(), QStringLiteral("0"));
    QCOMPARE(f->HScroll2[2]->Value(), 0);
    f->Text2[2]->selectAll();
    QTest::keyClicks(f->Text2[2], QStringLiteral("64"));
    QTest::keyClick(f->Text2[2], Qt::Key_Return);
    QCOMPARE(f->HScroll2[2]->Value(), 64);
    QCOMPARE(int(DRAWRGB[2]), 64);
    QCOMPARE(pctColour(), rgbColour(150, 75, 64));
}

// "255" typed into a box shows all three digits, in the box's own font.
void TestColorSet::threeDigitsFit()
{
    start();
    restore();
    ColorSet *f = form();
    for (int i = 0; i < 3; ++i) {
        QLineEdit *box = f->Text2[i];
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("255"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->cursorPosition(), 3);
        f->Text2[(i + 1) % 3]->setFocus(); // no caret in the picture
        QCOMPARE(box->font().pointSizeF(), 10.8);
        QCOMPARE(box->width(), 29); // 435 and 432 twips

        // The same text where nothing can be cut off.
        QLineEdit wide;
        wide.setFont(box->font());
        wide.setTextMargins(box->textMargins());
        wide.resize(200, box->height());
        wide.setText(box->text());
        const int whole = inkOf(wide.grab());
        // Without this, two blank pictures would count as equal and the comparison below would
        // prove nothing.
        QVERIFY(whole > 20);
        QCOMPARE(inkOf(box->grab()), whole);
    }
}

// Opening a box's own context menu neither commits the number typed nor
// selects it; moving on to another box does.
void TestColorSet::contextMenuKeepsTheTypedNumber()
{
    start();
    restore();
    ColorSet *f = form();
    QLineEdit *red = f->Text2[0];
    red->setFocus(Qt::MouseFocusReason);
    red->selectAll();
    QTest::keyClicks(red, QStringLiteral("300"));
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(4, 4), red->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(red, &menu);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(f->HScroll2[0]->Value(), 150);
    QApplication::activePopupWidget()->close();
    QTRY_VERIFY(red->hasFocus());
    QCOMPARE(red->text(), QStringLiteral("300"));
    // Getting the focus back from the menu must not select the text, or the next key typed would
    // replace the number.
    QCOMPARE(red->selectedText(), QString());
    QCOMPARE(int(DRAWRGB[0]), 150);

    QTest::mouseClick(f->Text2[1], Qt::LeftButton);
    QCOMPARE(red->text(), QStringLiteral("255"));
    QCOMPARE(f->HScroll2[0]->Value(), 255);
    QCOMPARE(int(DRAWRGB[0]), 255);
}

void TestColorSet::thumbDragShowsTheSwatchOnRelease()
{
    start();
    restore();
    ColorSet *f = form();
    ScrollBar *red = f->HScroll2[0];
    const QPoint from = thumbCentre(red);
    QTest::mousePress(red, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(red, from + QPoint(40, 0));
    QVERIFY(red->isSliderDown());
    const int during = red->Value();
    QVERIFY(during > 150);
    // While the thumb is held, the box, DRAWRGB and the preview follow it, but the main window
    // keeps the old colour until the button is released.
    QCOMPARE(f->Text2[0]->text(), QString::number(during));
    QCOMPARE(int(DRAWRGB[0]), during);
    QCOMPARE(f->Picture2->colour(), rgbColour(during, 75, 0));
    QCOMPARE(pctColour(), rgbColour(150, 75, 0));

    QTest::mouseRelease(red, Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 0));
    QCOMPARE(red->Value(), during);
    QCOMPARE(pctColour(), rgbColour(during, 75, 0));
}

void TestColorSet::okAndCloseBoxMinimise()
{
    start();
    restore();
    ColorSet *f = form();
    QTest::mouseClick(f->Picture1[2], Qt::LeftButton);
    QTest::mouseClick(f->close0, Qt::LeftButton);
    QVERIFY(sub()->isMinimized());
    QVERIFY(sub()->isVisible());
    QCOMPARE(drawColour(), 65280.0);

    restore();
    QVERIFY(!sub()->isMinimized());
    // Closing must only minimise: the same form object is still there afterwards and keeps its
    // values, here the green 255 taken from swatch 2.
    sub()->close(); // the close box
    QVERIFY(sub()->isMinimized());
    QCOMPARE(colorSetWindow(), static_cast<QWidget *>(f));
    QCOMPARE(f->Text2[1]->text(), QStringLiteral("255"));
}

QTEST_MAIN(TestColorSet)
#include "test_colorset.moc"
