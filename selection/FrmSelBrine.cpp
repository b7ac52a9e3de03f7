/*
 * Builds the brine-cooler selection window on the water-coil base from a control table. The table
 * joins the shared duty head, a humidity row with a tick box, the pressure-drop and reserve rows,
 * the fluid lists, the model and option frames, and the result frame. Field rules tie each box to
 * `m_rec` and compare the fluid inlet against the air and the outlet; a hidden humidity is
 * replaced by the estimate from `iUrEstimate`. `bReadInputs` resets the record and reads the mode
 * and fluid mode. It then checks the fields in an order the rules rely on, reads the fluid, lists
 * and options, and returns true to stop. Mode clicks show the capacity, reserve and pressure-drop
 * rows only in Selezione, and the model and circuit lists only in Verifica.
 */
#include "selection/FrmSelBrine.h"

#include "catalogue/ComboItems.h"
#include "catalogue/Loaders.h"
#include "catalogue/ScratchTables.h"
#include "foundation/Dictionary.h"
#include "foundation/FieldChecks.h"
#include "foundation/StdMessages.h"
#include "foundation/Units.h"
#include "selection/H2OOutput.h"
#include "selection/H2OResults.h"
#include "selection/H2OWindow.h"
#include "shell/FanSpeed.h"
#include "shell/StaticTables.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

using F = FrmSelBrine;

namespace {

constexpr int kWidth = 13680;
constexpr int kHeight = 7800;
// Grid column of the fluid's outlet temperature or flow.
constexpr int kFluidCol = 7;

// Shared by `aLayoutHead`, `aDutyRow` and the humidity row, so all duty rows use the same vertical
// steps.
constexpr H2ODutyFrame kDuty{5700, 3480, 345};

// The fin-pitch and model lists share one spot, and `vOptClick` shows only one at a time. The tick
// box sits between the humidity caption and its box.
const std::vector<CtlSpec> kLayout = F::aJoin({
    F::aLayoutHead(kDuty),
    {
        {Ctl::Label, F::txtUr, 120, kDuty.rowY(4) + 30, 2700, 255, "Umidità relativa", F::frmTerm},
        {Ctl::CheckBox, 0, 2880, kDuty.rowY(4) + 15, 300, 285, "", F::frmTerm},
        {Ctl::TextBox, F::txtUr, 3240, kDuty.rowY(4), 1560, 300, "", F::frmTerm},
        {Ctl::Label, F::kLblUnit + F::txtUr, 4860, kDuty.rowY(4) + 30, 780, 255, "", F::frmTerm},
    },
    F::aDutyRow(kDuty, 5, F::txtDpMax, "Max perdita di carico"),
    F::aDutyRow(kDuty, 6, F::txtReserve, "Riserva di resa in %"),
    {
        {Ctl::Label, 101, 120, kDuty.rowY(7) + 30, 1200, 255, "Fluido", F::frmTerm},
        {Ctl::ComboBox, F::cmbFluCat, 1380, kDuty.rowY(7), 4200, 315, "", F::frmTerm},
        {Ctl::ComboBox, F::cmbFlu, 1380, kDuty.rowY(8), 4200, 315, "", F::frmTerm},

        {Ctl::Frame, F::frmModel, 5940, 540, 5520, 1920, "Modello"},
        {Ctl::ComboBox, F::cmbFam, 120, 270, 4800, 315, "", F::frmModel},
        {Ctl::CommandButton, F::cmdHelp, 4980, 270, 420, 315, "?", F::frmModel},
        {Ctl::ComboBox, F::cmbGam, 120, 675, 5280, 315, "", F::frmModel},
        {Ctl::ComboBox, F::cmbPasAle, 120, 1080, 2160, 315, "", F::frmModel},
        {Ctl::ComboBox, F::cmbItem, 120, 1080, 2160, 315, "", F::frmModel},
        {Ctl::ComboBox, F::cmbSpeed, 2340, 1080, 1260, 315, "", F::frmModel},
        {Ctl::ComboBox, F::cmbCirc, 120, 1485, 1500, 315, "", F::frmModel},
        {Ctl::Image, 0, 11580, 600, 1980, 1860},

        {Ctl::Frame, F::frmOpz, 5940, 2520, 7620, 2220, "Opzioni / Specialità"},
        {Ctl::Label, 107, 120, 270, 2760, 255, "Scambiatore", F::frmOpz},
        {Ctl::ComboBox, F::cmbScam, 2940, 240, 4560, 315, "", F::frmOpz},
        {Ctl::Label, 108, 120, 600, 2760, 255, "Carrozzeria", F::frmOpz},
        {Ctl::ComboBox, F::cmbCarr, 2940, 570, 4560, 315, "", F::frmOpz},
        {Ctl::Label, 109, 120, 930, 2760, 255, "Alimentazione motoventilatori", F::frmOpz},
        {Ctl::ComboBox, F::cmbAlim, 2940, 900, 4560, 315, "", F::frmOpz},
        {Ctl::Label, 110, 120, 1260, 2760, 255, "Tipo motoventilatori", F::frmOpz},
        {Ctl::ComboBox, F::cmbMoto, 2940, 1230, 4560, 315, "", F::frmOpz},
        {Ctl::Label, 111, 120, 1590, 2760, 255, "Sbrinamento", F::frmOpz},
        {Ctl::ComboBox, F::cmbSbri, 2940, 1560, 4560, 315, "", F::frmOpz},
        {Ctl::Label, F::kLblSuffix, 120, 1920, 7380, 255, "Suffissi delle Opzioni Selezionate", F::frmOpz},
    },
    F::aResultFrame(4800, 13440, 2880),
});

// Rows are listed by number of units, then by display order.
SelWindowSpec brineSpec()
{
    SelWindowSpec s;
    s.iType = ptBrine;
    s.iTitle = tiSelBrine;
    s.szImgFolder = QStringLiteral("Img\\H2OF\\");
    s.szImgDefault = QStringLiteral("DefH2OF.jpg");
    s.iGridCols = kBrineGridCols;
    s.szGridSql = QStringLiteral("SELECT * FROM ItmAppo ORDER BY iNumUnit, iNdxVisu");
    s.cascade = SelCascade{F::cmbFam, F::cmbGam, F::cmbItem, F::cmbSpeed};
    s.iRangeList = F::cmbGam;
    s.options = {
        {F::cmbScam, 107, opzScam}, {F::cmbCarr, 108, opzCarr}, {F::cmbAlim, 109, opzAlim},
        {F::cmbMoto, 110, opzMoto}, {F::cmbSbri, 111, opzSbri},
    };
    // The exchanger's tube and fin materials, as the coil library takes them.
    s.iRatedCoef = 1;
    // Column 0 and the data columns after 10 carry no caption and are not
    // shown; captions are entries of gaszGridCap.
    s.gridCols = {
        {-1, kCapLineBreak, -1},       {0, kCapLineBreak, 900},   {1, kCapLineBreak, 1500}, {2, umThick, 1000},
        {3, umPowerKw, 1000},         {4, umPercent2, 900},      {16, umPressDrop, 900},   {7, umLiqFlow, 1100},
        {9, umAirFlow0, 1300},        {10, umArea, 1900},        {11, umLengthM, 800},     {-1, kCapLineBreak, -1},
        {-1, kCapLineBreak, -1},       {-1, kCapLineBreak, -1},    {-1, kCapLineBreak, -1},
    };
    vBrineOutputSpec(s);
    return s;
}

} // namespace

// d is the air temperature minus the fluid's mean, and the quadratic in d is rounded and clamped
// to 0..100. Example: air 0, inlet −8, outlet −4 give mean −6 and d = 6. Then 3.69 − 33.897 +
// 115.68 = 85.47, which rounds to 85. With d = 0 the result, 115.68, is clamped to 100.
int16 iUrEstimate(double tAria, double tIn, double tOut)
{
    const double d = tAria - (tIn + tOut) / 2;
    const double rh = 0.1025 * d * d - 5.6495 * d + 115.68;
    return int16(std::clamp(std::nearbyint(rh), 0.0, 100.0));
}

const std::vector<CtlSpec> &FrmSelBrine::layout()
{
    return kLayout;
}

// The humidity box and unit start hidden; the fluid-list and tick-box clicks decide when they
// show. `cap` returns an empty caption for a label the layout lacks.
FrmSelBrine::FrmSelBrine(QWidget *parent)
    : CH2OWindow(brineSpec(), kFluidCol, parent)
{
    setCaption(QStringLiteral("Selezione Brine Cooler"));
    setDesignSize(kWidth, kHeight);
    build(std::span<const CtlSpec>(kLayout));
    vAddResultGrid(120, 270, 13200, 2040, frmProd);
    Cmb(cmbItem)->hide();
    Txt(txtUr)->hide();
    Lbl(kLblUnit + txtUr)->hide();

    const auto cap = [this](int i) { return Lbl.contains(i) ? Lbl(i)->text() : QString(); };
    // `bReadInputs` checks the air and outlet before the inlet, so these rules read the values
    // just stored. Example: air 5 °C and inlet 6 °C are refused with "inlet < air caption". With
    // the outlet given (`flFluMode` 2), an inlet at or above the outlet is refused with the outlet
    // list's text.
    std::vector<FieldRow> fields = {
        shownRow({txtCapacity, umPowerKw, {boundsAbove(0)}, true, &m_rec.flCapacity}),
        // The fluid enters colder than the air and, with the outlet
        // temperature given, warmer than it leaves.
        {txtTInFlu, umTemp, {}, true, &m_rec.flTInFlu,
         {{[this](double v) { return m_rec.flTAir <= v || (m_rec.flFluMode == 2 && m_rec.flTOutFlu <= v); },
           [this, cap](const QString &c) {
               return c + QStringLiteral(" < ")
                      + (m_rec.flTAir <= m_rec.flTInFlu ? cap(txtTAir) : Cmb(cmbFlu2)->text().trimmed());
           }}}},
        {txtTAir, umTemp, {}, true, &m_rec.flTAir},
        shownRow({txtUr, umPercent, {boundsAbove(0).upTo(100)}, true, &m_rec.flUrAir}),
        // A hidden humidity is the estimate of the duty's temperatures.
        {txtUr, umPercent, {}, true, &m_rec.flUrAir, {}, {},
         [this] { return double(iUrEstimate(m_rec.flTAir, m_rec.flTInFlu, m_rec.flTOutFlu)); }},
        shownRow({txtDpMax, umPressDrop, {boundsAbove(0)}, true, &m_rec.flDpMax}),
        shownRow({txtReserve, umPercent2, {boundsFrom(0).upTo(20)}, true, &m_rec.flReserve}),
    };
    // No coil warms the fluid above the air: every rating would fail.
    const FieldRule notAboveAir{[this](double v) { return v > m_rec.flTAir; }, [this, cap](const QString &) {
                                    return Cmb(cmbFlu2)->text().trimmed() + QStringLiteral(" <= ") + cap(txtTAir);
                                }};
    vLoadWindow(std::move(fields), {notAboveAir});
    on(FormEvent::CmbClick, [this](int i) { vCmbClickBrine(i); });
    // Ticking the box shows the humidity to be typed even when the outlet temperature is given.
    on(FormEvent::ChkClick, [this](int) { vShowUr(bFlowChosen() || Chk(0)->isChecked()); });
}

void FrmSelBrine::vInitForm()
{
    // The speed list holds high then low, with high chosen, and is hidden. The circuit list waits
    // for a model in Verifica.
    vResetSelBrine(m_rec);
    vInitDuty(txtReserve, false);
    vSetFieldUm(txtUr, umPercent);
    vLoadFamCbo(*Cmb(cmbFam), ptBrine);
    vLoadGamCbo(*Cmb(cmbGam), ptBrine, 0, 0);
    ComboBox *speed = Cmb(cmbSpeed);
    speed->clearItems();
    speed->addItemText(szTranslate(QString::fromUtf8(kszHighSpeed)));
    speed->addItemText(szTranslate(QString::fromUtf8(kszLowSpeed)));
    speed->setListIndex(0);
    speed->hide();
    Cmb(cmbCirc)->hide();
    vSetGridCaptions();
    vFitGridColumns();
    vLoadOptions();
    vShowPicture();
    vClearGrid();
}

// ------------------------------------------------------------------ modes and lists

void FrmSelBrine::vShowUr(bool visible)
{
    Txt(txtUr)->setVisible(visible);
    Lbl(kLblUnit + txtUr)->setVisible(visible);
}

void FrmSelBrine::vOptClick(int i)
{
    // Only the two mode buttons (0 and 1) act.
    if (i > 1)
        return;
    const bool verifica = Opt(1)->isChecked();
    Cmb(cmbItem)->setVisible(verifica);
    Cmb(cmbPasAle)->setVisible(!verifica);
    vShowRow(txtCapacity, !verifica);
    vShowRow(txtReserve, !verifica);
    vShowRow(txtDpMax, !verifica);
    if (verifica)
        vLoadModels();
    else
        Cmb(cmbCirc)->hide();
    vLoadOptions();
}

void FrmSelBrine::vLoadModels()
{
    // The model list is visible only in Verifica; then the current model is parsed into `m_stItem`
    // and its circuits are listed.
    CSelWindow::vLoadModels();
    ComboBox *item = Cmb(cmbItem);
    if (item->isHidden())
        return;
    vParseItemCbo(*item, m_stItem);
    vLoadCircCbo(*Cmb(cmbCirc), m_stItem);
}

void FrmSelBrine::vLoadOptions()
{
    // In Selezione the fin-pitch list follows the family, range and fan speed.
    if (iMode() == 0) {
        StGam gam;
        vParseGamCbo(*Cmb(cmbGam), ptBrine, gam);
        vLoadPasAleCbo(*Cmb(cmbPasAle), gam.iFami, gam.iGamm, iVelVent(*Cmb(cmbSpeed)));
    }
    CSelWindow::vLoadOptions();
}

void FrmSelBrine::vCmbClickBrine(int i)
{
    // A list the window lacks or hides does nothing.
    ComboBox *list = Cmb.value(i);
    if (!list || list->isHidden())
        return;
    switch (i) {
    case cmbFlu2:
        // Outlet temperature given: the humidity is estimated unless ticked.
        Chk(0)->setChecked(false);
        Chk(0)->setVisible(!bFlowChosen());
        vShowUr(bFlowChosen());
        return;
    case cmbItem:
        if (list->listCount() > 0)
            vLoadCircCbo(*Cmb(cmbCirc), m_stItem);
        return;
    case cmbSpeed:
        // The speed changes the fin pitches offered in Selezione.
        if (iMode() == 0)
            vLoadOptions();
        return;
    default:
        return;
    }
}

// ------------------------------------------------------------------ Calcolo

bool FrmSelBrine::bReadInputs()
{
    // Returns true when a refusal stops the Calcolo. `flFluMode` 1 means flow was chosen, 2 means
    // outlet temperature.
    vResetSelBrine(m_rec);
    m_rec.iCalcMode = Opt(1)->isChecked() ? 1 : 0;
    m_rec.flFluMode = bFlowChosen() ? 1 : 2;
    const bool selezione = m_rec.iCalcMode == 0;
    // Order matters: the air and outlet must be stored before the inlet's rules compare against
    // them, and all three before the humidity estimate.
    for (int i : {txtCapacity, txtTAir, txtFlu2, txtTInFlu, txtUr, txtDpMax, txtReserve})
        if (iChkField(i))
            return true;
    if (iReadFluid())
        return true;
    // Water enters unfrozen.
    if (m_rec.iCodFlu == 1 && !bInBounds(m_rec.flTInFlu, boundsFrom(0), umTemp)) {
        vMsgErrTxt(szBoundsText(boundsFrom(0), Lbl(txtTInFlu)->text(), umTemp));
        Txt(txtTInFlu)->setFocus();
        return true;
    }
    if (m_rec.iCodFlu == 1 && m_rec.flTInFlu < 1)
        m_iWarn |= kWarnIce;

    vParseFamCbo(*Cmb(cmbFam), ptBrine, m_stFam);
    m_rec.iFami = m_stFam.iFami;
    vParseGamCbo(*Cmb(cmbGam), ptBrine, m_stGam);
    m_rec.iGamm = m_stGam.iGamm;
    // In Verifica the family and range lists may still say "Tutti".
    if (!selezione)
        vReadModel(cmbItem);
    m_rec.iSpeed = iVelVent(*Cmb(cmbSpeed));
    // With the circuit list hidden, index 0 is stored.
    m_rec.iCollVar = Cmb(cmbCirc)->isHidden() ? 0 : int16(Cmb(cmbCirc)->listIndex());
    m_rec.szSfxList = Lbl(kLblSuffix)->text();

    // Stops at the first failure: an exchanger refused, the scratch table not cleared, or another
    // option refused.
    if (bReadExchanger() || !bScratchStep(vClearItmAppo) || bReadOtherOptions())
        return true;
    vTakeOptions();
    return false;
}

void FrmSelBrine::vTakeOptions()
{
    // After the common options, only carrozzeria (`m_aOpz[1]`) and defrost (`m_aOpz[4]`) are
    // stored with their bits and descriptions.
    vTakeCommonOptions(m_rec, true);
    vTakeOption(m_aOpz[1], m_rec.iBitCarr, m_rec.szDesCarr);
    vTakeOption(m_aOpz[4], m_rec.iBitSbri, m_rec.szDesSbri);
}
