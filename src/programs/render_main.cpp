// quobrint-render: draws designs into pictures without opening a window.
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/cli/RenderCommand.h"
#include "core/files/AtomicFile.h"

namespace {
// The program speaks for itself in one line; the toolkit's own notes (about
// the session it runs in, say) would only bury that line.
void quietToolkit(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// A thumbnail is the hook and the steps, no text: it needs neither the
// platform's plugin nor the fonts, whose setting up is a fifth of what a
// file manager waits for each design.
bool thumbnailAsked(int argc, char **argv)
{
    // After "--" a file's name, whatever it reads.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        if (std::strcmp(argv[i], "--thumbnail") == 0 || std::strncmp(argv[i], "--thumbnail=", 12) == 0)
            return true;
    return false;
}
} // namespace

int main(int argc, char **argv)
{
    ignoreFileSizeSignal();
    removeTemporariesWhenStopped();
    // Nothing is shown, so no display is needed, whatever the session has.
    qInstallMessageHandler(quietToolkit);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app(thumbnailAsked(argc, argv) ? new QCoreApplication(argc, argv)
                                                                           : new QGuiApplication(argc, argv));
    // Japanese where the user's locale is, English elsewhere.
    QTranslator own, toolkit;
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::Japanese) {
        if (own.load(QLocale(QLocale::Japanese), QStringLiteral("quobrint-render"), QStringLiteral("_"),
                     QStringLiteral(":/i18n")))
            app->installTranslator(&own);
        if (toolkit.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            app->installTranslator(&toolkit);
    }
    return runRenderCommand(QCoreApplication::arguments().mid(1));
}
