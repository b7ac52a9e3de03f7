// Properties of Calcoli and its parts: storage generated from the member
// tables, the setters that do more than store, and checked stores.
#include "LibraryFixture.h"

#include <cmath>
#include <limits>

using namespace brumo;

using Properties = LibraryFixture;

TEST_F(Properties, EveryPlainPropertyStartsEmptyAndKeepsWhatIsStored)
{
    RefPtr<Calcoli> c = Calcoli::create();
    // For each plain property: the value at creation, then a stored value
    // read back (a number that needs its type's whole range checks too).
    auto check = [&](const char *cls, const char *name, auto initial, auto set, auto get, auto value) {
        EXPECT_EQ(initial, decltype(initial){}) << cls << "." << name << " at creation";
        set(value);
        EXPECT_EQ(get(), value) << cls << "." << name;
    };
#define BRUMO_PRIVATE(T, name)
#define BRUMO_PART(cls, name)
#define BRUMO_PROPERTY_HANDWRITTEN(T, name)
#define VALUE_Single 2.5f
#define VALUE_Byte uint8_t(200)
#define VALUE_Integer int16_t(-12345)
#define VALUE_Long int32_t(-1234567)
#define VALUE_Boolean true
#define VALUE_String std::string("text é")
#define BRUMO_PROPERTY(T, name) \
    check(CLS, #name, OBJ->name(), [&](auto v) { OBJ->set_##name(v); }, [&] { return OBJ->name(); }, VALUE_##T);

#define CLS "clBatteria"
#define OBJ c->Batt()
    c->set_Batt(nullptr);   // a fresh coil: TipoBatt empty as well
#include "coillib/interface/clBatteria.def"
#undef CLS
#undef OBJ
#define CLS "clCollettori"
#define OBJ c->Coll()
#include "coillib/interface/clCollettori.def"
#undef CLS
#undef OBJ
#define CLS "clAletta"
#define OBJ c->Aletta()
#include "coillib/interface/clAletta.def"
#undef CLS
#undef OBJ
#define CLS "clTubi"
#define OBJ c->Tubi()
#include "coillib/interface/clTubi.def"
#undef CLS
#undef OBJ
#define CLS "clRefrigeranti"
#define OBJ c->Refrig()
#include "coillib/interface/clRefrigeranti.def"
#undef CLS
#undef OBJ
#define CLS "clVentilatori"
#define OBJ c->Vent()
#include "coillib/interface/clVentilatori.def"
#undef CLS
#undef OBJ
    // Calcoli itself: a second object, so nothing above has touched it.
    c = Calcoli::create();
    c->set_Batt(nullptr);
#define CLS "Calcoli"
#define OBJ c
#include "coillib/interface/Calcoli.def"
#undef CLS
#undef OBJ
#undef BRUMO_PROPERTY
#undef BRUMO_PROPERTY_HANDWRITTEN
#undef BRUMO_PRIVATE
#undef BRUMO_PART
}

// The member tables mark these three "[set mm, read m]" (MemberTablesTest).
TEST_F(Properties, CoilLengthsAreSetInMillimetresAndHeldInMetres)
{
    RefPtr<Calcoli> c = Calcoli::create();
    auto batt = c->Batt();
    batt->set_pa(2.1);
    batt->set_Lpacco(1200);
    batt->set_Alt1Pacco(625);
    EXPECT_FLOAT_EQ(batt->pa(), 0.0021f);
    EXPECT_FLOAT_EQ(batt->Lpacco(), 1.2f);
    EXPECT_FLOAT_EQ(batt->Alt1Pacco(), 0.625f);
}

TEST_F(Properties, AltitudeSetsTheAtmosphericPressureUnlessItIsGiven)
{
    RefPtr<Calcoli> c = Calcoli::create();
    auto batt = c->Batt();
    EXPECT_FLOAT_EQ(batt->pressatm(0), 101.325f);

    struct Case { int patmoAlt; double altitude; float expected; } cases[] = {
        {0, 0, 101.325f},
        {0, 1000, 89.9802f},    // 101.325 (1 - 1.164149e-4 z + 4.450828e-9 z^2)
        {0, 2000, 79.5374f},
        {0, 9000, 31.6927f},    // the highest altitude the formula serves
        {0, -3000, 140.771f},   // the lowest
        {1, 1000, 55.5f},       // given by the caller: left as it is
        // Beyond the formula's range the pressure is left, and the rating
        // refuses the altitude: past its lowest point at 13,078 m the
        // formula rises again, and 1e30 m would overflow a Single.
        {0, 9001, 55.5f},
        {0, 65536, 55.5f},
        {0, -3001, 55.5f},
        {0, 1e30, 55.5f},
    };
    for (const auto &k : cases) {
        batt->set_Patm(55.5);
        batt->set_PatmoAlt(k.patmoAlt);
        batt->set_Altitudine(k.altitude);
        EXPECT_NEAR(batt->Patm(), k.expected, 0.0005) << k.patmoAlt << " " << k.altitude;
        EXPECT_FLOAT_EQ(batt->Altitudine(), float(k.altitude));
    }
}

TEST_F(Properties, FlowArrangementRefusesValuesAboveTwoWithItsMessage)
{
    RefPtr<Calcoli> c = Calcoli::create();
    auto batt = c->Batt();
    batt->set_ec(2);
    EXPECT_EQ(batt->ec(), 2);
    EXPECT_TRUE(messages.empty());

    c->set_TypeErrorOutput(0);   // the message shows whatever this holds
    batt->set_ec(3);
    EXPECT_EQ(batt->ec(), 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Value out of range max value is 2");
    EXPECT_EQ(messages[0].title, "Error configuration of exchange");
    EXPECT_EQ(messages[0].type, msgCritical);
}

TEST_F(Properties, UnusedTubeModesZeroAndTwoClearTheUnusedTubes)
{
    RefPtr<Calcoli> c = Calcoli::create();
    auto batt = c->Batt();
    for (int mode : {0, 1, 2}) {
        batt->set_ntsalt(6);
        batt->set_TubiNoUtil(mode);
        EXPECT_EQ(batt->ntsalt(), mode == 1 ? 6.0f : 0.0f) << mode;
    }
}

TEST_F(Properties, FlowMarkersExcludeEachOther)
{
    RefPtr<Calcoli> c = Calcoli::create();
    auto b = c->Batt();
    b->set_ConfigControCorrente(1);
    b->set_ConfigFlussiIncrociati(1);
    EXPECT_EQ(b->ConfigControCorrente(), 0.0f);
    b->set_ConfigEquicorrente(1);
    EXPECT_EQ(b->ConfigFlussiIncrociati(), 0.0f);
    EXPECT_EQ(b->ConfigEquicorrente(), 1.0f);
    b->set_ConfigControCorrente(1);
    EXPECT_EQ(b->ConfigEquicorrente(), 0.0f);
    EXPECT_EQ(b->ConfigControCorrente(), 1.0f);
}

TEST_F(Properties, ApplicationSetsItsDependentValues)
{
    RefPtr<Calcoli> c = Calcoli::create();
    struct Case { int application; int ec; int d28; int d29; float normal; } cases[] = {
        {2, 0, 1, 0, 1.225f},   // air handling unit
        {0, 0, 0, 0, 0.0f},     // back to generic: the fixed density goes
        {1, 2, 0, 1, 0.0f},     // fan coil: cross-flow
        {2, 0, 1, 0, 1.225f},
    };
    for (const auto &k : cases) {
        c->set_Applicazione(k.application);
        EXPECT_EQ(c->Applicazione(), k.application);
        EXPECT_EQ(c->Batt()->ec(), k.ec) << k.application;
        EXPECT_EQ(c->d28(), k.d28) << k.application;
        EXPECT_EQ(c->d29(), k.d29) << k.application;
        EXPECT_FLOAT_EQ(c->Batt()->Normal(), k.normal) << k.application;
    }
    EXPECT_TRUE(messages.empty());

    c->set_Applicazione(3);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Value out of range Max Value is 2");
    EXPECT_EQ(messages[0].title, "Error Application");
    EXPECT_EQ(messages[0].type, msgCritical);
    EXPECT_EQ(c->Applicazione(), 2);
    EXPECT_EQ(c->d28(), 1);
    EXPECT_EQ(c->Batt()->ec(), 0);
    EXPECT_FLOAT_EQ(c->Batt()->Normal(), 1.225f);
}

TEST_F(Properties, KeysOfOneCharacterGetALeadingZero)
{
    RefPtr<Calcoli> c = Calcoli::create();
    struct Case { std::string in, out; } cases[] = {
        {"7", "07"}, {"12", "12"}, {"A", "0A"}, {"", ""}, {"5 ", "5 "}, {" 5", " 5"}, {"-01", "-01"},
        {"\xC3\xA9", "0\xC3\xA9"},   // one character of two bytes
    };
    for (const auto &k : cases) {
        c->set_Ottim(k.in);
        EXPECT_EQ(c->Ottim(), k.out) << "Ottim " << k.in;
        c->set_Ottim2(k.in);
        EXPECT_EQ(c->Ottim2(), k.out) << "Ottim2 " << k.in;
        c->Refrig()->set_Posrefr(k.in);
        EXPECT_EQ(c->Refrig()->Posrefr(), k.out) << "Posrefr " << k.in;
    }
}

TEST_F(Properties, StoresThatDoNotFitRaiseTheLibraryErrorAndKeepTheOldValue)
{
    RefPtr<Calcoli> c = Calcoli::create();
    c->set_resa(12.5);
    c->Batt()->set_Mass(2);
    c->set_d28(1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { const char *what; std::function<void()> call; int number; } cases[] = {
        {"Single overflow", [&] { c->set_resa(1e39); }, errOverflow},
        {"infinite Single", [&] { c->set_resa(std::numeric_limits<double>::infinity()); }, errOverflow},
        {"NaN Single", [&] { c->set_resa(nan); }, errInvalidCall},
        {"division by zero into a Single", [&] { c->set_resa(divide(1.0, c->af())); }, errDivByZero},
        {"Byte past 255", [&] { c->Batt()->set_Mass(255.5); }, errOverflow},
        {"negative Byte", [&] { c->Batt()->set_Mass(-1); }, errOverflow},
        {"Integer past 32767", [&] { c->set_d28(32768); }, errOverflow},
        {"Byte through a validating setter", [&] { c->set_Applicazione(256); }, errOverflow},
        {"mm length overflow", [&] { c->Batt()->set_Lpacco(1e42); }, errOverflow},
    };
    for (const auto &k : cases)
        EXPECT_EQ(errorOf(k.call), k.number) << k.what;
    EXPECT_FLOAT_EQ(c->resa(), 12.5f);
    EXPECT_EQ(c->Batt()->Mass(), 2);
    EXPECT_EQ(c->d28(), 1);
    // Whole numbers round halves to even.
    c->Batt()->set_Mass(2.5);
    EXPECT_EQ(c->Batt()->Mass(), 2);
    c->set_d28(-3.5);
    EXPECT_EQ(c->d28(), -4);
}
