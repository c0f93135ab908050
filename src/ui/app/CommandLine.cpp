#include "ui/app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

#include "core/base/ShownText.h"

namespace {
void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("Quobrint: plan artificial fishing flies on a hook."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Design files (.qrw) to open, each in a design window of its own."),
                                 QStringLiteral("[FILE...]"));
}

bool asksForInformation(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (std::strcmp(a, "--") == 0)
            return false;
        for (const char *option : {"-h", "--help", "--help-all", "-v", "--version"})
            if (std::strcmp(a, option) == 0)
                return true;
    }
    return false;
}
} // namespace

bool answerInformationRequest(int argc, char **argv, int &exitCode)
{
    if (!asksForInformation(argc, argv))
        return false;
    // A core application needs no display; process() prints and ends the program.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quobrint"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUOBRINT_VERSION));
    QCommandLineParser parser;
    describe(parser);
    parser.process(app);
    exitCode = 0;
    return true;
}

bool designFilesFromCommandLine(const QStringList &arguments, QStringList &files)
{
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "quobrint: %s\n", shownText(parser.errorText()).toLocal8Bit().constData());
        return false;
    }
    files.clear();
    for (const QString &file : parser.positionalArguments())
        files << (file.isEmpty() ? file : QFileInfo(file).absoluteFilePath());
    return true;
}
