// The actions of the selection windows that go through the shell's dialogs:
// the customer reference and the output file's name.
#include "selection/SelWindow.h"

#include "platform/WaitCursor.h"
#include "shell/DialogResult.h"
#include "shell/FrmDefCus.h"
#include "shell/FrmFileName.h"

void CSelWindow::vAskCustomer()
{
    giContext = m_spec.iType;
    if (!m_pCus || !m_pCus->trimmed().isEmpty())
        return;
    gszCustomer = *m_pCus;
    gszNote0 = *m_pNo0;
    gszNote1 = *m_pNo1;
    // Only the dialog's own "&Ok" confirms, never an earlier dialog's.
    giLastCmd = cmdExit;
    shell::vShowDefCus(this);
    if (giLastCmd == cmdOk) {
        *m_pCus = gszCustomer;
        *m_pNo0 = gszNote0;
        *m_pNo1 = gszNote1;
    } else {
        m_pCus->clear();
        m_pNo0->clear();
        m_pNo1->clear();
    }
}

void CSelWindow::vPrintToFile()
{
    giLastCmd = cmdExit;
    shell::vShowFileName(this);
    if (giLastCmd != cmdOk)
        return;
    WaitCursor wait(this);
    bWriteFile(gszOutFile);
}
