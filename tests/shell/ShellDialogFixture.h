#pragma once
// The shell's dialogs after a real start-up on a temporary program folder
// (dictionary, language row, units table of the configured unit system),
// with the main window created so the dialogs can write its status bar.

#include "StartupFixture.h"

#include "shell/FrmMain.h"
#include "support/QtPrinters.h"

#include <memory>

class ShellDialogTest : public StartupTest
{
protected:
    std::unique_ptr<shell::FrmMain> main;

    // Starts the program with the configuration as the test has set it.
    void vStart()
    {
        main.reset();
        shell::vCloseConnections();
        ASSERT_TRUE(shell::bStartUp());
        main = std::make_unique<shell::FrmMain>();
        sink.clear();
    }

    void SetUp() override
    {
        StartupTest::SetUp();
        vStart();
    }

    void TearDown() override
    {
        main.reset();
        StartupTest::TearDown();
    }

    QString szStsTitle() const { return main->Sts->szPanelText(2); }
    QString szStsKey() const { return main->Sts->szPanelText(3); }
};
