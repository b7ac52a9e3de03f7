// The customer, output-file, shift-duration and user-fluid dialogs, driven
// as their user drives them over the window that opens them.
#include "ShellDialogFixture.h"

#include "catalogue/Records.h"
#include "foundation/Globals.h"
#include "shell/DialogResult.h"
#include "shell/FrmDefCus.h"
#include "shell/FrmDefRef.h"
#include "shell/FrmDefTrn.h"
#include "shell/FrmFileName.h"
#include "support/LayoutCheck.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace shell;

TEST(ShiftDuration, HoursAreWrittenAsHoursAndMinutes)
{
    struct Case { double hours; const char *text; };
    const Case cases[] = {
        {5.5, " 5h 30"},
        {12.25, "12h 15"},
        {0, " 0h 00"},
        {0.999, " 0h 59"},
        {123.5, "123h 30"},       // every hour digit
        {1.0 / 3.0, " 0h 20"},    // 19.9999999 minutes are 20
        {2.0 - 1e-12, " 1h 59"},  // never 60 minutes
        {-1, ""},
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {std::numeric_limits<double>::infinity(), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(szOreMin(c.hours).toStdString(), c.text) << c.hours;
}

// The four durations show read-only; "&Ok" keeps them, "&Uscita" and the
// close box reject the estimate by zeroing the minimum alone.
TEST_F(ShellDialogTest, ShiftDialogAcceptsOrRejectsTheEstimate)
{
    struct Case { int button; std::int16_t lastCmd; double timeMin; };
    const Case cases[] = {{cmdOk, cmdOk, 7.75}, {cmdExit, cmdExit, 0}, {-1, cmdExit, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        gflTimeCool = 1.5;
        gflTimeFreeze = 5.25;
        gflTimeSubCool = 1.0;
        gflTimeMin = 7.75;
        giLastCmd = c.button == cmdExit ? std::int16_t(cmdOk) : std::int16_t(0);
        main->Sts->vSetPanelText(2, QStringLiteral("before"));
        QStringList shown;
        vOnNextModal([&](QWidget *w) {
            auto *frm = qobject_cast<FrmDefTrn *>(w);
            ASSERT_NE(frm, nullptr);
            for (int i = 0; i < 4; ++i) {
                shown << frm->Txt(i)->text();
                EXPECT_FALSE(frm->Txt(i)->isEnabled());
                EXPECT_EQ(frm->Txt(i)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
            }
            if (c.button < 0)
                frm->close();
            else
                vClick(frm->Cmd(c.button));
        });
        vShowDefTrn(main.get());
        EXPECT_EQ(shown, (QStringList{" 1h 30", " 5h 15", " 1h 00", " 7h 45"}));
        EXPECT_EQ(giLastCmd, c.lastCmd);
        EXPECT_EQ(gflTimeMin, c.timeMin);
        EXPECT_EQ(gflTimeCool, 1.5);
        EXPECT_EQ(gflTimeFreeze, 5.25);
        EXPECT_EQ(gflTimeSubCool, 1.0);
        // This dialog writes nothing into the status bar.
        EXPECT_EQ(szStsTitle(), QStringLiteral("before"));
    }
    EXPECT_EQ(sink.count(), 0);
}

// The customer dialog shows the texts of the last opening and stores them
// trimmed; a cold-room window (context 16) has no notes, and "&Ok" empties
// them.
TEST_F(ShellDialogTest, CustomerDialogStoresTheTrimmedTexts)
{
    struct Case { int context; bool notesShown; const char *note0; const char *note1; };
    const Case cases[] = {{1, true, "Cella 3", "consegna marzo"}, {16, false, "", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.context);
        gszCustomer = QStringLiteral("Rossi");
        gszNote0 = QStringLiteral("old 0");
        gszNote1 = QStringLiteral("old 1");
        giContext = std::int16_t(c.context);
        giLastCmd = 0;
        vOnNextModal([&](QWidget *w) {
            auto *frm = qobject_cast<FrmDefCus *>(w);
            ASSERT_NE(frm, nullptr);
            EXPECT_EQ(frm->Txt(0)->text(), QStringLiteral("Rossi"));
            EXPECT_EQ(!frm->Txt(1)->isHidden(), c.notesShown);
            EXPECT_EQ(!frm->Txt(2)->isHidden(), c.notesShown);
            EXPECT_EQ(!frm->Lbl(1)->isHidden(), c.notesShown);
            EXPECT_EQ(frm->Txt(1)->text(), c.notesShown ? QStringLiteral("old 0") : QString());
            EXPECT_EQ(szStsTitle(), QStringLiteral("Definizione Cliente"));
            EXPECT_EQ(szStsKey(), QStringLiteral("CustDef"));
            vType(frm->Txt(0), QStringLiteral("  Frigo Bianchi s.p.a.  "));
            if (c.notesShown) {
                vType(frm->Txt(1), QStringLiteral(" Cella 3"));
                vType(frm->Txt(2), QStringLiteral("consegna marzo  "));
            }
            EXPECT_EQ(frm->Cmd.count(), 1);
            vClick(frm->Cmd(cmdOk));
        });
        vShowDefCus(main.get());
        EXPECT_EQ(giLastCmd, cmdOk);
        EXPECT_EQ(gszCustomer, QStringLiteral("Frigo Bianchi s.p.a."));
        EXPECT_EQ(gszNote0, QString::fromUtf8(c.note0));
        EXPECT_EQ(gszNote1, QString::fromUtf8(c.note1));
    }

    // The close box changes no text and never leaves an earlier "&Ok".
    giContext = 1;
    giLastCmd = cmdOk;
    vOnNextModal([](QWidget *w) {
        auto *frm = qobject_cast<FrmDefCus *>(w);
        vType(frm->Txt(0), QStringLiteral("typed, not kept"));
        frm->close();
    });
    vShowDefCus(main.get());
    EXPECT_EQ(giLastCmd, cmdExit);
    EXPECT_EQ(gszCustomer, QStringLiteral("Frigo Bianchi s.p.a."));
    EXPECT_EQ(gszNote0, QString());
    EXPECT_EQ(sink.count(), 0);
}

// The file name is stored trimmed; an empty one is refused, stays open and
// leaves the name empty, and leaving then keeps it empty.
TEST_F(ShellDialogTest, OutputFileDialogRefusesAnEmptyName)
{
    gszOutFile = QStringLiteral("last.txt");
    giLastCmd = 0;
    vOnNextModal([&](QWidget *w) {
        auto *frm = qobject_cast<FrmFileName *>(w);
        ASSERT_NE(frm, nullptr);
        EXPECT_EQ(frm->Txt(0)->text(), QStringLiteral("last.txt"));
        EXPECT_EQ(szStsTitle(), QStringLiteral("Nome del file di output"));
        EXPECT_EQ(szStsKey(), QStringLiteral("NameDef"));
        vType(frm->Txt(0), QStringLiteral("  risultati aero.txt "));
        vClick(frm->Cmd(cmdOk));
    });
    vShowFileName(main.get());
    EXPECT_EQ(giLastCmd, cmdOk);
    EXPECT_EQ(gszOutFile, QStringLiteral("risultati aero.txt"));
    EXPECT_EQ(sink.count(), 0);

    bool stillOpen = false;
    vOnNextModal([&](QWidget *w) {
        auto *frm = qobject_cast<FrmFileName *>(w);
        vType(frm->Txt(0), QStringLiteral("   "));
        vClick(frm->Cmd(cmdOk));
        EXPECT_TRUE(frm->isVisible());
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Campo obbligatorio: Nome del file di output")});
        EXPECT_EQ(sink.messages().value(0).icon, MsgIcon::Critical);
        EXPECT_TRUE(gszOutFile.isEmpty());
        EXPECT_EQ(frm->focusWidget(), frm->Txt(0));
        vClick(frm->Cmd(cmdExit));
    }, &stillOpen);
    vShowFileName(main.get());
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(giLastCmd, cmdExit);
    EXPECT_TRUE(gszOutFile.isEmpty());
}

// The output-file and customer dialogs open with the focus in their first
// field, its text selected: what the user types at once replaces it; Alt+O
// and Return from the last field press "&Ok" and Escape leaves the dialog.
TEST_F(ShellDialogTest, DialogsTakeWhatIsTypedAtOnce)
{
    struct Case { const char *typed; Qt::Key key; Qt::KeyboardModifiers modifiers; std::int16_t lastCmd; const char *stored; };
    const Case cases[] = {
        {"lista.txt", Qt::Key_O, Qt::AltModifier, cmdOk, "lista.txt"},
        {"altro.txt", Qt::Key_Return, Qt::NoModifier, cmdOk, "altro.txt"},
        {"non tenuto.txt", Qt::Key_Escape, Qt::NoModifier, cmdExit, "altro.txt"},
    };
    gszOutFile = QStringLiteral("last.txt");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        giLastCmd = 0;
        bool stillOpen = false;
        vOnNextModal([&](QWidget *w) {
            vTypeAtFocus(QString::fromUtf8(c.typed));
            // As a key from the system comes: through the shortcuts first. A
            // mnemonic shows its button pressed for a moment, then clicks it.
            QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
            EXPECT_TRUE(QTest::qWaitFor([w] { return !w->isVisible(); }, 1000));
        }, &stillOpen);
        vShowFileName(main.get());
        EXPECT_FALSE(stillOpen);
        EXPECT_EQ(giLastCmd, c.lastCmd);
        EXPECT_EQ(gszOutFile, QString::fromUtf8(c.stored));
    }

    giContext = 1;
    gszCustomer = QStringLiteral("Bianchi");
    gszNote0 = QStringLiteral("Cella 3");
    bool stillOpen = false;
    vOnNextModal([&](QWidget *w) {
        vTypeAtFocus(QStringLiteral("Rossi"));
        // Return moves on from field to field and, from the last one,
        // presses "&Ok"; the fields keep their texts.
        QWidget *first = QApplication::focusWidget();
        vPressKey(first, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        EXPECT_NE(QApplication::focusWidget(), first);
        for (int i = 0; i < 10 && w->isVisible(); ++i)
            vPressKey(QApplication::focusWidget(), Qt::Key_Return);
    }, &stillOpen);
    vShowDefCus(main.get());
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(giLastCmd, cmdOk);
    EXPECT_EQ(gszCustomer, QStringLiteral("Rossi"));
    EXPECT_EQ(gszNote0, QStringLiteral("Cella 3"));
    EXPECT_EQ(sink.count(), 0);
}

namespace {

// One "&Ok" on the user-fluid dialog with the texts typed in its five
// boxes, or put into them directly (past the keystroke filter, so they can
// hold what the boxes' masks would refuse). Returns the texts of the boxes
// afterwards and whether the dialog closed.
struct FluidEntry
{
    const char *text[5];
    bool paste = false;
};

struct FluidOutcome
{
    bool closed = false;
    QStringList boxes;
};

FluidOutcome okOnFluid(QWidget *owner, const FluidEntry &e, int focus = 0)
{
    FluidOutcome out;
    bool stillOpen = false;
    vOnNextModal([&](QWidget *w) {
        auto *frm = qobject_cast<FrmDefRef *>(w);
        ASSERT_NE(frm, nullptr);
        for (int i = 0; i < 5; ++i) {
            const QString text = QString::fromUtf8(e.text[i]);
            if (e.paste) {
                frm->Txt(i)->selectAll();
                frm->Txt(i)->insert(text);
            } else {
                vType(frm->Txt(i), text);
            }
        }
        vClick(frm->Cmd(cmdOk));
        if (frm->isVisible()) {
            EXPECT_EQ(frm->focusWidget(), frm->Txt(focus));
        }
        for (int i = 0; i < 5; ++i)
            out.boxes << frm->Txt(i)->text();
    }, &stillOpen);
    vShowDefRef(owner);
    out.closed = !stillOpen;
    return out;
}

} // namespace

// A first opening after a selection window reset the fluid shows an empty
// name and "0" in the four values, each with its unit; a valid fluid is
// stored in metric units and the dialog closes.
TEST_F(ShellDialogTest, UserFluidIsStoredWhenEveryCheckPasses)
{
    vResetFluid(gstFluid);
    vOnNextModal([&](QWidget *w) {
        auto *frm = qobject_cast<FrmDefRef *>(w);
        ASSERT_NE(frm, nullptr);
        EXPECT_EQ(frm->Txt(0)->text(), QString());
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(frm->Txt(i)->text(), QStringLiteral("0")) << i;
        EXPECT_EQ(frm->Lbl(61)->text(), QStringLiteral("[kg/m3]"));
        EXPECT_EQ(frm->Lbl(62)->text(), QStringLiteral("[J/kg*C]"));
        EXPECT_EQ(frm->Lbl(63)->text(), QString::fromUtf8("[Watt/m°C]"));
        EXPECT_EQ(frm->Lbl(64)->text(), QStringLiteral("[mm2/s]"));
        EXPECT_EQ(szStsTitle(), QStringLiteral("Definizione refrigerante"));
        EXPECT_EQ(szStsKey(), QStringLiteral("RefrDef"));
        vClick(frm->Cmd(cmdExit));
    });
    vShowDefRef(main.get());
    EXPECT_EQ(giLastCmd, cmdExit);

    const FluidOutcome ok = okOnFluid(main.get(), {{" Salamoia CaCl2 ", "1280", "2900", "0.52", "6.5"}});
    EXPECT_TRUE(ok.closed);
    EXPECT_EQ(giLastCmd, cmdOk);
    EXPECT_EQ(gstFluid.szNome, QStringLiteral("Salamoia CaCl2"));
    EXPECT_DOUBLE_EQ(gstFluid.flDen, 1280);
    EXPECT_DOUBLE_EQ(gstFluid.flCsp, 2900);
    EXPECT_DOUBLE_EQ(gstFluid.flCond, 0.52);
    EXPECT_DOUBLE_EQ(gstFluid.flVisc, 6.5);
    EXPECT_EQ(sink.count(), 0);

    // The next opening shows it again; "&Uscita" keeps it.
    vOnNextModal([&](QWidget *w) {
        auto *frm = qobject_cast<FrmDefRef *>(w);
        EXPECT_EQ(frm->Txt(0)->text(), QStringLiteral("Salamoia CaCl2"));
        EXPECT_EQ(frm->Txt(3)->text(), QStringLiteral(".520"));
        vType(frm->Txt(1), QStringLiteral("5"));
        vClick(frm->Cmd(cmdExit));
    });
    vShowDefRef(main.get());
    EXPECT_DOUBLE_EQ(gstFluid.flDen, 1280);
}

// Each check refuses with its message, empties and focuses its box, keeps
// the dialog open and commits nothing, not even the fields checked before.
TEST_F(ShellDialogTest, UserFluidRefusesValuesOutsideTheirOpenRanges)
{
    struct Case { FluidEntry entry; const char *message; int emptied; };
    const Case cases[] = {
        {{{"", "1000", "4000", "0.5", "2"}}, "Campo obbligatorio: Descrizione", 0},
        {{{"   ", "1000", "4000", "0.5", "2"}}, "Campo obbligatorio: Descrizione", 0},
        {{{"Acqua", "10000", "4000", "0.5", "2"}, true}, "0 < Densità < 10000", 1},
        {{{"Acqua", "0", "4000", "0.5", "2"}}, "0 < Densità < 10000", 1},
        {{{"Acqua", "-5", "4000", "0.5", "2"}}, "0 < Densità < 10000", 1},
        // A text that is no number is refused as such, not read as 0.
        {{{"Acqua", "abc", "4000", "0.5", "2"}, true}, "Valore non valido: \"abc\"", 1},
        {{{"Acqua", "1000", "", "0.5", "2"}, true}, "Campo obbligatorio: Calore specifico", 2},
        {{{"Acqua", "9999", "10000", "0.5", "2"}, true}, "0 < Calore specifico < 10000", 2},
        {{{"Acqua", "9999", "4000", "1000", "2"}}, "0 < Conduttività < 1000", 3},
        {{{"Acqua", "9999", "4000", "999", "10000"}}, "0 < Viscosità < 10000", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        gstFluid = StFluid{QStringLiteral("Glicole"), 1050, 3600, 0.45, 4};
        sink.clear();
        const FluidOutcome out = okOnFluid(main.get(), c.entry, c.emptied);
        EXPECT_FALSE(out.closed);
        EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(out.boxes.value(c.emptied).isEmpty());
        EXPECT_EQ(gstFluid.szNome, QStringLiteral("Glicole"));
        EXPECT_EQ(gstFluid.flDen, 1050);
        EXPECT_EQ(gstFluid.flCsp, 3600);
        EXPECT_EQ(gstFluid.flCond, 0.45);
    }
}

// In the imperial system the values are typed in their imperial units and
// stored metric; the bounds of density and conductivity show converted, in
// the field's decimals (10000 kg/m3 is 624.27960 lb/ft3, 1000 W/(m K)
// 577.78932 Btu ft/(h ft2 F)) with the regional decimal separator and their
// unit, and the check refuses the open bound it shows; the specific heat is
// the same in both systems.
TEST_F(ShellDialogTest, UserFluidBoundsInImperialUnits)
{
    ScopedRegionalSettings comma(QStringLiteral(","), QStringLiteral("."));
    setKey("SISTEMA METRICO", "1");
    vStart();
    gstFluid = StFluid{};
    struct Case { FluidEntry entry; const char *message; int emptied; };
    const Case cases[] = {
        {{{"Brine", "624,3", "4000", "0,3", "2"}}, "0 < Densità < 624,2796 lb/ft3", 1},
        {{{"Brine", "624,2796", "4000", "0,3", "2"}}, "0 < Densità < 624,2796 lb/ft3", 1},
        {{{"Brine", "624,2795", "4000", "577,79", "2"}}, "0 < Conduttività < 577,7893 Btu*ft/h*ft2*°F", 3},
        {{{"Brine", "624,2795", "4000", "577,7893", "2"}}, "0 < Conduttività < 577,7893 Btu*ft/h*ft2*°F", 3},
        {{{"Brine", "624,2795", "10000", "577,7892", "2"}}, "0 < Calore specifico < 10000", 2},
    };
    FluidOutcome out;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        sink.clear();
        out = okOnFluid(main.get(), c.entry, c.emptied);
        EXPECT_FALSE(out.closed);
        EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.message)});
    }
    sink.clear();
    out = okOnFluid(main.get(), {{"Brine", "624,2795", "9999", "577,7892", "2"}});
    EXPECT_TRUE(out.closed);
    EXPECT_EQ(sink.count(), 0);

    sink.clear();
    out = okOnFluid(main.get(), {{"Brine", "624,27", "4000", "0,3", "2"}});
    EXPECT_TRUE(out.closed);
    EXPECT_EQ(sink.count(), 0);
    EXPECT_NEAR(gstFluid.flDen, 624.27 * 0.45359237 / (0.3048 * 0.3048 * 0.3048), 1e-9); // lb/ft3
    EXPECT_DOUBLE_EQ(gstFluid.flCsp, 4000);
    EXPECT_NEAR(gstFluid.flCond, 0.3 * 1055.05585262 / 3600 / (0.3048 * 5.0 / 9.0), 1e-12); // Btu*ft/h*ft2*F
    // Four decimals of lb/ft3 carry the kg/m3 of the metric field.
    EXPECT_EQ(out.boxes.value(1), QStringLiteral("624,2700"));
}

// The user fluid's fields show the widest values their checks take whole,
// below the open bounds and with the unit's decimals: in Italian with
// metric units and "," (9999,99 kg/m3, J/(kg K) and mm2/s; 999,999 W/(m K)),
// and in English with imperial units and "." (624.2795 lb/ft3, 577.7892
// Btu ft/(h ft2 °F), 9999.999 mm2/s).
TEST_F(ShellDialogTest, UserFluidShowsItsWidestValuesWhole)
{
    struct Case { bool imperial; const char *values[4]; };
    const Case cases[] = {
        {false, {"9999,99", "9999,99", "999,999", "9999,99"}},
        {true, {"624.2795", "9999.99", "577.7892", "9999.999"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.imperial);
        ScopedRegionalSettings symbol(QString::fromLatin1(c.imperial ? "." : ","),
                                      QString::fromLatin1(c.imperial ? "," : "."));
        setKey("LINGUA", c.imperial ? "1" : "0");
        setKey("SISTEMA METRICO", c.imperial ? "1" : "0");
        vStart();
        gstFluid = StFluid{};
        FrmDefRef frm(main.get());
        vShowActive(&frm);
        vTypeAndLeave(frm.Txt(0), QStringLiteral("Brine"));
        for (int i = 1; i <= 4; ++i) {
            vTypeAndLeave(frm.Txt(i), QString::fromLatin1(c.values[i - 1]));
            EXPECT_EQ(frm.Txt(i)->text(), QString::fromLatin1(c.values[i - 1]));
        }
        EXPECT_EQ((aszTextsCut(frm) + aszLayoutFaults(frm)).join(u'\n').toStdString(), "");
        EXPECT_TRUE(frm.iOn_Check());
        EXPECT_EQ(sink.texts(), QStringList());
    }
}
