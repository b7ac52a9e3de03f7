/*
 * Runs a dialog for one new catalogue material: a description plus one value in a given unit. The
 * subclasses supply only the catalogue's description check (szChk) and the addition (vAdd). "&Ok"
 * leads to vOk, which runs iOn_Check and then vAdd before closing. The check stops at the first
 * refused field, focuses it and returns false, so the dialog stays open.
 */
#include "coldroom/FrmDefMat.h"

#include "catalogue/Materials.h"
#include "coldroom/FieldIo.h"
#include "foundation/ControlHelpers.h"
#include "foundation/Dictionary.h"
#include "foundation/FieldChecks.h"
#include "foundation/FieldTable.h"
#include "foundation/StdMessages.h"
#include "foundation/ValueConversions.h"
#include "foundation/KeyFilter.h"
#include "foundation/Units.h"
#include "shell/DialogResult.h"
#include "shell/StaticTables.h"

#include <QLabel>

namespace coldroom {

FrmDefMat::FrmDefMat(const Kind &kind, QWidget *parent)
    : CShellDialog(parent, kind.titlePair)
    , m_kind(kind)
{
    const CtlSpec layout[] = {
        {Ctl::Label, 0, 120, 180, 1800, 285, "Descrizione"},
        {Ctl::TextBox, txDes, 1980, 150, 3900, 315, "", -1, "x", 50},
        {Ctl::Label, 1, 120, 600, 1800, 285, kind.valueCaption},
        // "999999.9999" Btu ft/(h ft2 °F) shows whole.
        {Ctl::TextBox, txValue, 1980, 570, 1440, 315},
        {Ctl::Label, lblUnit, 3480, 600, 1500, 285},
        {Ctl::CommandButton, 100, 2640, 1140, 1500, 375, "&Uscita"},
        {Ctl::CommandButton, 101, 4380, 1140, 1500, 375, "&Ok"},
    };
    // Creates the controls from the layout table; the Txt and Lbl lookups below rely on it having
    // run.
    vLoadForm(kind.name, kind.caption, 6000, 1680, layout);
    on(FormEvent::TxtGotFocus, [this](int i) { vSelAllText(Txt(i)); });
    // Only the value field is rewritten on leaving; the description keeps its text as typed.
    on(FormEvent::TxtLostFocus, [this](int i) {
        if (i != txValue)
            return;
        const FieldRow row = valueRow();
        vShowInDisplayForm(&row, *Txt(txValue));
    });
    // The unit label's text comes from the kind's unit and the value field.
    vSetUmLblTxt(Lbl(lblUnit), kind.unit, Txt(txValue));
    Lbl(lblUnit)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

FieldRow FrmDefMat::valueRow() const
{
    return requiredRow({txValue, m_kind.unit, {}, true});
}

bool FrmDefMat::iOn_Check()
{
    const QString des = Txt(txDes)->text();
    // The untrimmed text is tested, so the required-field message appears only for a field with no
    // characters at all.
    if (des.isEmpty()) {
        vMsgErrTxt(szRequiredText(Lbl(txDes)->text()));
        vFocus(Txt(txDes));
        return false;
    }
    // A non-empty result is the catalogue's refusal message, shown as it stands.
    const QString desRefusal = szChk(des.trimmed());
    if (!desRefusal.isEmpty()) {
        vMsgErr(desRefusal);
        vFocus(Txt(txDes));
        return false;
    }
    if (m_kind.trimValue)
        Txt(txValue)->setText(Txt(txValue)->text().trimmed());
    // The value as its field holds it: whole, also where it shows rounded.
    const QString refusal = FieldTable::read(valueRow(), *Txt(txValue), Lbl(txValue)->text()).refusal;
    if (!refusal.isEmpty()) {
        vMsgErrTxt(refusal);
        vFocus(Txt(txValue));
        return false;
    }
    return true;
}

void FrmDefMat::vOk()
{
    if (!iOn_Check())
        return;
    // The value is converted through the kind's unit before it is stored; the description is
    // trimmed here as well.
    vAdd(Txt(txDes)->text().trimmed(), flFieldIn(Txt(txValue), m_kind.unit));
    accept();
}

// The Kind fields in order: name, title pair, caption, value caption, unit, and no trimming of the
// value.
FrmDefIso::FrmDefIso(QWidget *parent)
    : FrmDefMat({"FrmDefIso", tiDefIso, "Definizione di un nuovo Isolante", "Conduttività", umConduct, false}, parent)
{
}

QString FrmDefIso::szChk(QString szDes) const
{
    return goIso().szChkIso(szDes);
}

void FrmDefIso::vAdd(const QString &szDes, double value) const
{
    goIso().vAddIso(szDes, value);
}

FrmDefImb::FrmDefImb(QWidget *parent)
    : FrmDefMat({"FrmDefImb", tiDefImb, "Nuovo imballo", "Calore specifico", umSpecHeat, true}, parent)
{
}

QString FrmDefImb::szChk(QString szDes) const
{
    return goImb().szChkImb(szDes);
}

void FrmDefImb::vAdd(const QString &szDes, double value) const
{
    goImb().vAddImb(szDes, value);
}

} // namespace coldroom
