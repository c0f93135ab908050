#include "ui/app/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QUndoGroup>
#include <QVBoxLayout>
#include <cmath>

#include "ui/app/About.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/state/Settings.h"
#include "ui/state/SharedState.h"
#include "ui/design/CloseQuestions.h"
#include "ui/design/EditCommands.h"
#include "ui/design/FileCommands.h"
#include "ui/recipe/RecipeWindow.h"
#include "ui/recovery/Recovery.h"
#include "ui/design/RecentFiles.h"
#include "ui/share/ShareCommands.h"
#include "ui/design/SlotModel.h"
#include "ui/patterns/PatternCommands.h"
#include "core/files/DataFiles.h"
#include "ui/platform/FileDrops.h"
#include "ui/platform/HelpViewer.h"
#include "ui/platform/Icons.h"
#include "ui/platform/MdiArrange.h"
#include "ui/platform/MenuKeys.h"
#include "ui/platform/SessionEnd.h"
#include "ui/platform/StopSignals.h"
#include "core/base/ShownText.h"
#include "ui/platform/Twips.h"

namespace {
MAINFORM *g_form = nullptr;

QString text8(const char *s) { return QString::fromUtf8(s); }
} // namespace

MAINFORM::MAINFORM()
{
    g_form = this;
    registerMainForm(this); // the other windows are served from its first use
    setObjectName(QStringLiteral("MAINFORM"));
    setWindowTitle(QStringLiteral("Quobrint"));
    setWindowIcon(programIcon("vice"));
    createControls();
    createActions();
    new MenuKeys(this);
    // Files dropped anywhere on the window open as the open command opens them.
    drops_ = new FileDrops(this, [](const QStringList &paths) { openDesignFiles(paths); });
    session_ = new SessionEnd(this, [] {
        SAVEWINDOWSIZE();
        writeRecoveryCopiesNow();
    });
    // The system's request to stop (a shutdown, a closed terminal, Ctrl+C)
    // ends the program as the end of a session does: nothing is asked, and
    // unsaved work is kept for the next start.
    onStopRequests(this, [this] {
        session_->begin();
        close();
    });
}

MAINFORM::~MAINFORM()
{
    // The histories outlive the window: its children, closing as it goes,
    // must not reach its edit items any more.
    QObject::disconnect(&designHistories(), nullptr, this, nullptr);
    QObject::disconnect(mdiArea_, &QMdiArea::subWindowActivated, this, nullptr);
    unregisterMainForm(this);
    if (g_form == this)
        g_form = nullptr;
}

void MAINFORM::createControls()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The toolbar strip along the top of the client area.
    Picture1 = new QFrame(central);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Picture1->setFixedHeight(twipsToPixels(348));
    Picture1->setAutoFillBackground(true);
    Picture1->setBackgroundRole(QPalette::Button);

    pctCOLOR = new QFrame(Picture1);
    pctCOLOR->setObjectName(QStringLiteral("pctCOLOR"));
    pctCOLOR->setAccessibleName(QString::fromUtf8("今の色"));
    pctCOLOR->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pctCOLOR->setAutoFillBackground(true);
    pctCOLOR->setBackgroundRole(QPalette::Window); // not the strip's button face
    placeTwips(pctCOLOR, 135, 30, 270, 255);
    // The start colour is already set when the main window is first used.
    setColourSwatch(drawColour());

    lblOPT = new QLabel(text8("ハックル"), Picture1);
    lblOPT->setObjectName(QStringLiteral("lblOPT"));
    placeTwips(lblOPT, 495, 60, 900, 225);

    mdiArea_ = new QMdiArea(central);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    // The application-workspace colour of the desktop's palette.
    mdiArea_->setBackground(mdiArea_->palette().brush(QPalette::Dark));
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    layout->addWidget(Picture1);
    layout->addWidget(mdiArea_, 1);
    setCentralWidget(central);

    // The design place and size; the settings file replaces them at start.
    setTwips(QRectF(1896, 1776, 9588, 7092));
}

void MAINFORM::createActions()
{
    auto makeAction = [this](const char *name, const char *caption, QList<QKeySequence> keys = {}) {
        auto *a = new QAction(text8(caption), this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcuts(keys);
        // Each key works while the menu that shows it is being rebuilt too.
        addAction(a);
        return a;
    };
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };

    QR_FILE = menuBar()->addMenu(text8("ﾌｧｲﾙ(&F)"));
    QR_FILE->setObjectName(QStringLiteral("QR_FILE"));
    NEW_W = makeAction("NEW_W", "新規ﾃﾞｻﾞｲﾝ(&N)", {ctrl(Qt::Key_N)});
    connect(NEW_W, &QAction::triggered, this, [] { NEWDESIGN(); });
    QR_FILE->addAction(NEW_W);
    // M of "template": T is the tying sheet's in this menu.
    NEWTEMPLATE_W = makeAction("NEWTEMPLATE_W", "ﾃﾝﾌﾟﾚｰﾄから新規作成(&M)...");
    connect(NEWTEMPLATE_W, &QAction::triggered, this, [] { NEWTEMPLATE_W_Click(); });
    QR_FILE->addAction(NEWTEMPLATE_W);
    OPEN_W = makeAction("OPEN_W", "ﾃﾞｻﾞｲﾝを開く(&O)", {ctrl(Qt::Key_O)});
    connect(OPEN_W, &QAction::triggered, this, [] { OPEN_W_Click(); });
    QR_FILE->addAction(OPEN_W);
    // Beside the open command, whose work it shortens.
    QR_RECENT = QR_FILE->addMenu(text8("最近使ったﾌｧｲﾙ"));
    QR_RECENT->setObjectName(QStringLiteral("QR_RECENT"));
    QR_RECENT->setToolTipsVisible(true); // the whole path of an entry cut short
    // Read as the menu opens: another copy of the program may have added to it.
    updateRecentMenu();
    connect(QR_FILE, &QMenu::aboutToShow, this, &MAINFORM::updateRecentMenu);
    BOOK_W = makeAction("BOOK_W", "ﾊﾟﾀｰﾝ帳(&B)...");
    connect(BOOK_W, &QAction::triggered, this, [] { BOOK_W_Click(); });
    QR_FILE->addAction(BOOK_W);
    QR_NON1 = QR_FILE->addSeparator();
    QR_NON1->setObjectName(QStringLiteral("QR_NON1"));
    OVERSAVE_W = makeAction("OVERSAVE_W", "ﾃﾞｻﾞｲﾝの上書き保存(&S)", {ctrl(Qt::Key_S)});
    connect(OVERSAVE_W, &QAction::triggered, this, [] { OVERSAVE_W_Click(); });
    QR_FILE->addAction(OVERSAVE_W);
    NAMESAVE_W = makeAction("NAMESAVE_W", "名前を付けてﾃﾞｻﾞｲﾝの保存(&A)",
                            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    connect(NAMESAVE_W, &QAction::triggered, this, [] { NAMESAVE_W_Click(); });
    QR_FILE->addAction(NAMESAVE_W);
    QR_NON3 = QR_FILE->addSeparator();
    QR_NON3->setObjectName(QStringLiteral("QR_NON3"));
    EXPORT_W = makeAction("EXPORT_W", "ﾃﾞｻﾞｲﾝの画像出力(&E)...", {ctrl(Qt::Key_E)});
    connect(EXPORT_W, &QAction::triggered, this, [] { EXPORT_W_Click(); });
    QR_FILE->addAction(EXPORT_W);
    SHEET_W = makeAction("SHEET_W", "ﾀｲｲﾝｸﾞｼｰﾄの出力(&T)...");
    connect(SHEET_W, &QAction::triggered, this, [] { SHEET_W_Click(); });
    QR_FILE->addAction(SHEET_W);
    PRINT_W = makeAction("PRINT_W", "印刷(&P)...", {ctrl(Qt::Key_P)});
    connect(PRINT_W, &QAction::triggered, this, [] { PRINT_W_Click(); });
    QR_FILE->addAction(PRINT_W);
    // Last, as in every program: the main window's closing, its questions included.
    QR_NON4 = QR_FILE->addSeparator();
    QR_NON4->setObjectName(QStringLiteral("QR_NON4"));
    QR_EXIT = makeAction("QR_EXIT", "終了(&X)", {ctrl(Qt::Key_Q)});
    connect(QR_EXIT, &QAction::triggered, this, &QWidget::close);
    QR_FILE->addAction(QR_EXIT);

    createEditActions();

    WIN_SET = menuBar()->addMenu(text8("ｳｨﾝﾄﾞｳ(&W)"));
    WIN_SET->setObjectName(QStringLiteral("WIN_SET"));
    WIN_VIEW[0] = makeAction("WIN_VIEW(0)", "重ねて表示(&C)");
    connect(WIN_VIEW[0], &QAction::triggered, this, [this] { WIN_VIEW_Click(0); });
    WIN_VIEW[2] = makeAction("WIN_VIEW(2)", "ｱｲｺﾝの整列(&A)");
    connect(WIN_VIEW[2], &QAction::triggered, this, [this] { WIN_VIEW_Click(2); });
    // The child windows' own menus carry no keys, so these are the only ones.
    WIN_NEXT = makeAction("WIN_NEXT", "次のｳｨﾝﾄﾞｳ(&N)", {ctrl(Qt::Key_Tab), ctrl(Qt::Key_F6)});
    connect(WIN_NEXT, &QAction::triggered, mdiArea_, &QMdiArea::activateNextSubWindow);
    WIN_CLOSE = makeAction("WIN_CLOSE", "閉じる(&L)", {ctrl(Qt::Key_W), ctrl(Qt::Key_F4)});
    connect(WIN_CLOSE, &QAction::triggered, this, [this] {
        if (QMdiSubWindow *sub = mdiArea_->currentSubWindow())
            sub->close();
    });
    // The menu lists the child windows too, so it is built as it opens.
    updateWindowMenu();
    connect(WIN_SET, &QMenu::aboutToShow, this, &MAINFORM::updateWindowMenu);

    QR_HELP = menuBar()->addMenu(text8("ﾍﾙﾌﾟ(&H)"));
    QR_HELP->setObjectName(QStringLiteral("QR_HELP"));
    QR_HELP_INDEX = makeAction("QR_HELP_INDEX", "目次", {QKeySequence(Qt::Key_F1)});
    connect(QR_HELP_INDEX, &QAction::triggered, this, &MAINFORM::QR_HELP_INDEX_Click);
    QR_HELP->addAction(QR_HELP_INDEX);
    QR_NON2 = QR_HELP->addSeparator();
    QR_NON2->setObjectName(QStringLiteral("QR_NON2"));
    QR_VERINFO = makeAction("QR_VERINFO", "ﾊﾞｰｼﾞｮﾝ情報");
    connect(QR_VERINFO, &QAction::triggered, this, &MAINFORM::QR_VERINFO_Click);
    QR_HELP->addAction(QR_VERINFO);
}

void MAINFORM::createEditActions()
{
    auto makeAction = [this](const char *name, const char *caption, QList<QKeySequence> keys) {
        auto *a = new QAction(text8(caption), this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcuts(keys);
        addAction(a);
        QR_EDIT->addAction(a);
        return a;
    };
    QR_EDIT = menuBar()->addMenu(text8("編集(&E)"));
    QR_EDIT->setObjectName(QStringLiteral("QR_EDIT"));
    EDIT_UNDO = makeAction("EDIT_UNDO", "元に戻す(&U)", {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    connect(EDIT_UNDO, &QAction::triggered, this, [] { EDIT_UNDO_Click(); });
    EDIT_REDO = makeAction("EDIT_REDO", "やり直し(&R)",
                           {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(EDIT_REDO, &QAction::triggered, this, [] { EDIT_REDO_Click(); });
    // Each names what it takes back or does again, and is greyed with nothing to.
    QUndoGroup &group = designHistories();
    const auto named = [](QAction *a, const char *caption, const QString &what) {
        a->setText(what.isEmpty() ? text8(caption) : text8(caption) + QStringLiteral(": ") + what);
    };
    // Bound to the actions, not to the window: the group still speaks while
    // the closing window takes its children down, when it is a window no more.
    connect(&group, &QUndoGroup::undoTextChanged, EDIT_UNDO,
            [undo = EDIT_UNDO, named](const QString &t) { named(undo, "元に戻す(&U)", t); });
    connect(&group, &QUndoGroup::redoTextChanged, EDIT_REDO,
            [redo = EDIT_REDO, named](const QString &t) { named(redo, "やり直し(&R)", t); });
    connect(&group, &QUndoGroup::canUndoChanged, EDIT_UNDO, &QAction::setEnabled);
    connect(&group, &QUndoGroup::canRedoChanged, EDIT_REDO, &QAction::setEnabled);
    EDIT_UNDO->setEnabled(group.canUndo());
    EDIT_REDO->setEnabled(group.canRedo());
    QR_EDIT->addSeparator();
    // Enter and F2 in the step list open it too (the design window's own keys).
    STEP_EDIT = makeAction("STEP_EDIT", "ｽﾃｯﾌﾟの編集(&E)...", {});
    connect(STEP_EDIT, &QAction::triggered, this, [] { STEP_EDIT_Click(); });
    STEP_UP = makeAction("STEP_UP", "ｽﾃｯﾌﾟを前へ", {QKeySequence(Qt::ALT | Qt::Key_Up)});
    connect(STEP_UP, &QAction::triggered, this, [] { STEP_MOVE_Click(-1); });
    STEP_DOWN = makeAction("STEP_DOWN", "ｽﾃｯﾌﾟを後へ", {QKeySequence(Qt::ALT | Qt::Key_Down)});
    connect(STEP_DOWN, &QAction::triggered, this, [] { STEP_MOVE_Click(1); });
    STEP_DELETE = makeAction("STEP_DELETE", "ｽﾃｯﾌﾟの削除/復活(&D)", {QKeySequence(Qt::Key_Delete)});
    connect(STEP_DELETE, &QAction::triggered, this, [] { STEP_DELETE_Click(); });
    QR_EDIT->addSeparator();
    EDIT_COPY = makeAction("EDIT_COPY", "ｺﾋﾟｰ(&C)", {QKeySequence(Qt::CTRL | Qt::Key_C)});
    connect(EDIT_COPY, &QAction::triggered, this, [] { COPY_Click(); });
    EDIT_PASTE = makeAction("EDIT_PASTE", "貼り付け(&P)", {QKeySequence(Qt::CTRL | Qt::Key_V)});
    connect(EDIT_PASTE, &QAction::triggered, this, [] { PASTE_Click(); });
    QR_EDIT->addSeparator();
    // Its own key: R is the redo's in this menu, and a key two items share
    // opens neither.
    RECIPE_W = makeAction("RECIPE_W", "ﾚｼﾋﾟ(&I)...", {});
    connect(RECIPE_W, &QAction::triggered, this, [] { RECIPE_W_Click(); });
    // The history of the active design window is the one the menu takes back.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [] { followActiveDesign(); });
}

void MAINFORM::updateRecentMenu()
{
    QR_RECENT->clear();
    const QStringList files = recentFiles();
    const QFontMetrics metrics(QR_RECENT->font());
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // A long path keeps its start and its file name; what could make it
        // read as another name is written out.
        QString shown = metrics.elidedText(shownText(QDir::toNativeSeparators(path)), Qt::ElideMiddle,
                                           metrics.averageCharWidth() * 60);
        shown.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *a = QR_RECENT->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        a->setToolTip(shownText(QDir::toNativeSeparators(path)));
        connect(a, &QAction::triggered, this, [path] { openRecentFile(path); });
    }
    QR_RECENT->menuAction()->setEnabled(!files.isEmpty());
}

void MAINFORM::updateWindowMenu()
{
    WIN_SET->clear(); // deletes the window entries, which the menu owns
    WIN_SET->addAction(WIN_VIEW[0]);
    WIN_SET->addAction(WIN_VIEW[2]);
    WIN_SET->addSeparator();
    WIN_SET->addAction(WIN_NEXT);
    WIN_SET->addAction(WIN_CLOSE);

    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *sub : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (!sub->isHidden()) // a closed design window is kept for its slot, hidden
            windows.append(sub);
    if (windows.isEmpty())
        return;
    WIN_SET->addSeparator();
    const QMdiSubWindow *current = mdiArea_->currentSubWindow();
    for (int i = 0; i < windows.size(); ++i) {
        QPointer<QMdiSubWindow> sub = windows[i];
        QString title = sub->windowTitle();
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        const QString text = i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(title)
                                   : QStringLiteral("%1 %2").arg(i + 1).arg(title);
        QAction *a = WIN_SET->addAction(text);
        // Only the active window carries a mark; the others show none.
        a->setCheckable(sub == current);
        a->setChecked(sub == current);
        connect(a, &QAction::triggered, this, [sub] { activateChildWindow(sub); });
    }
}

void MAINFORM::WIN_VIEW_Click(int index)
{
    switch (index) {
    case 0:
        cascadeChildWindows(mdiArea_);
        break;
    case 2:
        arrangeIcons(mdiArea_);
        break;
    default:
        break;
    }
}

QString MAINFORM::helpFilePath() { return programDataFile(QStringLiteral("QUOBRINT.hlp")); }

void MAINFORM::QR_HELP_INDEX_Click() { WinHelp(this, helpFilePath(), HELP_CONTENTS, 0); }

void MAINFORM::QR_VERINFO_Click() { showAboutBox(); }

QWidget *MAINFORM::activeMdiChild() const
{
    // The current window, also while another application has the focus.
    if (QMdiSubWindow *sub = mdiArea_->currentSubWindow())
        return sub->widget();
    return nullptr;
}

void MAINFORM::commitData() { session_->begin(); }

void MAINFORM::closeEvent(QCloseEvent *e)
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // Each changed design is asked about first, and may keep the program
    // running; not while the desktop session ends, which waits for nobody.
    if (!session_->ending() && !mayEndProgram()) {
        e->ignore();
        return;
    }
    // Unsaved work nobody was asked about is offered again at the next start.
    if (session_->ending())
        keepRecoveryCopies();
    SAVEWINDOWSIZE();
    // The program ends here: the child windows close without their own
    // questions, which are answered already.
    e->accept();
    QCoreApplication::quit();
}

bool MAINFORM::event(QEvent *e)
{
    const bool result = QMainWindow::event(e);
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        placement_.windowChanged(this);
        break;
    default:
        break;
    }
    return result;
}

bool MAINFORM::eventFilter(QObject *o, QEvent *e)
{
    // A child window that was closed is kept hidden; like any window manager,
    // hand the activation on to the topmost one that is left.
    if (e->type() == QEvent::Hide && g_form == this) { // not while being destroyed
        auto *sub = qobject_cast<QMdiSubWindow *>(o);
        if (sub && sub->isHidden() && (!mdiArea_->currentSubWindow() || mdiArea_->currentSubWindow() == sub))
            activateTopChild();
    }
    return QMainWindow::eventFilter(o, e);
}

void MAINFORM::activateTopChild()
{
    const QList<QMdiSubWindow *> stack = mdiArea_->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        if (!(*it)->isHidden()) {
            mdiArea_->setActiveSubWindow(*it);
            return;
        }
    }
}

MAINFORM *createMainForm()
{
    if (!g_form)
        new MAINFORM; // the constructor makes it the one main window
    return g_form;
}

void destroyMainForm()
{
    delete g_form; // its destructor forgets it
    g_form = nullptr;
}
