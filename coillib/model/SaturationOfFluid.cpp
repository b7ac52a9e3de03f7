#include "coillib/model/SaturationOfFluid.h"

#include "coillib/model/Calcoli.h"
#include "coillib/model/Globals.h"
#include "coillib/model/SaturationSearch.h"

namespace brumo::saturation {

float invtp(const std::string &Posrefr, float pres)
{
    RefPtr<_clRefrigeranti> fluid = current().Refrig();
    fluid->Refral(0.0f, Posrefr);   // loads the row when needed
    return temperatureOfPressure(pres, fluid->tempmin(), fluid->tempmax(), [&](float t) {
        fluid->Refral(t, Posrefr);
        return current().psat();
    });
}

float calc_tgasdatmedioglide(const std::string &Posrefr, float tgas)
{
    RefPtr<_clRefrigeranti> fluid = current().Refrig();
    fluid->Refral(0.0f, Posrefr);
    return vapourEndOfMean(tgas, fluid->tempmin(), fluid->tempmax(), [&](float t) {
        fluid->Refral(t, Posrefr);
        return current().dt();
    });
}

} // namespace brumo::saturation
