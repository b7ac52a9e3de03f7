/*
 * The settings window: its layout, the company fields tied to their globals, and the ordered keys
 * it saves. The constructor builds the controls from kaLayout and fills them from the globals. vOk
 * runs iOn_Check, which copies the entries back only after the required test passes. bSaveKeys
 * then writes kaKeys, and the window closes only when both succeed.
 */
#include "shell/FrmSetup.h"

#include "foundation/Dictionary.h"
#include "foundation/Globals.h"
#include "shell/DialogResult.h"

#include <QGroupBox>

namespace shell {

namespace {

// The fields of the company block with their globals.
struct CompanyField
{
    // Index of the TextBox in kaLayout that holds this field.
    int iField;
    // The global read when the window opens and written back by iOn_Check.
    QString *pszValue;
};

// Indices 0 to 8 match TextBoxes 0 to 8 of kaLayout, so each field lands in the box beside its own
// label.
const CompanyField kaCompany[] = {
    {0, &gszSocieta}, {1, &gszIndirizzo}, {2, &gszCap},   {3, &gszCitta}, {4, &gszNazione},
    {5, &gszReferente}, {6, &gszEMail}, {7, &gszTelefono}, {8, &gszFax},
};

// Rows of the frame: captions at the left, fields to their right.
constexpr int kRow = 405;
// Each row is kRow twips lower: for example, top(3) = 330 + 3 * 405 = 1545.
constexpr int kTop = 330;
constexpr int kLblLeft = 150;
constexpr int kLblWidth = 2400;
constexpr int kFldLeft = 2640;
constexpr int kFldWidth = 6315;

// Labels use top(row) + 30 so their 255-twip text sits level with the 315-twip box.
constexpr int top(int row) { return kTop + row * kRow; }

// Telephone and Fax share row 7 at half width each; the decimal symbol sits at the right of row
// 11.
const CtlSpec kaLayout[] = {
    {Ctl::CommandButton, cmdExit, 120, 120, 1215, 375, "&Uscita"},
    {Ctl::CommandButton, cmdOk, 1440, 120, 1215, 375, "&Ok"},
    {Ctl::Frame, 0, 120, 600, 9135, 5370, "Setup dell'Applicazione"},
    {Ctl::Label, 0, kLblLeft, top(0) + 30, kLblWidth, 255, "Società", 0},
    {Ctl::TextBox, 0, kFldLeft, top(0), kFldWidth, 315, "", 0, "x", 100},
    {Ctl::Label, 1, kLblLeft, top(1) + 30, kLblWidth, 255, "Indirizzo", 0},
    {Ctl::TextBox, 1, kFldLeft, top(1), kFldWidth, 315, "", 0, "x", 100},
    {Ctl::Label, 2, kLblLeft, top(2) + 30, kLblWidth, 255, "Cap", 0},
    {Ctl::TextBox, 2, kFldLeft, top(2), kFldWidth, 315, "", 0, "x", 100},
    {Ctl::Label, 3, kLblLeft, top(3) + 30, kLblWidth, 255, "Città", 0},
    {Ctl::TextBox, 3, kFldLeft, top(3), kFldWidth, 315, "", 0, "x", 100},
    {Ctl::Label, 4, kLblLeft, top(4) + 30, kLblWidth, 255, "Paese", 0},
    {Ctl::TextBox, 4, kFldLeft, top(4), kFldWidth, 315, "", 0, "x", 100},
    {Ctl::Label, 5, kLblLeft, top(5) + 30, kLblWidth, 255, "Persona di Riferimento", 0},
    {Ctl::TextBox, 5, kFldLeft, top(5), kFldWidth, 315, "", 0, "x", 100},
    {Ctl::Label, 6, kLblLeft, top(6) + 30, kLblWidth, 255, "Indirizzo E-Mail", 0},
    {Ctl::TextBox, 6, kFldLeft, top(6), kFldWidth, 315, "", 0, "x", 100},
    {Ctl::Label, 7, kLblLeft, top(7) + 30, kLblWidth, 255, "Telefono", 0},
    {Ctl::TextBox, 7, kFldLeft, top(7), 2700, 315, "", 0, "x", 50},
    {Ctl::Label, 8, 5520, top(7) + 30, 600, 255, "Fax", 0},
    {Ctl::TextBox, 8, 6255, top(7), 2700, 315, "", 0, "x", 50},
    {Ctl::Label, 9, kLblLeft, top(8) + 30, kLblWidth, 255, "Sistema Metrico", 0},
    {Ctl::ComboBox, 0, kFldLeft, top(8), 3000, 330, "", 0},
    {Ctl::Label, 10, kLblLeft, top(9) + 30, kLblWidth, 255, "Lingua", 0},
    {Ctl::ComboBox, 1, kFldLeft, top(9), 3000, 330, "", 0},
    {Ctl::Label, 11, kLblLeft, top(10) + 30, kLblWidth, 255, "Stampante Preferita", 0},
    {Ctl::ComboBox, 2, kFldLeft, top(10), kFldWidth, 330, "", 0},
    {Ctl::Label, 13, 5520, top(11) + 60, 2200, 255, "Simbolo decimale", 0},
    {Ctl::ComboBox, 3, 7755, top(11) + 30, 1200, 330, "", 0},
};

// The keys the window saves, in this order.
const CfgKey kaKeys[] = {
    {"SOCIETA", [] { return gszSocieta; }},
    {"INDIRIZZO", [] { return gszIndirizzo; }},
    {"CAP", [] { return gszCap; }},
    {"CITTA", [] { return gszCitta; }},
    {"NAZIONE", [] { return gszNazione; }},
    {"REFERENTE", [] { return gszReferente; }},
    {"E-MAIL", [] { return gszEMail; }},
    {"TELEFONO", [] { return gszTelefono; }},
    {"FAX", [] { return gszFax; }},
    {"SEPARATORE DECIMALE", [] { return gszDecSepCfg; }},
    {"LINGUA", [] { return QString::number(giLang); }},
    {"SISTEMA METRICO", [] { return QString::number(giUnitSys); }},
    {"REPORTDIR", [] { return gszReportDir; }},
    {"DEFAULT PRINTER", [] { return gszPrinter; }},
};

} // namespace

FrmSetup::FrmSetup(QWidget *parent) : CSettingsForm(parent)
{
    // Designed size 9375 x 6090 twips.
    vLoadForm("FrmSetup", "Setup Applicazione", 9375, 6090, kaLayout);
    vBoldFrame(0);

    for (const CompanyField &f : kaCompany)
        Txt(f.iField)->setText(*f.pszValue);
    // The item order matters: index 1 must be the English-style system that giUnitSys == 1 stands
    // for.
    Cmb(cmbUnitSys)->addItemText(szTranslate(QStringLiteral("Metrico / Decimale")));
    Cmb(cmbUnitSys)->addItemText(szTranslate(QStringLiteral("Anglosassone")));
    // Any giUnitSys other than 1 shows as metric.
    Cmb(cmbUnitSys)->setListIndex(giUnitSys == 1 ? 1 : 0);
    vFillLanguages();
    vFillPrinters();
    vFillDecSep(true);
}

bool FrmSetup::iOn_Check()
{
    // A failed test returns before any global is touched.
    if (!bRequiredOk(false))
        return false;
    for (const CompanyField &f : kaCompany)
        *f.pszValue = Txt(f.iField)->text().trimmed();
    vStoreShared();
    // Only index 1 gives 1; any other index, including -1 with no selection, gives 0.
    giUnitSys = Cmb(cmbUnitSys)->listIndex() == 1 ? 1 : 0;
    return true;
}

void FrmSetup::vOk()
{
    // The save runs only after a passing test; if the save fails, the globals are already updated
    // but the window stays open.
    if (iOn_Check() && bSaveKeys(kaKeys))
        accept();
}

void vShowSetup(QWidget *owner)
{
    // The window lives on the stack and is destroyed when exec returns.
    FrmSetup frm(owner);
    frm.exec();
}

} // namespace shell
