// Benchmark of a full unit-cooler selection on the sample catalogue: every
// family and range, every model rated and its temperature difference
// iterated, the accepted rows written to "ItmAppo". Run by hand from the
// build folder: bench-bin/bench_aeroe_selection (it works on a copy of the
// built program folder's catalogue).

#include "catalogue/ScratchTables.h"
#include "catalogue/SelectionRecords.h"
#include "foundation/Config.h"
#include "foundation/Database.h"
#include "platform/AppFolder.h"
#include "selection/AeroeSearch.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
}
BENCHMARK(BM_AeroeSelezione)->Unit(benchmark::kMillisecond);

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
    if (!goConfig().Init() || !goDatabase().OpenConnection(QStringLiteral("TOVIRA")))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    goDatabase().vReleaseAll();
    return 0;
}
