#include "CatalogueFixture.h"

#include "catalogue/ItemColumns.h"
#include "catalogue/Loaders.h"
#include "catalogue/ScratchTables.h"
#include "foundation/ValueConversions.h"
#include "support/DatabaseFaults.h"

#include <QElapsedTimer>

#include <functional>
#include <variant>

using ScratchTables = CatalogueTest;

namespace {

// A record whose every field holds a value of its own.
StItem everyFieldSet()
{
    StItem item;
    int n = 1;
    for (const ItemColumn &c : scratchItemColumns()) {
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(item.*member)>;
                if constexpr (std::is_same_v<T, int16>)
                    item.*member = int16(n);
                else if constexpr (std::is_same_v<T, double>)
                    item.*member = n + 0.25;
                else
                    item.*member = QStringLiteral("t%1").arg(n);
            },
            c.field);
        ++n;
    }
    return item;
}

} // namespace

TEST_F(ScratchTables, ARowKeepsEveryColumnOfTheRecord)
{
    ASSERT_EQ(scratchItemColumns().size(), 119u);
    StItem item = everyFieldSet();
    item.iWarnTem = kTrue;
    item.flTArUsc = 99; // the row takes the fourth argument instead
    vClearItmAppo();
    vSaveItmAppo(item, kItmAppo, -25.5, 31.25);

    CRecordset rs;
    ASSERT_TRUE(goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT * FROM ItmAppo"), rs));
    ASSERT_EQ(rs.RecordCount(), 1);
    StItem back;
    vReadItem(back, rs, ptRated);
    for (const ItemColumn &c : scratchItemColumns()) {
        std::visit([&](auto member) { EXPECT_EQ(back.*member, item.*member) << c.name.toStdString(); }, c.field);
    }
    EXPECT_EQ(back.iWarnTem, -1);
    EXPECT_EQ(flVar(rs.Value(QStringLiteral("flLimTem"))), -25.5);
    EXPECT_EQ(flVar(rs.Value(QStringLiteral("flTArUsc"))), 31.25);
}

// A copy from "H2OAppo" into "ItmAppo" takes the rows and the order its query
// gives, every column as it stands (the two extra columns too); refused, it
// raises and copies nothing.
TEST_F(ScratchTables, ACopyTakesWholeRowsInTheOrderAsked)
{
    vClearH2OAppo();
    vClearItmAppo();
    StItem item = everyFieldSet();
    for (int i = 1; i <= 3; ++i) {
        item.szCod = QStringLiteral("C%1").arg(i);
        item.iNumUnit = int16(10 * i);
        vSaveItmAppo(item, kH2OAppo, -i, i + 0.5);
    }
    EXPECT_EQ(lCopyH2OToItmAppo(QStringLiteral(" FROM H2OAppo WHERE iNumUnit > 10 ORDER BY iNumUnit DESC")), 2);

    CRecordset rs;
    ASSERT_TRUE(goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT * FROM ItmAppo ORDER BY rowid"), rs));
    ASSERT_EQ(rs.RecordCount(), 2);
    for (int i : {3, 2}) {
        SCOPED_TRACE(i);
        StItem back;
        vReadItem(back, rs, ptRated);
        item.szCod = QStringLiteral("C%1").arg(i);
        item.iNumUnit = int16(10 * i);
        for (const ItemColumn &c : scratchItemColumns())
            std::visit([&](auto member) { EXPECT_EQ(back.*member, item.*member) << c.name.toStdString(); }, c.field);
        EXPECT_EQ(flVar(rs.Value(QStringLiteral("flLimTem"))), -i);
        EXPECT_EQ(flVar(rs.Value(QStringLiteral("flTArUsc"))), i + 0.5);
        rs.MoveNext();
    }

    vClearItmAppo();
    DatabaseFault lock(goDatabase(), goConfig(), kCatalogue);
    ASSERT_TRUE(lock.start(DatabaseFault::Locked));
    EXPECT_THROW(lCopyH2OToItmAppo(QStringLiteral(" FROM H2OAppo")), CScratchError);
    lock.stop();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ItmAppo")).toInt(), 0);
}

TEST_F(ScratchTables, TextsAreStoredTrimmedWithTheAcuteAccent)
{
    StItem item;
    item.szCod = QStringLiteral("  BCM 250-7  ");
    item.szDes = QStringLiteral("Brine d'acciaio");
    item.szQuotaA = QStringLiteral(" ");
    vClearH2OAppo();
    vSaveItmAppo(item, kH2OAppo, 0, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT szCod FROM H2OAppo")).toString(), QStringLiteral("BCM 250-7"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT szDes FROM H2OAppo")).toString(), QStringLiteral("Brine d´acciaio"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT szQuotaA FROM H2OAppo")).toString(), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ItmAppo WHERE szCod='BCM 250-7'")).toInt(), 0);
}

TEST_F(ScratchTables, OnlyTheScratchTablesAreWritten)
{
    exec(QStringLiteral("DELETE FROM TbCol"));
    exec(QStringLiteral("INSERT INTO TbCol (iCodColl, flDiaInt, flDiaEst, szDiaGas) VALUES (1, 20, 22, '22'), (2, 26, 28, '28')"));
    const int models = scalar(QStringLiteral("SELECT COUNT(*) FROM ColdItem")).toInt();
    StItem item;
    item.szCod = QStringLiteral("X");
    vSaveItmAppo(item, QStringLiteral("ColdItem"), 0, 0);
    vSaveItmAppo(item, QStringLiteral("ItmAppo; DROP TABLE TbCol"), 0, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ColdItem")).toInt(), models);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TbCol")).toInt(), 2);
}

TEST_F(ScratchTables, ClearsEmptyTheirTableSilently)
{
    StItem item;
    vSaveItmAppo(item, kItmAppo, 0, 0);
    vSaveItmAppo(item, kH2OAppo, 0, 0);
    exec(QStringLiteral("INSERT INTO TbPrt0 (sz0) VALUES ('riga')"));
    vClearItmAppo();
    vClearH2OAppo();
    vClearPrt0();
    vClearPrt0(); // already empty
    for (const char *t : {"ItmAppo", "H2OAppo", "TbPrt0"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toInt(), 0) << t;
    EXPECT_EQ(sink.count(), 0);
}

namespace {

// The rows of the three scratch tables, as "ItmAppo H2OAppo TbPrt0" counts.
QString szScratchCounts()
{
    QStringList counts;
    for (const char *table : {"ItmAppo", "H2OAppo", "TbPrt0"}) {
        CRecordset rs;
        counts << (goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table), rs)
                       ? rs.Fields(0).Value.toString()
                       : QStringLiteral("?"));
    }
    return counts.join(u' ');
}

// Under each fault every clear and write of a scratch table raises, at once
// (never seconds on a lock), with the message of the Calcolo: what failed,
// why, which database. A batch whose rows cannot be stored raises at the
// latest at its commit and keeps none of them; the rows held before stay
// as they were.
class ScratchFaults : public CatalogueTest, public ::testing::WithParamInterface<FaultSet>
{
};

} // namespace

TEST_P(ScratchFaults, RefusedWritesRaiseAndKeepNothing)
{
    const StItem item = everyFieldSet();
    const QVariantList line(11, QStringLiteral("riga"));
    const std::pair<const char *, std::function<void()>> writes[] = {
        {"clear TbPrt0", [] { vClearPrt0(); }},
        {"clear ItmAppo", [] { vClearItmAppo(); }},
        {"clear H2OAppo", [] { vClearH2OAppo(); }},
        {"row of ItmAppo", [&] { vSaveItmAppo(item, kItmAppo, 0, 0); }},
        {"row of H2OAppo", [&] { vSaveItmAppo(item, kH2OAppo, 0, 0); }},
        {"line of TbPrt0", [&] { vSavePrt0Row(line); }},
        {"copy into ItmAppo", [] { lCopyH2OToItmAppo(QStringLiteral(" FROM H2OAppo")); }},
        {"batch", [&] {
             CScratchBatch batch;
             for (int i = 0; i < 3; ++i)
                 vSaveItmAppo(item, kItmAppo, 0, 0);
             batch.vCommit();
         }},
    };
    QStringList notMade;
    for (DatabaseFault::Kind kind : faultKinds(GetParam())) {
        SCOPED_TRACE(DatabaseFault::kindName(kind));
        vClearItmAppo();
        vClearH2OAppo();
        vClearPrt0();
        vSaveItmAppo(item, kItmAppo, 0, 0);
        vSaveItmAppo(item, kH2OAppo, 0, 0);
        vSavePrt0Row(line);
        DatabaseFault fault(goDatabase(), goConfig(), kCatalogue);
        if (!fault.start(kind)) {
            notMade << szNotMade(kind, fault);
            continue;
        }
        const QString message = QStringLiteral("Impossibile salvare i risultati del calcolo\n")
                                + DatabaseFault::szReasonLine(kind) + QStringLiteral("Database: ")
                                + goDatabase().DataSource(kCatalogue) + QStringLiteral("\nConnessione: TOVIRA");
        for (const auto &[what, write] : writes) {
            SCOPED_TRACE(what);
            QElapsedTimer clock;
            clock.start();
            try {
                write();
                ADD_FAILURE() << "the write passed";
            } catch (const CScratchError &e) {
                EXPECT_EQ(e.text(), message);
            }
            EXPECT_LT(clock.elapsed(), 2000);
        }
        fault.stop();
        EXPECT_EQ(szScratchCounts(), QStringLiteral("1 1 1"));
    }
    vEndFaultSet(GetParam(), notMade);
}

INSTANTIATE_TEST_SUITE_P(, ScratchFaults, kFaultSets, szFaultSetName);
