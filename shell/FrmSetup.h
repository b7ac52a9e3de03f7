#pragma once
// The settings window: the company block, unit system, language, printer
// and decimal symbol, saved into the configuration file. Opened from the
// main window's "&Setup".

#include "shell/SettingsForm.h"

namespace shell {

class FrmSetup : public CSettingsForm
{
    Q_OBJECT
public:
    enum : int { cmbUnitSys = 0 };

    explicit FrmSetup(QWidget *parent = nullptr);

    // Tests the required entries and, when they pass, copies every entry
    // into its global (nothing is copied when a test fails).
    bool iOn_Check();
    // Test, store, save, tell, close; the window stays open when the test
    // or the save fails.
    void vOk() override;
};

// Shows the settings window modally over owner.
void vShowSetup(QWidget *owner);

} // namespace shell
