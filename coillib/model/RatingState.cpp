#include "coillib/model/RatingState.h"

#include "coillib/model/Globals.h"

namespace brumo::engine {

namespace {

template <typename T>
void assign(T &to, const T &from)
{
    to = from;
}
void assign(std::string &to, circuits::Optimisation from) { to = circuits::optimisationText(from); }
void assign(circuits::Optimisation &to, const std::string &from) { to = circuits::optimisationFrom(from); }

enum Kind : bool { ofThisRating = false, carried = true };

// The one list of the state's fields beside their module variables.
template <typename S, typename M, typename Fn>
void fields(S &s, M &m, Fn &&f)
{
    f(s.FaseCalcolo, m.FaseCalcolo, ofThisRating);
    f(s.CodiceErrore, m.CodiceErrore, ofThisRating);
    f(s.ContaPassi, m.ContaPassi, ofThisRating);
    f(s.ContaSmorzamento, m.ContaSmorzamento, ofThisRating);
    f(s.CalcoloSecco, m.CalcoloSecco, ofThisRating);
    f(s.CapAria, m.CapAria, ofThisRating);
    f(s.XSatSuperficie, m.XSatSuperficie, ofThisRating);
    f(s.XUscita10, m.XUscita10, ofThisRating);
    f(s.FattoreAria, m.FattoreAria, ofThisRating);
    f(s.PtrCalc, m.PtrCalc, ofThisRating);
    f(s.TubiPerCircuito, m.TubiPerCircuito, ofThisRating);
    f(s.DPTotale, m.DPTotale, ofThisRating);
    f(s.StatoOttimizzazione, m.StatoOttimizzazione, ofThisRating);
    f(s.RappSensibile, m.RappSensibile, ofThisRating);
    f(s.TMediaFluido, m.TMediaFluido, ofThisRating);
    f(s.EspAttrito, m.EspAttrito, ofThisRating);
    f(s.SezioneTubo, m.SezioneTubo, ofThisRating);
    f(s.FattoreAttrito, m.FattoreAttrito, ofThisRating);
    f(s.PerditaUnitaria, m.PerditaUnitaria, ofThisRating);
    f(s.FuoriRange, m.FuoriRange, ofThisRating);
    f(s.NalimRiserva, m.NalimRiserva, carried);
    f(s.ResaMassima, m.ResaMassima, carried);
    f(s.TempRiferimento, m.TempRiferimento, carried);
    f(s.PressioneVent, m.PressioneVent, carried);
    f(s.ContaVent, m.ContaVent, carried);
    f(s.DisposizioneTubi, m.DisposizioneTubi, carried);
}

} // namespace

RatingState startOfRating(const ModuleState &module)
{
    RatingState s;
    fields(s, module, [](auto &field, const auto &variable, Kind kind) {
        if (kind == carried)
            assign(field, variable);
    });
    return s;
}

RatingState stateOf(const ModuleState &module)
{
    RatingState s;
    fields(s, module, [](auto &field, const auto &variable, Kind) { assign(field, variable); });
    return s;
}

void publish(const RatingState &state, ModuleState &module)
{
    fields(state, module, [](const auto &field, auto &variable, Kind) { assign(variable, field); });
}

} // namespace brumo::engine
