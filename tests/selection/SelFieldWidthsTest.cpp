// The selection windows' fields hold every value their checks accept,
// typed key by key in either unit system, and show it whole; a value above
// a field's range is typed whole and gets the field's range message.
#include "AeroeWindowFixture.h"

#include "platform/RegionalSettings.h"
#include "selection/FrmSelBrine.h"
#include "selection/FrmSelConde.h"
#include "selection/FrmSelDryCo.h"
#include "support/LayoutCheck.h"
#include "support/Screenshot.h"

#include <functional>
#include <vector>

using F = FrmSelAeroe;

// Capacity without an upper bound (17060 kBtu/h is 5000 kW), the room
// temperature within -35..18 degC (-31..64.4 degF).
TEST_F(AeroeWindowTest, FieldsHoldEveryAcceptedValue)
{
    struct Case { int sys; int field; const char *typed; const char *range; };
    const Case cases[] = {
        {0, F::txtCapacity, "17060", nullptr},
        {0, F::txtCapacity, "999999.999", nullptr},
        {1, F::txtCapacity, "17060", nullptr},
        {1, F::txtCapacity, "3412141.635", nullptr},
        {0, F::txtTCell, "-35", nullptr},
        {0, F::txtTCell, "180", "-35 <= %1 <= 18"},
        {1, F::txtTCell, "64.4", nullptr},
        {1, F::txtTCell, "-31", nullptr},
        {1, F::txtTCell, "644", "-31 °F <= %1 <= 64.4 °F"},
    };
    for (const char *sys : {"0", "1"}) {
        open("0", sys);
        for (const Case &c : cases) {
            if (c.sys != sys[0] - '0')
                continue;
            SCOPED_TRACE(std::string(sys) + " / " + c.typed);
            vType(txt(c.field), QString::fromUtf8(c.typed));
            EXPECT_EQ(txt(c.field)->text(), QString::fromUtf8(c.typed));
            sink.clear();
            EXPECT_EQ(frm->iChkField(c.field), c.range != nullptr);
            if (c.range)
                EXPECT_EQ(sink.texts(), QStringList(QString::fromUtf8(c.range).arg(frm->Lbl(c.field)->text())));
            else
                EXPECT_EQ(sink.texts(), QStringList());
        }
        frm.reset();
        shell::vCloseConnections();
    }
}

namespace {

// The widest text a field shows: a value its check accepts with every
// integer digit the field takes and its unit's decimals (a minus where it
// takes a negative), typed key by key and left with Tab after what the
// window needs first (a mode, an option); as typed, it is the field's
// display form. A mask without decimals takes as many digits as the
// field's length. Null: not typed in that unit system.
template <typename W>
struct Widest
{
    int field;
    const char *metric, *imperial;
    std::function<void(W &)> before{};
};

template <typename W>
class WidestValues : public SelWindowTest<W>
{
protected:
    // In Italian with metric units and "," and in English with imperial
    // units and ".": each value passes its field's check, and no text of a
    // shown field is cut, nor the layout broken, once it is typed.
    void expectWidestWhole(const std::vector<Widest<W>> &rows, const char *shot = nullptr)
    {
        for (const bool imperial : {false, true}) {
            SCOPED_TRACE(imperial);
            ScopedRegionalSettings symbol(QString::fromLatin1(imperial ? "." : ","),
                                          QString::fromLatin1(imperial ? "," : "."));
            this->open(imperial ? "1" : "0", imperial ? "1" : "0");
            W &frm = *this->frm;
            QStringList faults;
            for (const Widest<W> &w : rows) {
                const char *text = imperial ? w.imperial : w.metric;
                if (!text)
                    continue;
                SCOPED_TRACE(text);
                if (w.before)
                    w.before(frm);
                vTypeAndLeave(frm.Txt(w.field), QString::fromUtf8(text));
                EXPECT_FALSE(frm.iChkField(w.field));
                EXPECT_EQ(frm.Txt(w.field)->text(), QString::fromUtf8(text));
                faults << aszTextsCut(frm);
            }
            EXPECT_EQ(this->sink.texts(), QStringList());
            faults << aszLayoutFaults(frm);
            EXPECT_EQ(faults.join(u'\n').toStdString(), "");
            if (shot && imperial) {
                EXPECT_TRUE(bSaveShot(&frm, QString::fromLatin1(shot)));
            }
            this->frm.reset();
            shell::vCloseConnections();
        }
    }
};

template <typename W>
void chooseEntry(W &frm, int list, int index)
{
    vChoose(frm.Cmb(list), index);
}

template <typename W>
void click(W &frm, int option)
{
    vClick(frm.Opt(option));
}

} // namespace

using AeroeWidest = WidestValues<FrmSelAeroe>;
using CondeWidest = WidestValues<FrmSelConde>;
using BrineWidest = WidestValues<FrmSelBrine>;
using DryCoWidest = WidestValues<FrmSelDryCo>;

// The capacity in kW has seven integer digits, in kBtu/h eight; leaving the
// difference shows the evaporating temperature.
TEST_F(AeroeWidest, FieldsShowTheirWidestValuesWhole)
{
    using A = FrmSelAeroe;
    expectWidestWhole({
        {A::txtTCell, "-35,0", "-31.0"},
        {A::txtDeltaT, "10,0", "18.0"},
        {A::txtCapacity, "9999999,999", "99999999.999"},
        {A::txtMinUnit, "14", "14"},
    });
}

// The condenser's capacity typed, then the refrigerating capacity with the
// evaporating temperature; the sound pressure's level and distance
// (metres, as typed, with the field's digits).
TEST_F(CondeWidest, FieldsShowTheirWidestValuesWhole)
{
    using C = FrmSelConde;
    expectWidestWhole({
        {C::txtQCond, "9999999,999", "99999999.999"},
        {C::txtTAria, "9999,8", "99999.8"},
        {C::txtTCond, "9999,9", "99999.9"},
        {C::txtAltit, "6096", "20000"},
        {C::txtSonLev, "119,9", "119.9", [](C &f) {
             click(f, C::optNoiseYes);
             click(f, C::optPressure);
         }},
        {C::txtDistMt, "9999,999", "99999.999"},
        {C::txtMinUnit, "99", "99"},
        {C::txtQFrig, "9999999,999", "99999999.999", [](C &f) { chooseEntry(f, C::cmbCapMode, 0); }},
        {C::txtTEvap, "-9999,9", "-99999.9"},
    });
}

// The outlet temperature, then the flow (l/h without decimals, as many
// digits as the field's length; gph with one).
TEST_F(BrineWidest, FieldsShowTheirWidestValuesWhole)
{
    using B = FrmSelBrine;
    expectWidestWhole({
        {B::txtCapacity, "9999999,999", "99999999.999"},
        {B::txtTAir, "9999,9", "99999.9"},
        {B::txtTInFlu, "-9999,9", "-99999.9"},
        {B::txtFlu2, "9999,8", "99999.8"},
        {B::txtDpMax, "9999,99", "9999.999"},
        {B::txtReserve, "20,00", "20.00"},
        {B::txtFlu2, "999999999999", "9999999.9", [](B &f) { chooseEntry(f, B::cmbFlu2, 1); }},
    });
}

// The sound pressure's level and distance as in the condenser window.
TEST_F(DryCoWidest, FieldsShowTheirWidestValuesWhole)
{
    using Y = FrmSelDryCo;
    expectWidestWhole({
        {Y::txtCapacity, "9999999,999", "99999999.999"},
        {Y::txtTInFlu, "9999,9", "99999.9"},
        {Y::txtTAir, "-9999,9", "-99999.9"},
        {Y::txtFlu2, "-9999,8", "-99999.8"},
        {Y::txtDpMax, "9999,99", "9999.999"},
        {Y::txtAltitude, "6096", "20000"},
        {Y::txtMinMoto, "99", "99"},
        {Y::txtReserve, "-10,00", "-10.00"},
        {Y::txtSonLim, "119,9", "119.9", [](Y &f) {
             click(f, Y::optNoiseYes);
             click(f, Y::optPressure);
         }},
        {Y::txtDistance, "9999,999", "99999.999"},
        {Y::txtNumUnit, "99", "99"},
        {Y::txtFlu2, "999999999999", "9999999.9", [](Y &f) { chooseEntry(f, Y::cmbFlu2, 1); }},
    });
}
