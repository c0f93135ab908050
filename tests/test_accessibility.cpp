// What a screen reader sees of the program: the step list as a list of its
// steps and their selection, a name for every control that says what it is
// for, and nothing of the controls a window hides.
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QtTest>
#include <functional>
#include <memory>

#include "ui/app/MainForm.h"
#include "ui/design/BoardProcedures.h"
#include "ui/design/FOOK.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/platform/HelpViewer.h"
#include "ui/platform/ListBox.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "ui/tools/Toolbox.h"
#include "support/DialogTesting.h"
#include "support/Program.h"
#include "support/Steps.h"
#include "support/WindowFixtures.h"

namespace {
QString u(const char *s) { return QString::fromUtf8(s); }

// The first word is the kind: 0 here, 1 for the body and 2 for the tail below. The list test
// expects its rows in this order.
const STEPREC kHackle = stepRecord({0, 1800, 1200, 2400, 1500, 0, 150, 75, 0, 30, 2});
const STEPREC kBody = stepRecord({1, 2000, 1350, 2800, 1650, 0, 0, 128, 0, 1, 0});
const STEPREC kTail = stepRecord({2, 1500, 1500, 30, 20, 100, 255, 255, 0, 0, 5});

// Qt creates the interface at the first request, then caches and owns it, so no caller deletes it.
// The result is null for an object that has none.
QAccessibleInterface *of(QObject *o) { return QAccessible::queryAccessibleInterface(o); }

// Every interface below the given one, depth first.
void walk(QAccessibleInterface *iface, const std::function<void(QAccessibleInterface *)> &visit)
{
    // A null or invalid interface is passed over with everything below it, so visitors need no
    // check of their own.
    if (!iface || !iface->isValid())
        return;
    visit(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), visit);
}

// The kinds of interface a user works: each needs a name of its own.
bool isControl(QAccessibleInterface *i)
{
    // The roles listed count whatever else they offer. Any other role counts only when it has a
    // description, so a plain label without one may go unnamed.
    switch (i->role()) {
    case QAccessible::ScrollBar:
    case QAccessible::EditableText:
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Canvas:
        return true;
    default:
        // A control that says what it does when the pointer rests on it.
        return !i->text(QAccessible::Description).isEmpty();
    }
}

QString describe(QAccessibleInterface *i)
{
    // Names the culprit in failure messages: the role in hexadecimal, then the object's name and
    // class. List rows have no QObject behind them, hence the fallback.
    return QString::number(i->role(), 16) + QLatin1Char(' ') +
           (i->object() ? i->object()->objectName() + QLatin1Char(' ') + i->object()->metaObject()->className()
                        : QStringLiteral("(item)"));
}

// Asks each child for its own state instead of the view's selection model, so this is the
// selection as a screen reader gets it. Rows come in ascending order.
QList<int> selectedItems(QAccessibleInterface *list)
{
    QList<int> rows;
    for (int i = 0; i < list->childCount(); ++i)
        if (list->child(i)->state().selected)
            rows << i;
    return rows;
}
} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void stepListIsAListOfTheSteps();
    void hiddenControlsAreLeftOut();
    void everyControlSaysWhatItIsFor_data();
    void everyControlSaysWhatItIsFor();

private:
    FOOK *designWithSteps();
    // Made in init and destroyed in cleanup around each test function, and around each data row of
    // everyControlSaysWhatItIsFor.
    std::unique_ptr<RunningProgram> program_;
};

void TestAccessibility::init()
{
    program_ = std::make_unique<RunningProgram>();
}

// QtTest calls this after a failed test too, so the old program is gone before the next one is
// made.
void TestAccessibility::cleanup() { program_.reset(); }

// Puts the three steps straight into the table, past the window, and then asks for the drawing by
// hand. The rows go to slot CURDESIGN but the window is DESIGNFORM[0], so this relies on the first
// design being the current one. The window is not the caller's to delete.
FOOK *TestAccessibility::designWithSteps()
{
    FOOK *f = DESIGNFORM[0];
    STEPTABLE.appendRows(CURDESIGN, {kHackle, kBody, kTail});
    f->paintBoard();
    REDRAWSTEPS(f->canvas());
    return f;
}

void TestAccessibility::stepListIsAListOfTheSteps()
{
    FOOK *f = designWithSteps();
    // Because of this double click, row 1 must read DELETE further down, while its neighbours keep
    // their names.
    doubleClickStep(f, 1); // the body marked deleted
    QAccessibleInterface *list = of(f->lstSTEP);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), u("ステップの一覧"));
    QCOMPARE(list->childCount(), 3);
    QStringList items;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface *item = list->child(i);
        QCOMPARE(item->role(), QAccessible::ListItem);
        // The tree must agree in both directions: the item knows its list, and the list finds the
        // item again at the same index.
        QCOMPARE(item->parent(), list);
        QCOMPARE(list->indexOfChild(item), i);
        QVERIFY(item->state().selectable);
        // Each item where it stands, found again at its middle.
        QVERIFY(list->rect().contains(item->rect()));
        // The item's rectangle and childAt both use screen coordinates, so the middle can be
        // passed on as it is.
        QCOMPARE(list->childAt(item->rect().center().x(), item->rect().center().y()), item);
        items << item->text(QAccessible::Name);
    }
    QCOMPARE(items, (QStringList{"Haccle", "DELETE", "Tail"}));
    // The selection as the list shows it.
    QCOMPARE(selectedItems(list), QList<int>{stepListCurrentRow(f)});

    // The user moves up with the keyboard: the states follow. (What the
    // reader is told as it happens needs a reader: the AT-SPI check.)
    QVERIFY(QTest::qWaitForWindowActive(program_->form()));
    // A widget has the focus only while its window is active, hence the wait just before. The
    // focused states checked below depend on it.
    f->lstSTEP->setFocus();
    QVERIFY(f->lstSTEP->hasFocus());
    // Starts from the last row, so that one press of Up must land on row 1 and the change comes
    // from the key itself.
    f->lstSTEP->setCurrentIndex(f->lstSTEP->model()->index(2, 0));
    QTest::keyClick(f->lstSTEP, Qt::Key_Up);
    QCOMPARE(selectedItems(list), QList<int>{1});
    QVERIFY(list->child(1)->state().focused);
    QVERIFY(!list->child(2)->state().focused);
    // The list must name the focused row as its focus child, so that a reader can go from the list
    // to the item.
    QCOMPARE(list->focusChild(), list->child(1));

    // Rows that go take their items with them.
    const QAccessible::Id last = QAccessible::uniqueId(list->child(2));
    // The item is held by its id across this call, as its interface pointer may dangle once the
    // row is gone. Looking up an id that is no longer registered gives null.
    f->Clear();
    QCOMPARE(list->childCount(), 0);
    QVERIFY(!QAccessible::accessibleInterface(last));
}

void TestAccessibility::hiddenControlsAreLeftOut()
{
    FOOK *f = designWithSteps();
    // Gives the hidden label a path, so that the search for fly.qrw at the end has something to
    // find if the label shows up in the tree.
    f->lblFILENAME->setText(QStringLiteral("/home/tier/fly.qrw"));
    QAccessibleInterface *form = of(f);
    // Children are compared by the object behind them. One without an object adds a null, which
    // equals none of the widgets asked about.
    QSet<QObject *> seen;
    for (int i = 0; i < form->childCount(); ++i) {
        QAccessibleInterface *child = form->child(i);
        QCOMPARE(form->indexOfChild(child), i);
        seen << child->object();
    }
    QVERIFY(!seen.contains(f->lblFILENAME));
    QVERIFY(!seen.contains(f->lblCOUNT));
    // An interface for the label can still be requested directly, but the form must not own up to
    // it as a child.
    QCOMPARE(form->indexOfChild(of(f->lblCOUNT)), -1);
    // Every control shown is there.
    for (QWidget *shown : std::initializer_list<QWidget *>{f->Label1, f->Text1, f->Picture1, f->lstSTEP})
        QVERIFY2(seen.contains(shown), qPrintable(shown->objectName()));
    // Nothing anywhere below the main window reads the file's path.
    walk(of(program_->form()), [](QAccessibleInterface *i) {
        // A failure leaves only this lambda, so the walk goes on and can report further places.
        QVERIFY2(!i->text(QAccessible::Name).contains(QStringLiteral("fly.qrw")), qPrintable(describe(i)));
    });
}

void TestAccessibility::everyControlSaysWhatItIsFor_data()
{
    // Chooses what the test opens: "main window" and "help" have branches of their own, and the
    // other values must be keys of its map of openers.
    QTest::addColumn<QString>("window");
    // Some of the names its controls give a screen reader.
    QTest::addColumn<QStringList>("names");
    QTest::newRow("main window") << "main window"
                                 << QStringList{u("ハックルの設定"), u("ボディーの設定"), u("テールの設定"),
                                                u("ボード"), u("ステップの一覧"), u("デザインの名前"), u("白"),
                                                u("黒"), u("赤"), u("青"), u("緑の値"), u("今の色"),
                                                u("パレットの色 24")};
    QTest::newRow("hackle") << "Hackle"
                            << QStringList{u("ハックルの角度"), u("ハックルの間隔の値"), u("角度の見本"), "OK"};
    QTest::newRow("body") << "BODY" << QStringList{u("楕円"), u("四角")};
    QTest::newRow("tail") << "TAIL"
                          << QStringList{u("テールの本数"), u("テールの下への広がり"), u("右向き（曲線）")};
    QTest::newRow("about") << "about" << QStringList{"OK"};
    QTest::newRow("print choice") << "PrintChoice" << QStringList{"OK"};
    QTest::newRow("help") << "help" << QStringList{u("ヘルプの縦のスクロール")};
}

// Opens the window of the row, walks its interfaces and collects the faults instead of stopping at
// the first, so one run lists every control without a name and every name used twice. The expected
// names are checked last.
void TestAccessibility::everyControlSaysWhatItIsFor()
{
    QFETCH(QString, window);
    QFETCH(QStringList, names);
    designWithSteps();
    // Brings back subwindows that are minimised or hidden, so that their controls are shown when
    // the main window is read.
    for (QMdiSubWindow *sub : program_->form()->mdiArea()->subWindowList())
        sub->showNormal();
    auto *tools = static_cast<Toolbox *>(toolboxWindow());
    // The openers are only stored here; runModal gets the chosen one together with the reading to
    // do on the dialog. at() throws for a window that has no entry, so a new data row needs one
    // too, unless it gets its own branch.
    const std::map<QString, std::function<void()>> open{
        {QStringLiteral("about"), [this] { program_->form()->QR_VERINFO->trigger(); }},
        {QStringLiteral("Hackle"), [tools] { tools->Command1->click(); }},
        {QStringLiteral("BODY"), [tools] { tools->Command2->click(); }},
        {QStringLiteral("TAIL"), [tools] { tools->Command3->click(); }},
        {QStringLiteral("PrintChoice"), [this] {
             program_->form()->mdiArea()->setActiveSubWindow(DESIGNFORM[0]->subWindow());
             program_->form()->PRINT_W->trigger();
         }}};

    QStringList unnamed, twice;
    QHash<QString, QString> given; // name -> the control that has it
    const auto read = [&](QWidget *top) {
        walk(of(top), [&](QAccessibleInterface *i) {
            if (!isControl(i))
                return;
            // Trimmed, so a name made only of spaces counts as missing.
            const QString name = i->text(QAccessible::Name).trimmed();
            if (name.isEmpty())
                unnamed << describe(i);
            else if (given.contains(name))
                twice << name + QStringLiteral(": ") + given.value(name) + QStringLiteral(", ") + describe(i);
            // Insert replaces the earlier entry, so a third control of the same name is reported
            // against the second. Empty names are stored too, but they are caught above before the
            // test for duplicates.
            given.insert(name, describe(i));
        });
    };
    if (window == QLatin1String("main window")) {
        read(program_->form());
    } else if (window == QLatin1String("help")) {
        // The viewer is read directly after the menu item is triggered, without runModal, and is
        // looked up through the main form.
        program_->form()->QR_HELP_INDEX->trigger();
        read(HelpViewer::of(program_->form()));
    }
    else
        QVERIFY(runModal(open.at(window), [&](QDialog *d) { read(d); }));
    QVERIFY2(unnamed.isEmpty(), qPrintable(u("no name: ") + unnamed.join(u("; "))));
    QVERIFY2(twice.isEmpty(), qPrintable(u("one name for two: ") + twice.join(u("; "))));
    // Also guards the two checks above: if the walk found no controls at all, both lists would be
    // empty and pass, but these names would be absent.
    for (const QString &name : names)
        QVERIFY2(given.contains(name), qPrintable(name + u(" is no control's: ") + QStringList(given.keys()).join(u(", "))));
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
