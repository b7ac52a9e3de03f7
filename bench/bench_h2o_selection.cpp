// Benchmark of a full brine-cooler selection and a full dry-cooler selection
// on the sample catalogue with the coil library: every candidate, header
// variant and unit count rated, the accepted rows written to "H2OAppo" and
// "ItmAppo". The counter "ratings" is the number of ratings one selection
// makes. Run by hand from the build folder: bench-bin/bench_h2o_selection
// (it works on a copy of the built program folder's catalogue and uses the
// built library through its registry file); --catalogue-times=5 runs it on
// five times the sample catalogue (CatalogueCopy.h).

#include "catalogue/Records.h"
#include "catalogue/SelectionRecords.h"
#include "selection/H2ORating.h"
#include "selection/H2OSearch.h"
#include "tests/selection/H2ODuties.h"

#include "CatalogueCopy.h"

#include <benchmark/benchmark.h>

namespace {

template <typename Sel, typename Select>
void vRun(benchmark::State &state, Sel sel, Select select)
{
    const StOpz scam = h2o::aluminium();
    long ratings = 0;
    auto rate = [&](StItem &item, StRateRes &res, int16 k, int16 mode) {
        ++ratings;
        return iRateModel(item, res, k, mode, sel, scam);
    };
    long rows = 0;
    for (auto _ : state) {
        ratings = 0;
        rows = select(sel, rate);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["ratings"] = double(ratings);
    state.counters["rows"] = double(rows);
}

void BM_BrineSelection(benchmark::State &state)
{
    vRun(state, h2o::brineDuty(), [](const StSelBrine &s, const RateModelFn &r) {
        return lSelectBrine(s, {}, kModeCatalogue, r);
    });
}
BENCHMARK(BM_BrineSelection)->Unit(benchmark::kMillisecond);

void BM_DrySelection(benchmark::State &state)
{
    vRun(state, h2o::dryDuty(), [](const StSelDryCo &s, const RateModelFn &r) { return lSelectDry(s, kModeCatalogue, r); });
}
BENCHMARK(BM_DrySelection)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return iRunOnCatalogueCopy(argc, argv, true);
}
