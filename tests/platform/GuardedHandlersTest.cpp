// Window handlers run under the top-level guard: a run-time error raised by
// a handler shows the standard critical box and the window goes on.
#include "platform/Form.h"
#include "platform/RecordingMessageSink.h"
#include "platform/RuntimeError.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>

// The first click throws before the field is written, so one box and an empty field show the
// handler stopped there; the second click runs through and writes the index 1 it carries, with no
// new box and the window still shown.
TEST(GuardedHandlers, AButtonWhoseHandlerRaisesShowsTheBoxAndTheNextClickWorks)
{
    ScopedRecordingSink sink;
    Form f;
    f.setDesignSize(3000, 1000);
    f.build({
        {Ctl::TextBox, 0, 120, 120, 1200, 300},
        {Ctl::CommandButton, 1, 1500, 120, 1200, 375, "&Calcola"},
    });
    int clicks = 0;
    // Counting calls lets only the first one throw, so one handler both fails and then succeeds on
    // the same button.
    f.on(FormEvent::CmdClick, [&](int index) {
        ++clicks;
        if (clicks == 1)
            throw CRuntimeError(kErrDivByZero);
        f.Txt(0)->setText(QStringLiteral("clic %1").arg(index));
    });
    f.show();
    // The window must be exposed before a real mouse click can reach the button.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));

    QTest::mouseClick(f.Cmd(1), Qt::LeftButton);
    ASSERT_EQ(sink.count(), 1);
    const MsgRequest &box = sink.messages().first();
    EXPECT_EQ(box.text, QStringLiteral("11 Division by zero"));
    EXPECT_EQ(box.title, QStringLiteral("Tovira"));
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_TRUE(f.Txt(0)->text().isEmpty());

    QTest::mouseClick(f.Cmd(1), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(f.Txt(0)->text(), QStringLiteral("clic 1"));
    EXPECT_EQ(sink.count(), 1);
    EXPECT_TRUE(f.isVisible());
}

// A click made by code reaches no event filter of the application: the
// relay's own guard catches what the handler raises.
TEST(GuardedHandlers, AClickByCodeIsGuardedAtTheRelay)
{
    ScopedRecordingSink sink;
    Form f;
    f.build({{Ctl::CommandButton, 4, 0, 0, 1200, 375, "&Ok"}});
    f.on(FormEvent::CmdClick, [](int) { throw CRuntimeError(kErrOverflow); });
    // Nothing escapes click() itself: the error is caught where the form relays the signal, not by
    // an application-wide filter.
    EXPECT_NO_THROW(f.Cmd(4)->click());
    EXPECT_EQ(sink.texts(), QStringList({"6 Overflow"}));
}

TEST(GuardedHandlers, AnErrorEndsTheEventsRemainingHandlersOnly)
{
    ScopedRecordingSink sink;
    Form f;
    f.build({{Ctl::ComboBox, 2, 0, 0, 1200, 300}});
    QStringList ran;
    // This handler throws on every call, so the second handler on the same event never runs, while
    // the next selection still reaches this one again.
    f.on(FormEvent::CmbClick, [&](int) { ran << QStringLiteral("first"); throw std::out_of_range("control index 9 does not exist"); });
    f.on(FormEvent::CmbClick, [&](int) { ran << QStringLiteral("second"); });
    f.Cmb(2)->addItemText(QStringLiteral("uno"));
    f.Cmb(2)->addItemText(QStringLiteral("due"));
    f.Cmb(2)->setListIndex(0);
    f.Cmb(2)->setListIndex(1);
    EXPECT_EQ(ran, QStringList({"first", "first"}));
    // One box per selection, two in all; the text only has to end with the exception's message,
    // whatever the box puts before it.
    ASSERT_EQ(sink.count(), 2);
    EXPECT_TRUE(sink.lastText().endsWith(QStringLiteral("control index 9 does not exist")));
}

TEST(GuardedHandlers, AGuardedSlotCatchesWhatAMenuEntryRaises)
{
    ScopedRecordingSink sink;
    QAction action;
    int runs = 0;
    // guardedSlot wraps the lambda, so the first trigger's throw becomes a box and the second
    // trigger still runs it.
    QObject::connect(&action, &QAction::triggered, &action, guardedSlot([&] {
        if (++runs == 1)
            throw CRuntimeError(kErrOverflow);
    }));
    action.trigger();
    action.trigger();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(sink.texts(), QStringList({"6 Overflow"}));
}

namespace {

// A window object whose event handler fails.
class FailingHandler : public QObject
{
public:
    bool event(QEvent *e) override
    {
        // Only User events throw; all others take QObject's own handling.
        if (e->type() == QEvent::User)
            throw CRuntimeError(kErrDivByZero);
        return QObject::event(e);
    }
};

} // namespace

TEST(RuntimeGuard, EveryEventOfTheApplicationIsGuarded)
{
    ScopedRecordingSink sink;
    FailingHandler handler;
    QEvent event(QEvent::User);
    // Even an event sent straight to the object ends in a recorded box rather than an escaping
    // exception.
    QCoreApplication::sendEvent(&handler, &event);
    ASSERT_EQ(sink.count(), 1);
    EXPECT_EQ(sink.lastText(), QStringLiteral("11 Division by zero"));
    EXPECT_EQ(sink.messages()[0].title, QStringLiteral("Tovira"));
}
