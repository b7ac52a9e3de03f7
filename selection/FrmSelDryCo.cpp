/*
 * Builds the dry-cooler selection window from a fixed control layout and a window spec, keeps the
 * range-or-model list in step with the mode and air-flow options, and reads the inputs of a
 * Calcolo. The constructor lays out the controls, adds the result grid and the sound fields,
 * checks V, and registers each field's bounds and cross-field rules with vLoadWindow. A click on
 * the list parses the chosen range into m_stGam or the chosen model into m_stItem, and
 * vShowPicture, vSetAirFlowOpt and vOptionMasks read these. bReadInputs rebuilds m_rec in a fixed
 * order and returns true as soon as a check or step fails.
 */
#include "selection/FrmSelDryCo.h"

#include "catalogue/ComboItems.h"
#include "catalogue/Loaders.h"
#include "catalogue/Pictures.h"
#include "catalogue/ScratchTables.h"
#include "foundation/Units.h"
#include "selection/H2OOutput.h"
#include "selection/H2OResults.h"
#include "selection/H2OWindow.h"
#include "shell/StaticTables.h"

#include <QLabel>
#include <QRadioButton>

using F = FrmSelDryCo;

namespace {

// The window's design size, in the same units as the layout coordinates below, passed to
// setDesignSize.
constexpr int kWidth = 14100;
constexpr int kHeight = 7800;
// Grid column of the fluid's outlet temperature or flow.
constexpr int kFluidCol = 6;

// aDutyRow and the rows below place row n at kDuty.rowY(n), so a new row takes the next free n
// rather than its own coordinates.
constexpr H2ODutyFrame kDuty{6120, 3600, 330};

// The noise limit's controls, and its grid columns: sound level, distance.
const SelSoundFields kSound{F::optNoiseNo, F::optNoiseYes, F::frmSound, F::optPressure, F::optPower,
                            F::txtSonLim,  F::txtDistance, 10,          11};

// Labels that share a field's index hold that field's caption, which cap() in the constructor
// reads for rule messages; label 35 is shown again by vFillModelCbo, and labels 105 to 107 are
// named by the spec's options.
const std::vector<CtlSpec> kLayout = F::aJoin({
    F::aLayoutHead(kDuty),
    F::aDutyRow(kDuty, 4, F::txtDpMax, "Max perdita di carico"),
    F::aDutyRow(kDuty, 5, F::txtAltitude, "Altitudine"),
    {
        {Ctl::Label, F::txtMinMoto, 120, kDuty.rowY(6) + 30, 3000, 255, "Numero minimo di motori", F::frmTerm},
        {Ctl::TextBox, F::txtMinMoto, 3240, kDuty.rowY(6), 600, 300, "", F::frmTerm, "##", 3},
    },
    F::aDutyRow(kDuty, 7, F::txtReserve, "Riserva di resa in %"),
    {
        {Ctl::Label, 101, 120, kDuty.rowY(8) + 30, 900, 255, "Fluido", F::frmTerm},
        {Ctl::ComboBox, F::cmbFluCat, 1080, kDuty.rowY(8), 2280, 315, "", F::frmTerm},
        {Ctl::ComboBox, F::cmbFlu, 3420, kDuty.rowY(8), 2580, 315, "", F::frmTerm},
        {Ctl::Label, 31, 120, kDuty.rowY(9) + 30, 1800, 255, "Flusso aria", F::frmTerm},
        {Ctl::OptionButton, F::optH, 2040, kDuty.rowY(9), 900, 285, "H", F::frmTerm},
        {Ctl::OptionButton, F::optV, 3060, kDuty.rowY(9), 900, 285, "V", F::frmTerm},

        {Ctl::Frame, F::frmModel, 6360, 540, 6000, 2160, "Modello"},
        {Ctl::ComboBox, F::cmbModel, 120, 270, 4920, 315, "", F::frmModel},
        {Ctl::CommandButton, F::cmdHelp, 5100, 270, 780, 315, "&Help", F::frmModel},
        {Ctl::ComboBox, F::cmbCirc, 120, 675, 1500, 315, "", F::frmModel},
        {Ctl::Label, 35, 120, 1110, 1200, 255, "Rumore", F::frmModel},
        {Ctl::OptionButton, F::optNoiseNo, 1380, 1080, 900, 285, "No", F::frmModel},
        {Ctl::OptionButton, F::optNoiseYes, 2340, 1080, 900, 285, "Si", F::frmModel},
        // The level shows "119.9" whole, the distance "99999.999".
        {Ctl::Frame, F::frmSound, 60, 1395, 4800, 705, "", F::frmModel},
        {Ctl::OptionButton, F::optPressure, 60, 30, 2670, 285, "Livello pressione sonora", F::frmSound},
        {Ctl::Label, F::txtSonLim, 2790, 60, 690, 255, "Db(A)", F::frmSound},
        {Ctl::TextBox, F::txtSonLim, 3480, 15, 660, 300, "", F::frmSound},
        {Ctl::OptionButton, F::optPower, 60, 390, 2670, 285, "Livello potenza sonora", F::frmSound},
        {Ctl::Label, F::txtDistance, 2790, 420, 690, 255, "metri", F::frmSound},
        {Ctl::TextBox, F::txtDistance, 3480, 375, 1200, 300, "", F::frmSound},
        {Ctl::Image, 0, 12480, 600, 1500, 2100},

        {Ctl::Frame, F::frmOpz, 6360, 2760, 7620, 1560, "Opzioni / Specialita'"},
        {Ctl::Label, 105, 120, 270, 2760, 255, "Scambiatore", F::frmOpz},
        {Ctl::ComboBox, F::cmbScam, 2940, 240, 4560, 315, "", F::frmOpz},
        {Ctl::Label, 106, 120, 600, 2760, 255, "Alimentazione motoventilatori", F::frmOpz},
        {Ctl::ComboBox, F::cmbAlim, 2940, 570, 4560, 315, "", F::frmOpz},
        {Ctl::Label, 107, 120, 930, 2760, 255, "Motori / Ventilatori", F::frmOpz},
        {Ctl::ComboBox, F::cmbMoto, 2940, 900, 4560, 315, "", F::frmOpz},
        {Ctl::Label, F::kLblSuffix, 120, 1245, 7380, 255, "Suffissi delle Opzioni Selezionate", F::frmOpz},
        {Ctl::Label, F::txtNumUnit, 6480, 4440, 2700, 255, "Numero unità"},
        {Ctl::TextBox, F::txtNumUnit, 9300, 4410, 600, 300, "", -1, "##", 3},
    },
    F::aResultFrame(4860, 13860, 2820),
});

// The entries of gridCols are in grid order, so the seventh, the liquid flow, is grid column
// kFluidCol, whose caption is switched between outlet temperature and flow after each run.
SelWindowSpec dryCoSpec()
{
    SelWindowSpec s;
    s.iType = ptDryCo;
    s.iTitle = tiSelDryCo;
    s.szImgFolder = QStringLiteral("Img\\H2OH\\");
    s.szImgDefault = QStringLiteral("DefH2OH.jpg");
    s.iGridCols = kDryGridCols;
    // Rows needing fewer units come first, because the unit count is the first sort key.
    s.szGridSql = QStringLiteral("SELECT * FROM ItmAppo ORDER BY iNumUnit, iSelMain, iSel_Ndx");
    // The range-or-model list is handled by the window itself; in Selezione
    // it lists the ranges.
    s.iRangeList = F::cmbModel;
    // Each option pairs its list with the label of the same number in the layout.
    s.options = {{F::cmbScam, 105, opzScam}, {F::cmbAlim, 106, opzAlim}, {F::cmbMoto, 107, opzMoto}};
    // The exchanger's tube and fin materials, as the coil library takes them.
    s.iRatedCoef = 1;
    s.gridCols = {
        {-1, kCapLineBreak, -1},     {0, kCapLineBreak, 900},  {1, kCapLineBreak, 1500}, {3, umPowerKw, 1000},
        {4, umPercent2, 900},       {16, umPressDrop, 900},   {7, umLiqFlow, 1100},     {9, umAirFlow0, 1300},
        {22, umTemp, 900},          {15, kCapLineBreak, 900}, {12, umSound, 1300},      {14, umLengthM, 900},
        {-1, kCapLineBreak, -1},     {-1, kCapLineBreak, -1},   {-1, kCapLineBreak, -1},   {-1, kCapLineBreak, -1},
    };
    vDryOutputSpec(s);
    return s;
}

} // namespace

const std::vector<CtlSpec> &FrmSelDryCo::layout()
{
    return kLayout;
}

FrmSelDryCo::FrmSelDryCo(QWidget *parent)
    : CH2OWindow(dryCoSpec(), kFluidCol, parent)
{
    setCaption(QStringLiteral("Selezione Dry Cooler"));
    setDesignSize(kWidth, kHeight);
    // build must run before the lines below, which look controls up through Opt, Lbl and Cmb.
    build(std::span<const CtlSpec>(kLayout));
    vAddResultGrid(120, 270, 13620, 1980, frmProd);
    vInitSoundFields(kSound);
    Opt(optV)->setChecked(true);

    // Returns an empty caption when no label has that index, so a rule message never touches a
    // missing label.
    const auto cap = [this](int i) { return Lbl.contains(i) ? Lbl(i)->text() : QString(); };
    // Bounds worked through: the reserve accepts -10 to 20 percent, the minimum motor count 1 to
    // 99, the unit count 0 to 99.
    std::vector<FieldRow> fields = {
        shownRow({txtCapacity, umPowerKw, {boundsAbove(0)}, true, &m_rec.flCapacity}),
        {txtTInFlu, umTemp, {}, true, &m_rec.flTInFlu},
        // Air as warm as the fluid cools nothing: every rating would fail.
        {txtTAir, umTemp, {}, true, &m_rec.flTAir,
         {{[this](double v) { return m_rec.flTInFlu <= v; },
           [cap](const QString &c) { return c + QStringLiteral(" < ") + cap(txtTInFlu); }}}},
        shownRow({txtDpMax, umPressDrop, {boundsAbove(0)}, true, &m_rec.flDpMax}),
        {txtAltitude, umLength0, {boundsFrom(kLowestSite).upTo(kHighestSite)}, true, &m_rec.flAltitude},
        shownRow({txtMinMoto, kUnitCount, {boundsFrom(1).upTo(99)}, false, &m_rec.iMinMoto}),
        shownRow({txtReserve, umPercent2, {boundsFrom(-10).upTo(20)}, true, &m_rec.flReserve}),
        {txtSonLim, kUnitPlain, {kSoundLimits}, false, &m_rec.flSonLim},
        {txtDistance, kUnitPlain, {boundsAbove(0)}, false, &m_rec.flDistance},
        {txtNumUnit, kUnitCount, {boundsFrom(0).upTo(99)}, true, &m_rec.iNumUnit},
    };
    // A fluid that leaves as warm as it came gives no duty, and no coil
    // cools it below the air: every rating would fail.
    const FieldRule colderOut{[this](double v) { return v >= m_rec.flTInFlu; }, [this, cap](const QString &) {
                                  return Cmb(cmbFlu2)->text().trimmed() + QStringLiteral(" < ") + cap(txtTInFlu);
                              }};
    const FieldRule notBelowAir{[this](double v) { return v < m_rec.flTAir; }, [this, cap](const QString &) {
                                    return cap(txtTAir) + QStringLiteral(" <= ") + Cmb(cmbFlu2)->text().trimmed();
                                }};
    vLoadWindow(std::move(fields), {colderOut, notBelowAir});
    on(FormEvent::CmbClick, [this](int i) { vCmbClickDry(i); });
}

void FrmSelDryCo::vInitForm()
{
    // The record is reset first so the fields start from its defaults.
    vResetSelDryCo(m_rec);
    vInitDuty(txtReserve, true);
    vSetFieldUm(txtAltitude, umLength0);
    vSetUmTxt(Txt(txtSonLim), umTemp);
    vSetUmTxt(Txt(txtDistance), umLength);
    // The circuits list is hidden at start, as in a Selezione; a Verifica shows it again in
    // vOptClick.
    Cmb(cmbCirc)->hide();
    vShowField(txtMinMoto, 1, kUnitCount);
    vShowField(txtAltitude, 0, umLength0);
    vShowField(txtNumUnit, 1, kUnitCount);
    // The captions are set before vFitGridColumns sizes the columns to them.
    vSetGridCaptions();
    vFitGridColumns();
    // The list is filled before vShowPicture, which parses its current entry.
    vFillModelCbo();
    vShowPicture();
    vClearGrid();
}

// ------------------------------------------------------------------ modes and lists

void FrmSelDryCo::vOptClick(int i)
{
    switch (i) {
    case 0:
    case 1: {
        // Button 0 is Selezione; capacity, unit count, reserve, pressure drop and minimum motors
        // are shown only there.
        const bool selezione = Opt(0)->isChecked();
        vShowRow(txtCapacity, selezione);
        vShowRow(txtNumUnit, selezione);
        vShowRow(txtReserve, selezione);
        vShowRow(txtDpMax, selezione);
        vShowRow(txtMinMoto, selezione);
        vFillModelCbo();
        vShowSoundFields(kSound);
        // Circuits belong to one model, so their list shows in Verifica only.
        Cmb(cmbCirc)->setVisible(!selezione);
        return;
    }
    case optNoiseNo:
    case optNoiseYes:
        vShowSoundFields(kSound);
        return;
    case optPressure:
    case optPower:
        vShowSoundKind(kSound);
        vFitGridColumns(); // the sound column's caption follows the kind
        return;
    case optH:
    case optV:
        // The list is filtered by air flow, so it is refilled and the picture follows the new
        // entry.
        vFillModelCbo();
        vShowPicture();
        return;
    default:
        return;
    }
}

void FrmSelDryCo::vFillModelCbo()
{
    // Bit 1 is V and bit 2 is H, the same bits vSetAirFlowOpt reads.
    const int16 bit = Opt(optV)->isChecked() ? 1 : 2;
    ComboBox &list = *Cmb(cmbModel);
    if (iMode() == 0) {
        vLoadGamCbo(list, ptDryCo, 0, bit);
    } else {
        vLoadItemCbo(list, ptDryCo, 0, 0, bit);
        // In Verifica the first listed model is parsed at once so its circuits can be loaded.
        vParseItemCbo(list, m_stItem);
        vLoadCircCbo(*Cmb(cmbCirc), m_stItem);
    }
    Lbl(35)->show();
    Opt(optNoiseNo)->show();
    Opt(optNoiseYes)->show();
    // The options are loaded last, once the list holds its new entries.
    vLoadOptions();
}

void FrmSelDryCo::vOptionMasks(StGam &masks)
{
    vResetGamFlg(masks);
    ComboBox &list = *Cmb(cmbModel);
    StItem item;
    // In Selezione item stays empty, with iGamm 0, so the range branch decides.
    if (iMode() == 1)
        vParseItemCbo(list, item);
    if (item.iGamm != 0) {
        vItemMasks(item, masks);
    } else if (iMode() == 0) {
        vParseGamCboFlg(list, ptDryCo, masks);
        // When no range can be parsed the masks are reset again, so no partial flags remain.
        if (masks.iGamm == 0)
            vResetGamFlg(masks);
    }
}

void FrmSelDryCo::vCmbClickDry(int i)
{
    ComboBox *list = Cmb.value(i);
    // Only a visible, non-empty range-or-model list is handled; clicks on other lists are ignored.
    if (i != cmbModel || !list || list->isHidden() || list->listCount() == 0)
        return;
    if (iMode() == 0) {
        vParseGamCbo(*list, ptDryCo, m_stGam);
    } else {
        vParseItemCbo(*list, m_stItem);
        // The model's type and range are copied into m_stGam so code that reads m_stGam sees the
        // model's range in Verifica too.
        m_stGam.iType = ptDryCo;
        m_stGam.iGamm = m_stItem.iGamm;
        vLoadCircCbo(*Cmb(cmbCirc), m_stItem);
    }
    vShowPicture();
    vLoadOptions();
}

void FrmSelDryCo::vSetAirFlowOpt()
{
    // Selezione reads the range's flags and Verifica the model's; both hold bit 1 for V and bit 2
    // for H.
    const int16 allowed = iMode() == 0 ? m_stGam.iFlgF : m_stItem.iFluType;
    // When both directions are allowed the user's choice is kept; for example 3 changes nothing, 2
    // checks H, and 0 also checks H.
    if ((allowed & 1) && (allowed & 2))
        return;
    Opt((allowed & 1) ? optV : optH)->setChecked(true);
}

void FrmSelDryCo::vShowPicture()
{
    ComboBox &list = *Cmb(cmbModel);
    if (list.listCount() > 0) {
        if (iMode() == 0) {
            vParseGamCbo(list, ptDryCo, m_stGam);
            if (m_stGam.iGamm != 0) {
                vSetAirFlowOpt();
                if (iLoadPicture(szImgGam(m_stGam)))
                    return;
            }
        } else {
            vParseItemCbo(list, m_stItem);
            if (m_stItem.iGamm != 0) {
                vSetAirFlowOpt();
                if (iLoadPicture(szImgItm(ptDryCo, m_stItem.iFami, m_stItem.iGamm, m_stItem.szCod)))
                    return;
            }
        }
    }
    // Reached when the list is empty, nothing parses, or the specific picture fails to load.
    iLoadPicture(spec().szImgDefault);
}

// ------------------------------------------------------------------ Calcolo

bool FrmSelDryCo::bReadInputs()
{
    // Reset first so that nothing from the previous calculation survives a failed read.
    vResetSelDryCo(m_rec);
    m_rec.iCalcMode = Opt(1)->isChecked() ? 1 : 0;
    // 1 means the flow was given and 2 the outlet temperature, as bFlowGiven reads it.
    m_rec.iFluMode = bFlowChosen() ? 1 : 2;
    m_rec.iAirFlow = Opt(optV)->isChecked() ? 1 : 2;
    const bool selezione = m_rec.iCalcMode == 0;
    // A non-zero result from iChkField ends the read; the inlet and the air come before the outlet
    // field so the outlet rules compare against values read in this pass.
    for (int i : {txtTInFlu, txtTAir, txtCapacity, txtFlu2, txtDpMax, txtAltitude, txtMinMoto, txtReserve})
        if (iChkField(i))
            return true;
    if (iReadFluid())
        return true;

    if (selezione) {
        vParseGamCbo(*Cmb(cmbModel), ptDryCo, m_stGam);
        m_rec.iFami = m_stGam.iFami;
        m_rec.iGamm = m_stGam.iGamm;
    } else {
        vReadModel(cmbModel);
    }
    // Circuit index 0 whenever the circuits list is hidden, as in Selezione.
    m_rec.iCollVar = Cmb(cmbCirc)->isHidden() ? 0 : int16(Cmb(cmbCirc)->listIndex());

    // The noise limit, in Selezione only.
    if (selezione && bReadSoundLimit(kSound, m_stGam.iGamm, m_rec))
        return true;
    m_rec.szSfxList = Lbl(kLblSuffix)->text();

    if (bReadExchanger())
        return true;
    if (selezione) {
        if (iChkField(txtNumUnit))
            return true;
    } else {
        // A Verifica rates exactly one unit of the chosen model.
        m_rec.iNumUnit = 1;
    }
    // The scratch table of grid rows is cleared before rating; a failure there ends the read.
    if (!bScratchStep(vClearItmAppo))
        return true;
    // A Verifica rates the model as it is, but the supply and the motors
    // chosen name the unit on its sheet, file and cart row: one supplied on
    // request only is refused there as in a Selezione.
    if (bReadOtherOptions())
        return true;
    // Options are taken only after every check has passed.
    vTakeOptions();
    return false;
}

void FrmSelDryCo::vTakeOptions()
{
    vTakeCommonOptions(m_rec, true);
}
