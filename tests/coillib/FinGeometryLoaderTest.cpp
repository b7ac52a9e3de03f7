#include "LibraryRowsFixture.h"

#include "coillib/model/Failure.h"

#include <QSqlQuery>

#include <string>
#include <utility>
#include <vector>

using namespace brumo;

namespace {

// A geometry usable on water coils ("W") and condensers ("C", lower-case x),
// not on evaporators. Names and keys with blanks and capitals, a Null tube
// material, and whole-number columns holding halves.
const char *const kRow91 =
    "INSERT INTO Aletta VALUES ('91', 'X', NULL, 'x', 1, 'A', 3, 0.00012, 0.02165, '22', '10', 0.025, '2522', 1,"
    " '  Alluminio 25X22 ', ' 0722C ', 1, 220, 0.16, 0.0155, 1.7, 0.25, 0.62, 0.1, 40.5, 2, 3000, 300, 8, 1, 'A,C',"
    " 4.0, 4.1, 4.2, 4.3, 1.8, 1.9, 2.0, 2.1, NULL, 9.52, 0.00035, 0.00882, 390)";

class FinGeometryLoader : public LibraryRowsFixture
{
protected:
    void SetUp() override
    {
        LibraryRowsFixture::SetUp();
        exec(kRow91);
        calc = Calcoli::create();
        calc->Batt()->set_TypAll(1);
    }
    RefPtr<Calcoli> calc;
};

} // namespace

TEST_F(FinGeometryLoader, LoadsTheRowIntoTheFinAndTubeRecords)
{
    RefPtr<_clAletta> fin = calc->Aletta();
    ASSERT_EQ(fin->CaricaGeometria("91", "W", false), 0);
    EXPECT_EQ(calc->Ottim(), "91");
    EXPECT_EQ(fin->Matale(), "A");
    EXPECT_EQ(fin->Nome(), "alluminio 25x22");
    EXPECT_EQ(fin->TipoAletta(), "0722c");   // now matches the fin-pitch keys
    EXPECT_EQ(fin->poscombo(), 3);
    EXPECT_FLOAT_EQ(fin->Spal(), 0.00012f);
    EXPECT_FLOAT_EQ(fin->Ptr(), 0.02165f);
    EXPECT_FLOAT_EQ(fin->Palt(), 0.025f);
    EXPECT_EQ(fin->ptr_st(), "22");
    EXPECT_EQ(fin->dit_st(), "10");
    EXPECT_EQ(fin->Geometria(), "2522");
    EXPECT_EQ(fin->Conf_St(), 1);
    EXPECT_EQ(fin->Config(), 1.0f);
    EXPECT_FLOAT_EQ(fin->condal(), 220.0f);
    EXPECT_FLOAT_EQ(fin->Cgrande(), 0.16f);
    EXPECT_FLOAT_EQ(fin->Cc(), 0.0155f);
    EXPECT_FLOAT_EQ(fin->Nn(), 1.7f);
    EXPECT_FLOAT_EQ(fin->A(), 0.25f);
    EXPECT_FLOAT_EQ(fin->N(), 0.62f);
    EXPECT_FLOAT_EQ(fin->B(), 0.1f);
    EXPECT_EQ(fin->maxtubi(), 40);   // 40.5: halves to even
    EXPECT_EQ(fin->mintubi(), 2);
    EXPECT_EQ(fin->maxlp(), 3000);
    EXPECT_EQ(fin->minranghi(), 1);
    EXPECT_EQ(fin->materialialette(), "A,C");
    EXPECT_FLOAT_EQ(fin->maxpassoal1(), 4.0f);
    EXPECT_FLOAT_EQ(fin->maxpassoal4(), 4.3f);
    EXPECT_FLOAT_EQ(fin->minpassoal1(), 1.8f);
    EXPECT_FLOAT_EQ(fin->minpassoal4(), 2.1f);

    RefPtr<_clTubi> tube = calc->Tubi();
    EXPECT_EQ(tube->Mattub(), "");   // Null reads as empty
    EXPECT_FLOAT_EQ(tube->dia(), 9.52f);
    EXPECT_FLOAT_EQ(tube->Sptub(), 0.00035f);
    EXPECT_FLOAT_EQ(tube->Dit(), 0.00882f);
    EXPECT_EQ(tube->ptr_st(), "22");
    EXPECT_FLOAT_EQ(tube->condtubi(), 390.0f);
}

TEST_F(FinGeometryLoader, EveryLoadStoresTheRowAsTheConnectionFirstReadIt)
{
    RefPtr<_clAletta> fin = calc->Aletta();
    ASSERT_EQ(fin->CaricaGeometria("91", "W", false), 0);
    // What a caller changed is stored again by the next load; a change of
    // the table is seen by a new connection only.
    fin->set_Cc(0);
    fin->set_Nome("x");
    calc->Tubi()->set_Dit(0);
    exec("UPDATE Aletta SET Cc = 2.5 WHERE Posizione = '91'");
    ASSERT_EQ(fin->CaricaGeometria("91", "W", false), 0);
    EXPECT_FLOAT_EQ(fin->Cc(), 0.0155f);
    EXPECT_EQ(fin->Nome(), "alluminio 25x22");
    EXPECT_FLOAT_EQ(calc->Tubi()->Dit(), 0.00882f);
    // The coil-type condition is part of what was read: not for evaporators.
    EXPECT_EQ(fin->CaricaGeometria("91", "E", false), 1);

    RefPtr<Calcoli> fresh = Calcoli::create();
    fresh->Batt()->set_TypAll(1);
    ASSERT_EQ(fresh->Aletta()->CaricaGeometria("91", "W", false), 0);
    EXPECT_FLOAT_EQ(fresh->Aletta()->Cc(), 2.5f);
}

TEST_F(FinGeometryLoader, SearchByKeyAndCoilType)
{
    struct Case { const char *key; const char *type; bool customer; int16_t result; } cases[] = {
        {"91", "W", false, 0},
        {"91", "C", false, 0},                  // "x" counts as "X"
        {"91", "E", false, 1},                  // not for evaporators
        {"91", "E", true, 0},                   // a customer calculation ignores the coil type
        {"91", "Z", false, 1},                  // not a coil-type letter
        {"91", "W\" = 'X' OR \"E", false, 1},   // nor anything else used as a column name
        {"91", "Z", true, 0},
        {"92", "W", false, 1},                  // no such key
        {"91' OR '1'='1", "W", true, 1},        // the key is a value, not SQL
    };
    for (const auto &c : cases) {
        RefPtr<Calcoli> fresh = Calcoli::create();
        fresh->set_vf1(c.customer);
        fresh->set_Ottim("07");
        fresh->Tubi()->set_Dit(0.5);
        EXPECT_EQ(fresh->Aletta()->CaricaGeometria(c.key, c.type, !c.customer), c.result) << c.key << " " << c.type;
        if (c.result == 1) {   // a failed search changes nothing
            EXPECT_EQ(fresh->Ottim(), "07");
            EXPECT_EQ(fresh->Aletta()->Nome(), "");
            EXPECT_EQ(fresh->Tubi()->Dit(), 0.5f);
        }
    }
}

TEST_F(FinGeometryLoader, MaterialOnlyFromARowOfTheCoilsFinMaterial)
{
    struct Case { uint8_t coilTypAll; const char *rowTypAll; const char *matale; } cases[] = {
        {1, "1", "A"},
        {2, "1", "P"},      // another fin material: Matale keeps its value
        {1, "NULL", "P"},   // a Null code equals nothing
    };
    for (const auto &c : cases) {
        exec(std::string("UPDATE Aletta SET TypAll = ") + c.rowTypAll + " WHERE Posizione = '91'");
        RefPtr<Calcoli> fresh = Calcoli::create();
        fresh->Batt()->set_TypAll(c.coilTypAll);
        fresh->Aletta()->set_Matale("P");
        ASSERT_EQ(fresh->Aletta()->CaricaGeometria("91", "W", false), 0);
        EXPECT_EQ(fresh->Aletta()->Matale(), c.matale) << int(c.coilTypAll) << " " << c.rowTypAll;
        EXPECT_EQ(fresh->Aletta()->Nome(), "alluminio 25x22");
    }
}

TEST_F(FinGeometryLoader, NullsReadAsZeroOrFail)
{
    // Pitches and thickness may be missing (0); a law constant may not.
    exec("UPDATE Aletta SET Spal = NULL, Ptr = NULL, Palt = NULL, Nome = NULL WHERE Posizione = '91'");
    ASSERT_EQ(calc->Aletta()->CaricaGeometria("91", "W", false), 0);
    EXPECT_EQ(calc->Aletta()->Spal(), 0.0f);
    EXPECT_EQ(calc->Aletta()->Ptr(), 0.0f);
    EXPECT_EQ(calc->Aletta()->Palt(), 0.0f);
    EXPECT_EQ(calc->Aletta()->Nome(), "");

    for (const char *column : {"Config", "Cc", "maxtubi", "materialialette", "minpassoalette4", "ptr_st"}) {
        exec("DELETE FROM Aletta");
        exec(kRow91);
        exec(std::string("UPDATE Aletta SET ") + column + " = NULL WHERE Posizione = '91'");
        RefPtr<Calcoli> fresh = Calcoli::create();
        fresh->Batt()->set_TypAll(1);
        EXPECT_EQ(errorOf([&] { fresh->Aletta()->CaricaGeometria("91", "W", false); }), errInvalidNull) << column;
        // What was copied before the failing column keeps its new value.
        EXPECT_EQ(fresh->Ottim(), "91") << column;
        EXPECT_EQ(fresh->Aletta()->Geometria(), "2522") << column;
    }
}

TEST_F(FinGeometryLoader, AngleFactorLooksAtTheCoilsRows)
{
    RefPtr<_clAletta> fin = calc->Aletta();
    float d27 = 60.0f;
    calc->Batt()->set_nr(2);
    EXPECT_EQ(fin->calc_cpaavalut(0.5f, d27, 7), 0.0f);
    calc->Batt()->set_nr(1);
    EXPECT_FLOAT_EQ(fin->calc_cpaavalut(0.5f, d27, 7), 0.9301f);
    d27 = 0.0f;
    EXPECT_FLOAT_EQ(fin->calc_cpaavalut(1.0f, d27, 7), 0.9301f);   // one row: in-line polynomial at 60
    EXPECT_EQ(d27, 60.0f);
    EXPECT_FLOAT_EQ(fin->calc_cpa_fpaal(0.0021f, fin->TipoAletta()), 1.0f);   // nothing loaded: no key
}

TEST_F(FinGeometryLoader, EveryShippedGeometryLoads)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("shipped-fins"));
    db.setDatabaseName(folder.file(QStringLiteral("data/Brumo.db")));
    ASSERT_TRUE(db.open());
    std::vector<std::pair<std::string, std::string>> rows;   // key, a coil type it serves
    {
        QSqlQuery q(QStringLiteral("SELECT Posizione, W, E, C FROM Aletta WHERE Posizione <> '91'"), db);
        while (q.next()) {
            std::string type = q.value(1).toString() == "X" ? "W" : q.value(2).toString() == "X" ? "E" : "C";
            rows.emplace_back(q.value(0).toString().toStdString(), type);
        }
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("shipped-fins"));

    for (const auto &[key, type] : rows) {
        RefPtr<Calcoli> c = Calcoli::create();
        RefPtr<_clAletta> fin = c->Aletta();
        ASSERT_EQ(fin->CaricaGeometria(key, type, false), 0) << key;
        const float pitch = fin->minpassoal1() / 1000.0f;
        const float cpa = fin->calc_cpa_fpaal(pitch, fin->TipoAletta());
        EXPECT_GT(cpa, 0.0f) << key;
        EXPECT_GT(c->Tubi()->Dit(), 0.0f) << key;
        EXPECT_GT(fin->Palt(), c->Tubi()->dia() / 1000.0f) << key;   // tubes fit in their pitch
    }
    EXPECT_FALSE(rows.empty());
}
