// Benchmark of a full brine-cooler selection and a full dry-cooler selection
// on the sample catalogue with the coil library: every candidate, header
// variant and unit count rated, the accepted rows written to "H2OAppo" and
// "ItmAppo". The counters: "ratings", the ratings one selection makes;
// "rating_ms", the time of one selection spent in them (the rest is the
// search's own work, mostly the database's); "rows", the rows of "ItmAppo". Run by hand from the build folder: bench-bin/bench_h2o_selection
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

#include <chrono>

namespace {

template <typename Sel, typename Select>
void vRun(benchmark::State &state, Sel sel, Select select)
{
    const StOpz scam = h2o::aluminium();
    long ratings = 0;
    std::chrono::steady_clock::duration rating{};
    auto rate = [&](StItem &item, StRateRes &res, int16 k, int16 mode) {
        ++ratings;
        const auto start = std::chrono::steady_clock::now();
        const int16 rc = iRateModel(item, res, k, mode, sel, scam);
        rating += std::chrono::steady_clock::now() - start;
        return rc;
    };
    long rows = 0;
    for (auto _ : state) {
        ratings = 0;
        rows = select(sel, rate);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["ratings"] = double(ratings);
    state.counters["rating_ms"] = std::chrono::duration<double, std::milli>(rating).count() / double(state.iterations());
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
