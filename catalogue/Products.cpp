#include "catalogue/Products.h"

#include "catalogue/Loaders.h"
#include "foundation/Database.h"
#include "foundation/DatabaseRecord.h"
#include "foundation/Dictionary.h"
#include "foundation/Globals.h"
#include "foundation/ValueConversions.h"
#include "foundation/SqlText.h"
#include "foundation/StdMessages.h"
#include "platform/RuntimeError.h"
#include "platform/ComboBox.h"
#include "platform/DataGrid.h"
#include "platform/VariantArray.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <exception>
#include <iterator>
#include <limits>
#include <map>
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

// Writes the given translations into "TbPro", all in one transaction. A row
// whose update fails keeps its text; a database that another program holds
// locked is said once and the pass ends there (each further row would wait
// for the lock again), as it ends silently at a full, read-only or failing
// disk. True when every text is stored now.
bool bWriteBackTranslations(const QVariantList &keys, const QStringList &texts)
{
    CConnection *cn = goDatabase().Connection(kCatalogue);
    if (keys.isEmpty())
        return true;
    if (!cn)
        return false;
    bool begun = false;
    bool locked = false;
    bool stored = false;
    std::exception_ptr damage;
    try {
        cn->BeginTrans();
        begun = true;
        bool every = true;
        // A fault of the file or its disk (full, read-only, failing) would
        // refuse every other name as it did this one.
        bool refused = false;
        for (qsizetype i = 0; i < keys.size() && !locked && !refused; ++i) {
            if (!goDatabase().Execute(kCatalogue, QStringLiteral("UPDATE TbPro SET szDesTra=? WHERE iPri_Key=?"),
                                      {texts[i], keys[i]})) {
                every = false;
                locked = cn->LastFault() == DbFault::Locked;
                refused = bFileFault(cn->LastFault());
            }
        }
        if (!locked) {
            cn->CommitTrans();
            begun = false;
            stored = every;
        }
    } catch (const CRuntimeError &e) {
        // A damaged catalogue ends the start-up, once the transaction is
        // let go.
        if (e.number() == kErrBadDatabase)
            damage = std::current_exception();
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
    if (damage)
        std::rethrow_exception(damage);
    if (locked)
        vMsgErrTxt(failure);
    return stored;
}

// The key of the products' names in the database record, and what the
// names stored in "TbPro" are written from: the language, and the
// generations of the catalogue and of the dictionary (Recordset.h: only
// this program, which writes "TbPro" nowhere else, has changed either since
// the names were written). Empty when either database is not followed.
const QString kNamesRecord = QStringLiteral("names");

QString szNamesBasis()
{
    const CConnection *catalogue = goDatabase().Connection(kCatalogue);
    const CConnection *dictionary = goDatabase().Connection(kDictionary);
    if (!catalogue || !dictionary || catalogue->Generation().isEmpty() || dictionary->Generation().isEmpty())
        return {};
    return QString::number(goDictionary().LanguageOUT()) + u'\t' + catalogue->Generation() + u'\t'
           + dictionary->Generation();
}

// A product chosen for the list: its name in the user's language (UTF-8)
// and where it stands in the list's order.
struct ProRow
{
    qlonglong key = 0;
    int16 iCodCate = 0;
    QByteArray name;
    qsizetype seq = 0; // the row's place in the table, which orders equal names
};

// Whether name a comes before b as a text column of the catalogue orders
// them (COLLATE NOCASE): byte by byte, each unsigned, the letters A to Z
// as small ones; a name before the longer names it begins.
bool bNameBefore(const QByteArray &a, const QByteArray &b)
{
    const auto fold = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u;
    };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (fold(a[i]) != fold(b[i]))
            return fold(a[i]) < fold(b[i]);
    }
    return a.size() < b.size();
}

// By category, then by name as the catalogue orders its names, then as
// the table holds them.
bool bListedBefore(const ProRow &a, const ProRow &b)
{
    if (a.iCodCate != b.iCodCate)
        return a.iCodCate < b.iCodCate;
    if (bNameBefore(a.name, b.name))
        return true;
    return !bNameBefore(b.name, a.name) && a.seq < b.seq;
}

// Every product's name as "TbPro" holds it, in the table's order. A row
// whose source text is blank is no product. The names come as their stored
// bytes (UTF-8), read here faster than the database converts them.
bool bReadNames(std::vector<StProName> &names)
{
    return goDatabase().ReadRows(
        kCatalogue,
        QStringLiteral("SELECT iPri_Key, iCodCate, CAST(szDesPro AS BLOB), CAST(szDesTra AS BLOB) FROM TbPro"),
        [&](QSqlQuery &q) {
            while (q.next()) {
                StProName n;
                n.source = szTrimSpaces(QString::fromUtf8(q.value(2).toByteArray()));
                if (n.source.isEmpty())
                    continue;
                n.iPri_Key = lVar(q.value(0));
                n.iCodCate = iVar(q.value(1));
                n.stored = q.value(3);
                names.push_back(std::move(n));
            }
        });
}

// The last category whose products may be listed: the categories up to it
// hold kMax products at least (all of them, when the catalogue holds
// fewer), so none after it has one of the first kMax.
int16 iLastListedCategory(const std::vector<StProName> &names)
{
    std::map<int16, int> counts;
    for (const StProName &n : names)
        ++counts[n.iCodCate];
    int listed = 0;
    for (const auto &[category, count] : counts) {
        listed += count;
        if (listed >= CPro::kMax)
            return category;
    }
    return std::numeric_limits<int16>::max();
}

// The product's name in the user's language, as the list shows it and
// "TbPro" stores it; noted in keys and texts where the stored text
// differs.
QString szNameOf(const StProName &n, QVariantList &keys, QStringList &texts)
{
    const QString name = szSqlText(szTranslate(n.source));
    if (n.stored.isNull() || QString::fromUtf8(n.stored.toByteArray()) != name) {
        keys << qlonglong(n.iPri_Key);
        texts << name;
    }
    return name;
}

// Names the products that may be listed and chooses the kMax first in the
// list's order, in rows; the names that differ from the stored ones go to
// keys and texts. The products of the categories after the last that may
// be listed go to later, unnamed. The rows are kept as they come: a heap
// whose top is the last of them, so a row that comes after it is dropped
// at once.
void vChooseListed(const std::vector<StProName> &names, std::vector<ProRow> &rows, QVariantList &keys,
                   QStringList &texts, std::vector<StProName> &later)
{
    rows.reserve(std::size_t(CPro::kMax));
    const int16 last = iLastListedCategory(names);
    qsizetype seq = 0;
    for (const StProName &n : names) {
        if (n.iCodCate > last) {
            later.push_back(n);
            continue;
        }
        ProRow r;
        r.key = n.iPri_Key;
        r.seq = seq++;
        r.iCodCate = n.iCodCate;
        r.name = szNameOf(n, keys, texts).toUtf8();
        if (rows.size() == std::size_t(CPro::kMax)) {
            if (!bListedBefore(r, rows.front()))
                continue;
            std::pop_heap(rows.begin(), rows.end(), bListedBefore);
            rows.back() = std::move(r);
        } else {
            rows.push_back(std::move(r));
        }
        std::push_heap(rows.begin(), rows.end(), bListedBefore);
    }
    std::sort_heap(rows.begin(), rows.end(), bListedBefore);
}

// The products of the keys, in their order, with every column the list
// holds as the catalogue stores it, found by their keys (the table's own
// row numbers, so each is one look-up; the keys go in as one parameter, a
// JSON array, so the statement is the same for any number of them). False
// when the rows could not be read or a key has none.
bool bReadProducts(const QList<qlonglong> &keys, std::vector<StPro> &list)
{
    list.assign(std::size_t(keys.size()), StPro{});
    if (keys.isEmpty())
        return true;
    std::unordered_map<qlonglong, std::size_t> at;
    QString array;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        at.emplace(keys[i], std::size_t(i));
        array += (i == 0 ? u'[' : u',') + QString::number(keys[i]);
    }
    array += u']';
    std::size_t found = 0;
    const bool read = goDatabase().ReadRows(
        kCatalogue, QStringLiteral("SELECT * FROM TbPro WHERE iPri_Key IN (SELECT value FROM json_each(?))"),
        [&](QSqlQuery &q) {
            const auto column = [&q](const char *name) { return iColumnOf(q, QString::fromLatin1(name)); };
            const int key = column("iPri_Key"), category = column("iCodCate"), source = column("szDesPro"),
                      name = column("szDesTra"), flag0 = column("iFlag0"), flag1 = column("iFlag1");
            const int numbers[] = {column("flTCons0"), column("flTCons1"), column("flTConge"), column("flCalSp0"),
                                   column("flCalSp1"), column("flCalLat"), column("flCalRes"), column("flUmReFr"),
                                   column("flPesSpe"), column("flConCgl")};
            while (q.next()) {
                const auto it = at.find(qlonglong(lVar(q.value(key))));
                if (it == at.end())
                    continue;
                StPro &p = list[it->second];
                p.iCodCate = iVar(q.value(category));
                p.szDesPro = szTrimSpaces(q.value(source).toString());
                p.szDesTra = q.value(name).toString();
                double *const values[] = {&p.flTCons0, &p.flTCons1, &p.flTConge, &p.flCalSp0, &p.flCalSp1,
                                          &p.flCalLat, &p.flCalRes, &p.flUmReFr, &p.flPesSpe, &p.flConCgl};
                for (std::size_t i = 0; i < std::size(values); ++i)
                    *values[i] = flVar(q.value(numbers[i]));
                p.iFlag0 = iVar(q.value(flag0));
                p.iFlag1 = iVar(q.value(flag1));
                ++found;
            }
        },
        {array});
    return read && found == at.size();
}

// The keys of the products listed, as the database record keeps them.
QString szKeysText(const QList<qlonglong> &keys)
{
    QStringList texts;
    for (const qlonglong key : keys)
        texts << QString::number(key);
    return texts.join(u',');
}

// The keys of the list the record keeps: numbers written as the record
// writes them, joined by commas, none twice, at most kMax. False for any
// other text (a record edited or cut short), which names no list.
bool bKeysOfText(const QString &text, QList<qlonglong> &keys)
{
    keys.clear();
    if (text.isEmpty())
        return true;
    const QStringList parts = text.split(u',');
    if (parts.size() > CPro::kMax)
        return false;
    QSet<qlonglong> seen;
    for (const QString &part : parts) {
        bool number = false;
        const qlonglong key = part.toLongLong(&number);
        if (!number || QString::number(key) != part || seen.contains(key))
            return false;
        seen.insert(key);
        keys << key;
    }
    return true;
}

// Whether the products read for the record's keys are the list a start
// that names every product makes: the names "TbPro" stores are the ones
// that start would give them (the record's basis vouches for that), so the
// list is the first products in the list's order, by category, stored name
// and key (the table's row number, which orders equal names as a read of
// the table meets them). So each entry is a product and comes after the
// one before it; no other product comes before the last of them; and when
// they are fewer than kMax, the catalogue has no other. Every name stored,
// or the order of an unnamed product is not known.
bool bListMadeFromStoredNames(const QList<qlonglong> &keys, const std::vector<StPro> &list)
{
    ProRow before;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].szDesPro.isEmpty())
            return false;
        ProRow row;
        row.key = keys[qsizetype(i)];
        row.seq = qsizetype(row.key);
        row.iCodCate = list[i].iCodCate;
        row.name = list[i].szDesTra.toUtf8();
        if (i > 0 && !bListedBefore(before, row))
            return false;
        before = std::move(row);
    }
    qlonglong products = -1, upToLast = -1, unnamed = -1;
    const auto counts = [&](QSqlQuery &q) {
        if (q.next()) {
            products = q.value(0).toLongLong();
            upToLast = q.value(1).toLongLong();
            unnamed = q.value(2).toLongLong();
        }
    };
    const QString sql = QStringLiteral(
        "SELECT count(*), count(*) FILTER (WHERE iCodCate < ? OR (iCodCate = ? AND (szDesTra COLLATE NOCASE < ? "
        "OR (szDesTra COLLATE NOCASE = ? AND iPri_Key <= ?)))), count(*) FILTER (WHERE szDesTra IS NULL) "
        "FROM TbPro WHERE trim(szDesPro) <> ''");
    const QVariant category = int(before.iCodCate);
    const QVariant name = QString::fromUtf8(before.name);
    if (!goDatabase().ReadRows(kCatalogue, sql, counts, {category, category, name, name, before.key}))
        return false;
    const auto listed = qlonglong(list.size());
    return unnamed == 0 && (list.empty() ? products == 0 : upToLast == listed)
        && (listed == CPro::kMax || products == listed);
}

// The list the last start made, as the record keeps it; false when the
// record names none, or one that is not the list a start that names every
// product makes.
bool bReadRecordedList(const QString &keysText, std::vector<StPro> &list)
{
    QList<qlonglong> keys;
    return bKeysOfText(keysText, keys) && bReadProducts(keys, list) && bListMadeFromStoredNames(keys, list);
}

} // namespace

void CPro::vLoadPro()
{
    // The list the last start made serves again while nothing it was made
    // from has changed (the database record keeps the products it listed):
    // then only they are read, and no name is translated (a catalogue may
    // hold thousands). Otherwise each product is named by its translation
    // made now, which vStoreNames writes back into "TbPro" where the stored
    // text differs, and the list is noted once those names and the start's
    // new texts are stored too (vNoteNames). The list never takes that
    // column as stored then: where the database refuses the write-back
    // (read-only, full, locked) it still holds the names of the last run
    // that could write, in another language perhaps. A catalogue may hold
    // many more products than the list, so the rows are read in two
    // passes: every row's name and category, which choose the products
    // listed, then the other columns of those products only.
    m_szNamesNote.clear();
    m_bNamesToStore = false;
    m_namesKeys.clear();
    m_namesTexts.clear();
    m_namesLater.clear();
    m_szNoteOnceStored.clear();
    const QString basis = szNamesBasis();
    std::vector<StPro> list;
    bool read = bRecordedListServes() && bReadRecordedList(szDatabaseRecord(kNamesRecord).section(u'\t', 3), list);
    if (!read) {
        // The names translated: the dictionary is read whole for them.
        goDictionary().vLoadWhole();
        std::vector<StProName> names;
        std::vector<ProRow> rows;
        QList<qlonglong> listed;
        read = bReadNames(names);
        if (read)
            vChooseListed(names, rows, m_namesKeys, m_namesTexts, m_namesLater);
        m_bNamesToStore = read;
        for (const ProRow &r : rows)
            listed << r.key;
        read = read && bReadProducts(listed, list);
        if (read) {
            for (std::size_t i = 0; i < rows.size(); ++i)
                list[i].szDesTra = QString::fromUtf8(rows[i].name);
            if (!basis.isEmpty())
                m_szNoteOnceStored = basis + u'\t' + szKeysText(listed);
        }
    }
    if (!read) {
        if (m_count < kMax)
            m_list[std::size_t(m_count)].szDesTra.clear();
        return;
    }
    // At most kMax, whatever the list read (the lists above hold no more).
    m_count = 0;
    for (std::size_t i = 0; i < list.size() && m_count < kMax; ++i)
        m_list[std::size_t(m_count++)] = std::move(list[i]);
    if (m_count < kMax)
        m_list[std::size_t(m_count)].szDesTra.clear();
}

void CPro::vStoreNames()
{
    if (!m_bNamesToStore)
        return;
    m_bNamesToStore = false;
    QVariantList keys = std::move(m_namesKeys);
    QStringList texts = std::move(m_namesTexts);
    m_namesKeys.clear();
    m_namesTexts.clear();
    // The products the list could not hold are named now.
    for (const StProName &n : m_namesLater)
        szNameOf(n, keys, texts);
    m_namesLater.clear();
    // The record no longer vouches for the names about to change; where it
    // cannot be told so, they are left as they are.
    vSetDatabaseRecord(kNamesRecord, {});
    if (szDatabaseRecord(kNamesRecord).isEmpty() && bWriteBackTranslations(keys, texts))
        m_szNamesNote = m_szNoteOnceStored;
    m_szNoteOnceStored.clear();
}

bool CPro::bRecordedListServes() const
{
    const QString basis = szNamesBasis();
    return !basis.isEmpty() && szDatabaseRecord(kNamesRecord).section(u'\t', 0, 2) == basis;
}

void CPro::vNoteNames()
{
    if (!m_szNamesNote.isEmpty() && goDictionary().bEveryTextStored())
        vSetDatabaseRecord(kNamesRecord, m_szNamesNote);
    m_szNamesNote.clear();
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
