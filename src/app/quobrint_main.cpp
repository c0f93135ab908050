/*
 * Prepares the toolkit's language, fonts and icon, lets Main() build the windows, then runs the
 * event loop and tears the windows down when it ends.
 */
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/Main.h"
#include "platform/AtomicFile.h"
#include "platform/Fonts.h"
#include "platform/Icons.h"

int main(int argc, char **argv)
{
    ignoreFileSizeSignal();
    QApplication app(argc, argv);
    // The toolkit's own dialogs (file dialog, its overwrite question) speak
    // the program's language.
    QTranslator toolkitJapanese;
    // If no translation loads, startup goes on and those dialogs keep the toolkit's own language.
    if (toolkitJapanese.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&toolkitJapanese);
    installFontSubstitutes();
    app.setFont(layoutFont("ＭＳ Ｐゴシック", 9));
    app.setWindowIcon(programIcon("vice"));
    Main();
    const int result = app.exec();
    // Must run while app still exists, because widgets may not outlive the QApplication.
    shutdownProgram();
    return result;
}
