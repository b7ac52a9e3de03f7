/*
 * Reads one catalogue or dictionary row into a shared record. Each loader builds its statement in
 * the global gszSql and opens it through goDatabase(); text keys go through szSqlText as bound
 * parameters, while numbers are joined into the text. Most loaders fill a local copy and assign it
 * only after the whole row is read, so a missing row or a read that throws leaves the caller's
 * record as it was. CColCache installs a process-wide hash that iLoadCol consults while the cache
 * object lives.
 */
#include "catalogue/Loaders.h"

#include "catalogue/ItemColumns.h"
#include "foundation/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/Globals.h"
#include "foundation/ValueConversions.h"
#include "foundation/SqlText.h"

#include <QHash>

#include <cmath>
#include <optional>

namespace {

// The headers read while a CColCache lives: code -> row, or no row.
QHash<int16, std::optional<StCol>> *gpColCache = nullptr;

QString num(int value)
{
    return QString::number(value);
}

} // namespace

// Only the first live cache creates the hash and owns it; a cache made while one exists keeps
// m_owner false, so its destructor leaves the outer cache in place.
CColCache::CColCache()
{
    if (gpColCache)
        return;
    gpColCache = new QHash<int16, std::optional<StCol>>;
    m_owner = true;
}

CColCache::~CColCache()
{
    if (!m_owner)
        return;
    // The pointer is reset so iLoadCol goes back to reading the table once the owning cache is
    // gone.
    delete gpColCache;
    gpColCache = nullptr;
}

namespace {

// Only the four listed fields are set, and only after a row is found; col's other fields keep
// their values.
bool iReadCol(StCol &col)
{
    gszSql = QStringLiteral("SELECT * FROM TbCol WHERE iCodColl=") + num(col.iCodColl);
    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, gszSql, rs))
        return false;
    if (rs.Eof())
        return false;
    col.iCodColl = iVar(rs.Value(QStringLiteral("iCodColl")));
    col.flDiaInt = flVar(rs.Value(QStringLiteral("flDiaInt")));
    col.flDiaEst = flVar(rs.Value(QStringLiteral("flDiaEst")));
    col.szDiaGas = szVar(rs.Value(QStringLiteral("szDiaGas")));
    return true;
}

} // namespace

bool iLoadCol(StCol &col)
{
    if (!gpColCache)
        return iReadCol(col);
    // A stored empty optional stands for an earlier failed read: the answer is false, with no
    // query, and col is left untouched.
    if (const auto it = gpColCache->constFind(col.iCodColl); it != gpColCache->constEnd()) {
        if (*it)
            col = **it;
        return it->has_value();
    }
    // The key is saved first because iReadCol overwrites col.iCodColl with the row's value.
    const int16 code = col.iCodColl;
    const bool found = iReadCol(col);
    // A false from either the open or an empty result is stored as no row, so that code is not
    // queried again while the cache lives.
    gpColCache->insert(code, found ? std::optional<StCol>(col) : std::nullopt);
    return found;
}

bool iLoadFre(StFre &fre)
{
    gszSql = QStringLiteral("SELECT * FROM TbFre WHERE szDes=?");
    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, gszSql, rs, {szSqlText(fre.szDes.trimmed())}))
        return false;
    if (rs.Eof())
        return false;
    auto d = [&](const QString &name) { return flVar(rs.Value(name)); };
    StFre f;
    f.szDes = szVar(rs.Value(QStringLiteral("szDes")));
    f.iNdxV = iVar(rs.Value(QStringLiteral("iNdxV")));
    // flVT0..flVT9 and flNT0..flNT9 are ten columns each; flVF and flNF are nine (0..8).
    for (int i = 0; i < 10; ++i)
        f.flVT[i] = d(QStringLiteral("flVT%1").arg(i));
    for (int i = 0; i < 9; ++i)
        f.flVF[i] = d(QStringLiteral("flVF%1").arg(i));
    f.flVCo = d(QStringLiteral("flVCo"));
    for (int i = 0; i < 10; ++i)
        f.flNT[i] = d(QStringLiteral("flNT%1").arg(i));
    for (int i = 0; i < 9; ++i)
        f.flNF[i] = d(QStringLiteral("flNF%1").arg(i));
    f.flNCo = d(QStringLiteral("flNCo"));
    // Read as a number, then to the nearest 16-bit integer (halves to even).
    f.iCalT = iVar(QVariant(d(QStringLiteral("iCalT"))));
    fre = f;
    return true;
}

bool iLoadGam(StGam &gam)
{
    // szBitTest checks the bits of the requested gam.iType against the row's iType column; the
    // row's whole mask is then copied back into g.iType.
    gszSql = QStringLiteral("SELECT * FROM TbGam WHERE ") + szBitTest(QStringLiteral("iType"), gam.iType)
             + QStringLiteral(" AND iFami=") + num(gam.iFami) + QStringLiteral(" AND iGamm=") + num(gam.iGamm);
    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, gszSql, rs))
        return false;
    if (rs.Eof())
        return false;
    auto i = [&](const char *name) { return iVar(rs.Value(QString::fromLatin1(name))); };
    // A fresh StGam, so any field not read below gets its default rather than the caller's old
    // value.
    StGam g;
    g.iType = i("iType");
    g.iFami = i("iFami");
    g.iGamm = i("iGamm");
    g.iNdxV = i("iNdxV");
    g.szDes = szVar(rs.Value(QStringLiteral("szDes")));
    g.szImg = szVar(rs.Value(QStringLiteral("szImg")));
    g.iFlgT = i("iFlgT");
    g.iFlgF = i("iFlgF");
    g.iFlgA = i("iFlgA");
    g.iCalc = i("iCalc");
    g.iFlgScam = i("iFlgScam");
    g.iFlgCarr = i("iFlgCarr");
    g.iFlgAlim = i("iFlgAlim");
    g.iFlgMoto = i("iFlgMoto");
    g.iFlgSbri = i("iFlgSbri");
    g.iDefScam = i("iDefScam");
    g.iDefCarr = i("iDefCarr");
    g.iDefAlim = i("iDefAlim");
    g.iDefMoto = i("iDefMoto");
    g.iDefSbri = i("iDefSbri");
    gam = g;
    return true;
}

void vLoadLng()
{
    gszSql = QStringLiteral("SELECT * FROM TbLng WHERE i_Ndx=") + num(giLang);
    const QString sorry = QStringLiteral("SorryNotImg.Jpg");
    // The defaults are set before the read, so a failed open or a missing row for giLang leaves
    // them in gstLng.
    gstLng = StLng{0, QStringLiteral("ITALIAN"), sorry, sorry, sorry, sorry, sorry};
    CRecordset rs;
    // Through the dictionary, which reads its database: a failure of this
    // read is said as written and leaves the dictionary unread.
    if (!goDictionary().RSOpen(gszSql, rs))
        return;
    if (rs.Eof())
        return;
    gstLng.i_Ndx = iVar(rs.Value(QStringLiteral("i_Ndx")));
    gstLng.szLng = szVar(rs.Value(QStringLiteral("szLng")));
    gstLng.szAero = szVar(rs.Value(QStringLiteral("szAero")));
    gstLng.szCond = szVar(rs.Value(QStringLiteral("szCond")));
    gstLng.szBrin = szVar(rs.Value(QStringLiteral("szBrin")));
    gstLng.szDryC = szVar(rs.Value(QStringLiteral("szDryC")));
    gstLng.szCong = szVar(rs.Value(QStringLiteral("szCong")));
}

void vReadItem(StItem &item, const CRecordset &rs, int16 code)
{
    for (const ItemColumn &c : commonItemColumns())
        vReadItemColumn(item, c, rs);

    // After the common columns, every type-specific drawing and the listed result fields are
    // zeroed, so nothing from an earlier model of another table survives when this code reads a
    // narrower set.
    item.szImgFrT.clear();
    item.szImgH2T.clear();
    item.szImgFrH.clear();
    item.szImgFrV.clear();
    item.szImgH2H.clear();
    item.szImgH2V.clear();
    item.iNumPoli = item.iBatType = 0;
    item.flResaPu = item.flPorFlu = item.flMargin = item.flDtReal = 0;
    item.flSonTot = item.flDeltaP = item.flDeltaS = 0;
    item.iWarnTem = item.iCollNdx = item.iCollett = item.iCircuit = item.iSelType = 0;

    auto read = [&](const ItemColumns &cols) {
        for (const ItemColumn &c : cols)
            vReadItemColumn(item, c, rs);
    };
    switch (code) {
    case ptConde:
    case ptDryCo:
        read(hotItemColumns());
        break;
    case ptAeroe:
    case ptBrine:
        read(coldItemColumns());
        break;
    // Rated rows carry both tables' drawings and the results, so all three groups are read; any
    // other code gets only the common columns and the zeroed fields.
    case ptRated:
    case ptRated2:
        read(hotItemColumns());
        read(coldItemColumns());
        read(resultItemColumns());
        break;
    default:
        break;
    }
}

bool iLoadItem(StItem &item, int16 code)
{
    // Only codes with a table name pass, so a rated code is refused here even though vReadItem
    // handles it.
    if (szItmTable(code).isEmpty())
        return false;
    // code is used twice: as the bit required in iItmType, and in vReadItem to choose which extra
    // columns to read.
    gszSql = QStringLiteral("SELECT * FROM ") + szItmTable(code) + QStringLiteral(" WHERE iFami=") + num(item.iFami)
             + QStringLiteral(" AND ") + szBitTest(QStringLiteral("iItmType"), code) + QStringLiteral(" AND iGamm=")
             + num(item.iGamm) + QStringLiteral(" AND szCod=?");
    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, gszSql, rs, {szSqlText(item.szCod.trimmed())}))
        return false;
    if (rs.Eof())
        return false;
    // Reading into a copy means a column that throws partway through leaves item unchanged.
    StItem read = item;
    vReadItem(read, rs, code);
    item = read;
    return true;
}

QString szFlgFilter(const QString &name, int16 bit)
{
    // The range 1..30 keeps 1 << bit a positive 32-bit mask; bit 0, negatives and values above 30
    // add no filter.
    if (bit < 1 || bit > 30)
        return {};
    // For example, name "Scam" with bit 2 gives the mask 4, i.e. " AND " followed by
    // szBitTest("iFlgScam", 4).
    return QStringLiteral(" AND ") + szBitTest(QStringLiteral("iFlg") + name, 1 << bit);
}
