/*
 * Fills the shared lists of languages, printers and decimal symbols, checks the required company
 * and decimal symbol, copies the entries into their globals and writes the configuration.
 * m_aiLanguages runs parallel to the language list, so a selected position maps back to a language
 * index. vStoreShared must run before bSaveKeys, since each key's value is read from its global
 * when the save runs.
 */
#include "shell/SettingsForm.h"

#include "catalogue/Records.h"
#include "foundation/Config.h"
#include "foundation/Dictionary.h"
#include "foundation/FieldChecks.h"
#include "foundation/Globals.h"
#include "foundation/StdMessages.h"
#include "platform/print/Printers.h"
#include "shell/StaticTables.h"

#include <QLabel>

namespace shell {

namespace {

// The name of the language in force, for a list the dictionary could not
// give: the name of its row as the start read it, else its index.
QString szLanguageInForce()
{
    const QString name = gstLng.szLng.trimmed();
    // The row's name serves only when that row is the language in force; with giLang 3 and the row
    // of language 0 loaded, the list shows "3".
    if (gstLng.i_Ndx == giLang && !name.isEmpty())
        return name;
    return QString::number(giLang);
}

} // namespace

CSettingsForm::CSettingsForm(QWidget *parent) : CShellDialog(parent, tiSetup)
{
}

void CSettingsForm::vFillLanguages()
{
    ComboBox *cmb = Cmb(cmbLanguage);
    cmb->clearItems();
    std::vector<CDictionary::Language> languages;
    m_bLanguagesRead = goDictionary().bLanguages(&languages);
    if (!m_bLanguagesRead)
        languages = {{giLang, szLanguageInForce()}};
    m_aiLanguages.clear();
    int selected = 0;
    for (const CDictionary::Language &language : std::as_const(languages)) {
        // The position is taken before the item is added, so it is that item's own index; with no
        // match, the first item stays selected.
        if (language.index == giLang)
            selected = cmb->listCount();
        cmb->addItemText(language.name);
        m_aiLanguages.push_back(language.index);
    }
    if (cmb->listCount() > 0)
        cmb->setListIndex(selected);
}

void CSettingsForm::vFillPrinters()
{
    ComboBox *cmb = Cmb(cmbPrinter);
    cmb->clearItems();
    const QStringList printers = aszInstalledPrinters();
    for (const QString &name : printers)
        cmb->addItemText(name);
    if (!printers.isEmpty())
        cmb->setListIndex(qMax(0, int(printers.indexOf(gszPrinter))));
}

void CSettingsForm::vFillDecSep(bool bSelect)
{
    ComboBox *cmb = Cmb(cmbDecSep);
    cmb->clearItems();
    cmb->addItemText(QStringLiteral(","));
    cmb->addItemText(QStringLiteral("."));
    if (bSelect)
        cmb->setListIndex(gszDecSepCfg == QLatin1String(".") ? 1 : 0);
}

bool CSettingsForm::bRequiredOk(bool bFocusDecSep)
{
    // Trimmed, so a company of spaces alone counts as empty.
    if (Txt(txtCompany)->text().trimmed().isEmpty()) {
        vMsgErrTxt(szRequiredText(Lbl(lblCompany)->text()));
        Txt(txtCompany)->setFocus();
        return false;
    }
    if (Cmb(cmbDecSep)->text().isEmpty()) {
        vMsgErrTxt(szRequiredText(Lbl(lblDecSep)->text()));
        if (bFocusDecSep)
            Cmb(cmbDecSep)->setFocus();
        return false;
    }
    return true;
}

void CSettingsForm::vStoreShared()
{
    gszSocieta = Txt(txtCompany)->text().trimmed();
    gszDecSepCfg = Cmb(cmbDecSep)->text();
    const int language = Cmb(cmbLanguage)->listIndex();
    if (m_bLanguagesRead && language >= 0 && language < int(m_aiLanguages.size()))
        giLang = m_aiLanguages[std::size_t(language)];
    // With no printer installed the configured one is kept for later.
    if (Cmb(cmbPrinter)->listIndex() >= 0)
        gszPrinter = Cmb(cmbPrinter)->text();
}

bool CSettingsForm::bSaveKeys(std::span<const CfgKey> keys)
{
    CConfig &cfg = goConfig();
    for (const CfgKey &k : keys)
        cfg.SetCfg(QString::fromLatin1(k.szKey), k.value());
    int systemError = 0;
    QString refused;
    // On failure the message names what was refused and, when the system error yields a cause
    // text, adds it on a second line.
    if (!cfg.vSaveUsrCfg(&systemError, &refused)) {
        const QString cause = szWriteFailureCause(systemError);
        vMsgErrTxt(szMsgTranslated(QStringLiteral("Impossibile salvare la configurazione")) + QStringLiteral(": ")
                   + refused + (cause.isEmpty() ? QString() : u'\n' + cause));
        return false;
    }
    vMsgInfo(QStringLiteral("Affinchè le modifiche abbiano effetto é necessario uscire da programma"));
    return true;
}

} // namespace shell
