#include "coldroom/FrmSelIso.h"

#include "catalogue/Materials.h"
#include "coldroom/FrmDefMat.h"
#include "foundation/Dictionary.h"
#include "foundation/Globals.h"
#include "foundation/Units.h"
#include "platform/DataGrid.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "shell/DialogResult.h"
#include "shell/StaticTables.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

namespace coldroom {

namespace {

const CtlSpec kaLayout[] = {
    {Ctl::CommandButton, 102, 120, 3600, 1500, 375, "&Nuovo"},
    {Ctl::CommandButton, 100, 2640, 3600, 1500, 375, "&Uscita"},
    {Ctl::CommandButton, 101, 4380, 3600, 1500, 375, "&Ok"},
};

} // namespace

FrmSelIso::FrmSelIso(QWidget *parent)
    : CShellDialog(parent, tiSelIso)
{
    WaitCursor wait(this);
    TG = addGrid(120, 120, 5760, 3300);
    TG->setObjectName(QStringLiteral("TG"));
    TG->addColumn(QStringLiteral("Descrizione"));
    TG->addColumn(QString());
    TG->setColumnWidthTw(0, 3900);
    TG->setColumnWidthTw(1, 1500);
    TG->view()->verticalHeader()->setDefaultSectionSize(twipsToPx(285));
    vLoadForm("FrmSelIso", "Selezione Isolanti", 6000, 4140, kaLayout);
    connect(TG->view(), &QAbstractItemView::doubleClicked, this, guardedSlot([this] { vOkFromList(); }));
    TG->view()->installEventFilter(this);
    goIso().vLoadIsoGrd(*TG, m_xa, giIsoDef);
    // A default material the list does not hold leaves the list on its
    // first row, never on none.
    if (TG->currentRow() < 0 && m_xa.rowCount() > 0)
        TG->setCurrentRow(0);
    TG->setColumnCaption(0, 1, gaUnits[umConduct].szUm.trimmed());
}

bool FrmSelIso::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == TG->view() && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Cmd(cmdOk)->click(); // the list's own Return is "&Ok"
            return true;
        }
    }
    return CShellDialog::eventFilter(watched, e);
}

void FrmSelIso::vCmdClick(int i)
{
    if (i == cmdNew)
        vAddNewIso();
    else
        CShellDialog::vCmdClick(i);
}

void FrmSelIso::vOkFromList()
{
    giLastCmd = cmdOk;
    vOk();
}

void FrmSelIso::vOk()
{
    // An empty list has nothing to choose.
    const int row = TG->currentRow();
    if (row < 0)
        return;
    goIso().iSetPtr(int16(row));
    accept();
}

void FrmSelIso::vAddNewIso()
{
    WaitCursor wait(this);
    FrmDefIso dlg(this);
    vShowChild(dlg);
    // The list stands on the new material, which the editor made the
    // current one: "&Ok" then chooses it.
    if (giLastCmd == cmdOk)
        goIso().vLoadIsoGrd(*TG, m_xa, goIso().iGetPtr());
}

} // namespace coldroom
