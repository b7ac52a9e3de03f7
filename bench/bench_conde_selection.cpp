// Benchmark of a full condenser selection on the sample catalogue: every
// family and range that blows vertically, the number of units, every model
// of each range checked and the accepted rows written to "ItmAppo" (the
// counter "rows"); once without a sound limit and once with a limit low
// enough that the noise relaxation steps several times per range. Run by
// hand from the build folder: bench-bin/bench_conde_selection (it works on a
// copy of the built program folder's catalogue; --catalogue-times=N makes
// it N times the sample, CatalogueCopy.h).

#include "CatalogueCopy.h"
#include "catalogue/ScratchTables.h"
#include "selection/CondeSearch.h"
#include "tests/selection/RefrigerantDuties.h"

namespace {

void BM_CondeSelezione(benchmark::State &state)
{
    const duty::CondeDuty d = duty::summerDay(int16(state.range(0)));
    for (auto _ : state) {
        vClearItmAppo();
        benchmark::DoNotOptimize(bCondeSelezione(d.sel, d.factors));
    }
    state.counters["rows"] = double(lItmAppoRows());
}
// 0: no sound limit; 2: a sound-pressure limit at 10 m.
BENCHMARK(BM_CondeSelezione)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return iRunOnCatalogueCopy(argc, argv);
}
