// The tail dialog: one tail in its preview after opening and after any
// sequence of changes, the typed count, the spinner, the style frames, and
// its life as a modal window.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QtTest>
#include <memory>

#include "ui/app/MainForm.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/platform/Twips.h"
#include "ui/state/SharedState.h"
#include "ui/platform/CanvasWidget.h"
#include "core/base/Fonts.h"
#include "ui/platform/FrameBox.h"
#include "core/raster/ImageSurface.h"
#include "ui/platform/ScrollBar.h"
#include "ui/elements/Renderers.h"
#include "ui/elements/TailDialog.h"
#include "support/DialogTesting.h"

namespace {
// Inner size of the preview, in twips, and half its height.
constexpr double kInnerWidth = 2970, kInnerHeight = 1785;
// Half of 1785 is 892.5, cut to a whole twip.
constexpr int16_t kPreviewY = 892;

// One black tail of the current settings on a blank preview.
QImage singleTail()
{
    // This is the reference picture for the dialog's preview. It reads the shared TAIL values at
    // the moment of the call, so it has to be called after the change under test.
    ImageSurface s(kInnerWidth, kInnerHeight);
    int16_t y = kPreviewY;
    // Either way the tail keeps 5 pixels from the left edge. Pointing left at length 100, the
    // origin is at (100 + 5) * 15 = 1575 and the ends at 75; pointing right, the origin itself is
    // at 75. A style outside the four also gets 75, but nothing is drawn for it.
    float x = (TAILSTYLE == 0 || TAILSTYLE == 1) ? (TAILLENGTH + 5) * 15 : 75;
    DRAWTAIL(s, nullptr, y, x, 0.0);
    return s.image();
}

std::unique_ptr<TailDialog> openTail()
{
    // The dialog takes its settings from the shared state while it opens, so tests set the TAIL
    // values first. A null result means the window could not be shown as active, and callers check
    // for it before using the pointer.
    auto d = std::make_unique<TailDialog>(nullptr);
    if (!showActive(d.get()))
        return nullptr;
    return d;
}

// Rows of one column holding a black pixel.
QList<int> blackRows(const QImage &im, int col)
{
    // The mask drops the alpha byte, so only the colour counts. Rows are collected from top to
    // bottom, which lets callers use first() and last() as the outermost black pixels.
    QList<int> rows;
    for (int y = 0; y < im.height(); ++y)
        if ((im.pixel(col, y) & 0xFFFFFF) == 0)
            rows << y;
    return rows;
}

// White here means that the column holds no black pixel.
bool columnIsWhite(const QImage &im, int col) { return blackRows(im, col).isEmpty(); }

// One user action on the dialog, written as "what how".
void act(TailDialog &d, const QString &action)
{
    // The second word may be missing, and value(1) then gives an empty string. A drag needs a
    // third word for the position, as in "length drag 120".
    const QStringList w = action.split(' ');
    const QString what = w[0], how = w.value(1);
    // The click on a radio button is aimed at (8, 9), near its top left corner, because
    // QRadioButton answers only within its own click area and the widget's centre may lie outside
    // that.
    if (what == "style")
        QTest::mouseClick(d.Option1[how.toInt()], Qt::LeftButton, {}, QPoint(8, 9));
    else if (what == "picture")
        QTest::mouseClick(d.Image2[how.toInt()], Qt::LeftButton);
    else if (what == "type")
        typeInto(d.Text1, how);
    else {
        // "count" has no test of its own: whatever is not named above it ends up at the spinner
        // VScroll2.
        ScrollBar *bar = what == "length"  ? d.HScroll1
                         : what == "upper" ? d.VScroll1[0]
                         : what == "lower" ? d.VScroll1[1]
                                           : d.VScroll2;
        // Arrows and track by the bar's own ends: "-" towards its top or
        // left end, "+" towards its bottom or right end.
        if (how == "-arrow")
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (how == "+arrow")
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        else if (how == "-track")
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        else if (how == "+track")
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        else if (how == "drag") {
            // Thumb moved to an internal position, then released.
            bar->setSliderDown(true);
            // The position is in the slider's own direction, which runs against the value on a
            // reversed bar. So "upper drag 5" does not set the upper spread to 5, while "upper 5"
            // goes through setValueVb.
            bar->setSliderPosition(w[2].toInt());
            bar->setSliderDown(false);
        } else
            bar->setValueVb(how.toInt());
    }
}
} // namespace

// The tests work the controls of a real dialog and then compare its preview with singleTail(),
// which draws the same shared values on a blank surface. A fibre left over from an earlier
// setting, or one not drawn, shows up as an image difference.
class TailDialogTest : public QObject {
    Q_OBJECT
private slots:
    // The substitutes are installed once, before any dialog is built.
    void initTestCase() { installFontSubstitutes(); }
    // The shared state outlives each dialog, so it is reset before every row. The start values are
    // style 0, 3 fibres, length 100 and both spreads 30, and many expected numbers below build on
    // them.
    void init() { setStartupParameters(); }

    void openingDrawsOneTail_data();
    void openingDrawsOneTail();
    void typedCount_data();
    void typedCount();
    void spinnerEnds();
    void styleMovesOrigin_data();
    void styleMovesOrigin();
    void thumbDragFollowsPreview();
    void changesLeaveTheFreshPreview_data();
    void changesLeaveTheFreshPreview();
    void pictureSelectsStyleAndFocus();
    void reopeningShowsLastSettings();
    void centredOverMainWindow();
    void styleFromElsewhereFramesNothing();
    void onlyTheChosenFrameShows();
};

void TailDialogTest::openingDrawsOneTail_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("count");
    QTest::addColumn<float>("length");
    QTest::addColumn<float>("upper");
    QTest::addColumn<float>("lower");
    QTest::newRow("start-up values") << 0 << 3 << 100.0f << 30.0f << 30.0f;
    // The two spreads differ in these rows, so swapping the upper and lower bar would be noticed.
    QTest::newRow("curved left") << 1 << 7 << 60.0f << 12.0f << 45.0f;
    QTest::newRow("straight right") << 2 << 25 << 190.0f << 60.0f << 1.0f;
    // A dialog that drew its preview only in answer to a change event would stay blank for this
    // row.
    QTest::newRow("curved right") << 3 << 2 << 35.0f << 1.0f << 60.0f;
    // Values the scroll bars' fresh positions already hold raise no change.
    QTest::newRow("fresh positions") << 0 << 2 << 50.0f << 10.0f << 10.0f;
}

void TailDialogTest::openingDrawsOneTail()
{
    QFETCH(int, style);
    QFETCH(int, count);
    QFETCH(float, length);
    QFETCH(float, upper);
    QFETCH(float, lower);
    TAILSTYLE = int16_t(style);
    TAILCOUNT = int16_t(count);
    TAILLENGTH = length;
    TAILUPPER = upper;
    TAILLOWER = lower;
    // The dialog is opened only now, after the row's values have been stored.
    auto d = openTail();
    QVERIFY(d);

    QCOMPARE(d->previewY(), kPreviewY);
    QCOMPARE(d->Picture1->surface().ScaleWidth(), kInnerWidth);
    QCOMPARE(d->Picture1->surface().ScaleHeight(), kInnerHeight);
    // The bars are compared with the row's values and not with the globals, so a value altered
    // during opening cannot hide behind a bar that was altered with it.
    QCOMPARE(d->HScroll1->Value(), int(length));
    QCOMPARE(d->VScroll1[0]->Value(), int(upper));
    QCOMPARE(d->VScroll1[1]->Value(), int(lower));
    QCOMPARE(d->VScroll2->Value(), count);
    QCOMPARE(d->Text1->text(), QString::number(count));
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(d->Option1[i]->isChecked(), i == style);
        // The chosen frame takes the highlight colour and the others the button colour, which
        // makes them vanish into the panel.
        const QPalette::ColorRole role = i == style ? QPalette::Highlight : QPalette::Button;
        QCOMPARE(d->Shape1[i]->borderColor(), d->palette().color(role));
    }
    // The shared state is what it was.
    QCOMPARE(TAILSTYLE, int16_t(style));
    // Filling one control can raise a change while the others still hold old positions; that must
    // not write a half-filled state back.
    QCOMPARE(TAILCOUNT, int16_t(count));
    QCOMPARE(TAILLENGTH, length);

    const QString diff = imageDifference(d->Picture1->image(), singleTail());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TailDialogTest::typedCount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("count");
    // Counts are held to the range 2 to 25, so 30 is cut to the upper end.
    QTest::newRow("30 shows 25") << "30"
                                 << "25" << 25;
    QTest::newRow("1 shows 2") << "1"
                               << "2" << 2;
    // Text without a number counts as too small and gives the lower end.
    QTest::newRow("letters show 2") << "abc"
                                    << "2" << 2;
    // Halves go to the even neighbour: 3.5 gives 4, while 2.5 gives 2.
    QTest::newRow("3.5 gives four") << "3.5"
                                    << "4" << 4;
    QTest::newRow("2.5 gives two") << "2.5"
                                   << "2" << 2;
    QTest::newRow("12 and letters") << "12x"
                                    << "12" << 12;
    // 3.4 rounds to 3, the count the dialog opened with. The spinner does not change, so nothing
    // rewrites the box. In the other rows the count moves away from 3 and the text is replaced by
    // it.
    QTest::newRow("3.4 stays as typed") << "3.4"
                                        << "3.4" << 3;
}

void TailDialogTest::typedCount()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, count);
    auto d = openTail();
    QVERIFY(d);
    // Typing must replace the old text. Without the selection on focus the 3 already in the box
    // would mix with the typed characters and give another count.
    QVERIFY2(typeInto(d->Text1, typed), "the focus did not select the box's text");
    QCOMPARE(d->Text1->text(), shown);
    QCOMPARE(d->VScroll2->Value(), count);
    QCOMPARE(TAILCOUNT, int16_t(count));
    // Rewriting the text and moving the spinner must not take the focus from the user's box.
    QVERIFY(d->Text1->hasFocus());
    const QString diff = imageDifference(d->Picture1->image(), singleTail());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TailDialogTest::spinnerEnds()
{
    auto d = openTail();
    QVERIFY(d);
    ScrollBar *spin = d->VScroll2;
    // The spy is attached after opening, so changes raised while the controls were filled are not
    // counted.
    QSignalSpy changes(spin, &ScrollBar::Change);

    // The up arrow adds a fibre, the down arrow removes one.
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, 1));
    QCOMPARE(TAILCOUNT, int16_t(4));
    QCOMPARE(d->Text1->text(), QStringLiteral("4"));
    // A y of 1 falls on the upper arrow and height - 2 on the lower one. The count goes from 3 to
    // 4 and back.
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, spin->height() - 2));
    QCOMPARE(TAILCOUNT, int16_t(3));
    QCOMPARE(changes.count(), 2);

    // At the ends nothing more happens.
    TAILCOUNT = 25;
    // Setting the global does not touch the dialog that is already open; a new one is needed to
    // start at the end of the range.
    auto top = openTail();
    QVERIFY(top);
    const QImage before = top->Picture1->image();
    QSignalSpy atTop(top->VScroll2, &ScrollBar::Change);
    // The spinner is reversed: a step towards its top raises the count, so at 25 this step has
    // nowhere to go.
    top->VScroll2->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(atTop.count(), 0);
    QCOMPARE(TAILCOUNT, int16_t(25));
    QCOMPARE(top->Picture1->image(), before);

    TAILCOUNT = 2;
    auto bottom = openTail();
    QVERIFY(bottom);
    QSignalSpy atBottom(bottom->VScroll2, &ScrollBar::Change);
    // The same holds at the other end, where a step towards the bottom would go below 2.
    bottom->VScroll2->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(atBottom.count(), 0);
    QCOMPARE(TAILCOUNT, int16_t(2));
    QCOMPARE(bottom->Text1->text(), QStringLiteral("2"));
}

void TailDialogTest::styleMovesOrigin_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("pointsLeft");
    QTest::newRow("straight left") << 0 << true;
    QTest::newRow("straight right") << 2 << false;
}

// With straight fibres the origin is the column where all fibres meet, the
// far ends the column where they are spread over the whole fan.
void TailDialogTest::styleMovesOrigin()
{
    QFETCH(int, style);
    QFETCH(bool, pointsLeft);
    auto d = openTail(); // opens with style 0
    QVERIFY(d);
    // For style 0 this clicks the option that is already chosen, and the tail has to stay as it
    // was.
    act(*d, QStringLiteral("style %1").arg(style));
    QCOMPARE(TAILSTYLE, int16_t(style));
    const QImage im = d->Picture1->image();

    // 75 twips (5 pixels) from the left edge and 100 pixels further; one
    // pixel inside either end.
    const int nearCol = 6, farCol = 104;
    const int originCol = pointsLeft ? farCol : nearCol;
    const int endsCol = pointsLeft ? nearCol : farCol;
    // Integer division gives row 59.
    const int y = kPreviewY / 15;
    const QList<int> atOrigin = blackRows(im, originCol);
    QVERIFY(!atOrigin.isEmpty());
    // One column away from the origin the outer fibres have moved only 30 / 100 = 0.3 rows, so one
    // row of tolerance is enough. A fan left over from the other direction would spread over some
    // 60 rows here and fail.
    QVERIFY2(atOrigin.first() >= y - 1 && atOrigin.last() <= y + 1, qPrintable(QString::number(atOrigin.size())));
    const QList<int> atEnds = blackRows(im, endsCol);
    QVERIFY(!atEnds.isEmpty());
    // The spreads of 30 pixels put the outer fibres near rows 29 and 89.
    QVERIFY(std::abs(atEnds.first() - (y - 30)) <= 1);
    QVERIFY(std::abs(atEnds.last() - (y + 30)) <= 1);
    // Nothing beyond either end.
    QVERIFY(columnIsWhite(im, nearCol - 3));
    // These columns, 3 and 107, lie two pixels outside the tail.
    QVERIFY(columnIsWhite(im, farCol + 3));
}

void TailDialogTest::thumbDragFollowsPreview()
{
    auto d = openTail();
    QVERIFY(d);
    ScrollBar *bar = d->HScroll1;
    QSignalSpy scrolls(bar, &ScrollBar::Scroll);
    const QPoint start = thumbCentre(bar);
    // The button stays down until the release further on, so the checks in between see the dialog
    // in the middle of a drag.
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    QTest::mouseMove(bar, start + QPoint(30, 0));
    QVERIFY(scrolls.count() > 0);
    const float dragged = TAILLENGTH;
    // The drag starts at the start length of 100, and moving right makes the tail longer.
    QVERIFY(dragged > 100);
    QCOMPARE(dragged, float(bar->Value()));
    // The preview follows the thumb before it is let go.
    QString diff = imageDifference(d->Picture1->image(), singleTail());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    QTest::mouseMove(bar, start + QPoint(60, 0));
    QVERIFY(TAILLENGTH > dragged);
    const QImage beforeRelease = d->Picture1->image();
    const float atRelease = TAILLENGTH;
    // The release is at the point of the last move, so a different length or picture could only
    // come from the release itself.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, start + QPoint(60, 0));
    QCOMPARE(TAILLENGTH, atRelease);
    QCOMPARE(d->Picture1->image(), beforeRelease);
    diff = imageDifference(d->Picture1->image(), singleTail());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    // The spread thumbs follow in the same way; the upper one is reversed.
    QSignalSpy upper(d->VScroll1[0], &ScrollBar::Scroll);
    d->VScroll1[0]->setSliderDown(true);
    // 15 positions towards the top raise the upper spread from 30 to 45.
    d->VScroll1[0]->setSliderPosition(d->VScroll1[0]->sliderPosition() - 15); // towards the top
    QCOMPARE(upper.count(), 1);
    QCOMPARE(TAILUPPER, 45.0f);
    diff = imageDifference(d->Picture1->image(), singleTail());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    d->VScroll1[0]->setSliderDown(false);
    // Letting go keeps the dragged value.
    QCOMPARE(d->VScroll1[0]->Value(), 45);
}

// Any sequence of changes leaves exactly the tail that a freshly opened
// dialog shows for the final settings.
void TailDialogTest::changesLeaveTheFreshPreview_data()
{
    // Each row is a list of texts for act(), carried out in order on one dialog.
    QTest::addColumn<QStringList>("actions");
    // The five actions touch each setting once, so each handler has to repaint with the values the
    // others left.
    QTest::newRow("every control once") << QStringList{"length +track", "upper -arrow", "lower +track", "count -arrow",
                                                       "style 1"};
    QTest::newRow("styles round and back") << QStringList{"style 2", "style 3", "picture 1", "style 0", "picture 2"};
    // The fan is first opened to its widest, 25 fibres with spreads of 60 and length 190, then
    // narrowed to 1 and 1. Any part of the wide fan that is not wiped would stay visible.
    QTest::newRow("fan opened and closed")
        << QStringList{"upper 60", "lower 60", "count 25", "length 190", "upper 1", "lower 1"};
    QTest::newRow("typed counts") << QStringList{"type 30", "style 3", "type 2.5", "length -track", "type 9"};
    // Fibres of the old and new fan cross each other here, so wiping the old ones must not leave
    // gaps in the new ones.
    QTest::newRow("crossing fibres") << QStringList{"style 2",      "upper 5",     "lower 55", "count -arrow",
                                                    "count -arrow", "upper 50",    "lower 3",  "length drag 120",
                                                    "style 3",      "count +arrow"};
    QTest::newRow("reversed thumbs dragged")
        << QStringList{"upper drag 5", "lower drag 40", "count drag 5", "length drag 36"};
}

void TailDialogTest::changesLeaveTheFreshPreview()
{
    QFETCH(QStringList, actions);
    auto d = openTail();
    QVERIFY(d);
    for (const QString &a : actions)
        act(*d, a);
    const QImage after = d->Picture1->image();
    // The first dialog is still open. The new one knows only the shared values, so a difference
    // means that the preview depends on how the settings were reached.
    const std::unique_ptr<TailDialog> fresh = openTail();
    QVERIFY(fresh);
    QString diff = imageDifference(after, fresh->Picture1->image());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // Two dialogs could share the same mistake, so the picture is also compared with a tail drawn
    // without any dialog.
    diff = imageDifference(after, singleTail());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // The controls show the same settings.
    QCOMPARE(d->Text1->text(), QString::number(TAILCOUNT));
    // Box, spinner and shared count have to agree. This works for these rows because none ends
    // with a text that is left as typed, such as 3.4.
    QCOMPARE(d->VScroll2->Value(), int(TAILCOUNT));
    QCOMPARE(d->HScroll1->Value(), int(TAILLENGTH));
}

void TailDialogTest::pictureSelectsStyleAndFocus()
{
    auto d = openTail();
    QVERIFY(d);
    const QColor face = d->palette().color(QPalette::Button);
    const QColor title = d->palette().color(QPalette::Highlight);
    // If both colours were equal, the frame checks below would prove nothing.
    QVERIFY(face != title);

    // A click on the picture acts like one on its option: it selects the style, moves the frame
    // and gives the option the focus.
    QTest::mouseClick(d->Image2[3], Qt::LeftButton);
    QCOMPARE(TAILSTYLE, int16_t(3));
    QVERIFY(d->Option1[3]->isChecked());
    QVERIFY(d->Option1[3]->hasFocus());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(d->Shape1[i]->borderColor(), i == 3 ? title : face);

    // The chosen style's picture only moves the focus.
    d->Text1->setFocus(Qt::TabFocusReason);
    // Pending focus and paint events are handled first, so the picture taken next is a settled
    // one.
    QCoreApplication::processEvents();
    const QImage before = d->Picture1->image();
    QSignalSpy toggles(d->Option1[3], &QRadioButton::toggled);
    QTest::mouseClick(d->Image2[3], Qt::LeftButton);
    // The option was already checked, so it must not toggle and the preview must not be drawn anew
    // in another form.
    QCOMPARE(toggles.count(), 0);
    QVERIFY(d->Option1[3]->hasFocus());
    QCOMPARE(d->Picture1->image(), before);
    QCOMPARE(d->Shape1[3]->borderColor(), title);

    // A press on the picture that is released elsewhere is no click.
    QTest::mousePress(d->Image2[1], Qt::LeftButton);
    // (-20, -20) lies outside the picture, so the press ends without a click and style 3 stays.
    QTest::mouseRelease(d->Image2[1], Qt::LeftButton, {}, QPoint(-20, -20));
    QCOMPARE(TAILSTYLE, int16_t(3));
}

void TailDialogTest::reopeningShowsLastSettings()
{
    // A failed check inside the callback returns only from the callback. The flags are set at its
    // very end, so testing them afterwards shows that it ran through.
    bool firstDone = false, secondDone = false;
    QVERIFY(runModal(showTailDialog, [&](QDialog *dlg) {
        auto *d = qobject_cast<TailDialog *>(dlg);
        QVERIFY(d);
        QCOMPARE(d->objectName(), QStringLiteral("TAIL"));
        QCOMPARE(d->windowTitle(), QString::fromUtf8("テール"));
        QCOMPARE(d->parentWidget(), mainFormWidget());
        QCOMPARE(d->size(), QSize(322, 184));
        QCOMPARE(d->Frame1->title(), QString::fromUtf8("スタイル"));
        act(*d, "style 3");
        act(*d, "length +track");
        act(*d, "upper +arrow");
        act(*d, "type 6");
        // The callback runs while the dialog is modal; Close ends it and lets showTailDialog
        // return.
        QTest::mouseClick(d->Close, Qt::LeftButton);
        firstDone = true;
    }));
    QVERIFY(firstDone);
    QCOMPARE(TAILSTYLE, int16_t(3));
    // One page step takes the length from 100 to 110. The upper bar is reversed, so a step towards
    // its bottom lowers 30 to 29.
    QCOMPARE(TAILLENGTH, 110.0f);
    QCOMPARE(TAILUPPER, 29.0f);
    QCOMPARE(TAILCOUNT, int16_t(6));

    // The second dialog can know these settings only from the shared state.
    QVERIFY(runModal(showTailDialog, [&](QDialog *dlg) {
        auto *d = qobject_cast<TailDialog *>(dlg);
        QVERIFY(d);
        QVERIFY(d->Option1[3]->isChecked());
        QCOMPARE(d->HScroll1->Value(), 110);
        QCOMPARE(d->VScroll1[0]->Value(), 29);
        QCOMPARE(d->Text1->text(), QStringLiteral("6"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(d->Shape1[i]->borderColor(), d->palette().color(i == 3 ? QPalette::Highlight : QPalette::Button));
        const QString diff = imageDifference(d->Picture1->image(), singleTail());
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QTest::mouseClick(d->Close, Qt::LeftButton);
        secondDone = true;
    }));
    QVERIFY(secondDone);
}

void TailDialogTest::centredOverMainWindow()
{
    createMainForm();
    mainFormWidget()->show();
    // At 15 twips to a pixel this is a window at (100, 50) of 600 by 400 pixels.
    setMainFormTwips(QRectF(1500, 750, 9000, 6000));
    QRect outer;
    QVERIFY(runModal(showTailDialog, [&](QDialog *d) { outer = d->frameGeometry(); }));
    // The frame is read before the main form is destroyed, since its widget cannot be asked
    // afterwards. The comparison comes last, so a failure there does not leave the form behind.
    const QRect main = mainFormWidget()->frameGeometry();
    destroyMainForm();
    QVERIFY2(centredOver(outer, main), qPrintable(describe(outer)));
}

// Only a design file can leave a style outside the four in the shared state.
void TailDialogTest::styleFromElsewhereFramesNothing()
{
    // The value is stored before opening, as if a file had been loaded.
    TAILSTYLE = 7;
    auto d = openTail();
    QVERIFY(d);
    const QColor face = d->palette().color(QPalette::Button);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(!d->Option1[i]->isChecked());
        QCOMPARE(d->Shape1[i]->borderColor(), face);
    }
    // Opening the dialog does not replace the foreign style with one of the four; it stays until
    // the user picks one.
    QCOMPARE(TAILSTYLE, int16_t(7));
    // The preview has to equal a surface of the same size on which nothing was drawn.
    QCOMPARE(d->Picture1->image(), ImageSurface(kInnerWidth, kInnerHeight).image());

    // With no option checked, the first choice still has to set the style, the frame and the
    // preview.
    act(*d, "style 2");
    QCOMPARE(TAILSTYLE, int16_t(2));
    QCOMPARE(d->Shape1[2]->borderColor(), d->palette().color(QPalette::Highlight));
    const QString diff = imageDifference(d->Picture1->image(), singleTail());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

// Whether a style's frame changes what the style panel shows on screen.
bool frameSeen(TailDialog &d, int style)
{
    // The panel is grabbed with and without the frame. Equal pictures mean that the frame blends
    // into what lies behind it, whatever colour it is set to.
    const QImage with = d.Frame1->grab().toImage();
    d.Shape1[style]->hide();
    const QImage without = d.Frame1->grab().toImage();
    // The frame is shown again because the caller goes on to test the others in the same panel.
    d.Shape1[style]->show();
    return with != without;
}

// The unchosen frames are drawn in the panel's own colour: they cannot be seen.
void TailDialogTest::onlyTheChosenFrameShows()
{
    TAILSTYLE = 1;
    auto d = openTail();
    QVERIFY(d);
    // Style 1 is checked as the dialog opened with it, and style 3 after a click, so both ways of
    // colouring the frames are covered.
    for (int chosen : {1, 3}) {
        if (chosen != TAILSTYLE)
            QTest::mouseClick(d->Image2[chosen], Qt::LeftButton);
        QCOMPARE(int(TAILSTYLE), chosen);
        for (int i = 0; i < 4; ++i)
            QVERIFY2(frameSeen(*d, i) == (i == chosen), qPrintable(QString::number(i)));
    }
}

// The dialogs are real widgets, so this program needs a full QApplication.
QTEST_MAIN(TailDialogTest)
#include "test_tail_dialog.moc"
