#pragma once
// Keys and clicks sent as the user's own through the X server (its XTest
// extension): the server hands them to the window that the window manager
// has given the keyboard focus, or that lies under the pointer, and the
// program reads them from its X connection as any key typed on the desktop.

#include <QChar>
#include <QPoint>

struct _XDisplay;

class XUserInput
{
public:
    // Its own connection to the display that DISPLAY names.
    XUserInput();
    ~XUserInput();
    XUserInput(const XUserInput &) = delete;
    XUserInput &operator=(const XUserInput &) = delete;

    // False when there is no display or it has no XTest extension.
    bool bReady() const { return m_dpy != nullptr; }
    // Alt held with a letter, as the access key of a button ("&Stampa": s).
    void vAltKey(QChar letter);
    // The pointer moved to a point of the screen and the left button
    // clicked there.
    void vClick(QPoint global);

private:
    _XDisplay *m_dpy = nullptr;
};
