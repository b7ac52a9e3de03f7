#include "StartupFixture.h"

#include "foundation/Globals.h"
#include "shell/PrtRecord.h"

#include <QDate>
#include <QLocale>

using namespace shell;

// Each text of the record is shown by the label of its name, and back.
TEST(PrtRecord, LabelNamesAndIndexesMapBothWays)
{
    struct Case { const char *name; int index; };
    const Case cases[] = {
        {"Ver", 0}, {"Ute", 1}, {"Usr", 2}, {"PRT", 3}, {"Dat", 4},
        {"H000", 5}, {"H010", 11}, {"H013", 14}, {"H205", 130},
        {"B000", 131}, {"B013", 145}, {"B159", 305},
        {"F000", 307}, {"F007", 314}, {"F010", 315}, {"F013", 318}, {"F019", 324},
        {"F020", 326}, {"F155", 435}, {"F157", 437},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(iPrtNdx(name), c.index) << c.name;
        EXPECT_EQ(szPrtName(c.index), name) << c.index;
    }
    // Names are matched without regard to case (the brine sheet's "CLI",
    // the test sheet's "Prt").
    EXPECT_EQ(iPrtNdx(QStringLiteral("prt")), 3);
    EXPECT_EQ(iPrtNdx(QStringLiteral("h013")), 14);

    // Labels that show no text of the record.
    for (const char *name : {"T000", "Q000", "P003", "Cli", "Cus", "NO0", "H006", "H210", "B00A", "B160", "F008",
                             "F01A", "F018x", "F158", "F160", "", "H0\u0661\u0662"})
        EXPECT_EQ(iPrtNdx(QString::fromUtf8(name)), -1) << name;

    // 438 texts; the last text of each middle line and of footer line 01
    // has no label; every other one round-trips.
    StPrt rec;
    EXPECT_EQ(rec.sz.size(), 438u);
    int named = 0;
    for (int i = 0; i < kPrtRecSize; ++i) {
        const QString name = szPrtName(i);
        if (name.isEmpty())
            continue;
        ++named;
        EXPECT_EQ(iPrtNdx(name), i) << name.toStdString();
    }
    EXPECT_EQ(named, 438 - 16 - 1);
    EXPECT_TRUE(szPrtName(141).isEmpty()); // B0 line 00, text 10
    EXPECT_TRUE(szPrtName(325).isEmpty()); // F01, text 10
    EXPECT_TRUE(szPrtName(438).isEmpty());
    EXPECT_TRUE(szPrtName(-1).isEmpty());

    rec[QStringLiteral("F155")] = QStringLiteral("Modello non consigliato");
    EXPECT_EQ(rec[435], QStringLiteral("Modello non consigliato"));
    EXPECT_THROW(rec[QStringLiteral("T000")], std::out_of_range);
}

// The header of a new record in both languages: trimmed version and company,
// the title of the kind of sheet, today's date; every other text empty.
TEST_F(StartupTest, InitPrtRecFillsTheHeaderInTheUsersLanguage)
{
    struct Case { const char *lang; std::int16_t type; std::int16_t sel; const char *title; const char *user; };
    const Case cases[] = {
        {"0", 1, 1, "Selezione Aeroevaporatore", "Utente"},
        {"0", 2, 0, "Verifica Condensatore", "Utente"},
        {"0", 8, 1, "Selezione Brine cooler", "Utente"},
        {"0", 4, -1, "Selezione Dry cooler", "Utente"},
        {"0", 16, 1, "Cella", "Utente"},
        {"0", 16, 0, "Cella", "Utente"},
        {"1", 1, 1, "Selection Unit cooler", "User"},
        {"1", 2, 0, "Rating Condenser", "User"},
        {"1", 16, 0, "Cold room", "User"},
    };
    setKey("SOCIETA", "  Frigoriferi Rossi S.r.l.  ");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.title);
        setKey("LINGUA", c.lang);
        ASSERT_TRUE(bStartUp());
        StPrt rec;
        rec.sz.fill(QStringLiteral("stale"));
        gszVersion = QStringLiteral(" V3R5M1 ");
        vInitPrtRec(rec, c.type, c.sel);
        EXPECT_EQ(rec[0], QStringLiteral("V3R5M1"));
        EXPECT_EQ(rec[1], QString::fromUtf8(c.user));
        EXPECT_EQ(rec[2], QStringLiteral("Frigoriferi Rossi S.r.l."));
        EXPECT_EQ(rec[3], QString::fromUtf8(c.title));
        EXPECT_EQ(rec[4], QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
        for (int i = 5; i < kPrtRecSize; ++i)
            ASSERT_TRUE(rec[i].isEmpty()) << i;
        vCloseConnections();
    }

    // An empty company leaves the user's text empty.
    gszSocieta = QStringLiteral("   ");
    StPrt rec;
    vInitPrtRec(rec, 1, 1);
    EXPECT_TRUE(rec[2].isEmpty());
}
