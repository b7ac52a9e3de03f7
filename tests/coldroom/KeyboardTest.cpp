// Every window and dialog of the program used from the keyboard alone, in
// Italian with metric units and in English with imperial ones: it opens
// with the focus in a field (a dialog in its first), Tab reaches every
// control and comes back, no two shown controls share a mnemonic, Return
// moves on to the next control and from a window's last field presses its
// default button, and Escape leaves the window.
#include "ColdRoomFixture.h"
#include "RoomSteps.h"

#include "coldroom/FrmDefMat.h"
#include "coldroom/FrmDefPro.h"
#include "platform/print/RecordingSurface.h"
#include "selection/FrmSelAeroe.h"
#include "selection/FrmSelBrine.h"
#include "selection/FrmSelConde.h"
#include "selection/FrmSelDryCo.h"
#include "shell/FrmAbout.h"
#include "shell/FrmCart.h"
#include "shell/FrmDefCus.h"
#include "shell/FrmDefRef.h"
#include "shell/FrmDefTrn.h"
#include "shell/FrmFileName.h"
#include "shell/FrmHlp.h"
#include "shell/FrmMain.h"
#include "shell/FrmMiniCfg.h"
#include "shell/FrmSetup.h"
#include "shell/PrtForm.h"
#include "support/LayoutCheck.h"
#include "support/UserInput.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace coldroom;
using namespace shell;

namespace {

// What Escape does to a window.
enum class Escape { Closes, Stays };

struct WindowCase
{
    const char *name;
    // The window in the state it opens in.
    std::function<std::unique_ptr<Form>()> make;
    // The button Return presses from the window's last field (a dialog's
    // "&Ok"); -1: Return moves on to the next field everywhere.
    int returnPresses;
    Escape escape = Escape::Closes;
};

template <class W>
std::function<std::unique_ptr<Form>()> plain()
{
    return [] { return std::unique_ptr<Form>(new W); };
}

// A room of the application defined first, as the main window does before
// it opens the storage or freezing window.
template <class W>
std::function<std::unique_ptr<Form>()> afterRoom(int appl, int category, int row)
{
    return [=] {
        defineRoom(appl, category, row);
        return std::unique_ptr<Form>(new W);
    };
}

const WindowCase kaWindows[] = {
    {"main", plain<FrmMain>(), -1, Escape::Stays},
    {"setup", plain<FrmSetup>(), cmdOk},
    // The first-run form cannot be left before its fields are valid.
    {"firstrun", plain<FrmMiniCfg>(), cmdOk, Escape::Stays},
    {"about", plain<FrmAbout>(), FrmAbout::cmdOK},
    {"help", plain<FrmHlp>(), -1},
    {"customer", plain<FrmDefCus>(), cmdOk},
    {"outputfile", plain<FrmFileName>(), cmdOk},
    {"userfluid", plain<FrmDefRef>(), cmdOk},
    {"shift", plain<FrmDefTrn>(), cmdOk},
    {"cart", plain<FrmCart>(), -1},
    {"preview", [] { return std::make_unique<PrtForm>(PrtKind::AeroE); }, PrtForm::cmdPrint},
    {"unitcooler", plain<FrmSelAeroe>(), -1},
    {"condenser", plain<FrmSelConde>(), -1},
    {"brinecooler", plain<FrmSelBrine>(), -1},
    {"drycooler", plain<FrmSelDryCo>(), -1},
    {"room", plain<FrmDefCell>(), cmdOk},
    {"storage", afterRoom<FrmDefCellCons>(apFresh, kCatFruit, kRowApples), cmdOk},
    {"freezing", afterRoom<FrmDefCellCong>(apFreezing, kCatMeat, kRowLamb), cmdOk},
    {"blastchilling", afterRoom<FrmDefCellCong>(apBlast, kCatMeat, kRowLamb), cmdOk},
    {"insulationchooser", plain<FrmSelIso>(), cmdOk},
    {"insulation", plain<FrmDefIso>(), cmdOk},
    {"packaging", plain<FrmDefImb>(), cmdOk},
    {"product", plain<FrmDefPro>(), cmdOk},
};

QString szWho(const QWidget *w)
{
    if (!w)
        return QStringLiteral("nothing");
    QString text;
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text);
}

// The controls Tab stops at, in tab order: shown, enabled, taking the focus
// by Tab.
QList<QWidget *> tabStops(Form &frm)
{
    QList<QWidget *> stops;
    for (QWidget *w = frm.nextInFocusChain(); w && w != &frm; w = w->nextInFocusChain())
        if (w->window() == &frm && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy())
            stops << w;
    return stops;
}

// Where typing goes: not a button, an option or a check box.
bool isField(const QWidget *w)
{
    return !qobject_cast<const QAbstractButton *>(w);
}

// A key pressed where the focus is.
void vKey(int key)
{
    QWidget *at = QApplication::focusWidget();
    ASSERT_NE(at, nullptr);
    vPressKey(at, key);
}

} // namespace

class KeyboardTest : public ColdRoomTest
{
protected:
    ScopedPrintRecorder printer;

    std::unique_ptr<Form> open(const WindowCase &c)
    {
        giLastCmd = 0;
        giContext = 1;
        std::unique_ptr<Form> frm = c.make();
        vShowActive(frm.get());
        return frm;
    }

    // Tab from the control that has the focus until it comes back: every
    // stop reached, none left out, no control that keeps the focus.
    void checkTabCycle(Form &frm)
    {
        const QList<QWidget *> stops = tabStops(frm);
        QWidget *start = QApplication::focusWidget();
        ASSERT_NE(start, nullptr);
        QSet<QWidget *> reached{start};
        for (int i = 0; i < 2000; ++i) {
            vKey(Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            if (now == start)
                break;
            reached.insert(now);
        }
        EXPECT_EQ(QApplication::focusWidget(), start) << "Tab never comes back to " << szWho(start).toStdString();
        // The option buttons of one container are one stop: Tab reaches one
        // of them and the arrow keys choose among them.
        QSet<QWidget *> groupsReached;
        for (QWidget *w : std::as_const(reached))
            if (qobject_cast<QRadioButton *>(w))
                groupsReached.insert(w->parentWidget());
        QStringList missed;
        for (QWidget *w : stops) {
            const bool option = qobject_cast<QRadioButton *>(w);
            if (option ? !groupsReached.contains(w->parentWidget()) : !reached.contains(w))
                missed << szWho(w);
        }
        missed.removeDuplicates();
        EXPECT_EQ(missed, QStringList());
    }
};

TEST_F(KeyboardTest, EveryWindowFromTheKeyboard)
{
    for (const int lang : {0, 1}) {
        start(lang, lang);
        for (const WindowCase &c : kaWindows) {
            SCOPED_TRACE(std::string(c.name) + (lang ? " (English)" : " (Italian)"));
            {
                std::unique_ptr<Form> frm = open(c);
                // Controls shown only in some states (a result's buttons, a
                // feature's button) count too.
                EXPECT_EQ(aszMnemonicClashes(*frm, true), QStringList());

                // The focus at opening: in a field when the window has one,
                // so that what is typed at once goes into it (a selection
                // window's mode options come before its fields); a dialog's
                // in its first.
                const QList<QWidget *> stops = tabStops(*frm);
                QList<QWidget *> fields;
                for (QWidget *w : stops)
                    if (isField(w))
                        fields << w;
                QWidget *focus = QApplication::focusWidget();
                if (!fields.isEmpty()) {
                    EXPECT_TRUE(isField(focus)) << szWho(focus).toStdString();
                    if (c.returnPresses == cmdOk) {
                        EXPECT_EQ(focus, fields.first()) << szWho(focus).toStdString();
                    }
                }
                if (focus)
                    checkTabCycle(*frm);

                // Return moves on from a field that another field follows,
                // and from the last field presses the default button.
                if (c.returnPresses >= 0) {
                    QSignalSpy pressed(frm->Cmd(c.returnPresses), &QAbstractButton::clicked);
                    if (fields.size() > 1 && qobject_cast<TextBox *>(focus)) {
                        const QString text = qobject_cast<TextBox *>(focus)->text();
                        vKey(Qt::Key_Return);
                        EXPECT_NE(QApplication::focusWidget(), focus);
                        EXPECT_EQ(qobject_cast<TextBox *>(focus)->text(), text);
                        EXPECT_EQ(pressed.count(), 0);
                        EXPECT_TRUE(frm->isVisible());
                    }
                    if (!fields.isEmpty())
                        fields.last()->setFocus(Qt::TabFocusReason);
                    vKey(Qt::Key_Return);
                    EXPECT_EQ(pressed.count(), 1) << "Return from " << szWho(QApplication::focusWidget()).toStdString();
                } else if (qobject_cast<TextBox *>(focus)) {
                    const QString text = qobject_cast<TextBox *>(focus)->text();
                    vKey(Qt::Key_Return);
                    EXPECT_NE(QApplication::focusWidget(), focus);
                    EXPECT_EQ(qobject_cast<TextBox *>(focus)->text(), text);
                    EXPECT_TRUE(frm->isVisible());
                }
                // A window that Return left open goes.
                frm->hide();
            }
            {
                std::unique_ptr<Form> frm = open(c);
                QWidget *at = QApplication::focusWidget();
                vPressKey(at ? at : frm.get(), Qt::Key_Escape);
                EXPECT_EQ(frm->isVisible(), c.escape == Escape::Stays);
                if (c.escape == Escape::Closes && c.returnPresses == cmdOk) {
                    EXPECT_EQ(giLastCmd, cmdExit);
                }
                frm->hide();
            }
            sink.clear();
        }
        shell::vCloseConnections();
    }
}

// In the room window's "Lunghezza", keys held with Alt that no control of
// the window answers type nothing into the number; a mnemonic still
// presses its button. The keys come as the desktop sends them: first as a
// possible shortcut, then to the field.
TEST_F(KeyboardTest, KeysWithAltTypeNothingAndMnemonicsPressTheirButton)
{
    for (const int lang : {0, 1}) {
        SCOPED_TRACE(lang ? "English" : "Italian");
        start(lang, lang);
        FrmDefCell frm;
        vShowActive(&frm);
        TextBox *length = frm.Txt(FrmDefCell::txLength);
        focusTo(length);
        typeInto(length, QStringLiteral("5"));
        QStringList mnemonics;
        for (const QAbstractButton *b : frm.findChildren<QAbstractButton *>())
            mnemonics << QKeySequence::mnemonic(b->text()).toString();
        for (const Qt::Key k : {Qt::Key_Q, Qt::Key_Z}) {
            ASSERT_FALSE(mnemonics.contains(QKeySequence(Qt::AltModifier | k).toString()));
            QTest::keyClick(length, k, Qt::AltModifier);
        }
        EXPECT_EQ(length->text(), "5");
        EXPECT_TRUE(frm.isVisible());

        const QKeyCombination exit = QKeySequence::mnemonic(frm.Cmd(cmdExit)->text())[0];
        QTest::keyClick(length, exit.key(), exit.keyboardModifiers());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !frm.isVisible(); }, 2000));
        EXPECT_EQ(giLastCmd, cmdExit);
        EXPECT_EQ(length->text(), "5");
        shell::vCloseConnections();
    }
}

// In every window with fields, "&Ok" (or "&Calcolo") pressed by its access
// key with the focus in the field the window opens in acts on the field as
// left: the field's leaving runs first, then the command, as after a click
// on the button; "&Uscita" leaves the field as it is. Each window's own
// handlers run as they always do; the test's, added after them, note the
// order.
TEST_F(KeyboardTest, ACommandByItsAccessKeyFindsTheFieldLeft)
{
    start(0, 0);
    int windows = 0;
    for (const WindowCase &c : kaWindows) {
        for (const int command : {int(cmdOk), int(cmdExit)}) {
            SCOPED_TRACE(std::string(c.name) + (command == cmdOk ? ", Ok" : ", Uscita"));
            std::unique_ptr<Form> frm = open(c);
            auto *field = qobject_cast<TextBox *>(QApplication::focusWidget());
            QPushButton *button = frm->Cmd.value(command);
            if (!field || !button || !button->isVisible() || field->window() != frm.get())
                continue;
            windows += command == cmdOk;
            QStringList order;
            frm->on(FormEvent::TxtLostFocus, [&](int i) { order << QStringLiteral("leave %1").arg(i); });
            frm->on(FormEvent::CmdClick, [&](int i) { order << QStringLiteral("command %1").arg(i); });
            int index = -1;
            for (const auto &[i, box] : frm->Txt)
                if (box == field)
                    index = i;
            // What the command opens (a sheet, a question) is closed.
            QTimer closer;
            QObject::connect(&closer, &QTimer::timeout, [&frm] {
                QWidget *modal = QApplication::activeModalWidget();
                if (modal && modal != frm.get() && modal->isVisible())
                    modal->hide();
            });
            closer.start(0);
            QTest::keySequence(field, QKeySequence::mnemonic(button->text()));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !order.isEmpty() && order.last().startsWith(u"command"); }, 2000))
                << order.join(u',').toStdString();
            const QString pressed = QStringLiteral("command %1").arg(command);
            // What the command itself does may leave fields too, before the
            // test's handler notes it.
            EXPECT_EQ(order.value(0), command == cmdOk ? QStringLiteral("leave %1").arg(index) : pressed)
                << order.join(u',').toStdString();
            EXPECT_EQ(order.last(), pressed);
            frm->hide();
            sink.clear();
        }
    }
    EXPECT_GE(windows, 10);
    shell::vCloseConnections();
}
