#include "foundation/StdMessages.h"
#include "foundation/ComboLists.h"
#include "support/ProgramSession.h"

#include <gtest/gtest.h>

// The combo fillers use goDatabase() and goConfig(), as the start-up leaves
// them.
class ComboListsTest : public ::testing::Test
{
protected:
    ProgramSession session;
    RecordingMessageSink &sink = session.sink;

    void SetUp() override { ASSERT_TRUE(session.isOpen()); }
};

namespace {
QString bracketed(const QString &text)
{
    return QLatin1Char('[') + text + QLatin1Char(']');
}
} // namespace

TEST_F(ComboListsTest, OneColumnListsInTheirOrder)
{
    bool opened = false;
    EXPECT_EQ(aszCboSqlItems(QStringLiteral("DICTIO"), QStringLiteral("SELECT szLng FROM TbLng ORDER BY i_Ndx"), 0, &opened),
              (QStringList{"Italiano", "English"}));
    EXPECT_TRUE(opened);

    // "Tutti" first, also when the query returns no rows.
    vSetMessageTranslator(&bracketed);
    EXPECT_EQ(aszCboSqlItems(QStringLiteral("TOVIRA"), QStringLiteral("SELECT szDes FROM TbFre WHERE 0"), 1),
              QStringList{QStringLiteral("[Tutti]")});
    vSetMessageTranslator(nullptr);
    EXPECT_EQ(sink.count(), 0);
}

TEST_F(ComboListsTest, FieldsArePaddedAndJoined)
{
    ASSERT_TRUE(goDatabase().Execute(QStringLiteral("TOVIRA"),
                                     QStringLiteral("INSERT INTO TbCart (iRowN, i_Qta, szCod) VALUES (1, 2, 'AB'), (2, 10, 'ABCD')")));
    EXPECT_EQ(aszCboSqlItems(QStringLiteral("TOVIRA"), QStringLiteral("SELECT szCod, i_Qta FROM TbCart ORDER BY iRowN"), 0),
              (QStringList{"AB   - 2", "ABCD - 10"}));
}

TEST_F(ComboListsTest, FailingQueryGivesNoItemsAfterTheMessage)
{
    bool opened = true;
    EXPECT_EQ(aszCboSqlItems(QStringLiteral("TOVIRA"), QStringLiteral("SELECT nothing FROM nowhere"), 1, &opened),
              QStringList());
    EXPECT_FALSE(opened);
    EXPECT_EQ(sink.count(), 1);
}
