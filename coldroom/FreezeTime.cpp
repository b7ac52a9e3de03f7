#include "coldroom/FreezeTime.h"

#include "coldroom/LoadModel.h"
#include "foundation/ReportText.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace coldroom {

namespace {

// A polynomial by its coefficients, highest power first.
double poly(double x, std::initializer_list<double> coefs)
{
    double y = 0;
    for (double c : coefs)
        y = y * x + c;
    return y;
}

// Shape factors P and R of the infinite slab, of the sphere and of the
// infinite cylinder.
constexpr StShapeFactors kSlab{1.0 / 2, 1.0 / 8};
constexpr StShapeFactors kSphere{1.0 / 6, 1.0 / 24};
constexpr StShapeFactors kCylinder{1.0 / 4, 1.0 / 16};

// Pre-cooling takes this share of the freezing time per kelvin of load
// temperature above the freezing point.
constexpr double kCoolPerKelvin = 0.0053;
// Above this surface-to-conduction number the sub-cooling factor F1 is
// constant.
constexpr double kBiMax = 33.0;
constexpr double kF1AboveBiMax = 0.029;
// The final core temperatures the F2 fit covers, degC.
constexpr double kTFinLow = -20.0;
constexpr double kTFinHigh = -6.0;

// The brick's side ratios: beta = longest other side / thickness, gamma =
// longest / shortest of the other two sides.
struct Ratios
{
    double beta, gamma;
};
Ratios brickRatios(const StCell &cell)
{
    const double l1 = cell.aflShapeDim[1];
    const double l2 = cell.aflShapeDim[2];
    const double lMax = l1 < l2 ? l2 : l1;
    const double lMin = l1 < l2 ? l1 : l2;
    return {flQuot(lMax, cell.aflShapeDim[0]), flQuot(lMax, lMin)};
}

bool isBrick(const StCell &cell)
{
    return cell.iShape == shSlab && cell.iAirFlow != afOneDir;
}

// Thickness or diameter in m, surface coefficient and frozen conductivity
// in the estimate's units.
struct Product
{
    double d, alpha, lambda;
};
Product product(const StCell &cell, double flL0)
{
    return {flL0 / 1000.0, flSurfaceCoef(cell.flAirVel), cell.flCondFrozen / kKcalhPerW};
}

} // namespace

double flShapeP1(double x)
{
    return poly(x, {0.0008891381, -0.01996329, 0.1721489, -0.7117798, 1.437535, -0.852527});
}

double flShapeP2(double x)
{
    return poly(x, {-0.02234808, 0.2453959, 0.7769046});
}

double flShapeR1(double x)
{
    return poly(x, {0.00002778381, -0.0006861858, 0.006780395, -0.03420349, 0.09436779, -0.02432679});
}

double flShapeR2(double x)
{
    return poly(x, {-0.02358428, 0.2431842, 0.7827748});
}

double flSottorafBi(double x)
{
    return poly(x, {-0.0001533337, 0.0055104, -0.05931294, 1.216663});
}

double flSottorafT(double x)
{
    return poly(x, {0.0006909937, 0.03456784, 0.6139349, 5.09355});
}

double flSurfaceCoef(double v)
{
    return 7.5 * std::pow(v, 0.8);
}

StShapeFactors stShapeFactors(const StCell &cell)
{
    if (isBrick(cell)) {
        const Ratios r = brickRatios(cell);
        return {flQuot(flShapeP1(r.beta), flShapeP2(r.gamma)), flQuot(flShapeR1(r.beta), flShapeR2(r.gamma))};
    }
    switch (cell.iShape) {
    case shSlab: return kSlab;
    case shSphere: return kSphere;
    case shCylinder: return kCylinder;
    default: return {};
    }
}

QString szChkTurno(const StCell &cell, const StPro &)
{
    if (cell.flTCoreFin == cell.flTCell)
        return QStringLiteral("T Cella < T Finale");
    if (isBrick(cell)) {
        const Ratios r = brickRatios(cell);
        const double p2 = flShapeP2(r.gamma);
        const double r2 = flShapeR2(r.gamma);
        const bool inRange = p2 > 0 && r2 > 0 && [&] {
            const double p = flShapeP1(r.beta) / p2;
            const double q = flShapeR1(r.beta) / r2;
            return p > 0 && p <= kSlab.flP && q > 0 && q <= kSlab.flR;
        }();
        if (!inRange)
            return QStringLiteral("Dimensioni del blocco fuori dal campo della stima");
    }
    return QString();
}

double flTempoCongel(const StCell &cell, const StPro &pro)
{
    const StShapeFactors f = stShapeFactors(cell);
    const Product p = product(cell, cell.aflShapeDim[0]);
    // Latent heat in Wh/kg.
    const double latent = pro.flCalLat / kKjPerKcal / kKcalhPerW;
    return flQuot((flQuot(p.d * f.flP, p.alpha) + flQuot(p.d * p.d * f.flR, p.lambda)) * cell.flSpecWeight * latent,
                  pro.flTConge - cell.flTCell);
}

double flTempoSottoraf(const StCell &cell, const StPro &pro, double flL0)
{
    const Product p = product(cell, flL0);
    const double bi = flQuot(p.alpha * p.d, p.lambda);
    const double f1 = bi > kBiMax ? kF1AboveBiMax : flSottorafBi(bi);
    const double f2 = flSottorafT(std::clamp(cell.flTCoreFin, kTFinLow, kTFinHigh));
    const double theta = flQuot(pro.flTConge - cell.flTCell, cell.flTCoreFin - cell.flTCell);
    const double k = 1866.0 * f1 * f2 * (flLog10(theta) - 0.0913);
    const double t = (flQuot(p.d * p.d, 8.0 * p.lambda) + flQuot(p.d, 2.0 * p.alpha)) * k;
    return std::max(t, 0.0);
}

StTurno stCalcTurno(const StCell &cell, const StPro &pro)
{
    StTurno t;
    t.flFreeze = flTempoCongel(cell, pro);
    t.flSubCool = flTempoSottoraf(cell, pro, cell.aflShapeDim[0]);
    t.flCool = t.flFreeze * (1.0 + kCoolPerKelvin * (cell.flTLoad - pro.flTConge)) - t.flFreeze;
    t.flMin = t.flCool + t.flSubCool + t.flFreeze;
    return t;
}

} // namespace coldroom
