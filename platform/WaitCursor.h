#pragma once
// The hourglass pointer over one window for the lifetime of the object, as
// a window shows it during long work; a dialog opened meanwhile keeps its
// own pointer.

#include <QWidget>

class WaitCursor
{
public:
    explicit WaitCursor(QWidget *window)
        : m_window(window)
    {
        m_window->setCursor(Qt::WaitCursor);
    }
    ~WaitCursor() { m_window->unsetCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    QWidget *m_window;
};
