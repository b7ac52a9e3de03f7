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
    QVariantList params;
    gszSql = QStringLiteral("SELECT DISTINCT Max(flResaUn) As flResa, iFami, iGamm FROM ") + szItmTable(iType)
             + QStringLiteral(" WHERE ") + szBitTest(QStringLiteral("iItmType"), iType) + szWhere;
    if (iFami != 0) {
        gszSql += QStringLiteral(" AND iFami=?");
        params << iFami;
    }
    if (iGamm != 0) {
        gszSql += QStringLiteral(" AND iGamm=?");
        params << iGamm;
    }
    gszSql += QStringLiteral(" GROUP BY iFami, iGamm ORDER BY iFami, iGamm");
    std::vector<StGamRes> groups;
    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, gszSql, rs, params))
        return groups;
    for (; !rs.Eof(); rs.MoveNext()) {
        StGamRes g;
        g.iFami = iVar(rs.Value(QStringLiteral("iFami")));
        g.iGamm = iVar(rs.Value(QStringLiteral("iGamm")));
        g.flResa = flVar(rs.Value(QStringLiteral("flResa")));
        groups.push_back(g);
    }
    for (StGamRes &g : groups) {
        StGam gam;
        gam.iType = iType;
        gam.iFami = g.iFami;
        gam.iGamm = g.iGamm;
        if (iLoadGam(gam)) {
            g.szDes = gam.szDes;
            g.iCalc = gam.iCalc;
        }
    }
    return groups;
}
