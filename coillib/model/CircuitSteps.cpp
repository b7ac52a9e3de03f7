#include "coillib/model/CircuitSteps.h"

#include "coillib/model/Calcoli.h"
#include "coillib/model/Failure.h"
#include "coillib/model/Globals.h"
#include "coillib/model/Psychrometrics.h"

#include <cmath>

namespace brumo::circuits {

namespace {

// Rows enough to hold one circuit of nts tubes: the smallest k >= 1 with
// k * ntubi >= nts, counted as an Integer.
float rowsForOneCircuit(float ntubi, float nts)
{
    for (int32_t k = 1; k <= kRowCounterLimit; ++k) {
        const auto rows = static_cast<int16_t>(k);
        if (toSingle(double(rows) * ntubi) >= nts)
            return rows;
    }
    raise(errOverflow);
}

// The automatic circuiting starts from TubiPerCircuito tubes per circuit,
// 4, 5 or 6 for 8, 10 or 12 rows unless the calculation is free.
void startAutomaticCircuits(Calcoli &calc, _clBatteria &batt, float &TubiPerCircuito)
{
    if (!calc.vf1()) {
        const float byRows = tubesPerCircuitForRows(batt.nr());
        if (byRows != 0.0f)
            TubiPerCircuito = byRows;
    }
    batt.set_nts(TubiPerCircuito);
    batt.set_nts1(TubiPerCircuito);
}

// 7, 9 and 11 rows become 8, 10 and 12.
float withoutSkippedRowCount(float nr) { return isSkippedRowCount(nr) ? nr + 1.0f : nr; }

} // namespace

int16_t verifica(engine::RatingState &state, bool BlackBox)
{
    if (BlackBox)
        return 0;
    Calcoli &calc = current();
    const RefPtr<_clBatteria> batt = calc.Batt();

    if (batt->NalimNts() == 2) {
        state.TubiPerCircuito = batt->LatoAlim() == 0 ? 2.0f : 1.0f;
        startAutomaticCircuits(calc, *batt, state.TubiPerCircuito);
    }
    if (batt->NrReTus() == 0)
        return 0;

    switch (batt->NalimNts()) {
    case 0:
        batt->set_nr(circuits::calc_nrRanghi(toInteger(batt->Ntubi()), toInteger(batt->Nalim()), batt->LatoAlim()));
        break;
    case 1:
    case 2:
        batt->set_nr(rowsForOneCircuit(batt->Ntubi(), batt->nts()));
        break;
    default:
        break;
    }
    if (!calc.vf1())
        batt->set_nr(withoutSkippedRowCount(batt->nr()));
    return 0;
}

void Verifica2(engine::RatingState &state)
{
    Calcoli &calc = current();
    const RefPtr<_clBatteria> batt = calc.Batt();

    batt->set_Ntubitot(double(batt->Ntubi()) * batt->nr());
    const float total = batt->Ntubitot();
    const uint8_t mode = batt->NalimNts();
    const bool water = batt->TipoBatt() == "W";

    // The circuit count from the tubes per circuit; the count it replaces is
    // kept when the new one is lower.
    auto circuitsFrom = [&](float tubesPerCircuit) {
        const float kept = batt->Nalim();
        batt->set_Nalim(floorInt(divide(total, tubesPerCircuit)));
        if (kept > batt->Nalim())
            state.NalimRiserva = kept;
    };

    if (mode == 0) {
        if (batt->TubiNoUtil() == 2) {
            batt->set_nts(calc_ntscircuito(toInteger(total), toLong(batt->Nalim()), batt->LatoAlim()));
            batt->set_ntsalt(double(total) - double(batt->Nalim()) * batt->nts());
            batt->set_Ntubiutilizzati(double(total) - batt->ntsalt());
        } else {
            batt->set_Ntubiutilizzati(double(total) - batt->ntsalt());
            batt->set_nts(divide(batt->Ntubiutilizzati(), batt->Nalim()));
        }
    } else if (mode == 1 || (mode == 2 && !water)) {
        circuitsFrom(batt->nts());
        batt->set_ntsalt(double(total) - double(batt->Nalim()) * batt->nts());
        batt->set_Ntubiutilizzati(double(total) - batt->ntsalt());
        calc.set_resa(double(batt->Nalim()) * calc.firstloopresa());
    } else if (mode == 2) {
        circuitsFrom(batt->nts1());
        batt->set_ntsalt(0);
        batt->set_Ntubiutilizzati(total);
        batt->set_nts(divide(batt->Ntubiutilizzati(), batt->Nalim()));
        calc.set_resa(double(batt->Nalim()) * calc.firstloopresa());
    }
}

CapacityCheck CheckNrRetus(engine::RatingState &state)
{
    Calcoli &calc = current();
    const RefPtr<_clBatteria> batt = calc.Batt();
    const RefPtr<_clRefrigeranti> fluid = calc.Refrig();

    // 1. The largest capacity the air stream can give, cooled to (or heated
    // from) the fluid's temperature: by enthalpy when the air is dehumidified,
    // by temperature otherwise.
    const float tIn = batt->Tariaingr();
    const float massica = batt->Massica();
    auto byEnthalpy = [&](float t) {
        return toSingle(std::fabs(double(psychro::calc_ent(tIn, batt->Urariaingr(), batt->Patm()))
                                  - psychro::calc_ent(t, 100.0f, batt->Patm()))
                        * massica);
    };
    auto byTemperature = [&](float t) {
        return toSingle(std::fabs(double(tIn) - t) * calc.cparia() * massica / 1000.0);
    };
    const std::string type = batt->TipoBatt();
    if (type == "W") {
        const float tf = fluid->tingrfl();
        state.TempRiferimento = tf;
        state.ResaMassima = (tf < tIn && calc.tr() > tf) ? byEnthalpy(tf) : byTemperature(tf);
    } else if (type == "E") {
        const float tf = fluid->teva();
        state.TempRiferimento = tf;
        state.ResaMassima = calc.tr() >= tf ? byEnthalpy(tf) : byTemperature(tf);
    } else if (type == "C") {
        const float tf = fluid->tcond();
        state.TempRiferimento = tf;
        state.ResaMassima = byTemperature(tf);
    }

    // 2. No design mode: nothing to judge.
    if (batt->NrReTus() == 0 && !batt->NrReTusPippo())
        return circuits::capacityAccepted;

    // 3. The capacity that brings the air to the required outlet temperature.
    if (batt->NrReTus() == 2 || (batt->Resa10() == 0.0f && batt->NrReTusPippo()))
        batt->set_Resa10(divide(std::fabs(double(batt->TariaUsc10()) - tIn) * calc.cparia() * massica / 1000.0,
                                state.RappSensibile));

    // 4. More than the air can give.
    if (batt->Resa10() > state.ResaMassima)
        return circuits::aboveAirCapacity;
    if (batt->NrReTusPippo())
        return circuits::capacityAccepted;

    // 5. The coil gives the required capacity with its reserve.
    if ((1.0 + double(batt->RiservaDiResa()) / 100.0) * batt->Resa10() <= calc.resa())
        return circuits::capacityAccepted;

    // 6. Too small: first once more with the larger circuit count kept fixed
    // and skipped tubes allowed ...
    const uint8_t mode = batt->NalimNts();
    using circuits::Optimisation;
    const Optimisation walk = state.StatoOttimizzazione;
    if (walk != Optimisation::skippedTubes && (mode == 2 || mode == 3) && batt->nts() > 2.0f) {
        batt->set_Nalim(state.NalimRiserva);
        batt->set_TubiNoUtil(2);
        state.StatoOttimizzazione = Optimisation::skippedTubes;
        batt->set_NalimNts(0);
        return circuits::rateAgain;
    }

    // ... then with one row more.
    if (walk == Optimisation::skippedTubes)
        batt->set_NalimNts(2);
    batt->set_nr(double(batt->nr()) + 1.0);
    if (!calc.vf1())
        batt->set_nr(withoutSkippedRowCount(batt->nr()));
    if (batt->nr() > calc.Aletta()->maxranghi() && !calc.vf1())
        return circuits::tooManyRows;
    if (batt->NalimNts() == 2 || batt->NalimNts() == 3) {
        state.StatoOttimizzazione = Optimisation::none;
        startAutomaticCircuits(calc, *batt, state.TubiPerCircuito);
    }
    return circuits::rateAgain;
}

} // namespace brumo::circuits
