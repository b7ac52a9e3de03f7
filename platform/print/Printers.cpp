/*
 * Answers printer queries from the system or, while a ScopedInstalledPrinters object lives, from
 * the fixed list it installed; an empty optional means the system's own list.
 */
#include "platform/print/Printers.h"

#include <QPrinterInfo>

namespace {

std::optional<InstalledPrinters> &installed()
{
    // A function-local static shared by both queries and by every ScopedInstalledPrinters object.
    static std::optional<InstalledPrinters> printers;
    return printers;
}

} // namespace

QStringList aszInstalledPrinters()
{
    return installed() ? installed()->names : QPrinterInfo::availablePrinterNames();
}

QString szDefaultPrinter()
{
    return installed() ? installed()->defaultPrinter : QPrinterInfo::defaultPrinterName();
}

// Saving the previous list and restoring it in the destructor lets scopes nest, provided they end
// in reverse order.
ScopedInstalledPrinters::ScopedInstalledPrinters(QStringList names, QString defaultPrinter)
    : m_previous(installed())
{
    installed() = InstalledPrinters{std::move(names), std::move(defaultPrinter)};
}

ScopedInstalledPrinters::~ScopedInstalledPrinters()
{
    installed() = m_previous;
}
