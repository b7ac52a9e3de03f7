// The members of the fans: the four-point curve's segments (FanCurve.h) and
// the balance step of the current rating (FanBalanceStep.h), run on the
// module variables (OnModule.h).

#include "coillib/model/FanBalanceStep.h"
#include "coillib/model/OnModule.h"
#include "coillib/model/clVentilatori.h"

namespace brumo {

float clVentilatori::tratto1(float x) { return fans::tratto1(fans::curveOf(*this, *this), x); }
float clVentilatori::Tratto(float x, float PercCurva) { return fans::Tratto(fans::curveOf(*this, *this), x, PercCurva); }
float clVentilatori::tratto2(float x) { return fans::tratto2(fans::curveOf(*this, *this), x); }
float clVentilatori::tratto3(float x) { return fans::tratto3(fans::curveOf(*this, *this), x); }
uint8_t clVentilatori::gestvent() { return onModule([this](engine::RatingState &s) { return fans::gestvent(*this, s); }); }

} // namespace brumo
