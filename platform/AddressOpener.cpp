#include "platform/AddressOpener.h"

#include <QDesktopServices>

namespace {

class CDesktopAddressOpener : public IAddressOpener
{
public:
    bool open(const QUrl &address) override { return QDesktopServices::openUrl(address); }
};

IAddressOpener *g_opener = nullptr;

} // namespace

IAddressOpener &addressOpener()
{
    static CDesktopAddressOpener desktop;
    return g_opener ? *g_opener : desktop;
}

IAddressOpener *setAddressOpener(IAddressOpener *opener)
{
    IAddressOpener *previous = g_opener;
    g_opener = opener;
    return previous;
}
