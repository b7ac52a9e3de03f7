// The dry-cooler window driven as its user drives it.
#include "H2OWindowFixture.h"

#include "foundation/Database.h"
#include "foundation/Units.h"
#include "platform/ImageBox.h"
#include "selection/FrmSelDryCo.h"
#include "ScratchFaultChecks.h"

#include "catalogue/Pictures.h"
#include "catalogue/SelectionFormulas.h"

#include <QGroupBox>
#include <QRegularExpression>

using F = FrmSelDryCo;
using DryCoWindowTest = H2OWindowTest<FrmSelDryCo>;

// Checks the defaults of a freshly opened window, then checks that a calculated cell state set in
// gstCell is carried into the air and capacity fields when the window opens again.
TEST_F(DryCoWindowTest, OpensReadyForASelection)
{
    open();
    EXPECT_EQ(frm->caption(), QStringLiteral("Selezione Dry Cooler"));
    EXPECT_TRUE(frm->Cmd(F::cmdOutCat)->isHidden());
    EXPECT_EQ(frm->Cmd(110)->text(), QStringLiteral("&Help"));
    EXPECT_TRUE(frm->Opt(F::optV)->isChecked());
    // No noise limit until one is asked for.
    EXPECT_TRUE(frm->Opt(F::optNoiseNo)->isChecked());
    EXPECT_TRUE(frm->Opt(F::optPressure)->isChecked());
    // The sound frame stays hidden while optNoiseNo is checked; later tests show that it follows
    // both the noise switch and the Selezione/Verifica mode.
    EXPECT_TRUE(frm->Frm(F::frmSound)->isHidden());
    for (int i : {F::txtMinMoto, F::txtNumUnit})
        EXPECT_EQ(txt(i)->text(), QStringLiteral("1")) << i;
    for (int i : {F::txtAltitude, F::txtReserve})
        EXPECT_EQ(txt(i)->text(), QStringLiteral("0")) << i;
    EXPECT_EQ(txt(F::txtDpMax)->text(), QStringLiteral("70.00"));
    EXPECT_EQ(frm->Lbl(66)->text(), QStringLiteral("[m]"));
    EXPECT_EQ(shownEntries(F::cmbModel).value(0), QStringLiteral("Tutti"));
    // With the fixture's catalogue there are five entries, and "Tutti" heads the list as the
    // catch-all above the ranges.
    EXPECT_EQ(cmb(F::cmbModel)->listCount(), 5);
    // The circuit list belongs to Verifica, where it shows the circuits of the chosen model, so in
    // the opening Selezione mode it is hidden.
    EXPECT_TRUE(cmb(F::cmbCirc)->isHidden());
    EXPECT_EQ(cmb(F::cmbScam)->listCount() > 0 && cmb(F::cmbAlim)->listCount() > 0 && cmb(F::cmbMoto)->listCount() > 0, true);
    // Column 10 reads sound pressure because optPressure is the default sound kind; clicking
    // optPower changes the caption to sound power.
    EXPECT_EQ(frm->TG->columnCount(), 16);
    EXPECT_EQ(frm->TG->columnCaption(0, 10), szCaptionUm(QStringLiteral("Press. son. tot."), umSound));
    // With no range chosen, the picture falls back to the default image.
    EXPECT_TRUE(frm->Img(0)->picturePath().endsWith(QStringLiteral("DefH2OH.jpg"), Qt::CaseInsensitive));
    // The sink collects every message the window posts, so a count of zero means opening raised
    // none.
    EXPECT_EQ(sink.count(), 0);

    // The window reads this calculated cell state as it opens, so reopen is needed; the hourly
    // 5432 appears as 5.432 in kW, a scale of 1/1000.
    gstCell.iCalculated = kTrue;
    gstCell.flTCell = 2;
    gstCell.flTExt = 32;
    gstCell.flQHourly = 5432;
    reopen();
    EXPECT_EQ(txt(F::txtTAir)->text(), szFmtUnit(32, umTemp));
    EXPECT_EQ(txt(F::txtCapacity)->text(), szFmtUnit(5.432, umPowerKw));
}

// The altitude is that of a site: from sea level to 20,000 ft (6096 m),
// typed in metres or in feet. Beyond, the coil library's pressure formula
// first leaves the atmosphere, then turns back (65,536 m selected a DMD
// 163-4 with air at 12.6 bar).
TEST_F(DryCoWindowTest, TheAltitudeIsThatOfASite)
{
    // sys selects the unit system of the case ("1" is the feet system, as its message shows), and
    // metres is what the selection must store once the value is accepted.
    struct Case { const char *sys, *typed, *message; double metres; };
    const Case cases[] = {
        {"0", "0", "", 0},
        {"0", "6096", "", 6096},
        {"0", "6097", "0 <= Altitudine <= 6096", 0},
        {"0", "65536", "0 <= Altitudine <= 6096", 0},
        {"1", "20000", "", 6096},
        {"1", "20001", "0 <= Altitudine <= 20000 ft", 0},
    };
    // Each system gets its own window, and only the cases for that system run in it; the reset and
    // closed connections at the end let the next open start from nothing.
    for (const char *sys : {"0", "1"}) {
        open("0", sys);
        for (const Case &c : cases) {
            if (std::string(c.sys) != sys)
                continue;
            SCOPED_TRACE(std::string(sys) + " / " + c.typed);
            vType(txt(F::txtAltitude), QString::fromUtf8(c.typed));
            sink.clear();
            // iChkField returns true on refusal; a refusal posts the bound as a message and
            // empties the field.
            const bool refused = frm->iChkField(F::txtAltitude);
            // An empty message marks a case that must be accepted.
            EXPECT_EQ(refused, *c.message != '\0');
            if (refused) {
                EXPECT_EQ(sink.lastText().toStdString(), c.message);
                EXPECT_EQ(txt(F::txtAltitude)->text(), QString());
            } else {
                // Accepted altitudes are stored in metres: 20000 ft × 0.3048 = 6096 m, the same
                // ceiling as the metric bound.
                EXPECT_NEAR(frm->stSel().flAltitude, c.metres, 1e-6);
            }
        }
        frm.reset();
        shell::vCloseConnections();
    }
}

// As it opens, the first "&Calcolo" with the duty selects: no noise level
// is asked for.
TEST_F(DryCoWindowTest, FirstCalcoloNeedsNoNoiseLevel)
{
    open();
    vType(txt(F::txtCapacity), QStringLiteral("50"));
    vType(txt(F::txtTInFlu), QStringLiteral("40"));
    vType(txt(F::txtFlu2), QStringLiteral("35"));
    vType(txt(F::txtTAir), QStringLiteral("30"));
    calcolo();
    EXPECT_EQ(sink.count(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
    // An iSonType of 0 means the selection carries no noise limit.
    EXPECT_EQ(frm->stSel().iSonType, 0);
    EXPECT_GT(frm->xaGrid.rowCount(), 0);
}

// Noise choice, sound kind and air-flow direction.
TEST_F(DryCoWindowTest, SoundChoicesAndAirFlow)
{
    open();
    frm->Opt(F::optNoiseYes)->click();
    EXPECT_FALSE(frm->Frm(F::frmSound)->isHidden());
    // Sound power has no distance, so the distance box, its label (same index) and grid column 11
    // hide, and column 10 is recaptioned.
    frm->Opt(F::optPower)->click();
    EXPECT_TRUE(txt(F::txtDistance)->isHidden());
    EXPECT_TRUE(frm->Lbl(F::txtDistance)->isHidden());
    EXPECT_TRUE(frm->TG->columnHidden(11));
    EXPECT_EQ(frm->TG->columnCaption(0, 10), szCaptionUm(QStringLiteral("Pot. son. tot."), umSound));
    expectCaptionsFit(*frm);
    frm->Opt(F::optPressure)->click();
    EXPECT_FALSE(txt(F::txtDistance)->isHidden());
    EXPECT_FALSE(frm->TG->columnHidden(11));
    EXPECT_EQ(frm->TG->columnCaption(0, 10), szCaptionUm(QStringLiteral("Press. son. tot."), umSound));
    frm->Opt(F::optNoiseNo)->click();
    EXPECT_TRUE(frm->Frm(F::frmSound)->isHidden());
    frm->Opt(F::optNoiseYes)->click();
    EXPECT_FALSE(frm->Frm(F::frmSound)->isHidden());

    // A range for the horizontal flow only: listed under "H", and choosing
    // it leaves the direction as it is.
    ASSERT_TRUE(goDatabase().Execute(QStringLiteral("TOVIRA"),
        QStringLiteral("INSERT INTO TbGam (iType, iFami, iGamm, iNdxV, szDes, iFlgF) VALUES (4, 5, 40, 99, 'DHO - orizzontali', 2)")));
    // Reopening makes the window build its model list again, now with the inserted row whose iFlgF
    // marks it horizontal only.
    reopen();
    // With the default vertical flow, the horizontal-only range is left out of the list.
    EXPECT_FALSE(shownEntries(F::cmbModel).contains(QStringLiteral("DHO - orizzontali")));
    frm->Opt(F::optH)->click();
    ASSERT_TRUE(choose(F::cmbModel, QStringLiteral("DHO")));
    // Choosing the range after optH keeps the direction and the default picture unchanged.
    EXPECT_TRUE(frm->Opt(F::optH)->isChecked());
    EXPECT_TRUE(frm->Img(0)->picturePath().endsWith(QStringLiteral("DefH2OH.jpg"), Qt::CaseInsensitive));

    // Verifica: models instead of ranges, their circuits, and no sound
    // fields, minimum motors or number of units.
    frm->Opt(F::optV)->click();
    // Opt(1) is Verifica and Opt(0) is Selezione, as the next test switches between them.
    frm->Opt(1)->click();
    EXPECT_EQ(shownEntries(F::cmbModel).value(0), QStringLiteral("DCO 150-3"));
    EXPECT_EQ(shownEntries(F::cmbCirc).value(0), QStringLiteral("W12"));
    EXPECT_TRUE(frm->Frm(F::frmSound)->isHidden());
    for (int i : {F::txtCapacity, F::txtNumUnit, F::txtMinMoto, F::txtReserve, F::txtDpMax})
        EXPECT_TRUE(txt(i)->isHidden()) << i;
    // Changing the model refreshes the circuit list, whose first entry moves from W12 to W22.
    ASSERT_TRUE(choose(F::cmbModel, QStringLiteral("DIN 280-5")));
    EXPECT_EQ(shownEntries(F::cmbCirc).value(0), QStringLiteral("W22"));
    // Either the model's picture or the default is accepted.
    EXPECT_TRUE(frm->Img(0)->picturePath().contains(QStringLiteral("DC07"), Qt::CaseInsensitive)
                || frm->Img(0)->picturePath().endsWith(QStringLiteral("DefH2OH.jpg"), Qt::CaseInsensitive));
}

// The noise limit's fields show exactly while a Selezione asks for one, through
// every change of mode and of the switch, and the Calcolo reads them exactly
// then.
TEST_F(DryCoWindowTest, NoiseFieldsFollowTheSwitchInEveryMode)
{
    open();
    // Reads the frame's visibility, which depends on both the mode and the noise switch.
    const auto shown = [this] { return !frm->Frm(F::frmSound)->isHidden(); };
    ASSERT_TRUE(frm->Opt(F::optNoiseNo)->isChecked());
    EXPECT_FALSE(shown());
    vClick(frm->Opt(1));
    vClick(frm->Opt(0));
    // A round trip through Verifica with the switch off leaves the frame hidden.
    EXPECT_FALSE(shown());
    vClick(frm->Opt(F::optNoiseYes));
    EXPECT_TRUE(shown());
    vType(txt(F::txtSonLim), QStringLiteral("60"));
    vType(txt(F::txtDistance), QStringLiteral("5"));
    // Verifica hides the frame even though the switch is on.
    vClick(frm->Opt(1));
    EXPECT_FALSE(shown());
    vClick(frm->Opt(F::optNoiseNo));
    vClick(frm->Opt(F::optNoiseYes));
    EXPECT_FALSE(shown()); // a Verifica has no noise limit
    // Back in Selezione with the switch still on, the frame shows again.
    vClick(frm->Opt(0));
    EXPECT_TRUE(shown());

    // Types the same duty before each Calcolo, so that only the noise choice differs between the
    // two runs.
    const auto duty = [this] {
        vType(txt(F::txtCapacity), QStringLiteral("50"));
        vType(txt(F::txtTInFlu), QStringLiteral("40"));
        vType(txt(F::txtFlu2), QStringLiteral("35"));
        vType(txt(F::txtTAir), QStringLiteral("30"));
    };
    duty();
    calcolo();
    // An iSonType of 2 is a pressure limit; the values 60 and 5 m were typed before the mode
    // changes.
    EXPECT_EQ(frm->stSel().iSonType, 2) << sink.texts().join(QLatin1Char('|')).toStdString();
    vClick(frm->Opt(F::optNoiseNo));
    vClick(frm->Opt(1));
    vClick(frm->Opt(0));
    EXPECT_FALSE(shown());
    duty();
    calcolo();
    // After the switch goes off and the mode makes a round trip, the Calcolo reads no limit at
    // all.
    EXPECT_EQ(frm->stSel().iSonType, 0);
}

// In English with imperial units each bound is the one the check applies,
// in the field's unit: the altitude of a site up to 20,000 ft, the air below
// the fluid's inlet; reserve, noise and counts are the same in both systems.
TEST_F(DryCoWindowTest, ChecksInEnglishAndImperialUnits)
{
    const char *reserve = "-10 <= Capacity reserve in % <= 20";
    const char *noise = "2 <= dB(A) <= 120";
    const char *altitude = "0 <= Altitude <= 20000 ft";
    const char *air = "Air temperature < Fluid inlet temperature";
    // Opens in English with imperial units, so every message and bound below is given in that
    // language and in the field's unit.
    open("1", "1");
    // Each entry gives the field, the typed text and the expected message, where nullptr means
    // accepted; the entries come in pairs, one just past a bound and one on it. The inlet of 104
    // is 40 °C, and air must be strictly below it, so 104 and 104.1 are refused while 103.9
    // passes.
    expectFieldChecks({
        {F::txtCapacity, "0", "0 < Required capacity"}, {F::txtCapacity, "0.001", nullptr},
        {F::txtTInFlu, "104", nullptr}, // 40 degC
        {F::txtTAir, "104", air},       {F::txtTAir, "104.1", air}, {F::txtTAir, "103.9", nullptr},
        {F::txtDpMax, "0", "0 < Max pressure drop"}, {F::txtDpMax, "0.001", nullptr},
        {F::txtAltitude, "20001", altitude}, {F::txtAltitude, "20000", nullptr},
        {F::txtAltitude, "-1", altitude},    {F::txtAltitude, "0", nullptr},
        {F::txtReserve, "-10.01", reserve},  {F::txtReserve, "-10", nullptr},
        {F::txtReserve, "20.01", reserve},   {F::txtReserve, "20", nullptr},
        {F::txtSonLim, "1.9", noise},        {F::txtSonLim, "2", nullptr},
        {F::txtSonLim, "120.1", noise},      {F::txtSonLim, "120", nullptr},
        {F::txtNumUnit, "100", "0 <= Number of units <= 99"}, {F::txtNumUnit, "99", nullptr},
    });
}

// Each case types every field and runs Calcolo. An accepted case may still find no product, so
// only "Nessun prodotto rispondente" may appear; a refused case gives exactly one message and
// empties the field it names.
TEST_F(DryCoWindowTest, ChecksRefuseWithTheirMessages)
{
    open();
    frm->Opt(F::optNoiseYes)->click();
    struct Case
    {
        const char *tIn, *air, *tOut, *reserve, *units, *sound, *distance;
        const char *message; // empty: accepted
        int field;
    };
    // The cases bracket the rules: air strictly below the fluid inlet, a reserve from -10 to 20
    // inclusive, a whole number of units from 0 to 99, a noise level from 2 to 120, and a distance
    // above 0.
    const Case cases[] = {
        // Air as warm as the fluid cools nothing.
        {"30", "35", "29.9", "0", "1", "60", "10", "Temperatura aria < Temperatura ingresso fluido", F::txtTAir},
        {"30", "30", "29.9", "0", "1", "60", "10", "Temperatura aria < Temperatura ingresso fluido", F::txtTAir},
        {"30", "29.9", "29.9", "0", "1", "60", "10", "", -1},
        {"40", "30", "35", "-5", "1", "60", "10", "", -1},
        {"40", "30", "35", "-11", "1", "60", "10", "-10 <= Riserva di resa in % <= 20", F::txtReserve},
        {"40", "30", "35", "-10.01", "1", "60", "10", "-10 <= Riserva di resa in % <= 20", F::txtReserve},
        {"40", "30", "35", "-10", "1", "60", "10", "", -1},
        {"40", "30", "35", "21", "1", "60", "10", "-10 <= Riserva di resa in % <= 20", F::txtReserve},
        {"40", "30", "35", "20.01", "1", "60", "10", "-10 <= Riserva di resa in % <= 20", F::txtReserve},
        {"40", "30", "35", "20", "1", "60", "10", "", -1},
        {"40", "30", "35", "0", "0", "60", "10", "", -1},
        {"40", "30", "35", "0", "-1", "60", "10", "0 <= Numero unità <= 99", F::txtNumUnit},
        {"40", "30", "35", "0", "1.5", "60", "10", "Numero intero richiesto: 0 <= Numero unità <= 99", F::txtNumUnit},
        {"40", "30", "35", "0", "1", "1", "10", "2 <= Db(A) <= 120", F::txtSonLim},
        {"40", "30", "35", "0", "1", "1.9", "10", "2 <= Db(A) <= 120", F::txtSonLim},
        {"40", "30", "35", "0", "1", "121", "10", "2 <= Db(A) <= 120", F::txtSonLim},
        {"40", "30", "35", "0", "1", "120.1", "10", "2 <= Db(A) <= 120", F::txtSonLim},
        {"40", "30", "35", "0", "1", "2", "10", "", -1},
        {"40", "30", "35", "0", "1", "120", "10", "", -1},
        {"40", "30", "35", "0", "1", "60", "0", "0 < metri", F::txtDistance},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.message) + " " + c.reserve + " " + c.units + " " + c.sound);
        vType(txt(F::txtCapacity), QStringLiteral("50"));
        vType(txt(F::txtTInFlu), QString::fromUtf8(c.tIn));
        vType(txt(F::txtFlu2), QString::fromUtf8(c.tOut));
        vType(txt(F::txtTAir), QString::fromUtf8(c.air));
        vType(txt(F::txtReserve), QString::fromUtf8(c.reserve));
        vType(txt(F::txtNumUnit), QString::fromUtf8(c.units));
        vType(txt(F::txtSonLim), QString::fromUtf8(c.sound));
        vType(txt(F::txtDistance), QString::fromUtf8(c.distance));
        sink.clear();
        calcolo();
        // A field of -1 marks an accepted case.
        if (c.field < 0) {
            for (const auto &m : sink.messages())
                EXPECT_EQ(m.text.toStdString(), "Nessun prodotto rispondente");
            continue;
        }
        ASSERT_EQ(sink.count(), 1);
        EXPECT_EQ(sink.lastText().toStdString(), c.message);
        EXPECT_EQ(txt(c.field)->text(), QString());
    }
    // The sound level sought at 10 m, referred back to the source.
    vType(txt(F::txtDistance), QStringLiteral("10"));
    calcolo();
    EXPECT_EQ(frm->stSel().iSonType, 2);
    double distance = 10;
    // The reference is the 60 dB(A) sought at 10 m, passed through flSonDist with the same
    // arguments, so the two results must be exactly equal.
    EXPECT_DOUBLE_EQ(frm->stSel().flSonRef, flSonDist(distance, 60, 500, 0, false));
    // With sound power the typed 80 is taken as the reference unchanged, with no distance, and
    // iSonType becomes 1.
    frm->Opt(F::optPower)->click();
    vType(txt(F::txtSonLim), QStringLiteral("80"));
    calcolo();
    EXPECT_EQ(frm->stSel().iSonType, 1);
    EXPECT_DOUBLE_EQ(frm->stSel().flSonRef, 80);
    frm->Opt(F::optNoiseNo)->click();
    calcolo();
    EXPECT_EQ(frm->stSel().iSonType, 0);
    // With the vertical flow left as it was at opening, iAirFlow is 1.
    EXPECT_EQ(frm->stSel().iAirFlow, 1);
    // A missing outlet temperature is named by the list it is chosen in.
    vType(txt(F::txtFlu2), QString());
    sink.clear();
    calcolo();
    // Only the missing-field message appears, so no rating check runs after it.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Campo obbligatorio: Temperatura uscita fluido")});
}

// In Verifica one chosen model is rated at the duty, giving exactly one grid row.
TEST_F(DryCoWindowTest, VerificationRatesTheChosenModelIntoTheGrid)
{
    open();
    frm->Opt(1)->click();
    ASSERT_TRUE(choose(F::cmbModel, QStringLiteral("DMD 263-3")));
    vChoose(cmb(F::cmbCirc), 1); // W9
    vType(txt(F::txtTInFlu), QStringLiteral("40"));
    vType(txt(F::txtFlu2), QStringLiteral("35"));
    vType(txt(F::txtTAir), QStringLiteral("30"));
    vType(txt(F::txtAltitude), QStringLiteral("500"));
    calcolo();
    EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
    ASSERT_EQ(frm->xaGrid.rowCount(), 1);
    EXPECT_EQ(cell(0, 2), QStringLiteral("DMD 263-3 W9 V")); // both air flows: the one chosen
    // The grid shows capacity in column 3 and outlet air temperature in column 8, each formatted
    // in its unit.
    EXPECT_EQ(cell(0, 3), szFmtUnit(8.25, umPowerKw));
    EXPECT_EQ(cell(0, 8), szFmtUnit(38.5, umTemp));
    // rec keeps the last value written under each library key, so these lines check what the
    // window passed for rating, including the typed altitude of 500.
    EXPECT_EQ(rec.lastPut("Batt.Nalim"), "9");
    EXPECT_EQ(rec.lastPut("Batt.Altitudine"), "500");
    EXPECT_EQ(rec.lastPut("Batt.Urariaingr"), "0");
    EXPECT_EQ(rec.lastPut("Refrig.Posrefr"), "1");
    // A Verifica rates a single unit with iBitMoto 0.
    EXPECT_EQ(frm->stSel().iNumUnit, 1);
    EXPECT_EQ(frm->stSel().iBitMoto, 0);
}

TEST_F(DryCoWindowTest, VerificationWithTheLibraryItself)
{
    open();
    // With the real library, the expected cells are read back from goCalcoli after the Calcolo
    // instead of being fixed numbers.
    useRealLibrary();
    frm->Opt(1)->click();
    ASSERT_TRUE(choose(F::cmbModel, QStringLiteral("DMD 263-3")));
    vType(txt(F::txtTInFlu), QStringLiteral("40"));
    vType(txt(F::txtFlu2), QStringLiteral("35"));
    vType(txt(F::txtTAir), QStringLiteral("30"));
    calcolo();
    EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
    ASSERT_EQ(frm->xaGrid.rowCount(), 1);
    brumo::_Calcoli &calc = goCalcoli();
    EXPECT_EQ(cell(0, 3), szFmtUnit(calc.resa(), umPowerKw));
    EXPECT_EQ(cell(0, 8), szFmtUnit(calc.tariausc(), umTemp));
    // The air leaves warmer than its 30 inlet, since it takes heat from the fluid.
    EXPECT_GT(calc.tariausc(), 30);
}

// A selection while the catalogue database refuses its writes (locked by
// another program, read-only, disk full, a failed sync) lists nothing and
// says so once.
class DryCoUnwritable : public DryCoWindowTest, public ::testing::WithParamInterface<FaultSet>
{
};

// Runs once for each fault set; the helper gets the sink, a way to run the Calcolo and a way to
// count the listed rows.
TEST_P(DryCoUnwritable, DatabaseEndsTheCalcolo)
{
    open();
    useRealLibrary();
    frm->Opt(F::optNoiseNo)->click();
    vType(txt(F::txtCapacity), QStringLiteral("50"));
    vType(txt(F::txtTInFlu), QStringLiteral("40"));
    vType(txt(F::txtFlu2), QStringLiteral("35"));
    vType(txt(F::txtTAir), QStringLiteral("30"));
    vExpectFaultsEndTheCalcolo(GetParam(), sink, [this] { calcolo(); }, [this] { return frm->xaGrid.rowCount(); });
}

// The empty prefix leaves each instance named only by szFaultSetName.
INSTANTIATE_TEST_SUITE_P(, DryCoUnwritable, kFaultSets, szFaultSetName);

// A library that refuses every rating: one message for the whole Calcolo,
// with how many ratings failed and the first refusal; nothing listed.
TEST_F(DryCoWindowTest, RefusedRatingsGiveOneMessage)
{
    open();
    // Every rating returns the code set in rec.result, and expectEveryRatingRefused then checks
    // the single message and the empty list.
    rec.result = 1028;
    frm->Opt(F::optNoiseNo)->click();
    vType(txt(F::txtCapacity), QStringLiteral("50"));
    vType(txt(F::txtTInFlu), QStringLiteral("40"));
    vType(txt(F::txtFlu2), QStringLiteral("35"));
    vType(txt(F::txtTAir), QStringLiteral("30"));
    expectEveryRatingRefused();
}

// A fluid outlet that is not below the inlet gives no duty: the field is
// refused before anything is rated.
TEST_F(DryCoWindowTest, OutletNotBelowTheInletIsRefused)
{
    open();
    frm->Opt(F::optNoiseNo)->click();
    vType(txt(F::txtCapacity), QStringLiteral("50"));
    vType(txt(F::txtTInFlu), QStringLiteral("40"));
    vType(txt(F::txtTAir), QStringLiteral("30"));
    // An outlet equal to the inlet is refused as well as one above it, because the rule is strict.
    for (const char *outlet : {"40", "41"}) {
        SCOPED_TRACE(outlet);
        vType(txt(F::txtFlu2), QString::fromLatin1(outlet));
        sink.clear();
        calcolo();
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Temperatura uscita fluido < Temperatura ingresso fluido")});
        EXPECT_EQ(txt(F::txtFlu2)->text(), QString());
        // A count of zero ratings shows the refusal comes before any model is rated.
        EXPECT_EQ(rec.calls, 0);
        EXPECT_EQ(frm->xaGrid.rowCount(), 0);
    }
    // An outlet just below the inlet passes, and rating begins.
    vType(txt(F::txtFlu2), QStringLiteral("39.9"));
    calcolo();
    EXPECT_GT(rec.calls, 0);
}
