#pragma once
// The first-run form: the company, language, printer and decimal symbol,
// asked before the main window when no decimal symbol is configured. It
// cannot be closed, by its button, its close box or Escape, until the two
// required entries are given; closing then saves its four keys.

#include "shell/SettingsForm.h"

namespace shell {

class FrmMiniCfg : public CSettingsForm
{
    Q_OBJECT
public:
    explicit FrmMiniCfg(QWidget *parent = nullptr);

    // Tests the required entries and, when they pass, copies the four
    // entries into their globals.
    bool iOn_Check();
    void vOk() override { accept(); }

public slots:
    // Every request to close: the check, then the save; a failed check
    // keeps the window open.
    void done(int r) override;
};

// Shows the first-run form modally over owner, until its settings are saved.
void vShowMiniCfg(QWidget *owner);

} // namespace shell
