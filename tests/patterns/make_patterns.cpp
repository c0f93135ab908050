// Makes the templates of data/patterns/ again: each classic pattern drawn on
// a design window's board with the mouse, as a tier draws it, its recipe
// typed into the recipe window, and saved by the program's own command
// under a new name.
// Usage: make_patterns FOLDER
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <cstdio>

#include "patterns/ClassicPatterns.h"
#include "support/Program.h"
#include "support/WindowFixtures.h"
#include "ui/design/ActiveDesign.h"
#include "ui/design/FOOK.h"
#include "ui/platform/CommonDialog.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: make_patterns FOLDER\n", stderr);
        return 2;
    }
    // Absolute: the program makes its own folder the current one.
    const QDir folder(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    if (!folder.exists()) {
        std::fprintf(stderr, "make_patterns: no folder %s\n", argv[1]);
        return 1;
    }
    RunningProgram program;
    for (const ClassicPattern &pattern : classicPatterns()) {
        menuItem(QStringLiteral("新規ﾃﾞｻﾞｲﾝ(&N)"))->trigger();
        FOOK *window = activeDesign();
        QString why;
        if (!window || !drawPattern(window, pattern, &why) || !writeRecipe(window, pattern, &why)) {
            std::fprintf(stderr, "make_patterns: %s: %s\n", pattern.file, qPrintable(why));
            return 1;
        }
        const QString path = folder.filePath(QString::fromLatin1(pattern.file) + QStringLiteral(".qrw"));
        CommonDialog::setHook(
            [path](CommonDialog::Mode, const CommonDialog &) { return std::optional<QString>(path); });
        menuItem(QStringLiteral("名前を付けてﾃﾞｻﾞｲﾝの保存(&A)"))->trigger();
        if (!program.messages.empty()) {
            std::fprintf(stderr, "make_patterns: %s: %s\n", pattern.file, qPrintable(program.messages.back().text));
            return 1;
        }
        window->subWindow()->close();
        // What the event loop does between a user's actions: the closed
        // windows go before the next design window can take their place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
