#include "LibraryRowsFixture.h"

#include "coillib/model/Failure.h"
#include "coillib/model/FluidPolynomial.h"
#include "coillib/model/Globals.h"
#include "support/NumberChars.h"

#include <map>
#include <string>

using namespace brumo;

namespace {

const char *const kProps[] = {"dt", "psat", "hv", "hl", "condl", "viscl", "denl", "cpl",
                              "condv", "viscv", "denv", "cpv", "pcr"};

// A row of the fluid table; each property's coefficients given as c0, c1.
std::string fluidRow(const std::string &key, const std::string &gas, const std::map<std::string, std::pair<double, double>> &c)
{
    std::string cols = "Posizione, tiporef, Nome, glicole, gas, tempmin, tempmax";
    std::string vals = "'" + key + "', 'TEST', 'Fluido " + key + "', 1, '" + gas + "', -40, 60";
    for (const char *p : kProps) {
        const auto it = c.find(p);
        const std::pair<double, double> v = it == c.end() ? std::make_pair(0.0, 0.0) : it->second;
        for (int k = 0; k < 7; ++k) {
            cols += std::string(", ") + p + std::to_string(k);
            vals += ", " + numberchars::text(k == 0 ? v.first : k == 1 ? v.second : 0.0, std::chars_format::fixed, 6);
        }
    }
    return "INSERT INTO Refrigeranti (" + cols + ") VALUES (" + vals + ")";
}

class FluidEvaluator : public LibraryRowsFixture
{
protected:
    void SetUp() override
    {
        LibraryRowsFixture::SetUp();
        // A refrigerant-like row with a glide of 4 K + 0.02 K per K.
        exec(fluidRow("91", "", {{"dt", {4, 0.02}}, {"psat", {300, 10}}, {"hv", {400, 0.5}}, {"hl", {200, 1.3}},
                                 {"condl", {0.1, -0.0005}}, {"viscl", {2000, -10}}, {"denl", {1300, -3}},
                                 {"cpl", {1.3, 0.003}}, {"condv", {0.012, 0.0001}}, {"viscv", {110, 0.4}},
                                 {"denv", {20, 0.8}}, {"cpv", {0.9, 0.002}}, {"pcr", {4000, 0}}}));
        // A gas row whose vapour columns can feed a liquid coil.
        exec(fluidRow("92", "G", {{"condl", {0.5, 0}}, {"viscl", {1e-6, 0}}, {"denl", {1000, 0}}, {"cpl", {4000, 0}},
                                  {"condv", {0.026, 0}}, {"viscv", {180, 0}}, {"denv", {1.2, 0}}, {"cpv", {1.005, 0}}}));
        calc = Calcoli::create();
        globals().RefrCaricato.clear();   // as every rating starts
        fluid = calc->Refrig();
    }

    void useRow(const std::string &key, const std::string &coilType, uint8_t gol = 0)
    {
        calc->Batt()->set_TipoBatt(coilType);
        fluid->set_gol(gol);
        fluid->set_Posrefr(key);
        globals().RefrCaricato.clear();
    }

public:
    struct Liquid { float dt, condl, denl, viscl, cpl, hl; };

protected:
    Liquid liquid() const { return {calc->dt(), calc->condl(), calc->Denl(), calc->Viscl(), calc->cpl(), calc->hl()}; }

    RefPtr<Calcoli> calc;
    RefPtr<_clRefrigeranti> fluid;
};

void expectSame(const FluidEvaluator::Liquid &a, const FluidEvaluator::Liquid &b, const std::string &what)
{
    EXPECT_EQ(a.denl, b.denl) << what;
    EXPECT_EQ(a.viscl, b.viscl) << what;
    EXPECT_EQ(a.cpl, b.cpl) << what;
    EXPECT_EQ(a.condl, b.condl) << what;
}

} // namespace

TEST_F(FluidEvaluator, WaterMatchesReferenceValues)
{
    useRow("01", "W");
    fluid->Refral(20.0f, "01");
    // IAPWS-95 at 20 C, within the fit errors stated for the water row.
    EXPECT_NEAR(calc->Denl(), 998.21f, 0.02f);
    EXPECT_NEAR(calc->cpl(), 4184.4f, 0.3f);
    EXPECT_NEAR(calc->condl(), 0.5984f, 0.0002f);
    EXPECT_NEAR(calc->Viscl(), 1.0016e-3f / 998.21f, 1e-9f);
    EXPECT_EQ(calc->dt(), 0.0f);
    EXPECT_EQ(fluid->Nome(), "Acqua");
    EXPECT_EQ(fluid->tempmin(), 0.0f);
    EXPECT_EQ(fluid->tempmax(), 100.0f);
}

TEST_F(FluidEvaluator, WaterIsNeverEvaluatedAboveBoiling)
{
    useRow("01", "W");
    fluid->Refral(100.0f, "01");
    const Liquid at100 = liquid();
    fluid->Refral(120.0f, "01");
    expectSame(liquid(), at100, "water at 120");
    fluid->Refral(-5.0f, "01");   // no lower limit
    EXPECT_FLOAT_EQ(calc->Denl(), static_cast<float>(fluid::polynomial(-5.0, {fluid->denl0(), fluid->denl1(), fluid->denl2(),
                                                                               fluid->denl3(), fluid->denl4(), fluid->denl5(), fluid->denl6()})));
    // Other keys have no limit: a glycol at 120 is evaluated at 120.
    useRow("03", "W");
    fluid->Refral(100.0f, "03");
    const Liquid glycol100 = liquid();
    fluid->Refral(120.0f, "03");
    EXPECT_NE(calc->Denl(), glycol100.denl);
    // The limit follows the key passed, the row the object's own key.
    fluid->Refral(120.0f, "01");
    expectSame(liquid(), glycol100, "row 03 limited as water");
}

TEST_F(FluidEvaluator, UserFluidLeavesTheCallersProperties)
{
    useRow("-01", "W");
    calc->set_Denl(1100);
    calc->set_cpl(3500);
    calc->set_condl(0.45);
    calc->set_Viscl(3e-6);
    fluid->Refral(10.0f, "-01");
    EXPECT_EQ(calc->Denl(), 1100.0f);
    EXPECT_EQ(calc->cpl(), 3500.0f);
    EXPECT_EQ(calc->condl(), 0.45f);
    EXPECT_EQ(calc->Viscl(), 3e-6f);
    EXPECT_EQ(fluid->tiporef(), "<New>");
    EXPECT_EQ(globals().RefrCaricato, "");   // asked again at every call
}

TEST_F(FluidEvaluator, CoilTypeDecidesVapourPropertiesAndConversion)
{
    struct Case { const char *coil; uint8_t gol; bool vapour; bool converted; } cases[] = {
        {"W", 0, false, false},
        {"W", 1, false, true},    // a refrigerant row as the coil fluid
        {"w", 1, false, false},   // lower case: no conversion, still no vapour
        {"E", 0, true, false},
        {"E", 1, true, false},
        {"C", 0, true, false},
    };
    for (const auto &c : cases) {
        useRow("91", c.coil, c.gol);
        calc->set_hv(-1);
        calc->set_psat(-1);
        calc->set_viscv(-1);
        calc->set_pcr(-1);
        fluid->Refral(10.0f, "91");
        const std::string what = std::string(c.coil) + " gol " + std::to_string(c.gol);
        // Glide 4.2 K at 10 C: the liquid at 5.8 C.
        EXPECT_FLOAT_EQ(calc->dt(), 4.2f) << what;
        const double tl = 10.0 - 4.2f;
        const double denl = 1300 - 3 * tl, viscl = 2000 - 10 * tl, cpl = 1.3 + 0.003 * tl;
        EXPECT_NEAR(calc->Denl(), denl, 1e-3) << what;
        EXPECT_NEAR(calc->hl(), 200 + 1.3 * tl, 1e-3) << what;
        if (c.converted) {
            EXPECT_NEAR(calc->Viscl(), viscl / (denl * 1e7), 1e-12) << what;
            EXPECT_NEAR(calc->cpl(), cpl * 1000, 1e-2) << what;
        } else {
            EXPECT_NEAR(calc->Viscl(), viscl, 1e-2) << what;
            EXPECT_NEAR(calc->cpl(), cpl, 1e-5) << what;
        }
        if (c.vapour) {   // at the temperature itself, not at the liquid end
            EXPECT_FLOAT_EQ(calc->psat(), 400.0f) << what;
            EXPECT_FLOAT_EQ(calc->hv(), 405.0f) << what;
            EXPECT_FLOAT_EQ(calc->viscv(), 114.0f) << what;
            EXPECT_FLOAT_EQ(calc->pcr(), 4000.0f) << what;
            EXPECT_FLOAT_EQ(calc->denv(), 28.0f) << what;
        } else {
            EXPECT_EQ(calc->psat(), -1.0f) << what;
            EXPECT_EQ(calc->hv(), -1.0f) << what;
            EXPECT_EQ(calc->viscv(), -1.0f) << what;
            EXPECT_EQ(calc->pcr(), -1.0f) << what;
        }
    }
}

TEST_F(FluidEvaluator, NameAndGasRowsFollowTheUse)
{
    // A gas flowing through a liquid coil takes its vapour columns, converted.
    useRow("92", "W", 2);
    fluid->Refral(20.0f, "92");
    EXPECT_EQ(fluid->Nome(), "Fluido 92 GAS");
    EXPECT_FLOAT_EQ(calc->Denl(), 1.2f);
    EXPECT_FLOAT_EQ(calc->condl(), 0.026f);
    EXPECT_NEAR(calc->Viscl(), 180.0 / (1.2 * 1e7), 1e-10);   // 18 uPa s over 1.2 kg/m3
    EXPECT_FLOAT_EQ(calc->cpl(), 1005.0f);

    // The same row as a liquid in an evaporator: its liquid columns, named so.
    useRow("92", "E", 1);
    fluid->Refral(20.0f, "92");
    EXPECT_EQ(fluid->Nome(), "Fluido 92 LIQUID");
    EXPECT_FLOAT_EQ(calc->Denl(), 1000.0f);
    EXPECT_FLOAT_EQ(calc->denv(), 1.2f);

    // A row not marked "G" keeps its own liquid columns even as a gas.
    useRow("91", "W", 2);
    fluid->Refral(10.0f, "91");
    EXPECT_EQ(fluid->Nome(), "Fluido 91 GAS");
    EXPECT_FLOAT_EQ(fluid->denl0(), 1300.0f);
}

TEST_F(FluidEvaluator, TheRowIsReadOncePerRating)
{
    useRow("01", "W");
    fluid->Refral(20.0f, "01");
    const float before = calc->Denl();
    EXPECT_EQ(globals().RefrCaricato, "01");
    exec("UPDATE Refrigeranti SET denl0 = denl0 + 10 WHERE Posizione = '01'");
    for (float t : {20.0f, 20.0f, 20.0f})   // further passes of the same rating
        fluid->Refral(t, "01");
    EXPECT_EQ(calc->Denl(), before);
    // The next rating reads the row again, as the connection first read it
    // (the library's database does not change under it).
    globals().RefrCaricato.clear();
    fluid->Refral(20.0f, "01");
    EXPECT_EQ(calc->Denl(), before);
    // A new object opens a new connection, which reads the table anew.
    calc = Calcoli::create();
    fluid = calc->Refrig();
    useRow("01", "W");
    fluid->Refral(20.0f, "01");
    EXPECT_NEAR(calc->Denl(), before + 10.0f, 1e-3);
    // A reload stores the row's values again over what a caller changed.
    fluid->set_denl0(0);
    fluid->set_tempmax(-99);
    globals().RefrCaricato.clear();
    fluid->Refral(20.0f, "01");
    EXPECT_NEAR(calc->Denl(), before + 10.0f, 1e-3);
    EXPECT_GT(fluid->tempmax(), 0.0f);
    // A one-character key is stored padded and matches the loaded row.
    fluid->set_Posrefr("1");
    EXPECT_EQ(fluid->Posrefr(), "01");
    EXPECT_EQ(globals().RefrCaricato, "01");
}

TEST_F(FluidEvaluator, FailuresLeaveTheRowToBeReadAgain)
{
    // A key with no row.
    useRow("55", "W");
    calc->set_Denl(999);
    EXPECT_EQ(errorOf([&] { fluid->Refral(20.0f, "55"); }), errNoCurrentRow);
    EXPECT_EQ(globals().RefrCaricato, "");
    EXPECT_EQ(calc->Denl(), 999.0f);
    EXPECT_EQ(fluid->Posrefr(), "55");

    // A Null part-way: what was read before it stays, the key is not marked loaded.
    exec("UPDATE Refrigeranti SET hl3 = NULL WHERE Posizione = '91'");
    useRow("91", "W");
    EXPECT_EQ(errorOf([&] { fluid->Refral(20.0f, "91"); }), errInvalidNull);
    EXPECT_EQ(fluid->Nome(), "Fluido 91");
    EXPECT_FLOAT_EQ(fluid->dt0(), 4.0f);
    EXPECT_EQ(fluid->condl0(), 0.0f);
    EXPECT_EQ(globals().RefrCaricato, "");

    // A liquid density of 0 in the conversion.
    useRow("01", "W", 1);
    fluid->Refral(20.0f, "01");   // loads
    fluid->set_denl0(0);
    fluid->set_denl1(0);
    fluid->set_denl2(0);
    fluid->set_denl3(0);
    fluid->set_denl4(0);
    fluid->set_denl5(0);
    fluid->set_denl6(0);
    EXPECT_THROW(fluid->Refral(20.0f, "01"), CalcError);
}

TEST_F(FluidEvaluator, VapourViscosityConstantIsText)
{
    // viscv0 is text: a number written as text is evaluated, anything else
    // is no number.
    useRow("91", "E");
    fluid->Refral(10.0f, "91");
    fluid->set_viscv0("92.5");
    fluid->Refral(10.0f, "91");
    EXPECT_FLOAT_EQ(calc->viscv(), 92.5f + 0.4f * 10.0f);
    fluid->set_viscv0("n/a");
    EXPECT_EQ(errorOf([&] { fluid->Refral(10.0f, "91"); }), errTypeMismatch);
}

// A fluid object that holds no row never yields a liquid of zero density:
// without a key, or with a key the table lacks, Refral raises the library's
// error and names the key; a fresh part object loads its own row even when
// another object has just loaded the same key.
TEST_F(FluidEvaluator, NoRowLoadedRaisesTheLibrarysError)
{
    auto messageOf = [this](float t, const std::string &key) {
        try {
            fluid->Refral(t, key);
        } catch (const CalcError &e) {
            EXPECT_EQ(e.number(), errNoCurrentRow) << key;
            return std::string(e.what());
        }
        return std::string("no error");
    };
    calc->Batt()->set_TipoBatt("W");
    EXPECT_NE(messageOf(20.0f, "01").find("empty"), std::string::npos);   // no key set

    useRow("77", "W");
    EXPECT_NE(messageOf(20.0f, "77").find("'77'"), std::string::npos);
    EXPECT_EQ(globals().RefrCaricato, "");

    useRow("01", "W");
    fluid->Refral(20.0f, "01");
    const float water = calc->Denl();
    calc->set_Refrig(nullptr);   // the next access makes a fresh part object
    fluid = calc->Refrig();
    fluid->set_Posrefr("01");
    calc->set_Denl(0);
    EXPECT_EQ(globals().RefrCaricato, "01");
    fluid->Refral(20.0f, "01");
    EXPECT_EQ(calc->Denl(), water);
    EXPECT_GT(water, 990.0f);
}
