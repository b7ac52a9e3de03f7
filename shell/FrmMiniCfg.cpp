#include "shell/FrmMiniCfg.h"

#include "foundation/Globals.h"
#include "shell/DialogResult.h"

#include <QFont>

namespace shell {

namespace {

const CtlSpec kaLayout[] = {
    {Ctl::CommandButton, cmdOk, 120, 120, 1215, 375, "&Ok"},
    {Ctl::Frame, 0, 120, 600, 9135, 2385, "Setup dell'Applicazione"},
    {Ctl::Label, 0, 150, 390, 2400, 255, "Società", 0},
    {Ctl::TextBox, 0, 2640, 360, 6315, 315, "", 0, "x", 100},
    {Ctl::Label, 10, 150, 885, 2400, 255, "Lingua", 0},
    {Ctl::ComboBox, 1, 2640, 855, 3000, 330, "", 0},
    {Ctl::Label, 11, 150, 1380, 2400, 255, "Stampante Preferita", 0},
    {Ctl::ComboBox, 2, 2640, 1350, 6315, 330, "", 0},
    {Ctl::Label, 13, 150, 1875, 2400, 255, "Simbolo decimale", 0},
    {Ctl::ComboBox, 3, 2640, 1845, 1200, 330, "", 0},
};

// The keys the form saves, in this order.
const CfgKey kaKeys[] = {
    {"SOCIETA", [] { return gszSocieta; }},
    {"SEPARATORE DECIMALE", [] { return gszDecSepCfg; }},
    {"LINGUA", [] { return QString::number(giLang); }},
    {"DEFAULT PRINTER", [] { return gszPrinter; }},
};

} // namespace

FrmMiniCfg::FrmMiniCfg(QWidget *parent) : CSettingsForm(parent)
{
    vLoadForm("FrmMiniCfg", "Setup Applicazione", 9375, 3105, kaLayout);
    // A tool window that stays out of the task bar.
    setWindowFlags(windowFlags() | Qt::Tool);
    vBoldFrame(0);
    for (QWidget *w : {static_cast<QWidget *>(Lbl(13)), static_cast<QWidget *>(Cmb(cmbDecSep))}) {
        QFont bold = w->font();
        bold.setBold(true);
        w->setFont(bold);
    }

    Txt(txtCompany)->setText(gszSocieta);
    vFillLanguages();
    vFillPrinters();
    vFillDecSep(false);
}

bool FrmMiniCfg::iOn_Check()
{
    if (!bRequiredOk(true))
        return false;
    vStoreShared();
    return true;
}

void FrmMiniCfg::done(int r)
{
    if (!iOn_Check())
        return;
    // A file that cannot be written has been reported; the settings serve
    // this run and the form is asked again at the next start.
    bSaveKeys(kaKeys);
    CSettingsForm::done(r);
}

void vShowMiniCfg(QWidget *owner)
{
    FrmMiniCfg frm(owner);
    frm.exec();
}

} // namespace shell
