#include "selection/FrmSelDryCo.h"

#include "catalogue/ComboItems.h"
#include "catalogue/Loaders.h"
#include "catalogue/Pictures.h"
#include "catalogue/ScratchTables.h"
#include "catalogue/SelectionFormulas.h"
#include "foundation/Dictionary.h"
#include "foundation/Globals.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "platform/DataGrid.h"
#include "selection/H2OOutput.h"
#include "selection/H2OResults.h"
#include "selection/H2OWindow.h"
#include "shell/StaticTables.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using F = FrmSelDryCo;

namespace {

constexpr int kWidth = 14100;
constexpr int kHeight = 7800;

enum : int { frmTerm = 0, frmCalc = 1, frmOpz = 2, frmModel = 4, frmProd = 5 };

constexpr int rowY(int r)
{
    return 270 + 330 * r;
}

const std::vector<CtlSpec> kLayout = {
    {Ctl::CommandButton, 100, 120, 90, 1215, 375, "&Uscita"},
    {Ctl::CommandButton, 101, 1455, 90, 1215, 375, "&Calcolo"},
    {Ctl::CommandButton, F::cmdOutCat, 2790, 90, 3000, 375, "Calcolo Fu&ori Catalogo"},

    {Ctl::Frame, frmCalc, 120, 540, 6120, 600, "Calcolo"},
    {Ctl::OptionButton, 0, 240, 240, 2000, 285, "Selezione", frmCalc},
    {Ctl::OptionButton, 1, 2520, 240, 2000, 285, "Verifica", frmCalc},

    {Ctl::Frame, frmTerm, 120, 1200, 6120, 3600, "Dati Termici"},
    {Ctl::Label, 0, 120, rowY(0) + 30, 3000, 255, "Capacità richiesta", frmTerm},
    {Ctl::TextBox, 0, 3240, rowY(0), 1200, 300, "", frmTerm},
    {Ctl::Label, 60, 4500, rowY(0) + 30, 1080, 255, "", frmTerm},
    {Ctl::Label, 1, 120, rowY(1) + 30, 3000, 255, "Temperatura ingresso fluido", frmTerm},
    {Ctl::TextBox, 1, 3240, rowY(1), 1200, 300, "", frmTerm},
    {Ctl::Label, 61, 4500, rowY(1) + 30, 1080, 255, "", frmTerm},
    {Ctl::ComboBox, F::cmbFlu2, 120, rowY(2), 3000, 315, "", frmTerm},
    {Ctl::TextBox, 2, 3240, rowY(2), 1200, 300, "", frmTerm},
    {Ctl::Label, 62, 4500, rowY(2) + 30, 1080, 255, "", frmTerm},
    {Ctl::Label, 3, 120, rowY(3) + 30, 3000, 255, "Temperatura aria", frmTerm},
    {Ctl::TextBox, 3, 3240, rowY(3), 1200, 300, "", frmTerm},
    {Ctl::Label, 63, 4500, rowY(3) + 30, 1080, 255, "", frmTerm},
    {Ctl::Label, 5, 120, rowY(4) + 30, 3000, 255, "Max perdita di carico", frmTerm},
    {Ctl::TextBox, 5, 3240, rowY(4), 1200, 300, "", frmTerm},
    {Ctl::Label, 65, 4500, rowY(4) + 30, 1080, 255, "", frmTerm},
    {Ctl::Label, 6, 120, rowY(5) + 30, 3000, 255, "Altitudine", frmTerm},
    {Ctl::TextBox, 6, 3240, rowY(5), 1200, 300, "", frmTerm},
    {Ctl::Label, 66, 4500, rowY(5) + 30, 1080, 255, "", frmTerm},
    {Ctl::Label, 7, 120, rowY(6) + 30, 3000, 255, "Numero minimo di motori", frmTerm},
    {Ctl::TextBox, 7, 3240, rowY(6), 600, 300, "", frmTerm, "##", 3},
    {Ctl::Label, 8, 120, rowY(7) + 30, 3000, 255, "Riserva di resa in %", frmTerm},
    {Ctl::TextBox, 8, 3240, rowY(7), 1200, 300, "", frmTerm},
    {Ctl::Label, 68, 4500, rowY(7) + 30, 1080, 255, "", frmTerm},
    {Ctl::Label, 101, 120, rowY(8) + 30, 900, 255, "Fluido", frmTerm},
    {Ctl::ComboBox, F::cmbFluCat, 1080, rowY(8), 2280, 315, "", frmTerm},
    {Ctl::ComboBox, F::cmbFlu, 3420, rowY(8), 2580, 315, "", frmTerm},
    {Ctl::Label, 31, 120, rowY(9) + 30, 1800, 255, "Flusso aria", frmTerm},
    {Ctl::OptionButton, F::optH, 2040, rowY(9), 900, 285, "H", frmTerm},
    {Ctl::OptionButton, F::optV, 3060, rowY(9), 900, 285, "V", frmTerm},

    {Ctl::Frame, frmModel, 6360, 540, 6000, 2160, "Modello"},
    {Ctl::ComboBox, F::cmbModel, 120, 270, 4920, 315, "", frmModel},
    {Ctl::CommandButton, 110, 5100, 270, 780, 315, "&Help", frmModel},
    {Ctl::ComboBox, F::cmbCirc, 120, 675, 1500, 315, "", frmModel},
    {Ctl::Label, 35, 120, 1110, 1200, 255, "Rumore", frmModel},
    {Ctl::OptionButton, F::optNoiseNo, 1380, 1080, 900, 285, "No", frmModel},
    {Ctl::OptionButton, F::optNoiseYes, 2340, 1080, 900, 285, "Si", frmModel},
    {Ctl::Frame, F::frmSound, 60, 1395, 4080, 705, "", frmModel},
    {Ctl::OptionButton, F::optPressure, 60, 30, 2670, 285, "Livello pressione sonora", F::frmSound},
    {Ctl::Label, 9, 2790, 60, 690, 255, "Db(A)", F::frmSound},
    {Ctl::TextBox, 9, 3480, 15, 540, 300, "", F::frmSound},
    {Ctl::OptionButton, F::optPower, 60, 390, 2670, 285, "Livello potenza sonora", F::frmSound},
    {Ctl::Label, 10, 2790, 420, 690, 255, "metri", F::frmSound},
    {Ctl::TextBox, 10, 3480, 375, 540, 300, "", F::frmSound},
    {Ctl::Image, 0, 12480, 600, 1500, 2100},

    {Ctl::Frame, frmOpz, 6360, 2760, 7620, 1560, "Opzioni / Specialita'"},
    {Ctl::Label, 105, 120, 270, 2760, 255, "Scambiatore", frmOpz},
    {Ctl::ComboBox, F::cmbScam, 2940, 240, 4560, 315, "", frmOpz},
    {Ctl::Label, 106, 120, 600, 2760, 255, "Alimentazione motoventilatori", frmOpz},
    {Ctl::ComboBox, F::cmbAlim, 2940, 570, 4560, 315, "", frmOpz},
    {Ctl::Label, 107, 120, 930, 2760, 255, "Motori / Ventilatori", frmOpz},
    {Ctl::ComboBox, F::cmbMoto, 2940, 900, 4560, 315, "", frmOpz},
    {Ctl::Label, 30, 120, 1245, 7380, 255, "Suffissi delle Opzioni Selezionate", frmOpz},
    {Ctl::Label, 11, 6480, 4440, 2700, 255, "Numero unità"},
    {Ctl::TextBox, 11, 9300, 4410, 600, 300, "", -1, "##", 3},

    {Ctl::Frame, frmProd, 120, 4860, 13860, 2820, "Prodotti"},
    {Ctl::CommandButton, 0, 120, 2340, 1800, 375, "Scheda &Tecnica", frmProd},
    {Ctl::CommandButton, 1, 2040, 2340, 1800, 375, "&Stampa", frmProd},
    {Ctl::CommandButton, 2, 3960, 2340, 2280, 375, "&Aggiungi al Carrello", frmProd},
    {Ctl::CommandButton, 3, 6360, 2340, 1800, 375, "Stampa su &File", frmProd},
};

SelWindowSpec dryCoSpec()
{
    SelWindowSpec s;
    s.iType = ptDryCo;
    s.iTitle = tiSelDryCo;
    s.szImgFolder = QStringLiteral("Img\\H2OH\\");
    s.szImgDefault = QStringLiteral("DefH2OH.jpg");
    s.iGridCols = kDryGridCols;
    s.szGridSql = QStringLiteral("SELECT * FROM ItmAppo ORDER BY iNumUnit, iSelMain, iSel_Ndx");
    // The range-or-model list is handled by the window itself.
    s.options = {{F::cmbScam, 105, opzScam}, {F::cmbAlim, 106, opzAlim}, {F::cmbMoto, 107, opzMoto}};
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
    : CSelWindow(dryCoSpec(), parent)
{
    setCaption(QStringLiteral("Selezione Dry Cooler"));
    setDesignSize(kWidth, kHeight);
    build(std::span<const CtlSpec>(kLayout));
    TG = addGrid(120, 270, 13620, 1980, frmProd);
    vStyleH2OWindow(*this);
    Frm(frmSound)->setFlat(true);
    Frm(frmSound)->setStyleSheet(QStringLiteral("QGroupBox { border: 0; margin: 0; padding: 0; }"));
    Opt(0)->setChecked(true);
    // No noise limit until the user asks for one: the level fields are
    // empty, and with "Si" the first "&Calcolo" could only refuse them.
    Opt(optNoiseNo)->setChecked(true);
    Frm(frmSound)->hide();
    Opt(optPressure)->setChecked(true);
    Opt(optV)->setChecked(true);
    Cmd(cmdOutCat)->setVisible(giFeatMask & ftOutCat);

    vSetCustomerFields(&m_rec.szCustomer, &m_rec.szNote0, &m_rec.szNote1, &m_rec.szSfxList);
    const auto cap = [this](int i) { return Lbl.contains(i) ? Lbl(i)->text() : QString(); };
    std::vector<FieldRow> fields = {
        {txtCapacity, umPowerKw, {boundsAbove(0)}, true, &m_rec.flCapacity},
        {txtTInFlu, umTemp, {}, true, &m_rec.flTInFlu},
        // Air as warm as the fluid cools nothing: every rating would fail.
        {txtTAir, umTemp, {}, true, &m_rec.flTAir,
         {{[this](double v) { return m_rec.flTInFlu <= v; },
           [cap](const QString &c) { return c + QStringLiteral(" < ") + cap(txtTInFlu); }}}},
        {txtDpMax, umPressDrop, {boundsAbove(0)}, true, &m_rec.flDpMax},
        {txtAltitude, umLength0, {boundsFrom(kLowestSite).upTo(kHighestSite)}, true, &m_rec.flAltitude},
        {txtMinMoto, kUnitCount, {boundsFrom(1).upTo(99)}, false, &m_rec.iMinMoto},
        {txtReserve, umPercent2, {boundsFrom(-10).upTo(20)}, true, &m_rec.flReserve},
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
    for (FieldRow &r : aFlu2Rows(txtFlu2, [this] { return m_rec.iFluMode == 1; }, &m_rec.flPorFlu,
                                 &m_rec.flTOutFlu, {colderOut, notBelowAir}))
        fields.push_back(std::move(r));
    vSetFields(std::move(fields));
    vLoad();
    on(FormEvent::CmdClick, [this](int i) {
        if (i == cmdOutCat)
            vCalcolo(2);
    });
    on(FormEvent::CmbClick, [this](int i) { vCmbClickDry(i); });
}

QString FrmSelDryCo::szFieldCaption(int i) const
{
    return i == txtFlu2 ? Cmb(cmbFlu2)->text().trimmed() : CSelWindow::szFieldCaption(i);
}

void FrmSelDryCo::vInitForm()
{
    vResetFluid(gstFluid);
    vResetSelDryCo(m_rec);
    bTakeRoomLoad(txtTAir, true, txtCapacity);
    vSetFieldUm(txtCapacity, umPowerKw);
    vSetFieldUm(txtTInFlu, umTemp);
    vFillFlu2Cbo(*Cmb(cmbFlu2));
    vSetFieldUm(txtFlu2, umTemp);
    vSetFieldUm(txtTAir, umTemp);
    vSetFieldUm(txtDpMax, umPressDrop);
    vSetFieldUm(txtAltitude, umLength0);
    vLoadRefHdrCbo(*Cmb(cmbFluCat));
    vLoadRefBdyCbo(*Cmb(cmbFluCat), *Cmb(cmbFlu));
    vSetFieldUm(txtReserve, umPercent2);
    vSetUmTxt(Txt(txtSonLim), umTemp);
    vSetUmTxt(Txt(txtDistance), umLength);
    Lbl(kLblSuffix)->clear();
    Cmb(cmbCirc)->hide();
    // The defaults, each through its field's unit: 70 kPa is 10.153 psi.
    vShowField(txtReserve, 0, umPercent2);
    vShowField(txtMinMoto, 1, kUnitCount);
    vShowField(txtAltitude, 0, umLength0);
    vShowField(txtDpMax, kDefaultDpMax, umPressDrop);
    vShowField(txtNumUnit, 1, kUnitCount);
    vSetGridCaptions();
    vFitGridColumns(*this);
    vFillModelCbo();
    vShowPicture();
    vClearGrid();
}

// ------------------------------------------------------------------ modes and lists

void FrmSelDryCo::vShowRow(int k, bool visible)
{
    Txt(k)->setVisible(visible);
    Lbl(k)->setVisible(visible);
    if (QLabel *unit = Lbl.value(kLblUnit + k))
        unit->setVisible(visible);
}

void FrmSelDryCo::vOptClick(int i)
{
    switch (i) {
    case 0:
    case 1: {
        const bool selezione = Opt(0)->isChecked();
        vShowRow(txtCapacity, selezione);
        vShowRow(txtNumUnit, selezione);
        vShowRow(txtReserve, selezione);
        vShowRow(txtDpMax, selezione);
        vShowRow(txtMinMoto, selezione);
        vFillModelCbo();
        vShowNoiseFields();
        Cmb(cmbCirc)->setVisible(!selezione);
        return;
    }
    case optNoiseNo:
    case optNoiseYes:
        vShowNoiseFields();
        return;
    case optPressure:
    case optPower: {
        const bool distance = i == optPressure;
        Lbl(txtDistance)->setVisible(distance);
        Txt(txtDistance)->setVisible(distance);
        TG->setColumnHidden(11, !distance);
        TG->setColumnCaption(0, 10, szCaptionUm(gaszGridCap.at(distance ? 12 : 13), umSound));
        vFitGridColumns(*this);
        return;
    }
    case optH:
    case optV:
        vFillModelCbo();
        vShowPicture();
        return;
    default:
        return;
    }
}

void FrmSelDryCo::vShowNoiseFields()
{
    Frm(frmSound)->setVisible(iMode() == 0 && Opt(optNoiseYes)->isChecked());
}

void FrmSelDryCo::vFillModelCbo()
{
    const int16 bit = Opt(optV)->isChecked() ? 1 : 2;
    ComboBox &list = *Cmb(cmbModel);
    if (iMode() == 0) {
        vLoadGamCbo(list, ptDryCo, 0, bit);
    } else {
        vLoadItemCbo(list, ptDryCo, 0, 0, bit);
        vParseItemCbo(list, m_stItem);
        vLoadCircCbo(*Cmb(cmbCirc), m_stItem);
    }
    Lbl(35)->show();
    Opt(optNoiseNo)->show();
    Opt(optNoiseYes)->show();
    vLoadOptions();
}

void FrmSelDryCo::vOptionMasks(StGam &masks)
{
    vResetGamFlg(masks);
    ComboBox &list = *Cmb(cmbModel);
    StItem item;
    if (iMode() == 1)
        vParseItemCbo(list, item);
    if (item.iGamm != 0) {
        vItemMasks(item, masks);
    } else if (iMode() == 0) {
        vParseGamCboFlg(list, ptDryCo, masks);
        if (masks.iGamm == 0)
            vResetGamFlg(masks);
    }
}

void FrmSelDryCo::vCmbClickDry(int i)
{
    ComboBox *list = Cmb.value(i);
    if (!list || list->isHidden())
        return;
    switch (i) {
    case cmbFlu2:
        vFlu2Click(*this, txtFlu2, cmbFlu2);
        return;
    case cmbFluCat:
        vFluCatClick(*this, cmbFluCat, cmbFlu);
        return;
    case cmbModel:
        if (list->listCount() == 0)
            return;
        if (iMode() == 0) {
            vParseGamCbo(*list, ptDryCo, m_stGam);
        } else {
            vParseItemCbo(*list, m_stItem);
            m_stGam.iType = ptDryCo;
            m_stGam.iGamm = m_stItem.iGamm;
            vLoadCircCbo(*Cmb(cmbCirc), m_stItem);
        }
        vShowPicture();
        vLoadOptions();
        return;
    default:
        return;
    }
}

void FrmSelDryCo::vSetAirFlowOpt()
{
    const int16 allowed = iMode() == 0 ? m_stGam.iFlgF : m_stItem.iFluType;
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
    iLoadPicture(spec().szImgDefault);
}

// ------------------------------------------------------------------ checks

bool FrmSelDryCo::iReadFluid()
{
    const H2OFluid f = stReadFluid(*this, cmbFluCat, cmbFlu);
    m_rec.szFluCat = f.szCat;
    m_rec.szFluDes = f.szDes;
    m_rec.iCodFlu = f.body.iCodi;
    m_rec.flF0 = f.body.flF0;
    m_rec.flF1 = f.body.flF1;
    m_rec.flF2 = f.body.flF2;
    m_rec.flF3 = f.body.flF3;
    return f.szCat.isEmpty() || f.szDes.isEmpty();
}

// ------------------------------------------------------------------ Calcolo

void FrmSelDryCo::vStop()
{
    vClearGrid();
}

void FrmSelDryCo::vCalcolo(int16 mode)
{
    m_iWarn = 0;
    vResetSelDryCo(m_rec);
    m_rec.iCalcMode = Opt(1)->isChecked() ? 1 : 0;
    m_rec.iFluMode = bFlowMode(*this, cmbFlu2) ? 1 : 2;
    m_rec.iAirFlow = Opt(optV)->isChecked() ? 1 : 2;
    const bool selezione = m_rec.iCalcMode == 0;
    for (int i : {txtTInFlu, txtTAir, txtCapacity, txtFlu2, txtDpMax, txtAltitude, txtMinMoto, txtReserve})
        if (!Txt(i)->isHidden() && iChkField(i))
            return vStop();
    if (iReadFluid())
        return vStop();

    ComboBox &list = *Cmb(cmbModel);
    if (selezione) {
        vParseGamCbo(list, ptDryCo, m_stGam);
        m_rec.iFami = m_stGam.iFami;
        m_rec.iGamm = m_stGam.iGamm;
        m_rec.szCod.clear();
    } else {
        vParseItemCbo(list, m_stItem);
        m_rec.iFami = m_stItem.iFami;
        m_rec.iGamm = m_stItem.iGamm;
        m_rec.szCod = m_stItem.szCod;
    }
    m_rec.iCollVar = Cmb(cmbCirc)->isHidden() ? 0 : int16(Cmb(cmbCirc)->listIndex());

    // The noise limit, in Selezione only.
    if (selezione
        && bReadSoundLimit({optPower, optPressure, txtSonLim, txtDistance}, !Opt(optNoiseNo)->isChecked(), m_stGam.iGamm,
                           m_rec))
        return vStop();
    m_rec.szSfxList = Lbl(kLblSuffix)->text();

    for (StOpz &o : m_aOpz)
        o = StOpz{};
    if (iChkOptStopAt(0, m_aOpz[0]))
        return vStop();
    m_rec.iBitScam = m_aOpz[0].iBitP;
    m_rec.szDesScam = m_aOpz[0].szDes;
    m_rec.flOptFact = m_aOpz[0].flCo0;
    if (selezione) {
        if (iChkField(txtNumUnit))
            return vStop();
    } else {
        m_rec.iNumUnit = 1;
    }
    if (!bScratchStep(vClearItmAppo))
        return;
    if (selezione) {
        for (std::size_t k = 1; k < m_aOpz.size(); ++k)
            if (iChkOptStopAt(k, m_aOpz[k]))
                return vStop();
        m_rec.iBitAlim = m_aOpz[1].iBitP;
        m_rec.szDesAlim = m_aOpz[1].szDes;
        m_rec.iBitMoto = m_aOpz[2].iBitP;
        m_rec.szDesMoto = m_aOpz[2].szDes;
    }

    vRunRatings(*this, [&] {
        if (selezione)
            vSelectModels(mode);
        else
            vVerifyModel();
    });
}
