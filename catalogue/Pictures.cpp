#include "catalogue/Pictures.h"

#include "catalogue/ComboItems.h"
#include "catalogue/Loaders.h"
#include "foundation/Database.h"
#include "foundation/ValueConversions.h"
#include "foundation/SqlText.h"
#include "foundation/Units.h"
#include "platform/AppFolder.h"
#include "platform/VariantArray.h"

#include <QDir>

#include <cmath>

QString varGetImgSql(const QString &szSql, const QVariantList &params)
{
    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, szSql, rs, params))
        return {};
    if (rs.Eof())
        return {};
    return szVar(rs.Value(QStringLiteral("szImg")));
}

QString szImgFam(const StFam &fam)
{
    return varGetImgSql(QStringLiteral("SELECT szImg FROM TbFam WHERE iFami=") + QString::number(fam.iFami)
                        + QStringLiteral(" AND ") + szBitTest(QStringLiteral("iType"), fam.iType));
}

QString szImgGam(const StGam &gam)
{
    return varGetImgSql(QStringLiteral("SELECT szImg FROM TbGam WHERE ") + szBitTest(QStringLiteral("iType"), gam.iType)
                        + QStringLiteral(" AND iFami=") + QString::number(gam.iFami) + QStringLiteral(" AND iGamm=")
                        + QString::number(gam.iGamm));
}

QString szImgItm(int16 iType, int16 iFami, int16 iGamm, const QString &szCod)
{
    const QString table = szItmTable(iType);
    if (table.isEmpty())
        return {};
    const QString column = (iType == ptAeroe || iType == ptConde) ? QStringLiteral("szImgFre")
                                                                   : QStringLiteral("szImgH2o");
    const QString sql = QStringLiteral("SELECT ") + column + QStringLiteral(" AS szImgFile FROM ") + table
                        + QStringLiteral(" WHERE iFami=") + QString::number(iFami) + QStringLiteral(" AND iGamm=")
                        + QString::number(iGamm) + QStringLiteral(" AND szCod=? AND ")
                        + szBitTest(QStringLiteral("iItmType"), iType);
    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, sql, rs, {szSqlText(szCod.trimmed())}))
        return {};
    if (rs.Eof())
        return {};
    return szVar(rs.Value(QStringLiteral("szImgFile")));
}

QString szImgTec(const StItem &item, int16 iType, int16 iOrient)
{
    const bool vertical = iOrient == 1;
    switch (iType) {
    case ptAeroe:
        return item.szImgFrT.trimmed();
    case ptConde:
        return (vertical ? item.szImgFrV : item.szImgFrH).trimmed();
    case ptDryCo:
        return (vertical ? item.szImgH2V : item.szImgH2H).trimmed();
    default:
        return item.szImgH2T.trimmed();
    }
}

QString szImgTecDef(int16)
{
    return szResolvePath(QStringLiteral("Img\\TecDef.Jpg"));
}

QString szCaptionUm(const QString &szText, int iUnit)
{
    const QString unit = QStringLiteral("[ ") + gaUnits.at(std::size_t(iUnit)).szUm.trimmed() + QStringLiteral(" ]");
    const int diff = int(szText.size()) - int(unit.size());
    const int n = int(std::nearbyint(std::abs(diff) / 2.0));
    const QString crlf = QStringLiteral("\r\n");
    if (diff == 0)
        return szText + crlf + unit;
    if (diff > 0)
        return szText + crlf + QString(n, QLatin1Char(' ')) + unit;
    return QString(n, QLatin1Char(' ')) + szText + crlf + unit;
}

bool iArrHasRows(const VariantArray &xa)
{
    return xa.upperRow() >= 0;
}

QString szJoinCboDes(int iCount, ComboBox *cbo1, ComboBox *cbo2, ComboBox *cbo3, ComboBox *cbo4, ComboBox *cbo5)
{
    auto sfx = [](ComboBox *cbo) { return cbo ? szGetOptSfx(*cbo) : QString(); };
    QString s = sfx(cbo1) + sfx(cbo2) + sfx(cbo3);
    if (iCount > 3)
        s += sfx(cbo4);
    if (iCount > 4)
        s += sfx(cbo5);
    if (s.size() <= 3)
        return {};
    if (s.endsWith(QStringLiteral(" - ")))
        s.chop(3);
    return s;
}
