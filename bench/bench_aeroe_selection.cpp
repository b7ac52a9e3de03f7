// Benchmark of a full unit-cooler selection on the sample catalogue: every
// family and range, every model rated and its temperature difference
// iterated, the accepted rows written to "ItmAppo". Run by hand from the
// build folder: bench-bin/bench_aeroe_selection (it works on a copy of the
// built program folder's catalogue).

#include "CatalogueCopy.h"
#include "catalogue/ScratchTables.h"
#include "catalogue/SelectionRecords.h"
#include "selection/AeroeSearch.h"

namespace {

StSelAeroe chillRoom()
{
    StSelAeroe sel;
    sel.flTCell = 2;
    sel.flDeltaT = 8;
    sel.flTEvap = -6;
    sel.flCapacity = 9000;
    sel.iMinUnit = 1;
    sel.szRefrig = QStringLiteral("R448A");
    sel.iSpeed = 3;
    sel.flOptFact = 1;
    return sel;
}

void BM_AeroeSelezione(benchmark::State &state)
{
    const StSelAeroe sel = chillRoom();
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
