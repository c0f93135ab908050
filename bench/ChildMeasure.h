#pragma once
// Measures that need a process of their own: memory that earlier benchmarks
// gave back stays with the process, and a later benchmark that takes some
// would look free. The bench program started again with `--child NAME`
// runs only that measure and prints its figures, one "key value" a line.
#include <QString>
#include <map>
#include <string>

using ChildFigures = std::map<std::string, double>;
// Fills the figures, or returns false with the reason.
using ChildMeasureFn = bool (*)(ChildFigures &figures, QString &error);

// Registers a measure under its name (at static initialisation).
struct ChildMeasure {
    ChildMeasure(const char *name, ChildMeasureFn measure);
};

// The measure the program's arguments ask for, or null.
const char *childMeasureAsked(int argc, char **argv);
// In main(), with the application made: runs the measure, prints its
// figures and returns the exit code.
int runChildMeasure(const char *name);

// Starts the bench program again for the measure and reads its figures.
bool measureInChild(const char *name, ChildFigures &figures, QString &error);
