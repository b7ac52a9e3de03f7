// Complete ratings of catalogue coils of the sample data: the driver's fixed
// rules, the physics an engineer checks (heat balances, outlet state, how
// capacity follows air flow, fluid flow, rows, temperature difference and
// fin pitch), repeatability, and the error paths.
#include "coillib/LibraryRowsFixture.h"
#include "coillib/ReferenceCoils.h"
#include "coillib/engine/CapacityIteration.h"
#include "coillib/engine/Engine.h"
#include "coillib/model/Globals.h"
#include "coillib/model/Psychrometrics.h"

#include <cmath>
#include <functional>

using namespace brumo;

namespace {

using reference::brineCooler;
using reference::chilledWaterCoil;
using reference::dryCooler;

class Rating : public LibraryRowsFixture
{
protected:
    RefPtr<Calcoli> coil(const reference::Coil &r, const std::function<void(Calcoli &)> &change = {})
    {
        RefPtr<Calcoli> c = Calcoli::create();
        reference::setUp(*c, r);
        if (change)
            change(*c);
        return c;
    }
    // Rates and expects success.
    RefPtr<Calcoli> rated(const reference::Coil &r, const std::function<void(Calcoli &)> &change = {})
    {
        RefPtr<Calcoli> c = coil(r, change);
        const int16_t code = c->Calcolo();
        EXPECT_EQ(code, 0) << r.name << (messages.empty() ? "" : ": " + messages.back().text);
        return c;
    }
    float capacity(const reference::Coil &r, const std::function<void(Calcoli &)> &change)
    {
        return rated(r, change)->resa();
    }
};

// The air state a rating reports is one state: its enthalpy, humidity ratio
// and relative humidity agree.
void expectConsistentOutlet(Calcoli &c, const char *what)
{
    const float p = c.Batt()->Patm();
    EXPECT_LE(c.urariausc(), 100.05f) << what;
    EXPECT_NEAR(psychro::urx(c.tariausc(), c.xusc(), p), c.urariausc(), 0.01) << what;
    EXPECT_LE(c.xusc(), c.xingr() + 1e-7f) << what;   // a coil never adds water to the air
    // Total capacity from the air's enthalpy change.
    const double hOut = psychro::equ30(c.tariausc(), c.xusc());
    const double hIn = psychro::equ30(c.Batt()->Tariaingr(), c.xingr());
    EXPECT_NEAR(std::fabs(hIn - hOut) * c.Batt()->Massica(), c.resa(), c.resa() * 0.01) << what;
}

// The fluid carries what the air gives or takes: m cp dt of the fluid.
void expectFluidBalance(Calcoli &c, const char *what)
{
    auto f = c.Refrig();
    const double fluid = double(f->Portglo()) * c.cpl() * std::fabs(f->tingrfl() - f->tuscfl()) / 1000.0;
    EXPECT_NEAR(fluid, c.resa(), c.resa() * 1e-4) << what;
}

} // namespace

TEST_F(Rating, DryCoolerHeatBalanceAndOutletState)
{
    RefPtr<Calcoli> c = rated(dryCooler());
    EXPECT_GT(c->resa(), 0.0f);
    // Dry: all sensible, no water, the air's humidity unchanged.
    EXPECT_EQ(c->qqsens(), c->resa());
    EXPECT_EQ(c->AcquaCond(), 0.0f);
    EXPECT_EQ(c->xusc(), c->xingr());
    // The air warms by resa / (m cp), and never above the fluid inlet.
    EXPECT_NEAR(c->tariausc() - 25.0, c->resa() * 1000.0 / (c->Batt()->Massica() * c->cparia()), 1e-3);
    EXPECT_LT(c->tariausc(), 40.0f);
    EXPECT_GT(c->tmediasup(), 25.0f);
    EXPECT_LT(c->tmediasup(), 40.0f);
    expectConsistentOutlet(*c, "dry cooler");
    expectFluidBalance(*c, "dry cooler");
    EXPECT_EQ(globals().DisposizioneTubi, "Staggered");
    EXPECT_EQ(c->Calcol(), "STD");
    EXPECT_EQ(c->Aletta()->Nome(), "");
    EXPECT_EQ(c->Refrig()->tiporef(), "");
    EXPECT_EQ(globals().ContaVent, 0);
    EXPECT_GT(c->dpv(), 0.0f);
    EXPECT_GT(c->dpr(), 0.0f);
    EXPECT_GT(c->Coll()->DPcoll(), 0.0f);
    EXPECT_FALSE(c->Media().empty());
    EXPECT_EQ(c->Media().back(), '%');
}

TEST_F(Rating, ChilledWaterCoilIsWetAndConsistent)
{
    RefPtr<Calcoli> c = rated(chilledWaterCoil());
    // Below the dew point (18.6 °C): the coil condenses.
    EXPECT_LT(c->qqsens(), c->resa());
    EXPECT_GT(c->AcquaCond(), 0.0f);
    EXPECT_NEAR(c->AcquaCond(), c->Batt()->Massica() * (c->xingr() - c->xusc()) * 3600.0, 1e-3);
    EXPECT_GT(c->tariausc(), 7.0f);    // never below the fluid inlet
    EXPECT_LT(c->tariausc(), 27.0f);
    EXPECT_GT(c->urariausc(), 50.0f);
    expectConsistentOutlet(*c, "chilled water");
    expectFluidBalance(*c, "chilled water");
    EXPECT_NEAR(c->qqsens(), (27.0 - c->tariausc()) * c->Batt()->Massica() * c->cparia() / 1000.0, 1e-3);
}

TEST_F(Rating, BrineCoolerBelowFreezing)
{
    RefPtr<Calcoli> c = rated(brineCooler());
    EXPECT_GT(c->resa(), 0.0f);
    EXPECT_LT(c->tariausc(), 0.0f);
    EXPECT_GT(c->tariausc(), -8.0f);
    EXPECT_LE(c->qqsens(), c->resa());
    expectConsistentOutlet(*c, "brine cooler");
    expectFluidBalance(*c, "brine cooler");
}

TEST_F(Rating, ACoilAboveTheDewPointRatesDry)
{
    // Water at 12 °C, air 25 °C 40 % (dew point 10.5 °C): rated again as dry.
    RefPtr<Calcoli> c = rated(chilledWaterCoil(), [](Calcoli &k) {
        k.Batt()->set_Tariaingr(25);
        k.Batt()->set_Urariaingr(40);
        k.Refrig()->set_tingrfl(12);
        k.Refrig()->set_tuscfl(16);
    });
    EXPECT_LT(c->tr(), 12.0f);
    EXPECT_EQ(c->qqsens(), c->resa());
    EXPECT_EQ(c->xusc(), c->xingr());
    EXPECT_EQ(c->AcquaCond(), 0.0f);
    EXPECT_EQ(globals().CalcoloSecco, -1);
    EXPECT_NEAR(25.0 - c->tariausc(), c->resa() * 1000.0 / (c->Batt()->Massica() * c->cparia()), 1e-3);
}

TEST_F(Rating, CapacityFollowsTheDrivingQuantities)
{
    for (const reference::Coil &r : {dryCooler(), chilledWaterCoil(), brineCooler()}) {
        SCOPED_TRACE(r.name);
        const float base = capacity(r, {});
        EXPECT_GT(capacity(r, [](Calcoli &k) { k.Batt()->set_Portaria(k.Batt()->Portaria() * 1.3); }), base)
            << "more air";
        EXPECT_GT(capacity(r, [](Calcoli &k) { k.Batt()->set_nr(k.Batt()->nr() + 1); }), base) << "one row more";
        EXPECT_LT(capacity(r, [](Calcoli &k) { k.Batt()->set_pa(k.Batt()->pa() * 1000 + 1.0); }), base)
            << "a wider fin pitch";
        const float dt = r.tingrfl > r.Tariaingr ? 3.0f : -3.0f;
        EXPECT_GT(capacity(r, [dt](Calcoli &k) {
                      k.Refrig()->set_tingrfl(k.Refrig()->tingrfl() + dt);
                      k.Refrig()->set_tuscfl(k.Refrig()->tuscfl() + dt);
                  }),
                  base)
            << "a larger temperature difference";
    }
    // More fluid flow, with the flow given.
    auto flow = [&](float litres) {
        return capacity(dryCooler(), [litres](Calcoli &k) {
            k.set_poscmbbatacqua(1);
            k.Refrig()->set_PortVolFlu(litres);
        });
    };
    EXPECT_LT(flow(800), flow(1600));
    EXPECT_LT(flow(1600), flow(3200));
}

TEST_F(Rating, FlowGivenGivesTheFluidOutlet)
{
    RefPtr<Calcoli> c = rated(dryCooler(), [](Calcoli &k) {
        k.set_poscmbbatacqua(1);
        k.Refrig()->set_PortVolFlu(1000);
    });
    EXPECT_LT(c->Refrig()->tuscfl(), 40.0f);
    EXPECT_GT(c->Refrig()->tuscfl(), 25.0f);
    EXPECT_NEAR(c->volglo(), 1000 / 3600.0, 1e-6);
    expectFluidBalance(*c, "flow given");
    EXPECT_NEAR(c->Refrig()->Portglo() / c->Denl() * 3600 * 1000, 1000.0f, 0.1f);
}

TEST_F(Rating, TheSameInputGivesTheSameResultAlsoAfterAnotherCoil)
{
    auto results = [](Calcoli &c) {
        return std::vector<float>{c.resa(), c.qqsens(), c.tariausc(), c.urariausc(), c.xusc(), c.dpv(), c.dpr(),
                                  c.Coll()->DPcoll(), c.Refrig()->Portglo(), c.A0(), c.haria()};
    };
    RefPtr<Calcoli> c = rated(chilledWaterCoil());
    const std::vector<float> first = results(*c);
    reference::setUp(*c, chilledWaterCoil());
    ASSERT_EQ(c->Calcolo(), 0);
    EXPECT_EQ(results(*c), first);
    // Another coil in between, on the same object.
    reference::setUp(*c, dryCooler());
    ASSERT_EQ(c->Calcolo(), 0);
    reference::setUp(*c, chilledWaterCoil());
    ASSERT_EQ(c->Calcolo(), 0);
    EXPECT_EQ(results(*c), first);
}

TEST_F(Rating, TubesPerRowFromTheHeightRoundHalvesToEven)
{
    for (const auto &[height, tubes] : {std::pair{390.625f, 12.0f}, {421.875f, 14.0f}}) {
        // A tube pitch of 31.25 mm: the heights are 12.5 and 13.5 pitches exactly.
        RefPtr<Calcoli> c = coil(dryCooler(), [h = height](Calcoli &k) {
            k.Aletta()->CaricaGeometria("05", "W", false);
            k.Aletta()->set_Palt(0.03125);
            k.Batt()->set_Flag1(0);
            k.Batt()->set_Alt1Pacco(h);
        });
        EXPECT_EQ(c->Calcolo(), 0);
        EXPECT_EQ(c->Batt()->Ntubi(), tubes) << height;
        EXPECT_FLOAT_EQ(c->Batt()->AltPacco(), tubes * 0.03125f);
    }
}

TEST_F(Rating, RowPitchOfOneRowOfAnAirHandlingUnit)
{
    struct Case
    {
        uint8_t TypAll;
        float tubes, pitch;
    } cases[] = {{2, 36, 0.025f}, {2, 37, 0.0433f}, {1, 40, 0.025f}, {1, 41, 0.0433f}};
    for (const Case &k : cases) {
        RefPtr<Calcoli> c = coil(chilledWaterCoil(), [&](Calcoli &x) {
            x.set_Ottim("05");
            x.set_Applicazione(2);
            x.Batt()->set_nr(1);
            x.Batt()->set_Ntubi(k.tubes);
            x.Batt()->set_Nalim(std::floor(k.tubes / 2));
            x.Batt()->set_pa(2.5);
            x.Batt()->set_TypAll(k.TypAll);
        });
        EXPECT_EQ(c->Calcolo(), 0) << (messages.empty() ? "" : messages.back().text);
        EXPECT_FLOAT_EQ(globals().PtrCalc, k.pitch) << int(k.TypAll) << " " << k.tubes;
    }
}

TEST_F(Rating, ArrangementTextHeadersAndTubeType)
{
    RefPtr<Calcoli> c = rated(dryCooler(), [](Calcoli &k) { k.Tubi()->set_TipoTubo(2); });
    EXPECT_EQ(globals().DisposizioneTubi, "Staggered");
    EXPECT_EQ(c->Tubi()->TipoTuboS(), "Crossgrooved");
    // A header given keeps the caller's number of headers; the others set 1.
    c = rated(dryCooler(), [](Calcoli &k) { k.set_Ncoll(2); });
    EXPECT_EQ(c->Ncoll(), 2);
    c = rated(dryCooler(), [](Calcoli &k) {
        k.set_Ncoll(2);
        k.Batt()->set_Seldiacoll(0);
    });
    EXPECT_EQ(c->Ncoll(), 1);
    // The in-line geometry "1025".
    c = rated(dryCooler(), [](Calcoli &k) {
        k.set_Ottim("07");
        k.Batt()->set_pa(4);
    });
    EXPECT_EQ(globals().DisposizioneTubi, "On line");
}

TEST_F(Rating, AirFlowFromTheFaceVelocity)
{
    RefPtr<Calcoli> c = rated(dryCooler(), [](Calcoli &k) {
        k.Batt()->set_Mass(2);
        k.Batt()->set_Vf(2);
    });
    EXPECT_FLOAT_EQ(c->Batt()->Vf(), 2.0f);
    EXPECT_NEAR(c->Batt()->Portaria(), 2 * c->af() * 3600, 0.01);
    EXPECT_NEAR(c->af(), 24 * 0.025 * 0.67, 1e-6);
}

TEST_F(Rating, ErrorCodes)
{
    struct Case
    {
        const char *what;
        std::function<void(Calcoli &)> change;
        int16_t code;
    } cases[] = {
        {"no fin geometry for the key", [](Calcoli &k) { k.set_Ottim("99"); }, 1016},
        {"glycol below its range", [](Calcoli &k) { k.Refrig()->set_tingrfl(-20); k.Refrig()->set_tuscfl(-16); k.Batt()->set_Tariaingr(-10); }, 1028},
        {"a fin material without pitches", [](Calcoli &k) { k.Batt()->set_TypAll(4); k.set_Ottim("11"); }, 1038},
        {"a finned length of 0", [](Calcoli &k) { k.Batt()->set_Lpacco(0); }, 1007},
    };
    for (const Case &k : cases) {
        messages.clear();
        RefPtr<Calcoli> c = coil(brineCooler(), k.change);
        c->set_TypeErrorOutput(1);
        EXPECT_EQ(c->Calcolo(), k.code) << k.what;
        ASSERT_FALSE(messages.empty()) << k.what;
        EXPECT_EQ(messages.back().title, "Error") << k.what;
        EXPECT_EQ(messages.back().text.rfind(c->CalcComuni()->InsertErrors(k.code), 0), 0u) << k.what;
        // Every return leaves the geometry to be loaded again.
        EXPECT_EQ(c->Aletta()->Nome(), "") << k.what;
    }
}

TEST_F(Rating, ARunTimeFailureIsCode1024WithItsPhase)
{
    // A fan curve whose brackets are both 0: no air, and the mean air
    // temperature of the first pass divides by zero.
    auto noAir = [](Calcoli &k) {
        k.Batt()->set_Mass(3);
        k.Batt()->set_NumeroFans(1);
    };
    // A caller that silenced messages (a search rating many candidates)
    // gets the code alone.
    RefPtr<Calcoli> c = coil(dryCooler(), noAir);
    EXPECT_EQ(c->Calcolo(), 1024);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(globals().FaseCalcolo, "Portate");

    c = coil(dryCooler(), noAir);
    c->set_TypeErrorOutput(1);
    EXPECT_EQ(c->Calcolo(), 1024);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Error Calculate");
    EXPECT_EQ(messages[0].type, msgCritical);
    EXPECT_EQ(messages[0].text, "11 Division by zero\nPortate");
    EXPECT_EQ(globals().FaseCalcolo, "Portate");
    EXPECT_EQ(c->Aletta()->Nome(), "");
}

TEST_F(Rating, ARatingIsNotReEntrant)
{
    // One fan without a curve: no air, a division by zero in the passes.
    RefPtr<Calcoli> c = coil(dryCooler(), [](Calcoli &k) {
        k.Batt()->set_Mass(3);
        k.Batt()->set_NumeroFans(1);
    });
    c->set_TypeErrorOutput(1);   // the failure's box is where the inner call is made
    int16_t inner = -1;
    float resaDuring = -1;
    brumo::setMessageSink([&](const std::string &, int, const std::string &) {
        resaDuring = c->resa();
        inner = c->Calcolo();
        EXPECT_EQ(c->resa(), resaDuring);
    });
    EXPECT_EQ(c->Calcolo(), 1024);
    EXPECT_EQ(inner, 1024);
    // Once it has returned, the object rates again.
    reference::setUp(*c, dryCooler());
    EXPECT_EQ(c->Calcolo(), 0);
}

TEST_F(Rating, SecondOperatingPointFixesTheRows)
{
    // Capacity given: 20 kW with the chilled-water coil's air and water.
    RefPtr<Calcoli> c = rated(chilledWaterCoil(), [](Calcoli &k) {
        k.Batt()->set_NrReTus(1);
        k.Batt()->set_Resa10(20);
    });
    EXPECT_GE(c->resa(), 20.0f);
    EXPECT_FLOAT_EQ(c->Batt()->Resa10(), 20.0f);
    // The rows found: the next smaller row count that is built (7, 9 and
    // 11 rows are not) would not do.
    const float rows = c->Batt()->nr();
    const float smaller = rows == 8 || rows == 10 || rows == 12 ? rows - 2 : rows - 1;
    const float fewer = capacity(chilledWaterCoil(), [smaller](Calcoli &k) { k.Batt()->set_nr(smaller); });
    EXPECT_LT(fewer, 20.0f);
    // The water that carries 20 kW between 7 and 12 °C.
    EXPECT_NEAR(c->volx(), 20000.0 / (5 * c->cpl() * c->Denl()) * 1000 * 3600, 0.5);
    EXPECT_LT(c->Batt()->TariaUsc10(), 27.0f);
    EXPECT_GT(c->Batt()->Dpr10(), 0.0f);
}

TEST_F(Rating, RowsAndCapacityThatCannotBeMet)
{
    // More than the air can give between 27 °C 50 % and water at 7 °C.
    RefPtr<Calcoli> c = coil(chilledWaterCoil(), [](Calcoli &k) {
        k.Batt()->set_NrReTus(1);
        k.Batt()->set_Resa10(500);
    });
    c->set_TypeErrorOutput(1);
    EXPECT_EQ(c->Calcolo(), 1027);
    EXPECT_EQ(messages.back().text, c->CalcComuni()->InsertErrors(1027));
    // Within what the air gives, but more rows than the geometry has.
    c = coil(chilledWaterCoil(), [](Calcoli &k) {
        k.Batt()->set_NrReTus(1);
        k.Batt()->set_Resa10(k.Batt()->Portaria() / 3600 * 1.15 * 30);   // nearly all the air's enthalpy drop
    });
    c->set_TypeErrorOutput(1);
    EXPECT_EQ(c->Calcolo(), 1036);
    EXPECT_EQ(messages.back().text, c->CalcComuni()->InsertErrors(1036));
    EXPECT_GT(c->Batt()->nr(), c->Aletta()->maxranghi() - 1);
}

TEST_F(Rating, AutomaticCircuitsKeepTheFluidDropNearItsLimit)
{
    RefPtr<Calcoli> c = rated(dryCooler(), [](Calcoli &k) {
        k.Batt()->set_NalimNts(2);
        k.Batt()->set_MaxDPR(30);
        k.Batt()->set_Seldiacoll(2);
    });
    const float drop = c->dpr() + c->Coll()->DPcoll();
    EXPECT_LE(drop, 1.15f * 30);
    EXPECT_GT(c->Batt()->Nalim(), 0.0f);
    EXPECT_FLOAT_EQ(c->Batt()->Nalim() * c->Batt()->nts(), 24 * 3);
    const std::string state = globals().StatoOttimizzazione;
    EXPECT_TRUE(state == "" || state == "ok1" || state == "ok15" || state == "ok16") << state;
}

TEST_F(Rating, AirFlowFromTheFanCurve)
{
    // One fan whose four-point curve falls from 150 Pa at 2000 m³/h to
    // 20 Pa at 5000 m³/h: the coil's drop meets it in between.
    RefPtr<Calcoli> c = rated(dryCooler(), [](Calcoli &k) { reference::oneFanOnItsCurve(k); });
    const float flow = c->Batt()->Portaria();
    EXPECT_GT(flow, 2000.0f);
    EXPECT_LT(flow, 5000.0f);
    EXPECT_FLOAT_EQ(flow, (c->Vent()->Port1() + c->Vent()->Port2()) / 2);
    // At the balance the fan gives the coil's drop (within the 5 % of the
    // search and the air's density change through the coil).
    EXPECT_NEAR(c->Vent()->Tratto(flow, 0), c->dpv(), c->dpv() * 0.1);
    EXPECT_EQ(globals().FaseCalcolo, "0");   // the last fan step's answer
    EXPECT_EQ(globals().ContaVent, 0);
}

// Inputs no coil can have are refused with the input check that fits, and
// the caller who asked for messages reads its text.
TEST_F(Rating, InputsNoCoilCanHaveAreRefused)
{
    struct Case
    {
        const char *what;
        std::function<void(Calcoli &)> change;
        int16_t code;
        reference::Coil (*base)() = brineCooler;
    } cases[] = {
        {"inlet humidity 256 %", [](Calcoli &k) { k.Batt()->set_Urariaingr(256); }, 1008},
        {"inlet humidity just above 100 %", [](Calcoli &k) { k.Batt()->set_Urariaingr(100.01f); }, 1008},
        {"inlet humidity below 0 %", [](Calcoli &k) { k.Batt()->set_Urariaingr(-0.5f); }, 1008},
        {"100 circuits on 64 tubes", [](Calcoli &k) { k.Batt()->set_Nalim(100); }, 1004},
        {"65 circuits on 64 tubes", [](Calcoli &k) { k.Batt()->set_Nalim(65); }, 1004},
        {"negative circuits", [](Calcoli &k) { k.Batt()->set_Nalim(-2); }, 1004},
        {"tubes per circuit above the tubes",
         [](Calcoli &k) {
             k.Batt()->set_NalimNts(1);
             k.Batt()->set_nts(80);
         },
         1004},
        {"a negative tube wall", [](Calcoli &k) { k.Batt()->set_sptubSTD("-0.0005"); }, 1045},
        {"a wall of more than half the tube", [](Calcoli &k) { k.Batt()->set_sptubSTD("0.0070"); }, 1045},
        {"a wall thicker than the tube", [](Calcoli &k) { k.Batt()->set_sptubSTD("0.35"); }, 1045},
        {"a negative added length", [](Calcoli &k) { k.Batt()->set_Lungeqagg(-3); }, 1046},
        {"an outlet given beyond the air (cooling)", [](Calcoli &k) { k.Refrig()->set_tuscfl(1); }, 1021},
        // "1022" aluminium fins are made up to 3.8 mm and from 3.9 mm
        {"a fin pitch between the thickness ranges", [](Calcoli &k) { k.Batt()->set_pa(3.85f); }, 1038, dryCooler},
        // Beyond the range of the pressure formula: past 13,078 m it rises
        // again (12.6 bar at 65,536 m), and 2^31 m gave 30 MW.
        {"an altitude of 2^31 m", [](Calcoli &k) { k.Batt()->set_Altitudine(2147483648.0); }, 1047, chilledWaterCoil},
        {"an altitude of 65,536 m", [](Calcoli &k) { k.Batt()->set_Altitudine(65536); }, 1047},
        {"an altitude of 9,001 m", [](Calcoli &k) { k.Batt()->set_Altitudine(9001); }, 1047},
        {"a pressure of 12.6 bar given",
         [](Calcoli &k) {
             k.Batt()->set_PatmoAlt(1);
             k.Batt()->set_Patm(1265);
         },
         1047},
        {"-5 skipped tubes",
         [](Calcoli &k) {
             k.Batt()->set_TubiNoUtil(1);
             k.Batt()->set_ntsalt(-5);
         },
         1050},
        {"2.5 skipped tubes",
         [](Calcoli &k) {
             k.Batt()->set_TubiNoUtil(1);
             k.Batt()->set_ntsalt(2.5);
         },
         1050},
        {"16.5 tubes per row", [](Calcoli &k) { k.Batt()->set_Ntubi(16.5); }, 1049},
        {"4.5 rows", [](Calcoli &k) { k.Batt()->set_nr(4.5); }, 1001},
        {"3.5 circuits", [](Calcoli &k) { k.Batt()->set_Nalim(3.5); }, 1004},
        {"a fixed air density of 10^6 kg/m3", [](Calcoli &k) { k.Batt()->set_Normal(1e6); }, 1048},
        {"a negative air flow", [](Calcoli &k) { k.Batt()->set_Portaria(-3800); }, 1009},
        {"1,000,000 m3/h of air, a jet between the fins",
         [](Calcoli &k) { k.Batt()->set_Portaria(1e6); }, 1052},
        {"10^9 l/h of fluid",
         [](Calcoli &k) {
             k.set_poscmbbatacqua(1);
             k.Refrig()->set_PortVolFlu(1e9);
         },
         1053},
    };
    for (const Case &k : cases) {
        messages.clear();
        RefPtr<Calcoli> c = coil(k.base(), k.change);
        c->set_TypeErrorOutput(1);
        EXPECT_EQ(c->Calcolo(), k.code) << k.what;
        ASSERT_EQ(messages.size(), 1u) << k.what;
        EXPECT_EQ(messages[0].title, "Error") << k.what;
        EXPECT_EQ(messages[0].text, c->CalcComuni()->InsertErrors(k.code)) << k.what;
    }
    // The edges a coil can have still rate.
    const std::function<void(Calcoli &)> edges[] = {
        [](Calcoli &k) { k.Batt()->set_Urariaingr(100); },
        [](Calcoli &k) { k.Batt()->set_Urariaingr(0); },
        [](Calcoli &k) { k.Batt()->set_Nalim(64); },   // one tube per circuit
        [](Calcoli &k) { k.Batt()->set_Lungeqagg(0); },
        [](Calcoli &k) { k.Refrig()->set_tuscfl(0); },   // the outlet reaches the air
        [](Calcoli &k) { k.Batt()->set_Altitudine(9000); },
        [](Calcoli &k) { k.Batt()->set_Altitudine(-3000); },
        [](Calcoli &k) { k.Batt()->set_Normal(1.225f); },
        [](Calcoli &k) {
            k.Batt()->set_TubiNoUtil(1);
            k.Batt()->set_ntsalt(4);
        },
    };
    for (const auto &change : edges) {
        RefPtr<Calcoli> c = rated(brineCooler(), change);
        expectConsistentOutlet(*c, "an edge");
    }
}

// A switch outside the values it has is refused with its own code before
// anything is rated (the codes of every switch: RatingFuzz.h): a fluid mode
// of 3 with the mass flow given rated the air against the typed outlet
// temperature, 3,324 kW of fluid beside 710 kW of air.
TEST_F(Rating, ASwitchOutsideItsValuesIsRefused)
{
    struct Case
    {
        const char *what;
        std::function<void(Calcoli &)> change;
        int16_t code;
    } cases[] = {
        {"fluid mode 3, mass flow given",
         [](Calcoli &k) {
             k.set_poscmbbatacqua(3);
             k.Refrig()->set_Portglo(1.5);
         },
         1013},
        {"fluid mode 255", [](Calcoli &k) { k.set_poscmbbatacqua(255); }, 1013},
        {"design mode 3, second point by duty",
         [](Calcoli &k) {
             k.Batt()->set_NrReTus(3);
             k.Batt()->set_NrReTusPippo(true);
         },
         1002},
        {"tube type 4, set without a fault", [](Calcoli &k) { EXPECT_NO_THROW(k.Tubi()->set_TipoTubo(4)); }, 1062},
        {"tube type 255", [](Calcoli &k) { EXPECT_NO_THROW(k.Tubi()->set_TipoTubo(255)); }, 1062},
        {"circuit mode 4", [](Calcoli &k) { k.Batt()->set_NalimNts(4); }, 1054},
        {"coil type \"w\"", [](Calcoli &k) { k.Batt()->set_TipoBatt("w"); }, 1025},
        {"coil type \"X\", the customer's calculation",
         [](Calcoli &k) {
             k.set_vf1(true);
             k.Batt()->set_TipoBatt("X");
         },
         1025},
    };
    for (const Case &k : cases) {
        messages.clear();
        RefPtr<Calcoli> c = coil(dryCooler(), k.change);
        c->set_TypeErrorOutput(1);
        EXPECT_EQ(c->Calcolo(), k.code) << k.what;
        EXPECT_EQ(messages.size(), 1u) << k.what;
        if (messages.empty())
            continue;
        EXPECT_EQ(messages[0].text, c->CalcComuni()->InsertErrors(k.code)) << k.what;
        EXPECT_NE(messages[0].text, "No description from error") << k.what;
    }
    // The values past a switch's list that have a meaning of their own
    // still rate: no message (TypeErrorOutput 2), no output (typeoutput 3),
    // the icon (Lambri 2), the caller's pressure (PatmoAlt 2), a device.
    const std::function<void(Calcoli &)> kept[] = {
        [](Calcoli &k) { k.set_TypeErrorOutput(2); },
        [](Calcoli &k) { k.set_typeoutput(3); },
        [](Calcoli &k) { k.set_Lambri(2); },
        [](Calcoli &k) {
            k.Batt()->set_PatmoAlt(2);
            k.Batt()->set_Patm(90);
        },
        [](Calcoli &k) { k.set_device(7); },
    };
    for (const auto &change : kept) {
        RefPtr<Calcoli> c = rated(dryCooler(), change);
        expectFluidBalance(*c, "a value with a meaning of its own");
    }
    // Circuit mode 3 is one of the circuit steps' own (read as 2 where they
    // say so): the switch check lets it through to them.
    RefPtr<Calcoli> three = coil(dryCooler(), [](Calcoli &k) { k.Batt()->set_NalimNts(3); });
    EXPECT_NE(three->Calcolo(), 1054);
}

// Saturated air up to the boiling point is a state of air: a coil cooling it
// condenses and rates; at the boiling point no air is left to be saturated.
TEST_F(Rating, HotSaturatedAirRatesUpToTheBoilingPoint)
{
    for (float t : {76.0f, 85.0f, 95.0f, 99.9f}) {
        RefPtr<Calcoli> c = rated(chilledWaterCoil(), [t](Calcoli &k) {
            k.Batt()->set_Tariaingr(t);
            k.Batt()->set_Urariaingr(100);
            k.Refrig()->set_tingrfl(40);
            k.Refrig()->set_tuscfl(50);
        });
        EXPECT_GT(c->AcquaCond(), 0.0f) << t;
        EXPECT_LT(c->tariausc(), t) << t;
        EXPECT_GT(c->tariausc(), 40.0f) << t;
        expectConsistentOutlet(*c, "hot saturated air");
        expectFluidBalance(*c, "hot saturated air");
    }
    RefPtr<Calcoli> c = coil(chilledWaterCoil(), [](Calcoli &k) {
        k.Batt()->set_Tariaingr(100.5f);
        k.Batt()->set_Urariaingr(100);
        k.Refrig()->set_tingrfl(40);
        k.Refrig()->set_tuscfl(50);
    });
    EXPECT_EQ(c->Calcolo(), 1029);
}

// A coil whose wet rating gives more sensible than total heat is rated dry;
// when that dry outlet lies beyond saturation the water condenses and the
// outlet is saturated air of the same enthalpy.
TEST_F(Rating, ADryRatingBeyondSaturationCondenses)
{
    reference::Coil k = reference::dryCooler();
    k.Portaria = 3055.77f;
    k.Tariaingr = 38.3655f;
    k.Urariaingr = 96.0444f;   // dew point 37.6 °C
    k.Posrefr = "03";
    k.tingrfl = 29.9665f;
    k.tuscfl = 37.7548f;
    k.Nalim = 8;
    k.Lpacco_mm = 794.181f;
    RefPtr<Calcoli> c = rated(k, [](Calcoli &x) { x.Batt()->set_Lungeqagg(4.75f); });
    EXPECT_EQ(globals().CalcoloSecco, -1);
    EXPECT_NEAR(c->urariausc(), 100.0f, 0.05f);
    EXPECT_LT(c->xusc(), c->xingr());
    EXPECT_LE(c->qqsens(), c->resa());
    EXPECT_GT(c->AcquaCond(), 0.0f);
    expectConsistentOutlet(*c, "dry rating beyond saturation");
    expectFluidBalance(*c, "dry rating beyond saturation");
}

// A rating whose converged result no coil can give fails instead of passing.
TEST_F(Rating, AResultNoCoilCanGiveFailsWith1026)
{
    struct Case
    {
        const char *what;
        reference::Coil coil;
    };
    // Water to be warmed from 63.4 to 82.8 °C by air of 89.3 °C 47 %
    // (wet-bulb near 72 °C): the wet coil's capacity falls to nothing.
    reference::Coil collapse = chilledWaterCoil();
    collapse.Portaria = 11848.3f;
    collapse.Tariaingr = 89.3466f;
    collapse.Urariaingr = 47.2121f;
    collapse.tingrfl = 63.4417f;
    collapse.tuscfl = 82.8007f;
    collapse.Lpacco_mm = 386.844f;
    // A trickle of water in a long coil under nearly saturated air: the wet
    // coil's fluid outlet would pass the air's temperature.
    reference::Coil pastTheAir = brineCooler();
    pastTheAir.Portaria = 7974.13f;
    pastTheAir.Tariaingr = 34.2179f;
    pastTheAir.Urariaingr = 94.3818f;
    pastTheAir.Posrefr = "01";
    pastTheAir.tingrfl = 4.29774f;
    pastTheAir.flowGiven = true;
    pastTheAir.tuscfl = 0;
    pastTheAir.PortVolFlu = 227.559f;
    pastTheAir.Nalim = 6;
    pastTheAir.Lpacco_mm = 1009.34f;
    for (const Case &k : {Case{"capacity fell to nothing", collapse}, Case{"fluid past the air", pastTheAir}}) {
        messages.clear();
        RefPtr<Calcoli> c = coil(k.coil);
        c->set_TypeErrorOutput(1);
        EXPECT_EQ(c->Calcolo(), 1026) << k.what;
        ASSERT_EQ(messages.size(), 1u) << k.what;
        EXPECT_EQ(messages[0].text, c->CalcComuni()->InsertErrors(1026)) << k.what;
    }
}

// A cooling fluid above the dew point of the inlet air leaves the coil dry,
// and it is rated dry from the start. Rated wet first, these coils failed
// with 1024: with air this dry, saturated air at the fluid's temperature
// holds more enthalpy than the inlet air, the wet rating's enthalpy
// potential points the wrong way, and its passes cycled (37.7 °C air at
// 4.8 %), or settled on 26 MW closer than a Single can tell (99.2 °C air
// at 0.03 %), or overflowed (97.5 °C dry air).
TEST_F(Rating, ACoolingFluidAboveTheDewPointRatesDryFromTheStart)
{
    struct Case
    {
        const char *what;
        reference::Coil coil;
        float Lungeqagg;
    };
    reference::Coil cycled = brineCooler();
    cycled.Nalim = 12, cycled.Lpacco_mm = 0x1.8000fep+9f, cycled.pa_mm = 0x1.59701p+2f;
    cycled.Portaria = 0x1.758ee8p+11f, cycled.Tariaingr = 0x1.2dbbeap+5f, cycled.Urariaingr = 0x1.3469acp+2f;
    cycled.Posrefr = "01", cycled.tingrfl = 0x1.1af292p+5f, cycled.tuscfl = 0x1.26b136p+5f;
    reference::Coil tooFine = brineCooler();
    tooFine.Nalim = 36, tooFine.Lpacco_mm = 0x1.609b38p+9f, tooFine.pa_mm = 0x1.6b03dep+2f;
    tooFine.Portaria = 0x1.59132p+12f, tooFine.Tariaingr = 0x1.8cd38ap+6f, tooFine.Urariaingr = 0x1.0d0cb6p-5f;
    tooFine.Altitudine = 0x1.07e248p+6f, tooFine.Posrefr = "01", tooFine.tingrfl = 0x1.88bb46p+6f;
    tooFine.tuscfl = 0x1.897a7p+6f;
    reference::Coil overflowed = dryCooler();
    overflowed.Nalim = 20, overflowed.Lpacco_mm = 0x1.fca184p+8f, overflowed.pa_mm = 0x1.f8ca3p+0f;
    overflowed.Portaria = 0x1.cae2f2p+12f, overflowed.Tariaingr = 0x1.860a6ep+6f, overflowed.Urariaingr = 0;
    overflowed.Altitudine = 0x1.0183bcp+11f, overflowed.tingrfl = 0x1.721132p+6f, overflowed.tuscfl = 0x1.79ac42p+6f;
    for (const Case &k : {Case{"passes that cycled", cycled, 0}, Case{"26 MW", tooFine, 0x1.f8f5bp+0f},
                          Case{"an overflow", overflowed, 0}}) {
        RefPtr<Calcoli> c = rated(k.coil, [&](Calcoli &x) { x.Batt()->set_Lungeqagg(k.Lungeqagg); });
        EXPECT_EQ(globals().CalcoloSecco, -1) << k.what;
        EXPECT_LT(c->tr(), k.coil.tingrfl) << k.what;
        EXPECT_EQ(c->qqsens(), c->resa()) << k.what;
        EXPECT_EQ(c->xusc(), c->xingr()) << k.what;
        EXPECT_EQ(c->AcquaCond(), 0.0f) << k.what;
        // No more than the air can give down to the fluid's inlet.
        const double most = c->Batt()->Massica() * c->cparia() * (k.coil.Tariaingr - k.coil.tingrfl) / 1000.0;
        EXPECT_GT(c->resa(), 0.0f) << k.what;
        EXPECT_LT(c->resa(), most) << k.what;
        EXPECT_NEAR(k.coil.Tariaingr - c->tariausc(), c->resa() * 1000.0 / (c->Batt()->Massica() * c->cparia()),
                    1e-3)
            << k.what;
        expectConsistentOutlet(*c, k.what);
        expectFluidBalance(*c, k.what);
    }
}

// Where the fin parameter of the passes falls on a joint of the Bessel fits
// (x = 2 or 4, where the pieces differ by up to 1.5 %), the fin efficiency,
// and with it the capacity a pass gives, jumps: no capacity gives itself
// back, and the passes cycled until the pass counter overflowed (1024).
// After 1000 passes they are bisected, between a pass that went up and one
// that went down, down to the iteration's own 0.0001 kW.
TEST_F(Rating, PassesCyclingAboutAJointOfTheFinFitsAreBisected)
{
    struct Case
    {
        const char *what;
        reference::Coil coil;
        float low, high;   // kW: the capacities the passes cycled between
    };
    // Water warmed from 34.0 to 42.4 °C by air of 64.6 °C 77.6 %: wet.
    reference::Coil outletGiven = dryCooler();
    outletGiven.Nalim = 13, outletGiven.Lpacco_mm = 0x1.673732p+9f;
    outletGiven.Portaria = 0x1.3299e6p+12f, outletGiven.Tariaingr = 0x1.028758p+6f;
    outletGiven.Urariaingr = 0x1.3677ecp+6f, outletGiven.tingrfl = 0x1.0fa168p+5f, outletGiven.tuscfl = 0x1.52e5eap+5f;
    // 17.5 m³/h of water at 18.5 °C under air of 35.6 °C 69 %: wet.
    reference::Coil flowGiven = brineCooler();
    flowGiven.Nalim = 58, flowGiven.Lpacco_mm = 0x1.3170bp+8f, flowGiven.Portaria = 0x1.1b4d9p+13f;
    flowGiven.Tariaingr = 0x1.1cd6f2p+5f, flowGiven.Urariaingr = 0x1.151a6ep+6f, flowGiven.Posrefr = "01";
    flowGiven.tingrfl = 0x1.27f6fap+4f, flowGiven.flowGiven = true, flowGiven.tuscfl = 0;
    flowGiven.PortVolFlu = 0x1.10ae8ap+14f, flowGiven.Dcoll = 0;
    // Glycol warmed from 28.9 to 30.6 °C by dry air of 35.9 °C: dry.
    reference::Coil dry = dryCooler();
    dry.Nalim = 49, dry.Lpacco_mm = 0x1.2d4164p+10f, dry.pa_mm = 0x1.543e3p+2f, dry.Portaria = 0x1.0618aap+12f;
    dry.Tariaingr = 0x1.1f826cp+5f, dry.Urariaingr = 0, dry.Altitudine = 0x1.3bacb8p+11f, dry.Posrefr = "03";
    dry.tingrfl = 0x1.cea022p+4f, dry.tuscfl = 0x1.e9ac0ap+4f;
    for (const Case &k : {Case{"wet, outlet given", outletGiven, 92.23f, 92.64f},
                          Case{"wet, flow given", flowGiven, 12.09f, 12.11f},
                          Case{"dry", dry, 2.2f, 2.3f}}) {
        RefPtr<Calcoli> c = rated(k.coil);
        EXPECT_GT(globals().ContaPassi, engine::capacity::kPassesBeforeBisection) << k.what;
        EXPECT_LT(globals().ContaPassi, engine::capacity::kPassesBeforeBisection + 40) << k.what;
        EXPECT_GE(c->resa(), k.low) << k.what;
        EXPECT_LE(c->resa(), k.high) << k.what;
        expectConsistentOutlet(*c, k.what);
        expectFluidBalance(*c, k.what);
    }
}
