/*
 * Copies each field of a RatingState into the module variable of the same name. Only the
 * optimisation state changes form: optimisationText turns it into its text. outletComputed is not
 * copied, so it stays inside the rating.
 */
#include "coillib/engine/RatingState.h"

#include "coillib/model/Globals.h"

namespace brumo::engine {

void publish(const RatingState &s, ModuleState &m)
{
    m.FaseCalcolo = s.FaseCalcolo;
    m.CodiceErrore = s.CodiceErrore;
    m.ContaPassi = s.ContaPassi;
    m.ContaSmorzamento = s.ContaSmorzamento;
    m.CalcoloSecco = s.CalcoloSecco;
    m.CapAria = s.CapAria;
    m.XSatSuperficie = s.XSatSuperficie;
    m.XUscita10 = s.XUscita10;
    m.FattoreAria = s.FattoreAria;
    m.PtrCalc = s.PtrCalc;
    m.TubiPerCircuito = s.TubiPerCircuito;
    m.DPTotale = s.DPTotale;
    m.StatoOttimizzazione = circuits::optimisationText(s.StatoOttimizzazione);
    m.RappSensibile = s.RappSensibile;
    m.TMediaFluido = s.TMediaFluido;
    m.EspAttrito = s.EspAttrito;
    m.SezioneTubo = s.SezioneTubo;
    m.FattoreAttrito = s.FattoreAttrito;
    m.PerditaUnitaria = s.PerditaUnitaria;
    m.FuoriRange = s.FuoriRange;
}

} // namespace brumo::engine
