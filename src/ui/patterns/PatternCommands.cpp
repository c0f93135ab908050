/*
 * Carries out the menu entries for a new design from a template and for the pattern book, and
 * keeps the book's folder in the settings file. The book gets the program's commands as functions
 * when it is made, and a folder chosen in it comes back through one of them to be saved. Later
 * clicks refresh that same window.
 */
#include "ui/patterns/PatternCommands.h"

#include <QDesktopServices>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

#include "core/files/DataFiles.h"
#include "core/files/PrivateProfile.h"
#include "ui/design/FileCommands.h"
#include "ui/design/OpenDesigns.h"
#include "ui/patterns/PatternBook.h"
#include "ui/patterns/TemplateChooser.h"
#include "ui/platform/FolderDialog.h"
#include "ui/platform/MainFormAccess.h"
#include "ui/state/Settings.h"

namespace {
const QString kSection = QStringLiteral("PatternBook");
const QString kFolderKey = QStringLiteral("Folder");
// Room for the longest path the system allows.
constexpr int kWholePath = 4097;

// Turns null by itself once the book is destroyed, so the next click makes a new one.
QPointer<PatternBook> g_book;
QString g_templatesForTests;
} // namespace

QString templatesFolder()
{
    return g_templatesForTests.isEmpty() ? programDataFolder(QStringLiteral("patterns")) : g_templatesForTests;
}

void setTemplatesFolderForTests(const QString &folder) { g_templatesForTests = folder; }

QString patternBookFolder()
{
    // An empty value means none was chosen; the fallback is not written back.
    const QString kept = ProfileFile(kSettingsFile).get(kSection, kFolderKey, QString(), kWholePath);
    if (!kept.isEmpty())
        return kept;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// A folder that would not read back unchanged is not stored, and the earlier one stays. The
// longest path accepted has 4096 characters.
void setPatternBookFolder(const QString &folder)
{
    // The settings file keeps a value on one line, trimmed.
    if (folder.isEmpty() || folder != folder.trimmed() || folder.contains(QLatin1Char('\n'))
        || folder.contains(QLatin1Char('\r')) || folder.size() >= kWholePath)
        return;
    ProfileFile profile(kSettingsFile);
    profile.set(kSection, kFolderKey, folder);
    profile.save();
}

// The file is opened only when no window could be brought to the front.
bool openFromBook(const QString &path) { return bringDesignToFront(path) || openDesignFile(path); }

void NEWTEMPLATE_W_Click()
{
    if (const std::optional<QString> chosen = chooseTemplate(templatesFolder(), mainFormWidget()))
        openDesignCopy(*chosen);
}

void BOOK_W_Click()
{
    if (!g_book) {
        PatternBook::Commands commands;
        commands.open = openFromBook;
        commands.openCopy = openDesignCopy;
        commands.chooseFolder = [](const QString &start) {
            // g_book is read when this is called, as it is still null here.
            return chooseFolder(g_book, QStringLiteral("ﾊﾟﾀｰﾝ帳のﾌｫﾙﾀﾞ"), start);
        };
        commands.folderChosen = setPatternBookFolder;
        commands.showFolder = [](const QString &folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
        g_book = new PatternBook(templatesFolder(), patternBookFolder(), std::move(commands), mainFormWidget());
    } else {
        g_book->refresh();
    }
    g_book->show();
    g_book->raise();
    g_book->activateWindow();
}
