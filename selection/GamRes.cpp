/*
 * Queries the catalogue for the family and range groups of one product type, each with the largest
 * per-unit capacity of its models and the description and calculation method of its range.
 * Optional family and range filters add bound parameters; the grouped query is wrapped and
 * left-joined to the range table so one round trip returns everything.
 */
#include "selection/GamRes.h"

#include "catalogue/ItemColumns.h"
#include "catalogue/Loaders.h"
#include "catalogue/ScratchTables.h"
#include "foundation/Database.h"
#include "foundation/Globals.h"
#include "foundation/SqlText.h"
#include "foundation/ValueConversions.h"

std::vector<StGamRes> vFindGamGroups(int16 iType, const QString &szWhere, int16 iFami, int16 iGamm)
{
    // Parameters are bound in the order their placeholders are appended: family first, then range.
    QVariantList params;
    QString groups = QStringLiteral("SELECT DISTINCT Max(flResaUn) As flResa, iFami, iGamm FROM ") + szItmTable(iType)
                     + QStringLiteral(" WHERE ") + szBitTest(QStringLiteral("iItmType"), iType) + szWhere;
    if (iFami != 0) {
        groups += QStringLiteral(" AND iFami=?");
        params << iFami;
    }
    if (iGamm != 0) {
        groups += QStringLiteral(" AND iGamm=?");
        params << iGamm;
    }
    // Grouping by family and range gives one row per range, whose capacity is its largest
    // flResaUn.
    groups += QStringLiteral(" GROUP BY iFami, iGamm");
    // Each group with the first "TbGam" row of its range, in the same query.
    gszSql = QStringLiteral("SELECT grp.flResa, grp.iFami, grp.iGamm, TbGam.rowid AS iGamRow, TbGam.szDes, TbGam.iCalc FROM (")
             + groups + QStringLiteral(") AS grp LEFT JOIN TbGam ON TbGam.rowid = (SELECT g.rowid FROM TbGam AS g WHERE ")
             + szBitTest(QStringLiteral("g.iType"), iType)
             + QStringLiteral(" AND g.iFami = grp.iFami AND g.iGamm = grp.iGamm ORDER BY g.rowid LIMIT 1)"
                              " ORDER BY grp.iFami, grp.iGamm");
    std::vector<StGamRes> out;
    CRecordset rs;
    // A failed open returns the empty list, the same as no match.
    if (!goDatabase().RSOpen(kCatalogue, gszSql, rs, params))
        return out;
    for (; !rs.Eof(); rs.MoveNext()) {
        StGamRes g;
        g.iFami = iVar(rs.Value(QStringLiteral("iFami")));
        g.iGamm = iVar(rs.Value(QStringLiteral("iGamm")));
        g.flResa = flVar(rs.Value(QStringLiteral("flResa")));
        // A null iGamRow means no range row, so szDes stays empty and iCalc keeps its default of
        // 1.
        if (!rs.Value(QStringLiteral("iGamRow")).isNull()) {
            g.szDes = szVar(rs.Value(QStringLiteral("szDes")));
            g.iCalc = iVar(rs.Value(QStringLiteral("iCalc")));
        }
        out.push_back(g);
    }
    return out;
}
