// The four selections made once in metric and once in imperial units with
// the same conditions: every grid column shows the metric value converted
// to the unit under its caption, and the printed sheet shows the grid's
// values under the grid's units.
#include "AeroeWindowFixture.h"
#include "CondeWindowFixture.h"
#include "H2OWindowFixture.h"
#include "ImperialGrid.h"

#include "selection/FrmSelBrine.h"
#include "selection/FrmSelDryCo.h"
#include "shell/FrmDefCus.h"
#include "shell/PrtForm.h"
#include "shell/StaticTables.h"

#include <functional>

namespace {

// Clicks "&Stampa" of a window, leaves the customer dialog when it comes
// and runs inspect on the preview.
void vPreview(CSelWindow &w, const std::function<void(shell::PrtForm &)> &inspect)
{
    bool seen = false;
    auto onPreview = [&](QWidget *p) {
        auto *prt = qobject_cast<shell::PrtForm *>(p);
        ASSERT_NE(prt, nullptr);
        seen = true;
        inspect(*prt);
    };
    vOnNextModal([&](QWidget *p) {
        if (qobject_cast<shell::FrmDefCus *>(p))
            vOnNextModal(onPreview);
        else
            onPreview(p);
    });
    vClick(w.Cmd(CSelWindow::cmdPrint));
    EXPECT_TRUE(seen);
}

// The result lines of a sheet: value "F01k" is the current row's grid
// column k + shift, printed under the unit "B01k" that the column's caption
// shows. Slots a sheet leaves empty are skipped.
void vExpectSheetFollowsTheGrid(CSelWindow &w, int shift)
{
    const int row = w.TG->currentRow();
    vPreview(w, [&](shell::PrtForm &prt) {
        int compared = 0;
        for (int k = 0; k <= 9; ++k) {
            const QString value = prt.caption(QStringLiteral("F01%1").arg(k));
            const int col = k + shift;
            if (value.isEmpty() || col < 0 || col >= w.TG->columnCount())
                continue;
            ++compared;
            EXPECT_EQ(value, w.TG->cellText(row, col)) << "F01" << k;
            const QString unit = prt.caption(QStringLiteral("B01%1").arg(k));
            if (!unit.isEmpty()) {
                EXPECT_TRUE(w.TG->columnCaption(0, col).contains(QStringLiteral("[ ") + unit + QStringLiteral(" ]")))
                    << "B01" << k << " " << unit.toStdString() << " under "
                    << w.TG->columnCaption(0, col).toStdString();
            }
        }
        EXPECT_GE(compared, 4);
    });
}

} // namespace

// Unit coolers: a chill room at 2 degC (35.6 degF), 8 K (14.4 degF), 9 kW
// (30.709 kBtu/h). The fin pitch of 4.5 mm reads .177 in, on the grid and on
// the data sheet.
TEST_F(AeroeWindowTest, ImperialGridAndSheetConvertEveryColumn)
{
    open("0", "0");
    conditions(QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("R448A"));
    calcolo();
    const GridTexts metric = gridTexts(*frm->TG, frm->xaGrid.rowCount());
    frm.reset();
    shell::vCloseConnections();

    open("0", "1");
    conditions(QStringLiteral("35.6"), QStringLiteral("14.4"), QStringLiteral("30.709"), QStringLiteral("R448A"));
    calcolo();
    EXPECT_EQ(sink.count(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
    const GridTexts imperial = gridTexts(*frm->TG, frm->xaGrid.rowCount());
    const int keys[] = {0, 1};
    const GridColUnit cols[] = {
        {2, umThick},     {3, umPowerKw}, {4, umPercent1}, {5, kUnitDt},
        {6, umTemp},      {7, umAirFlow0}, {8, umArea},    {9, umLengthM},
    };
    expectImperialGrid(metric, imperial, keys, cols);
    for (const QStringList &row : imperial.rows) {
        if (row.at(1).contains(QStringLiteral("-4.5"))) {
            EXPECT_EQ(row.at(2), QStringLiteral(".177"));
        }
    }

    EXPECT_TRUE(bSaveShot(frm.get(), QStringLiteral("aeroe_window_imperial")));
    vExpectSheetFollowsTheGrid(*frm, 0);
    // The data sheet below gives the fin pitch as the grid does.
    vPreview(*frm, [&](shell::PrtForm &prt) {
        EXPECT_EQ(prt.caption(QStringLiteral("T042")), frm->TG->cellText(frm->TG->currentRow(), 2));
    });
}

// Condensers: 40 kW (136.486 kBtu/h), air at 32 degC (89.6 degF),
// condensing at 47 degC (116.6 degF), sound pressure at 10 m. The distance
// is typed and shown in metres in both systems.
TEST_F(CondeWindowTest, ImperialGridAndSheetConvertEveryColumn)
{
    auto select = [&](const char *sys, const char *kw, const char *tAir, const char *tCond) {
        open("0", sys);
        conditions(QString::fromUtf8(kw), QString::fromUtf8(tAir), QString::fromUtf8(tCond), QStringLiteral("R404A"));
        vTypeAndLeave(txt(F::txtSonLev), QStringLiteral("50"));
        vTypeAndLeave(txt(F::txtDistMt), QStringLiteral("10"));
        calcolo();
        EXPECT_EQ(sink.count(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
        return gridTexts(*frm->TG, frm->xaGrid.rowCount());
    };
    const GridTexts metric = select("0", "40", "32", "47");
    frm.reset();
    shell::vCloseConnections();
    const GridTexts imperial = select("1", "136.486", "89.6", "116.6");
    const int keys[] = {0, 1};
    const GridColUnit cols[] = {
        {2, umPowerKw}, {3, umPercent1}, {4, kUnitDt}, {5, umAirFlow0},
        {6, kNoUnit},   {7, umSound},    {8, umLengthM},
    };
    expectImperialGrid(metric, imperial, keys, cols);
    vExpectSheetFollowsTheGrid(*frm, 0);
}

namespace {

// The brine-cooler and dry-cooler windows with the recording library: the
// same ratings in both systems.
template <typename Frm>
class H2OImperialTest : public H2OWindowTest<Frm>
{
protected:
    void openIn(const char *sys)
    {
        this->setKey("LINGUA", "0");
        this->setKey("SISTEMA METRICO", sys);
        ASSERT_TRUE(shell::bStartUp());
        this->reopen();
    }
    GridTexts result()
    {
        this->calcolo();
        EXPECT_EQ(this->sink.count(), 0) << this->sink.texts().join(QLatin1Char('|')).toStdString();
        return gridTexts(*this->frm->TG, this->frm->xaGrid.rowCount());
    }
    void closeWindow()
    {
        this->frm.reset();
        shell::vCloseConnections();
    }
};

using BrineImperialTest = H2OImperialTest<FrmSelBrine>;
using DryImperialTest = H2OImperialTest<FrmSelDryCo>;

} // namespace

// Brine coolers: model BCC 245-4.5 verified for glycol from -8 degC
// (17.6 degF) to -4 degC (24.8 degF), air at 0 degC (32 degF).
TEST_F(BrineImperialTest, ImperialGridAndSheetConvertEveryColumn)
{
    using F = FrmSelBrine;
    auto verify = [&](const char *sys, const char *kw, const char *in, const char *out, const char *air) {
        openIn(sys);
        vType(txt(F::txtCapacity), QString::fromUtf8(kw));
        vType(txt(F::txtTInFlu), QString::fromUtf8(in));
        vType(txt(F::txtFlu2), QString::fromUtf8(out));
        vType(txt(F::txtTAir), QString::fromUtf8(air));
        EXPECT_TRUE(choose(F::cmbFluCat, QStringLiteral("Glicole etilenico")));
        frm->Opt(1)->click();
        EXPECT_TRUE(choose(F::cmbItem, QStringLiteral("BCC 245-4.5")));
        return result();
    };
    const GridTexts metric = verify("0", "8", "-8", "-4", "0");
    closeWindow();
    const GridTexts imperial = verify("1", "27.297", "17.6", "24.8", "32");
    ASSERT_EQ(imperial.rows.size(), 1);
    const int keys[] = {1, 2};
    const GridColUnit cols[] = {
        {3, umThick},    {4, umPowerKw}, {5, umPercent1}, {6, umPressDrop},
        {7, umLiqFlow},  {8, umAirFlow0}, {9, umArea},    {10, umLengthM},
    };
    expectImperialGrid(metric, imperial, keys, cols);
    EXPECT_EQ(imperial.rows[0].at(3), QStringLiteral(".177"));
    vExpectSheetFollowsTheGrid(*frm, 1);
}

// Dry coolers: model DMD 263-3 verified for water from 40 degC (104 degF)
// to 35 degC (95 degF), air at 30 degC (86 degF), sound pressure at 10 m.
TEST_F(DryImperialTest, ImperialGridAndSheetConvertEveryColumn)
{
    using F = FrmSelDryCo;
    auto verify = [&](const char *sys, const char *kw, const char *in, const char *out, const char *air) {
        openIn(sys);
        vType(txt(F::txtCapacity), QString::fromUtf8(kw));
        vType(txt(F::txtTInFlu), QString::fromUtf8(in));
        vType(txt(F::txtFlu2), QString::fromUtf8(out));
        vType(txt(F::txtTAir), QString::fromUtf8(air));
        vType(txt(F::txtSonLim), QStringLiteral("45"));
        vType(txt(F::txtDistance), QStringLiteral("10"));
        frm->Opt(1)->click();
        EXPECT_TRUE(choose(F::cmbModel, QStringLiteral("DMD 263-3")));
        return result();
    };
    const GridTexts metric = verify("0", "50", "40", "35", "30");
    closeWindow();
    const GridTexts imperial = verify("1", "170.607", "104", "95", "86");
    ASSERT_EQ(imperial.rows.size(), 1);
    const int keys[] = {1, 2};
    const GridColUnit cols[] = {
        {3, umPowerKw}, {4, umPercent2}, {5, umPressDrop}, {6, umLiqFlow}, {7, umAirFlow0},
        {8, umTemp},    {9, kNoUnit},    {10, umSound},    {11, umLengthM},
    };
    expectImperialGrid(metric, imperial, keys, cols);
    vExpectSheetFollowsTheGrid(*frm, 1);
}

// A selection with the coil library itself, made once in each system with
// the window's own defaults: the largest fluid pressure drop the windows
// propose is 70 kPa (10.153 psi), the reserve 0 %; the imperial selection
// lists the same coils as the metric one, none beyond 70 kPa.
TEST_F(BrineImperialTest, SelectionWithTheDefaultsListsTheSameCoils)
{
    using F = FrmSelBrine;
    auto select = [&](const char *sys, const char *kw, const char *in, const char *out, const char *air) {
        openIn(sys);
        this->useRealLibrary();
        EXPECT_EQ(txt(F::txtDpMax)->text(), sys[0] == '0' ? QStringLiteral("70.00") : QStringLiteral("10.153"));
        EXPECT_EQ(txt(F::txtReserve)->text(), QStringLiteral("0"));
        EXPECT_TRUE(enterGlycolDuty(kw, in, out, air));
        const GridTexts grid = result();
        EXPECT_DOUBLE_EQ(frm->stSel().flDpMax, 70);
        EXPECT_EQ(frm->stSel().flReserve, 0);
        return grid;
    };
    const GridTexts metric = select("0", "30", "-8", "-4", "0");
    closeWindow();
    const GridTexts imperial = select("1", "102.364", "17.6", "24.8", "32");
    EXPECT_TRUE(bSaveShot(frm.get(), QStringLiteral("brine_window_imperial")));
    const int keys[] = {1, 2};
    const GridColUnit cols[] = {
        {3, umThick},    {4, umPowerKw}, {5, umPercent1}, {6, umPressDrop},
        {7, umLiqFlow},  {8, umAirFlow0}, {9, umArea},    {10, umLengthM},
    };
    expectImperialGrid(metric, imperial, keys, cols);
    for (const QStringList &row : imperial.rows)
        EXPECT_LE(flVar(varUnitIn(row.at(6), umPressDrop)), 70.0005) << row.at(2).toStdString();
}

// The dry coolers: 100 kW of water from 40 degC (104 degF) to 35 degC
// (95 degF), air at 30 degC (86 degF), with the window's defaults: 70 kPa,
// sea level, no reserve, one motor at least, the number of units computed.
TEST_F(DryImperialTest, SelectionWithTheDefaultsListsTheSameCoils)
{
    using F = FrmSelDryCo;
    auto select = [&](const char *sys, const char *kw, const char *in, const char *out, const char *air) {
        openIn(sys);
        this->useRealLibrary();
        EXPECT_EQ(txt(F::txtDpMax)->text(), sys[0] == '0' ? QStringLiteral("70.00") : QStringLiteral("10.153"));
        for (int i : {F::txtAltitude, F::txtReserve})
            EXPECT_EQ(txt(i)->text(), QStringLiteral("0")) << i;
        for (int i : {F::txtMinMoto, F::txtNumUnit})
            EXPECT_EQ(txt(i)->text(), QStringLiteral("1")) << i;
        vType(txt(F::txtCapacity), QString::fromUtf8(kw));
        vType(txt(F::txtTInFlu), QString::fromUtf8(in));
        vType(txt(F::txtFlu2), QString::fromUtf8(out));
        vType(txt(F::txtTAir), QString::fromUtf8(air));
        const GridTexts grid = result();
        const StSelDryCo &sel = frm->stSel();
        EXPECT_DOUBLE_EQ(sel.flDpMax, 70);
        EXPECT_EQ(sel.flAltitude, 0);
        EXPECT_EQ(sel.flReserve, 0);
        EXPECT_EQ(sel.iMinMoto, 1);
        EXPECT_EQ(sel.iNumUnit, 1);
        return grid;
    };
    const GridTexts metric = select("0", "100", "40", "35", "30");
    closeWindow();
    const GridTexts imperial = select("1", "341.214", "104", "95", "86");
    const int keys[] = {1, 2};
    const GridColUnit cols[] = {
        {3, umPowerKw}, {4, umPercent2}, {5, umPressDrop}, {6, umLiqFlow}, {7, umAirFlow0}, {8, umTemp},
    };
    expectImperialGrid(metric, imperial, keys, cols);
    for (const QStringList &row : imperial.rows)
        EXPECT_LE(flVar(varUnitIn(row.at(5), umPressDrop)), 70.0005) << row.at(2).toStdString();
}

// The room's temperature and hourly load, handed over by the cold room,
// shown rounded in the unit-cooler window and used whole: 2.345 degC
// (36.2 degF) and 4321.789 W (14.747 kBtu/h).
TEST_F(AeroeWindowTest, RoomLoadIsTakenWhole)
{
    setKey("LINGUA", "1");
    setKey("SISTEMA METRICO", "1");
    ASSERT_TRUE(shell::bStartUp());
    gstCell.iCalculated = -1;
    gstCell.iAppl = apFresh;
    gstCell.flTCell = 2.345;
    gstCell.flQHourly = 4321.789;
    reopen();
    EXPECT_EQ(txt(F::txtTCell)->text(), QStringLiteral("36.2"));
    EXPECT_EQ(txt(F::txtCapacity)->text(), QStringLiteral("14.747"));
    vTypeAndLeave(txt(F::txtDeltaT), QStringLiteral("14.4"), cmb(F::cmbRefrig));
    ASSERT_TRUE(choose(F::cmbRefrig, QStringLiteral("R448A")));
    calcolo();
    EXPECT_EQ(sink.count(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(frm->stSel().flTCell, 2.345);
    EXPECT_DOUBLE_EQ(frm->stSel().flCapacity, 4321.789);
    EXPECT_NEAR(frm->stSel().flDeltaT, 8, 1e-12);
    EXPECT_EQ(frm->stSel().iMinUnit, 1);
}
