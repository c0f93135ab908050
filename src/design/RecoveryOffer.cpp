#include "design/RecoveryOffer.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "app/SharedState.h"
#include "design/Board.h"
#include "design/FOOK.h"
#include "design/FileCommands.h"
#include "design/RecoveryCopies.h"
#include "design/RecoveryKeeper.h"
#include "platform/AtomicFile.h"
#include "platform/LockedFolder.h"
#include "platform/MessageBox.h"

namespace {
enum Answer { Restore, Discard, Later };

// More names than this make the box taller than the screen's use.
constexpr int kNamesListed = 10;
constexpr int kNameLength = 40;

struct LeftDesign {
    std::size_t folder; // index into the folders claimed
    RecoveryCopy copy;
};

int freeSlots()
{
    return int(std::count(SLOTUSED.begin(), SLOTUSED.end(), int16_t(0)));
}

QString shownName(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("(名前なし)");
    return name.size() > kNameLength ? name.left(kNameLength - 1) + QStringLiteral("…") : name;
}

Answer ask(const std::vector<LeftDesign> &left, int free)
{
    QString text = QStringLiteral("前回、保存されていないﾃﾞｻﾞｲﾝが残っています。復元しますか?\n");
    const int count = int(left.size());
    for (int i = 0; i < std::min(count, kNamesListed); ++i)
        text += QStringLiteral("\n・") + shownName(left[std::size_t(i)].copy.design.name);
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
} // namespace

void offerLeftDesigns(RecoveryKeeper &keeper)
{
    std::vector<LockedFolder> folders = claimAbandonedFolders(keeper.root());
    std::vector<LeftDesign> left;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        removeAbandonedTemporaries(folders[i].path());
        for (RecoveryCopy &copy : readRecoveryCopies(folders[i].path()))
            left.push_back({i, std::move(copy)});
    }
    if (left.empty()) {
        // Programs that were killed with nothing unsaved leave only folders.
        for (LockedFolder &folder : folders)
            folder.remove();
        return;
    }

    switch (ask(left, freeSlots())) {
    case Restore: {
        const auto opened = restore(left);
        // An old copy goes only once its design has a new one.
        keeper.writeNow();
        for (const auto &[window, design] : opened)
            if (keeper.isKept(window->slot()))
                removeRecoveryCopy(folders[design->folder].path(), design->copy.slot);
        for (LockedFolder &folder : folders)
            if (readRecoveryCopies(folder.path()).empty())
                folder.remove();
        break;
    }
    case Discard:
        for (LockedFolder &folder : folders)
            folder.remove();
        break;
    case Later:
    default:
        break; // the folders are let go as they are
    }
}
