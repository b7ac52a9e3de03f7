// A question's default button, the one Return presses: the program's
// message box gives it the focus of Return, and the recording sink answers
// with it when no answer is scripted.
#include "platform/MessageSink.h"
#include "platform/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

TEST(MessageSink, ReturnPressesTheDefaultButton)
{
    struct Case { const char *what; MsgButtons buttons; int defaultButton; int answer; };
    const Case cases[] = {
        {"Yes/No, default No", MsgButtons::YesNo, kAnsNo, kAnsNo},
        {"Yes/No, no default named", MsgButtons::YesNo, 0, kAnsYes},
        {"Yes/No/Cancel, default Cancel", MsgButtons::YesNoCancel, kAnsCancel, kAnsCancel},
        {"OK/Cancel, default Cancel", MsgButtons::OkCancel, kAnsCancel, kAnsCancel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no message box";
                return;
            }
            shown = true;
            QTest::keyClick(box, Qt::Key_Return);
        });
        QMessageBoxSink box;
        EXPECT_EQ(box.show(MsgRequest{QStringLiteral("Sostituirlo?"), kMsgTitle, MsgIcon::Question, c.buttons,
                                      c.defaultButton}),
                  c.answer);
        EXPECT_TRUE(shown);

        RecordingMessageSink recording;
        EXPECT_EQ(recording.show(MsgRequest{QStringLiteral("Sostituirlo?"), kMsgTitle, MsgIcon::Question, c.buttons,
                                            c.defaultButton}),
                  c.answer);
    }
}

// A scripted answer may carry what happens while its box is open: it runs
// before the answer is given, and only for that box.
TEST(MessageSink, AScriptedAnswerRunsWhatHappensMeanwhile)
{
    RecordingMessageSink sink;
    QStringList events;
    sink.answer(kAnsYes, [&] { events << QStringLiteral("meanwhile"); });
    sink.answer(kAnsNo);
    events << QStringLiteral("asked");
    EXPECT_EQ(sink.show(MsgRequest{QStringLiteral("?"), kMsgTitle, MsgIcon::Question, MsgButtons::YesNo}), kAnsYes);
    events << QStringLiteral("answered");
    EXPECT_EQ(sink.show(MsgRequest{QStringLiteral("?"), kMsgTitle, MsgIcon::Question, MsgButtons::YesNo}), kAnsNo);
    EXPECT_EQ(events, (QStringList{QStringLiteral("asked"), QStringLiteral("meanwhile"), QStringLiteral("answered")}));
}
