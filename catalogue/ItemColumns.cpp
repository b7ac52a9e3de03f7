/*
 * Ties each catalogue column to the StItem field of the same name and turns a row value into that
 * field, or a field into a statement parameter. Each list of columns is built once, on its first
 * call, in a function-local static, and callers walk it in order. The loaders pass each entry of a
 * list to vReadItemColumn. The scratch-row writer passes each entry to varItemColumn, so a list's
 * order is the order of the read or of the written parameters. The field's type, held in the
 * variant, picks the conversion.
 */
#include "catalogue/ItemColumns.h"

#include "foundation/ValueConversions.h"
#include "foundation/SqlText.h"
#include "foundation/Recordset.h"

QString szItmTable(int16 iType)
{
    // The empty name for any other code is what iLoadItem checks before it builds a query, so
    // rated codes and unknown codes get no table.
    switch (iType) {
    case ptAeroe:
    case ptBrine:
        return QStringLiteral("ColdItem");
    case ptConde:
    case ptDryCo:
        return QStringLiteral("Hot_Item");
    default:
        return {};
    }
}

namespace {

// The column name is the stringized member name, so a column and its field always share one
// spelling, and renaming a field changes the column that is read or written.
#define COL(f) ItemColumn{QStringLiteral(#f), &StItem::f}

ItemColumns quotaColumns()
{
    return {COL(szQuotaA), COL(szQuotaB), COL(szQuotaC), COL(szQuotaD), COL(szQuotaE), COL(szQuotaF),
            COL(szQuotaG), COL(szQuotaH), COL(szQuotaI), COL(szQuotaJ), COL(szQuotaK), COL(szQuotaL),
            COL(szQuotaM), COL(szQuotaN), COL(szQuotaO), COL(szQuotaP), COL(szQuotaQ), COL(szQuotaR),
            COL(szQuotaS), COL(szQuotaT), COL(szQuotaU), COL(szQuotaV), COL(szQuotaW), COL(szQuotaX),
            COL(szQuotaY), COL(szQuotaZ)};
}

// The five connection, circuit and variant indices, shared by the common list and the scratch
// list.
ItemColumns variantColumns()
{
    return {COL(iCollet0), COL(iCollet1), COL(iCollet2), COL(iCollet3), COL(iCollet4),
            COL(iCircui0), COL(iCircui1), COL(iCircui2), COL(iCircui3), COL(iCircui4),
            COL(iColleN0), COL(iColleN1), COL(iColleN2), COL(iColleN3), COL(iColleN4)};
}

// a is taken by value, so the result is a new list and the caller's lists stay unchanged.
ItemColumns append(ItemColumns a, const ItemColumns &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

const ItemColumns &commonItemColumns()
{
    // Built once, on the first call; C++ makes that first construction run once even when several
    // threads call. Order: the main columns, then the variant indices and iStdAlim, then the
    // quotas and the two descriptions.
    static const ItemColumns cols = append(
        append(
            {COL(iFami), COL(iGamm), COL(szCod), COL(szDes), COL(szImgFre), COL(szImgH2o), COL(szAtBaIn),
             COL(szAtBaOu), COL(szAtSbIn), COL(szAtSbOu), COL(szPasAle), COL(flPasAle), COL(flResaUn),
             COL(flFrecci), COL(flPorAri), COL(flSupUni), COL(flVolInt), COL(flDiaVen), COL(flGirMin),
             COL(flAssAmp), COL(flAsWatt), COL(flAsSbWt), COL(flAsSbLH), COL(fl__Peso), COL(flLivSon),
             COL(flDbaMet), COL(flPreSon), COL(flSonNor), COL(flLenPac), COL(flTMinMo), COL(flTMaxMo),
             COL(flTMinEs), COL(flFattC0), COL(flFattC1), COL(iNdxVisu), COL(iDelStar), COL(iCalType),
             COL(iSelMain), COL(iSel_Ndx), COL(iSelFraM), COL(iItmType), COL(iFluType), COL(iNumTubi),
             COL(iNumRang), COL(iNumMoto), COL(iGeometr), COL(iGeomCod), COL(iCollega), COL(iFlgScam),
             COL(iFlgCarr), COL(iFlgAlim), COL(iFlgMoto), COL(iFlgSbri)},
            append(variantColumns(), {COL(iStdAlim)})),
        append(quotaColumns(), {COL(szDesGe0), COL(szDesGe1)}));
    return cols;
}

const ItemColumns &coldItemColumns()
{
    static const ItemColumns cols = {COL(szImgFrT), COL(szImgH2T)};
    return cols;
}

const ItemColumns &hotItemColumns()
{
    static const ItemColumns cols = {COL(szImgFrH), COL(szImgH2H), COL(szImgFrV),
                                     COL(szImgH2V), COL(iNumPoli), COL(iBatType)};
    return cols;
}

const ItemColumns &resultItemColumns()
{
    static const ItemColumns cols = {COL(iCollNdx), COL(iCollett), COL(iCircuit), COL(iSelType), COL(iWarnTem),
                                     COL(iNumUnit), COL(flResaPu), COL(flPorFlu), COL(flTUsFlu), COL(flMargin),
                                     COL(flDtReal), COL(flSonTot), COL(flDeltaP), COL(flDeltaS)};
    return cols;
}

const ItemColumns &scratchItemColumns()
{
    // This order differs from the common list: all six drawings, iBatType and iNumPoli sit in the
    // main block, iStdAlim comes before the variant indices, and the results come last after the
    // descriptions. A change here changes which value each written parameter carries.
    static const ItemColumns cols = append(
        append(
            {COL(iFami), COL(iGamm), COL(szCod), COL(szDes), COL(szImgFre), COL(szImgH2o), COL(szImgFrT),
             COL(szImgH2T), COL(szImgFrH), COL(szImgFrV), COL(szImgH2H), COL(szImgH2V), COL(szAtBaIn),
             COL(szAtBaOu), COL(szAtSbIn), COL(szAtSbOu), COL(szPasAle), COL(flPasAle), COL(flResaUn),
             COL(flFrecci), COL(flPorAri), COL(flSupUni), COL(flVolInt), COL(flDiaVen), COL(flGirMin),
             COL(flAssAmp), COL(flAsWatt), COL(flAsSbWt), COL(flAsSbLH), COL(fl__Peso), COL(flLivSon),
             COL(flDbaMet), COL(flPreSon), COL(flSonNor), COL(flLenPac), COL(flTMinMo), COL(flTMaxMo),
             COL(flTMinEs), COL(flFattC0), COL(flFattC1), COL(iNdxVisu), COL(iDelStar), COL(iCalType),
             COL(iSelMain), COL(iSel_Ndx), COL(iSelFraM), COL(iBatType), COL(iItmType), COL(iFluType),
             COL(iNumTubi), COL(iNumRang), COL(iNumMoto), COL(iNumPoli), COL(iGeometr), COL(iGeomCod),
             COL(iCollega), COL(iFlgScam), COL(iFlgCarr), COL(iFlgAlim), COL(iFlgMoto), COL(iFlgSbri),
             COL(iStdAlim)},
            variantColumns()),
        append(append(quotaColumns(), {COL(szDesGe0), COL(szDesGe1)}),
               {COL(iCollNdx), COL(iCollett), COL(iCircuit), COL(iSelType), COL(iWarnTem), COL(iNumUnit),
                COL(flResaPu), COL(flPorFlu), COL(flTUsFlu), COL(flMargin), COL(flDtReal), COL(flSonTot),
                COL(flDeltaP), COL(flDeltaS)}));
    return cols;
}

#undef COL

void vReadItemColumn(StItem &item, const ItemColumn &column, const CRecordset &rs)
{
    const QVariant v = rs.Value(column.name);
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(item.*member)>;
            // Choosing at compile time means each branch only compiles for its own member type, so
            // assigning a string to an int16 field is never attempted.
            if constexpr (std::is_same_v<T, int16>)
                item.*member = iVar(v);
            else if constexpr (std::is_same_v<T, double>)
                item.*member = flVar(v);
            else
                item.*member = szVar(v);
        },
        column.field);
}

QVariant varItemColumn(const StItem &item, const ItemColumn &column)
{
    return std::visit(
        [&](auto member) -> QVariant {
            using T = std::remove_cvref_t<decltype(item.*member)>;
            if constexpr (std::is_same_v<T, int16>)
                return QVariant(int(item.*member));
            else if constexpr (std::is_same_v<T, double>)
                return QVariant(item.*member);
            else
                return QVariant(szSqlText((item.*member).trimmed()));
        },
        column.field);
}
