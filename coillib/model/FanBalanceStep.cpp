#include "coillib/model/FanBalanceStep.h"

#include "coillib/model/Calcoli.h"
#include "coillib/model/Globals.h"
#include "coillib/model/PropertyBinding.h"

namespace brumo::fans {

namespace {

constexpr auto kInput = bindings(
    BRUMO_READ_AS(calc, TipoVent, curveKind),
    BRUMO_READ_AS(calc, tariausc, tariausc),
    BRUMO_READ_AS(calc, urariausc, urariausc),
    BRUMO_READ_AS(calc, xusc, xusc),
    BRUMO_READ_AS(calc, dpv, dpv),
    BRUMO_READ_AS(Batt, Portaria, portaria),
    BRUMO_READ_AS(Batt, Massica, massica),
    BRUMO_READ_AS(Batt, NumeroFans, numeroFans),
    BRUMO_READ_AS(Batt, Tariaingr, tariaingr),
    BRUMO_READ_AS(Batt, Urariaingr, urariaingr),
    BRUMO_READ_AS(Batt, Patm, patm),
    BRUMO_READ_AS(Batt, Normal, normal));

} // namespace

FanCurve curveOf(const _clVentilatori &points, const _clVentilatori &polynomial)
{
    return {points.Mc1(),      points.Pa1(),      points.Mc2(),      points.Pa2(),      points.Mc3(),
            points.Pa3(),      points.Mc4(),      points.Pa4(),      polynomial.A0(),   polynomial.A1(),
            polynomial.A2(),   polynomial.A3(),   polynomial.A4(),   polynomial.A5(),   polynomial.A6()};
}

uint8_t gestvent(_clVentilatori &fan, engine::RatingState &state)
{
    Calcoli &calc = current();
    FanBalanceInput in;
    readAll(kInput, Parts(calc), in);
    // the fan's own settings
    in.orientvent = fan.Orientvent();
    in.percCurva = fan.PercCurva();
    in.percBatt = fan.PercBatt();
    in.percPa = fan.PercPa();

    FanSearch search{state.PressioneVent, state.ContaVent, fan.Port1(), fan.Port2()};
    const uint8_t answer = gestvent(curveOf(fan, *calc.Vent()), in, search);
    state.PressioneVent = search.pressioneVent;
    state.ContaVent = search.contaVent;
    fan.set_Port1(search.port1);
    fan.set_Port2(search.port2);
    return answer;
}

} // namespace brumo::fans
