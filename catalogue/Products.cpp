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

#include <algorithm>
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

// Before b in the order of a text column of the catalogue (COLLATE NOCASE:
// the letters A to Z without regard to case, everything else by its bytes).
bool bNoCaseLess(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [&](char p, char q) {
        return static_cast<unsigned char>(lower(p)) < static_cast<unsigned char>(lower(q));
    });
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
    // could write, in another language perhaps.
    std::vector<StPro> rows;
    QVariantList keys;
    QStringList texts;
    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT * FROM TbPro"), rs)) {
        if (m_count < kMax)
            m_list[std::size_t(m_count)].szDesTra.clear();
        return;
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString source = szVar(rs.Value(QStringLiteral("szDesPro")));
        if (source.isEmpty())
            continue;
        const QString name = szSqlText(szTranslate(source));
        const QVariant stored = rs.Value(QStringLiteral("szDesTra"));
        if (stored.isNull() || stored.toString() != name) {
            keys << qlonglong(lVar(rs.Value(QStringLiteral("iPri_Key"))));
            texts << name;
        }
        auto d = [&](const char *c) { return flVar(rs.Value(QString::fromLatin1(c))); };
        StPro p;
        p.iCodCate = iVar(rs.Value(QStringLiteral("iCodCate")));
        p.szDesTra = name;
        p.szDesPro = source;
        p.flTCons0 = d("flTCons0");
        p.flTCons1 = d("flTCons1");
        p.flTConge = d("flTConge");
        p.flCalSp0 = d("flCalSp0");
        p.flCalSp1 = d("flCalSp1");
        p.flCalLat = d("flCalLat");
        p.flCalRes = d("flCalRes");
        p.flUmReFr = d("flUmReFr");
        p.flPesSpe = d("flPesSpe");
        p.flConCgl = d("flConCgl");
        p.iFlag0 = iVar(rs.Value(QStringLiteral("iFlag0")));
        p.iFlag1 = iVar(rs.Value(QStringLiteral("iFlag1")));
        rows.push_back(std::move(p));
    }
    rs.Close();
    vWriteBackTranslations(keys, texts);

    // By category, then by name as the catalogue orders its names; at most
    // kMax of them.
    std::stable_sort(rows.begin(), rows.end(), [](const StPro &a, const StPro &b) {
        return a.iCodCate != b.iCodCate ? a.iCodCate < b.iCodCate : bNoCaseLess(a.szDesTra, b.szDesTra);
    });
    m_count = 0;
    for (StPro &p : rows) {
        if (m_count == kMax)
            break;
        m_list[std::size_t(m_count++)] = std::move(p);
    }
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
