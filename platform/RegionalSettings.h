#pragma once
// The user's regional number settings (decimal and thousands separators).
// The program reads them from the system locale; tests install fixed
// separators so they run the same with "," and with ".".

#include <QLocale>
#include <QString>

class IRegionalSettings
{
public:
    virtual ~IRegionalSettings() = default;
    virtual QString decimalSeparator() const = 0;
    virtual QString thousandsSeparator() const = 0;
};

// Separators of a locale, by default QLocale::system(). A locale that names
// no separators of its own (C/POSIX) gives the fallback decimal symbol and
// no thousands separator.
class CSystemRegionalSettings : public IRegionalSettings
{
public:
    explicit CSystemRegionalSettings(QLocale locale = QLocale::system()) : m_locale(std::move(locale)) {}
    QString decimalSeparator() const override;
    QString thousandsSeparator() const override;

private:
    bool namesSeparators() const;
    QLocale m_locale;
};

// The decimal symbol used where the locale names none: the configured one
// ("." until the start-up sets it; an empty text also means ".").
void setFallbackDecimalSeparator(const QString &symbol);

// Fixed separators.
class CFixedRegionalSettings : public IRegionalSettings
{
public:
    CFixedRegionalSettings(QString decimal, QString thousands)
        : m_decimal(std::move(decimal)), m_thousands(std::move(thousands)) {}
    QString decimalSeparator() const override { return m_decimal; }
    QString thousandsSeparator() const override { return m_thousands; }

private:
    QString m_decimal;
    QString m_thousands;
};

// The settings in use (the system's until others are installed).
const IRegionalSettings &regionalSettings();
// Installs settings (nullptr restores the system's); returns the previous
// ones. The caller keeps ownership.
const IRegionalSettings *setRegionalSettings(const IRegionalSettings *settings);

// Installs fixed separators for the lifetime of the object.
class ScopedRegionalSettings
{
public:
    ScopedRegionalSettings(const QString &decimal, const QString &thousands)
        : m_fixed(decimal, thousands), m_previous(setRegionalSettings(&m_fixed)) {}
    ~ScopedRegionalSettings() { setRegionalSettings(m_previous); }
    ScopedRegionalSettings(const ScopedRegionalSettings &) = delete;
    ScopedRegionalSettings &operator=(const ScopedRegionalSettings &) = delete;

private:
    CFixedRegionalSettings m_fixed;
    const IRegionalSettings *m_previous;
};
