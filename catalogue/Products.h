#pragma once
// The stored goods of the cold-room calculation, held in memory: the
// products of "TbPro" (CPro, at most 250) and their categories of "TbCat"
// (CCat, at most 30), each with a current entry. The entry after the last is
// the end marker (empty description); every walk stops there. Products the
// user adds live in memory only.

#include "catalogue/Records.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <cstdint>
#include <vector>

class ComboBox;
class DataGrid;
class VariantArray;

// One product (values in metric units).
struct StPro
{
    std::int32_t iPri_Key = 0;
    int16 iCodCate = 0;
    QString szDesTra; // description in the user's language
    QString szDesPro; // source (Italian) description
    double flTCons0 = 0;
    double flTCons1 = 0;
    double flTConge = 0; // freezing point, degC
    double flCalSp0 = 0; // specific heat above freezing, kJ/(kg K)
    double flCalSp1 = 0; // specific heat below freezing, kJ/(kg K)
    double flCalLat = 0; // latent heat, kJ/kg
    double flCalRes = 0; // respiration heat, W 24h/kg
    double flUmReFr = 0; // water content, %
    double flPesSpe = 0; // specific weight, kg/m3
    double flConCgl = 0; // frozen conductivity, W/(m K)
    int16 iFlag0 = 0;    // 1: takes a daily water load
    int16 iFlag1 = 0;    // 1: may be frozen
};

struct StCat
{
    int16 iCodCate = 0;
    QString szDesCat;
};

extern StPro gstPro; // the current product of the cold-room calculation

// A product's name as "TbPro" holds it.
struct StProName
{
    std::int32_t iPri_Key = 0;
    int16 iCodCate = 0;
    QString source;  // "szDesPro" without the blanks around it
    QVariant stored; // "szDesTra" as stored (UTF-8 bytes), null when none
};

class CPro
{
public:
    static constexpr int kMax = 250;

    int16 iGetPtr() const { return m_ptr; }
    // Description of the current entry, as stored.
    QString szGetDesPro() const { return m_list[std::size_t(m_ptr)].szDesTra; }
    // Loads the products ordered by category and translated description;
    // each product's translated description is written back into "TbPro"
    // by vStoreNames. While the language is the same and neither the
    // catalogue nor the dictionary has changed since the last start but by
    // this program (the database record, foundation/DatabaseRecord.h), the
    // products that start listed are read again as they are, none
    // translated, when they are the list a start naming every product
    // makes ("The start's caching rules" in ARCHITECTURE.md).
    void vLoadPro();
    // Writes the names vLoadPro translated into "TbPro" where the stored
    // text differs, in one transaction, once (the start-up does it when its
    // main window shows: nothing before needs them stored). A catalogue
    // another program holds locked is said once and keeps its texts; the
    // next start writes them.
    void vStoreNames();
    // True when vLoadPro will read the list the last start made, with no
    // name translated.
    bool bRecordedListServes() const;
    // Notes in the database record the list vLoadPro made and what its
    // names come from, when the dictionary stores every text it has met (a
    // text it could not store is tried again at the next start, which
    // translates every name anew). The program's end calls it.
    void vNoteNames();
    // Makes current the entry of that category and description (exact
    // match), or an empty entry when none.
    void vSetPtr(int16 iCodCate, const QString &szDes);
    // Appends gstPro (its copy set) and makes it current.
    void vAddPro();
    // The message that refuses a new description (which is upper-cased in
    // place), or empty.
    QString szChkPro(QString &szDes) const;
    // The products of goCat's current category into column 1 of the grid.
    void vLoadProGrd(DataGrid &grid, VariantArray &xa) const;
    // Copies the current entry's copy set into gstPro.
    void vLoasStPro() const;

    int16 count() const { return m_count; }
    const StPro &entry(int index) const { return m_list.at(std::size_t(index)); }

private:
    std::array<StPro, 252> m_list;
    int16 m_count = 0;
    int16 m_ptr = 0;
    // What vLoadPro listed and what its names come from, until vNoteNames
    // notes it.
    QString m_szNamesNote;
    // The names vLoadPro translated that differ from the stored ones, and
    // the products it had no need to name (those of the categories after
    // the list's last), until vStoreNames writes them; the note that then
    // holds.
    bool m_bNamesToStore = false;
    QVariantList m_namesKeys;
    QStringList m_namesTexts;
    std::vector<StProName> m_namesLater;
    QString m_szNoteOnceStored;
};

class CCat
{
public:
    static constexpr int kMax = 30;

    int16 iGetPtr() const { return m_ptr; }
    int16 iGetCodCat() const { return m_list[std::size_t(m_ptr)].iCodCate; }
    // Makes current the first entry with that code, or the end marker.
    void vSetPtr(int16 iCodCate);
    QString szGetDesCat() const { return m_list[std::size_t(m_ptr)].szDesCat.trimmed(); }
    void vLoadCat();
    // Writes the description into the end marker's entry and makes it current.
    void vAddCat(const QString &szDes, int16 unused = 0);
    // Adds "ccc - description" per category (code right-aligned in 3).
    void vLoadCatCbo(ComboBox &list);

    int16 count() const { return m_count; }
    const StCat &entry(int index) const { return m_list.at(std::size_t(index)); }

private:
    std::array<StCat, 32> m_list;
    int16 m_count = 0;
    int16 m_ptr = 0;
};

// Parses one range query (the statement in gszSql) into one record; the last
// row with a description wins. Nothing in the program calls it.
class CGam
{
public:
    QString szGetDesGam() const { return m_szDes.trimmed(); }
    void vFamiFromDesT() {}
    void vParseGamCmb(const QString &unused = {});

    int16 m_iFami = 0;
    int16 m_iGamm = 0;
    QString m_szDes;
    int16 m_iFlgT = 0;
};

CPro &goPro();
CCat &goCat();
