#include "platform/print/Printers.h"

#include <QPrinterInfo>

namespace {

std::optional<QStringList> &installed()
{
    static std::optional<QStringList> names;
    return names;
}

} // namespace

QStringList aszInstalledPrinters()
{
    return installed() ? *installed() : QPrinterInfo::availablePrinterNames();
}

ScopedInstalledPrinters::ScopedInstalledPrinters(QStringList names)
    : m_previous(installed())
{
    installed() = std::move(names);
}

ScopedInstalledPrinters::~ScopedInstalledPrinters()
{
    installed() = m_previous;
}
