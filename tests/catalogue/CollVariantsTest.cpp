#include "CatalogueFixture.h"

#include "catalogue/CollVariants.h"

namespace {

StItem threeVariants()
{
    StItem item;
    item.iCollet0 = 3;
    item.iCollet1 = 2;
    item.iCollet2 = 1;
    item.iCircui0 = 24;
    item.iCircui1 = 12;
    item.iCircui2 = 0;
    return item;
}

} // namespace

TEST(CollVariants, SelectingAVariant)
{
    StItem item = threeVariants();
    item.flDtReal = 40;
    item.flResaUn = 9000;
    EXPECT_EQ(iSetCollVar(item, 1), 12);
    EXPECT_EQ(item.iCollNdx, 1);
    EXPECT_EQ(item.iCollett, 2);
    EXPECT_EQ(item.flDtReal, 0);
    EXPECT_EQ(item.flResaUn, 0);

    EXPECT_EQ(iSetCollVar(item, 2), 0); // a header without circuits is not rated

    iSetCollVar(item, 0);
    item.flResaUn = 1;
    EXPECT_EQ(iSetCollVar(item, 5), 24); // outside 0..4 the last variant stays
    EXPECT_EQ(item.iCollNdx, 5);
    EXPECT_EQ(item.iCollett, 3);
    EXPECT_EQ(item.flResaUn, 0);
}

TEST(CollVariants, ClearingTheNextResult)
{
    StItem item = threeVariants();
    RateResults res;
    for (StRateRes &r : res)
        r = StRateRes{kTrue, 1, 1, 1, 1, 1, 1, 1, 1};

    EXPECT_FALSE(iClrRateRes(0, item, res)); // variant 1 exists
    EXPECT_EQ(res[1].iOk, kFalse);
    EXPECT_FALSE(iClrRateRes(1, item, res));
    EXPECT_TRUE(iClrRateRes(2, item, res)); // no variant 3
    EXPECT_EQ(res[3].flResa, 0);
    item.iCollet4 = 5;
    EXPECT_FALSE(iClrRateRes(3, item, res)); // answers from iCollet4
    EXPECT_EQ(res[4].iOk, kFalse);

    res[5].iOk = kTrue;
    EXPECT_TRUE(iClrRateRes(4, item, res));
    EXPECT_EQ(res[5].iOk, kTrue); // nothing cleared
    EXPECT_FALSE(iClrRateRes(5, item, res));
    EXPECT_FALSE(iClrRateRes(-1, item, res));
    EXPECT_EQ(res[0].iOk, kTrue);
}

TEST(CollVariants, CopyingTheAcceptedVariant)
{
    StItem item;
    item.flTUsFlu = 7.5;
    item.iNumUnit = 2;
    const StRateRes res{kTrue, 2, 4, 12, 8, 42, 15300, 9.5, 2600};
    vCopyRateRes(item, res);
    EXPECT_EQ(item.iCollNdx, 2);
    EXPECT_EQ(item.iCollett, 4);
    EXPECT_EQ(item.iCircuit, 12);
    EXPECT_EQ(item.flDeltaP, 8);
    EXPECT_EQ(item.flDtReal, 42);
    EXPECT_EQ(item.flResaUn, 15300);
    EXPECT_EQ(item.flResaPu, 15300);
    EXPECT_EQ(item.flPorFlu, 2600);
    EXPECT_EQ(item.flTUsFlu, 7.5);
    EXPECT_EQ(item.iNumUnit, 2);
}

TEST(CollVariants, UnitCountOfAGridCell)
{
    struct Case { const char *in; int16 count; const char *out; };
    for (const Case c : {Case{"12 x", 12, "12"}, Case{" x", 0, " x"}, Case{"7", 7, "7"}, Case{"3 x x", 0, "3 x"},
                         Case{"abc x", 0, "abc"}}) {
        QString text = QString::fromLatin1(c.in);
        EXPECT_EQ(iParseX(text), c.count) << c.in;
        EXPECT_EQ(text, QString::fromLatin1(c.out)) << c.in;
    }
}

TEST(CollVariants, AskContinueNamesTheProductAndReadsTheAnswer)
{
    ScopedRecordingSink sink;
    sink.answer(kAnsNo);
    EXPECT_TRUE(iAskContinue(ptBrine));
    sink.answer(kAnsYes);
    EXPECT_FALSE(iAskContinue(ptDryCo));
    ASSERT_EQ(sink.count(), 2);
    EXPECT_TRUE(sink.messages()[0].text.startsWith(QStringLiteral("Brine\r\n")));
    EXPECT_TRUE(sink.messages()[1].text.startsWith(QStringLiteral("Dry Cooler\r\n")));
    EXPECT_TRUE(sink.messages()[1].text.endsWith(QStringLiteral("Si desidera Continuare???")));
    EXPECT_EQ(sink.messages()[0].title, QStringLiteral("Tovira"));
    EXPECT_EQ(sink.messages()[0].icon, MsgIcon::Question);
    EXPECT_EQ(sink.messages()[0].buttons, MsgButtons::YesNo);
}

// The pitch rows read here are the test's own.
class FinPitchLimit : public CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        if (!HasFatalFailure())
            loadRows(QStringLiteral("fin_pitch_limits.sql"));
    }
};

TEST_F(FinPitchLimit, LimitOfAListedPitchOrZero)
{
    EXPECT_EQ(flLimTemFin(4.5), -2);
    EXPECT_EQ(flLimTemFin(10), -35);
    EXPECT_EQ(flLimTemFin(2.1), 10);
    EXPECT_EQ(flLimTemFin(5.5), 0);
    ScopedRegionalSettings comma(QStringLiteral(","), QStringLiteral("."));
    EXPECT_EQ(flLimTemFin(7), -25);
    EXPECT_EQ(flLimTemFin(4.5), -2);
    // A pitch that takes 17 digits still finds its identical row.
    const double pitch = 0.1 + 0.2;
    exec(QStringLiteral("INSERT INTO TabLimTem (flPassAl, flLimTem) VALUES (?, 12.5)"), {pitch});
    EXPECT_EQ(flLimTemFin(pitch), 12.5);
}
