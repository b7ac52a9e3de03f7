/*
 * Gives each cold-room window its status-bar title when it is shown, when it is activated and when
 * a child dialog returns. It stores the closing command in giLastCmd before closing.
 */
#include "coldroom/CellForm.h"

#include "shell/DialogResult.h"
#include "shell/StaticTables.h"
#include "shell/StsBar.h"

#include <QEvent>

namespace coldroom {

CellForm::CellForm(int titlePair, QWidget *parent)
    : Form(parent)
    , m_titlePair(titlePair)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void CellForm::vActivate()
{
    shell::vSetStsBar(gaTitles[std::size_t(m_titlePair)].szTitle, gaTitles[std::size_t(m_titlePair)].szKey);
}

void CellForm::reject()
{
    // Escape and the close box arrive here.
    giLastCmd = cmdExit;
    Form::reject();
}

void CellForm::vUnload(int cmd)
{
    giLastCmd = std::int16_t(cmd);
    done(cmd);
}

void CellForm::vShowChild(QDialog &dlg)
{
    dlg.exec();
    // Only a window that is still shown takes the status bar back after the dialog.
    if (isVisible())
        vActivate();
}

bool CellForm::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        vActivate();
    return Form::event(e);
}

void CellForm::showEvent(QShowEvent *e)
{
    Form::showEvent(e);
    vActivate();
}

} // namespace coldroom
