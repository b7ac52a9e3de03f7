#include "catalogue/Materials.h"

#include "catalogue/Loaders.h"
#include "foundation/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/Globals.h"
#include "foundation/ValueConversions.h"
#include "foundation/Units.h"
#include "platform/DataGrid.h"
#include "platform/VariantArray.h"

CIso &goIso()
{
    static CIso instance;
    return instance;
}

CImb &goImb()
{
    static CImb instance;
    return instance;
}

void CMaterialList::load(const QString &sql, const QString &descriptionColumn)
{
    gszSql = sql;
    CRecordset rs;
    if (goDatabase().RSOpen(kCatalogue, gszSql, rs)) {
        m_count = 0;
        for (; !rs.Eof() && m_count < kMax; rs.MoveNext()) {
            const QString des = szVar(rs.Value(descriptionColumn));
            if (des.isEmpty())
                continue;
            m_list[std::size_t(m_count)] = StMat{szTranslate(des), flVar(rs.Value(QStringLiteral("flCondut")))};
            ++m_count;
        }
    }
    if (m_count < kMax)
        m_list[std::size_t(m_count)] = StMat{};
}

void CMaterialList::add(const QString &szDes, double value)
{
    int i = 0;
    while (i < kMax && !m_list[std::size_t(i)].szDes.isEmpty())
        ++i;
    if (i >= kMax)
        return; // full: the check refuses before this is called
    m_list[std::size_t(i)] = StMat{szDes, value};
    m_ptr = int16(i);
    m_list[std::size_t(i) + 1] = StMat{};
    m_count = int16(i + 1);
}

QString CMaterialList::check(QString &szDes, const QString &tooMany, const QString &duplicate) const
{
    if (m_count >= kMax)
        return tooMany;
    szDes = szDes.toUpper();
    for (int i = 0; i < kMax && !m_list[std::size_t(i)].szDes.isEmpty(); ++i)
        if (m_list[std::size_t(i)].szDes.toUpper() == szDes)
            return duplicate;
    return {};
}

void CMaterialList::fillGrid(DataGrid &grid, VariantArray &xa, int rowToSelect, int iUnit) const
{
    xa.redim(m_count - 1, 2);
    for (int i = 0; i < kMax && !m_list[std::size_t(i)].szDes.isEmpty(); ++i) {
        xa.setValue(i, 1, m_list[std::size_t(i)].szDes.trimmed());
        xa.setValue(i, 2, szFmtUnit(m_list[std::size_t(i)].flCondut, iUnit));
    }
    grid.setArray(&xa);
    if (rowToSelect >= 0 && rowToSelect <= xa.rowCount() - 1) {
        grid.setCurrentRow(0);
        grid.setCurrentRow(rowToSelect);
    }
    grid.rebind();
    grid.refresh();
}

void CIso::vLoadIso()
{
    load(QStringLiteral("SELECT * FROM TbIso"), QStringLiteral("szDesIso"));
}

void CImb::vLoadImb()
{
    load(QStringLiteral("SELECT * FROM TbImb ORDER BY iNdxVis"), QStringLiteral("szDesImb"));
}
