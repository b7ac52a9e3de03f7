#pragma once
// The desktop service that opens an address (a web page in the browser, a
// "mailto:" address in the mail program), replaceable as the message sink
// is: the program opens through the desktop (QDesktopServices), a test
// installs an opener of its own, so that what a window does when nothing
// takes the address is the same on every platform and no test opens one.

#include <QUrl>

class IAddressOpener
{
public:
    virtual ~IAddressOpener() = default;
    // True when a program of the desktop took the address.
    virtual bool open(const QUrl &address) = 0;
};

// The opener in use; the desktop's until another one is installed.
IAddressOpener &addressOpener();
// Installs an opener (nullptr restores the desktop's) and returns the
// previous one. The caller keeps ownership.
IAddressOpener *setAddressOpener(IAddressOpener *opener);
