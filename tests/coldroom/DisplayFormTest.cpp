// Every data-entry window shows a value typed into a field, once the field
// is left with Tab, in the field's display form (its unit's decimals, the
// decimal symbol in use, no leading zero), and keeps the value whole behind
// it: in Italian with metric units and "," as the decimal symbol, and in
// English with imperial units and ".". The selection windows and the
// user-fluid dialog are here too: this folder's tests link both window
// layers, as the keyboard test does.
#include "RoomSteps.h"

#include "catalogue/Materials.h"
#include "coldroom/FrmDefMat.h"
#include "selection/FrmSelAeroe.h"
#include "selection/FrmSelBrine.h"
#include "selection/FrmSelConde.h"
#include "selection/FrmSelDryCo.h"
#include "shell/FrmDefRef.h"
#include "support/UserInput.h"

#include <functional>
#include <memory>
#include <vector>

using namespace coldroom;

namespace {

using C = FrmDefCell;
using S = FrmDefCellCons;
using Z = FrmDefCellCong;

// A text typed into a field and the text the field shows once left.
struct Typed
{
    int field;
    const char *typed;
    const char *shown;
};

// A window, what comes before it (a room defined for it) and what a user
// types into it in either unit system, in this order.
struct Window
{
    const char *name;
    std::function<void()> before;
    std::function<std::unique_ptr<Form>()> open;
    std::vector<Typed> metric, imperial;
};

template <typename W>
std::function<std::unique_ptr<Form>()> opener()
{
    return [] { return std::make_unique<W>(); };
}

// The freezing window with the estimate's fields shown.
std::unique_ptr<Form> openFreezingWithEstimate()
{
    auto frm = std::make_unique<Z>();
    frm->Cmd(Z::cmdTurno)->click();
    return frm;
}

const std::vector<Window> &windows()
{
    static const std::vector<Window> w = {
        {"room", nullptr, opener<C>(),
         // Metres with three decimals ("." typed is the "," in use), degC
         // with one, % and mm with none, W/(m K) with three.
         {{C::txLength, "5", "5,000"},
          {C::txWidth, "4,25", "4,250"},
          {C::txHeight, "3.5", "3,500"},
          {C::txTExt, "32", "32,0"},
          {C::txUrExt, "50", "50"},
          {C::txIsoCond, "0,0218", ",022"},
          {C::txIsoThick, "80", "80"},
          {C::txTOut + sfWallB, "28", "28,0"}},
         // Feet with three decimals, degF with one, inches with three,
         // Btu ft/(h ft2 degF) with four.
         {{C::txLength, "16.4", "16.400"},
          {C::txTExt, "86", "86.0"},
          {C::txUrExt, "50", "50"},
          {C::txIsoCond, "0.01237", ".0124"},
          {C::txIsoThick, "4", "4.000"},
          {C::txTOut + sfWallB, "82.4", "82.4"}}},
        // Apples in a fresh room of 5 x 4 x 3 (m or ft): the water fields
        // shown. Hours and persons are shown as typed (the sheet prints them
        // so), in both unit systems.
        {"storage", [] { defineRoom(apFresh, kCatFruit, kRowApples); }, opener<S>(),
         {{S::txTCell, "2", "2,0"},
          {S::txUrCell, "85", "85"},
          {S::txTLoad, "8", "8,0"},
          {S::txHours, "12,50", "12,50"},
          {S::txDensity, "250", "250,00"},
          {S::txProdDay, "2000", "2000,000"},
          {S::txWaterDay, "100", "100,000"},
          {S::txTWater, "12", "12,0"},
          {S::txPersons, "2", "2"},
          {S::txLight, "12", "12,0"},
          {S::txOtherLoad, "500", "500"}},
         // 15.6 lb/ft3 in 60 ft3 hold 0.7 x 936 = 655.2 lb.
         {{S::txTCell, "35.6", "35.6"},
          {S::txTLoad, "46", "46.0"},
          {S::txDensity, "15.6", "15.6000"},
          {S::txProdDay, "600", "600.000"},
          {S::txWaterDay, "10.5", "10.500"},
          {S::txTWater, "54", "54.0"},
          {S::txLight, "1.2", "1.20"},
          {S::txOtherLoad, "1706.4", "1706"}}},
        // Lamb frozen, the estimate's fields shown: mm with no decimals
        // (inches with three), m/s with three, W/(m K) with three, kg/m3 with
        // two (lb/ft3 with four).
        {"freezing", [] { defineRoom(apFreezing, kCatMeat, kRowLamb); }, openFreezingWithEstimate,
         {{Z::txTCell, "-30", "-30,0"},
          {Z::txTLoad, "5", "5,0"},
          {Z::txTCoreFin, "-18", "-18,0"},
          {Z::txProdDay, "1500", "1500,000"},
          {Z::txOtherLoad, "250", "250"},
          {Z::txHours, "8", "8,00"},
          {Z::txDim0, "50", "50"},
          {Z::txDim1, "120,4", "120"},
          {Z::txAirVel, "2,5", "2,500"},
          {Z::txCondFrozen, "1,1", "1,100"},
          {Z::txSpecWeight, "950", "950,00"}},
         {{Z::txTCell, "-22", "-22.0"},
          {Z::txProdDay, "3300", "3300.000"},
          {Z::txOtherLoad, "853.2", "853"},
          {Z::txHours, "8", "8.00"},
          {Z::txDim0, "2", "2.000"},
          {Z::txAirVel, "8.2", "8.200"},
          {Z::txCondFrozen, "0.6", ".6000"},
          {Z::txSpecWeight, "59.3", "59.3000"}}},
        {"insulation", nullptr, opener<FrmDefIso>(),
         {{FrmDefMat::txValue, "0,0218", ",022"}},
         {{FrmDefMat::txValue, "0.01237", ".0124"}}},
        {"packaging", nullptr, opener<FrmDefImb>(),
         {{FrmDefMat::txValue, "1,5", "1,50"}},
         {{FrmDefMat::txValue, "0.4", ".400"}}},
        // Density, specific heat (J/(kg K) in both systems), conductivity,
        // viscosity (mm2/s in both, with two or three decimals).
        {"user fluid", nullptr, opener<shell::FrmDefRef>(),
         {{1, "1050", "1050,00"}, {2, "3800", "3800,00"}, {3, "0,5", ",500"}, {4, "4", "4,00"}},
         {{1, "65", "65.0000"}, {2, "3800", "3800.00"}, {3, "0.3", ".3000"}, {4, "4", "4.000"}}},
        // kW and kBtu/h with three decimals, a count as the whole number.
        {"unit cooler", nullptr, opener<FrmSelAeroe>(),
         {{FrmSelAeroe::txtTCell, "2", "2,0"},
          {FrmSelAeroe::txtDeltaT, "8", "8,0"},
          {FrmSelAeroe::txtCapacity, "12,5", "12,500"},
          {FrmSelAeroe::txtMinUnit, "2", "2"}},
         {{FrmSelAeroe::txtTCell, "35.6", "35.6"},
          {FrmSelAeroe::txtDeltaT, "14.4", "14.4"},
          {FrmSelAeroe::txtCapacity, "42.65", "42.650"}}},
        // From the condenser's capacity; m and ft with no decimals.
        {"condenser", nullptr, opener<FrmSelConde>(),
         {{FrmSelConde::txtQCond, "20", "20,000"},
          {FrmSelConde::txtTAria, "32", "32,0"},
          {FrmSelConde::txtTCond, "47", "47,0"},
          {FrmSelConde::txtAltit, "350", "350"},
          {FrmSelConde::txtMinUnit, "1", "1"}},
         {{FrmSelConde::txtQCond, "68.24", "68.240"},
          {FrmSelConde::txtTAria, "90", "90.0"},
          {FrmSelConde::txtTCond, "117", "117.0"},
          {FrmSelConde::txtAltit, "1150", "1150"}}},
        // kPa with two decimals, psi with three; the reserve in % with two.
        {"brine cooler", nullptr, opener<FrmSelBrine>(),
         {{FrmSelBrine::txtCapacity, "10", "10,000"},
          {FrmSelBrine::txtTInFlu, "-8", "-8,0"},
          {FrmSelBrine::txtFlu2, "-4", "-4,0"},
          {FrmSelBrine::txtTAir, "2", "2,0"},
          {FrmSelBrine::txtDpMax, "50", "50,00"},
          {FrmSelBrine::txtReserve, "5", "5,00"}},
         {{FrmSelBrine::txtCapacity, "34", "34.000"},
          {FrmSelBrine::txtTInFlu, "17.6", "17.6"},
          {FrmSelBrine::txtDpMax, "7", "7.000"},
          {FrmSelBrine::txtReserve, "5", "5.00"}}},
        {"dry cooler", nullptr, opener<FrmSelDryCo>(),
         {{FrmSelDryCo::txtCapacity, "50", "50,000"},
          {FrmSelDryCo::txtTInFlu, "40", "40,0"},
          {FrmSelDryCo::txtFlu2, "35", "35,0"},
          {FrmSelDryCo::txtTAir, "25", "25,0"},
          {FrmSelDryCo::txtAltitude, "200", "200"},
          {FrmSelDryCo::txtReserve, "3", "3,00"},
          {FrmSelDryCo::txtNumUnit, "2", "2"}},
         {{FrmSelDryCo::txtCapacity, "170.6", "170.600"},
          {FrmSelDryCo::txtAltitude, "650", "650"},
          {FrmSelDryCo::txtDpMax, "7.25", "7.250"}}},
    };
    return w;
}

} // namespace

using DisplayFormTest = ColdRoomTest;

TEST_F(DisplayFormTest, ATypedValueShowsInItsFieldsFormOnceLeft)
{
    for (const bool imperial : {false, true}) {
        startIn(imperial);
        for (const Window &w : windows()) {
            SCOPED_TRACE(std::string(w.name) + (imperial ? " / imperial" : " / metric"));
            if (w.before)
                w.before();
            std::unique_ptr<Form> frm = w.open();
            vShowActive(frm.get());
            sink.clear();
            for (const Typed &t : imperial ? w.imperial : w.metric) {
                SCOPED_TRACE(t.typed);
                vTypeAndLeave(frm->Txt(t.field), QString::fromUtf8(t.typed));
                EXPECT_EQ(frm->Txt(t.field)->text(), QString::fromUtf8(t.shown));
            }
            EXPECT_EQ(sink.texts(), QStringList());
            frm.reset();
            vResetCell(gstCell);
        }
        shell::vCloseConnections();
    }
}

// A value that shows rounded is the value typed: the check at "&Ok" takes
// it whole, and a value typed over it replaces it. 2000,0004 kg shows
// "2000,000"; 4409.2452 lb shows "4409.245" and is 4409.2452 x 0.45359237
// kg. A value out of its range, or no number, stays as typed for the check
// that refuses it.
TEST_F(DisplayFormTest, TheStorageWindowKeepsTheTypedValueWhole)
{
    struct Case { bool imperial; const char *typed, *shown; double kg; const char *retyped, *reshown; double rekg; };
    const Case cases[] = {
        {false, "2000,0004", "2000,000", 2000.0004, "1500", "1500,000", 1500},
        {true, "4409.2452", "4409.245", 4409.2452 * 0.45359237, "1500", "1500.000", 1500 * 0.45359237},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.imperial);
        startIn(c.imperial);
        // A room of 50 x 40 x 30 (m or ft) holds far more than the loads typed.
        {
            C room;
            fillRoom(room);
            for (auto [field, text] : {std::pair{C::txLength, "50"}, {C::txWidth, "40"}, {C::txHeight, "30"}})
                typeInto(room.Txt(field), QString::fromLatin1(text));
            room.Cmd(cmdOk)->click();
            ASSERT_EQ(room.result(), QDialog::Accepted);
        }
        {
            S frm;
            vShowActive(&frm);
            TextBox *load = frm.Txt(S::txProdDay);
            vTypeAndLeave(load, QString::fromLatin1(c.typed));
            EXPECT_EQ(load->text(), QString::fromLatin1(c.shown));
            EXPECT_FALSE(frm.iChkFldCons(S::txProdDay));
            EXPECT_NEAR(gstCell.flProdDay, c.kg, 1e-9);
            EXPECT_EQ(load->text(), QString::fromLatin1(c.shown));
            vTypeAndLeave(load, QString::fromLatin1(c.retyped));
            EXPECT_EQ(load->text(), QString::fromLatin1(c.reshown));
            EXPECT_FALSE(frm.iChkFldCons(S::txProdDay));
            EXPECT_NEAR(gstCell.flProdDay, c.rekg, 1e-9);

            // Above the room's capacity, or no number: as typed.
            for (const char *refused : {"99999999", "-"}) {
                vTypeAndLeave(load, QString::fromLatin1(refused));
                EXPECT_EQ(load->text(), QString::fromLatin1(refused));
            }
            EXPECT_EQ(sink.texts(), QStringList());
        }
        vResetCell(gstCell);
        shell::vCloseConnections();
    }
}

// The unit cooler's capacity typed as 12,5004 kW shows "12,500" and is
// searched for as 12500.4 W.
TEST_F(DisplayFormTest, TheUnitCoolerSearchesForTheCapacityTyped)
{
    using A = FrmSelAeroe;
    startIn(false);
    A frm;
    vShowActive(&frm);
    vTypeAndLeave(frm.Txt(A::txtTCell), QStringLiteral("2"));
    vTypeAndLeave(frm.Txt(A::txtDeltaT), QStringLiteral("8"));
    vTypeAndLeave(frm.Txt(A::txtCapacity), QStringLiteral("12,5004"));
    EXPECT_EQ(frm.Txt(A::txtCapacity)->text(), QStringLiteral("12,500"));
    vClick(frm.Cmd(CSelWindow::cmdCalc));
    EXPECT_DOUBLE_EQ(frm.stSel().flCapacity, 12500.4);
}

// A conductivity of 0,0004 W/(m K) shows ",000" in its field and is added
// as 0.0004, not refused as none.
TEST_F(DisplayFormTest, TheInsulationEditorAddsTheConductivityTyped)
{
    startIn(false);
    FrmDefIso dlg;
    vShowActive(&dlg);
    vTypeAndLeave(dlg.Txt(FrmDefMat::txDes), QStringLiteral("Aerogel"));
    vTypeAndLeave(dlg.Txt(FrmDefMat::txValue), QStringLiteral("0,0004"));
    EXPECT_EQ(dlg.Txt(FrmDefMat::txValue)->text(), QStringLiteral(",000"));
    const int count = goIso().count();
    vClick(dlg.Cmd(cmdOk));
    EXPECT_EQ(sink.texts(), QStringList());
    ASSERT_EQ(goIso().count(), count + 1);
    EXPECT_DOUBLE_EQ(goIso().entry(count).flCondut, 0.0004);
}

// The brine cooler's second fluid field takes the flow once the list says
// so: typed and left, it shows as a flow (l/h without decimals, gph with
// one) and "&Calcolo" reads that flow, 400 gph being 400 x 231 in3 =
// 1514.16 l/h, never a temperature.
TEST_F(DisplayFormTest, TheBrineCoolerFlowShowsAsAFlow)
{
    using B = FrmSelBrine;
    struct Case { bool imperial; const char *typed, *shown; double litresPerHour; };
    const Case cases[] = {
        {false, "1500", "1500", 1500},
        {true, "400", "400.0", 400 * 231 * 0.0254 * 0.0254 * 0.0254 * 1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.imperial);
        startIn(c.imperial);
        {
            B frm;
            vShowActive(&frm);
            vTypeAndLeave(frm.Txt(B::txtCapacity), QStringLiteral("10"));
            vTypeAndLeave(frm.Txt(B::txtTAir), QStringLiteral("2"));
            vChoose(frm.Cmb(B::cmbFlu2), 1);
            vTypeAndLeave(frm.Txt(B::txtFlu2), QString::fromLatin1(c.typed));
            EXPECT_EQ(frm.Txt(B::txtFlu2)->text(), QString::fromLatin1(c.shown));
            vClick(frm.Cmd(CSelWindow::cmdCalc));
            EXPECT_NEAR(frm.stSel().flPorFlu, c.litresPerHour, 1e-9);
        }
        shell::vCloseConnections();
    }
}
