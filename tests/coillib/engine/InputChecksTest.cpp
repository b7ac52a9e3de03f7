// The input checks of a rating (CalcComuni.Controlli) and the texts of the
// library's error codes.
#include "coillib/LibraryRowsFixture.h"
#include "coillib/RatingFuzz.h"
#include "coillib/engine/InputChecks.h"

#include <algorithm>
#include <functional>
#include <vector>

using namespace brumo;

namespace {

// A water coil that passes every check: 4 rows, 8 circuits, 1 m long, air
// 25 °C 50 % at 5000 m³/h, water 7 -> 12 °C, geometry key "05" (1022).
RefPtr<Calcoli> waterCoil()
{
    RefPtr<Calcoli> c = Calcoli::create();
    c->set_TypeErrorOutput(1);
    c->set_Ottim("05");
    c->set_poscmbbatacqua(0);
    auto b = c->Batt();
    b->set_NrReTus(0);
    b->set_nr(4);
    b->set_NalimNts(0);
    b->set_Nalim(8);
    b->set_Lpacco(1000);
    b->set_Urariaingr(50);
    b->set_Mass(0);
    b->set_Portaria(5000);
    b->set_Tariaingr(25);
    b->set_Patm(101.325);
    b->set_FKCorr(1);
    b->set_TypAll(1);
    auto f = c->Refrig();
    f->set_tingrfl(7);
    f->set_tuscfl(12);
    f->set_Posrefr("01");
    f->set_Nome("Acqua");
    return c;
}

using Change = std::function<void(Calcoli &)>;

} // namespace

using InputChecks = LibraryRowsFixture;

// The text of an error code (the checks reach the object they check as the
// current one: the texts are read through it, not through a new object).
static std::string text(Calcoli &c, int id) { return c.CalcComuni()->InsertErrors(id); }

TEST_F(InputChecks, ACompleteWaterCoilPassesAndLoadsItsGeometry)
{
    RefPtr<Calcoli> c = waterCoil();
    EXPECT_EQ(c->CalcComuni()->Controlli(), 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(c->Aletta()->Geometria(), "1022");
    EXPECT_EQ(c->Aletta()->Matale(), "A");
    EXPECT_FLOAT_EQ(c->Aletta()->condal(), 200.0f);
}

TEST_F(InputChecks, TheFirstFailingCheckGivesTheCode)
{
    // Every check broken at once, then mended one by one: each time the
    // next in the order of the checks is the one reported.
    struct Step { int id; Change breakIt, mend; } steps[] = {
        {1002, [](Calcoli &c) { c.Batt()->set_NrReTus(3); }, [](Calcoli &c) { c.Batt()->set_NrReTus(0); }},
        {1058, [](Calcoli &c) { c.Batt()->set_Seldiacoll(4); }, [](Calcoli &c) { c.Batt()->set_Seldiacoll(0); }},
        {1060, [](Calcoli &c) { c.Vent()->set_Orientvent(3); }, [](Calcoli &c) { c.Vent()->set_Orientvent(0); }},
        {1025, [](Calcoli &c) { c.Batt()->set_TipoBatt("X"); }, [](Calcoli &c) { c.Batt()->set_TipoBatt("W"); }},
        {1001, [](Calcoli &c) { c.Batt()->set_nr(0); }, [](Calcoli &c) { c.Batt()->set_nr(4); }},
        {1004, [](Calcoli &c) { c.Batt()->set_Nalim(0); }, [](Calcoli &c) { c.Batt()->set_Nalim(8); }},
        {1049, [](Calcoli &c) { c.Batt()->set_Flag1(1); c.Batt()->set_Ntubi(2.5); },
               [](Calcoli &c) { c.Batt()->set_Ntubi(24); }},
        {1050, [](Calcoli &c) { c.Batt()->set_ntsalt(-1); }, [](Calcoli &c) { c.Batt()->set_ntsalt(0); }},
        {1007, [](Calcoli &c) { c.Batt()->set_Lpacco(0); }, [](Calcoli &c) { c.Batt()->set_Lpacco(1000); }},
        {1046, [](Calcoli &c) { c.Batt()->set_Lungeqagg(-1); }, [](Calcoli &c) { c.Batt()->set_Lungeqagg(0); }},
        {1008, [](Calcoli &c) { c.Batt()->set_Urariaingr(-1); }, [](Calcoli &c) { c.Batt()->set_Urariaingr(50); }},
        {1047, [](Calcoli &c) { c.Batt()->set_Patm(1); }, [](Calcoli &c) { c.Batt()->set_Patm(101.325); }},
        {1048, [](Calcoli &c) { c.Batt()->set_Normal(1e6); }, [](Calcoli &c) { c.Batt()->set_Normal(0); }},
        {1009, [](Calcoli &c) { c.Batt()->set_Portaria(0); }, [](Calcoli &c) { c.Batt()->set_Portaria(5000); }},
        {1014, [](Calcoli &c) { c.set_poscmbbatacqua(1); c.Refrig()->set_PortVolFlu(0); },
               [](Calcoli &c) { c.Refrig()->set_PortVolFlu(1800); }},
        {1016, [](Calcoli &c) { c.set_Ottim("99"); }, [](Calcoli &c) { c.set_Ottim("05"); }},
        {1017, [](Calcoli &c) { c.Batt()->set_TypAll(0); }, [](Calcoli &c) { c.Batt()->set_TypAll(1); }},
        {1018, [](Calcoli &c) { c.Refrig()->set_Posrefr(""); }, [](Calcoli &c) { c.Refrig()->set_Posrefr("01"); }},
        {1019, [](Calcoli &c) { c.Refrig()->set_tingrfl(101); }, [](Calcoli &c) { c.Refrig()->set_tingrfl(7); }},
        // air above the boiling point at 101.325 kPa
        {1029, [](Calcoli &c) { c.Batt()->set_Tariaingr(101); }, [](Calcoli &c) { c.Batt()->set_Tariaingr(25); }},
    };
    RefPtr<Calcoli> c = waterCoil();
    for (const auto &s : steps)
        s.breakIt(*c);
    for (const auto &s : steps) {
        messages.clear();
        EXPECT_EQ(c->CalcComuni()->Controlli(), s.id);
        ASSERT_EQ(messages.size(), 1u) << s.id;
        EXPECT_EQ(messages[0].type, 16);
        EXPECT_EQ(messages[0].title, "Error");
        EXPECT_EQ(messages[0].text, text(*c, s.id == 1001 ? 1000 : s.id)) << s.id;
        s.mend(*c);
    }
    EXPECT_EQ(c->CalcComuni()->Controlli(), 0);
}

TEST_F(InputChecks, EachDesignModeChecksItsValue)
{
    struct Case { int mode; float nr, resa10; int id; } cases[] = {
        {0, 0, 5, 1001}, {0, -1, 5, 1001}, {0, 1, 0, 0},
        {1, 4, 0, 1003}, {1, 4, -2, 1003}, {1, 0, 5, 0},
        {2, 0, 0, 0},
        {3, 4, 5, 1002}, {7, 0, 0, 1002},   // no such mode
    };
    for (const auto &k : cases) {
        RefPtr<Calcoli> c = waterCoil();
        c->Batt()->set_NrReTus(k.mode);
        c->Batt()->set_nr(k.nr);
        c->Batt()->set_Resa10(k.resa10);
        EXPECT_EQ(c->CalcComuni()->Controlli(), k.id) << k.mode << " " << k.nr << " " << k.resa10;
    }
}

TEST_F(InputChecks, EverySwitchHoldsOneOfItsValues)
{
    // Each switch at its highest value passes this check; one above it and
    // 255 give the switch's code before anything else is looked at, so
    // nothing is cleared. The values past a switch's list that have a
    // meaning of their own pass.
    for (const fuzz::Switch &k : fuzz::kSwitches) {
        for (int value : {k.values - 1, k.values, 255}) {
            RefPtr<Calcoli> c = waterCoil();
            c->Batt()->set_Resa10(9);
            k.set(*c, value);
            messages.clear();
            const int32_t id = c->CalcComuni()->Controlli();
            if (value < k.values) {
                EXPECT_NE(id, k.code) << k.name << " " << value;
                continue;
            }
            EXPECT_EQ(id, k.code) << k.name << " " << value;
            ASSERT_EQ(messages.size(), 1u) << k.name;
            EXPECT_EQ(messages[0].text, text(*c, k.code)) << k.name;
            EXPECT_EQ(c->Batt()->Resa10(), 9.0f) << k.name << ": nothing cleared";
        }
    }
    // The coil type: one of three capital letters.
    for (const char *type : {"X", "w", "", " W", "WE"}) {
        RefPtr<Calcoli> c = waterCoil();
        c->Batt()->set_TipoBatt(type);
        EXPECT_EQ(c->CalcComuni()->Controlli(), fuzz::kBadCoilType) << "'" << type << "'";
    }
    for (const char *type : {"W", "E", "C"}) {
        RefPtr<Calcoli> c = waterCoil();
        c->Batt()->set_TipoBatt(type);
        EXPECT_NE(c->CalcComuni()->Controlli(), fuzz::kBadCoilType) << type;
    }
    // Kept: silent (TypeErrorOutput 2), no output, the icon, the caller's
    // pressure, a device.
    RefPtr<Calcoli> c = waterCoil();
    c->set_TypeErrorOutput(2);
    c->set_typeoutput(3);
    c->set_Lambri(2);
    c->Batt()->set_PatmoAlt(2);
    c->set_device(7);
    EXPECT_EQ(c->CalcComuni()->Controlli(), 0);
}

TEST_F(InputChecks, CircuitsFailOnlyOnTheirOwnCondition)
{
    struct Case { int mode; float nalim, nts, maxDpr; int id; } cases[] = {
        {0, 0, 4, 50, 1004}, {0, -2, 4, 50, 0},   // only exactly 0 circuits fail
        {1, 8, 0, 50, 1005}, {1, 8, -2, 50, 1005}, {1, 0, 4, 50, 0},
        {2, 8, 4, 0, 1006}, {2, 8, 4, -1, 1006}, {2, 0, 0, 50, 0},
    };
    for (const auto &k : cases) {
        RefPtr<Calcoli> c = waterCoil();
        c->Batt()->set_NalimNts(k.mode);
        c->Batt()->set_Nalim(k.nalim);
        c->Batt()->set_nts(k.nts);
        c->Batt()->set_MaxDPR(k.maxDpr);
        EXPECT_EQ(c->CalcComuni()->Controlli(), k.id) << k.mode << " " << k.nalim << " " << k.nts;
    }
}

TEST_F(InputChecks, EachModeClearsTheInputsItDoesNotUse)
{
    // Every value of every mode set to 9 before the check; after it, the
    // listed ones are 0 and the others still 9.
    enum Field { TariaUsc10, Resa10, nr, nts, MaxDPR, Nalim, Massica, Vf, Portaria, Portglo, PortVolFlu, tuscfl, count };
    const char *names[count] = {"TariaUsc10", "Resa10", "nr", "nts", "MaxDPR", "Nalim",
                                "Massica", "Vf", "Portaria", "Portglo", "PortVolFlu", "tuscfl"};
    struct Case { int design, circuits, air, fluid; bool pippo; std::vector<Field> cleared; } cases[] = {
        {0, 0, 0, 0, false, {TariaUsc10, Resa10, nts, MaxDPR, Massica, Vf, Portglo, PortVolFlu}},
        {1, 1, 1, 1, false, {nr, TariaUsc10, MaxDPR, Nalim, Portaria, Vf, Portglo, tuscfl}},
        {2, 2, 2, 2, false, {nr, Resa10, Nalim, nts, Massica, Portaria, PortVolFlu, tuscfl}},
        {2, 2, 3, 2, true, {Nalim, nts, PortVolFlu, tuscfl}},   // fan curve: no air value; step 1 skipped
    };
    for (const auto &k : cases) {
        RefPtr<Calcoli> c = waterCoil();
        auto b = c->Batt();
        auto f = c->Refrig();
        b->set_NrReTus(k.design);
        b->set_NalimNts(k.circuits);
        b->set_Mass(k.air);
        c->set_poscmbbatacqua(k.fluid);
        b->set_NrReTusPippo(k.pippo);
        b->set_NumeroFans(1);
        b->set_TariaUsc10(9); b->set_Resa10(9); b->set_nr(9); b->set_nts(9); b->set_MaxDPR(9); b->set_Nalim(9);
        b->set_Massica(9); b->set_Vf(9); b->set_Portaria(9);
        f->set_Portglo(9); f->set_PortVolFlu(9); f->set_tuscfl(9);
        f->set_tingrfl(7);
        ASSERT_EQ(c->CalcComuni()->Controlli(), 0) << k.design;
        const float values[count] = {b->TariaUsc10(), b->Resa10(), b->nr(), b->nts(), b->MaxDPR(), b->Nalim(),
                                     b->Massica(), b->Vf(), b->Portaria(), f->Portglo(), f->PortVolFlu(), f->tuscfl()};
        for (int i = 0; i < count; ++i) {
            const bool cleared = std::find(k.cleared.begin(), k.cleared.end(), Field(i)) != k.cleared.end();
            EXPECT_EQ(values[i], cleared ? 0.0f : 9.0f) << names[i] << " in modes " << k.design << k.circuits << k.air << k.fluid;
        }
    }
}

TEST_F(InputChecks, ClearingStopsAtTheFirstFailure)
{
    RefPtr<Calcoli> c = waterCoil();
    c->Batt()->set_Resa10(9);
    c->Batt()->set_nts(9);
    c->Batt()->set_Massica(9);
    c->Batt()->set_Lpacco(0);   // step 3 fails
    EXPECT_EQ(c->CalcComuni()->Controlli(), 1007);
    EXPECT_EQ(c->Batt()->Resa10(), 0.0f);    // step 1 passed
    EXPECT_EQ(c->Batt()->nts(), 0.0f);       // step 2 passed
    EXPECT_EQ(c->Batt()->Massica(), 9.0f);   // step 5 not reached
}

TEST_F(InputChecks, FinMaterialTableAndAirFactor)
{
    struct Case { int typAll; const char *letter; float conductivity; } cases[] = {
        {1, "A", 200}, {2, "C", 300}, {3, "P", 170}, {4, "H", 200}, {5, "S", 58},
        {6, "Z", 7}, {255, "Z", 7},   // unchanged
    };
    for (const auto &k : cases) {
        RefPtr<Calcoli> c = waterCoil();
        c->set_vf1(true);   // no geometry load: only the table touches the material
        c->Aletta()->set_Matale("Z");
        c->Aletta()->set_condal(7);
        c->Batt()->set_TypAll(k.typAll);
        ASSERT_EQ(c->CalcComuni()->Controlli(), 0);
        EXPECT_EQ(c->Aletta()->Matale(), k.letter) << k.typAll;
        EXPECT_FLOAT_EQ(c->Aletta()->condal(), k.conductivity) << k.typAll;
    }
    for (auto [given, kept] : {std::pair{0.0f, 1.0f}, {-0.5f, 1.0f}, {0.8f, 0.8f}}) {
        RefPtr<Calcoli> c = waterCoil();
        c->Batt()->set_FKCorr(given);
        ASSERT_EQ(c->CalcComuni()->Controlli(), 0);
        EXPECT_FLOAT_EQ(c->Batt()->FKCorr(), kept) << given;
    }
}

TEST_F(InputChecks, WaterCoilTemperatures)
{
    struct Case { int mode; float air, in, out; const char *fluid; int id; } cases[] = {
        {0, 25, 25, 30, "Acqua", 1019},
        {0, 5, 40, 45, "Acqua", 1020},      // air colder, outlet warmer than the inlet
        {0, 5, 40, 35, "Acqua", 0},
        {0, 25, 7, 5, "Acqua", 1021},       // air warmer, outlet colder than the inlet
        {0, 25, 7, 7, "Acqua", 0},
        {0, 5, 40, 4.9f, "Acqua", 1020},    // the outlet past the air
        {0, 5, 40, 5, "Acqua", 0},          // the outlet reaching the air
        {0, 25, 7, 25.1f, "Acqua", 1021},
        {0, 25, 7, 25, "Acqua", 0},
        {1, 5, 40, 45, "Acqua", 0},         // a flow given: the outlet is not checked
        {2, 25, 7, 5, "Acqua", 0},
        {1, 35, 30, 0, "Aria Compressa", 1022},
        {1, 35, 30, 0, "  Aria Compressa ", 1022},
        {1, 25, 30, 0, "Aria Compressa", 0},
        {1, 35, 30, 0, "aria compressa", 0},   // the name is compared with its case
    };
    for (const auto &k : cases) {
        RefPtr<Calcoli> c = waterCoil();
        c->set_poscmbbatacqua(k.mode);
        c->Refrig()->set_PortVolFlu(1800);
        c->Refrig()->set_Portglo(0.5);
        c->Batt()->set_Tariaingr(k.air);
        c->Refrig()->set_tingrfl(k.in);
        c->Refrig()->set_tuscfl(k.out);
        c->Refrig()->set_Nome(k.fluid);
        EXPECT_EQ(c->CalcComuni()->Controlli(), k.id) << k.fluid << " " << k.air << " " << k.in << " " << k.out;
    }
}

TEST_F(InputChecks, RefrigerantCoilsShowTheirLimitAfterTheText)
{
    struct Case
    {
        const char *type;
        float tcond, sott, teva, surr, dt, air;
        int device;
        int id;
        const char *suffix;
    } cases[] = {
        // 1042: Int(teva x 100) / 100 + sott + 5, Single, no half added
        {"E", -20, 3, -10.004f, 0, 0, 25, 0, 1042, " Min Value is -2.01 C°"},
        {"E", -20, 5, -10, 0, 0, 25, 0, 1042, " Min Value is  0 C°"},
        // a device skips 1042; 1044: Int((dt + teva) x 100 + 0.5) / 100 + 1, Double
        {"E", -20, 3, -10.3f, 40, 0, 25, 1, 1044, " Min Value is -9.3 C°"},
        {"E", 40, 3, 20, 6, 0.5f, 25, 0, 1044, " Min Value is  21.5 C°"},
        {"E", 40, 3, -10, 6, 0, 25, 0, 0, ""},
        // 1041: Int((tcond - sott - dt) x 100 + 0.5) / 100 - 1, Double
        {"C", 40, 3, 0, 0, 0, 38, 0, 1041, " Min Value is  36 C°"},
        {"C", 40, 3, 0, 0, 1.5f, 35.6f, 0, 1041, " Min Value is  34.5 C°"},
        {"C", 45, 3, 0, 0, 0, 38, 0, 0, ""},
    };
    for (const auto &k : cases) {
        RefPtr<Calcoli> c = waterCoil();
        c->Batt()->set_TipoBatt(k.type);
        c->Batt()->set_Tariaingr(k.air);
        c->Refrig()->set_tcond(k.tcond);
        c->Refrig()->set_sott(k.sott);
        c->Refrig()->set_teva(k.teva);
        c->Refrig()->set_surr(k.surr);
        c->set_dt(k.dt);
        c->set_device(k.device);
        messages.clear();
        EXPECT_EQ(c->CalcComuni()->Controlli(), k.id) << k.type << " " << k.teva;
        if (k.id) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, text(*c, k.id) + k.suffix);
        }
    }
}

TEST_F(InputChecks, SaturatedInletAirNeedsAHumidity)
{
    // Air at 101 °C: its saturation pressure, 105.0 kPa, lies above the
    // 101.325 kPa of sea level.
    RefPtr<Calcoli> c = waterCoil();
    c->Batt()->set_Tariaingr(101);
    EXPECT_EQ(c->CalcComuni()->Controlli(), 1029);
    c->Batt()->set_Urariaingr(0);   // no humidity: no check
    EXPECT_EQ(c->CalcComuni()->Controlli(), 0);
    c->Batt()->set_Urariaingr(50);
    c->Batt()->set_Tariaingr(99);   // 97.8 kPa
    EXPECT_EQ(c->CalcComuni()->Controlli(), 0);
    // At 9000 m (31.69 kPa) water boils at 70.6 °C.
    c->Batt()->set_Altitudine(9000);
    c->Batt()->set_Tariaingr(71);   // 32.5 kPa
    EXPECT_EQ(c->CalcComuni()->Controlli(), 1029);
    c->Batt()->set_Tariaingr(70);   // 31.2 kPa
    EXPECT_EQ(c->CalcComuni()->Controlli(), 0);
}

// Counts are whole, flows more than none: a coil has no half tube, row,
// circuit or fan, no unused tubes below none, and air and fluid that move.
TEST_F(InputChecks, CountsAreWholeAndFlowsMoreThanNone)
{
    struct Case { const char *what; Change change; int id; } cases[] = {
        {"3.5 rows", [](Calcoli &c) { c.Batt()->set_nr(3.5); }, 1001},
        {"8.5 circuits", [](Calcoli &c) { c.Batt()->set_Nalim(8.5); }, 1004},
        {"4.5 tubes per circuit", [](Calcoli &c) { c.Batt()->set_NalimNts(1); c.Batt()->set_nts(4.5); }, 1005},
        {"24.5 tubes per row", [](Calcoli &c) { c.Batt()->set_Flag1(1); c.Batt()->set_Ntubi(24.5); }, 1049},
        {"no tubes per row", [](Calcoli &c) { c.Batt()->set_Flag1(1); c.Batt()->set_Ntubi(0); }, 1049},
        {"-24 tubes per row", [](Calcoli &c) { c.Batt()->set_Flag1(1); c.Batt()->set_Ntubi(-24); }, 1049},
        {"24 tubes per row", [](Calcoli &c) { c.Batt()->set_Flag1(1); c.Batt()->set_Ntubi(24); }, 0},
        {"tubes per row from the height", [](Calcoli &c) { c.Batt()->set_Flag1(0); c.Batt()->set_Ntubi(2.5); }, 0},
        {"-5 unused tubes", [](Calcoli &c) { c.Batt()->set_TubiNoUtil(1); c.Batt()->set_ntsalt(-5); }, 1050},
        {"2.5 unused tubes", [](Calcoli &c) { c.Batt()->set_TubiNoUtil(1); c.Batt()->set_ntsalt(2.5); }, 1050},
        {"4 unused tubes", [](Calcoli &c) { c.Batt()->set_TubiNoUtil(1); c.Batt()->set_ntsalt(4); }, 0},
        {"-5 unused tubes set after the mode without them",
         [](Calcoli &c) { c.Batt()->set_TubiNoUtil(0); c.Batt()->set_ntsalt(-5); }, 1050},
        // the circuit routines compute them in these modes
        {"unused tubes computed", [](Calcoli &c) { c.Batt()->set_TubiNoUtil(2); c.Batt()->set_ntsalt(-5); }, 0},
        {"unused tubes from the tubes per circuit",
         [](Calcoli &c) { c.Batt()->set_NalimNts(1); c.Batt()->set_nts(4); c.Batt()->set_ntsalt(2.5); }, 0},
        {"air volume flow -1", [](Calcoli &c) { c.Batt()->set_Portaria(-1); }, 1009},
        {"air mass flow -1", [](Calcoli &c) { c.Batt()->set_Mass(1); c.Batt()->set_Massica(-1); }, 1010},
        {"face velocity -1", [](Calcoli &c) { c.Batt()->set_Mass(2); c.Batt()->set_Vf(-1); }, 1011},
        {"no fan", [](Calcoli &c) { c.Batt()->set_Mass(3); c.Batt()->set_NumeroFans(0); }, 1051},
        {"1.5 fans", [](Calcoli &c) { c.Batt()->set_Mass(3); c.Batt()->set_NumeroFans(1.5); }, 1051},
        {"2 fans", [](Calcoli &c) { c.Batt()->set_Mass(3); c.Batt()->set_NumeroFans(2); }, 0},
        {"fluid volume flow -1",
         [](Calcoli &c) { c.set_poscmbbatacqua(1); c.Refrig()->set_PortVolFlu(-1); }, 1014},
        {"fluid mass flow -0.1", [](Calcoli &c) { c.set_poscmbbatacqua(2); c.Refrig()->set_Portglo(-0.1f); }, 1015},
    };
    for (const Case &k : cases) {
        RefPtr<Calcoli> c = waterCoil();
        k.change(*c);
        messages.clear();
        EXPECT_EQ(c->CalcComuni()->Controlli(), k.id) << k.what;
        if (k.id) {
            EXPECT_EQ(messages.at(0).text, text(*c, k.id == 1001 ? 1000 : k.id)) << k.what;
        }
    }
}

// The altitude lies where the pressure formula serves, from -3000 to 9000 m,
// and the pressure, given or from the altitude, where the formula gives it
// there (31.69 to 140.77 kPa).
TEST_F(InputChecks, AltitudeAndPressureWithinTheRangeOfThePressureFormula)
{
    struct Case { int patmoAlt; double altitude; double patm; int id; } cases[] = {
        {0, 0, 0, 0}, {0, 9000, 0, 0}, {0, -3000, 0, 0}, {0, -430, 0, 0},
        {0, 9001, 0, 1047}, {0, 13078, 0, 1047}, {0, 65536, 0, 1047}, {0, 2147483648.0, 0, 1047},
        {0, -3001, 0, 1047}, {0, -2147483648.0, 0, 1047},
        // the pressure given: the altitude is not looked at
        {1, 65536, 101.325, 0}, {1, 0, 31.7, 0}, {1, 0, 140.7, 0},
        {1, 0, 31.6, 1047}, {1, 0, 140.8, 1047}, {1, 0, 0, 1047}, {1, 0, -5, 1047}, {1, 0, 1e6, 1047},
    };
    for (const Case &k : cases) {
        RefPtr<Calcoli> c = waterCoil();
        c->Batt()->set_PatmoAlt(k.patmoAlt);
        if (k.patmoAlt != 0)
            c->Batt()->set_Patm(k.patm);
        c->Batt()->set_Altitudine(k.altitude);
        EXPECT_EQ(c->CalcComuni()->Controlli(), k.id) << k.patmoAlt << " " << k.altitude << " " << k.patm;
    }
    // An altitude set within the range, then a pressure beyond it given over it.
    RefPtr<Calcoli> c = waterCoil();
    c->Batt()->set_Altitudine(500);
    c->Batt()->set_Patm(1265);
    EXPECT_EQ(c->CalcComuni()->Controlli(), 1047);
}

// A fixed air density is 0 (computed) or one air has: 0.2 to 3 kg/m³.
TEST_F(InputChecks, AFixedAirDensityIsOneAirHas)
{
    for (auto [density, id] : {std::pair{0.0f, 0}, {1.225f, 0}, {0.2f, 0}, {3.0f, 0}, {0.19f, 1048},
                               {3.01f, 1048}, {1e6f, 1048}, {-1.0f, 1048}}) {
        RefPtr<Calcoli> c = waterCoil();
        c->Batt()->set_Normal(density);
        EXPECT_EQ(c->CalcComuni()->Controlli(), id) << density;
    }
}

TEST_F(InputChecks, TheGeometryIsLoadedOnlyWhenNoneIs)
{
    RefPtr<Calcoli> c = waterCoil();
    c->Aletta()->set_Nome("  ");   // blanks: none loaded
    ASSERT_EQ(c->CalcComuni()->Controlli(), 0);
    EXPECT_EQ(c->Aletta()->Geometria(), "1022");

    c->set_Ottim("99");   // a row that does not exist is not looked for
    EXPECT_EQ(c->CalcComuni()->Controlli(), 0);
    c->Aletta()->set_Nome("");
    EXPECT_EQ(c->CalcComuni()->Controlli(), 1016);
    c->set_vf1(true);   // the customer's own geometry: nothing loaded
    EXPECT_EQ(c->CalcComuni()->Controlli(), 0);
}

TEST_F(InputChecks, ErrorTextsAndTheirBox)
{
    exec("UPDATE InsertErrors SET Description = 'Rows: more than 0, please.' WHERE id = 1000");
    exec("DELETE FROM InsertErrors WHERE id = 1007");
    exec("UPDATE InsertErrors SET Description = NULL WHERE id = 1009");
    RefPtr<Calcoli> c = waterCoil();
    auto common = c->CalcComuni();
    EXPECT_EQ(common->InsertErrors(4242), "No description from error");
    EXPECT_EQ(common->InsertErrors(1018), "The fluid is not set.");
    expectError([&] { common->InsertErrors(1009); }, errInvalidNull, "a Null description");

    c->Batt()->set_nr(0);
    EXPECT_EQ(common->Controlli(), 1001);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Rows: more than 0, please.");   // the text of 1000

    c->Batt()->set_nr(4);
    c->Batt()->set_Lpacco(0);
    EXPECT_EQ(common->Controlli(), 1007);
    EXPECT_EQ(messages.back().text, "No description from error");

    // Only TypeErrorOutput 1 shows the box; the code comes all the same.
    for (int output : {0, 2}) {
        messages.clear();
        c->set_TypeErrorOutput(output);
        EXPECT_EQ(common->Controlli(), 1007);
        common->MyMsgBox("text", 16, "Error");
        EXPECT_TRUE(messages.empty()) << output;
    }
}
