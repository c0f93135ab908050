// Resident memory that one full design (32,767 steps) adds to a shown design
// window: its rows in the step table and its step list, against the step
// data itself.
#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "BenchSupport.h"
#include "app/SharedState.h"
#include "design/Board.h"
#include "design/FOOK.h"

namespace {
constexpr int kSteps = 32767;

double residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}
} // namespace

static void BM_Memory_FullDesign(benchmark::State &state)
{
    startValues();
    const std::vector<STEPREC> steps = mixedSteps(kSteps);
    double added = 0;
    for (auto _ : state) {
        // A fresh window each time, shown, with its board and empty list.
        auto *form = new FOOK;
        form->loadForm();
        form->show();
        QApplication::processEvents();
        loadDesign({});
        REDRAWSTEPS(form->canvas());
        QApplication::processEvents();
        const double before = residentBytes();

        loadDesign(steps);
        REDRAWSTEPS(form->canvas());
        form->setTopIndex(kSteps - 1); // the list laid out and scrolled to its end
        QApplication::processEvents();
        added = residentBytes() - before;

        state.PauseTiming();
        delete form;
        loadDesign({});
        state.ResumeTiming();
    }
    const double stepBytes = double(kSteps) * double(sizeof(STEPREC));
    state.counters["added_bytes"] = added;
    state.counters["step_bytes"] = stepBytes;
    state.counters["added_per_step_byte"] = added / stepBytes;
}
// Once: memory handed back to the allocator is kept by the process and would
// make later rounds look free.
BENCHMARK(BM_Memory_FullDesign)->Iterations(1)->Unit(benchmark::kMillisecond);
