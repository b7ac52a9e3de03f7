#include "coldroom/FrmDefCellCons.h"

#include "catalogue/Materials.h"
#include "catalogue/Products.h"
#include "catalogue/Records.h"
#include "coldroom/CellFields.h"
#include "coldroom/FieldIo.h"
#include "coldroom/FrmDefMat.h"
#include "coldroom/HumidityGuide.h"
#include "coldroom/LoadModel.h"
#include "coldroom/LoadSheets.h"
#include "foundation/ControlHelpers.h"
#include "foundation/Dictionary.h"
#include "foundation/FieldChecks.h"
#include "foundation/KeyFilter.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "platform/DataGrid.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "shell/DialogResult.h"
#include "shell/StaticTables.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

#include <vector>

namespace coldroom {

namespace {

using F = FrmDefCellCons;

constexpr int kClientWidth = kTwoColumnsWidth;
constexpr int kClientHeight = 6660;

// A field's caption, unit index (-1: none, free text) and place: the frame
// that holds it (-1: the window) and the left edge and top of its row.
struct FieldPlace
{
    const char *caption;
    int unit;
    int frame, left, top;
};
constexpr int kLeft = 120;
constexpr int kRightFrame = kRightColumn;
constexpr int kRight = kRightFrame + 120;
constexpr int kStep = 360;
constexpr FieldPlace kaFields[F::kFieldCount] = {
    {"Temperatura cella", umTemp, -1, kLeft, 2460},
    {"Umidita' relativa cella", umPercent, -1, kLeft, 2460 + kStep},
    {"Temperatura di carico", umTemp, -1, kLeft, 2460 + 2 * kStep},
    {"Ore a disposizione per il raffreddamento", umHours, -1, kLeft, 2460 + 3 * kStep},
    {"Densità di carico", umDensity, -1, kLeft, 2460 + 4 * kStep},
    {"Capienza cella", umMass, -1, kLeft, 2460 + 5 * kStep},
    {"Carico giornaliero", umMass, -1, kLeft, 2460 + 6 * kStep},
    {"Carico giornaliero di acqua", umMass, -1, kLeft, 2460 + 7 * kStep},
    {"Temperatura introduzione acqua", umTemp, -1, kLeft, 2460 + 8 * kStep},
    {"Numero persone in cella", -1, -1, kRight, 60},
    {"Ore di permanenza", umHours, -1, kRight, 60 + kStep},
    {"Illuminazione", umLightPow, -1, kRight, 60 + 2 * kStep},
    {"Altro carico per ora", umPower, -1, kRight, 60 + 3 * kStep},
    {"Incidenza imballo in percentuale", umPercent, 1, kLeft, 2430},
    {"Prodotto immesso giornalmente", umMass, 1, kLeft, 2430 + kStep},
    {"Imballo immesso giornalmente", umMass, 1, kLeft, 2430 + 2 * kStep},
    {"Ore funzionamento compressore", -1, 2, kLeft, 270},
};

// The product frame, also where the humidity picture shows.
constexpr int kProLeft = 120, kProTop = 60, kProWidth = kFrameWidth, kProHeight = 2280;

// The packaging frame's list.
constexpr int kGridLeft = 120, kGridTop = 270, kGridWidth = kRowWidth, kGridHeight = 1680;

// A rule whose message is a translated text.
FieldRule ruleText(std::function<bool(double)> refuses, const char *text)
{
    return {std::move(refuses), [text](const QString &) { return szTranslate(QString::fromUtf8(text)); }};
}

bool bFreshRoom()
{
    return gstCell.iAppl == apFresh;
}

bool bFrozenRoom()
{
    return gstCell.iAppl == apFrozen || gstCell.iAppl == apLong;
}

const StAppl &roomAppl()
{
    return gaAppl[std::size_t(gstCell.iAppl)];
}

// The rows of the typed fields. Hours and persons are the same in both unit
// systems: read as typed and left as typed. The capacity, the net product
// and the packaging per day are the window's own results, not checked.
// Persons, their hours, other loads and packaging a room may not have: an
// empty field is none of them.
std::vector<FieldRow> fieldRows()
{
    // A daily quantity the room holds.
    const auto daily = [](int index, double &target) {
        return FieldRow{index, umMass, {[] { return boundsAbove(0).upTo(gstCell.flCapacity); }}, true, &target};
    };
    // Hours of a day, none excluded or included.
    constexpr FieldBounds someHours = boundsAbove(0).upTo(24);
    return {
        {F::txTCell, umTemp, {[] { return boundsFrom(roomAppl().flTMin).upTo(roomAppl().flTMax); }}, true,
         &gstCell.flTCell,
         {ruleText([](double v) { return bFreshRoom() && v <= gstPro.flTConge; }, "T Cella > T Congelamento"),
          ruleText([](double v) { return bFrozenRoom() && v > gstPro.flTConge; }, "T Cella <= T Congelamento")}},
        shownRow({F::txUrCell, umPercent, {boundsAbove(66).upTo(99)}, true, &gstCell.flUrCell}),
        {F::txTLoad, umTemp, {}, true, &gstCell.flTLoad,
         {ruleText([](double v) { return gstCell.flTCell > v; }, "T Carico >= T Cella"),
          ruleText([](double v) { return bFreshRoom() && v <= gstPro.flTConge; }, "T Carico > T Congelamento"),
          // Frozen goods arrive frozen: below the freezing point.
          ruleText([](double v) { return bFrozenRoom() && v >= gstPro.flTConge; }, "T Carico < T Congelamento")}},
        {F::txHours, kUnitPlain, {someHours}, false, &gstCell.flHours},
        {F::txDensity, umDensity, {boundsAbove(0).below(600)}, true, &gstCell.flDensity},
        daily(F::txProdDay, gstCell.flProdDay),
        daily(F::txWaterDay, gstCell.flWaterDay),
        {F::txTWater, umTemp, {boundsAbove(0).below(99)}, true, &gstCell.flTWater},
        // A count the record's integer cannot hold is refused, not cut.
        optionalRow({F::txPersons, kUnitCount, {boundsFrom(0).upTo(kMaxPersons)}, false, &gstCell.iPersons}),
        optionalRow({F::txHoursStay, kUnitPlain, {boundsFrom(0).upTo(24)}, false, &gstCell.flHoursStay}),
        {F::txLight, umLightPow, {boundsAbove(0)}, true, &gstCell.flLightWm2},
        optionalRow({F::txOtherLoad, umPower, {boundsFrom(0)}, true, &gstCell.flOtherLoad}),
        // A whole percentage: the value rounded is the one kept, and checked.
        optionalRow({F::txPackPct, umPercent, {boundsFrom(0).upTo(99)}, true, &gstCell.iPackPct}),
        {F::txCompHours, kUnitPlain, {someHours}, false, &gstCell.flCompHours},
    };
}

std::vector<CtlSpec> layoutTable()
{
    std::vector<CtlSpec> t = {
        {Ctl::Frame, 0, kProLeft, kProTop, kProWidth, kProHeight, "Prodotto:"},
        {Ctl::Frame, 1, kRightFrame, 1560, kFrameWidth, 3600, "Imballaggio"},
        {Ctl::Frame, 2, kRightFrame, 5280, kFrameWidth, 660, "Compressore"},
        {Ctl::CommandButton, F::cmdNewImb, 120, 2010, 2100, 345, "Nuovo imballo", 1},
    };
    vAddProRows(t, 0, F::lblProCaption, F::lblProValue, F::lblProUnit);
    for (int i = 0; i < F::kFieldCount; ++i) {
        const FieldPlace &r = kaFields[i];
        vAddFieldRow(t, i, r.caption, r.frame, r.left, r.top, r.unit < 0 ? 20 : 0, i == F::txCapacity);
    }
    t.push_back({Ctl::Image, 0, kProLeft, kProTop, kProWidth, kProHeight, ""});
    t.push_back({Ctl::CommandButton, cmdExit, kClientWidth - 3420, 6120, 1560, 375, "&Uscita"});
    t.push_back({Ctl::CommandButton, cmdOk, kClientWidth - 1680, 6120, 1560, 375, "&Ok"});
    return t;
}

} // namespace

FrmDefCellCons::FrmDefCellCons(QWidget *parent)
    : CShellDialog(parent, tiDefCons)
{
    setObjectName(QStringLiteral("FrmDefCellCons"));
    setCaption(QStringLiteral("Umidita' relativa"));
    setDesignSize(kClientWidth, kClientHeight);
    const std::vector<CtlSpec> table = layoutTable();
    build(table);
    TG = addGrid(kGridLeft, kGridTop, kGridWidth, kGridHeight, 1);
    TG->setObjectName(QStringLiteral("TG"));
    TG->addColumn(QStringLiteral("Descrizione"));
    TG->addColumn(QString());
    TG->setColumnWidthTw(0, 4860);
    TG->setColumnWidthTw(1, 1320);
    TG->view()->verticalHeader()->setDefaultSectionSize(twipsToPx(285));
    for (int i : {txCapacity, txProdNet, txPackDay})
        Txt(i)->setEnabled(false);
    vFixedDialog();
    vAttachKeyFilter(*this);

    m_fields = FieldTable(fieldRows());

    on(FormEvent::TxtGotFocus, [this](int i) {
        vSelAllText(Txt(i));
        if (i == txUrCell)
            Img(0)->show();
    });
    on(FormEvent::TxtLostFocus, [this](int i) { vLostFocus(i); });
    connect(TG, &DataGrid::currentRowChanged, this, guardedSlot([this] { vShowImbFld(); }));

    // Load.
    vTranslateForm(*this);
    goImb().vLoadImbGrd(*TG, m_xaImb, 0);
    Frm(0)->setTitle(Frm(0)->title().trimmed() + QLatin1Char(' ') + goPro().szGetDesPro());
    vInitFldCons();
    // A restored room shows the last calculation's figures, a new one the
    // defaults.
    if (gstCellLast.iReloaded != 0)
        vReloadCons();
    else
        vShowDefaultsCons();
    vShowProCons();
    vShowImbFld();
    vAppendApplToMainCaption(gstCell.iAppl);
}

void FrmDefCellCons::vInitFldCons()
{
    vSetProUnits(*this, lblProUnit);
    Img(0)->setPicture(pixHumidityGuide(Img(0)->size()));
    Img(0)->hide();
    const bool humid = gstCell.iAppl == apFresh || gstCell.iAppl == apFree;
    vShowFieldRow(*this, txUrCell, humid);
    for (int i = 0; i < kFieldCount; ++i)
        if (kaFields[i].unit >= 0)
            vSetUmLblTxt(Lbl(60 + i), kaFields[i].unit, Txt(i));
        else
            Lbl(60 + i)->clear();
    // Numbers without a unit: a count of persons (room for a typed decimal,
    // which its check refuses) and hours.
    Txt(txPersons)->setTag(QStringLiteral("#####"));
    Txt(txPersons)->setMaxLen(7);
    vSetUmTxt(Txt(txCompHours), umHours);
    const bool water = bWaterProduct();
    vShowFieldRow(*this, txWaterDay, water);
    vShowFieldRow(*this, txTWater, water);
    TG->setColumnCaption(0, 1, QLatin1Char('[') + gaUnits[umSpecHeat].szUm.trimmed() + QLatin1Char(']'));
}

void FrmDefCellCons::vShowDefaultsCons()
{
    // The application's density with the capacity it gives, a tenth of it
    // as the daily load, 10 W/m2 of lighting.
    gstCell.flDensity = gaAppl[std::size_t(gstCell.iAppl)].flDens;
    vFieldOut(Txt(txDensity), gstCell.flDensity, umDensity);
    vCalcCapienza(gstCell);
    vFieldOut(Txt(txCapacity), gstCell.flCapacity, umMass);
    vFieldOut(Txt(txProdDay), gstCell.flCapacity / 10, umMass);
    gstCell.flLightWm2 = 10;
    vFieldOut(Txt(txLight), gstCell.flLightWm2, umLightPow);
}

void FrmDefCellCons::vShowProCons()
{
    vShowProValues(*this, gstPro, lblProValue);
}

bool FrmDefCellCons::bWaterProduct() const
{
    return gstPro.iFlag0 == 1;
}

bool FrmDefCellCons::bPackChosen() const
{
    return TG->currentRow() > 0; // row 0: no packaging
}

void FrmDefCellCons::vShowImbFld()
{
    const bool shown = bPackChosen();
    for (int i : {txPackPct, txPackDay, txProdNet})
        vShowFieldRow(*this, i, shown);
}

void FrmDefCellCons::vLostFocus(int i)
{
    vShowInDisplayForm(m_fields.row(i), *Txt(i));
    switch (i) {
    case txUrCell:
        Img(0)->hide();
        break;
    case txDensity:
        // A field left empty stays empty until "&Ok" asks for it.
        if (!Txt(txDensity)->text().trimmed().isEmpty() && !iChkFldCons(txDensity)) {
            vCalcCapienza(gstCell);
            vFieldOut(Txt(txCapacity), gstCell.flCapacity, umMass);
            vFieldOut(Txt(txProdDay), gstCell.flCapacity / 10, umMass);
            vFollowPack();
        }
        break;
    case txPackPct:
        if (!Txt(txProdDay)->text().trimmed().isEmpty() && !iChkFldCons(txPackPct) && !iChkFldCons(txProdDay))
            vCalcPack();
        break;
    case txProdDay:
        vFollowPack();
        break;
    default:
        break;
    }
}

void FrmDefCellCons::vFollowPack()
{
    // The packaging and the net product shown follow the daily load as they
    // follow the share; a daily load or a share its check would refuse is
    // left to "&Ok", which says so.
    const auto accepted = [this](int i) { return FieldTable::peek(*m_fields.row(i), *Txt(i)).refusal.isEmpty(); };
    if (accepted(txPackPct) && accepted(txProdDay) && !iChkFldCons(txPackPct) && !iChkFldCons(txProdDay))
        vCalcPack();
}

void FrmDefCellCons::vCalcPack()
{
    // The packaging fields show what the share gives; the room takes it only
    // while a packaging is chosen: with none the whole daily load is product.
    const double pack = gstCell.iPackPct * gstCell.flProdDay / 100.0;
    vFieldOut(Txt(txPackDay), pack, umMass);
    vFieldOut(Txt(txProdNet), gstCell.flProdDay - pack, umMass);
    gstCell.flPackDay = bPackChosen() ? pack : 0.0;
    gstCell.flProdNet = gstCell.flProdDay - gstCell.flPackDay;
}

void FrmDefCellCons::vCmdClick(int i)
{
    switch (i) {
    case cmdNewImb: {
        FrmDefImb dlg(this);
        vShowChild(dlg);
        // The list stands on the new material, which the editor made the
        // current one: the calculation then takes it.
        if (giLastCmd == cmdOk)
            goImb().vLoadImbGrd(*TG, m_xaImb, goImb().iGetPtr());
        break;
    }
    case cmdOk:
        if (!iOkCons()) {
            giLastCmd = cmdOk;
            accept();
        }
        break;
    default:
        close();
        break;
    }
}

bool FrmDefCellCons::iChkFldCons(int k)
{
    if (k >= kProCopyFirst)
        return bCopyProValue(gstCell, gstPro, k);
    return bChkTableField(*this, m_fields, k);
}

bool FrmDefCellCons::iOkCons()
{
    for (int k = kProCopyFirst; k <= kProCopyLast; ++k)
        iChkFldCons(k);
    if (iChkFldCons(txTCell))
        return true;
    if (iChkFldCons(txUrCell))
        return true;
    for (int k : {txTLoad, txHours, txDensity})
        if (iChkFldCons(k))
            return true;
    vCalcCapienza(gstCell);
    vFieldOut(Txt(txCapacity), gstCell.flCapacity, umMass);
    if (iChkFldCons(txProdDay))
        return true;
    if (bWaterProduct())
        for (int k : {txWaterDay, txTWater})
            if (iChkFldCons(k))
                return true;
    for (int k : {txPersons, txHoursStay, txLight, txOtherLoad})
        if (iChkFldCons(k))
            return true;
    gstCell.lImbBook = TG->currentRow();
    // The share is asked only while a packaging is chosen (its field shown).
    if (bPackChosen() && iChkFldCons(txPackPct))
        return true;
    vCalcPack();
    if (iChkFldCons(txCompHours))
        return true;

    // The packaging's specific heat as the catalogue holds it (metric).
    const int row = TG->currentRow();
    const double cpPack = row >= 0 && row < goImb().count() ? goImb().entry(row).flCondut : 0.0;
    vCalcLoadsCons(gstCell, gstPro, cpPack);
    gstCell.iCalculated = -1;

    vAskCusCell(this, gstCell);
    WaitCursor wait(this);
    StConsSheetInfo info;
    info.bPackShown = !Txt(txPackDay)->isHidden();
    if (row >= 0)
        info.szPackDes = m_xaImb.value(row, 1).toString();
    shell::StPrt rec;
    vBuildConsSheet(rec, gstCell, gstPro, info);
    // The last calculation holds this one's totals.
    vCopyCell(gstCell, gstCellLast);
    vShowCellSheet(shell::PrtKind::CelCons, rec, gstCell, this);
    return false;
}

void FrmDefCellCons::vReloadCons()
{
    TG->setCurrentRow(gstCell.lImbBook);
    TG->refresh();
    vFieldOut(Txt(txTCell), gstCell.flTCell, umTemp);
    vFieldOut(Txt(txUrCell), gstCell.flUrCell, umPercent);
    vFieldOut(Txt(txTLoad), gstCell.flTLoad, umTemp);
    vFieldOut(Txt(txDensity), gstCell.flDensity, umDensity);
    // The capacity of the restored density.
    vCalcCapienza(gstCell);
    vFieldOut(Txt(txCapacity), gstCell.flCapacity, umMass);
    vFieldOut(Txt(txProdDay), gstCell.flProdDay, umMass);
    vFieldOut(Txt(txWaterDay), gstCell.flWaterDay, umMass);
    vFieldOut(Txt(txTWater), gstCell.flTWater, umTemp);
    vFieldOut(Txt(txLight), gstCell.flLightWm2, umLightPow);
    vFieldOut(Txt(txOtherLoad), gstCell.flOtherLoad, umPower);
    vFieldOut(Txt(txPackPct), gstCell.iPackPct, umPercent);
    vFieldOut(Txt(txHours), gstCell.flHours, kUnitPlain);
    vFieldOut(Txt(txPersons), gstCell.iPersons, kUnitCount);
    vFieldOut(Txt(txHoursStay), gstCell.flHoursStay, kUnitPlain);
    vFieldOut(Txt(txCompHours), gstCell.flCompHours, kUnitPlain);
    vCalcPack();
}

} // namespace coldroom
