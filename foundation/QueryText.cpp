#include "foundation/QueryText.h"

#include "foundation/Globals.h"
#include "foundation/ValueConversions.h"
#include "foundation/SqlText.h"
#include "platform/MessageSink.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <stdexcept>

void CQuery::Initialize()
{
    m_fields.clear();
}

QString CQuery::CCStr(const QVariant &rvntValue)
{
    if (!rvntValue.isValid() || rvntValue.isNull())
        return QString();
    return szVar(rvntValue);
}

const CQuery::CField &CQuery::Field(int iFld) const
{
    if (iFld < 0 || iFld >= int(m_fields.size()))
        throw std::out_of_range("query field " + std::to_string(iFld) + " does not exist");
    return m_fields[size_t(iFld)];
}

void CQuery::AddField(const QString &szFldName, std::int16_t iKey, const QVariant &vData)
{
    CField f;
    f.Name(szFldName);
    f.Key(iKey);
    f.Value(vData);
    m_fields.push_back(f);
}

void CQuery::Statement(std::int16_t iStatement)
{
    if (iStatement >= 0 && iStatement <= 3) {
        m_statement = iStatement;
        return;
    }
    iMsgBox(QStringLiteral("Statement Number ERROR"), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("CLSQuery"));
    Initialize();
}

QString CQuery::szFormatDate(const QDate &date, const QString &pattern)
{
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i).toLower();
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern.at(i + n).toLower() == c)
            ++n;
        if (c == QLatin1Char('d') && n <= 2) {
            out += n == 2 ? QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) : QString::number(date.day());
        } else if (c == QLatin1Char('m') && n <= 2) {
            out += n == 2 ? QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')) : QString::number(date.month());
        } else if (c == QLatin1Char('y') && (n == 2 || n == 4)) {
            out += n == 4 ? QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'))
                          : QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
        } else {
            out += pattern.mid(i, n);
        }
        i += n;
    }
    return out;
}

QString CQuery::FormatValue(const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return CCStr(v);
    case QMetaType::Float:
    case QMetaType::Double: {
        QString s = CCStr(v);
        if (gszDecSep != QLatin1String(".") && !gszDecSep.isEmpty()) {
            const qsizetype p = s.indexOf(gszDecSep);
            if (p >= 0)
                s.replace(p, gszDecSep.size(), QLatin1Char('.'));
        }
        return s;
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDateTime dt = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
        QString s = m_dateDelimiter + szFormatDate(dt.date(), m_dateFmt);
        const QTime t = dt.time();
        if (t.hour() != 0 || t.minute() != 0 || t.second() != 0)
            s += QLatin1Char(' ') + QString::number(t.hour()) + m_hourDelimiter + QString::number(t.minute()) +
                 m_hourDelimiter + QString::number(t.second());
        return s + m_dateDelimiter;
    }
    case QMetaType::QString: {
        const QString s = CCStr(v);
        if (s.isEmpty())
            return QStringLiteral("NULL");
        return QLatin1Char('\'') + szSqlText(s) + QLatin1Char('\'');
    }
    default: // Booleans, bytes, objects, lists
        return QString();
    }
}
