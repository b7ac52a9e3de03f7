/*
 * Builds the shared part of the brine-cooler and dry-cooler windows and drives their Calcolo. The
 * static builders return control-spec tables that aJoin concatenates in order. vLoadWindow and
 * vInitDuty bind the shared fields and set up the fluid lists as a window opens. vCalcolo lets the
 * window read its inputs through bReadInputs, then vRunRatings creates the library object and runs
 * the selection or verification inside bScratchStep. The result goes to the grid through
 * vFillGrid, or vNoProduct builds one message from the refusals that fnCountFailures counted. The
 * print helpers read back the grid array xaGrid.
 */
#include "selection/H2OWindow.h"

#include "catalogue/ComboItems.h"
#include "catalogue/Pictures.h"
#include "foundation/Dictionary.h"
#include "foundation/Globals.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "platform/DataGrid.h"
#include "platform/RuntimeError.h"
#include "platform/WaitCursor.h"
#include "selection/H2OLibrary.h"
#include "selection/H2ORating.h"
#include "shell/FrmDefRef.h"
#include "shell/PrtForm.h"
#include "shell/StaticTables.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <algorithm>

namespace {

// Source texts of the two entries of the second-fluid-field list.
constexpr const char *kszTOutFlu = "Temperatura uscita fluido";
// bFlowChosen compares the list text with this entry, while vFluidListClick compares with
// kszTOutFlu, so there any text other than the outlet entry counts as flow.
constexpr const char *kszPorFlu = "Portata fluido";

// The category of the user fluid.
constexpr int16 kCodUserFluid = 99;

// The maximum fluid pressure drop a window proposes, kPa.
constexpr double kDefaultDpMax = 70;

} // namespace

// ------------------------------------------------------------------ layout

std::vector<CtlSpec> CH2OWindow::aLayoutHead(const H2ODutyFrame &duty)
{
    // The second-fluid row is written out here rather than through aDutyRow because the combo
    // cmbFlu2 stands in the caption's place. With a pitch of 300, its y is 270 + 2 * 300 = 870.
    return aJoin({
        {
            {Ctl::CommandButton, cmdExit, 120, 90, 1215, 375, "&Uscita"},
            {Ctl::CommandButton, cmdCalc, 1455, 90, 1215, 375, "&Calcolo"},
            {Ctl::CommandButton, cmdOutCat, 2790, 90, 3000, 375, "Calcolo Fu&ori Catalogo"},

            {Ctl::Frame, frmCalc, 120, 540, duty.width, 600, "Calcolo"},
            {Ctl::OptionButton, 0, 240, 240, 2000, 285, "Selezione", frmCalc},
            {Ctl::OptionButton, 1, 2520, 240, 2000, 285, "Verifica", frmCalc},

            {Ctl::Frame, frmTerm, 120, 1200, duty.width, duty.height, "Dati Termici"},
        },
        aDutyRow(duty, 0, txtCapacity, "Capacità richiesta"),
        aDutyRow(duty, 1, txtTInFlu, "Temperatura ingresso fluido"),
        {
            {Ctl::ComboBox, cmbFlu2, 120, duty.rowY(2), 3000, 315, "", frmTerm},
            {Ctl::TextBox, txtFlu2, 3240, duty.rowY(2), 1560, 300, "", frmTerm},
            {Ctl::Label, kLblUnit + txtFlu2, 4860, duty.rowY(2) + 30, 780, 255, "", frmTerm},
        },
        aDutyRow(duty, 3, txtTAir, "Temperatura aria"),
    });
}

// The caption and unit labels sit 30 twips below the box's top; for example, pitch 360 and r = 1
// give the box y 630 and the labels y 660.
std::vector<CtlSpec> CH2OWindow::aDutyRow(const H2ODutyFrame &duty, int r, int i, const char *caption)
{
    // The box shows "99999999.999" kBtu/h and "999999999999" l/h whole.
    const int y = duty.rowY(r);
    return {
        {Ctl::Label, i, 120, y + 30, 3000, 255, caption, frmTerm},
        {Ctl::TextBox, i, 3240, y, 1560, 300, "", frmTerm},
        {Ctl::Label, kLblUnit + i, 4860, y + 30, 780, 255, "", frmTerm},
    };
}

std::vector<CtlSpec> CH2OWindow::aResultFrame(int top, int width, int height)
{
    // Button tops are 480 twips above the frame's bottom in frame coordinates, so a height of 2400
    // puts them at 1920. The buttons sit side by side with 120-twip gaps: 120 + 1800 + 120 = 2040,
    // 2040 + 1800 + 120 = 3960 and 3960 + 2280 + 120 = 6360.
    const int y = height - 480;
    return {
        {Ctl::Frame, frmProd, 120, top, width, height, "Prodotti"},
        {Ctl::CommandButton, cmdTech, 120, y, 1800, 375, "Scheda &Tecnica", frmProd},
        {Ctl::CommandButton, cmdPrint, 2040, y, 1800, 375, "&Stampa", frmProd},
        {Ctl::CommandButton, cmdCart, 3960, y, 2280, 375, "&Aggiungi al Carrello", frmProd},
        {Ctl::CommandButton, cmdFile, 6360, y, 1800, 375, "Stampa su &File", frmProd},
    };
}

// Each part is appended whole and in turn, so an empty part adds nothing and the order of the
// parts is the order of the controls.
std::vector<CtlSpec> CH2OWindow::aJoin(std::initializer_list<std::vector<CtlSpec>> parts)
{
    std::vector<CtlSpec> rows;
    for (const std::vector<CtlSpec> &p : parts)
        rows.insert(rows.end(), p.begin(), p.end());
    return rows;
}

// ------------------------------------------------------------------ set-up

CH2OWindow::CH2OWindow(SelWindowSpec spec, int fluidCol, QWidget *parent)
    : CSelWindow(std::move(spec), parent)
    , m_iFluidCol(fluidCol)
{
}

void CH2OWindow::vLoadWindow(std::vector<FieldRow> fields, std::vector<FieldRule> outletRules)
{
    // Option 0, "Selezione", is checked before the load, and the out-of-catalogue button shows
    // only when the feature mask has ftOutCat.
    Opt(0)->setChecked(true);
    Cmd(cmdOutCat)->setVisible(giFeatMask & ftOutCat);
    StSelWater &rec = stWater();
    vSetCustomerFields(&rec.szCustomer, &rec.szNote0, &rec.szNote1, &rec.szSfxList);
    // The second fluid field holds what its list says, also before a
    // Calcolo has taken the list's choice.
    fields.push_back({txtFlu2, umLiqFlow, {boundsAbove(0)}, true, &rec.flPorFlu, {}, [this] { return bFlowChosen(); }});
    fields.push_back({txtFlu2, umTemp, {}, true, &rec.flTOutFlu, std::move(outletRules), [this] { return !bFlowChosen(); }});
    vSetFields(std::move(fields));
    vLoad();
    // Only the out-of-catalogue button is handled here; it runs the Calcolo in mode 2.
    on(FormEvent::CmdClick, [this](int i) {
        if (i == cmdOutCat)
            vCalcolo(kModeOutOfCatalogue);
    });
    on(FormEvent::CmbClick, [this](int i) { vFluidListClick(i); });
}

void CH2OWindow::vInitDuty(int txtReserve, bool outdoorAir)
{
    vResetFluid(gstFluid);
    bTakeRoomLoad(txtTAir, outdoorAir, txtCapacity);
    vSetFieldUm(txtCapacity, umPowerKw);
    vSetFieldUm(txtTInFlu, umTemp);
    // The second-fluid list on the outlet temperature, without its click.
    ComboBox &flu2 = *Cmb(cmbFlu2);
    // vFluidListClick returns at once on a hidden list. Hiding the list while it is refilled and
    // set to index 0 therefore neither empties txtFlu2 nor switches its unit. The earlier
    // visibility is then restored.
    const bool shown = !flu2.isHidden();
    flu2.hide();
    flu2.clearItems();
    flu2.addItemText(szTranslate(QString::fromUtf8(kszTOutFlu)));
    flu2.addItemText(szTranslate(QString::fromUtf8(kszPorFlu)));
    flu2.setListIndex(0);
    flu2.setVisible(shown);
    vSetFieldUm(txtFlu2, umTemp);
    vSetFieldUm(txtTAir, umTemp);
    vSetFieldUm(txtDpMax, umPressDrop);
    vSetFieldUm(txtReserve, umPercent2);
    vLoadRefHdrCbo(*Cmb(cmbFluCat));
    vLoadRefBdyCbo(*Cmb(cmbFluCat), *Cmb(cmbFlu));
    Lbl(kLblSuffix)->clear();
    // The defaults, each through its field's unit: 70 kPa is 10.153 psi.
    vShowField(txtDpMax, kDefaultDpMax, umPressDrop);
    vShowField(txtReserve, 0, umPercent2);
}

void CH2OWindow::vFitGridColumns()
{
    // Widths are only ever widened, never narrowed. Each caption line gets 10 px of padding and a
    // multi-line caption fits its longest line. Pixels become twips at 15 each: lines of 50 and 20
    // px give 60 px, so 900 twips.
    DataGrid &grid = *TG;
    // The header takes its font when it is polished, as it first shows.
    grid.view()->horizontalHeader()->ensurePolished();
    const QFontMetrics fm(grid.view()->horizontalHeader()->font());
    for (int c = 0; c < grid.columnCount(); ++c) {
        if (grid.columnHidden(c))
            continue;
        int px = 0;
        for (const QString &line : grid.columnCaption(0, c).split(QStringLiteral("\r\n")))
            px = std::max(px, fm.horizontalAdvance(line) + 10);
        const int tw = px * 15;
        if (tw > grid.columnAt(c)->widthTw)
            grid.setColumnWidthTw(c, tw);
    }
}

// ------------------------------------------------------------------ fields and lists

void CH2OWindow::vShowRow(int k, bool visible)
{
    Txt(k)->setVisible(visible);
    Lbl(k)->setVisible(visible);
    // A row may have no unit label, in which case only its caption and field change.
    if (QLabel *unit = Lbl.value(kLblUnit + k))
        unit->setVisible(visible);
}

QString CH2OWindow::szFieldCaption(int i) const
{
    // Messages about txtFlu2 name it as the list currently reads, as either the outlet temperature
    // or the flow.
    return i == txtFlu2 ? Cmb(cmbFlu2)->text().trimmed() : CSelWindow::szFieldCaption(i);
}

bool CH2OWindow::bFlowChosen() const
{
    return Cmb(cmbFlu2)->text().trimmed() == szTranslate(QString::fromUtf8(kszPorFlu)).trimmed();
}

void CH2OWindow::vFluidListClick(int i)
{
    // Unknown or hidden lists are ignored, which is what keeps the refill in vInitDuty quiet.
    ComboBox *list = Cmb.value(i);
    if (!list || list->isHidden())
        return;
    if (i == cmbFlu2) {
        // The field takes the unit of the flow or of the temperature, and is emptied.
        const bool flow = list->text().trimmed() != szTranslate(QString::fromUtf8(kszTOutFlu)).trimmed();
        vSetFieldUm(txtFlu2, flow ? umLiqFlow : umTemp);
        // The field is emptied so that a value typed in one unit is never read in the other.
        Txt(txtFlu2)->clear();
    } else if (i == cmbFluCat) {
        // The user fluid's dialog first, then the fluids of the category.
        if (iCboInt(list->text(), 102) == kCodUserFluid)
            shell::vShowDefRef(this);
        vLoadRefBdyCbo(*list, *Cmb(cmbFlu));
    }
}

// ------------------------------------------------------------------ Calcolo

void CH2OWindow::vCalcolo(int16 mode)
{
    // The warnings are reset first, so a refused Calcolo leaves none behind.
    m_iWarn = 0;
    // A Calcolo refused after the state record was reset leaves no result.
    if (bReadInputs()) {
        vClearGrid();
        return;
    }
    vRunRatings(mode);
}

bool CH2OWindow::iReadFluid()
{
    StRefBdy body;
    vParseRefBdyCbo(*Cmb(cmbFlu), body);
    StSelWater &rec = stWater();
    // The texts are cut to 30 and 50 characters before trimming. An empty category or fluid
    // returns true, meaning no fluid is chosen.
    rec.szFluCat = Cmb(cmbFluCat)->text().left(30).trimmed();
    rec.szFluDes = Cmb(cmbFlu)->text().left(50).trimmed();
    rec.iCodFlu = body.iCodi;
    rec.flF0 = body.flF0;
    rec.flF1 = body.flF1;
    rec.flF2 = body.flF2;
    rec.flF3 = body.flF3;
    return rec.szFluCat.isEmpty() || rec.szFluDes.isEmpty();
}

void CH2OWindow::vReadModel(int cmbModel)
{
    vParseItemCbo(*Cmb(cmbModel), m_stItem);
    StSelWater &rec = stWater();
    rec.iFami = m_stItem.iFami;
    rec.iGamm = m_stItem.iGamm;
    rec.szCod = m_stItem.szCod;
}

void CH2OWindow::vAddRatedInputs(QVariantList &in) const
{
    in << gstFluid.szNome << gstFluid.flDen << gstFluid.flCsp << gstFluid.flCond << gstFluid.flVisc;
}

void CH2OWindow::vRunRatings(int16 mode)
{
    // busy is a static local, so it is shared by every window of this class: while one Calcolo
    // runs, any other is ignored.
    static bool busy = false;
    if (busy)
        return;
    try {
        // A failure to create the library object returns before busy is set or any button is
        // disabled.
        goCalcoli();
    } catch (const CRuntimeError &e) {
        vClearGrid();
        vShowRuntimeError(e.number(), e.text());
        return;
    }
    busy = true;
    std::vector<QPushButton *> disabled;
    // Only buttons that were enabled are disabled, and later re-enabled, so a button already
    // disabled stays that way.
    for (const auto &[index, button] : Cmd)
        if (button->isEnabled()) {
            button->setEnabled(false);
            disabled.push_back(button);
        }
    try {
        WaitCursor wait(this);
        bScratchStep([this, mode] {
            if (stWater().iCalcMode == 0)
                vSelectModels(mode);
            else
                vVerifyModel();
        });
    } catch (const CRuntimeError &e) {
        vClearGrid();
        vShowRuntimeError(e.number(), e.text());
    } catch (...) {
        for (QPushButton *b : disabled)
            b->setEnabled(true);
        busy = false;
        throw;
    }
    for (QPushButton *b : disabled)
        b->setEnabled(true);
    busy = false;
}

void CH2OWindow::vSelectModels(int16 mode)
{
    StRateFailures failures;
    // The lambda holds failures by reference, so rate must not outlive this call.
    const RateModelFn rate = fnCountFailures(
        [this](StItem &item, StRateRes &res, int16 k, int16 m) { return iRateCandidate(item, res, k, m); }, failures);
    if (lSelect(mode, rate) > 0) {
        vFillGrid();
        return;
    }
    vNoProduct(failures);
}

void CH2OWindow::vVerifyModel()
{
    StRateFailures failures;
    const RateModelFn rate = fnCountFailures(
        [this](StItem &item, StRateRes &res, int16 k, int16 m) { return iRateCandidate(item, res, k, m); }, failures);
    // A model the library cannot rate is no answer: the message says why.
    switch (eVerify(rate)) {
    case Verify::NotFound:
        // A code missing from the catalogue gets its own message rather than the refusal counts.
        vListNothing(szModelMissing(stWater().szCod));
        return;
    case Verify::Failed:
        vNoProduct(failures);
        return;
    case Verify::Listed:
        break;
    }
    vFillGrid();
}

void CH2OWindow::vNoProduct(const StRateFailures &failures)
{
    QString why;
    // With no refusals, why stays empty. With 3 refusals out of 40 ratings, it reads "Calcoli non
    // riusciti: 3 / 40", a newline, then the library's text for the first code.
    if (failures.lFailed > 0)
        why = szTranslate(QStringLiteral("Calcoli non riusciti")) + QStringLiteral(": ") + QString::number(failures.lFailed)
              + QStringLiteral(" / ") + QString::number(failures.lRated) + u'\n'
              + szTranslate(QStringLiteral("Primo errore della libreria")) + QStringLiteral(": ")
              + szRateError(failures.iFirstCode);
    vListNothing(why);
}

// ------------------------------------------------------------------ grid and print

void CH2OWindow::vFillGrid()
{
    const bool flow = bFlowGiven();
    // With the flow given, the column shows the outlet temperature, so it takes caption 8 in a
    // temperature unit; otherwise caption 7 in a flow unit.
    TG->setColumnCaption(0, m_iFluidCol, szCaptionUm(gaszGridCap[flow ? 8 : 7], flow ? umTemp : umLiqFlow));
    vLoadGrid();
}

QStringList CH2OWindow::aszPrt0Row(int row) const
{
    QStringList cells;
    // The ten cells of columns 2 to 11 are taken trimmed.
    for (int c = 2; c <= 11; ++c)
        cells << xaGrid.value(row, c).toString().trimmed();
    return cells;
}

void CH2OWindow::vFillPrtForm(shell::PrtForm &frm, const shell::StPrt &rec)
{
    // The star is read from the first character of record field 315, not from m_iWarn; any other
    // start leaves F155 blank.
    frm.setCaption(QStringLiteral("F155"), rec[315].startsWith(QLatin1Char('*')) ? rec[435] : QString());
}

int16 CH2OWindow::iTechVariant() const
{
    // The last grid column, column 15 or 16 depending on the window, holds the variant text, which
    // iVar converts.
    return iVar(xaGrid.value(TG->currentRow(), spec().iGridCols).toString().trimmed());
}
