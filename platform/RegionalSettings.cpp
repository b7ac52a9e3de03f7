#include "platform/RegionalSettings.h"

#include <QLocale>

namespace {
const IRegionalSettings *g_settings = nullptr;
QString g_fallbackDecimal = QStringLiteral(".");
} // namespace

void setFallbackDecimalSeparator(const QString &symbol)
{
    g_fallbackDecimal = symbol.isEmpty() ? QStringLiteral(".") : symbol;
}

bool CSystemRegionalSettings::namesSeparators() const
{
    return m_locale.language() != QLocale::C;
}

QString CSystemRegionalSettings::decimalSeparator() const
{
    return namesSeparators() ? m_locale.decimalPoint() : g_fallbackDecimal;
}

QString CSystemRegionalSettings::thousandsSeparator() const
{
    return namesSeparators() ? m_locale.groupSeparator() : QString();
}

const IRegionalSettings &regionalSettings()
{
    static const CSystemRegionalSettings system;
    return g_settings ? *g_settings : system;
}

const IRegionalSettings *setRegionalSettings(const IRegionalSettings *settings)
{
    const IRegionalSettings *previous = g_settings;
    g_settings = settings;
    return previous;
}
