// A command of a window acts on its fields as they are once left: pressed by
// its access key, or by Return as the window's default button, with the focus
// still in a field, the button first runs what leaving the field runs, as a
// click (which takes the focus away) does; a leaving that refuses the field
// keeps the command from acting, and a button that acts without the fields
// leaves the field as it is.
#include "platform/Form.h"
#include "platform/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

// A window of one field and three buttons: "&Calcola", "&Ok" (the default
// button) and "&Esci", which acts without the fields. Leaving the field
// writes what it holds in capitals, as a window shows a value in its form,
// and refuses "no"; each command notes the field's text as it found it.
class LeavingWindow : public Form
{
public:
    LeavingWindow()
    {
        setDesignSize(4000, 1000);
        build({
            {Ctl::TextBox, 0, 120, 120, 1200, 300},
            {Ctl::CommandButton, 1, 1500, 120, 1000, 375, "&Calcola"},
            {Ctl::CommandButton, 2, 2600, 120, 600, 375, "&Ok"},
            {Ctl::CommandButton, 3, 3300, 120, 600, 375, "&Esci"},
        });
        Cmd(2)->setDefault(true);
        vActsWithoutFields(3);
        on(FormEvent::TxtLostFocus, [this](int i) {
            ++leavings;
            leftForCommand << bLeavingForCommand();
            if (Txt(i)->text() == QStringLiteral("no")) {
                Txt(i)->clear();
                vNoteRefusal();
                return;
            }
            Txt(i)->setText(Txt(i)->text().toUpper());
        });
        on(FormEvent::CmdClick, [this](int i) { found << QStringLiteral("%1:%2").arg(i).arg(Txt(0)->text()); });
    }

    int leavings = 0;
    QList<bool> leftForCommand;
    QStringList found;
};

// How the user reaches a command with "abc" typed in the field.
enum class Way { AccessKey, Return, Click };

// The window shown and active, the text typed into its field.
void vShowAndType(LeavingWindow &w, const QString &text)
{
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Txt(0)->setFocus();
    QTest::keyClicks(w.Txt(0), text);
}

void vReach(LeavingWindow &w, QPushButton *button, Way way)
{
    switch (way) {
    case Way::AccessKey:
        QTest::keySequence(w.Txt(0), QKeySequence::mnemonic(button->text()));
        break;
    case Way::Return:
        QTest::keyClick(w.Txt(0), Qt::Key_Return);
        break;
    case Way::Click:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    }
    // An access key's click comes a moment later.
    EXPECT_TRUE(QTest::qWaitFor([button] { return !button->isDown(); }, 2000));
    QApplication::processEvents();
}

} // namespace

TEST(FieldLeaving, ACommandFindsTheFieldAsLeftHoweverItIsReached)
{
    struct Case
    {
        const char *name;
        Way way;
        int button;
        const char *typed;
        QStringList found;  // what the commands found, "button:text"
        int leavings;       // how often the field was left
        bool forCommand;    // the leaving ran for the command
        const char *shown;  // the field's text afterwards
        bool focusInField;  // the focus stays in the field
    };
    const Case cases[] = {
        {"Calcola by its access key", Way::AccessKey, 1, "abc", {"1:ABC"}, 1, true, "ABC", true},
        {"Ok by Return", Way::Return, 2, "abc", {"2:ABC"}, 1, true, "ABC", true},
        {"Calcola clicked", Way::Click, 1, "abc", {"1:ABC"}, 1, false, "ABC", false},
        {"a refused field, Calcola by its access key", Way::AccessKey, 1, "no", {}, 1, true, "", true},
        {"a refused field, Ok by Return", Way::Return, 2, "no", {}, 1, true, "", true},
        {"Esci by its access key", Way::AccessKey, 3, "abc", {"3:abc"}, 0, false, "abc", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedRecordingSink sink;
        LeavingWindow w;
        vShowAndType(w, QString::fromLatin1(c.typed));
        vReach(w, w.Cmd(c.button), c.way);
        EXPECT_EQ(w.found, c.found);
        EXPECT_EQ(w.leavings, c.leavings);
        if (c.leavings > 0) {
            EXPECT_EQ(w.leftForCommand.first(), c.forCommand);
        }
        EXPECT_EQ(w.Txt(0)->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(w.Txt(0)->hasFocus(), c.focusInField);
        EXPECT_FALSE(w.bLeavingForCommand());
        EXPECT_EQ(sink.count(), 0);
    }
}

// A refusal noted outside a leaving (by a command's own checks) does not
// hold up the next command.
TEST(FieldLeaving, ARefusalHoldsUpOnlyTheCommandItsLeavingWasFor)
{
    ScopedRecordingSink sink;
    LeavingWindow w;
    vShowAndType(w, QStringLiteral("no"));
    vReach(w, w.Cmd(1), Way::AccessKey);
    EXPECT_EQ(w.found, QStringList());
    w.vNoteRefusal();
    QTest::keyClicks(w.Txt(0), QStringLiteral("si"));
    vReach(w, w.Cmd(1), Way::AccessKey);
    EXPECT_EQ(w.found, QStringList({"1:SI"}));
}
