// The cold-room load sheets filled from a room record: which text each
// label receives, the totals they form and the lines they leave out.
#include "ColdRoomFixture.h"

#include "coldroom/FreezeTime.h"
#include "coldroom/LoadModel.h"
#include "coldroom/LoadSheets.h"
#include "shell/StaticTables.h"

using namespace coldroom;
using shell::StPrt;

namespace {

// A calculated storage room of 5 x 4 x 3 m for apples at 2 degC, with
// round loads (Wh a day) that add up to 110 kWh.
StCell storageRoom()
{
    StCell c;
    c.flLength = 5;
    c.flWidth = 4;
    c.flHeight = 3;
    c.flVolume = 60;
    c.iExtern = 0;
    c.iTraffic = 1;
    c.iAppl = apFresh;
    c.flTExt = 32;
    c.flUrExt = 50;
    for (int i = 0; i < kSurfaceCount; ++i) {
        c.aszIsoDes[std::size_t(i)] = QStringLiteral("Poliuretano espanso (PUR)");
        c.aflIsoCond[std::size_t(i)] = 0.022;
        c.aflIsoThick[std::size_t(i)] = 100;
        c.aflTOut[std::size_t(i)] = 30;
    }
    c.aflIsoThick[sfCeiling] = 120; // the ceiling's line comes before the floor's
    c.aflIsoThick[sfFloor] = 80;
    c.szCatDes = QStringLiteral("5 - Frutta");
    c.flTCell = 2;
    c.flUrCell = 90;
    c.flTLoad = 15;
    c.flHours = 12;
    c.flDensity = 300;
    c.flCapacity = 12600;
    c.flProdDay = 1260;
    c.iPackPct = 10;
    c.flPackDay = 126;
    c.flProdNet = 1134;
    c.flWaterDay = 50;
    c.flTWater = 12;
    c.iPersons = 2;
    c.flHoursStay = 1.5;
    c.flLightWm2 = 10;
    c.flCompHours = 16;
    c.flTimeBase = 24;
    c.flQTrans = 48000;
    c.flQAirChange = 12000;
    c.flQFans = 9600;
    c.flQProduct = 30000;
    c.flQResp = 2400;
    c.flQPack = 1200;
    c.flQPersons = 800;
    c.flQLight = 600;
    c.flQWater = 3000;
    c.flQOther = 2400;
    return c;
}

StPro apples()
{
    StPro p;
    p.szDesTra = QStringLiteral("Mele");
    p.flTConge = -1.1;
    p.flCalSp0 = 3.65;
    p.flCalSp1 = 1.9;
    p.flCalLat = 281.1;
    p.flCalRes = 0.24;
    p.iFlag0 = 1;
    return p;
}

// A freezing room: a 6 h shift, round loads adding up to 90 kWh without the
// water load left from an earlier storage calculation.
StCell freezingRoom(int16 appl)
{
    StCell c = storageRoom();
    c.iAppl = appl;
    c.flTCell = -30;
    c.flTLoad = 10;
    c.flTCoreFin = -18;
    c.flProdDay = 500;
    c.flHours = 6;
    c.flTimeBase = 6;
    c.flCompHours = 0;
    c.flQAirChange = 0;
    c.flQPack = 0;
    c.flQResp = 0;
    c.flQProduct = 28600;
    c.flQWater = 3000;
    c.iShape = shSlab;
    c.iAirFlow = afMultiDir;
    c.aflShapeDim = {50, 200, 100};
    c.flAirVel = 3;
    c.flCondFrozen = 1.5;
    c.flSpecWeight = 1000;
    return c;
}

QStringList texts(const StPrt &rec, std::initializer_list<const char *> labels)
{
    QStringList t;
    for (const char *l : labels)
        t << rec[shell::iPrtNdx(QString::fromLatin1(l))];
    return t;
}

} // namespace

// The storage sheet: ten loads over 24 h (energies, kWh), the water line,
// the total on line 10, the compressor hours and the hourly load (total
// over them, a power, kW).
TEST_F(ColdRoomTest, StorageSheetLoadsAndTotals)
{
    start();
    StCell cell = storageRoom();
    StConsSheetInfo info{true, QStringLiteral("Cartone")};
    StPrt rec;
    vBuildConsSheet(rec, cell, apples(), info);

    EXPECT_DOUBLE_EQ(cell.flQTotal, 110000);
    EXPECT_DOUBLE_EQ(cell.flQHourly, 110000.0 / 16);
    EXPECT_EQ(rec["PRT"], "Cella");
    EXPECT_EQ(texts(rec, {"F000", "F001", "F002", "F003"}), QStringList({"Disperdimenti pareti", "24.00 h", "kWh", "48.000"}));
    const QStringList names = {"Disperdimenti pareti", "Ricambi aria", "Ventilazione", "Raffreddamento prodotto",
                               "Respirazione", "Imballaggi", "Persone", "Illuminazione", "Altro",
                               "Carico giornaliero di acqua", "TOTALE"};
    for (int line = 0; line < names.size(); ++line)
        EXPECT_EQ(rec[QStringLiteral("F%1").arg(line, 2, 10, QLatin1Char('0')) + u'0'], names[line]);
    EXPECT_EQ(texts(rec, {"F090", "F091", "F093"}), QStringList({"Carico giornaliero di acqua", "24.00 h", "3.000"}));
    EXPECT_EQ(texts(rec, {"F100", "F101", "F102", "F103"}), QStringList({"TOTALE", "24.00 h", "kWh", "110.000"}));
    EXPECT_EQ(texts(rec, {"F110", "F111", "F112", "F113"}), QStringList({"Ore funzionamento compressore", "", "h", "16"}));
    EXPECT_EQ(texts(rec, {"F120", "F121", "F122", "F123"}), QStringList({"Carico orario dell' impianto", "", "kW", "6.875"}));

    // Without compressor hours the hourly load is the total; without a
    // water load there is no water line and the total stays on line 10.
    cell.flCompHours = 0;
    cell.flQWater = 0;
    vBuildConsSheet(rec, cell, apples(), info);
    EXPECT_DOUBLE_EQ(cell.flQTotal, 107000);
    EXPECT_DOUBLE_EQ(cell.flQHourly, 107000);
    EXPECT_EQ(texts(rec, {"F090", "F093"}), QStringList({"", ""}));
    EXPECT_EQ(rec["F100"], "TOTALE");
    EXPECT_EQ(rec["F123"], "107.000");
}

// The room, its insulation (ceiling before floor) and the product; the
// storage conditions with the humidity beside the room temperature above
// 0 degC only, the packaging line only while the window shows its fields,
// the water lines only for a product that takes water.
TEST_F(ColdRoomTest, StorageSheetRoomAndConditions)
{
    start();
    StCell cell = storageRoom();
    StPrt rec;
    vBuildConsSheet(rec, cell, apples(), {true, QStringLiteral("Cartone")});
    EXPECT_EQ(texts(rec, {"H000", "H001", "H002", "H003", "H004", "H005"}),
              QStringList({"Lunghezza interna", "m", "5.000", "Volume interno", "m3", "60.000"}));
    EXPECT_EQ(texts(rec, {"H013", "H015", "H023", "H025"}), QStringList({"Posizione Cella", "Interna", "Traffico", "Medio"}));
    EXPECT_EQ(texts(rec, {"H031", "H032", "H033", "H034", "H042", "H043", "H044"}),
              QStringList({"Isolante", "Spessore", "Conduttività", "Temp.estP.", "mm", QString::fromUtf8("Watt/m°C"),
                           QString::fromUtf8("°C")}));
    EXPECT_EQ(texts(rec, {"H050", "H051", "H052", "H053", "H054"}),
              QStringList({"Parete A", "Poliuretano espanso (PUR)", "100", ".022", "30.0"}));
    EXPECT_EQ(texts(rec, {"H090", "H092", "H100", "H102"}), QStringList({"Soffitto", "120", "Pavimento", "80"}));
    EXPECT_EQ(texts(rec, {"H110", "H111"}), QStringList({"5 - Frutta", "Mele"}));
    EXPECT_EQ(texts(rec, {"H130", "H131", "H132"}), QStringList({"Contenuto di acqua", "%", "84"}));
    EXPECT_EQ(rec["H180"], "");

    EXPECT_EQ(texts(rec, {"B000", "B001"}), QStringList({"Cella", "Conservazione del fresco"}));
    EXPECT_EQ(texts(rec, {"B010", "B011", "B012"}),
              QStringList({"Capacità massima con densità 300.00 kg/m3", "kg", "12600.000"}));
    EXPECT_EQ(texts(rec, {"B030", "B032"}), QStringList({"Imballo immesso giornalmente Cartone  -  10 %", "126.000"}));
    EXPECT_EQ(texts(rec, {"B040", "B041", "B042"}),
              QStringList({"Temperatura aria esterna / U.R.", QString::fromUtf8("°C / %"), "32.0 / 50"}));
    EXPECT_EQ(texts(rec, {"B050", "B051", "B052"}),
              QStringList({"Temperatura cella / U.R.", QString::fromUtf8("°C / %"), "2.0 / 90"}));
    EXPECT_EQ(texts(rec, {"B070", "B071", "B072"}), QStringList({"Ore a disposizione per il raffreddamento", "h", "12"}));
    EXPECT_EQ(texts(rec, {"B080", "B081", "B082"}), QStringList({"Numero persone in cella", "", "2"}));
    EXPECT_EQ(texts(rec, {"B090", "B092"}), QStringList({"Ore di permanenza", "1.5"}));
    EXPECT_EQ(texts(rec, {"B110", "B120"}), QStringList({"Carico giornaliero di acqua", "Temperatura introduzione acqua"}));

    cell.flTCell = -20;
    cell.iAppl = apFrozen;
    StPro dry = apples();
    dry.iFlag0 = 0;
    vBuildConsSheet(rec, cell, dry, {false, QStringLiteral("Cartone")});
    EXPECT_EQ(texts(rec, {"B050", "B051", "B052"}), QStringList({"Temperatura cella", QString::fromUtf8("°C"), "-20.0"}));
    EXPECT_EQ(texts(rec, {"B030", "B110", "B120"}), QStringList({"", "", ""}));
}

// The freezing sheet adds nine loads (a water load left in the record from
// an earlier storage calculation is not one of them), the compressor
// hours are the shift, printed as its field shows it (two decimals), and
// its title names freezing or blast chilling.
TEST_F(ColdRoomTest, FreezingSheet)
{
    start();
    for (int16 appl : {apFreezing, apBlast}) {
        SCOPED_TRACE(appl);
        StCell cell = freezingRoom(appl);
        StPrt rec;
        vBuildCongSheet(rec, cell, apples(), appl == apFreezing);
        EXPECT_EQ(rec["PRT"], appl == apFreezing ? "Definizione cella di congelamento" : "Definizione cella di abbattimento");
        EXPECT_DOUBLE_EQ(cell.flQTotal, 90000);
        EXPECT_DOUBLE_EQ(cell.flCompHours, 6);
        EXPECT_DOUBLE_EQ(cell.flQHourly, 15000);
        EXPECT_EQ(texts(rec, {"F000", "F001"}), QStringList({"Disperdimenti pareti", "6.00 h"}));
        EXPECT_EQ(texts(rec, {"F090", "F091", "F092", "F093"}), QStringList({"TOTALE", "", "kWh", "90.000"}));
        EXPECT_EQ(texts(rec, {"F100", "F102", "F103"}), QStringList({"Ore funzionamento compressore", "h", "6.00"}));
        EXPECT_EQ(texts(rec, {"F110", "F112", "F113"}), QStringList({"Carico orario dell' impianto", "kW", "15.000"}));
        EXPECT_EQ(texts(rec, {"F120", "F123"}), QStringList({"", ""}));
        EXPECT_EQ(texts(rec, {"B020", "B022"}), QStringList({"Temperatura aria esterna / U.R.", "32.0 / 50"}));
        EXPECT_EQ(texts(rec, {"B030", "B032", "B050", "B052", "B060", "B062"}),
                  QStringList({"Temperatura cella", "-30.0", "Temperatura finale al centro del prodotto", "-18.0",
                               "Durata del turno", "6.00"}));
    }
}

// The estimate's lines (conductivity, specific weight, shape, air velocity
// and flow) only when the window shows the estimate; each shape with its
// dimensions.
TEST_F(ColdRoomTest, FreezingSheetEstimateLines)
{
    start();
    StCell cell = freezingRoom(apFreezing);
    StPrt rec;
    vBuildCongSheet(rec, cell, apples(), false);
    EXPECT_EQ(texts(rec, {"H180", "H190", "H200", "B070", "B080", "B081"}), QStringList({"", "", "", "", "", ""}));

    struct Case { int16 shape; int16 flow; const char *name; const char *dims; const char *flowName; };
    const Case cases[] = {
        {shSlab, afMultiDir, "Piastra", "50 x 200 x 100", "Pluridirezionale"},
        {shSphere, afOneDir, "Sfera", "50", "Unidirezionale"},
        {shCylinder, afOneDir, "Cilindro", "50 x 200", "Unidirezionale"},
    };
    for (const Case &c : cases) {
        cell.iShape = c.shape;
        cell.iAirFlow = c.flow;
        vBuildCongSheet(rec, cell, apples(), true);
        EXPECT_EQ(texts(rec, {"H180", "H182", "H190", "H192"}),
                  QStringList({"Conducibilità del prodotto congelato", "1.500", "Peso specifico", "1000.00"}));
        EXPECT_EQ(texts(rec, {"H200", "H201", "H202"}), QStringList({c.name, "mm", c.dims}));
        EXPECT_EQ(texts(rec, {"B070", "B071", "B072"}), QStringList({QString::fromUtf8("Velocità aria"), "m/sec", "3.000"}));
        EXPECT_EQ(texts(rec, {"B080", "B081"}), QStringList({"Flusso aria", c.flowName}));
    }
}

// In the imperial system every value is converted by its unit: the volume
// as a volume, not as a length.
TEST_F(ColdRoomTest, SheetInImperialUnits)
{
    start(0, 1);
    StCell cell = storageRoom();
    StPrt rec;
    vBuildConsSheet(rec, cell, apples(), {});
    EXPECT_EQ(texts(rec, {"H001", "H002", "H004", "H005"}), QStringList({"ft", "16.404", "ft3", "2118.880"}));
    EXPECT_EQ(texts(rec, {"B051", "B052"}), QStringList({"°F / %", "35.6 / 90"}));
    EXPECT_EQ(rec["F112"], "h");
}

// Each load line prints the unit of what it prints: the loads and the total
// over the period are energies (kWh; thousands of Btu, 1 kWh = 3600 kJ /
// 1.05505585262 kJ = 3.41214 kBtu), the plant's hourly load is a power (kW;
// kBtu/h), in either language and unit system. Storage: 48 kWh of wall
// losses are 163.783 kBtu, the 110 kWh total 375.336 kBtu and its 6.875 kW
// over 16 h 23.458 kBtu/h; freezing: the 90 kWh total over the 6 h shift is
// 307.093 kBtu, 15 kW 51.182 kBtu/h.
TEST_F(ColdRoomTest, LoadsPrintAsEnergiesTheHourlyLoadAsAPower)
{
    struct Case
    {
        int lang, sys;
        const char *energy, *power;
        const char *wall, *total, *hourly;             // storage
        const char *freezeTotal, *freezeHourly;        // freezing
    };
    const Case cases[] = {
        {0, 0, "kWh", "kW", "48.000", "110.000", "6.875", "90.000", "15.000"},
        {1, 0, "kWh", "kW", "48.000", "110.000", "6.875", "90.000", "15.000"},
        {0, 1, "kBtu", "kBtu/h", "163.783", "375.336", "23.458", "307.093", "51.182"},
        {1, 1, "kBtu", "kBtu/h", "163.783", "375.336", "23.458", "307.093", "51.182"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.lang) + " / " + std::to_string(c.sys));
        start(c.lang, c.sys);
        StCell cell = storageRoom();
        StPrt rec;
        vBuildConsSheet(rec, cell, apples(), {true, QStringLiteral("Cartone")});
        for (int line = 0; line <= 10; ++line)
            EXPECT_EQ(rec[QStringLiteral("F%1").arg(line, 2, 10, QLatin1Char('0')) + u'2'], c.energy) << line;
        EXPECT_EQ(texts(rec, {"F002", "F003", "F102", "F103", "F122", "F123"}),
                  QStringList({c.energy, c.wall, c.energy, c.total, c.power, c.hourly}));

        cell = freezingRoom(apFreezing);
        vBuildCongSheet(rec, cell, apples(), false);
        for (int line = 0; line <= 9; ++line)
            EXPECT_EQ(rec[QStringLiteral("F%1").arg(line, 2, 10, QLatin1Char('0')) + u'2'], c.energy) << line;
        EXPECT_EQ(texts(rec, {"F092", "F093", "F112", "F113"}),
                  QStringList({c.energy, c.freezeTotal, c.power, c.freezeHourly}));
        shell::vCloseConnections();
    }
}
