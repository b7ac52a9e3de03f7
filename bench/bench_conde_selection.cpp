// Benchmark of a full condenser selection on the sample catalogue: every
// family and range that blows vertically, the number of units, every model
// of each range checked and the accepted rows written to "ItmAppo"; once
// without a sound limit and once with a limit low enough that the noise
// relaxation steps several times per range. Run by hand from the build
// folder: bench-bin/bench_conde_selection (it works on a copy of the built
// program folder's catalogue).

#include "catalogue/Loaders.h"
#include "CatalogueCopy.h"
#include "catalogue/ScratchTables.h"
#include "catalogue/SelectionFormulas.h"
#include "catalogue/SelectionRecords.h"
#include "selection/CondeSearch.h"

namespace {

// 40 kW to reject with 32 degC air and 47 degC condensing, R404A.
StSelConde summerDay(int16 iSonType)
{
    StSelConde sel;
    sel.iCapMode = 2;
    sel.flCapCond = 40;
    sel.flTAir = 32;
    sel.flTCond = 47;
    sel.iAirFlow = 1;
    sel.szRefrig = QStringLiteral("R404A");
    sel.iNumUnit = 1;
    StFre fre;
    fre.szDes = sel.szRefrig;
    iLoadFre(fre);
    sel.flVCo = fre.flVCo;
    sel.flNCo = fre.flNCo;
    sel.iSonType = iSonType;
    if (iSonType == 2) {
        sel.flSonLim = 35;
        sel.flDistance = 10;
        sel.flSonRef = flSonDist(sel.flDistance, sel.flSonLim, 500, 0, false);
    }
    return sel;
}

void BM_CondeSelezione(benchmark::State &state)
{
    StSelConde sel = summerDay(int16(state.range(0)));
    StFre fre;
    fre.szDes = sel.szRefrig;
    iLoadFre(fre);
    const StCondeFactors f = stCondeFactors(sel.flTCond, sel.flTAir, 0, sel.szRefrig, fre.iCalT);
    vCondeRequirement(sel, f);
    for (auto _ : state) {
        vClearItmAppo();
        benchmark::DoNotOptimize(bCondeSelezione(sel, f));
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
