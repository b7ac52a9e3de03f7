// The coil designation, field by field, from the properties that describe
// the coil.
#include "RatedCoilFixture.h"

#include <functional>

using namespace brumo;

namespace {

// The coil of the designation's own example: tube code 12, row-pitch code
// 32, aluminium, 24 tubes, 4 rows, 1200 mm, 2.5 mm pitch, water, one header
// and 8 circuits.
void exampleCoil(Calcoli &c)
{
    // Every field the designation reads is set here, so each case starts from the same coil. In
    // "1232A2404120025WXX08" the fields appear in this order: the codes 12 and 32, material A, 24
    // tubes, 4 rows, 1200 mm, a 2.5 mm pitch written as 25 tenths, type W and 8 circuits on one
    // header.
    auto al = c.Aletta();
    al->set_dit_st("12");
    al->set_ptr_st("32");
    al->set_Geometria("1232");
    al->set_TipoAletta("1232c");
    al->set_Matale("A");
    al->set_Ptr(0.032);
    c.Tubi()->set_Dit(0.0114);
    auto b = c.Batt();
    b->set_Ntubi(24);
    b->set_nr(4);
    b->set_Lpacco(1200);
    b->set_pa(2.5);
    b->set_TipoBatt("W");
    b->set_Nalim(8);
    // These are reset because differentiated sets them; without the reset, one differentiated case
    // would carry its zones into every later case.
    b->set_PaDiff(0);
    b->set_NumPassiDifferenziati(0);
    c.set_Ncoll(1);
}

// Differentiated fin pitches: `zones` zones (of the three the coil holds:
// 21, 25 and 30 tenths of a millimetre, `tubes` tubes each).
void differentiated(Calcoli &c, int zones, float tubes)
{
    auto b = c.Batt();
    // With PaDiff 1, the pitches in tenths appear in the designation's second bracket and the tube
    // counts, two digits each, in the first. Three zones of 8 tubes give
    // 24(08/08/08)1200(21/25/30). Zones beyond three repeat nothing, and zone counts below three
    // leave empty slots.
    b->set_PaDiff(1);
    b->set_NumPassiDifferenziati(zones);
    b->set_PassoAlette1(21);
    b->set_PassoAlette2(25);
    b->set_PassoAlette3(30);
    b->set_PassoNumTubiAlt1(tubes);
    b->set_PassoNumTubiAlt2(tubes);
    b->set_PassoNumTubiAlt3(tubes);
}

// One designation case: a label for failure messages, a change applied on top of the example coil,
// and the text both designation methods must give.
struct Case
{
    const char *what;
    std::function<void(Calcoli &)> change;
    const char *expected;
};

} // namespace

using Designation = RatedCoilFixture;

TEST_F(Designation, FieldsFollowTheCoil)
{
    // The expected texts show how the fields are built. The length takes four digits and keeps its
    // decimals (50 gives 0050, 7.5 gives 0007.5). The pitch is multiplied by ten (0.5 gives 5, 12
    // gives 120). Tube counts beyond 52 on 1332c, or beyond 96 on 1022c, are split into near
    // halves (53 gives 26+27). Circuits are shared among headers with the remainder on the last
    // (11 on three headers gives 3+3+5). Rows equal to 1.0000001 do not count as one row.
    const Case cases[] = {
        {"the example", [](Calcoli &) {}, "1232A2404120025WXX08"},
        {"1022 with one row: row pitch 25",
         [](Calcoli &c) { c.Aletta()->set_Geometria("1022"); c.Batt()->set_nr(1); }, "1225A2401120025WXX08"},
        {"1022 with two rows: its own row-pitch code",
         [](Calcoli &c) { c.Aletta()->set_Geometria("1022"); c.Batt()->set_nr(2); }, "1232A2402120025WXX08"},
        {"1022, rows close to 1 but not 1",
         [](Calcoli &c) { c.Aletta()->set_Geometria("1022"); c.Batt()->set_nr(1.0000001); }, "1232A2401120025WXX08"},
        {"1332c, 52 tubes", [](Calcoli &c) { c.Aletta()->set_TipoAletta("1332c"); c.Batt()->set_Ntubi(52); },
         "1232A5204120025WXX08"},
        {"1332c, 53 tubes split", [](Calcoli &c) { c.Aletta()->set_TipoAletta("1332c"); c.Batt()->set_Ntubi(53); },
         "1232A(26+27)04120025WXX08"},
        {"1332c, 56 tubes in halves",
         [](Calcoli &c) { c.Aletta()->set_TipoAletta("1332c"); c.Batt()->set_Ntubi(56); }, "1232A(28+28)04120025WXX08"},
        {"1022c, 96 tubes", [](Calcoli &c) { c.Aletta()->set_TipoAletta("1022c"); c.Batt()->set_Ntubi(96); },
         "1232A9604120025WXX08"},
        {"1022c, 97 tubes split", [](Calcoli &c) { c.Aletta()->set_TipoAletta("1022c"); c.Batt()->set_Ntubi(97); },
         "1232A(48+49)04120025WXX08"},
        {"7 tubes in two digits", [](Calcoli &c) { c.Batt()->set_Ntubi(7); }, "1232A0704120025WXX08"},
        {"112 tubes", [](Calcoli &c) { c.Batt()->set_Ntubi(112); }, "1232A11204120025WXX08"},
        {"50 mm long", [](Calcoli &c) { c.Batt()->set_Lpacco(50); }, "1232A2404005025WXX08"},
        {"850 mm long", [](Calcoli &c) { c.Batt()->set_Lpacco(850); }, "1232A2404085025WXX08"},
        {"7.5 mm long", [](Calcoli &c) { c.Batt()->set_Lpacco(7.5); }, "1232A24040007.525WXX08"},
        {"2.1 mm pitch", [](Calcoli &c) { c.Batt()->set_pa(2.1); }, "1232A2404120021WXX08"},
        {"12 mm pitch", [](Calcoli &c) { c.Batt()->set_pa(12); }, "1232A24041200120WXX08"},
        {"0.5 mm pitch", [](Calcoli &c) { c.Batt()->set_pa(0.5); }, "1232A240412005WXX08"},
        {"bare tubes", [](Calcoli &c) { c.Batt()->set_pa(0); }, "1232X24041200XXWXX08"},
        {"evaporator", [](Calcoli &c) { c.Batt()->set_TipoBatt("E"); }, "1232A2404120025EXX08"},
        {"two headers, even", [](Calcoli &c) { c.set_Ncoll(2); }, "1232A2404120025WXX(4+4)"},
        {"two headers, 11 circuits", [](Calcoli &c) { c.set_Ncoll(2); c.Batt()->set_Nalim(11); },
         "1232A2404120025WXX(5+6)"},
        {"three headers, 12 circuits", [](Calcoli &c) { c.set_Ncoll(3); c.Batt()->set_Nalim(12); },
         "1232A2404120025WXX(4+4+4)"},
        {"three headers, 11 circuits", [](Calcoli &c) { c.set_Ncoll(3); c.Batt()->set_Nalim(11); },
         "1232A2404120025WXX(3+3+5)"},
        {"four headers", [](Calcoli &c) { c.set_Ncoll(4); }, "1232A2404120025WXX(BOO)"},
        {"no headers", [](Calcoli &c) { c.set_Ncoll(0); }, "1232A2404120025WXX(BOO)"},
        {"24 circuits", [](Calcoli &c) { c.Batt()->set_Nalim(24); }, "1232A2404120025WXX24"},
        {"differentiated pitches, three zones", [](Calcoli &c) { differentiated(c, 3, 8); },
         "1232A24(08/08/08)1200(21/25/30)WXX08"},
        {"differentiated pitches, two zones", [](Calcoli &c) { differentiated(c, 2, 12); },
         "1232A24(12/12/)1200(21/25/)WXX08"},
        {"differentiated pitches, no zones", [](Calcoli &c) { differentiated(c, 0, 0); }, "1232A24()1200()WXX08"},
        {"differentiated pitches, more zones than three", [](Calcoli &c) { differentiated(c, 5, 8); },
         "1232A24(08/08/08)1200(21/25/30)WXX08"},
        {"differentiated pitches on bare tubes",
         [](Calcoli &c) {
             // A zero pitch wins over differentiated pitches: the material becomes X, the pitch
             // becomes XX, and both brackets stay empty because no zones were set.
             c.Batt()->set_PaDiff(1);
             c.Batt()->set_pa(0);
         },
         "1232X24()1200XXWXX08"},
        {"all dimensions 0",
         [](Calcoli &c) {
             // With every dimension at zero, each of its fields collapses into X characters, while
             // the type W and the circuits 08 are still written.
             c.Tubi()->set_Dit(0);
             c.Aletta()->set_Ptr(0);
             auto b = c.Batt();
             b->set_Ntubi(0);
             b->set_nr(0);
             b->set_Lpacco(0);
             b->set_pa(0);
         },
         "XXXXXXXXXXXXXXXWXX08"},
        {"no geometry loaded: empty codes stay empty",
         [](Calcoli &c) {
             // Empty codes add nothing, so the designation starts directly with the material
             // letter.
             c.Aletta()->set_dit_st("");
             c.Aletta()->set_ptr_st("");
         },
         "A2404120025WXX08"},
    };
    // The coil is rebuilt before each change, so a case differs from the example only by its own
    // change. CalcComuni's siglaalCom must agree with siglaal on every case.
    for (const Case &k : cases) {
        exampleCoil(*calc);
        k.change(*calc);
        EXPECT_EQ(calc->siglaal(), k.expected) << k.what;
        EXPECT_EQ(calc->CalcComuni()->siglaalCom(), k.expected) << k.what;
    }
}

TEST_F(Designation, AnOverflowingPitchReachesTheCaller)
{
    exampleCoil(*calc);
    // 40000 tenths does not fit the Integer the pitch is turned into. siglaal raises errOverflow
    // instead of writing a wrapped number, and expectError checks that the error reaches the
    // caller.
    calc->Batt()->set_pa(4000);   // 40000 tenths of a millimetre
    expectError([&] { calc->siglaal(); }, errOverflow, "pitch beyond an Integer");
}
