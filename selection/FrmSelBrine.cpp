#include "selection/FrmSelBrine.h"

#include "catalogue/ComboItems.h"
#include "catalogue/Loaders.h"
#include "catalogue/ScratchTables.h"
#include "foundation/Dictionary.h"
#include "foundation/FieldChecks.h"
#include "foundation/Globals.h"
#include "foundation/StdMessages.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "platform/DataGrid.h"
#include "selection/H2OOutput.h"
#include "selection/H2OResults.h"
#include "selection/H2OWindow.h"
#include "shell/FanSpeed.h"
#include "shell/StaticTables.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

using F = FrmSelBrine;

namespace {

constexpr int kWidth = 13680;
constexpr int kHeight = 7800;

enum : int { frmTerm = 0, frmCalc = 1, frmOpz = 2, frmModel = 4, frmProd = 5 };

constexpr int rowY(int r)
{
    return 270 + 345 * r;
}

const std::vector<CtlSpec> kLayout = {
    {Ctl::CommandButton, 100, 120, 90, 1215, 375, "&Uscita"},
    {Ctl::CommandButton, 101, 1455, 90, 1215, 375, "&Calcolo"},
    {Ctl::CommandButton, F::cmdOutCat, 2790, 90, 3000, 375, "Calcolo Fu&ori Catalogo"},

    {Ctl::Frame, frmCalc, 120, 540, 5700, 600, "Calcolo"},
    {Ctl::OptionButton, 0, 240, 240, 2000, 285, "Selezione", frmCalc},
    {Ctl::OptionButton, 1, 2520, 240, 2000, 285, "Verifica", frmCalc},

    {Ctl::Frame, frmTerm, 120, 1200, 5700, 3480, "Dati Termici"},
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
    {Ctl::Label, 4, 120, rowY(4) + 30, 2700, 255, "Umidità relativa", frmTerm},
    {Ctl::CheckBox, 0, 2880, rowY(4) + 15, 300, 285, "", frmTerm},
    {Ctl::TextBox, 4, 3240, rowY(4), 1200, 300, "", frmTerm},
    {Ctl::Label, 64, 4500, rowY(4) + 30, 1080, 255, "", frmTerm},
    {Ctl::Label, 5, 120, rowY(5) + 30, 3000, 255, "Max perdita di carico", frmTerm},
    {Ctl::TextBox, 5, 3240, rowY(5), 1200, 300, "", frmTerm},
    {Ctl::Label, 65, 4500, rowY(5) + 30, 1080, 255, "", frmTerm},
    {Ctl::Label, 6, 120, rowY(6) + 30, 3000, 255, "Riserva di resa in %", frmTerm},
    {Ctl::TextBox, 6, 3240, rowY(6), 1200, 300, "", frmTerm},
    {Ctl::Label, 66, 4500, rowY(6) + 30, 1080, 255, "", frmTerm},
    {Ctl::Label, 101, 120, rowY(7) + 30, 1200, 255, "Fluido", frmTerm},
    {Ctl::ComboBox, F::cmbFluCat, 1380, rowY(7), 4200, 315, "", frmTerm},
    {Ctl::ComboBox, F::cmbFlu, 1380, rowY(8), 4200, 315, "", frmTerm},

    {Ctl::Frame, frmModel, 5940, 540, 5520, 1920, "Modello"},
    {Ctl::ComboBox, F::cmbFam, 120, 270, 4800, 315, "", frmModel},
    {Ctl::CommandButton, 110, 4980, 270, 420, 315, "?", frmModel},
    {Ctl::ComboBox, F::cmbGam, 120, 675, 5280, 315, "", frmModel},
    {Ctl::ComboBox, F::cmbPasAle, 120, 1080, 2160, 315, "", frmModel},
    {Ctl::ComboBox, F::cmbItem, 120, 1080, 2160, 315, "", frmModel},
    {Ctl::ComboBox, F::cmbSpeed, 2340, 1080, 1260, 315, "", frmModel},
    {Ctl::ComboBox, F::cmbCirc, 120, 1485, 1500, 315, "", frmModel},
    {Ctl::Image, 0, 11580, 600, 1980, 1860},

    {Ctl::Frame, frmOpz, 5940, 2520, 7620, 2220, "Opzioni / Specialità"},
    {Ctl::Label, 107, 120, 270, 2760, 255, "Scambiatore", frmOpz},
    {Ctl::ComboBox, F::cmbScam, 2940, 240, 4560, 315, "", frmOpz},
    {Ctl::Label, 108, 120, 600, 2760, 255, "Carrozzeria", frmOpz},
    {Ctl::ComboBox, F::cmbCarr, 2940, 570, 4560, 315, "", frmOpz},
    {Ctl::Label, 109, 120, 930, 2760, 255, "Alimentazione motoventilatori", frmOpz},
    {Ctl::ComboBox, F::cmbAlim, 2940, 900, 4560, 315, "", frmOpz},
    {Ctl::Label, 110, 120, 1260, 2760, 255, "Tipo motoventilatori", frmOpz},
    {Ctl::ComboBox, F::cmbMoto, 2940, 1230, 4560, 315, "", frmOpz},
    {Ctl::Label, 111, 120, 1590, 2760, 255, "Sbrinamento", frmOpz},
    {Ctl::ComboBox, F::cmbSbri, 2940, 1560, 4560, 315, "", frmOpz},
    {Ctl::Label, 30, 120, 1920, 7380, 255, "Suffissi delle Opzioni Selezionate", frmOpz},

    {Ctl::Frame, frmProd, 120, 4800, 13440, 2880, "Prodotti"},
    {Ctl::CommandButton, 0, 120, 2400, 1800, 375, "Scheda &Tecnica", frmProd},
    {Ctl::CommandButton, 1, 2040, 2400, 1800, 375, "&Stampa", frmProd},
    {Ctl::CommandButton, 2, 3960, 2400, 2280, 375, "&Aggiungi al Carrello", frmProd},
    {Ctl::CommandButton, 3, 6360, 2400, 1800, 375, "Stampa su &File", frmProd},
};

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
    s.options = {
        {F::cmbScam, 107, opzScam}, {F::cmbCarr, 108, opzCarr}, {F::cmbAlim, 109, opzAlim},
        {F::cmbMoto, 110, opzMoto}, {F::cmbSbri, 111, opzSbri},
    };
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

FrmSelBrine::FrmSelBrine(QWidget *parent)
    : CSelWindow(brineSpec(), parent)
{
    setCaption(QStringLiteral("Selezione Brine Cooler"));
    setDesignSize(kWidth, kHeight);
    build(std::span<const CtlSpec>(kLayout));
    TG = addGrid(120, 270, 13200, 2040, frmProd);
    vStyleH2OWindow(*this);
    Cmb(cmbItem)->hide();
    Txt(txtUr)->hide();
    Lbl(kLblUnit + txtUr)->hide();
    Opt(0)->setChecked(true);
    Cmd(cmdOutCat)->setVisible(giFeatMask & ftOutCat);

    vSetCustomerFields(&m_rec.szCustomer, &m_rec.szNote0, &m_rec.szNote1, &m_rec.szSfxList);
    const auto cap = [this](int i) { return Lbl.contains(i) ? Lbl(i)->text() : QString(); };
    const auto shown = [this](int i) { return [this, i] { return !Txt(i)->isHidden(); }; };
    std::vector<FieldRow> fields = {
        {txtCapacity, umPowerKw, {boundsAbove(0)}, true, &m_rec.flCapacity},
        // The fluid enters colder than the air and, with the outlet
        // temperature given, warmer than it leaves.
        {txtTInFlu, umTemp, {}, true, &m_rec.flTInFlu,
         {{[this](double v) { return m_rec.flTAir <= v || (m_rec.flFluMode == 2 && m_rec.flTOutFlu <= v); },
           [this, cap](const QString &c) {
               return c + QStringLiteral(" < ")
                      + (m_rec.flTAir <= m_rec.flTInFlu ? cap(txtTAir) : Cmb(cmbFlu2)->text().trimmed());
           }}}},
        {txtTAir, umTemp, {}, true, &m_rec.flTAir},
        {txtUr, umPercent, {boundsAbove(0).upTo(100)}, true, &m_rec.flUrAir, {}, shown(txtUr)},
        // A hidden humidity is the estimate of the duty's temperatures.
        {txtUr, umPercent, {}, true, &m_rec.flUrAir, {}, [this] { return Txt(txtUr)->isHidden(); },
         [this] { return double(iUrEstimate(m_rec.flTAir, m_rec.flTInFlu, m_rec.flTOutFlu)); }},
        {txtDpMax, umPressDrop, {boundsAbove(0)}, true, &m_rec.flDpMax, {}, shown(txtDpMax)},
        {txtReserve, umPercent2, {boundsFrom(0).upTo(20)}, true, &m_rec.flReserve, {}, shown(txtReserve)},
    };
    // No coil warms the fluid above the air: every rating would fail.
    const FieldRule notAboveAir{[this](double v) { return v > m_rec.flTAir; }, [this, cap](const QString &) {
                                    return Cmb(cmbFlu2)->text().trimmed() + QStringLiteral(" <= ") + cap(txtTAir);
                                }};
    for (FieldRow &r : aFlu2Rows(txtFlu2, [this] { return m_rec.flFluMode == 1; }, &m_rec.flPorFlu,
                                 &m_rec.flTOutFlu, {notAboveAir}))
        fields.push_back(std::move(r));
    vSetFields(std::move(fields));
    vLoad();
    on(FormEvent::CmdClick, [this](int i) {
        if (i == cmdOutCat)
            vCalcolo(2);
    });
    on(FormEvent::CmbClick, [this](int i) { vCmbClickBrine(i); });
    on(FormEvent::ChkClick, [this](int) {
        vShowUr(bFlowMode(*this, cmbFlu2) || Chk(0)->isChecked());
    });
}

QString FrmSelBrine::szFieldCaption(int i) const
{
    return i == txtFlu2 ? Cmb(cmbFlu2)->text().trimmed() : CSelWindow::szFieldCaption(i);
}

void FrmSelBrine::vInitForm()
{
    vResetFluid(gstFluid);
    vResetSelBrine(m_rec);
    bTakeRoomLoad(txtTAir, false, txtCapacity);
    vSetFieldUm(txtCapacity, umPowerKw);
    vSetFieldUm(txtTInFlu, umTemp);
    vFillFlu2Cbo(*Cmb(cmbFlu2));
    vSetFieldUm(txtFlu2, umTemp);
    vSetFieldUm(txtTAir, umTemp);
    vSetFieldUm(txtUr, umPercent);
    vSetFieldUm(txtDpMax, umPressDrop);
    vLoadRefHdrCbo(*Cmb(cmbFluCat));
    vLoadRefBdyCbo(*Cmb(cmbFluCat), *Cmb(cmbFlu));
    vLoadFamCbo(*Cmb(cmbFam), ptBrine);
    vLoadGamCbo(*Cmb(cmbGam), ptBrine, 0, 0);
    ComboBox *speed = Cmb(cmbSpeed);
    speed->clearItems();
    speed->addItemText(szTranslate(QString::fromUtf8(kszHighSpeed)));
    speed->addItemText(szTranslate(QString::fromUtf8(kszLowSpeed)));
    speed->setListIndex(0);
    speed->hide();
    Cmb(cmbCirc)->hide();
    vSetFieldUm(txtReserve, umPercent2);
    Lbl(kLblSuffix)->clear();
    // The defaults, each through its field's unit: 70 kPa is 10.153 psi.
    vShowField(txtDpMax, kDefaultDpMax, umPressDrop);
    vShowField(txtReserve, 0, umPercent2);
    vSetGridCaptions();
    vFitGridColumns(*this);
    vLoadOptions();
    vShowPicture();
    vClearGrid();
}

// ------------------------------------------------------------------ modes and lists

void FrmSelBrine::vShowRow(int k, bool visible)
{
    Txt(k)->setVisible(visible);
    Lbl(k)->setVisible(visible);
    Lbl(kLblUnit + k)->setVisible(visible);
}

void FrmSelBrine::vShowUr(bool visible)
{
    Txt(txtUr)->setVisible(visible);
    Lbl(kLblUnit + txtUr)->setVisible(visible);
}

void FrmSelBrine::vOptClick(int i)
{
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
    CSelWindow::vLoadModels();
    ComboBox *item = Cmb(cmbItem);
    if (item->isHidden())
        return;
    vParseItemCbo(*item, m_stItem);
    vLoadCircCbo(*Cmb(cmbCirc), m_stItem);
}

void FrmSelBrine::vLoadOptions()
{
    if (iMode() == 0) {
        StGam gam;
        vParseGamCbo(*Cmb(cmbGam), ptBrine, gam);
        vLoadPasAleCbo(*Cmb(cmbPasAle), gam.iFami, gam.iGamm, iVelVent(*Cmb(cmbSpeed)));
    }
    CSelWindow::vLoadOptions();
}

void FrmSelBrine::vCmbClickBrine(int i)
{
    ComboBox *list = Cmb.value(i);
    if (!list || list->isHidden())
        return;
    switch (i) {
    case cmbFlu2:
        Chk(0)->setChecked(false);
        vFlu2Click(*this, txtFlu2, cmbFlu2);
        Chk(0)->setVisible(!bFlowMode(*this, cmbFlu2));
        vShowUr(bFlowMode(*this, cmbFlu2));
        return;
    case cmbFluCat:
        vFluCatClick(*this, cmbFluCat, cmbFlu);
        return;
    case cmbItem:
        if (list->listCount() > 0)
            vLoadCircCbo(*Cmb(cmbCirc), m_stItem);
        return;
    case cmbSpeed:
        if (iMode() == 0)
            vLoadOptions();
        return;
    default:
        return;
    }
}

// ------------------------------------------------------------------ checks

bool FrmSelBrine::iReadFluid()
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

void FrmSelBrine::vStop()
{
    vClearGrid();
}

void FrmSelBrine::vCalcolo(int16 mode)
{
    m_iWarn = 0;
    vResetSelBrine(m_rec);
    m_rec.iCalcMode = Opt(1)->isChecked() ? 1 : 0;
    m_rec.flFluMode = bFlowMode(*this, cmbFlu2) ? 1 : 2;
    const bool selezione = m_rec.iCalcMode == 0;
    for (int i : {txtCapacity, txtTAir, txtFlu2, txtTInFlu, txtUr, txtDpMax, txtReserve}) {
        if (i == txtCapacity && !selezione)
            continue;
        if (iChkField(i))
            return vStop();
    }
    if (iReadFluid())
        return vStop();
    // Water enters unfrozen.
    if (m_rec.iCodFlu == 1 && !bInBounds(m_rec.flTInFlu, boundsFrom(0), umTemp)) {
        vMsgErrTxt(szBoundsText(boundsFrom(0), Lbl(txtTInFlu)->text(), umTemp));
        Txt(txtTInFlu)->setFocus();
        return vStop();
    }
    if (m_rec.iCodFlu == 1 && m_rec.flTInFlu < 1)
        m_iWarn |= kWarnIce;

    vParseFamCbo(*Cmb(cmbFam), ptBrine, m_stFam);
    m_rec.iFami = m_stFam.iFami;
    vParseGamCbo(*Cmb(cmbGam), ptBrine, m_stGam);
    m_rec.iGamm = m_stGam.iGamm;
    if (selezione) {
        m_rec.szCod.clear();
    } else {
        // The model the list shows is the one rated, with its own family and
        // range: the family and range lists may still say "Tutti".
        vParseItemCbo(*Cmb(cmbItem), m_stItem);
        m_rec.iFami = m_stItem.iFami;
        m_rec.iGamm = m_stItem.iGamm;
        m_rec.szCod = m_stItem.szCod;
    }
    m_rec.iSpeed = iVelVent(*Cmb(cmbSpeed));
    m_rec.iCollVar = Cmb(cmbCirc)->isHidden() ? 0 : int16(Cmb(cmbCirc)->listIndex());
    m_rec.szSfxList = Lbl(kLblSuffix)->text();

    for (StOpz &o : m_aOpz)
        o = StOpz{};
    if (iChkOptStopAt(0, m_aOpz[0]))
        return vStop();
    m_rec.iBitScam = m_aOpz[0].iBitP;
    m_rec.szDesScam = m_aOpz[0].szDes;
    m_rec.flOptFact = m_aOpz[0].flCo0;
    if (!bScratchStep(vClearItmAppo))
        return;
    for (std::size_t k = 1; k < m_aOpz.size(); ++k)
        if (iChkOptStopAt(k, m_aOpz[k]))
            return vStop();
    m_rec.iBitCarr = m_aOpz[1].iBitP;
    m_rec.szDesCarr = m_aOpz[1].szDes;
    m_rec.iBitAlim = m_aOpz[2].iBitP;
    m_rec.szDesAlim = m_aOpz[2].szDes;
    m_rec.iBitMoto = m_aOpz[3].iBitP;
    m_rec.szDesMoto = m_aOpz[3].szDes;
    m_rec.iBitSbri = m_aOpz[4].iBitP;
    m_rec.szDesSbri = m_aOpz[4].szDes;

    vRunRatings(*this, [&] {
        if (selezione)
            vSelectModels(mode);
        else
            vVerifyModel();
    });
}
