// At home on the desktop: files dropped on the main window, the keyboard's
// keys, the menus' access keys, the recent files kept across runs, the
// folder the first file dialog opens in, the program's own look on a dark
// desktop, and what the controls without a caption say when the pointer
// rests on them.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QContextMenuEvent>
#include <QMenuBar>
#include <QTimer>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolTip>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <optional>

#include "ui/app/MainForm.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "core/design/DesignFile.h"
#include "ui/design/FOOK.h"
#include "ui/design/FileCommands.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/platform/CommonDialog.h"
#include "ui/platform/HelpViewer.h"
#include "ui/platform/ListBox.h"
#include "ui/platform/Look.h"
#include "ui/platform/ScrollBar.h"
#include "ui/recipe/RecipeWindow.h"
#include "ui/elements/BodyDialog.h"
#include "ui/elements/HackleDialog.h"
#include "ui/elements/TailDialog.h"
#include "support/DialogTesting.h"
#include "support/Fixtures.h"
#include "support/WindowFixtures.h"
#include "support/Images.h"
#include "support/Program.h"
#include "ui/tools/ColorSet.h"
#include "ui/tools/Toolbox.h"

namespace {
QString u(const char *s) { return QString::fromUtf8(s); }

const STEPREC kBody = stepRecord({1, 2000, 1350, 2800, 1650, 0, 0, 128, 0, 1, 0});

QMdiSubWindow *frameOf(QWidget *content)
{
    return content ? qobject_cast<QMdiSubWindow *>(content->parentWidget()) : nullptr;
}

// A drag from a file manager carrying these addresses, let go at a point of
// a widget: the drag goes where the toolkit sends it, to the nearest widget
// there that takes drops. Returns whether the drop was taken.
bool drop(QWidget *onto, QPoint at, const QList<QUrl> &urls, const QString &text = QString())
{
    QWidget *target = onto->childAt(at) ? onto->childAt(at) : onto;
    while (target && !target->acceptDrops())
        target = target->parentWidget();
    if (!target)
        return false;
    const QPointF p = target->mapFromGlobal(onto->mapToGlobal(QPointF(at)));
    QMimeData data;
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!text.isEmpty())
        data.setText(text);
    else if (!urls.isEmpty())
        data.setText(urls.first().toString()); // file managers offer the address as text too
    QDragEnterEvent enter(p.toPoint(), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(p.toPoint(), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    QDropEvent dropped(p, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &dropped);
    QCoreApplication::processEvents(); // the files open once the drop is over
    return dropped.isAccepted();
}

// The file menu as it opens, and the recent files' entries in it.
QStringList recentEntries(MAINFORM *m)
{
    emit m->QR_FILE->aboutToShow();
    QStringList texts;
    for (QAction *a : m->QR_RECENT->actions())
        texts << a->text();
    return texts;
}

QAction *recentEntry(MAINFORM *m, int index)
{
    emit m->QR_FILE->aboutToShow();
    return m->QR_RECENT->actions().value(index);
}

// What the pointer resting on a control shows.
QString tipShown(QWidget *w)
{
    QToolTip::hideText();
    const QPoint at = w->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The toolbox as a picture, as its window shows it.
QImage toolboxPicture()
{
    QWidget *t = toolboxWindow();
    t->ensurePolished();
    return t->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels clearly darker than the light window around them, in a rectangle.
int darkPixels(const QImage &image, const QRect &r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) < 110;
    return n;
}

// A menu as the user reads it: its name and its items' captions, separators
// and hidden items left out.
struct MenuSeen {
    QString name;
    QStringList captions;
};

MenuSeen seen(const QString &name, const QList<QAction *> &items)
{
    MenuSeen menu{name, {}};
    for (const QAction *a : items)
        if (!a->isSeparator() && a->isVisible())
            menu.captions << a->text();
    return menu;
}

// A menu and the menus below it, each filled as it is when it opens.
void walkMenu(QMenu *menu, const QString &name, QList<MenuSeen> &menus)
{
    emit menu->aboutToShow();
    menus << seen(name, menu->actions());
    for (QAction *a : menu->actions())
        if (a->menu())
            walkMenu(a->menu(), name + QStringLiteral(" > ") + a->text(), menus);
}

// The menu a right click on a control brings up, read and closed again;
// nothing when none comes. Some menus run their own loop, so the menu is
// read from inside it.
std::optional<MenuSeen> contextMenuOf(QWidget *control, const QString &name)
{
    std::optional<MenuSeen> menu;
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup || !popup->isVisible())
            return;
        look.stop();
        menu = seen(name, popup->actions());
        popup->close();
    });
    look.start();
    const QPoint at = control->rect().center();
    QContextMenuEvent right(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &right);
    (void)QTest::qWaitFor([&] { return menu.has_value(); }, 2000);
    return menu;
}

// The items of each menu that share an access key, which then chooses none
// of them: "menu Alt+T: caption, caption".
QStringList sharedAccessKeys(const QList<MenuSeen> &menus)
{
    QStringList shared;
    for (const MenuSeen &menu : menus) {
        QMap<QString, QStringList> byKey;
        for (const QString &caption : menu.captions)
            if (const QKeySequence key = QKeySequence::mnemonic(caption); !key.isEmpty())
                byKey[key.toString()] << caption;
        for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
            if (it.value().size() > 1)
                shared << menu.name + QLatin1Char(' ') + it.key() + QStringLiteral(": ")
                              + it.value().join(QStringLiteral(", "));
    }
    return shared;
}

// Who each key is bound to among the window's actions and shortcuts, its
// own and its controls': a key bound twice the toolkit gives to neither.
QMap<QString, QStringList> keyOwners(QWidget *window)
{
    QMap<QString, QList<QObject *>> byKey;
    const auto bind = [&byKey](QObject *owner, const QList<QKeySequence> &keys) {
        for (const QKeySequence &key : keys)
            if (!byKey[key.toString()].contains(owner))
                byKey[key.toString()] << owner;
    };
    QList<QWidget *> widgets{window};
    widgets += window->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (w->window() != window)
            continue; // a menu, a dialog or another window has keys of its own
        for (QAction *a : w->actions())
            bind(a, a->shortcuts());
    }
    for (QShortcut *s : window->findChildren<QShortcut *>())
        if (auto *w = qobject_cast<QWidget *>(s->parent()); w && w->window() == window)
            bind(s, s->keys());
    QMap<QString, QStringList> owners;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        for (QObject *o : it.value()) {
            auto *a = qobject_cast<QAction *>(o);
            owners[it.key()] << (a && !a->text().isEmpty() ? a->text() : QStringLiteral("unnamed"));
        }
    return owners;
}

// "Ctrl+W: name, name" for each key bound more than once.
QStringList sharedKeys(const QMap<QString, QStringList> &owners)
{
    QStringList shared;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        if (it.value().size() > 1)
            shared << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return shared;
}
} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void droppedFilesOpenInOrder_data();
    void droppedFilesOpenInOrder();
    void nameBoxTakesNoAddress();
    void manyDroppedFilesGiveOneBox_data();
    void manyDroppedFilesGiveOneBox();
    void menuKeys_data();
    void menuKeys();
    void nameBoxKeepsKeysNoMenuShows();
    void eachMenuItemHasAKeyOfItsOwn();
    void eachShortcutHasOneCommand();
    void windowKeys();
    void recentFilesSurviveARestart();
    void recentFilesKeepTheLastEight();
    void missingRecentFileLeavesTheList();
    void recentEntriesCannotPoseAsOtherNames();
    void firstDialogFolder_data();
    void firstDialogFolder();
    void dialogStartsThereThenFollows();
    void darkDesktopKeepsTheLook();
    void captionlessControlsSayWhatTheySet();

private:
    QString saveDesign(const QString &file, const QString &name);

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<RunningProgram> program_;
    QStringList dialogs_; // the file dialogs shown, by title
    QStringList folders_; // and the folder each opened in
    std::optional<QString> answer_;
};

void TestDesktop::init()
{
    // Fail on any key the toolkit finds bound twice.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
    dir_ = std::make_unique<QTemporaryDir>();
    program_ = std::make_unique<RunningProgram>();
    dialogs_.clear();
    folders_.clear();
    answer_.reset();
    CommonDialog::setHook([this](CommonDialog::Mode, CommonDialog &d) {
        dialogs_ << d.DialogTitle;
        folders_ << d.folder();
        return answer_;
    });
    QVERIFY(QTest::qWaitForWindowActive(program_->form()));
}

void TestDesktop::cleanup()
{
    program_.reset();
    dir_.reset();
}

QString TestDesktop::saveDesign(const QString &file, const QString &name)
{
    return writeDesignFile(dir_->filePath(file), name, {kBody});
}

void TestDesktop::droppedFilesOpenInOrder_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("the client area") << "area";
    QTest::newRow("a design window's board") << "board";
    QTest::newRow("the name box") << "name";
    QTest::newRow("the step list") << "list";
    QTest::newRow("the toolbar strip") << "strip";
    QTest::newRow("the colour window's red box") << "colour";
}

void TestDesktop::droppedFilesOpenInOrder()
{
    QFETCH(QString, where);
    MAINFORM *m = program_->form();
    FOOK *first = DESIGNFORM[0];
    const QString a = saveDesign(QStringLiteral("a.qrw"), u("一番")),
                  b = saveDesign(QStringLiteral("b.qrw"), u("二番"));
    const QString missing = dir_->filePath(QStringLiteral("missing.qrw"));
    QWidget *onto = nullptr;
    QPoint at;
    if (where == QLatin1String("area")) {
        onto = m->mdiArea()->viewport();
        at = QPoint(onto->width() - 3, onto->height() - 3); // where no child window lies
    } else if (where == QLatin1String("board")) {
        onto = first->Picture1;
    } else if (where == QLatin1String("name")) {
        onto = first->Text1;
    } else if (where == QLatin1String("list")) {
        onto = first->lstSTEP->viewport();
    } else if (where == QLatin1String("strip")) {
        onto = m->Picture1;
        at = QPoint(onto->width() - 5, 5);
    } else {
        frameOf(colorSetWindow())->showNormal();
        onto = static_cast<ColorSet *>(colorSetWindow())->Text2[0];
    }
    if (at.isNull())
        at = onto->rect().center();
    QVERIFY(onto->isVisible());
    const QString name = first->Text1->text();

    QVERIFY(drop(onto, at, {QUrl::fromLocalFile(a), QUrl::fromLocalFile(missing), QUrl::fromLocalFile(b)}));

    // Each as the open command opens it; the missing one is named in the one
    // box that tells what did not open.
    QCOMPARE(program_->said,
             QStringList{u("message|次のﾌｧｲﾙを開けませんでした\n\nﾌｧｲﾙが存在しません\n") + missing + u("|0|Quobrint")});
    const QList<FOOK *> open = program_->openDesigns();
    QCOMPARE(open.size(), 3);
    QCOMPARE(open[1]->Text1->text(), u("一番"));
    QCOMPARE(open[1]->lblFILENAME->text(), a);
    QCOMPARE(open[2]->Text1->text(), u("二番"));
    QCOMPARE(stepListItems(open[2]), QStringList{QStringLiteral("Body")});
    QCOMPARE(program_->currentChild(), open[2]->subWindow());
    QCOMPARE(first->Text1->text(), name); // no address in the name box
    QVERIFY(!first->isChanged());
}

void TestDesktop::nameBoxTakesNoAddress()
{
    FOOK *first = DESIGNFORM[0];
    const QString name = first->Text1->text();
    // A web address, or a file that is not local, is taken by nobody.
    QVERIFY(!drop(first->Text1, first->Text1->rect().center(), {QUrl(QStringLiteral("https://example.org/fly.qrw"))}));
    QCOMPARE(first->Text1->text(), name);
    QCOMPARE(program_->openDesigns().size(), 1);
    QVERIFY(program_->said.isEmpty());
    // Plain text still drops into the box, as into any text box.
    QVERIFY(drop(first->Text1, QPoint(first->Text1->width() - 3, 5), {}, QStringLiteral("X")));
    QVERIFY(first->Text1->text().contains(QLatin1Char('X')));
}

void TestDesktop::manyDroppedFilesGiveOneBox_data()
{
    QTest::addColumn<int>("designs");
    QTest::addColumn<QString>("last"); // how the box ends
    QTest::newRow("thirty designs, a missing file and a text") << 30 << "{29}";
    QTest::newRow("forty: the list ends in a count") << 40 << u("ほか 8 個のﾌｧｲﾙ");
}

// Designs dropped at once beyond the ten windows, and files that are no
// designs among them: the designs open while there is room, and one box
// tells, reason by reason, what did not open.
void TestDesktop::manyDroppedFilesGiveOneBox()
{
    QFETCH(int, designs);
    QFETCH(QString, last);
    QList<QUrl> urls;
    QStringList files;
    for (int i = 0; i < designs; ++i) {
        files << saveDesign(QStringLiteral("%1.qrw").arg(i, 2, 10, QLatin1Char('0')), QString::number(i));
        urls << QUrl::fromLocalFile(files.last());
    }
    const QString missing = dir_->filePath(QStringLiteral("missing.qrw")),
                  text = dir_->filePath(QStringLiteral("notes.txt"));
    writeAll(text, "no design\n");
    urls.insert(3, QUrl::fromLocalFile(missing));
    urls.insert(6, QUrl::fromLocalFile(text));
    QVERIFY(drop(program_->form()->mdiArea()->viewport(), QPoint(3, 3), urls));

    // The first window and nine designs fill the ten.
    const QList<FOOK *> open = program_->openDesigns();
    QCOMPARE(open.size(), 10);
    for (int i = 1; i < 10; ++i)
        QCOMPARE(open[i]->lblFILENAME->text(), files[i - 1]);
    QCOMPARE(program_->said.size(), 2);
    QCOMPARE(program_->said[0], QStringLiteral("beep"));
    QString expected = u("message|次のﾌｧｲﾙを開けませんでした\n\nﾌｧｲﾙが存在しません\n") + missing
                       + u("\n\n指定のﾌｧｲﾙはこのｱﾌﾟﾘｹｰｼｮﾝのﾌｧｲﾙではありません\n") + text
                       + u("\n\nこれ以上フォームを増やすことはできません");
    const int listed = std::min(designs - 9, 25 - 2);
    for (int i = 9; i < 9 + listed; ++i)
        expected += '\n' + files[i];
    if (last.startsWith('{'))
        QVERIFY(expected.endsWith(files.last()));
    else
        expected += "\n\n" + last;
    QCOMPARE(program_->said[1], expected + u("|0|Quobrint"));
}

void TestDesktop::menuKeys_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("focus"); // the control that has the focus
    QTest::addColumn<QString>("outcome");
    QTest::newRow("new design") << u("新規ﾃﾞｻﾞｲﾝ(&N)") << QKeySequence(QStringLiteral("Ctrl+N")) << "name box"
                                << "window";
    QTest::newRow("open") << u("ﾃﾞｻﾞｲﾝを開く(&O)") << QKeySequence(QStringLiteral("Ctrl+O")) << "name box"
                          << u("dialog|ﾃﾞｻﾞｲﾝを開く");
    QTest::newRow("save") << u("ﾃﾞｻﾞｲﾝの上書き保存(&S)") << QKeySequence(QStringLiteral("Ctrl+S")) << "name box"
                          << u("dialog|名前を付けてﾃﾞｻﾞｲﾝの保存");
    QTest::newRow("save under a new name")
        << u("名前を付けてﾃﾞｻﾞｲﾝの保存(&A)") << QKeySequence(QStringLiteral("Ctrl+Shift+S")) << "name box"
        << u("dialog|名前を付けてﾃﾞｻﾞｲﾝの保存");
    QTest::newRow("image export") << u("ﾃﾞｻﾞｲﾝの画像出力(&E)...") << QKeySequence(QStringLiteral("Ctrl+E"))
                                  << "name box" << u("dialog|ﾃﾞｻﾞｲﾝの画像出力");
    QTest::newRow("print") << u("印刷(&P)...") << QKeySequence(QStringLiteral("Ctrl+P")) << "name box"
                           << u("modal|印刷");
    QTest::newRow("help contents") << u("目次") << QKeySequence(Qt::Key_F1) << "name box" << "help";
    // Wherever the focus is in the program's windows.
    QTest::newRow("export from the step list") << u("ﾃﾞｻﾞｲﾝの画像出力(&E)...") << QKeySequence(QStringLiteral("Ctrl+E"))
                                               << "step list" << u("dialog|ﾃﾞｻﾞｲﾝの画像出力");
    QTest::newRow("new design from the board") << u("新規ﾃﾞｻﾞｲﾝ(&N)") << QKeySequence(QStringLiteral("Ctrl+N"))
                                               << "board" << "window";
    QTest::newRow("new design from a colour box") << u("新規ﾃﾞｻﾞｲﾝ(&N)") << QKeySequence(QStringLiteral("Ctrl+N"))
                                                  << "colour box" << "window";
    QTest::newRow("help from a toolbox button") << u("目次") << QKeySequence(Qt::Key_F1) << "toolbox button"
                                                << "help";
    // In the help viewer, read at its keyboard page: the menus' keys work on
    // the main window, which comes to the front; the keys that close a
    // window close the viewer.
    QTest::newRow("new design from the help") << u("新規ﾃﾞｻﾞｲﾝ(&N)") << QKeySequence(QStringLiteral("Ctrl+N"))
                                              << "help" << "window";
    QTest::newRow("export from the help") << u("ﾃﾞｻﾞｲﾝの画像出力(&E)...") << QKeySequence(QStringLiteral("Ctrl+E"))
                                          << "help" << u("dialog|ﾃﾞｻﾞｲﾝの画像出力");
    QTest::newRow("help contents from the help") << u("目次") << QKeySequence(Qt::Key_F1) << "help"
                                                 << "help again";
    QTest::newRow("closing from the help") << u("閉じる(&L)") << QKeySequence(QStringLiteral("Ctrl+W")) << "help"
                                           << "help closed";
}

namespace {
// A control that takes every key offered to it for itself, as a text box
// does with Ctrl+E (the line's end) under X11's key bindings.
class ClaimsEveryKey : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::ShortcutOverride)
            e->accept();
        return false;
    }
};
} // namespace

void TestDesktop::menuKeys()
{
    QFETCH(QString, item);
    QFETCH(QKeySequence, key);
    QFETCH(QString, focus);
    QFETCH(QString, outcome);
    // The item carries its key, which its menu shows beside the caption.
    QAction *action = menuItem(item);
    QVERIFY(action);
    QCOMPARE(action->shortcut(), key);

    FOOK *first = DESIGNFORM[0];
    auto *colours = static_cast<ColorSet *>(colorSetWindow());
    auto *tools = static_cast<Toolbox *>(toolboxWindow());
    const QMap<QString, QWidget *> controls{{QStringLiteral("name box"), first->Text1},
                                            {QStringLiteral("step list"), first->lstSTEP},
                                            {QStringLiteral("board"), first->Picture1},
                                            {QStringLiteral("colour box"), colours->Text2[0]},
                                            {QStringLiteral("toolbox button"), tools->Command1}};
    QWidget *control = controls.value(focus);
    const QString helpFile =
        QDir(qEnvironmentVariable("QUOBRINT_TEST_DATA")).absoluteFilePath("../../docs/QUOBRINT.hlp");
    if (focus == QLatin1String("help")) {
        QVERIFY(WinHelp(program_->form(), helpFile, HELP_CONTENTS, 0));
        HelpViewer *viewer = HelpViewer::of(program_->form());
        viewer->browser()->setSource(QUrl::fromLocalFile(helpFile).resolved(QUrl(QStringLiteral("#keys"))));
        viewer->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), viewer);
        control = viewer->browser();
    }
    QVERIFY(control);
    // Its child window shown and made the active one.
    for (QWidget *w = control; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            sub->showNormal();
            program_->form()->mdiArea()->setActiveSubWindow(sub);
        }
    control->setFocus();
    QVERIFY(control->hasFocus());
    ClaimsEveryKey claims;
    control->installEventFilter(&claims);
    const QKeyCombination combination = key[0];
    QString modalTitle;
    const auto press = [&] { QTest::keyClick(control, combination.key(), combination.keyboardModifiers()); };
    if (outcome.startsWith(QLatin1String("modal|")))
        QVERIFY(runModal(press, [&](QDialog *d) { modalTitle = d->windowTitle(); }));
    else
        press();

    if (outcome == QLatin1String("window"))
        QCOMPARE(program_->openDesigns().size(), 2);
    else if (outcome == QLatin1String("help"))
        QVERIFY(HelpViewer::of(program_->form()) && HelpViewer::of(program_->form())->isVisible());
    else if (outcome == QLatin1String("help again")) {
        // The program's own help file at its contents, which the tests' folder
        // does not hold: the viewer says so instead of the keyboard's page.
        HelpViewer *viewer = HelpViewer::of(program_->form());
        QVERIFY(viewer->isVisible());
        QVERIFY(viewer->browser()->toPlainText().contains(u("ヘルプ ファイルが見つかりません")));
        QTRY_COMPARE(QApplication::activeWindow(), viewer);
    } else if (outcome == QLatin1String("help closed")) {
        QVERIFY(!HelpViewer::of(program_->form())->isVisible());
        QCOMPARE(program_->openDesigns().size(), 1);
    }
    else if (outcome.startsWith(QLatin1String("dialog|")))
        QCOMPARE(dialogs_, QStringList{outcome.mid(7)});
    else if (outcome.startsWith(QLatin1String("modal|")))
        QCOMPARE(modalTitle, outcome.mid(6));
    else
        QCOMPARE(program_->said, QStringList{outcome});
    QCOMPARE(first->Text1->text(), u("無題:0")); // the key typed nothing
    if (focus == QLatin1String("help") && !outcome.startsWith(QLatin1String("help")))
        QTRY_COMPARE(QApplication::activeWindow(), program_->form());
}

void TestDesktop::nameBoxKeepsKeysNoMenuShows()
{
    // A key no menu shows is the box's own, even where the box claims keys.
    FOOK *first = DESIGNFORM[0];
    first->Text1->setFocus();
    ClaimsEveryKey claims;
    first->Text1->installEventFilter(&claims);
    first->Text1->setCursorPosition(0);
    QTest::keyClick(first->Text1, Qt::Key_A, Qt::ControlModifier); // select all
    QCOMPARE(first->Text1->selectedText(), u("無題:0"));
    QTest::keyClick(first->Text1, Qt::Key_End);
    QTest::keyClicks(first->Text1, QStringLiteral("x"));
    QCOMPARE(first->Text1->text(), u("無題:0x"));
    QCOMPARE(program_->openDesigns().size(), 1);
    QVERIFY(dialogs_.isEmpty() && program_->said.isEmpty());
}

void TestDesktop::eachMenuItemHasAKeyOfItsOwn()
{
    // Every menu the user meets in the main window and a design window, as
    // it opens: the menu bar, each menu and the menus below, the design
    // window's own menu and its context menus, the colour window's.
    MAINFORM *m = program_->form();
    const QString path = saveDesign(QStringLiteral("a.qrw"), u("一番"));
    QVERIFY(openDesignFile(path));
    FOOK *design = program_->openDesigns().value(1);
    QVERIFY(design && stepListCount(design) == 1);
    const QRect firstStep = design->lstSTEP->visualRect(design->lstSTEP->model()->index(0, 0));
    QTest::mouseClick(design->lstSTEP->viewport(), Qt::LeftButton, {}, firstStep.center());
    QCOMPARE(stepListCurrentRow(design), 0);
    auto *colours = static_cast<ColorSet *>(colorSetWindow());
    frameOf(colours)->showNormal();

    QList<MenuSeen> menus{seen(QStringLiteral("menu bar"), m->menuBar()->actions())};
    for (QAction *top : m->menuBar()->actions())
        if (top->menu())
            walkMenu(top->menu(), top->text(), menus);
    walkMenu(design->subWindow()->systemMenu(), QStringLiteral("design window"), menus);
    const std::optional<MenuSeen> board = contextMenuOf(design->Picture1, u("board")),
                                  list = contextMenuOf(design->lstSTEP->viewport(), u("step list")),
                                  swatch = contextMenuOf(colours->Picture1[3], u("swatch"));
    QVERIFY(board && list && swatch);
    menus << *board << *list << *swatch;
    // Walked whole: the file menu with its submenu, the window menu listing
    // the child windows, each context menu with its items.
    QVERIFY(std::any_of(menus.cbegin(), menus.cend(),
                        [](const MenuSeen &s) { return s.name.endsWith(u("最近使ったﾌｧｲﾙ")); }));
    QVERIFY(std::any_of(menus.cbegin(), menus.cend(), [](const MenuSeen &s) {
        return s.name == u("ｳｨﾝﾄﾞｳ(&W)") && s.captions.filter(u(" 一番")).size() == 1;
    }));
    QVERIFY(!board->captions.isEmpty() && !list->captions.isEmpty() && !swatch->captions.isEmpty());

    const QStringList shared = sharedAccessKeys(menus);
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QStringLiteral("; "))));
}

void TestDesktop::eachShortcutHasOneCommand()
{
    // The main window with every kind of child window in it, the design
    // windows' system menus included, the help viewer and a design's recipe
    // beside it.
    MAINFORM *m = program_->form();
    m->NEW_W->trigger();
    const QString helpFile =
        QDir(qEnvironmentVariable("QUOBRINT_TEST_DATA")).absoluteFilePath("../../docs/QUOBRINT.hlp");
    QVERIFY(WinHelp(m, helpFile, HELP_CONTENTS, 0));
    HelpViewer *viewer = HelpViewer::of(m);
    RecipeWindow *recipe = openRecipe(*DESIGNFORM[0]);
    QVERIFY(viewer && recipe && recipe->isWindow());
    const QMap<QString, QStringList> main = keyOwners(m), help = keyOwners(viewer), plan = keyOwners(recipe);
    QVERIFY(main.contains(QStringLiteral("Ctrl+W")) && main.contains(QStringLiteral("Ctrl+Shift+S")));
    QVERIFY(help.contains(QStringLiteral("Ctrl+W")) && help.contains(QStringLiteral("Ctrl+N"))); // the latter lent
    QVERIFY(plan.contains(QStringLiteral("Ctrl+Z")));
    const QStringList shared = sharedKeys(main) + sharedKeys(help) + sharedKeys(plan);
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QStringLiteral("; "))));
}

void TestDesktop::windowKeys()
{
    MAINFORM *m = program_->form();
    m->NEW_W->trigger();
    m->NEW_W->trigger();
    m->NEW_W->trigger();
    QMdiArea *area = m->mdiArea();
    QMdiSubWindow *toolbox = frameOf(toolboxWindow()), *colours = frameOf(colorSetWindow());
    const auto sub = [](int slot) { return DESIGNFORM[std::size_t(slot)]->subWindow(); };
    // A closed window is skipped.
    sub(2)->close();
    area->setActiveSubWindow(sub(0));
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k, Qt::ControlModifier); };

    // Ctrl+Tab and Ctrl+F6 go on to the next child window, round to the first.
    key(Qt::Key_Tab);
    QCOMPARE(program_->currentChild(), sub(1));
    QCOMPARE(int(CURDESIGN), 1);
    key(Qt::Key_F6);
    QCOMPARE(program_->currentChild(), sub(3));
    key(Qt::Key_Tab);
    QCOMPARE(program_->currentChild(), toolbox);
    key(Qt::Key_F6);
    QCOMPARE(program_->currentChild(), colours);
    key(Qt::Key_Tab);
    QCOMPARE(program_->currentChild(), sub(0));
    // The toolkit's own Ctrl+Shift+Tab goes back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(program_->currentChild(), colours);
    area->setActiveSubWindow(sub(0));

    // Ctrl+W and Ctrl+F4 close the active design window; nothing was changed,
    // so nothing is asked.
    key(Qt::Key_W);
    QVERIFY(!DESIGNFORM[0]->isLoaded());
    area->setActiveSubWindow(sub(3));
    key(Qt::Key_F4);
    QVERIFY(!DESIGNFORM[3]->isLoaded());
    QCOMPARE(program_->openDesigns(), QList<FOOK *>{DESIGNFORM[1]});
    // The toolbox closes as its close box closes it: to an icon.
    area->setActiveSubWindow(toolbox);
    key(Qt::Key_W);
    QVERIFY(toolbox->isMinimized());
    QVERIFY(program_->said.isEmpty());
}

void TestDesktop::recentFilesSurviveARestart()
{
    // A settings file of the program's own form, with line ends and a note
    // of its own that must stay as they are.
    const QByteArray before = "; kept by hand\r\n[MainFormSize]\r\nWindowState=0\r\nTop = 0000900\r\n"
                              "[palset]\r\nPalette00=0000FF\r\n";
    program_.reset();
    program_ = std::make_unique<RunningProgram>(before);
    CommonDialog::setHook([this](CommonDialog::Mode, CommonDialog &) { return answer_; });
    MAINFORM *m = program_->form();
    QVERIFY(!m->QR_RECENT->menuAction()->isEnabled()); // nothing yet

    const QString a = saveDesign(QStringLiteral("a.qrw"), u("一番")),
                  b = saveDesign(QStringLiteral("b.qrw"), u("二番"));
    QVERIFY(openDesignFile(a));
    QVERIFY(openDesignFile(b));
    // The first design saved under a new name.
    m->mdiArea()->setActiveSubWindow(DESIGNFORM[0]->subWindow());
    answer_ = dir_->filePath(QStringLiteral("c & d.qrw"));
    menuItem(u("名前を付けてﾃﾞｻﾞｲﾝの保存(&A)"))->trigger();
    const QString c = *answer_;

    const QStringList shown{u("&1 ") + QDir::toNativeSeparators(c).replace('&', QStringLiteral("&&")),
                            u("&2 ") + QDir::toNativeSeparators(b), u("&3 ") + QDir::toNativeSeparators(a)};
    QCOMPARE(recentEntries(m), shown);
    QVERIFY(m->QR_RECENT->menuAction()->isEnabled());
    // The other sections are as they were, byte for byte; the list has its own.
    const QByteArray after = readAll(program_->settingsPath());
    QVERIFY2(after.startsWith(before.left(before.indexOf("Palette00"))), after.constData());
    QVERIFY(after.contains("[RecentFiles]\r\nFile1=" + c.toUtf8() + "\r\nFile2=" + b.toUtf8()
                           + "\r\nFile3=" + a.toUtf8() + "\r\n"));

    program_->restart();
    m = program_->form();
    QCOMPARE(recentEntries(m), shown);
    // Chosen, an entry opens its file as the open command does, and goes first.
    recentEntry(m, 2)->trigger();
    QCOMPARE(program_->openDesigns().size(), 2);
    QCOMPARE(program_->openDesigns().last()->Text1->text(), u("一番"));
    QCOMPARE(recentEntries(m).first(), u("&1 ") + QDir::toNativeSeparators(a));
    QCOMPARE(recentEntries(m).size(), 3);
}

void TestDesktop::recentFilesKeepTheLastEight()
{
    MAINFORM *m = program_->form();
    QStringList files;
    for (int i = 0; i < 9; ++i) {
        files << saveDesign(QStringLiteral("%1.qrw").arg(i), QString::number(i));
        QVERIFY(openDesignFile(files.last()));
        // Ten windows at most: make room for the next.
        program_->openDesigns().last()->subWindow()->close();
    }
    // Eight kept, the first one gone; opened again, a file goes first, once.
    QVERIFY(openDesignFile(files[3]));
    QStringList expected{u("&1 ") + QDir::toNativeSeparators(files[3])};
    for (int i = 8, n = 2; i >= 1; --i)
        if (i != 3)
            expected << QStringLiteral("&%1 ").arg(n++) + QDir::toNativeSeparators(files[i]);
    QCOMPARE(recentEntries(m), expected);
}

void TestDesktop::missingRecentFileLeavesTheList()
{
    MAINFORM *m = program_->form();
    const QString a = saveDesign(QStringLiteral("a.qrw"), u("一番")),
                  b = saveDesign(QStringLiteral("b.qrw"), u("二番"));
    QVERIFY(openDesignFile(a));
    QVERIFY(openDesignFile(b));
    QVERIFY(QFile::remove(a));

    recentEntry(m, 1)->trigger();
    QCOMPARE(program_->said, QStringList{u("message|ﾌｧｲﾙが存在しません\n") + a + u("|0|Quobrint")});
    QCOMPARE(program_->openDesigns().size(), 3);
    QCOMPARE(recentEntries(m), QStringList{u("&1 ") + QDir::toNativeSeparators(b)});
    QVERIFY(!readAll(program_->settingsPath()).contains(a.toUtf8()));
}

// A name made to pose as another, "a\u202Egpj.qrw" that reads as "awrq.jpg",
// or with a terminal's escape in it, is written out in its entry and its tip;
// chosen, the entry opens that very file.
void TestDesktop::recentEntriesCannotPoseAsOtherNames()
{
    MAINFORM *m = program_->form();
#ifdef Q_OS_WIN
    // No Windows file name holds a control character.
    const QString name = QString::fromUtf8("a\u202Egpj.qrw");
    const QString shown = QDir::toNativeSeparators(dir_->path() + QStringLiteral("/a\\u202Egpj.qrw"));
#else
    const QString name = QString::fromUtf8("a\u202Egpj\x1b[1m.qrw");
    const QString shown = QDir::toNativeSeparators(dir_->path()) + QStringLiteral("/a\\u202Egpj\\x1B[1m.qrw");
#endif
    const QString path = saveDesign(name, u("偽"));
    QVERIFY(!path.isEmpty());
    QVERIFY(openDesignFile(path));
    program_->openDesigns().last()->subWindow()->close();
    QCOMPARE(recentEntries(m), QStringList{u("&1 ") + shown});
    QCOMPARE(recentEntry(m, 0)->toolTip(), shown);
    recentEntry(m, 0)->trigger();
    QVERIFY(program_->said.isEmpty());
    QCOMPARE(program_->openDesigns().last()->lblFILENAME->text(), path);
    QCOMPARE(program_->openDesigns().last()->Text1->text(), u("偽"));
}

void TestDesktop::firstDialogFolder_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("ownFolder");
    QTest::newRow("a folder the user may write to, as a build tree") << "writable" << true;
    QTest::newRow("a folder that is not there") << "missing" << false;
    QTest::newRow("a folder the user may not write to, as an installed program") << "read-only" << false;
    QTest::newRow("an installed program's folder the user may write to") << "installed/bin" << false;
}

void TestDesktop::firstDialogFolder()
{
    QFETCH(QString, program);
    QFETCH(bool, ownFolder);
    QString folder = dir_->filePath(program);
    if (program != QLatin1String("missing"))
        QVERIFY(QDir().mkpath(folder));
    if (program.startsWith(QLatin1String("installed"))
        && QDir().mkpath(dir_->filePath(QStringLiteral("installed/share/quobrint"))))
        writeAll(dir_->filePath(QStringLiteral("installed/share/quobrint/QUOBRINT.hlp")), "<html></html>");
    if (program == QLatin1String("read-only")) {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        if (QFileInfo(folder).isWritable())
            QSKIP("the superuser may write to any folder");
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString expected = ownFolder ? folder : QFileInfo(documents).isDir() ? documents : QDir::homePath();
    QCOMPARE(CommonDialog::firstFolder(folder), expected);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestDesktop::dialogStartsThereThenFollows()
{
    // A run's first dialog opens where the program's folder allows; after a
    // choice, in the chosen file's folder, for the save dialog too.
    const QString a = saveDesign(QStringLiteral("sub/a.qrw"), u("一番"));
    QVERIFY(!a.isEmpty());
    answer_ = a;
    menuItem(u("ﾃﾞｻﾞｲﾝを開く(&O)"))->trigger();
    answer_.reset();
    menuItem(u("名前を付けてﾃﾞｻﾞｲﾝの保存(&A)"))->trigger();
    QCOMPARE(folders_, (QStringList{CommonDialog::firstFolder(QCoreApplication::applicationDirPath()),
                                    QFileInfo(a).absolutePath()}));
}

void TestDesktop::darkDesktopKeepsTheLook()
{
    // The look on a light desktop.
    program_.reset();
    useProgramLook();
    program_ = std::make_unique<RunningProgram>();
    const QImage light = toolboxPicture();
    auto *t = static_cast<Toolbox *>(toolboxWindow());
    const QRect bodyRow = t->Image1[1]->geometry();
    QVERIFY(darkPixels(light, bodyRow) > 20); // the hook under the body shows

    // A dark desktop: another style and a dark palette change the toolbox...
    program_.reset();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QPalette dark(QColor(40, 40, 40), QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    QApplication::setPalette(dark);
    program_ = std::make_unique<RunningProgram>();
    const QImage darkened = toolboxPicture();
    QVERIFY(!imageDifference(darkened, light).isEmpty());
    QCOMPARE(darkPixels(darkened, bodyRow) > bodyRow.width() * bodyRow.height() / 2, true);

    // ...until the program puts its own look back, as it does at start:
    // every picture and caption as on the light desktop, pixel for pixel.
    program_.reset();
    useProgramLook();
    program_ = std::make_unique<RunningProgram>();
    QCOMPARE(imageDifference(toolboxPicture(), light), QString());
}

void TestDesktop::captionlessControlsSayWhatTheySet()
{
    auto *colours = static_cast<ColorSet *>(colorSetWindow());
    frameOf(colours)->showNormal();
    const char *const names[3] = {"赤", "緑", "青"};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(tipShown(colours->HScroll2[i]), u(names[i]) + u("の強さ（0～255）"));
    QCOMPARE(tipShown(colours->Picture2), u("今の色"));
    for (ColourBox *swatch : colours->Picture1)
        QCOMPARE(tipShown(swatch), u("左クリック: この色を使う\n右クリック: 今の色をこの枠に入れる"));

    auto *t = static_cast<Toolbox *>(toolboxWindow());
    frameOf(t)->showNormal();
    QStringList seen;
    const auto open = [&](QPushButton *settings, const std::function<void(QDialog *)> &read) {
        QVERIFY(runModal([settings] { QTest::mouseClick(settings, Qt::LeftButton); }, read));
    };
    open(t->Command1, [&](QDialog *d) {
        auto *h = qobject_cast<HackleDialog *>(d);
        seen << tipShown(h->HScroll1) << tipShown(h->HScroll2);
    });
    open(t->Command2, [&](QDialog *d) {
        auto *b = qobject_cast<BodyDialog *>(d);
        for (QRadioButton *shape : b->Option2)
            seen << tipShown(shape);
    });
    open(t->Command3, [&](QDialog *d) {
        auto *tail = qobject_cast<TailDialog *>(d);
        seen << tipShown(tail->VScroll1[0]) << tipShown(tail->VScroll1[1]) << tipShown(tail->HScroll1)
             << tipShown(tail->VScroll2);
        for (QRadioButton *style : tail->Option1)
            seen << tipShown(style);
    });
    QCOMPARE(seen, (QStringList{u("ハックルの角度"), u("ハックルの間隔"), u("楕円"), u("右端が平らな楕円"),
                                u("左端が平らな楕円"), u("四角"), u("テールの上への広がり"), u("テールの下への広がり"),
                                u("テールの長さ"), u("テールの本数"), u("左向き（まっすぐ）"), u("左向き（曲線）"),
                                u("右向き（まっすぐ）"), u("右向き（曲線）")}));
}

QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
