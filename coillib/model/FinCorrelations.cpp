#include "coillib/model/FinCorrelations.h"

#include "coillib/model/Failure.h"

#include <algorithm>
#include <array>

namespace brumo::fin {

namespace {

// c6 .. c0, summed from the highest power down. The powers are products:
// the same values as the general power function's to far more digits than
// the Single result keeps.
using Poly = std::array<double, 7>;

double poly(const Poly &c, double x)
{
    finite(x);
    const double x2 = x * x, x3 = x2 * x, x4 = x3 * x, x5 = x4 * x, x6 = x5 * x;
    double sum = 0.0;
    sum += c[0] * x6;
    sum += c[1] * x5;
    sum += c[2] * x4;
    sum += c[3] * x3;
    sum += c[4] * x2;
    sum += c[5] * x;
    sum += c[6];
    return finite(sum);
}

struct Piece
{
    float upTo;   // the piece holds for x up to and including this bound
    Poly c;
};

template <std::size_t N>
float piecewise(const std::array<Piece, N> &pieces, float x)
{
    if (!(x > 0.0f))
        return 0.0f;
    for (const auto &p : pieces)
        if (x <= p.upTo)
            return toSingle(poly(p.c, x));
    return 0.0f;
}

const std::array<Piece, 4> kI0 = {{
    {1.0f, {0, 0, 0.0174817, -0.00223947, 0.250964, -0.000151708, 1.00001}},
    {2.0f, {0, 0, 0.0331725, -0.0714457, 0.369789, -0.0933524, 1.02792}},
    {4.0f, {0, 0, 0.129871, -0.997795, 3.74686, -5.61921, 4.43765}},
    {10.0f, {0.394788, -15.1682, 243.632, -2076.1, 9859.89, -24673.5, 25373}},
}};

const std::array<Piece, 4> kI1 = {{
    {1.0f, {0, 0, 0.00689103, 0.0561549, 0.00245424, 0.499636, 0.0000132051}},
    {2.0f, {0, 0, 0.0268948, -0.0283857, 0.142855, 0.392151, 0.0316639}},
    {4.0f, {0, 0, 0.120528, -0.922203, 3.39215, -4.91295, 3.29964}},
    {10.0f, {0.381327, -14.6573, 235.485, -2007.06, 9533.31, -23859, 24537.1}},
}};

const std::array<Piece, 6> kK0 = {{
    {0.27f, {207234, -197987, 75430.6, -14688, 1574.39, -99.2303, 5.53923}},
    {1.0f, {0, 0, 2.2506, -7.49693, 10.1195, -7.28079, 2.83041}},
    {2.0f, {0, 0, 0, -0.119996, 0.752525, -1.72449, 1.51201}},
    {4.0f, {0, 0, 0.00384359, -0.0574641, 0.333538, -0.904688, 0.987168}},
    {8.0f, {0.0000043254, -0.000177844, 0.00307399, -0.0286999, 0.15341, -0.447979, 0.562763}},
    {10.0f, {0, 0, 0.00000178207, -0.0000745422, 0.001176, -0.00830445, 0.0221839}},
}};

const std::array<Piece, 5> kK1Above027 = {{
    {1.0f, {50.3805, -221.036, 404.514, -399.581, 229.862, -77.0267, 13.4906}},
    {2.0f, {0, 0, 0.169931, -1.2762, 3.77996, -5.41664, 3.34437}},
    {4.0f, {0, 0, 0.00592575, -0.0868972, 0.492118, -1.29412, 1.35969}},
    {8.0f, {0.00000548183, -0.000224224, 0.00385177, -0.0356974, 0.189144, -0.546592, 0.678283}},
    {10.0f, {0, 0, 0.00000192647, -0.000080523, 0.00126928, -0.0089545, 0.0238938}},
}};

// The fin pitch in mm as a float, as the correlations take it.
float pitchMm(float pitch) { return toSingle(static_cast<double>(pitch) * 1000.0); }

} // namespace

float bi0(float x) { return piecewise(kI0, x); }
float bi1(float x) { return piecewise(kI1, x); }
float bk0(float x) { return piecewise(kK0, x); }

float bk1(float x)
{
    if (x > 0.0f && x <= 0.27f)
        return toSingle(0.92117 * power(x, -1.02369));
    return piecewise(kK1Above027, x);
}

float cpaForPitch(float pitch, const std::string &finType)
{
    if (pitch == 0.0f)
        return 1.0f;
    float p = pitchMm(pitch);
    if (finType == "0722c") {
        p = std::clamp(p, 1.8f, 6.0f);
        return toSingle(divide(0.551657007684, exponential(0.78436791254 - 0.520797774815 * power(p, -0.999759256833))));
    }
    if (finType == "0712c")
        return 1.0f;
    if (finType == "0712p") {
        p = std::min(p, 2.5f);
        return toSingle(divide(1.0, 0.001268 * power(p, 8.63201) + 0.132372));
    }
    if (finType == "1022t")
        return toSingle(divide(1.0, exponential(1.35534 - 6.99338 * power(p, -3.59845))));
    if (finType == "1332c" || finType == "1332g")
        return toSingle(divide(1.0, exponential(3.00107 - 4.6734 * power(p, -0.10608))));
    if (finType == "0712vw") {
        p = std::min(p, 2.5f);
        return toSingle(divide(1.0, 0.0011083 * power(p, 7.2786) + 0.46345));
    }
    return 1.0f;
}

float npaForPitch(float pitch, const std::string &finType)
{
    if (pitch == 0.0f)
        return 1.0f;
    float p = pitchMm(pitch);
    if (finType == "0712p") {
        p = std::min(p, 2.5f);
        return toSingle(divide(-1.0, 0.00534945 * power(p, 5.98244) + 1.2983));
    }
    if (finType == "1022t")
        return toSingle(divide(-1.0, exponential(1.00622 - 1.14352 * power(p, -2.71621))));
    if (finType == "0712vw") {
        p = std::min(p, 2.5f);
        return toSingle(divide(-1.0, 0.00021652 * power(p, 8.22351) + 1.58701));
    }
    return 1.0f;   // "0722c", "0712c", "1332c", "1332g" and unknown keys
}

float angleFactor(float config, float &d27, float rows)
{
    const bool staggered = config == 1.0f;
    const bool inLine = config == 0.75f || config == 0.8f;
    if (staggered && d27 == 0.0f)
        d27 = 60.0f;
    if (inLine && d27 == 0.0f)
        d27 = 45.0f;
    const double a = d27;
    auto p6 = [a] {
        return 4.5238e-12 * power(a, 6) - 2.4429e-9 * power(a, 5) + 4.6828e-7 * power(a, 4)
               - 0.000036665 * power(a, 3) + 0.00076735 * power(a, 2) + 0.028449 * a;
    };
    double f = 0.0;
    if (staggered)
        f = 9.0878e-9 * power(a, 4) - 3.2716e-6 * power(a, 3) + 0.0002446 * power(a, 2) + 0.0089722 * a;
    else if (inLine)
        f = p6();
    if (rows == 1.0f)
        f = p6();
    return toSingle(floorInt(finite(f * 10000.0)) / 10000.0);
}

} // namespace brumo::fin
