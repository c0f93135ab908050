// The main window's commands: new designs up to ten, slots freed and reused,
// the save items, the window list, cascade and icons, and the about box.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ui/app/About.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/app/MainForm.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "ui/design/FOOK.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ProgressWindow.h"
#include "support/DialogTesting.h"
#include "support/Fixtures.h"
#include "support/WindowFixtures.h"
#include "support/Program.h"
#include "ui/tools/ColorSet.h"
#include "ui/tools/Toolbox.h"

namespace {
QString u(const char *s) { return QString::fromUtf8(s); }

QMdiSubWindow *frameOf(QWidget *content)
{
    return content ? qobject_cast<QMdiSubWindow *>(content->parentWidget()) : nullptr;
}

// Opens the window menu as the user does and returns the child window entries.
QList<QAction *> windowEntries(MAINFORM *m)
{
    m->WIN_SET->popup(QPoint(0, 0));
    QList<QAction *> entries = m->WIN_SET->actions().mid(6);
    return entries;
}

// Each entry's text after its mark: "*" checked, "[ ]" an empty check box.
QStringList entryTexts(const QList<QAction *> &entries)
{
    QStringList t;
    for (QAction *a : entries) {
        const QString mark = a->isChecked()     ? QStringLiteral("*")
                             : a->isCheckable() ? QStringLiteral("[ ]")
                                                : QString();
        t << mark + a->text();
    }
    return t;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { program = std::make_unique<RunningProgram>(); }
    void cleanup() { program.reset(); }

    void tenDesignsAtMost();
    void closedSlotIsReusedLowestFirst();
    void saveItemsFollowTheOpenDesigns();
    void windowListActivatesTheChosenWindow();
    void cascadeLeavesIconsAlone();
    void cascadeLeavesEveryCaptionReadable();
    void newWindowsStepDownAndRight();
    void arrangeIconsLinesThemUpAlongTheBottom();
    void centring_data();
    void centring();
    void aboutBoxClosesOnlyByOk();
    void aboutBoxFollowsTheMainWindow();
    void windowsWithoutMinimiseComeBack_data();
    void windowsWithoutMinimiseComeBack();

private:
    std::unique_ptr<RunningProgram> program;
};

void TestMainWindow::tenDesignsAtMost()
{
    MAINFORM *m = program->form();
    for (int i = 1; i < 10; ++i)
        m->NEW_W->trigger();
    QCOMPARE(program->openDesigns().size(), 10);
    QVERIFY(program->said.isEmpty());
    QCOMPARE(program->currentChild()->windowTitle(), u("無題:9"));

    // The user goes back to the fifth design, then asks for an eleventh.
    m->mdiArea()->setActiveSubWindow(DESIGNFORM[4]->subWindow());
    QCOMPARE(int(CURDESIGN), 4);
    m->NEW_W->trigger();

    QCOMPARE(program->said, (QStringList{u("beep"), u("message|これ以上フォームを増やすことはできません|0|Quobrint")}));
    QCOMPARE(program->openDesigns().size(), 10);
    QCOMPARE(int(CURDESIGN), 4);
    QCOMPARE(program->currentChild(), DESIGNFORM[4]->subWindow());
    for (int s = 0; s < SLOTCOUNT; ++s)
        QCOMPARE(int(SLOTUSED[s]), 1);
}

void TestMainWindow::closedSlotIsReusedLowestFirst()
{
    MAINFORM *m = program->form();
    for (int i = 1; i <= 5; ++i)
        m->NEW_W->trigger();
    FOOK *old = DESIGNFORM[3];
    // Slot 3 gets a design of its own: steps, a name, a black board, a file.
    m->mdiArea()->setActiveSubWindow(old->subWindow());
    QCOMPARE(int(CURDESIGN), 3);
    putSteps(3, std::vector<STEPREC>(3, stepRecord({2, 2000, 1500, 30, 30, 100, 255, 0, 0, 0, 3})));
    old->Text1->setText(QStringLiteral("my fly"));
    old->Option1[1]->setChecked(true);
    old->lblFILENAME->setText(QStringLiteral("/tmp/fly.qrw"));
    QCOMPARE(stepListCount(old), 3);

    // Its steps were never saved: the closing asks, and is told not to save.
    program->answers = QStringList{u("保存しない")};
    old->subWindow()->close();
    QCOMPARE(int(SLOTUSED[3]), 0);
    QCOMPARE(program->openDesigns().size(), 5);
    QCOMPARE(program->said,
             QStringList{u("question|「my fly」への変更を保存しますか?|保存/保存しない/キャンセル|48|Quobrint")});
    program->said.clear();

    m->NEW_W->trigger();
    FOOK *f = DESIGNFORM[3];
    QCOMPARE(f, old); // the slot's window object is used again
    QCOMPARE(program->currentChild(), f->subWindow());
    QCOMPARE(f->subWindow()->windowTitle(), u("無題:3"));
    QCOMPARE(f->Text1->text(), u("無題:3"));
    QCOMPARE(f->lblCOUNT->text(), QStringLiteral("3"));
    QCOMPARE(int(CURDESIGN), 3);
    QCOMPARE(int(STEPTABLE.count(3)), 0);
    QCOMPARE(stepListCount(f), 0);
    QVERIFY(f->Option1[0]->isChecked());
    QVERIFY(f->lblFILENAME->text().isEmpty());
    // A white board with no trace of the old steps: the tail's red is gone.
    const QImage board = f->Picture1->image();
    QCOMPARE(board.pixelColor(5, 5), QColor(Qt::white));
    for (int y = 60; y < 140; ++y)
        for (int x = 30; x < 135; ++x)
            QVERIFY(board.pixelColor(x, y) != QColor(255, 0, 0));
    QCOMPARE(int(SLOTUSED[3]), 1);
    // The next New takes the lowest free slot after that: 6.
    m->NEW_W->trigger();
    QCOMPARE(int(CURDESIGN), 6);
    QCOMPARE(program->currentChild()->windowTitle(), u("無題:6"));
}

void TestMainWindow::saveItemsFollowTheOpenDesigns()
{
    MAINFORM *m = program->form();
    m->NEW_W->trigger();
    DESIGNFORM[0]->subWindow()->close();
    QVERIFY(m->OVERSAVE_W->isEnabled()); // one design is still open
    QVERIFY(m->NAMESAVE_W->isEnabled());
    DESIGNFORM[1]->subWindow()->close();
    QVERIFY(!m->OVERSAVE_W->isEnabled());
    QVERIFY(!m->NAMESAVE_W->isEnabled());
    QVERIFY(m->OPEN_W->isEnabled());
    QVERIFY(m->NEW_W->isEnabled());

    m->NEW_W->trigger();
    QVERIFY(m->OVERSAVE_W->isEnabled());
    QVERIFY(m->NAMESAVE_W->isEnabled());
    QCOMPARE(int(CURDESIGN), 0);
}

void TestMainWindow::windowListActivatesTheChosenWindow()
{
    MAINFORM *m = program->form();
    m->NEW_W->trigger();
    m->NEW_W->trigger();
    DESIGNFORM[1]->Text1->setText(QStringLiteral("A&B"));
    QCOMPARE(entryTexts(windowEntries(m)),
             (QStringList{u("&1 ツールボックス"), u("&2 色設定"), u("&3 無題:0"), u("&4 A&&B"), u("*&5 無題:2")}));
    m->WIN_SET->hide();

    // Choosing a design activates it, and the current design follows.
    windowEntries(m).at(2)->trigger();
    m->WIN_SET->hide();
    QCOMPARE(program->currentChild(), DESIGNFORM[0]->subWindow());
    QCOMPARE(int(CURDESIGN), 0);

    // Choosing the toolbox brings it back from its icon.
    windowEntries(m).at(0)->trigger();
    m->WIN_SET->hide();
    QCOMPARE(program->currentChild(), frameOf(toolboxWindow()));
    QVERIFY(!frameOf(toolboxWindow())->isMinimized());
    QCOMPARE(int(CURDESIGN), 0); // only design windows set it

    // A closed window leaves the list; the one active before it, now the
    // topmost, becomes current again.
    m->mdiArea()->setActiveSubWindow(DESIGNFORM[1]->subWindow());
    QCOMPARE(int(CURDESIGN), 1);
    DESIGNFORM[1]->subWindow()->close();
    QCOMPARE(entryTexts(windowEntries(m)),
             (QStringList{u("*&1 ツールボックス"), u("&2 色設定"), u("&3 無題:0"), u("&4 無題:2")}));
    m->WIN_SET->hide();
    QCOMPARE(program->currentChild(), frameOf(toolboxWindow()));
}

void TestMainWindow::cascadeLeavesIconsAlone()
{
    MAINFORM *m = program->form();
    m->NEW_W->trigger();
    m->NEW_W->trigger();
    m->NEW_W->trigger();
    DESIGNFORM[1]->subWindow()->showMinimized();
    QList<QMdiSubWindow *> icons{frameOf(toolboxWindow()), frameOf(colorSetWindow()), DESIGNFORM[1]->subWindow()};
    QList<QRect> iconPlaces;
    for (QMdiSubWindow *w : icons)
        iconPlaces << w->geometry();
    const QList<QMdiSubWindow *> others{DESIGNFORM[0]->subWindow(), DESIGNFORM[2]->subWindow(),
                                        DESIGNFORM[3]->subWindow()};
    for (QMdiSubWindow *w : others)
        w->move(40, 40); // all on one spot

    m->WIN_VIEW[0]->trigger();

    for (int i = 0; i < icons.size(); ++i) {
        QVERIFY(icons[i]->isMinimized());
        QCOMPARE(icons[i]->geometry(), iconPlaces[i]);
    }
    QList<QPoint> places;
    for (QMdiSubWindow *w : others) {
        QVERIFY(!w->isMinimized());
        places << w->pos();
    }
    std::sort(places.begin(), places.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
    // Each window offset down and to the right of the one before.
    for (int i = 1; i < places.size(); ++i) {
        QVERIFY2(places[i].x() > places[i - 1].x() && places[i].y() > places[i - 1].y(),
                 qPrintable(QStringLiteral("%1,%2 after %3,%4")
                                .arg(places[i].x())
                                .arg(places[i].y())
                                .arg(places[i - 1].x())
                                .arg(places[i - 1].y())));
    }
    QCOMPARE(places.first(), QPoint(0, 0));
}

// The band of a child window that shows its caption: above its content.
QRect captionBand(const QMdiSubWindow *w) { return QRect(w->x(), w->y(), w->width(), w->widget()->geometry().top()); }

// Cascading after an earlier window was activated: the windows run from the
// bottom of the stack up to the active one, lowest and rightmost, and none
// covers the caption of one below it.
void TestMainWindow::cascadeLeavesEveryCaptionReadable()
{
    MAINFORM *m = program->form();
    m->NEW_W->trigger();
    m->NEW_W->trigger();
    m->NEW_W->trigger();
    m->mdiArea()->setActiveSubWindow(DESIGNFORM[2]->subWindow());
    m->mdiArea()->setActiveSubWindow(DESIGNFORM[0]->subWindow());

    m->WIN_VIEW[0]->trigger();

    QList<QMdiSubWindow *> stack;
    for (QMdiSubWindow *w : m->mdiArea()->subWindowList(QMdiArea::StackingOrder))
        if (!w->isMinimized())
            stack << w;
    QCOMPARE(stack.size(), 4);
    QCOMPARE(stack.last(), DESIGNFORM[0]->subWindow());
    QCOMPARE(program->currentChild(), DESIGNFORM[0]->subWindow());
    QCOMPARE(int(CURDESIGN), 0);
    QCOMPARE(stack.first()->pos(), QPoint(0, 0));
    const int step = stack[1]->x();
    QVERIFY(step > 0);
    for (int i = 0; i < stack.size(); ++i) {
        QCOMPARE(stack[i]->pos(), QPoint(i * step, i * step));
        for (int above = i + 1; above < stack.size(); ++above)
            QVERIFY2(!captionBand(stack[i]).intersects(stack[above]->geometry()),
                     qPrintable(QStringLiteral("%1 under %2").arg(i).arg(above)));
    }
    // One caption per step: each caption shows whole below the one before.
    QCOMPARE(step, captionBand(stack[0]).height());
}

// Each new design window stands one caption lower and further right than
// the one opened before it, back at the top left once the offset would pass
// a third of the client area; a closed slot's window comes back as a new one.
void TestMainWindow::newWindowsStepDownAndRight()
{
    MAINFORM *m = program->form();
    const int third = m->mdiArea()->viewport()->height() / 3;
    QList<QPoint> places{DESIGNFORM[0]->subWindow()->pos()};
    QCOMPARE(places.first(), QPoint(0, 0)); // placed first, then cascaded
    for (int i = 1; i < 8; ++i) {
        m->NEW_W->trigger();
        places << DESIGNFORM[i]->subWindow()->pos();
    }
    const int step = captionBand(DESIGNFORM[0]->subWindow()).height();
    int wraps = 0;
    for (int i = 1; i < places.size(); ++i) {
        const QPoint next = places[i - 1] + QPoint(step, step);
        if (next.y() > third) {
            QCOMPARE(places[i], QPoint(0, 0));
            ++wraps;
        } else {
            QCOMPARE(places[i], next);
        }
    }
    QVERIFY(wraps > 0);

    // Slots 2 and 5, their windows moved by the user and closed, one of them
    // as an icon, open again at the next places in turn.
    DESIGNFORM[2]->subWindow()->move(200, 100);
    DESIGNFORM[2]->subWindow()->close();
    DESIGNFORM[5]->subWindow()->move(150, 10);
    DESIGNFORM[5]->subWindow()->showMinimized();
    DESIGNFORM[5]->subWindow()->close();
    for (int slot : {2, 5}) {
        m->NEW_W->trigger();
        QMdiSubWindow *w = DESIGNFORM[slot]->subWindow();
        QVERIFY(w->isVisible() && !w->isMinimized());
        QPoint next = places.last() + QPoint(step, step);
        if (next.y() > third)
            next = QPoint(0, 0);
        QCOMPARE(w->pos(), next);
        places << next;
    }
}

void TestMainWindow::arrangeIconsLinesThemUpAlongTheBottom()
{
    MAINFORM *m = program->form();
    m->NEW_W->trigger();
    m->NEW_W->trigger();
    DESIGNFORM[0]->subWindow()->showMinimized();
    DESIGNFORM[2]->subWindow()->showMinimized();
    // In the order they were made: toolbox, colour window, designs 0 and 2.
    const QList<QMdiSubWindow *> icons{frameOf(toolboxWindow()), frameOf(colorSetWindow()), DESIGNFORM[0]->subWindow(),
                                       DESIGNFORM[2]->subWindow()};
    int y = 10;
    for (QMdiSubWindow *w : icons)
        w->move(150, y += 30); // scattered by the user
    QMdiSubWindow *open = DESIGNFORM[1]->subWindow();
    open->move(20, 30);

    m->WIN_VIEW[2]->trigger();

    const QRect client = m->mdiArea()->viewport()->rect();
    const int w = icons.first()->width(), h = icons.first()->height();
    const int perRow = std::max(1, client.width() / w);
    for (int i = 0; i < icons.size(); ++i) {
        QVERIFY(icons[i]->isMinimized());
        const int row = i / perRow, column = i % perRow;
        QCOMPARE(icons[i]->geometry(), QRect(column * w, client.height() - (row + 1) * h, w, h));
    }
    QVERIFY(perRow < icons.size()); // the row was full: a second row started above
    QCOMPARE(open->pos(), QPoint(20, 30));
    QVERIFY(!open->isMinimized());
}

void TestMainWindow::centring_data()
{
    QTest::addColumn<QRectF>("main");
    QTest::addColumn<QSizeF>("form");
    QTest::addColumn<QPointF>("place");
    const QRectF defaults(0, 0, 8448, 5652);
    QTest::newRow("hackle-sized dialog") << defaults << QSizeF(4620, 2916) << QPointF(1914, 1368);
    QTest::newRow("about box") << defaults << QSizeF(4008, 2856) << QPointF(2220, 1398);
    QTest::newRow("moved main window") << QRectF(1500, 900, 8448, 5652) << QSizeF(4008, 2856) << QPointF(3720, 2298);
    QTest::newRow("half twips kept") << QRectF(0, 0, 8449, 5653) << QSizeF(4008, 2856) << QPointF(2220.5, 1398.5);
    QTest::newRow("larger than the main window")
        << QRectF(300, 300, 3000, 2000) << QSizeF(4008, 2856) << QPointF(-204, -128);
}

void TestMainWindow::centring()
{
    QFETCH(QRectF, main);
    QFETCH(QSizeF, form);
    QFETCH(QPointF, place);
    setMainFormTwips(main);
    QCOMPARE(mainFormTwips(), main);

    QDialog dialog(mainFormWidget());
    setFormTwipsSize(&dialog, form.width(), form.height());
    CENTERFORM(&dialog);
    QCOMPARE(dialog.property("twipsLeft").toDouble(), place.x());
    QCOMPARE(dialog.property("twipsTop").toDouble(), place.y());
    QCOMPARE(dialog.pos(), QPoint(qRound(place.x() / 15), qRound(place.y() / 15)));
}

void TestMainWindow::aboutBoxClosesOnlyByOk()
{
    setMainFormTwips(QRectF(0, 0, 8448, 5652));
    bool closedByOk = false;
    const bool ran = runModal(
        [this] { program->form()->QR_VERINFO->trigger(); },
        [&](QDialog *d) {
            QCOMPARE(d->objectName(), QStringLiteral("about"));
            QCOMPARE(d->windowTitle(), u("バージョン情報"));
            QVERIFY(d->isModal());
            const Qt::WindowFlags f = d->windowFlags();
            QVERIFY(!(f & Qt::WindowCloseButtonHint));
            QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
            QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
            QVERIFY(!(f & Qt::WindowSystemMenuHint));
            // 4008 x 2856 centred at 2220, 1398; the frame round it widens the
            // outer rectangle, which is what stands centred.
            const QRect outer = d->frameGeometry(), client = d->geometry();
            const double frameW = (outer.width() - client.width()) * 15.0;
            const double frameH = (outer.height() - client.height()) * 15.0;
            QCOMPARE(d->property("twipsLeft").toDouble(), 2220.0 - frameW / 2);
            QCOMPARE(d->property("twipsTop").toDouble(), 1398.0 - frameH / 2);
            QCOMPARE(d->pos(), QPoint(qRound((2220.0 - frameW / 2) / 15), qRound((1398.0 - frameH / 2) / 15)));
            QVERIFY2(centredOver(outer, mainFormWidget()->frameGeometry()), qPrintable(describe(outer)));
            auto *label1 = d->findChild<QLabel *>(QStringLiteral("Label1"));
            auto *label2 = d->findChild<QLabel *>(QStringLiteral("Label2"));
            QVERIFY(label1 && label2);
            QCOMPARE(label1->text(), QStringLiteral("Quobrint"));
            QCOMPARE(label2->text(), QStringLiteral("Version 1.0b"));
            QVERIFY(label1->font().bold());

            // Neither Escape nor a request to close ends it.
            QTest::keyClick(d, Qt::Key_Escape);
            QVERIFY(d->isVisible());
            QVERIFY(!d->close());
            QVERIFY(d->isVisible());
            // The main window takes no input meanwhile.
            QCOMPARE(QApplication::activeModalWidget(), d);

            auto *ok = d->findChild<QPushButton *>(QStringLiteral("Command1"));
            QVERIFY(ok);
            QCOMPARE(ok->text(), QStringLiteral("OK"));
            QTest::mouseClick(ok, Qt::LeftButton);
            closedByOk = !d->isVisible();
        });
    QVERIFY(ran);
    QVERIFY(closedByOk);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMainWindow::aboutBoxFollowsTheMainWindow()
{
    QPointF first, second;
    auto place = [](QPointF &where) {
        return [&where](QDialog *d) {
            where = QPointF(d->property("twipsLeft").toDouble(), d->property("twipsTop").toDouble());
            d->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        };
    };
    setMainFormTwips(QRectF(0, 0, 8448, 5652));
    QVERIFY(runModal([this] { program->form()->QR_VERINFO->trigger(); }, place(first)));
    mainFormWidget()->move(100, 60); // the user moves the main window
    QVERIFY(runModal([this] { program->form()->QR_VERINFO->trigger(); }, place(second)));
    QCOMPARE(second, first + QPointF(1500, 900));
}

void TestMainWindow::windowsWithoutMinimiseComeBack_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("minimised"); // what the window manager minimises
    for (const char *form : {"about", "Hackle", "BODY", "TAIL", "message", "open", "PrintChoice", "print", "progress"})
        for (const char *which : {"itself", "its owner", "both"})
            QTest::addRow("%s, %s", form, which) << QString::fromLatin1(form) << QString::fromLatin1(which);
}

void TestMainWindow::windowsWithoutMinimiseComeBack()
{
    // The form has no minimise button, and a modal box minimised would hide
    // the whole program behind it: the window manager's minimising of the
    // box, of its owner or of both leaves both shown again at once.
    QFETCH(QString, form);
    QFETCH(QString, minimised);
    auto *tools = static_cast<Toolbox *>(toolboxWindow());
    bool checked = false;
    const std::map<QString, std::function<void()>> open{
        {QStringLiteral("about"), [this] { program->form()->QR_VERINFO->trigger(); }},
        {QStringLiteral("Hackle"), [tools] { tools->Command1->click(); }},
        {QStringLiteral("BODY"), [tools] { tools->Command2->click(); }},
        {QStringLiteral("TAIL"), [tools] { tools->Command3->click(); }},
        // Saving while the toolbox is the active window: a message box.
        {QStringLiteral("message"), [this, tools] {
             setMsgBoxHook(nullptr);
             program->form()->mdiArea()->setActiveSubWindow(frameOf(tools));
             program->form()->OVERSAVE_W->trigger();
         }},
        {QStringLiteral("open"), [this] { program->form()->OPEN_W->trigger(); }},
        {QStringLiteral("PrintChoice"), [this] { program->form()->PRINT_W->trigger(); }},
        {QStringLiteral("print"), [this] { program->form()->PRINT_W->trigger(); }},
        // Long work's window, up while the work goes on.
        {QStringLiteral("progress"), [&checked] {
             ProgressWindow work(mainFormWidget(), QString::fromUtf8("描いています"), 10);
             // Whether the step ran is counted below.
             (void)QTest::qWaitFor([&checked] { return checked; }, 10000);
         }}};
    // The dialog each is, by its title when it has no name of the program's.
    const std::map<QString, QString> titles{{QStringLiteral("message"), QString::fromUtf8("ﾃﾞｻﾞｲﾝの上書き保存")},
                                            {QStringLiteral("open"), QString::fromUtf8("ﾃﾞｻﾞｲﾝを開く")},
                                            {QStringLiteral("print"), QString::fromUtf8("印刷")},
                                            {QStringLiteral("progress"), QStringLiteral("Quobrint")}};
    QWidget *main = mainFormWidget();
    bool back = false, shown = false;
    std::vector<std::function<void(QDialog *)>> steps;
    // The print dialog comes after the choice of what to print.
    if (form == QLatin1String("print"))
        steps.push_back([](QDialog *choice) { QTest::mouseClick(choice->findChild<QPushButton *>("Command1"), Qt::LeftButton); });
    steps.push_back([&](QDialog *d) {
        if (titles.count(form))
            QCOMPARE(d->windowTitle(), titles.at(form));
        else
            QCOMPARE(d->objectName(), form);
        QVERIFY(!(d->windowFlags() & Qt::WindowMinimizeButtonHint));
        if (minimised != QLatin1String("its owner"))
            d->setWindowState(d->windowState() | Qt::WindowMinimized);
        if (minimised != QLatin1String("itself"))
            main->setWindowState(main->windowState() | Qt::WindowMinimized);
        back = QTest::qWaitFor([&] { return !d->isMinimized() && !main->isMinimized(); }, 2000);
        shown = d->isVisible() && QApplication::activeModalWidget() == d;
        checked = true;
    });
    QCOMPARE(runModals(open.at(form), steps), int(steps.size()));
    QVERIFY(back);
    QVERIFY(shown);
    QVERIFY(!main->isMinimized());
}

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
