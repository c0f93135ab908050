// The body dialog: the current shape chosen on opening, a click taking
// effect at once, and the four samples beside their buttons.
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "core/base/Fonts.h"
#include "ui/platform/Twips.h"
#include "ui/elements/BodyDialog.h"
#include "support/DialogTesting.h"

namespace {
QList<int> checkedOptions(const BodyDialog &d)
{
    QList<int> on;
    for (int i = 0; i < 4; ++i)
        if (d.Option2[i]->isChecked())
            on << i;
    return on;
}

bool isSampleFill(QRgb p) { return qRed(p) == 255 && qGreen(p) == 128 && qBlue(p) == 128; }
} // namespace

class BodyDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutes(); }
    void init() { setStartupParameters(); }

    void openingSelectsCurrentShape_data();
    void openingSelectsCurrentShape();
    void clickSetsShapeAtOnce();
    void shapeFromElsewhereSelectsNothing();
    void samplesShowTheirFigures();
};

void BodyDialogTest::openingSelectsCurrentShape_data()
{
    QTest::addColumn<int>("shape");
    for (int s = 0; s < 4; ++s)
        QTest::addRow("shape %d", s) << s;
}

void BodyDialogTest::openingSelectsCurrentShape()
{
    QFETCH(int, shape);
    BODYSHAPE = int16_t(shape);
    BodyDialog d(nullptr);
    QCOMPARE(checkedOptions(d), QList<int>{shape});
    QCOMPARE(BODYSHAPE, int16_t(shape));
}

void BodyDialogTest::clickSetsShapeAtOnce()
{
    BODYSHAPE = 2;
    bool checked = false;
    const bool ran = runModal(showBodyDialog, [&](QDialog *dlg) {
        auto *d = qobject_cast<BodyDialog *>(dlg);
        QVERIFY(d);
        QCOMPARE(d->objectName(), QStringLiteral("BODY"));
        QCOMPARE(d->windowTitle(), QString::fromUtf8("ボディー"));
        QCOMPARE(d->parentWidget(), mainFormWidget());
        QCOMPARE(d->size(), QSize(134, 166));
        QCOMPARE(checkedOptions(*d), QList<int>{2});
        // Only the circle of the button shows; click on it.
        QTest::mouseClick(d->Option2[3], Qt::LeftButton, {}, QPoint(7, 9));
        QCOMPARE(BODYSHAPE, int16_t(3));
        QCOMPARE(checkedOptions(*d), QList<int>{3});
        QTest::mouseClick(d->Close, Qt::LeftButton);
        QVERIFY(!d->isVisible());
        checked = true;
    });
    QVERIFY(ran);
    QVERIFY(checked);
    QCOMPARE(BODYSHAPE, int16_t(3));

    // The next opening shows the shape last chosen.
    BodyDialog again(nullptr);
    QCOMPARE(checkedOptions(again), QList<int>{3});
}

void BodyDialogTest::shapeFromElsewhereSelectsNothing()
{
    // Only a design file can leave a shape outside the four.
    BODYSHAPE = 7;
    BodyDialog d(nullptr);
    QVERIFY(checkedOptions(d).isEmpty());
    QCOMPARE(BODYSHAPE, int16_t(7));
    QTest::mouseClick(d.Option2[1], Qt::LeftButton, {}, QPoint(7, 9));
    QCOMPARE(BODYSHAPE, int16_t(1));
}

void BodyDialogTest::samplesShowTheirFigures()
{
    BodyDialog d(nullptr);
    QVERIFY(showActive(&d));
    const QImage im = d.grab().toImage();
    auto at = [&](double x, double y) { return im.pixel(twipsToPixels(x), twipsToPixels(y)); };
    const QRgb face = d.palette().color(QPalette::Button).rgb();

    // Oval: filled at its centre, not at its bounding box's corner.
    QVERIFY(isSampleFill(at(1312, 682)));
    QVERIFY(!isSampleFill(at(990, 580)));
    // Left part, flat on the right at x 1635: filled left of it, ground right.
    QVERIFY(isSampleFill(at(1500, 982)));
    QCOMPARE(at(1800, 982), face);
    // Right part, flat on the left at x 990.
    QVERIFY(isSampleFill(at(1100, 1312)));
    QCOMPARE(at(800, 1312), face);
    // Rectangle: filled into its corners.
    QVERIFY(isSampleFill(at(1020, 1560)));
    QVERIFY(isSampleFill(at(1590, 1710)));
    // Each sample stands beside its button, at the same height.
    for (int i = 0; i < 4; ++i) {
        const QRect b = d.Option2[i]->geometry().translated(d.Option2[i]->parentWidget()->pos());
        const double sampleMiddle[4] = {682, 982, 1312, 1635};
        QVERIFY2(std::abs(b.center().y() - twipsToPixels(sampleMiddle[i])) <= 2, qPrintable(QString::number(i)));
    }
}

QTEST_MAIN(BodyDialogTest)
#include "test_body_dialog.moc"
