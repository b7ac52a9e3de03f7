// Rating one brine-cooler or dry-cooler candidate: what the program puts on
// the coil library, in which order, and what it reads back, checked against
// the recording stand-in of the library.
#include "SelectionFixture.h"

#include "platform/RuntimeError.h"
#include "selection/H2OLibrary.h"
#include "selection/H2ORating.h"
#include "support/RecordingCalcoli.h"

namespace {

// Every test rates against the recording library object installed in SetUp. It logs each member
// put on it, in order, into rec.puts. It answers reads from rec.results and counts runs of the
// calculation in rec.calls. rec.result and rec.failOn make it return an error or refuse a value.
class H2ORatingTest : public SelectionTest
{
protected:
    RecordingCalcoli lib;
    RecordingStore &rec = lib.store();
    StOpz scam;

    void SetUp() override
    {
        SelectionTest::SetUp();
        // With the recorder installed, iRateModel puts its inputs on this object rather than
        // creating a library object of its own; TearDown removes it again.
        vSetCalcoli(lib.object());
        // Only the fin option is set, and it comes out as Batt.TypAll "1".
        scam.flCo1 = 1;
        // The read values are picked so results can be checked by hand: dpr 20.25 plus Coll.DPcoll
        // 3.5 gives the kept drop of 23.75, and Portglo 0.5 kg/s over Denl 1000 kg/m³ times 3.6e6
        // gives 1800 l/h. tuscfl, tariausc, DcollExt and Nalim come back as the fluid outlet, the
        // air outlet, the header and the circuits.
        rec.results = {{"resa", 12.5}, {"dpr", 20.25}, {"Coll.DPcoll", 3.5}, {"Refrig.Portglo", 0.5},
                       {"Denl", 1000}, {"Refrig.tuscfl", 9.5}, {"tariausc", 31}, {"volx", 0},
                       {"Coll.DcollExt", 42.4}, {"Batt.Nalim", 7.5}};
    }
    void TearDown() override
    {
        // Clearing the library and the global fluid keeps the recorder, or the user fluid set in
        // UserFluidIsSentWithItsProperties, out of later tests.
        vSetCalcoli(nullptr);
        vResetFluid(gstFluid);
    }

    // A model with variants: 0 header 3 (in "TbCol"), 16 circuits, 2
    // headers; 1 header 99 (not in "TbCol"), 8 circuits, 0 headers; 2 no
    // circuits.
    static StItem model()
    {
        StItem it;
        it.szCod = QStringLiteral("BCC 145-4.5");
        it.iNumTubi = 16;
        it.iNumRang = 4;
        it.flLenPac = 590;
        it.flPasAle = 4.5;
        it.flPorAri = 3800;
        it.iGeomCod = 10;
        it.flFattC1 = 2;
        it.iNumUnit = 1;
        // Header 3 is in the fixture's TbCol at 39.6 mm inside, which is where Coll.Dcoll 0.0396
        // comes from.
        it.iCollet0 = 3, it.iCircui0 = 16, it.iColleN0 = 2;
        it.iCollet1 = 99, it.iCircui1 = 8, it.iColleN1 = 0;
        // Variant 2 has no circuits, so rating it must put nothing on the library.
        it.iCollet2 = 5, it.iCircui2 = 0;
        return it;
    }

    static StSelBrine brine()
    {
        StSelBrine s;
        // Mode 2 gives the outlet temperature; mode 1, used further down, gives the flow instead.
        s.flFluMode = 2;
        s.flTAir = 0;
        s.flUrAir = 85;
        s.flTInFlu = -8;
        s.flTOutFlu = -4;
        // The reserve is sent as Batt.RiservaDiResa; flDpMax 70 reaches the library as Batt.MaxDPR
        // only in out-of-catalogue rating.
        s.flReserve = 5;
        s.flDpMax = 70;
        s.iCodFlu = 2;
        s.flF0 = 3;
        return s;
    }

    // True when the members were put in this order (others may lie between).
    bool inOrder(const std::vector<std::string> &members) const
    {
        // Each search starts just after the previous match, so a member that is put twice still
        // counts once, in the right place. An empty list always counts as in order.
        int at = 0;
        for (const auto &m : members) {
            at = rec.indexOf(m, at);
            if (at < 0)
                return false;
            ++at;
        }
        return true;
    }
};

} // namespace

TEST_F(H2ORatingTest, BrineRatingPutsTheInputsInOrderAndReadsTheResults)
{
    StItem it = model();
    StRateRes res;
    StSelBrine sel = brine();
    // The third argument is the header variant (0 here) and the fourth is the rating kind: 1 is
    // catalogue and 2, used below, is out of catalogue.
    ASSERT_EQ(iRateModel(it, res, 0, 1, sel, scam), 0);
    // Exactly one run of the calculation per rating.
    EXPECT_EQ(rec.calls, 1);
    EXPECT_TRUE(inOrder({"Refrig.gol", "Batt.Nalim", "Batt.Ntubi", "Ncoll", "Batt.nr", "Batt.RiservaDiResa",
                         "Batt.Lpacco", "Batt.pa", "Batt.Tariaingr", "Batt.Urariaingr", "Batt.Mass", "Batt.Portaria",
                         "Batt.TypAll", "Ottim", "Refrig.tingrfl", "poscmbbatacqua", "Refrig.tuscfl",
                         "Refrig.Posrefr", "Coll.Dcoll", "Batt.Seldiacoll", "Batt.ec", "Batt.PatmoAlt",
                         "Batt.Altitudine", "Batt.TubiNoUtil", "Batt.ntsalt", "Batt.Flag1", "Applicazione",
                         "Batt.NalimNts", "Batt.LatoAlim", "Batt.NrReTus", "typeoutput", "TypeErrorOutput",
                         "Lambri", "Calcolo"}));
    // Each value is the last put of its member: circuits and headers from variant 0, tubes, rows,
    // fin pitch, length and air flow from the model, and air and fluid conditions from the brine
    // record.
    const std::map<std::string, std::string> expected{
        {"Refrig.gol", "0"},     {"Batt.Nalim", "16"},      {"Batt.Ntubi", "16"},        {"Ncoll", "2"},
        {"Batt.nr", "4"},        {"Batt.RiservaDiResa", "5"}, {"Batt.Lpacco", "590"},    {"Batt.pa", "4.5"},
        {"Batt.Tariaingr", "0"}, {"Batt.Urariaingr", "85"}, {"Batt.Mass", "0"},          {"Batt.Portaria", "3800"},
        {"Batt.TypAll", "1"},    {"Ottim", "10"},           {"Refrig.tingrfl", "-8"},    {"poscmbbatacqua", "0"},
        {"Refrig.tuscfl", "-4"}, {"Refrig.Posrefr", "3"},   {"Coll.Dcoll", "0.0396"},    {"Batt.Seldiacoll", "1"},
        {"Batt.ec", "0"},        {"Batt.PatmoAlt", "0"},    {"Batt.Altitudine", "0"},    {"Batt.TubiNoUtil", "1"},
        {"Batt.ntsalt", "2"},    {"Batt.Flag1", "1"},       {"Applicazione", "0"},       {"Batt.NalimNts", "0"},
        {"Batt.LatoAlim", "0"},  {"Batt.NrReTus", "0"},     {"typeoutput", "0"},         {"TypeErrorOutput", "0"},
        {"Lambri", "1"}};
    for (const auto &[member, value] : expected)
        EXPECT_EQ(rec.lastPut(member), value) << member;
    // In catalogue rating, the header limit and Tovira are never sent;
    // OutOfCatalogueLetsTheLibraryChoose shows them appear.
    EXPECT_EQ(rec.indexOf("Batt.MaxDPR"), -1);
    EXPECT_EQ(rec.indexOf("Tovira"), -1);

    // Header plus coil pressure drop, capacity, flow in l/h of one unit.
    EXPECT_EQ(res.iOk, kTrue);
    EXPECT_EQ(res.iCollNdx, 0);
    EXPECT_EQ(res.iCollett, 3);
    EXPECT_EQ(res.iCircuit, 16);
    // 23.75 = dpr 20.25 + Coll.DPcoll 3.5.
    EXPECT_DOUBLE_EQ(it.flDtReal, 23.75);
    EXPECT_DOUBLE_EQ(res.flDpTot, 23.75);
    EXPECT_DOUBLE_EQ(it.flResaUn, 12.5);
    EXPECT_DOUBLE_EQ(it.flResaPu, 12.5);
    EXPECT_DOUBLE_EQ(res.flResa, 12.5);
    EXPECT_FLOAT_EQ(it.flPorFlu, 1800); // worked in single precision
    EXPECT_FLOAT_EQ(res.flPorFlu, 1800);
    EXPECT_DOUBLE_EQ(it.flTUsFlu, 9.5);
    // Outlet-temperature mode: the second-point flow goes back to the record.
    EXPECT_DOUBLE_EQ(sel.flPorFlu, 0);
    // In outlet mode, the given outlet temperature stays as it was.
    EXPECT_DOUBLE_EQ(sel.flTOutFlu, -4);
}

TEST_F(H2ORatingTest, FlowModeSendsTheFlowOfOneUnit)
{
    StItem it = model();
    // Three units share the 3000 l/h, so the library is given 1000 l/h for one unit.
    it.iNumUnit = 3;
    StRateRes res;
    StSelBrine sel = brine();
    sel.flFluMode = 1;
    sel.flPorFlu = 3000;
    ASSERT_EQ(iRateModel(it, res, 0, 1, sel, scam), 0);
    EXPECT_EQ(rec.lastPut("poscmbbatacqua"), "1");
    EXPECT_EQ(rec.lastPut("Refrig.PortVolFlu"), "1000");
    EXPECT_TRUE(inOrder({"poscmbbatacqua", "Refrig.PortVolFlu"}));
    // Flow mode sends no outlet temperature; the library's 9.5 is written into sel instead.
    EXPECT_EQ(rec.indexOf("Refrig.tuscfl"), -1);
    // The outlet temperature comes back into the record.
    EXPECT_DOUBLE_EQ(sel.flTOutFlu, 9.5);

    StSelDryCo dry;
    dry.iFluMode = 1;
    dry.flPorFlu = 3000;
    dry.flDpMax = 50;
    StRateRes dres;
    // Clearing the log makes lastPut see only the dry-cooler run; the results stay the same, so
    // 9.5 comes back again.
    rec.puts.clear();
    ASSERT_EQ(iRateModel(it, dres, 0, 1, dry, scam), 0);
    EXPECT_EQ(rec.lastPut("Refrig.PortVolFlu"), "1000");
    EXPECT_DOUBLE_EQ(dry.flTOutFlu, 9.5);
    EXPECT_DOUBLE_EQ(dres.flTUsc, 9.5);
}

TEST_F(H2ORatingTest, HeaderFoundOrLeftToTheLibrary)
{
    StSelBrine sel = brine();
    StItem it = model();
    StRateRes res;
    ASSERT_EQ(iRateModel(it, res, 0, 1, sel, scam), 0);
    EXPECT_EQ(rec.lastPut("Coll.Dcoll"), "0.0396"); // header 3: 39.6 mm inside
    EXPECT_EQ(rec.lastPut("Batt.Seldiacoll"), "1");

    // Header 99 is not in "TbCol": the library chooses; no headers -> 1.
    rec.puts.clear();
    // Variant 1 uses header 99, which is not in TbCol, so Dcoll is 0 and Seldiacoll is 2, leaving
    // the choice of header to the library.
    ASSERT_EQ(iRateModel(it, res, 1, 1, sel, scam), 0);
    EXPECT_EQ(rec.lastPut("Coll.Dcoll"), "0");
    EXPECT_EQ(rec.lastPut("Batt.Seldiacoll"), "2");
    // Ncoll is put twice: first 0 from iColleN1, then 1, so the last value the library holds is
    // one header.
    EXPECT_EQ(rec.puts[std::size_t(rec.indexOf("Ncoll"))].second, "0");
    EXPECT_EQ(rec.lastPut("Ncoll"), "1");
    // The circuits now come from iCircui1.
    EXPECT_EQ(rec.lastPut("Batt.Nalim"), "8");
}

TEST_F(H2ORatingTest, HeaderOf42mmInside)
{
    exec(QStringLiteral("INSERT INTO TbCol (iCodColl, flDiaInt, flDiaEst, szDiaGas) VALUES (77, 42, 45, 'x')"));
    StSelBrine sel = brine();
    StItem it = model();
    it.iCollet0 = 77;
    StRateRes res;
    ASSERT_EQ(iRateModel(it, res, 0, 1, sel, scam), 0);
    // TbCol holds diameters in mm and the library gets metres: 42 becomes 0.042.
    EXPECT_EQ(rec.lastPut("Coll.Dcoll"), "0.042");
    EXPECT_EQ(rec.lastPut("Batt.Seldiacoll"), "1");
}

TEST_F(H2ORatingTest, UserFluidIsSentWithItsProperties)
{
    gstFluid.szNome = QStringLiteral("Olio");
    gstFluid.flDen = 870;
    gstFluid.flCsp = 2000;
    gstFluid.flCond = 0.14;
    gstFluid.flVisc = 30; // mm²/s, held times 1e6
    StSelBrine sel = brine();
    // Fluid code 99 selects the user fluid held in gstFluid.
    sel.iCodFlu = 99;
    StItem it = model();
    StRateRes res;
    for (int pass = 0; pass < 2; ++pass) { // sent again on every rating
        rec.puts.clear();
        ASSERT_EQ(iRateModel(it, res, 0, 1, sel, scam), 0);
        EXPECT_EQ(rec.lastPut("Refrig.Posrefr"), "-01");
        EXPECT_EQ(rec.lastPut("Refrig.tempmin"), "-1000");
        EXPECT_EQ(rec.lastPut("Refrig.tempmax"), "1000");
        EXPECT_EQ(rec.lastPut("Refrig.Nome"), "Olio");
        EXPECT_EQ(rec.lastPut("Denl"), "870");
        EXPECT_EQ(rec.lastPut("cpl"), "2000");
        EXPECT_EQ(rec.lastPut("condl"), "0.14");
        // 30 mm²/s is sent as 3e-05 m²/s.
        EXPECT_EQ(rec.lastPut("Viscl"), "3e-05");
        EXPECT_TRUE(inOrder({"Refrig.Posrefr", "Refrig.tempmin", "Refrig.tempmax", "Refrig.Nome", "Denl", "cpl",
                             "condl", "Viscl"}));
    }
}

TEST_F(H2ORatingTest, VariantWithoutCircuitsTouchesNothing)
{
    // With no library installed, bHaveCalcoli can show that none was created.
    vSetCalcoli(nullptr);
    StSelBrine sel = brine();
    StItem it = model();
    it.flResaUn = 5;
    StRateRes res;
    // A variant without circuits returns 0, but it still zeroes the capacity and leaves res.iOk at
    // 0.
    EXPECT_EQ(iRateModel(it, res, 2, 1, sel, scam), 0);
    EXPECT_FALSE(bHaveCalcoli()); // not even created
    EXPECT_EQ(it.flResaUn, 0);
    EXPECT_EQ(res.iOk, 0);
    EXPECT_EQ(rec.calls, 0);
}

TEST_F(H2ORatingTest, LibraryErrorRejectsTheCandidate)
{
    // The calculation returns 1028; iRateModel passes that code back and zeroes the candidate's
    // capacity and drop.
    rec.result = 1028;
    StSelBrine sel = brine();
    StItem it = model();
    StRateRes res;
    EXPECT_EQ(iRateModel(it, res, 0, 1, sel, scam), 1028);
    EXPECT_EQ(it.flResaUn, 0);
    EXPECT_EQ(it.flDtReal, 0);
    EXPECT_EQ(res.iOk, 0);
}

TEST_F(H2ORatingTest, OutOfCatalogueLetsTheLibraryChoose)
{
    StSelBrine sel = brine();
    StItem it = model();
    StRateRes res;
    ASSERT_EQ(iRateModel(it, res, 0, 2, sel, scam), 0);
    EXPECT_TRUE(inOrder({"Applicazione", "Batt.TubiNoUtil", "Batt.NalimNts", "Batt.Seldiacoll", "Batt.MaxDPR",
                         "Tovira", "Batt.LatoAlim"}));
    EXPECT_EQ(rec.lastPut("Batt.TubiNoUtil"), "2");
    EXPECT_EQ(rec.lastPut("Batt.NalimNts"), "2");
    EXPECT_EQ(rec.lastPut("Batt.Seldiacoll"), "2");
    // Batt.MaxDPR carries sel.flDpMax, which is 70.
    EXPECT_EQ(rec.lastPut("Batt.MaxDPR"), "70");
    EXPECT_EQ(rec.lastPut("Tovira"), "1");
    // Variant 0 takes the library's header, headers and circuits.
    EXPECT_EQ(it.iCollet0, 42);
    EXPECT_EQ(it.iColleN0, 2);
    EXPECT_EQ(it.iCircui0, 8); // 7.5 rounds to even
}

TEST_F(H2ORatingTest, DryCoolerOrderAltitudeAndDistanceFromTheMaximumDrop)
{
    StSelDryCo sel;
    sel.iFluMode = 2;
    sel.flTAir = 32;
    sel.flTInFlu = 45;
    sel.flTOutFlu = 40;
    sel.flDpMax = 50;
    sel.flAltitude = 600;
    sel.iCodFlu = 1;
    sel.flF0 = 1;
    rec.results["dpr"] = 38.5; // 38.5 + 3.5 = 42
    StItem it = model();
    StRateRes res;
    ASSERT_EQ(iRateModel(it, res, 0, 1, sel, scam), 0);
    // A dry cooler puts Ncoll before circuits and tubes, which is the reverse of the brine order.
    EXPECT_TRUE(inOrder({"Refrig.gol", "Ncoll", "Batt.Nalim", "Batt.Ntubi", "Batt.nr"}));
    EXPECT_EQ(rec.lastPut("Batt.Altitudine"), "600");
    EXPECT_EQ(rec.lastPut("Batt.TubiNoUtil"), "0");
    // Batt.ntsalt is sent for brine only, and a dry cooler sends humidity as 0.
    EXPECT_EQ(rec.indexOf("Batt.ntsalt"), -1);
    EXPECT_EQ(rec.lastPut("Batt.Urariaingr"), "0");
    EXPECT_EQ(rec.lastPut("Refrig.Posrefr"), "1");
    EXPECT_DOUBLE_EQ(it.flDtReal, 42);
    // 8 = |flDpMax 50 − 42|.
    EXPECT_DOUBLE_EQ(it.flDeltaP, 8);
    EXPECT_DOUBLE_EQ(res.flDeltaP, 8);
    // 31 is the recorded tariausc.
    EXPECT_DOUBLE_EQ(it.flTArUsc, 31);
    EXPECT_DOUBLE_EQ(it.flDeltaS, 0);
    // Outlet-temperature mode writes nothing back.
    EXPECT_DOUBLE_EQ(sel.flTOutFlu, 40);
    EXPECT_DOUBLE_EQ(res.flTUsc, 0);
}

TEST_F(H2ORatingTest, ReserveIsSentOnlyForAModelWithRows)
{
    StSelBrine sel = brine();
    StItem it = model();
    it.iNumRang = 0;
    StRateRes res;
    ASSERT_EQ(iRateModel(it, res, 0, 1, sel, scam), 0);
    EXPECT_EQ(rec.indexOf("Batt.RiservaDiResa"), -1);
}

// A value the library refuses ends the rating with one run-time error that
// names the member.
TEST_F(H2ORatingTest, RefusedValueRaisesOneRuntimeError)
{
    rec.failOn = "Batt.TypAll";
    StSelBrine sel = brine();
    StItem it = model();
    StRateRes res;
    try {
        iRateModel(it, res, 0, 1, sel, scam);
        FAIL() << "no error";
    } catch (const CRuntimeError &e) {
        EXPECT_EQ(e.number(), kErrLibraryValue);
        EXPECT_TRUE(e.text().contains(QStringLiteral("Batt.TypAll"))) << e.text().toStdString();
    }
    // calls is 0 because the error is raised while putting inputs, before the calculation runs.
    EXPECT_EQ(rec.calls, 0);
}
