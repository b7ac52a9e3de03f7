// The data-entry field: what its maximum length limits and which focus
// changes it reports.
#include "platform/TextBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>

// The limit holds for what the user inserts (a paste keeps what fits), never
// for text the program sets: a computed value longer than the mask stays
// whole, and the user cannot make it longer.
TEST(TextBoxStandIn, MaximumLengthLimitsTheUserOnly)
{
    TextBox box;
    box.setMaxLen(5);
    box.setText(QStringLiteral("82.4776119402985"));
    EXPECT_EQ(box.text(), "82.4776119402985");

    box.setText(QStringLiteral("12"));
    box.setCursorPosition(1);
    box.insert(QStringLiteral("abcdef")); // as a paste does
    EXPECT_EQ(box.text(), "1abc2");
    EXPECT_EQ(box.cursorPosition(), 4);

    box.setText(QStringLiteral("1234567"));
    box.end(false);
    box.insert(QStringLiteral("8"));
    EXPECT_EQ(box.text(), "1234567");
    box.backspace(); // shorter is always allowed
    EXPECT_EQ(box.text(), "123456");

    box.setMaxLen(0);
    box.insert(QStringLiteral("789"));
    EXPECT_EQ(box.text(), "123456789");
}

// Focus moving between controls is reported; the window losing or regaining
// the focus (a message box over it, another program in front) is not.
TEST(TextBoxStandIn, FocusEventsFollowControlsNotTheWindow)
{
    TextBox box;
    int got = 0;
    int lost = 0;
    QObject::connect(&box, &TextBox::gotFocus, [&] { ++got; });
    QObject::connect(&box, &TextBox::lostFocus, [&] { ++lost; });
    struct Case { Qt::FocusReason reason; int counted; };
    for (const Case &c : {Case{Qt::TabFocusReason, 1}, Case{Qt::MouseFocusReason, 1}, Case{Qt::OtherFocusReason, 1},
                          Case{Qt::ActiveWindowFocusReason, 0}, Case{Qt::PopupFocusReason, 0}}) {
        got = lost = 0;
        QFocusEvent in(QEvent::FocusIn, c.reason);
        QApplication::sendEvent(&box, &in);
        QFocusEvent out(QEvent::FocusOut, c.reason);
        QApplication::sendEvent(&box, &out);
        EXPECT_EQ(got, c.counted) << c.reason;
        EXPECT_EQ(lost, c.counted) << c.reason;
    }
}
