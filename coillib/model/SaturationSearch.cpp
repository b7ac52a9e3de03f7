#include "coillib/model/SaturationSearch.h"

#include "coillib/model/Failure.h"
#include "coillib/model/Solvers.h"

namespace brumo::saturation {

namespace {

// Evaluations judged against the tolerance; a search that has not met it by
// then evaluates the fluid once more, at the middle of what is left, and
// gives up.
constexpr int kJudgedSteps = 100;

} // namespace

float temperatureOfPressure(float pressureBar, float low, float high, const PressureAt &psatAt)
{
    const solve::StopRule<float> withinAMillibar{0.001f, kJudgedSteps};
    const solve::Solution<float> s = solve::bisect(low, high, withinAMillibar, [&](float t) {
        // Positive: the saturation pressure at t is below the target.
        return toSingle(pressureBar - static_cast<double>(psatAt(t)) / 100.0);
    });
    if (s.converged)
        return s.value;
    psatAt(solve::midpoint(s.low, s.high));
    return kNotFound;
}

float vapourEndOfMean(float meanTemperature, float low, float high, const GlideAt &glideAt)
{
    const solve::StopRule<float> withinAHundredthKelvin{0.01f, kJudgedSteps};
    const solve::Solution<float> s = solve::bisect(low, high, withinAHundredthKelvin, [&](float t) {
        // Positive: the mean temperature of a vapour end at t is below the target.
        return -toSingle(static_cast<double>(t) - static_cast<double>(glideAt(t)) / 2.0 - meanTemperature);
    });
    if (s.converged)
        return s.value;
    glideAt(solve::midpoint(s.low, s.high));
    return meanTemperature;
}

} // namespace brumo::saturation
