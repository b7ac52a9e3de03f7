/*
 * Edits gszOutFile in a single box: the constructor shows the current name, and vOk accepts only a
 * non-empty trimmed name. vShowFileName runs the dialog modally on the stack.
 */
#include "shell/FrmFileName.h"

#include "foundation/FieldChecks.h"
#include "foundation/StdMessages.h"
#include "shell/DialogResult.h"
#include "shell/StaticTables.h"

#include <QLabel>

QString gszOutFile;

namespace shell {

namespace {

const CtlSpec kaLayout[] = {
    {Ctl::CommandButton, cmdExit, 120, 120, 1215, 375, "&Uscita"},
    {Ctl::CommandButton, cmdOk, 1440, 120, 1215, 375, "&Ok"},
    {Ctl::Frame, 0, 120, 600, 7560, 795, ""},
    {Ctl::Label, 0, 240, 330, 2500, 255, "Nome del file di output", 0},
    {Ctl::TextBox, 0, 2820, 300, 4620, 315, "", 0, "x", 100},
};

} // namespace

FrmFileName::FrmFileName(QWidget *parent) : CShellDialog(parent, tiFileName)
{
    vLoadForm("FrmFileName", "Definizione Nome File di Stampa", 7800, 1515, kaLayout);
    Txt(0)->setText(gszOutFile);
}

void FrmFileName::vOk()
{
    // The global is written before the check, so a blank entry leaves gszOutFile empty even if the
    // user then leaves the dialog.
    gszOutFile = Txt(0)->text().trimmed();
    if (!gszOutFile.isEmpty()) {
        accept();
        return;
    }
    vMsgErrTxt(szRequiredText(Lbl(0)->text()));
    Txt(0)->setFocus();
}

void vShowFileName(QWidget *owner)
{
    FrmFileName frm(owner);
    frm.exec();
}

} // namespace shell
