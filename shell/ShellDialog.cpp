#include "shell/ShellDialog.h"

#include "foundation/Dictionary.h"
#include "foundation/KeyFilter.h"
#include "shell/DialogResult.h"
#include "shell/StaticTables.h"
#include "shell/StsBar.h"

#include <QEvent>
#include <QHideEvent>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>

namespace shell {

CShellDialog::CShellDialog(QWidget *parent, int iTitlePair, bool bRecordsResult)
    : Form(parent)
    , m_iTitlePair(iTitlePair)
    , m_bRecordsResult(bRecordsResult)
    , m_iDefaultCmd(cmdOk)
{
    setModal(true);
    // Before the load, which may write a pair of its own (the about box).
    m_bStsSaved = bGetStsBar(m_szStsTitle, m_szStsKey);
    // "&Uscita" reads no field: pressed by its access key it leaves the
    // field the user is in as it is.
    vActsWithoutFields(cmdExit);
    on(FormEvent::CmdClick, [this](int i) {
        if (m_bRecordsResult)
            giLastCmd = std::int16_t(i);
        vCmdClick(i);
    });
}

void CShellDialog::vLoadForm(const char *name, const char *caption, int widthTw, int heightTw,
                             std::span<const CtlSpec> layout)
{
    setObjectName(QString::fromLatin1(name));
    setCaption(QString::fromUtf8(caption));
    setDesignSize(widthTw, heightTw);
    build(layout);
    vFixedDialog();
    vAttachKeyFilter(*this);
    vTranslateForm(*this);
}

void CShellDialog::vCmdClick(int i)
{
    if (i == cmdOk)
        vOk();
    else
        close();
}

void CShellDialog::vFixedDialog()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void CShellDialog::vBoldFrame(int index)
{
    QGroupBox *frame = Frm(index);
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    for (QWidget *w : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QFont plain = w->font();
        plain.setBold(false);
        w->setFont(plain);
    }
}

void CShellDialog::vShowChild(QDialog &dlg)
{
    dlg.exec();
    if (isVisible())
        vActivate();
}

void CShellDialog::vActivate()
{
    if (m_iTitlePair >= 0 && m_iTitlePair < int(gaTitles.size()))
        vSetStsBar(gaTitles[m_iTitlePair].szTitle, gaTitles[m_iTitlePair].szKey);
    vOnActivate();
}

bool CShellDialog::event(QEvent *e)
{
    // An activation that arrives once the dialog has closed is stale.
    if (e->type() == QEvent::WindowActivate && isVisible())
        vActivate();
    return Form::event(e);
}

void CShellDialog::showEvent(QShowEvent *e)
{
    // Return presses the default button from the last field.
    if (QPushButton *def = Cmd.value(m_iDefaultCmd))
        def->setDefault(true);
    Form::showEvent(e);
    if (!m_bStsSaved)
        m_bStsSaved = bGetStsBar(m_szStsTitle, m_szStsKey);
    // Active as soon as it shows, also where no window manager reports it.
    vActivate();
}

void CShellDialog::hideEvent(QHideEvent *e)
{
    Form::hideEvent(e);
    if (m_bStsSaved && !e->spontaneous()) {
        m_bStsSaved = false;
        vSetStsBar(m_szStsTitle, m_szStsKey);
    }
}

void CShellDialog::reject()
{
    if (m_bRecordsResult)
        giLastCmd = cmdExit;
    Form::reject();
}

} // namespace shell
