// Benchmarks of a full brine-cooler selection and a full dry-cooler
// selection on the sample catalogue with the coil library: every candidate,
// header variant and unit count rated, the accepted rows written to
// "H2OAppo" and "ItmAppo". The counters: "ratings", the ratings one
// selection makes; "rating_ms", the time of one selection spent in them (the
// rest is the search's own work, mostly the database's); "rows", the rows of
// "ItmAppo".
//
// Beside them, the distinct ratings of each selection (one per model,
// variant, unit count and mode, as the selection made them) in rotation,
// one per iteration, through iRateModel as the window's search calls it
// (with the headers in memory, as a search holds them): the time of one
// rating as the program makes it, each differing from the one before. With
// the argument 1 the caller marks the upper halves of the vector registers
// in use before every rating, as code compiled for AVX may leave them.
//
// Each reports the processor's mark of the upper halves of the vector
// registers (tests/support/ProcessorState.h) as the process left it before
// its ratings, "caller_upper", and as it was after them, "after_upper": 1
// in use, 0 free, -1 where the processor does not tell. The mark may also
// go while the process waits: some processors drop it for registers that
// hold zeros when the system switches tasks.
//
// Run by hand from the build folder: bench-bin/bench_h2o_selection (it
// works on a copy of the built program folder's catalogue and uses the
// built library through its registry file, or the one TOVIRA_REGISTRY
// names: another build's library, for a comparison); --catalogue-times=5
// runs it on five times the sample catalogue (CatalogueCopy.h).

#include "catalogue/Loaders.h"
#include "catalogue/Records.h"
#include "catalogue/SelectionRecords.h"
#include "selection/H2ORating.h"
#include "selection/H2OSearch.h"
#include "tests/selection/H2ODuties.h"

#include "CatalogueCopy.h"
#include "tests/support/ProcessorState.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <set>
#include <tuple>
#include <vector>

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
    state.counters["caller_upper"] = processor_state::dUpperHalves();
    for (auto _ : state) {
        ratings = 0;
        rows = select(sel, rate);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["after_upper"] = processor_state::dUpperHalves();
    state.counters["ratings"] = double(ratings);
    state.counters["rating_ms"] = std::chrono::duration<double, std::milli>(rating).count() / double(state.iterations());
    state.counters["rows"] = double(rows);
}

// One rating of a selection, as the search asked for it.
template <typename Sel>
struct Asked
{
    StItem item;
    int16 k = 0;
    int16 mode = 0;
    Sel sel;
};

// The distinct ratings a selection asks for, in its order, then each in
// turn through iRateModel, one per iteration.
template <typename Sel, typename Select>
void vRotate(benchmark::State &state, Sel sel, Select select)
{
    const StOpz scam = h2o::aluminium();
    std::vector<Asked<Sel>> asked;
    std::set<std::tuple<QString, int16, int16, int16>> seen;
    select(sel, [&](StItem &item, StRateRes &res, int16 k, int16 mode) {
        if (seen.emplace(item.szCod, item.iNumUnit, k, mode).second)
            asked.push_back({item, k, mode, sel});
        return iRateModel(item, res, k, mode, sel, scam);
    });
    if (asked.empty()) {
        state.SkipWithError("the selection rated nothing");
        return;
    }
    // The headers in memory, as a search holds them while it rates.
    const CColCache headers;
    // With the argument 1, the upper halves marked in use before each
    // rating (where the processor tells whether they are).
    const bool mark = state.range(0) == 1 && processor_state::bReadable();
    if (mark)
        processor_state::vDirtyUpperHalves();
    std::size_t next = 0;
    StItem item;
    StRateRes res;
    Sel conditions;
    state.counters["caller_upper"] = processor_state::dUpperHalves();
    for (auto _ : state) {
        const Asked<Sel> &a = asked[next];
        item = a.item;
        conditions = a.sel;
        vResetRateRes(res);
        if (mark)
            processor_state::vDirtyUpperHalves();
        benchmark::DoNotOptimize(iRateModel(item, res, a.k, a.mode, conditions, scam));
        next = next + 1 == asked.size() ? 0 : next + 1;
    }
    state.counters["after_upper"] = processor_state::dUpperHalves();
    state.counters["ratings"] = double(asked.size());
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

void BM_BrineRatings(benchmark::State &state)
{
    vRotate(state, h2o::brineDuty(), [](const StSelBrine &s, const RateModelFn &r) {
        return lSelectBrine(s, {}, kModeCatalogue, r);
    });
}
BENCHMARK(BM_BrineRatings)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DryRatings(benchmark::State &state)
{
    vRotate(state, h2o::dryDuty(), [](const StSelDryCo &s, const RateModelFn &r) { return lSelectDry(s, kModeCatalogue, r); });
}
BENCHMARK(BM_DryRatings)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return iRunOnCatalogueCopy(argc, argv, true);
}
