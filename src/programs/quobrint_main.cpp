#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ui/app/CommandLine.h"
#include "ui/app/HandOver.h"
#include "ui/app/Main.h"
#include "ui/design/FileCommands.h"
#include "core/files/AtomicFile.h"
#include "core/base/Fonts.h"
#include "ui/platform/HandOverName.h"
#include "ui/platform/Icons.h"
#include "ui/platform/Look.h"

int main(int argc, char **argv)
{
    ignoreFileSizeSignal();
    // Read before the window system is opened: the answers need no display.
    int exitCode = 0;
    QStringList files;
    if (!readCommandLine(argc, argv, files, exitCode))
        return exitCode;
    QApplication app(argc, argv);
    // A program already running for this user on this display takes the
    // files and comes to the front; this start then has nothing left to do.
    // Starts in the same instant take turns: the first listens from before
    // its first window, and the others hand it their files.
    const QString socketName = handOverSocketName();
    HandOverTurn turn(socketName, 10000);
    if (handToRunningProgram(socketName, files))
        return 0;
    // What later starts hand in waits until start-up (and its question
    // about recovery copies) is over.
    HandOverServer handOver(socketName);
    turn.release();
    // The desktop entry, icon and metainfo all go by this one name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quobrint.Quobrint"));
    // The toolkit's own dialogs (file dialog, its overwrite question) speak
    // the program's language.
    QTranslator toolkitJapanese;
    if (toolkitJapanese.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&toolkitJapanese);
    useProgramLook();
    installFontSubstitutes();
    loadFallbackFonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    app.setFont(layoutFont("ＭＳ Ｐゴシック", 9));
    app.setWindowIcon(programIcon("vice"));
    Main();
    // Files given to the program open after the start-up's own first window,
    // then those later starts handed in meanwhile, and later ones as they come.
    openGivenFiles(files);
    handOver.deliverTo(takeHandedFiles);
    const int result = app.exec();
    shutdownProgram();
    return result;
}
