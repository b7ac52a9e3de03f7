// A cold-room calculation from the main window to the unit-cooler
// selection, as a user goes through it: "Cella", the room, the storage
// window, its sheet, then the unit-cooler window pre-filled with the room
// temperature and the hourly load.
#include "ColdRoomFixture.h"
#include "RoomSteps.h"

#include "coldroom/FrmDefCellCons.h"
#include "coldroom/Openers.h"
#include "foundation/Units.h"
#include "selection/FrmSelAeroe.h"
#include "selection/Openers.h"
#include "shell/FrmMain.h"
#include "shell/PrtForm.h"

using namespace coldroom;

namespace {

class EndToEndTest : public ColdRoomTest
{
protected:
    void SetUp() override
    {
        ColdRoomTest::SetUp();
        start();
        vRegisterColdRoomOpeners();
        selection::vRegisterOpeners();
        ASSERT_TRUE(main.bLoad());
        main.show();
    }
    void TearDown() override
    {
        main.close();
        ColdRoomTest::TearDown();
    }

    // "Cella": the room of fillRoom, then the storage window filled in and
    // confirmed with otherLoad W of other load; the sheet's hourly load.
    QString calculate(const QString &otherLoad)
    {
        QString hourly;
        ModalScript script({
            {QStringLiteral("FrmDefCell"),
             [](QDialog &d) {
                 auto &room = dynamic_cast<FrmDefCell &>(d);
                 fillRoom(room);
                 room.Cmd(cmdOk)->click();
             }},
            {QStringLiteral("FrmDefCellCons"),
             [otherLoad](QDialog &d) {
                 auto &cons = dynamic_cast<FrmDefCellCons &>(d);
                 fillStorage(cons);
                 typeInto(cons.Txt(FrmDefCellCons::txOtherLoad), otherLoad);
                 cons.Cmd(cmdOk)->click();
             }},
            {QStringLiteral("FrmDefCus"), answerCustomer(QStringLiteral("Rossi"))},
            {QStringLiteral("PrtCelCons"),
             [&hourly](QDialog &d) {
                 auto &sheet = dynamic_cast<shell::PrtForm &>(d);
                 hourly = sheet.caption(QStringLiteral("F123"));
                 sheet.Cmd(shell::PrtForm::cmdExit)->click();
             }},
        });
        main.Cmd(shell::FrmMain::cmdCella)->click();
        EXPECT_EQ(script.answered().size(), gstCell.szCustomer.isEmpty() ? 3 : 4);
        return hourly;
    }

    // The unit-cooler window's room temperature and required capacity as
    // it opens from the main window.
    QStringList unitCoolerFields()
    {
        QStringList fields;
        ModalScript script({{QStringLiteral("FrmSelAeroe"), [&fields](QDialog &d) {
                                 auto &sel = dynamic_cast<FrmSelAeroe &>(d);
                                 fields << sel.Txt(FrmSelAeroe::txtTCell)->text()
                                        << sel.Txt(FrmSelAeroe::txtCapacity)->text();
                                 sel.close();
                             }}});
        main.Cmd(shell::FrmMain::cmdAeroe)->click();
        return fields;
    }

    shell::FrmMain main;
};

} // namespace

TEST_F(EndToEndTest, StorageLoadGoesToTheUnitCoolerWindow)
{
    const QString hourly = calculate(QStringLiteral("200"));
    ASSERT_FALSE(hourly.isEmpty());
    EXPECT_EQ(sink.texts(), QStringList());
    EXPECT_EQ(gstCell.iCalculated, -1);
    EXPECT_GT(gstCell.flQHourly, 1000);
    EXPECT_EQ(hourly, szFmtUnit(gstCell.flQHourly / 1000, umPowerKw));
    EXPECT_EQ(unitCoolerFields(), QStringList({"2.0", hourly}));
    EXPECT_EQ(main.caption(), "Tovira32 V3R5M1");
}

// "Ca&rico ultimo calcolo" and then "&Uscita" in the storage window leave
// the last calculation's own load, never one of an earlier calculation.
TEST_F(EndToEndTest, ReloadThenExitLeavesTheLastLoad)
{
    const QString first = calculate(QStringLiteral("200"));
    const QString second = calculate(QStringLiteral("3000"));
    ASSERT_NE(first, second);

    ModalScript script({
        {QStringLiteral("FrmDefCell"),
         [](QDialog &d) {
             auto &room = dynamic_cast<FrmDefCell &>(d);
             room.Cmd(FrmDefCell::cmdReload)->click();
             room.Cmd(cmdOk)->click();
         }},
        {QStringLiteral("FrmDefCellCons"),
         [](QDialog &d) { dynamic_cast<FrmDefCellCons &>(d).Cmd(cmdExit)->click(); }},
    });
    main.Cmd(shell::FrmMain::cmdCella)->click();
    EXPECT_EQ(script.answered(), QStringList({"FrmDefCell", "FrmDefCellCons"}));
    EXPECT_EQ(unitCoolerFields(), QStringList({"2.0", second}));
}
