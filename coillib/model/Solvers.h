#pragma once
// The library's one numerical toolkit: bisection on a bracket, Newton's
// method from a start point, and the damped step, the extrapolation and the
// sign bracket of a fixed-point iteration.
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
#include <limits>
#include <optional>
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

// The residual of a point and its derivative there, evaluated together (they
// share most of their work).
template <typename Residual>
struct Slope
{
    Residual value;
    double derivative;
};

// Newton's method from x, kept inside the bracket [low, high] that holds the
// root. evaluate(x) gives the residual (positive when the root lies above x,
// as for bisect) and its derivative. Each step narrows the bracket by the
// residual's sign and moves to x - f/f'; a step that would leave the bracket
// (or a derivative of no use: zero, of the wrong sign, not finite) takes the
// bracket's midpoint instead. It stops after the step whose residual was
// within the tolerance, on the point that step moved to; the bracket is not
// narrowed below the point type's resolution, and the caller decides what a
// search that did not converge in its steps gives.
template <typename Point, typename Residual, typename F>
Solution<Point> safeguardedNewton(Point x, Point low, Point high, const StopRule<Residual> &rule, F &&evaluate)
{
    static_assert(std::is_same_v<decltype(evaluate(x).value), Residual>, "the residual is compared in its own type");
    Solution<Point> s{x, false, 0, low, high};
    while (s.steps < rule.maxSteps) {
        const Slope<Residual> f = evaluate(s.value);
        ++s.steps;
        if (f.value > 0)
            s.low = s.value;
        else
            s.high = s.value;
        // A Newton step goes up where the residual is positive: its
        // derivative is negative.
        const double step = -static_cast<double>(f.value) / f.derivative;
        const double next = static_cast<double>(s.value) + step;
        const bool inside = f.derivative < 0 && std::isfinite(next) && next > static_cast<double>(s.low)
                            && next < static_cast<double>(s.high);
        const Point moved = inside ? static_cast<Point>(next) : midpoint(s.low, s.high);
        if (std::fabs(f.value) <= rule.tolerance) {
            if (inside)
                s.value = moved;
            s.converged = true;
            return s;
        }
        if (moved == s.value)   // the bracket has closed on the point
            return s;
        s.value = moved;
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

// Aitken's extrapolation of a fixed-point iteration x -> g(x) from three
// successive points x0, x1 = g(x0) and x2 = g(x1). Where the second step is
// the first shrunk by a ratio r with 0 < |r| <= maxRatio, the iteration tends
// to x2 + (x2 - x1) r / (1 - r), and that point is returned; where the steps
// do not shrink (or vanish, or the point is not finite) there is nothing to
// extrapolate and the result is empty. The point is formed in double and
// stored in the point type; the caller still iterates from it, so its stop
// test and its fixed point stay its own.
template <typename Point>
std::optional<Point> aitken(Point x0, Point x1, Point x2, double maxRatio)
{
    const double first = static_cast<double>(x1) - static_cast<double>(x0);
    const double second = static_cast<double>(x2) - static_cast<double>(x1);
    if (first == 0.0 || second == 0.0)
        return std::nullopt;
    const double r = second / first;
    if (!(std::fabs(r) <= maxRatio))
        return std::nullopt;
    const double x = static_cast<double>(x2) + second * r / (1.0 - r);
    if (!(std::fabs(x) <= static_cast<double>(std::numeric_limits<Point>::max())))
        return std::nullopt;
    return static_cast<Point>(x);
}

// The sign bracket of a fixed-point iteration x -> g(x) whose passes do not
// settle: they cycle about a point where g jumps (a correlation made of
// pieces that do not meet), or the points lie closer together than the
// point type tells apart. Each pass from x that gave g(x) is added; once one
// pass went up (g(x) > x) and one went down, a fixed point of g, or the
// jump that stands for it, lies between the last of each, and the next
// pass starts halfway between them: bisection, whatever g does in between.
template <typename Point>
class SignBracket
{
public:
    void add(Point x, Point gx)
    {
        if (gx > x)
            up = x;
        else if (gx < x)
            down = x;
    }
    bool holds() const { return up.has_value() && down.has_value(); }
    // Where the next pass starts (the bracket holds).
    Point next() const { return midpoint(*up, *down); }
    // The two sides lie within width of each other, or no point of the type
    // lies between them.
    bool closed(double width) const
    {
        const Point m = next();
        return std::fabs(static_cast<double>(*up) - static_cast<double>(*down)) <= width || m == *up || m == *down;
    }

private:
    std::optional<Point> up, down;
};

} // namespace brumo::solve
