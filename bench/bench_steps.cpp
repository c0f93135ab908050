// Appending steps: the per-step cost must not grow with the design's size.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "ui/state/SharedState.h"

static void BM_AppendSteps(benchmark::State &state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        recordHackles(n);
        benchmark::DoNotOptimize(STEPTABLE.count(0));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AppendSteps)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond);
