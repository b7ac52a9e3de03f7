#include "coillib/model/Solvers.h"

#include "CalcErrorCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

using namespace brumo;
using namespace brumo::solve;

TEST(Bisection, CaseTable)
{
    // Residuals follow the convention: positive when the root lies above.
    const std::function<double(double)> rootAt2 = [](double x) { return 2.0 - x; };
    const std::function<double(double)> flat = [](double) { return 5.0; };
    const std::function<double(double)> stepAt0 = [](double x) { return x < 0.0 ? 1.0 : -1.0; };
    struct Case
    {
        const char *what;
        double low, high;
        StopRule<double> rule;
        std::function<double(double)> f;
        bool converged;
        double value;       // expected value, within 1e-6
        int steps;          // -1: not checked
    } cases[] = {
        {"bracketed", -10.0, 10.0, {1e-6, 100}, rootAt2, true, 2.0, -1},
        {"the first midpoint is the root", 0.0, 4.0, {1e-6, 100}, rootAt2, true, 2.0, 1},
        {"not bracketed: closes on the top", -10.0, 0.0, {1e-6, 60}, rootAt2, false, 0.0, 60},
        {"flat residual: closes on the top", 0.0, 1.0, {1e-3, 40}, flat, false, 1.0, 40},
        {"at the step limit", -10.0, 10.0, {1e-12, 3}, rootAt2, false, 2.5, 3},
        {"empty bracket", 3.0, 3.0, {1e-6, 10}, flat, false, 3.0, 10},
        {"a jump: closed by the bracket width", -1.0, 3.0, {0.5, 200, 1e-9}, stepAt0, true, 0.0, -1},
        {"a jump without a width rule: the step limit", -1.0, 3.0, {0.5, 30}, stepAt0, false, 0.0, 30},
    };
    for (const Case &c : cases) {
        const Solution<double> s = bisect(c.low, c.high, c.rule, c.f);
        EXPECT_EQ(s.converged, c.converged) << c.what;
        EXPECT_NEAR(s.value, c.value, 1e-6) << c.what;
        if (c.steps >= 0) {
            EXPECT_EQ(s.steps, c.steps) << c.what;
        }
        EXPECT_LE(s.steps, c.rule.maxSteps) << c.what;
        EXPECT_LE(s.low, s.high) << c.what;
        EXPECT_TRUE(s.value >= s.low && s.value <= s.high) << c.what;
    }
}

TEST(Bisection, SinglePointsAndResidualsCompareAsSingle)
{
    // Midpoints stored as Single: once the bracket is one Single wide its
    // midpoint rounds to an end, and the search stays there to its limit.
    const Solution<float> s = bisect(0.0f, 1.0f, StopRule<float>{0.0f, 40}, [](float) { return 1.0f; });
    EXPECT_FALSE(s.converged);
    EXPECT_EQ(s.steps, 40);
    EXPECT_EQ(s.value, 1.0f);
    EXPECT_EQ(s.high, 1.0f);
    // A float residual exactly at a float tolerance converges.
    const Solution<float> at = bisect(0.0f, 2.0f, StopRule<float>{0.25f, 5}, [](float x) { return 1.25f - x; });
    EXPECT_TRUE(at.converged);
    EXPECT_EQ(at.value, 1.0f);
    EXPECT_EQ(midpoint(1.0f, 2.0f), 1.5f);
    EXPECT_EQ(midpoint(-150.0f, 150.0f), 0.0f);
}

TEST(Newton, CaseTable)
{
    struct Case
    {
        const char *what;
        double x0;
        StopRule<double> rule;
        std::function<double(double)> f, df;
        bool converged;
        double value;       // within 1e-9
        int steps;          // -1: not checked
    } cases[] = {
        // The step is taken before the residual that ended the search is
        // judged: the root of a line is reached in one step, confirmed in two.
        {"a line", 0.0, {1e-9, 50}, [](double x) { return 3.0 * x - 6.0; }, [](double) { return 3.0; }, true, 2.0, 2},
        {"a square root", 1.0, {1e-12, 50}, [](double x) { return x * x - 2.0; }, [](double x) { return 2.0 * x; },
         true, std::sqrt(2.0), -1},
        {"at the step limit", 1.0, {1e-12, 2}, [](double x) { return x * x - 2.0; }, [](double x) { return 2.0 * x; },
         false, 17.0 / 12.0, 2},
        {"no root: runs to the limit", 0.5, {1e-9, 25}, [](double x) { return x * x + 1.0; },
         [](double x) { return 2.0 * x; }, false, std::nan(""), 25},
    };
    for (const Case &c : cases) {
        const Solution<double> s = newton(c.x0, c.rule, c.f, c.df);
        EXPECT_EQ(s.converged, c.converged) << c.what;
        if (!std::isnan(c.value)) {
            EXPECT_NEAR(s.value, c.value, 1e-9) << c.what;
        }
        if (c.steps >= 0) {
            EXPECT_EQ(s.steps, c.steps) << c.what;
        }
        EXPECT_LE(s.steps, c.rule.maxSteps) << c.what;
    }
}

TEST(Newton, FlatResidualRaisesTheLibraryError)
{
    const StopRule<double> rule{1e-9, 10};
    expectError([&] { newton(1.0, rule, [](double) { return 1.0; }, [](double) { return 0.0; }); }, errDivByZero,
                "a zero derivative");
    // A Single iterate that leaves the Single range overflows.
    expectError([&] { newton(1.0f, rule, [](float) { return 1.0; }, [](float) { return 1e-300; }); }, errOverflow,
                "an iterate beyond the Single range");
}

TEST(SafeguardedNewton, CaseTable)
{
    // Residuals positive below the root, as for the bisection.
    struct Case
    {
        const char *what;
        double x0, low, high;
        StopRule<double> rule;
        std::function<Slope<double>(double)> f;
        bool converged;
        double value;       // within 1e-9; NaN: not checked
    } cases[] = {
        {"a cube root, from above", 5.0, 0.0, 10.0, {1e-12, 60},
         [](double x) { return Slope<double>{2.0 - x * x * x, -3.0 * x * x}; }, true, std::cbrt(2.0)},
        // Newton's step on the arc tangent overshoots ever further from
        // here; the bracket's midpoints take over until it can step.
        {"an arc tangent, from far", 4.0, -10.0, 10.0, {1e-12, 60},
         [](double x) { return Slope<double>{-std::atan(x - 1.0), -1.0 / (1.0 + (x - 1.0) * (x - 1.0))}; }, true,
         1.0},
        {"a derivative of no use: the bisection alone", 0.3, 0.0, 1.0, {1e-6, 60},
         [](double x) { return Slope<double>{0.7 - x, 0.0}; }, true, std::nan("")},
        {"points beyond a limit count as too far", 1.0, -5.0, 5.0, {1e-12, 60},
         [](double x) { return x >= 2.0 ? Slope<double>{-1.0, 0.0} : Slope<double>{1.5 - x, -1.0}; }, true, 1.5},
        {"no root in the bracket: it closes on its end, unconverged", 0.0, -1.0, 1.0, {1e-9, 200},
         [](double x) { return Slope<double>{-1.0 - x * x, -2.0 * x}; }, false, -1.0},
    };
    for (const Case &c : cases) {
        const Solution<double> s = safeguardedNewton(c.x0, c.low, c.high, c.rule, c.f);
        EXPECT_EQ(s.converged, c.converged) << c.what;
        if (!std::isnan(c.value)) {
            EXPECT_NEAR(s.value, c.value, 1e-9) << c.what;
        }
        if (s.converged) {
            EXPECT_LE(std::fabs(c.f(s.value).value), c.rule.tolerance * 10) << c.what;
        }
        EXPECT_GE(s.value, c.low) << c.what;
        EXPECT_LE(s.value, c.high) << c.what;
        EXPECT_LE(s.steps, c.rule.maxSteps) << c.what;
    }
}

TEST(DampedStep, StartsHalfwayAsSingle)
{
    EXPECT_EQ(dampedStep(2.0f, 4.0f), 3.0f);
    EXPECT_EQ(dampedStep(4.0f, 2.0f), 3.0f);
    EXPECT_EQ(dampedStep(0.1f, 0.2f), static_cast<float>((double(0.1f) + double(0.2f)) / 2.0));
}

TEST(Aitken, ExtrapolatesSteadilyShrinkingStepsOnly)
{
    // x -> 1 + r (x - 1) shrinks every step by r: one extrapolation lands on 1.
    for (double r : {0.54, -0.5, 0.9}) {
        const double x0 = 3.0, x1 = 1.0 + r * (x0 - 1.0), x2 = 1.0 + r * (x1 - 1.0);
        const std::optional<double> x = aitken(x0, x1, x2, 0.9);
        ASSERT_TRUE(x.has_value()) << r;
        EXPECT_NEAR(*x, 1.0, 1e-12) << r;
    }
    struct Case
    {
        const char *what;
        float x0, x1, x2;
    };
    const Case none[] = {
        {"steps that grow", 1.0f, 2.0f, 4.0f},
        {"a ratio above the limit", 0.0f, 1.0f, 1.95f},
        {"a first step of zero", 1.0f, 1.0f, 2.0f},
        {"converged: a second step of zero", 1.0f, 2.0f, 2.0f},
        {"a point beyond the single range", 1.5e38f, 2.5e38f, 3.3e38f},
    };
    for (const Case &c : none)
        EXPECT_FALSE(aitken(c.x0, c.x1, c.x2, 0.9).has_value()) << c.what;
    // The point is stored in the caller's type.
    const std::optional<float> single = aitken(3.0f, 2.0f, 1.5f, 0.9);
    ASSERT_TRUE(single.has_value());
    EXPECT_EQ(*single, 1.0f);
}

// A fixed-point iteration that cycles about the point where g jumps, as the
// capacity passes do where the fin-efficiency fits' pieces do not meet: its
// plain steps never settle, the sign bracket closes on the jump.
TEST(SignBracket, ClosesOnTheJumpOfAMapThePlainStepsCycleAbout)
{
    // g jumps by 0.4 at x = 10: 10.2 - 0.02 (x - 10) below, 9.8 - 0.02 (x - 10)
    // from 10 on, so g(x) > x below 10 and g(x) < x from 10 on: no fixed point.
    auto g = [](float x) { return x < 10.0f ? 10.2f - 0.02f * (x - 10.0f) : 9.8f - 0.02f * (x - 10.0f); };
    float x = 5.0f;
    for (int i = 0; i < 50; ++i)
        x = g(x);
    EXPECT_GT(std::fabs(g(x) - x), 0.1f) << "the plain steps cycle across the jump";

    SignBracket<float> bracket;
    EXPECT_FALSE(bracket.holds());
    bracket.add(x, g(x));
    const float y = g(x);
    bracket.add(y, g(y));
    ASSERT_TRUE(bracket.holds()) << "two passes of a cycle go both ways";
    int passes = 0;
    while (!bracket.closed(1e-4) && passes < 100) {
        const float m = bracket.next();
        bracket.add(m, g(m));
        ++passes;
    }
    EXPECT_LT(passes, 20) << "about 12 halvings of 0.4";
    EXPECT_NEAR(bracket.next(), 10.0f, 1e-4);
}

TEST(SignBracket, ClosesOnTheRootOfAContinuousMapAndOnTheSingleSpacing)
{
    // g(x) = 1 + 0.7 x: fixed point 10/3, which no halving of [0, 8] hits.
    auto g = [](double x) { return 1.0 + 0.7 * x; };
    SignBracket<double> bracket;
    bracket.add(0.0, g(0.0));
    bracket.add(8.0, g(8.0));
    int passes = 0;
    for (; passes < 200 && !bracket.closed(1e-9); ++passes) {
        const double m = bracket.next();
        bracket.add(m, g(m));
    }
    EXPECT_LT(passes, 40);
    EXPECT_NEAR(bracket.next(), 10.0 / 3.0, 1e-9);

    // Two neighbouring Singles near 26262 kW, 0.002 apart: no Single lies
    // between them, so a width of 0.0001 cannot be reached and the bracket
    // is closed all the same.
    const float low = 26262.4f, high = std::nextafter(low, 1e9f);
    SignBracket<float> single;
    single.add(low, high);
    single.add(high, low);
    EXPECT_TRUE(single.closed(1e-4));
    // A pass that lands on itself adds no side.
    SignBracket<float> none;
    none.add(3.0f, 3.0f);
    EXPECT_FALSE(none.holds());
}
