#include "foundation/StdMessages.h"
#include "platform/RecordingMessageSink.h"

#include <gtest/gtest.h>

namespace {
QString upperTranslator(const QString &text)
{
    return text.toUpper();
}
} // namespace

TEST(StandardMessages, TitleIconButtonsAndTranslation)
{
    ScopedRecordingSink sink;
    vSetMessageTranslator(&upperTranslator);
    vMsgErr(QStringLiteral("Campo obbligatorio"));
    vMsgErrTxt(QStringLiteral("Già composto"));
    vMsgInfo(QStringLiteral("Fatto"));
    sink.answer(kAnsNo);
    const std::int16_t no = iAskYesNo(QStringLiteral("Continuare?"));
    sink.answer(kAnsYes);
    const std::int16_t yes = iAskYesNo(QStringLiteral("Continuare?"));
    vSetMessageTranslator(nullptr);

    EXPECT_EQ(no, 7);
    EXPECT_EQ(yes, 6);
    struct Expect { QString text; MsgIcon icon; MsgButtons buttons; };
    const Expect want[] = {
        {QStringLiteral("CAMPO OBBLIGATORIO"), MsgIcon::Critical, MsgButtons::Ok},
        {QStringLiteral("Già composto"), MsgIcon::Critical, MsgButtons::Ok}, // shown as composed
        {QStringLiteral("FATTO"), MsgIcon::Information, MsgButtons::Ok},
        {QStringLiteral("CONTINUARE?"), MsgIcon::Question, MsgButtons::YesNo},
        {QStringLiteral("CONTINUARE?"), MsgIcon::Question, MsgButtons::YesNo},
    };
    ASSERT_EQ(sink.count(), 5);
    for (int i = 0; i < 5; ++i) {
        const MsgRequest &m = sink.messages()[i];
        EXPECT_EQ(m.text, want[i].text) << i;
        EXPECT_EQ(m.title, QStringLiteral("Tovira")) << i;
        EXPECT_EQ(m.icon, want[i].icon) << i;
        EXPECT_EQ(m.buttons, want[i].buttons) << i;
    }
}
