#pragma once
// What the settings window and the first-run form share: the lists of
// languages, printers and decimal symbols, the check of the two required
// entries and the save of their keys into the configuration file. The new
// settings take full effect at the next start (dictionary, units table and
// decimal separator are built at start-up), which the save tells the user.

#include "shell/ShellDialog.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace shell {

// One configuration key the form saves, with the text of its global.
struct CfgKey
{
    const char *szKey;
    QString (*value)();
};

class CSettingsForm : public CShellDialog
{
    Q_OBJECT
public:
    // Controls the two forms share.
    enum : int {
        cmbLanguage = 1,
        cmbPrinter = 2,
        cmbDecSep = 3,
        txtCompany = 0,
        lblCompany = 0,
        lblDecSep = 13,
    };

protected:
    explicit CSettingsForm(QWidget *parent);

    // The languages of the dictionary that a start accepts, in their order;
    // the configured one selected when it is listed, else the first. A
    // dictionary that cannot give them (a fault of its file, its disk or a
    // lock, or its table of languages unreadable; said once, by the
    // dictionary) leaves only the language in force in the list, selected,
    // and the form opens all the same: its other settings can still be
    // changed and saved.
    void vFillLanguages();
    // The installed printers; the configured one selected when it is listed,
    // else the first.
    void vFillPrinters();
    // "," and "."; with bSelect the configured symbol ("," unless it is
    // "."), otherwise none.
    void vFillDecSep(bool bSelect);

    // The company and decimal symbol as entered; on failure "Campo
    // obbligatorio" naming the entry and the focus on the field (the symbol's list only with
    // bFocusDecSep). Copies nothing.
    bool bRequiredOk(bool bFocusDecSep);
    // Copies the company, language, printer and decimal symbol into their
    // globals. A list without entries leaves its global as it was, and so
    // does a language list that holds only the language in force.
    void vStoreShared();
    // Sets the keys in the configuration, in their order, rewrites the file
    // and tells the user that the changes take effect at the next start.
    // False, after an error message, when the file could not be written.
    bool bSaveKeys(std::span<const CfgKey> keys);

private:
    // True when the language list holds the dictionary's languages.
    bool m_bLanguagesRead = false;
    // The index of each language listed, in the list's order.
    std::vector<std::int16_t> m_aiLanguages;
};

} // namespace shell
