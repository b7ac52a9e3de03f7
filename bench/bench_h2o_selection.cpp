// Benchmark of a full brine-cooler selection and a full dry-cooler selection
// on the sample catalogue with the coil library: every candidate, header
// variant and unit count rated, the accepted rows written to "H2OAppo" and
// "ItmAppo". The counter "ratings" is the number of ratings one selection
// makes. Run by hand from the build folder: bench-bin/bench_h2o_selection
// (it works on a copy of the built program folder's catalogue and uses the
// built library through its registry file).

#include "catalogue/Records.h"
#include "catalogue/SelectionRecords.h"
#include "foundation/Config.h"
#include "foundation/Database.h"
#include "platform/AppFolder.h"
#include "selection/H2ORating.h"
#include "selection/H2OSearch.h"
#include "tests/selection/H2ODuties.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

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
    QCoreApplication app(argc, argv);
    const QString built = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).absolutePath();
    QTemporaryDir copy;
    for (const char *f : {"Tovira32.CFG", "Tovira.db", "Dictio.db"})
        if (!QFile::copy(built + QLatin1Char('/') + QLatin1String(f), copy.filePath(QLatin1String(f))))
            return 1;
    vSetAppFolder(copy.path());
    QDir::setCurrent(copy.path());
    // The built library, through the built folder's registry file.
    setenv("TOVIRA_REGISTRY", (built + QStringLiteral("/Components.reg")).toUtf8().constData(), 1);
    if (!goConfig().Init() || !goDatabase().OpenConnection(QStringLiteral("TOVIRA")))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    goDatabase().vReleaseAll();
    return 0;
}
