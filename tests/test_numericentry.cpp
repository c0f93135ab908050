// A numeric text box beside its scroll bar: what the user types, then Enter
// or leaving the box, gives the text shown and the scroll bar's value; and
// the selection of a box's text as it gets the focus; and the rounding of
// values to the words steps keep.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cfenv>
#include <cmath>
#include <algorithm>
#include <memory>

#include "ui/dialogs/DialogHelpers.h"
#include "core/base/Numeric.h"
#include "ui/platform/ScrollBar.h"

namespace {
// A dialog with one numeric box, its scroll bar and a default OK button. The
// scroll bar's Change writes its value back into the box, as the program's
// dialogs do.
struct EntryDialog {
    QDialog dialog;
    QLineEdit *box;
    ScrollBar *bar;
    QLineEdit *other;
    QPushButton *ok;
    int changes = 0;

    EntryDialog(int min, int max, int start)
    {
        box = new QLineEdit(&dialog);
        box->setGeometry(10, 10, 60, 22);
        bar = new ScrollBar(Qt::Horizontal, &dialog, min, max, start, 1, 10);
        bar->setGeometry(80, 10, 120, 18);
        other = new QLineEdit(&dialog);
        other->setGeometry(10, 40, 60, 22);
        ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setGeometry(80, 40, 60, 22);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        box->setText(plainInteger(start));
        QObject::connect(bar, &ScrollBar::Change, box, [this](int v) {
            ++changes;
            box->setText(plainInteger(v));
        });
        // The bounds are read from the scroll bar, whichever way it runs.
        NumericEntry::attach(
            box, bar, [b = bar] { return double(std::min(b->Min(), b->Max())); },
            [b = bar] { return double(std::max(b->Min(), b->Max())); }, true);
        dialog.resize(220, 80);
    }
};
// Types the text as the user does: keys for what a keyboard types, and an
// input method's committed text for the rest (full-width digits).
void typeText(QLineEdit *box, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(box, QString(c));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(box, &commit);
        }
    }
}
} // namespace

class TestNumericEntry : public QObject {
    Q_OBJECT
private slots:
    void enterCommits_data();
    void enterCommits();
    void leavingCommits();
    void awayKeepsTheText_data();
    void awayKeepsTheText();
    void selectAll_data();
    void selectAll();
    void focusSelectsTheText();
    void wordsRoundHalvesToEven_data();
    void wordsRoundHalvesToEven();
};

void TestNumericEntry::enterCommits_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("value");

    const QString nines(300, QLatin1Char('9'));
    // Angle 0..90, spacing 1..30, colour 0..255, and the tail count whose
    // scroll bar runs from 25 down to 2.
    QTest::newRow("letters, spacing") << 1 << 30 << 2 << "abc"
                                      << "1" << 1;
    QTest::newRow("letters, angle") << 0 << 90 << 5 << "abc"
                                    << "0" << 0;
    QTest::newRow("huge exponent") << 0 << 90 << 5 << "1e999"
                                   << "90" << 90;
    QTest::newRow("huge negative exponent") << 0 << 90 << 5 << "-1e999"
                                            << "0" << 0;
    QTest::newRow("tiny number") << 0 << 90 << 5 << "1e-999"
                                 << "0" << 0;
    QTest::newRow("300 digits") << 0 << 90 << 5 << nines << "90" << 90;
    QTest::newRow("300 digits after the point") << 1 << 30 << 5 << "0." + nines << "1" << 1;
    QTest::newRow("blanks only") << 0 << 90 << 5 << "   "
                                 << "0" << 0;
    QTest::newRow("blanks inside") << 0 << 90 << 5 << " 4 5 "
                                   << "45" << 45;
    QTest::newRow("half rounds to even, down") << 0 << 90 << 5 << "2.5"
                                               << "2" << 2;
    QTest::newRow("half rounds to even, up") << 0 << 90 << 5 << "3.5"
                                             << "4" << 4;
    QTest::newRow("number then letters") << 0 << 90 << 5 << "45abc"
                                         << "45" << 45;
    QTest::newRow("number then letters, value unchanged") << 0 << 90 << 45 << "45abc"
                                                          << "45abc" << 45;
    QTest::newRow("fraction of the same value") << 0 << 90 << 12 << "12.4"
                                                << "12.4" << 12;
    QTest::newRow("below the bound") << 0 << 90 << 5 << "-5"
                                     << "0" << 0;
    QTest::newRow("hexadecimal") << 0 << 90 << 5 << "&h1F"
                                 << "31" << 31;
    QTest::newRow("hexadecimal, either case") << 0 << 255 << 5 << "&HfF"
                                              << "255" << 255;
    QTest::newRow("hexadecimal beyond the bound") << 0 << 90 << 5 << "&hFFFF"
                                                  << "90" << 90;
    QTest::newRow("hexadecimal without digits") << 0 << 90 << 5 << "&h"
                                                << "0" << 0;
    QTest::newRow("exponent") << 0 << 90 << 5 << "1.5e1"
                              << "15" << 15;
    QTest::newRow("exponent without digits") << 0 << 90 << 5 << "7e"
                                             << "7" << 7;
    QTest::newRow("lone sign") << 0 << 90 << 5 << "-"
                               << "0" << 0;
    QTest::newRow("lone point") << 1 << 30 << 5 << "."
                                << "1" << 1;
    QTest::newRow("colour over the bound") << 0 << 255 << 5 << "300"
                                           << "255" << 255;
    QTest::newRow("tail count over") << 25 << 2 << 3 << "99"
                                     << "25" << 25;
    QTest::newRow("tail count under") << 25 << 2 << 3 << "1"
                                      << "2" << 2;
    QTest::newRow("tail count inside") << 25 << 2 << 3 << "10"
                                       << "10" << 10;
    // As a Japanese input method types them, in full width.
    QTest::newRow("full-width digits") << 0 << 90 << 5 << u8"２０" << "20" << 20;
    QTest::newRow("full-width minus") << -10 << 10 << 0 << u8"－５" << "-5" << -5;
    QTest::newRow("full-width minus, below the bound") << 0 << 90 << 5 << u8"－５" << "0" << 0;
    QTest::newRow("full-width plus and point") << 0 << 90 << 5 << u8"＋３．５" << "4" << 4;
    QTest::newRow("full-width exponent") << 0 << 90 << 5 << u8"１．５ｅ１" << "15" << 15;
    QTest::newRow("full-width hexadecimal") << 0 << 255 << 5 << u8"＆ｈ１Ｆ" << "31" << 31;
    QTest::newRow("full width and half width mixed") << 0 << 90 << 5 << u8"4５" << "45" << 45;
    QTest::newRow("ideographic blank inside") << 0 << 90 << 5 << u8"４\u3000５" << "45" << 45;
    QTest::newRow("full-width number then letters, value unchanged")
        << 0 << 90 << 45 << u8"４５ａｂｃ" << u8"４５ａｂｃ" << 45;
    // Other characters that stand for digits are no number, as before.
    QTest::newRow("a vulgar fraction") << 0 << 90 << 5 << u8"½" << "0" << 0;
    QTest::newRow("a superscript") << 0 << 90 << 5 << u8"²" << "0" << 0;
    QTest::newRow("a circled digit") << 0 << 90 << 5 << u8"③" << "0" << 0;
    QTest::newRow("Arabic-Indic digits") << 0 << 90 << 5 << u8"٣" << "0" << 0;
}

void TestNumericEntry::enterCommits()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, start);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, value);

    EntryDialog d(min, max, start);
    d.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
    d.box->setFocus();
    d.box->selectAll();
    typeText(d.box, typed);
    QCOMPARE(d.box->text(), typed);
    QTest::keyClick(d.box, Qt::Key_Return);

    QCOMPARE(d.box->text(), shown);
    QCOMPARE(d.bar->Value(), value);
    QCOMPARE(d.changes, value == start ? 0 : 1);
    // Enter neither reaches the box nor presses the dialog's default button.
    QVERIFY(d.box->hasFocus());
    QVERIFY(d.dialog.isVisible());
    QVERIFY(!d.box->text().contains(QLatin1Char('\n')));
    QTest::keyClick(d.box, Qt::Key_Enter); // the keypad's Enter, the same
    QCOMPARE(d.box->text(), shown);
    QVERIFY(d.dialog.isVisible());
}

void TestNumericEntry::leavingCommits()
{
    EntryDialog d(0, 255, 100);
    d.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
    d.box->setFocus();
    d.box->selectAll();
    QTest::keyClicks(d.box, QStringLiteral("300"));
    QCOMPARE(d.bar->Value(), 100); // nothing happens while typing
    QTest::keyClick(d.box, Qt::Key_Tab);
    QVERIFY(d.other->hasFocus());
    QCOMPARE(d.box->text(), QStringLiteral("255"));
    QCOMPARE(d.bar->Value(), 255);
}

void TestNumericEntry::awayKeepsTheText_data()
{
    QTest::addColumn<bool>("menu");
    QTest::newRow("the box's own context menu") << true;
    QTest::newRow("another application") << false;
}

// The focus goes to the box's own menu or to another application and comes
// back: the typed text stays as typed, uncommitted and not selected; moving
// to another control of the dialog then commits it.
void TestNumericEntry::awayKeepsTheText()
{
    QFETCH(bool, menu);
    EntryDialog d(0, 255, 100);
    d.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
    d.box->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents(); // the box selects its text as it gets the focus
    QCOMPARE(d.box->selectedText(), QStringLiteral("100"));
    QTest::keyClicks(d.box, QStringLiteral("300"));

    if (menu) {
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), d.box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(d.box, &e);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(d.bar->Value(), 100);
        QApplication::activePopupWidget()->close();
    } else {
        // The window system reports that none of the program's windows is active.
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!d.box->hasFocus());
        QCOMPARE(d.bar->Value(), 100);
        QApplication::setActiveWindow(&d.dialog);
    }
    QTRY_VERIFY(d.box->hasFocus());
    QCOMPARE(d.box->text(), QStringLiteral("300"));
    QCOMPARE(d.box->selectedText(), QString());
    QCOMPARE(d.box->cursorPosition(), 3);
    QCOMPARE(d.bar->Value(), 100);
    QCOMPARE(d.changes, 0);

    QTest::keyClick(d.box, Qt::Key_Tab);
    QVERIFY(d.other->hasFocus());
    QCOMPARE(d.box->text(), QStringLiteral("255"));
    QCOMPARE(d.bar->Value(), 255);
}

void TestNumericEntry::selectAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selected");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("empty time mask") << "  :  " << 0;
    QTest::newRow("empty date mask") << "    /  /  " << 0;
    QTest::newRow("time mask and more") << "  :  x" << 6;
    QTest::newRow("date mask less one blank") << "   /  /  " << 9;
    QTest::newRow("number") << "45" << 2;
    QTest::newRow("blank then number") << " 7" << 2;
}

void TestNumericEntry::selectAll()
{
    QFETCH(QString, text);
    QFETCH(int, selected);
    QLineEdit box;
    box.setText(text);
    box.setCursorPosition(int(text.size()));
    SELECTALL(&box);
    QCOMPARE(box.selectedText().size(), selected);
    if (selected > 0)
        QCOMPARE(box.selectionStart(), 0);
    else
        QCOMPARE(box.cursorPosition(), 0);
}

void TestNumericEntry::focusSelectsTheText()
{
    EntryDialog d(0, 90, 45);
    d.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
    d.other->setFocus();
    QTest::mouseClick(d.box, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_COMPARE(d.box->selectedText(), QStringLiteral("45"));
    // The next key typed replaces the whole number.
    QTest::keyClicks(d.box, QStringLiteral("7"));
    QCOMPARE(d.box->text(), QStringLiteral("7"));
}

void TestNumericEntry::wordsRoundHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("word");
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("-3.5") << -3.5 << -4;
    QTest::newRow("just below a half") << 0.49999999999999994 << 0;
    QTest::newRow("just above a half") << 2.5000000000000004 << 3;
    QTest::newRow("-0.4") << -0.4 << 0;
    QTest::newRow("a tail length of 100.0") << 100.0 << 100;
    QTest::newRow("beyond the word") << 1e300 << 32767;
    QTest::newRow("below the word") << -32768.5 << -32768;
    QTest::newRow("not a number") << std::nan("") << 0;
}

// Steps store their values as rounded words, halves to even, whatever
// rounding mode the floating point unit happens to be in.
void TestNumericEntry::wordsRoundHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(int, word);
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        const int16_t got = roundToInt16(value);
        std::fesetround(FE_TONEAREST);
        QCOMPARE(int(got), word);
    }
}

QTEST_MAIN(TestNumericEntry)
#include "test_numericentry.moc"
