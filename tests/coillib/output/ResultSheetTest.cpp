// The result sheet filled from a rating: texts and visibility of its labels
// and the stacking of its frames for each coil type and option.
#include "SheetFixture.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <thread>

using namespace brumo;
using namespace brumo::output;

using ResultSheet = SheetFixture;

// Walks the main block cell by cell; the expected texts are the hand-set rating's figures, so a
// changed figure there changes these strings.
TEST_F(ResultSheet, AChilledWaterCoil)
{
    showSheet([&](MyForm &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Ouput Video"));
        // The designation is compared as one whole string.
        EXPECT_EQ(text(f.lblOutPutB(3)), QStringLiteral("1022A2404120025WXX16"));
        EXPECT_EQ(text(f.label("lblApplicazione")), QStringLiteral("(Generic)"));
        EXPECT_EQ(text(f.lblOutPutB(4)), QStringLiteral("25  X  21.65  Staggered"));
        EXPECT_EQ(text(f.label("lbltipoaletta")), QStringLiteral("1022c"));
        EXPECT_EQ(text(f.label("lblCalcStd")), QStringLiteral("(STD)"));
        EXPECT_EQ(text(f.lblOutPutB(5)), QStringLiteral("9.35  Smooth  C"));
        EXPECT_EQ(text(f.lblOutPutB(6)), QStringLiteral("Water"));
        EXPECT_EQ(text(f.lblOutPutB(7)), QStringLiteral("96"));
        EXPECT_EQ(text(f.lblOutPutB(9)), QStringLiteral("7.9"));
        // 24 tubes × 25 mm = 600, the 1200 mm length, and 4 rows × 21.65 mm = 86.6.
        EXPECT_EQ(text(f.lblOutPutB(10)), QStringLiteral("600 x 1200 x 86.6"));
        EXPECT_EQ(text(f.lblOutPutB(11)), QStringLiteral("51.2"));
        // 3.384 shows as 3.38 and 1.953 as 1.95 in these cells.
        EXPECT_EQ(text(f.lblOutPutB(13)), QStringLiteral("3.38"));
        EXPECT_EQ(text(f.lblOutPutB(16)), QStringLiteral("15.8"));
        EXPECT_EQ(text(f.lblOutPutB(19)), QStringLiteral("1.95"));
        EXPECT_EQ(text(f.lblOutPutB(21)), QStringLiteral("62.4"));
        // Cell 0 only appears with fans; FanOperation fills it.
        EXPECT_FALSE(shown(f.lblOutPutB(0)));
        EXPECT_EQ(text(f.lblOutPutB(22)), QStringLiteral("6"));
        // With PatmoAlt 0 the pressure row holds the standard atmosphere, 101.325 kPa.
        EXPECT_EQ(text(f.lblOutPutB(23)), QStringLiteral("101.325"));
        EXPECT_EQ(text(f.lblOutPutB(24)), QStringLiteral("0"));
        EXPECT_EQ(text(f.lblOutput(59)), QStringLiteral("Water SIDE"));
        // The water column.
        const char *captions[] = {"Entering temp.[°C]", "Outlet temp.[°C]", "Mass flow [kg/h]", "Volumetric flow [l/h]",
                                  "Flow per circuit[l/h]", "Velocity [m/s]", "Coil pressure drop [kPa]",
                                  "Total press. drop [kPa]"};
        // 4878 = 1.355 kg/s × 3600; 4879 ≈ 4878 ÷ 0.9997; 305 ≈ 4879 ÷ 16 circuits; 24.2 = coil
        // drop 21.1 + header drop 3.1.
        const char *cells[] = {"7", "12", "4878", "4879", "305", "1.23", "21.1", "24.2"};
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(text(f.lblOutput(25 + i)), QString::fromUtf8(captions[i]));
            EXPECT_EQ(text(f.lblOutPutB(25 + i)), QString::fromUtf8(cells[i])) << 25 + i;
        }
        // Row 33 carries a condenser's saturation pressure (see ACondenserCoil), so a water coil
        // hides both its caption and cell.
        EXPECT_FALSE(shown(f.lblOutput(33)));
        EXPECT_FALSE(shown(f.lblOutPutB(33)));
        EXPECT_FALSE(shown(f.lblOutput(55)));
        EXPECT_TRUE(shown(f.lblOutPutB(48)));
        EXPECT_EQ(text(f.lblOutPutB(48)), QStringLiteral("2 x 35 mm"));
        EXPECT_EQ(text(f.lblOutPutB(50)), QStringLiteral("85"));
        EXPECT_TRUE(shown(f.lblOutput(56)));
        // The fixture's condensate, 8.44 kg/h, since this coil is wet.
        EXPECT_EQ(text(f.lblOutPutB(64)), QStringLiteral("8.44"));
        EXPECT_EQ(text(f.lblOutPutB(52)), QStringLiteral("Counter Flow"));
        // Empty at Applicazione 0; Applicazione 1 gives "Inclinated Air" in
        // PressureRowsByApplication.
        EXPECT_EQ(text(f.lblOutPutB(51)), QString());
        EXPECT_TRUE(shown(f.lblOutPutB(53)));
        // The Media text is shown inside parentheses.
        EXPECT_EQ(text(f.lblOutPutB(53)), QStringLiteral("(0.03%)"));
        EXPECT_EQ(text(f.lblOutPutB(34)), QStringLiteral("28.4"));
        EXPECT_EQ(text(f.lblOutPutB(35)), QStringLiteral("22.3"));
        // The viscosity alone is written in exponent form with four decimals.
        EXPECT_EQ(text(f.lblOutPutB(44)), QStringLiteral("1.3060E-06"));
        EXPECT_EQ(text(f.label("lblGhiaccio")), QString());
        // No second operating point: its cells and the reserve are hidden.
        for (int n = 54; n <= 61; ++n)
            EXPECT_FALSE(shown(f.lblOutPutB(n))) << n;
        EXPECT_FALSE(shown(f.lblOutput(53)));
        EXPECT_FALSE(shown(f.lblOutPutB(65)));
        // Frames: no customer, no fan, a catalogue fluid, not a customer calculation.
        EXPECT_FALSE(shown(f.frame("fraPippo")));
        // With fraPippo hidden the main block starts at 1320, where the customer block would
        // otherwise sit.
        EXPECT_EQ(f.geometryTw(f.frame("fraBase")).top(), 1320);
        EXPECT_FALSE(shown(f.frame("fraVentil")));
        EXPECT_FALSE(shown(f.frame("fraUltDati")));
        EXPECT_FALSE(shown(f.frame("fraDatiMat")));
        // Hidden frames still get stacked places: fraDatiMat stays 1755 below fraUltDati, so later
        // tests can shift both by a fixed amount.
        EXPECT_EQ(f.geometryTw(f.frame("fraUltDati")).top(), 9840);
        EXPECT_EQ(f.geometryTw(f.frame("fraDatiMat")).top(), 9840 + 1755);
        // Materials are filled even while their block is hidden.
        EXPECT_EQ(text(f.lblMatDatB(0)), QStringLiteral("0.12"));
        EXPECT_EQ(text(f.lblMatDatB(1)), QStringLiteral("Alluminium"));
        EXPECT_EQ(text(f.lblMatDatB(3)), QStringLiteral("0.3"));
        EXPECT_EQ(text(f.lblMatDatB(4)), QStringLiteral("Copper"));
        EXPECT_EQ(text(f.lblMatDatB(5)), QStringLiteral("380"));
    });
}

// Customer and project set before the sheet opens must already be in its boxes when it shows.
TEST_F(ResultSheet, TheLoadStepFillsTheHeader)
{
    calc->set_Customer("Frigo Nord");
    calc->set_Project("Cella 3 - raffreddamento");
    showSheet([&](MyForm &f) {
        EXPECT_EQ(f.txtCustomer()->text(), QStringLiteral("Frigo Nord"));
        EXPECT_EQ(f.txtProject()->text(), QStringLiteral("Cella 3 - raffreddamento"));
        // The date cell uses the system locale's short format, not the fixed decimal dot.
        EXPECT_EQ(text(f.lblOutPutB(1)), QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
        EXPECT_EQ(text(f.label("lblCustomer")), QStringLiteral("VEK"));
        EXPECT_EQ(text(f.label("lblBrumo")), libraryVersionText());
        // The version text has the shape V, digits, R, digits, M, digits.
        EXPECT_TRUE(libraryVersionText().contains(QRegularExpression(QStringLiteral("^V\\d+R\\d+M\\d+$"))));
        // Every label loses its border; the sheet starts scrolled up by 1650.
        EXPECT_FALSE(f.labelBorders());
        EXPECT_EQ(f.VScroll1()->value(), 1650);
        // The sheet's top is 360 minus the scroll value: 360 − 1650 = −1290.
        EXPECT_EQ(f.geometryTw(f.frame("fraStampa")).top(), 360 - 1650);
        EXPECT_EQ(f.VScroll1()->maximum(), 8520);
    });
}

// The warning needs three things at once: a wet coil (sensible below total), a surface below 0 and
// fluid entering colder than the 27 °C air; each later case breaks just one of them.
TEST_F(ResultSheet, IceWarning)
{
    struct Case
    {
        const char *what;
        float qqsens, resa, tmediasup, tingrfl;
        bool warned;
    } cases[] = {
        {"wet, surface below 0, fluid colder than the air", 22.3f, 28.4f, -0.1f, -8.0f, true},
        {"dry coil (sensible = total)", 28.4f, 28.4f, -0.1f, -8.0f, false},
        {"surface above 0", 22.3f, 28.4f, 0.0f, -8.0f, false},
        {"fluid not colder than the air", 22.3f, 28.4f, -0.1f, 27.0f, false},
    };
    // Each case sets all four values, so nothing carries over from the case before.
    for (const Case &k : cases) {
        calc->set_qqsens(k.qqsens);
        calc->set_resa(k.resa);
        calc->set_tmediasup(k.tmediasup);
        calc->Refrig()->set_tingrfl(k.tingrfl);
        showSheet([&](MyForm &f) {
            EXPECT_EQ(text(f.label("lblGhiaccio")),
                      k.warned ? QStringLiteral("Probable ice growth on fins") : QString()) << k.what;
        });
        // For a water coil the sheet leaves the fluid's inlet temperature in TempRiferimento;
        // condensers and evaporators store other values below.
        EXPECT_FLOAT_EQ(globals().TempRiferimento, k.tingrfl) << k.what;
    }
}

// Only the left cells (Campo1, 3, 5…) make the customer block grow; Campo2 and Campo4 are filled
// to show they do not count.
TEST_F(ResultSheet, CustomerBlockAndTheFramesBelow)
{
    auto b = calc->Batt();
    b->set_CodiceCliente("BC-250/4");
    b->set_VEKCode("1022A2404120025WXX16");
    b->set_Campo1("Cliente: Frigo Nord");
    b->set_Campo2("right cells do not count");
    b->set_Campo3("Commessa 2291");
    b->set_Campo4("x");
    b->set_Campo5("Cella 3");
    b->set_Campo10("y");
    showSheet([&](MyForm &f) {
        QWidget *block = f.frame("fraPippo");
        EXPECT_TRUE(shown(block));
        EXPECT_EQ(f.geometryTw(block).top(), 1320);
        // 1320 + 1635 = 2955, where fraBase must start.
        EXPECT_EQ(f.geometryTw(block).height(), 1635);
        EXPECT_EQ(f.geometryTw(f.frame("fraBase")).top(), 2955);
        EXPECT_EQ(text(f.label("lblModel")), QStringLiteral("BC-250/4"));
        EXPECT_EQ(text(f.label("lblVekCode")), QStringLiteral("1022A2404120025WXX16"));
        // lblCampo1 counts from zero: index 4 is Campo5, index 9 is Campo10.
        EXPECT_EQ(text(f.lblCampo1(4)), QStringLiteral("Cella 3"));
        EXPECT_EQ(text(f.lblCampo1(9)), QStringLiteral("y"));
        // No fan: the fluid data take the fan block's place, moved down by the block.
        EXPECT_EQ(f.geometryTw(f.frame("fraUltDati")).top(), 9840 + 1635);
        EXPECT_EQ(f.geometryTw(f.frame("fraDatiMat")).top(), 9840 + 1635 + 1755);
    });
}

TEST_F(ResultSheet, FanOperation)
{
    auto b = calc->Batt();
    // Mass 3 with two fans makes the sheet show the fan block and the second drop cell.
    b->set_Mass(3);
    b->set_NumeroFans(2);
    calc->set_dpv(100);
    auto v = calc->Vent();
    v->set_Nome("Ziehl");
    v->set_Modello("FN050");
    v->set_PercBatt(10);
    v->set_PercPa(20);
    v->set_Mc1(2000);
    v->set_Mc4(4600);
    v->set_Pa1(180);
    v->set_Pa4(20);
    showSheet([&](MyForm &f) {
        EXPECT_TRUE(shown(f.lblOutPutB(0)));
        // With dpv 100 and percentages 10 and 20 the test expects 130, while cell 21 keeps the
        // coil's own 100.
        EXPECT_EQ(text(f.lblOutPutB(0)), QStringLiteral("130"));
        EXPECT_EQ(text(f.lblOutPutB(21)), QStringLiteral("100"));
        EXPECT_TRUE(shown(f.frame("fraVentil")));
        EXPECT_EQ(text(f.lblVentilB(0)), QStringLiteral("2 x Ziehl FN050"));
        EXPECT_EQ(text(f.lblVentilB(1)), QStringLiteral("20"));
        EXPECT_EQ(text(f.lblVentilB(2)), QStringLiteral("10"));
        EXPECT_EQ(text(f.lblVentilB(4)), QStringLiteral("2000"));
        EXPECT_EQ(text(f.lblVentilB(7)), QStringLiteral("4600"));
        EXPECT_EQ(text(f.lblVentilB(8)), QStringLiteral("180"));
        EXPECT_EQ(f.geometryTw(f.frame("fraVentil")).top(), 9840);
        // fraVentil is 1995 high: fraUltDati at 11835, fraDatiMat at 13590.
        EXPECT_EQ(f.geometryTw(f.frame("fraUltDati")).top(), 9840 + 1995);
        EXPECT_EQ(f.geometryTw(f.frame("fraDatiMat")).top(), 9840 + 1995 + 1755);
    });
    // With all three percentages at 0 the second drop cell is hidden again.
    v->set_PercBatt(0);
    v->set_PercPa(0);
    v->set_PercCurva(0);
    showSheet([&](MyForm &f) { EXPECT_FALSE(shown(f.lblOutPutB(0))) << "no additions, no second drop"; });
}

TEST_F(ResultSheet, ACondenserCoil)
{
    // Type "C" replaces the water column's captions and hides the air-side extras that apply only
    // to cooling.
    calc->Batt()->set_TipoBatt("C");
    auto r = calc->Refrig();
    r->set_Nome("R404A");
    r->set_desurr(25);
    r->set_tcond(45);
    r->set_sott(3);
    calc->set_tcusc(44.2);
    calc->set_psat(2050);
    calc->set_qqsens(0);   // the sheet makes it the total capacity
    showSheet([&](MyForm &f) {
        EXPECT_FALSE(shown(f.label("lblApplicazione")));
        EXPECT_FALSE(shown(f.lblOutput(35)));
        EXPECT_FALSE(shown(f.lblOutPutB(35)));
        EXPECT_TRUE(shown(f.lblOutput(33)));
        EXPECT_EQ(text(f.lblOutput(33)), QStringLiteral("Pressure sat  [bar]"));
        // psat 2050 appears as 20.5, one hundredth of the stored value.
        EXPECT_EQ(text(f.lblOutPutB(33)), QStringLiteral("20.5"));
        EXPECT_EQ(text(f.lblOutput(25)), QStringLiteral("Delta superheating [°C]"));
        // Cell 26 carries tcond 45 and cell 27 tcusc 44.2.
        EXPECT_EQ(text(f.lblOutPutB(26)), QStringLiteral("45"));
        EXPECT_EQ(text(f.lblOutPutB(27)), QStringLiteral("44.2"));
        EXPECT_EQ(text(f.lblOutput(29)), QStringLiteral(" "));
        EXPECT_EQ(text(f.lblOutPutB(29)), QString());
        EXPECT_EQ(text(f.lblOutput(59)), QStringLiteral("R404A SIDE"));
        EXPECT_FALSE(shown(f.lblOutPutB(48)));
        EXPECT_EQ(text(f.lblOutPutB(49)), QStringLiteral("0"));
        EXPECT_FALSE(shown(f.lblOutput(56))) << "no condensed water on a condenser";
        EXPECT_FALSE(shown(f.lblOutput(55)));
        EXPECT_EQ(text(f.lblOutPutB(23)), QStringLiteral("101.325"));
    });
    EXPECT_FLOAT_EQ(calc->qqsens(), calc->resa());
    // A condenser leaves its condensing temperature, tcond, in TempRiferimento.
    EXPECT_FLOAT_EQ(globals().TempRiferimento, 45.0f);
}

TEST_F(ResultSheet, AnEvaporatorCoil)
{
    calc->Batt()->set_TipoBatt("E");
    auto r = calc->Refrig();
    r->set_tcond(40.04);
    r->set_sott(2.96);
    r->set_teva(-8);
    r->set_tevaingr(-7.2);
    r->set_surr(5);
    r->set_xi(0.25);
    calc->set_ugas(6.5);
    calc->set_ugas0(4.1);
    showSheet([&](MyForm &f) {
        EXPECT_FALSE(shown(f.label("lblApplicazione")));
        // 40.04 and 2.96 show rounded to whole degrees, 40 and 3.
        EXPECT_EQ(text(f.lblOutPutB(25)), QStringLiteral("40"));
        EXPECT_EQ(text(f.lblOutPutB(26)), QStringLiteral("3"));
        EXPECT_EQ(text(f.lblOutPutB(28)), QStringLiteral("-8"));
        EXPECT_TRUE(shown(f.lblOutput(55)));
        EXPECT_TRUE(shown(f.lblOutPutB(62)));
        EXPECT_EQ(text(f.lblOutPutB(62)), QStringLiteral("6.5"));
        EXPECT_FALSE(shown(f.lblOutPutB(63))) << "no second operating point";
        EXPECT_TRUE(shown(f.lblOutput(56)));
        EXPECT_TRUE(shown(f.lblOutPutB(64)));
    });
    // An evaporator leaves teva in TempRiferimento.
    EXPECT_FLOAT_EQ(globals().TempRiferimento, -8.0f);
    // With device 1 the two top cells show "/" in place of tcond and subcooling.
    calc->set_device(1);
    showSheet([&](MyForm &f) {
        EXPECT_EQ(text(f.lblOutPutB(25)), QStringLiteral("/"));
        EXPECT_EQ(text(f.lblOutPutB(26)), QStringLiteral("/"));
        EXPECT_TRUE(shown(f.lblOutput(55)));
    });
}

TEST_F(ResultSheet, PressureRowsByApplication)
{
    // Applicazione 2 hides the pressure row and turns row 24 into a fixed inlet density.
    calc->set_Applicazione(2);   // air handling unit: fixed density 1.225
    showSheet([&](MyForm &f) {
        EXPECT_FALSE(shown(f.lblOutPutB(23)));
        EXPECT_FALSE(shown(f.lblOutput(23)));
        EXPECT_EQ(text(f.lblOutput(24)), QStringLiteral("Inlet air density [kg/mc]"));
        EXPECT_EQ(text(f.lblOutPutB(24)), QStringLiteral("1.225"));
        EXPECT_EQ(text(f.label("lblApplicazione")), QStringLiteral("(Air Handling Unit)"));
    });
    calc->set_Applicazione(1);
    auto b = calc->Batt();
    b->set_PatmoAlt(1);
    b->set_Patm(95.5);
    showSheet([&](MyForm &f) {
        EXPECT_TRUE(shown(f.lblOutPutB(23)));
        EXPECT_EQ(text(f.lblOutput(24)), QStringLiteral("Altitude [m]")) << "a fresh window has its design captions";
        // With PatmoAlt 1 the entered pressure shows with three decimals and the altitude cell
        // shows "/".
        EXPECT_EQ(text(f.lblOutPutB(23)), QStringLiteral("95.500"));
        EXPECT_EQ(text(f.lblOutPutB(24)), QStringLiteral("/"));
        EXPECT_EQ(text(f.lblOutPutB(51)), QStringLiteral("Inclinated Air"));
        EXPECT_EQ(text(f.lblOutPutB(52)), QStringLiteral("Cross Flow"));
    });
}

TEST_F(ResultSheet, FlowArrangementAndConvergence)
{
    const char *flows[] = {"Counter Flow", "Parallel Flow", "Cross Flow"};
    const struct
    {
        const char *media;
        bool shown;
    } convergence[] = {{" 0% ", false}, {"", false}, {"0.0%", true}, {"0.03%", true}};
    // Only the first three convergence rows are paired with an arrangement: " 0% " and an empty
    // text hide cell 53, "0.0%" shows it.
    for (int ec = 0; ec < 3; ++ec) {
        calc->Batt()->set_ec(ec);
        calc->set_Media(convergence[ec].media);
        showSheet([&](MyForm &f) {
            EXPECT_EQ(text(f.lblOutPutB(52)), QString::fromLatin1(flows[ec]));
            EXPECT_EQ(shown(f.lblOutPutB(53)), convergence[ec].shown) << convergence[ec].media;
            if (convergence[ec].shown) {
                EXPECT_EQ(text(f.lblOutPutB(53)), QStringLiteral("(%1)").arg(QString::fromLatin1(convergence[ec].media)));
            }
        });
    }
}

TEST_F(ResultSheet, SecondOperatingPoint)
{
    auto b = calc->Batt();
    // NrReTus 1 opens the second operating point's cells 54–61 and the reserve, cell 65.
    b->set_NrReTus(1);
    b->set_Resa10(25);
    b->set_TariaUsc10(16.9);
    b->set_Dpr10(17.25);
    calc->set_urariausc10(86);
    calc->set_qqsens10(20.1);
    calc->set_volx(4290);
    calc->Coll()->set_Dpcoll10(2.44);
    calc->Refrig()->set_tuscflx(12.7);
    calc->set_poscmbbatacqua(0);   // outlet temperature given: the flow differs
    showSheet([&](MyForm &f) {
        for (int n : {54, 55, 57, 58, 59, 60, 61, 65})
            EXPECT_TRUE(shown(f.lblOutPutB(n))) << n;
        EXPECT_FALSE(shown(f.lblOutPutB(56)));
        EXPECT_EQ(text(f.lblOutPutB(54)), QStringLiteral("16.9"));
        EXPECT_EQ(text(f.lblOutPutB(57)), QStringLiteral("4290"));
        // 17.25 shows as 17.3.
        EXPECT_EQ(text(f.lblOutPutB(58)), QStringLiteral("17.3"));
        EXPECT_EQ(text(f.lblOutPutB(59)), QStringLiteral("19.74"));   // 2.44 + 17.3, each rounded first
        EXPECT_EQ(text(f.lblOutPutB(60)), QStringLiteral("25"));
        EXPECT_EQ(text(f.lblOutPutB(65)), QStringLiteral("13.6"));    // (28.4 / 25 - 1) x 100
        EXPECT_TRUE(shown(f.lblOutput(53)));
    });
    // Giving the flow swaps cell 57 (volume) for cell 56 (outlet temperature).
    calc->set_poscmbbatacqua(1);   // flow given: the outlet temperature differs
    showSheet([&](MyForm &f) {
        EXPECT_TRUE(shown(f.lblOutPutB(56)));
        EXPECT_FALSE(shown(f.lblOutPutB(57)));
        EXPECT_EQ(text(f.lblOutPutB(56)), QStringLiteral("12.7"));
    });
    b->set_Resa10(0);   // the reserve divides by it
    expectError([&] { calc->CalcComuni()->OutputVideo(); }, errDivByZero, "reserve over a zero capacity");
}

TEST_F(ResultSheet, OwnFluidAndMaterialsBlocks)
{
    // A negative Posrefr marks the fluid as the user's own, so fraUltDati shows and the fluid name
    // replaces the catalogue one.
    calc->Refrig()->set_Posrefr("-01");
    calc->Refrig()->set_Nome("Glicole utente");
    calc->set_vf1(true);
    calc->Batt()->set_spalSTD("0.15");
    calc->Batt()->set_TypAll(5);
    calc->Tubi()->set_Mattub("X");
    showSheet([&](MyForm &f) {
        EXPECT_TRUE(shown(f.frame("fraUltDati")));
        EXPECT_EQ(text(f.lblOutPutB(2)), QStringLiteral("Glicole utente"));
        EXPECT_EQ(text(f.lblOutput(59)), QStringLiteral("Glicole utente SIDE"));
        EXPECT_TRUE(shown(f.frame("fraDatiMat")));
        EXPECT_EQ(text(f.label("lblCalcStd")), QString());
        EXPECT_EQ(text(f.lblMatDatB(1)), QString()) << "material 5 has no name";
        EXPECT_EQ(text(f.lblMatDatB(4)), QString()) << "an unknown tube letter leaves the cell";
        for (int n = 36; n <= 41; ++n)
            EXPECT_FALSE(shown(f.lblOutPutB(n))) << "the air rows stay hidden";
    });
}

// The first sheet is scrolled before closing; the second must still open at the design position,
// proving the window was unloaded.
TEST_F(ResultSheet, ClosingUnloadsAndTheNextSheetStartsFromTheDesign)
{
    showSheet([&](MyForm &f) { f.VScroll1()->setValue(4000); });
    showSheet([&](MyForm &f) {
        EXPECT_EQ(text(f.lblOutput(59)), QStringLiteral("Water SIDE")) << "the title is not doubled";
        EXPECT_EQ(f.VScroll1()->value(), 1650);
    });
}

TEST_F(ResultSheet, ScrollingMovesTheSheet)
{
    showSheet([&](MyForm &f) {
        QWidget *sheet = f.frame("fraStampa");
        f.VScroll1()->setValue(3000);
        // 360 − 3000 = −2640.
        EXPECT_EQ(f.geometryTw(sheet).top(), 360 - 3000);
        f.VScroll1()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        // One single step up moves the sheet by 150 twips.
        EXPECT_EQ(f.geometryTw(sheet).top(), 360 - 3000 + 150);
        f.VScroll1()->setValue(0);
        EXPECT_EQ(f.geometryTw(sheet).top(), 360);
    });
}

TEST_F(ResultSheet, LeavingTheCustomerBoxWritesItToTheCalculation)
{
    showSheet([&](MyForm &f) {
        // Focus changes, and so the write-back on leaving a box, need an active window.
        vShowActive(&f);
        f.txtCustomer()->setFocus();
        f.txtCustomer()->setText(QStringLiteral("Frigo Sud"));
        f.txtProject()->setFocus();
        // Leaving txtCustomer writes its text into the calculation; leaving txtProject does the
        // same below.
        EXPECT_EQ(calc->Customer(), "Frigo Sud");
        f.txtProject()->setText(QStringLiteral("Cella 7"));
        f.txtCustomer()->setFocus();
        EXPECT_EQ(calc->Project(), "Cella 7");
    });
}

// Turns on customer block, fans, second point and own fluid together for each coil type, then
// checks every visible label against its frame and against earlier labels.
TEST_F(ResultSheet, TheLayoutHoldsForEveryCoilType)
{
    auto b = calc->Batt();
    b->set_CodiceCliente("BC-250/4");
    b->set_Campo1("Cliente: Frigo Nord");
    b->set_Mass(3);
    b->set_NrReTus(1);
    b->set_Resa10(25);
    calc->Refrig()->set_Posrefr("-01");
    calc->set_vf1(true);
    calc->Batt()->set_spalSTD("0.15");
    for (const char *type : {"W", "E", "C"}) {
        b->set_TipoBatt(type);
        showSheet([&](MyForm &f) {
            QStringList faults;
            const PrtLayout &lay = f.sheet().layout();
            for (size_t k = 0; k < lay.frames.size(); ++k) {
                const QWidget *frame = f.frame(lay.frames[k].name);
                // Labels of hidden frames cannot overlap anything on paper, so they are skipped.
                if (frame->isHidden())
                    continue;
                // Label rects are in frame coordinates, so the frame's own area starts at 0, 0.
                const QRect inside(QPoint(0, 0), f.geometryTw(frame).size());
                // Empty cells may lie beyond the customer block, which
                // grows with its filled left cells only.
                std::vector<const PrtLabelSpec *> shown;
                for (const PrtLabelSpec &l : lay.labels)
                    if (l.frame == int(k) && !l.textBox && f.sheet().labelVisible(l.name)
                        && !f.sheet().caption(l.name).isEmpty())
                        shown.push_back(&l);
                for (size_t i = 0; i < shown.size(); ++i) {
                    if (!inside.contains(shown[i]->rect))
                        faults << shown[i]->name + QStringLiteral(" outside its frame");
                    for (size_t j = 0; j < i; ++j)
                        if (shown[j]->rect.intersects(shown[i]->rect))
                            faults << shown[i]->name + QStringLiteral(" overlaps ") + shown[j]->name;
                }
            }
            EXPECT_TRUE(faults.isEmpty()) << type << ": " << faults.join(u'\n').toStdString();
            // The visible frames follow each other without overlapping.
            QWidget *frames[] = {f.frame("fraPippo"), f.frame("fraBase"), f.frame("fraVentil"), f.frame("fraUltDati"),
                                 f.frame("fraDatiMat")};
            // Each frame may start up to 60 twips above the end of the one before.
            for (int i = 1; i < 5; ++i)
                EXPECT_GE(f.geometryTw(frames[i]).top(),
                          f.geometryTw(frames[i - 1]).top() + f.geometryTw(frames[i - 1]).height() - 60)
                    << type << " frame " << i;
        });
    }
}

// Opening the result window off the application's thread must fail with errInvalidCall; joining
// the thread before the check makes its write to number visible.
TEST(ResultWindow, NeedsTheApplicationsThread)
{
    int number = 0;
    std::thread([&] { number = errorOf([] { myForm(); }); }).join();
    EXPECT_EQ(number, errInvalidCall);
}
