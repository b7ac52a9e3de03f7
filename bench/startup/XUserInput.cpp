/*
 * Sends fake keys and clicks over its own XTest connection; each call is skipped when there is no
 * connection and is flushed at once.
 */
#include "XUserInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

XUserInput::XUserInput()
{
    m_dpy = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    // Without XTest the display is closed and dropped, so bReady answers false.
    if (m_dpy && !XTestQueryExtension(m_dpy, &event, &error, &major, &minor)) {
        XCloseDisplay(m_dpy);
        m_dpy = nullptr;
    }
}

XUserInput::~XUserInput()
{
    if (m_dpy)
        XCloseDisplay(m_dpy);
}

void XUserInput::vAltKey(QChar letter)
{
    if (!m_dpy)
        return;
    // 'S' gives the keysym name "s".
    const char name[2] = {char(letter.toLower().toLatin1()), 0};
    const KeyCode alt = XKeysymToKeycode(m_dpy, XK_Alt_L);
    const KeyCode key = XKeysymToKeycode(m_dpy, XStringToKeysym(name));
    // Alt goes down first and up last, around the letter's press and release.
    XTestFakeKeyEvent(m_dpy, alt, True, CurrentTime);
    XTestFakeKeyEvent(m_dpy, key, True, CurrentTime);
    XTestFakeKeyEvent(m_dpy, key, False, CurrentTime);
    XTestFakeKeyEvent(m_dpy, alt, False, CurrentTime);
    XFlush(m_dpy);
}

void XUserInput::vClick(QPoint global)
{
    if (!m_dpy)
        return;
    XTestFakeMotionEvent(m_dpy, -1, global.x(), global.y(), CurrentTime);
    XTestFakeButtonEvent(m_dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_dpy, 1, False, CurrentTime);
    XFlush(m_dpy);
}
