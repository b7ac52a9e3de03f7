// Pictures of the room window and of each editor in Italian and English,
// left in the screenshot folder of the build tree; each window's layout
// checked in both languages.
#include "ColdRoomFixture.h"
#include "RoomSteps.h"
#include "CaptionCheck.h"
#include "support/LayoutCheck.h"
#include "support/Screenshot.h"

#include "catalogue/Products.h"
#include "coldroom/FrmDefCell.h"
#include "coldroom/FrmDefCellCong.h"
#include "coldroom/FrmDefCellCons.h"
#include "coldroom/FrmDefMat.h"
#include "coldroom/FrmDefPro.h"
#include "coldroom/FrmSelIso.h"
#include "coldroom/LoadModel.h"
#include "platform/DataGrid.h"
#include "shell/PrtForm.h"

#include <QImage>
#include <QPushButton>

#include <utility>
#include <vector>

using namespace coldroom;

namespace {

// Shows the window, saves its picture and checks it shows the window; the
// window is closed unless the test goes on with it.
void shoot(Form &frm, const QString &name, bool close = true)
{
    frm.show();
    QApplication::processEvents();
    const QImage shot = frm.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), frm.size());
    ASSERT_TRUE(bSaveShot(&frm, QStringLiteral("coldroom_") + name)) << name.toStdString();
    EXPECT_EQ(QImage(szShotPath(QStringLiteral("coldroom_") + name)).size(), shot.size());
    EXPECT_EQ((aszLayoutFaults(frm) + aszCaptionsCut(frm) + aszTextsCut(frm)).join(QLatin1Char('\n')).toStdString(), "")
        << name.toStdString();
    if (close)
        frm.close();
}

// Saves the whole page of the sheet a window shows on "&Ok" and leaves it;
// answers the customer dialog on the way.
ModalScript sheetShot(const QString &kind, const QString &name, QString &caption)
{
    return ModalScript({
        {QStringLiteral("FrmDefCus"), answerCustomer(QStringLiteral("Rossi"))},
        {kind,
         [name, &caption](QDialog &d) {
             auto &sheet = dynamic_cast<shell::PrtForm &>(d);
             caption = sheet.caption(QStringLiteral("PRT"));
             EXPECT_TRUE(bSaveShot(sheet.fraTop, QStringLiteral("coldroom_") + name));
             sheet.Cmd(shell::PrtForm::cmdExit)->click();
         }},
    });
}

} // namespace

// The room window in Italian with metric units and in English with
// imperial ones (the room of 5 x 4 x 3 m at 30 degC typed in ft and degF).
TEST_F(ColdRoomTest, WindowsInItalianAndEnglish)
{
    struct Case { int lang; const char *suffix; const char *ok; const char *wallA; const char *size[3]; const char *t; };
    const Case cases[] = {{0, "it", "&Ok", "Parete &A", {"5", "4", "3"}, "30"},
                          {1, "en", "&Ok", "Wall &A", {"16.404", "13.123", "9.843"}, "86"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.suffix);
        start(c.lang, c.lang);
        const QString sfx = QString::fromUtf8(c.suffix);
        {
            FrmDefCell frm;
            EXPECT_EQ(frm.Cmd(sfWallA)->text(), QString::fromUtf8(c.wallA));
            typeInto(frm.Txt(FrmDefCell::txLength), QString::fromUtf8(c.size[0]));
            typeInto(frm.Txt(FrmDefCell::txWidth), QString::fromUtf8(c.size[1]));
            typeInto(frm.Txt(FrmDefCell::txHeight), QString::fromUtf8(c.size[2]));
            typeInto(frm.Txt(FrmDefCell::txTExt), QString::fromUtf8(c.t));
            typeInto(frm.Txt(FrmDefCell::txUrExt), QStringLiteral("50"));
            onNextModal([](QDialog &d) { dynamic_cast<FrmSelIso &>(d).Cmd(cmdOk)->click(); });
            frm.Cmd(sfWallA)->click();
            for (int i = 0; i < kSurfaceCount; ++i)
                typeInto(frm.Txt(FrmDefCell::txTOut + i), QString::fromUtf8(c.t));
            frm.Cmb(FrmDefCell::cmbCat)->setListIndex(4);
            frm.TG->setCurrentRow(7);
            shoot(frm, QStringLiteral("room_") + sfx);
        }
        {
            FrmSelIso dlg;
            shoot(dlg, QStringLiteral("insulation_chooser_") + sfx);
        }
        {
            FrmDefIso dlg;
            typeInto(dlg.Txt(FrmDefMat::txDes), QStringLiteral("Sughero nero"));
            typeInto(dlg.Txt(FrmDefMat::txValue), QStringLiteral(".04"));
            shoot(dlg, QStringLiteral("insulation_editor_") + sfx);
        }
        {
            FrmDefImb dlg;
            typeInto(dlg.Txt(FrmDefMat::txDes), QStringLiteral("Juta"));
            typeInto(dlg.Txt(FrmDefMat::txValue), QStringLiteral("1.36"));
            shoot(dlg, QStringLiteral("packaging_editor_") + sfx);
        }
        {
            goCat().vSetPtr(5);
            FrmDefPro dlg;
            typeInto(dlg.Txt(FrmDefPro::txDes), QStringLiteral("Melograno"));
            typeInto(dlg.Txt(FrmDefPro::txTConge), QStringLiteral("-1.6"));
            dlg.show();
            // Leaving the specific heat shows the values that follow from it.
            focusTo(dlg.Txt(FrmDefPro::txCpBefore));
            typeInto(dlg.Txt(FrmDefPro::txCpBefore), QString::fromUtf8(c.lang == 0 ? "3.6" : ".86"));
            focusTo(dlg.Txt(FrmDefPro::txResp));
            typeInto(dlg.Txt(FrmDefPro::txResp), QStringLiteral(".3"));
            shoot(dlg, QStringLiteral("product_editor_") + sfx);
        }
        shell::vCloseConnections();
    }
}

// The storage and freezing windows filled in, and the sheet each shows on
// "&Ok", in Italian with metric units and in English with imperial ones
// (the temperatures, the freezing load, the sphere and the air velocity
// typed in degF, lb, in and ft/sec), every label whole in each.
TEST_F(ColdRoomTest, LoadWindowsAndSheetsInItalianAndEnglish)
{
    using C = FrmDefCellCons;
    using G = FrmDefCellCong;
    struct Case
    {
        int lang;
        const char *suffix;
        const char *storage, *freezing;
        std::vector<std::pair<int, const char *>> storageTyped, freezingTyped;
    };
    const Case cases[] = {
        {0, "it", "Cella", "Definizione cella di congelamento", {}, {}},
        {1,
         "en",
         "Cold room",
         "Freezing room definition",
         {{C::txTCell, "35.6"}, {C::txTLoad, "59"}, {C::txTWater, "53.6"}},
         {{G::txTCell, "-22"},
          {G::txTLoad, "50"},
          {G::txTCoreFin, "-0.4"},
          {G::txProdDay, "1102.311"},
          {G::txDim0, "3.937"},
          {G::txAirVel, "9.843"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.suffix);
        start(c.lang, c.lang);
        const QString sfx = QString::fromUtf8(c.suffix);
        {
            defineRoom(apFresh, kCatFruit, kRowApples);
            FrmDefCellCons frm;
            fillStorage(frm);
            for (const auto &[field, typed] : c.storageTyped)
                typeInto(frm.Txt(field), QString::fromUtf8(typed));
            shoot(frm, QStringLiteral("storage_") + sfx, false);
            QString prt;
            ModalScript script = sheetShot(QStringLiteral("PrtCelCons"), QStringLiteral("storage_sheet_") + sfx, prt);
            frm.Cmd(cmdOk)->click();
            EXPECT_EQ(sink.texts(), QStringList());
            EXPECT_EQ(prt, QString::fromUtf8(c.storage));
        }
        {
            defineRoom(apFreezing, kCatMeat, kRowLamb);
            FrmDefCellCong frm;
            fillFreezingWithEstimate(frm);
            for (const auto &[field, typed] : c.freezingTyped)
                typeInto(frm.Txt(field), QString::fromUtf8(typed));
            shoot(frm, QStringLiteral("freezing_") + sfx, false);
            QString prt;
            ModalScript script = sheetShot(QStringLiteral("PrtCelProc"), QStringLiteral("freezing_sheet_") + sfx, prt);
            frm.Cmd(cmdOk)->click();
            EXPECT_EQ(sink.texts(), QStringList());
            EXPECT_EQ(prt, QString::fromUtf8(c.freezing));
        }
        shell::vCloseConnections();
    }
}

// Every caption of the editors is in the dictionary with its English text.
TEST_F(ColdRoomTest, EditorCaptionsAreInTheDictionary)
{
    start();
    FrmDefIso iso;
    FrmDefImb imb;
    FrmDefPro pro;
    EXPECT_EQ(aszCaptionsNotInDictionary(iso, QStringList{}), QStringList());
    EXPECT_EQ(aszCaptionsNotInDictionary(imb, QStringList{}), QStringList());
    EXPECT_EQ(aszCaptionsNotInDictionary(pro, {pro.Frm(0)->title()}), QStringList());
}
