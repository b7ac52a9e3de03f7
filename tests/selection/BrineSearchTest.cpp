#include "H2OSearchFixture.h"

using BrineSearch = H2OSearchTest;

TEST(BrineQuota, TwoOverPairsPlusOneHalvesToEven)
{
    const std::pair<long, int16> cases[] = {{1, 3}, {2, 2}, {3, 2}, {4, 2}, {5, 1}, {9, 1}, {0, 0}};
    for (const auto &[pairs, quota] : cases)
        EXPECT_EQ(iBrineQuota(pairs), quota) << pairs;
}

// Q 10 kW and 70 kPa: capacity 9 to 15.6 kW and drop 14 to 77 kPa at one
// unit, 4.5 to 7.8 kW at two, every bound inclusive.
TEST_F(BrineSearch, CapacityAndDropWindowsIncludeTheirBounds)
{
    struct Case { int16 units; double cap, dp; bool stored; };
    const Case cases[] = {
        {1, 8.99, 30, false}, {1, 9, 30, true},    {1, 15.6, 30, true}, {1, 15.61, 30, false},
        {1, 12, 13.99, false}, {1, 12, 14, true},  {1, 12, 77, true},   {1, 12, 77.01, false},
        {2, 4.49, 30, false}, {2, 4.5, 30, true},  {2, 7.8, 30, true},  {2, 7.81, 30, false},
    };
    int s = 0;
    for (const Case &c : cases) {
        ++s;
        const QString cod = QStringLiteral("C%1").arg(s), big = QStringLiteral("B%1").arg(s);
        addBrine(cod, 90, s, 1);
        addBrine(big, 90, s, 2);
        rating.set(cod, {{c.cap, c.dp}});
        // The largest model of the series fixes the unit count of the case.
        rating.set(big, {{c.units == 1 ? 100.0 : 8.0, 30}});
    }
    ASSERT_GT(lSearchBrine(brineDuty(), {}, kModeCatalogue, rating.fn()), 0);
    const std::vector<StItem> rows = rowsOf(kH2OAppo);
    s = 0;
    for (const Case &c : cases) {
        ++s;
        const QString cod = QStringLiteral("C%1").arg(s);
        const bool found = std::any_of(rows.begin(), rows.end(),
                                       [&](const StItem &r) { return r.szCod == cod && r.iNumUnit == c.units; });
        EXPECT_EQ(found, c.stored) << c.units << " x " << c.cap << " kW, " << c.dp << " kPa";
    }
}

TEST_F(BrineSearch, StartsEachSeriesAtTheUnitsItsLargestModelNeeds)
{
    // Q 25: 22.5 kW at least; the largest model gives 10 kW a unit: 3 units.
    addBrine(QStringLiteral("S1"), 90, 1, 1);
    addBrine(QStringLiteral("L1"), 90, 1, 2);
    rating.set(QStringLiteral("S1"), {{9, 30}});
    rating.set(QStringLiteral("L1"), {{10, 200}}); // its drop keeps it out of the result
    // Never enough, or a rating that fails: the series is tried at 12 only.
    addBrine(QStringLiteral("S2"), 90, 2, 1);
    addBrine(QStringLiteral("L2"), 90, 2, 2);
    rating.set(QStringLiteral("S2"), {{2, 30}});
    rating.set(QStringLiteral("L2"), {{1, 30}});
    addBrine(QStringLiteral("S3"), 90, 3, 1);
    addBrine(QStringLiteral("L3"), 90, 3, 2);
    rating.set(QStringLiteral("S3"), {{2, 30}});
    rating.set(QStringLiteral("L3"), {{0, 0, 1030}});

    lSearchBrine(brineDuty(25), {}, kModeCatalogue, rating.fn());
    const std::vector<int16> l1 = rating.unitsOf(QStringLiteral("L1"));
    ASSERT_GE(l1.size(), 3u);
    EXPECT_EQ(std::vector<int16>(l1.begin(), l1.begin() + 3), (std::vector<int16>{1, 2, 3}));
    EXPECT_EQ(rating.unitsOf(QStringLiteral("S1")).front(), 3);
    EXPECT_EQ(rating.unitsOf(QStringLiteral("S2")), std::vector<int16>{12});
    EXPECT_EQ(rating.unitsOf(QStringLiteral("S3")), std::vector<int16>{12});
    // 2 kW x 12 = 24 kW: 22.5 <= 24 <= 1.2 x 32.5, stored at 12 units; S1
    // passes at 3 and 4 units.
    EXPECT_EQ(keys(rowsOf(kH2OAppo)), (std::vector<std::string>{"S1@3", "S2@12", "S3@12", "S1@4"}));
}

TEST_F(BrineSearch, StoresByUnitsThenSeriesThenSizeAndKeepsEachCodeAtItsFewestUnits)
{
    addBrine(QStringLiteral("A1"), 90, 10, 1);
    addBrine(QStringLiteral("A2"), 90, 10, 2);
    addBrine(QStringLiteral("B1"), 90, 20, 1);
    addBrine(QStringLiteral("B2"), 90, 20, 2);
    rating.set(QStringLiteral("A1"), {{5, 30}});  // 2 and 3 units
    rating.set(QStringLiteral("A2"), {{10, 30}}); // 1 unit
    rating.set(QStringLiteral("B1"), {{6, 30}});  // 2 units
    rating.set(QStringLiteral("B2"), {{12, 30}}); // 1 unit

    EXPECT_EQ(lSearchBrine(brineDuty(), {}, kModeCatalogue, rating.fn()), 5);
    const std::vector<StItem> stored = rowsOf(kH2OAppo);
    EXPECT_EQ(keys(stored), (std::vector<std::string>{"A2@1", "B2@1", "A1@2", "B1@2", "A1@3"}));
    const StItem &a1 = stored[2];
    EXPECT_EQ(a1.szDes, QStringLiteral("A1 W20"));
    EXPECT_NEAR(a1.flMargin, 0.0, 1e-9); // 2 x 5 kW for 10 kW
    EXPECT_EQ(a1.iSelType, kSelTypeH2O);
    EXPECT_DOUBLE_EQ(a1.flSonTot, 45);

    EXPECT_EQ(lCopyBrineToItmAppo(), 4);
    std::vector<std::string> copied = keys(rowsOf(kItmAppo));
    std::sort(copied.begin(), copied.end());
    EXPECT_EQ(copied, (std::vector<std::string>{"A1@2", "A2@1", "B1@2", "B2@1"}));
}

TEST_F(BrineSearch, QuotaFollowsTheNumberOfFamilyAndRangePairs)
{
    // Five models of one series that all pass at one unit.
    for (int i = 1; i <= 5; ++i) {
        addBrine(QStringLiteral("M%1").arg(i), 90, 1, i);
        rating.set(QStringLiteral("M%1").arg(i), {{9.0 + i, 30}});
    }
    struct Case { int pairs; long stored; };
    for (const Case &c : {Case{1, 3}, Case{2, 2}, Case{4, 2}, Case{5, 1}}) {
        exec(QStringLiteral("DELETE FROM ColdItem WHERE szCod LIKE 'X%'"));
        for (int p = 1; p < c.pairs; ++p)
            addBrine(QStringLiteral("X%1").arg(p), 90 + p, 50 + p, 1); // unrated: no answer, error 1024
        exec(QStringLiteral("DELETE FROM H2OAppo"));
        EXPECT_EQ(lSearchBrine(brineDuty(), {}, kModeCatalogue, rating.fn()), c.stored) << c.pairs << " pairs";
    }
}

TEST_F(BrineSearch, VariantsAreTriedUntilOneFitsButACapacityMissEndsTheModel)
{
    // A pressure miss, then a rating error, then a fit at the third variant.
    addBrine(QStringLiteral("V1"), 90, 1, 1, 3);
    rating.set(QStringLiteral("V1"), {{12, 100}, {0, 0, 1028}, {12, 30}});
    // Capacity out of its window at variant 0: the later fit is never tried.
    addBrine(QStringLiteral("V2"), 90, 2, 1, 2);
    rating.set(QStringLiteral("V2"), {{20, 30}, {12, 30}});
    // Two pressure misses and no third variant (header code 0).
    addBrine(QStringLiteral("V3"), 90, 3, 1, 2);
    rating.set(QStringLiteral("V3"), {{12, 100}, {12, 5}, {12, 30}});
    for (int s = 1; s <= 3; ++s) {
        addBrine(QStringLiteral("L%1").arg(s), 90, s, 9);
        rating.set(QStringLiteral("L%1").arg(s), {{100, 30}});
    }

    lSearchBrine(brineDuty(), {}, kModeCatalogue, rating.fn());
    EXPECT_EQ(rating.variantsOf(QStringLiteral("V1"), 1), (std::vector<int16>{0, 1, 2}));
    EXPECT_EQ(rating.variantsOf(QStringLiteral("V2"), 1), (std::vector<int16>{0}));
    EXPECT_EQ(rating.variantsOf(QStringLiteral("V3"), 1), (std::vector<int16>{0, 1}));
    const std::vector<StItem> rows = rowsOf(kH2OAppo);
    ASSERT_EQ(keys(rows), std::vector<std::string>{"V1@1"});
    EXPECT_EQ(rows[0].iCollNdx, 2);
    EXPECT_EQ(rows[0].szDes, QStringLiteral("V1 W12"));

    // Out of catalogue only variant 0 is rated, in the caller's mode.
    rating.calls.clear();
    exec(QStringLiteral("DELETE FROM H2OAppo"));
    EXPECT_EQ(lSearchBrine(brineDuty(), {}, kModeOutOfCatalogue, rating.fn()), 0);
    EXPECT_EQ(rating.variantsOf(QStringLiteral("V1"), 1), (std::vector<int16>{0}));
    for (const ScriptedRating::Call &c : rating.calls)
        EXPECT_EQ(c.mode, kModeOutOfCatalogue);
}

TEST_F(BrineSearch, AFinPitchWithoutTemperatureLimitIsNeverACandidate)
{
    // 5.5 mm has no row in "TabLimTem"; its largest model still fixes the units.
    addBrine(QStringLiteral("P1"), 90, 1, 1, 1, 5.5);
    addBrine(QStringLiteral("P2"), 90, 1, 2, 1, 5.5);
    addBrine(QStringLiteral("P3"), 90, 1, 3, 1, 7);
    rating.set(QStringLiteral("P1"), {{10, 30}});
    rating.set(QStringLiteral("P2"), {{11, 30}});
    rating.set(QStringLiteral("P3"), {{100, 30}});
    addBrine(QStringLiteral("Q1"), 90, 2, 1, 1, 7);
    rating.set(QStringLiteral("Q1"), {{10, 30}});

    lSearchBrine(brineDuty(), {}, kModeCatalogue, rating.fn());
    EXPECT_TRUE(rating.unitsOf(QStringLiteral("P1")).empty());
    EXPECT_TRUE(rating.unitsOf(QStringLiteral("P2")).empty());
    EXPECT_FALSE(rating.unitsOf(QStringLiteral("P3")).empty());
    EXPECT_EQ(keys(rowsOf(kH2OAppo)), std::vector<std::string>{"Q1@1"});
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT flLimTem FROM H2OAppo")).toDouble(), -25); // 7 mm

    // The fin pitch chosen in the window narrows the catalogue.
    exec(QStringLiteral("DELETE FROM H2OAppo"));
    rating.calls.clear();
    EXPECT_EQ(lSearchBrine(brineDuty(), QStringLiteral("5.5"), kModeCatalogue, rating.fn()), 0);
    EXPECT_TRUE(rating.unitsOf(QStringLiteral("Q1")).empty());
}

TEST_F(BrineSearch, NoModelNoRowsAndTheSelectionSaysSo)
{
    EXPECT_EQ(lSelectBrine(brineDuty(), {}, kModeCatalogue, rating.fn()), 0);
    EXPECT_TRUE(rating.calls.empty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ItmAppo")).toInt(), 0);
}
