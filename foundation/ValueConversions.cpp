#include "foundation/ValueConversions.h"

#include "platform/RegionalSettings.h"
#include "platform/RuntimeError.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <limits>

namespace {

bool parseRegionalNumber(const QString &input, double &out)
{
    QString t = input.trimmed();
    if (t.isEmpty())
        return false;
    const IRegionalSettings &rs = regionalSettings();
    const QString dec = rs.decimalSeparator();
    const QString thou = rs.thousandsSeparator();
    if (!thou.isEmpty() && thou != dec)
        t.remove(thou);
    if (!dec.isEmpty() && dec != QLatin1String("."))
        t.replace(dec, QLatin1String("."));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

template <typename T>
T roundChecked(const QVariant &value)
{
    double v = 0;
    if (!iIsNumeric(value, &v))
        return 0;
    const double r = std::nearbyint(v);
    if (!(r >= double(std::numeric_limits<T>::min()) && r <= double(std::numeric_limits<T>::max())))
        throw CRuntimeError(kErrOverflow);
    return static_cast<T>(r);
}

} // namespace

QString szTrimSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

bool iIsNumeric(const QVariant &value, double *out)
{
    if (!value.isValid() || value.isNull())
        return false;
    double v = 0;
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        v = value.toBool() ? -1.0 : 0.0;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        v = value.toDouble();
        if (!std::isfinite(v))
            return false;
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        if (!parseRegionalNumber(value.toString(), v))
            return false;
        break;
    default:
        return false;
    }
    if (out)
        *out = v;
    return true;
}

double flVar(const QVariant &value)
{
    double v = 0;
    return iIsNumeric(value, &v) ? v : 0.0;
}

std::int16_t iVar(const QVariant &value)
{
    return roundChecked<std::int16_t>(value);
}

std::int32_t lVar(const QVariant &value)
{
    return roundChecked<std::int32_t>(value);
}

QString szVar(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        QString text = QString::number(value.toDouble(), 'g', 15).toUpper();
        const QString dec = regionalSettings().decimalSeparator();
        if (!dec.isEmpty() && dec != QLatin1String("."))
            text.replace(u'.', dec);
        return text;
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return QLocale::system().toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime:
        return QLocale::system().toString(value.toDateTime(), QLocale::ShortFormat);
    default:
        return szTrimSpaces(value.toString());
    }
}
