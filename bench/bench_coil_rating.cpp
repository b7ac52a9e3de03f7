// Benchmarks of complete ratings through the coil library as the program
// makes them: the built library, created by class identifier through the
// built program folder's registry file, each candidate set up the way the
// brine-cooler and dry-cooler windows set one up, through the component
// interface. The library opens its database through Qt's SQL driver as the
// program opens its own, so the process is in the program's state.
//
//   "<coil>"          one reference coil, the same rating again and again
//                     (its rows and its saturation pressures found in memory)
//   "rotation"        the reference coils at eight air inlet temperatures
//                     each, one after the other: every rating differs from
//                     the one before, as a search's do
//   "..., caller's upper halves in use"
//                     the same, the caller marking the upper halves of the
//                     vector registers in use before every rating, as code
//                     compiled for AVX may leave them (where the processor
//                     tells whether they are)
//
// Each reports the processor's mark of those upper halves
// (tests/support/ProcessorState.h) as the caller left it before its
// ratings, "caller_upper", and as its last rating left it, "after_upper":
// 1 in use, 0 free, -1 where the processor does not tell.
//
// Run by hand from the build folder: bench-bin/bench_coil_rating (it reads
// the built program folder's data/Brumo.db, read-only). TOVIRA_REGISTRY
// names another registry file: another build's library, rated by the same
// benchmark, for a comparison.

#include "coillib/interface/BrumoH2OS.h"
#include "platform/component/Client.h"
#include "tests/coillib/ReferenceCoils.h"
#include "tests/support/ProcessorState.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

using brumo::_Calcoli;
using component::RefPtr;

RefPtr<_Calcoli> &library()
{
    static RefPtr<_Calcoli> calc;
    return calc;
}

// The name's end of the benchmarks whose caller marks the upper halves in use.
const char *const kMarked = ", caller's upper halves in use";

// The ratings of the rotation: every reference coil at eight air inlet
// temperatures, half a kelvin apart, taken coil after coil.
std::vector<reference::Coil> rotation()
{
    std::vector<reference::Coil> coils;
    for (int step = 0; step < 8; ++step) {
        for (const reference::Rated &r : reference::ratings()) {
            reference::Coil c = r.coil;
            c.Tariaingr += 0.5f * float(step);
            coils.push_back(c);
        }
    }
    return coils;
}

void single(benchmark::State &state, const reference::Coil &coil, bool markUpper)
{
    _Calcoli &calc = *library();
    reference::setUp(calc, coil);
    if (calc.Calcolo() != 0) { // reads the rows once
        state.SkipWithError("the reference coil does not rate");
        return;
    }
    // Where the processor cannot tell, it may not have the registers either.
    const bool mark = markUpper && processor_state::bReadable();
    if (mark)
        processor_state::vDirtyUpperHalves();
    state.counters["caller_upper"] = processor_state::dUpperHalves();
    for (auto _ : state) {
        reference::setUp(calc, coil);
        if (mark)
            processor_state::vDirtyUpperHalves();
        benchmark::DoNotOptimize(calc.Calcolo());
    }
    state.counters["after_upper"] = processor_state::dUpperHalves();
    state.counters["resa_kW"] = calc.resa();
}

void rotating(benchmark::State &state, bool markUpper)
{
    _Calcoli &calc = *library();
    const std::vector<reference::Coil> coils = rotation();
    for (const reference::Coil &c : coils) {
        reference::setUp(calc, c);
        if (calc.Calcolo() != 0) {
            state.SkipWithError("a rating of the rotation fails");
            return;
        }
    }
    // Where the processor cannot tell, it may not have the registers either.
    const bool mark = markUpper && processor_state::bReadable();
    if (mark)
        processor_state::vDirtyUpperHalves();
    state.counters["caller_upper"] = processor_state::dUpperHalves();
    std::size_t next = 0;
    for (auto _ : state) {
        reference::setUp(calc, coils[next]);
        if (mark)
            processor_state::vDirtyUpperHalves();
        benchmark::DoNotOptimize(calc.Calcolo());
        next = next + 1 == coils.size() ? 0 : next + 1;
    }
    state.counters["after_upper"] = processor_state::dUpperHalves();
    state.counters["ratings"] = double(coils.size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The built program folder lies beside bench-bin/.
    const std::string built =
        QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).absolutePath().toStdString();
    const char *other = std::getenv("TOVIRA_REGISTRY");
    const std::string registry = other && *other ? std::string(other) : built + "/Components.reg";
    try {
        library() = component::createInstance<_Calcoli>(brumo::CLSID_Calcoli, registry);
    } catch (const component::ComponentError &e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    benchmark::AddCustomContext("library", registry);
    benchmark::AddCustomContext("upper_halves_in_use", processor_state::szUpperHalves());
    for (const bool markUpper : {false, true}) {
        const std::string marked = markUpper ? kMarked : "";
        for (const reference::Rated &r : reference::ratings())
            benchmark::RegisterBenchmark((r.coil.name + marked).c_str(),
                                         [&r, markUpper](benchmark::State &s) { single(s, r.coil, markUpper); });
        benchmark::RegisterBenchmark(("rotation" + marked).c_str(), [markUpper](benchmark::State &s) { rotating(s, markUpper); });
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    library().reset();
    return 0;
}
