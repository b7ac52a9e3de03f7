/*
 * Keeps the customer reference and two note lines in globals that outlive the dialog. The
 * constructor fills the three boxes from those globals, and only vOk writes them back, trimmed,
 * before accepting, so a dialog left any other way changes nothing. vShowDefCus builds the dialog
 * on the stack and runs it modally.
 */
#include "shell/FrmDefCus.h"

#include "shell/DialogResult.h"
#include "shell/StaticTables.h"

#include <QLabel>

QString gszCustomer;
QString gszNote0;
QString gszNote1;

namespace shell {

namespace {

// The cold-room windows open the dialog with this context.
constexpr int kCtxColdRoom = 16;

const CtlSpec kaLayout[] = {
    {Ctl::CommandButton, cmdOk, 120, 120, 1215, 375, "&Ok"},
    {Ctl::Frame, 0, 120, 600, 9135, 1470, ""},
    {Ctl::Label, 0, 240, 330, 1200, 255, "Cliente", 0},
    {Ctl::TextBox, 0, 1560, 300, 7440, 315, "", 0, "x", 100},
    {Ctl::Label, 1, 240, 750, 1200, 255, "Note", 0},
    {Ctl::TextBox, 1, 1560, 720, 7440, 315, "", 0, "x", 100},
    {Ctl::TextBox, 2, 1560, 1080, 7440, 315, "", 0, "x", 100},
};

} // namespace

FrmDefCus::FrmDefCus(QWidget *parent) : CShellDialog(parent, tiDefCus)
{
    vLoadForm("FrmDefCus", "Definizione Cliente", 9375, 2190, kaLayout);
    Txt(0)->setText(gszCustomer);
    // In the cold-room context the note boxes are hidden and never filled, yet vOk reads all three
    // boxes, so the hidden boxes' text takes the place of the earlier notes.
    if (giContext == kCtxColdRoom) {
        Lbl(1)->hide();
        Txt(1)->hide();
        Txt(2)->hide();
    } else {
        Txt(1)->setText(gszNote0);
        Txt(2)->setText(gszNote1);
    }
}

void FrmDefCus::vOk()
{
    gszCustomer = Txt(0)->text().trimmed();
    gszNote0 = Txt(1)->text().trimmed();
    gszNote1 = Txt(2)->text().trimmed();
    accept();
}

void vShowDefCus(QWidget *owner)
{
    FrmDefCus frm(owner);
    frm.exec();
}

} // namespace shell
