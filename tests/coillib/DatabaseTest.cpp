// The database helper and the shipped rows of the library's database.
#include "LibraryFixture.h"

#include <cmath>
#include <map>
#include <set>

using namespace brumo;

class LibraryDatabase : public LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        calc = Calcoli::create();
    }
    RefPtr<Calcoli> calc;
};

TEST_F(LibraryDatabase, FieldReadsRaiseOnMissingRowColumnOrNull)
{
    Recordset none(connessione(), "SELECT MN, SpColl FROM MnCollettori WHERE MN = ?", {QStringLiteral("nothing")});
    EXPECT_TRUE(none.empty());
    Recordset row(connessione(), "SELECT MN, SpColl, NULL AS Empty, 'x' AS Word FROM MnCollettori WHERE MN = ?",
                  {QStringLiteral("010110")});
    ASSERT_EQ(row.size(), 1u);
    struct Case { const char *what; std::function<void()> call; int number; } cases[] = {
        {"no current row", [&] { none.single("SpColl"); }, errNoCurrentRow},
        {"missing column", [&] { row.single("DcollEst"); }, errItemNotFound},
        {"Null number", [&] { row.single("Empty"); }, errInvalidNull},
        {"Null text", [&] { row.text("Empty"); }, errInvalidNull},
        {"text for a number", [&] { row.single("Word"); }, errTypeMismatch},
        {"bad statement", [&] { Recordset(connessione(), "SELECT nothing FROM nowhere"); }, errDatabase},
    };
    for (const auto &k : cases)
        EXPECT_EQ(errorOf(k.call), k.number) << k.what;
    EXPECT_EQ(row.singleOrZero("Empty"), 0.0f);
    EXPECT_EQ(row.textOrEmpty("Empty"), "");
    EXPECT_EQ(row.text("mn"), "010110") << "columns are found without regard to case";
    row.moveNext();
    EXPECT_TRUE(row.eof());
    EXPECT_EQ(errorOf([&] { row.text("MN"); }), errNoCurrentRow);
}

TEST_F(LibraryDatabase, ValuesThatSelectRowsAreBoundNotPasted)
{
    Recordset rs(connessione(), "SELECT MN FROM MnCollettori WHERE MN = ?", {QStringLiteral("x' OR '1'='1")});
    EXPECT_TRUE(rs.empty());
    calc->DCollMnDb("x' OR '1'='1");
    EXPECT_EQ(calc->Coll()->Mn(), "");
}

// Every geometry code the library's tube and fin tables know has a fin
// geometry row whose tube diameter agrees with them, pitches that can hold
// the tube, and limits to check a coil against.
TEST_F(LibraryDatabase, FinGeometriesCoverTheGeometryCodes)
{
    const std::map<std::string, double> tubeOf = {
        {"0712", 7.2}, {"0722", 7.2}, {"0725", 7.2}, {"1012", 9.52}, {"1022", 9.52}, {"1019", 9.52},
        {"1025", 9.52}, {"1035", 9.52}, {"1332", 12.7}, {"1335", 12.7}, {"1643", 15.87}};
    std::set<std::string> seen;
    Recordset rs(connessione(), "SELECT * FROM Aletta ORDER BY Posizione");
    for (; !rs.eof(); rs.moveNext()) {
        const std::string key = rs.text("Posizione");
        const std::string geo = rs.text("Geometria");
        SCOPED_TRACE(key + " " + geo);
        ASSERT_TRUE(tubeOf.count(geo));
        seen.insert(geo);
        EXPECT_EQ(key.size(), 2u);
        EXPECT_FLOAT_EQ(rs.single("dia"), float(tubeOf.at(geo)));
        const double collar = rs.number("Dit") + 2 * rs.number("Sptub") + 2 * rs.number("Spal");
        EXPECT_GT(rs.number("Palt"), collar / 1000 * 1.5);
        EXPECT_GT(rs.number("Ptr"), 0.0);
        EXPECT_TRUE(rs.number("Config") == 1.0 || std::fabs(rs.number("Config") - 0.75) < 1e-9
                    || std::fabs(rs.number("Config") - 0.8) < 1e-9);
        EXPECT_EQ(rs.text("W"), "X") << "every geometry serves water and brine coils";
        EXPECT_GT(rs.number("maxpassoalette1"), rs.number("minpassoalette1"));
        EXPECT_LT(rs.integer("mintubi"), rs.integer("maxtubi"));
        EXPECT_LT(rs.integer("minlp"), rs.integer("maxlp"));
        EXPECT_LE(rs.integer("minranghi"), rs.integer("maxranghi"));
        for (const char *col : {"Cgrande", "Cc", "Nn", "A", "N", "B", "condal", "TipoAletta", "Nome"})
            EXPECT_FALSE(rs.isNull(col)) << col;
    }
    EXPECT_EQ(seen.size(), tubeOf.size());
}

TEST_F(LibraryDatabase, HeaderTablesAndErrorTextsAreComplete)
{
    // The codes the header choice asks for, each big enough for its range.
    const std::map<std::string, double> smallestInner = {
        {"010108", 14}, {"010110", 20}, {"010112", 26}, {"010114", 33}, {"010128", 39},
        {"010129", 51}, {"010127", 66}, {"010158", 74}, {"010160", 97}};
    for (const auto &[code, inner] : smallestInner) {
        Recordset rs(connessione(), "SELECT * FROM MnCollettori WHERE MN = ?", {QString::fromStdString(code)});
        ASSERT_FALSE(rs.empty()) << code;
        EXPECT_GE(rs.number("DcollEst") - 2 * rs.number("SpColl"), inner) << code;
    }
    Recordset orphans(connessione(), "SELECT s.MN FROM Sp007 s LEFT JOIN MnCollettori m ON s.MN = m.MN WHERE m.MN IS NULL");
    EXPECT_TRUE(orphans.empty());
    for (const char *geo : {"1022", "1332", "1643"}) {
        Recordset rs(connessione(), "SELECT * FROM Sp007 WHERE geometria = ? AND nalimMin <= 8 AND nalimMax >= 8",
                     {QString::fromLatin1(geo)});
        EXPECT_FALSE(rs.empty()) << geo;
    }
    for (int id = 1000; id <= 1062; ++id) {
        Recordset rs(connessione(), "SELECT Description FROM InsertErrors WHERE id = ?", {id});
        ASSERT_FALSE(rs.empty()) << id;
        EXPECT_GT(rs.text("Description").size(), 10u) << id;
    }
    Recordset types(connessione(), "SELECT TipoTubo FROM tipotubo ORDER BY TipoTubo");
    for (int t = 0; t <= 3; ++t, types.moveNext())
        EXPECT_EQ(types.integer("TipoTubo"), t);
}

TEST_F(LibraryDatabase, CachedLookupsAreReadOncePerConnection)
{
    const std::string sql = "SELECT Description FROM InsertErrors WHERE id = ?";
    auto cached = [&](int id) { return Recordset::cached(connessione(), sql, {QVariant(id)}); };
    ASSERT_EQ(cached(1018).text("Description"), "The fluid is not set.");
    changeDatabase({QStringLiteral("UPDATE InsertErrors SET Description = 'changed' WHERE id = 1018")});
    EXPECT_EQ(cached(1018).text("Description"), "The fluid is not set.") << "as the connection first read it";
    EXPECT_EQ(Recordset(connessione(), sql, {QVariant(1018)}).text("Description"), "changed") << "a plain query reads";
    EXPECT_TRUE(cached(4242).empty()) << "other parameters, another lookup";
    EXPECT_EQ(cached(1018).text("DESCRIPTION"), "The fluid is not set.") << "columns without regard to case";

    // A failed statement is not remembered: it fails again.
    for (int i = 0; i < 2; ++i)
        expectError([&] { Recordset::cached(connessione(), "SELECT Nothing FROM InsertErrors"); }, errDatabase,
                    "no such column");

    // A new object opens a new connection, which reads anew.
    calc = Calcoli::create();
    EXPECT_EQ(cached(1018).text("Description"), "changed");
}
