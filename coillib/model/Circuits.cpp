#include "coillib/model/Circuits.h"

#include "coillib/model/Failure.h"

#include <iterator>

namespace brumo::circuits {

namespace {
constexpr const char *kOptimisationTexts[] = {"", "ok", "ok1", "ok15", "ok16"};
}

std::string optimisationText(Optimisation state) { return kOptimisationTexts[static_cast<uint8_t>(state)]; }

Optimisation optimisationFrom(const std::string &text)
{
    for (uint8_t i = 0; i < std::size(kOptimisationTexts); ++i)
        if (text == kOptimisationTexts[i])
            return static_cast<Optimisation>(i);
    return Optimisation::none;
}

int16_t calc_nrTubi(float alt1Pacco, float palt) { return toInteger(divide(alt1Pacco, palt)); }

int16_t calc_nrRanghi(int16_t ntubi, int16_t nalim, uint8_t posalim)
{
    double least;
    if (posalim == 0)
        least = 2.0;
    else if (posalim == 1)
        least = 1.0;
    else
        return 1;
    for (int32_t r = 1; r <= kRowCounterLimit; ++r) {
        const auto rows = static_cast<int16_t>(r);
        const int16_t tubes = toInteger(double(ntubi) * rows);
        if (floorInt(divide(tubes, nalim)) >= least)
            return rows;
    }
    raise(errOverflow);
}

int32_t calc_ntscircuito(int16_t ntot, int32_t nalim, uint8_t latoAlim)
{
    const int32_t d = toLong(floorInt(divide(ntot, nalim)));
    const bool even = d % 2 == 0;
    if (latoAlim == 0)
        return even ? d : d - 1;
    return even ? d - 1 : d;
}

bool isSkippedRowCount(float nr) { return nr == 7.0f || nr == 9.0f || nr == 11.0f; }

float tubesPerCircuitForRows(float nr)
{
    if (nr == 8.0f)
        return 4.0f;
    if (nr == 10.0f)
        return 5.0f;
    if (nr == 12.0f)
        return 6.0f;
    return 0.0f;
}

} // namespace brumo::circuits
