#include "catalogue/ScratchTables.h"
#include "catalogue/SelectionFormulas.h"
#include "platform/RegionalSettings.h"
#include "platform/RuntimeError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

StFre bands()
{
    StFre fre;
    for (int i = 0; i < 10; ++i) {
        fre.flVT[i] = -45 + 5 * i;
        fre.flNT[i] = -45 + 5 * i;
    }
    for (int i = 0; i < 9; ++i) {
        fre.flVF[i] = 1.0 + i / 100.0; // 1.00 .. 1.08
        fre.flNF[i] = 2.0 + i / 100.0; // 2.00 .. 2.08
    }
    fre.flVCo = 1.5;
    fre.flNCo = 2.5;
    return fre;
}

} // namespace

TEST(FattFre, BandsAreStrictlyBelowTheirThreshold)
{
    const StFre fre = bands();
    struct Case { double te; int16 method; double expected; };
    for (const Case c : {Case{-60, 0, 1.00}, Case{-45.001, 0, 1.00}, Case{-45, 0, 1.01}, Case{-30, 0, 1.04},
                         Case{-30.0001, 0, 1.03}, Case{-6, 0, 1.08}, Case{-5, 0, 1.5}, Case{30, 0, 1.5},
                         Case{-45, 1, 2.01}, Case{-5, 1, 2.5}, Case{-5, 2, 1.5}})
        EXPECT_DOUBLE_EQ(flFattFre(c.te, c.method, fre), c.expected) << c.te << " method " << c.method;
    EXPECT_EQ(flFattFre(-10, 0, StFre{}), 0); // a row of zeros gives 0
}

TEST(HumidityLaws, TemperatureDifferenceAndHumidityAgree)
{
    EXPECT_NEAR(flDtFromUr(85), 6.031, 0.001);
    EXPECT_NEAR(flUrFromDt(6), 85.17, 0.01);
    // Exact values of the two laws elsewhere in their range.
    EXPECT_NEAR(flDtFromUr(50), 17.0679025, 1e-9);
    EXPECT_NEAR(flUrFromDt(10), 70.062175, 1e-9);
    for (double ur : {75.0, 80.0, 85.0, 90.0})
        EXPECT_NEAR(flUrFromDt(flDtFromUr(ur)), ur, 1.0) << ur;
    EXPECT_GT(flUrFromDt(4), flUrFromDt(8)); // a wider difference dries the room
}

TEST(SonDist, DistanceIsRaisedInTheCallersVariable)
{
    double d = 0.5;
    flSonDist(d, 60, 500, 3, true);
    EXPECT_EQ(d, 1);
    d = 1.5;
    flSonDist(d, 60, 500, 2, true);
    EXPECT_EQ(d, 2);
    d = 1.5;
    flSonDist(d, 60, 500, 1, true);
    EXPECT_EQ(d, 1.5);
}

TEST(SonDist, LawsByRangeAndDistance)
{
    auto b = [](double d, double fan, int16 range) {
        // level 0 with the add flag: the rounded correction itself
        return flSonDist(d, 0, fan, range, true);
    };
    // About 0 dB at 10 m for every law, near and far.
    for (int16 range : {1, 2, 3, 4, 5, 6, 7, 9})
        for (double d : {10.0, 10.001})
            EXPECT_NEAR(b(d, 500, range), 0, 1) << range << " at " << d;
    // Near field of range 1 at 1 m: 23.80 - 6.33 + 0.44 + 0.05 - 0.005 = 17.95.
    EXPECT_EQ(b(1, 500, 1), 18);
    // Range 7: near law of range 6, far law of range 4.
    EXPECT_EQ(b(3, 500, 7), b(3, 500, 6));
    EXPECT_EQ(b(100, 500, 7), b(100, 500, 4));
    EXPECT_EQ(b(100, 500, 7), -16);
    EXPECT_EQ(b(100, 500, 6), -11);
    // Other ranges: near field by fan diameter, bounds included; far field by ln(d).
    EXPECT_EQ(b(1, 500, 3), 17);
    EXPECT_EQ(b(1, 501, 3), 16);
    EXPECT_EQ(b(3, 630, 3), b(3, 630, 5));
    EXPECT_EQ(b(3, 1200, 3), 0);
    EXPECT_EQ(b(40, 1200, 3), std::nearbyint(19.05021667 - 8.24432087 * std::log(40.0)));
    EXPECT_EQ(b(40, 300, 8), b(40, 1200, 8));
}

TEST(SonDist, EachLawToAFewHundredthsOfADecibel)
{
    // The result is rounded, so a correction b is pinned by two levels that
    // put level + b just below and just above a half: 60.45 - b rounds to 60
    // and 60.55 - b to 61 only when the law gives b within 0.05 dB.
    struct Case { double d; double fan; int16 range; double b; };
    for (const Case c : {Case{2, 500, 1, 13.203}, Case{2, 500, 2, 13.006}, Case{2, 500, 4, 9.550},
                         Case{2, 500, 6, 10.196}, Case{2, 500, 7, 10.196}, Case{2, 500, 3, 11.972},
                         Case{2, 630, 3, 11.100}, Case{2, 800, 5, 11.586}, Case{2, 1000, 9, 10.166},
                         Case{4, 800, 0, 6.113}, Case{30, 500, 1, -9.630}, Case{30, 500, 2, -9.683},
                         Case{30, 500, 4, -9.092}, Case{30, 500, 7, -9.092}, Case{30, 500, 6, -8.475},
                         Case{30, 800, 3, -8.990}}) {
        double d = c.d;
        EXPECT_EQ(flSonDist(d, 60.45 - c.b, c.fan, c.range, true), 60) << c.range << " fan " << c.fan << " at " << c.d;
        d = c.d;
        EXPECT_EQ(flSonDist(d, 60.55 - c.b, c.fan, c.range, true), 61) << c.range << " fan " << c.fan << " at " << c.d;
    }
}

TEST(SonDist, DirectionAndHalvesToEven)
{
    double d = 5;
    const double up = flSonDist(d, 70, 1200, 3, true);
    d = 5;
    const double down = flSonDist(d, 70, 1200, 3, false);
    EXPECT_EQ(up, 70);
    EXPECT_EQ(down, 70);
    d = 5;
    EXPECT_EQ(flSonDist(d, 70.5, 1200, 3, true), 70);
    d = 5;
    EXPECT_EQ(flSonDist(d, 71.5, 1200, 3, true), 72);
    d = 3;
    EXPECT_EQ(flSonDist(d, 80, 500, 1, false), 80 - flSonDist(d, 0, 500, 1, true));
}

TEST(SonLevels, SeveralUnits)
{
    EXPECT_DOUBLE_EQ(flSonTotN(70, 1), 70);
    EXPECT_NEAR(flSonTotN(70, 2), 73.0103, 1e-4);
    EXPECT_NEAR(flSonOneN(flSonTotN(70, 6), 6), 70, 1e-12);
    EXPECT_THROW(flSonTotN(70, 0), CRuntimeError);
    EXPECT_THROW(flSonOneN(70, -1), CRuntimeError);
}

TEST(SonFilter, WindowOfOneUnit)
{
    EXPECT_TRUE(szSonFilter(1, 1, 0).isEmpty());
    EXPECT_TRUE(szSonFilter(2, 3, 0).isEmpty());
    EXPECT_TRUE(szSonFilter(3, 1, 80).isEmpty());
    EXPECT_EQ(szSonFilter(1, 1, 80), QStringLiteral(" AND flLivSon<=84 AND flLivSon>=68"));
    EXPECT_EQ(szSonFilter(2, 1, 40), QStringLiteral(" AND flSonNor<=42 AND flSonNor>=34"));
    // Two units: each may make 3 dB less.
    const QString two = szSonFilter(1, 2, 80);
    EXPECT_TRUE(two.startsWith(QStringLiteral(" AND flLivSon<=80.989"))) << two.toStdString();
    EXPECT_TRUE(two.contains(QStringLiteral(" AND flLivSon>=64.989"))) << two.toStdString();
    // As parameters: the same limits as texts, in the order of the "?".
    QVariantList params{9};
    EXPECT_EQ(szSonFilter(2, 1, 40, &params), QStringLiteral(" AND flSonNor<=? AND flSonNor>=?"));
    EXPECT_EQ(params, (QVariantList{9, QStringLiteral("42"), QStringLiteral("34")}));
    params.clear();
    EXPECT_TRUE(szSonFilter(2, 1, 0, &params).isEmpty());
    EXPECT_TRUE(params.isEmpty());
}

TEST(SqlNum, PointWhateverTheRegionalSeparator)
{
    for (const char *sep : {",", "."}) {
        ScopedRegionalSettings regional(QString::fromLatin1(sep), QStringLiteral(" "));
        EXPECT_EQ(szSqlNum(12.5), QStringLiteral("12.5")) << sep;
        EXPECT_EQ(szSqlNum(-0.25), QStringLiteral("-0.25")) << sep;
        EXPECT_EQ(szSqlNum(3), QStringLiteral("3")) << sep;
        EXPECT_EQ(szSqlNum(1.0 / 3.0), QStringLiteral("0.333333333333333")) << sep;
        EXPECT_EQ(szSqlNum(1234567.5), QStringLiteral("1234567.5")) << sep;
        EXPECT_EQ(szSonFilter(1, 1, 70), QStringLiteral(" AND flLivSon<=73.5 AND flLivSon>=59.5")) << sep;
    }
}
