/*
 * Shows the four shift-duration globals read-only as hours and minutes, with szOreMin doing the
 * formatting. Only reject writes anything: it zeroes gflTimeMin, so the way the dialog is left is
 * the only result it carries.
 */
#include "shell/FrmDefTrn.h"

#include "shell/DialogResult.h"

#include <QPalette>

#include <cmath>

double gflTimeCool = 0;
double gflTimeFreeze = 0;
double gflTimeSubCool = 0;
double gflTimeMin = 0;

namespace shell {

namespace {

const CtlSpec kaLayout[] = {
    {Ctl::CommandButton, cmdExit, 120, 120, 1215, 375, "&Uscita"},
    {Ctl::CommandButton, cmdOk, 1440, 120, 1215, 375, "&Ok"},
    {Ctl::Frame, 0, 120, 600, 3795, 2070, ""},
    {Ctl::Label, 0, 150, 300, 2265, 255, "Raffreddamento", 0},
    {Ctl::TextBox, 0, 2460, 270, 1215, 315, "", 0, "x", 100},
    {Ctl::Label, 1, 150, 750, 2265, 255, "Congelamento", 0},
    {Ctl::TextBox, 1, 2460, 720, 1215, 315, "", 0, "x", 100},
    {Ctl::Label, 2, 150, 1200, 2265, 255, "Sottoraffreddamento", 0},
    {Ctl::TextBox, 2, 2460, 1170, 1215, 315, "", 0, "x", 100},
    {Ctl::Label, 3, 150, 1650, 2265, 255, "Tempo minimo stimato", 0},
    {Ctl::TextBox, 3, 2460, 1620, 1215, 315, "", 0, "x", 100},
};

} // namespace

QString szOreMin(double hours)
{
    if (!std::isfinite(hours) || hours < 0)
        return QString();
    // For example, 2.75 h gives h = 2 and m = floor(45.000000001) = 45, shown as " 2h 45"; 12.5
    // gives "12h 30", with no padding.
    const double h = std::floor(hours);
    // A hair above the minute, so 0.25 h read as 0.2499999 still gives 15.
    const int m = int(std::floor((hours - h) * 60.0 + 1e-9));
    return QString::number(h, 'f', 0).rightJustified(2, QLatin1Char(' ')) + QStringLiteral("h ")
        + QString::number(qMin(m, 59)).rightJustified(2, QLatin1Char('0'));
}

FrmDefTrn::FrmDefTrn(QWidget *parent) : CShellDialog(parent, -1)
{
    vLoadForm("FrmDefTrn", "Definizione durata del turno", 4035, 2790, kaLayout);
    const double aflTime[] = {gflTimeCool, gflTimeFreeze, gflTimeSubCool, gflTimeMin};
    // The boxes are disabled so that they cannot be edited. Their palette replaces the greyed
    // disabled look with a light cyan base and the window's normal text colour.
    for (int i = 0; i < 4; ++i) {
        TextBox *box = Txt(i);
        box->setText(szOreMin(aflTime[i]));
        box->setAlignment(Qt::AlignCenter);
        box->setEnabled(false);
        QPalette pal = box->palette();
        pal.setColor(QPalette::Disabled, QPalette::Base, QColor(180, 255, 255));
        pal.setColor(QPalette::Disabled, QPalette::Text, palette().color(QPalette::Active, QPalette::Text));
        box->setPalette(pal);
    }
}

void FrmDefTrn::reject()
{
    // Leaving the dialog rejects the estimate.
    gflTimeMin = 0;
    CShellDialog::reject();
}

void vShowDefTrn(QWidget *owner)
{
    FrmDefTrn frm(owner);
    frm.exec();
}

} // namespace shell
