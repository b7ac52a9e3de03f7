// The coil's fluid pressure drop, the header choice and the header drop,
// against hand-computed values (water 1000 kg/m³, 1e-6 m²/s at 1 m/s in a
// 9.35 mm tube: Re 9350).
#include "coillib/LibraryRowsFixture.h"
#include "coillib/engine/HeaderDrop.h"

#include <cmath>

using namespace brumo;
using namespace brumo::engine;
using namespace brumo::engine::headers;

namespace {

Input tubes(uint8_t rule)
{
    Input in;
    in.rule = rule;
    in.Ncoll = 1;
    in.Ottim = "05";
    in.Geometria = "1022";
    in.nr = 4;
    in.Dcoll = 0.0187f;     // twice the tube: section ratio 0.25
    in.Nalim = 0.4f;        // no branch along the header
    in.Palt = 0.025f;
    in.Ntubi = 16;
    in.Dit = 0.00935f;
    in.Denl = 1000;
    in.Viscl = 1e-6f;
    in.leq = 10;
    in.reynolds = 9350;
    in.velocity = 1;
    in.massFlow = 0.2f;
    return in;
}

void expectNear(float actual, double expected, const char *what)
{
    EXPECT_NEAR(actual, expected, std::abs(expected) * 3e-6) << what;
}

// A tube diameter (a Single) whose required header diameter is `diameter`
// mm for the circuits given: exactly, for the halves that test the rounding;
// within a millionth for the others.
float tubeFor(float diameter, float nalim)
{
    const float guess = toSingle(diameter / 1000.0 / std::sqrt(0.6 * nalim));
    const bool half = diameter - std::floor(diameter) == 0.5f;
    if (!half)
        return guess;
    float up = guess, down = guess;
    for (int i = 0; i < 1000; ++i) {
        if (requiredDiameter(up, nalim, 1) == diameter)
            return up;
        if (requiredDiameter(down, nalim, 1) == diameter)
            return down;
        up = std::nextafter(up, 1.0f);
        down = std::nextafter(down, 0.0f);
    }
    ADD_FAILURE() << "no tube gives " << diameter << " mm";
    return guess;
}

} // namespace

class HeaderDrop : public LibraryRowsFixture
{
protected:
    void SetUp() override
    {
        LibraryRowsFixture::SetUp();
        calc = Calcoli::create();   // the connection the header tables read
    }

    Output run(const Input &in)
    {
        RatingState state;
        Output out;
        compute(in, state, out);
        return out;
    }

    // Rule 2 on a coil whose headers need `diameter` mm each, from 60 circuits.
    Output chooseFor(float diameter, bool vf1 = false)
    {
        Input in = tubes(2);
        in.Nalim = 60;
        in.Dit = tubeFor(diameter, in.Nalim);
        in.vf1 = vf1;
        return run(in);
    }

    RefPtr<Calcoli> calc;
};

TEST_F(HeaderDrop, TheCoilDropAndNoHeaderUnderRuleZero)
{
    RatingState state;
    Output out;
    compute(tubes(0), state, out);
    EXPECT_FLOAT_EQ(state.EspAttrito, -0.2f);
    expectNear(state.FattoreAttrito, 0.007389167468, "0.046 Re^-0.2");
    expectNear(state.PerditaUnitaria, 1580.570581, "Pa/m");
    expectNear(*out.coilDrop, 18.17656169, "kPa over 10 m, 15 % for the bends");
    EXPECT_EQ(*out.headerDrop, 0.0f);
    EXPECT_EQ(*out.Ncoll, 1);
    EXPECT_EQ(*out.Mn, "");
    EXPECT_EQ(*out.DcollExt, 0.0f);
    EXPECT_EQ(*out.ProfSTD, 0.0f);
    EXPECT_FALSE(out.Dcoll);
}

TEST_F(HeaderDrop, ContractionCoefficient)
{
    // r = 0.25: K about 0.485, entry 1.422 and exit -0.375 dynamic pressures;
    // r = 0.5: K about 0.336, 1.086 and -0.5.
    EXPECT_NEAR(contractionCoefficient(0.25), 0.4846925, 1e-7);
    EXPECT_NEAR(1 - 0.25 * 0.25 + contractionCoefficient(0.25), 1.4221925, 1e-7);
    EXPECT_NEAR(contractionCoefficient(0.5), 0.3357016, 1e-7);
    EXPECT_NEAR(1 - 0.5 * 0.5 + contractionCoefficient(0.5), 1.0857016, 1e-7);
    EXPECT_NEAR(contractionCoefficient(0), 0.5814, 1e-12);
}

TEST_F(HeaderDrop, HeaderDropOfAGivenHeader)
{
    // Entry 711.10 Pa, exit -187.5 Pa, two connections of 344.60 Pa, the
    // two stubs 158.06 Pa, no branch along the header.
    Output out = run(tubes(1));
    expectNear(*out.headerDrop, 1.370852152, "kPa");
    EXPECT_FALSE(out.Ncoll) << "rule 1 keeps the caller's headers";
    EXPECT_FALSE(out.Mn);

    // Eight branches along a header of 16 x 25 mm: 524.76 Pa of friction.
    Input in = tubes(1);
    in.Nalim = 8;
    out = run(in);
    expectNear(*out.headerDrop, 1.895617069, "kPa with the friction along the header");

    // Two headers share the flow and the length.
    in.Ncoll = 2;
    const float two = *run(in).headerDrop;
    EXPECT_LT(two, *out.headerDrop);

    in.Ncoll = 0;
    expectError([&] { run(in); }, errDivByZero, "no header under rule 1");
    in = tubes(1);
    in.Dcoll = 0;
    expectError([&] { run(in); }, errDivByZero, "no header diameter");
}

TEST_F(HeaderDrop, ChoiceByDiameterAroundEachBoundary)
{
    struct Case { float diameter; const char *code; int headers; } cases[] = {
        {14.4f, "010108", 1}, {14.6f, "010110", 1},
        {20.4f, "010110", 1}, {20.6f, "010112", 1},
        {26.4f, "010112", 1}, {26.6f, "010114", 1},
        {33.4f, "010114", 1}, {33.6f, "010128", 1},
        {39.4f, "010128", 1}, {39.6f, "010129", 1},
        {51.4f, "010129", 1}, {51.6f, "010127", 1},
        {66.4f, "010127", 1}, {66.6f, "010158", 1},
        {74.5f, "010158", 1},    // 74.5 rounds to 74
        {75.5f, "010160", 1},    // 75.5 rounds to 76
        {97.4f, "010160", 1},
        {97.5f, "010158", 2},    // 98: no pipe; two headers need 97.5 / sqrt 2 = 68.9 mm each
    };
    for (const auto &c : cases) {
        const Output out = chooseFor(c.diameter);
        EXPECT_EQ(*out.Mn, c.code) << c.diameter;
        EXPECT_EQ(*out.Ncoll, c.headers) << c.diameter;
    }
    // The pipe's data as the header table gives them: 76.1 x 1.0 mm.
    const Output out = chooseFor(74.5f);
    EXPECT_FLOAT_EQ(*out.DcollExt, 76.1f);
    EXPECT_FLOAT_EQ(*out.SpColl, 1.0f);
    EXPECT_FLOAT_EQ(*out.Dcoll, 0.0741f);
    EXPECT_GT(*out.headerDrop, 0.0f);
}

TEST_F(HeaderDrop, AtMostThreeHeadersUnlessTheCalculationIsTheCustomers)
{
    // 180 mm: one, two or three headers still need more than 97 mm each,
    // four need 90 mm.
    Output out = chooseFor(180);
    EXPECT_EQ(*out.Ncoll, 3);
    EXPECT_EQ(*out.Mn, "010160");
    out = chooseFor(180, true);
    EXPECT_EQ(*out.Ncoll, 4);
    EXPECT_EQ(*out.Mn, "010160");
}

TEST_F(HeaderDrop, APipeMissingFromTheTableAddsAHeader)
{
    exec("DELETE FROM MnCollettori WHERE MN = '010158'");
    calc = Calcoli::create();
    const Output out = chooseFor(70);   // 70 mm: no 010158; two of 49.5 mm
    EXPECT_EQ(*out.Mn, "010129");
    EXPECT_EQ(*out.Ncoll, 2);

    exec("DELETE FROM MnCollettori");
    calc = Calcoli::create();
    expectError([&] { chooseFor(70); }, errOverflow, "more than 255 headers");
}

TEST_F(HeaderDrop, PipesAreReadOncePerConnection)
{
    const Output before = chooseFor(74.5f);
    exec("DELETE FROM MnCollettori");
    const Output again = chooseFor(74.5f);   // no query: the pipe as read before
    EXPECT_EQ(*again.Mn, *before.Mn);
    EXPECT_EQ(*again.Dcoll, *before.Dcoll);
    EXPECT_EQ(*again.headerDrop, *before.headerDrop);
}

TEST_F(HeaderDrop, StandardHeaderForItsGeometryKeys)
{
    Input in = tubes(3);
    in.Nalim = 10;
    Output out = run(in);   // 1022, 9 to 12 circuits, 4 rows
    EXPECT_EQ(*out.Mn, "010112");
    EXPECT_FLOAT_EQ(*out.Dcoll, 0.026f);
    EXPECT_FLOAT_EQ(*out.DcollExt, 28.0f);
    EXPECT_FLOAT_EQ(*out.ProfSTD, 115.0f);
    EXPECT_EQ(*out.Ncoll, 1);

    for (auto [key, application] : {std::pair{"01", 0}, {"05", 1}}) {
        in.Ottim = key;
        in.Applicazione = application;
        out = run(in);
        Input other = in;
        other.rule = 7;   // a rule without a choice: the header in use, one header
        EXPECT_FALSE(out.Dcoll) << key << " " << application << ": the header in use stays";
        EXPECT_EQ(*out.Mn, "");
        EXPECT_EQ(*out.Ncoll, 1);
        EXPECT_FLOAT_EQ(*out.ProfSTD, 0.0f);
        expectNear(*out.headerDrop, *run(other).headerDrop, "as with the header in use");
    }
    in.Ottim = "05";
    in.Applicazione = 0;
    in.Nalim = 200;
    expectError([&] { run(in); }, errNoCurrentRow, "no standard header for 200 circuits");
}

TEST_F(HeaderDrop, DesignAndSecondPointOnACoil)
{
    auto b = calc->Batt();
    b->set_Seldiacoll(2);
    b->set_Nalim(8);
    b->set_Ntubi(16);
    b->set_Resa10(5);
    calc->set_rel(9350);
    calc->set_leq(10);
    calc->Tubi()->set_Dit(0.00935);
    calc->Coll()->set_Dcoll(0.5);
    auto f = calc->Refrig();
    f->set_Posrefr("-01");   // the caller's own fluid: its properties stay
    f->set_tingrfl(7);
    f->set_tuscfl(12);
    calc->set_Denl(1000);
    calc->set_cpl(4000);
    calc->set_Viscl(1e-6);
    calc->set_condl(0.6);

    RatingState state;
    const float header = calc_dpr(*calc, state, 8, 0.025f, 16, 0.00935f, 1000, 1, 1e-6f, 0.2f);
    expectNear(calc->dpr(), 18.17656169, "the coil's drop");
    EXPECT_EQ(calc->Ncoll(), 1);
    EXPECT_EQ(calc->Coll()->Mn(), "010110");   // 8 circuits of 9.35 mm need 20.5 mm: a 22 x 1.0 pipe
    EXPECT_FLOAT_EQ(calc->Coll()->Dcoll(), 0.020f);
    EXPECT_GT(header, 0.0f);
    const float designDrop = calc->dpr();

    // The second point: 5 kW over 7 -> 12 °C is 0.25 kg/s, with its own
    // velocity and Reynolds number (the velocity and flow passed are not used).
    const float header10 = calc_dpr10(*calc, state, 8, 0.025f, 16, 0.00935f, 1000, 99, 1e-6f, 99);
    EXPECT_FLOAT_EQ(f->Portglo10(), 0.25f);
    EXPECT_FLOAT_EQ(calc->portpercirc(), 0.03125f);
    const double u10 = 0.03125 / (1000 * (3.142 * 0.00935 * 0.00935 / 4));
    const double pu10 = u10 * u10 * 2 * 0.046 * std::pow(0.00935 * u10 / 1e-6, -0.2) * 1000 / 0.00935;
    expectNear(b->Dpr10(), pu10 / 1000 * 10 * 1.15, "the coil's drop at the second point");
    EXPECT_EQ(calc->dpr(), designDrop) << "the design drop stays";
    EXPECT_GT(header10, 0.0f);
}
