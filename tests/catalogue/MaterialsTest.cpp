#include "CatalogueFixture.h"

#include "catalogue/Materials.h"
#include "foundation/Globals.h"
#include "foundation/Units.h"
#include "platform/DataGrid.h"
#include "platform/VariantArray.h"

namespace {

class Materials : public CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        loadRows(QStringLiteral("materials.sql"));
    }
};

} // namespace

TEST_F(Materials, InsulationInDatabaseOrderWithoutBlankRows)
{
    exec(QStringLiteral("INSERT INTO TbIso (szDesIso, flCondut) VALUES ('  ', 0.5), ('Pannello sandwich', 0.024)"));
    CIso iso;
    iso.vLoadIso();
    EXPECT_EQ(iso.count(), 12);
    EXPECT_EQ(iso.entry(0).szDes, QStringLiteral("Poliuretano espanso (PUR)"));
    EXPECT_EQ(iso.entry(11).szDes, QStringLiteral("Pannello sandwich"));
    EXPECT_TRUE(iso.entry(12).szDes.isEmpty());
    iso.iSetPtr(2);
    EXPECT_EQ(iso.szGetDesIso(), QStringLiteral("Polistirene estruso (XPS)"));
    EXPECT_DOUBLE_EQ(iso.flGetCondut(), 0.034);
}

TEST_F(Materials, PackagingFollowsItsDisplayOrder)
{
    exec(QStringLiteral("UPDATE TbImb SET iNdxVis=0 WHERE szDesImb='Vetro'"));
    CImb imb;
    imb.vLoadImb();
    EXPECT_EQ(imb.count(), 10);
    EXPECT_EQ(imb.entry(0).szDes, QStringLiteral("Vetro"));
    EXPECT_DOUBLE_EQ(imb.entry(0).flCondut, 0.84);
}

TEST_F(Materials, ChecksAndAdditions)
{
    CIso iso;
    iso.vLoadIso();
    QString des = QStringLiteral("lana di roccia");
    EXPECT_EQ(iso.szChkIso(des), QStringLiteral("Insulating already defined"));
    EXPECT_EQ(des, QStringLiteral("LANA DI ROCCIA"));
    des = QStringLiteral("Lana  di roccia"); // inner blanks count
    EXPECT_TRUE(iso.szChkIso(des).isEmpty());
    iso.vAddIso(QStringLiteral("Lana di pecora"), 0.04);
    EXPECT_EQ(iso.count(), 12);
    EXPECT_EQ(iso.szGetDesIso(), QStringLiteral("Lana di pecora")); // kept as typed
    EXPECT_TRUE(iso.entry(12).szDes.isEmpty());

    CImb imb;
    imb.vLoadImb();
    des = QStringLiteral("CARTONE");
    EXPECT_EQ(imb.szChkImb(des), QStringLiteral("Packaging already defined"));
    for (int i = imb.count(); i < CImb::kMax; ++i)
        imb.vAddImb(QStringLiteral("Imballo %1").arg(i), 1.0);
    EXPECT_EQ(imb.count(), 50);
    des = QStringLiteral("Altro");
    EXPECT_EQ(imb.szChkImb(des), QStringLiteral("Too much packaging defined"));
    imb.vAddImb(QStringLiteral("Oltre"), 1.0); // refused by the check; nothing written past the list
    EXPECT_EQ(imb.count(), 50);
}

TEST_F(Materials, OnlyFiftyRowsAreLoaded)
{
    for (int i = 0; i < 45; ++i)
        exec(QStringLiteral("INSERT INTO TbIso (szDesIso, flCondut) VALUES (?, 0.03)"), {QStringLiteral("Iso %1").arg(i)});
    CIso iso;
    iso.vLoadIso();
    EXPECT_EQ(iso.count(), 50);
    QString des = QStringLiteral("Nuovo");
    EXPECT_EQ(iso.szChkIso(des), QStringLiteral("Too much insulating defined"));
}

TEST_F(Materials, GridShowsTheValueInTheUnitSystem)
{
    vBuildUnitTable(0, QStringLiteral("."));
    CIso iso;
    iso.vLoadIso();
    DataGrid grid;
    VariantArray xa;
    iso.vLoadIsoGrd(grid, xa, 3);
    EXPECT_EQ(xa.rowCount(), 11);
    EXPECT_EQ(xa.value(0, 1).toString(), QStringLiteral("Poliuretano espanso (PUR)"));
    // As a field of the unit shows it: 0.022 W/m K with three decimals.
    EXPECT_EQ(xa.value(0, 2).toString(), QStringLiteral(".022"));
    EXPECT_EQ(grid.currentRow(), 3);
    iso.vLoadIsoGrd(grid, xa, 11); // beyond the rows: not selected
    EXPECT_NE(grid.currentRow(), 11);

    vBuildUnitTable(1, QStringLiteral("."));
    CImb imb;
    imb.vLoadImb();
    imb.vLoadImbGrd(grid, xa, 0);
    // A specific heat: shown in the specific-heat unit, not the conductivity
    // one, with its three decimals: 1.34 kJ/kg K / 4.1868 = 0.32005 Btu/lb F.
    EXPECT_EQ(xa.value(0, 2).toString(), QStringLiteral(".320"));
    // 0.022 W/m K / 1.730735 (W/m K per Btu ft/h ft2 F) = 0.012711, four decimals.
    iso.vLoadIsoGrd(grid, xa, 0);
    EXPECT_EQ(xa.value(0, 2).toString(), QStringLiteral(".0127"));
    vBuildUnitTable(0, QStringLiteral("."));
}
