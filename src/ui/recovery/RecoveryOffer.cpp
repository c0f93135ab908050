#include "ui/recovery/RecoveryOffer.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ui/state/SharedState.h"
#include "ui/design/BoardProcedures.h"
#include "ui/design/FOOK.h"
#include "ui/design/FileCommands.h"
#include "ui/recovery/RecoveryCopies.h"
#include "ui/recovery/RecoveryKeeper.h"
#include "core/files/AtomicFile.h"
#include "core/files/LockedFolder.h"
#include "ui/platform/MessageBox.h"
#include "core/base/ShownText.h"

namespace {
enum Answer { Restore, Discard, Later };

// More names than this make the box taller than the screen's use.
constexpr int kNamesListed = 10;
constexpr int kNameLength = 40;
constexpr int kPathLength = 60;

struct LeftDesign {
    std::size_t folder; // index into the folders claimed
    RecoveryCopy copy;
};

int freeSlots() { return int(std::count(SLOTUSED.begin(), SLOTUSED.end(), int16_t(0))); }

QString shownName(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("(名前なし)");
    QString shown = shownText(name);
    if (shown.size() <= kNameLength)
        return shown;
    shown.truncate(kNameLength - 1);
    if (shown.back().isHighSurrogate())
        shown.chop(1);
    return shown + QStringLiteral("…");
}

// A long path keeps its end, the file's own name.
QString shownPath(const QString &path)
{
    QString shown = shownText(path);
    if (shown.size() <= kPathLength)
        return shown;
    shown = shown.right(kPathLength - 1);
    if (shown.front().isLowSurrogate())
        shown.remove(0, 1);
    return QStringLiteral("…") + shown;
}

// Where the restored design is saved to, beneath its name: the user sees
// which file Ctrl+S replaces before anything is restored.
QString shownFile(const RecoveryCopy &copy)
{
    if (!copy.path.isEmpty())
        return QStringLiteral("\n　　") + shownPath(copy.path);
    if (!copy.unusablePath.isEmpty())
        return QStringLiteral("\n　　") + shownPath(copy.unusablePath)
               + QStringLiteral("（保存先にできないため使いません）");
    return QString();
}

Answer ask(const std::vector<LeftDesign> &left, int free)
{
    QString text = QStringLiteral("前回、保存されていないﾃﾞｻﾞｲﾝが残っています。復元しますか?\n");
    const int count = int(left.size());
    for (int i = 0; i < std::min(count, kNamesListed); ++i)
        text += QStringLiteral("\n・") + shownName(left[std::size_t(i)].copy.design.name)
                + shownFile(left[std::size_t(i)].copy);
    if (count > kNamesListed)
        text += QStringLiteral("\nほか %1 個").arg(count - kNamesListed);
    if (count > free)
        text += QStringLiteral("\n\n開けるﾃﾞｻﾞｲﾝｳｨﾝﾄﾞｳは %1 個です。残りの %2 個は次回の起動時に復元できます。")
                    .arg(free)
                    .arg(count - free);
    return Answer(MsgQuestion(text, {QStringLiteral("復元"), QStringLiteral("破棄"), QStringLiteral("後で")},
                              MsgStyle::Exclamation));
}

// Opens the copies in windows of their own, as many as the free slots take,
// and gives the ones that were opened.
std::vector<std::pair<FOOK *, const LeftDesign *>> restore(const std::vector<LeftDesign> &left)
{
    std::vector<std::pair<FOOK *, const LeftDesign *>> opened;
    const int free = freeSlots();
    for (const LeftDesign &design : left) {
        if (int(opened.size()) >= free)
            break;
        FOOK *window = openDesignWindow(design.copy.design, design.copy.path);
        if (!window)
            break;
        REDRAWSTEPS(window->canvas());
        // Not yet saved: the question before closing asks, and the keeper
        // copies it anew.
        window->markChanged();
        opened.emplace_back(window, &design);
    }
    return opened;
}

// What this program put in the folder goes, then the folder, when nothing else is in it.
void discard(LockedFolder &folder)
{
    removeRecoveryFiles(folder.folder());
    folder.remove();
}
} // namespace

void offerLeftDesigns(RecoveryKeeper &keeper)
{
    // A root that may not be used is the keeper's to tell; nothing in it is touched.
    if (!keeper.rootFolder().isOpen())
        return;
    std::vector<FolderRefusal> passed;
    std::vector<LockedFolder> folders = claimAbandonedFolders(keeper.rootFolder(), &passed);
    for (const FolderRefusal &entry : passed)
        std::fprintf(stderr, "quobrint: left alone in the recovery folder: %s: %s\n",
                     qPrintable(shownText(entry.folder)), qPrintable(entry.reason));
    std::vector<LeftDesign> left;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        removeAbandonedTemporaries(folders[i].folder());
        for (RecoveryCopy &copy : readRecoveryCopies(folders[i].folder()))
            left.push_back({i, std::move(copy)});
    }
    if (left.empty()) {
        // Programs that were killed with nothing unsaved leave only folders.
        for (LockedFolder &folder : folders)
            discard(folder);
        return;
    }

    switch (ask(left, freeSlots())) {
    case Restore: {
        const auto opened = restore(left);
        // An old copy goes only once its design has a new one.
        keeper.writeNow();
        for (const auto &[window, design] : opened)
            if (keeper.isKept(window->slot()))
                removeRecoveryCopy(folders[design->folder].folder(), design->copy.slot);
        for (LockedFolder &folder : folders)
            if (readRecoveryCopies(folder.folder()).empty())
                discard(folder);
        break;
    }
    case Discard:
        for (LockedFolder &folder : folders)
            discard(folder);
        break;
    case Later:
    default:
        break; // the folders are let go as they are
    }
}
