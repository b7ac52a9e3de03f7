#pragma once
// The library's one numerical toolkit: bisection on a bracket, Newton's
// method from a start point and the damped step of a fixed-point iteration.
//
// Every search is bounded by a step limit and returns its value together
// with whether it converged and how many evaluations it made; what to do when
// it did not converge is the caller's, written out where it is called.
//
// The arithmetic is the callers' own: the point type (float or double) is
// the one the caller stores its points in, and the residual type is the one
// its stop test compares in, so a search gives the same digits as the loop it
// stands for. Midpoints are formed in double and stored in the point type.

#include "coillib/model/Failure.h"

#include <cmath>
#include <type_traits>

namespace brumo::solve {

template <typename Point>
struct Solution
{
    Point value;         // the last point evaluated (Newton: the last iterate)
    bool converged;
    int steps;           // evaluations of the residual
    Point low, high;     // bisection: the bracket left when the search ended
};

template <typename Residual>
struct StopRule
{
    Residual tolerance;  // converged once |residual| <= tolerance
    int maxSteps;        // evaluations at most
    double minWidth = 0; // bisection, when > 0: also converged once the bracket is narrower
};

// The point halfway between a and b, formed in double.
template <typename Point>
Point midpoint(Point a, Point b)
{
    return static_cast<Point>((static_cast<double>(a) + static_cast<double>(b)) / 2.0);
}

// A value computed in double stored as a point: a Single store is checked.
template <typename Point>
Point store(double v)
{
    if constexpr (std::is_same_v<Point, float>)
        return toSingle(v);
    else
        return finite(v);
}

// Bisection of [low, high]. residual(x) is positive when the root lies above
// x, zero or negative when it lies at or below. Each step evaluates the
// midpoint, stops there when the residual is within the tolerance, and
// otherwise keeps the half that holds the root.
template <typename Point, typename Residual, typename F>
Solution<Point> bisect(Point low, Point high, const StopRule<Residual> &rule, F &&residual)
{
    static_assert(std::is_same_v<decltype(residual(low)), Residual>, "the residual is compared in its own type");
    Solution<Point> s{low, false, 0, low, high};
    while (s.steps < rule.maxSteps) {
        s.value = midpoint(s.low, s.high);
        const Residual d = residual(s.value);
        ++s.steps;
        if (std::fabs(d) <= rule.tolerance) {
            s.converged = true;
            return s;
        }
        if (d > 0)
            s.low = s.value;
        else
            s.high = s.value;
        if (rule.minWidth > 0 && static_cast<double>(s.high) - static_cast<double>(s.low) < rule.minWidth) {
            s.converged = true;
            return s;
        }
    }
    return s;
}

// Newton's method from x: each step evaluates the residual and its
// derivative at x and moves to x - f/f'; it stops after the step whose
// residual was within the tolerance. A zero derivative raises CalcError.
template <typename Point, typename Residual, typename F, typename DF>
Solution<Point> newton(Point x, const StopRule<Residual> &rule, F &&residual, DF &&derivative)
{
    static_assert(std::is_same_v<decltype(residual(x)), Residual>, "the residual is compared in its own type");
    Solution<Point> s{x, false, 0, x, x};
    while (s.steps < rule.maxSteps) {
        const Residual f = residual(s.value);
        s.value = store<Point>(static_cast<double>(s.value)
                               - divide(static_cast<double>(f), static_cast<double>(derivative(s.value))));
        ++s.steps;
        if (std::fabs(f) <= rule.tolerance) {
            s.converged = true;
            return s;
        }
    }
    return s;
}

// The damped step of a fixed-point iteration that does not settle: the next
// pass starts halfway between the value it started from and the one it gave.
template <typename Point>
Point dampedStep(Point previous, Point proposed)
{
    return store<Point>((static_cast<double>(proposed) + static_cast<double>(previous)) / 2.0);
}

} // namespace brumo::solve
