// The benchmarks run inside a Qt application on the offscreen platform, so
// that windows and images behave as they do in the program.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "ChildMeasure.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A measure in a process of its own: the benchmarks' flags are not its.
    if (const char *measure = childMeasureAsked(argc, argv)) {
        QApplication app(argc, argv);
        return runChildMeasure(measure);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
