#include "catalogue/SelectionFormulas.h"

#include "catalogue/ScratchTables.h"
#include "foundation/ReportText.h"

#include <cmath>

double flDtFromUr(double ur)
{
    return 0.002348405 * ur * ur - 0.6323654 * ur + 42.81516;
}

double flUrFromDt(double dt)
{
    return -0.008038055 * dt * dt * dt + 0.3465214 * dt * dt - 7.747011 * dt + 120.9182;
}

double flFattFre(double te, int16 method, const StFre &fre)
{
    const bool n = method == 1;
    const auto &t = n ? fre.flNT : fre.flVT;
    const auto &f = n ? fre.flNF : fre.flVF;
    for (int i = 0; i < 9; ++i)
        if (te < t[i])
            return f[i];
    return n ? fre.flNCo : fre.flVCo;
}

namespace {

struct Poly
{
    double c5, c4, c3, c2, c1, c0;
    double at(double d) const
    {
        return ((((c5 * d + c4) * d + c3) * d + c2) * d + c1) * d + c0;
    }
};

// Near field (d <= 10 m) and far field of the ranges with laws of their own.
const Poly kNear1{0, -0.00539909256622195, 0.0499223731458187, 0.435356050729752, -6.32685375213623, 23.8021469116211};
const Poly kFar1{0, 5.68667758216179e-07, -0.000181875817361288, 0.0201653931289911, -1.07806813716888, 9.0132360458374};
const Poly kNear2{0, 0.0282536763697863, -0.594249844551086, 4.33995056152344, -15.2787857055664, 30.5060386657715};
const Poly kFar2{0, 2.73055843535985e-06, -0.000535729341208935, 0.0389827564358711, -1.45043194293976, 10.9979362487793};
const Poly kNear4{0, 0.00478019472211599, -0.128274485468864, 1.24562442302704, -6.19452238082886, 17.9066944122314};
const Poly kFar4{0, 1.60188005793316e-06, -0.000369378947652876, 0.0311674661934375, -1.28996360301971, 10.23239612579};
const Poly kNear6{0, 0.00419916026294231, -0.120931372046471, 1.27213549613953, -6.78313159942627, 19.5740146636963};
const Poly kFar6{0, 1.43798717999744e-06, -0.00028321286663413, 0.0218956433236599, -0.986528277397156, 7.89660549163818};
// Other ranges, near field by fan diameter.
const Poly kNear500{0, 0.0184676591306925, -0.389460206031799, 2.92622876167297, -11.3657855987549, 25.8185768127441};
const Poly kNear630{0, 0.0329603105783463, -0.657213807106018, 4.4163613319397, -14.0236978530884, 26.2120189666748};
const Poly kNear800{0.00202350690960884, -0.0550511665642262, 0.515420973300934, -1.72857975959778, -1.1943861246109,
                    17.5816135406494};
const Poly kNear1000{-0.000221917071030475, 0.0102835893630981, -0.181920886039734, 1.54372644424438, -7.2978048324585,
                     19.8845958709717};

double correction(double d, double fanDiameter, int16 iGamm)
{
    const bool near = d <= 10;
    switch (iGamm) {
    case 1: return near ? kNear1.at(d) : kFar1.at(d);
    case 2: return near ? kNear2.at(d) : kFar2.at(d);
    case 4: return near ? kNear4.at(d) : kFar4.at(d);
    case 6: return near ? kNear6.at(d) : kFar6.at(d);
    case 7: return near ? kNear6.at(d) : kFar4.at(d);
    default: break;
    }
    if (!near)
        return 19.05021667 - 8.24432087 * std::log(d);
    if (fanDiameter <= 500)
        return kNear500.at(d);
    if (fanDiameter <= 630)
        return kNear630.at(d);
    if (fanDiameter <= 800)
        return kNear800.at(d);
    if (fanDiameter <= 1000)
        return kNear1000.at(d);
    return 0;
}

} // namespace

double flSonDist(double &distance, double level, double fanDiameter, int16 iGamm, bool add)
{
    if (distance < 1)
        distance = 1;
    if (iGamm == 2 && distance < 2)
        distance = 2;
    const double b = correction(distance, fanDiameter, iGamm);
    return std::nearbyint(add ? level + b : level - b);
}

double flSonTotN(double level, int16 n)
{
    return level + 10.0 * flLog10(n);
}

double flSonOneN(double level, int16 n)
{
    return level - 10.0 * flLog10(n);
}

QString szSonFilter(int16 kind, int16 n, double target, QVariantList *params)
{
    if (target == 0)
        return {};
    double low = target * 85 / 100;
    double high = target * 105 / 100;
    if (n > 1) {
        low = flSonOneN(low, n);
        high = flSonOneN(high, n);
    }
    QString column;
    if (kind == 1)
        column = QStringLiteral("flLivSon");
    else if (kind == 2)
        column = QStringLiteral("flSonNor");
    else
        return {};
    QString highText = szSqlNum(high), lowText = szSqlNum(low);
    if (params) {
        *params << highText << lowText;
        highText = lowText = QStringLiteral("?");
    }
    return QStringLiteral(" AND ") + column + QStringLiteral("<=") + highText + QStringLiteral(" AND ") + column
           + QStringLiteral(">=") + lowText;
}
