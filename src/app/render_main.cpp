// quobrint-render: paints a design file's board into an SVG or PNG file
// without opening a window.
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "design/DesignFile.h"
#include "design/Export.h"
#include "platform/AtomicFile.h"

namespace {

const char kUsage[] = "usage: quobrint-render DESIGN.qrw OUT.svg | OUT.png [--scale 1|2|4]\n";

int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

// The program speaks for itself in one line; the toolkit's own notes (about
// the session it runs in, say) would only bury that line.
void quietToolkit(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

int failure(const QString &message)
{
    std::fprintf(stderr, "quobrint-render: %s\n", message.toLocal8Bit().constData());
    return 1;
}

struct Arguments {
    QString design, output;
    int scale = 0; // 0: not given
};

// Returns false on arguments that do not form a command.
bool parse(const QStringList &args, Arguments &out)
{
    QStringList positional;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        QString scaleText;
        if (a == QLatin1String("--scale")) {
            if (++i >= args.size())
                return false;
            scaleText = args[i];
        } else if (a.startsWith(QLatin1String("--scale="))) {
            scaleText = a.mid(8);
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            return false;
        } else {
            positional << a;
            continue;
        }
        if (out.scale != 0 || (scaleText != QLatin1String("1") && scaleText != QLatin1String("2")
                               && scaleText != QLatin1String("4")))
            return false;
        out.scale = scaleText.toInt();
    }
    if (positional.size() != 2)
        return false;
    out.design = positional[0];
    out.output = positional[1];
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    ignoreFileSizeSignal();
    // Arguments and the design are checked before the toolkit starts, so that
    // a refusal prints its one line and nothing else.
    QStringList argList;
    for (int i = 0; i < argc; ++i)
        argList << QString::fromLocal8Bit(argv[i]);
    if (argList.size() == 2 && (argList[1] == QLatin1String("--help") || argList[1] == QLatin1String("-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argList.size() == 2 && argList[1] == QLatin1String("--version")) {
        std::fputs("quobrint-render " QUOBRINT_VERSION "\n", stdout);
        return 0;
    }
    Arguments args;
    if (!parse(argList, args))
        return usage();
    const QString suffix = QFileInfo(args.output).suffix().toLower();
    const bool svg = suffix == QLatin1String("svg");
    if (!svg && suffix != QLatin1String("png"))
        return usage();
    if (svg && args.scale != 0)
        return usage();

    const QFileInfo input(args.design);
    if (!input.exists())
        return failure(args.design + QStringLiteral(": no such file"));
    if (!input.isFile())
        return failure(args.design + QStringLiteral(": not a file"));
    DesignData design;
    FileFailure unread;
    switch (readDesignFile(args.design, design, &unread)) {
    case DesignFileError::None:
        break;
    case DesignFileError::CannotRead:
        return failure(args.design + QStringLiteral(": cannot be read: ") + unread.detail());
    case DesignFileError::NotPlainFile:
        return failure(args.design + QStringLiteral(": not a file"));
    case DesignFileError::TooManyRecords:
        return failure(args.design + QStringLiteral(": holds more steps than a design can"));
    default:
        return failure(args.design + QStringLiteral(": not a Quobrint design file"));
    }

    // Nothing is shown, so no display is needed.
    qInstallMessageHandler(quietToolkit);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString why;
    const bool failed = svg ? exportSvg(args.output, design, &why)
                            : exportPng(args.output, design, args.scale == 0 ? 1 : args.scale, &why);
    // The reason and the system's text, on the one line the program speaks.
    if (failed)
        return failure(QStringLiteral("cannot write ") + args.output + QStringLiteral(": ")
                       + why.replace(QLatin1Char('\n'), QStringLiteral("; ")));
    return 0;
}
