#include "LibraryRowsFixture.h"

#include "coillib/model/Failure.h"

using namespace brumo;

namespace {

class TubeTypes : public LibraryRowsFixture
{
protected:
    void SetUp() override
    {
        LibraryRowsFixture::SetUp();
        for (int t = 0; t <= 3; ++t)
            exec("INSERT OR REPLACE INTO tipotubo (TipoTubo, catipo, ntipo, atipo, btipo, cakers, nakers, csaha, nsaha)"
                 " VALUES (" + std::to_string(t) + ", " + std::to_string(t + 1) + ".5, 0.8, 0.023, 0.4, 1, 2, 3, 4)");
        exec("DELETE FROM tipotubo WHERE TipoTubo = 7");
        calc = Calcoli::create();
    }
    RefPtr<Calcoli> calc;
};

} // namespace

TEST_F(TubeTypes, SettingATypeLoadsItsCoefficients)
{
    struct Case { bool customer; double type; uint8_t stored; float catipo; bool refused; } cases[] = {
        {false, 0, 0, 1.5f, false},
        {false, 2, 2, 3.5f, false},
        {false, 1, 2, 3.5f, true},    // only a customer calculation takes types 1 and 3
        {false, 3, 2, 3.5f, true},
        {true, 1, 1, 2.5f, false},
        {true, 3, 3, 4.5f, false},
    };
    RefPtr<_clTubi> tube = calc->Tubi();
    for (const auto &c : cases) {
        messages.clear();
        calc->set_vf1(c.customer);
        tube->set_TipoTubo(c.type);
        EXPECT_EQ(tube->TipoTubo(), c.stored) << c.type;
        EXPECT_FLOAT_EQ(tube->catipo(), c.catipo) << c.type;
        EXPECT_FLOAT_EQ(tube->nsaha(), 4.0f);
        if (c.refused) {
            ASSERT_EQ(messages.size(), 1u) << c.type;
            EXPECT_EQ(messages[0].text, "The inserted value can be 0 or 2");
            EXPECT_EQ(messages[0].title, "Error insert value");
        } else {
            EXPECT_TRUE(messages.empty()) << c.type;
        }
    }
}

// A type of the set whose row is missing from the library's database fails
// as it loads; a type outside the set is kept as set, without a fault, for
// the rating to refuse.
TEST_F(TubeTypes, ATypeWithoutARowFailsAfterStoringIt)
{
    calc->set_vf1(true);
    exec("DELETE FROM tipotubo WHERE TipoTubo = 2");
    EXPECT_EQ(errorOf([&] { calc->Tubi()->set_TipoTubo(2); }), errNoCurrentRow);
    EXPECT_EQ(calc->Tubi()->TipoTubo(), 2);
}

TEST_F(TubeTypes, ATypeOutsideTheSetIsKeptWithoutAFault)
{
    calc->set_vf1(true);
    RefPtr<_clTubi> tube = calc->Tubi();
    tube->set_TipoTubo(1);
    for (double type : {4.0, 7.0, 255.0}) {
        EXPECT_EQ(errorOf([&] { tube->set_TipoTubo(type); }), 0) << type;
        EXPECT_EQ(tube->TipoTubo(), uint8_t(type));
        EXPECT_FLOAT_EQ(tube->catipo(), 2.5f) << "the coefficients of type 1 stay";
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(TubeTypes, DiameterOverTheFinCollars)
{
    RefPtr<_clTubi> tube = calc->Tubi();
    EXPECT_FLOAT_EQ(tube->calc_dtc(0.0f, 0.00882f, 0.00035f, 0.00012f), 0.00952f);            // bare tube
    EXPECT_FLOAT_EQ(tube->calc_dtc(0.0021f, 0.00882f, 0.00035f, 0.00012f), 0.00976f);         // with collars
}
