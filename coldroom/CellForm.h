#pragma once
// The base of the cold-room windows and dialogs: each one writes its title
// and help key into the main window's status bar when it is activated, and
// records in giLastCmd the button that closed it; the close box and Escape
// count as "&Uscita" (100), so a stale "&Ok" never confirms anything.

#include "platform/Form.h"


namespace coldroom {

class CellForm : public Form
{
    Q_OBJECT
public:
    // titlePair: the pair of gaTitles the window writes into the status bar.
    explicit CellForm(int titlePair, QWidget *parent = nullptr);

    // The activation steps: the window's title pair into the status bar.
    void vActivate();

public slots:
    void reject() override;

protected:
    // Records the command code and closes the window.
    void vUnload(int cmd);
    // Shows a dialog modally over this window; when it has closed this
    // window is the active one again, whether or not the window manager
    // says so.
    void vShowChild(QDialog &dlg);

    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    int m_titlePair;
};

// The hourglass pointer over one window for the lifetime of the object (a
// dialog opened meanwhile keeps its own pointer).
class WaitCursor
{
public:
    explicit WaitCursor(QWidget *window) : m_window(window) { m_window->setCursor(Qt::WaitCursor); }
    ~WaitCursor() { m_window->unsetCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    QWidget *m_window;
};

} // namespace coldroom
