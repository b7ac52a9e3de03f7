#pragma once
// A temporary copy of the program folder opened as the program opens it,
// with a recording message sink, "." as the decimal separator and the
// metric units table. Tests add rows to the copy's catalogue to build the
// case they need.

#include "catalogue/Loaders.h"
#include "catalogue/Records.h"
#include "foundation/Database.h"
#include "foundation/ValueConversions.h"
#include "foundation/Units.h"
#include "platform/RegionalSettings.h"
#include "support/ProgramSession.h"

#include <gtest/gtest.h>

class SelectionTest : public ::testing::Test
{
protected:
    ScopedRegionalSettings regional{QStringLiteral("."), QStringLiteral(",")};
    ProgramSession session;
    ScopedRecordingSink &sink = session.sink;

    void SetUp() override
    {
        ASSERT_TRUE(session.isOpen());
        vBuildUnitTable(0, QStringLiteral("."));
    }

    static void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(goDatabase().Execute(kCatalogue, sql, params)) << sql.toStdString();
    }

    static QVariant scalar(const QString &sql)
    {
        CRecordset rs;
        if (!goDatabase().RSOpen(kCatalogue, sql, rs) || rs.Eof())
            return {};
        return rs.Fields(0).Value;
    }

    // A unit-cooler range of its own (family 9) with a calculation method.
    static void addRange(int gamm, int calc, int speeds = 1)
    {
        exec(QStringLiteral("INSERT INTO TbGam (iType, iFami, iGamm, iNdxV, szDes, iFlgF, iCalc) "
                            "VALUES (1, 9, ?, 99, ?, ?, ?)"),
             {gamm, QStringLiteral("Prova %1").arg(gamm), speeds, calc});
    }

    // A model of such a range: catalogue capacity, fin pitch, fan-speed bits.
    static void addModel(int gamm, const QString &cod, double resaUn, double pitch = 4.5, int fluType = 1,
                         double tMinEs = -40, int ndxVisu = 1)
    {
        exec(QStringLiteral("INSERT INTO ColdItem (iFami, iGamm, szCod, szDes, szPasAle, flPasAle, flResaUn, "
                            "flPorAri, flSupUni, flFrecci, flPreSon, flTMinEs, iNdxVisu, iItmType, iFluType, iCalType) "
                            "VALUES (9, ?, ?, ?, ?, ?, ?, 3000, 20, 12, 50, ?, ?, 1, ?, 1)"),
             {gamm, cod, cod, QString::number(pitch), pitch, resaUn, tMinEs, ndxVisu, fluType});
    }

    // The rows of "ItmAppo" as records, in the table's order.
    static std::vector<StItem> scratchRows(std::vector<double> *limTem = nullptr)
    {
        std::vector<StItem> rows;
        CRecordset rs;
        if (!goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT * FROM ItmAppo ORDER BY rowid"), rs))
            return rows;
        for (; !rs.Eof(); rs.MoveNext()) {
            StItem it;
            vReadItem(it, rs, ptRated);
            rows.push_back(it);
            if (limTem)
                limTem->push_back(flVar(rs.Value(QStringLiteral("flLimTem"))));
        }
        return rows;
    }
};
