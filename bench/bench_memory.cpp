// Resident memory that one full design (32,767 steps) adds to a shown design
// window: its rows in the step table and its step list, against the step
// data itself. Measured in a process of its own each time: in the
// benchmarks' process the design would take memory that earlier benchmarks
// gave back, and look nearly free.
#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "ChildMeasure.h"
#include "ui/state/SharedState.h"
#include "ui/design/BoardProcedures.h"
#include "ui/design/FOOK.h"
#include "support/ProcessMemory.h"

namespace {
constexpr int kSteps = 32767;
constexpr char kMeasure[] = "full-design-memory";

// The process's resident bytes; -1 where they cannot be read.
double residentBytes()
{
    const long kib = processStatusKiB("VmRSS");
    return kib < 0 ? -1 : double(kib) * 1024;
}

// Runs in the child.
bool fullDesignMemory(ChildFigures &figures, QString &error)
{
    startValues();
    const std::vector<STEPREC> steps = mixedSteps(kSteps);
    // A window shown with its board and empty list, as a new design has it,
    // after a small design of every kind of step: the code that draws and
    // lists steps is read in from the disk the first time it runs, which
    // is no part of a design's memory.
    auto form = std::make_unique<FOOK>();
    form->loadForm();
    form->show();
    for (const std::vector<STEPREC> &design : {mixedSteps(100), std::vector<STEPREC>{}}) {
        loadDesign(design);
        REDRAWSTEPS(form->canvas());
        QApplication::processEvents();
    }
    const double before = residentBytes();

    loadDesign(steps);
    REDRAWSTEPS(form->canvas());
    form->setTopIndex(kSteps - 1); // the list laid out and scrolled to its end
    QApplication::processEvents();
    const double after = residentBytes();

    if (before < 0 || after < 0) {
        error = QStringLiteral("/proc/self/status holds no VmRSS");
        return false;
    }
    if (form->ListCount() != kSteps || form->TopIndex() == 0) {
        error = QStringLiteral("the list holds %1 steps, %2 at its top").arg(form->ListCount()).arg(form->TopIndex());
        return false;
    }
    figures["added_bytes"] = after - before;
    return true;
}
const ChildMeasure registered(kMeasure, fullDesignMemory);
} // namespace

static void BM_Memory_FullDesign(benchmark::State &state)
{
    double added = 0, most = 0;
    for (auto _ : state) {
        ChildFigures figures;
        QString error;
        if (!measureInChild(kMeasure, figures, error)) {
            static std::string message; // kept past the call
            message = error.toStdString();
            state.SkipWithError(message.c_str());
            return;
        }
        added += figures["added_bytes"];
        most = std::max(most, figures["added_bytes"]);
    }
    const double mean = added / double(state.iterations()), stepBytes = double(kSteps) * double(sizeof(STEPREC));
    state.counters["added_bytes"] = mean;
    state.counters["added_most_bytes"] = most;
    state.counters["step_bytes"] = stepBytes;
    state.counters["added_per_step_byte"] = mean / stepBytes;
}
// Each round a fresh process: the figures are the rounds' mean and largest.
BENCHMARK(BM_Memory_FullDesign)->Iterations(5)->Unit(benchmark::kMillisecond);
