/*
 * Sorts a command line into design files to open or a request that is answered on the console. The
 * arguments are first parsed without any application object; only when help, the version or an
 * error message has to be printed is a core application made, its translators installed and the
 * parser described a second time in the user's language. The caller learns from the result whether
 * to go on, and otherwise which exit code to end with.
 */
#include "ui/app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

#include "core/base/ShownText.h"

namespace {
// Looked up at the moment of the call, so text fetched before a translator is installed stays in
// English.
QString tr(const char *text) { return QCoreApplication::translate("CommandLine", text); }

// What the toolkit reads from a command line itself, with and without a value.
const char *const kToolkitValues[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                      "geometry", "qwindowtitle", "title", "qwindowicon", "icon", "display", "name",
                                      "session", "style", "stylesheet", "qmljsdebugger"};
const char *const kToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

// Kept beside the parser because the same option objects are needed later to ask whether they were
// set.
struct Options {
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{QStringList{QStringLiteral("v"), QStringLiteral("version")}};
};

// The descriptions are set before addOption, because the parser stores its own copy of each
// option.
void describe(QCommandLineParser &parser, Options &options)
{
    // Single-dash words are the toolkit's long options, as it reads them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(tr("Quobrint: plan artificial fishing flies on a hook."));
    options.help.setDescription(tr("Show this help and exit."));
    options.version.setDescription(tr("Show the program's version and exit."));
    parser.addOption(options.help);
    parser.addOption(options.version);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 tr("Design files (.qrw) to open, each in a design window of its own."),
                                 QStringLiteral("[FILE...]"));
    // Registered so that parsing does not reject them as unknown. Those with a value must be
    // declared so, or the value would count as a file: in "-style fusion a.qrw" only a.qrw is
    // positional.
    for (const char *name : kToolkitValues) {
        QCommandLineOption o(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char *name : kToolkitFlags) {
        QCommandLineOption o(QString::fromLatin1(name));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
}

void print(std::FILE *stream, const QString &text) { std::fputs(text.toLocal8Bit().constData(), stream); }
} // namespace

bool designFilesFromCommandLine(const QStringList &arguments, QStringList &files, QString *error)
{
    QCommandLineParser parser;
    Options options;
    describe(parser, options);
    // The first argument is taken for the program's name and is not parsed. On failure the list in
    // files is left as it was.
    if (!parser.parse(arguments)) {
        if (error)
            *error = parser.errorText();
        return false;
    }
    files.clear();
    // Made absolute against the current directory, so a later change of directory does not matter;
    // an empty name stays empty.
    for (const QString &file : parser.positionalArguments())
        files << (file.isEmpty() ? file : QFileInfo(file).absoluteFilePath());
    return true;
}

// Returns true when the program should go on and open the files, false when it should end with
// exitCode.
bool readCommandLine(int argc, char **argv, QStringList &files, int &exitCode)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    Options options;
    describe(parser, options);
    const bool understood = parser.parse(arguments);
    const bool answer = understood && (parser.isSet(options.help) || parser.isSet(options.version));
    // An ordinary start leaves here, before any application object exists, so the caller is free
    // to create its own.
    if (understood && !answer) {
        exitCode = 0;
        return designFilesFromCommandLine(arguments, files);
    }

    // A core application needs no display; it only speaks the user's language.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quobrint"));
    QTranslator own, toolkit;
    if (QLocale::system().language() == QLocale::Japanese) {
        if (own.load(QLocale(QLocale::Japanese), QStringLiteral("quobrint"), QStringLiteral("_"),
                     QStringLiteral(":/i18n")))
            app.installTranslator(&own);
        if (toolkit.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            app.installTranslator(&toolkit);
    }
    // Described again, now in that language.
    QCommandLineParser told;
    // A fresh parser and options are needed, since the first pair already holds the untranslated
    // descriptions.
    Options shown;
    describe(told, shown);
    told.parse(arguments);
    // A command line that was not understood puts the message and help on stderr with code 2;
    // requested answers go to stdout with code 0. Help wins when the version is asked for as well.
    if (!understood) {
        print(stderr, QStringLiteral("quobrint: ") + shownText(told.errorText()) + QStringLiteral("\n\n") +
                          told.helpText());
        exitCode = 2;
    } else if (told.isSet(shown.help)) {
        print(stdout, told.helpText());
        exitCode = 0;
    } else {
        print(stdout, QStringLiteral("quobrint " QUOBRINT_VERSION "\n"));
        exitCode = 0;
    }
    return false;
}
