// The cold-room fields hold every value their checks accept, typed key by
// key in either unit system; a value above a field's range is typed whole
// and gets the field's range message, it never loses a digit.
#include "RoomSteps.h"

#include "coldroom/FrmDefCellCons.h"
#include "foundation/FieldChecks.h"
#include "foundation/Units.h"

#include <cmath>
#include <memory>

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
