// The cold-room windows and load sheets show every catalogue text whole, in
// Italian and English: the room window's insulation and categories, and the
// load sheets on paper and on the screen as "&Ok" fills them and with every
// insulating material, product category, product, application and
// packaging of the catalogue in the slots that show them.
#include "ColdRoomFixture.h"
#include "RoomSteps.h"
#include "shell/SheetTextsFixture.h"

#include "catalogue/Materials.h"
#include "catalogue/Products.h"
#include "coldroom/FrmDefCell.h"
#include "coldroom/FrmDefCellCong.h"
#include "coldroom/FrmDefCellCons.h"
#include "coldroom/FrmDefMat.h"
#include "coldroom/FrmDefPro.h"
#include "platform/ComboBox.h"
#include "shell/PrtForm.h"
#include "support/LayoutCheck.h"
#include "support/Screenshot.h"

using namespace coldroom;

namespace {

// The slots both sheets share: the insulation of the six surfaces, the
// room's position and traffic, the product's category and description, the
// application.
std::vector<SlotTexts> roomFills()
{
    QStringList insulation, categories, products, applications;
    for (int i = 0; i < goIso().count(); ++i)
        insulation << goIso().entry(i).szDes;
    ComboBox list;
    goCat().vLoadCatCbo(list);
    for (int i = 0; i < list.listCount(); ++i)
        categories << ComboBox::visiblePart(list.list(i)).left(50).trimmed();
    for (int i = 0; i < goPro().count(); ++i)
        products << goPro().entry(i).szDesTra;
    for (const StAppl &a : gaAppl)
        applications << a.szDes;
    std::vector<SlotTexts> fills;
    for (const char *label : {"H051", "H061", "H071", "H081", "H091", "H101"})
        fills.push_back({QString::fromLatin1(label), insulation});
    fills.push_back({QStringLiteral("H015"), {szTranslate(QStringLiteral("Interna")), szTranslate(QStringLiteral("Esterna"))}});
    fills.push_back({QStringLiteral("H025"), {szTranslate(QStringLiteral("Scarso")), szTranslate(QStringLiteral("Medio")),
                                              szTranslate(QStringLiteral("Intenso"))}});
    fills.push_back({QStringLiteral("H110"), categories});
    fills.push_back({QStringLiteral("H111"), products});
    fills.push_back({QStringLiteral("B001"), applications});
    return fills;
}

// Checks the sheet a window shows on "&Ok", answering the customer dialog
// on the way, and leaves it.
ModalScript sheetCheck(const QString &kind, std::vector<SlotTexts> fills, const QString &name)
{
    return ModalScript({
        {QStringLiteral("FrmDefCus"), answerCustomer(QStringLiteral("Frigoriferi Rossi - magazzino di Verona"))},
        {kind,
         [fills, name](QDialog &d) {
             auto &sheet = dynamic_cast<shell::PrtForm &>(d);
             expectSheetTextsWhole(sheet, fills, name);
             sheet.Cmd(shell::PrtForm::cmdExit)->click();
         }},
    });
}

} // namespace

TEST_F(ColdRoomTest, StorageSheetKeepsEveryTextWhole)
{
    for (const int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        start(lang);
        defineRoom(apFresh, kCatFruit, kRowApples);
        FrmDefCellCons frm;
        fillStorage(frm);
        std::vector<SlotTexts> fills = roomFills();
        QStringList packaging;
        for (int i = 0; i < goImb().count(); ++i)
            packaging << szTranslate(QStringLiteral("Imballo immesso giornalmente")) + u' ' + goImb().entry(i).szDes
                             + QStringLiteral("  -  10 %");
        fills.push_back({QStringLiteral("B030"), packaging});
        ModalScript script = sheetCheck(QStringLiteral("PrtCelCons"), fills, QStringLiteral("storage_%1").arg(lang));
        frm.Cmd(cmdOk)->click();
        EXPECT_EQ(script.answered(), QStringList({"FrmDefCus", "PrtCelCons"}));
        shell::vCloseConnections();
    }
}

TEST_F(ColdRoomTest, FreezingSheetKeepsEveryTextWhole)
{
    for (const int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        start(lang);
        defineRoom(apFreezing, kCatMeat, kRowLamb);
        FrmDefCellCong frm;
        fillFreezingWithEstimate(frm);
        std::vector<SlotTexts> fills = roomFills();
        fills.push_back({QStringLiteral("B081"), {szTranslate(QStringLiteral("Unidirezionale")),
                                                  szTranslate(QStringLiteral("Pluridirezionale"))}});
        fills.push_back({QStringLiteral("H200"), {szTranslate(QStringLiteral("Piastra")), szTranslate(QStringLiteral("Sfera")),
                                                  szTranslate(QStringLiteral("Cilindro"))}});
        fills.push_back({QStringLiteral("PRT"), {gaTitles[tiDefCong].szTitle, gaTitles[tiDefAbba].szTitle}});
        ModalScript script = sheetCheck(QStringLiteral("PrtCelProc"), fills, QStringLiteral("freezing_%1").arg(lang));
        frm.Cmd(cmdOk)->click();
        EXPECT_EQ(script.answered(), QStringList({"FrmDefCus", "PrtCelProc"}));
        shell::vCloseConnections();
    }
}

// What the user typed reaches both load sheets whole, in Italian and
// English, in mixed case and in capitals, each text the longest its field
// takes: the company, the customer, an insulating material of the user's
// own on every surface, a product and a packaging of the user's own.
TEST_F(ColdRoomTest, LoadSheetsKeepWhatTheUserTypedWhole)
{
    const char *const surfaces[] = {"H051", "H061", "H071", "H081", "H091", "H101"};
    for (const int lang : {0, 1})
        for (const bool capitals : {false, true}) {
            SCOPED_TRACE(std::to_string(lang) + (capitals ? " capitals" : ""));
            start(lang);
            const QString company = szSetLongestCompany(capitals);
            QString material, product;
            {
                FrmDefIso dlg;
                dlg.show();
                material = szTypeLongest(dlg.Txt(FrmDefMat::txDes), 40, capitals);
            }
            {
                FrmDefPro dlg;
                dlg.show();
                product = szTypeLongest(dlg.Txt(FrmDefPro::txDes), 48, capitals);
            }
            const auto userOwn = [&](shell::PrtForm &prt) {
                for (const char *label : surfaces)
                    EXPECT_EQ(prt.caption(QString::fromLatin1(label)), material) << label;
                EXPECT_EQ(prt.caption(QStringLiteral("H111")), product);
            };
            for (const int appl : {int(apFresh), int(apFreezing)}) {
                const bool storage = appl == apFresh;
                defineRoom(appl, storage ? kCatFruit : kCatMeat, storage ? kRowApples : kRowLamb);
                // The room's own material on every surface, its own product.
                gstCell.aszIsoDes.fill(material);
                gstCell.szCustomer.clear();
                gstPro.szDesTra = product;
                const QString name = QStringLiteral("%1_user_%2%3")
                                         .arg(QLatin1String(storage ? "storage" : "freezing"))
                                         .arg(lang)
                                         .arg(QLatin1String(capitals ? "_caps" : ""));
                if (storage) {
                    FrmDefCellCons frm;
                    frm.show();
                    fillStorage(frm);
                    // A packaging of the user's own, through "Nuovo imballo".
                    QString packaging;
                    onNextModal([&](QDialog &d) {
                        auto &imb = dynamic_cast<FrmDefImb &>(d);
                        packaging = szTypeLongest(imb.Txt(FrmDefMat::txDes), 56, capitals);
                        typeInto(imb.Txt(FrmDefMat::txValue), QStringLiteral("1.36"));
                        imb.Cmd(cmdOk)->click();
                    });
                    frm.Cmd(FrmDefCellCons::cmdNewImb)->click();
                    ASSERT_FALSE(packaging.isEmpty());
                    vPrintWithLongestTexts(frm.Cmd(cmdOk), company, capitals, name, [&](shell::PrtForm &prt) {
                        userOwn(prt);
                        EXPECT_TRUE(prt.caption(QStringLiteral("B030")).contains(packaging));
                    });
                } else {
                    FrmDefCellCong frm;
                    frm.show();
                    fillFreezingWithEstimate(frm);
                    vPrintWithLongestTexts(frm.Cmd(cmdOk), company, capitals, name, userOwn);
                }
            }
            shell::vCloseConnections();
        }
}

// The room window shows every insulating material whole in the insulation
// of each surface, and every product category whole in its list.
TEST_F(ColdRoomTest, RoomWindowShowsInsulationAndCategoriesWhole)
{
    for (const int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        start(lang);
        FrmDefCell frm;
        frm.show();
        QStringList faults = aszTextsCut(frm);
        for (int i = 0; i < goIso().count(); ++i) {
            for (int s = 0; s < kSurfaceCount; ++s)
                frm.Txt(FrmDefCell::txIsoDes + s)->setText(goIso().entry(i).szDes);
            faults << aszTextsCut(frm);
        }
        EXPECT_EQ(faults.join(u'\n').toStdString(), "");
        EXPECT_TRUE(bSaveShot(&frm, QStringLiteral("coldroom_room_texts_%1").arg(lang)));
        shell::vCloseConnections();
    }
}
