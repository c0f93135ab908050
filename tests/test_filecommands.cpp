// The file menu's open, save and save-under-a-new-name commands, driven
// through the main window's menu items with the file dialog and the message
// boxes answered by their seams.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "ui/app/CommandLine.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "ui/design/BoardProcedures.h"
#include "core/design/DesignFile.h"
#include "core/export/Export.h"
#include "ui/design/FOOK.h"
#include "ui/design/FileCommands.h"
#include "ui/platform/CanvasWidget.h"
#include "core/files/CodePage.h"
#include "ui/platform/CommonDialog.h"
#include "core/files/FileFailure.h"
#include "ui/platform/MessageBox.h"
#include "core/base/ShownText.h"
#include "support/DialogTesting.h"
#include "support/Fixtures.h"
#include "support/WindowFixtures.h"
#include "support/OtherUser.h"
#include "support/Program.h"
#include "ui/tools/ColorSet.h"

namespace {
// One message box as the hook in init saw it. The folder is listed while the box is still up, so a
// test can tell a temporary file removed before the message from one removed only after it.
struct Shown {
    QString text;
    int style;
    QString title;
    QStringList files; // the test folder's files while the message is up
};

// What a file dialog was set up with when a command showed it. The values are copied because one
// CommonDialog serves both open and save, and the next command may set it up afresh.
struct DialogUse {
    CommonDialog::Mode mode;
    QString title, filter, fileName;
    int flags;
    bool cancelError;
};

// A hackle, a deleted body, a body and a tail, as the drawing tools record them.
const STEPREC kHackle = stepRecord({0, 1800, 1200, 2400, 1500, 0, 150, 75, 0, 30, 2});
// The first value, 11, is what sets this record apart from a live body, which has 1 there as kBody
// does. The saving tests expect no bytes for it in the file, and the opening tests no row in the
// list.
const STEPREC kDeleted = stepRecord({11, 2000, 1300, 2600, 1500, 0, 0, 0, 255, 2, 0});
const STEPREC kBody = stepRecord({1, 2000, 1350, 2800, 1650, 0, 0, 128, 0, 1, 0});
const STEPREC kTail = stepRecord({2, 1500, 1500, 30, 20, 100, 255, 255, 0, 0, 5});

// Builds the expected bytes field by field, so they do not depend on how the struct lies in
// memory. Eleven words of two bytes make 22 bytes a record, the 22 in the size checks below.
QByteArray recordBytes(const STEPREC &r)
{
    return leWords({r.KIND, r.V1, r.V2, r.V3, r.V4, r.V5, r.RED, r.GREEN, r.BLUE, r.P1, r.P2});
}

// The length is given so that exactly these seven bytes count. Two words follow in a design file,
// the name's length in bytes and the background (0 white, 1 black), so the name starts at byte 7 +
// 4 = 11 and the records right after it.
const QByteArray kHead("QRW10\r\n", 7);
// A file a failed save must leave as it is.
const QByteArray kOldDesign = kHead + leWords({3, 1}) + "old" + recordBytes(kBody);
// The items are looked up by these captions, where the & marks the access key. A caption changed
// in the menu has to be changed here as well.
const QString kOpen = QStringLiteral("ﾃﾞｻﾞｲﾝを開く(&O)");
const QString kSave = QStringLiteral("ﾃﾞｻﾞｲﾝの上書き保存(&S)");
const QString kSaveAs = QStringLiteral("名前を付けてﾃﾞｻﾞｲﾝの保存(&A)");
const QString kExport = QStringLiteral("ﾃﾞｻﾞｲﾝの画像出力(&E)...");
const QString kSheet = QStringLiteral("ﾀｲｲﾝｸﾞｼｰﾄの出力(&T)...");
// The refusal for a file whose content is no design. For a picture refused as a design,
// openRefuses_data expects a further line with the reason after it.
const QString kHeaderMessage = QStringLiteral("指定のﾌｧｲﾙはこのｱﾌﾟﾘｹｰｼｮﾝのﾌｧｲﾙではありません");
} // namespace

// Qt Test calls init and cleanup around every row of a test, so each row has a new program with
// one design window and an empty folder of its own. A test sets answer_, triggers a menu item and
// then reads what the hooks put into shown_ and dialogs_. Tests of the toolkit's own dialog take
// the dialog hook away first and answer the real window.
class TestFileCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void saveAsWritesTheLiveSteps();
    void saveWritesOverALongerFile();
    void saveWithoutAPathAsksForOne_data();
    void saveWithoutAPathAsksForOne();
    void saveNeedsADesignWindow_data();
    void saveNeedsADesignWindow();
    void cancelDoesNothing();
    void saveDialogNamesAsEditorsDo_data();
    void saveDialogNamesAsEditorsDo();
    void theSuffixGivenIsAskedAboutToo_data();
    void theSuffixGivenIsAskedAboutToo();
    void everyFileMeansEveryFile();
    void eachDialogStartsWithItsOwnType_data();
    void eachDialogStartsWithItsOwnType();
    void openRoundTrip_data();
    void openRoundTrip();
    void openAPictureThatCarriesItsDesign();
    void openEmptyDesign();
    void openRefuses_data();
    void openRefuses();
    void openWithTenWindowsOpen();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void longNamesAreSavedOver_data();
    void longNamesAreSavedOver();
    void saveOntoAFolder();
    void openSaysWhyItCannotRead_data();
    void openSaysWhyItCannotRead();
    void unreadableNameIsSavedAsItCame();
    void saveIntoAReadOnlyFolder_data();
    void saveIntoAReadOnlyFolder();
    void shownLinesKeepTheLinesOfAMessage_data();
    void shownLinesKeepTheLinesOfAMessage();
    void messagesShowPathsAsTheyCannotMislead_data();
    void messagesShowPathsAsTheyCannotMislead();
    void commandLineFilesOpenInOrder();

private:
    // Null when the active child window is not a design, as with the colour window in
    // saveNeedsADesignWindow. The other tests use the result unchecked, which holds because init
    // has verified that a design is active.
    FOOK *activeDesign() { return qobject_cast<FOOK *>(activeChildContent()); }
    void putSteps(const std::vector<STEPREC> &steps);
    int openDesigns() const;

    // Made anew in init and destroyed in cleanup before dir_, so the windows are gone before the
    // folder their files lie in.
    std::unique_ptr<RunningProgram> program_;
    std::unique_ptr<QTemporaryDir> dir_;
    // In the order the messages came. Tests compare the size before they index it, since a message
    // that never came would leave nothing at [0].
    std::vector<Shown> shown_;
    std::vector<DialogUse> dialogs_;
    // Empty stands for a cancelled dialog. The value stays until a test changes it, so one path
    // can answer a save and the opens after it, as in openRoundTrip.
    std::optional<QString> answer_; // what the file dialog returns
};

// The folder is made before the hooks are set, as the message hook lists it each time a box comes
// up. The records of the row before are cleared so that counts start at zero.
void TestFileCommands::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    shown_.clear();
    dialogs_.clear();
    answer_.reset();
    program_ = std::make_unique<RunningProgram>();
    // The messages with what the test folder held while each was up.
    setMsgBoxHook([this](const QString &text, int style, const QString &title) {
        // Hidden files are listed too, because a temporary file whose name starts with a dot would
        // otherwise go unseen.
        shown_.push_back({text, style, title, QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden)});
    });
    CommonDialog::setHook([this](CommonDialog::Mode mode, const CommonDialog &d) {
        dialogs_.push_back({mode, d.DialogTitle, d.Filter, d.FileName, d.Flags, d.CancelError});
        // The command gets this in place of a dialog, so nothing blocks and the test goes on right
        // after trigger().
        return answer_;
    });
    // A failure here keeps Qt Test from running the test function at all, which is what lets the
    // tests dereference activeDesign() without a check.
    QVERIFY(activeDesign());
}

// Restores the modes first: a folder the user may not search could not be emptied when dir_ goes.
// "outer" comes before "outer/locked" because the inner one cannot be reached while the outer is
// shut. For names a test did not make, chmod fails and the result is ignored.
void TestFileCommands::cleanup()
{
    // Permissions back, for the folder's removal.
    for (const char *name : {"locked", "outer", "outer/locked", "ro"})
        chmod(QFile::encodeName(dir_->filePath(name)).constData(), 0700);
    program_.reset();
    // A fault hook captures locals of its test by reference, so it must not be left for the next
    // test. openSaysWhyItCannotRead relies on this line to have its hook removed.
    setFileFaultHook(nullptr);
    dir_.reset();
}

// Puts the records straight into the table of the current design, without the drawing tools, and
// then paints the board and the steps anew. It appends: a second call adds to the steps already
// there, which is why the later size checks count the records of both calls.
void TestFileCommands::putSteps(const std::vector<STEPREC> &steps)
{
    STEPTABLE.appendRows(CURDESIGN, steps);
    FOOK *fook = activeDesign();
    fook->paintBoard();
    REDRAWSTEPS(fook->canvas());
}

// Adds up the entries of SLOTUSED, which is the number of open designs as long as a used slot
// holds 1 and a free one 0.
int TestFileCommands::openDesigns() const
{
    int n = 0;
    for (int16_t used : SLOTUSED)
        n += used;
    return n;
}

// Follows one save under a new name from the dialog's settings to the bytes on the disk, then
// looks at what the next dialog starts with.
void TestFileCommands::saveAsWritesTheLiveSteps()
{
    putSteps({kHackle, kDeleted, kBody, kTail});
    const QString path = dir_->filePath("fly.qrw");
    answer_ = path;
    menuItem(kSaveAs)->trigger();

    QCOMPARE(int(dialogs_.size()), 1);
    QCOMPARE(dialogs_[0].mode, CommonDialog::Mode::Save);
    QCOMPARE(dialogs_[0].title, QStringLiteral("名前を付けてﾃﾞｻﾞｲﾝの保存"));
    QCOMPARE(dialogs_[0].filter, QStringLiteral("Quobrint DataFile (*.qrw)|*.qrw|すべてのﾌｧｲﾙ (*.*)|*.*"));
    QCOMPARE(dialogs_[0].flags, 4);
    QVERIFY(dialogs_[0].cancelError);
    QVERIFY(shown_.empty());

    // "無題:0" is six bytes; the deleted body is left out.
    const QByteArray expected = kHead + leWords({6, 0}) + QByteArray::fromHex("96b391e83a30") + recordBytes(kHackle)
                                + recordBytes(kBody) + recordBytes(kTail);
    // Compared as spaced hex, so that a failure prints bytes that can be read and counted.
    QCOMPARE(readAll(path).toHex(' '), expected.toHex(' '));
    QCOMPARE(activeDesign()->lblFILENAME->text(), path);
    // The name box is not renamed after the file.
    QCOMPARE(activeDesign()->Text1->text(), QStringLiteral("無題:0"));

    // The one dialog remembers its last file for the next command.
    answer_.reset();
    // This open is cancelled; it is triggered just to see what the shared dialog is set up with.
    menuItem(kOpen)->trigger();
    QCOMPARE(int(dialogs_.size()), 2);
    QCOMPARE(dialogs_[1].mode, CommonDialog::Mode::Open);
    QCOMPARE(dialogs_[1].title, QStringLiteral("ﾃﾞｻﾞｲﾝを開く"));
    QCOMPARE(dialogs_[1].fileName, path);
}

// The old file has 500 bytes and the new design 7 + 4 + 0 + 22 = 33, so a save that wrote over the
// start without cutting the rest would show in the comparison.
void TestFileCommands::saveWritesOverALongerFile()
{
    const QString path = dir_->filePath("over.qrw");
    writeAll(path, QByteArray(500, 'x'));
    FOOK *fook = activeDesign();
    // With a path in this label the save command has its target and needs no dialog, which the
    // empty dialogs_ below confirms.
    fook->lblFILENAME->setText(path);
    putSteps({kTail});
    fook->Text1->setText(QString());
    // The second option is the black board. It becomes the 1 in the second word after the head.
    QTest::mouseClick(fook->Option1[1], Qt::LeftButton);
    QVERIFY(fook->Option1[1]->isChecked());

    menuItem(kSave)->trigger();
    QVERIFY(shown_.empty());
    QVERIFY(dialogs_.empty());
    // An empty name: the record starts at 11, and nothing of the old file is left.
    QCOMPARE(readAll(path).toHex(' '), (kHead + leWords({0, 1}) + recordBytes(kTail)).toHex(' '));
}

void TestFileCommands::saveWithoutAPathAsksForOne_data()
{
    QTest::addColumn<QString>("path"); // lblFILENAME's caption
    QTest::addColumn<bool>("chosen");  // the dialog answered, or cancelled
    QTest::newRow("never saved, a name chosen") << QString() << true;
    // A caption of nothing but blanks counts as no path: the command asks for a name instead of
    // trying to write to a file called "   ".
    QTest::newRow("blanks only, a name chosen") << QStringLiteral("   ") << true;
    QTest::newRow("never saved, cancelled") << QString() << false;
}

// The path is put into the label by hand, since a new design has none. The chosen rows go on to
// save a second time, which must use the name just given.
void TestFileCommands::saveWithoutAPathAsksForOne()
{
    QFETCH(QString, path);
    QFETCH(bool, chosen);
    putSteps({kHackle});
    activeDesign()->lblFILENAME->setText(path);
    const QString target = dir_->filePath("named.qrw");
    if (chosen)
        answer_ = target;
    menuItem(kSave)->trigger();
    // The save dialog, as saving under a new name shows it; no message.
    QVERIFY(shown_.empty());
    QCOMPARE(int(dialogs_.size()), 1);
    QCOMPARE(dialogs_[0].mode, CommonDialog::Mode::Save);
    QCOMPARE(dialogs_[0].title, QStringLiteral("名前を付けてﾃﾞｻﾞｲﾝの保存"));
    if (!chosen) {
        // After a cancel the label keeps even its blanks, no file appears, and the design still
        // counts as changed, so nothing suggests that it was saved.
        QCOMPARE(activeDesign()->lblFILENAME->text(), path);
        QVERIFY(QDir(dir_->path()).isEmpty());
        QVERIFY(activeDesign()->isChanged());
        return;
    }
    QCOMPARE(activeDesign()->lblFILENAME->text(), target);
    QByteArray name;
    QVERIFY(toCodePage932(QStringLiteral("無題:0"), name));
    QCOMPARE(readAll(target), kHead + leWords({6, 0}) + name + recordBytes(kHackle));
    // A save that succeeds clears the changed mark; the cancelled row above expects it to stay.
    QVERIFY(!activeDesign()->isChanged());
    // From then on the command saves to that file without asking.
    putSteps({kTail});
    menuItem(kSave)->trigger();
    QCOMPARE(int(dialogs_.size()), 1);
    // The file now holds both steps: 11 bytes up to the name, 6 for the name and 2 * 22 for the
    // hackle and the tail, 61 in all.
    QCOMPARE(readAll(target).size(), 11 + 6 + 2 * 22);
}

void TestFileCommands::saveNeedsADesignWindow_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::newRow("save") << kSave << QStringLiteral("ﾃﾞｻﾞｲﾝの上書き保存");
    QTest::newRow("save as") << kSaveAs << QStringLiteral("名前を付けてﾃﾞｻﾞｲﾝの保存");
}

// Both commands act on the active child window, so with another kind of window active they must
// refuse, although a design is open behind it.
void TestFileCommands::saveNeedsADesignWindow()
{
    QFETCH(QString, item);
    QFETCH(QString, title);
    // The design has a path and the dialog an answer, so a save that went ahead by mistake would
    // leave x.qrw or y.qrw in the folder and fail the last check.
    activeDesign()->lblFILENAME->setText(dir_->filePath("x.qrw"));
    answer_ = dir_->filePath("y.qrw");
    // The colour window becomes the active child window.
    auto *sub = qobject_cast<QMdiSubWindow *>(colorSetWindow()->parentWidget());
    QVERIFY(sub);
    // Shown first, so that the window is there to be made active. The comparison below makes sure
    // that the activation took place before the command is triggered.
    sub->showNormal();
    sub->mdiArea()->setActiveSubWindow(sub);
    QCOMPARE(activeChildContent(), colorSetWindow());

    menuItem(item)->trigger();
    QCOMPARE(int(shown_.size()), 1);
    QCOMPARE(shown_[0].text, QStringLiteral("保存するﾃﾞｻﾞｲﾝを選択してください"));
    QCOMPARE(shown_[0].style, 16);
    QCOMPARE(shown_[0].title, title);
    QVERIFY(dialogs_.empty());
    QVERIFY(QDir(dir_->path()).isEmpty());
}

// With the answer left empty, both commands show their dialog and go no further: no message, no
// path, no new window and no file.
void TestFileCommands::cancelDoesNothing()
{
    putSteps({kHackle});
    answer_.reset();
    menuItem(kSaveAs)->trigger();
    menuItem(kOpen)->trigger();
    QCOMPARE(int(dialogs_.size()), 2);
    QVERIFY(shown_.empty());
    QCOMPARE(activeDesign()->lblFILENAME->text(), QString());
    QCOMPARE(openDesigns(), 1);
    QVERIFY(QDir(dir_->path()).isEmpty());
}

// The rule in these rows: the design type adds ".qrw" to a name without a suffix and leaves one
// that has a suffix alone, even a strange one such as "fly.v2". The type for every file adds
// nothing.
void TestFileCommands::saveDialogNamesAsEditorsDo_data()
{
    QTest::addColumn<int>("type"); // the file type chosen, from 0
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("design type, a bare name") << 0 << "fly"
                                              << "fly.qrw";
    QTest::newRow("design type, its own suffix") << 0 << "fly.qrw"
                                                 << "fly.qrw";
    QTest::newRow("design type, another suffix") << 0 << "fly.v2"
                                                 << "fly.v2";
    QTest::newRow("every file, a bare name") << 1 << "fly"
                                             << "fly";
}

void TestFileCommands::saveDialogNamesAsEditorsDo()
{
    // The toolkit's own dialog, answered as the user does.
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    // Without the hook the command shows the real dialog, which holds up trigger() until it is
    // closed. The second function given to runModal is therefore what answers it.
    CommonDialog::setHook(nullptr);
    putSteps({kHackle});
    QString title;
    QStringList types;
    bool answered = false;
    QVERIFY(runModal([] { menuItem(kSaveAs)->trigger(); }, [&](QDialog *d) {
        auto *dialog = qobject_cast<QFileDialog *>(d);
        if (!dialog)
            return;
        title = dialog->windowTitle();
        types = shownFileTypes(dialog);
        // The type is chosen before the name is entered, because the suffix added to a bare name
        // depends on it. If the type cannot be chosen, no name is typed and answered stays false.
        answered = chooseFileType(dialog, type) && typeFileName(dialog, dir_->filePath(typed));
    }));
    QVERIFY(answered);
    QCOMPARE(title, QStringLiteral("名前を付けてﾃﾞｻﾞｲﾝの保存"));
    QCOMPARE(types, (QStringList{QStringLiteral("Quobrint DataFile (*.qrw)"), QStringLiteral("すべてのﾌｧｲﾙ (*.*)")}));
    QVERIFY(shown_.empty());
    // The whole list is compared, so neither a second file with another suffix nor a leftover
    // temporary file would pass.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{written});
    const QString path = dir_->filePath(written);
    QCOMPARE(activeDesign()->lblFILENAME->text(), path);
    DesignData read;
    QVERIFY(readDesignFile(path, read));
    QCOMPARE(read.steps.size(), std::size_t(1));
}

void TestFileCommands::theSuffixGivenIsAskedAboutToo_data()
{
    QTest::addColumn<bool>("replace"); // the answer to the dialog's question
    QTest::newRow("replaced") << true;
    QTest::newRow("kept, then cancelled") << false;
}

// Two dialogs are answered here, one inside the other: the file dialog by the function given to
// runModal, and its question by a timer started from there.
void TestFileCommands::theSuffixGivenIsAskedAboutToo()
{
    // A bare name whose ".qrw" names a file that is there: the dialog asks
    // before that file is replaced, as for a name typed in full.
    QFETCH(bool, replace);
    CommonDialog::setHook(nullptr);
    const QString there = dir_->filePath("fly.qrw");
    // writeDesignFile gives an empty string when it fails. The old file has two steps and the new
    // design one, so the number read back tells which of them is on the disk.
    QVERIFY(!writeDesignFile(there, QStringLiteral("older"), {kTail, kTail}).isEmpty());
    const QByteArray before = readAll(there);
    putSteps({kHackle});
    QString asked;
    bool answered = false;
    QVERIFY(runModal([] { menuItem(kSaveAs)->trigger(); }, [&](QDialog *d) {
        auto *dialog = qobject_cast<QFileDialog *>(d);
        if (!dialog)
            return;
        // The question comes up inside the dialog's own handling of Enter.
        QTimer question;
        // typeFileName does not return while the question is up, so the box has to be answered
        // from the event loop that is running meanwhile. The timer looks for it every 5 ms and
        // stops once it has found it.
        question.setInterval(5);
        connect(&question, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            question.stop();
            asked = box->text();
            QTest::mouseClick(box->button(replace ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
        });
        question.start();
        // Cuts the four characters of ".qrw" off, so that the name typed is "fly" and names no
        // file yet. Only the suffix the dialog adds makes it the file that is there.
        answered = chooseFileType(dialog, 0) && typeFileName(dialog, there.chopped(4));
    }));
    QVERIFY(answered);
    QVERIFY2(asked.contains(QStringLiteral("fly.qrw")), qPrintable(asked));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QStringLiteral("fly.qrw")});
    if (replace) {
        QCOMPARE(activeDesign()->lblFILENAME->text(), there);
        DesignData read;
        QVERIFY(readDesignFile(there, read));
        QCOMPARE(read.steps.size(), std::size_t(1));
    } else {
        // Answering no leaves the old file byte for byte, and the window takes no path and still
        // counts as changed.
        QCOMPARE(readAll(there), before);
        QVERIFY(activeDesign()->lblFILENAME->text().isEmpty());
        QVERIFY(activeDesign()->isChanged());
    }
}

// The list is read from the dialog's own file model, once under each type, before the name without
// a suffix is entered.
void TestFileCommands::everyFileMeansEveryFile()
{
    // A design saved without a suffix, beside one with it: the open dialog
    // lists it under every file, and opens it from there.
    CommonDialog::setHook(nullptr);
    const QString bare = writeDesignFile(dir_->filePath("bare"), QStringLiteral("bare"), {kBody});
    QVERIFY(!writeDesignFile(dir_->filePath("fly.qrw"), QStringLiteral("fly"), {kTail}).isEmpty());
    QStringList designs, everything;
    bool answered = false;
    QVERIFY(runModal([] { menuItem(kOpen)->trigger(); }, [&](QDialog *d) {
        auto *dialog = qobject_cast<QFileDialog *>(d);
        auto *model = dialog ? dialog->findChild<QFileSystemModel *>() : nullptr;
        if (!model)
            return;
        dialog->setDirectory(dir_->path());
        // The names the dialog lists once its folder is read.
        const auto listed = [&] {
            // Sorted, so that the comparisons do not depend on the order in which the model keeps
            // its rows.
            QStringList names;
            const QModelIndex folder = model->index(dir_->path());
            for (int row = 0; row < model->rowCount(folder); ++row)
                names << model->index(row, 0, folder).data().toString();
            names.sort();
            return names;
        };
        // QFileSystemModel fills in its folder in the background, so the names may not be there
        // right after the type changes. The wait ends once enough names are listed; which ones
        // they are is compared after the dialog has closed.
        const auto listedAfter = [&](int type, int count) {
            if (!chooseFileType(dialog, type))
                return QStringList();
            // Too few names after the wait fail the comparisons below.
            (void)QTest::qWaitFor([&] { return listed().size() >= count; }, 5000);
            return listed();
        };
        designs = listedAfter(0, 1);
        everything = listedAfter(1, 2);
        // A name without a folder, which the dialog takes as lying in the directory set above.
        answered = typeFileName(dialog, QStringLiteral("bare"));
    }));
    QCOMPARE(designs, QStringList{QStringLiteral("fly.qrw")});
    QCOMPARE(everything, (QStringList{QStringLiteral("bare"), QStringLiteral("fly.qrw")}));
    QVERIFY(answered);
    QVERIFY(shown_.empty());
    QCOMPARE(activeDesign()->lblFILENAME->text(), bare);
    QCOMPARE(activeDesign()->Text1->text(), QStringLiteral("bare"));
}

void TestFileCommands::eachDialogStartsWithItsOwnType_data()
{
    // A file type chosen in one kind of file dialog, then the file type the
    // next dialog shows first: the open and save commands share one dialog,
    // which keeps its last choice; the outputs keep their own.
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("chosen"); // from 0
    QTest::addColumn<QString>("then");
    QTest::addColumn<int>("starts");
    QTest::newRow("every file opened, then save") << "open" << 1 << "save" << 1;
    QTest::newRow("every file saved, then open") << "save" << 1 << "open" << 1;
    QTest::newRow("every file opened, then picture") << "open" << 1 << "picture" << 0;
    QTest::newRow("every file opened, then sheet") << "open" << 1 << "sheet" << 0;
    QTest::newRow("SVG picture, then open") << "picture" << 1 << "open" << 0;
    QTest::newRow("SVG picture, then save") << "picture" << 1 << "save" << 0;
    QTest::newRow("SVG picture, then sheet") << "picture" << 1 << "sheet" << 0;
    QTest::newRow("SVG picture, then picture") << "picture" << 1 << "picture" << 1;
    QTest::newRow("SVG sheet, then open") << "sheet" << 1 << "open" << 0;
    QTest::newRow("SVG sheet, then picture") << "sheet" << 1 << "picture" << 0;
    // Unlike the picture output, which comes up with SVG again in the row for two pictures, the
    // sheet output goes back to its first type each time.
    QTest::newRow("SVG sheet, then sheet") << "sheet" << 1 << "sheet" << 0;
    // The old version's entry is there only for a design with a recipe; its
    // choice (given up at the question) is not the next dialog's.
    QTest::newRow("old version, then save") << "save" << 2 << "save" << 0;
}

// Shows two dialogs in turn: the first is answered with the type the row chooses, the second is
// cancelled after reading which type it started with.
void TestFileCommands::eachDialogStartsWithItsOwnType()
{
    QFETCH(QString, first);
    QFETCH(int, chosen);
    QFETCH(QString, then);
    QFETCH(int, starts);
    CommonDialog::setHook(nullptr);
    putSteps({kHackle});
    // The notes make this a design with a recipe. Without them the save dialog would not offer the
    // old version's entry, which the row with type 2 chooses.
    STEPTABLE.extras(CURDESIGN).notes = QStringLiteral("dubbing loose");
    // Saved without a suffix, so that it is a file one opens under the type for every file, as the
    // rows starting with "open" do.
    const QString opened = writeDesignFile(dir_->filePath("fly"), QStringLiteral("fly"), {kBody});
    QVERIFY(!opened.isEmpty());
    const QMap<QString, QString> items{
        {"open", kOpen}, {"save", kSaveAs}, {"picture", kExport}, {"sheet", kSheet}};
    // Shows the kind's dialog: the type it starts with, and answered with
    // the type and the name given, or cancelled without a name.
    const auto show = [&](const QString &kind, int type, const QString &name) {
        // Minus one stands for a dialog that did not come up, had no list of types or could not be
        // answered. It can match no expected type, so such a failure is not taken for a type.
        int shownFirst = -1;
        bool answered = false;
        const bool ran = runModal([&] { menuItem(items.value(kind))->trigger(); }, [&](QDialog *d) {
            auto *dialog = qobject_cast<QFileDialog *>(d);
            auto *types = dialog ? dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")) : nullptr;
            if (!types)
                return;
            // Read before the type is chosen below; afterwards the list would show the choice and
            // not what the dialog started with.
            shownFirst = types->currentIndex();
            if (!name.isEmpty())
                answered = chooseFileType(dialog, type) && typeFileName(dialog, name);
        });
        // For a cancelled dialog, the empty name, it is enough that it ran; otherwise the type and
        // the name must have been accepted as well.
        return ran && (name.isEmpty() || answered) ? shownFirst : -1;
    };
    const QString name = first == "open" ? opened : dir_->filePath("chosen");
    QVERIFY(show(first, chosen, name) >= 0);
    // The choice was taken: the design opened, or the file written (the old
    // version only asked about: the recipe would be lost).
    if (first == "open")
        QCOMPARE(openDesigns(), 2);
    else if (chosen == 2)
        QCOMPARE(program_->said.filter(QStringLiteral("旧形式")).size(), 1);
    else
        QVERIFY(!QDir(dir_->path()).entryList({QStringLiteral("chosen*")}, QDir::Files).isEmpty());

    // The empty name cancels this dialog, so the type 0 given with it is not used.
    QCOMPARE(show(then, 0, QString()), starts);
}

void TestFileCommands::openRoundTrip_data()
{
    QTest::addColumn<bool>("black");
    QTest::newRow("white board") << false;
    QTest::newRow("black board") << true;
}

// Takes one design through save and open and compares the text, the background, the records and
// the picture. Four steps go in and three come back, as the deleted one is not written.
void TestFileCommands::openRoundTrip()
{
    QFETCH(bool, black);
    FOOK *original = activeDesign();
    // A copy of its own, taken before anything is drawn. It is there to prove below that the steps
    // left marks on the board; two blank boards would be equal too and show nothing.
    const QImage blank = original->Picture1->image().copy();
    putSteps({kHackle, kDeleted, kBody, kTail});
    original->Text1->setText(QStringLiteral("ﾊﾟｰﾏｰﾍﾞﾙ №2"));
    if (black)
        QTest::mouseClick(original->Option1[1], Qt::LeftButton);
    const QImage board = original->Picture1->image().copy();
    QVERIFY(board != blank);

    const QString path = dir_->filePath("round.qrw");
    answer_ = path;
    menuItem(kSaveAs)->trigger();
    QVERIFY(shown_.empty());
    menuItem(kOpen)->trigger();
    QVERIFY(shown_.empty());

    FOOK *opened = activeDesign();
    QVERIFY(opened && opened != original);
    // The original keeps slot 0, so the opened design takes 1, and CURDESIGN moves with it.
    QCOMPARE(opened->slot(), 1);
    QCOMPARE(int(CURDESIGN), 1);
    QCOMPARE(opened->Text1->text(), QStringLiteral("ﾊﾟｰﾏｰﾍﾞﾙ №2"));
    QCOMPARE(opened->windowTitle(), QStringLiteral("ﾊﾟｰﾏｰﾍﾞﾙ №2"));
    QCOMPARE(opened->lblFILENAME->text(), path);
    QCOMPARE(opened->Option1[1]->isChecked(), black);

    // The live steps in their old order, none of them deleted.
    QCOMPARE(int(STEPTABLE.count(1)), 3);
    // Rows in the table count from 1, hence the i + 1 below. The records are compared as whole
    // blocks of memory, so a difference in any field is found.
    const STEPREC live[3] = {kHackle, kBody, kTail};
    for (int i = 0; i < 3; ++i)
        QVERIFY(std::memcmp(&STEPTABLE.at(1, i + 1), &live[i], sizeof(STEPREC)) == 0);
    QCOMPARE(stepListItems(opened), (QStringList{"Haccle", "Body", "Tail"}));
    // Rows of the list count from 0, so 2 is the last of the three steps: an opened design has its
    // newest step selected.
    QCOMPARE(stepListCurrentRow(opened), 2);

    // Without the deleted step, both boards show the same picture.
    QCOMPARE(original->Picture1->image(), board);
    // The original still has the deleted step in its table and the opened design does not. Equal
    // pictures show that this step leaves nothing on the board.
    QVERIFY(opened->Picture1->image() == board);

    // Opening the same file again gives a second window with the same name and path.
    menuItem(kOpen)->trigger();
    // A file that is already open is neither refused nor brought to the front: the third window
    // takes the next slot.
    QCOMPARE(activeDesign()->slot(), 2);
    QCOMPARE(activeDesign()->lblFILENAME->text(), path);
    QCOMPARE(activeDesign()->windowTitle(), QStringLiteral("ﾊﾟｰﾏｰﾍﾞﾙ №2"));
}

void TestFileCommands::openAPictureThatCarriesItsDesign()
{
    // A shared picture opens as its design, step for step; it is no design
    // file, so saving asks for a name and never writes over the picture.
    DesignData d;
    d.name = QStringLiteral("共有");
    // Set to 1 so that the black option below has to come from the picture; 0 is what a new design
    // has anyway.
    d.background = 1;
    d.steps = {kHackle, kBody, kTail};
    const QString picture = dir_->filePath("shared.png");
    QString why;
    // The picture written here has the design within it, which is what the open command finds
    // again.
    QVERIFY2(exportPng(picture, d, 1, &why), qPrintable(why));
    const QByteArray pictureBytes = readAll(picture);
    answer_ = picture;
    menuItem(kOpen)->trigger();
    QVERIFY(shown_.empty());
    FOOK *opened = activeDesign();
    QCOMPARE(opened->slot(), 1);
    QCOMPARE(opened->Text1->text(), d.name);
    QVERIFY(opened->Option1[1]->isChecked());
    QCOMPARE(stepListItems(opened), (QStringList{"Haccle", "Body", "Tail"}));
    // The empty label is what guards the picture: the save command finds no path and asks for a
    // name, as for a design never saved.
    QVERIFY(opened->lblFILENAME->text().isEmpty());
    QVERIFY(!opened->isChanged());

    answer_.reset();
    menuItem(kSave)->trigger();
    // One dialog for the open and one for the save. The save is cancelled, so the picture must
    // still have the bytes it had.
    QCOMPARE(int(dialogs_.size()), 2);
    QCOMPARE(dialogs_[1].title, QStringLiteral("名前を付けてﾃﾞｻﾞｲﾝの保存"));
    QVERIFY(shown_.empty());
    QCOMPARE(readAll(picture), pictureBytes);
}

void TestFileCommands::openEmptyDesign()
{
    // Every step deleted: 11 + n bytes, and an empty list when opened.
    putSteps({kDeleted});
    const QString path = dir_->filePath("empty.qrw");
    answer_ = path;
    menuItem(kSaveAs)->trigger();
    // 7 bytes of head, two words and the six bytes of the name, 17 in all, with no record after
    // them. Such a file is a whole design, not a damaged one.
    QCOMPARE(readAll(path).size(), 11 + 6);
    menuItem(kOpen)->trigger();
    QCOMPARE(int(STEPTABLE.count(CURDESIGN)), 0);
    QCOMPARE(stepListCount(activeDesign()), 0);
    QCOMPARE(activeDesign()->slot(), 1);
}

void TestFileCommands::openRefuses_data()
{
    // "<dir>": a folder, "<pipe>": a named pipe, "<none>": nothing there; or a
    // path of the system's, used as it is.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message"); // {path}: the path chosen
    // The text {path} stands for the chosen path, which is known only once the row runs;
    // openRefuses puts it in.
    QTest::newRow("missing file") << QByteArray("<none>") << QStringLiteral("ﾌｧｲﾙが存在しません\n{path}");
    const QString notADesign = QStringLiteral("ﾃﾞｻﾞｲﾝﾌｧｲﾙとして開けるﾌｧｲﾙではありません\n{path}\n");
    QTest::newRow("a folder") << QByteArray("<dir>") << notADesign + QStringLiteral("ﾌｫﾙﾀﾞです");
    QTest::newRow("a pipe") << QByteArray("<pipe>") << notADesign + QStringLiteral("ﾊﾟｲﾌﾟです");
#ifdef Q_OS_WIN
    // A device's name in any folder is the device.
    QTest::newRow("a device") << QByteArray("<NUL>") << notADesign + QStringLiteral("ﾃﾞﾊﾞｲｽです");
#else
    QTest::newRow("a device") << QByteArray("/dev/null") << notADesign + QStringLiteral("ﾃﾞﾊﾞｲｽです");
    // A plain file whose first bytes the system cannot read.
    QTest::newRow("an input/output error")
        << QByteArray("/proc/self/mem")
        << QStringLiteral("ﾌｧｲﾙを読み込めません\n{path}\nﾃﾞｨｽｸの読み書きでｴﾗｰが起きました\n詳細: Input/output error");
#endif
    QTest::newRow("empty file") << QByteArray() << kHeaderMessage;
    // Four of the seven bytes of the head: a file that ends too early is refused with the same
    // message as one of another kind.
    QTest::newRow("four bytes") << QByteArray("QRW1") << kHeaderMessage;
    QTest::newRow("other file") << QByteArray("PK\x03\x04 some zip") << kHeaderMessage;
    // The name is said to have 8 bytes and just 3 follow, so the file ends before the name does.
    QTest::newRow("cut in the name") << kHead + leWords({8, 0}) + "abc" << kHeaderMessage;
    // A picture refused says why beneath the refusal.
    const QByteArray designElement = "<qrw:design xmlns:qrw=\"https://quobrint.org/ns/design/1\">"
                                     + kOldDesign.toBase64() + "<b/></qrw:design>";
    // The element holds a whole design in base64 and a child element after it. The child alone
    // makes the difference, and the design is refused rather than read from the text around it.
    QTest::newRow("an SVG whose design holds an element")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\"><metadata>" + designElement + "</metadata></svg>"
        << kHeaderMessage + QStringLiteral("\nﾃﾞｻﾞｲﾝの要素が別の要素を含んでいます");
    // The chunk's declared length reaches far past the few bytes that follow, so the reader has to
    // report a picture that is cut short and cannot go by the length it was told.
    QTest::newRow("a PNG declaring a 2 GiB chunk")
        << QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000010000000108020000009077"
                               "53de7fffffff74455874")
               + "quobrint-design" + '\0' + "QUFB"
        << kHeaderMessage + QStringLiteral("\n画像が途中で切れています");
    // One record more than the limit: 32,768 of 22 zero bytes each, 720,896 bytes after the head
    // and an empty name.
    QTest::newRow("more than 32,767 records") << kHead + leWords({0, 0}) + QByteArray(22 * 32768, '\0')
                                              << designFileErrorText(DesignFileError::TooManyRecords);
}

// The content column does two jobs: a marker in angle brackets or a text starting with a slash
// says what is to be found at the path, and anything else is written into in.qrw as it is. A new
// row whose bytes start with a slash would thus be taken for a path.
void TestFileCommands::openRefuses()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QString path = dir_->filePath("in.qrw");
    if (content == "<dir>")
        QVERIFY(QDir(dir_->path()).mkdir("in.qrw"));
#ifdef Q_OS_WIN
    else if (content == "<pipe>")
        path = QStringLiteral("\\\\.\\pipe\\quobrint-test");
    else if (content == "<NUL>")
        path = dir_->filePath("NUL");
#else
    else if (content == "<pipe>")
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    else if (content.startsWith('/'))
        path = QString::fromLatin1(content);
    else if (content != "<none>")
        writeAll(path, content);
    answer_ = path;
    FOOK *before = activeDesign();
    menuItem(kOpen)->trigger();
    QCOMPARE(int(shown_.size()), 1);
    QCOMPARE(shown_[0].text, QString(message).replace(QStringLiteral("{path}"), path));
    // A refused open comes with style 0 and the program's name as its title, where the failed
    // saves in this file have style 16 and the command's name.
    QCOMPARE(shown_[0].style, 0);
    QCOMPARE(shown_[0].title, QStringLiteral("Quobrint"));
    // A refused file leaves no empty window behind, and the design that was active stays so.
    QCOMPARE(openDesigns(), 1);
    QCOMPARE(activeDesign(), before);
}

// The file saved first is a good design, so the refusal at the end can come only from the number
// of windows. The start-up's window and nine new ones make the ten.
void TestFileCommands::openWithTenWindowsOpen()
{
    const QString path = dir_->filePath("ten.qrw");
    answer_ = path;
    menuItem(kSaveAs)->trigger();
    for (int i = 1; i < 10; ++i)
        menuItem(QStringLiteral("新規ﾃﾞｻﾞｲﾝ(&N)"))->trigger();
    QCOMPARE(openDesigns(), 10);
    FOOK *before = activeDesign();
    menuItem(kOpen)->trigger();
    QCOMPARE(int(shown_.size()), 1);
    QCOMPARE(shown_[0].text, QStringLiteral("これ以上フォームを増やすことはできません"));
    QCOMPARE(openDesigns(), 10);
    QCOMPARE(activeDesign(), before);
}

// Both names hold a character that code page 932 has no bytes for, and the design file keeps its
// name in that code page.
void TestFileCommands::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("viaSaveAs");
    QTest::addColumn<QString>("expectMessage"); // a part of the message
    QTest::newRow("save: name outside the code page") << QStringLiteral("Café") << false << QStringLiteral("é");
    // This is the wave dash, U+301C. The code page as Windows maps it has the fullwidth tilde,
    // U+FF5E, in its place, so a character that looks everyday in Japanese text is refused too.
    QTest::newRow("save as: name outside the code page") << QStringLiteral("波〜") << true << QStringLiteral("〜");
}

void TestFileCommands::failedSaveKeepsTheOldFile()
{
    QFETCH(QString, name);
    QFETCH(bool, viaSaveAs);
    QFETCH(QString, expectMessage);
    const QString path = dir_->filePath(QStringLiteral("old.qrw"));
    writeAll(path, kOldDesign);

    FOOK *fook = activeDesign();
    putSteps({kHackle});
    fook->Text1->setText(name);
    fook->lblFILENAME->setText(path);
    answer_ = path;
    menuItem(viaSaveAs ? kSaveAs : kSave)->trigger();

    QCOMPARE(int(shown_.size()), 1);
    QCOMPARE(shown_[0].style, 16);
    QCOMPARE(shown_[0].title,
             viaSaveAs ? QStringLiteral("名前を付けてﾃﾞｻﾞｲﾝの保存") : QStringLiteral("ﾃﾞｻﾞｲﾝの上書き保存"));
    // The message has to name the character that cannot be written, so that the user knows what to
    // change.
    QVERIFY2(shown_[0].text.contains(expectMessage), qPrintable(shown_[0].text));
    QCOMPARE(readAll(path), kOldDesign);
    // Counted with the hidden files: the old design is the one file there, with no temporary file
    // beside it.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestFileCommands::failedWriteKeepsTheOldFile_data()
{
    // The hook makes this step of the save fail with the error in the next column, as the system
    // itself would report it. Each row stops at a different point or for a different reason, and
    // the old file must outlast them all.
    QTest::addColumn<FileStep>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("viaSaveAs");
    QTest::addColumn<QString>("reason"); // the reason line, then the system's text
    const QString noSpace = QStringLiteral("ﾃﾞｨｽｸの空き容量が足りません");
    const QString diskError = QStringLiteral("ﾃﾞｨｽｸの読み書きでｴﾗｰが起きました");
    QTest::newRow("save: making the temporary file")
        << FileStep::Create << EACCES << false << QStringLiteral("書き込む権限がありません");
    QTest::newRow("save: a write") << FileStep::Write << ENOSPC << false << noSpace;
#ifdef EDQUOT
    QTest::newRow("save as: a write over the quota") << FileStep::Write << EDQUOT << true << noSpace;
#endif
    // The sync and the close are steps of their own because a disk may report a failed write only
    // there. A save that passed over them could put a damaged file in place of the old one.
    QTest::newRow("save: the sync") << FileStep::Sync << EIO << false << diskError;
    QTest::newRow("save as: the close") << FileStep::Close << EIO << true << diskError;
    QTest::newRow("save: the rename") << FileStep::Rename << EROFS << false
                                      << QStringLiteral("読み取り専用のﾃﾞｨｽｸです");
    QTest::newRow("save: the rename, over a file in use")
        << FileStep::Rename << EBUSY << false << QStringLiteral("ほかのﾌﾟﾛｸﾞﾗﾑがﾌｧｲﾙを使っています");
    // An error without a sentence of its own gets the general one; the system's text in the last
    // line still says what it was.
    QTest::newRow("save as: the rename, another error")
        << FileStep::Rename << EXDEV << true << QStringLiteral("ﾌｧｲﾙに書き込めませんでした");
}

void TestFileCommands::failedWriteKeepsTheOldFile()
{
    QFETCH(FileStep, step);
    QFETCH(int, error);
    QFETCH(bool, viaSaveAs);
    QFETCH(QString, reason);
    const QString path = dir_->filePath(QStringLiteral("old.qrw"));
    writeAll(path, kOldDesign);
    putSteps({kHackle, kTail});
    activeDesign()->lblFILENAME->setText(path);
    answer_ = path;
    QList<FileStep> seen;
    // Returning 0 lets a step go ahead, so everything up to the failing one is really done. The
    // steps are noted so that the test can tell a save that reached the fault from one that failed
    // earlier.
    setFileFaultHook([&](FileStep s) {
        seen << s;
        return s == step ? error : 0;
    });
    menuItem(viaSaveAs ? kSaveAs : kSave)->trigger();

    QVERIFY(seen.contains(step));
    QCOMPARE(int(shown_.size()), 1);
    QCOMPARE(shown_[0].style, 16);
    QCOMPARE(shown_[0].title,
             viaSaveAs ? QStringLiteral("名前を付けてﾃﾞｻﾞｲﾝの保存") : QStringLiteral("ﾃﾞｻﾞｲﾝの上書き保存"));
    // The message has four lines: what failed, the path, the reason in the program's words and the
    // system's own text for the error.
    QCOMPARE(shown_[0].text, QStringLiteral("ﾌｧｲﾙを保存できませんでした\n") + path + '\n' + reason
                                 + QStringLiteral("\n詳細: ") + QString::fromLocal8Bit(strerror(error)));
    // The temporary file went before the message came.
    QCOMPARE(shown_[0].files, QStringList{"old.qrw"});
    QCOMPARE(readAll(path), kOldDesign);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.qrw"});

    // The same save without the fault writes the design.
    setFileFaultHook(nullptr);
    // The label still names the old file, in the rows that saved under a new name as well, so the
    // plain save goes there without a dialog. The count of messages stays at the one from before.
    menuItem(kSave)->trigger();
    QCOMPARE(int(shown_.size()), 1);
    // 7 + 4 + 6 = 17 bytes up to the records, then the hackle and the tail: 61 bytes.
    QCOMPARE(readAll(path).size(), 17 + 2 * 22);
}

// The names leave between none and six of the 255 bytes a Linux file name may have. A temporary
// file called after the target with more than that added could not be made, and the save would
// fail. The characters chosen take three bytes each in UTF-8: 83 * 3 + 4 = 253 and 85 * 3 = 255.
void TestFileCommands::longNamesAreSavedOver_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("249 bytes") << QString(249, 'n');
    QTest::newRow("255 bytes") << QString(255, 'n');
    QTest::newRow("83 Japanese characters and .qrw, 253 bytes") << QString(83, QChar(0x6BDB)) + ".qrw";
    QTest::newRow("85 Japanese characters, 255 bytes") << QString(85, QChar(0x920E));
}

void TestFileCommands::longNamesAreSavedOver()
{
#ifdef Q_OS_WIN
    QSKIP("the limits are Linux file systems' 255 bytes a name; Windows counts UTF-16 and whole paths");
#endif
    QFETCH(QString, name);
    // Confirms that the names really have the length the rows are about, since that depends on how
    // they are encoded for the system.
    QVERIFY(QFile::encodeName(name).size() >= 249 && QFile::encodeName(name).size() <= 255);
    const QString path = dir_->filePath(name);
    putSteps({kHackle});
    answer_ = path;
    menuItem(kSaveAs)->trigger();
    QVERIFY2(shown_.empty(), shown_.empty() ? "" : qPrintable(shown_[0].text));
    // The first save makes the file and the second replaces it, so a long name is tried with no
    // old file there and with one.
    QCOMPARE(readAll(path).size(), 17 + 22);

    putSteps({kBody, kTail});
    menuItem(kSave)->trigger();
    QVERIFY2(shown_.empty(), shown_.empty() ? "" : qPrintable(shown_[0].text));
    // The two steps came on top of the hackle, so there are three records: 17 + 66 = 83 bytes.
    QCOMPARE(readAll(path).size(), 17 + 3 * 22);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});

    // One byte more than the file system allows is refused with its reason.
    const QString tooLong = dir_->filePath(QString(256, 'n'));
    answer_ = tooLong;
    menuItem(kSaveAs)->trigger();
    QCOMPARE(int(shown_.size()), 1);
    // The third line of the message is the reason. value(2) gives an empty string if the message
    // has fewer lines, so the comparison fails and nothing is read past the end.
    QCOMPARE(shown_[0].text.split('\n').value(2), QStringLiteral("ﾌｧｲﾙ名かﾊﾟｽが長すぎます"));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

// The folder has another in it, so that the checks can see whether the attempt removed or emptied
// what was in the way.
void TestFileCommands::saveOntoAFolder()
{
    const QString path = dir_->filePath("folder.qrw");
    QVERIFY(QDir(dir_->path()).mkdir("folder.qrw"));
    QVERIFY(QDir(path).mkdir("inside"));
    answer_ = path;
    menuItem(kSaveAs)->trigger();
    QCOMPARE(int(shown_.size()), 1);
    QCOMPARE(shown_[0].style, 16);
    QCOMPARE(shown_[0].title, QStringLiteral("名前を付けてﾃﾞｻﾞｲﾝの保存"));
    QVERIFY(shown_[0].text.contains(path));
    QVERIFY(QFileInfo(path).isDir());
    QVERIFY(QFileInfo(path + "/inside").isDir());
    // The window keeps the chosen path although nothing could be written there.
    QCOMPARE(activeDesign()->lblFILENAME->text(), path);
}

// The first two rows fail a step through the hook and run anywhere. The others, with error 0, take
// real permissions away and need a second user to try them.
void TestFileCommands::openSaysWhyItCannotRead_data()
{
    // The step the seam fails with the error; with no error, the permissions
    // are real and the user is one whom they refuse.
    QTest::addColumn<FileStep>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("locked"); // real: "file", or the folder on the way that is locked
    QTest::addColumn<QString>("reason"); // {dir}: the test folder
    QTest::newRow("no permission") << FileStep::Open << EACCES << QString()
                                   << QStringLiteral("読み込む権限がありません");
    QTest::newRow("an input/output error in the name")
        << FileStep::Read << EIO << QString() << QStringLiteral("ﾃﾞｨｽｸの読み書きでｴﾗｰが起きました");
    QTest::newRow("no permission, for real")
        << FileStep::Open << 0 << "file" << QStringLiteral("読み込む権限がありません");
    QTest::newRow("its folder may not be searched")
        << FileStep::Open << 0 << "locked" << QStringLiteral("ﾌｫﾙﾀﾞ「{dir}/locked」の中を見る権限がありません");
    QTest::newRow("a folder further up may not be searched")
        << FileStep::Open << 0 << "outer" << QStringLiteral("ﾌｫﾙﾀﾞ「{dir}/outer」の中を見る権限がありません");
}

// A file the user may not read, or one in a folder the user may not search,
// is there: the open says it cannot be read, and why, never that it is missing.
void TestFileCommands::openSaysWhyItCannotRead()
{
    QFETCH(FileStep, step);
    QFETCH(int, error);
    QFETCH(QString, locked);
    QFETCH(QString, reason);
    // For "outer" the file lies two folders down and the upper one is locked, so the message has
    // to name that folder and not the one the file is in.
    const QString folder = locked == "outer"    ? dir_->filePath("outer/locked")
                           : locked == "locked" ? dir_->filePath("locked")
                                                : dir_->path();
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/in.qrw";
    // A whole design, so that nothing but the missing permission can stop the open.
    writeAll(path, kHead + leWords({3, 0}) + "abc" + recordBytes(kHackle));
    std::unique_ptr<OtherUser> user;
    if (error == 0) {
        // The second user must be able to get as far as the test folder. Otherwise the refusal
        // would come from a folder above it and the message would name the wrong one.
        QVERIFY(searchableByAll(dir_->path()));
        const QString denied = locked == "file" ? path : dir_->filePath(locked);
        // Locked after the file is written, since neither the file nor its folder could be used
        // for that any more.
        QCOMPARE(chmod(QFile::encodeName(denied).constData(), 0), 0);
        // From here on error is what the message should quote, and a real refusal reports EACCES.
        error = EACCES;
        // Permissions do not hold back root, so the open runs as another user for as long as this
        // object lives. Where no such user can be had, the row is skipped.
        user = std::make_unique<OtherUser>();
        if (!user->ok())
            QSKIP(qPrintable(user->whyNot()));
    } else {
        setFileFaultHook([&](FileStep s) { return s == step ? error : 0; });
    }
    answer_ = path;
    FOOK *before = activeDesign();
    menuItem(kOpen)->trigger();
    // Back to the first user before the checks, so that a check that ends the test early cannot
    // leave the rest of the run under the other one.
    user.reset();
    QCOMPARE(int(shown_.size()), 1);
    QCOMPARE(shown_[0].text, QStringLiteral("ﾌｧｲﾙを読み込めません\n") + path + '\n'
                                 + QString(reason).replace("{dir}", dir_->path()) + QStringLiteral("\n詳細: ")
                                 + QString::fromLocal8Bit(strerror(error)));
    QCOMPARE(shown_[0].title, QStringLiteral("Quobrint"));
    QCOMPARE(openDesigns(), 1);
    QCOMPARE(activeDesign(), before);
}

// The name box can show just text, and these bytes do not all stand for text. The design therefore
// has to hold on to the bytes it was read with until the user edits the name.
void TestFileCommands::unreadableNameIsSavedAsItCame()
{
    // "亜", then a byte no character of code page 932 starts with.
    const QByteArray name("\x88\x9f\xff");
    const QByteArray file = kHead + leWords({3, 0}) + name + recordBytes(kHackle);
    const QString path = dir_->filePath("odd.qrw");
    writeAll(path, file);
    answer_ = path;
    menuItem(kOpen)->trigger();
    QVERIFY(shown_.empty());
    FOOK *opened = activeDesign();
    QCOMPARE(opened->lblFILENAME->text(), path);
    // Only the start is compared; what the box shows for the odd byte is left open.
    QVERIFY(opened->Text1->text().startsWith(QStringLiteral("亜")));

    // Unedited, the name goes back as the bytes it came as, also under a new name.
    menuItem(kSave)->trigger();
    QCOMPARE(readAll(path).toHex(' '), file.toHex(' '));
    const QString copy = dir_->filePath("copy.qrw");
    answer_ = copy;
    menuItem(kSaveAs)->trigger();
    QCOMPARE(readAll(copy).toHex(' '), file.toHex(' '));

    // An edit makes the box's text the name.
    opened->Text1->setFocus();
    // The caret goes to the end first, so that the letter is added and does not land within the
    // name. It is typed as key events, the way a user makes an edit.
    QTest::keyClick(opened->Text1, Qt::Key_End);
    QTest::keyClicks(opened->Text1, QStringLiteral("z"));
    menuItem(kSave)->trigger();
    QVERIFY(shown_.empty());
    // The saved file is the copy, because saving under a new name made that the window's path.
    const QByteArray saved = readAll(copy);
    QVERIFY(saved != file);
    QByteArray edited;
    QVERIFY(toCodePage932(opened->Text1->text(), edited));
    // Bytes 7 and 8 are the name's length and byte 11 is where it starts. The length has to be
    // that of the new text in code page 932, not the 3 the file came with.
    QCOMPARE(saved.mid(7, 2), leWords({int(edited.size())}));
    QCOMPARE(saved.mid(11, edited.size()), edited);
}

void TestFileCommands::saveIntoAReadOnlyFolder_data()
{
    QTest::addColumn<bool>("viaSaveAs");
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("save: a file the user may write") << false << true;
    QTest::newRow("save as: a new file") << true << false;
    QTest::newRow("save as: over a file the user may write") << true << true;
}

// The file may be written, the folder not: saving replaces the file through
// a new one in the folder, so the folder is what refuses, and is named.
void TestFileCommands::saveIntoAReadOnlyFolder()
{
    QFETCH(bool, viaSaveAs);
    QFETCH(bool, fileThere);
    const QString folder = dir_->filePath("ro");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/old.qrw";
    if (fileThere) {
        writeAll(path, kOldDesign);
        // Mode 0666 lets the second user write the file itself, so that a refusal can be due to
        // the folder alone.
        QCOMPARE(chmod(QFile::encodeName(path).constData(), 0666), 0);
    }
    // Mode 0555 lets everyone list and enter the folder but make nothing in it. It is set last,
    // after the file has been written.
    QCOMPARE(chmod(QFile::encodeName(folder).constData(), 0555), 0);
    QVERIFY(searchableByAll(dir_->path()));
    putSteps({kHackle});
    activeDesign()->lblFILENAME->setText(path);
    answer_ = path;
    {
        // The other user lives for this block only, so the checks after it read the folder as the
        // first user again.
        OtherUser user;
        if (!user.ok())
            QSKIP(qPrintable(user.whyNot()));
        menuItem(viaSaveAs ? kSaveAs : kSave)->trigger();
    }
    QCOMPARE(int(shown_.size()), 1);
    QCOMPARE(shown_[0].text, QStringLiteral("ﾌｧｲﾙを保存できませんでした\n") + path + QStringLiteral("\nﾌｫﾙﾀﾞ「")
                                 + folder + QStringLiteral("」は読み取り専用です\n詳細: ")
                                 + QString::fromLocal8Bit(strerror(EACCES)));
    // readAll gives "<missing>" for a file that is not there, so the row for a new file also
    // checks that none was begun.
    QCOMPARE(readAll(path), fileThere ? kOldDesign : QByteArray("<missing>"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), fileThere ? QStringList{"old.qrw"} : QStringList());
}

void TestFileCommands::shownLinesKeepTheLinesOfAMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a message naming a file that poses as another")
        << QString::fromUtf8("ﾌｧｲﾙが存在しません\n/tmp/a\u202Egpj.qrw") << "ﾌｧｲﾙが存在しません\n/tmp/a\\u202Egpj.qrw";
    // A line feed stays, as it parts the lines of the message, while the carriage return and the
    // escape character become \x0D and \x1B in plain letters.
    QTest::newRow("the line breaks a name holds, besides its own")
        << QString::fromUtf8("ﾌｧｲﾙを保存できませんでした\n/tmp/a\rb\x1b[2J.qrw\n詳細: x")
        << "ﾌｧｲﾙを保存できませんでした\n/tmp/a\\x0Db\\x1B[2J.qrw\n詳細: x";
    QTest::newRow("empty lines stay") << "a\n\nb\n"
                                      << "a\n\nb\n";
}

void TestFileCommands::shownLinesKeepTheLinesOfAMessage()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(shownLines(text), shown);
}

void TestFileCommands::messagesShowPathsAsTheyCannotMislead_data()
{
    QTest::addColumn<QString>("what"); // "missing", "folder" (not a file), "save" (a folder in the way)
    QTest::newRow("a missing file") << "missing";
    QTest::newRow("a folder opened") << "folder";
    QTest::newRow("a save that fails") << "save";
}

// A name made to pose as another ("a\u202Egpj.qrw" reads as "awrq.jpg") or
// holding control characters reaches no message as it is.
void TestFileCommands::messagesShowPathsAsTheyCannotMislead()
{
    QFETCH(QString, what);
#ifdef Q_OS_WIN
    // No Windows file name holds a control character.
    const QString name = QString::fromUtf8("a\u202Egpj.qrw");
    const QString shown = dir_->path() + QStringLiteral("/a\\u202Egpj.qrw");
#else
    const QString name = QString::fromUtf8("a\u202Egpj\x1b[1m.qrw");
    const QString shown = dir_->path() + QStringLiteral("/a\\u202Egpj\\x1B[1m.qrw");
#endif
    const QString path = dir_->filePath(name);
    if (what != "missing")
        QVERIFY(QDir(dir_->path()).mkdir(name));
    answer_ = path;
    // In the rows "folder" and "save" a folder of this name is in the way, so that opening it is
    // refused and saving onto it fails. Each of the three messages names the path.
    menuItem(what == "save" ? kSaveAs : kOpen)->trigger();
    QCOMPARE(int(shown_.size()), 1);
    const QString text = shown_[0].text;
    // The message is split into lines and one of them must be the written-out path, whole. A path
    // that is merely part of a longer line would not do.
    QVERIFY2(text.split('\n').contains(shown), qPrintable(text));
    QVERIFY(!text.contains(QChar(0x202E)));
    QVERIFY(!text.contains(QChar(0x1b)));
}

void TestFileCommands::commandLineFilesOpenInOrder()
{
    // quobrint a.qrw missing.qrw b.qrw: each file its own window after the
    // start-up's first, in the order given; the missing one only says so.
    const auto save = [this](const char *file, const QString &name, std::initializer_list<STEPREC> steps) {
        // Makes the design's bytes without any window, so that the files exist while the program
        // still has just its first one. A design that cannot be written gives an empty path, which
        // the comparisons below would show.
        DesignData d;
        d.name = name;
        d.steps = steps;
        QByteArray bytes;
        if (!writeDesignBytes(d, bytes))
            return QString();
        writeAll(dir_->filePath(file), bytes);
        return dir_->filePath(file);
    };
    const QString a = save("a.qrw", QStringLiteral("一番"), {kHackle}),
                  b = save("b.qrw", QStringLiteral("二番"), {kBody, kTail});
    const QString missing = dir_->filePath("missing.qrw");
    QStringList files;
    // The first argument is the program's own name and is passed over. The missing file stays in
    // the list: whether a file exists is found out when it is opened.
    QVERIFY(designFilesFromCommandLine({QStringLiteral("quobrint"), a, missing, b}, files));
    QCOMPARE(files, (QStringList{a, missing, b}));
    openDesignFiles(files);

    // The failure is told in one message with a heading of its own, and it does not keep the file
    // after it from being opened.
    QCOMPARE(int(shown_.size()), 1);
    QCOMPARE(shown_[0].text, QStringLiteral("次のﾌｧｲﾙを開けませんでした\n\nﾌｧｲﾙが存在しません\n") + missing);
    // The start-up's untitled design and the two files that could be read; the missing one takes
    // no slot, so b.qrw is in slot 2.
    QCOMPARE(openDesigns(), 3);
    QCOMPARE(DESIGNFORM[0]->Text1->text(), QStringLiteral("無題:0"));
    QCOMPARE(DESIGNFORM[1]->Text1->text(), QStringLiteral("一番"));
    QCOMPARE(DESIGNFORM[1]->lblFILENAME->text(), a);
    QCOMPARE(DESIGNFORM[2]->Text1->text(), QStringLiteral("二番"));
    QCOMPARE(stepListCount(DESIGNFORM[2]), 2);
    QCOMPARE(activeDesign(), DESIGNFORM[2]);

    // A name given relative to the folder the program was started in stays
    // that file after the start-up makes the program's folder current.
    const QString started = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
    // The relative name is made absolute while the arguments are read, against the folder that is
    // current at that moment. The folder is changed back before the comparison to show that the
    // result no longer depends on it.
    QVERIFY(designFilesFromCommandLine({QStringLiteral("quobrint"), QStringLiteral("a.qrw")}, files));
    QVERIFY(QDir::setCurrent(started));
    QCOMPARE(files, QStringList{a});

    // An option the program does not know opens nothing.
    QVERIFY(!designFilesFromCommandLine({QStringLiteral("quobrint"), QStringLiteral("--frobnicate"), a}, files));
}

// Supplies a main with a QApplication, which the widgets need. The moc file is included after it
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestFileCommands)
#include "test_filecommands.moc"
