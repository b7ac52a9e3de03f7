/*
 * Builds and runs the room definition dialog from a control table, reads its typed fields through
 * a FieldTable whose rows point into gstCell, and fills the insulation table from the material
 * picker. Field, label and button indices share one numbering: surface i has button i, label 60 +
 * k names field k's unit, and the column heads 100, 110, 120 and 130 share the base indices of
 * their text boxes. On "&Ok", iOkCell stores the product, options and fields in gstCell and
 * gstPro, stopping at the first refusal. vReloadCell copies gstCellLast back and marks it reloaded
 * for the next window.
 */
#include "coldroom/FrmDefCell.h"

#include "catalogue/Materials.h"
#include "catalogue/Products.h"
#include "catalogue/Records.h"
#include "coldroom/FieldIo.h"
#include "coldroom/FrmDefPro.h"
#include "coldroom/FrmSelIso.h"
#include "coldroom/LoadModel.h"
#include "coldroom/RoomSketch.h"
#include "foundation/ControlHelpers.h"
#include "foundation/Dictionary.h"
#include "foundation/FieldChecks.h"
#include "foundation/Globals.h"
#include "foundation/StdMessages.h"
#include "foundation/ValueConversions.h"
#include "foundation/KeyFilter.h"
#include "foundation/Units.h"
#include "platform/DataGrid.h"
#include "platform/Twips.h"
#include "shell/DialogResult.h"
#include "shell/FrmMain.h"
#include "shell/StaticTables.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <vector>

namespace coldroom {

namespace {

// Client size in twips, as setDesignSize takes it.
constexpr int kClientWidth = 14220;
constexpr int kClientHeight = 6000;

// The outside air of a room and of each of its surfaces (degC).
constexpr FieldBounds kOutsideAir = boundsFrom(-40).upTo(60);

// Rows of the insulation table (surface i at kIsoTop + i * kIsoStep) and its
// columns, inside the frame "Isolamento".
constexpr int kIsoTop = 1050;
// Row spacing: surface 3 sits at 1050 + 3 * 330 = 2040, level with the outside temperature field.
constexpr int kIsoStep = 330;
// One column of the insulation table; each surface's box is field + surface, at the column's left
// and width.
struct IsoColumn
{
    int field; // first index of the column's fields
    int left, width;
};
// A conductivity shows "999999.9999" whole, a thickness "9999999999" mm.
constexpr IsoColumn kaIsoCols[] = {
    {FrmDefCell::txIsoDes, 1380, 2700},
    {FrmDefCell::txIsoCond, 4140, 1380},
    {FrmDefCell::txIsoThick, 5580, 1320},
    {FrmDefCell::txTOut, 6960, 900},
};

// Captions of the surface buttons, indexed by surface: button i of layoutTable takes entry i.
const char *const kaszSurface[] = {"Parete &A", "Parete &B", "Parete &C", "Parete &D", "&Pavimento", "&Soffitto"};

// Unit index of each typed field.
int unitOf(int field)
{
    switch (field) {
    case FrmDefCell::txLength:
    case FrmDefCell::txWidth:
    case FrmDefCell::txHeight: return umLength;
    case FrmDefCell::txTExt: return umTemp;
    case FrmDefCell::txUrExt: return umPercent;
    default: break;
    }
    // Conductivity is tested before thickness because 130 and up also pass the test against 120:
    // 133 gives umConduct, 124 umThick, and 112 falls through to umTemp.
    if (field >= FrmDefCell::txIsoCond)
        return umConduct;
    if (field >= FrmDefCell::txIsoThick)
        return umThick;
    return umTemp; // outside temperatures of the surfaces
}

std::vector<CtlSpec> layoutTable()
{
    // Each entry gives the control kind, its index, left, top, width, height, caption and, where
    // present, the frame it sits in. Labels 60 to 64 hold the units of fields 0 to 4.
    std::vector<CtlSpec> t = {
        // Dimensions ("99999.999" ft shows whole) and outside air.
        {Ctl::Frame, 0, 120, 60, 5880, 1860, "Dimensioni"},
        {Ctl::Image, 0, 120, 240, 2880, 1500, "", 0},
        {Ctl::Label, 0, 3060, 330, 1020, 285, "Lunghezza", 0},
        {Ctl::TextBox, 0, 4140, 300, 1200, 315, "", 0},
        {Ctl::Label, 60, 5400, 330, 420, 285, "", 0},
        {Ctl::Label, 1, 3060, 750, 1020, 285, "Larghezza", 0},
        {Ctl::TextBox, 1, 4140, 720, 1200, 315, "", 0},
        {Ctl::Label, 61, 5400, 750, 420, 285, "", 0},
        {Ctl::Label, 2, 3060, 1170, 1020, 285, "Altezza", 0},
        {Ctl::TextBox, 2, 4140, 1140, 1200, 315, "", 0},
        {Ctl::Label, 62, 5400, 1170, 420, 285, "", 0},
        {Ctl::Label, 3, 120, 2070, 4500, 285, "Temperatura aria esterna"},
        {Ctl::TextBox, 3, 4680, 2040, 840, 315, ""},
        {Ctl::Label, 63, 5580, 2070, 420, 285, ""},
        {Ctl::Label, 4, 120, 2460, 4500, 285, "Umidita' aria esterna"},
        {Ctl::TextBox, 4, 4680, 2430, 840, 315, ""},
        {Ctl::Label, 64, 5580, 2460, 420, 285, ""},
        // Location, traffic, application.
        {Ctl::Frame, 1, 120, 2880, 2880, 1140, "Ubicazione"},
        {Ctl::OptionButton, 0, 120, 270, 2640, 285, "Interna", 1},
        {Ctl::OptionButton, 1, 120, 600, 2640, 285, "Esterna", 1},
        {Ctl::Frame, 2, 3120, 2880, 2880, 1140, "Traffico"},
        {Ctl::OptionButton, 2, 120, 240, 2640, 285, "Scarso", 2},
        {Ctl::OptionButton, 3, 120, 525, 2640, 285, "Medio", 2},
        {Ctl::OptionButton, 4, 120, 810, 2640, 285, "Intenso", 2},
        {Ctl::Frame, 3, 120, 4140, 5880, 1140, "Applicazione"},
        {Ctl::OptionButton, 5, 120, 240, 3120, 285, "", 3},
        {Ctl::OptionButton, 6, 120, 525, 3120, 285, "", 3},
        {Ctl::OptionButton, 7, 120, 810, 3120, 285, "", 3},
        {Ctl::OptionButton, 8, 3360, 240, 2400, 285, "", 3},
        {Ctl::OptionButton, 9, 3360, 525, 2400, 285, "", 3},
        {Ctl::OptionButton, 10, 3360, 810, 2400, 285, "", 3},
        // Insulation of the six surfaces: column heads over their units.
        {Ctl::Frame, 4, 6120, 60, 7980, 3120, "Isolamento"},
        {Ctl::Label, 100, 1380, 240, 2700, 480, "Isolante", 4},
        {Ctl::Label, 130, 4140, 240, 1380, 480, "Conduttivita'", 4},
        {Ctl::Label, 120, 5580, 240, 1320, 480, "Spessore", 4},
        {Ctl::Label, 110, 6960, 240, 900, 480, "Temp. est.", 4},
        // The conductivity's unit ends at its column's right edge and may
        // reach left under the material's column ("[Btu*ft/h*ft2*°F]").
        {Ctl::Label, 131, 3720, 750, 1800, 255, "", 4},
        {Ctl::Label, 121, 5580, 750, 1320, 255, "", 4},
        {Ctl::Label, 111, 6960, 750, 900, 255, "", 4},
    };
    // One row per surface: button i, then the material, conductivity, thickness and outside
    // temperature boxes. Surface 2, for example, gets top 1710 and boxes 102, 132, 122 and 112.
    for (int i = 0; i < kSurfaceCount; ++i) {
        const int top = kIsoTop + i * kIsoStep;
        t.push_back({Ctl::CommandButton, i, 120, top, 1200, 300, kaszSurface[i], 4});
        for (const IsoColumn &c : kaIsoCols)
            t.push_back({Ctl::TextBox, c.field + i, c.left, top, c.width, 300, "", 4});
    }
    const std::vector<CtlSpec> rest = {
        // Product category and product.
        {Ctl::Frame, 5, 6120, 3300, 7980, 1980, "Prodotti"},
        {Ctl::ComboBox, 0, 120, 270, 5640, 315, "", 5},
        {Ctl::CommandButton, 6, 5940, 255, 1920, 345, "Nuovo prodotto", 5},
        {Ctl::CommandButton, 7, 120, 5460, 2760, 375, "Ca&rico ultimo calcolo"},
        {Ctl::CommandButton, 100, 10740, 5460, 1560, 375, "&Uscita"},
        {Ctl::CommandButton, 101, 12540, 5460, 1560, 375, "&Ok"},
    };
    // The product frame, reload, exit and Ok controls come after the surface rows.
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
}

} // namespace

FrmDefCell::FrmDefCell(QWidget *parent)
    : CShellDialog(parent, tiDefCell)
{
    setObjectName(QStringLiteral("FrmDefCell"));
    setCaption(QStringLiteral("Definizione della cella frigo"));
    setDesignSize(kClientWidth, kClientHeight);
    const std::vector<CtlSpec> table = layoutTable();
    build(table);
    // The product grid lies inside the product frame (5), under the category combo. Its single
    // description column reads the product names vShowCurrentProduct matches.
    TG = addGrid(120, 690, 7740, 1170, 5);
    TG->addColumn(QStringLiteral("Descrizione"));
    TG->setColumnWidthTw(0, 7320);
    TG->view()->verticalHeader()->setDefaultSectionSize(twipsToPx(285));
    Cmb(cmbCat)->setObjectName(QStringLiteral("Cmb"));
    TG->setObjectName(QStringLiteral("TG"));
    for (int i = 0; i < kSurfaceCount; ++i) {
        // The material is never typed. It comes only from the picker through vSetSurfaceIso, up to
        // 50 characters.
        Txt(txIsoDes + i)->setEnabled(false);
        Txt(txIsoDes + i)->setMaxLen(50);
    }
    vFixedDialog();
    vAttachKeyFilter(*this);

    // The dimensions must be above 0, the outside air must lie in kOutsideAir, and the humidity
    // must lie from 0 to 100. Each accepted value lands in the gstCell member its row points to.
    std::vector<FieldRow> rows = {
        {txLength, umLength, {boundsAbove(0)}, true, &gstCell.flLength},
        {txWidth, umLength, {boundsAbove(0)}, true, &gstCell.flWidth},
        {txHeight, umLength, {boundsAbove(0)}, true, &gstCell.flHeight},
        {txTExt, umTemp, {kOutsideAir}, true, &gstCell.flTExt},
        {txUrExt, umPercent, {boundsFrom(0).upTo(100)}, true, &gstCell.flUrExt},
    };
    // The insulation of each surface, read and refused at "&Ok" with the
    // surfaces' own messages, and shown in display form. A surface's
    // outside temperature takes the room's when it is left empty: it lies
    // in the same range, named for all the surfaces.
    const auto text = [](const char *t) {
        // Makes a refusal-text function that ignores the caption it is given and returns the
        // translated message.
        return [t](const QString &) { return szMsgTranslated(QString::fromUtf8(t)); };
    };
    for (int i = 0; i < kSurfaceCount; ++i) {
        const auto s = std::size_t(i);
        // A conductivity or thickness of 0 or less is refused with its own message instead of a
        // range.
        rows.push_back({txIsoCond + i, umConduct, {}, true, &gstCell.aflIsoCond[s],
                        {{[](double v) { return v <= 0; }, text("Conduttività dell'isolante NON valida")}}});
        rows.push_back({txIsoThick + i, umThick, {}, true, &gstCell.aflIsoThick[s],
                        {{[](double v) { return v <= 0; }, text("Spessore isolante > 0")}}});
        FieldRow tOut{txTOut + i, umTemp, {kOutsideAir}, true, &gstCell.aflTOut[s]};
        tOut.boundsCaption = "Temperatura dell'aria Esterna Pareti";
        rows.push_back(std::move(tOut));
    }
    // From here on, bChkTableField and iOkCell find every typed field's row here by its index.
    m_fields = FieldTable(std::move(rows));

    on(FormEvent::CmbClick, [this](int) { vCatClick(); });
    on(FormEvent::TxtGotFocus, [this](int i) { vSelAllText(Txt(i)); });
    on(FormEvent::TxtLostFocus, [this](int i) {
        // On leaving a field, its text is redrawn in display form. Leaving the room's outside
        // temperature also fills the surfaces' empty outside temperatures.
        vShowInDisplayForm(m_fields.row(i), *Txt(i));
        if (i == txTExt)
            vCopyTExt();
    });

    // Load.
    gstCellLast.iReloaded = 0;
    // The freezing window sets iCalculated to -1 and copies the record into gstCellLast, so the
    // reload button appears only after a finished calculation.
    Cmd(cmdReload)->setVisible(gstCellLast.iCalculated != 0);
    // Every opening starts a new room.
    vResetCell(gstCell);
    // Translation must come before the sketch, which draws the label captions as they stand then.
    vTranslateForm(*this);
    if (shell::FrmMain *main = shell::FrmMain::instance())
        main->setCaption(main->caption() + QLatin1Char(' ') + gaTitles[tiDefCell].szTitle);
    // The dimensions' picture names them with the translated captions.
    Img(0)->setPicture(pixRoomSketch(Img(0)->size(), Lbl(txLength)->text(), Lbl(txWidth)->text(),
                                     Lbl(txHeight)->text()));
    goCat().vLoadCatCbo(*Cmb(cmbCat));
    // The application options are captioned from gaAppl, apFresh to apFree. The last one shows
    // only when the feature mask holds ftFreeCalc.
    for (int a = apFresh; a <= apFree; ++a)
        Opt(opAppl + a)->setText(gaAppl[std::size_t(a)].szDes);
    Opt(opAppl + apFree)->setVisible((giFeatMask & ftFreeCalc) != 0);
    vInitFldCell();
}

void FrmDefCell::vInitFldCell()
{
    // The unit label of each dimension and outside-air field is set to its field's unit.
    for (int k = txLength; k <= txUrExt; ++k)
        vSetUmLblTxt(Lbl(60 + k), unitOf(k), Txt(k));
    vSetUmLbl(Lbl(131), umConduct);
    vSetUmLbl(Lbl(121), umThick);
    vSetUmLbl(Lbl(111), umTemp);
    for (int i = 0; i < kSurfaceCount; ++i) {
        // A surface that already has a material keeps its values. Only a surface with none gets
        // its fields set for their units.
        if (!Txt(txIsoDes + i)->text().isEmpty())
            continue;
        for (int field : {txIsoCond + i, txIsoThick + i, txTOut + i})
            vSetUmTxt(Txt(field), unitOf(field));
    }
    // The column heads and their units stand centred over their columns.
    for (int l : {100, 110, 120, 130}) {
        Lbl(l)->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        Lbl(l)->setWordWrap(true);
    }
    for (int l : {111, 121})
        Lbl(l)->setAlignment(Qt::AlignCenter);
    Lbl(131)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Defaults of a new room: inside, medium traffic, fresh application.
    Opt(opInterna)->setChecked(true);
    Opt(opMedio)->setChecked(true);
    Opt(opAppl + apFresh)->setChecked(true);
}

void FrmDefCell::vCmdClick(int i)
{
    // The buttons below kSurfaceCount are the surface buttons laid out in layoutTable.
    if (i >= 0 && i < kSurfaceCount) {
        vSurfaceClick(i);
        return;
    }
    switch (i) {
    case cmdNewPro: {
        FrmDefPro dlg(this);
        vShowChild(dlg);
        // The grid is reloaded only when the product editor closed with Ok and categories exist.
        // The new product is then selected, so "&Ok" takes it.
        if (giLastCmd == cmdOk && Cmb(cmbCat)->listCount() > 0) {
            goPro().vLoadProGrd(*TG, m_xaPro);
            vShowCurrentProduct();
        }
        break;
    }
    case cmdReload:
        vReloadCell();
        break;
    case cmdOk:
        // iOkCell returns true on a refusal, and the dialog then stays open.
        if (!iOkCell())
            accept();
        break;
    default:
        // Exit and every other unlisted button close the dialog without storing.
        close();
        break;
    }
}

void FrmDefCell::vShowCurrentProduct()
{
    // The editor made the new product the current one of goPro: the list
    // stands on it, so that "&Ok" takes it.
    const QString des = goPro().szGetDesPro();
    for (int r = 0; r < m_xaPro.rowCount(); ++r) {
        // Matched by the description in column 1. The first match wins, and with no match the
        // selection stays as it was.
        if (m_xaPro.value(r, 1).toString() == des) {
            TG->setCurrentRow(r);
            return;
        }
    }
}

void FrmDefCell::vCatClick()
{
    ComboBox *cmb = Cmb(cmbCat);
    if (cmb->listCount() == 0)
        return;
    // The category code is read from the first three characters of the item: "12 Carni" gives "12
    // " and then 12. A non-numeric start reads as 0.
    goCat().vSetPtr(int16(cmb->text().left(3).trimmed().toInt()));
    goPro().vLoadProGrd(*TG, m_xaPro);
}

void FrmDefCell::vSurfaceClick(int surface)
{
    FrmSelIso dlg(this);
    vShowChild(dlg);
    // Nothing changes unless the picker closed with Ok, which leaves the chosen material current
    // in goIso.
    if (giLastCmd != cmdOk)
        return;
    // Wall A's material goes to every surface that has none yet.
    if (surface == sfWallA)
        for (int i = sfWallB; i < kSurfaceCount; ++i)
            if (Txt(txIsoDes + i)->text().isEmpty())
                vSetSurfaceIso(i);
    vSetSurfaceIso(surface);
}

void FrmDefCell::vSetSurfaceIso(int surface)
{
    vSetText(Txt(txIsoDes + surface), goIso().szGetDesIso());
    vFieldOut(Txt(txIsoCond + surface), goIso().flGetCondut(), umConduct);
    // The thickness is always reset to giDefIsoThick, replacing one the user typed.
    vFieldOut(Txt(txIsoThick + surface), giDefIsoThick, umThick);
}

void FrmDefCell::vCopyTExt()
{
    // A value the window showed goes on whole.
    double held = 0;
    // heldValue is true while the field still holds a value the window wrote. That value is copied
    // exactly; otherwise the typed text is copied, to be read later in the same temperature unit.
    const bool exact = Txt(txTExt)->heldValue(&held);
    for (int i = 0; i < kSurfaceCount; ++i) {
        TextBox *out = Txt(txTOut + i);
        // Only empty surface temperatures are filled: a typed one is kept.
        if (!out->text().isEmpty())
            continue;
        if (exact)
            vFieldOut(out, held, umTemp);
        else
            out->setText(Txt(txTExt)->text());
    }
}

bool FrmDefCell::iChkFldCell(int k)
{
    return bChkTableField(*this, m_fields, k);
}

bool FrmDefCell::iOkCell()
{
    ComboBox *cmb = Cmb(cmbCat);
    const int row = TG->currentRow();
    if (cmb->listCount() > 0) {
        // No selected row (-1) points goPro at the category with an empty description.
        const QString des = row >= 0 ? m_xaPro.value(row, 1).toString() : QString();
        goPro().vSetPtr(goCat().iGetCodCat(), des);
        // The item without its padding: code and description.
        gstCell.szCatDes = cmb->text().trimmed().left(50).trimmed();
    } else {
        gstCell.szCatDes.clear();
    }
    // The grid row and combo index are kept so that vReloadCell can restore the selection. The row
    // may be -1.
    gstCell.lProBook = row;
    gstCell.iCatIdx = int16(cmb->listIndex());
    // gstPro must be loaded before the next check reads its iFlag1.
    goPro().vLoasStPro();

    // The freezing application accepts only a product whose iFlag1 is 1.
    if (Opt(opAppl + apFreezing)->isChecked() && gstPro.iFlag1 != 1) {
        vMsgErr(QStringLiteral("Applicazione non compatibile con il prodotto selezionato"));
        return true;
    }
    // The fields are checked in this order; the first refusal stops Ok with earlier values already
    // stored in gstCell.
    for (int k : {txWidth, txLength, txHeight, txTExt, txUrExt})
        if (iChkFldCell(k))
            return true;
    gstCell.iExtern = Opt(opInterna)->isChecked() ? 0 : 1;
    // Traffic codes: 0 for low, 2 for heavy, and 1 for medium or when no option is checked.
    gstCell.iTraffic = Opt(opScarso)->isChecked() ? 0 : Opt(opIntenso)->isChecked() ? 2 : 1;
    gstCell.iAppl = 0;
    // The last checked application wins; with none checked, iAppl stays 0.
    for (int a = apFresh; a <= apFree; ++a)
        if (Opt(opAppl + a)->isChecked())
            gstCell.iAppl = int16(a);

    for (int i = 0; i < kSurfaceCount; ++i) {
        const auto s = std::size_t(i);
        gstCell.aszIsoDes[s] = Txt(txIsoDes + i)->text().trimmed();
        const int columns[] = {txIsoCond, txIsoThick, txTOut};
        int fields[3];
        FieldReading read[3];
        // All three values of a surface are read and stored before any check. Each caption joins
        // the surface button's text and the column head, sharing the field's base index.
        for (int k = 0; k < 3; ++k) {
            fields[k] = columns[k] + i;
            // A surface's value is named by its surface and its column.
            const QString caption = Cmd(i)->text() + QStringLiteral(", ") + Lbl(columns[k])->text();
            read[k] = FieldTable::read(*m_fields.row(fields[k], !Txt(fields[k])->isHidden()), *Txt(fields[k]), caption);
        }
        // Each surface's load results are cleared before its checks, so a refusal leaves them 0 up
        // to the refused surface.
        gstCell.aflQSurf[s] = 0;
        gstCell.aflDtSurf[s] = 0;
        if (gstCell.aszIsoDes[s].isEmpty()) {
            vMsgErr(QStringLiteral("E' necessario definire un isolante"));
            // A missing material sends the focus to the surface's button, the only way to set one.
            vFocus(Cmd(i));
            return true;
        }
        // A refused value keeps its text: the focus goes to it.
        for (int k = 0; k < 3; ++k) {
            // Refusals come in column order: conductivity, then thickness, then outside
            // temperature.
            if (!read[k].refusal.isEmpty()) {
                vMsgErrTxt(read[k].refusal);
                vFocus(Txt(fields[k]));
                return true;
            }
        }
        // An accepted value shows as its field shows a value, held whole.
        for (int k = 0; k < 3; ++k)
            if (read[k].bRead)
                vFieldOut(Txt(fields[k]), read[k].value, unitOf(fields[k]));
    }
    // False: every check passed and the caller closes the dialog.
    return false;
}

void FrmDefCell::vReloadCell()
{
    // Set before the copy, so the restored record carries it too. The freezing window reloads its
    // own fields when it finds -1.
    gstCellLast.iReloaded = -1;
    vCopyCell(gstCellLast, gstCell);

    Cmb(cmbCat)->setListIndex(gstCell.iCatIdx);
    Cmb(cmbCat)->update();
    // Lets the events queued by the combo's index change run before the grid row is set.
    QApplication::processEvents();
    TG->setCurrentRow(gstCell.lProBook);
    TG->refresh();

    vFieldOut(Txt(txWidth), gstCell.flWidth, umLength);
    vFieldOut(Txt(txHeight), gstCell.flHeight, umLength);
    vFieldOut(Txt(txLength), gstCell.flLength, umLength);
    vFieldOut(Txt(txTExt), gstCell.flTExt, umTemp);
    vFieldOut(Txt(txUrExt), gstCell.flUrExt, umPercent);

    Opt(gstCell.iExtern == 0 ? opInterna : opEsterna)->setChecked(true);
    Opt(gstCell.iTraffic == 0 ? opScarso : gstCell.iTraffic == 2 ? opIntenso : opMedio)->setChecked(true);
    // An application code outside the options' range leaves the current option checked.
    if (gstCell.iAppl >= apFresh && gstCell.iAppl <= apFree)
        Opt(opAppl + gstCell.iAppl)->setChecked(true);

    for (int i = 0; i < kSurfaceCount; ++i) {
        const auto s = std::size_t(i);
        vSetText(Txt(txIsoDes + i), gstCell.aszIsoDes[s]);
        vFieldOut(Txt(txIsoCond + i), gstCell.aflIsoCond[s], umConduct);
        vFieldOut(Txt(txIsoThick + i), gstCell.aflIsoThick[s], umThick);
        vFieldOut(Txt(txTOut + i), gstCell.aflTOut[s], umTemp);
        // The last calculation's surface loads are cleared, as iOkCell does, and are left for the
        // next calculation to fill.
        gstCell.aflQSurf[s] = 0;
        gstCell.aflDtSurf[s] = 0;
    }
}

} // namespace coldroom
