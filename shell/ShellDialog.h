#pragma once
// The base of the shell's modal dialogs. A dialog builds its layout,
// translates itself and fills its fields when it is created (its load:
// vLoadForm, then its own filling);
// shown modally by its opener, it writes its pair of gaTitles into the
// status bar whenever it is activated, and when it closes it puts back the
// pair that showed before it (a print preview opened next writes none of its
// own, so it keeps its opener's pair). A dialog that records a result keeps
// the index of the button that closed it in giLastCmd; its close box and
// Escape record "&Uscita" (100), so a result of an earlier dialog is never
// taken for this one's.
//
// From the keyboard: the dialog opens with the focus in its first field (as
// every window, Form); Return moves on from a field to the next one and,
// from its last field, presses its default button ("&Ok" unless the dialog
// names another; KeyFilter.h), and Escape leaves it as its close box does.

#include "platform/Form.h"

namespace shell {

class CShellDialog : public Form
{
    Q_OBJECT
public:
    // iTitlePair: the pair of gaTitles written on activation, -1 for none.
    // bRecordsResult: whether the close box records "&Uscita".
    CShellDialog(QWidget *parent, int iTitlePair, bool bRecordsResult = true);

    // "&Ok": the dialog's checks and stores; by default it just closes.
    virtual void vOk() { accept(); }

protected:
    // The first steps of the load: name, caption, client size (twips) and
    // layout, a fixed dialog border, the keystroke filter on the text boxes
    // and the translation.
    void vLoadForm(const char *name, const char *caption, int widthTw, int heightTw, std::span<const CtlSpec> layout);
    // A click of Cmd(i), after giLastCmd took its index when the dialog
    // records a result: "&Ok" runs vOk, any other button closes.
    virtual void vCmdClick(int i);
    // A fixed dialog border without minimise and maximise buttons, sized to
    // its client area.
    void vFixedDialog();
    // Makes the caption of Frm(index) bold; the controls it holds keep the
    // plain font.
    void vBoldFrame(int index);
    // Runs on every activation (after the status-bar pair is written).
    virtual void vOnActivate() {}
    // The button Return presses from the last field (by default "&Ok"; a
    // dialog without it has none unless it names one).
    void vSetDefaultCmd(int index) { m_iDefaultCmd = index; }
    // Shows a dialog modally over this one; when it has closed this one is
    // the active dialog again (its status-bar pair back), whether or not
    // the window manager says so.
    void vShowChild(QDialog &dlg);

    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

public slots:
    void reject() override;

private:
    void vActivate();

    int m_iTitlePair;
    bool m_bRecordsResult;
    // The status-bar pair before this dialog was made or shown again, put
    // back when it hides.
    bool m_bStsSaved = false;
    QString m_szStsTitle, m_szStsKey;
    int m_iDefaultCmd;
};

} // namespace shell
