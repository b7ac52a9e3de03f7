/*
 * Catalogue rows are encoded as fixed-column ComboBox entries, and the chosen entry is decoded
 * back into records. Each filler runs a catalogue query and builds an entry from a 100-column
 * description, then fields of "-" plus 5 right-justified columns for integers or "-" plus 20 for
 * decimals. The decoders pad the text and read those fields at fixed 1-based positions, so a
 * filler's column order and its decoder's positions must change together. A translated "Tutti"
 * entry counts as no choice, and decodes to zero codes. The finders walk the entries through the
 * decoders until the wanted codes appear.
 */
#include "catalogue/ComboItems.h"

#include "catalogue/Loaders.h"
#include "catalogue/Pictures.h"
#include "foundation/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/ValueConversions.h"
#include "foundation/StdMessages.h"
#include "foundation/SqlText.h"
#include "platform/ComboBox.h"
#include "platform/RegionalSettings.h"

#include <cmath>
#include <limits>

namespace {

const QString &all()
{
    static const QString s = QStringLiteral("Tutti");
    return s;
}

QString padded(const QString &text, int length)
{
    // Only pads: a text longer than length comes back whole, unlike szFixLen, which cuts it.
    return text.size() >= length ? text : text + QString(length - text.size(), QLatin1Char(' '));
}

QString fieldText(const QString &text, int position, int width)
{
    // Positions are 1-based as the decoders count them: position 102 is string index 101.
    return text.mid(position - 1, width);
}

QString trimmedPart(const QString &text, int from, int width)
{
    return text.mid(from - 1, width).trimmed();
}

// Fills the list from a query, one item per row; "Tutti" first when asked.
// A failing query adds nothing.
template <typename MakeItem>
bool fill(ComboBox &list, const QString &sql, bool withAll, MakeItem makeItem, int *matchIndex = nullptr,
          int16 matchBit = -1)
{
    CRecordset rs;
    // A query that does not open leaves the list as the caller cleared it, without even "Tutti".
    if (!goDatabase().RSOpen(kCatalogue, sql, rs))
        return false;
    if (withAll)
        list.addItemText(szTranslate(all()).trimmed());
    int row = 0;
    while (!rs.Eof()) {
        list.addItemText(makeItem(rs));
        // When several rows carry matchBit the last of them wins; the index counts data rows only,
        // so it equals the list index only when no "Tutti" is added, as in vLoadOptCbo.
        if (matchIndex && iVar(rs.Value(QStringLiteral("iBitP"))) == matchBit)
            *matchIndex = row;
        ++row;
        rs.MoveNext();
    }
    return true;
}

void chooseFirst(ComboBox &list)
{
    if (list.listCount() > 0)
        list.setListIndex(0);
}

QString typeTest(const QString &column, int16 code)
{
    return szBitTest(column, code);
}

// The model clauses of a family and a range (when not 0) and of a version
// bit in iFluType (unless 3, any version).
QString modelFilter(int16 iFami, int16 iGamm, int16 iFluBit)
{
    QString sql;
    if (iFami != 0)
        sql += QStringLiteral(" AND iFami=") + QString::number(iFami);
    if (iGamm != 0)
        sql += QStringLiteral(" AND iGamm=") + QString::number(iGamm);
    if (iFluBit != 3)
        sql += QStringLiteral(" AND ") + szBitTest(QStringLiteral("iFluType"), iFluBit);
    return sql;
}

} // namespace

QString szFixLen(const QString &text, int length, bool translate)
{
    // An empty text is never translated; the result is always exactly length characters, cut or
    // space-padded.
    QString s = translate && !text.isEmpty() ? szTranslate(text) : text;
    if (s.size() > length)
        return s.left(length);
    return padded(s, length);
}

QString szCboFldI(int16 value)
{
    // 42 becomes "-   42"; the "-" is only a separator, and a negative value keeps its sign inside
    // the five columns: -7 gives "-   -7".
    QString v = QString::number(value);
    if (v.size() > 5)
        v = v.left(5);
    return QLatin1Char('-') + v.rightJustified(5, QLatin1Char(' '));
}

QString szCboFldF(double value)
{
    // A number too long for its 20 columns (a long exponent) loses
    // significant digits, never its end: cut, "-3.5e+99" would read 3.5e+9.
    QString v;
    // Precision drops from 15 digits until the text fits 20 columns: 0.1 stays "0.1", while a
    // value needing more than 20 characters at 15 digits is written with fewer.
    for (int digits = 15; digits > 0 && (v.isEmpty() || v.size() > 20); --digits)
        v = QString::number(value, 'g', digits);
    const QString sep = regionalSettings().decimalSeparator();
    // The decimal point follows the regional separator, so with a comma separator 2.5 is stored as
    // "2,5".
    if (!sep.isEmpty() && sep != QStringLiteral("."))
        v.replace(QLatin1Char('.'), sep);
    return QLatin1Char('-') + v.rightJustified(20, QLatin1Char(' '));
}

int16 iCboInt(const QString &text, int position)
{
    QString f = fieldText(text, position, 5);
    // The five columns after the separator, such as "   42", lose their spaces; anything that is
    // then not an integer, a blank field included, gives 0, and values beyond int16 are clamped.
    f.remove(QLatin1Char(' '));
    bool ok = false;
    const int v = f.toInt(&ok);
    if (!ok)
        return 0;
    return int16(qBound(int(std::numeric_limits<int16>::min()), v, int(std::numeric_limits<int16>::max())));
}

double flCboFloat(const QString &text, int position)
{
    const QString f = fieldText(text, position, 20).trimmed();
    double v = 0;
    // A field that is not numeric, or that gives infinity or NaN, reads as 0.
    if (!iIsNumeric(QVariant(f), &v) || !std::isfinite(v))
        return 0;
    return v;
}

float flCboSingle(const QString &text, int position)
{
    const double v = flCboFloat(text, position);
    // A value beyond the float range reads as 0 instead of overflowing.
    return std::fabs(v) <= double(std::numeric_limits<float>::max()) ? float(v) : 0.0f;
}

bool iCboFiltered(const ComboBox &list)
{
    // A hidden or empty list counts as unfiltered, as does the entry "Tutti" in the user's
    // language.
    if (list.isHidden() || list.listCount() == 0)
        return false;
    return list.text().trimmed() != szTranslate(all()).trimmed();
}

// ------------------------------------------------------------------ fillers

void vLoadFamCbo(ComboBox &list, int16 iType)
{
    // The list is hidden while it is refilled and shown again after, with its first entry chosen.
    list.hide();
    list.clearItems();
    const QString sql = QStringLiteral("SELECT szDes, iType, iFami, iFlag, iFlgT FROM TbFam WHERE ")
                        + typeTest(QStringLiteral("iType"), iType) + QStringLiteral(" ORDER BY iNdxV");
    // Each entry is the translated description in 100 columns, then iType, iFami, iFlag and iFlgT
    // with digits at 102, 108, 114 and 120, the positions vParseFamCbo reads.
    fill(list, sql, true, [](const CRecordset &rs) {
        return szFixLen(szVar(rs.Value(QStringLiteral("szDes"))), 100, true) + szCboFldI(iVar(rs.Value(QStringLiteral("iType"))))
               + szCboFldI(iVar(rs.Value(QStringLiteral("iFami")))) + szCboFldI(iVar(rs.Value(QStringLiteral("iFlag"))))
               + szCboFldI(iVar(rs.Value(QStringLiteral("iFlgT"))));
    });
    chooseFirst(list);
    list.show();
}

void vLoadGamCbo(ComboBox &list, int16 iType, int16 iFami, int16 iFlgBit)
{
    list.hide();
    list.clearItems();
    QString sql = QStringLiteral("SELECT szDes,iType,iFami,iGamm,iFlgF,iFlgScam,iFlgCarr,iFlgAlim,iFlgMoto,iFlgSbri,"
                                 "iDefScam,iDefCarr,iDefAlim,iDefMoto,iDefSbri FROM TbGam WHERE ")
                  + typeTest(QStringLiteral("iType"), iType);
    // A family or flag bit of 0 adds no clause, so every family or every flag is listed.
    if (iFami != 0)
        sql += QStringLiteral(" AND iFami=") + QString::number(iFami);
    if (iFlgBit != 0)
        sql += QStringLiteral(" AND ") + szBitTest(QStringLiteral("iFlgF"), iFlgBit);
    sql += QStringLiteral(" ORDER BY iNdxV");
    fill(list, sql, true, [](const CRecordset &rs) {
        QString item = szFixLen(szVar(rs.Value(QStringLiteral("szDes"))), 100, true);
        // Fourteen fields follow the description: vParseGamCbo reads the first four, and
        // vParseGamCboFlg also reads the ten option masks and defaults from 126 on, in steps of 6.
        for (const char *c : {"iType", "iFami", "iGamm", "iFlgF", "iFlgScam", "iFlgCarr", "iFlgAlim", "iFlgMoto",
                              "iFlgSbri", "iDefScam", "iDefCarr", "iDefAlim", "iDefMoto", "iDefSbri"})
            item += szCboFldI(iVar(rs.Value(QString::fromLatin1(c))));
        return item;
    });
    chooseFirst(list);
    list.show();
}

void vLoadItemCbo(ComboBox &list, int16 iType, int16 iFami, int16 iGamm, int16 iFluBit)
{
    // A hidden model list is left exactly as it is, neither cleared nor refilled.
    if (list.isHidden())
        return;
    list.hide();
    list.clearItems();
    const QString table = szItmTable(iType);
    // When szItmTable gives no table, the list stays empty.
    if (!table.isEmpty()) {
        QString sql = QStringLiteral("SELECT szCod, iFami, iGamm, iFluType, iCircui0, iCircui1, iCircui2, iCircui3, "
                                     "iCircui4, iCollet0, iCollet1, iCollet2, iCollet3, iCollet4, iFlgScam, iFlgCarr, "
                                     "iFlgAlim, iFlgMoto, iFlgSbri, iStdAlim FROM ")
                      + table + QStringLiteral(" WHERE ") + typeTest(QStringLiteral("iItmType"), iType);
        sql += modelFilter(iFami, iGamm, iFluBit) + QStringLiteral(" ORDER BY iNdxVisu, szDes");
        fill(list, sql, false, [](const CRecordset &rs) {
            // The code is kept untranslated; vParseItemCbo reads its first 15 columns and then 19
            // fields from 102 on, in steps of 6.
            QString item = szFixLen(szVar(rs.Value(QStringLiteral("szCod"))), 100, false);
            for (const char *c : {"iFami", "iGamm", "iFluType", "iCircui0", "iCircui1", "iCircui2", "iCircui3",
                                  "iCircui4", "iCollet0", "iCollet1", "iCollet2", "iCollet3", "iCollet4", "iFlgScam",
                                  "iFlgCarr", "iFlgAlim", "iFlgMoto", "iFlgSbri", "iStdAlim"})
                item += szCboFldI(iVar(rs.Value(QString::fromLatin1(c))));
            return item;
        });
    }
    chooseFirst(list);
    list.show();
}

void vLoadOptCbo(ComboBox &list, int16 iOpzT, int16 iMask, int16 iDefault)
{
    list.hide();
    list.clearItems();
    QString sql = QStringLiteral("SELECT szDes, szMsg, szsFx, iStop, iBitP, flCo0, flCo1 FROM TbOpz WHERE iOpzT=")
                  + QString::number(iOpzT);
    // The mask's set bits 0 to 15 become the allowed iBitP values: a mask of 5 gives "IN(0,2)",
    // and 0 or less allows every option.
    if (iMask > 0) {
        QStringList bits;
        for (int n = 0; n <= 15; ++n)
            if ((int(iMask) >> n) & 1)
                bits << QString::number(n);
        sql += QStringLiteral(" AND iBitP IN(") + bits.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    sql += QStringLiteral(" ORDER BY iNdxV");
    // The default is a bit value turned into its highest bit index: 8 and 12 both give 3, and
    // anything under 1 gives 0.
    const int16 defaultBit = iDefault < 1 ? int16(0) : int16(std::floor(std::log2(double(iDefault))));
    int match = -1;
    fill(
        list, sql, false,
        [](const CRecordset &rs) {
            // This is the layout vParseOptStr reads: description 1-100, message 101-150, suffix
            // 151-155, then iStop at 157, iBitP at 163 and the two coefficients at 169 and 190.
            return szFixLen(szVar(rs.Value(QStringLiteral("szDes"))), 100, true)
                   + szFixLen(szVar(rs.Value(QStringLiteral("szMsg"))), 50, true)
                   + szFixLen(szVar(rs.Value(QStringLiteral("szSfx"))), 5, false)
                   + szCboFldI(iVar(rs.Value(QStringLiteral("iStop")))) + szCboFldI(iVar(rs.Value(QStringLiteral("iBitP"))))
                   + szCboFldF(flVar(rs.Value(QStringLiteral("flCo0"))))
                   + szCboFldF(flVar(rs.Value(QStringLiteral("flCo1"))));
        },
        &match, defaultBit);
    if (list.listCount() > 0)
        list.setListIndex(match >= 0 ? match : 0);
    list.show();
}

void vLoadRefHdrCbo(ComboBox &list)
{
    list.hide();
    list.clearItems();
    // Header entries carry their iCodi at 102, which vLoadRefBdyCbo reads back from the chosen
    // one.
    fill(list, QStringLiteral("SELECT iCodi, szDes FROM HdrRefH2o ORDER BY iNdxV"), false, [](const CRecordset &rs) {
        return szFixLen(szVar(rs.Value(QStringLiteral("szDes"))), 100, true) + szCboFldI(iVar(rs.Value(QStringLiteral("iCodi"))));
    });
    chooseFirst(list);
    list.show();
}

void vLoadRefBdyCbo(ComboBox &catList, ComboBox &fluList)
{
    // With no category loaded, the fluid list is left untouched.
    if (catList.listCount() == 0)
        return;
    // The chosen category's code selects its fluids; their descriptions stay untranslated.
    const int16 code = iCboInt(catList.text(), 102);
    fluList.hide();
    fluList.clearItems();
    fill(fluList,
         QStringLiteral("SELECT szDes, iCodi, flF0, flF1, flF2, flF3 FROM BdyRefH2o WHERE iCodi=") + QString::number(code)
             + QStringLiteral(" ORDER BY iNdxV"),
         false, [](const CRecordset &rs) {
             QString item = szFixLen(szVar(rs.Value(QStringLiteral("szDes"))), 100, false)
                            + szCboFldI(iVar(rs.Value(QStringLiteral("iCodi"))));
             for (const char *c : {"flF0", "flF1", "flF2", "flF3"})
                 item += szCboFldF(flVar(rs.Value(QString::fromLatin1(c))));
             return item;
         });
    chooseFirst(fluList);
    fluList.show();
}

void vLoadCircCbo(ComboBox &list, const StItem &item)
{
    list.hide();
    list.clearItems();
    for (int k = 0; k < 5; ++k)
        if (item.circui(k) != 0)
            list.addItemText(QStringLiteral("W") + QString::number(item.circui(k)));
    chooseFirst(list);
    list.show();
}

void vLoadPasAleCbo(ComboBox &list, int16 iFami, int16 iGamm, int16 iFluBit)
{
    list.hide();
    list.clearItems();
    const QString sql = QStringLiteral("SELECT DISTINCT szPasAle FROM ") + szItmTable(ptBrine) + QStringLiteral(" WHERE ")
                        + typeTest(QStringLiteral("iItmType"), ptBrine) + modelFilter(iFami, iGamm, iFluBit);
    // Entries are right-aligned in 20 columns: the text is left-padded and its last 20 characters
    // kept, so a longer text loses its start.
    auto right20 = [](const QString &t) { return (QString(20, QLatin1Char(' ')) + t).right(20); };
    CRecordset rs;
    if (goDatabase().RSOpen(kCatalogue, sql, rs)) {
        // "Tutti" comes first only when the query opens.
        list.addItemText(right20(szTranslate(all()).trimmed()));
        for (; !rs.Eof(); rs.MoveNext())
            list.addItemText(right20(szVar(rs.Value(QStringLiteral("szPasAle")))));
    }
    chooseFirst(list);
    list.show();
}

void vSetSpeedCbo(ComboBox &list, int16 iFlgF, int16 iFluType)
{
    list.hide();
    // Only when iFlgF is above 1 does the list get a choice and show: version 1 picks the first
    // entry, any other version the second; otherwise it stays hidden.
    if (iFlgF > 1) {
        list.setListIndex(iFluType == 1 ? 0 : 1);
        list.show();
    }
}

// ------------------------------------------------------------------ decoders

void vParseFamCbo(const ComboBox &list, int16 iType, StFam &fam)
{
    // Without a choice the family keeps only the type, with zero codes and no description.
    if (!iCboFiltered(list)) {
        fam.iType = iType;
        fam.iFami = fam.iFlag = fam.iFlgT = 0;
        fam.szDes.clear();
        return;
    }
    // Padding to 130 keeps every fixed position inside the text, even when the entry is short.
    const QString t = padded(list.text(), 130);
    // Only the first 50 of the 100 description columns are kept.
    fam.szDes = trimmedPart(t, 1, 50);
    fam.iType = iCboInt(t, 102);
    fam.iFami = iCboInt(t, 108);
    fam.iFlag = iCboInt(t, 114);
    fam.iFlgT = iCboInt(t, 120);
}

namespace {

// A range entry's fields, with its option masks and defaults when asked.
void parseGamText(const QString &text, StGam &gam, bool withOptions)
{
    // A length of 186 covers all fourteen fields, and 124 covers the first four.
    const QString t = padded(text, withOptions ? 186 : 124);
    gam.iType = iCboInt(t, 102);
    gam.iFami = iCboInt(t, 108);
    gam.iGamm = iCboInt(t, 114);
    gam.iFlgF = iCboInt(t, 120);
    gam.szDes = trimmedPart(t, 1, 30);
    if (withOptions) {
        int16 *fields[] = {&gam.iFlgScam, &gam.iFlgCarr, &gam.iFlgAlim, &gam.iFlgMoto, &gam.iFlgSbri,
                           &gam.iDefScam, &gam.iDefCarr, &gam.iDefAlim, &gam.iDefMoto, &gam.iDefSbri};
        int pos = 126;
        for (int16 *f : fields) {
            *f = iCboInt(t, pos);
            pos += 6;
        }
    }
}

void parseGam(const ComboBox &list, int16 iType, StGam &gam, bool withOptions)
{
    if (!iCboFiltered(list)) {
        gam.iType = iType;
        gam.iFami = gam.iGamm = gam.iFlgF = 0;
        gam.szDes.clear();
        if (withOptions)
            vResetGamFlg(gam);
        return;
    }
    parseGamText(list.text(), gam, withOptions);
}

} // namespace

int16 iRangesDefAlim(const ComboBox &list)
{
    const QString tutti = szTranslate(all()).trimmed();
    int16 shared = 0;
    for (int i = 0; i < list.listCount(); ++i) {
        const QString text = list.list(i);
        // The "Tutti" entry is skipped; it is compared after trimming.
        if (text.trimmed() == tutti)
            continue;
        StGam gam;
        parseGamText(text, gam, true);
        // Every range must carry the same default of 1 or more: defaults 2, 2 give 2, while 2, 3
        // or any 0 give 0, as does a list without ranges.
        if (gam.iDefAlim < 1 || (shared != 0 && gam.iDefAlim != shared))
            return 0;
        shared = gam.iDefAlim;
    }
    return shared;
}

void vParseGamCbo(const ComboBox &list, int16 iType, StGam &gam)
{
    parseGam(list, iType, gam, false);
}

void vParseGamCboFlg(const ComboBox &list, int16 iType, StGam &gam)
{
    parseGam(list, iType, gam, true);
}

void vParseItemCbo(const ComboBox &list, StItem &item)
{
    const bool filtered = iCboFiltered(list);
    // With no choice the text is all spaces, so every field comes out 0 and the code is empty.
    const QString t = padded(filtered ? list.text() : QString(), 214);
    item.szCod = filtered ? trimmedPart(t, 1, 15) : QString();
    int16 *fields[] = {&item.iFami,    &item.iGamm,    &item.iFluType, &item.iCircui0, &item.iCircui1,
                       &item.iCircui2, &item.iCircui3, &item.iCircui4, &item.iCollet0, &item.iCollet1,
                       &item.iCollet2, &item.iCollet3, &item.iCollet4, &item.iFlgScam, &item.iFlgCarr,
                       &item.iFlgAlim, &item.iFlgMoto, &item.iFlgSbri, &item.iStdAlim};
    int pos = 102;
    for (int16 *f : fields) {
        *f = filtered ? iCboInt(t, pos) : int16(0);
        pos += 6;
    }
}

void vParseOptStr(const QString &text, StOpz &opz)
{
    // Padding to 210 covers the second coefficient, whose columns end at 209.
    const QString t = padded(text, 210);
    opz.szDes = trimmedPart(t, 1, 50);
    opz.szMsg = trimmedPart(t, 101, 50);
    opz.szSfx = trimmedPart(t, 151, 5);
    opz.iStop = iCboInt(t, 157);
    opz.iBitP = iCboInt(t, 163);
    // The coefficients are kept as float, so one beyond the float range reads 0.
    opz.flCo0 = flCboSingle(t, 169);
    opz.flCo1 = flCboSingle(t, 190);
}

void vGetOptCbo(const ComboBox &list, StOpz &opz)
{
    // Without a choice, every option field gets the value of a default-constructed StOpz.
    if (iCboFiltered(list))
        vParseOptStr(list.text(), opz);
    else
        opz = StOpz{};
}

void vParseRefBdyCbo(const ComboBox &list, StRefBdy &refBdy)
{
    if (!iCboFiltered(list)) {
        refBdy = StRefBdy{};
        return;
    }
    // This is the layout vLoadRefBdyCbo writes: iCodi at 102, then the four coefficients at 108,
    // 129, 150 and 171, kept as double.
    const QString t = padded(list.text(), 192);
    refBdy.szDes = trimmedPart(t, 1, 50);
    refBdy.iCodi = iCboInt(t, 102);
    refBdy.flF0 = flCboFloat(t, 108);
    refBdy.flF1 = flCboFloat(t, 129);
    refBdy.flF2 = flCboFloat(t, 150);
    refBdy.flF3 = flCboFloat(t, 171);
}

// ------------------------------------------------------------------ finders

namespace {

// Chooses each entry in turn, as the user would (each choice raises the
// list's click), until the entry's decoded codes match; the last entry
// stays chosen when none does.
template <typename Matches>
void findEntry(ComboBox &list, Matches matches)
{
    for (int i = 0; i < list.listCount(); ++i) {
        // matches() decodes the list's current text, so each index is set before it is called.
        list.hide();
        list.setListIndex(i);
        list.show();
        if (matches()) {
            list.update();
            return;
        }
    }
}

} // namespace

void vFindFamCbo(ComboBox &list, int16 iType, int16 iFami)
{
    findEntry(list, [&] {
        StFam fam;
        vParseFamCbo(list, iType, fam);
        // Only the family code is compared; the type passed in only fills the record.
        return fam.iFami == iFami;
    });
}

void vFindGamCbo(ComboBox &list, int16 iType, int16 iFami, int16 iGamm)
{
    findEntry(list, [&] {
        StGam gam;
        vParseGamCbo(list, iType, gam);
        // A range matches only when both family and range are equal; the "Tutti" entry decodes as
        // 0, 0, so it matches a search for 0, 0.
        return gam.iFami == iFami && gam.iGamm == iGamm;
    });
}

bool iChkOptStop(ComboBox &list, StOpz &opz, const QString &text)
{
    vGetOptCbo(list, opz);
    // Only an iStop of 1 refuses the choice; any other value lets it stand without a message.
    if (opz.iStop != 1)
        return false;
    // The caption, description and message are already in the user's
    // language: the message is shown as it stands.
    vMsgErrTxt(text + QLatin1Char('\n') + opz.szDes + QLatin1Char('\n') + opz.szMsg);
    // After the message the first entry is chosen again, and true tells the caller the choice was
    // refused.
    list.setListIndex(0);
    return true;
}

QString szGetOptSfx(const ComboBox &list)
{
    if (!iCboFiltered(list))
        return {};
    StOpz opz;
    vParseOptStr(list.text(), opz);
    // A suffix "AB" comes back as "AB - "; no suffix, or no choice, gives an empty text.
    return opz.szSfx.isEmpty() ? QString() : opz.szSfx + QStringLiteral(" - ");
}
