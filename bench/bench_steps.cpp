// Appending steps: the per-step cost must not grow with the design's size.
#include <benchmark/benchmark.h>

#include "app/SharedState.h"
#include "design/SlotModel.h"

static void BM_AppendSteps(benchmark::State &state)
{
    const int n = int(state.range(0));
    TOOLNO = 0;
    DRAGX1 = 2400, DRAGY1 = 1200, DRAGX2 = 3000, DRAGY2 = 1800;
    for (auto _ : state) {
        // A fresh table each time: its growth is part of the cost.
        STEPTABLE = StepTable();
        STEPTABLE.reset();
        CURDESIGN = 0;
        for (int i = 0; i < n; ++i)
            ADDSTEP();
        benchmark::DoNotOptimize(STEPTABLE.count(0));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AppendSteps)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond);
