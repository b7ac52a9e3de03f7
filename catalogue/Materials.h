#pragma once
// The two material catalogues of the cold-room calculation, held in memory:
// insulating materials with their conductivity ("TbIso", CIso) and
// packaging materials with their specific heat ("TbImb", CImb), at most 50
// each. The entry after the last is the end marker (empty description);
// materials the user adds live in memory only.

#include "catalogue/Records.h"
#include "foundation/Units.h"

#include <array>

class DataGrid;
class VariantArray;

struct StMat
{
    QString szDes;
    double flCondut = 0; // metric: W/(m K) for insulation, kJ/(kg K) for packaging
};

// The list shared by both catalogues.
class CMaterialList
{
public:
    static constexpr int kMax = 50;

    int16 iGetPtr() const { return m_ptr; }
    // No check: the caller passes a row of the list.
    void iSetPtr(int16 index) { m_ptr = index; }

    int16 count() const { return m_count; }
    const StMat &entry(int index) const { return m_list.at(std::size_t(index)); }

protected:
    void load(const QString &sql, const QString &descriptionColumn);
    void add(const QString &szDes, double value);
    // The message that refuses a new description (upper-cased in place), or empty.
    QString check(QString &szDes, const QString &tooMany, const QString &duplicate) const;
    // Column 2 shows the value as a field of unit index iUnit shows it:
    // converted, with the unit's decimals and the decimal symbol in use.
    void fillGrid(DataGrid &grid, VariantArray &xa, int rowToSelect, int iUnit) const;
    const StMat &current() const { return m_list.at(std::size_t(m_ptr)); }

private:
    std::array<StMat, 52> m_list;
    int16 m_count = 0;
    int16 m_ptr = 0;
};

class CIso : public CMaterialList
{
public:
    QString szGetDesIso() const { return current().szDes.trimmed(); }
    double flGetCondut() const { return current().flCondut; }
    void vLoadIso();
    void vAddIso(const QString &szDes, double flCondut) { add(szDes, flCondut); }
    QString szChkIso(QString &szDes) const
    {
        return check(szDes, QStringLiteral("Too much insulating defined"), QStringLiteral("Insulating already defined"));
    }
    void vLoadIsoGrd(DataGrid &grid, VariantArray &xa, int16 rowToSelect) const
    {
        fillGrid(grid, xa, rowToSelect, umConduct);
    }
};

class CImb : public CMaterialList
{
public:
    void vLoadImb();
    void vAddImb(const QString &szDes, double flCalSp) { add(szDes, flCalSp); }
    QString szChkImb(QString &szDes) const
    {
        return check(szDes, QStringLiteral("Too much packaging defined"), QStringLiteral("Packaging already defined"));
    }
    // The specific heat is shown in the specific-heat unit, the unit the
    // packaging editor converts a typed value with.
    void vLoadImbGrd(DataGrid &grid, VariantArray &xa, double rowToSelect) const
    {
        fillGrid(grid, xa, int(rowToSelect), umSpecHeat);
    }
};

CIso &goIso();
CImb &goImb();
