#include "catalogue/Products.h"

#include "catalogue/Loaders.h"
#include "foundation/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/Globals.h"
#include "foundation/ValueConversions.h"
#include "foundation/SqlText.h"
#include "foundation/StdMessages.h"
#include "platform/RuntimeError.h"
#include "platform/ComboBox.h"
#include "platform/DataGrid.h"
#include "platform/VariantArray.h"

#include <QSqlQuery>

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <vector>

StPro gstPro;

namespace {

// Everything but the key and the source description.
void copySet(const StPro &from, StPro &to)
{
    const std::int32_t key = to.iPri_Key;
    const QString source = to.szDesPro;
    to = from;
    to.iPri_Key = key;
    to.szDesPro = source;
}

} // namespace

CPro &goPro()
{
    static CPro instance;
    return instance;
}

CCat &goCat()
{
    static CCat instance;
    return instance;
}

namespace {

// The key that orders a name as a text column of the catalogue does
// (COLLATE NOCASE): its bytes, the letters A to Z made small; keys compare
// byte by byte, each byte unsigned.
QByteArray noCaseKey(const QString &text)
{
    QByteArray key = text.toUtf8();
    for (char &c : key) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return key;
}

// Writes the given translations into "TbPro", all in one transaction. A row
// whose update fails keeps its text; a database that another program holds
// locked is said once and the pass ends there (each further row would wait
// for the lock again).
void vWriteBackTranslations(const QVariantList &keys, const QStringList &texts)
{
    CConnection *cn = goDatabase().Connection(kCatalogue);
    if (keys.isEmpty() || !cn)
        return;
    bool begun = false;
    bool locked = false;
    try {
        cn->BeginTrans();
        begun = true;
        for (qsizetype i = 0; i < keys.size() && !locked; ++i) {
            if (!goDatabase().Execute(kCatalogue, QStringLiteral("UPDATE TbPro SET szDesTra=? WHERE iPri_Key=?"),
                                      {texts[i], keys[i]}))
                locked = cn->LastFault() == DbFault::Locked;
        }
        if (!locked) {
            cn->CommitTrans();
            begun = false;
        }
    } catch (const CRuntimeError &) {
        locked = cn->LastFault() == DbFault::Locked;
    }
    // Why, before the rollback sets the connection's last fault anew.
    const QString failure = locked ? goDatabase().szFailureLines(kCatalogue) : QString();
    if (begun) {
        try {
            cn->RollbackTrans();
        } catch (const CRuntimeError &) {
            // Nothing was committed.
        }
    }
    if (locked)
        vMsgErrTxt(failure);
}

} // namespace

void CPro::vLoadPro()
{
    // Each product is named by its translation made now, which is also
    // written back into "TbPro" where the stored text differs. The list never
    // takes that column as stored: where the database refuses the write-back
    // (read-only, full, locked) it still holds the names of the last run that
    // could write, in another language perhaps. A catalogue may hold many
    // more products than the list, so the rows are read in two passes: every
    // row's name and category, which choose the products listed, then the
    // other columns of those products only.
    struct Row
    {
        qlonglong key = 0;
        StPro pro;
        QByteArray order; // the name's key in the catalogue's order
        qsizetype seq = 0; // the row's place in the table, which orders equal names
    };
    // By category, then by name as the catalogue orders its names, then as
    // the table holds them.
    const auto before = [](const Row &a, const Row &b) {
        if (a.pro.iCodCate != b.pro.iCodCate)
            return a.pro.iCodCate < b.pro.iCodCate;
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    };
    // The kMax first rows in that order, as the rows come: a heap whose top
    // is the last of them, so a row that comes after it is dropped at once.
    std::vector<Row> rows;
    rows.reserve(std::size_t(kMax));
    QVariantList keys;
    QStringList texts;
    // The names come as their stored bytes (UTF-8), read here faster than
    // the database converts them.
    const bool read = goDatabase().ReadRows(
        kCatalogue,
        QStringLiteral("SELECT iPri_Key, iCodCate, CAST(szDesPro AS BLOB), CAST(szDesTra AS BLOB) FROM TbPro"),
        [&](QSqlQuery &q) {
            qsizetype seq = 0;
            while (q.next()) {
                const QString source = szTrimSpaces(QString::fromUtf8(q.value(2).toByteArray()));
                if (source.isEmpty())
                    continue;
                Row r;
                r.key = qlonglong(lVar(q.value(0)));
                r.seq = seq++;
                const QString name = szSqlText(szTranslate(source));
                const QVariant stored = q.value(3);
                if (stored.isNull() || QString::fromUtf8(stored.toByteArray()) != name) {
                    keys << r.key;
                    texts << name;
                }
                r.pro.iCodCate = iVar(q.value(1));
                r.order = noCaseKey(name);
                if (rows.size() == std::size_t(kMax) && !before(r, rows.front()))
                    continue;
                r.pro.szDesTra = name;
                r.pro.szDesPro = source;
                if (rows.size() == std::size_t(kMax)) {
                    std::pop_heap(rows.begin(), rows.end(), before);
                    rows.back() = std::move(r);
                } else {
                    rows.push_back(std::move(r));
                }
                std::push_heap(rows.begin(), rows.end(), before);
            }
        });
    if (!read) {
        if (m_count < kMax)
            m_list[std::size_t(m_count)].szDesTra.clear();
        return;
    }
    vWriteBackTranslations(keys, texts);
    std::sort_heap(rows.begin(), rows.end(), before);

    // The other columns of the products listed, found by their keys (the
    // table's own row numbers, so each is one look-up).
    std::unordered_map<qlonglong, StPro *> listed;
    QString sql = QStringLiteral("SELECT * FROM TbPro WHERE iPri_Key IN (");
    for (Row &r : rows) {
        if (listed.emplace(r.key, &r.pro).second)
            sql += QString::number(r.key) + QLatin1Char(',');
    }
    sql.back() = QLatin1Char(')');
    const bool readValues = rows.empty() || goDatabase().ReadRows(kCatalogue, sql, [&](QSqlQuery &q) {
        const auto column = [&q](const char *name) { return iColumnOf(q, QString::fromLatin1(name)); };
        const int key = column("iPri_Key"), flag0 = column("iFlag0"), flag1 = column("iFlag1");
        const int numbers[] = {column("flTCons0"), column("flTCons1"), column("flTConge"), column("flCalSp0"),
                               column("flCalSp1"), column("flCalLat"), column("flCalRes"), column("flUmReFr"),
                               column("flPesSpe"), column("flConCgl")};
        while (q.next()) {
            const auto at = listed.find(qlonglong(lVar(q.value(key))));
            if (at == listed.end())
                continue;
            StPro &p = *at->second;
            double *const values[] = {&p.flTCons0, &p.flTCons1, &p.flTConge, &p.flCalSp0, &p.flCalSp1,
                                      &p.flCalLat, &p.flCalRes, &p.flUmReFr, &p.flPesSpe, &p.flConCgl};
            for (std::size_t i = 0; i < std::size(values); ++i)
                *values[i] = flVar(q.value(numbers[i]));
            p.iFlag0 = iVar(q.value(flag0));
            p.iFlag1 = iVar(q.value(flag1));
        }
    });
    if (!readValues) {
        if (m_count < kMax)
            m_list[std::size_t(m_count)].szDesTra.clear();
        return;
    }
    m_count = 0;
    for (Row &r : rows)
        m_list[std::size_t(m_count++)] = std::move(r.pro);
    if (m_count < kMax)
        m_list[std::size_t(m_count)].szDesTra.clear();
}

void CPro::vSetPtr(int16 iCodCate, const QString &szDes)
{
    for (int i = 0; i <= m_count; ++i) {
        const StPro &p = m_list[std::size_t(i)];
        if (p.szDesTra == szDes && p.iCodCate == iCodCate) {
            m_ptr = int16(i);
            return;
        }
    }
    // Not found: an empty entry (the one after the end marker, or the last
    // spare slot when the list is full).
    m_ptr = int16(qMin(int(m_count) + 1, int(m_list.size()) - 1));
    m_list[std::size_t(m_ptr)] = StPro{};
}

void CPro::vAddPro()
{
    int i = 0;
    while (i < kMax && !m_list[std::size_t(i)].szDesTra.isEmpty())
        ++i;
    if (i >= kMax)
        return; // full: szChkPro refuses before this is called
    copySet(gstPro, m_list[std::size_t(i)]);
    m_ptr = int16(i);
    m_list[std::size_t(i) + 1].szDesTra.clear();
    m_count = int16(i + 1);
}

QString CPro::szChkPro(QString &szDes) const
{
    if (m_count >= kMax)
        return QStringLiteral("Too much products defined");
    szDes = szDes.toUpper();
    for (int i = 0; i < kMax && !m_list[std::size_t(i)].szDesTra.isEmpty(); ++i)
        if (m_list[std::size_t(i)].szDesTra.toUpper() == szDes)
            return QStringLiteral("Product already defined");
    return {};
}

void CPro::vLoadProGrd(DataGrid &grid, VariantArray &xa) const
{
    const int16 cat = goCat().iGetCodCat();
    int n = 0;
    for (int i = 0; i < kMax && !m_list[std::size_t(i)].szDesTra.isEmpty(); ++i)
        if (m_list[std::size_t(i)].iCodCate == cat)
            ++n;
    xa.redim(n - 1, 2);
    int row = 0;
    for (int i = 0; i < kMax && !m_list[std::size_t(i)].szDesTra.isEmpty(); ++i)
        if (m_list[std::size_t(i)].iCodCate == cat)
            xa.setValue(row++, 1, m_list[std::size_t(i)].szDesTra);
    grid.setArray(&xa);
    if (n > 0)
        grid.setCurrentRow(0);
    grid.rebind();
    grid.refresh();
}

void CPro::vLoasStPro() const
{
    copySet(m_list[std::size_t(m_ptr)], gstPro);
}

void CCat::vSetPtr(int16 iCodCate)
{
    for (int i = 0; i < int(m_list.size()); ++i) {
        const StCat &c = m_list[std::size_t(i)];
        if (c.szDesCat.isEmpty() || c.iCodCate == iCodCate) {
            m_ptr = int16(i);
            return;
        }
    }
}

void CCat::vLoadCat()
{
    CRecordset rs;
    if (goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT * FROM TbCat"), rs)) {
        m_count = 0;
        for (; !rs.Eof() && m_count < kMax; rs.MoveNext()) {
            const QString des = szVar(rs.Value(QStringLiteral("szDesCat")));
            if (des.isEmpty())
                continue;
            StCat &c = m_list[std::size_t(m_count)];
            c.szDesCat = szTranslate(des);
            c.iCodCate = iVar(rs.Value(QStringLiteral("iCodCate")));
            ++m_count;
        }
    }
    if (m_count < kMax)
        m_list[std::size_t(m_count)].szDesCat.clear();
}

void CCat::vAddCat(const QString &szDes, int16)
{
    int i = 0;
    while (i < kMax && !m_list[std::size_t(i)].szDesCat.isEmpty())
        ++i;
    if (i >= kMax)
        return;
    m_list[std::size_t(i)].szDesCat = szDes;
    m_ptr = int16(i);
    m_list[std::size_t(i) + 1].szDesCat.clear();
    m_count = int16(i + 1);
}

void CCat::vLoadCatCbo(ComboBox &list)
{
    for (int i = 0; i < kMax && !m_list[std::size_t(i)].szDesCat.isEmpty(); ++i) {
        const StCat &c = m_list[std::size_t(i)];
        const QString code = QString::number(c.iCodCate).trimmed().rightJustified(3, QLatin1Char(' ')).right(3);
        list.addItemText(code + QStringLiteral(" - ") + c.szDesCat);
    }
    if (list.listCount() > 0)
        list.setListIndex(0);
    m_ptr = 0;
}

void CGam::vParseGamCmb(const QString &)
{
    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, gszSql, rs))
        return;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (szVar(rs.Value(QStringLiteral("szDes"))).isEmpty())
            continue;
        m_iFami = iVar(rs.Value(QStringLiteral("iFami")));
        m_iGamm = iVar(rs.Value(QStringLiteral("iGamm")));
        m_szDes = szVar(rs.Value(QStringLiteral("szDes")));
        m_iFlgT = iVar(rs.Value(QStringLiteral("iFlgT")));
    }
}
