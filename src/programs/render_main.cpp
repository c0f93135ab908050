// quobrint-render: draws designs into pictures without opening a window.
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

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
} // namespace

int main(int argc, char **argv)
{
    ignoreFileSizeSignal();
    removeTemporariesWhenStopped();
    // Nothing is shown, so no display is needed, whatever the session has.
    qInstallMessageHandler(quietToolkit);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Japanese where the user's locale is, English elsewhere.
    QTranslator own, toolkit;
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::Japanese) {
        if (own.load(QLocale(QLocale::Japanese), QStringLiteral("quobrint-render"), QStringLiteral("_"),
                     QStringLiteral(":/i18n")))
            app.installTranslator(&own);
        if (toolkit.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            app.installTranslator(&toolkit);
    }
    return runRenderCommand(QCoreApplication::arguments().mid(1));
}
