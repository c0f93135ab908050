// The recipe window driven as a user drives it (menu and context menu, keys
// and clicks in its boxes and cells), the colour window's material names,
// and designs with and without extras through open, save, the old version
// and recovery copies.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include "core/design/DesignFile.h"
#include "core/files/PrivateProfile.h"
#include "support/DialogTesting.h"
#include "support/Fixtures.h"
#include "support/Program.h"
#include "support/WindowFixtures.h"
#include "ui/app/MainForm.h"
#include "ui/design/ActiveDesign.h"
#include "ui/design/BoardProcedures.h"
#include "ui/design/FOOK.h"
#include "ui/design/FileCommands.h"
#include "ui/platform/CanvasWidget.h"
#include "ui/platform/CommonDialog.h"
#include "ui/platform/ListBox.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/recipe/RecipeModel.h"
#include "ui/recipe/RecipeWindow.h"
#include "ui/recovery/Recovery.h"
#include "ui/recovery/RecoveryKeeper.h"
#include "ui/state/PaletteNames.h"
#include "ui/state/SharedState.h"
#include "ui/tools/ColorSet.h"

namespace {
QString u(const char *s) { return QString::fromUtf8(s); }
const QString kRecipe = u("ﾚｼﾋﾟ(&I)..."); // the edit menu's, beside the redo's R
const QString kContextRecipe = u("ﾚｼﾋﾟ(&R)...");
const QString kSaveAs = u("名前を付けてﾃﾞｻﾞｲﾝの保存(&A)");
const QString kSave = u("ﾃﾞｻﾞｲﾝの上書き保存(&S)");
const QString kOpen = u("ﾃﾞｻﾞｲﾝを開く(&O)");

const STEPREC kTail = stepRecord({2, 1500, 1500, 30, 30, 100, 150, 75, 0, 0, 3});
const STEPREC kBody = stepRecord({1, 1600, 1400, 2800, 1600, 0, 0, 128, 0, 2, 0});
const STEPREC kHackle = stepRecord({0, 2800, 1100, 3301, 1900, 0, 90, 60, 30, 45, 1});

FOOK *active() { return activeDesign(); }

// Types the text key by key; characters beyond ASCII come as the key
// events an input method gives, their text without a key of their own.
void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

const DesignExtras &extrasOf(const FOOK *f) { return STEPTABLE.extras(f->slot()); }

// What a table row shows in a column.
QString cell(RecipeWindow *w, int row, int column) { return w->model().index(row, column).data().toString(); }

QPoint centreOf(RecipeWindow *w, int row, int column)
{
    return w->grdSTEPS->visualRect(w->model().index(row, column)).center();
}

// The editor the table opened in place, once it has the focus.
QLineEdit *cellEditor(RecipeWindow *w)
{
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    return editor && w->grdSTEPS->isAncestorOf(editor) ? editor : nullptr;
}

// Enter in a cell's editor: the table takes the text once its queued
// commit has run and the editor is gone.
bool commitCell(QLineEdit *editor, Qt::Key key = Qt::Key_Return)
{
    if (!editor)
        return false;
    QPointer<QLineEdit> open = editor;
    QTest::keyClick(editor, key);
    return QTest::qWaitFor([&] { return !open || !open->isVisible(); });
}

// A cell double-clicked, the text typed into its editor and Enter pressed.
bool typeIntoCell(RecipeWindow *w, int row, int column, const QString &text)
{
    QWidget *viewport = w->grdSTEPS->viewport();
    const QPoint at = centreOf(w, row, column);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QLineEdit *editor = cellEditor(w);

    if (!editor)
        return false;
    editor->selectAll();
    typeText(editor, text);
    return commitCell(editor);
}

// The design window's context menu asked for on its board, as a right
// click asks for it; the menu it shows.
QMenu *contextMenuOf(FOOK *f)
{
    QWidget *board = f->Picture1;
    const QPoint at(40, 40);
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, board->mapToGlobal(at));
    QApplication::sendEvent(board, &e);
    QMenu *menu = f->findChild<QMenu *>(QStringLiteral("FOOK_MENU"));
    return menu && menu->isVisible() ? menu : nullptr;
}

// The bytes after the first version's name, as a design file holds them.
QByteArray recordBytes(const std::vector<STEPREC> &steps)
{
    QByteArray b;
    for (const STEPREC &r : steps)
        b += leWords({r.KIND, r.V1, r.V2, r.V3, r.V4, r.V5, r.RED, r.GREEN, r.BLUE, r.P1, r.P2});
    return b;
}

ColorSet *colourWindow() { return qobject_cast<ColorSet *>(colorSetWindow()); }
} // namespace

class TestRecipe : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensFromTheMenuAndTheContextMenu();
    void editsGoInPlaceByMouseAndKeys();
    void rowsFollowTheLiveSteps();
    void rowsAndStepsSelectEachOther();
    void namedSwatchesNameTheMaterial();
    void designsKeepTheirBytesThroughOpenAndSave_data();
    void designsKeepTheirBytesThroughOpenAndSave();
    void theOldVersionDropsTheExtrasAfterAsking();
    void recoveryCopiesKeepTheExtras();
    void everyEditIsOneChangeToTakeBack();
    void stepChangesKeepTheirExtras();

private:
    void putSteps(const std::vector<STEPREC> &steps);
    RecipeWindow *openFromMenu();
    // A tail, a body and a hackle in the active design, their recipe open
    // with the materials "m1", "m2", "m3" typed in; null when that failed.
    RecipeWindow *threeStepsNamed();

    std::unique_ptr<RunningProgram> program_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::optional<QString> answer_;
    int filterChosen_ = 1;
    QString filterShown_;
};

void TestRecipe::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    program_ = std::make_unique<RunningProgram>();
    answer_.reset();
    filterChosen_ = 1;
    filterShown_.clear();
    CommonDialog::setHook([this](CommonDialog::Mode, CommonDialog &d) {
        filterShown_ = d.Filter;
        d.FilterIndex = filterChosen_;
        return answer_;
    });
    QVERIFY(active());
}

void TestRecipe::cleanup()
{
    CommonDialog::setHook(nullptr);
    program_.reset();
    dir_.reset();
}

void TestRecipe::putSteps(const std::vector<STEPREC> &steps)
{
    STEPTABLE.appendRows(CURDESIGN, steps);
    FOOK *f = active();
    f->paintBoard();
    REDRAWSTEPS(f->canvas());
}

RecipeWindow *TestRecipe::openFromMenu()
{
    QAction *item = menuItem(kRecipe);
    if (!item)
        return nullptr;
    item->trigger();
    return active() ? recipeWindowOf(*active()) : nullptr;
}

RecipeWindow *TestRecipe::threeStepsNamed()
{
    putSteps({kTail, kBody, kHackle});
    RecipeWindow *w = openFromMenu();
    if (!w || !showActive(w))
        return nullptr;
    for (int row = 0; row < 3; ++row)
        if (!typeIntoCell(w, row, RecipeModel::Material, u("m%1").arg(row + 1)))
            return nullptr;
    return w;
}

void TestRecipe::opensFromTheMenuAndTheContextMenu()
{
    FOOK *f = active();
    putSteps({kTail, kBody, kHackle});
    RecipeWindow *w = openFromMenu();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), u("ﾚｼﾋﾟ - 無題:0"));
    QCOMPARE(w->model().rowCount(), 3);
    QCOMPARE(cell(w, 0, RecipeModel::Element), u("テール"));
    QCOMPARE(cell(w, 2, RecipeModel::Element), u("ハックル"));
    QCOMPARE(w->model().index(1, RecipeModel::Colour).data(Qt::DecorationRole).value<QColor>(), QColor(0, 128, 0));

    // The context menu's item, chosen by its key, brings the same window.
    w->hide();
    QMenu *menu = contextMenuOf(f);
    QVERIFY(menu);
    QCOMPARE(menu->actions().value(0)->text(), kContextRecipe);
    QTest::keyClick(menu, Qt::Key_R);
    QTRY_VERIFY(w->isVisible());
    QCOMPARE(recipeWindowOf(*f), w);

    // Its design renamed, its caption follows; its design closed, it goes.
    f->Text1->setText(u("ﾏｰﾁﾌﾞﾗｳﾝ"));
    QCOMPARE(w->windowTitle(), u("ﾚｼﾋﾟ - ﾏｰﾁﾌﾞﾗｳﾝ"));
    QPointer<RecipeWindow> gone = w;
    program_->answers = QStringList{u("保存しない")};
    f->subWindow()->close();
    QTRY_VERIFY(!gone);

    // Each item of the edit menu has a key of its own: a shared one opens neither.
    QStringList keys;
    for (QAction *a : program_->form()->QR_EDIT->actions()) {
        const int amp = a->text().indexOf(QLatin1Char('&'));
        if (amp >= 0)
            keys << a->text().mid(amp + 1, 1).toUpper();
    }
    QVERIFY(keys.contains(QStringLiteral("I")));
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());

    // Without a design window the command says so.
    program_->messages.clear();
    menuItem(kRecipe)->trigger();
    QCOMPARE(int(program_->messages.size()), 1);
    QCOMPARE(program_->messages[0].text, u("ﾚｼﾋﾟを開くﾃﾞｻﾞｲﾝを選択してください"));
}

void TestRecipe::editsGoInPlaceByMouseAndKeys()
{
    FOOK *f = active();
    putSteps({kTail, kBody, kHackle});
    f->markUnchanged();
    RecipeWindow *w = openFromMenu();
    QVERIFY(showActive(w));

    QTest::mouseClick(w->txtHOOK, Qt::LeftButton);
    typeText(w->txtHOOK, u("TMC 100 #14"));
    QCOMPARE(extrasOf(f).hook, u("TMC 100 #14"));
    QVERIFY(f->isChanged());
    // Tab to the thread, then the notes, with a line break typed.
    QTest::keyClick(w->txtHOOK, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->txtTHREAD);
    typeText(w->txtTHREAD, u("8/0 黒"));
    QTest::keyClick(w->txtTHREAD, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->txtNOTES);
    typeText(w->txtNOTES, u("ﾄﾞﾗｲ"));
    QTest::keyClick(w->txtNOTES, Qt::Key_Return);
    typeText(w->txtNOTES, u("#14"));
    QCOMPARE(extrasOf(f).thread, u("8/0 黒"));
    QCOMPARE(extrasOf(f).notes, u("ﾄﾞﾗｲ\n#14"));

    // A material by double-click, a note by the arrow keys and F2, another
    // by typing into the selected cell.
    QVERIFY(typeIntoCell(w, 1, RecipeModel::Material, u("Floss 321")));
    QCOMPARE(extrasOf(f).step(1).material, u("Floss 321"));
    QTest::keyClick(w->grdSTEPS, Qt::Key_Right);
    QTest::keyClick(w->grdSTEPS, Qt::Key_F2);
    QLineEdit *editor = cellEditor(w);
    QVERIFY(editor);
    typeText(editor, u("細く巻く"));
    QVERIFY(commitCell(editor));
    QCOMPARE(extrasOf(f).step(1).note, u("細く巻く"));
    QTest::keyClick(w->grdSTEPS, Qt::Key_Down);
    QTest::keyClick(w->grdSTEPS, Qt::Key_Left);
    // Each key goes where the focus is: the first opens the editor.
    for (const QString &key : {u("G"), u("rizzly")})
        typeText(QApplication::focusWidget(), key);
    QVERIFY(commitCell(cellEditor(w)));
    QCOMPARE(extrasOf(f).step(2).material, u("Grizzly"));
    QCOMPARE(cell(w, 2, RecipeModel::Material), u("Grizzly"));
    // Escape leaves the cell as it was.
    QTest::keyClick(w->grdSTEPS, Qt::Key_F2);
    typeText(cellEditor(w), u("x"));
    QVERIFY(commitCell(cellEditor(w), Qt::Key_Escape));
    QCOMPARE(extrasOf(f).step(2).material, u("Grizzly"));
    // The number, colour and element are not for editing.
    QVERIFY(!(w->model().flags(w->model().index(0, RecipeModel::Element)) & Qt::ItemIsEditable));

    // Saved and opened again, the design holds every text.
    const QString path = dir_->filePath("fly.qrw");
    answer_ = path;
    menuItem(kSaveAs)->trigger();
    QVERIFY(!f->isChanged());
    DesignData saved;
    QVERIFY(readDesignFile(path, saved));
    QCOMPARE(readAll(path).left(5), QByteArray("QRW20"));
    QCOMPARE(saved.extras.hook, u("TMC 100 #14"));
    QCOMPARE(saved.extras.step(1).note, u("細く巻く"));
    QVERIFY(saved.extras.step(0).isEmpty());
    answer_ = path;
    menuItem(kOpen)->trigger();
    FOOK *opened = active();
    QVERIFY(opened && opened != f);
    QVERIFY(extrasOf(opened) == extrasOf(f));
    RecipeWindow *again = openFromMenu();
    QVERIFY(again && again != w);
    QCOMPARE(again->txtNOTES->toPlainText(), u("ﾄﾞﾗｲ\n#14"));
    QCOMPARE(cell(again, 2, RecipeModel::Material), u("Grizzly"));
}

void TestRecipe::rowsFollowTheLiveSteps()
{
    FOOK *f = active();
    RecipeWindow *w = threeStepsNamed();
    QVERIFY(w);

    // The body marked deleted leaves the table; the rows after it keep
    // their own texts, and so does the file.
    doubleClickStep(f, 1);
    QCOMPARE(stepListItems(f).value(1), QStringLiteral("DELETE"));
    QCOMPARE(w->model().rowCount(), 2);
    QCOMPARE(cell(w, 0, RecipeModel::Material), u("m1"));
    QCOMPARE(cell(w, 1, RecipeModel::Material), u("m3"));
    QCOMPARE(cell(w, 1, RecipeModel::Number), u("2"));
    QVERIFY(typeIntoCell(w, 1, RecipeModel::Note, u("last")));
    QCOMPARE(extrasOf(f).step(2).note, u("last"));

    // A step drawn now comes as a row of its own, with nothing of another's.
    dragHackle(f);
    QCOMPARE(w->model().rowCount(), 3);
    QCOMPARE(cell(w, 2, RecipeModel::Material), QString());

    const QString path = dir_->filePath("three.qrw");
    answer_ = path;
    menuItem(kSaveAs)->trigger();
    DesignData saved;
    QVERIFY(readDesignFile(path, saved));
    QCOMPARE(int(saved.steps.size()), 3);
    QCOMPARE(saved.extras.step(0).material, u("m1"));
    QCOMPARE(saved.extras.step(1).material, u("m3"));
    QCOMPARE(saved.extras.step(1).note, u("last"));
    QVERIFY(saved.extras.step(2).isEmpty());

    // Brought back, the body has its material again.
    doubleClickStep(f, 1);
    QCOMPARE(w->model().rowCount(), 4);
    QCOMPARE(cell(w, 1, RecipeModel::Material), u("m2"));
}

void TestRecipe::rowsAndStepsSelectEachOther()
{
    FOOK *f = active();
    putSteps({kTail, kBody, kHackle});
    RecipeWindow *w = openFromMenu();
    QVERIFY(w && showActive(w));
    QWidget *table = w->grdSTEPS->viewport();
    QWidget *list = f->lstSTEP->viewport();
    const auto clickItem = [&](int item) {
        QTest::mouseClick(list, Qt::LeftButton, {}, f->lstSTEP->visualRect(f->lstSTEP->model()->index(item, 0)).center());
    };

    // A row clicked selects its step, which the board outlines.
    QTest::mouseClick(table, Qt::LeftButton, {}, centreOf(w, 1, RecipeModel::Material));
    QCOMPARE(f->selectedRow(), 2);
    QCOMPARE(stepListCurrentRow(f), 1);
    QVERIFY(f->Picture1->hasOverlay());

    // A step clicked in the list is the row chosen in the recipe.
    clickItem(2);
    QCOMPARE(f->selectedRow(), 3);
    QCOMPARE(w->grdSTEPS->currentIndex().row(), 2);
    clickItem(0);
    QCOMPARE(w->grdSTEPS->currentIndex().row(), 0);

    // With the body deleted, the rows after it still find their steps:
    // the table's second row is the hackle, the list's third item.
    doubleClickStep(f, 1);
    QCOMPARE(w->model().rowCount(), 2);
    // The deleted step, selected by its double-click, has no row.
    QVERIFY(!w->grdSTEPS->currentIndex().isValid());
    QTest::mouseClick(table, Qt::LeftButton, {}, centreOf(w, 1, RecipeModel::Note));
    QCOMPARE(f->selectedRow(), 3);
    QCOMPARE(stepListCurrentRow(f), 2);
    clickItem(0);
    QCOMPARE(w->grdSTEPS->currentIndex().row(), 0);
    clickItem(1);
    QCOMPARE(f->selectedRow(), 2);
    QVERIFY(!w->grdSTEPS->currentIndex().isValid());

    // Choosing rows changes nothing a save or the history would keep.
    QVERIFY(!f->history()->canRedo());
    const int changes = f->history()->count();
    QTest::mouseClick(table, Qt::LeftButton, {}, centreOf(w, 1, RecipeModel::Material));
    QCOMPARE(f->history()->count(), changes);

    // The rows read again as steps come and go keep showing the selected one.
    dragHackle(f);
    QVERIFY(waitForRedraws());
    QCOMPARE(f->selectedRow(), 4);
    QCOMPARE(w->grdSTEPS->currentIndex().row(), 2);
    f->history()->undo();
    QVERIFY(waitForRedraws());
    QCOMPARE(f->selectedRow(), 3);
    QCOMPARE(w->grdSTEPS->currentIndex().row(), 1);
}

void TestRecipe::namedSwatchesNameTheMaterial()
{
    ColorSet *colours = colourWindow();
    QVERIFY(colours);
    const QByteArray before = readAll(program_->settingsPath());
    QVERIFY(before.contains("[palset]"));

    // Swatch 2 (green) named through its context menu and the box it opens.
    ColourBox *green = colours->Picture1[2];
    const auto nameIt = [&](const QString &name) {
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(4, 4), green->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(green, &e);
        QMenu *menu = colours->findChild<QMenu *>(QStringLiteral("swatchMenu"));
        QVERIFY(menu && menu->isVisible());
        QVERIFY(runModal([&] { QTest::keyClick(menu, Qt::Key_M); },
                         [&](QDialog *d) {
                             auto *box = d->findChild<QLineEdit *>();
                             QVERIFY(box);
                             box->selectAll();
                             typeText(box, name);
                             QTest::keyClick(box, Qt::Key_Return);
                         }));
    };
    nameIt(u("ﾃﾞﾝﾊﾞｲﾙ 6/0 ｸﾞﾘｰﾝ"));
    QVERIFY(green->toolTip().startsWith(u("素材: ﾃﾞﾝﾊﾞｲﾙ 6/0 ｸﾞﾘｰﾝ\n")));

    // A section of its own: the file before it stays as it was.
    const QByteArray after = readAll(program_->settingsPath());
    QCOMPARE(after.left(before.size()), before);
    QCOMPARE(getProfileString(u("palname"), u("Palette02"), QString(), 256, program_->settingsPath()),
             u("00FF00 ﾃﾞﾝﾊﾞｲﾙ 6/0 ｸﾞﾘｰﾝ"));

    // Drawn in that colour, a step takes the name; in another, none.
    FOOK *f = active();
    QTest::mouseClick(green, Qt::LeftButton);
    dragHackle(f);
    QTest::mouseClick(colours->Picture1[0], Qt::LeftButton);
    dragHackle(f);
    QCOMPARE(extrasOf(f).step(0).material, u("ﾃﾞﾝﾊﾞｲﾙ 6/0 ｸﾞﾘｰﾝ"));
    QVERIFY(extrasOf(f).step(1).material.isEmpty());

    // Another colour put into the swatch: the name is not its.
    QTest::mouseClick(colours->Picture1[0], Qt::LeftButton);
    QTest::mouseClick(green, Qt::RightButton);
    dragHackle(f);
    QVERIFY(extrasOf(f).step(2).material.isEmpty());
    QVERIFY(!green->toolTip().contains(u("素材")));

    // The next run reads it back with the palette.
    QTest::mouseClick(colours->Command1[1], Qt::LeftButton); // the stored palette back
    program_->answers = QStringList{u("保存しない")};
    program_->restart();
    QVERIFY(colourWindow()->Picture1[2]->toolTip().startsWith(u("素材: ﾃﾞﾝﾊﾞｲﾙ 6/0 ｸﾞﾘｰﾝ")));
}

void TestRecipe::designsKeepTheirBytesThroughOpenAndSave_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A name code page 932 decodes with a loss, and a foreign background word.
    QTest::newRow("first version") << QByteArray("QRW10\r\n", 7) + leWords({3, 1}) + QByteArray("\x81\xad", 2) + "!"
                                          + recordBytes({kTail, kHackle});
    DesignData d;
    d.name = u("ﾛｲﾔﾙ");
    d.steps = {kTail, kBody};
    d.extras.thread = u("8/0");
    d.extras.steps = {{}, {u("Peacock herl"), u("2本")}};
    QByteArray second;
    writeDesignBytes(d, second);
    QTest::newRow("second version") << second;
}

void TestRecipe::designsKeepTheirBytesThroughOpenAndSave()
{
    QFETCH(QByteArray, bytes);
    const QString path = dir_->filePath("kept.qrw");
    writeAll(path, bytes);
    answer_ = path;
    menuItem(kOpen)->trigger();
    FOOK *f = active();
    QCOMPARE(f->lblFILENAME->text(), path);
    // Looked at in the recipe window, not changed.
    RecipeWindow *w = openFromMenu();
    QVERIFY(showActive(w));
    QTest::mouseClick(w->txtHOOK, Qt::LeftButton);
    QVERIFY(!f->isChanged());
    writeAll(path, QByteArray("over"));
    menuItem(kSave)->trigger();
    QCOMPARE(readAll(path).toHex(' '), bytes.toHex(' '));
    // The save-as dialog offers the old version only for a design with extras.
    answer_ = dir_->filePath("again.qrw");
    menuItem(kSaveAs)->trigger();
    QCOMPARE(filterShown_.contains(u("旧形式")), bytes.startsWith("QRW20"));
    QCOMPARE(readAll(dir_->filePath("again.qrw")), bytes);
}

void TestRecipe::theOldVersionDropsTheExtrasAfterAsking()
{
    FOOK *f = active();
    putSteps({kTail, kBody});
    RecipeWindow *w = openFromMenu();
    QVERIFY(showActive(w));
    QTest::mouseClick(w->txtHOOK, Qt::LeftButton);
    typeText(w->txtHOOK, u("TMC 100"));
    QVERIFY(typeIntoCell(w, 0, RecipeModel::Material, u("Marabou")));

    const QString path = dir_->filePath("old.qrw");
    answer_ = path;
    filterChosen_ = 3;
    // Kept: nothing written, nothing dropped.
    program_->answers = QStringList{u("いいえ")};
    menuItem(kSaveAs)->trigger();
    QCOMPARE(filterShown_,
             u("Quobrint DataFile (*.qrw)|*.qrw|すべてのﾌｧｲﾙ (*.*)|*.*|旧形式 Quobrint DataFile (*.qrw)|*.qrw"));
    QVERIFY(program_->said.last().startsWith(u("question|旧形式ではﾌｯｸ、ｽﾚｯﾄﾞ、ﾒﾓと素材は保存されません。")));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(extrasOf(f).hook, u("TMC 100"));
    QVERIFY(f->isChanged());

    program_->answers = QStringList{u("はい")};
    menuItem(kSaveAs)->trigger();
    QCOMPARE(readAll(path), QByteArray("QRW10\r\n", 7) + leWords({6, 0}) + QByteArray::fromHex("96b391e83a30")
                                + recordBytes({kTail, kBody}));
    QVERIFY(extrasOf(f).isEmpty());
    QCOMPARE(w->txtHOOK->text(), QString());
    QCOMPARE(cell(w, 0, RecipeModel::Material), QString());
    QVERIFY(!f->isChanged());
    // The next dialog opens on the first entry again.
    filterChosen_ = CommonDialog1().FilterIndex;
    QCOMPARE(filterChosen_, 1);
}

void TestRecipe::recoveryCopiesKeepTheExtras()
{
    FOOK *f = active();
    putSteps({kHackle});
    RecipeWindow *w = openFromMenu();
    QVERIFY(showActive(w));
    QTest::mouseClick(w->txtTHREAD, Qt::LeftButton);
    typeText(w->txtTHREAD, u("UNI 8/0"));
    QVERIFY(typeIntoCell(w, 0, RecipeModel::Note, u("3 回")));
    const QByteArray expected = savedDesignBytes(windowDesign(*f));
    QCOMPARE(expected.left(5), QByteArray("QRW20"));
    writeRecoveryCopiesNow();
    const QString copy = recoveryKeeper()->folder() + QStringLiteral("/0.qrw");
    QCOMPARE(readAll(copy), expected);

    // The session ends unasked; the next start restores the design whole.
    program_->form()->commitData();
    program_->answers = QStringList{u("保存しない")};
    QCOMPARE(program_->closeMainWindow(), 0);
    program_->answers = QStringList{u("復元")};
    program_->restart();
    FOOK *restored = active();
    QVERIFY(restored);
    QCOMPARE(extrasOf(restored).thread, u("UNI 8/0"));
    QCOMPARE(extrasOf(restored).step(0).note, u("3 回"));
    QCOMPARE(savedDesignBytes(windowDesign(*restored)), expected);
}

void TestRecipe::everyEditIsOneChangeToTakeBack()
{
    FOOK *f = active();
    putSteps({kTail, kBody});
    const QString path = dir_->filePath("undo.qrw");
    answer_ = path;
    menuItem(kSaveAs)->trigger();
    QVERIFY(!f->isChanged());
    const QByteArray saved = readAll(path);
    RecipeWindow *w = openFromMenu();
    QVERIFY(showActive(w));

    // A run of typing is one change; after the box lost the focus, the
    // next run is another.
    QTest::mouseClick(w->txtHOOK, Qt::LeftButton);
    typeText(w->txtHOOK, u("TMC"));
    QTest::keyClick(w->txtHOOK, Qt::Key_Tab);
    QTest::mouseClick(w->txtHOOK, Qt::LeftButton);
    QTest::keyClick(w->txtHOOK, Qt::Key_End);
    typeText(w->txtHOOK, u(" 100"));
    QVERIFY(typeIntoCell(w, 1, RecipeModel::Material, u("Floss")));
    QCOMPARE(f->history()->count(), 3);
    QCOMPARE(program_->form()->EDIT_UNDO->text(), u("元に戻す(&U): ﾚｼﾋﾟ: 素材"));

    // Ctrl+Z in the table takes back the cell; the menu the rest.
    QTest::keyClick(w->grdSTEPS, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cell(w, 1, RecipeModel::Material), QString());
    QCOMPARE(extrasOf(f).hook, u("TMC 100"));
    program_->form()->EDIT_UNDO->trigger();
    QCOMPARE(w->txtHOOK->text(), u("TMC"));
    program_->form()->EDIT_UNDO->trigger();
    QCOMPARE(w->txtHOOK->text(), QString());
    // All taken back: the design is as its file holds it.
    QVERIFY(!f->isChanged());
    QVERIFY(extrasOf(f).isEmpty());

    // Done again, by the keys of the recipe window.
    QTest::keyClick(w->grdSTEPS, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(w->grdSTEPS, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w->grdSTEPS, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w->txtHOOK->text(), u("TMC 100"));
    QCOMPARE(cell(w, 1, RecipeModel::Material), u("Floss"));
    QVERIFY(f->isChanged());

    // Dropping the extras for the old version is a change too.
    filterChosen_ = 3;
    program_->answers = QStringList{u("はい")};
    menuItem(kSaveAs)->trigger();
    QCOMPARE(readAll(path), saved);
    QVERIFY(!f->isChanged());
    program_->form()->EDIT_UNDO->trigger();
    QCOMPARE(extrasOf(f).hook, u("TMC 100"));
    QCOMPARE(extrasOf(f).step(1).material, u("Floss"));
    QVERIFY(f->isChanged());
}

void TestRecipe::stepChangesKeepTheirExtras()
{
    FOOK *f = active();
    RecipeWindow *w = threeStepsNamed();
    QVERIFY(w);

    // The body moved after the hackle takes its material along, in the
    // table and in the file.
    f->setListIndex(1);
    program_->form()->STEP_DOWN->trigger();
    QCOMPARE(cell(w, 1, RecipeModel::Element), u("ハックル"));
    QCOMPARE(cell(w, 1, RecipeModel::Material), u("m3"));
    QCOMPARE(cell(w, 2, RecipeModel::Material), u("m2"));
    DesignData d = windowDesign(*f);
    QCOMPARE(d.extras.step(2).material, u("m2"));
    program_->form()->EDIT_UNDO->trigger();
    QCOMPARE(cell(w, 1, RecipeModel::Material), u("m2"));

    // Copied and pasted, every step comes with its own material; the hook
    // stays with its design.
    QTest::mouseClick(w->txtHOOK, Qt::LeftButton);
    typeText(w->txtHOOK, u("TMC"));
    QVERIFY(showActive(program_->form()));
    f->Picture1->setFocus();
    QTRY_VERIFY(f->Picture1->hasFocus());
    program_->form()->EDIT_COPY->trigger();
    program_->form()->EDIT_PASTE->trigger();
    QCOMPARE(w->model().rowCount(), 6);
    QCOMPARE(cell(w, 3, RecipeModel::Material), u("m1"));
    QCOMPARE(cell(w, 5, RecipeModel::Material), u("m3"));
    program_->form()->EDIT_UNDO->trigger();
    QCOMPARE(w->model().rowCount(), 3);

    // A step drawn in a named colour keeps its material through undo and redo.
    ColorSet *colours = colourWindow();
    QTest::mouseClick(colours->Picture1[4], Qt::LeftButton);
    QVERIFY(nameSwatch(4, u("named")));
    dragHackle(f);
    QCOMPARE(cell(w, 3, RecipeModel::Material), u("named"));
    f->history()->undo();
    QCOMPARE(w->model().rowCount(), 3);
    f->history()->redo();
    QCOMPARE(w->model().rowCount(), 4);
    QCOMPARE(cell(w, 3, RecipeModel::Material), u("named"));
}

QTEST_MAIN(TestRecipe)
#include "test_recipe.moc"
