// Benchmark of a full unit-cooler selection on the sample catalogue: every
// family and range, every model rated and its temperature difference
// iterated, the accepted rows written to "ItmAppo" (the counter "rows").
// Run by hand from the build folder: bench-bin/bench_aeroe_selection (it
// works on a copy of the built program folder's catalogue;
// --catalogue-times=N makes it N times the sample, CatalogueCopy.h).

#include "CatalogueCopy.h"
#include "catalogue/ScratchTables.h"
#include "selection/AeroeSearch.h"
#include "tests/selection/RefrigerantDuties.h"

namespace {

void BM_AeroeSelezione(benchmark::State &state)
{
    const StSelAeroe sel = duty::chillRoom();
    for (auto _ : state) {
        vClearItmAppo();
        benchmark::DoNotOptimize(bSelezione(sel));
    }
    state.counters["rows"] = double(lItmAppoRows());
}
BENCHMARK(BM_AeroeSelezione)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return iRunOnCatalogueCopy(argc, argv);
}
