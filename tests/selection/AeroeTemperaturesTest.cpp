// The unit-cooler window's three temperatures after the room temperature
// changes: whichever way the user leaves the room temperature for the next
// "&Calcolo", the evaporating temperature the window shows, the one the
// rating uses and the ones the sheet prints are the room temperature less
// the difference the user typed.
#include "AeroeWindowFixture.h"

#include "platform/print/RecordingSurface.h"
#include "shell/FrmDefCus.h"
#include "shell/PrtForm.h"
#include "support/QtPrinters.h"
#include "support/Screenshot.h"

#include <QKeySequence>
#include <QTest>

using F = FrmSelAeroe;

namespace {

// How the user leaves the field he typed last.
enum class Leave { Tab, Return, AccessKeyOfCalcolo };

// How the user goes from the room temperature to "&Calcolo".
enum class Door { Tab, Return, ClickIntoCapacity, AccessKey };

struct DoorCase
{
    const char *name;
    Door door;
};

const DoorCase kDoors[] = {
    {"Tab", Door::Tab},
    {"Return", Door::Return},
    {"a click into the capacity", Door::ClickIntoCapacity},
    {"Alt+C with the focus still in the field", Door::AccessKey},
};

// A language and unit system with what the user types and, worked out by
// hand, what the window then shows: 0 degC less 8 K, then 4 degC less 8 K;
// in degrees F, 32 less 14.4 (8 K), then 39.2 (4 degC) less 14.4 = 24.8.
struct UnitCase
{
    const char *name;
    const char *lang, *unitSys, *decimal;
    const char *room, *dt, *capacity; // the first Calcolo (17.06 kBtu/h is 5 kW)
    const char *newRoom;
    const char *shownRoom, *shownDt, *shownEvap; // after the room's change
};

const UnitCase kUnits[] = {
    {"Italian, metric", "0", "0", ",", "0", "8", "5", "4", "4,0", "8,0", "-4,0"},
    {"English, imperial", "1", "1", ".", "32", "14.4", "17.06", "39.2", "39.2", "14.4", "24.8"},
};

} // namespace

class AeroeTemperatures : public AeroeWindowTest
{
protected:
    void typeAndLeave(int field, const char *text, Leave leave);

    // Room temperature, Tab, difference, Tab, capacity, "&Calcolo".
    void firstCalcolo(const UnitCase &u, const char *room)
    {
        vTypeAndLeave(txt(F::txtTCell), QString::fromUtf8(room));
        vTypeAndLeave(txt(F::txtDeltaT), QString::fromUtf8(u.dt));
        vType(txt(F::txtCapacity), QString::fromUtf8(u.capacity));
        calcolo();
        ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.texts().join(u'|').toStdString();
    }

    // A click into the room temperature, the new value typed, and the way
    // to "&Calcolo".
    void changeRoom(const UnitCase &u, Door door)
    {
        TextBox *room = txt(F::txtTCell);
        room->setFocus(Qt::MouseFocusReason);
        vType(room, QString::fromUtf8(u.newRoom));
        switch (door) {
        case Door::Tab:
            vLeave(room);
            calcolo();
            break;
        case Door::Return:
            vPressKey(room, Qt::Key_Return);
            QApplication::processEvents();
            calcolo();
            break;
        case Door::ClickIntoCapacity:
            vLeave(room, txt(F::txtCapacity));
            calcolo();
            break;
        case Door::AccessKey: {
            int pressed = 0;
            QObject::connect(frm->Cmd(CSelWindow::cmdCalc), &QAbstractButton::clicked, [&pressed] { ++pressed; });
            // "&Calcolo" in Italian (Alt+C), as its caption says in English.
            QTest::keySequence(room, QKeySequence::mnemonic(frm->Cmd(CSelWindow::cmdCalc)->text()));
            for (int i = 0; i < 100 && pressed == 0; ++i)
                QTest::qWait(20);
            ASSERT_EQ(pressed, 1);
            break;
        }
        }
        QApplication::processEvents();
    }

    // Every cell of the grid.
    QStringList gridCells() const
    {
        QStringList cells;
        for (int r = 0; r < frm->xaGrid.rowCount(); ++r)
            for (int c = 0; c < frm->TG->columnCount(); ++c)
                cells << cell(r, c);
        return cells;
    }

    // "&Stampa" on the sheet of the current row, printed: the sheet's
    // labels of the room temperature, the difference and the evaporating
    // temperature, each checked to have reached the paper.
    QStringList printedTemperatures()
    {
        QStringList shown;
        ScopedPrintRecorder printer;
        const auto onSheet = [&](QWidget *w) {
            auto *prt = qobject_cast<shell::PrtForm *>(w);
            ASSERT_NE(prt, nullptr);
            for (const char *label : {"H002", "H012", "H022"})
                shown << prt->caption(QString::fromLatin1(label));
            prt->vPrint();
        };
        vOnNextModal([&](QWidget *w) {
            if (qobject_cast<shell::FrmDefCus *>(w))
                vOnNextModal(onSheet);
            else
                onSheet(w);
        });
        vClick(frm->Cmd(CSelWindow::cmdPrint));
        EXPECT_EQ(printer.count(), 1);
        if (printer.count() == 1) {
            for (const QString &text : shown) {
                EXPECT_NE(printer.last().text(text), nullptr) << text.toStdString();
            }
        }
        return shown;
    }
};

// Room 0, difference 8, a Calcolo; the room changed to 4 and left by Tab,
// Return, a click into another field or "&Calcolo"'s access key pressed
// from the field itself: the evaporating temperature shows -4, the sheet
// prints 4, 8 and -4, and the grid is the one a Calcolo of room 4 and
// difference 8 typed afresh lists. In English with imperial units alike.
TEST_F(AeroeTemperatures, TheRoomTemperatureChangedByEveryDoorMovesTheEvaporation)
{
    for (const UnitCase &u : kUnits) {
        const ScopedRegionalSettings machine(QString::fromUtf8(u.decimal), QString::fromUtf8(*u.decimal == ',' ? "." : ","));
        setKey("SEPARATORE DECIMALE", u.decimal);
        open(u.lang, u.unitSys);
        firstCalcolo(u, u.newRoom);
        if (HasFatalFailure())
            return;
        const QStringList afresh = gridCells();

        for (const DoorCase &d : kDoors) {
            SCOPED_TRACE(std::string(u.name) + ", " + d.name);
            reopen();
            firstCalcolo(u, u.room);
            if (HasFatalFailure())
                return;
            changeRoom(u, d.door);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(txt(F::txtTCell)->text(), QString::fromUtf8(u.shownRoom));
            EXPECT_EQ(txt(F::txtDeltaT)->text(), QString::fromUtf8(u.shownDt));
            EXPECT_EQ(txt(F::txtTEvap)->text(), QString::fromUtf8(u.shownEvap));
            ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.texts().join(u'|').toStdString();
            EXPECT_EQ(gridCells(), afresh);
            const QStringList printed = printedTemperatures();
            ASSERT_EQ(printed.size(), 3);
            // The room temperature, then its humidity (a room above 0 degC).
            EXPECT_TRUE(printed[0].startsWith(QString::fromUtf8(u.shownRoom) + QStringLiteral(" / ")))
                << printed[0].toStdString();
            EXPECT_EQ(printed[1], QString::fromUtf8(u.shownDt));
            EXPECT_EQ(printed[2], QString::fromUtf8(u.shownEvap));
            EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
        }
        EXPECT_TRUE(bSaveShot(frm.get(), QStringLiteral("aeroe_room_changed_") + QString::fromUtf8(u.lang)));
        frm.reset();
        shell::vCloseConnections();
    }
}

// Of the difference and the evaporating temperature, the one the user typed
// last stays when the room temperature changes, and the other follows: an
// evaporation of -6 typed at room 0 stays -6 at room 2 (difference 8), a
// difference of 5 typed then stays 5 at room -1 (evaporation -6).
TEST_F(AeroeTemperatures, TheTemperatureTypedLastStays)
{
    open();
    vTypeAndLeave(txt(F::txtTCell), QStringLiteral("0"));
    vTypeAndLeave(txt(F::txtDeltaT), QStringLiteral("8"));
    vTypeAndLeave(txt(F::txtTEvap), QStringLiteral("-6"));
    EXPECT_EQ(txt(F::txtDeltaT)->text(), QStringLiteral("6.0"));
    vTypeAndLeave(txt(F::txtTCell), QStringLiteral("2"), txt(F::txtCapacity));
    EXPECT_EQ(txt(F::txtTEvap)->text(), QStringLiteral("-6.0"));
    EXPECT_EQ(txt(F::txtDeltaT)->text(), QStringLiteral("8.0"));

    // Passing through the difference without typing keeps the evaporation.
    txt(F::txtDeltaT)->setFocus(Qt::MouseFocusReason);
    vLeave(txt(F::txtDeltaT));
    vTypeAndLeave(txt(F::txtTCell), QStringLiteral("1"));
    EXPECT_EQ(txt(F::txtTEvap)->text(), QStringLiteral("-6.0"));
    EXPECT_EQ(txt(F::txtDeltaT)->text(), QStringLiteral("7.0"));

    vTypeAndLeave(txt(F::txtDeltaT), QStringLiteral("5"));
    EXPECT_EQ(txt(F::txtTEvap)->text(), QStringLiteral("-4.0"));
    vTypeAndLeave(txt(F::txtTCell), QStringLiteral("-1"));
    EXPECT_EQ(txt(F::txtDeltaT)->text(), QStringLiteral("5.0"));
    EXPECT_EQ(txt(F::txtTEvap)->text(), QStringLiteral("-6.0"));
    EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
}

namespace {

// Three temperatures of which the difference that follows leaves its range:
// an evaporation of -8 degC (17.6 degF) typed at a room of 0 degC (32 degF)
// gives 8 K (14.4 degF); the room then at 4 degC (39.2 degF) would give
// 12 K (21.6 degF), beyond 10.1 K (shown 18.1 degF). The message, worked by
// hand: the range of the difference, then the fields it comes from.
struct OutOfRangeCase
{
    const char *name;
    const char *lang, *unitSys, *decimal;
    const char *room0, *evap, *room;
    const char *shownDt, *shownEvap, *shownRoom; // as left before the refusal
    const char *message, *roomRequired;
};

const OutOfRangeCase kOutOfRange[] = {
    {"Italian, metric", "0", "0", ",", "0", "-8", "4", "8,0", "-8,0", "4,0",
     "3,19 <= Delta T <= 10,1\nDelta T = Temperatura cella - Temperatura evaporazione = 12,0 °C",
     "Campo obbligatorio: Temperatura cella"},
    {"English, imperial", "1", "1", ".", "32", "17.6", "39.2", "14.4", "17.6", "39.2",
     "5.8 °F <= Delta T <= 18.1 °F\nDelta T = Room temperature - Evaporating temperature = 21.6 °F",
     "Required field: Room temperature"},
};

} // namespace

// A click into the field, the text typed, the message sink cleared and the
// field left as `leave` says.
void AeroeTemperatures::typeAndLeave(int field, const char *text, Leave leave)
{
    TextBox *box = txt(field);
    box->setFocus(Qt::MouseFocusReason);
    vType(box, QString::fromUtf8(text));
    sink.clear();
    switch (leave) {
    case Leave::Tab:
        vLeave(box);
        break;
    case Leave::Return:
        vPressKey(box, Qt::Key_Return);
        QApplication::processEvents();
        break;
    case Leave::AccessKeyOfCalcolo:
        vPressAccessKey(*frm, frm->Cmd(CSelWindow::cmdCalc));
        break;
    }
}

// A difference that would follow out of its range, the three temperatures
// typed in either order, the last field left by Tab, Return or "&Calcolo"'s
// access key: the field the user typed last is refused (message, emptied,
// the focus in it) with the range and the fields the difference comes
// from; nothing the user did not type is emptied, nothing is listed. The
// evaporation typed before the room: the room is refused, the difference
// and the evaporation stay as they were. The room before the evaporation:
// the evaporation is refused, the difference stays empty. A "&Calcolo"
// afterwards asks for the room it lacks.
TEST_F(AeroeTemperatures, ADifferenceThatWouldLeaveItsRangeRefusesTheFieldTyped)
{
    for (const OutOfRangeCase &u : kOutOfRange) {
        const ScopedRegionalSettings machine(QString::fromUtf8(u.decimal), QString::fromUtf8(*u.decimal == ',' ? "." : ","));
        setKey("SEPARATORE DECIMALE", u.decimal);
        open(u.lang, u.unitSys);
        const QString message = QString::fromUtf8(u.message);
        const auto typeLast = [&](int field, const char *text, Leave leave) {
            TextBox *box = txt(field);
            typeAndLeave(field, text, leave);
            EXPECT_EQ(sink.texts().join(u'|').toStdString(), message.toStdString());
            EXPECT_TRUE(box->text().isEmpty()) << box->text().toStdString();
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(frm->xaGrid.rowCount(), 0);
        };
        for (Leave leave : {Leave::Tab, Leave::Return, Leave::AccessKeyOfCalcolo}) {
            SCOPED_TRACE(std::string(u.name) + ", way out " + std::to_string(int(leave)));
            // The evaporation, then the room.
            reopen();
            vTypeAndLeave(txt(F::txtTCell), QString::fromUtf8(u.room0));
            vTypeAndLeave(txt(F::txtTEvap), QString::fromUtf8(u.evap));
            EXPECT_EQ(txt(F::txtDeltaT)->text(), QString::fromUtf8(u.shownDt));
            ASSERT_EQ(sink.count(), 0) << sink.lastText().toStdString();
            typeLast(F::txtTCell, u.room, leave);
            EXPECT_EQ(txt(F::txtDeltaT)->text(), QString::fromUtf8(u.shownDt));
            EXPECT_EQ(txt(F::txtTEvap)->text(), QString::fromUtf8(u.shownEvap));
            sink.clear();
            calcolo();
            EXPECT_EQ(sink.texts().join(u'|').toStdString(), u.roomRequired);

            // The room, then the evaporation.
            reopen();
            vTypeAndLeave(txt(F::txtTCell), QString::fromUtf8(u.room));
            typeLast(F::txtTEvap, u.evap, leave);
            EXPECT_EQ(txt(F::txtTCell)->text(), QString::fromUtf8(u.shownRoom));
            EXPECT_TRUE(txt(F::txtDeltaT)->text().isEmpty()) << txt(F::txtDeltaT)->text().toStdString();
        }
        frm.reset();
        shell::vCloseConnections();
    }
}

namespace {

// A temperature refused, then the room changed: the field refused is empty,
// so the other one, still on screen, rules and the emptied one follows from
// it. Worked by hand: a difference of 8 K typed at a room of 4 degC gives an
// evaporation of -4; -8 typed there would give 12 K and is refused; the room
// then at 0 gives -8 (imperial: 14.4 degF at 39.2 degF gives 24.8; 17.6 is
// refused; at 32 degF the evaporation is 17.6). An evaporation of -4 typed at
// a room of 4 gives 8 K; a difference of 12 typed is out of its own range and
// refused; the room then at 2 gives 6 K (imperial: 24.8 at 39.2 gives 14.4;
// 21.6 is refused; at 35.6 degF the difference is 10.8 degF).
struct HandOverCase
{
    const char *name;
    const char *lang, *unitSys, *decimal;
    const char *capacity, *room, *dt, *evapRefused, *newRoom, *evapThen;
    const char *evap, *dtRefused, *newRoom2, *dtThen;
    const char *shownDt, *shownEvap;
};

const HandOverCase kHandOver[] = {
    {"Italian, metric", "0", "0", ",", "5", "4", "8", "-8", "0", "-8,0", "-4", "12", "2", "6,0", "8,0", "-4,0"},
    {"English, imperial", "1", "1", ".", "17.06", "39.2", "14.4", "17.6", "32", "17.6", "24.8", "21.6", "35.6", "10.8",
     "14.4", "24.8"},
};

} // namespace

// Both refusals, each followed by a room change left by Tab, Return or
// "&Calcolo"'s access key: the temperature still on screen rules, the
// emptied one follows, and the Calcolo rates them (no field is asked for).
TEST_F(AeroeTemperatures, ARefusedTemperatureHandsOverToTheOneOnScreen)
{
    for (const HandOverCase &u : kHandOver) {
        const ScopedRegionalSettings machine(QString::fromUtf8(u.decimal), QString::fromUtf8(*u.decimal == ',' ? "." : ","));
        setKey("SEPARATORE DECIMALE", u.decimal);
        open(u.lang, u.unitSys);
        // The room typed anew and left by the door; a Calcolo where the door
        // is not "&Calcolo" itself.
        const auto roomBy = [&](const char *room, Leave leave) {
            typeAndLeave(F::txtTCell, room, leave);
            if (leave != Leave::AccessKeyOfCalcolo)
                calcolo();
        };
        // The one typed first (`kept`) and the room; the other typed over the
        // one that followed and refused; the room changed: `kept` stays and
        // the refused one follows.
        const auto refusedThenRoom = [&](int kept, const char *keptText, int refused, const char *refusedText,
                                         const char *newRoom, Leave leave, const char *follows) {
            reopen();
            vTypeAndLeave(txt(F::txtCapacity), QString::fromUtf8(u.capacity));
            vTypeAndLeave(txt(kept), QString::fromUtf8(keptText));
            vTypeAndLeave(txt(F::txtTCell), QString::fromUtf8(u.room));
            const QString shownKept = txt(kept)->text();
            vTypeAndLeave(txt(refused), QString::fromUtf8(refusedText));
            ASSERT_EQ(sink.count(), 1);
            ASSERT_TRUE(txt(refused)->text().isEmpty());
            sink.clear();
            roomBy(newRoom, leave);
            EXPECT_EQ(txt(kept)->text(), shownKept);
            EXPECT_EQ(txt(refused)->text(), QString::fromUtf8(follows));
            EXPECT_EQ(sink.texts(), QStringList());
            EXPECT_GT(frm->xaGrid.rowCount(), 0);
        };
        for (Leave leave : {Leave::Tab, Leave::Return, Leave::AccessKeyOfCalcolo}) {
            SCOPED_TRACE(std::string(u.name) + ", way out " + std::to_string(int(leave)));
            {
                SCOPED_TRACE("the evaporation refused");
                refusedThenRoom(F::txtDeltaT, u.dt, F::txtTEvap, u.evapRefused, u.newRoom, leave, u.evapThen);
                EXPECT_EQ(txt(F::txtDeltaT)->text(), QString::fromUtf8(u.shownDt));
            }
            {
                SCOPED_TRACE("the difference refused");
                refusedThenRoom(F::txtTEvap, u.evap, F::txtDeltaT, u.dtRefused, u.newRoom2, leave, u.dtThen);
                EXPECT_EQ(txt(F::txtTEvap)->text(), QString::fromUtf8(u.shownEvap));
            }
        }
        frm.reset();
        shell::vCloseConnections();
    }
}
