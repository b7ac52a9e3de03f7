// The load model on its own: moist air, the film coefficients, each load for
// each application group, the totals, and one storage room computed by hand.
#include "coldroom/LoadModel.h"

#include "platform/RuntimeError.h"
#include "shell/StaticTables.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace coldroom;

namespace {

// A room whose six surfaces carry the same insulation and outside
// temperature.
void insulate(StCell &cell, double cond, double thickMm, double tOut)
{
    for (int i = 0; i < kSurfaceCount; ++i) {
        cell.aflIsoCond[std::size_t(i)] = cond;
        cell.aflIsoThick[std::size_t(i)] = thickMm;
        cell.aflTOut[std::size_t(i)] = tOut;
    }
}

// Apples: a fresh product that breathes and takes a daily water load.
StPro apples()
{
    StPro p;
    p.flTConge = -1.1;
    p.flCalSp0 = 3.65;
    p.flCalSp1 = 1.9;
    p.flCalLat = 281.1;
    p.flCalRes = 0.24;
    p.iFlag0 = 1;
    p.iFlag1 = 0;
    return p;
}

} // namespace

// Moist air at the model's pressure of 101.96891 kPa. At 20 degC, 50 %:
// p_s = 14097400 e^(-3928.5/251.667) = 2.34337 kPa, p_v = 1.17168,
// p_a = 100.79723, x = 0.622 p_v / p_a = 0.0072301;
// v = Int(293.15 * 286.7 / 100.79723 + 0.5) / 1000 = Int(834.3) / 1000 = 0.834;
// rho = 1/0.834 + x = 1.20627; h = (x (1.8631*20 + 2501) + 1.0048*20) * 0.24/0.86
// = (18.353 + 20.096) * 0.27907 = 10.7297 Wh/kg.
// At -20 degC, 90 % the branch over ice: p_s = 3616330000 e^(-6150.6/253.15)
// = 0.101516 kPa, v = Int(253.15 * 286.7 / 101.87755 + 0.5) / 1000 = 0.712.
TEST(LoadModel, MoistAir)
{
    struct Case { double t, rh, ps, v, rho, h; };
    const Case cases[] = {
        {20, 50, 2.343365, 0.834, 1.206271, 10.729730},
        {-20, 90, 0.101516, 0.712, 1.405052, -5.224660},
        {30, 50, 4.255211, 0.871, 1.161360, 17.870219},
        {2, 85, 0.704064, 0.778, 1.289019, 3.127566},
        {0, 100, 0.608944, 0.773, 1.297398, 2.608122},
    };
    for (const Case &c : cases) {
        double rho = 0, v = 0, h = 0;
        vMoistAir(c.t, c.rh, rho, v, h);
        EXPECT_NEAR(flSatPressure(c.t), c.ps, 5e-6) << c.t;
        EXPECT_DOUBLE_EQ(v, c.v) << c.t; // kept to three decimals
        EXPECT_NEAR(rho, c.rho, 5e-6) << c.t;
        EXPECT_NEAR(h, c.h, 5e-6) << c.t;
    }
    // The branches over ice and over water meet at 0 degC within 8 Pa.
    EXPECT_NEAR(flSatPressure(-1e-9), flSatPressure(0), 0.008);
}

// With no insulation, a 1 m cube and 1 K across every surface, each
// surface's heat flow is its film conductance 1 / (1/h_i + 1/h_e): walls
// h_i 7, floor 8, ceiling 6; h_e 14 inside a building, 20 outdoors.
TEST(LoadModel, FilmCoefficients)
{
    struct Case { int16 iExtern; double he; std::array<double, 6> q; };
    const auto g = [](double hi, double he) { return 1.0 / (1.0 / hi + 1.0 / he); };
    const Case cases[] = {
        {0, 14, {4.666667, 4.666667, 4.666667, 4.666667, 5.090909, 4.2}},
        {1, 20, {5.185185, 5.185185, 5.185185, 5.185185, 5.714286, 4.615385}},
        {-1, 20, {g(7, 20), g(7, 20), g(7, 20), g(7, 20), g(8, 20), g(6, 20)}},
    };
    for (const Case &c : cases) {
        StCell cell;
        cell.flWidth = cell.flLength = cell.flHeight = 1;
        cell.iExtern = c.iExtern;
        cell.flTCell = 0;
        cell.flTimeBase = 24;
        insulate(cell, 1, 0, 1);
        EXPECT_EQ(flFilmOut(c.iExtern), c.he);
        vCalcDisperd(cell);
        double sum = 0;
        for (int i = 0; i < kSurfaceCount; ++i) {
            EXPECT_NEAR(cell.aflQSurf[std::size_t(i)], c.q[std::size_t(i)], 1e-6) << c.iExtern << " surface " << i;
            EXPECT_EQ(cell.aflDtSurf[std::size_t(i)], 1);
            sum += cell.aflQSurf[std::size_t(i)];
        }
        EXPECT_NEAR(cell.flQTrans, sum * 24, 1e-9);
    }
}

// Each surface's area is its base enlarged by a strip of insulation along
// its perimeter: walls A and C width x height, B and D length x height,
// floor and ceiling width x length; each takes its own outside temperature.
TEST(LoadModel, SurfacesTakeTheirOwnBaseAndTemperature)
{
    StCell cell;
    cell.flWidth = 2;
    cell.flLength = 3;
    cell.flHeight = 4;
    cell.flTCell = -20;
    cell.flTimeBase = 24;
    insulate(cell, 0.025, 120, 25);
    cell.aflTOut[sfFloor] = 10;
    vCalcDisperd(cell);
    const double u7 = 1 / (0.12 / 0.025 + 1.0 / 7 + 1.0 / 14);
    const double u8 = 1 / (0.12 / 0.025 + 1.0 / 8 + 1.0 / 14);
    const double u6 = 1 / (0.12 / 0.025 + 1.0 / 6 + 1.0 / 14);
    // Wall A: (2*4 + (4 + 8) * 0.12) = 9.44 m2 at 45 K.
    EXPECT_NEAR(cell.aflQSurf[sfWallA], 9.44 * u7 * 45, 1e-9);
    EXPECT_NEAR(cell.aflQSurf[sfWallC], 9.44 * u7 * 45, 1e-9);
    // Wall B: (3*4 + (6 + 8) * 0.12) = 13.68 m2.
    EXPECT_NEAR(cell.aflQSurf[sfWallB], 13.68 * u7 * 45, 1e-9);
    EXPECT_NEAR(cell.aflQSurf[sfWallD], 13.68 * u7 * 45, 1e-9);
    // Floor (2*3 + (4 + 6) * 0.12) = 7.2 m2 at 30 K; ceiling at 45 K.
    EXPECT_NEAR(cell.aflQSurf[sfFloor], 7.2 * u8 * 30, 1e-9);
    EXPECT_EQ(cell.aflDtSurf[sfFloor], 30);
    EXPECT_NEAR(cell.aflQSurf[sfCeiling], 7.2 * u6 * 45, 1e-9);
}

// The time base, the fans' hours, the product air, respiration and the
// product load by application group.
TEST(LoadModel, LoadsByApplication)
{
    struct Case
    {
        int16 appl;
        double timeBase;  // 24 h, or the shift
        double fanHours;  // the compressor hours, or the shift
        bool productAir;  // goods give off air (fresh and free)
        bool breathes;    // respiration load
        double rateKjH;   // product load rate, kJ/h
    };
    // m = 1200 kg in H = 8 h from T_L = 10 to T_C; c0 3.65, c1 1.9, L 281.1,
    // T_F -1.1. Fresh and blast chilling (T_C 2): 3.65 * 8 * 150 = 4380 kJ/h.
    // Frozen and long storage (T_C -20, T_L -10): 1.9 * 10 * 150 = 2850.
    // Freezing (T_C -30, T_L 10): 3.65*11.1*150 + 281.1*150 + 1.9*28.9*150
    // = 6077.25 + 42165 + 8236.5 = 56478.75.
    const Case cases[] = {
        {apFresh, 24, 16, true, true, 4380},
        {apFrozen, 24, 16, false, false, 2850},
        {apLong, 24, 16, false, false, 2850},
        {apFreezing, 8, 8, false, false, 56478.75},
        {apBlast, 8, 8, false, false, 4380},
        {apFree, 24, 16, true, true, 4380},
    };
    const StPro pro = apples();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.appl);
        StCell cell;
        cell.iAppl = c.appl;
        cell.flWidth = 4;
        cell.flLength = 5;
        cell.flHeight = 3;
        cell.flDensity = 300;
        cell.flHours = 8;
        cell.flCompHours = 16;
        cell.flProdDay = 1200;
        const bool frozen = c.appl == apFrozen || c.appl == apLong;
        cell.flTCell = frozen ? -20 : c.appl == apFreezing ? -30 : 2;
        cell.flTLoad = frozen ? -10 : 10;
        cell.flUrCell = 85;
        cell.flTExt = 30;
        cell.flUrExt = 50;
        vCalcCapienza(cell);
        vCalcTimeBase(cell);
        EXPECT_EQ(cell.flTimeBase, c.timeBase);

        vCalcVentil(cell);
        // (3.33 * 60 + 40) kcal/h = 278.837 W over the fans' hours.
        EXPECT_NEAR(cell.flQFans, 239.8 / 0.86 * c.fanHours, 1e-9);

        vCalcProdotto(cell, pro);
        EXPECT_NEAR(cell.flQProduct, c.rateKjH / 0.86 / 4.1868 * c.timeBase, 1e-6);

        vCalcRespiraz(cell, pro);
        // 12600 kg of apples at 0.24 Wh per kg and day.
        EXPECT_NEAR(cell.flQResp, c.breathes ? 3024 : 0, 1e-9);

        // The product air shows as the difference with no goods in the room.
        vCalcRicambi(cell);
        const double withGoods = cell.flQAirChange;
        cell.flCapacity = 0;
        vCalcRicambi(cell);
        EXPECT_EQ(withGoods != cell.flQAirChange, c.productAir);
    }
}

// The free application takes the product load by its temperatures.
TEST(LoadModel, FreeApplicationProductLoad)
{
    struct Case { double tCell, tLoad; double rateKjH; };
    // m / H = 100 kg/h; c0 3.65, c1 1.9, L 281.1, T_F -1.1.
    const Case cases[] = {
        {2, 10, 3.65 * 8 * 100},                                         // above freezing
        {-20, -5, 1.9 * 15 * 100},                                       // loaded frozen
        {-25, 5, 3.65 * 6.1 * 100 + 281.1 * 100 + 1.9 * 23.9 * 100},    // frozen in the room
        {-1.1, -1.1, 0},                                                 // at the freezing point
        {-1.1, 5, 0},
    };
    for (const Case &c : cases) {
        StCell cell;
        cell.iAppl = apFree;
        cell.flTCell = c.tCell;
        cell.flTLoad = c.tLoad;
        cell.flProdDay = 800;
        cell.flHours = 8;
        cell.flTimeBase = 24;
        vCalcProdotto(cell, apples());
        EXPECT_NEAR(cell.flQProduct, c.rateKjH / 0.86 / 4.1868 * 24, 1e-6) << c.tCell << " " << c.tLoad;
    }
}

// Persons: their heat, 238 kcal/h each at 0 degC rising as the room gets
// colder, and their air, 25 m3 per person and hour. Counts above 137 are
// counted in a wide type: 200 persons for 3 h at 0 degC give
// 200 * 238 * 3 / 0.86 = 166046.51 Wh and 15000 m3 of air.
TEST(LoadModel, PersonsAnyCount)
{
    struct Case { int16 persons; double tCell; double stay; double q; };
    const Case cases[] = {
        {2, 2, 2, 2 * 238 * std::exp(-0.041) * 2 / 0.86},
        {137, 0, 1, 137 * 238 / 0.86},
        {138, 0, 1, 138 * 238 / 0.86},
        {200, 0, 3, 166046.51162790698},
        {200, -20, 3, 200 * 238 * std::exp(0.41) * 3 / 0.86},
        {32767, 0, 24, 32767.0 * 238 * 24 / 0.86},
        {0, -30, 8, 0},
    };
    for (const Case &c : cases) {
        StCell cell;
        cell.iPersons = c.persons;
        cell.flTCell = c.tCell;
        cell.flHoursStay = c.stay;
        vCalcPersone(cell);
        EXPECT_NEAR(cell.flQPersons, c.q, 1e-6 * std::max(1.0, c.q)) << c.persons;
        EXPECT_GE(cell.flQPersons, 0);
    }
    // Their air: the room's own changes and goods left out, 15000 m3 at the
    // enthalpy difference per m3 of 30 degC/50 % over 2 degC/85 %.
    StCell cell;
    cell.iAppl = apFrozen;
    cell.iTraffic = 9; // no traffic factor: no air changes of the room
    cell.flWidth = cell.flLength = cell.flHeight = 1;
    cell.flVolume = 1;
    cell.iPersons = 200;
    cell.flHoursStay = 3;
    cell.flTExt = 30;
    cell.flUrExt = 50;
    cell.flTCell = 2;
    cell.flUrCell = 85;
    vCalcRicambi(cell);
    EXPECT_NEAR(cell.flQAirChange, 15000 * (17.870219 / 0.871 - 3.127566 / 0.778), 0.05);
}

// Water only for a product whose water flag is 1; packaging, lighting and
// other loads over the time base.
TEST(LoadModel, WaterPackagingLightingOther)
{
    StCell cell;
    cell.iAppl = apFreezing;
    cell.flHours = 6;
    cell.flTCell = -30;
    cell.flTLoad = 10;
    cell.flTWater = 15;
    cell.flWaterDay = 120;
    cell.flPackDay = 60;
    cell.flWidth = 3;
    cell.flLength = 4;
    cell.flLightWm2 = 12;
    cell.flHoursStay = 1.5;
    cell.flOtherLoad = 250;
    vCalcTimeBase(cell);
    for (int16 flag : {0, 1, 2, -1}) {
        StPro pro;
        pro.iFlag0 = flag;
        vCalcAcqua(cell, pro);
        // 45 K * 1.163 * 120 kg / 6 h over the 6 h shift = 6280.2 Wh.
        EXPECT_NEAR(cell.flQWater, flag == 1 ? 6280.2 : 0, 1e-9) << flag;
    }
    vCalcImballi(cell, 1.34);
    // 40 K * 1.34 / 0.86 / 4.1868 * 60 kg / 6 h * 6 h = 893.1725 Wh.
    EXPECT_NEAR(cell.flQPack, 40 * 1.34 / 0.86 / 4.1868 * 60, 1e-9);
    vCalcIllum(cell);
    EXPECT_NEAR(cell.flQLight, 12 * 12 * 1.5, 1e-12);
    vCalcAltro(cell);
    EXPECT_EQ(cell.flQOther, 1500);
}

// The totals of the two sheets.
TEST(LoadModel, Totals)
{
    StCell cell;
    cell.flQTrans = 1;
    cell.flQAirChange = 2;
    cell.flQFans = 4;
    cell.flQLight = 8;
    cell.flQPersons = 16;
    cell.flQProduct = 32;
    cell.flQPack = 64;
    cell.flQResp = 128;
    cell.flQWater = 256;
    cell.flQOther = 512;
    cell.flHours = 4;

    cell.flCompHours = 16;
    vCalcTotalCons(cell);
    EXPECT_EQ(cell.flQTotal, 1023);
    EXPECT_EQ(cell.flQHourly, 1023.0 / 16);
    cell.flCompHours = 0;
    vCalcTotalCons(cell);
    EXPECT_EQ(cell.flQHourly, 1023);

    // Freezing: nine loads, over the shift.
    cell.flCompHours = 16;
    vCalcTotalCong(cell);
    EXPECT_EQ(cell.flCompHours, 4);
    EXPECT_EQ(cell.flQTotal, 767);
    EXPECT_EQ(cell.flQHourly, 767.0 / 4);
    cell.flHours = 0;
    vCalcTotalCong(cell);
    EXPECT_EQ(cell.flQHourly, 767);
}

// A divisor the windows should have refused raises run-time error 11
// instead of leaving an infinite load in the record.
TEST(LoadModel, ZeroDivisorIsARuntimeError)
{
    StCell cell;
    cell.iAppl = apFresh;
    cell.flProdDay = 100;
    cell.flTLoad = 10;
    cell.flTCell = 2;
    cell.flTimeBase = 24;
    cell.flHours = 0;
    try {
        vCalcProdotto(cell, apples());
        FAIL() << "no error";
    } catch (const CRuntimeError &e) {
        EXPECT_EQ(e.number(), kErrDivByZero);
    }
    EXPECT_THROW(vCalcImballi(cell, 1.34), CRuntimeError);
    StCell room;
    room.flTimeBase = 24;
    insulate(room, 0, 100, 30); // no conductivity
    EXPECT_THROW(vCalcDisperd(room), CRuntimeError);
    room.flVolume = 0; // no room
    EXPECT_THROW(vCalcRicambi(room), CRuntimeError);
}

// A storage room computed through the model alone, against a hand
// calculation. The room: 4 m wide, 5 m long, 3 m high, inside a building
// (h_e 14), medium traffic; outside 30 degC, 50 %; all six surfaces 100 mm
// of insulation with k 0.022 W/(m K) and 30 degC outside; inside 2 degC,
// 85 % (fresh storage). Goods: apples loaded at 10 degC, density 300 kg/m3,
// 1260 kg a day cooled in 12 h, 10 % of it packaging (board, 1.34
// kJ/(kg K)); 50 kg of water a day at 15 degC; 2 persons for 2 h; 10 W/m2
// of light; 100 W of other load; the compressor runs 18 h a day.
//
// Transmission. U = 1 / (0.1/0.022 + 1/h_i + 1/14):
//   walls   1 / (4.545455 + 0.142857 + 0.071429) = 0.2100955 W/(m2 K)
//   floor   1 / (4.545455 + 0.125    + 0.071429) = 0.2108867
//   ceiling 1 / (4.545455 + 0.166667 + 0.071429) = 0.2090498
//   areas   A, C: 4*3 + (8 + 6)*0.1 = 13.4 m2; B, D: 5*3 + (10 + 6)*0.1 = 16.6;
//           floor, ceiling: 4*5 + (8 + 10)*0.1 = 21.8; all at 28 K.
//   A, C 13.4*0.2100955*28 = 78.8278 W; B, D 16.6*0.2100955*28 = 97.6524 W;
//   floor 21.8*0.2108867*28 = 128.7252 W; ceiling 21.8*0.2090498*28 = 127.6040 W;
//   sum 609.2896 W, over 24 h: Q_trans = 14622.952 Wh.
// Volume 60 m3, capacity 300 * 60 * 0.7 = 12600 kg.
// Air change. Outside (30, 50): h 17.870219 Wh/kg, v 0.871; inside (2, 85):
//   h 3.127566, v 0.778, rho 1.289019. Per m3: 17.870219/0.871 -
//   3.127566/0.778 = 20.516899 - 4.020008 = 16.496891 Wh/m3.
//   V_a = 70/sqrt(60) * 60 * 1.0 = 542.2177 m3;
//   V_p = 12.6 * (0.677083 * 2 + 0.25) / 1.289019 = 15.6805 m3;
//   V_n = 2 * 25 * 2 = 100 m3; Q_air = 657.8982 * 16.496891 = 10853.275 Wh.
// Fans: (3.33 * 60 + 40) / 0.86 * 18 h = 278.837 W * 18 = 5019.070 Wh.
// Product: the 1260 kg a day less 10 % of packaging, 1134 kg (the packaging
//   has its load below): 3.65 * (10 - 2) * 1134 / 12 = 2759.4 kJ/h
//   = 2759.4 / 4.1868 / 0.86 = 766.362 W, over 24 h: 18392.689 Wh.
// Respiration: 12600 kg * 0.24 Wh/(kg day) = 3024 Wh.
// Packaging: 8 K * 1.34 / 0.86 / 4.1868 * 126 kg / 12 h * 24 h = 750.265 Wh.
// Persons: 2 * 238 * e^(-0.0205*2) * 2 h / 0.86 = 2 * 238 * 0.959829 * 2 / 0.86
//   = 1062.509 Wh.
// Lighting: 4 * 5 m2 * 10 W/m2 * 2 h = 400 Wh.
// Water: (15 - 2) * 1.163 * 50 kg / 12 h * 24 h = 1511.9 Wh.
// Other: 100 W * 24 h = 2400 Wh.
// Total 58036.659 Wh a day; hourly load 58036.659 / 18 = 3224.259 W.
TEST(LoadModel, StorageRoomByHand)
{
    StCell cell;
    cell.flWidth = 4;
    cell.flLength = 5;
    cell.flHeight = 3;
    cell.iExtern = 0;
    cell.iTraffic = 1;
    cell.iAppl = apFresh;
    cell.flTExt = 30;
    cell.flUrExt = 50;
    insulate(cell, 0.022, 100, 30);
    cell.flTCell = 2;
    cell.flUrCell = 85;
    cell.flTLoad = 10;
    cell.flHours = 12;
    cell.flDensity = 300;
    cell.flProdDay = 1260;
    cell.iPackPct = 10;
    cell.flPackDay = 126;
    cell.flProdNet = 1134;
    cell.flWaterDay = 50;
    cell.flTWater = 15;
    cell.iPersons = 2;
    cell.flHoursStay = 2;
    cell.flLightWm2 = 10;
    cell.flOtherLoad = 100;
    cell.flCompHours = 18;

    vCalcLoadsCons(cell, apples(), 1.34);
    vCalcTotalCons(cell);

    EXPECT_EQ(cell.flTimeBase, 24);
    EXPECT_EQ(cell.flVolume, 60);
    EXPECT_NEAR(cell.flCapacity, 12600, 1e-9);
    const double wall = 1 / (0.1 / 0.022 + 1.0 / 7 + 1.0 / 14);
    EXPECT_NEAR(wall, 0.2100955, 1e-7);
    EXPECT_NEAR(cell.aflQSurf[sfWallA], 78.8278, 1e-4);
    EXPECT_NEAR(cell.aflQSurf[sfWallB], 97.6524, 1e-4);
    EXPECT_NEAR(cell.aflQSurf[sfWallC], 78.8278, 1e-4);
    EXPECT_NEAR(cell.aflQSurf[sfWallD], 97.6524, 1e-4);
    EXPECT_NEAR(cell.aflQSurf[sfFloor], 128.7252, 1e-4);
    EXPECT_NEAR(cell.aflQSurf[sfCeiling], 127.6040, 1e-4);
    EXPECT_NEAR(cell.flQTrans, 14622.952, 1e-3);
    EXPECT_NEAR(cell.flQAirChange, 10853.275, 1e-3);
    EXPECT_NEAR(cell.flQFans, 5019.070, 1e-3);
    EXPECT_NEAR(cell.flQProduct, 18392.689, 1e-3);
    EXPECT_NEAR(cell.flQResp, 3024, 1e-9);
    EXPECT_NEAR(cell.flQPack, 750.265, 1e-3);
    EXPECT_NEAR(cell.flQPersons, 1062.509, 1e-3);
    EXPECT_NEAR(cell.flQLight, 400, 1e-9);
    EXPECT_NEAR(cell.flQWater, 1511.9, 1e-9);
    EXPECT_NEAR(cell.flQOther, 2400, 1e-9);
    EXPECT_NEAR(cell.flQTotal, 58036.659, 1e-3);
    EXPECT_NEAR(cell.flQHourly, 3224.259, 1e-3);
}

// The freezing chain: the same steps with no air-change and no packaging
// load, over the shift.
TEST(LoadModel, FreezingChainLeavesOutAirAndPackaging)
{
    StCell cell;
    cell.iAppl = apFreezing;
    cell.flWidth = 3;
    cell.flLength = 4;
    cell.flHeight = 3;
    insulate(cell, 0.022, 150, 25);
    cell.flTExt = 25;
    cell.flUrExt = 60;
    cell.flTCell = -30;
    cell.flTLoad = 10;
    cell.flHours = 6;
    cell.flProdDay = 1000;
    cell.flPackDay = 100;
    cell.flQAirChange = 999;
    StPro pro = apples();
    vCalcLoadsCong(cell, pro);
    EXPECT_EQ(cell.flTimeBase, 6);
    EXPECT_EQ(cell.flQAirChange, 0);
    EXPECT_EQ(cell.flQPack, 0);
    EXPECT_EQ(cell.flQResp, 0);
    EXPECT_GT(cell.flQTrans, 0);
    // Cooling to -1.1, freezing, sub-cooling to -30 in 6 h, over the 6 h shift.
    const double rate = (3.65 * 11.1 + 281.1 + 1.9 * 28.9) * 1000 / 6;
    EXPECT_NEAR(cell.flQProduct, rate / 0.86 / 4.1868 * 6, 1e-6);
}
