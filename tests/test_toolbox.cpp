// The toolbox driven through its own controls: choosing tools by option,
// picture and settings button, the wing that can never be chosen, and the
// close box that only minimises.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "ui/platform/Twips.h"
#include "ui/dialogs/DialogFigures.h"
#include "support/DialogTesting.h"
#include "support/Fixtures.h"
#include "support/Program.h"
#include "ui/tools/Toolbox.h"

namespace {
// Indexed by tool number, 0 to 3. The same text is expected on the option button and, for the
// chosen tool, in the main form's label.
const char *const kCaptions[4] = {"ハックル", "ボディー", "テール", "ウイング"};

// Looked up afresh on each call, since every test row builds a new program. The cast gives null
// when there is no toolbox window; init checks this and its MDI parent, so the tests use both
// without further checks.
Toolbox *toolbox() { return qobject_cast<Toolbox *>(toolboxWindow()); }
QMdiSubWindow *toolboxSub() { return toolbox() ? qobject_cast<QMdiSubWindow *>(toolbox()->parentWidget()) : nullptr; }
// A missing form or label gives a marker text, so the comparison in verifyChosen fails with a
// readable message instead of crashing on a null pointer.
QString lblOPT()
{
    QLabel *l = mainFormWidget() ? mainFormWidget()->findChild<QLabel *>(QStringLiteral("lblOPT")) : nullptr;
    return l ? l->text() : QStringLiteral("<no lblOPT>");
}

// Which frames show: the highlight colour marks a shown frame, button face a hidden one.
QList<int> shownFrames(const Toolbox *t)
{
    // The result is in ascending order, so it can be compared with a one-item list. With tool 2
    // chosen it must be {2}; if frame 1 had some third colour it would be {1 + 100, 2}, which
    // fails and names the frame.
    QList<int> shown;
    for (int i = 0; i < 4; ++i) {
        const QColor c = t->Shape1[i]->borderColor();
        if (c == t->palette().color(QPalette::Highlight))
            shown << i;
        else if (c != t->palette().color(QPalette::Button))
            shown << 100 + i; // neither colour: a fault of its own
    }
    return shown;
}

// The chosen tool shows in all four places at once.
void verifyChosen(int tool)
{
    // A failed QCOMPARE returns from this helper only: the test is marked as failed, but the
    // calling test function carries on.
    Toolbox *t = toolbox();
    QCOMPARE(int(TOOLNO), tool);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(t->Option1[i]->isChecked(), i == tool);
    QCOMPARE(shownFrames(t), QList<int>{tool});
    QCOMPARE(lblOPT(), QString::fromUtf8(kCaptions[tool]));
}

// QImage equality also compares the pixel format, so both sides are brought to one format and only
// size and pixels can differ.
QImage imageOf(const QPixmap &p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }
} // namespace

// Qt Test runs each private slot as a test, feeds it the rows of the slot of the same name ending
// in _data, and calls init and cleanup around every row. No row therefore inherits a tool choice
// from the one before.
class TestToolbox : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsMinimisedWithTheHackle();
    void windowAndControlsAtTheirPlaces();
    void choosesByOption_data();
    void choosesByOption();
    void choosesByPicture_data();
    void choosesByPicture();
    void settingsButtonChoosesThenOpensDialog_data();
    void settingsButtonChoosesThenOpensDialog();
    void wingIsNeverChosen_data();
    void wingIsNeverChosen();
    void closingOnlyMinimises_data();
    void closingOnlyMinimises();

private:
    void restoreToolbox();
    void choose(int tool);
    std::unique_ptr<RunningProgram> program_;
};

void TestToolbox::init()
{
    program_ = std::make_unique<RunningProgram>();
    QVERIFY(toolbox());
    QVERIFY(toolboxSub());
}

// Destroyed here rather than by the assignment in init, which would build the next program while
// the old one was still alive.
void TestToolbox::cleanup() { program_.reset(); }

// Needed before clicks and focus checks: the toolbox starts minimised, and
// QApplication::focusWidget() gives a widget only while a window of the application is active.
// Hence the main form is activated before the subwindow.
void TestToolbox::restoreToolbox()
{
    QWidget *main = mainFormWidget();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    toolboxSub()->showNormal();
    toolboxSub()->mdiArea()->setActiveSubWindow(toolboxSub());
    QVERIFY(toolbox()->isVisible());
}

// Brings the toolbox to a starting tool, 0 to 2. In a fresh program tool 0 is already checked, so
// it returns without a click; callers that need the focus somewhere must set it themselves.
void TestToolbox::choose(int tool)
{
    if (toolbox()->Option1[tool]->isChecked())
        return;
    QTest::mouseClick(toolbox()->Option1[tool], Qt::LeftButton);
    QCOMPARE(int(TOOLNO), tool);
}

void TestToolbox::startsMinimisedWithTheHackle()
{
    // Checked without restoreToolbox, because the state at start is itself under test.
    QVERIFY(toolboxSub()->isMinimized());
    QVERIFY(toolboxSub()->mdiArea()->subWindowList().contains(toolboxSub()));
    verifyChosen(0);
    QVERIFY(!toolbox()->Option1[3]->isEnabled());
}

void TestToolbox::windowAndControlsAtTheirPlaces()
{
    Toolbox *t = toolbox();
    QMdiSubWindow *sub = toolboxSub();
    QCOMPARE(t->objectName(), QStringLiteral("toolbox"));
    QCOMPARE(sub->windowTitle(), QStringLiteral("ツールボックス"));
    QVERIFY(!sub->windowIcon().isNull());
    const Qt::WindowFlags flags = sub->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    restoreToolbox();
    QCOMPARE(t->size(), QSize(236, 236));
    // A fixed-size window: asking for another size leaves the client area alone.
    sub->resize(sub->width() + 80, sub->height() + 80);
    QCOMPARE(t->size(), QSize(236, 236));

    // Frames 3 pixels outside their pictures, 474 twips square.
    const double frames[4][2] = {{315, 147}, {327, 963}, {327, 1755}, {315, 2583}};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(t->Shape1[i]->geometry(), twipsRect(frames[i][0], frames[i][1], 474, 474));
        QVERIFY(t->Shape1[i]->geometry().contains(t->Image1[i]->geometry()));
        // The frame encloses the picture, so it must let the mouse through. QTest::mouseClick
        // hands its event straight to the named widget, so the picture tests would not notice a
        // frame that swallowed real clicks.
        QVERIFY(t->Shape1[i]->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(t->Option1[i]->text(), QString::fromUtf8(kCaptions[i]));
    }
    // The gap in the caption is the full-width space U+3000; an ordinary space would fail.
    for (QPushButton *b : {t->Command1, t->Command2, t->Command3})
        QCOMPARE(b->text(), QString::fromUtf8("設\u3000定"));
    QCOMPARE(t->Command3->geometry(), twipsRect(2364, 2085, 924, 276));
    QCOMPARE(t->Option1[2]->geometry(), twipsRect(990, 2130, 1005, 195));
}

void TestToolbox::choosesByOption_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("tool");
    QTest::newRow("hackle to body") << 0 << 1;
    QTest::newRow("hackle to tail") << 0 << 2;
    QTest::newRow("tail back to hackle") << 2 << 0;
    QTest::newRow("body to tail") << 1 << 2;
}

void TestToolbox::choosesByOption()
{
    QFETCH(int, before);
    QFETCH(int, tool);
    restoreToolbox();
    choose(before);
    // Confirms the starting tool in all four places, so that the check after the click proves a
    // change.
    verifyChosen(before);
    QTest::mouseClick(toolbox()->Option1[tool], Qt::LeftButton);
    verifyChosen(tool);
}

void TestToolbox::choosesByPicture_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("tool");
    QTest::newRow("body picture") << 0 << 1;
    QTest::newRow("tail picture") << 0 << 2;
    QTest::newRow("hackle picture from body") << 1 << 0;
    // Choosing the current tool again must leave it chosen; only the focus has to move.
    QTest::newRow("picture of the current tool") << 2 << 2;
}

void TestToolbox::choosesByPicture()
{
    QFETCH(int, before);
    QFETCH(int, tool);
    restoreToolbox();
    choose(before);
    // Moves the focus off the options, so that finding it on the tool's option afterwards can only
    // come from the click on the picture.
    toolbox()->Command1->setFocus();
    QTest::mouseClick(toolbox()->Image1[tool], Qt::LeftButton);
    verifyChosen(tool);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(toolbox()->Option1[tool]));
}

void TestToolbox::settingsButtonChoosesThenOpensDialog_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("hackle settings from tail") << 2 << 0 << "Hackle";
    QTest::newRow("body settings from hackle") << 0 << 1 << "BODY";
    QTest::newRow("tail settings from hackle") << 0 << 2 << "TAIL";
    QTest::newRow("tail settings, tail current") << 2 << 2 << "TAIL";
}

void TestToolbox::settingsButtonChoosesThenOpensDialog()
{
    QFETCH(int, before);
    QFETCH(int, tool);
    QFETCH(QString, dialog);
    restoreToolbox();
    choose(before);
    Toolbox *t = toolbox();
    // Indexed by tool number; there is no entry for the wing, so rows may use only 0 to 2.
    QPushButton *buttons[3] = {t->Command1, t->Command2, t->Command3};

    QString opened;
    // Not a tool number, so a value never recorded cannot pass for a choice.
    int toolWhileOpen = -1;
    QString labelWhileOpen;
    QList<int> framesWhileOpen;
    QImage dialogIcon;
    const QPixmap rowPicture = t->Image1[tool]->pixmap();
    // The second callback only records what it sees while the dialog is open. The comparisons wait
    // until runModal has returned, because a failing QCOMPARE inside a lambda would leave just the
    // lambda.
    const bool modal = runModal([&] { QTest::mouseClick(buttons[tool], Qt::LeftButton); },
                                [&](QWidget *d) {
                                    opened = d->objectName();
                                    toolWhileOpen = TOOLNO;
                                    labelWhileOpen = lblOPT();
                                    framesWhileOpen = shownFrames(t);
                                    // Asks the icon for the row picture's logical size and pixel
                                    // ratio, so both images have the same number of pixels on a
                                    // scaled screen too.
                                    dialogIcon = imageOf(d->windowIcon().pixmap(
                                        rowPicture.deviceIndependentSize().toSize(), rowPicture.devicePixelRatio()));
                                });
    QVERIFY2(modal, "no modal dialog opened");
    QCOMPARE(opened, dialog);
    // The tool was chosen before the dialog opened...
    QCOMPARE(toolWhileOpen, tool);
    QCOMPARE(labelWhileOpen, QString::fromUtf8(kCaptions[tool]));
    QCOMPARE(framesWhileOpen, QList<int>{tool});
    // ...the row shows the very picture the dialog carries as its icon...
    QCOMPARE(imageOf(rowPicture), dialogIcon);
    // ...and stays chosen once the dialog is closed.
    verifyChosen(tool);
}

void TestToolbox::wingIsNeverChosen_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("after");
    QTest::newRow("click on the option") << 1 << "option" << QList<int>{} << 1;
    QTest::newRow("click on the picture") << 2 << "picture" << QList<int>{} << 2;
    QTest::newRow("down from tail") << 2 << "keys" << QList<int>{Qt::Key_Down} << 2;
    QTest::newRow("right from tail") << 2 << "keys" << QList<int>{Qt::Key_Right} << 2;
    QTest::newRow("down, down from body") << 1 << "keys" << QList<int>{Qt::Key_Down, Qt::Key_Down} << 2;
    // The first two presses go 0 to 1 to 2; the other two must neither reach the wing nor wrap
    // round to the hackle.
    QTest::newRow("down past the end from hackle")
        << 0 << "keys" << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 2;
    // Shows that the arrow keys do move the choice, so the rows that stay at 2 do not pass merely
    // because keys are ignored.
    QTest::newRow("up from tail") << 2 << "keys" << QList<int>{Qt::Key_Up} << 1;
}

void TestToolbox::wingIsNeverChosen()
{
    QFETCH(int, before);
    QFETCH(QString, how);
    QFETCH(QList<int>, keys);
    QFETCH(int, after);
    restoreToolbox();
    choose(before);
    Toolbox *t = toolbox();
    // Arrow keys act from the focused option, and choose may have returned without a click.
    t->Option1[before]->setFocus();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->Option1[before]));

    if (how == QLatin1String("option")) {
        QTest::mouseClick(t->Option1[3], Qt::LeftButton);
    } else if (how == QLatin1String("picture")) {
        QTest::mouseClick(t->Image1[3], Qt::LeftButton);
        // Nothing happens: not even the focus moves.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->Option1[before]));
    } else {
        for (int key : keys) {
            // Fetched again for each press, since an arrow key can move the focus to another
            // option.
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            QTest::keyClick(focus, Qt::Key(key));
            // Checked after every press: a wing chosen in passing and left by the next key would
            // not show in the final check.
            QVERIFY(TOOLNO != 3);
            QVERIFY(!t->Option1[3]->isChecked());
            QVERIFY(QApplication::focusWidget() != t->Option1[3]);
        }
    }
    verifyChosen(after);
}

void TestToolbox::closingOnlyMinimises_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close item of the window menu") << "menu";
    QTest::newRow("close asked by the program") << "program";
}

void TestToolbox::closingOnlyMinimises()
{
    QFETCH(QString, how);
    restoreToolbox();
    // Not the tool chosen at start, so a toolbox that was reset or rebuilt on closing would show
    // up as tool 0.
    choose(1);
    QMdiSubWindow *sub = toolboxSub();
    QVERIFY(!sub->isMinimized());

    if (how == QLatin1String("menu")) {
        // The menu's last item closes the window.
        QAction *close = sub->systemMenu()->actions().value(sub->systemMenu()->actions().size() - 1);
        // With an empty menu the index is -1 and value() gives null, which fails here instead of
        // crashing at trigger().
        QVERIFY(close && close->isVisible() && !close->isSeparator());
        close->trigger();
    } else {
        sub->close();
    }
    QVERIFY(sub->isMinimized());
    // The same window object must survive, not a new one put in its place.
    QCOMPARE(toolboxSub(), sub);
    QVERIFY(sub->mdiArea()->subWindowList().contains(sub));
    verifyChosen(1);

    // Restoring it shows that the contents and the choice outlived the close, not just the frame.
    sub->showNormal();
    QVERIFY(toolbox()->isVisible());
    verifyChosen(1);
}

QTEST_MAIN(TestToolbox)
#include "test_toolbox.moc"
