#pragma once
// The brine-cooler and dry-cooler searches on a catalogue of their own: the
// sample brine and dry coolers are removed and the test adds the models its
// case needs, each with up to five header variants. A scripted rating
// stands in for the coil library: it answers, per model code and variant,
// the capacity of one unit and the fluid pressure drop (or an error code),
// and records every call.

#include "SelectionFixture.h"

#include "catalogue/CollVariants.h"
#include "catalogue/ScratchTables.h"
#include "selection/H2OSearch.h"

#include <map>
#include <tuple>
#include <vector>

struct ScriptedRating
{
    struct Answer
    {
        double cap = 0;  // kW of one unit
        double dp = 0;   // kPa
        int16 rc = 0;    // the library's error code
        double tOut = 0; // air outlet temperature
    };
    struct Call
    {
        QString cod;
        int16 k;
        int16 n;
        int16 mode;
    };
    // Per code, per variant; a variant without an answer fails with 1024.
    std::map<QString, std::vector<Answer>> answers;
    std::vector<Call> calls;

    void set(const QString &cod, std::vector<Answer> perVariant) { answers[cod] = std::move(perVariant); }

    // As the window's rating: select the variant, nothing to rate without
    // circuits, else the scripted answer.
    int16 operator()(StItem &item, StRateRes &res, int16 k, int16 mode)
    {
        if (iSetCollVar(item, k) == 0)
            return 0;
        calls.push_back({item.szCod, k, item.iNumUnit, mode});
        const auto it = answers.find(item.szCod);
        if (it == answers.end() || std::size_t(k) >= it->second.size())
            return 1024;
        const Answer &a = it->second[std::size_t(k)];
        if (a.rc != 0)
            return a.rc;
        item.flResaUn = item.flResaPu = res.flResa = a.cap;
        item.flDtReal = res.flDpTot = a.dp;
        item.flTArUsc = a.tOut;
        item.flPorFlu = res.flPorFlu = 1000;
        res.iOk = -1;
        res.iCollNdx = k;
        res.iCollett = item.iCollett;
        res.iCircuit = item.iCircuit;
        return 0;
    }

    RateModelFn fn()
    {
        return [this](StItem &item, StRateRes &res, int16 k, int16 mode) { return (*this)(item, res, k, mode); };
    }

    // The unit counts at which a model was rated, in call order.
    std::vector<int16> unitsOf(const QString &cod) const
    {
        std::vector<int16> out;
        for (const Call &c : calls)
            if (c.cod == cod)
                out.push_back(c.n);
        return out;
    }
    std::vector<int16> variantsOf(const QString &cod, int16 n) const
    {
        std::vector<int16> out;
        for (const Call &c : calls)
            if (c.cod == cod && c.n == n)
                out.push_back(c.k);
        return out;
    }
};

class H2OSearchTest : public SelectionTest
{
protected:
    ScriptedRating rating;

    void SetUp() override
    {
        SelectionTest::SetUp();
        exec(QStringLiteral("DELETE FROM ColdItem WHERE ((iItmType/8)%2)=1"));
        exec(QStringLiteral("DELETE FROM Hot_Item WHERE ((iItmType/4)%2)=1"));
        exec(QStringLiteral("DELETE FROM tbMaxDryCo"));
    }

    // A brine cooler of family 9: its series and size, fin pitch and the
    // number of header variants (circuits 20, 16, 12, 8, 4; header code 1).
    static void addBrine(const QString &cod, int gamm, int selMain, int selNdx, int variants = 1, double pitch = 7,
                         int fluType = 1, double preSon = 45)
    {
        QVariantList v{9, gamm, cod, cod, QString::number(pitch), pitch, selMain, selNdx, fluType, preSon, selNdx * 10};
        for (int k = 0; k < 5; ++k)
            v << (k < variants ? 1 : 0) << (k < variants ? 20 - 4 * k : 0);
        exec(QStringLiteral("INSERT INTO ColdItem (iFami, iGamm, szCod, szDes, szPasAle, flPasAle, iSelMain, iSel_Ndx, "
                            "iItmType, iFluType, flPreSon, iNdxVisu, iNumTubi, iNumRang, flPorAri, flSupUni, "
                            "iCollet0, iCircui0, iCollet1, iCircui1, iCollet2, iCircui2, iCollet3, iCircui3, "
                            "iCollet4, iCircui4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 8, ?, ?, ?, 20, 4, 3000, 40, "
                            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             v);
    }

    // A dry cooler of family 9 with both air-flow directions and two header
    // variants; sound levels of one unit.
    static void addDry(const QString &cod, int gamm, int selMain, int selNdx, int motors = 2, double livSon = 80,
                       double preSon = 52, double sonNor = 52, int variants = 2)
    {
        QVariantList v{9, gamm, cod, cod, selMain, selNdx, motors, livSon, preSon, sonNor, selNdx * 10};
        for (int k = 0; k < 5; ++k)
            v << (k < variants ? 1 : 0) << (k < variants ? 24 - 8 * k : 0);
        exec(QStringLiteral("INSERT INTO Hot_Item (iFami, iGamm, szCod, szDes, iSelMain, iSel_Ndx, iNumMoto, flLivSon, "
                            "flPreSon, flSonNor, iNdxVisu, iItmType, iFluType, flPasAle, szPasAle, flDiaVen, "
                            "flDbaMet, flTMaxMo, iNumTubi, iNumRang, flPorAri, "
                            "iCollet0, iCircui0, iCollet1, iCircui1, iCollet2, iCircui2, iCollet3, iCircui3, "
                            "iCollet4, iCircui4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 4, 3, 2.1, '2.1', 800, "
                            "10, 60, 24, 3, 20000, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             v);
    }

    static void addDryRange(int gamm, const QString &des, const QString &biggest)
    {
        exec(QStringLiteral("INSERT INTO TbGam (iType, iFami, iGamm, iNdxV, szDes, iFlgF, iCalc) VALUES (4, 9, ?, 99, ?, 3, 0)"),
             {gamm, des});
        exec(QStringLiteral("INSERT INTO tbMaxDryCo (szDes, szCod) VALUES (?, ?)"), {des, biggest});
    }

    // The rows of a scratch table in the order they were written.
    static std::vector<StItem> rowsOf(const QString &table)
    {
        std::vector<StItem> rows;
        CRecordset rs;
        if (!goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"), rs))
            return rows;
        for (; !rs.Eof(); rs.MoveNext()) {
            StItem it;
            vReadItem(it, rs, ptRated);
            it.flTArUsc = flVar(rs.Value(QStringLiteral("flTArUsc")));
            rows.push_back(it);
        }
        return rows;
    }

    // "code@units" of each row, in order.
    static std::vector<std::string> keys(const std::vector<StItem> &rows)
    {
        std::vector<std::string> out;
        for (const StItem &r : rows)
            out.push_back(QStringLiteral("%1@%2").arg(r.szCod).arg(r.iNumUnit).toStdString());
        return out;
    }

    static StSelBrine brineDuty(double q = 10, double dpMax = 70)
    {
        StSelBrine sel;
        sel.flCapacity = q;
        sel.flDpMax = dpMax;
        sel.flReserve = 0;
        sel.iSpeed = 3;
        sel.flTAir = 0;
        return sel;
    }

    static StSelDryCo dryDuty(double q = 100, double dpMax = 50)
    {
        StSelDryCo sel;
        sel.flCapacity = q;
        sel.flDpMax = dpMax;
        sel.iAirFlow = 1;
        sel.iMinMoto = 1;
        sel.iNumUnit = 1;
        return sel;
    }
};
