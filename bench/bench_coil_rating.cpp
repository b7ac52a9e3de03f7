// Benchmarks of one complete rating of the reference coils, set up the way
// the brine-cooler and dry-cooler windows set up a candidate, on a library
// whose database rows have been read once (no query inside the iteration).
// Run by hand from the build folder: bench-bin/bench_coil_rating (it reads
// the built program folder's data/Brumo.db, read-only).

#include "coillib/model/Calcoli.h"
#include "coillib/model/Database.h"
#include "coillib/model/Messages.h"
#include "tests/coillib/ReferenceCoils.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include <cstdlib>
#include <iostream>

namespace {

using namespace brumo;

void rating(benchmark::State &state, const reference::Coil &coil)
{
    RefPtr<Calcoli> calc = Calcoli::create();
    reference::setUp(*calc, coil);
    if (calc->Calcolo() != 0) {   // reads the rows once
        state.SkipWithError("the reference coil does not rate");
        return;
    }
    for (auto _ : state) {
        reference::setUp(*calc, coil);
        benchmark::DoNotOptimize(calc->Calcolo());
    }
    state.counters["resa_kW"] = calc->resa();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The built program folder lies beside bench-bin/.
    setLibraryFolder(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).absolutePath().toStdString());
    setMessageSink([](const std::string &text, int, const std::string &title) {
        std::cerr << title << ": " << text << "\n";
    });
    for (const reference::Rated &r : reference::ratings())
        benchmark::RegisterBenchmark(r.coil.name, [&r](benchmark::State &s) { rating(s, r.coil); });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
