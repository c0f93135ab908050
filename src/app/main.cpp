/*
 * Starts the program: QApplication must exist before font and icon are set, and shutdownProgram
 * follows the event loop.
 */
#include <QApplication>

#include "app/Main.h"
#include "platform/Fonts.h"
#include "platform/Icons.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installFontSubstitutes();
    app.setFont(layoutFont("ＭＳ Ｐゴシック", 9));
    app.setWindowIcon(programIcon("vice"));
    Main();
    const int result = app.exec();
    shutdownProgram();
    return result;
}
