#include "AeroeWindowFixture.h"
#include "shell/SheetTextsFixture.h"

#include "catalogue/SelectionFormulas.h"
#include "foundation/ReportText.h"
#include "foundation/TextFile.h"
#include "foundation/ValueConversions.h"
#include "selection/AeroeLaws.h"
#include "foundation/Units.h"
#include "platform/print/RecordingSurface.h"
#include "shell/DialogResult.h"
#include "shell/FrmCart.h"
#include "shell/FrmDefCus.h"
#include "shell/FrmFileName.h"
#include "shell/PrtForm.h"
#include "shell/StaticTables.h"
#include "support/PdfPages.h"
#include "support/Screenshot.h"
#include "support/DatabaseFaults.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QMap>
#include <QSqlQuery>

using F = FrmSelAeroe;
using shell::PrtForm;

class AeroeOutput : public AeroeWindowTest
{
protected:
    // A selection for a chill room with its grid filled.
    void select(const char *lang = "0")
    {
        open(lang);
        conditions(QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("R448A"));
        calcolo();
        ASSERT_GT(frm->xaGrid.rowCount(), 1);
        sink.clear();
    }

    // Answers the customer dialog, when it comes: Ok with a reference, or
    // left with its close box when the reference is empty. Counts it.
    void customerThen(QWidget *w, const QString &customer, const std::function<void(QWidget *)> &next)
    {
        auto *cus = qobject_cast<shell::FrmDefCus *>(w);
        if (!cus) {
            next(w);
            return;
        }
        ++customerAsked;
        EXPECT_EQ(giContext, ptAeroe);
        vOnNextModal(next);
        if (!customer.isEmpty()) {
            vType(cus->Txt(0), customer);
            vType(cus->Txt(1), QStringLiteral("Nota uno"));
            vClick(cus->Cmd(cmdOk));
        }
    }

    // Clicks "&Stampa", answers the customer dialog when it comes and runs
    // `inspect` on the preview.
    void preview(const std::function<void(PrtForm &)> &inspect, const QString &customer = {})
    {
        bool seen = false;
        vOnNextModal([&](QWidget *w) {
            customerThen(w, customer, [&](QWidget *p) {
                auto *prt = qobject_cast<PrtForm *>(p);
                ASSERT_NE(prt, nullptr);
                seen = true;
                inspect(*prt);
            });
        });
        vClick(frm->Cmd(CSelWindow::cmdPrint));
        EXPECT_TRUE(seen);
    }

    int customerAsked = 0;

    QStringList fileLines(const QString &name)
    {
        QStringList lines;
        EXPECT_TRUE(frm->bWriteFile(name));
        EXPECT_TRUE(iReadTextLines(folder.file(name), lines));
        return lines;
    }
};

// "&Stampa" fills the unit-cooler sheet with the conditions, the captions
// and units of the results and the current row, and prints it.
TEST_F(AeroeOutput, PreviewShowsTheResultAndPrints)
{
    select();
    frm->TG->setCurrentRow(1);
    const QString units = frm->TG->cellText(1, 0).trimmed();
    const QString model = frm->TG->cellText(1, 1);
    ScopedPrintRecorder printer;
    preview([&](PrtForm &prt) {
        EXPECT_EQ(prt.kind(), shell::PrtKind::AeroE);
        EXPECT_EQ(prt.caption(QStringLiteral("Ver")), QStringLiteral("V3R5M1"));
        EXPECT_EQ(prt.caption(QStringLiteral("PRT")), QStringLiteral("Selezione Aeroevaporatore"));
        EXPECT_EQ(prt.caption(QStringLiteral("Usr")), QStringLiteral("Frigoriferi Rossi S.r.l."));
        // Conditions.
        EXPECT_EQ(prt.caption(QStringLiteral("H000")), QStringLiteral("Temperatura cella / Umidità rel. cella"));
        EXPECT_EQ(prt.caption(QStringLiteral("H001")), QStringLiteral("°C"));
        EXPECT_EQ(prt.caption(QStringLiteral("H002")), QStringLiteral("2.0 / ") + szFmtUnit(flUrFromDt(8), umPercent));
        EXPECT_EQ(prt.caption(QStringLiteral("H010")), QStringLiteral("Delta T"));
        EXPECT_EQ(prt.caption(QStringLiteral("H012")), QStringLiteral("8.0"));
        EXPECT_EQ(prt.caption(QStringLiteral("H022")), QStringLiteral("-6.0"));
        EXPECT_EQ(prt.caption(QStringLiteral("H030")), QStringLiteral("Refrigerante"));
        EXPECT_EQ(prt.caption(QStringLiteral("H032")), QStringLiteral("R448A"));
        EXPECT_EQ(prt.caption(QStringLiteral("H042")), QStringLiteral("1"));
        EXPECT_EQ(prt.caption(QStringLiteral("H050")), QStringLiteral("Applicazione"));
        EXPECT_EQ(prt.caption(QStringLiteral("H051")), gaAppl[apFresh].szDes);
        EXPECT_EQ(prt.caption(QStringLiteral("H060")), QStringLiteral("Scambiatore"));
        EXPECT_EQ(prt.caption(QStringLiteral("H061")), QStringLiteral("Tubi rame - alette alluminio"));
        EXPECT_EQ(prt.caption(QStringLiteral("H110")), QStringLiteral("Capacità"));
        EXPECT_EQ(prt.caption(QStringLiteral("H111")), QStringLiteral("kW"));
        EXPECT_EQ(prt.caption(QStringLiteral("H112")), szFmtUnit(9, umPowerKw));
        // Captions, units and values of the current row's results.
        EXPECT_EQ(prt.caption(QStringLiteral("B003")), QStringLiteral("Capacità"));
        EXPECT_EQ(prt.caption(QStringLiteral("B013")), QStringLiteral("kW"));
        EXPECT_EQ(prt.caption(QStringLiteral("F013")), frm->TG->cellText(1, 3));
        EXPECT_EQ(prt.caption(QStringLiteral("B004")), QStringLiteral("Margine"));
        EXPECT_EQ(prt.caption(QStringLiteral("F014")), frm->TG->cellText(1, 4));
        EXPECT_EQ(prt.caption(QStringLiteral("B006")), QStringLiteral("Temperatura evaporazione"));
        EXPECT_EQ(prt.caption(QStringLiteral("F016")), frm->TG->cellText(1, 6));
        EXPECT_EQ(prt.caption(QStringLiteral("B018")), QStringLiteral("m2"));
        EXPECT_EQ(prt.caption(QStringLiteral("F000")),
                  QStringLiteral("Modello Selezionato:  ") + units + QStringLiteral("   ") + model + QLatin1Char(' '));
        EXPECT_EQ(prt.caption(QStringLiteral("F155")), QString());
        // The customer dialog was left: no reference.
        EXPECT_EQ(prt.caption(QStringLiteral("Cli")), QString());
        // Below, the data sheet of the current row's model with its drawing.
        EXPECT_EQ(prt.caption(QStringLiteral("T000")), QStringLiteral("Peso"));
        EXPECT_GT(prt.caption(QStringLiteral("T002")).toDouble(), 0);
        EXPECT_EQ(prt.caption(QStringLiteral("T040")), QStringLiteral("Passo alette"));
        EXPECT_EQ(prt.caption(QStringLiteral("T042")), frm->TG->cellText(1, 2));
        EXPECT_FALSE(prt.sheet().picture(QStringLiteral("TechImg")).isNull());
        prt.vPrint();
    });
    ASSERT_EQ(printer.count(), 1);
    const RecordedDocument &doc = printer.last();
    EXPECT_TRUE(doc.ended);
    EXPECT_NE(doc.text(QStringLiteral("R448A")), nullptr);
    EXPECT_NE(doc.text(QStringLiteral("Peso")), nullptr);
    EXPECT_NE(doc.text(QStringLiteral("Modello Selezionato:  ") + units + QStringLiteral("   ") + model + QLatin1Char(' ')),
              nullptr);
    // The grid went into "TbPrt0" in its order.
    const QList<QStringList> rows = prt0Rows();
    ASSERT_EQ(rows.size(), frm->xaGrid.rowCount());
    EXPECT_EQ(rows[1][1], model);
    EXPECT_EQ(rows[1][0], units);
    EXPECT_EQ(sink.count(), 0);
}

// The fin-pitch note follows the current row only.
// An evaporating temperature typed with more decimals than its field shows
// is rounded by the field, as the sheet prints it, and calculated whole:
// -6.25 degC shows and prints -6.3 (halves away from zero), the difference
// 2 - (-6.25) = 8.25 K shows and prints 8.3.
TEST_F(AeroeOutput, TypedTemperaturesPrintAsTheirFieldsShowThem)
{
    open();
    vTypeAndLeave(txt(F::txtTCell), QStringLiteral("2"));
    vTypeAndLeave(txt(F::txtTEvap), QStringLiteral("-6.25"), cmb(F::cmbRefrig));
    EXPECT_EQ(txt(F::txtTEvap)->text(), QStringLiteral("-6.3"));
    EXPECT_EQ(txt(F::txtDeltaT)->text(), QStringLiteral("8.3"));
    vType(txt(F::txtCapacity), QStringLiteral("9"));
    ASSERT_TRUE(choose(F::cmbRefrig, QStringLiteral("R448A")));
    calcolo();
    ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(frm->stSel().flTEvap, -6.25);
    EXPECT_DOUBLE_EQ(frm->stSel().flDeltaT, 8.25);
    EXPECT_EQ(txt(F::txtTEvap)->text(), QStringLiteral("-6.3"));
    preview([](PrtForm &prt) {
        EXPECT_EQ(prt.caption(QStringLiteral("H012")), QStringLiteral("8.3"));
        EXPECT_EQ(prt.caption(QStringLiteral("H022")), QStringLiteral("-6.3"));
    });
}

TEST_F(AeroeOutput, FinPitchNoteFollowsTheCurrentRow)
{
    open();
    conditions(QStringLiteral("-20"), QStringLiteral("6"), QStringLiteral("6"), QStringLiteral("R404A"));
    calcolo();
    int marked = -1, clean = -1;
    for (int r = 0; r < frm->xaGrid.rowCount(); ++r)
        (frm->TG->cellText(r, 0).startsWith(QLatin1Char('*')) ? marked : clean) = r;
    ASSERT_GE(marked, 0);
    ASSERT_GE(clean, 0);
    frm->TG->setCurrentRow(marked);
    preview([](PrtForm &prt) {
        EXPECT_EQ(prt.caption(QStringLiteral("F155")), QStringLiteral("*  Passo alette non consigliato"));
    });
    frm->TG->setCurrentRow(clean);
    preview([](PrtForm &prt) { EXPECT_EQ(prt.caption(QStringLiteral("F155")), QString()); });
}

// "&Aggiungi al carrello" asks for the customer and
// adds the current row to the cart: its model, identity, the units of a
// marked row and the option suffixes; the cart window shows it.
TEST_F(AeroeOutput, CurrentRowGoesToTheCart)
{
    open();
    conditions(QStringLiteral("-20"), QStringLiteral("6"), QStringLiteral("6"), QStringLiteral("R404A"));
    ASSERT_TRUE(choose(F::cmbSbri, QStringLiteral("Sbrinamento elettrico")));
    calcolo();
    int marked = -1;
    for (int r = 0; r < frm->xaGrid.rowCount(); ++r)
        if (frm->TG->cellText(r, 0).startsWith(QLatin1Char('*')))
            marked = r;
    ASSERT_GE(marked, 0);
    frm->TG->setCurrentRow(marked);
    const QString units = frm->TG->cellText(marked, 0); // "* n x"
    QStringList shown;
    vOnNextModal([&](QWidget *w) {
        customerThen(w, QStringLiteral("Rossi"), [&](QWidget *c) {
            auto *cart = qobject_cast<shell::FrmCart *>(c);
            ASSERT_NE(cart, nullptr);
            for (int r = 0; r < cart->xaCart.rowCount(); ++r)
                shown << cart->xaCart.value(r, shell::FrmCart::colCod).toString();
            vClick(cart->Cmd(shell::FrmCart::cmdExit));
        });
    });
    frm->vCmdClick(CSelWindow::cmdCart);
    EXPECT_EQ(customerAsked, 1);
    const QString code = frm->TG->cellText(marked, 1);
    EXPECT_EQ(shown, QStringList{code});
    CRecordset rs;
    ASSERT_TRUE(goDatabase().RSOpen(QStringLiteral("TOVIRA"), QStringLiteral("SELECT * FROM TbCart"), rs));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Value(QStringLiteral("iRowN")).toInt(), 1);
    EXPECT_EQ(rs.Value(QStringLiteral("iType")).toInt(), ptAeroe);
    EXPECT_EQ(rs.Value(QStringLiteral("iFami")).toInt(), frm->xaGrid.value(marked, 11).toInt());
    EXPECT_EQ(rs.Value(QStringLiteral("iGamm")).toInt(), frm->xaGrid.value(marked, 12).toInt());
    EXPECT_EQ(rs.Value(QStringLiteral("szCod")).toString(), code);
    EXPECT_EQ(rs.Value(QStringLiteral("i_Qta")).toInt(), units.mid(2).section(QLatin1Char(' '), 0, 0).toInt());
    EXPECT_GT(rs.Value(QStringLiteral("i_Qta")).toInt(), 0);
    EXPECT_EQ(rs.Value(QStringLiteral("szOpt")).toString(), QStringLiteral("ED"));
    EXPECT_EQ(rs.Value(QStringLiteral("szCus")).toString(), QStringLiteral("Rossi"));
    EXPECT_EQ(rs.Value(QStringLiteral("szNo0")).toString(), QStringLiteral("Nota uno"));
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(sink.count(), 0);
}

// Twelve rows added to the cart from the grid with "Aggiungi al carrello",
// then "Stampa Ordine" in the cart window that the last one opens: every
// row of the cart reaches the printed order once.
TEST_F(AeroeOutput, EveryRowAddedToTheCartReachesTheOrder)
{
    open();
    conditions(QStringLiteral("-20"), QStringLiteral("6"), QStringLiteral("6"), QStringLiteral("R404A"));
    calcolo();
    const int rows = frm->xaGrid.rowCount();
    ASSERT_GT(rows, 0);
    ScopedPrintRecorder printer;
    for (int n = 0; n < 12; ++n) {
        frm->TG->setCurrentRow(n % rows);
        vOnNextModal([&, n](QWidget *w) {
            customerThen(w, QStringLiteral("Rossi"), [&, n](QWidget *c) {
                auto *cart = qobject_cast<shell::FrmCart *>(c);
                ASSERT_NE(cart, nullptr);
                if (n == 11) {
                    vOnNextModal([&](QWidget *d) {
                        auto *cus = qobject_cast<shell::FrmDefCus *>(d);
                        ASSERT_NE(cus, nullptr);
                        vOnNextModal([&](QWidget *p) {
                            auto *prt = qobject_cast<PrtForm *>(p);
                            ASSERT_NE(prt, nullptr);
                            vClick(prt->Cmd(PrtForm::cmdPrint));
                            vClick(prt->Cmd(PrtForm::cmdExit));
                        });
                        vClick(cus->Cmd(cmdOk));
                    });
                    vClick(cart->Cmd(shell::FrmCart::cmdOrder));
                }
                vClick(cart->Cmd(shell::FrmCart::cmdExit));
            });
        });
        vClick(frm->Cmd(CSelWindow::cmdCart));
    }
    ASSERT_EQ(printer.count(), 1);
    // The order's line of each row of the cart: its model with its options.
    QMap<QString, int> lines;
    CRecordset rs;
    ASSERT_TRUE(goDatabase().RSOpen(QStringLiteral("TOVIRA"), QStringLiteral("SELECT szCod, szOpt FROM TbCart"), rs));
    for (; !rs.Eof(); rs.MoveNext())
        ++lines[rs.Value(QStringLiteral("szCod")).toString().trimmed() + u' '
                + rs.Value(QStringLiteral("szOpt")).toString().trimmed()];
    int added = 0;
    for (const int count : lines)
        added += count;
    EXPECT_EQ(added, 12);
    QMap<QString, int> printed;
    for (const PrintOp &op : printer.last().all(PrintOp::Text))
        if (lines.contains(op.text))
            ++printed[op.text];
    EXPECT_EQ(printed, lines);
}

// In Verifica the sheet leaves out the margin and the application.
TEST_F(AeroeOutput, VerificaSheetLeavesOutMarginAndApplication)
{
    open();
    frm->Opt(1)->click();
    ASSERT_TRUE(choose(F::cmbItem, QStringLiteral("UCC 235")));
    ASSERT_TRUE(choose(F::cmbSbri, QStringLiteral("Sbrinamento elettrico")));
    vTypeAndLeave(txt(F::txtTCell), QStringLiteral("0"));
    vTypeAndLeave(txt(F::txtDeltaT), QStringLiteral("8"), cmb(F::cmbRefrig));
    calcolo();
    ASSERT_EQ(frm->xaGrid.rowCount(), 1);
    EXPECT_EQ(frm->TG->currentRow(), 0);
    preview([](PrtForm &prt) {
        // The data sheet of the rated model names its electric defrost.
        EXPECT_EQ(prt.caption(QStringLiteral("T061")), QStringLiteral("ED"));
        EXPECT_EQ(prt.caption(QStringLiteral("T062")), QStringLiteral("Sbrinamento elettrico"));
        EXPECT_EQ(prt.caption(QStringLiteral("PRT")), QStringLiteral("Verifica Aeroevaporatore"));
        for (const char *name : {"B004", "B014", "F014", "H050", "H051", "H110", "H112"})
            EXPECT_EQ(prt.caption(QString::fromLatin1(name)), QString()) << name;
        EXPECT_EQ(prt.caption(QStringLiteral("F013")), szFmtUnit(2410 * flWetf(8, 0) / 1000, umPowerKw));
    });
    const QStringList lines = fileLines(QStringLiteral("verifica.txt"));
    ASSERT_GT(lines.size(), 20);
    EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("Applicazione")));
    EXPECT_EQ(lines.last().section(QStringLiteral(" | "), 4, 4).trimmed(), QStringLiteral("0"));
}

// The text file: its layout line by line.
TEST_F(AeroeOutput, TextFileLayout)
{
    select();
    frm->TG->setCurrentRow(0);
    const QStringList lines = fileLines(QStringLiteral("result.txt"));
    ASSERT_GE(lines.size(), 25);
    EXPECT_EQ(lines[0], QStringLiteral("Stampa Selezione aeroevaporatore           V3R5M1  "));
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], QString());
    EXPECT_EQ(lines[3], szPadL(QStringLiteral("Utente"), 40) + szPadL(QStringLiteral("Frigoriferi Rossi S.r.l."), 30)
                            + QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).leftJustified(10));
    // No customer reference: the conditions follow two blank lines later.
    EXPECT_EQ(lines[8], szPadL(QStringLiteral("Temperatura cella / Umidità rel. cella"), 55) + szPadL(QStringLiteral("°C"), 15)
                            + szPadR(QStringLiteral("2.0 / ") + szFmtUnit(flUrFromDt(8), umPercent), 15));
    EXPECT_EQ(lines[9], szPadL(QStringLiteral("Dt(T cella - T evaporazione)"), 55) + szPadL(QStringLiteral("°C"), 15)
                            + szPadR(QStringLiteral("8.0"), 15));
    EXPECT_EQ(lines[11], szPadL(QStringLiteral("Refrigerante"), 70) + szPadR(QStringLiteral("R448A"), 15));
    EXPECT_EQ(lines[13], szPadL(QStringLiteral("Applicazione"), 55) + szPadL(gaAppl[apFresh].szDes, 30));
    EXPECT_EQ(lines[19], szPadL(QStringLiteral("Capacità"), 55) + szPadL(QStringLiteral("kW"), 15)
                             + szPadR(szFmtUnit(9, umPowerKw), 15));
    for (int i = 20; i < 23; ++i)
        EXPECT_EQ(lines[i], QString()) << i;
    // The captions whole, each pushing the line on by what it needs.
    QStringList captions;
    for (const QString &c : lines[23].split(QStringLiteral(" | ")))
        captions << c.trimmed();
    EXPECT_EQ(captions, (QStringList{"nr. unità", "Modello", "Passo alette", "Capacità", "Margine", "Delta T", "T evap",
                                     "Port. aria totale", "Superficie tot. esterna", "Freccia"}));
    EXPECT_EQ(lines[24], QStringLiteral("        |                 |      mm |      kW |           % |    °C |     °C | "
                                        "    m3/h |       m2 |       m"));
    // One row per grid row, then the note, two blank lines, the model line and its row.
    const int rows = frm->xaGrid.rowCount();
    ASSERT_EQ(lines.size(), 25 + rows + 5);
    EXPECT_TRUE(lines[25].contains(frm->TG->cellText(0, 1)));
    EXPECT_EQ(lines[25 + rows], QString(180, QLatin1Char(' ')));
    EXPECT_TRUE(lines[28 + rows].startsWith(QStringLiteral("Modello Selezionato:  ")));
    EXPECT_EQ(lines[29 + rows], lines[25]);
}

// A table row of the file: each cell in its width where its text fits; a
// long model code and a long value whole, the blanks of the cells after them
// taking the push back, so the row ends in its columns.
TEST_F(AeroeOutput, TableCellsKeepTheirWidthsAndTextsWhole)
{
    open();
    const std::vector<int> &w = frm->spec().fileWidths;
    const QString row = szPrintRow({QStringLiteral("* 12 x"), QStringLiteral("UCC 1234-4.5 SPECIAL"), QStringLiteral("4.5"),
                                     QStringLiteral("123456.789"), QStringLiteral("-12.9")},
                                    w);
    const QStringList cells = row.split(QStringLiteral(" | "));
    ASSERT_EQ(cells.size(), 10);
    EXPECT_EQ(cells[0], QStringLiteral(" * 12 x"));
    EXPECT_EQ(cells[1], QStringLiteral("UCC 1234-4.5 SPECIAL")); // 5 past its 15
    EXPECT_EQ(cells[2], QStringLiteral("4.5"));                  // 7 less 4 left
    EXPECT_EQ(cells[3], QStringLiteral("123456.789"));           // 3 past its 7, 1 still over
    EXPECT_EQ(cells[4], QStringLiteral("  -12.9"));              // 11 less the 4 over
    EXPECT_EQ(cells[9], QStringLiteral("       "));
    EXPECT_EQ(row.size(), szPrintRow({}, w).size());
}

TEST_F(AeroeOutput, TextFileInEnglish)
{
    select("1");
    const QStringList lines = fileLines(QStringLiteral("english.txt"));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], szPadL(QStringLiteral("Print Unit cooler selection"), 40) + QStringLiteral("   V3R5M1  "));
}

// In English the question before replacing a file and the refusal of a file
// of the program are English too.
TEST_F(AeroeOutput, ReplacingAFileAsksInTheUsersLanguage)
{
    select("1");
    const QStringList before = fileLines(QStringLiteral("english.txt"));
    sink.clear();
    sink.answer(kAnsNo);
    EXPECT_FALSE(frm->bWriteFile(QStringLiteral("english.txt")));
    ASSERT_EQ(sink.count(), 1);
    EXPECT_EQ(sink.messages()[0].text, QStringLiteral("The file already exists. Replace it?\n")
                                           + QDir::toNativeSeparators(folder.file(QStringLiteral("english.txt"))));
    EXPECT_EQ(sink.messages()[0].buttons, MsgButtons::YesNo);
    sink.clear();
    EXPECT_FALSE(frm->bWriteFile(QStringLiteral("Dictio.db")));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("The file is used by the program and cannot be replaced\n")
                                        + QDir::toNativeSeparators(folder.file(QStringLiteral("Dictio.db")))});
}

// A file that cannot be written is reported, never taken for done, and a
// file written before stays whole.
TEST_F(AeroeOutput, UnwritableFileIsReported)
{
    select();
    const QStringList before = fileLines(QStringLiteral("kept.txt"));
    sink.clear();
    EXPECT_FALSE(frm->bWriteFile(QStringLiteral("Tovira.db/out.txt")));
    ASSERT_EQ(sink.count(), 1);
    EXPECT_TRUE(sink.lastText().startsWith(QStringLiteral("Impossibile scrivere il file\n")));
    QStringList after;
    ASSERT_TRUE(iReadTextLines(folder.file(QStringLiteral("kept.txt")), after));
    EXPECT_EQ(after, before);
}

// Grid texts reach "TbPrt0" with the apostrophe stored as the acute accent.
TEST_F(AeroeOutput, ApostropheReachesThePrintTable)
{
    select();
    frm->xaGrid.setValue(0, 2, QStringLiteral("O'Hara 1"));
    preview([](PrtForm &) {});
    const QList<QStringList> rows = prt0Rows();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0][1], QStringLiteral("O´Hara 1"));
}

// The grid buttons do nothing on an empty grid; help works without one.
TEST_F(AeroeOutput, GridButtonsNeedAResult)
{
    open();
    const auto gridButtonsShown = [this] {
        QStringList shown;
        for (int i : {CSelWindow::cmdTech, CSelWindow::cmdPrint, CSelWindow::cmdCart, CSelWindow::cmdFile})
            if (!frm->Cmd(i)->isHidden())
                shown << frm->Cmd(i)->text();
        return shown;
    };
    // On an empty grid no grid button shows: none could act.
    EXPECT_EQ(gridButtonsShown(), QStringList());
    ScopedPrintRecorder printer;
    for (int i : {CSelWindow::cmdTech, CSelWindow::cmdPrint, CSelWindow::cmdCart, CSelWindow::cmdFile})
        frm->vCmdClick(i);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(printer.count(), 0);
    EXPECT_EQ(sink.count(), 0);
    bool helpShown = false;
    vOnNextModal([&](QWidget *w) { helpShown = w->inherits("shell::FrmHlp"); });
    vClick(frm->Cmd(CSelWindow::cmdHelp));
    EXPECT_TRUE(helpShown);
    EXPECT_EQ(giContext, ptAeroe);
    // With a result the technical-sheet button shows the current row's data
    // sheet, and the pointer is back to normal.
    select();
    bool shown = false;
    vOnNextModal([&](QWidget *w) {
        auto *prt = qobject_cast<PrtForm *>(w);
        ASSERT_NE(prt, nullptr);
        shown = prt->caption(QStringLiteral("T000")) == QStringLiteral("Peso");
        vClick(prt->Cmd(PrtForm::cmdExit));
    });
    frm->vCmdClick(CSelWindow::cmdTech);
    EXPECT_TRUE(shown);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(sink.count(), 0);
    EXPECT_EQ(gridButtonsShown().size(), 4);
    // A refused Calcolo empties the grid, and the buttons go with it.
    vType(txt(F::txtTCell), QString());
    vClick(frm->Cmd(CSelWindow::cmdCalc));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Campo obbligatorio: Temperatura cella")});
    EXPECT_EQ(frm->xaGrid.rowCount(), 0);
    EXPECT_EQ(gridButtonsShown(), QStringList());
}

// Pictures of the printed sheet in Italian and English: the preview, its
// whole page, and the page as printed (without the configured printer the
// sheet goes to a PDF, which is turned into a picture).
TEST_F(AeroeOutput, ScreenshotsOfThePrintedSheet)
{
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        select(lang);
        const QString l = QString::fromUtf8(lang);
        QString pdf;
        preview([&](PrtForm &prt) {
            EXPECT_TRUE(bSaveShot(&prt, QStringLiteral("aeroe_sheet_%1").arg(l)));
            const QImage page = prt.fraTop->grab().toImage();
            EXPECT_TRUE(page.save(szShotPath(QStringLiteral("aeroe_sheet_page_%1").arg(l))));
            // Ink in the technical-sheet area, below the results.
            EXPECT_GT(inkShare(page.copy(0, page.height() / 2, page.width(), page.height() / 2)), 0.01);
            gszPrinter = QStringLiteral("No printer of this name");
            sink.clear();
            prt.Cmd(PrtForm::cmdPrint)->click();
            ASSERT_EQ(sink.count(), 1);
            pdf = sink.lastText().section(QLatin1Char('\n'), 1);
        });
        QString error;
        const QImage printed = pdfFirstPage(pdf, 72, &error);
        ASSERT_FALSE(printed.isNull()) << error.toStdString();
        EXPECT_TRUE(printed.save(szShotPath(QStringLiteral("aeroe_sheet_printed_%1").arg(l))));
        EXPECT_GT(inkShare(printed.copy(0, printed.height() / 2, printed.width(), printed.height() / 2)), 0.005);
        frm.reset();
        shell::vCloseConnections();
    }
}

// Every text of the sheet reaches paper and screen whole, in Italian and in
// English: as a selection fills it, and with every refrigerant, application,
// option and model of the catalogue in the slots that show them.
TEST_F(AeroeOutput, SheetKeepsEveryTextWhole)
{
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        select(lang);
        QStringList applications;
        for (const StAppl &a : gaAppl)
            applications << a.szDes;
        std::vector<SlotTexts> fills = {
            titleTexts(ptAeroe),
            {QStringLiteral("H032"), aszCatalogueTexts(QStringLiteral("TbFre"), {}, false)},
            {QStringLiteral("H051"), applications},
            {QStringLiteral("H061"), aszOptionTexts(1)},
            {QStringLiteral("H071"), aszOptionTexts(2)},
            {QStringLiteral("H081"), aszOptionTexts(3)},
            {QStringLiteral("H091"), aszOptionTexts(4)},
            {QStringLiteral("H101"), aszOptionTexts(5)},
            {QStringLiteral("T112"), aszOptionTexts(3)},
            {QStringLiteral("F000"), aszModelLines(ptAeroe)},
            {QStringLiteral("F155"), {szTranslate(QStringLiteral("*  Passo alette non consigliato"))}},
        };
        for (const SlotTexts &t : defrostTexts(aszOptionTexts(5)))
            fills.push_back(t);
        preview([&](PrtForm &prt) { expectSheetTextsWhole(prt, fills, QStringLiteral("aeroe_%1").arg(QLatin1String(lang))); },
                QStringLiteral("Rossi"));
        frm.reset();
        shell::vCloseConnections();
    }
}

// What the user typed reaches the sheet whole, in Italian and English, in
// mixed case and in capitals, each text the longest its field takes: the
// company of the settings window, the customer and both notes.
TEST_F(AeroeOutput, SheetKeepsWhatTheUserTypedWhole)
{
    vEachLanguageAndCase(
        QStringLiteral("aeroe"),
        [this](const char *lang, bool) {
            select(lang);
            return frm->Cmd(CSelWindow::cmdPrint);
        },
        [this] {
            frm.reset();
            shell::vCloseConnections();
        });
}

// Typed into a field, the apostrophe becomes the acute accent.
const QString kszOneill = QString::fromUtf8("Macelleria O´Neill");

// The customer reference is asked at the first print after a calculation,
// kept for the prints after it, and asked again after a new calculation or
// when the dialog was left without one.
TEST_F(AeroeOutput, CustomerIsAskedOncePerCalculation)
{
    select();
    preview([](PrtForm &prt) { EXPECT_EQ(prt.caption(QStringLiteral("Cus")), QString()); });
    EXPECT_EQ(customerAsked, 1);
    // Left without a reference: asked again, and given this time.
    preview(
        [](PrtForm &prt) {
            EXPECT_EQ(prt.caption(QStringLiteral("Cli")), QStringLiteral("Riferimento Cliente"));
            EXPECT_EQ(prt.caption(QStringLiteral("Cus")), kszOneill);
            EXPECT_EQ(prt.caption(QStringLiteral("NO0")), QStringLiteral("Nota uno"));
        },
        QStringLiteral("Macelleria O'Neill"));
    EXPECT_EQ(customerAsked, 2);
    preview([](PrtForm &prt) { EXPECT_EQ(prt.caption(QStringLiteral("Cus")), kszOneill); });
    EXPECT_EQ(customerAsked, 2);
    EXPECT_EQ(frm->stSel().szCustomer, kszOneill);
    // The file carries it too.
    const QStringList lines = fileLines(QStringLiteral("customer.txt"));
    ASSERT_GT(lines.size(), 10);
    EXPECT_EQ(lines[6], QStringLiteral("Riferimento Cliente ") + kszOneill);
    EXPECT_EQ(lines[7], QStringLiteral("Nota uno"));
    // A new calculation forgets it.
    calcolo();
    preview([](PrtForm &) {});
    EXPECT_EQ(customerAsked, 3);
}

// "Stampa su &File" asks for the name and
// writes the list there; left without a name, no file is touched.
TEST_F(AeroeOutput, PrintToFileThroughItsDialog)
{
    select();
    auto answer = [](const QString &name) {
        vOnNextModal([name](QWidget *w) {
            auto *dlg = qobject_cast<shell::FrmFileName *>(w);
            ASSERT_NE(dlg, nullptr);
            if (name.isEmpty()) {
                dlg->reject(); // its close box
            } else {
                vType(dlg->Txt(0), name);
                vClick(dlg->Cmd(cmdOk));
            }
        });
    };
    answer(QStringLiteral(" lista.txt "));
    frm->vCmdClick(CSelWindow::cmdFile);
    QStringList lines;
    ASSERT_TRUE(iReadTextLines(folder.file(QStringLiteral("lista.txt")), lines));
    EXPECT_EQ(lines[0], QStringLiteral("Stampa Selezione aeroevaporatore           V3R5M1  "));
    QFile raw(folder.file(QStringLiteral("lista.txt")));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().contains("V3R5M1  \r\n\r\n\r\n"));
    // Left: nothing written.
    answer(QString());
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("lista.txt"))));
    frm->vCmdClick(CSelWindow::cmdFile);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("lista.txt"))));
    EXPECT_EQ(sink.count(), 0);
}

// While the catalogue database refuses writes (another program's lock, a
// read-only file, a full disk, a failed sync), the result list cannot be
// written to "TbPrt0": one message naming the database, and neither a sheet
// nor a file of a stale list.
TEST_F(AeroeOutput, UnwritableDatabaseStopsTheListOutputs)
{
    select();
    preview([](PrtForm &) {}, QStringLiteral("Rossi"));
    const QStringList before = fileLines(QStringLiteral("kept.txt"));
    for (DatabaseFault::Kind kind : DatabaseFault::kInProcess) {
        SCOPED_TRACE(DatabaseFault::kindName(kind));
        DatabaseFault fault(goDatabase(), goConfig(), QStringLiteral("TOVIRA"));
        ASSERT_TRUE(fault.start(kind)) << fault.why().toStdString();
        const QString message = QStringLiteral("Impossibile salvare i risultati del calcolo\n")
                                + DatabaseFault::szReasonLine(kind) + QStringLiteral("Database: ")
                                + goDatabase().DataSource(QStringLiteral("TOVIRA")) + QStringLiteral("\nConnessione: TOVIRA");

        sink.clear();
        EXPECT_FALSE(frm->bWriteFile(QStringLiteral("kept.txt")));
        EXPECT_EQ(sink.texts(), QStringList{message});
        QStringList after;
        ASSERT_TRUE(iReadTextLines(folder.file(QStringLiteral("kept.txt")), after));
        EXPECT_EQ(after, before);

        // The customer is known: "&Stampa" goes straight to the list, which fails.
        ScopedPrintRecorder printer;
        bool previewShown = false;
        vOnNextModal([&](QWidget *w) { previewShown = qobject_cast<PrtForm *>(w) != nullptr; });
        sink.clear();
        vClick(frm->Cmd(CSelWindow::cmdPrint));
        // The next modal window is this probe, not a sheet.
        QDialog probe;
        probe.exec();
        EXPECT_FALSE(previewShown);
        EXPECT_EQ(sink.texts(), QStringList{message});
        EXPECT_EQ(printer.count(), 0);
        EXPECT_GT(frm->xaGrid.rowCount(), 0); // the result itself stays
    }
}
