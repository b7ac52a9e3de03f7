#include "coillib/model/FanBalanceStep.h"

#include "coillib/model/Calcoli.h"
#include "coillib/model/Globals.h"

namespace brumo::fans {

FanCurve curveOf(const _clVentilatori &points, const _clVentilatori &polynomial)
{
    FanCurve c;
    c.Mc1 = points.Mc1();
    c.Pa1 = points.Pa1();
    c.Mc2 = points.Mc2();
    c.Pa2 = points.Pa2();
    c.Mc3 = points.Mc3();
    c.Pa3 = points.Pa3();
    c.Mc4 = points.Mc4();
    c.Pa4 = points.Pa4();
    c.A0 = polynomial.A0();
    c.A1 = polynomial.A1();
    c.A2 = polynomial.A2();
    c.A3 = polynomial.A3();
    c.A4 = polynomial.A4();
    c.A5 = polynomial.A5();
    c.A6 = polynomial.A6();
    return c;
}

uint8_t gestvent(_clVentilatori &fan, engine::RatingState &state)
{
    Calcoli &calc = current();
    const RefPtr<_clBatteria> batt = calc.Batt();

    FanBalanceInput in;
    in.curveKind = calc.TipoVent();
    in.orientvent = fan.Orientvent();
    in.percCurva = fan.PercCurva();
    in.percBatt = fan.PercBatt();
    in.percPa = fan.PercPa();
    in.tariausc = calc.tariausc();
    in.urariausc = calc.urariausc();
    in.xusc = calc.xusc();
    in.dpv = calc.dpv();
    in.portaria = batt->Portaria();
    in.massica = batt->Massica();
    in.numeroFans = batt->NumeroFans();
    in.tariaingr = batt->Tariaingr();
    in.urariaingr = batt->Urariaingr();
    in.patm = batt->Patm();
    in.normal = batt->Normal();

    FanSearch search{state.PressioneVent, state.ContaVent, fan.Port1(), fan.Port2()};
    const uint8_t answer = gestvent(curveOf(fan, *calc.Vent()), in, search);
    state.PressioneVent = search.pressioneVent;
    state.ContaVent = search.contaVent;
    fan.set_Port1(search.port1);
    fan.set_Port2(search.port2);
    return answer;
}

} // namespace brumo::fans
