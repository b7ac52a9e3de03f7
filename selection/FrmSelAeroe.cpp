/*
 * Builds the unit-cooler selection window from a fixed control table and a window spec, which give
 * CSelWindow its grid columns, option lists, print slots and text-file lines. Field rules bind
 * each box to `m_rec`; the room temperature takes its bounds from the application of a handed-over
 * cold room. Leaving a temperature box derives the other of difference and evaporating temperature
 * from the room temperature, and refreshes the humidity and the application list. `vCalcolo`
 * resets the record, checks the fields in order, reads the lists and options, then runs
 * `bSelezione` or `bVerifica` inside scratch steps. `vFillGridRow` and `vFillPrtRec` then turn the
 * rated rows and the record into grid cells and print slots.
 */
#include "selection/FrmSelAeroe.h"

#include "catalogue/ComboItems.h"
#include "catalogue/ScratchTables.h"
#include "catalogue/SelectionFormulas.h"
#include "foundation/ControlHelpers.h"
#include "foundation/Dictionary.h"
#include "foundation/FieldChecks.h"
#include "foundation/Globals.h"
#include "foundation/StdMessages.h"
#include "foundation/ValueConversions.h"
#include "foundation/Recordset.h"
#include "foundation/Units.h"
#include "catalogue/Loaders.h"
#include "platform/DataGrid.h"
#include "platform/WaitCursor.h"
#include "selection/AeroeSearch.h"
#include "shell/FanSpeed.h"
#include "shell/StaticTables.h"

#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The application of the handed-over room.
const StAppl &roomAppl()
{
    // `gstCell.iAppl` is clamped into the index range of `gaAppl`, so an application index outside
    // the table reads its first or last entry.
    return gaAppl.at(std::size_t(std::clamp<int>(gstCell.iAppl, 0, int(gaAppl.size()) - 1)));
}

constexpr int kWidth = 13680;
constexpr int kHeight = 8040;

// Frames.
enum : int { frmTerm = 0, frmCalc = 1, frmOpz = 2, frmModel = 4, frmProd = 5 };

// A row of the thermal data: caption, field and unit label at row r.
constexpr int rowY(int r)
{
    // Each row sits 345 below the last: row 0 at 300, row 4 at 300 + 345 * 4 = 1680. Captions and
    // unit labels are drawn 30 lower than their box.
    return 300 + 345 * r;
}

// A text box shares its index with the label that captions it, so `Lbl(txtTCell)` reads
// "Temperatura cella". Labels 60..64 sit to the right of boxes 0..4 for their units, labels
// 105..109 caption the five option lists, and label 110 is `kLblAppl`.
const std::vector<CtlSpec> kLayout = {
    {Ctl::CommandButton, 100, 120, 90, 1215, 375, "&Uscita"},
    {Ctl::CommandButton, 101, 1455, 90, 1215, 375, "&Calcolo"},

    {Ctl::Frame, frmCalc, 120, 540, 5700, 600, "Calcolo"},
    {Ctl::OptionButton, 0, 240, 240, 2000, 285, "Selezione", frmCalc},
    {Ctl::OptionButton, 1, 2520, 240, 2000, 285, "Verifica", frmCalc},

    // A value's box shows "99999999.999" kBtu/h whole.
    {Ctl::Frame, frmTerm, 120, 1200, 5700, 3450, "Dati Termici"},
    {Ctl::Label, 0, 120, rowY(0) + 30, 3000, 255, "Temperatura cella", frmTerm},
    {Ctl::TextBox, 0, 3240, rowY(0), 1560, 300, "", frmTerm},
    {Ctl::Label, 60, 4860, rowY(0) + 30, 780, 255, "", frmTerm},
    {Ctl::Label, 1, 120, rowY(1) + 30, 3000, 255, "Delta T", frmTerm},
    {Ctl::TextBox, 1, 3240, rowY(1), 1560, 300, "", frmTerm},
    {Ctl::Label, 61, 4860, rowY(1) + 30, 780, 255, "", frmTerm},
    {Ctl::Label, 2, 120, rowY(2) + 30, 3000, 255, "Temperatura evaporazione", frmTerm},
    {Ctl::TextBox, 2, 3240, rowY(2), 1560, 300, "", frmTerm},
    {Ctl::Label, 62, 4860, rowY(2) + 30, 780, 255, "", frmTerm},
    {Ctl::Label, 3, 120, rowY(3) + 30, 3000, 255, "Umidità rel. cella", frmTerm},
    {Ctl::TextBox, 3, 3240, rowY(3), 1560, 300, "", frmTerm},
    {Ctl::Label, 63, 4860, rowY(3) + 30, 780, 255, "", frmTerm},
    {Ctl::Label, 4, 120, rowY(4) + 30, 3000, 255, "Capacità", frmTerm},
    {Ctl::TextBox, 4, 3240, rowY(4), 1560, 300, "", frmTerm},
    {Ctl::Label, 64, 4860, rowY(4) + 30, 780, 255, "", frmTerm},
    {Ctl::Label, 5, 120, rowY(5) + 30, 3000, 255, "Minimo numero di unità in cella", frmTerm},
    {Ctl::TextBox, 5, 3240, rowY(5), 600, 300, "", frmTerm, "##", 3},
    {Ctl::Label, 6, 120, rowY(6) + 30, 3000, 255, "Refrigerante", frmTerm},
    {Ctl::ComboBox, 0, 3240, rowY(6), 2340, 315, "", frmTerm},
    {Ctl::Label, 110, 120, rowY(7) + 30, 1560, 255, "Applicazione", frmTerm},
    {Ctl::ComboBox, 10, 1800, rowY(7), 3780, 315, "", frmTerm},

    {Ctl::Frame, frmModel, 5940, 540, 5520, 1620, "Modello"},
    {Ctl::ComboBox, 1, 120, 270, 4800, 315, "", frmModel},
    {Ctl::CommandButton, 110, 4980, 270, 420, 315, "?", frmModel},
    {Ctl::ComboBox, 2, 120, 675, 5280, 315, "", frmModel},
    {Ctl::ComboBox, 3, 120, 1080, 2160, 315, "", frmModel},
    {Ctl::ComboBox, 4, 2340, 1080, 1260, 315, "", frmModel},
    {Ctl::Image, 0, 11580, 600, 1980, 1560},

    {Ctl::Frame, frmOpz, 5940, 2220, 7620, 2430, "Opzioni / Specialita'"},
    {Ctl::Label, 105, 120, 300, 2760, 255, "Scambiatore", frmOpz},
    {Ctl::ComboBox, 5, 2940, 270, 4560, 315, "", frmOpz},
    {Ctl::Label, 106, 120, 660, 2760, 255, "Carrozzeria", frmOpz},
    {Ctl::ComboBox, 6, 2940, 630, 4560, 315, "", frmOpz},
    {Ctl::Label, 107, 120, 1020, 2760, 255, "Alimentazione motoventilatori", frmOpz},
    {Ctl::ComboBox, 7, 2940, 990, 4560, 315, "", frmOpz},
    {Ctl::Label, 108, 120, 1380, 2760, 255, "Tipo motoventilatori", frmOpz},
    {Ctl::ComboBox, 8, 2940, 1350, 4560, 315, "", frmOpz},
    {Ctl::Label, 109, 120, 1740, 2760, 255, "Sbrinamento", frmOpz},
    {Ctl::ComboBox, 9, 2940, 1710, 4560, 315, "", frmOpz},
    {Ctl::Label, 30, 120, 2070, 7380, 285, "Suffissi delle Opzioni Selezionate", frmOpz},

    {Ctl::Frame, frmProd, 120, 4740, 13440, 3180, "Prodotti"},
    {Ctl::CommandButton, 0, 120, 2700, 1800, 375, "Scheda &Tecnica", frmProd},
    {Ctl::CommandButton, 1, 2040, 2700, 1800, 375, "&Stampa", frmProd},
    {Ctl::CommandButton, 2, 3960, 2700, 2280, 375, "&Aggiungi al carrello", frmProd},
    {Ctl::CommandButton, 3, 6360, 2700, 1800, 375, "Stampa su &File", frmProd},
};

// The base window reads this spec: the family, range, model and speed lists, in that order; the
// option lists; the grid; the print labels; and the text-file layout.
SelWindowSpec aeroeSpec()
{
    SelWindowSpec s;
    s.iType = ptAeroe;
    s.iTitle = tiSelAero;
    s.szImgFolder = QStringLiteral("Img\\FreF\\");
    s.szImgDefault = QStringLiteral("DefFreF.jpg");
    // Thirteen columns, one for each of the thirteen cells `vFillGridRow` writes to columns 1..13.
    s.iGridCols = 13;
    s.szGridSql = QStringLiteral("SELECT * FROM ItmAppo ORDER BY iNdxVisu");
    s.cascade = SelCascade{FrmSelAeroe::cmbFam, FrmSelAeroe::cmbGam, FrmSelAeroe::cmbItem, FrmSelAeroe::cmbSpeed};
    s.iRangeList = FrmSelAeroe::cmbGam;
    // Each option names its list, the label that captions it (105..109 in the layout) and its
    // option kind. `vTakeOptions` reads `m_aOpz[1]` and `m_aOpz[4]`, which are the carrozzeria and
    // the defrost in this order.
    s.options = {
        {FrmSelAeroe::cmbScam, 105, opzScam},
        {FrmSelAeroe::cmbCarr, 106, opzCarr},
        {FrmSelAeroe::cmbAlim, 107, opzAlim},
        {FrmSelAeroe::cmbMoto, 108, opzMoto},
        {FrmSelAeroe::cmbSbri, 109, opzSbri},
    };
    // The exchanger's capacity factor.
    s.iRatedCoef = 0;
    // Captions: gaszGridCap entries 0, 1, 2, 3, 4, 5, 6, 9, 10, 11.
    s.gridCols = {
        {0, kCapLineBreak, 1000}, {1, kCapLineBreak, 1150}, {2, umThick, 1100}, {3, umPowerKw, 900},
        {4, umPercent1, 850},     {5, kUnitDt, 850},        {6, umTemp, 1100},   {9, umAirFlow0, 1400},
        {10, umArea, 1850},       {11, umLengthM, 850},
    };
    // `vFillGridRow` writes `cells[c]` to column c + 1, so `iFami` (cells[10]) lands in column 11,
    // `iGamm` in 12 and `szCod` in 13.
    s.iGridFamCol = 11;
    s.iGridGamCol = 12;
    s.iGridCodCol = 13;
    s.iTechOrient = 4;

    s.prtKind = shell::PrtKind::AeroE;
    // Each entry pairs a caption key of the printed sheet with a slot of the print record. For
    // example, "H000" takes slot 5, which `vFillPrtRec` fills with the room-temperature caption.
    s.prtLabels = {
        {"H000", 5},   {"H001", 6},   {"H002", 7},  {"H010", 136},       {"H011", 12},        {"H012", 13},
        {"H020", 17},  {"H021", 18},  {"H022", 19}, {"H030", 23},        {"H032", 25},        {"H040", 29},
        {"H042", 31},  {"H050", 35, true}, {"H051", 36, true},           {"H060", 41},        {"H061", 42},
        {"H070", 47},  {"H071", 48},  {"H080", 53}, {"H081", 54},        {"H090", 59},        {"H091", 60},
        {"H100", 65},  {"H101", 66},  {"H110", 71}, {"H111", 72},        {"H112", 73},
        {"B003", 134}, {"B004", 135, true}, {"B005", 136}, {"B006", 17}, {"B007", 138},       {"B008", 139},
        {"B013", 145}, {"B014", 146, true}, {"B015", 147}, {"B016", 148}, {"B017", 149},      {"B018", 150},
        {"F000", 307}, {"F013", 318}, {"F014", 319, true}, {"F015", 320}, {"F016", 321},      {"F017", 322},
        {"F018", 323}, {"F155", 435},
    };
    // Each line names its caption, unit and value slots. -1 means no unit, as for the refrigerant
    // (23, 25) and the minimum number of units (29, 31), whose unit slots `vFillPrtRec` never
    // fills. The six text lines are the application (35/36) and the options at 41 + 6k / 42 + 6k.
    s.fileLines = {
        {SelLine::Value, 5, 6, 7},   {SelLine::Value, 11, 12, 13}, {SelLine::Value, 17, 18, 19},
        {SelLine::Value, 23, -1, 25}, {SelLine::Value, 29, -1, 31},
        {SelLine::Text, 35, -1, 36}, {SelLine::Text, 41, -1, 42}, {SelLine::Text, 47, -1, 48},
        {SelLine::Text, 53, -1, 54}, {SelLine::Text, 59, -1, 60}, {SelLine::Text, 65, -1, 66},
        {SelLine::Value, 71, 72, 73},
    };
    // The caption slots 131..140 and unit slots 144..151 that `vFillPrtRec` fills head the file's
    // table.
    s.fileHead = {131, 132, 133, 134, 135, 136, 137, 138, 139, 140,
                  142, 143, 144, 145, 146, 147, 148, 149, 150, 151};
    // Slots 315..324 hold the current grid row's cells 1..10, and `fileWidths` gives one width for
    // each of those ten columns.
    s.fileFoot = {315, 316, 317, 318, 319, 320, 321, 322, 323, 324};
    s.fileWidths = {7, -15, 7, 7, 11, 5, 6, 8, 8, 7};
    return s;
}

// The captions of the grid columns in the print record (131 to 140) and the
// units under them (144 to 151).
constexpr int kaPrtCaps[] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 11};
// Eight units, one for each slot 144..151. They differ in places from the grid's own units, for
// example `umPercent2` and `umAirFlow` here against `umPercent1` and `umAirFlow0` in `gridCols`.
constexpr int kaPrtUnits[] = {umThick, umPowerKw, umPercent2, umTemp, umTemp, umAirFlow, umArea, umLengthM};

} // namespace

// Returns the same static table the constructor builds from, so callers see exactly the controls
// the window has.
const std::vector<CtlSpec> &FrmSelAeroe::layout()
{
    return kLayout;
}

// Controls and the grid must exist before the field bindings refer to them, and `vLoad` comes
// last, once both are in place. The humidity box is display only, and the model list stays hidden
// until Verifica is chosen.
FrmSelAeroe::FrmSelAeroe(QWidget *parent)
    : CSelWindow(aeroeSpec(), parent)
{
    setCaption(QStringLiteral("Selezione Aeroevaporatore"));
    setDesignSize(kWidth, kHeight);
    build(std::span<const CtlSpec>(kLayout));
    vAddResultGrid(120, 270, 13200, 2340, frmProd);
    Txt(txtUrCell)->setEnabled(false);
    Txt(txtUrCell)->setStyleSheet(kszLightBack);
    Cmb(cmbItem)->hide();
    Opt(0)->setChecked(true);

    vSetCustomerFields(&m_rec.szCustomer, &m_rec.szNote0, &m_rec.szNote1, &m_rec.szSfxList);
    // When a cold room was handed over, the room temperature's first bound is computed at check
    // time from that room's application range. Otherwise the lambda returns empty bounds.
    vSetFields({
        // With a cold-room result the room temperature lies in its
        // application's range.
        {txtTCell, umTemp,
         {[] {
              if (!bRoomLoadHandedOver())
                  return FieldBounds{};
              const StAppl &ap = roomAppl();
              return boundsFrom(ap.flTMin).upTo(ap.flTMax);
          },
          boundsFrom(-35).upTo(18)},
         true, &m_rec.flTCell},
        {txtDeltaT, kUnitDt, {boundsFrom(kDtMin).upTo(kDtMax)}, true, &m_rec.flDeltaT},
        {txtTEvap, umTemp, {boundsFrom(-45.1).upTo(14.81)}, true, &m_rec.flTEvap},
        {txtCapacity, umPowerKw, {boundsAbove(0)}, true, &m_rec.flCapacity},
        {txtMinUnit, kUnitCount, {boundsFrom(1).upTo(kMaxUnits)}, true, &m_rec.iMinUnit},
    });
    // `textEdited` fires only on user edits, so values the window writes into these boxes itself
    // never change which one counts as typed last.
    for (int i : {txtDeltaT, txtTEvap})
        connect(Txt(i), &QLineEdit::textEdited, this, [this, i] { m_iTypedTemp = i; });
    vLoad();
}

// A given t keeps only applications from `apFresh` to `apBlast` whose range holds it (t = 2 keeps
// one spanning 0..4). With no t all of them are listed, and no t always rebuilds the list. The
// free calculation is added without any temperature filter.
void FrmSelAeroe::vFillApplications(std::optional<double> t)
{
    ComboBox *list = Cmb(cmbAppl);
    // Equal only when the list was last built for this same temperature; a list built for no
    // temperature is rebuilt once one is given.
    if (t && t == m_flApplFor)
        return;
    m_flApplFor = t;
    // The list is hidden while it is rebuilt, and its earlier visibility is restored at the end,
    // so a list that `vInitForm` or `vOptClick` hid stays hidden.
    const bool shown = !list->isHidden();
    list->hide();
    list->clearItems();
    for (int a = apFresh; a <= apBlast; ++a) {
        const StAppl &ap = gaAppl[std::size_t(a)];
        if (!t || (ap.flTMin <= *t && *t <= ap.flTMax))
            list->addItemText(ap.szDes);
    }
    if (giFeatMask & ftFreeCalc)
        list->addItemText(gaAppl[apFree].szDes);
    // An empty list is left with no item chosen.
    if (list->listCount() > 0)
        list->setListIndex(0);
    list->setVisible(shown);
    list->update();
}

void FrmSelAeroe::vInitForm()
{
    // `bTakeRoomLoad` fills the room temperature and capacity from the last cold-room result. When
    // it does, the application list is not offered.
    vResetSelAeroe(m_rec);
    if (bTakeRoomLoad(txtTCell, false, txtCapacity)) {
        // The room's own application applies: the list is not offered.
        Cmb(cmbAppl)->hide();
        Lbl(kLblAppl)->hide();
    } else {
        vFillApplications(std::nullopt);
    }
    vSetFieldUm(txtTCell, umTemp);
    vSetFieldUm(txtDeltaT, kUnitDt);
    vSetFieldUm(txtCapacity, umPowerKw);
    vSetFieldUm(txtTEvap, umTemp);

    // The humidity is shown only for a handed-over room whose application is fresh or free.
    const bool humidity = bRoomLoadHandedOver() && (gstCell.iAppl == apFresh || gstCell.iAppl == apFree);
    if (humidity)
        vSetFieldUm(txtUrCell, umPercent);
    Txt(txtUrCell)->setVisible(humidity);
    Lbl(txtUrCell)->setVisible(humidity);
    Lbl(kLblUnit + txtUrCell)->setVisible(humidity);

    // The minimum number of units starts at 1.
    vShowField(txtMinUnit, 1, kUnitCount);

    vLoadCboSql(kCatalogue, Cmb(cmbRefrig), QStringLiteral("SELECT szDes FROM TbFre ORDER BY iNdxV"), 0);
    vLoadFamCbo(*Cmb(cmbFam), ptAeroe);
    vLoadGamCbo(*Cmb(cmbGam), ptAeroe, 0, 0);
    // The speed list holds high then low, with high (index 0) chosen, and is kept hidden.
    ComboBox *speed = Cmb(cmbSpeed);
    speed->hide();
    speed->clearItems();
    speed->addItemText(szTranslate(QString::fromUtf8(kszHighSpeed)));
    speed->addItemText(szTranslate(QString::fromUtf8(kszLowSpeed)));
    speed->setListIndex(0);

    Lbl(kLblSuffix)->clear();
    vSetGridCaptions();
    vLoadOptions();
    vShowPicture();
    vClearGrid();
}

// ------------------------------------------------------------------ mode and links

void FrmSelAeroe::vOptClick(int)
{
    // Mode 0 is Selezione. In Verifica the capacity is hidden and the minimum number of units is
    // set to 1 and locked. The model list is filled for the chosen range.
    const bool selezione = iMode() == 0;
    Cmb(cmbItem)->setVisible(!selezione);
    // The application list is offered only in Selezione and only when no cold room was handed
    // over.
    const bool appl = selezione && !bRoomLoadHandedOver();
    Lbl(kLblAppl)->setVisible(appl);
    Cmb(cmbAppl)->setVisible(appl);
    Lbl(txtCapacity)->setVisible(selezione);
    Lbl(kLblUnit + txtCapacity)->setVisible(selezione);
    Txt(txtCapacity)->setVisible(selezione);
    Txt(txtMinUnit)->setEnabled(selezione);
    if (selezione) {
        // A capacity left over from Verifica is not carried into a new selection.
        Txt(txtCapacity)->clear();
    } else {
        vShowField(txtMinUnit, 1, kUnitCount);
        vLoadModels();
    }
    // Options are reloaded in both modes.
    vLoadOptions();
}

void FrmSelAeroe::vTxtLostFocus(int i)
{
    // Only the room temperature, difference and evaporating temperature derive anything from each
    // other.
    if (i < txtTCell || i > txtTEvap)
        return;
    // A field left empty stays empty until "&Calcolo" asks for it.
    if (Txt(i)->text().trimmed().isEmpty())
        return;
    // A refused value stops here, so nothing is derived from it.
    if (iChkField(i))
        return;
    bFollowRoomTemperature(i);
}

// Example: room 2 °C with a typed difference of 8 shows an evaporating temperature of 2 − 8 = −6
// °C. With −8 typed as the evaporating temperature instead, it shows a difference of 2 − (−8) =
// 10. Returns true only when a derived value falls out of range and a field is refused. `vCalcolo`
// passes -1, which refuses the box typed last.
bool FrmSelAeroe::bFollowRoomTemperature(int left)
{
    // An emptied field (refused, or cleared by the user) is no longer the
    // one typed last: the one still shown rules.
    const int other = m_iTypedTemp == txtDeltaT ? txtTEvap : txtDeltaT;
    if (Txt(m_iTypedTemp)->text().trimmed().isEmpty() && !Txt(other)->text().trimmed().isEmpty())
        m_iTypedTemp = other;
    // Nothing follows from a room temperature not given yet.
    const std::optional<double> tCell = optAccepted(txtTCell);
    if (!tCell)
        return false;
    // With the box typed last not accepted, no temperature is derived, but the application list
    // still follows the room.
    const std::optional<double> typed = optAccepted(m_iTypedTemp);
    if (typed) {
        const bool dtTyped = m_iTypedTemp == txtDeltaT;
        const int follows = dtTyped ? txtTEvap : txtDeltaT;
        const int unit = dtTyped ? int(umTemp) : kUnitDt;
        const double value = *tCell - *typed;
        // `refusal` returns an empty string when the derived value lies within the following
        // field's range.
        const QString range = FieldTable::refusal(*field(follows), value, szFieldCaption(follows));
        if (!range.isEmpty()) {
            // "3.19 <= Delta T <= 10.1", then how it came: "Delta T = Room
            // temperature - Evaporating temperature = 12.0 °C".
            const QString how = szFieldCaption(follows) + QStringLiteral(" = ") + szFieldCaption(txtTCell)
                                + QStringLiteral(" - ") + szFieldCaption(m_iTypedTemp) + QStringLiteral(" = ")
                                + szFmtField(value, unit) + u' ' + szUnitText(umTemp);
            // Refuses the box just left when it was the room or the one typed last; otherwise,
            // including for -1, it refuses the one typed last.
            return bRefuse(left == txtTCell || left == m_iTypedTemp ? left : m_iTypedTemp, range + u'\n' + how);
        }
        vShowField(follows, value, unit);
        // The humidity always comes from the difference: the typed one, or the one just derived.
        flShowHumidity(dtTyped ? *typed : value);
    }
    // With a handed-over room the list stays hidden, so it is not refilled.
    if (!bRoomLoadHandedOver())
        vFillApplications(tCell);
    return false;
}

double FrmSelAeroe::flShowHumidity(double flDeltaT)
{
    // `flUrFromDt` turns the difference into a humidity, which is shown and handed back to
    // `vCalcolo` for the record.
    const double ur = flUrFromDt(flDeltaT);
    vShowField(txtUrCell, ur, umPercent);
    return ur;
}

// ------------------------------------------------------------------ calculation

void FrmSelAeroe::vCalcolo()
{
    // The record starts from its reset values on every Calcolo, so nothing from an earlier run
    // survives a refusal.
    vResetSelAeroe(m_rec);
    m_szApplPrt.clear();
    // The result the record described goes with it: a Calcolo refused from
    // here on leaves nothing to print, write or add to the cart.
    vClearGrid();
    // What follows from the room temperature follows first (the field the
    // user was in has been left as the button acted), so the temperatures
    // rated are the ones shown. Each check stores its field in the record.
    if (bFollowRoomTemperature(-1))
        return;
    // Each check stores its value in `m_rec`, so `m_rec.flDeltaT` below is the checked difference.
    for (int i : {txtTCell, txtDeltaT, txtTEvap})
        if (iChkField(i))
            return;
    m_rec.flUrCell = flShowHumidity(m_rec.flDeltaT);
    if (iMode() == 0) {
        m_rec.iCalcMode = 0;
    } else {
        // In Verifica the capacity box is hidden; writing 1 lets its check pass, and the record
        // gets 1 kW.
        vShowField(txtCapacity, 1, umPowerKw);
        m_rec.iCalcMode = 1;
    }
    if (iChkField(txtCapacity))
        return;
    // The field is in kW, the record in W.
    m_rec.flCapacity *= 1000;
    if (iChkField(txtMinUnit))
        return;

    m_rec.szRefrig = Cmb(cmbRefrig)->text().trimmed();
    // 6 stays when the list text matches no entry from `apFresh` to `apFree`. When names repeat,
    // the last match wins.
    m_rec.iAppl = 6;
    const QString appl = Cmb(cmbAppl)->text().trimmed();
    for (int a = apFresh; a <= apFree; ++a)
        if (!appl.isEmpty() && gaAppl[std::size_t(a)].szDes.trimmed() == appl)
            m_rec.iAppl = int16(a);
    // The list when this Calcolo offered it, else the cold room's application.
    m_szApplPrt = !Cmb(cmbAppl)->isHidden()
                      ? appl
                      : roomAppl().szDes;
    vParseFamCbo(*Cmb(cmbFam), ptAeroe, m_stFam);
    vParseGamCbo(*Cmb(cmbGam), ptAeroe, m_stGam);
    m_rec.iFami = m_stFam.iFami;
    m_rec.iGamm = m_stGam.iGamm;
    // `chosen` is filled only in Verifica; Selezione passes only the record.
    StItem chosen;
    if (m_rec.iCalcMode == 1) {
        vParseItemCbo(*Cmb(cmbItem), chosen);
        m_rec.szCod = chosen.szCod;
    }
    m_rec.iSpeed = iVelVent(*Cmb(cmbSpeed));
    m_rec.szSfxList = Lbl(kLblSuffix)->text();

    // The chain stops at the first failure: an exchanger refused, the scratch table not cleared,
    // or another option refused.
    if (bReadExchanger() || !bScratchStep(vClearItmAppo) || bReadOtherOptions())
        return;

    // The wait cursor lasts until this method returns.
    WaitCursor wait(this);
    vTakeOptions();

    bool found = false;
    // A failed scratch step returns with the grid already cleared.
    if (!bScratchStep([&] { found = m_rec.iCalcMode == 1 ? bVerifica(m_rec, chosen) : bSelezione(m_rec); }))
        return;
    if (found) {
        vLoadGrid();
    } else if (m_rec.iCalcMode == 1) {
        // A Verifica finds nothing to rate: the refrigerant's coefficients
        // or the chosen model are missing from the catalogue.
        StFre fre;
        fre.szDes = m_rec.szRefrig;
        vListNothing(iLoadFre(fre) ? szModelMissing(chosen.szCod) : szTranslate(QStringLiteral("Refrigerante NON trovato")));
    } else {
        vListNothing();
    }
}

// The first cell is the unit count with a "* " marker when the row's `flLimTem` is above the room
// temperature. `vFillPrtRec` turns that marker into a footnote.
void FrmSelAeroe::vFillGridRow(const CRecordset &rs, int row)
{
    StItem it;
    vReadItem(it, rs, ptRated);
    const double limTem = flVar(rs.Value(QStringLiteral("flLimTem")));
    const QString marker = limTem > m_rec.flTCell ? QStringLiteral("* ") : QStringLiteral("  ");
    const int u = it.iNumUnit;
    // Capacity, airflow and area are scaled by the number of units. Example: 2 units at 3500 W
    // each give 2 × 3500 / 1000 = 7 kW. The evaporating temperature is the room minus the row's
    // real difference: 2 − 7.5 = −5.5 °C.
    const QVariant cells[] = {
        marker + QString::number(u) + QStringLiteral(" x"),
        it.szCod,
        szFmtUnitOrText(it.szPasAle, it.flPasAle, umThick),
        szFmtUnit(u * it.flResaPu / 1000, umPowerKw),
        szFmtUnit(it.flMargin, umPercent1),
        szFmtUnitDt(it.flDtReal),
        szFmtUnit(m_rec.flTCell - it.flDtReal, umTemp),
        szFmtUnit(u * it.flPorAri, umAirFlow0),
        szFmtUnit(u * it.flSupUni, umArea),
        szFmtUnit(it.flFrecci, umLengthM),
        it.iFami,
        it.iGamm,
        it.szCod,
    };
    for (int c = 0; c < int(std::size(cells)); ++c)
        xaGrid.setValue(row, c + 1, cells[c]);
}

// ------------------------------------------------------------------ print record

void FrmSelAeroe::vFillPrtRec(shell::StPrt &rec)
{
    // The slots filled here are the ones `prtLabels` and `fileLines` in `aeroeSpec` name.
    const QString temp = szUnitText(umTemp);
    rec[5] = Lbl(txtTCell)->text();
    rec[6] = temp;
    rec[7] = szFmtUnit(m_rec.flTCell, umTemp);
    // Only a room above 0 °C prints its humidity, in the form "2.0 / 85".
    if (m_rec.flTCell > 0) {
        rec[5] += QStringLiteral(" / ") + Lbl(txtUrCell)->text();
        rec[7] += QStringLiteral(" / ") + szFmtUnit(m_rec.flUrCell, umPercent);
    }
    rec[11] = szTranslate(QStringLiteral("Dt(T cella - T evaporazione)"));
    rec[12] = temp;
    rec[13] = szFmtUnitDt(m_rec.flDeltaT);
    rec[17] = Lbl(txtTEvap)->text();
    rec[18] = temp;
    rec[19] = szFmtUnit(m_rec.flTEvap, umTemp);
    rec[23] = szTranslate(QStringLiteral("Refrigerante"));
    rec[25] = m_rec.szRefrig.trimmed();
    rec[29] = Lbl(txtMinUnit)->text();
    rec[31] = QString::number(m_rec.iMinUnit);
    rec[35] = szTranslate(QStringLiteral("Applicazione"));
    rec[36] = m_szApplPrt;
    const QString *options[] = {&m_rec.szDesScam, &m_rec.szDesCarr, &m_rec.szDesAlim, &m_rec.szDesMoto,
                                &m_rec.szDesSbri};
    // For k = 0..4 the captions of labels 105..109 go to slots 41, 47, 53, 59 and 65, and the
    // option descriptions go to the slot after each.
    for (int k = 0; k < 5; ++k) {
        rec[41 + 6 * k] = Lbl(105 + k)->text();
        rec[42 + 6 * k] = *options[k];
    }
    // The capacity is printed only for Selezione, converted back from the record's W to kW.
    if (m_rec.iCalcMode == 0) {
        rec[71] = Lbl(txtCapacity)->text();
        rec[72] = szUnitText(umPowerKw);
        rec[73] = szFmtUnit(m_rec.flCapacity / 1000, umPowerKw);
    }
    for (int k = 0; k < 10; ++k)
        rec[131 + k] = gaszGridCap.at(std::size_t(kaPrtCaps[k]));
    for (int k = 0; k < 8; ++k)
        rec[144 + k] = szUnitText(kaPrtUnits[k]);
    // Joins caption 17 with grid cells 1 and 2 (unit count and code) of the current row and the
    // option suffixes.
    rec[307] = gaszGridCap[17] + QStringLiteral(":  ") + szCurCell(1) + QStringLiteral("   ") + szCurCell(2)
               + QLatin1Char(' ') + m_rec.szSfxList;
    for (int k = 0; k < 10; ++k)
        rec[315 + k] = szCurCell(k + 1);
    // The footnote appears only when the printed row carries the "* " marker that `vFillGridRow`
    // sets.
    if (rec[315].startsWith(QLatin1Char('*')))
        rec[435] = szTranslate(QStringLiteral("*  Passo alette non consigliato"));
}

// After the common options, only carrozzeria (`m_aOpz[1]`) and defrost (`m_aOpz[4]`) are stored
// with their bits and descriptions in the record.
void FrmSelAeroe::vTakeOptions()
{
    vTakeCommonOptions(m_rec, true);
    vTakeOption(m_aOpz[1], m_rec.iBitCarr, m_rec.szDesCarr);
    vTakeOption(m_aOpz[4], m_rec.iBitSbri, m_rec.szDesSbri);
}

std::pair<QString, QString> FrmSelAeroe::techSheetTexts() const
{
    // The tech sheet gets the defrost option's description and suffix.
    return {m_aOpz[4].szDes, m_aOpz[4].szSfx};
}
