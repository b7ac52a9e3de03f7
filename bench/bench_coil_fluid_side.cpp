// Benchmarks of the fluid-side work that every pass of the capacity
// iteration does: the fluid side of a water coil (with the fluid evaluated
// at its mean temperature) and the coil and header pressure drop, with a
// given header and with the header chosen by diameter (its pipes read once
// per connection). Run by hand from the build folder:
// bench-bin/bench_coil_fluid_side (it reads the built program folder's
// data/Brumo.db, read-only).

#include "coillib/engine/FluidSide.h"
#include "coillib/engine/HeaderDrop.h"
#include "coillib/model/Calcoli.h"
#include "coillib/model/Database.h"
#include "coillib/model/Globals.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

namespace {

using namespace brumo;

// A brine cooler's coil in a pass: 16 circuits of 3/8" tube, water 7 -> 12 °C.
RefPtr<Calcoli> waterCoil(uint8_t headerRule)
{
    RefPtr<Calcoli> calc = Calcoli::create();
    auto fluid = calc->Refrig();
    fluid->set_Posrefr("01");
    fluid->set_tingrfl(7);
    fluid->set_tuscfl(12);
    fluid->set_tempmin(0);
    fluid->set_tempmax(100);
    calc->Tubi()->set_Dit(0.00935);
    calc->Batt()->set_Nalim(16);
    calc->Batt()->set_Ntubi(16);
    calc->Batt()->set_Tariaingr(25);
    calc->Batt()->set_Seldiacoll(headerRule);
    calc->Coll()->set_Dcoll(0.0398);
    calc->set_Ncoll(1);
    calc->set_poscmbbatacqua(0);
    calc->set_resa(30);
    calc->set_leq(9);
    globals().RefrCaricato.clear();
    return calc;
}

void BM_FluidSidePass(benchmark::State &state)
{
    RefPtr<Calcoli> calc = waterCoil(1);
    engine::RatingState rating;
    float capacity = 30.0f;
    for (auto _ : state) {
        calc->set_resa(capacity);
        benchmark::DoNotOptimize(engine::fluidside::calc_latofluido(*calc, rating));
        capacity = capacity < 40.0f ? capacity + 0.01f : 30.0f;
    }
}
BENCHMARK(BM_FluidSidePass);

void headerDrop(benchmark::State &state, uint8_t rule)
{
    RefPtr<Calcoli> calc = waterCoil(rule);
    engine::RatingState rating;
    engine::fluidside::calc_latofluido(*calc, rating);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::calc_dpr(*calc, rating, calc->Batt()->Nalim(), 0.025f, calc->Batt()->Ntubi(),
                                                  calc->Tubi()->Dit(), calc->Denl(), calc->Ul(), calc->Viscl(),
                                                  calc->Refrig()->Portglo()));
    }
}

void BM_HeaderDropGivenHeader(benchmark::State &state) { headerDrop(state, 1); }
BENCHMARK(BM_HeaderDropGivenHeader);

void BM_HeaderDropChosenByDiameter(benchmark::State &state) { headerDrop(state, 2); }
BENCHMARK(BM_HeaderDropChosenByDiameter);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The built program folder lies beside bench-bin/.
    setLibraryFolder(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).absolutePath().toStdString());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
