#include "CondeWindowFixture.h"
#include "shell/SheetTextsFixture.h"

#include "foundation/ReportText.h"
#include "foundation/TextFile.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "platform/print/RecordingSurface.h"
#include "shell/DialogResult.h"
#include "shell/FrmCart.h"
#include "shell/FrmDefCus.h"
#include "shell/PrtForm.h"
#include "shell/StaticTables.h"
#include "support/Screenshot.h"

#include <QDate>
#include <QLocale>

using shell::PrtForm;

class CondeOutput : public CondeWindowTest
{
protected:
    // A selection with a sound-pressure limit of 50 dB(A) at 10 m.
    void select(const char *lang = "0", const QString &tAir = QStringLiteral("32"),
                const QString &tCond = QStringLiteral("47"))
    {
        open(lang);
        withNoise();
        conditions(QStringLiteral("40"), tAir, tCond, QStringLiteral("R404A"));
        vTypeAndLeave(txt(F::txtSonLev), QStringLiteral("50"));
        vTypeAndLeave(txt(F::txtDistMt), QStringLiteral("10"));
        calcolo();
        ASSERT_GT(frm->xaGrid.rowCount(), 1) << sink.texts().join(QLatin1Char('|')).toStdString();
        sink.clear();
    }

    // Clicks "&Stampa", leaves the customer dialog when it comes (or gives
    // a reference) and runs `inspect` on the preview.
    void preview(const std::function<void(PrtForm &)> &inspect, const QString &customer = {})
    {
        bool seen = false;
        auto onPreview = [&](QWidget *p) {
            auto *prt = qobject_cast<PrtForm *>(p);
            ASSERT_NE(prt, nullptr);
            seen = true;
            inspect(*prt);
        };
        vOnNextModal([&](QWidget *w) {
            auto *cus = qobject_cast<shell::FrmDefCus *>(w);
            if (!cus) {
                onPreview(w);
                return;
            }
            EXPECT_EQ(giContext, ptConde);
            vOnNextModal(onPreview);
            if (!customer.isEmpty()) {
                vType(cus->Txt(0), customer);
                vClick(cus->Cmd(cmdOk));
            }
        });
        vClick(frm->Cmd(CSelWindow::cmdPrint));
        EXPECT_TRUE(seen);
    }

    QStringList fileLines(const QString &name)
    {
        QStringList lines;
        EXPECT_TRUE(frm->bWriteFile(name));
        EXPECT_TRUE(iReadTextLines(folder.file(name), lines));
        return lines;
    }
};

// "&Stampa" fills the condenser sheet with the conditions, the captions and
// units of the results and the current row, and prints it.
TEST_F(CondeOutput, PreviewShowsTheResultAndPrints)
{
    select();
    frm->TG->setCurrentRow(1);
    const QString units = frm->TG->cellText(1, 0).trimmed();
    const QString model = frm->TG->cellText(1, 1);
    ScopedPrintRecorder printer;
    preview([&](PrtForm &prt) {
        EXPECT_EQ(prt.kind(), shell::PrtKind::Conde);
        EXPECT_EQ(prt.caption(QStringLiteral("PRT")), QStringLiteral("Selezione Condensatore"));
        EXPECT_EQ(prt.caption(QStringLiteral("H000")), QStringLiteral("Temperatura aria esterna"));
        EXPECT_EQ(prt.caption(QStringLiteral("H001")), QStringLiteral("°C"));
        EXPECT_EQ(prt.caption(QStringLiteral("H002")), szFmtUnit(32, umTemp));
        // The mode from the condenser capacity asks no evaporation.
        EXPECT_EQ(prt.caption(QStringLiteral("H010")), QString());
        EXPECT_EQ(prt.caption(QStringLiteral("H030")), QString());
        EXPECT_EQ(prt.caption(QStringLiteral("H020")), QStringLiteral("Temperatura di condensazione"));
        EXPECT_EQ(prt.caption(QStringLiteral("H022")), szFmtUnit(47, umTemp));
        EXPECT_EQ(prt.caption(QStringLiteral("H050")), QStringLiteral("Refrigerante"));
        EXPECT_EQ(prt.caption(QStringLiteral("H052")), QStringLiteral("R404A"));
        EXPECT_EQ(prt.caption(QStringLiteral("H060")), QStringLiteral("Altitudine"));
        EXPECT_EQ(prt.caption(QStringLiteral("H062")), QStringLiteral("0"));
        EXPECT_EQ(prt.caption(QStringLiteral("H080")), QStringLiteral("Pressione sonora a 10mt"));
        EXPECT_EQ(prt.caption(QStringLiteral("H081")), QStringLiteral("dB(A)"));
        EXPECT_EQ(prt.caption(QStringLiteral("H082")), QStringLiteral("50"));
        EXPECT_EQ(prt.caption(QStringLiteral("H090")), QStringLiteral("Scambiatore"));
        EXPECT_EQ(prt.caption(QStringLiteral("H100")), QStringLiteral("Alimentazione"));
        EXPECT_EQ(prt.caption(QStringLiteral("H110")), QStringLiteral("Motori / Ventilatori"));
        EXPECT_EQ(prt.caption(QStringLiteral("H120")), QStringLiteral("Capacità del condensatore"));
        EXPECT_EQ(prt.caption(QStringLiteral("H122")), szFmtUnit(40, umPowerKw));
        // The results of the current row under their captions and units.
        EXPECT_EQ(prt.caption(QStringLiteral("B002")), gaszGridCap[3]);
        EXPECT_EQ(prt.caption(QStringLiteral("B012")), QStringLiteral("kW"));
        EXPECT_EQ(prt.caption(QStringLiteral("F012")), frm->TG->cellText(1, 2));
        EXPECT_EQ(prt.caption(QStringLiteral("F013")), frm->TG->cellText(1, 3));
        EXPECT_EQ(prt.caption(QStringLiteral("B007")), gaszGridCap[12] + QStringLiteral(" 10 mt."));
        EXPECT_EQ(prt.caption(QStringLiteral("F017")), frm->TG->cellText(1, 7));
        EXPECT_EQ(prt.caption(QStringLiteral("F000")),
                  QStringLiteral("Modello Selezionato:  ") + units + QStringLiteral("   ") + model + QLatin1Char(' '));
        EXPECT_EQ(prt.caption(QStringLiteral("F155")), QString());
        prt.vPrint();
    });
    ASSERT_EQ(printer.count(), 1);
    const RecordedDocument &doc = printer.last();
    EXPECT_TRUE(doc.ended);
    EXPECT_NE(doc.text(QStringLiteral("R404A")), nullptr);
    EXPECT_NE(doc.text(gaszGridCap[12] + QStringLiteral(" 10 mt.")), nullptr);
    // The grid went into "TbPrt0", nine texts a row.
    const QList<QStringList> rows = prt0Rows();
    ASSERT_EQ(rows.size(), frm->xaGrid.rowCount());
    EXPECT_EQ(rows[1][0], units);
    EXPECT_EQ(rows[1][1], model);
    EXPECT_EQ(rows[1][8], QStringLiteral("10"));
    EXPECT_EQ(rows[1][9], QString());
    EXPECT_EQ(sink.count(), 0);
}

// Rows marked for the motors' temperature print the note.
TEST_F(CondeOutput, MotorNoteOnTheSheet)
{
    select("0", QStringLiteral("47"), QStringLiteral("62"));
    ASSERT_TRUE(frm->TG->cellText(0, 0).startsWith(QStringLiteral("* ")));
    ScopedPrintRecorder printer;
    preview([](PrtForm &prt) {
        EXPECT_EQ(prt.caption(QStringLiteral("F155")), QStringLiteral("*  Temp. aria troppo elevata per i motori"));
        prt.vPrint();
    });
    ASSERT_EQ(printer.count(), 1);
    EXPECT_NE(printer.last().text(QStringLiteral("*  Temp. aria troppo elevata per i motori")), nullptr);
    const QStringList lines = fileLines(QStringLiteral("hot.txt"));
    const int rows = frm->xaGrid.rowCount();
    ASSERT_GT(lines.size(), rows + 5);
    EXPECT_EQ(lines[lines.size() - 5], szPadL(QStringLiteral("*  Temp. aria troppo elevata per i motori"), 180));
}

// With the sound power the sheet prints no distance.
TEST_F(CondeOutput, SoundPowerPrintsNoDistance)
{
    open();
    conditions(QStringLiteral("40"), QStringLiteral("25"), QStringLiteral("40"), QStringLiteral("R404A"));
    withNoise();
    vClick(frm->Opt(F::optPower));
    vTypeAndLeave(txt(F::txtSonLev), QStringLiteral("80"));
    calcolo();
    ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
    preview([](PrtForm &prt) {
        EXPECT_EQ(prt.caption(QStringLiteral("B007")), gaszGridCap[13]);
        EXPECT_EQ(prt.caption(QStringLiteral("H080")), gaszGridCap[20]);
        EXPECT_EQ(prt.caption(QStringLiteral("H082")), QStringLiteral("80"));
    });
    const QList<QStringList> rows = prt0Rows();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0][8], QString());
}

// A condenser capacity typed with more decimals than its field shows is
// rounded by the field, as the sheet prints it: 40.1234 kW shows and prints
// 40.123.
TEST_F(CondeOutput, TypedCapacityPrintsAsItsFieldShowsIt)
{
    open();
    withNoise();
    conditions(QStringLiteral("40.1234"), QStringLiteral("32"), QStringLiteral("47"), QStringLiteral("R404A"));
    vTypeAndLeave(txt(F::txtSonLev), QStringLiteral("50"));
    vTypeAndLeave(txt(F::txtDistMt), QStringLiteral("10"));
    calcolo();
    ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(txt(F::txtQCond)->text(), QStringLiteral("40.123"));
    preview([](PrtForm &prt) { EXPECT_EQ(prt.caption(QStringLiteral("H122")), QStringLiteral("40.123")); });
}

// A sound-pressure limit and its distance typed with decimals reach the
// grid, the sheet and the file as typed: 50.5 dB(A) at 2.5 m, never 51 at
// 3 m.
TEST_F(CondeOutput, SoundLimitAndDistancePrintAsTyped)
{
    open();
    withNoise();
    conditions(QStringLiteral("40"), QStringLiteral("32"), QStringLiteral("47"), QStringLiteral("R404A"));
    vTypeAndLeave(txt(F::txtSonLev), QStringLiteral("50.5"));
    vTypeAndLeave(txt(F::txtDistMt), QStringLiteral("2.5"));
    calcolo();
    ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
    for (int r = 0; r < frm->xaGrid.rowCount(); ++r)
        EXPECT_EQ(frm->TG->cellText(r, 8), QStringLiteral("2.5")) << r;
    preview([](PrtForm &prt) {
        EXPECT_EQ(prt.caption(QStringLiteral("H080")), QStringLiteral("Pressione sonora a 2.5mt"));
        EXPECT_EQ(prt.caption(QStringLiteral("H082")), QStringLiteral("50.5"));
        EXPECT_EQ(prt.caption(QStringLiteral("B007")), gaszGridCap[12] + QStringLiteral(" 2.5 mt."));
    });
    EXPECT_TRUE(fileLines(QStringLiteral("sound.txt")).contains(
        szPadL(QStringLiteral("Pressione sonora a 2.5mt"), 55) + szPadL(QStringLiteral("dB(A)"), 15)
        + QStringLiteral("50.5").rightJustified(15)));
}

// One supply for one unit: the window chooses the condensers' own supply
// (the 400 V three phase of their fans) first, and the sheet states it in
// its header and with the fans' data; a supply the user chooses instead is
// the unit's, and the fans' row then says their data hold for their own.
// In Italian with metric units and in English with imperial ones.
TEST_F(CondeOutput, TheSheetStatesOneSupplyOrSaysWhichDataHoldForWhich)
{
    struct Case { const char *lang, *unitSys, *kw, *tAir, *tCond, *supply, *motorData; };
    for (const Case c : {Case{"0", "0", "40", "25", "40", "Alimentazione", "Dati motore a"},
                         Case{"1", "1", "136.486", "77", "104", "Power supply", "Motor data at"}}) {
        SCOPED_TRACE(c.lang);
        open(c.lang, c.unitSys);
        conditions(QString::fromUtf8(c.kw), QString::fromUtf8(c.tAir), QString::fromUtf8(c.tCond), QStringLiteral("R404A"));
        EXPECT_EQ(ComboBox::visiblePart(cmb(F::cmbAlim)->text()).trimmed(), QStringLiteral("400V / 3ph / 50Hz"));
        calcolo();
        ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
        ScopedPrintRecorder printer;
        preview([&](PrtForm &prt) {
            EXPECT_EQ(prt.caption(QStringLiteral("H101")), QStringLiteral("400V / 3ph / 50Hz"));
            EXPECT_EQ(prt.caption(QStringLiteral("T110")), QString::fromUtf8(c.supply));
            EXPECT_EQ(prt.caption(QStringLiteral("T112")), QStringLiteral("400V / 3ph / 50Hz"));
            prt.vPrint();
        });
        ASSERT_EQ(printer.count(), 1);
        EXPECT_EQ(printer.last().text(QStringLiteral("230V / 1ph / 50Hz")), nullptr);

        ASSERT_TRUE(choose(F::cmbAlim, QStringLiteral("230V / 1ph / 60Hz")));
        calcolo();
        ASSERT_GT(frm->xaGrid.rowCount(), 0);
        preview([&](PrtForm &prt) {
            EXPECT_EQ(prt.caption(QStringLiteral("H101")), QStringLiteral("230V / 1ph / 60Hz"));
            EXPECT_EQ(prt.caption(QStringLiteral("T110")), QString::fromUtf8(c.motorData));
            EXPECT_EQ(prt.caption(QStringLiteral("T112")), QStringLiteral("400V / 3ph / 50Hz"));
        });
        frm.reset();
        shell::vCloseConnections();
    }
}

// The text file: its first line, the conditions and the head of the table
// with the sound-pressure option.
TEST_F(CondeOutput, TextFileLayout)
{
    select();
    frm->TG->setCurrentRow(0);
    const QStringList lines = fileLines(QStringLiteral("conde.txt"));
    ASSERT_GE(lines.size(), 30);
    EXPECT_EQ(lines[0], QStringLiteral("Stampa Selezione condensatore              V3R5M1  "));
    EXPECT_EQ(lines[3], szPadL(QStringLiteral("Utente"), 40) + szPadL(QStringLiteral("Frigoriferi Rossi S.r.l."), 30)
                            + QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).leftJustified(10));
    EXPECT_EQ(lines[8], szPadL(QStringLiteral("Temperatura aria esterna"), 55) + szPadL(QStringLiteral("°C"), 15)
                            + szPadR(szFmtUnit(32, umTemp), 15));
    EXPECT_EQ(lines[9], QString(85, QLatin1Char(' '))); // no evaporation in this mode
    EXPECT_EQ(lines[13], szPadL(QStringLiteral("Refrigerante"), 70) + szPadR(QStringLiteral("R404A"), 15));
    EXPECT_EQ(lines[15], szPadL(QStringLiteral("Flusso Aria"), 70) + szPadR(QStringLiteral("V"), 15));
    EXPECT_EQ(lines[16], szPadL(QStringLiteral("Pressione sonora a 10mt"), 55) + szPadL(QStringLiteral("dB(A)"), 15)
                             + szPadR(QStringLiteral("50"), 15));
    // The options whole, past their column of 15.
    EXPECT_EQ(lines[17], szPadL(QStringLiteral("Scambiatore"), 70) + QStringLiteral("Tubi rame - alette alluminio"));
    EXPECT_EQ(lines[18], szPadL(QStringLiteral("Alimentazione"), 70) + frm->stSel().szDesAlim);
    EXPECT_GT(frm->stSel().szDesAlim.size(), 15);
    EXPECT_EQ(lines[20], szPadL(QStringLiteral("Capacità del condensatore"), 55) + szPadL(QStringLiteral("kW"), 15)
                             + szPadR(szFmtUnit(40, umPowerKw), 15));
    for (int i = 21; i < 24; ++i)
        EXPECT_EQ(lines[i], QString()) << i;
    const auto cells = [](const QString &line) {
        QStringList out;
        for (const QString &c : line.split(QStringLiteral(" | ")))
            out << c.trimmed();
        return out;
    };
    EXPECT_EQ(cells(lines[24]), (QStringList{"nr. unità", "Modello", "Capacità", "Margine", "Delta T", "Port. aria totale",
                                             "Nr. motori", "Press. son. tot.", "A metri"}));
    EXPECT_EQ(lines[25], QStringLiteral("        |                 |       kW |       % |      °C |     m3/h |       | "
                                        "  dB(A) |       m"));
    const int rows = frm->xaGrid.rowCount();
    ASSERT_EQ(lines.size(), 26 + rows + 5);
    // The rows' cells whole (the motors "4 x 500" too), in their columns.
    for (int r = 0; r < rows; ++r) {
        QStringList grid;
        for (int c = 1; c <= 9; ++c)
            grid << frm->xaGrid.value(r, c).toString().trimmed();
        EXPECT_EQ(cells(lines[26 + r]), grid) << r;
        EXPECT_EQ(lines[26 + r].size(), lines[25].size()) << r;
    }
    EXPECT_EQ(lines[26 + rows], QString(180, QLatin1Char(' ')));
    EXPECT_TRUE(lines[29 + rows].startsWith(QStringLiteral("Modello Selezionato:  ")));
    EXPECT_EQ(lines[30 + rows], lines[26]);
}

// "&Aggiungi al Carrello" asks for the customer and
// adds the current row: the model's code, the description as listed (with
// the orientation of a model that blows both ways), the units of a marked
// row and the option suffixes.
TEST_F(CondeOutput, CurrentRowGoesToTheCart)
{
    open();
    vClick(frm->Opt(F::optFlowH));
    noNoise();
    ASSERT_TRUE(choose(F::cmbMoto, QStringLiteral("Ventilatori elettronici")));
    conditions(QStringLiteral("40"), QStringLiteral("47"), QStringLiteral("62"), QStringLiteral("R404A"));
    calcolo();
    ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
    int both = -1;
    for (int r = 0; r < frm->xaGrid.rowCount(); ++r)
        if (frm->TG->cellText(r, 1).endsWith(QLatin1Char('H')))
            both = r;
    ASSERT_GE(both, 0);
    frm->TG->setCurrentRow(both);
    const QString listed = frm->TG->cellText(both, 1);
    const QString units = frm->TG->cellText(both, 0);
    ASSERT_TRUE(units.startsWith(QStringLiteral("* ")));
    bool cartShown = false;
    vOnNextModal([&](QWidget *w) {
        auto *cus = qobject_cast<shell::FrmDefCus *>(w);
        ASSERT_NE(cus, nullptr);
        vOnNextModal([&](QWidget *c) {
            auto *cart = qobject_cast<shell::FrmCart *>(c);
            ASSERT_NE(cart, nullptr);
            cartShown = true;
            vClick(cart->Cmd(shell::FrmCart::cmdExit));
        });
        vType(cus->Txt(0), QStringLiteral("Bianchi"));
        vClick(cus->Cmd(cmdOk));
    });
    frm->vCmdClick(CSelWindow::cmdCart);
    EXPECT_TRUE(cartShown);
    CRecordset rs;
    ASSERT_TRUE(goDatabase().RSOpen(QStringLiteral("TOVIRA"), QStringLiteral("SELECT * FROM TbCart"), rs));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Value(QStringLiteral("iType")).toInt(), ptConde);
    EXPECT_EQ(rs.Value(QStringLiteral("iFami")).toInt(), frm->xaGrid.value(both, 10).toInt());
    EXPECT_EQ(rs.Value(QStringLiteral("iGamm")).toInt(), frm->xaGrid.value(both, 11).toInt());
    EXPECT_EQ(rs.Value(QStringLiteral("szCod")).toString(), listed.chopped(1));
    EXPECT_EQ(rs.Value(QStringLiteral("szDes")).toString(), listed);
    EXPECT_EQ(rs.Value(QStringLiteral("i_Qta")).toInt(), units.mid(2).section(QLatin1Char(' '), 0, 0).toInt());
    EXPECT_EQ(rs.Value(QStringLiteral("szOpt")).toString(), QStringLiteral("EC"));
    EXPECT_EQ(rs.Value(QStringLiteral("szCus")).toString(), QStringLiteral("Bianchi"));
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    // The sheet of that row carries the model's data sheet too.
    preview([](PrtForm &prt) { EXPECT_NE(prt.caption(QStringLiteral("T003")), QString()); });
    EXPECT_EQ(sink.count(), 0);
}

// Pictures of the printed sheet in Italian and English.
// Every text of the sheet reaches paper and screen whole, in Italian and in
// English, from the condenser capacity and from the refrigerating capacity:
// as a selection fills it, and with every refrigerant, option and model of
// the catalogue in the slots that show them.
TEST_F(CondeOutput, SheetKeepsEveryTextWhole)
{
    for (const char *lang : {"0", "1"}) {
        for (const bool frig : {false, true}) {
            SCOPED_TRACE(std::string(lang) + (frig ? " refrigerating capacity" : " condenser capacity"));
            if (frig) {
                open(lang);
                ASSERT_TRUE(choose(F::cmbCapMode, szTranslate(QStringLiteral("Selezione da capacita' frigorifera"))));
                vTypeAndLeave(txt(F::txtQFrig), QStringLiteral("30"));
                vTypeAndLeave(txt(F::txtTEvap), QStringLiteral("-10"));
                vTypeAndLeave(txt(F::txtTAria), QStringLiteral("32"));
                vTypeAndLeave(txt(F::txtTCond), QStringLiteral("47"));
                ASSERT_TRUE(choose(F::cmbRefrig, QStringLiteral("R404A")));
                withNoise();
                vClick(frm->Opt(F::optPower));
                vTypeAndLeave(txt(F::txtSonLev), QStringLiteral("90"));
                calcolo();
                ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
            } else {
                select(lang);
            }
            const std::vector<SlotTexts> fills = {
                titleTexts(ptConde),
                {QStringLiteral("H041"), {szTranslate(QStringLiteral("(Semi)ermetico")), szTranslate(QStringLiteral("Aperto"))}},
                {QStringLiteral("F155"), {szTranslate(QStringLiteral("*  Temp. aria troppo elevata per i motori"))}},
                {QStringLiteral("H052"), aszCatalogueTexts(QStringLiteral("TbFre"), {}, false)},
                {QStringLiteral("H091"), aszOptionTexts(1)},
                {QStringLiteral("H101"), aszOptionTexts(3)},
                {QStringLiteral("H111"), aszOptionTexts(4)},
                {QStringLiteral("T112"), aszOptionTexts(3)},
                {QStringLiteral("F000"), aszModelLines(ptConde)},
            };
            preview([&](PrtForm &prt) {
                expectSheetTextsWhole(prt, fills, QStringLiteral("conde_%1_%2").arg(QLatin1String(lang)).arg(int(frig)));
            });
            frm.reset();
            shell::vCloseConnections();
        }
    }
}

// What the user typed reaches the sheet whole, in Italian and English, in
// mixed case and in capitals, each text the longest its field takes: the
// company of the settings window, the customer and both notes.
TEST_F(CondeOutput, SheetKeepsWhatTheUserTypedWhole)
{
    vEachLanguageAndCase(
        QStringLiteral("conde"),
        [this](const char *lang, bool) {
            select(lang);
            return frm->Cmd(CSelWindow::cmdPrint);
        },
        [this] {
            frm.reset();
            shell::vCloseConnections();
        });
}

TEST_F(CondeOutput, ScreenshotsOfThePrintedSheet)
{
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        select(lang);
        preview([&](PrtForm &prt) {
            EXPECT_TRUE(bSaveShot(&prt, QStringLiteral("conde_sheet_%1").arg(QString::fromUtf8(lang))));
        });
        frm.reset();
        shell::vCloseConnections();
    }
}
