// The hackle dialog: its previews on opening and after every change, the
// numeric boxes, and its life as a modal window.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "ui/app/MainForm.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "ui/platform/CanvasWidget.h"
#include "core/base/Fonts.h"
#include "core/raster/ImageSurface.h"
#include "ui/platform/ScrollBar.h"
#include "ui/elements/HackleDialog.h"
#include "core/elements/Strokes.h"
#include "ui/elements/Renderers.h"
#include "support/DialogTesting.h"

namespace {
// Inner size of both preview boxes, in twips.
constexpr double kInnerWidth = 1884, kInnerHeight = 1152;

// The V alone on a blank box: arms of 932 twips from (942, 1002) and (941, 1002).
QImage expectedV(float angle)
{
    // One arm turns clockwise and the other anticlockwise from 90 degrees: an angle of 5 gives 85
    // and 95, an angle of 90 gives 0 and 180. At 0 both stand at 90, one twip apart.
    ImageSurface s(kInnerWidth, kInnerHeight);
    POLARLINE(s, 942, 1002, 932, 90 - angle, 0);
    POLARLINE(s, 941, 1002, 932, 90 + angle, 0);
    return s.image();
}

// Columns holding a black pixel in a row.
QList<int> blackColumns(const QImage &im, int row)
{
    // The mask drops the alpha byte, so a pixel counts only when red, green and blue are all 0; a
    // grey pixel is not taken for a line. The columns come out in ascending order, which the
    // spacing checks rely on for first(), last() and the gaps between neighbours.
    QList<int> cols;
    for (int x = 0; x < im.width(); ++x)
        if ((im.pixel(x, row) & 0xFFFFFF) == 0)
            cols << x;
    return cols;
}

bool rowIsWhite(const QImage &im, int row) { return blackColumns(im, row).isEmpty(); }

// Opens a dialog on whatever HACKLEANGLE and HACKLEPITCH hold at that moment, so a test sets them
// before the call. QVERIFY cannot be used here because it returns without a value; a dialog that
// fails to become active comes back as null, and each caller checks for that.
std::unique_ptr<HackleDialog> openHackle()
{
    auto d = std::make_unique<HackleDialog>(nullptr);
    if (!showActive(d.get()))
        return nullptr;
    return d;
}
} // namespace

// The tests share HACKLEANGLE and HACKLEPITCH with the dialog, which takes its settings from them
// when it opens and writes them at each change. QtTest calls initTestCase() once, then init()
// before each test function and each data row, and a function ending in _data supplies the rows
// for its namesake.
class HackleDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutes();
        // The V's place is remembered from one opening to the next; the
        // first opening of a run (at angle 0, so nothing is drawn before it
        // is known) sets it for every test after.
        setStartupParameters();
        // Set after setStartupParameters(), which would otherwise put its own angle back.
        HACKLEANGLE = 0;
        HackleDialog first(nullptr);
        QVERIFY(showActive(&first));
    }
    // Puts the settings back for each row, so that nothing set by one test reaches the next. The
    // rows of changesLeaveTheFreshPreview count on starting from angle 5 and spacing 2.
    void init() { setStartupParameters(); }

    void openingFillsControlsAndDrawsV_data();
    void openingFillsControlsAndDrawsV();
    void spacingPreviewLines_data();
    void spacingPreviewLines();
    void changesLeaveTheFreshPreview_data();
    void changesLeaveTheFreshPreview();
    void typedValuesAreHeldToBounds_data();
    void typedValuesAreHeldToBounds();
    void enterKeepsFocusAndAddsNoLineBreak();
    void modalOpeningAndOk();
    void centredOverMainWindowAtEachOpening();
    void spacingFromElsewhereBelowOne();
};

void HackleDialogTest::openingFillsControlsAndDrawsV_data()
{
    QTest::addColumn<float>("angle");
    QTest::addColumn<int>("changes");
    // A freshly loaded scroll bar already stands at 0.
    QTest::newRow("angle 0 raises no change") << 0.0f << 0;
    QTest::newRow("angle 5") << 5.0f << 1;
    QTest::newRow("angle 90") << 90.0f << 1;
}

void HackleDialogTest::openingFillsControlsAndDrawsV()
{
    QFETCH(float, angle);
    QFETCH(int, changes);
    HACKLEANGLE = angle;
    HackleDialog d(nullptr);
    // The spy has to exist before the dialog is shown, or the change raised while opening would be
    // missed.
    QSignalSpy spy(d.HScroll1, &ScrollBar::Change);
    QVERIFY(showActive(&d));

    QCOMPARE(spy.count(), changes);
    QCOMPARE(d.HScroll1->Value(), int(angle));
    QCOMPARE(d.Text1->text(), QString::number(int(angle)));
    // Filling the controls must not write a different angle back to the shared state.
    QCOMPARE(HACKLEANGLE, angle);
    QCOMPARE(d.Picture1->surface().ScaleWidth(), kInnerWidth);
    QCOMPARE(d.Picture1->surface().ScaleHeight(), kInnerHeight);
    // The difference is empty when the images match; otherwise its text becomes the failure
    // message.
    const QString diff = imageDifference(d.Picture1->image(), expectedV(angle));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void HackleDialogTest::spacingPreviewLines_data()
{
    // At 15 twips a pixel, the margins of 10 pixels leave 1884 - 300 = 1584 twips for the lines.
    // The count is the whole steps that fit plus the first line: spacing 2 is 30 twips, 1584 / 30
    // = 52.8, so 53 lines; spacing 30 is 450 twips, 3.52, so 4.
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("lines");
    QTest::newRow("spacing 2") << 2 << 53;
    QTest::newRow("spacing 30") << 30 << 4;
    QTest::newRow("spacing 1") << 1 << 106;
}

void HackleDialogTest::spacingPreviewLines()
{
    QFETCH(int, pitch);
    QFETCH(int, lines);
    HACKLEPITCH = int16_t(pitch);
    auto d = openHackle();
    QVERIFY(d);
    QCOMPARE(d->HScroll2->Value(), pitch);
    QCOMPARE(d->Text2->text(), QString::number(pitch));

    const QImage im = d->Picture2->image();
    const QList<int> cols = blackColumns(im, im.height() / 2);
    // The count is compared first because first() and last() below need a list that is not empty.
    QCOMPARE(cols.size(), lines);
    // 10 pixels from the left edge, `pitch` pixels apart, none nearer than
    // 10 pixels to the right edge.
    QVERIFY2(std::abs(cols.first() - 10) <= 1, qPrintable(QString::number(cols.first())));
    for (int i = 1; i < cols.size(); ++i)
        QCOMPARE(cols[i] - cols[i - 1], pitch);
    QVERIFY(cols.last() <= im.width() - 10);
    // 10 pixels clear of the top and bottom edges.
    QVERIFY(rowIsWhite(im, 8));
    // This is the ninth row from the bottom, as row 8 is the ninth from the top. The lines are
    // then looked for in the twelfth row from either edge, which leaves the rows between free for
    // rounding.
    QVERIFY(rowIsWhite(im, im.height() - 9));
    QCOMPARE(blackColumns(im, 11), cols);
    QCOMPARE(blackColumns(im, im.height() - 12), cols);
}

// Each action is one thing a user does; the previews must end up as a
// freshly opened dialog shows the same settings.
void HackleDialogTest::changesLeaveTheFreshPreview_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<float>("angle");
    QTest::addColumn<int>("pitch");
    QTest::newRow("spacing 2 to 30") << QStringList{"pitch 30"} << 5.0f << 30;
    // The page step from 30 has nowhere to go, as 30 is the upper bound; then 7 is set and one
    // arrow step down gives 6.
    QTest::newRow("spacing back and forth")
        << QStringList{"pitch 30", "pitch+page", "pitch 7", "pitch-arrow"} << 5.0f << 6;
    // From 5: an arrow step gives 6, two page steps of 10 give 16 and 26, and an arrow step back
    // gives 25.
    QTest::newRow("angle arrows and track")
        << QStringList{"angle+arrow", "angle+page", "angle+page", "angle-arrow"} << 25.0f << 2;
    QTest::newRow("angle dragged") << QStringList{"angle drag 40", "angle drag 70", "angle release"} << 70.0f << 2;
    QTest::newRow("spacing dragged") << QStringList{"pitch drag 9", "pitch drag 4", "pitch release"} << 5.0f << 4;
    // 95 is held to 90 and later replaced by 33, while the 0 typed for the spacing is held to 1.
    QTest::newRow("typed") << QStringList{"type angle 95", "type pitch 0", "type angle 33"} << 33.0f << 1;
}

void HackleDialogTest::changesLeaveTheFreshPreview()
{
    QFETCH(QStringList, actions);
    QFETCH(float, angle);
    QFETCH(int, pitch);
    auto d = openHackle();
    QVERIFY(d);
    for (const QString &a : actions) {
        // The first word, or the ending of a single word, picks the branch, and "angle" anywhere
        // in the action picks the bar and box. The size checks keep w[1] from being read in
        // one-word actions such as "angle+arrow". The last branch does read w[1], so a new
        // one-word action needs a branch of its own above it.
        const QStringList w = a.split(' ');
        ScrollBar *bar = a.contains("angle") ? d->HScroll1 : d->HScroll2;
        QLineEdit *box = a.contains("angle") ? d->Text1 : d->Text2;
        if (w[0] == "type")
            typeInto(box, w[2]);
        else if (w.size() == 2 && w[1] == "release")
            bar->setSliderDown(false);
        else if (w.size() == 3 && w[1] == "drag") {
            // The slider stays down from one drag action to the next until a release action, so
            // two drags in a row are one movement of the mouse with a stop between.
            bar->setSliderDown(true);
            bar->setSliderPosition(w[2].toInt());
        } else if (w[0].endsWith("+arrow"))
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        else if (w[0].endsWith("-arrow"))
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (w[0].endsWith("+page"))
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        else
            bar->setValueVb(w[1].toInt());
    }
    // The shared values are checked before the fresh dialog opens, because it reads its settings
    // from them: two previews could agree on a wrong value.
    QCOMPARE(HACKLEANGLE, angle);
    QCOMPARE(HACKLEPITCH, int16_t(pitch));
    QCOMPARE(d->Text1->text(), QString::number(int(angle)));
    QCOMPARE(d->Text2->text(), QString::number(pitch));

    const std::unique_ptr<HackleDialog> fresh = openHackle();
    QVERIFY(fresh);
    QString diff = imageDifference(d->Picture1->image(), fresh->Picture1->image());
    QVERIFY2(diff.isEmpty(), qPrintable("angle preview: " + diff));
    diff = imageDifference(d->Picture2->image(), fresh->Picture2->image());
    QVERIFY2(diff.isEmpty(), qPrintable("spacing preview: " + diff));
}

void HackleDialogTest::typedValuesAreHeldToBounds_data()
{
    // The start value is a float for both boxes and is cut to int16_t for the spacing. Where the
    // shown text differs from the typed text, the start also differs from the result, so that the
    // bar moves and the box is written anew.
    QTest::addColumn<bool>("angleBox");
    QTest::addColumn<float>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("value");
    QTest::newRow("95 shows 90") << true << 5.0f << "95"
                                 << "90" << 90;
    QTest::newRow("-5 shows 0") << true << 5.0f << "-5"
                                << "0" << 0;
    QTest::newRow("2.5 halves to even") << true << 5.0f << "2.5"
                                        << "2" << 2;
    QTest::newRow("3.5 halves to even") << true << 5.0f << "3.5"
                                        << "4" << 4;
    QTest::newRow("45 and letters") << true << 5.0f << "45abc"
                                    << "45" << 45;
    // 12.4 rounds to 12, where the bar already stands, so no change comes to rewrite the box.
    QTest::newRow("12.4 at 12 stays as typed") << true << 12.0f << "12.4"
                                               << "12.4" << 12;
    QTest::newRow("letters in spacing show 1") << false << 2.0f << "abc"
                                               << "1" << 1;
    QTest::newRow("spacing 31 shows 30") << false << 2.0f << "31"
                                         << "30" << 30;
}

void HackleDialogTest::typedValuesAreHeldToBounds()
{
    QFETCH(bool, angleBox);
    QFETCH(float, start);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, value);
    if (angleBox)
        HACKLEANGLE = start;
    else
        HACKLEPITCH = int16_t(start);
    auto d = openHackle();
    QVERIFY(d);
    QLineEdit *box = angleBox ? d->Text1 : d->Text2;
    ScrollBar *bar = angleBox ? d->HScroll1 : d->HScroll2;
    // The typed text has to replace the old: added to a selected-less "5", "95" would be read as
    // another number.
    QVERIFY2(typeInto(box, typed), "the focus did not select the box's text");
    QCOMPARE(box->text(), shown);
    QCOMPARE(bar->Value(), value);
    if (angleBox)
        QCOMPARE(HACKLEANGLE, float(value));
    else
        QCOMPARE(HACKLEPITCH, int16_t(value));

    const std::unique_ptr<HackleDialog> fresh = openHackle();
    QVERIFY(fresh);
    CanvasWidget *preview = angleBox ? d->Picture1 : d->Picture2;
    CanvasWidget *expected = angleBox ? fresh->Picture1 : fresh->Picture2;
    const QString diff = imageDifference(preview->image(), expected->image());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void HackleDialogTest::enterKeepsFocusAndAddsNoLineBreak()
{
    auto d = openHackle();
    QVERIFY(d);
    typeInto(d->Text1, "95");
    QVERIFY(d->Text1->hasFocus());
    QCOMPARE(d->Text1->text(), QStringLiteral("90"));
    QVERIFY(d->isVisible()); // Enter is not the OK button
    const QString diff = imageDifference(d->Picture1->image(), expectedV(90));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    // Leaving the box commits what was typed, without Enter.
    d->Text2->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Focus gained by Tab selects the box's text, so the keys replace the 2 from start-up. Added
    // to it they would make 212 or 122, which is held to 30 and not 12.
    QTest::keyClicks(d->Text2, "12");
    d->Text1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(d->HScroll2->Value(), 12);
    QCOMPARE(HACKLEPITCH, int16_t(12));
}

void HackleDialogTest::modalOpeningAndOk()
{
    HACKLEANGLE = 30;
    // A failed check inside the lambda returns from the lambda only; this flag shows that it ran
    // to its end.
    bool checked = false;
    const bool ran = runModal(showHackleDialog, [&](QDialog *dlg) {
        auto *d = qobject_cast<HackleDialog *>(dlg);
        QVERIFY(d);
        QCOMPARE(d->objectName(), QStringLiteral("Hackle"));
        QCOMPARE(d->windowTitle(), QString::fromUtf8("ハックル"));
        QCOMPARE(d->parentWidget(), mainFormWidget());
        QCOMPARE(d->size(), QSize(308, 194));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(d->minimumSize(), d->maximumSize());
        QVERIFY(!(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(d->windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(d->Text1->text(), QStringLiteral("30"));
        QTest::keyClick(d, Qt::Key_Escape); // no cancel
        QVERIFY(d->isVisible());
        d->HScroll1->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(HACKLEANGLE, 40.0f); // at once, before OK
        QTest::mouseClick(d->Close, Qt::LeftButton);
        // OK only hides the dialog at this point, and the object can still be asked. It has to be
        // gone once showHackleDialog has returned, which the loop at the end checks.
        QVERIFY(!d->isVisible());
        checked = true;
    });
    QVERIFY(ran);
    QVERIFY(checked);
    QCOMPARE(HACKLEANGLE, 40.0f);
    // Unloaded: nothing of it is left.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(w->objectName() != QStringLiteral("Hackle"));
}

void HackleDialogTest::centredOverMainWindowAtEachOpening()
{
    createMainForm();
    mainFormWidget()->show();
    // The frame is read while the dialog is open, since it is unloaded when the call returns. The
    // result says whether the modal run took place, and the rectangle comes back through the
    // reference.
    auto outerOfNextOpening = [](QRect &outer) {
        return runModal(showHackleDialog, [&](QDialog *d) {
            QCOMPARE(d->parentWidget(), mainFormWidget());
            outer = d->frameGeometry();
        });
    };
    QRect outer;
    // The main window at its default place and size.
    setMainFormTwips(QRectF(0, 0, 8448, 5652));
    QVERIFY(outerOfNextOpening(outer));
    QVERIFY2(centredOver(outer, mainFormWidget()->frameGeometry()), qPrintable(describe(outer)));

    // Moved, the next opening follows it.
    setMainFormTwips(QRectF(3000, 1500, 8448, 5652));
    QVERIFY(outerOfNextOpening(outer));
    QVERIFY2(centredOver(outer, mainFormWidget()->frameGeometry()), qPrintable(describe(outer)));
    // 3000 twips are 200 pixels, the main window's new left edge. The dialog is 308 pixels wide
    // over about 563, so it should start near 327; left at the first opening's place it would be
    // near 127.
    QVERIFY(outer.left() > 200);
    destroyMainForm();
}

// Only a design file can leave a spacing below 1 in the shared state; the
// freshly loaded scroll bar already stands at 1, so no change corrects it.
void HackleDialogTest::spacingFromElsewhereBelowOne()
{
    HACKLEPITCH = 0;
    auto d = openHackle();
    QVERIFY(d);
    QCOMPARE(d->HScroll2->Value(), 1);
    // With spacing 0 no line is drawn, so the preview equals an untouched surface.
    QCOMPARE(d->Picture2->image(), ImageSurface(kInnerWidth, kInnerHeight).image());
    // The page step of 10 counts from the bar's 1 and not from the stored 0, hence 11.
    d->HScroll2->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(HACKLEPITCH, int16_t(11));
    QCOMPARE(blackColumns(d->Picture2->image(), 40).size(), 10); // 1584 / 165 = 9.6
}

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here, after the class.
QTEST_MAIN(HackleDialogTest)
#include "test_hackle_dialog.moc"
