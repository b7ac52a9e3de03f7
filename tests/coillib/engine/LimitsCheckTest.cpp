// The limits check of a coil against its fin geometry.
#include "coillib/LibraryFixture.h"
#include "coillib/engine/LimitsCheck.h"

#include <functional>

using namespace brumo;
using namespace brumo::engine;

namespace {

// A geometry with the limits 4..40 tubes, 300..2500 mm, 2..12 rows and the
// pitches 2..6 mm in aluminium, 2.5..8 mm in copper, none in the two others;
// a coil inside all of them.
limits::Input inside()
{
    limits::Input in;
    in.Geometria = "1022";
    in.Flag1 = 1;
    in.Ntubi = 20;
    in.Palt = 0.025f;
    in.Lpacco = 1.0f;
    in.NrReTus = 0;
    in.nr = 4;
    in.pa = 0.003f;
    in.Matale = "A";
    in.maxtubi = 40;
    in.mintubi = 4;
    in.maxlp = 2500;
    in.minlp = 300;
    in.maxranghi = 12;
    in.minranghi = 2;
    in.maxpassoal[0] = 6.0f;
    in.minpassoal[0] = 2.0f;
    in.maxpassoal[1] = 8.0f;
    in.minpassoal[1] = 2.5f;
    return in;
}

} // namespace

TEST(LimitsCheck, EveryBoundWithTheValueItShows)
{
    struct Case { const char *what; std::function<void(limits::Input &)> change; int id; const char *value; } cases[] = {
        {"inside", [](limits::Input &) {}, 0, ""},
        {"no geometry", [](limits::Input &in) { in.Geometria = ""; in.Ntubi = 1000; in.pa = 1; }, 0, ""},
        // tubes given: strict comparisons, the limit with the place of its sign
        {"tubes at the maximum", [](limits::Input &in) { in.Ntubi = 40; }, 0, ""},
        {"tubes above", [](limits::Input &in) { in.Ntubi = 41; }, 1030, " 40"},
        {"tubes at the minimum", [](limits::Input &in) { in.Ntubi = 4; }, 0, ""},
        {"tubes below", [](limits::Input &in) { in.Ntubi = 3; }, 1031, " 4"},
        // tubes from the height: the height limit in mm, Int((Palt x 10000 + 0.5) x tubes / 10)
        {"height above", [](limits::Input &in) { in.Flag1 = 0; in.Ntubi = 41; }, 1032, " 1002"},
        {"height below", [](limits::Input &in) { in.Flag1 = 0; in.Ntubi = 3; }, 1033, " 100"},
        {"no tube check", [](limits::Input &in) { in.Flag1 = 2; in.Ntubi = 1000; }, 0, ""},
        // finned length: the digits alone
        {"length at the maximum", [](limits::Input &in) { in.Lpacco = 2.5f; }, 0, ""},
        {"length above", [](limits::Input &in) { in.Lpacco = 2.501f; }, 1034, "2500"},
        {"length at the minimum", [](limits::Input &in) { in.Lpacco = 0.3f; }, 0, ""},
        {"length below", [](limits::Input &in) { in.Lpacco = 0.299f; }, 1035, "300"},
        // rows, only when given
        {"rows above", [](limits::Input &in) { in.nr = 13; }, 1036, "12"},
        {"rows below", [](limits::Input &in) { in.nr = 1; }, 1037, "2"},
        {"rows from the duty", [](limits::Input &in) { in.NrReTus = 1; in.nr = 50; }, 0, ""},
        // fin pitch of the fin material
        {"steel fins", [](limits::Input &in) { in.Matale = "S"; }, 1038, ""},
        {"no range for this material", [](limits::Input &in) { in.Matale = "H"; }, 1038, ""},
        {"only one bound", [](limits::Input &in) { in.minpassoal[0] = 0; }, 1038, ""},
        {"copper range", [](limits::Input &in) { in.Matale = "C"; in.pa = 0.0075f; }, 0, ""},
        {"pitch at the maximum", [](limits::Input &in) { in.pa = 0.006f; }, 0, ""},
        {"pitch above", [](limits::Input &in) { in.pa = 0.0061f; }, 1039, " 6"},
        {"pitch a little below the minimum", [](limits::Input &in) { in.pa = 0.001995f; }, 0, ""},
        {"pitch below", [](limits::Input &in) { in.pa = 0.00198f; }, 1040, " 2"},
        {"copper pitch below", [](limits::Input &in) { in.Matale = "C"; in.pa = 0.0024f; }, 1040, " 2.5"},
        // several at once: the first in the order of the checks
        {"tubes and length and pitch", [](limits::Input &in) { in.Ntubi = 41; in.Lpacco = 3; in.pa = 1; }, 1030, " 40"},
        {"length and rows", [](limits::Input &in) { in.Lpacco = 3; in.nr = 13; }, 1034, "2500"},
    };
    for (const auto &c : cases) {
        limits::Input in = inside();
        c.change(in);
        const limits::Output out = limits::check(in);
        EXPECT_EQ(out.id, c.id) << c.what;
        EXPECT_EQ(out.value, c.value) << c.what;
    }
}

using LimitsMessages = LibraryFixture;

TEST_F(LimitsMessages, TheMessageIsTheTextFollowedByTheLimit)
{
    RefPtr<Calcoli> c = Calcoli::create();
    c->set_TypeErrorOutput(1);
    c->Batt()->set_TipoBatt("W");
    ASSERT_EQ(c->Aletta()->CaricaGeometria("05", "W", false), 0);   // 1022: 4..96 tubes, 200..5000 mm, 1..12 rows
    c->Aletta()->set_Matale("A");
    auto b = c->Batt();
    b->set_Flag1(0);
    b->set_Ntubi(97);
    b->set_Lpacco(1000);
    b->set_nr(4);
    b->set_pa(2.5);
    auto common = c->CalcComuni();

    EXPECT_EQ(ControlloLimiti(*c), 1032);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, common->InsertErrors(1032) + " 2404");   // 96 tubes of 25 mm
    EXPECT_EQ(messages[0].title, "Error");
    EXPECT_EQ(messages[0].type, 16);

    b->set_Ntubi(24);
    b->set_Lpacco(5001);
    EXPECT_EQ(ControlloLimiti(*c), 1034);
    EXPECT_EQ(messages.back().text, common->InsertErrors(1034) + "5000");

    b->set_Lpacco(1000);
    c->Aletta()->set_Matale("S");
    EXPECT_EQ(ControlloLimiti(*c), 1038);
    EXPECT_EQ(messages.back().text, common->InsertErrors(1038));

    c->Aletta()->set_Matale("A");
    EXPECT_EQ(ControlloLimiti(*c), 0);

    messages.clear();
    c->set_TypeErrorOutput(0);
    b->set_nr(13);
    EXPECT_EQ(ControlloLimiti(*c), 1036);
    EXPECT_TRUE(messages.empty());
}
