/*
 * Keeps a table of named measures and runs one in a second process of the same program, passing
 * the figures back as text on standard output. The parent's measureInChild supplies the arguments
 * that childMeasureAsked recognises, and runChildMeasure's exit code tells it whether to read the
 * output.
 */
#include "ChildMeasure.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>
#include <cstring>

namespace {
constexpr char kFlag[] = "--child";

// A function-local static exists from its first use, so measures can register during static
// initialisation whatever the order of the source files.
std::map<std::string, ChildMeasureFn> &measures()
{
    static std::map<std::string, ChildMeasureFn> all;
    return all;
}
} // namespace

ChildMeasure::ChildMeasure(const char *name, ChildMeasureFn measure) { measures()[name] = measure; }

const char *childMeasureAsked(int argc, char **argv)
{
    return argc == 3 && std::strcmp(argv[1], kFlag) == 0 ? argv[2] : nullptr;
}

int runChildMeasure(const char *name)
{
    const auto found = measures().find(name);
    if (found == measures().end()) {
        std::fprintf(stderr, "no child measure named %s\n", name);
        return 2;
    }
    ChildFigures figures;
    QString error;
    if (!found->second(figures, error)) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(error));
        return 1;
    }
    // Seventeen significant digits let a double survive the trip through text unchanged.
    for (const auto &[key, value] : figures)
        std::printf("%s %.17g\n", key.c_str(), value);
    return 0;
}

bool measureInChild(const char *name, ChildFigures &figures, QString &error)
{
    QProcess child;
    // Messages go straight to the parent's error stream and cannot mix with the figures.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kFlag), QString::fromUtf8(name)});
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        error = QStringLiteral("the child measure %1 failed: %2 (exit code %3)")
                    .arg(QString::fromUtf8(name), child.errorString())
                    .arg(child.exitCode());
        return false;
    }
    figures.clear();
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        // Lines that are not exactly a key and a number are skipped, so a key must contain no
        // space.
        const QList<QByteArray> parts = line.trimmed().split(' ');
        bool ok = false;
        const double value = parts.size() == 2 ? parts[1].toDouble(&ok) : 0;
        if (ok)
            figures[parts[0].toStdString()] = value;
    }
    if (figures.empty()) {
        error = QStringLiteral("the child measure %1 printed no figures").arg(QString::fromUtf8(name));
        return false;
    }
    return true;
}
