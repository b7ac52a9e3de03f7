// The cold-room fields hold every value their checks accept, typed key by
// key in either unit system, and show it whole; a value above a field's
// range is typed whole and gets the field's range message, it never loses
// a digit.
#include "RoomSteps.h"

#include "coldroom/FrmDefCellCons.h"
#include "coldroom/FrmDefMat.h"
#include "foundation/FieldChecks.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "support/LayoutCheck.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <cmath>
#include <memory>
#include <vector>

using namespace coldroom;

namespace {

using D = FrmDefCell;
using S = FrmDefCellCons;

} // namespace

// The room window: dimensions without an upper bound, the outside air's
// temperature (-40..60 degC, -40..140 degF) and humidity (0..100 %).
TEST_F(ColdRoomTest, RoomFieldsHoldEveryAcceptedValue)
{
    struct Case { int sys; int field; const char *typed; const char *range; };
    const Case cases[] = {
        {0, D::txLength, "1000", nullptr},
        {0, D::txWidth, "999.999", nullptr},
        {1, D::txLength, "3280.8", nullptr},
        {1, D::txHeight, "1000", nullptr},
        {0, D::txTExt, "-40", nullptr},
        {0, D::txTExt, "60", nullptr},
        {0, D::txTExt, "600", "-40 <= %1 <= 60"},
        {1, D::txTExt, "140", nullptr},
        {1, D::txTExt, "1400", "-40 °F <= %1 <= 140 °F"},
        {0, D::txUrExt, "100", nullptr},
        {0, D::txUrExt, "101", "0 <= %1 <= 100"},
        {1, D::txUrExt, "100", nullptr},
    };
    for (int sys : {0, 1}) {
        start(0, sys);
        auto frmOwner = std::make_unique<FrmDefCell>();
        FrmDefCell &frm = *frmOwner;
        for (const Case &c : cases) {
            if (c.sys != sys)
                continue;
            SCOPED_TRACE(std::to_string(sys) + " / " + std::to_string(c.field) + " / " + c.typed);
            typeInto(frm.Txt(c.field), QString::fromUtf8(c.typed));
            EXPECT_EQ(frm.Txt(c.field)->text(), QString::fromUtf8(c.typed));
            sink.clear();
            const bool refused = frm.iChkFldCell(c.field);
            EXPECT_EQ(refused, c.range != nullptr);
            if (c.range)
                EXPECT_EQ(sink.texts(), QStringList(QString::fromUtf8(c.range).arg(frm.Lbl(c.field)->text())));
            else
                EXPECT_EQ(sink.texts(), QStringList());
        }
        frmOwner.reset();
        shell::vCloseConnections();
    }
}

// The storage window in imperial units for a room of 100 x 50 x 20 ft: the
// daily load it proposes and 22046 lb (10000 kg) are typed whole; a load
// above the room's capacity gets the range message with the capacity in lb.
TEST_F(ColdRoomTest, StorageDailyLoadInPounds)
{
    start(0, 1);
    {
        FrmDefCell room;
        fillRoom(room);
        typeInto(room.Txt(D::txLength), QStringLiteral("100"));
        typeInto(room.Txt(D::txWidth), QStringLiteral("50"));
        typeInto(room.Txt(D::txHeight), QStringLiteral("20"));
        for (int i = 0; i < kSurfaceCount; ++i)
            typeInto(room.Txt(D::txTOut + i), QStringLiteral("86"));
        typeInto(room.Txt(D::txTExt), QStringLiteral("86"));
        room.Opt(D::opAppl + apFresh)->setChecked(true);
        room.Cmd(cmdOk)->click();
        ASSERT_EQ(room.result(), QDialog::Accepted) << sink.texts().join(QLatin1Char('|')).toStdString();
    }
    sink.clear();
    S frm;
    const QString proposed = frm.Txt(S::txProdDay)->text();
    ASSERT_GT(flUnitOut(gstCell.flCapacity, umMass), 22046);
    // The capacity in lb with the field's three decimals, down to them: a
    // bound above the room's capacity is not offered.
    const QString capacity = QString::number(std::floor(gstCell.flCapacity / 0.45359237 * 1000) / 1000, 'g', 15);
    struct Case { QString typed; bool refused; };
    const Case cases[] = {
        {proposed, false},
        {QStringLiteral("22046"), false},
        {QString::number(std::ceil(flUnitOut(gstCell.flCapacity, umMass)) + 1, 'f', 0), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        typeInto(frm.Txt(S::txProdDay), c.typed);
        EXPECT_EQ(frm.Txt(S::txProdDay)->text(), c.typed);
        sink.clear();
        EXPECT_EQ(frm.iChkFldCons(S::txProdDay), c.refused);
        if (c.refused)
            EXPECT_EQ(sink.texts(), QStringList(QStringLiteral("0 < ") + frm.Lbl(S::txProdDay)->text()
                                                + QStringLiteral(" <= ") + capacity + QStringLiteral(" lg")));
        else
            EXPECT_EQ(sink.texts(), QStringList());
    }
}

namespace {

// The widest text a field shows: a value its check accepts with every
// integer digit the field takes and its unit's decimals (a minus where it
// takes a negative), typed key by key and left with Tab; as typed, the
// text is the field's display form. A mask without decimals takes as many
// digits as the field's length. Null: not typed in that unit system.
struct Widest
{
    int field;
    const char *metric, *imperial;
};

void typeWidest(Form &frm, const std::vector<Widest> &rows, bool imperial)
{
    for (const Widest &w : rows) {
        const char *text = imperial ? w.imperial : w.metric;
        if (!text)
            continue;
        SCOPED_TRACE(text);
        vTypeAndLeave(frm.Txt(w.field), QString::fromUtf8(text));
        EXPECT_EQ(frm.Txt(w.field)->text(), QString::fromUtf8(text));
    }
}

// No text of a shown field is cut, and the layout holds.
void expectWhole(const Form &frm)
{
    EXPECT_EQ((aszTextsCut(frm) + aszLayoutFaults(frm)).join(u'\n').toStdString(), "");
}

// The number a field shows (the decimal symbol in use).
double shownNumber(const TextBox *box)
{
    return flVar(box->text());
}

} // namespace

// Every field of the room, storage and freezing windows and of the material
// editors shows the widest value it takes whole, in Italian
// with metric units and in English with imperial units; so does the storage
// room's capacity of the largest room the room window takes (9999,999 m or
// 99999.999 ft a side), full at the densest load (599,99 kg/m3 or 37.4566
// lb/ft3): 0.7 x 599.99 x 9999.999^3 kg, 0.7 x 37.4566 x 99999.999^3 lb.
TEST_F(ColdRoomTest, FieldsShowTheirWidestValuesWhole)
{
    using Z = FrmDefCellCong;
    const std::vector<Widest> room = [] {
        std::vector<Widest> r = {
            {D::txLength, "9999,999", "99999.999"},
            {D::txWidth, "9999,999", "99999.999"},
            {D::txHeight, "9999,999", "99999.999"},
            {D::txTExt, "-40,0", "-40.0"},
            {D::txUrExt, "100", "100"},
        };
        for (int i = 0; i < kSurfaceCount; ++i) {
            r.push_back({D::txIsoCond + i, "999999,999", "999999.9999"});
            r.push_back({D::txIsoThick + i, "9999999999", "9999.999"});
            r.push_back({D::txTOut + i, "-40,0", "-40.0"});
        }
        return r;
    }();
    // Hours as typed; the packaging's share with a packaging chosen.
    const std::vector<Widest> storage = {
        {S::txTCell, "-1,0", "86.0"},
        {S::txUrCell, "99", "99"},
        {S::txTLoad, "9999,9", "99999.9"},
        {S::txHours, "23,99", "23.99"},
        {S::txDensity, "599,99", "37.4566"},
        {S::txProdDay, "99999999,999", "999999999.999"},
        {S::txWaterDay, "99999999,999", "999999999.999"},
        {S::txTWater, "98,9", "210.1"},
        {S::txPersons, "32767", "32767"},
        {S::txHoursStay, "23,99", "23.99"},
        {S::txLight, "9999,9", "9999.99"},
        {S::txOtherLoad, "9999999999999", "99999999999999"},
        {S::txPackPct, "99", "99"},
        {S::txCompHours, "23,99", "23.99"},
    };
    // A plate: its three sides shown.
    const std::vector<Widest> freezing = {
        {Z::txTCell, "-35,0", "-31.0"},
        {Z::txTLoad, "9999,9", "99999.9"},
        {Z::txTCoreFin, "-18,0", "-.4"},
        {Z::txProdDay, "99999999,999", "999999999.999"},
        {Z::txOtherLoad, "9999999999999", "99999999999999"},
        {Z::txHours, "999,99", "999.99"},
        {Z::txDim0, "9999999999", "9999.999"},
        {Z::txDim1, "9999999999", "9999.999"},
        {Z::txDim2, "9999999999", "9999.999"},
        {Z::txAirVel, "999999,999", "9999999.999"},
        {Z::txCondFrozen, "999999,999", "999999.9999"},
        {Z::txSpecWeight, "99999,99", "9999.9999"},
    };
    const std::vector<Widest> insulation = {{FrmDefMat::txValue, "999999,999", "999999.9999"}};
    const std::vector<Widest> packaging = {{FrmDefMat::txValue, "999999,99", "999999.999"}};

    for (const bool imperial : {false, true}) {
        SCOPED_TRACE(imperial);
        startIn(imperial);
        {
            D frm;
            fillRoom(frm);
            vShowActive(&frm);
            typeWidest(frm, room, imperial);
            expectWhole(frm);
            vClick(frm.Cmd(cmdOk));
            ASSERT_EQ(frm.result(), QDialog::Accepted) << sink.texts().join(u'|').toStdString();
        }
        {
            S frm;
            vShowActive(&frm);
            frm.TG->setCurrentRow(1);
            typeWidest(frm, storage, imperial);
            const double capacity = imperial ? 0.7 * 37.4566 * std::pow(99999.999, 3) : 0.7 * 599.99 * std::pow(9999.999, 3);
            EXPECT_NEAR(shownNumber(frm.Txt(S::txCapacity)), capacity, capacity * 1e-12);
            EXPECT_FALSE(frm.iChkFldCons(S::txProdDay));
            expectWhole(frm);
            if (imperial) {
                EXPECT_TRUE(bSaveShot(&frm, QStringLiteral("coldroom_storage_widest_imperial")));
            }
        }
        for (const bool insulating : {true, false}) {
            std::unique_ptr<Form> dlg;
            if (insulating)
                dlg = std::make_unique<FrmDefIso>();
            else
                dlg = std::make_unique<FrmDefImb>();
            vShowActive(dlg.get());
            typeWidest(*dlg, insulating ? insulation : packaging, imperial);
            expectWhole(*dlg);
        }
        defineRoom(apFreezing, kCatMeat, kRowLamb);
        {
            Z frm;
            vShowActive(&frm);
            frm.Cmd(Z::cmdTurno)->click();
            typeWidest(frm, freezing, imperial);
            EXPECT_FALSE(frm.iChkCong());
            expectWhole(frm);
        }
        EXPECT_EQ(sink.texts(), QStringList());
        shell::vCloseConnections();
    }
}

// A product of the user's own with the widest values its editor takes
// shows them whole, in the editor and in the storage window's product
// frame. The specific heat above freezing is typed first: leaving it
// proposes the two that follow.
TEST_F(ColdRoomTest, ProductValuesShowWhole)
{
    using P = FrmDefPro;
    const std::vector<Widest> product = {
        {P::txCpBefore, "4,18", ".999"},
        {P::txTConge, "-9999,9", "-99999.9"},
        {P::txCpAfter, "999999,99", "999999.999"},
        {P::txLatent, "9999,99", "9999.999"},
        {P::txResp, "9999,99", "99999.99"},
    };
    for (const bool imperial : {false, true}) {
        SCOPED_TRACE(imperial);
        startIn(imperial);
        {
            D room;
            fillRoom(room);
            vShowActive(&room);
            onNextModal([&](QDialog &d) {
                auto &pro = dynamic_cast<P &>(d);
                vShowActive(&pro);
                vTypeAndLeave(pro.Txt(P::txDes), QStringLiteral("Kaki"));
                typeWidest(pro, product, imperial);
                expectWhole(pro);
                vClick(pro.Cmd(cmdOk));
            });
            room.Cmd(D::cmdNewPro)->click();
            ASSERT_EQ(gstPro.szDesTra, "KAKI");
            vClick(room.Cmd(cmdOk));
            ASSERT_EQ(room.result(), QDialog::Accepted) << sink.texts().join(u'|').toStdString();
        }
        S frm;
        vShowActive(&frm);
        expectWhole(frm);
        EXPECT_EQ(aszCaptionsCut(frm).join(u'\n').toStdString(), "");
        EXPECT_EQ(sink.texts(), QStringList());
        shell::vCloseConnections();
    }
}
