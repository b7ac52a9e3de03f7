/*
 * The condenser selection window lays out its controls, binds the thermal fields to the record
 * m_rec, and switches between two pairs of modes. Selezione lists ranges in the model list and
 * Verifica lists items; the capacity can come from the refrigerating capacity or from the
 * condenser capacity. vCalcolo resets the record, reads and checks the inputs, then finds the
 * refrigerant and the condensing factors. It runs the search or the verification into the scratch
 * table and loads the grid from it. vFillGridRow formats each row and sets m_bTempWarn, which
 * vFillPrtRec later reads, together with the grid cells and m_rec, to build the print record.
 */
#include "selection/FrmSelConde.h"

#include "catalogue/ComboItems.h"
#include "catalogue/Loaders.h"
#include "catalogue/Pictures.h"
#include "catalogue/ScratchTables.h"
#include "catalogue/SelectionFormulas.h"
#include "foundation/ControlHelpers.h"
#include "foundation/Dictionary.h"
#include "foundation/Globals.h"
#include "foundation/Recordset.h"
#include "foundation/StdMessages.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "platform/DataGrid.h"
#include "platform/WaitCursor.h"
#include "selection/CondeSearch.h"
#include "selection/CondeTexts.h"
#include "shell/StaticTables.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <cmath>

namespace {

// The window's design size, in the same units as the layout's coordinates.
constexpr int kWidth = 13680;
constexpr int kHeight = 8460;

// Frames.
enum : int { frmTerm = 0, frmCalc = 1, frmOpz = 2, frmModel = 4, frmProd = 5 };
// Taken from the class so that the layout and kSound name the same frame.
constexpr int frmNoise = FrmSelConde::frmNoise;

// A row of the thermal data: caption, field and unit label at row r.
constexpr int rowY(int r)
{
    // Rows start at 660 and lie 345 apart: row 3 is at 660 + 3 * 345 = 1695.
    return 660 + 345 * r;
}

// Each entry gives the control kind, its index, left, top, width, height, caption and, when it has
// one, its frame. Label indices 60 to 65 sit beside the text boxes 0 to 5 as their unit labels.
const std::vector<CtlSpec> kLayout = {
    {Ctl::CommandButton, 100, 120, 90, 1215, 375, "&Uscita"},
    {Ctl::CommandButton, 101, 1455, 90, 1215, 375, "&Calcolo"},

    {Ctl::Frame, frmCalc, 120, 540, 5700, 600, "Calcolo"},
    {Ctl::OptionButton, 0, 240, 240, 2000, 285, "Selezione", frmCalc},
    {Ctl::OptionButton, 1, 2520, 240, 2000, 285, "Verifica", frmCalc},

    // A value's box shows "99999999.999" kBtu/h whole.
    {Ctl::Frame, frmTerm, 120, 1200, 5700, 3900, "Dati Termici"},
    {Ctl::ComboBox, 0, 120, 270, 5460, 315, "", frmTerm},
    {Ctl::Label, 0, 120, rowY(0) + 30, 3000, 255, "Capacità frigorifera", frmTerm},
    {Ctl::TextBox, 0, 3240, rowY(0), 1560, 300, "", frmTerm},
    {Ctl::Label, 60, 4860, rowY(0) + 30, 780, 255, "", frmTerm},
    {Ctl::Label, 1, 120, rowY(1) + 30, 3000, 255, "Temperatura di evaporazione", frmTerm},
    {Ctl::TextBox, 1, 3240, rowY(1), 1560, 300, "", frmTerm},
    {Ctl::Label, 61, 4860, rowY(1) + 30, 780, 255, "", frmTerm},
    {Ctl::Label, 32, 120, rowY(2) + 30, 3000, 255, "Compressore", frmTerm},
    {Ctl::ComboBox, 1, 3240, rowY(2), 2340, 315, "", frmTerm},
    {Ctl::Label, 2, 120, rowY(3) + 30, 3000, 255, "Capacità del condensatore", frmTerm},
    {Ctl::TextBox, 2, 3240, rowY(3), 1560, 300, "", frmTerm},
    {Ctl::Label, 62, 4860, rowY(3) + 30, 780, 255, "", frmTerm},
    {Ctl::Label, 3, 120, rowY(4) + 30, 3000, 255, "Temperatura aria esterna", frmTerm},
    {Ctl::TextBox, 3, 3240, rowY(4), 1560, 300, "", frmTerm},
    {Ctl::Label, 63, 4860, rowY(4) + 30, 780, 255, "", frmTerm},
    {Ctl::Label, 4, 120, rowY(5) + 30, 3000, 255, "Temperatura di condensazione", frmTerm},
    {Ctl::TextBox, 4, 3240, rowY(5), 1560, 300, "", frmTerm},
    {Ctl::Label, 64, 4860, rowY(5) + 30, 780, 255, "", frmTerm},
    {Ctl::Label, 5, 120, rowY(6) + 30, 3000, 255, "Altitudine", frmTerm},
    {Ctl::TextBox, 5, 3240, rowY(6), 1560, 300, "", frmTerm},
    {Ctl::Label, 65, 4860, rowY(6) + 30, 780, 255, "", frmTerm},
    {Ctl::Label, 34, 120, rowY(7) + 30, 3000, 255, "Flusso aria", frmTerm},
    {Ctl::OptionButton, 7, 3240, rowY(7), 900, 285, "V", frmTerm},
    {Ctl::OptionButton, 6, 4200, rowY(7), 900, 285, "H", frmTerm},
    {Ctl::Label, 31, 120, rowY(8) + 30, 3000, 255, "Refrigerante", frmTerm},
    {Ctl::ComboBox, 2, 3240, rowY(8), 2340, 315, "", frmTerm},

    {Ctl::Frame, frmModel, 5940, 540, 5520, 2040, "Modello"},
    {Ctl::ComboBox, 3, 120, 270, 4800, 315, "", frmModel},
    {Ctl::CommandButton, 110, 4980, 270, 420, 315, "&?", frmModel},
    {Ctl::Label, 35, 120, 690, 1200, 255, "Rumore", frmModel},
    {Ctl::OptionButton, 3, 1380, 660, 900, 285, "Si", frmModel},
    {Ctl::OptionButton, 2, 2340, 660, 900, 285, "No", frmModel},
    // The level shows "119.9" whole, the distance "99999.999".
    {Ctl::Frame, frmNoise, 60, 960, 3720, 1020, "", frmModel},
    {Ctl::OptionButton, 4, 60, 30, 3480, 285, "Livello pressione sonora", frmNoise},
    {Ctl::OptionButton, 5, 60, 330, 3480, 285, "Livello potenza sonora", frmNoise},
    {Ctl::Label, 6, 60, 690, 720, 255, "Db(A)", frmNoise},
    {Ctl::TextBox, 6, 780, 660, 660, 300, "", frmNoise},
    {Ctl::Label, 7, 1560, 690, 840, 255, "Metri", frmNoise},
    {Ctl::TextBox, 7, 2460, 660, 1140, 300, "", frmNoise},
    {Ctl::Image, 0, 11580, 600, 1980, 1560},

    {Ctl::Frame, frmOpz, 5940, 2640, 7620, 2460, "Opzioni / Specialità"},
    {Ctl::Label, 105, 120, 300, 2760, 255, "Scambiatore", frmOpz},
    {Ctl::ComboBox, 5, 2940, 270, 4560, 315, "", frmOpz},
    {Ctl::Label, 106, 120, 660, 2760, 255, "Alimentazione", frmOpz},
    {Ctl::ComboBox, 6, 2940, 630, 4560, 315, "", frmOpz},
    {Ctl::Label, 107, 120, 1020, 2760, 255, "Motori / Ventilatori", frmOpz},
    {Ctl::ComboBox, 7, 2940, 990, 4560, 315, "", frmOpz},
    {Ctl::Label, 30, 120, 1410, 7380, 285, "Suffissi delle Opzioni Selezionate", frmOpz},
    {Ctl::Label, 8, 120, 1890, 2760, 255, "Numero unità", frmOpz},
    {Ctl::TextBox, 8, 2940, 1860, 600, 300, "", frmOpz, "##", 3},

    {Ctl::Frame, frmProd, 120, 5190, 13440, 3180, "Prodotti"},
    {Ctl::CommandButton, 0, 120, 2700, 1800, 375, "Scheda &Tecnica", frmProd},
    {Ctl::CommandButton, 1, 2040, 2700, 1800, 375, "&Stampa", frmProd},
    {Ctl::CommandButton, 2, 3960, 2700, 2280, 375, "&Aggiungi al Carrello", frmProd},
    {Ctl::CommandButton, 3, 6360, 2700, 1800, 375, "Stampa su &File", frmProd},
};

// Grid columns: the captions of gaszGridCap and the units under them.
enum : int { gcSound = 7, gcDistance = 8 };

// The noise limit's controls and columns.
const SelSoundFields kSound{FrmSelConde::optNoiseNo, FrmSelConde::optNoiseYes, frmNoise,
                            FrmSelConde::optPressure, FrmSelConde::optPower,  FrmSelConde::txtSonLev,
                            FrmSelConde::txtDistMt,  gcSound,                 gcDistance};

// Texts of the print record that only the sheet shows: the caption of the
// sound column with its distance, and the motor-temperature note when the
// current row carries the mark.
constexpr int kSlotSoundCap = 141;
// The print slot for the motor-temperature note, filled only when the current row is marked.
constexpr int kSlotRowWarn = 436;

// iGridCols is 14 because vFillGridRow writes 14 cells, to columns 1 to 14. Nine of them are shown
// through gridCols. Family, range and code are read back from columns 10, 11 and 13, where
// vFillGridRow puts iFami, iGamm and szCod.
SelWindowSpec condeSpec()
{
    SelWindowSpec s;
    s.iType = ptConde;
    s.iTitle = tiSelCond;
    s.szImgFolder = QStringLiteral("Img\\FreH\\");
    s.szImgDefault = QStringLiteral("DefFreH.jpg");
    s.iGridCols = 14;
    // Sorting by iSelMain and then iSel_Ndx keeps each group's rows together and in their order.
    s.szGridSql = QStringLiteral("SELECT * FROM ItmAppo ORDER BY iSelMain, iSel_Ndx");
    s.iRangeList = FrmSelConde::cmbModel;
    s.options = {
        {FrmSelConde::cmbScam, 105, opzScam},
        {FrmSelConde::cmbAlim, 106, opzAlim},
        {FrmSelConde::cmbMoto, 107, opzMoto},
    };
    // Captions: gaszGridCap entries 0, 1, 3, 4, 5, 9, 15, 12 (13 with the
    // sound power), 14.
    s.gridCols = {
        {0, kCapLineBreak, 1000}, {1, kCapLineBreak, 1500}, {3, umPowerKw, 1000},
        {4, umPercent1, 900},     {5, kUnitDt, 850},        {9, umAirFlow0, 1400},
        {15, kCapLineBreak, 1100}, {12, umSound, 1500},     {14, umLengthM, 1000},
    };
    s.iGridFamCol = 10;
    s.iGridGamCol = 11;
    s.iGridCodCol = 13;

    s.prtKind = shell::PrtKind::Conde;
    s.prtLabels = {
        {"H000", 5},  {"H001", 6},  {"H002", 7},  {"H010", 11}, {"H011", 12}, {"H012", 13}, {"H020", 17},
        {"H021", 18}, {"H022", 19}, {"H030", 23}, {"H031", 24}, {"H032", 25}, {"H040", 29}, {"H041", 30},
        {"H050", 35}, {"H052", 37}, {"H060", 41}, {"H061", 42}, {"H062", 43}, {"H080", 53}, {"H081", 54},
        {"H082", 55}, {"H090", 59}, {"H091", 60}, {"H100", 65}, {"H101", 66}, {"H110", 71}, {"H111", 72},
        {"H120", 77, true}, {"H121", 78, true}, {"H122", 79, true},
        {"B002", 133}, {"B003", 134, true}, {"B004", 135}, {"B005", 136}, {"B007", kSlotSoundCap},
        {"B012", 144}, {"B013", 145, true}, {"B014", 146}, {"B015", 147}, {"B017", 149},
        {"F000", 307}, {"F012", 317}, {"F013", 318, true}, {"F014", 319}, {"F015", 320}, {"F017", 322},
        {"F155", kSlotRowWarn},
    };
    // Each line names a caption slot, a unit slot and a value slot, matching the slots vFillPrtRec
    // fills. A unit of -1 marks a line with no unit, such as the compressor (29, 30), the
    // refrigerant (35, 37) and the air flow (47, 49).
    s.fileLines = {
        {SelLine::Value, 5, 6, 7},     {SelLine::Value, 11, 12, 13},  {SelLine::Value, 17, 18, 19},
        {SelLine::Value, 23, 24, 25},  {SelLine::Value, 29, -1, 30},  {SelLine::Value, 35, -1, 37},
        {SelLine::Value, 41, 42, 43},  {SelLine::Value, 47, -1, 49},  {SelLine::Value, 53, 54, 55},
        {SelLine::Option, 59, -1, 60}, {SelLine::Option, 65, -1, 66}, {SelLine::Option, 71, -1, 72},
        {SelLine::Value, 77, 78, 79},
    };
    // The first nine entries are the captions of the nine columns and the last nine their units.
    // The first two columns have no unit row, so those two unit entries are -1.
    s.fileHead = {142, 143, 133, 134, 135, 136, 137, 138, 139, -1, -1, 144, 145, 146, 147, 148, 149, 150};
    // The slots 315 to 323 hold the nine cells of the current grid row, which vFillPrtRec copies.
    s.fileFoot = {315, 316, 317, 318, 319, 320, 321, 322, 323};
    // One width for each of the nine printed columns.
    s.fileWidths = {7, -15, 8, 7, 7, 8, 5, 7, 7};
    return s;
}

// The sound limit and its distance as the user typed them (their fields
// take and show decimals): a limit at 2.5 m is never printed at 3 m.
QString szAsTyped(double value)
{
    return szVar(value);
}

} // namespace

const std::vector<CtlSpec> &FrmSelConde::layout()
{
    return kLayout;
}

// The layout is built before the grid and the sound fields are added, since both hang on its
// frames.
FrmSelConde::FrmSelConde(QWidget *parent)
    : CSelWindow(condeSpec(), parent)
{
    setCaption(QStringLiteral("Selezione del condensatore"));
    setDesignSize(kWidth, kHeight);
    build(std::span<const CtlSpec>(kLayout));
    vAddResultGrid(120, 270, 13200, 2340, frmProd);
    vInitSoundFields(kSound);
    // By default the window opens in Selezione with vertical air flow.
    Opt(optSel)->setChecked(true);
    Opt(optFlowV)->setChecked(true);

    // The customer, the two notes and the suffix list are read into and written from m_rec.
    vSetCustomerFields(&m_rec.szCustomer, &m_rec.szNote0, &m_rec.szNote1, &m_rec.szSfxList);
    // The evaporating temperature up to the air's, the condensing one above it.
    const auto airText = [this](const char *op) {
        // Builds the message for a failed cross-check: the text passed in, the operator, then the
        // air temperature's caption.
        return [this, op](const QString &c) { return c + QLatin1String(op) + Lbl(txtTAria)->text(); };
    };
    // Each row binds a field to its unit, its bounds, whether it is required, and its member of
    // m_rec. The temperature rows also carry a check against the air temperature: the evaporating
    // temperature fails above it, and the condensing temperature fails at or below it.
    vSetFields({
        shownRow({txtQFrig, umPowerKw, {boundsAbove(0)}, true, &m_rec.flCapFrig}),
        shownRow({txtTEvap, umTemp, {}, true, &m_rec.flTEvap,
                  {{[this](double v) { return v > m_rec.flTAir; }, airText(" <= ")}}}),
        shownRow({txtQCond, umPowerKw, {boundsAbove(0)}, true, &m_rec.flCapCond}),
        {txtTAria, umTemp, {boundsAbove(0)}, true, &m_rec.flTAir},
        {txtTCond, umTemp, {}, true, &m_rec.flTCond,
         {{[this](double v) { return m_rec.flTAir >= v; }, airText(" > ")}}},
        {txtAltit, umLength0, {boundsFrom(kLowestSite).upTo(kHighestSite)}, true, &m_rec.flAltitude},
        {txtSonLev, kUnitPlain, {kSoundLimits}, false, &m_rec.flSonLim},
        {txtDistMt, kUnitPlain, {boundsAbove(0)}, false, &m_rec.flDistance},
        {txtMinUnit, kUnitCount, {boundsFrom(0).upTo(99)}, true, &m_rec.iNumUnit},
    });
    vLoad();
    // The window opens in the mode from the condenser capacity; after a
    // cold-room calculation in the mode from the refrigerating capacity,
    // whose field holds the room's hourly load.
    Cmb(cmbCapMode)->setListIndex(bRoomLoadHandedOver() ? 0 : 1);
    QApplication::processEvents();
    vFocusField2();
}

void FrmSelConde::vFocusField2()
{
    // Field 2 takes the focus only when it is shown and editable; in the mode from refrigerating
    // capacity it is disabled, and the focus stays where it is.
    TextBox *field = Txt(txtQCond);
    if (!field->isHidden() && field->isEnabled())
        field->setFocus();
}

void FrmSelConde::vInitForm()
{
    vResetSelConde(m_rec);
    // A load handed over by a cold-room calculation goes into the refrigerating-capacity field.
    bTakeRoomLoad(txtTAria, true, txtQFrig);
    ComboBox *mode = Cmb(cmbCapMode);
    mode->clearItems();
    mode->addItemText(szTranslate(QStringLiteral("Selezione da capacita' frigorifera")));
    mode->addItemText(szTranslate(QStringLiteral("Selezione da capacita' del condensatore")));
    vSetFieldUm(txtQFrig, umPowerKw);
    vSetFieldUm(txtTEvap, umTemp);
    vSetFieldUm(txtQCond, umPowerKw);
    vSetFieldUm(txtTAria, umTemp);
    vSetFieldUm(txtTCond, umTemp);
    vSetFieldUm(txtAltit, umLength0);
    // The refrigerants are listed in the catalogue's iNdxV order; vCalcolo looks the chosen one up
    // again by its description.
    vLoadCboSql(kCatalogue, Cmb(cmbRefrig), QStringLiteral("SELECT szDes FROM TbFre ORDER BY iNdxV"), 0);
    ComboBox *compr = Cmb(cmbCompr);
    // The compressor list stays hidden until vSetMode shows it in the mode from refrigerating
    // capacity. Index 0 is hermetic and index 1 open, as vCalcolo reads it.
    compr->hide();
    compr->clearItems();
    compr->addItemText(szTranslate(QStringLiteral("(Semi)ermetico")));
    compr->addItemText(szTranslate(QStringLiteral("Aperto")));
    compr->setListIndex(0);
    vSetUmTxt(Txt(txtSonLev), umTemp);
    vSetUmTxt(Txt(txtDistMt), umLength);
    Lbl(kLblSuffix)->clear();
    vShowField(txtAltit, 0, umLength0);
    vShowField(txtMinUnit, 1, kUnitCount);
    vSetGridCaptions();
    vShowSoundKind(kSound);
    Lbl(kLblNoise)->show();
    Opt(optNoiseNo)->show();
    Opt(optNoiseYes)->show();
    vShowSoundFields(kSound);
    vLoadModels();
    vShowPicture();
    vClearGrid();
}

// Each time the window is activated, the focus goes back to field 2 under the same rule as at
// opening.
void FrmSelConde::vActivate()
{
    CSelWindow::vActivate();
    vFocusField2();
}

// ------------------------------------------------------------------ modes

void FrmSelConde::vSetMode(bool bFromFrig)
{
    // The refrigerating-capacity row, the evaporating row and the compressor row are shown only in
    // the mode from refrigerating capacity. In that mode the condenser capacity becomes a
    // computed, read-only field.
    for (QWidget *w : std::initializer_list<QWidget *>{Lbl(kLblUnit + txtQFrig), Lbl(txtQFrig), Lbl(kLblUnit + txtTEvap),
                                                       Lbl(txtTEvap), Lbl(kLblCompr), Txt(txtQFrig), Txt(txtTEvap),
                                                       Cmb(cmbCompr)})
        w->setVisible(bFromFrig);
    TextBox *qCond = Txt(txtQCond);
    qCond->setEnabled(!bFromFrig);
    if (bFromFrig) {
        // Field 2 shows the heat rejection the calculation finds.
        qCond->setStyleSheet(kszLightBack);
        // Clearing these fields drops a computed heat rejection left from the other mode. The call
        // that follows then puts back any load handed over by the cold room.
        for (int i : {txtQCond, txtQFrig, txtTEvap})
            Txt(i)->clear();
        // A load handed over by the cold room is kept.
        bTakeRoomLoad(-1, true, txtQFrig);
        Txt(txtQFrig)->setFocus();
    } else {
        qCond->setStyleSheet(QString());
        qCond->show();
        qCond->setEnabled(true);
        qCond->setFocus();
    }
    // The tab order is chained pair by pair through every input, hidden or not, so it holds in
    // both modes.
    const QWidget *order[] = {Txt(txtQFrig),  Txt(txtTEvap),      Txt(txtQCond),     Txt(txtTAria),   Txt(txtTCond),
                              Txt(txtAltit),  Opt(optFlowV),      Cmb(cmbCompr),     Cmb(cmbRefrig),  Cmb(cmbModel),
                              Opt(optNoiseNo), Opt(optPressure), Opt(optPower),     Txt(txtSonLev),  Txt(txtDistMt),
                              Cmb(cmbScam),   Cmb(cmbAlim),       Cmb(cmbMoto),      Txt(txtMinUnit)};
    for (std::size_t k = 1; k < std::size(order); ++k)
        QWidget::setTabOrder(const_cast<QWidget *>(order[k - 1]), const_cast<QWidget *>(order[k]));
}

void FrmSelConde::vOptClick(int i)
{
    // Switching between Selezione and Verifica puts the capacity list back on the condenser
    // capacity and calls vSetMode(false). Only Selezione shows the capacity list, the condenser
    // capacity and the unit count. The model list is reloaded because it holds ranges in one mode
    // and items in the other.
    switch (i) {
    case optSel:
    case optVer: {
        const bool s = iMode() == 0;
        Cmb(cmbCapMode)->setVisible(s);
        Cmb(cmbCapMode)->setListIndex(1);
        vSetMode(false);
        for (QWidget *w : std::initializer_list<QWidget *>{Lbl(kLblUnit + txtQCond), Lbl(txtQCond), Txt(txtQCond),
                                                           Lbl(txtMinUnit), Txt(txtMinUnit)})
            w->setVisible(s);
        vLoadModels();
        vShowSoundFields(kSound);
        return;
    }
    case optNoiseNo:
    case optNoiseYes:
        vShowSoundFields(kSound);
        return;
    case optPressure:
    case optPower:
        vShowSoundKind(kSound);
        return;
    // The choice in the model list is read before the list is reloaded for the new flow direction,
    // then selected again if it is still listed.
    case optFlowH:
    case optFlowV: {
        StGam gam;
        StItem item;
        if (Cmb(cmbModel)->listCount() > 0) {
            if (iMode() == 0)
                vParseGamCbo(*Cmb(cmbModel), ptConde, gam);
            else
                vParseItemCbo(*Cmb(cmbModel), item);
        }
        vLoadModels();
        vKeepChoice(gam, item);
        vShowPicture();
        return;
    }
    default:
        return;
    }
}

void FrmSelConde::vCmbOther(int i)
{
    if (i == cmbCapMode) {
        vSetMode(Cmb(cmbCapMode)->listIndex() == 0);
    } else if (i == cmbModel) {
        vShowPicture();
        vLoadOptions();
    }
}

// ------------------------------------------------------------------ lists

void FrmSelConde::vLoadModels()
{
    // The flow filter passed to the loaders: 1 for vertical, 2 for horizontal.
    const int16 d = Opt(optFlowV)->isChecked() ? 1 : 2;
    if (iMode() == 0)
        vLoadGamCbo(*Cmb(cmbModel), ptConde, 0, d);
    else
        vLoadItemCbo(*Cmb(cmbModel), ptConde, 0, 0, d);
    vLoadOptions();
}

void FrmSelConde::vKeepChoice(const StGam &gam, const StItem &item)
{
    // Nothing is searched when no range or item was remembered (both iGamm are zero).
    if (gam.iGamm == 0 && item.iGamm == 0)
        return;
    ComboBox *list = Cmb(cmbModel);
    // The entries are decoded one by one without the list's click.
    const QSignalBlocker quiet(list);
    int found = -1;
    // Selezione matches on family and range; Verifica also needs the same code. If nothing
    // matches, the first entry is selected and the options are not reloaded.
    for (int k = 0; k < list->listCount() && found < 0; ++k) {
        list->setListIndex(k);
        if (iMode() == 0) {
            StGam g;
            vParseGamCbo(*list, ptConde, g);
            if (g.iFami == gam.iFami && g.iGamm == gam.iGamm)
                found = k;
        } else {
            StItem it;
            vParseItemCbo(*list, it);
            if (it.iFami == item.iFami && it.iGamm == item.iGamm && it.szCod == item.szCod)
                found = k;
        }
    }
    list->setListIndex(found < 0 ? 0 : found);
    if (found >= 0)
        vLoadOptions();
}

void FrmSelConde::vOptionMasks(StGam &masks)
{
    // The masks start reset. In Verifica with no valid item they stay so; otherwise they take the
    // item's masks or the range's flags.
    vResetGamFlg(masks);
    ComboBox *list = Cmb(cmbModel);
    if (iMode() == 1) {
        StItem item;
        vParseItemCbo(*list, item);
        if (item.iGamm != 0)
            vItemMasks(item, masks);
    } else {
        vParseGamCboFlg(*list, ptConde, masks);
    }
}

void FrmSelConde::vSetAirFlow(int16 bits)
{
    // Bit 1 means vertical flow and bit 2 horizontal. When both are set the user's choice stands.
    // Bits 1 give V, 2 give H, 3 leave the choice as it is, and 0 gives H.
    if ((bits & 1) && (bits & 2))
        return;
    Opt((bits & 1) ? optFlowV : optFlowH)->setChecked(true);
}

void FrmSelConde::vShowPicture()
{
    // The air flow follows the chosen range or item. The default picture is shown when the list is
    // empty, when no range is decoded, or when the specific picture fails to load.
    ComboBox *list = Cmb(cmbModel);
    if (list->listCount() > 0) {
        if (iMode() == 0) {
            StGam gam;
            vParseGamCbo(*list, ptConde, gam);
            if (gam.iGamm != 0) {
                vSetAirFlow(gam.iFlgF);
                if (iLoadPicture(szImgGam(gam)))
                    return;
            }
        } else {
            StItem item;
            vParseItemCbo(*list, item);
            if (item.iGamm != 0) {
                vSetAirFlow(item.iFluType);
                if (iLoadPicture(szImgItm(ptConde, item.iFami, item.iGamm, item.szCod)))
                    return;
            }
        }
    }
    iLoadPicture(spec().szImgDefault);
}

// ------------------------------------------------------------------ checks

// ------------------------------------------------------------------ calculation

void FrmSelConde::vCalcolo()
{
    vResetSelConde(m_rec);
    // Cleared before the grid is filled, so that the motor warning only reflects the rows of this
    // calculation.
    m_bTempWarn = false;
    // The result the record described goes with it: a Calcolo refused from
    // here on leaves nothing to print, write or add to the cart.
    vClearGrid();
    m_rec.iCalcMode = int16(iMode());
    // iCapMode 1 means from refrigerating capacity (list index 0) and 2 means from condenser
    // capacity; iAirFlow 1 is V and 2 is H.
    m_rec.iCapMode = Cmb(cmbCapMode)->listIndex() == 1 ? 2 : 1;
    m_rec.iAirFlow = Opt(optFlowV)->isChecked() ? 1 : 2;
    m_rec.flCompType = Cmb(cmbCompr)->listIndex() == 1 ? kComprOpen : kComprHermetic;
    m_rec.szRefrig = Cmb(cmbRefrig)->text().trimmed();
    StFre fre;
    fre.szDes = m_rec.szRefrig;
    // The refrigerant's data is looked up by its description; without it no calculation runs.
    if (!iLoadFre(fre)) {
        vMsgErr(QStringLiteral("Refrigerante NON trovato"));
        return;
    }
    // The air temperature is checked before the evaporating and condensing temperatures because
    // their cross-checks compare against m_rec.flTAir.
    if (iChkField(txtQFrig) || iChkField(txtTAria) || iChkField(txtTEvap))
        return;
    if (iChkField(txtTCond) || iChkField(txtAltit))
        return;
    m_rec.flVCo = fre.flVCo;
    m_rec.flNCo = fre.flNCo;
    // The condenser capacity is read only when it is the given quantity; in the other mode it is
    // computed.
    if (m_rec.iCapMode == 2 && iChkField(txtQCond))
        return;
    const StCondeFactors f = stCondeFactors(m_rec.flTCond, m_rec.flTAir, m_rec.flAltitude, m_rec.szRefrig, fre.iCalT);
    // The calculation is refused when the factors are not usable or when either refrigerant
    // constant is zero or negative.
    if (!f.bUsable() || m_rec.flVCo <= 0 || m_rec.flNCo <= 0) {
        vMsgErr(QStringLiteral("Condizioni fuori dal campo di calcolo"));
        return;
    }
    vCondeRequirement(m_rec, f);

    StItem chosen;
    // Verifica takes the item from the model list. Selezione takes the range into m_stGam and
    // reads the sound limit, which only the search uses.
    if (m_rec.iCalcMode == 1) {
        vParseItemCbo(*Cmb(cmbModel), chosen);
        m_rec.iFami = chosen.iFami;
        m_rec.iGamm = chosen.iGamm;
        m_rec.szCod = chosen.szCod;
    } else {
        vParseGamCbo(*Cmb(cmbModel), ptConde, m_stGam);
        m_rec.iFami = m_stGam.iFami;
        m_rec.iGamm = m_stGam.iGamm;
        if (bReadSoundLimit(kSound, m_rec.iGamm, m_rec))
            return;
    }
    m_rec.szSfxList = Lbl(kLblSuffix)->text();

    if (bReadExchanger())
        return;
    // A Verifica always rates a single unit; Selezione reads and checks the unit count.
    if (m_rec.iCalcMode == 1) {
        m_rec.iNumUnit = 1;
    } else if (iChkField(txtMinUnit)) {
        return;
    }
    // The scratch table is emptied before either run; a step that returns false ends the
    // calculation.
    if (!bScratchStep(vClearItmAppo))
        return;

    if (m_rec.iCalcMode == 1) {
        vTakeOptions();
        bool found = false;
        // When the model is found the grid is loaded; otherwise it lists a message naming the
        // missing code.
        if (!bScratchStep([&] { found = bCondeVerifica(m_rec, f, chosen); }))
            return;
        if (found)
            vLoadGrid(6 * giSelGroups + 1);
        else
            vListNothing(szModelMissing(chosen.szCod));
        return;
    }
    if (bReadOtherOptions())
        return;
    WaitCursor wait(this);
    vTakeOptions();
    // Field 2 shows the heat rejection found from the refrigerating capacity.
    if (m_rec.iCapMode == 1)
        vShowDerived(txtQCond, m_rec.flQCond / 1000, umPowerKw);
    int groups = 0;
    if (!bScratchStep([&] { groups = bCondeSelezione(m_rec, f); }))
        return;
    // With no groups found, the grid is cleared and the user is told.
    if (groups == 0) {
        vClearGrid();
        vMsgErr(QStringLiteral("Nessun prodotto rispondente"));
        return;
    }
    // Each group takes six grid rows plus one: 3 groups load 19 rows.
    giSelGroups = int16(groups);
    vLoadGrid(6 * giSelGroups + 1);
}

void FrmSelConde::vTakeOptions()
{
    // A Verifica records no supply or motors: only their suffixes name the
    // unit.
    vTakeCommonOptions(m_rec, m_rec.iCalcMode == 0);
}

void FrmSelConde::vFillGridRow(const CRecordset &rs, int row)
{
    StItem it;
    vReadItem(it, rs, ptRated);
    QString marker = QStringLiteral("  ");
    // A row is marked "* " when the unit's highest motor temperature is below the condensing
    // temperature. Once set, m_bTempWarn stays set for the rest of this calculation.
    if (it.flTMaxMo < m_rec.flTCond) {
        marker = QStringLiteral("* ");
        m_bTempWarn = true;
    }
    const int u = it.iNumUnit;
    QString code = it.szCod;
    // Codes of fluid type 3 carry the flow direction, V or H, as a suffix.
    if (it.iFluType == 3)
        code += m_rec.iAirFlow == 1 ? QStringLiteral("V") : QStringLiteral("H");
    // Powers are divided by 1000 for kW. Air flow and motor counts are multiplied by the unit
    // count: 2 units each moving 4500 show 9000. With the sound power (iSonType 1) the distance
    // cell is left empty.
    const QVariant cells[] = {
        marker + QString::number(u) + QStringLiteral(" x"),
        code,
        szFmtUnit(it.flResaPu / 1000, umPowerKw),
        szFmtUnit(it.flMargin, umPercent1),
        szFmtUnitDt(it.flDtReal),
        szFmtUnit(u * it.flPorAri, umAirFlow0),
        QString::number(u * it.iNumMoto) + QStringLiteral(" x ") + QString::number(it.flDiaVen),
        szFmtUnit(it.flSonTot, umSound),
        m_rec.iSonType == 1 ? QString() : szAsTyped(it.flDbaMet),
        it.iFami,
        it.iGamm,
        it.flGirMin,
        it.szCod,
        it.iCollNdx,
    };
    for (int c = 0; c < int(std::size(cells)); ++c)
        xaGrid.setValue(row, c + 1, cells[c]);
}

// ------------------------------------------------------------------ print record

QStringList FrmSelConde::aszPrt0Row(int row) const
{
    QStringList cells;
    // The first nine grid columns, trimmed; column 9, the distance, is left empty with the sound
    // power.
    for (int c = 1; c <= 9; ++c)
        cells << (c == 9 && m_rec.iSonType == 1 ? QString() : xaGrid.value(row, c).toString().trimmed());
    return cells;
}

QString FrmSelConde::szCartOptions() const
{
    // The range is read from the current row's range column (11) and passed with the suffix list.
    return szCondeCartOptions(m_rec.szSfxList, int16(xaGrid.value(TG->currentRow(), spec().iGridGamCol).toInt()));
}

void FrmSelConde::vFillPrtRec(shell::StPrt &rec)
{
    // The slots come in triples of caption, unit and value, the same triples that condeSpec's file
    // lines read.
    const bool fromFrig = m_rec.iCapMode == 1;
    const QString temp = szUnitText(umTemp);
    rec[5] = Lbl(txtTAria)->text();
    rec[6] = temp;
    rec[7] = szFmtUnit(m_rec.flTAir, umTemp);
    // The evaporating temperature, the refrigerating capacity and the compressor are printed only
    // in the mode from refrigerating capacity.
    if (fromFrig) {
        rec[11] = Lbl(txtTEvap)->text();
        rec[12] = temp;
        rec[13] = szFmtUnit(m_rec.flTEvap, umTemp);
        rec[23] = Lbl(txtQFrig)->text();
        rec[24] = szUnitText(umPowerKw);
        rec[25] = szFmtUnit(m_rec.flCapFrig, umPowerKw);
        rec[29] = szTranslate(QStringLiteral("Compressore"));
        rec[30] = szTranslate(m_rec.flCompType == kComprOpen ? QStringLiteral("Aperto") : QStringLiteral("(Semi)ermetico"));
    }
    // The condensing temperature is printed only while its caption is shown.
    if (!Lbl(txtTCond)->isHidden()) {
        rec[17] = Lbl(txtTCond)->text();
        rec[18] = temp;
        rec[19] = szFmtUnit(m_rec.flTCond, umTemp);
    }
    rec[35] = szTranslate(QStringLiteral("Refrigerante"));
    rec[37] = m_rec.szRefrig.trimmed();
    rec[41] = szTranslate(QStringLiteral("Altitudine"));
    rec[42] = szUnitText(umLength0);
    rec[43] = szFmtUnit(m_rec.flAltitude, umLength0);
    rec[47] = szTranslate(QStringLiteral("Flusso Aria"));
    rec[49] = m_rec.iAirFlow == 1 ? QStringLiteral("V") : QStringLiteral("H");
    // A sound line is printed only when a limit was set. Type 1 prints caption 20 with no
    // distance. Any other type prints caption 21 and the distance: 2.5 gives " 2.5mt".
    if (m_rec.iSonType != 0) {
        rec[53] = m_rec.iSonType == 1 ? gaszGridCap[20]
                                      : gaszGridCap[21] + QLatin1Char(' ')
                                            + szAsTyped(m_rec.flDistance)
                                            + QStringLiteral("mt");
        rec[54] = szUnitText(umSound);
        rec[55] = szAsTyped(m_rec.flSonLim);
    }
    const QString *options[] = {&m_rec.szDesScam, &m_rec.szDesAlim, &m_rec.szDesMoto};
    // The three options fill slots 59/60, 65/66 and 71/72, six apart, with captions from labels
    // 105 to 107.
    for (int k = 0; k < 3; ++k) {
        rec[59 + 6 * k] = Lbl(105 + k)->text();
        rec[60 + 6 * k] = *options[k];
    }
    rec[77] = szTranslate(QStringLiteral("Capacità del condensatore"));
    rec[78] = szUnitText(umPowerKw);
    // The condenser capacity printed is the computed one in the mode from refrigerating capacity,
    // and the typed one otherwise.
    rec[79] = szFmtUnit(fromFrig ? m_rec.flQCond / 1000 : m_rec.flCapCond, umPowerKw);

    const bool power = m_rec.iSonType == 1;
    // Column captions go to slots 133 to 138; the last is caption 13 with the sound power and 12
    // otherwise. Slots 139 and 150, the distance column, are filled only without the sound power.
    const int caps[] = {3, 4, 5, 9, 15, power ? 13 : 12};
    for (int k = 0; k < 6; ++k)
        rec[133 + k] = gaszGridCap.at(std::size_t(caps[k]));
    if (!power)
        rec[139] = gaszGridCap[14];
    rec[142] = gaszGridCap[0];
    rec[143] = gaszGridCap[1];
    const int units[] = {umPowerKw, umPercent1, umTemp, umAirFlow};
    for (int k = 0; k < 4; ++k)
        rec[144 + k] = szUnitText(units[k]);
    rec[149] = szUnitText(umSound);
    if (!power)
        rec[150] = szUnitText(umLengthM);

    // The heading line shows caption 17, the current row's first two cells, and the options drawn
    // from the suffixes and the row's code.
    rec[307] = gaszGridCap[17] + QStringLiteral(":  ") + szCurCell(1) + QStringLiteral("   ") + szCurCell(2)
               + QLatin1Char(' ') + szCondeSheetOptions(m_rec.szSfxList, szCurCell(2)).trimmed();
    // The current row's nine cells, with the distance left empty under the sound power.
    for (int k = 0; k < 9; ++k)
        rec[315 + k] = k == 8 && power ? QString() : szCurCell(k + 1);
    // The general note appears when any listed row was marked.
    if (m_bTempWarn)
        rec[435] = szTranslate(QStringLiteral("*  Temp. aria troppo elevata per i motori"));

    // The sheet's sound caption carries the distance of the last row listed;
    // with the sound power there is none.
    rec[kSlotSoundCap] = rec[138];
    if (!power && xaGrid.rowCount() > 0)
        rec[kSlotSoundCap] += QLatin1Char(' ') + xaGrid.value(xaGrid.upperRow(), 9).toString().trimmed()
                              + QStringLiteral(" mt.");
    // The row note is copied only when the current row's first cell carries the "*" mark.
    if (rec[315].startsWith(QLatin1Char('*')))
        rec[kSlotRowWarn] = rec[435];
}
