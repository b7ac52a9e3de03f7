// The storage-room window driven as a user drives it, after a confirmed
// room definition: its checks and messages, the links between its fields,
// the packaging list, and "&Ok" with its load sheet.
#include "ColdRoomFixture.h"
#include "RoomSteps.h"
#include "CaptionCheck.h"
#include "support/LayoutCheck.h"

#include "catalogue/Materials.h"
#include "coldroom/FrmDefCellCons.h"
#include "coldroom/FrmDefMat.h"
#include "platform/print/RecordingSurface.h"
#include "shell/PrtForm.h"
#include "support/UserInput.h"

#include <QGroupBox>
#include <QLabel>
#include <QTableView>
#include <QTest>

using namespace coldroom;

namespace {

using F = FrmDefCellCons;

constexpr int kCatFrozen = 6;   // "Surgelati"
constexpr int kRowIceCream = 2; // "Gelato": freezes at -5.6 degC

// The sheet's labels as the preview shows them.
struct SheetSeen
{
    QString kind;
    std::map<QString, QString> captions;
    QString operator[](const char *label) const
    {
        const auto it = captions.find(QString::fromLatin1(label));
        return it == captions.end() ? QString() : it->second;
    }
};

// Answers the customer dialog (when it comes) and reads the sheet, then
// leaves it with "&Uscita".
ModalScript sheetScript(SheetSeen &seen, const QString &customer = QStringLiteral("Rossi"))
{
    return ModalScript({
        {QStringLiteral("FrmDefCus"), answerCustomer(customer)},
        {QStringLiteral("PrtCelCons"),
         [&seen](QDialog &d) {
             auto &frm = dynamic_cast<shell::PrtForm &>(d);
             seen.kind = frm.objectName();
             for (const auto &l : frm.sheet().layout().labels)
                 seen.captions[l.name] = frm.caption(l.name);
             frm.Cmd(shell::PrtForm::cmdExit)->click();
         }},
    });
}

// The room of fillStorage calculated with a packaging of the list, its
// sheet left: the last calculation a restore brings back.
void calculateStorage(int packaging)
{
    F frm;
    fillStorage(frm);
    frm.TG->setCurrentRow(packaging);
    SheetSeen seen;
    ModalScript script = sheetScript(seen);
    frm.Cmd(cmdOk)->click();
    ASSERT_EQ(frm.result(), QDialog::Accepted);
}

class StorageTest : public ColdRoomTest
{
protected:
    void open(int appl = apFresh, int category = kCatFruit, int row = kRowApples)
    {
        start();
        defineRoom(appl, category, row);
        sink.clear();
    }
};

} // namespace

// As it opens: the product's data, the application's default density with
// the capacity and a tenth of it as the daily load, 10 W/m2 of lighting,
// the humidity asked for fresh goods and the water fields for a product
// that takes water, the packaging list on "no packaging" with its fields
// hidden.
TEST_F(StorageTest, OpensWithTheProductAndDefaults)
{
    open();
    F frm;
    EXPECT_EQ(frm.caption(), "Umidita' relativa");
    EXPECT_EQ(frm.Frm(0)->title(), "Prodotto: Mele");
    QStringList values, units;
    for (int i = 0; i < 6; ++i) {
        values << frm.Lbl(F::lblProValue + i)->text();
        units << frm.Lbl(F::lblProUnit + i)->text();
    }
    EXPECT_EQ(values, QStringList({"-1.1", "84", ".24", "3.65", "1.90", "281.10"}));
    EXPECT_EQ(units, QStringList({QString::fromUtf8("[°C]"), "[%]", "[Watt*24h/kg]", QString::fromUtf8("[kJ/kg°C]"),
                                  QString::fromUtf8("[kJ/kg°C]"), "[kJ/kg]"}));
    EXPECT_EQ(frm.Txt(F::txDensity)->text(), "300.00");
    EXPECT_EQ(frm.Txt(F::txCapacity)->text(), "12600.000");
    EXPECT_EQ(frm.Txt(F::txProdDay)->text(), "1260.000");
    EXPECT_EQ(frm.Txt(F::txLight)->text(), "10.0");
    EXPECT_FALSE(frm.Txt(F::txCapacity)->isEnabled());
    EXPECT_FALSE(frm.Txt(F::txUrCell)->isHidden());
    EXPECT_FALSE(frm.Txt(F::txWaterDay)->isHidden());
    EXPECT_FALSE(frm.Lbl(F::txTWater)->isHidden());
    EXPECT_TRUE(frm.Img(0)->isHidden());
    EXPECT_EQ(frm.TG->currentRow(), 0);
    EXPECT_EQ(frm.TG->cellText(0, 0), "Nessun imballo");
    EXPECT_EQ(frm.TG->columnCaption(0, 1), QString::fromUtf8("[kJ/kg°C]"));
    EXPECT_TRUE(frm.Txt(F::txPackPct)->isHidden());
    EXPECT_TRUE(frm.Lbl(60 + F::txPackDay)->isHidden());
    frm.TG->setCurrentRow(1);
    EXPECT_FALSE(frm.Txt(F::txPackPct)->isHidden());
    EXPECT_FALSE(frm.Txt(F::txProdNet)->isHidden());
    frm.TG->setCurrentRow(0);
    EXPECT_TRUE(frm.Txt(F::txPackDay)->isHidden());
    EXPECT_EQ(aszLayoutFaults(frm).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(aszCaptionsNotInDictionary(frm, {frm.Frm(0)->title()}), QStringList());
}

// Frozen goods: no humidity asked; a product without daily water: no water
// fields.
TEST_F(StorageTest, FrozenRoomOfAProductWithoutWater)
{
    open(apFrozen, kCatMeat, kRowLamb);
    F frm;
    EXPECT_TRUE(frm.Txt(F::txUrCell)->isHidden());
    EXPECT_TRUE(frm.Lbl(60 + F::txUrCell)->isHidden());
    EXPECT_TRUE(frm.Txt(F::txWaterDay)->isHidden());
    EXPECT_TRUE(frm.Txt(F::txTWater)->isHidden());
    EXPECT_EQ(frm.Txt(F::txDensity)->text(), "350.00");
}

// Every check with its message; the refused field is emptied and the
// window stays open. The bounds the user may type are accepted.
TEST_F(StorageTest, ChecksAndTheirMessages)
{
    struct Case { int appl; int field; const char *typed; const char *message; };
    const Case cases[] = {
        {apFresh, F::txUrCell, "66", "66 < Umidita' relativa cella <= 99"},
        {apFresh, F::txUrCell, "67", nullptr},
        {apFresh, F::txUrCell, "99", nullptr},
        {apFresh, F::txUrCell, "100", "66 < Umidita' relativa cella <= 99"},
        {apFresh, F::txTCell, "31", "-2 <= Temperatura cella <= 30"},
        {apFresh, F::txTCell, "30", nullptr},
        {apFresh, F::txTCell, "-1.1", "T Cella > T Congelamento"},
        {apFresh, F::txTLoad, "1.9", "T Carico >= T Cella"},
        {apFresh, F::txTLoad, "2", nullptr},
        {apFresh, F::txHours, "0", "0 < Ore a disposizione per il raffreddamento <= 24"},
        {apFresh, F::txHours, "24.01", "0 < Ore a disposizione per il raffreddamento <= 24"},
        {apFresh, F::txHours, "24", nullptr},
        {apFresh, F::txHours, "0.01", nullptr},
        {apFresh, F::txDensity, "600", "0 < Densità di carico < 600"},
        {apFresh, F::txDensity, "0", "0 < Densità di carico < 600"},
        {apFresh, F::txProdDay, "12600.1", "0 < Carico giornaliero <= 12600"},
        {apFresh, F::txProdDay, "0", "0 < Carico giornaliero <= 12600"},
        {apFresh, F::txProdDay, "12600", nullptr},
        {apFresh, F::txWaterDay, "0", "0 < Carico giornaliero di acqua <= 12600"},
        {apFresh, F::txWaterDay, "0.001", nullptr},
        {apFresh, F::txTWater, "99", "0 < Temperatura introduzione acqua < 99"},
        {apFresh, F::txTWater, "0", "0 < Temperatura introduzione acqua < 99"},
        {apFresh, F::txTWater, "98.9", nullptr},
        {apFresh, F::txTWater, "0.1", nullptr},
        {apFresh, F::txPersons, "-1", "0 <= Numero persone in cella <= 32767"},
        {apFresh, F::txPersons, "40000", "0 <= Numero persone in cella <= 32767"},
        {apFresh, F::txPersons, "abc", nullptr},
        {apFresh, F::txHoursStay, "24.5", "0 <= Ore di permanenza <= 24"},
        {apFresh, F::txHoursStay, "24", nullptr},
        {apFresh, F::txLight, "0", "0 < Illuminazione"},
        {apFresh, F::txLight, "0.1", nullptr},
        {apFresh, F::txOtherLoad, "-5", "0 <= Altro carico per ora"},
        {apFresh, F::txOtherLoad, "0", nullptr},
        {apFresh, F::txCompHours, "0", "0 < Ore funzionamento compressore <= 24"},
        {apFresh, F::txCompHours, "24", nullptr},
        // Ice cream freezes at -5.6 degC.
        {apFrozen, F::txTCell, "-5", "T Cella <= T Congelamento"},
        {apFrozen, F::txTLoad, "-5.6", "T Carico < T Congelamento"},
    };
    start();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
        if (c.appl == apFrozen)
            defineRoom(c.appl, kCatFrozen, kRowIceCream);
        else
            defineRoom(c.appl, kCatFruit, kRowApples);
        sink.clear();
        F frm;
        fillStorage(frm);
        if (c.appl == apFrozen) {
            typeInto(frm.Txt(F::txTCell), QStringLiteral("-18"));
            typeInto(frm.Txt(F::txTLoad), QStringLiteral("-10"));
            // A room at the freezing point itself passes its own check.
            typeInto(frm.Txt(F::txTCell), QStringLiteral("-5.6"));
            EXPECT_FALSE(frm.iChkFldCons(F::txTCell));
            typeInto(frm.Txt(F::txTCell), QStringLiteral("-18"));
        }
        // The goods are loaded no colder than the room.
        if (c.field == F::txTCell && c.appl == apFresh)
            typeInto(frm.Txt(F::txTLoad), QStringLiteral("30"));
        typeInto(frm.Txt(c.field), QString::fromUtf8(c.typed));
        SheetSeen seen;
        ModalScript script = sheetScript(seen);
        frm.Cmd(cmdOk)->click();
        if (!c.message) {
            EXPECT_EQ(sink.texts(), QStringList());
            EXPECT_EQ(frm.result(), QDialog::Accepted);
            EXPECT_EQ(seen.kind, "PrtCelCons");
        } else {
            EXPECT_EQ(sink.texts(), QStringList(QString::fromUtf8(c.message)));
            EXPECT_TRUE(frm.Txt(c.field)->text().isEmpty());
            EXPECT_NE(frm.result(), QDialog::Accepted);
            EXPECT_EQ(gstCell.iCalculated, 0);
            EXPECT_TRUE(seen.kind.isEmpty());
        }
    }
}

// In English with imperial units each bound is the one the check applies,
// in the field's unit and decimals: the fresh room's -2..30 degC is
// 28.4..86 F, 600 kg/m3 is 37.456776 lb/ft3 (shown 37.4567, the open bound
// refused), water from 0 to 99 degC is 32 to 210.2 F; the humidity, hours
// and counts are the same in both systems, a lighting of 0 is 0. A missing
// value and a decimal count say so in English too.
TEST_F(StorageTest, ChecksInEnglishAndImperialUnits)
{
    struct Case { int field; const char *typed; const char *message; };
    const char *room = "28.4 °F <= Room temperature <= 86 °F";
    const char *humidity = "66 < Room relative humidity <= 99";
    const char *hours = "0 < Hours available for cooling <= 24";
    const char *density = "0 < Loading density < 37.4567 lb/ft3";
    const char *water = "32 °F < Water inlet temperature < 210.2 °F";
    const Case cases[] = {
        {F::txTCell, "86.1", room},   {F::txTCell, "28.3", room}, {F::txTCell, "86", nullptr},
        {F::txTCell, "35.6", nullptr},
        {F::txUrCell, "66", humidity}, {F::txUrCell, "67", nullptr},
        {F::txUrCell, "100", humidity}, {F::txUrCell, "99", nullptr},
        {F::txHours, "0", hours},     {F::txHours, "0.01", nullptr},
        {F::txHours, "24.01", hours}, {F::txHours, "24", nullptr},
        {F::txDensity, "37.4567", density}, {F::txDensity, "37.4566", nullptr},
        {F::txDensity, "0", density},       {F::txDensity, "0.0001", nullptr},
        {F::txTWater, "32", water},    {F::txTWater, "32.1", nullptr},
        {F::txTWater, "210.2", water}, {F::txTWater, "210.1", nullptr},
        {F::txLight, "0", "0 < Lighting"},            {F::txLight, "0.01", nullptr},
        {F::txOtherLoad, "-1", "0 <= Other load per hour"}, {F::txOtherLoad, "0", nullptr},
        {F::txPersons, "-1", "0 <= Persons in the room <= 32767"}, {F::txPersons, "0", nullptr},
        {F::txPersons, "1.5", "Whole number required: 0 <= Persons in the room <= 32767"},
        {F::txTCell, "", "Required field: Room temperature"}, {F::txLight, "", "Required field: Lighting"},
    };
    start(1, 1);
    defineRoom(apFresh, kCatFruit, kRowApples);
    F frm;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
        sink.clear();
        typeInto(frm.Txt(c.field), QString::fromUtf8(c.typed));
        EXPECT_EQ(frm.iChkFldCons(c.field), c.message != nullptr);
        EXPECT_EQ(sink.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
    }
}

// Leaving the density gives the capacity and resets the daily load to a
// tenth of it (a value typed before included); leaving the packaging share
// or the daily load gives the packaging and the net product of the day.
TEST_F(StorageTest, FieldLinks)
{
    open();
    F frm;
    frm.show();
    focusTo(frm.Txt(F::txDensity));
    if (QApplication::focusWidget() != frm.Txt(F::txDensity))
        GTEST_SKIP() << "no keyboard focus on this display";
    typeInto(frm.Txt(F::txProdDay), QStringLiteral("500"));
    typeInto(frm.Txt(F::txDensity), QStringLiteral("250"));
    focusTo(frm.Txt(F::txProdDay));
    EXPECT_EQ(frm.Txt(F::txCapacity)->text(), "10500.000");
    EXPECT_EQ(frm.Txt(F::txProdDay)->text(), "1050.000");
    EXPECT_DOUBLE_EQ(gstCell.flCapacity, 10500);

    // The humidity picture shows while the humidity field has the focus.
    focusTo(frm.Txt(F::txUrCell));
    EXPECT_FALSE(frm.Img(0)->isHidden());
    focusTo(frm.Txt(F::txTCell));
    EXPECT_TRUE(frm.Img(0)->isHidden());

    frm.TG->setCurrentRow(2);
    focusTo(frm.Txt(F::txPackPct));
    typeInto(frm.Txt(F::txPackPct), QStringLiteral("20"));
    focusTo(frm.Txt(F::txCompHours));
    EXPECT_EQ(frm.Txt(F::txPackDay)->text(), "210.000");
    EXPECT_EQ(frm.Txt(F::txProdNet)->text(), "840.000");
    focusTo(frm.Txt(F::txPackPct));
    typeInto(frm.Txt(F::txPackPct), QStringLiteral("0"));
    focusTo(frm.Txt(F::txCompHours));
    EXPECT_EQ(frm.Txt(F::txPackDay)->text(), "0");
    EXPECT_EQ(frm.Txt(F::txProdNet)->text(), "1050.000");

    // They follow the daily load as they follow the share: 20 % of a daily
    // load typed as 1000 kg is 200 kg of packaging and 800 kg of product; a
    // density of 200 kg/m3 (42 m3 of goods, 8400 kg) makes the daily load
    // its tenth again, 840 kg: 168 and 672.
    focusTo(frm.Txt(F::txPackPct));
    typeInto(frm.Txt(F::txPackPct), QStringLiteral("20"));
    focusTo(frm.Txt(F::txProdDay));
    typeInto(frm.Txt(F::txProdDay), QStringLiteral("1000"));
    focusTo(frm.Txt(F::txCompHours));
    EXPECT_EQ(frm.Txt(F::txPackDay)->text(), "200.000");
    EXPECT_EQ(frm.Txt(F::txProdNet)->text(), "800.000");
    focusTo(frm.Txt(F::txDensity));
    typeInto(frm.Txt(F::txDensity), QStringLiteral("200"));
    focusTo(frm.Txt(F::txCompHours));
    EXPECT_EQ(frm.Txt(F::txProdDay)->text(), "840.000");
    EXPECT_EQ(frm.Txt(F::txPackDay)->text(), "168.000");
    EXPECT_EQ(frm.Txt(F::txProdNet)->text(), "672.000");
    EXPECT_EQ(sink.texts(), QStringList());
    frm.close();
}

// The material lists show each value as a field of its unit shows it, in
// the unit system in force and whole in its column: the packaging's
// specific heat in kJ/kg K with two decimals, in Btu/lb °F with three
// (1 Btu/lb F = 4.1868 kJ/kg K: cardboard's 1.34 is 0.32005, wood's 1.6
// 0.38215, polyethylene's 2.3 0.54935), and the insulation chooser's
// conductivity of PUR, 0.022 W/m K, in Btu ft/h ft2 F with four decimals
// (0.022 / 1.730735 = 0.012711).
TEST_F(StorageTest, MaterialListsShowValuesInTheUnitInForce)
{
    struct Case
    {
        int sys;
        const char *heats[4]; // none, cardboard, wood, polyethylene
        const char *pur;
        const char *heatUnit, *condUnit; // over the columns
    };
    const Case cases[] = {
        {0, {"0", "1.34", "1.60", "2.30"}, ".022", "[kJ/kg°C]", "Watt/m°C"},
        {1, {"0", ".320", ".382", ".549"}, ".0127", "[Btu/lb/°F]", "Btu*ft/h*ft2*°F"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sys);
        start(c.sys, c.sys);
        defineRoom(apFresh, kCatFruit, kRowApples);
        {
            F frm;
            frm.show();
            for (int r = 0; r < 4; ++r)
                EXPECT_EQ(frm.TG->cellText(r, 1), QString::fromLatin1(c.heats[r])) << r;
            EXPECT_EQ(frm.TG->columnCaption(0, 1), QString::fromUtf8(c.heatUnit));
            EXPECT_EQ(aszGridTextsCut(*frm.TG), QStringList());
        }
        {
            FrmSelIso iso;
            iso.show();
            EXPECT_EQ(iso.TG->cellText(kIsoPur, 1), QString::fromLatin1(c.pur));
            EXPECT_EQ(iso.TG->columnCaption(0, 1), QString::fromUtf8(c.condUnit));
            EXPECT_EQ(aszGridTextsCut(*iso.TG), QStringList());
        }
        shell::vCloseConnections();
    }
}

// The hours a user types are printed as their fields show them: the hours
// of stay with the decimals typed (1.25 h is "1.25", not the "1.3" of one
// decimal; none is "0"), the compressor's hours as typed ("16", not
// "16.00"; "7.5").
TEST_F(StorageTest, HoursArePrintedAsTyped)
{
    struct Case
    {
        const char *stay, *compressor;
    };
    const Case cases[] = {{"1.25", "16"}, {"0", "7.5"}, {"8", "24"}};
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stay);
        F frm;
        fillStorage(frm);
        typeInto(frm.Txt(F::txHoursStay), QString::fromLatin1(c.stay));
        typeInto(frm.Txt(F::txCompHours), QString::fromLatin1(c.compressor));
        SheetSeen seen;
        ModalScript script = sheetScript(seen);
        frm.Cmd(cmdOk)->click();
        ASSERT_EQ(frm.result(), QDialog::Accepted) << sink.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(seen["B092"], QString::fromLatin1(c.stay));
        EXPECT_EQ(seen["F113"], QString::fromLatin1(c.compressor));
        EXPECT_EQ(frm.Txt(F::txHoursStay)->text(), QString::fromLatin1(c.stay));
        EXPECT_EQ(frm.Txt(F::txCompHours)->text(), QString::fromLatin1(c.compressor));
    }
}

// A surface's insulation typed with more decimals than its fields show is
// rounded by the fields, as the sheet prints it, and calculated whole: a
// conductivity of .0226 W/m K shows and prints .023, an outside
// temperature of 30.25 degC 30.3.
TEST_F(StorageTest, TypedInsulationPrintsAsItsFieldsShowIt)
{
    start();
    {
        FrmDefCell room;
        fillRoom(room);
        typeInto(room.Txt(FrmDefCell::txIsoCond + sfWallA), QString()); // the chosen material's .022 deleted
        typeInto(room.Txt(FrmDefCell::txIsoCond + sfWallA), QStringLiteral(".0226"));
        typeInto(room.Txt(FrmDefCell::txTOut + sfWallA), QStringLiteral("30.25"));
        room.Cmd(cmdOk)->click();
        ASSERT_EQ(room.result(), QDialog::Accepted) << sink.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(room.Txt(FrmDefCell::txIsoCond + sfWallA)->text(), ".023");
        EXPECT_EQ(room.Txt(FrmDefCell::txTOut + sfWallA)->text(), "30.3");
    }
    EXPECT_DOUBLE_EQ(gstCell.aflIsoCond[sfWallA], 0.0226);
    EXPECT_DOUBLE_EQ(gstCell.aflTOut[sfWallA], 30.25);
    F frm;
    fillStorage(frm);
    SheetSeen seen;
    ModalScript script = sheetScript(seen);
    frm.Cmd(cmdOk)->click();
    ASSERT_EQ(frm.result(), QDialog::Accepted) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(seen["H053"], ".023");
    EXPECT_EQ(seen["H054"], "30.3");
}

// "Nuovo imballo" adds a material; the list is refilled and placed on it,
// and "&Ok" computes the packaging load with its specific heat.
TEST_F(StorageTest, NewPackaging)
{
    open();
    F frm;
    fillStorage(frm); // with cardboard, then a new material instead
    const int before = frm.TG->array()->rowCount();
    onNextModal([](QDialog &d) {
        auto &imb = dynamic_cast<FrmDefImb &>(d);
        typeInto(imb.Txt(FrmDefMat::txDes), QStringLiteral("Juta"));
        typeInto(imb.Txt(FrmDefMat::txValue), QStringLiteral("1.36"));
        imb.Cmd(cmdOk)->click();
    });
    frm.Cmd(F::cmdNewImb)->click();
    ASSERT_EQ(frm.TG->array()->rowCount(), before + 1);
    EXPECT_EQ(frm.TG->cellText(before, 0), "Juta");
    EXPECT_EQ(frm.TG->currentRow(), before);
    EXPECT_FALSE(frm.Txt(F::txPackPct)->isHidden());

    SheetSeen seen;
    ModalScript script = sheetScript(seen);
    frm.Cmd(cmdOk)->click();
    ASSERT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(gstCell.lImbBook, before);
    EXPECT_NEAR(gstCell.flQPack, (15.0 - 2.0) * 1.36 / 0.86 / 4.1868 * 126 / 12 * 24, 1e-9);
    EXPECT_EQ(seen["B030"], "Imballo immesso giornalmente Juta  -  10 %");
}

// A share typed for a packaging is left behind when the list goes back to
// "Nessun imballo": it is not taken. The whole 1260 kg of apples a day are
// product: 3.65 kJ/kg K * 13 K * 1260 kg / 12 h = 4982.25 kJ/h = 1383.709 W,
// 33209.022 Wh a day; no packaging is loaded or printed, and the hourly load
// is 4543.4 W, not the 4335.8 W of 1134 kg.
TEST_F(StorageTest, NoPackagingTakesNoShare)
{
    open();
    F frm;
    fillStorage(frm); // cardboard chosen
    frm.show();
    focusTo(frm.Txt(F::txPackPct));
    ASSERT_EQ(QApplication::focusWidget(), frm.Txt(F::txPackPct));
    typeInto(frm.Txt(F::txPackPct), QStringLiteral("10"));
    focusTo(frm.Txt(F::txCompHours));
    EXPECT_EQ(frm.Txt(F::txPackDay)->text(), "126.000");
    frm.TG->setCurrentRow(0);
    SheetSeen seen;
    ModalScript script = sheetScript(seen);
    frm.Cmd(cmdOk)->click();
    EXPECT_EQ(sink.texts(), QStringList());
    ASSERT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(gstCell.lImbBook, 0);
    EXPECT_EQ(gstCell.flPackDay, 0);
    EXPECT_EQ(gstCell.flProdNet, 1260);
    EXPECT_EQ(gstCell.flQPack, 0);
    EXPECT_NEAR(gstCell.flQProduct, 33209.022, 1e-3);
    EXPECT_NEAR(gstCell.flQHourly, 4543.4, 0.05);
    EXPECT_EQ(seen["B022"], "1260.000");
    EXPECT_EQ(seen["B030"], "");
}

// "&Ok": the loads, the calculated room kept as the last calculation with
// its totals, and the sheet with the customer asked once.
TEST_F(StorageTest, OkComputesKeepsAndShowsTheSheet)
{
    open();
    {
        F frm;
        fillStorage(frm);
        SheetSeen seen;
        ModalScript script = sheetScript(seen);
        frm.Cmd(cmdOk)->click();
        ASSERT_EQ(frm.result(), QDialog::Accepted);
        EXPECT_EQ(giLastCmd, cmdOk);
        EXPECT_EQ(script.answered(), QStringList({"FrmDefCus", "PrtCelCons"}));
        EXPECT_EQ(sink.texts(), QStringList());

        EXPECT_EQ(gstCell.iCalculated, -1);
        EXPECT_EQ(gstCell.szCustomer, "Rossi");
        EXPECT_DOUBLE_EQ(gstCell.flProdDay, 1260);
        EXPECT_DOUBLE_EQ(gstCell.flPackDay, 126);
        EXPECT_DOUBLE_EQ(gstCell.flProdNet, 1134);
        EXPECT_EQ(gstCell.iPersons, 2);
        EXPECT_EQ(gstCell.lImbBook, 1);
        EXPECT_DOUBLE_EQ(gstCell.flTimeBase, 24);
        // Packaging with the catalogue's specific heat of cardboard, 1.34.
        EXPECT_NEAR(gstCell.flQPack, (15.0 - 2.0) * 1.34 / 0.86 / 4.1868 * 126 / 12 * 24, 1e-9);
        // The product is cooled as the sheet states it: 1134 kg of apples
        // (3.65 kJ/kg K) a day, the 126 kg of cardboard counted once, above:
        // 3.65 * 13 K * 1134 kg / 12 h = 4484.025 kJ/h = 1245.338 W, over
        // 24 h 29888.120 Wh.
        EXPECT_NEAR(gstCell.flQProduct, 29888.120, 1e-3);
        const double sum = gstCell.flQTrans + gstCell.flQAirChange + gstCell.flQFans + gstCell.flQProduct
            + gstCell.flQResp + gstCell.flQPack + gstCell.flQPersons + gstCell.flQLight + gstCell.flQWater
            + gstCell.flQOther;
        EXPECT_GT(gstCell.flQWater, 0);
        EXPECT_NEAR(gstCell.flQTotal, sum, 1e-6);
        EXPECT_NEAR(gstCell.flQHourly, sum / 16, 1e-9);
        // The last calculation holds this one's totals.
        EXPECT_EQ(gstCellLast.iCalculated, -1);
        EXPECT_EQ(gstCellLast.flQHourly, gstCell.flQHourly);
        EXPECT_EQ(gstCellLast.flQTotal, gstCell.flQTotal);

        EXPECT_EQ(seen["PRT"], "Cella");
        EXPECT_EQ(seen["Cli"], "Riferimento Cliente");
        EXPECT_EQ(seen["Cus"], "Rossi");
        EXPECT_EQ(seen["B030"], "Imballo immesso giornalmente Cartone  -  10 %");
        EXPECT_EQ(seen["B022"], "1134.000");
        EXPECT_EQ(seen["B032"], "126.000");
        EXPECT_EQ(seen["F030"], "Raffreddamento prodotto");
        EXPECT_EQ(seen["F033"], "29.888");
        EXPECT_EQ(seen["B050"], "Temperatura cella / U.R.");
        EXPECT_EQ(seen["F100"], "TOTALE");
        EXPECT_EQ(seen["F123"], szFmtUnit(gstCell.flQHourly / 1000, umPowerKw));
    }
    // A second "&Ok" on the same room does not ask for the customer again.
    F again;
    fillStorage(again);
    SheetSeen seen;
    ModalScript script = sheetScript(seen);
    again.Cmd(cmdOk)->click();
    EXPECT_EQ(script.answered(), QStringList({"PrtCelCons"}));
    EXPECT_EQ(seen["Cus"], "Rossi");
}

// "&Ok" pressed by its access key with the focus still in the density
// confirms the room as leaving the field first would: a density of
// 200 kg/m3 fills 42 m3 of goods with 8400 kg, and the daily load is its
// tenth, 840 kg (packaging 10 %: 84 kg).
TEST_F(StorageTest, OkByItsAccessKeyFromTheDensityTakesItsDailyLoad)
{
    open();
    F frm;
    fillStorage(frm);
    vShowActive(&frm);
    vType(frm.Txt(F::txDensity), QStringLiteral("200"));
    ASSERT_EQ(QApplication::focusWidget(), frm.Txt(F::txDensity));
    SheetSeen seen;
    ModalScript script = sheetScript(seen);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&frm] { return frm.result() == QDialog::Accepted; }, 1000));
    EXPECT_EQ(sink.texts(), QStringList());
    EXPECT_DOUBLE_EQ(gstCell.flCapacity, 8400);
    EXPECT_DOUBLE_EQ(gstCell.flProdDay, 840);
    EXPECT_DOUBLE_EQ(gstCell.flPackDay, 84);
    EXPECT_EQ(seen["B032"], "84.000");
}

// A customer dialog left without "&Ok" leaves no reference on the sheet.
TEST_F(StorageTest, SheetWithoutCustomer)
{
    open();
    F frm;
    fillStorage(frm);
    SheetSeen seen;
    ModalScript script({
        {QStringLiteral("FrmDefCus"), [](QDialog &d) { d.reject(); }},
        {QStringLiteral("PrtCelCons"),
         [&seen](QDialog &d) {
             auto &p = dynamic_cast<shell::PrtForm &>(d);
             seen.captions[QStringLiteral("Cli")] = p.caption(QStringLiteral("Cli"));
             seen.captions[QStringLiteral("Cus")] = p.caption(QStringLiteral("Cus"));
             seen.kind = p.objectName();
             p.Cmd(shell::PrtForm::cmdExit)->click();
         }},
    });
    frm.Cmd(cmdOk)->click();
    EXPECT_EQ(seen.kind, "PrtCelCons");
    EXPECT_EQ(seen["Cli"], "");
    EXPECT_EQ(seen["Cus"], "");
    EXPECT_EQ(gstCell.szCustomer, "");
    EXPECT_EQ(frm.result(), QDialog::Accepted);
}

// "&Stampa" on the sheet prints it on the recording backend: the loads and
// their total are on paper.
TEST_F(StorageTest, SheetPrints)
{
    open();
    ScopedPrintRecorder recorder;
    F frm;
    fillStorage(frm);
    ModalScript script({
        {QStringLiteral("FrmDefCus"), answerCustomer(QStringLiteral("Bianchi"))},
        {QStringLiteral("PrtCelCons"),
         [](QDialog &d) {
             auto &p = dynamic_cast<shell::PrtForm &>(d);
             p.Cmd(shell::PrtForm::cmdPrint)->click();
             p.Cmd(shell::PrtForm::cmdExit)->click();
         }},
    });
    frm.Cmd(cmdOk)->click();
    ASSERT_EQ(recorder.count(), 1);
    const RecordedDocument &doc = recorder.last();
    EXPECT_TRUE(doc.ended);
    for (const char *t : {"Cella", "Bianchi", "TOTALE", "Disperdimenti pareti", "Carico orario dell' impianto"})
        EXPECT_NE(doc.text(QString::fromUtf8(t)), nullptr) << t;
}

// "&Uscita" closes without a calculation.
TEST_F(StorageTest, ExitCalculatesNothing)
{
    open();
    F frm;
    fillStorage(frm);
    frm.show();
    frm.Cmd(cmdExit)->click();
    EXPECT_EQ(giLastCmd, cmdExit);
    EXPECT_NE(frm.result(), QDialog::Accepted);
    EXPECT_EQ(gstCell.iCalculated, 0);
    EXPECT_EQ(gstCell.flQHourly, 0);
}

// After "Ca&rico ultimo calcolo" in the room window the storage window
// shows the last calculation's figures, and the packaging list its row.
TEST_F(StorageTest, RestoresTheLastCalculation)
{
    open();
    calculateStorage(1); // "Cartone"
    reloadRoom();
    F frm;
    EXPECT_EQ(frm.Txt(F::txTCell)->text(), "2.0");
    EXPECT_EQ(frm.Txt(F::txUrCell)->text(), "90");
    EXPECT_EQ(frm.Txt(F::txTLoad)->text(), "15.0");
    EXPECT_EQ(frm.Txt(F::txHours)->text(), "12");
    EXPECT_EQ(frm.Txt(F::txProdDay)->text(), "1260.000");
    EXPECT_EQ(frm.Txt(F::txPersons)->text(), "2");
    EXPECT_EQ(frm.Txt(F::txHoursStay)->text(), "1.5");
    EXPECT_EQ(frm.Txt(F::txPackPct)->text(), "10");
    EXPECT_EQ(frm.Txt(F::txPackDay)->text(), "126.000");
    EXPECT_EQ(frm.Txt(F::txProdNet)->text(), "1134.000");
    EXPECT_EQ(frm.Txt(F::txCompHours)->text(), "16");
    EXPECT_EQ(frm.TG->currentRow(), 1);
    EXPECT_FALSE(frm.Txt(F::txPackPct)->isHidden());
}

// A restored packaging list shows its first entries with the chosen one
// among them ("Nessun imballo" above "Cartone"), or, for one further down
// ("Banda stagnata (acciaio)", the tenth of eleven), scrolled only as far as
// it needs; End goes to the last entry and Home back to the first, as in
// any list, and "Nessun imballo" takes no share.
TEST_F(StorageTest, RestoredPackagingListShowsItsFirstEntries)
{
    open();
    const int last = goImb().count() - 1;
    ASSERT_EQ(last, 10);
    for (int chosen : {1, 9}) {
        SCOPED_TRACE(chosen);
        calculateStorage(chosen);
        reloadRoom();
        F frm;
        vShowActive(&frm);
        QTableView *view = frm.TG->view();
        const auto whole = [view](int row) {
            const QRect r = view->visualRect(view->model()->index(row, 0));
            return r.isValid() && view->viewport()->rect().contains(r);
        };
        ASSERT_EQ(frm.TG->currentRow(), chosen);
        EXPECT_TRUE(whole(chosen));
        EXPECT_EQ(whole(0), chosen == 1);
        if (chosen == 9) {
            EXPECT_FALSE(whole(10)); // the chosen one at the bottom, not above
        }
        vPressKey(view, Qt::Key_End);
        EXPECT_EQ(frm.TG->currentRow(), last);
        EXPECT_TRUE(whole(last));
        vPressKey(view, Qt::Key_Home);
        EXPECT_EQ(frm.TG->currentRow(), 0);
        EXPECT_TRUE(whole(0));
        EXPECT_TRUE(frm.Txt(F::txPackPct)->isHidden());
    }
}

// The same room rated by an Italian user in metric units and by an English
// one in imperial units, each imperial figure converted by hand from the
// metric one to the decimals of its field: a room of 20 x 15 x 10 ft (6.096
// x 4.572 x 3.048 m) with 86 F (30 degC) outside; persimmons of the user's
// own freezing at 29.3 F (-1.5 degC), with 0.910 Btu/lb F (3.81 kJ/kg K),
// 0.418 Btu/lb F (1.75), 120 Btu/lb (279.12 kJ/kg) and 0.65 Btu*24h/lb
// (0.42 W*24h/kg); kept at 35.6 F (2 degC), loaded at 59 F (15 degC),
// 2204.623 lb (1000 kg) a day, 505 Btu/h (148 W) of other load; what the
// windows propose (PUR, 100 mm, the application's density, 10 W/m2) taken as
// it comes. The figures differ by at most 0.007 % (the respiration heat), so
// every load agrees within 0.01 %, and each sheet prints the product's heats
// as they were typed.
TEST_F(StorageTest, SameLoadsInEitherUnitSystem)
{
    struct Typed
    {
        int lang;
        TypedRoom room;
        const char *tCell, *tLoad, *prodDay, *hoursStay, *other;
    };
    const Typed typed[2] = {
        {0, {"6,096", "4,572", "3,048", "30", "-1,5", "3,81", "1,75", "279,12", "0,42"}, "2", "15", "1000", "1,5", "148"},
        {1, {"20", "15", "10", "86", "29.3", "0.910", "0.418", "120", "0.65"}, "35.6", "59", "2204.623", "1.5", "505"},
    };
    StCell rated[2];
    SheetSeen sheets[2];
    for (int sys : {0, 1}) {
        SCOPED_TRACE(sys);
        const Typed &t = typed[sys];
        start(t.lang, sys);
        defineTypedRoom(apFresh, t.room);
        F frm;
        fillStorage(frm);
        typeInto(frm.Txt(F::txTCell), QString::fromUtf8(t.tCell));
        typeInto(frm.Txt(F::txTLoad), QString::fromUtf8(t.tLoad));
        typeInto(frm.Txt(F::txProdDay), QString::fromUtf8(t.prodDay));
        typeInto(frm.Txt(F::txHoursStay), QString::fromUtf8(t.hoursStay));
        typeInto(frm.Txt(F::txOtherLoad), QString::fromUtf8(t.other));
        ModalScript script = sheetScript(sheets[sys]);
        frm.Cmd(cmdOk)->click();
        ASSERT_EQ(frm.result(), QDialog::Accepted) << sink.texts().join(QLatin1Char('|')).toStdString();
        rated[sys] = gstCell;
        shell::vCloseConnections();
    }
    EXPECT_DOUBLE_EQ(rated[1].aflIsoCond[sfWallA], 0.022);
    EXPECT_DOUBLE_EQ(rated[1].aflIsoThick[sfFloor], 100);
    EXPECT_DOUBLE_EQ(rated[1].flLightWm2, 10);
    EXPECT_DOUBLE_EQ(rated[1].flDensity, rated[0].flDensity);
    // The product takes no daily water: every other load is there.
    const struct
    {
        const char *name;
        double StCell::*load;
    } loads[] = {
        {"transmission", &StCell::flQTrans}, {"air change", &StCell::flQAirChange}, {"fans", &StCell::flQFans},
        {"product", &StCell::flQProduct},    {"respiration", &StCell::flQResp},     {"packaging", &StCell::flQPack},
        {"persons", &StCell::flQPersons},    {"lighting", &StCell::flQLight},       {"other", &StCell::flQOther},
        {"total", &StCell::flQTotal},        {"hourly", &StCell::flQHourly},
    };
    for (const auto &l : loads) {
        const double metric = rated[0].*l.load;
        EXPECT_GT(metric, 0) << l.name;
        EXPECT_NEAR(rated[1].*l.load, metric, 1e-4 * metric) << l.name;
    }
    const char *heats[] = {"H122", "H142", "H152", "H162", "H172"};
    const QStringList printed[2] = {{"-1.5", "3.81", "279.12", "1.75", ".42"},
                                    {"29.3", ".910", "120.000", ".418", ".65"}};
    for (int sys : {0, 1})
        for (int i = 0; i < int(std::size(heats)); ++i)
            EXPECT_EQ(sheets[sys][heats[i]], printed[sys][i]) << sys << " " << heats[i];
}

// Lighting takes the decimals of the unit in use (10,5 W/m2; 3.17
// Btu/h*ft2, 10 W/m2); the persons, a count, refuse a typed decimal,
// saying a whole number is needed within the field's range, never
// counting 2 or 15.
TEST_F(StorageTest, LightingTakesDecimalsPersonsDoNot)
{
    struct Case
    {
        int sys;
        int field;
        const char *typed;
        double light;        // W/m2 stored, when accepted
        const char *message; // when refused
    };
    const Case cases[] = {
        {0, F::txLight, "10,5", 10.5, nullptr},
        {0, F::txLight, "10.5", 10.5, nullptr},
        {1, F::txLight, "3.17", 3.17 * 1055.05585262 / 3600 / (0.3048 * 0.3048), nullptr}, // Btu/h ft2
        {0, F::txPersons, "1,5", 0, "Numero intero richiesto: 0 <= Numero persone in cella <= 32767"},
        {0, F::txPersons, "1.5", 0, "Numero intero richiesto: 0 <= Numero persone in cella <= 32767"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " / " + std::to_string(c.sys));
        start(0, c.sys);
        defineRoom(apFresh, kCatFruit, kRowApples);
        sink.clear();
        F frm;
        fillStorage(frm);
        if (c.sys == 1) {
            typeInto(frm.Txt(F::txTCell), QStringLiteral("35.6"));
            typeInto(frm.Txt(F::txTLoad), QStringLiteral("59"));
            typeInto(frm.Txt(F::txTWater), QStringLiteral("53.6"));
        }
        typeInto(frm.Txt(c.field), QString::fromUtf8(c.typed));
        SheetSeen seen;
        ModalScript script = sheetScript(seen);
        frm.Cmd(cmdOk)->click();
        if (c.message) {
            EXPECT_EQ(sink.texts(), QStringList(QString::fromUtf8(c.message)));
            EXPECT_EQ(frm.Txt(c.field)->text(), QString());
            EXPECT_NE(frm.result(), QDialog::Accepted);
        } else {
            EXPECT_EQ(sink.texts(), QStringList());
            EXPECT_EQ(frm.result(), QDialog::Accepted);
            EXPECT_NEAR(gstCell.flLightWm2, c.light, 1e-12);
            EXPECT_EQ(gstCell.iPersons, 2);
        }
        shell::vCloseConnections();
    }
}
