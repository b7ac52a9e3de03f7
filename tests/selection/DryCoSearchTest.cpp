#include "H2OSearchFixture.h"

#include "catalogue/SelectionFormulas.h"
#include "platform/MessageSink.h"

class DryCoSearch : public H2OSearchTest
{
protected:
    // Range 95: series 1 of three sizes and series 2 of two; the largest
    // model of the range is DA-3.
    void addRangeA()
    {
        addDryRange(95, QStringLiteral("Prova secco A"), QStringLiteral("DA-3"));
        addDry(QStringLiteral("DA-1"), 95, 1, 1);
        addDry(QStringLiteral("DA-2"), 95, 1, 2);
        addDry(QStringLiteral("DA-3"), 95, 1, 3);
        addDry(QStringLiteral("DB-1"), 95, 2, 1);
        addDry(QStringLiteral("DB-2"), 95, 2, 2);
        rating.set(QStringLiteral("DA-1"), {{40, 30}});
        rating.set(QStringLiteral("DA-2"), {{60, 30}});
        rating.set(QStringLiteral("DA-3"), {{100, 30}});
        rating.set(QStringLiteral("DB-1"), {{50, 30}});
        rating.set(QStringLiteral("DB-2"), {{95, 30}});
    }
};

TEST_F(DryCoSearch, LargestModelsOfTheRanges)
{
    addRangeA();
    addDryRange(96, QStringLiteral("Prova secco B"), QStringLiteral("NON-ESISTE"));
    std::vector<StItem> big;
    // Every range: one record per row, in the table's order; a code the
    // model table lacks keeps only its code.
    ASSERT_EQ(iLoadBigDryCo(big, ptDryCo, 0, 0), 2);
    EXPECT_EQ(big[0].szCod, QStringLiteral("DA-3"));
    EXPECT_EQ(big[0].iGamm, 95);
    EXPECT_EQ(big[0].iSel_Ndx, 3);
    EXPECT_EQ(big[1].szCod, QStringLiteral("NON-ESISTE"));
    EXPECT_EQ(big[1].iGamm, 0);
    // One range, found by its own description.
    ASSERT_EQ(iLoadBigDryCo(big, ptDryCo, 9, 95), 1);
    EXPECT_EQ(big[0].szCod, QStringLiteral("DA-3"));
    // A range without a row: one empty record.
    exec(QStringLiteral("INSERT INTO TbGam (iType, iFami, iGamm, iNdxV, szDes) VALUES (4, 9, 97, 99, 'Prova secco C')"));
    ASSERT_EQ(iLoadBigDryCo(big, ptDryCo, 9, 97), 1);
    EXPECT_TRUE(big[0].szCod.isEmpty());
    EXPECT_TRUE(sink.texts().isEmpty());
    // No row at all: the message, and nothing to search.
    exec(QStringLiteral("DELETE FROM tbMaxDryCo"));
    EXPECT_EQ(iLoadBigDryCo(big, ptDryCo, 0, 0), 0);
    EXPECT_EQ(sink.lastText(), QStringLiteral("Impossibile trova il modello più grande"));
    EXPECT_EQ(lSearchDry(dryDuty(), kModeCatalogue, rating.fn()), 0);
    EXPECT_TRUE(rating.calls.empty());
}

TEST_F(DryCoSearch, ThreeRowsPerRangeOneSeriesModelAtEachUnitCount)
{
    addRangeA();
    // Q 100 kW, no reserve: 90 kW at least. One unit: the largest model of
    // each series; two units: DA-3 again, the third row of the range.
    EXPECT_EQ(lSearchDry(dryDuty(), kModeCatalogue, rating.fn()), 3);
    EXPECT_EQ(keys(rowsOf(kH2OAppo)), (std::vector<std::string>{"DA-3@1", "DB-2@1", "DA-3@2"}));
    // The smaller models of an accepted series are not rated at that count.
    EXPECT_TRUE(rating.unitsOf(QStringLiteral("DA-2")).empty());
    // The start count rated the largest model with its own circuits.
    EXPECT_EQ(rating.calls.front().cod, QStringLiteral("DA-3"));
    EXPECT_EQ(rating.calls.front().mode, kModeCatalogue);

    EXPECT_EQ(lCopyDryToItmAppo(), 3);
    EXPECT_EQ(keys(rowsOf(kItmAppo)), (std::vector<std::string>{"DA-3@1", "DA-3@2", "DB-2@1"}));
}

TEST_F(DryCoSearch, TypedUnitsRaiseTheStartAndTwelveLeavesNothing)
{
    addRangeA();
    struct Case { int16 typed; std::vector<std::string> rows; };
    const Case cases[] = {
        {0, {"DA-3@1", "DB-2@1", "DA-3@2"}},
        {1, {"DA-3@1", "DB-2@1", "DA-3@2"}},
        {3, {"DA-3@3", "DB-2@3", "DA-3@4"}},
        {12, {}},
    };
    for (const Case &c : cases) {
        exec(QStringLiteral("DELETE FROM H2OAppo"));
        StSelDryCo sel = dryDuty();
        sel.iNumUnit = c.typed;
        lSearchDry(sel, kModeCatalogue, rating.fn());
        EXPECT_EQ(keys(rowsOf(kH2OAppo)), c.rows) << c.typed;
    }
    // With 12 typed the selection answers no product.
    StSelDryCo sel = dryDuty();
    sel.iNumUnit = 12;
    EXPECT_EQ(lSelectDry(sel, kModeCatalogue, rating.fn()), 0);
}

TEST_F(DryCoSearch, TooSmallAtTheFirstVariantGivesUpTheSeriesLaterOnlyTheModel)
{
    // Range 96 starts at one unit from DD-9. DC-2, first of its series, is
    // too small until three units: DC-1 behind it is never rated.
    addDryRange(96, QStringLiteral("Prova secco B"), QStringLiteral("DD-9"));
    addDry(QStringLiteral("DC-1"), 96, 3, 1);
    addDry(QStringLiteral("DC-2"), 96, 3, 2);
    addDry(QStringLiteral("DD-9"), 96, 9, 1);
    rating.set(QStringLiteral("DC-1"), {{200, 30}});
    rating.set(QStringLiteral("DC-2"), {{30, 30}});
    rating.set(QStringLiteral("DD-9"), {{100, 30}});
    // Range 97: DE-2 misses the drop, then is too small at variant 1: DE-1
    // is still tried.
    addDryRange(97, QStringLiteral("Prova secco C"), QStringLiteral("DE-2"));
    addDry(QStringLiteral("DE-1"), 97, 5, 1);
    addDry(QStringLiteral("DE-2"), 97, 5, 2);
    rating.set(QStringLiteral("DE-1"), {{100, 30}});
    rating.set(QStringLiteral("DE-2"), {{100, 200}, {10, 30}});

    lSearchDry(dryDuty(), kModeCatalogue, rating.fn());
    EXPECT_TRUE(rating.unitsOf(QStringLiteral("DC-1")).empty());
    const std::vector<std::string> rows = keys(rowsOf(kH2OAppo));
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 3),
              (std::vector<std::string>{"DD-9@1", "DD-9@2", "DC-2@3"}));
    EXPECT_NE(std::find(rows.begin(), rows.end(), "DE-1@1"), rows.end());
    EXPECT_EQ(rating.variantsOf(QStringLiteral("DE-2"), 1), (std::vector<int16>{0, 0, 1})); // start, then the walk
}

TEST_F(DryCoSearch, StoredSoundLevelFollowsTheLimitKind)
{
    addDryRange(95, QStringLiteral("Prova secco A"), QStringLiteral("DA-3"));
    addDry(QStringLiteral("DA-3"), 95, 1, 3, 2, 80, 52, 52);
    rating.set(QStringLiteral("DA-3"), {{100, 30, 0, 38.5}});

    struct Case { int16 kind; double target; bool found; double total; double metres; };
    double d20 = 20;
    const Case cases[] = {
        {0, 0, true, 52, 10},                                   // catalogue pressure level, its distance
        {1, 80, true, 80, 10},                                  // power level
        {1, 60, false, 0, 0},                                   // 80 is above 105 % of 60
        {2, 52, true, flSonDist(d20, 52, 800, 95, true), 20},   // pressure level at 20 m
    };
    for (const Case &c : cases) {
        exec(QStringLiteral("DELETE FROM H2OAppo"));
        StSelDryCo sel = dryDuty();
        sel.iSonType = c.kind;
        sel.flSonRef = c.target;
        sel.flDistance = 20;
        lSearchDry(sel, kModeCatalogue, rating.fn());
        const std::vector<StItem> rows = rowsOf(kH2OAppo);
        ASSERT_EQ(!rows.empty(), c.found) << c.kind << " " << c.target;
        if (rows.empty())
            continue;
        EXPECT_EQ(rows[0].iNumUnit, 1);
        EXPECT_DOUBLE_EQ(rows[0].flSonTot, c.total) << c.kind;
        EXPECT_DOUBLE_EQ(rows[0].flDbaMet, c.metres) << c.kind;
        EXPECT_DOUBLE_EQ(rows[0].flTArUsc, 38.5);
        EXPECT_EQ(rows[0].szDes, QStringLiteral("DA-3 W24"));
        EXPECT_DOUBLE_EQ(rows[0].flMargin, 0);
    }
}

TEST_F(DryCoSearch, OutOfCatalogueAsksAfterEveryStoredRow)
{
    addRangeA();
    // No: the unit count ends; Yes: the walk goes on in the same series.
    sink.answer(kAnsNo);
    sink.answer(kAnsYes);
    sink.answer(kAnsNo);
    EXPECT_EQ(lSearchDry(dryDuty(), kModeOutOfCatalogue, rating.fn()), 3);
    EXPECT_EQ(keys(rowsOf(kH2OAppo)), (std::vector<std::string>{"DA-3@1", "DA-3@2", "DA-2@2"}));
    EXPECT_EQ(sink.count(), 3);
    EXPECT_EQ(sink.lastText(), QStringLiteral("Dry Cooler\r\nSi desidera Continuare???"));
    for (const ScriptedRating::Call &c : rating.calls)
        EXPECT_EQ(c.k, 0);
}
