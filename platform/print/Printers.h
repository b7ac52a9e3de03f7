#pragma once
// The device names of the installed printers, in the order the system lists
// them. Tests install a list of their own, so a window's printer list and a
// document's printer do not depend on the machine the tests run on.

#include <QStringList>

#include <optional>

QStringList aszInstalledPrinters();
// The system's default printer; empty where there is none.
QString szDefaultPrinter();

// A list of printers installed in place of the system's, and the default
// among them (none unless named).
struct InstalledPrinters
{
    QStringList names;
    QString defaultPrinter;
};

// Installs a fixed list of printers for the lifetime of the object.
class ScopedInstalledPrinters
{
public:
    explicit ScopedInstalledPrinters(QStringList names, QString defaultPrinter = {});
    ~ScopedInstalledPrinters();
    ScopedInstalledPrinters(const ScopedInstalledPrinters &) = delete;
    ScopedInstalledPrinters &operator=(const ScopedInstalledPrinters &) = delete;

private:
    std::optional<InstalledPrinters> m_previous;
};
