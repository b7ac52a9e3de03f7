#include "coldroom/FrmDefCellCong.h"

#include "catalogue/Products.h"
#include "catalogue/Records.h"
#include "coldroom/CellFields.h"
#include "coldroom/FieldIo.h"
#include "coldroom/FreezeTime.h"
#include "coldroom/LoadModel.h"
#include "coldroom/LoadSheets.h"
#include "foundation/ControlHelpers.h"
#include "foundation/Dictionary.h"
#include "foundation/FieldChecks.h"
#include "foundation/KeyFilter.h"
#include "foundation/StdMessages.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "platform/WaitCursor.h"
#include "shell/DialogResult.h"
#include "shell/FrmDefTrn.h"
#include "shell/StaticTables.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace coldroom {

namespace {

using F = FrmDefCellCong;

constexpr int kClientWidth = kTwoColumnsWidth;
constexpr int kClientHeight = 5940;
constexpr int kRightFrame = kRightColumn;

// A field's caption, unit index, frame and row top in its frame.
struct FieldPlace
{
    const char *caption;
    int unit;
    int frame, top;
};
constexpr FieldPlace kaFields[F::kFieldCount] = {
    {"Temperatura cella", umTemp, F::frCella, 270},
    {"Temperatura di carico", umTemp, F::frCella, 600},
    {"Temperatura finale al centro del prodotto", umTemp, F::frCella, 930},
    {"Carico per turno", umMass, F::frCella, 1260},
    {"Altro carico termico", umPower, F::frCella, 1590},
    {"Durata del turno", umHours, F::frTurno, 270},
    {"Altezza / Diametro", umThick, F::frShape, 660},
    {"Lunghezza", umThick, F::frShape, 990},
    {"Profondità", umThick, F::frShape, 1320},
    {"Velocita'", umSpeed, F::frAirFlow, 660},
    {"Conducibilita' del prodotto congelato", umConduct, F::frProps, 270},
    {"Peso specifico", umSpecWeight, F::frProps, 600},
};

// The record's shape codes by option, and the options by code.
constexpr int kaShapeOpt[] = {F::opPiastra, F::opSfera, F::opCilindro}; // codes 1, 2, 3

// The record's value of field i.
double &recordField(StCell &cell, int i)
{
    switch (i) {
    case F::txTCell: return cell.flTCell;
    case F::txTLoad: return cell.flTLoad;
    case F::txTCoreFin: return cell.flTCoreFin;
    case F::txProdDay: return cell.flProdDay;
    case F::txOtherLoad: return cell.flOtherLoad;
    case F::txHours: return cell.flHours;
    case F::txAirVel: return cell.flAirVel;
    case F::txCondFrozen: return cell.flCondFrozen;
    case F::txSpecWeight: return cell.flSpecWeight;
    default: return cell.aflShapeDim.at(std::size_t(i - F::txDim0));
    }
}

bool bBlastRoom()
{
    return gstCell.iAppl == apBlast;
}

// The application whose temperatures bound the room's.
const StAppl &roomAppl()
{
    return gaAppl[std::size_t(bBlastRoom() ? apBlast : apFreezing)];
}

// The room temperature's bounds: in a blast room not below the freezing
// point, else below it.
std::pair<double, double> tCellBounds()
{
    const StAppl &appl = roomAppl();
    if (bBlastRoom())
        return {std::max(appl.flTMin, gstPro.flTConge), appl.flTMax};
    return {appl.flTMin, gstPro.flTConge};
}

// The unit field i is read and shown in. Hours are the same in both unit
// systems: the shift is read as typed and shown with its field's two
// decimals, as the estimate writes it.
int unitOf(int i)
{
    return kaFields[i].unit;
}

// The range of field i.
std::vector<FieldRange> boundsOf(int i)
{
    switch (i) {
    case F::txTCell:
        // A freezing room's air lies below the freezing point.
        return {[] {
            const auto [low, high] = tCellBounds();
            return bBlastRoom() ? boundsFrom(low).upTo(high) : boundsFrom(low).below(high);
        }};
    case F::txTLoad:
    case F::txTCoreFin:
        return {}; // against other temperatures: the field's rules
    case F::txProdDay:
    case F::txOtherLoad:
    case F::txHours:
        return {boundsFrom(0)};
    default: // dimensions, air velocity, conductivity, specific weight
        return {boundsAbove(0)};
    }
}

// The rules of field i.
std::vector<FieldRule> rulesOf(int i)
{
    switch (i) {
    case F::txTLoad:
        return {{[](double v) { return v < gstPro.flTConge; },
                 [](const QString &) { return szTranslate(QStringLiteral("T Carico >= T Congelamento")); }}};
    case F::txTCoreFin:
        // From the room temperature to, in a blast room, the application's
        // top, else the freezing point.
        return {{[](double v) {
                     if (v < gstCell.flTCell)
                         return true;
                     if (bBlastRoom())
                         return !bInBounds(v, boundsUpTo(roomAppl().flTMax), umTemp);
                     return v > gstPro.flTConge;
                 },
                 [](const QString &) {
                     if (bBlastRoom())
                         return szTranslate(QStringLiteral("T Cella <= T Finale <=")) + QLatin1Char(' ')
                                + szBoundText(roomAppl().flTMax, umTemp, true);
                     return szTranslate(QStringLiteral("T Cella <= T Finale <= T Congelamento"));
                 }}};
    default:
        return {};
    }
}

std::vector<CtlSpec> layoutTable()
{
    std::vector<CtlSpec> t = {
        {Ctl::Frame, F::frProduct, 120, 60, kFrameWidth, 2280, "Prodotto:"},
        {Ctl::Frame, F::frCella, 120, 2460, kFrameWidth, 1980, "Cella"},
        {Ctl::Frame, F::frTurno, 120, 4560, kFrameWidth, 660, "Turno"},
        {Ctl::Frame, F::frShape, kRightFrame, 60, kFrameWidth, 1740, "Forma e dimensioni"},
        {Ctl::OptionButton, F::opSfera, 120, 270, 1740, 285, "Sfera", F::frShape},
        {Ctl::OptionButton, F::opCilindro, 1980, 270, 1740, 285, "Cilindro", F::frShape},
        {Ctl::OptionButton, F::opPiastra, 3840, 270, 1740, 285, "Piastra", F::frShape},
        {Ctl::Frame, F::frAirFlow, kRightFrame, 1920, kFrameWidth, 1080, "Flusso d'aria"},
        {Ctl::OptionButton, F::opOneDir, 120, 270, 2640, 285, "Unidirezionale", F::frAirFlow},
        {Ctl::OptionButton, F::opMultiDir, 2880, 270, 2640, 285, "Pluridirezionale", F::frAirFlow},
        {Ctl::Frame, F::frProps, kRightFrame, 3120, kFrameWidth, 1020, "Prodotto"},
    };
    vAddProRows(t, F::frProduct, F::lblProCaption, F::lblProValue, F::lblProUnit);
    for (int i = 0; i < F::kFieldCount; ++i)
        vAddFieldRow(t, i, kaFields[i].caption, kaFields[i].frame, 120, kaFields[i].top, 0);
    const std::vector<CtlSpec> rest = {
        {Ctl::CommandButton, F::cmdTurno, 120, 5400, 3720, 375, "Calcolo approssimato del turno"},
        {Ctl::CommandButton, F::cmdCalcola, 3960, 5400, 1560, 375, "Calcola"},
        {Ctl::CommandButton, cmdExit, kClientWidth - 3420, 5400, 1560, 375, "&Uscita"},
        {Ctl::CommandButton, cmdOk, kClientWidth - 1680, 5400, 1560, 375, "&Ok"},
    };
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
}

} // namespace

FrmDefCellCong::FrmDefCellCong(QWidget *parent)
    : CShellDialog(parent, tiDefCong)
{
    setObjectName(QStringLiteral("FrmDefCellCong"));
    setCaption(QStringLiteral("Definizione della cella di congelamento"));
    setDesignSize(kClientWidth, kClientHeight);
    const std::vector<CtlSpec> table = layoutTable();
    build(table);
    vFixedDialog();
    vAttachKeyFilter(*this);

    std::vector<FieldRow> rows;
    for (int i = 0; i < kFieldCount; ++i) {
        FieldRow row{i, unitOf(i), boundsOf(i), true, &recordField(gstCell, i), rulesOf(i)};
        // A room may have no other load: an empty field is none.
        row.bOptional = i == txOtherLoad;
        rows.push_back(std::move(row));
    }
    m_fields = FieldTable(std::move(rows));

    on(FormEvent::TxtGotFocus, [this](int i) { vSelAllText(Txt(i)); });
    on(FormEvent::TxtLostFocus, [this](int i) { vShowInDisplayForm(m_fields.row(i), *Txt(i)); });
    on(FormEvent::OptClick, [this](int i) { vShapeClick(i); });

    // Load.
    if (bBlast())
        Lbl(txCondFrozen)->setText(QStringLiteral("Conducibilità del prodotto"));
    vTranslateForm(*this);
    Cmd(cmdCalcola)->hide();
    Cmd(cmdTurno)->setVisible(!bBlast());
    for (int f : {frShape, frAirFlow, frProps})
        Frm(f)->hide();
    Frm(frProduct)->setTitle(Frm(frProduct)->title().trimmed() + QLatin1Char(' ') + goPro().szGetDesPro());
    vInitFldCong();
    vShowProCong();
    if (gstCellLast.iReloaded == -1)
        vReloadCong();
    vAppendApplToMainCaption(gstCell.iAppl);
}

bool FrmDefCellCong::bBlast() const
{
    return bBlastRoom();
}

bool FrmDefCellCong::bEstimateShown() const
{
    return !Frm(frShape)->isHidden();
}

void FrmDefCellCong::vShowEstimate(bool shown)
{
    for (int f : {frShape, frAirFlow, frProps})
        Frm(f)->setVisible(shown);
    Cmd(cmdCalcola)->setVisible(shown);
}

void FrmDefCellCong::vInitFldCong()
{
    vSetProUnits(*this, lblProUnit);
    for (int i = 0; i < kFieldCount; ++i)
        vSetUmLblTxt(Lbl(60 + i), kaFields[i].unit, Txt(i));
    Opt(opPiastra)->setChecked(true);
    Opt(opOneDir)->setChecked(true);
}

void FrmDefCellCong::vShowProCong()
{
    vShowProValues(*this, gstPro, lblProValue);
    if (bBlast())
        Txt(txCondFrozen)->clear();
    else
        vFieldOut(Txt(txCondFrozen), gstPro.flConCgl, umConduct);
    vFieldOut(Txt(txSpecWeight), gstPro.flPesSpe, umSpecWeight);
}

void FrmDefCellCong::vShapeClick(int i)
{
    if (i > opPiastra)
        return; // the air-flow options change nothing here
    vShowFieldRow(*this, txDim1, i != opSfera);
    vShowFieldRow(*this, txDim2, i == opPiastra);
}

void FrmDefCellCong::vCmdClick(int i)
{
    switch (i) {
    case cmdTurno:
        vShowEstimate(!bEstimateShown());
        break;
    case cmdCalcola:
        vCalcTurno();
        break;
    case cmdOk:
        if (!iOkCong()) {
            giLastCmd = cmdOk;
            accept();
        }
        break;
    default:
        close();
        break;
    }
}

bool FrmDefCellCong::iChkFldCong(int i)
{
    if (i >= kProCopyFirst)
        return bCopyProValue(gstCell, gstPro, i);
    return bChkTableField(*this, m_fields, i);
}

bool FrmDefCellCong::iChkCong()
{
    for (int k = kProCopyFirst; k <= kProCopyLast; ++k)
        iChkFldCong(k);
    for (int i = txTCell; i <= txHours; ++i)
        if (iChkFldCong(i))
            return true;
    if (bEstimateShown())
        return iChkEstimate();
    // A shift typed without the estimate: the calculation has none of its
    // inputs, whatever shape an earlier one left in the record.
    gstCell.iShape = 0;
    return false;
}

bool FrmDefCellCong::iChkEstimate()
{
    if (Opt(opPiastra)->isChecked()) {
        gstCell.iShape = shSlab;
        if (iChkFldCong(txDim1) || iChkFldCong(txDim2))
            return true;
    } else if (Opt(opSfera)->isChecked()) {
        gstCell.iShape = shSphere;
    } else {
        gstCell.iShape = shCylinder;
        if (iChkFldCong(txDim1))
            return true;
    }
    for (int i : {txDim0, txAirVel, txCondFrozen, txSpecWeight})
        if (iChkFldCong(i))
            return true;
    gstCell.iAirFlow = Opt(opOneDir)->isChecked() ? afOneDir : afMultiDir;
    return false;
}

bool FrmDefCellCong::iOkCong()
{
    if (iChkCong())
        return true;
    // The loads are spread over the shift: a shift of no hours, which the
    // field takes for the estimate, has none.
    const FieldRow shift{txHours, unitOf(txHours), {boundsAbove(0)}};
    const QString refusal = FieldTable::refusal(shift, gstCell.flHours, Lbl(txHours)->text());
    if (!refusal.isEmpty())
        return bRefuseField(Txt(txHours), refusal);
    vCalcLoadsCong(gstCell, gstPro);
    gstCell.iCalculated = -1;

    vAskCusCell(this, gstCell);
    WaitCursor wait(this);
    shell::StPrt rec;
    vBuildCongSheet(rec, gstCell, gstPro, bEstimateShown());
    // The last calculation holds this one's totals.
    vCopyCell(gstCell, gstCellLast);
    vShowCellSheet(shell::PrtKind::CelProc, rec, gstCell, this);
    return false;
}

void FrmDefCellCong::vCalcTurno()
{
    // The estimate reads the room's three temperatures and its own fields:
    // neither the load per shift, nor the other load, nor the shift it
    // computes.
    for (int k = kProCopyFirst; k <= kProCopyLast; ++k)
        iChkFldCong(k);
    for (int i : {txTCell, txTLoad, txTCoreFin})
        if (iChkFldCong(i))
            return;
    if (iChkEstimate())
        return;
    const QString refusal = szChkTurno(gstCell, gstPro);
    if (!refusal.isEmpty()) {
        vMsgErr(refusal);
        return;
    }
    const StTurno t = stCalcTurno(gstCell, gstPro);
    gflTimeFreeze = t.flFreeze;
    gflTimeSubCool = t.flSubCool;
    gflTimeCool = t.flCool;
    gflTimeMin = t.flMin;
    shell::FrmDefTrn dlg(this);
    vShowChild(dlg);
    // The estimate shown to the hundredth of an hour, and used whole.
    if (gflTimeMin != 0)
        vFieldOut(Txt(txHours), gflTimeMin, umHours);
}

void FrmDefCellCong::vReloadCong()
{
    // The estimate's fields and options come back only when the last
    // calculation had them (its checks set the shape): they are shown
    // again, so that "&Ok" takes them and the sheet prints them as before.
    // Without them the window offers what a new one does (the product's
    // properties, no shape).
    const bool estimate = gstCell.iShape >= shSlab && gstCell.iShape <= shCylinder;
    for (int i = 0; i < kFieldCount; ++i)
        if (i <= txHours || estimate)
            vFieldOut(Txt(i), recordField(gstCell, i), unitOf(i));
    if (!estimate)
        return;
    Opt(kaShapeOpt[gstCell.iShape - 1])->setChecked(true);
    Opt(gstCell.iAirFlow == afOneDir ? opOneDir : opMultiDir)->setChecked(true);
    if (!bBlast())
        vShowEstimate(true);
}

} // namespace coldroom
