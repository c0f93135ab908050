#include "ui/design/FileCommands.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QUndoStack>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <algorithm>
#include <functional>

#include "ui/platform/MainFormAccess.h"
#include "ui/state/SharedState.h"
#include "ui/design/ActiveDesign.h"
#include "ui/design/BoardProcedures.h"
#include "ui/design/DesignChanges.h"
#include "ui/design/EditCommands.h"
#include "core/carrier/DesignCarrier.h"
#include "core/design/DesignFile.h"
#include "ui/design/FOOK.h"
#include "ui/design/OpenDesigns.h"
#include "ui/design/RedrawProgress.h"
#include "ui/design/RecentFiles.h"
#include "ui/design/SlotModel.h"
#include "core/files/AtomicFile.h"
#include "core/files/CodePage.h"
#include "ui/platform/CommonDialog.h"
#include "ui/design/SuggestedName.h"
#include "core/files/FileFailure.h"
#include "ui/platform/MessageBox.h"

namespace {
std::function<void(FOOK &)> g_followNew;

// A slot's window, made on the slot's first use and kept: its activation
// and closing are the slot model's to follow, its unsaved work whoever
// follows new windows (the recovery copies).
FOOK *makeWindow()
{
    auto *form = new FOOK;
    QObject::connect(form, &FOOK::activated, form, [](int slot) { designActivated(slot); });
    QObject::connect(form, &FOOK::closing, form, [](int slot) { designClosing(slot); });
    followHistory(*form);
    QObject::connect(form, &FOOK::stepEditAsked, form, [] { STEP_EDIT_Click(); });
    if (g_followNew)
        g_followNew(*form);
    return form;
}
} // namespace

void followNewDesignWindows(std::function<void(FOOK &)> follow) { g_followNew = std::move(follow); }

bool NEWDESIGN()
{
    for (int s = 0; s < SLOTCOUNT; ++s) {
        if (SLOTUSED[std::size_t(s)] != 0)
            continue;
        FOOK *&form = DESIGNFORM[std::size_t(s)];
        if (!form)
            form = makeWindow();
        // A free slot's window is not loaded: naming it loads it first.
        form->loadForm();
        form->Text1->setText(QString::fromUtf8("無題:") + QString::number(s));
        form->showForm();
        form->lblCOUNT->setText(QString::number(s));
        CURDESIGN = int16_t(s);
        STEPTABLE.growTo(0);
        STEPTABLE.setCount(s, 0);
        STEPTABLE.extras(s) = DesignExtras();
        SLOTUSED[std::size_t(s)] = 1;
        return false;
    }
    Beep();
    MsgBox(noFreeSlotText());
    return true;
}

namespace {
const QString kFilter = QStringLiteral("Quobrint DataFile (*.qrw)|*.qrw|すべてのﾌｧｲﾙ (*.*)|*.*");
const QString kOpenTitle = QStringLiteral("ﾃﾞｻﾞｲﾝを開く");
const QString kSaveTitle = QStringLiteral("ﾃﾞｻﾞｲﾝの上書き保存");
const QString kSaveAsTitle = QStringLiteral("名前を付けてﾃﾞｻﾞｲﾝの保存");
const QString kChooseDesign = QStringLiteral("保存するﾃﾞｻﾞｲﾝを選択してください");

void setUpDialog(const QString &title, CommonDialog::Mode mode)
{
    CommonDialog &d = CommonDialog1();
    d.CancelError = true;
    d.Filter = kFilter;
    d.DialogTitle = title;
    d.Flags = 4;
    // A design saved under a name typed bare gets ".qrw" while the design
    // type is chosen, so that the open dialog shows it. The open dialog
    // takes a name as typed.
    d.TypeSuffix = mode == CommonDialog::Mode::Save;
}

QString rightTrimmed(QString s)
{
    while (s.endsWith(' '))
        s.chop(1);
    return s;
}

int16_t whiteOption(const FOOK *fook) { return fook->Option1[0]->isChecked() ? -1 : 0; }

// The live steps of the current design, in order, with their extras.
void takeLiveSteps(DesignData &design)
{
    const DesignExtras &extras = STEPTABLE.extras(CURDESIGN);
    design.extras = extras;
    design.extras.steps.clear();
    const int count = STEPTABLE.count(CURDESIGN);
    for (int row = 1; row <= count && row <= STEPTABLE.lastRow(); ++row) {
        const STEPREC &r = STEPTABLE.at(CURDESIGN, row);
        if (isDeletedKind(r.KIND))
            continue;
        design.steps.push_back(r);
        design.extras.steps.push_back(extras.step(std::size_t(row - 1)));
    }
}
} // namespace

CommonDialog &CommonDialog1()
{
    static CommonDialog dialog;
    return dialog;
}

bool FILESAVE(const QString &SAVEFILENAME, const QString &FOOKNAME, int16_t BACKCOLOR, const QString &failureTitle,
              const std::optional<QByteArray> &nameBytes)
{
    DesignData design;
    design.name = FOOKNAME;
    design.nameBytes = nameBytes;
    design.background = BACKCOLOR == -1 ? 0 : 1;
    takeLiveSteps(design);

    QByteArray bytes;
    DesignFileError e = DesignFileError::None;
    if (!writeDesignBytes(design, bytes, &e)) {
        QString text = designFileErrorText(e);
        QString bad;
        QByteArray unused;
        if (e == DesignFileError::NameNotEncodable && !toCodePage932(FOOKNAME, unused, &bad))
            text += QStringLiteral("\n「") + bad + QStringLiteral("」");
        MsgBox(text, MsgStyle::Critical, failureTitle);
        return false;
    }

    FileFailure why;
    if (!writeFileAtomically(SAVEFILENAME, bytes, &why)) {
        MsgBox(QStringLiteral("ﾌｧｲﾙを保存できませんでした\n") + SAVEFILENAME + QStringLiteral("\n") + why.lines(),
               MsgStyle::Critical, failureTitle);
        return false;
    }
    return true;
}

namespace {
// Why a file did not open: the box an open of that file alone shows, and the
// reason under which a list of several files names it. Both empty when
// nothing is to be told (the user stopped its drawing, or the box of no
// free slot has been shown).
struct Refusal {
    QString box, reason;
};

// FILELOAD's work: a window opened and filled. Returns true on success;
// otherwise refusal says why not. A copy belongs to no file and has never
// been saved.
bool loadDesign(const QString &path, Refusal &refusal, bool asCopy = false)
{
    DesignData design;
    DesignFileError e = DesignFileError::None;
    FileFailure why;
    bool fromPicture = false;
    PictureProblem picture = PictureProblem::None;
    const bool read = readDesignFile(path, design, &e, &why, &fromPicture, &picture);
    if (e == DesignFileError::CannotRead || e == DesignFileError::NotPlainFile) {
        refusal.box = designFileErrorText(e) + QLatin1Char('\n') + path + QLatin1Char('\n') + why.lines();
        refusal.reason = designFileErrorText(e) + QLatin1Char('\n') + why.reason();
        return false;
    }
    if (!read) {
        // A picture refused says why beneath the refusal.
        const QString reason = pictureProblemText(picture);
        refusal.box = refusal.reason = designFileErrorText(e)
                                       + (reason.isEmpty() ? QString() : QLatin1Char('\n') + reason);
        return false;
    }

    // A picture holds the design but is no design file: saving asks for one,
    // and never writes a design's bytes over the picture.
    FOOK *fook = openDesignWindow(design, fromPicture || asCopy ? QString() : path);
    if (!fook)
        return false;
    if (!asCopy)
        fook->markUnchanged();
    return true;
}

// The open command's work on one file: a design window opened. Returns true
// on success; otherwise refusal says why not.
bool openOne(const QString &path, Refusal &refusal, bool asCopy = false)
{
    // Folders, pipes and devices are there: reading them says what they are;
    // so does a folder on the way that may not be searched.
    if (nothingAt(path)) {
        refusal.reason = QStringLiteral("ﾌｧｲﾙが存在しません");
        refusal.box = refusal.reason + QLatin1Char('\n') + path;
        return false;
    }
    clearRedrawStopped();
    if (!loadDesign(path, refusal, asCopy))
        return false;
    FOOK *fook = activeDesign();
    if (fook && !redrawStopped())
        REDRAWSTEPS(fook->canvas());
    // Its drawing stopped by the user (a file too large to draw at once),
    // the open opens nothing.
    if (fook && redrawStopped()) {
        if (QMdiSubWindow *sub = fook->subWindow())
            sub->close();
        else
            fook->close();
        return false;
    }
    if (!asCopy)
        rememberRecentFile(path);
    return true;
}

// A list of many files names at most so many of them.
constexpr int kListedFiles = 25;

// One box for the files of a batch that did not open, grouped by reason in
// the order the reasons came.
QString refusedList(const std::vector<std::pair<QString, QStringList>> &refused)
{
    QString text = QStringLiteral("次のﾌｧｲﾙを開けませんでした");
    int listed = 0, left = 0;
    for (const auto &[reason, files] : refused) {
        if (listed < kListedFiles)
            text += QStringLiteral("\n\n") + reason;
        for (const QString &file : files) {
            if (listed < kListedFiles) {
                text += QLatin1Char('\n') + file;
                ++listed;
            } else {
                ++left;
            }
        }
    }
    if (left > 0)
        text += QStringLiteral("\n\nほか %1 個のﾌｧｲﾙ").arg(left);
    return text;
}

// Shows the refusal's box, when it has one.
void tell(const Refusal &refusal)
{
    if (!refusal.box.isEmpty())
        MsgBox(refusal.box);
}
} // namespace

bool FILELOAD(const QString &LOADFILENAME)
{
    Refusal refusal;
    if (loadDesign(LOADFILENAME, refusal))
        return false;
    tell(refusal);
    return true;
}

FOOK *openDesignWindow(const DesignData &design, const QString &path)
{
    if (NEWDESIGN())
        return nullptr;
    FOOK *fook = DESIGNFORM[CURDESIGN];
    fook->Text1->setText(design.name);
    // After the name: a change of the name box lets the bytes go.
    if (design.nameBytes)
        fook->keepNameBytes(*design.nameBytes);
    fook->lblFILENAME->setText(path);

    const int slot = CURDESIGN;
    STEPTABLE.setCount(slot, 0);
    STEPTABLE.appendRows(slot, design.steps, design.extras.steps);
    DesignExtras &extras = STEPTABLE.extras(slot);
    extras.hook = design.extras.hook;
    extras.thread = design.extras.thread;
    extras.notes = design.extras.notes;
    // Black repaints the board and draws the steps through the option's
    // click; white is already selected in every new window.
    fook->Option1[design.background == 1 ? 1 : 0]->setChecked(true);
    return fook;
}

void OPEN_W_Click()
{
    setUpDialog(kOpenTitle, CommonDialog::Mode::Open);
    if (!CommonDialog1().ShowOpen(mainFormWidget()))
        return;
    openDesignFile(CommonDialog1().FileName);
}

bool openDesignFile(const QString &path)
{
    Refusal refusal;
    if (openOne(path, refusal))
        return true;
    tell(refusal);
    return false;
}

bool openDesignCopy(const QString &path)
{
    Refusal refusal;
    if (openOne(path, refusal, true))
        return true;
    tell(refusal);
    return false;
}

void openRecentFile(const QString &path)
{
    if (!openDesignFile(path) && nothingAt(path))
        forgetRecentFile(path);
}

void openDesignFiles(const QStringList &paths)
{
    if (paths.size() == 1) {
        openDesignFile(paths.front());
        return;
    }
    // Each file that does not open is told of in the one box at the end,
    // not in a box of its own, one after another.
    std::vector<std::pair<QString, QStringList>> refused;
    bool noRoom = false;
    for (const QString &path : paths) {
        Refusal refusal;
        if (!freeSlotLeft()) {
            refusal.reason = noFreeSlotText();
            noRoom = true;
        } else if (openOne(path, refusal)) {
            continue;
        }
        if (refusal.reason.isEmpty())
            continue;
        auto group = std::find_if(refused.begin(), refused.end(),
                                  [&](const auto &g) { return g.first == refusal.reason; });
        if (group == refused.end())
            refused.emplace_back(refusal.reason, QStringList{path});
        else
            group->second << path;
    }
    if (refused.empty())
        return;
    if (noRoom)
        Beep();
    MsgBox(refusedList(refused));
}

namespace {
// Slot 0 as start-up left it: no file, no step, nothing ever done in it.
bool untouchedFirstWindow()
{
    const FOOK *fook = DESIGNFORM[0];
    return SLOTUSED[0] == 1 && fook && rightTrimmed(fook->lblFILENAME->text()).isEmpty()
           && STEPTABLE.count(0) == 0 && !fook->isChanged() && fook->history()->count() == 0
           && fook->Text1->text() == QString::fromUtf8("無題:0");
}
} // namespace

void openGivenFiles(const QStringList &paths)
{
    QStringList fresh, open;
    for (const QString &path : paths) {
        if (designWindowOf(path))
            open << path;
        else if (!fresh.contains(path))
            fresh << path;
    }
    // The lowest free slot is the one the next design opens in: freed, the
    // untouched first window is the first file's.
    const bool reuse = !fresh.isEmpty() && untouchedFirstWindow();
    if (reuse)
        SLOTUSED[0] = 0;
    openDesignFiles(fresh);
    // Nothing opened: the first window is back as it was.
    if (reuse && SLOTUSED[0] == 0)
        NEWDESIGN();
    if (fresh.isEmpty() && !open.isEmpty())
        bringDesignToFront(open.back());
}

namespace {
// Writes the window's design to the path; once written, the design is as the
// file holds it and the file is a recent one. Returns true on success.
bool saveWindow(FOOK *fook, const QString &path, const QString &title)
{
    if (!FILESAVE(path, fook->Text1->text(), whiteOption(fook), title, fook->nameBytes()))
        return false;
    fook->markUnchanged();
    rememberRecentFile(path);
    return true;
}
} // namespace

bool OVERSAVE_W_Click()
{
    FOOK *fook = activeDesignOrRefuse(kChooseDesign, kSaveTitle);
    if (!fook)
        return false;
    // A design that has no file yet is saved under a name, as in every editor.
    if (rightTrimmed(fook->lblFILENAME->text()).isEmpty())
        return NAMESAVE_W_Click();
    return saveWindow(fook, fook->lblFILENAME->text(), kSaveTitle);
}

namespace {
// Offered last, and only for a design the first version cannot hold whole.
const QString kOldVersionFilter = QStringLiteral("|旧形式 Quobrint DataFile (*.qrw)|*.qrw");
constexpr int kOldVersionEntry = 3;

// The old version keeps the steps and drops the extras; true when the user
// would rather keep them.
bool keepExtras()
{
    return MsgQuestion(QStringLiteral("旧形式ではﾌｯｸ、ｽﾚｯﾄﾞ、ﾒﾓと素材は保存されません。\n"
                                      "ﾚｼﾋﾟを消して旧形式で保存しますか?"),
                       {QStringLiteral("はい"), QStringLiteral("いいえ")}, MsgStyle::Exclamation, kSaveAsTitle)
           != 0;
}

// One change that can be taken back, as any other.
void dropExtras(FOOK &fook) { fook.record(new ClearRecipe(fook)); }
} // namespace

bool NAMESAVE_W_Click()
{
    FOOK *fook = activeDesignOrRefuse(kChooseDesign, kSaveAsTitle);
    if (!fook)
        return false;
    setUpDialog(kSaveAsTitle, CommonDialog::Mode::Save);
    // Opened beside the design's own file, under its name; a design never
    // saved, in the documents folder.
    CommonDialog1().FileName = suggestedFolderFile(*fook, QStringLiteral(".qrw"));
    const bool extras = hasExtras(windowDesign(*fook));
    if (extras)
        CommonDialog1().Filter += kOldVersionFilter;
    if (!CommonDialog1().ShowSave(mainFormWidget()))
        return false;
    const bool oldVersion = extras && CommonDialog1().FilterIndex == kOldVersionEntry;
    // The next dialog has no such entry.
    if (CommonDialog1().FilterIndex == kOldVersionEntry)
        CommonDialog1().FilterIndex = 1;
    if (oldVersion) {
        if (keepExtras())
            return false;
        dropExtras(*fook);
    }
    const QString path = CommonDialog1().FileName;
    fook->lblFILENAME->setText(path);
    return saveWindow(fook, path, kSaveAsTitle);
}

