// The selection windows' fields hold every value their checks accept,
// typed key by key in either unit system; a value above a field's range is
// typed whole and gets the field's range message.
#include "AeroeWindowFixture.h"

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
