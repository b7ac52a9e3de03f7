/*
 * Edits a copy of gstFluid through a name box and four value boxes, all driven by one table,
 * kaValues, that serves display, reformatting and checking alike. The constructor shows each
 * stored value with its unit label, and leaving a value box puts its text back in display form.
 * iOn_Check reads every entry into a local copy, and vOk accepts only after all of them pass.
 */
#include "shell/FrmDefRef.h"

#include "catalogue/Records.h"
#include "foundation/FieldChecks.h"
#include "foundation/FieldTable.h"
#include "foundation/StdMessages.h"
#include "foundation/ValueConversions.h"
#include "foundation/Units.h"
#include "shell/DialogResult.h"
#include "shell/StaticTables.h"

#include <QLabel>

namespace shell {

namespace {

// The four values: text box, unit, exclusive upper bound (metric; the
// lower bound is 0, exclusive too) and the field of the fluid.
struct FluidValue
{
    int iField;
    int iUnit;
    double flMax;
    // This is the StFluid member the row reads and writes, so one loop serves all four values.
    double StFluid::*pValue;
};

constexpr FluidValue kaValues[] = {
    {1, umDensity, 10000, &StFluid::flDen},
    {2, umSpecHeatJ, 10000, &StFluid::flCsp},
    {3, umConduct, 1000, &StFluid::flCond},
    {4, umViscosity, 10000, &StFluid::flVisc},
};

// Rows of the frame: caption, unit label, text box at the right ("624.2795"
// lb/ft3 shows whole).
constexpr int kRowTop = 330;
// This is the vertical distance between frame rows; each label sits 30 twips below its box's top
// so that it lines up with the text.
constexpr int kRowStep = 405;

// Label ids 61 to 64 are the unit labels, which the constructor addresses as 60 plus the field
// number.
const CtlSpec kaLayout[] = {
    {Ctl::CommandButton, cmdExit, 120, 120, 1215, 375, "&Uscita"},
    {Ctl::CommandButton, cmdOk, 1440, 120, 1215, 375, "&Ok"},
    {Ctl::Frame, 0, 120, 600, 6705, 2415, "Categoria :"},
    {Ctl::Label, 0, 150, kRowTop + 30, 1800, 255, "Descrizione", 0},
    {Ctl::TextBox, 0, 2490, kRowTop, 4095, 315, "", 0, "x", 50},
    {Ctl::Label, 1, 150, kRowTop + kRowStep + 30, 1800, 255, "Densità", 0},
    {Ctl::Label, 61, 2490, kRowTop + kRowStep + 30, 2895, 255, "", 0},
    {Ctl::TextBox, 1, 5445, kRowTop + kRowStep, 1140, 315, "", 0},
    {Ctl::Label, 2, 150, kRowTop + 2 * kRowStep + 30, 1800, 255, "Calore specifico", 0},
    {Ctl::Label, 62, 2490, kRowTop + 2 * kRowStep + 30, 2895, 255, "", 0},
    {Ctl::TextBox, 2, 5445, kRowTop + 2 * kRowStep, 1140, 315, "", 0},
    {Ctl::Label, 3, 150, kRowTop + 3 * kRowStep + 30, 1800, 255, "Conduttività", 0},
    {Ctl::Label, 63, 2490, kRowTop + 3 * kRowStep + 30, 2895, 255, "", 0},
    {Ctl::TextBox, 3, 5445, kRowTop + 3 * kRowStep, 1140, 315, "", 0},
    {Ctl::Label, 4, 150, kRowTop + 4 * kRowStep + 30, 1800, 255, "Viscosità", 0},
    {Ctl::Label, 64, 2490, kRowTop + 4 * kRowStep + 30, 2895, 255, "", 0},
    {Ctl::TextBox, 4, 5445, kRowTop + 4 * kRowStep, 1140, 315, "", 0},
};

// The row of a value: above 0 and below its bound, shown in display form;
// kept in the target.
FieldRow valueRow(const FluidValue &v, double *target)
{
    // The lost-focus handler passes a null target, because it only reformats the box and stores
    // nothing.
    return {v.iField, v.iUnit, {boundsAbove(0).below(v.flMax)}, true, target};
}

// The field failed: its box emptied and focused.
void vRefuse(TextBox *box)
{
    box->clear();
    box->setFocus();
}

} // namespace

FrmDefRef::FrmDefRef(QWidget *parent) : CShellDialog(parent, tiDefRef)
{
    vLoadForm("FrmDefRef", "Inserimento refrigerante", 6945, 3135, kaLayout);
    vBoldFrame(0);
    Txt(0)->setText(gstFluid.szNome.trimmed());
    for (const FluidValue &v : kaValues) {
        Txt(v.iField)->setAlignment(Qt::AlignRight);
        vShowFieldValue(Txt(v.iField), gstFluid.*v.pValue, v.iUnit);
        vSetUmLblTxt(Lbl(60 + v.iField), v.iUnit, Txt(v.iField));
    }
    // Only the four value boxes match a row; losing focus on the name box, index 0, does nothing.
    on(FormEvent::TxtLostFocus, [this](int i) {
        for (const FluidValue &v : kaValues)
            if (v.iField == i) {
                const FieldRow row = valueRow(v, nullptr);
                vShowInDisplayForm(&row, *Txt(i));
            }
    });
}

bool FrmDefRef::iOn_Check()
{
    // Because the work is done on a copy, a refusal at any field leaves gstFluid untouched, even
    // for values that were already read.
    StFluid fluid = gstFluid;
    fluid.szNome = szVar(Txt(0)->text());
    if (fluid.szNome.isEmpty()) {
        vMsgErrTxt(szRequiredText(Lbl(0)->text()));
        vRefuse(Txt(0));
        return false;
    }
    for (const FluidValue &v : kaValues) {
        TextBox *box = Txt(v.iField);
        // The read stores into the copy's member through the row's target. It returns a non-empty
        // refusal when the text fails the bounds, naming the field by its caption label.
        const FieldReading read = FieldTable::read(valueRow(v, &(fluid.*v.pValue)), *box, Lbl(v.iField)->text());
        if (!read.refusal.isEmpty()) {
            vMsgErrTxt(read.refusal);
            vRefuse(box);
            return false;
        }
        // The accepted box is rewritten from read.value, so the user sees the value as it was
        // taken.
        vShowFieldValue(box, read.value, v.iUnit);
    }
    gstFluid = fluid;
    return true;
}

void FrmDefRef::vOk()
{
    if (iOn_Check())
        accept();
}

void vShowDefRef(QWidget *owner)
{
    FrmDefRef frm(owner);
    frm.exec();
}

} // namespace shell
