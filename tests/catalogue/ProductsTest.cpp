#include "CatalogueFixture.h"

#include "catalogue/Loaders.h"
#include "catalogue/Products.h"
#include "platform/ComboBox.h"
#include "platform/DataGrid.h"
#include "platform/VariantArray.h"
#include "support/DatabaseFaults.h"

namespace {

class Products : public CatalogueTest
{
protected:
    CPro pro;
    CCat cats;
    DataGrid grid;
    VariantArray xa;

    void SetUp() override
    {
        CatalogueTest::SetUp();
        goCat() = CCat{};
        gstPro = StPro{};
    }

    // Loads both catalogues from the catalogue copy as start-up does, and
    // writes the names back as it does once the main window shows.
    void load()
    {
        goCat().vLoadCat();
        pro.vLoadPro();
        pro.vStoreNames();
    }

    // Grouped by category, by name within each; the end marker after the last.
    void expectOrderedByCategoryAndName() const
    {
        for (int i = 1; i < pro.count(); ++i) {
            const StPro &a = pro.entry(i - 1), &b = pro.entry(i);
            EXPECT_TRUE(a.iCodCate < b.iCodCate
                        || (a.iCodCate == b.iCodCate && a.szDesTra.compare(b.szDesTra, Qt::CaseInsensitive) <= 0))
                << a.szDesTra.toStdString() << " / " << b.szDesTra.toStdString();
        }
        EXPECT_TRUE(pro.entry(pro.count()).szDesTra.isEmpty());
    }

    QStringList gridTexts() const
    {
        QStringList out;
        for (int r = 0; r < xa.rowCount(); ++r)
            out << xa.value(r, 1).toString();
        return out;
    }
};

} // namespace

TEST_F(Products, LoadsByCategoryAndDescriptionSkippingBlankRows)
{
    exec(QStringLiteral("UPDATE TbPro SET szDesTra='stale' WHERE szDesPro='Mele'"));
    exec(QStringLiteral("INSERT INTO TbPro (iPri_Key, iCodCate, szDesPro, szDesTra) VALUES (900, 5, '   ', 'ghost')"));
    load();
    EXPECT_EQ(pro.count(), 56);
    // The translation of the source text is written back at every start,
    // Italian included.
    EXPECT_EQ(scalar(QStringLiteral("SELECT szDesTra FROM TbPro WHERE szDesPro='Mele'")).toString(),
              QStringLiteral("Mele"));
    expectOrderedByCategoryAndName();
    for (int i = 0; i < pro.count(); ++i)
        EXPECT_NE(pro.entry(i).szDesTra, QStringLiteral("ghost"));
}

// The names listed are this run's translations even where the catalogue
// refuses to have them written back (another program's lock, a read-only
// file, a full disk, a failed sync): never the names an earlier run left
// in the table, in another language say.
TEST_F(Products, NamesAreThisRunsEvenWhereTheyCannotBeWrittenBack)
{
    exec(QStringLiteral("UPDATE TbPro SET szDesTra='Apples' WHERE szDesPro='Mele'"));
    goCat().vLoadCat();
    for (DatabaseFault::Kind kind : DatabaseFault::kInProcess) {
        SCOPED_TRACE(DatabaseFault::kindName(kind));
        DatabaseFault fault(goDatabase(), goConfig(), kCatalogue);
        ASSERT_TRUE(fault.start(kind)) << fault.why().toStdString();
        sink.clear();
        pro = CPro{};
        pro.vLoadPro();
        pro.vStoreNames();
        EXPECT_EQ(pro.count(), 56);
        QStringList names;
        for (int i = 0; i < pro.count(); ++i)
            names << pro.entry(i).szDesTra;
        EXPECT_TRUE(names.contains(QStringLiteral("Mele")));
        EXPECT_FALSE(names.contains(QStringLiteral("Apples")));
        expectOrderedByCategoryAndName();
        fault.stop();
        EXPECT_EQ(scalar(QStringLiteral("SELECT szDesTra FROM TbPro WHERE szDesPro='Mele'")).toString(),
                  QStringLiteral("Apples"));
    }
}

// A name is written back only where the stored text differs from the
// translation, by vStoreNames (the load itself writes nothing), once: the
// next start writes nothing.
TEST_F(Products, WritesBackOnlyTheNamesThatChanged)
{
    exec(QStringLiteral("UPDATE TbPro SET szDesTra='stale' WHERE szDesPro IN ('Mele', 'Pollo')"));
    exec(QStringLiteral("UPDATE TbPro SET szDesTra=NULL WHERE szDesPro='Vitello'"));
    exec(QStringLiteral("CREATE TABLE Written (iPri_Key INTEGER)"));
    exec(QStringLiteral("CREATE TRIGGER tWritten AFTER UPDATE ON TbPro BEGIN "
                        "INSERT INTO Written VALUES (new.iPri_Key); END"));
    goCat().vLoadCat();
    pro.vLoadPro();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Written")).toInt(), 0);
    EXPECT_EQ(pro.count(), 56);
    pro.vStoreNames();
    pro.vStoreNames();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Written")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(p.szDesPro, '|') FROM "
                                    "(SELECT szDesPro FROM TbPro JOIN Written USING (iPri_Key) ORDER BY szDesPro) p"))
                  .toString(),
              QStringLiteral("Mele|Pollo|Vitello"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TbPro WHERE szDesTra IS NOT szDesPro")).toInt(), 0);

    exec(QStringLiteral("DELETE FROM Written"));
    load();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Written")).toInt(), 0);
    EXPECT_EQ(pro.count(), 56);
}

TEST_F(Products, TheCurrentProductAndItsCopy)
{
    load();
    pro.vSetPtr(5, QStringLiteral("Mele"));
    EXPECT_EQ(pro.szGetDesPro(), QStringLiteral("Mele"));
    gstPro.iPri_Key = 77;
    gstPro.szDesPro = QStringLiteral("keep");
    pro.vLoasStPro();
    EXPECT_EQ(gstPro.szDesTra, QStringLiteral("Mele"));
    EXPECT_DOUBLE_EQ(gstPro.flTConge, -1.1);
    EXPECT_GT(gstPro.flCalSp0, gstPro.flCalSp1);
    EXPECT_EQ(gstPro.iFlag0, 1);
    EXPECT_EQ(gstPro.iPri_Key, 77); // not in the copy set
    EXPECT_EQ(gstPro.szDesPro, QStringLiteral("keep"));

    pro.vSetPtr(1, QStringLiteral("Mele")); // wrong category: an empty entry
    EXPECT_TRUE(pro.szGetDesPro().isEmpty());
    pro.vLoasStPro();
    EXPECT_TRUE(gstPro.szDesTra.isEmpty());
    EXPECT_EQ(gstPro.flCalSp0, 0);
    EXPECT_EQ(gstPro.iFlag1, 0);
    pro.vSetPtr(5, QStringLiteral("mele")); // the match is exact
    EXPECT_TRUE(pro.szGetDesPro().isEmpty());
}

TEST_F(Products, ChecksBeforeAddingAndTheAddedProduct)
{
    exec(QStringLiteral("INSERT INTO TbPro (iPri_Key, iCodCate, szDesPro, szDesTra) VALUES (901, 6, 'Mele', 'Mele')"));
    load();
    int apples = 0;
    for (int i = 0; i < pro.count(); ++i)
        apples += pro.entry(i).szDesTra == QStringLiteral("Mele");
    EXPECT_EQ(apples, 2); // the same description in two categories

    QString des = QStringLiteral("mele");
    EXPECT_EQ(pro.szChkPro(des), QStringLiteral("Product already defined"));
    EXPECT_EQ(des, QStringLiteral("MELE"));
    des = QStringLiteral("Mele  golden");
    EXPECT_TRUE(pro.szChkPro(des).isEmpty());

    goCat().vSetPtr(5);
    gstPro = StPro{};
    gstPro.szDesTra = des;
    gstPro.iCodCate = 5;
    gstPro.flCalSp0 = 3.6;
    gstPro.iFlag1 = 1;
    pro.vAddPro();
    EXPECT_EQ(pro.szGetDesPro(), QStringLiteral("MELE  GOLDEN"));
    pro.vLoadProGrd(grid, xa);
    EXPECT_EQ(gridTexts().last(), QStringLiteral("MELE  GOLDEN"));
    EXPECT_EQ(grid.currentRow(), 0);
    // Products added by the user stay in memory.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TbPro WHERE szDesTra LIKE 'MELE  GOLDEN'")).toInt(), 0);
}

TEST_F(Products, TheListHoldsAtMost250)
{
    exec(QStringLiteral("DELETE FROM TbPro"));
    // Keys in the reverse of the names' order; each product's figures
    // made from its number, so a product listed with another's shows.
    for (int i = 1; i <= 252; ++i)
        exec(QStringLiteral("INSERT INTO TbPro (iPri_Key, iCodCate, szDesPro, flTConge, flCalLat, iFlag1)"
                            " VALUES (?, 8, ?, ?, ?, ?)"),
             {1000 - i, QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), -0.1 * i, 200.0 + i, i % 2});
    load();
    EXPECT_EQ(pro.count(), 250);
    EXPECT_EQ(pro.entry(249).szDesTra, QStringLiteral("P250"));
    for (const int i : {0, 1, 137, 249}) {
        const StPro &p = pro.entry(i);
        EXPECT_DOUBLE_EQ(p.flTConge, -0.1 * (i + 1)) << i;
        EXPECT_DOUBLE_EQ(p.flCalLat, 200.0 + (i + 1)) << i;
        EXPECT_EQ(p.iFlag1, (i + 1) % 2) << i;
    }
    QString des = QStringLiteral("Nuovo");
    EXPECT_EQ(pro.szChkPro(des), QStringLiteral("Too much products defined"));
    pro.vSetPtr(8, QStringLiteral("P999"));
    EXPECT_TRUE(pro.szGetDesPro().isEmpty());
}

// Names that order alike (one category, the same letters in another case)
// keep the table's order, its keys' order, and the list keeps the first 250.
TEST_F(Products, EqualNamesKeepTheTablesOrderWhereTheListIsCut)
{
    exec(QStringLiteral("DELETE FROM TbPro"));
    for (int i = 1; i <= 251; ++i)
        exec(QStringLiteral("INSERT INTO TbPro (iPri_Key, iCodCate, szDesPro, flTConge) VALUES (?, 8, ?, ?)"),
             {1000 - i, i % 2 ? QStringLiteral("Uguale") : QStringLiteral("UGUALE"), -0.1 * i});
    load();
    ASSERT_EQ(pro.count(), 250);
    // Key 749 (the 251st inserted) first, key 999 (the first) left out.
    for (const int k : {0, 1, 125, 248, 249})
        EXPECT_DOUBLE_EQ(pro.entry(k).flTConge, -0.1 * (251 - k)) << k;
}

// A catalogue of more products than the list holds, in categories after
// the one where the list ends too: the list is the first 250 by category
// and name, and every product's name is written back, those the list left
// out included.
TEST_F(Products, TheNamesOfProductsTheListLeavesOutAreWrittenBackToo)
{
    exec(QStringLiteral("DELETE FROM TbPro"));
    int key = 0;
    for (const int category : {9, 2, 1, 3}) {
        for (int i = 0; i < 100; ++i)
            exec(QStringLiteral("INSERT INTO TbPro (iPri_Key, iCodCate, szDesPro, szDesTra) VALUES (?, ?, ?, 'stale')"),
                 {++key, category, QStringLiteral("Prodotto %1 %2").arg(category).arg(i * 37 % 100, 2, 10, QLatin1Char('0'))});
    }
    goCat().vLoadCat();
    pro.vLoadPro();
    ASSERT_EQ(pro.count(), 250);
    CRecordset rs;
    ASSERT_TRUE(goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT szDesPro FROM TbPro ORDER BY iCodCate, szDesPro LIMIT 250"), rs));
    for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i)
        EXPECT_EQ(pro.entry(i).szDesTra, rs.Value(QStringLiteral("szDesPro")).toString()) << i;
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TbPro WHERE szDesTra = 'stale'")).toInt(), 400);
    pro.vStoreNames();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TbPro WHERE szDesTra IS NOT szDesPro")).toInt(), 0);
}

TEST_F(Products, GridOfACategoryWithoutProducts)
{
    load();
    goCat().vSetPtr(8);
    pro.vLoadProGrd(grid, xa);
    EXPECT_GT(xa.rowCount(), 0);
    exec(QStringLiteral("INSERT INTO TbCat (iCodCate, szDesCat) VALUES (12, 'Vuota')"));
    goCat().vLoadCat();
    goCat().vSetPtr(12);
    pro.vLoadProGrd(grid, xa);
    EXPECT_EQ(xa.rowCount(), 0);
    EXPECT_EQ(grid.currentRow(), -1);
}

TEST_F(Products, CategoriesCurrentEntryAndComboItems)
{
    exec(QStringLiteral("INSERT INTO TbCat (iCodCate, szDesCat) VALUES (1234, 'Codice lungo'), (20, '  ')"));
    CCat &cat = goCat();
    cat.vLoadCat();
    EXPECT_EQ(cat.count(), 9); // the blank one is skipped
    cat.vSetPtr(4);
    EXPECT_EQ(cat.iGetCodCat(), 4);
    EXPECT_EQ(cat.szGetDesCat(), QStringLiteral("Latticini"));
    cat.vSetPtr(77);
    EXPECT_EQ(cat.iGetCodCat(), 0);
    EXPECT_TRUE(cat.szGetDesCat().isEmpty());

    ComboBox list;
    list.addItemText(QStringLiteral("kept"));
    cat.vLoadCatCbo(list);
    EXPECT_EQ(list.list(0), QStringLiteral("kept")); // the list is not emptied first
    EXPECT_EQ(list.listIndex(), 0);
    QStringList items;
    for (int i = 1; i < list.listCount(); ++i)
        items << list.list(i);
    EXPECT_TRUE(items.contains(QStringLiteral("  7 - Surgelati")));
    EXPECT_TRUE(items.contains(QStringLiteral("234 - Codice lungo")));
    EXPECT_EQ(cat.iGetPtr(), 0);
}
