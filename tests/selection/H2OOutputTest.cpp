// The brine-cooler and dry-cooler windows as a user drives them, with the
// coil library: a selection, its grid, the printed sheet with the technical
// sheet of the current row, the text file and the pictures of all of them.
#include "H2OWindowFixture.h"
#include "shell/SheetTextsFixture.h"

#include "foundation/TextFile.h"
#include "foundation/Units.h"
#include "platform/print/RecordingSurface.h"
#include "selection/FrmSelBrine.h"
#include "selection/FrmSelDryCo.h"
#include "shell/DialogResult.h"
#include "shell/FrmCart.h"
#include "shell/FrmDefCus.h"
#include "shell/FrmDefRef.h"
#include "shell/FrmMain.h"
#include "shell/PrtForm.h"
#include "shell/Startup.h"
#include "support/QtPrinters.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QLocale>

#include <algorithm>

using shell::PrtForm;

template <typename Frm>
class H2OOutputTest : public H2OWindowTest<Frm>
{
protected:
    using Base = H2OWindowTest<Frm>;
    int customerAsked = 0;

    // "&Stampa": the customer dialog when it comes (Ok with a reference),
    // then `inspect` on the preview.
    void preview(const std::function<void(PrtForm &)> &inspect)
    {
        bool seen = false;
        vOnNextModal([&](QWidget *w) {
            if (auto *cus = qobject_cast<shell::FrmDefCus *>(w)) {
                ++customerAsked;
                vOnNextModal([&](QWidget *p) {
                    auto *prt = qobject_cast<PrtForm *>(p);
                    ASSERT_NE(prt, nullptr);
                    seen = true;
                    inspect(*prt);
                });
                vType(cus->Txt(0), QStringLiteral("Rossi"));
                vClick(cus->Cmd(cmdOk));
                return;
            }
            auto *prt = qobject_cast<PrtForm *>(w);
            ASSERT_NE(prt, nullptr);
            seen = true;
            inspect(*prt);
        });
        vClick(this->frm->Cmd(CSelWindow::cmdPrint));
        EXPECT_TRUE(seen);
    }

    // The file as its bytes and its lines.
    QStringList fileLines(const QString &name, QByteArray *bytes = nullptr)
    {
        EXPECT_TRUE(this->frm->bWriteFile(name));
        QFile f(this->folder.file(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray all = f.readAll();
        if (bytes)
            *bytes = all;
        return QString::fromUtf8(all).split(QStringLiteral("\r\n"));
    }

    bool chooseContaining(int list, const QString &part) const
    {
        ComboBox *c = this->cmb(list);
        for (int i = 0; i < c->listCount(); ++i)
            if (ComboBox::visiblePart(c->list(i)).contains(part)) {
                vChoose(c, i);
                return true;
            }
        return false;
    }

    // Chooses the user fluid's category and gives its dialog a name, the
    // longest its field takes, and the properties of a brine (1150 kg/m³,
    // 3300 J/(kg K), 0.52 W/(m K), 4 mPa s); gives back the name.
    QString defineUserFluid(const char *lang, bool capitals)
    {
        QString name;
        vOnNextModal([&](QWidget *w) {
            auto *dlg = qobject_cast<shell::FrmDefRef *>(w);
            ASSERT_NE(dlg, nullptr);
            name = szTypeLongest(dlg->Txt(0), 70, capitals);
            const char *values[] = {"1150", "3300", "0.52", "4"};
            for (int i = 1; i < 5; ++i)
                vType(dlg->Txt(i), QString::fromLatin1(values[i - 1]));
            vClick(dlg->Cmd(cmdOk));
        });
        EXPECT_TRUE(this->choose(Frm::cmbFluCat, QString::fromLatin1(lang[0] == '0' ? "Fluido utente" : "User fluid")));
        return name;
    }

    // What the user typed reaches the sheet whole, in Italian and English, in
    // mixed case and in capitals, each text the longest its field takes: the
    // company of the settings window, the customer and both notes, and the
    // name of a fluid of the user's own.
    template <typename Select>
    void expectUserTextsWholeOnSheet(const char *sheet, Select select)
    {
        QString fluid;
        vEachLanguageAndCase(
            QLatin1String(sheet),
            [&](const char *lang, bool capitals) {
                select(lang, [&] { fluid = defineUserFluid(lang, capitals); });
                EXPECT_FALSE(fluid.isEmpty());
                return this->frm->Cmd(CSelWindow::cmdPrint);
            },
            [this] {
                this->frm.reset();
                shell::vCloseConnections();
            },
            [&](PrtForm &prt) { EXPECT_TRUE(prt.caption(QStringLiteral("H030")).endsWith(fluid)); });
    }

    // One supply for one unit: the window chooses the fans' own supply
    // (400 V three phase) first, which the sheet states in its header line
    // `headerLabel` and with the fans' data; with another chosen, the header
    // states it and the fans' row says its data hold for the fans' own,
    // whole on the sheet. In Italian and in English.
    void expectOneSupplyPerUnit(const std::function<void(const char *)> &select, const char *headerLabel,
                                const QString &sheet)
    {
        for (const char *lang : {"0", "1"}) {
            SCOPED_TRACE(lang);
            const bool it = lang[0] == '0';
            select(lang);
            EXPECT_EQ(ComboBox::visiblePart(this->cmb(Frm::cmbAlim)->text()).trimmed(), QStringLiteral("400V / 3ph / 50Hz"));
            preview([&](PrtForm &prt) {
                EXPECT_EQ(prt.caption(QString::fromLatin1(headerLabel)), QStringLiteral("400V / 3ph / 50Hz"));
                EXPECT_EQ(prt.caption(QStringLiteral("T110")), QString::fromUtf8(it ? "Alimentazione" : "Power supply"));
                EXPECT_EQ(prt.caption(QStringLiteral("T112")), QStringLiteral("400V / 3ph / 50Hz"));
            });
            ASSERT_TRUE(this->choose(Frm::cmbAlim, QStringLiteral("230V / 1ph / 50Hz")));
            this->calcolo();
            ASSERT_GT(this->frm->xaGrid.rowCount(), 0) << this->sink.lastText().toStdString();
            preview([&](PrtForm &prt) {
                EXPECT_EQ(prt.caption(QString::fromLatin1(headerLabel)), QStringLiteral("230V / 1ph / 50Hz"));
                EXPECT_EQ(prt.caption(QStringLiteral("T110")), QString::fromUtf8(it ? "Dati motore a" : "Motor data at"));
                EXPECT_EQ(prt.caption(QStringLiteral("T112")), QStringLiteral("400V / 3ph / 50Hz"));
                expectSheetTextsWhole(prt, {}, sheet + QStringLiteral("_supply_") + QLatin1String(lang));
            });
            this->frm.reset();
            shell::vCloseConnections();
        }
    }

    void shotSheet(const QString &name)
    {
        preview([&](PrtForm &prt) {
            EXPECT_TRUE(bSaveShot(&prt, name));
            EXPECT_TRUE(prt.fraTop->grab().toImage().save(szShotPath(name + QStringLiteral("_page"))));
        });
    }
};

class BrineOutput : public H2OOutputTest<FrmSelBrine>
{
protected:
    using F = FrmSelBrine;
    // 20 kW for a cold room at 0 °C with ethylene glycol 30 % (or the fluid
    // `fluid` chooses) from -8 to -4 °C.
    void select(const char *lang = "0", const std::function<void()> &fluid = {})
    {
        open(lang);
        useRealLibrary();
        vType(txt(F::txtCapacity), QStringLiteral("20"));
        vType(txt(F::txtTInFlu), QStringLiteral("-8"));
        vType(txt(F::txtFlu2), QStringLiteral("-4"));
        vType(txt(F::txtTAir), QStringLiteral("0"));
        if (fluid) {
            fluid();
        } else {
            ASSERT_TRUE(choose(F::cmbFluCat, QString::fromUtf8(lang[0] == '0' ? "Glicole etilenico" : "Ethylene glycol")));
            ASSERT_TRUE(chooseContaining(F::cmbFlu, QStringLiteral("30")));
        }
        calcolo();
        ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.lastText().toStdString();
        EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
    }
};

class DryOutput : public H2OOutputTest<FrmSelDryCo>
{
protected:
    using F = FrmSelDryCo;
    // 100 kW of process water (or the fluid `fluid` chooses) from 45 to
    // 40 °C with air at 32 °C, no noise limit.
    void select(const char *lang = "0", const std::function<void()> &fluid = {})
    {
        open(lang);
        useRealLibrary();
        vType(txt(F::txtCapacity), QStringLiteral("100"));
        vType(txt(F::txtTInFlu), QStringLiteral("45"));
        vType(txt(F::txtFlu2), QStringLiteral("40"));
        vType(txt(F::txtTAir), QStringLiteral("32"));
        frm->Opt(F::optNoiseNo)->click();
        if (fluid)
            fluid();
        calcolo();
        ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.lastText().toStdString();
        EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
    }
    // The Verifica of DSL 491-4 W48, its fluid from tIn to tOut with air at
    // tAir (typed in the session's units); false when the model is not listed.
    bool openVerifica(const char *lang, const char *unitSys, const char *tIn, const char *tOut, const char *tAir)
    {
        open(lang, unitSys);
        vClick(frm->Opt(1));
        if (!choose(F::cmbModel, QStringLiteral("DSL 491-4")))
            return false;
        vType(txt(F::txtTInFlu), QString::fromUtf8(tIn));
        vType(txt(F::txtFlu2), QString::fromUtf8(tOut));
        vType(txt(F::txtTAir), QString::fromUtf8(tAir));
        return true;
    }
};

TEST_F(BrineOutput, SelectionPrintsItsSheetWithTheTechnicalSheet)
{
    select();
    // Outlet temperature given: the fluid column shows the flow.
    EXPECT_TRUE(frm->TG->columnCaption(0, 7).startsWith(QStringLiteral("Port. fluido")));
    const int last = frm->xaGrid.rowCount() - 1;
    frm->TG->setCurrentRow(last);
    const QString units = frm->TG->cellText(last, 1).trimmed();
    const QString model = frm->TG->cellText(last, 2);
    ScopedPrintRecorder printer;
    preview([&](PrtForm &prt) {
        EXPECT_EQ(prt.kind(), shell::PrtKind::Brine);
        EXPECT_EQ(prt.caption(QStringLiteral("PRT")), QStringLiteral("Selezione Brine cooler"));
        EXPECT_EQ(prt.caption(QStringLiteral("Cus")), QStringLiteral("Rossi"));
        EXPECT_EQ(prt.caption(QStringLiteral("H000")), QStringLiteral("Temperatura aria / Umidità relativa"));
        EXPECT_EQ(prt.caption(QStringLiteral("H012")), szFmtUnit(-8, umTemp));
        EXPECT_EQ(prt.caption(QStringLiteral("H142")), szFmtUnit(20, umPowerKw));
        EXPECT_EQ(prt.caption(QStringLiteral("B003")), QStringLiteral("Capacità"));
        EXPECT_EQ(prt.caption(QStringLiteral("F013")), frm->TG->cellText(last, 4));
        EXPECT_EQ(prt.caption(QStringLiteral("F000")),
                  QStringLiteral("Modello Selezionato:  ") + units + QStringLiteral("   ") + model + QLatin1Char(' ')
                      + frm->stSel().szSfxList);
        // The technical sheet of the current row's model, with its drawing.
        EXPECT_FALSE(prt.caption(QStringLiteral("T002")).isEmpty());
        EXPECT_FALSE(prt.sheet().picture(QStringLiteral("TechImg")).isNull());
        prt.vPrint();
    });
    ASSERT_EQ(printer.count(), 1);
    EXPECT_TRUE(printer.last().ended);
    EXPECT_NE(printer.last().text(QStringLiteral("Rossi")), nullptr);
    // A second print of the same result does not ask again.
    preview([](PrtForm &) {});
    EXPECT_EQ(customerAsked, 1);
    // "TbPrt0" holds the grid in its order.
    const QList<QStringList> rows = prt0Rows();
    ASSERT_EQ(rows.size(), frm->xaGrid.rowCount());
    for (int r = 0; r < rows.size(); ++r)
        EXPECT_EQ(rows[r][1], frm->TG->cellText(r, 2));
    // A new Calcolo asks again.
    calcolo();
    preview([](PrtForm &) {});
    EXPECT_EQ(customerAsked, 2);
}

// A user previews the sheet again and again, the customer dialog answered
// "&Ok" with no reference (so it asks each time): once closed, the preview
// and the dialog are gone, each time, with every widget they made; the
// window keeps none of them.
TEST_F(BrineOutput, APreviewAndItsCustomerDialogLeaveNothingBehind)
{
    select();
    const auto previewOnce = [this] {
        bool previewed = false;
        vOnNextModal([&](QWidget *w) {
            auto *cus = qobject_cast<shell::FrmDefCus *>(w);
            ASSERT_NE(cus, nullptr);
            vOnNextModal([&](QWidget *p) {
                ASSERT_NE(qobject_cast<PrtForm *>(p), nullptr);
                previewed = true;
                vClick(qobject_cast<PrtForm *>(p)->Cmd(PrtForm::cmdExit));
            });
            vClick(cus->Cmd(cmdOk));
        });
        vClick(frm->Cmd(CSelWindow::cmdPrint));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(previewed);
    };
    // The first one loads what every later one shares.
    previewOnce();
    const int widgets = int(QApplication::allWidgets().size());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        previewOnce();
        EXPECT_EQ(QApplication::allWidgets().size(), widgets);
        EXPECT_TRUE(frm->findChildren<PrtForm *>().isEmpty());
        EXPECT_TRUE(frm->findChildren<shell::FrmDefCus *>().isEmpty());
    }
    EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
}

// The text file keeps its columns where the texts fit, and every text whole
// where one is longer than its column (the fluid with its concentration, a
// long option, the defrost, the table's captions): such a line grows only by
// what its texts need, the blanks after a long text taking the push back.
TEST_F(BrineOutput, TextFileKeepsEveryTextWhole)
{
    select();
    QByteArray bytes;
    const QStringList lines = fileLines(QStringLiteral("brine.txt"), &bytes);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_EQ(lines[0].size(), 51);
    // The user and company in 40 and 30, the date whole in at least 10.
    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_EQ(lines[3].size(), 70 + std::max<qsizetype>(10, date.size()));
    // No customer: two empty lines, then the 15 thermal lines.
    const StSelBrine &sel = frm->stSel();
    int k = 6 + 2;
    for (int i : {0, 1, 2, 4, 5, 6, 7, 8, 14})
        EXPECT_EQ(lines[k + i].size(), 85) << i;
    EXPECT_EQ(lines[k + 3], QStringLiteral("Fluido - Glicole etilenico").leftJustified(55)
                                + QStringLiteral("%").leftJustified(15) + QStringLiteral("Glicole etilenico 30%"));
    const QString labels[] = {QStringLiteral("Scambiatore"), QStringLiteral("Carrozzeria"),
                              QStringLiteral("Alimentazione motoventilatori"), QStringLiteral("Tipo motoventilatori")};
    const QString options[] = {sel.szDesScam, sel.szDesCarr, sel.szDesAlim, sel.szDesMoto};
    EXPECT_GT(sel.szDesCarr.size(), 30);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(options[i].isEmpty()) << i;
        EXPECT_EQ(lines[k + 9 + i], labels[i].leftJustified(55) + options[i].leftJustified(30)) << i;
    }
    // The defrost stands in the unit's column of 15; the value's blanks
    // take back what it needs beyond.
    EXPECT_GT(sel.szDesSbri.size(), 15);
    EXPECT_EQ(lines[k + 13], (QStringLiteral("Sbrinamento").leftJustified(55) + sel.szDesSbri).leftJustified(85));
    // The table: its captions whole, its units and rows in their columns.
    k += 15 + 3;
    const auto cells = [](const QString &line) {
        QStringList out;
        for (const QString &c : line.split(QStringLiteral(" | ")))
            out << c.trimmed();
        return out;
    };
    EXPECT_EQ(cells(lines[k]), (QStringList{"nr. unità", "Modello", "Passo alette", "Capacità", "Margine", "DPR",
                                            "Port. fluido", "Port. aria totale", "Superficie tot. esterna", "Freccia"}));
    EXPECT_EQ(lines[k + 1].size(), 111);
    const int n = frm->xaGrid.rowCount();
    for (int r = 0; r < n; ++r) {
        EXPECT_EQ(lines[k + 2 + r].size(), 111) << r;
        QStringList grid;
        for (int c = 2; c <= 11; ++c)
            grid << frm->xaGrid.value(r, c).toString().trimmed();
        EXPECT_EQ(cells(lines[k + 2 + r]), grid) << r;
    }
    EXPECT_EQ(lines[k + 2 + n].size(), 180);
    EXPECT_EQ(lines[k + 2 + n + 3].size(), 180);
    EXPECT_EQ(lines[k + 2 + n + 4], lines[k + 2]);
}

// The capacity reserve the user typed is on the sheet and in the text file
// as a whole percentage, and a reserve of none is "0" on both, never
// nothing: 0 gives "0", 12.6 gives "13".
TEST_F(BrineOutput, TheReserveTypedIsPrintedAndWrittenEvenWhenNone)
{
    struct Case
    {
        const char *typed, *printed;
    };
    const Case cases[] = {{"0", "0"}, {"12.6", "13"}};
    select();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        vType(txt(F::txtReserve), QString::fromLatin1(c.typed));
        calcolo();
        ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.lastText().toStdString();
        preview([&](PrtForm &prt) {
            EXPECT_EQ(prt.caption(QStringLiteral("H050")), QStringLiteral("Riserva di resa in %"));
            EXPECT_EQ(prt.caption(QStringLiteral("H052")), QString::fromLatin1(c.printed));
        });
        const QStringList lines = fileLines(QStringLiteral("reserve_%1.txt").arg(QString::fromLatin1(c.printed)));
        EXPECT_TRUE(lines.contains(QStringLiteral("Riserva di resa in %").leftJustified(55)
                                   + QStringLiteral("%").leftJustified(15)
                                   + QString::fromLatin1(c.printed).rightJustified(15)))
            << lines.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(DryOutput, SelectionPrintsItsSheetAndFile)
{
    select();
    // Outlet temperature given: the fluid column shows the flow.
    EXPECT_TRUE(frm->TG->columnCaption(0, 6).startsWith(QStringLiteral("Port. fluido")));
    ScopedPrintRecorder printer;
    preview([&](PrtForm &prt) {
        EXPECT_EQ(prt.kind(), shell::PrtKind::DryCo);
        EXPECT_EQ(prt.caption(QStringLiteral("PRT")), QStringLiteral("Selezione Dry cooler"));
        EXPECT_EQ(prt.caption(QStringLiteral("H000")), QStringLiteral("Temperatura aria"));
        EXPECT_EQ(prt.caption(QStringLiteral("H162")), szFmtUnit(100, umPowerKw));
        // No noise limit: the pressure caption at the distance of the rows.
        EXPECT_TRUE(prt.caption(QStringLiteral("B008")).startsWith(QStringLiteral("Press. son. tot. ")));
        EXPECT_TRUE(prt.caption(QStringLiteral("B008")).endsWith(QStringLiteral(" mt.")));
        EXPECT_EQ(prt.caption(QStringLiteral("F019")), frm->TG->cellText(0, 10));
        EXPECT_FALSE(prt.caption(QStringLiteral("T002")).isEmpty());
        // A count has no unit.
        EXPECT_EQ(prt.caption(QStringLiteral("H070")), QStringLiteral("Numero minimo di motori"));
        EXPECT_EQ(prt.caption(QStringLiteral("H071")), QString());
        EXPECT_EQ(prt.caption(QStringLiteral("H072")), QStringLiteral("1"));
        prt.vPrint();
    });
    ASSERT_EQ(printer.count(), 1);
    QByteArray bytes;
    const QStringList lines = fileLines(QStringLiteral("dry.txt"), &bytes);
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_EQ(lines[0].size(), 51);
    int k = 6 + 1 + 2; // the customer given at the print, without notes
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(lines[k + i].size(), 85) << i;
    EXPECT_EQ(lines[k + 7], QStringLiteral("Numero minimo di motori").leftJustified(70) + QStringLiteral("1").rightJustified(15));
    // The options whole in the units' column, the values' blanks taking
    // back what they need beyond.
    const QString labels[] = {QStringLiteral("Scambiatore"), QStringLiteral("Alimentazione motoventilatori"),
                              QStringLiteral("Motori / Ventilatori")};
    const QString options[] = {frm->stSel().szDesScam, frm->stSel().szDesAlim, frm->stSel().szDesMoto};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(options[i].isEmpty()) << i;
        EXPECT_EQ(lines[k + 13 + i], (labels[i].leftJustified(55) + options[i]).leftJustified(85)) << i;
    }
    k += 17 + 3;
    // The captions whole (the first two stand in the units' line), the rows
    // in their 120 columns.
    const auto cells = [](const QString &line) {
        QStringList out;
        for (const QString &c : line.split(QStringLiteral(" | ")))
            out << c.trimmed();
        return out;
    };
    EXPECT_EQ(cells(lines[k]), (QStringList{"", "", "Capacità", "Margine", "DPR", "Port. fluido", "Port. aria totale",
                                            "T aria us", "Nr. motori", "Press. son. tot.", "A metri"}));
    EXPECT_EQ(cells(lines[k + 1]).mid(0, 2), (QStringList{"nr. unità", "Modello"}));
    const int n = frm->xaGrid.rowCount();
    for (int r = 2; r < n + 2; ++r)
        EXPECT_EQ(lines[k + r].size(), 120) << r;
    EXPECT_EQ(lines[k + 2 + n + 4].size(), 120);
    const QList<QStringList> rows = prt0Rows();
    ASSERT_EQ(rows.size(), n);
    EXPECT_EQ(rows[0][10], frm->TG->cellText(0, 11));
}

// In English with imperial units: temperatures in degrees Fahrenheit with
// their sign, as degrees Celsius have theirs, on the window, in the file
// and on the printed sheet; the minimum number of motors is a count, with
// no unit anywhere.
TEST_F(DryOutput, ImperialUnitsInEnglishOnWindowFileAndSheet)
{
    open("1", "1");
    useRealLibrary();
    vType(txt(F::txtCapacity), QStringLiteral("341.2")); // kBtu/h, about 100 kW
    vType(txt(F::txtTInFlu), QStringLiteral("113"));
    vType(txt(F::txtFlu2), QStringLiteral("104"));
    vType(txt(F::txtTAir), QStringLiteral("89.6"));
    frm->Opt(F::optNoiseNo)->click();
    calcolo();
    ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.lastText().toStdString();
    for (int field : {F::txtTInFlu, F::txtFlu2, F::txtTAir})
        EXPECT_EQ(frm->Lbl(CSelWindow::kLblUnit + field)->text(), QStringLiteral("[°F]")) << field;

    const QStringList lines = fileLines(QStringLiteral("imperial.txt"));
    const int k = 6 + 2;
    EXPECT_EQ(lines[k], QStringLiteral("Air temperature").leftJustified(55) + QStringLiteral("°F").leftJustified(15)
                            + QStringLiteral("89.6").rightJustified(15));
    EXPECT_EQ(lines[k + 1], QStringLiteral("Fluid inlet temperature").leftJustified(55)
                                + QStringLiteral("°F").leftJustified(15) + QStringLiteral("113.0").rightJustified(15));
    EXPECT_EQ(lines[k + 7], QStringLiteral("Minimum number of motors").leftJustified(70) + QStringLiteral("1").rightJustified(15));
    EXPECT_EQ(lines[k + 17 + 3 + 1].split(QStringLiteral(" | ")).value(7).trimmed(), QStringLiteral("°F"));

    preview([&](PrtForm &prt) {
        EXPECT_EQ(prt.caption(QStringLiteral("H001")), QStringLiteral("°F"));
        EXPECT_EQ(prt.caption(QStringLiteral("H070")), QStringLiteral("Minimum number of motors"));
        EXPECT_EQ(prt.caption(QStringLiteral("H071")), QString());
        // On paper the degree sign prints with its letter.
        QTemporaryDir pdfs;
        ASSERT_TRUE(pdfs.isValid());
        SheetTextCheck check(PrtForm::kFormWidth, pdfs.path(), QStringLiteral("drycooler_imperial"));
        check.add(prt.sheet());
        const QStringList faults = check.faults();
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        const QString page = aszPdfPageTexts(check.pdfFile()).value(0);
        EXPECT_TRUE(page.contains(QStringLiteral("°F"))) << page.toStdString();
        EXPECT_FALSE(page.contains(QLatin1Char('#'))) << page.toStdString();
        EXPECT_TRUE(pdfFirstPage(check.pdfFile(), 96).save(szShotFile(QStringLiteral("sheets"), QStringLiteral("drycooler_imperial.png"))));
    });
}

// While the preview is open, the status bar names the window it was opened
// from, not the customer dialog that came before it.
TEST_F(BrineOutput, PreviewLeavesTheWindowsPairInTheStatusBar)
{
    select();
    shell::FrmMain main;
    ASSERT_TRUE(main.bLoad());
    vShowActive(&main);
    vShowActive(frm.get());
    const auto pair = [&main] { return QStringList{main.Sts->szPanelText(2), main.Sts->szPanelText(3)}; };
    const QStringList window{QStringLiteral("Selezione brine cooler"), QStringLiteral("SelFH2o")};
    ASSERT_EQ(pair(), window);
    QStringList inDialog, inPreview;
    vOnNextModal([&](QWidget *w) {
        auto *cus = qobject_cast<shell::FrmDefCus *>(w);
        ASSERT_NE(cus, nullptr);
        inDialog = pair();
        vOnNextModal([&](QWidget *) { inPreview = pair(); });
        vClick(cus->Cmd(cmdOk));
    });
    vClick(frm->Cmd(CSelWindow::cmdPrint));
    EXPECT_EQ(inDialog, (QStringList{QStringLiteral("Definizione Cliente"), QStringLiteral("CustDef")}));
    EXPECT_EQ(inPreview, window);
}

namespace {

// The fluid line's captions: "Fluido - " and each category, with the
// warning of ice when `ice`, and that of the user fluid with its name.
QStringList aszFluidCaptions(bool ice)
{
    const QString prefix = szTranslate(QStringLiteral("Fluido")) + QStringLiteral(" - ");
    QStringList captions;
    for (const QString &category : aszCatalogueTexts(QStringLiteral("HdrRefH2o"))) {
        captions << prefix + category;
        if (ice)
            captions << prefix + category + QStringLiteral("  ")
                            + szTranslate(QStringLiteral("Pericolo formazione ghiaccio nei tubi"));
    }
    captions << prefix + szTranslate(QStringLiteral("Fluido utente")) + QStringLiteral(": Cloruro di calcio 25% inibito");
    return captions;
}

// The slots of the fluids, the options and the model line of the brine and
// dry-cooler sheets: option kinds by line (lines 9 to 13 of the brine sheet,
// 13 to 15 of the dry-cooler sheet).
std::vector<SlotTexts> h2oFills(int16 type, const std::vector<std::pair<const char *, int>> &options)
{
    const bool brine = type == ptBrine;
    const QString prefix = szTranslate(QStringLiteral("Fluido")) + QStringLiteral(" - ");
    std::vector<SlotTexts> fills = {
        titleTexts(type),
        {QStringLiteral("H020"), {szTranslate(QStringLiteral("Portata fluido")),
                                  szTranslate(QStringLiteral("Temperatura uscita fluido"))}},
        {QStringLiteral("H030"), aszFluidCaptions(brine)},
        {QStringLiteral("H032"), aszCatalogueTexts(QStringLiteral("BdyRefH2o"), {}, false)},
        // The user fluid's properties.
        {QString::fromLatin1(brine ? "H060" : "H090"), {prefix + szTranslate(QStringLiteral("Calore specifico"))}},
        {QString::fromLatin1(brine ? "H070" : "H100"), {prefix + szTranslate(QStringLiteral("Conduttività"))}},
        {QString::fromLatin1(brine ? "H080" : "H110"), {prefix + szTranslate(QStringLiteral("Viscosità"))}},
        {QStringLiteral("T112"), aszOptionTexts(3)},
        {QStringLiteral("F000"), aszModelLines(type, QStringLiteral(" W12"))},
        {QStringLiteral("F155"), {szTranslate(brine ? QStringLiteral("*  Passo alette non consigliato")
                                                    : QStringLiteral("*  Temp. aria troppo elevata per i motori"))}},
    };
    if (brine) {
        for (const SlotTexts &t : defrostTexts(aszOptionTexts(5)))
            fills.push_back(t);
    } else {
        // The noise limit: the sound power, or the pressure at a distance.
        fills.push_back({QStringLiteral("H080"), {gaszGridCap[20], gaszGridCap[21] + QStringLiteral(" 10 m")}});
    }
    for (const auto &[label, kind] : options)
        fills.push_back({QString::fromLatin1(label), aszOptionTexts(kind)});
    return fills;
}

} // namespace

// Every text of the brine-cooler sheet reaches paper and screen whole, in
// Italian and in English: as a selection fills it, and with every fluid,
// option and model of the catalogue in the slots that show them.
TEST_F(BrineOutput, SheetKeepsEveryTextWhole)
{
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        select(lang);
        const auto fills = h2oFills(ptBrine, {{"H091", 1}, {"H101", 2}, {"H111", 3}, {"H121", 4}, {"H131", 5}});
        preview([&](PrtForm &prt) { expectSheetTextsWhole(prt, fills, QStringLiteral("brine_%1").arg(QLatin1String(lang))); });
        frm.reset();
        shell::vCloseConnections();
    }
}

// The same for the dry-cooler sheet.
TEST_F(DryOutput, SheetKeepsEveryTextWhole)
{
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        select(lang);
        const auto fills = h2oFills(ptDryCo, {{"H131", 1}, {"H141", 3}, {"H151", 4}});
        preview([&](PrtForm &prt) { expectSheetTextsWhole(prt, fills, QStringLiteral("drycooler_%1").arg(QLatin1String(lang))); });
        frm.reset();
        shell::vCloseConnections();
    }
}

TEST_F(BrineOutput, TheSheetStatesOneSupplyOrSaysWhichDataHoldForWhich)
{
    expectOneSupplyPerUnit([this](const char *lang) { select(lang); }, "H111", QStringLiteral("brine"));
}

TEST_F(DryOutput, TheSheetStatesOneSupplyOrSaysWhichDataHoldForWhich)
{
    expectOneSupplyPerUnit([this](const char *lang) { select(lang); }, "H141", QStringLiteral("drycooler"));
}

// A Verifica of a unit with another supply and other fans than its model's
// own: the sheet and the text file name the supply and the fans chosen, as
// a selection's do, and the motor block says its data hold for the model's
// own supply; the cart row names the supply after the suffixes. The choice
// changes nothing the library (the recording stand-in here) is given nor
// the row listed. In Italian with metric units and in English with imperial
// ones.
TEST_F(DryOutput, VerificationNamesTheSupplyAndFansChosen)
{
    struct Case
    {
        const char *lang, *unitSys, *tIn, *tOut, *tAir;
        const char *supplyLabel, *fansLabel, *fans, *motorData;
    };
    const Case cases[] = {
        {"0", "0", "45", "40", "32", "Alimentazione motoventilatori", "Motori / Ventilatori",
         "Ventilatori elettronici EC", "Dati motore a"},
        {"1", "1", "113", "104", "89.6", "Fan motor supply", "Motors / Fans", "Electronically commutated (EC) fans",
         "Motor data at"},
    };
    const QString chosen = QStringLiteral("460V / 3ph / 60Hz");
    const QString own = QStringLiteral("400V / 3ph / 50Hz");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lang);
        const QString supplyLabel = QString::fromUtf8(c.supplyLabel), fansLabel = QString::fromUtf8(c.fansLabel),
                      fans = QString::fromUtf8(c.fans), motorData = QString::fromUtf8(c.motorData);
        ASSERT_TRUE(openVerifica(c.lang, c.unitSys, c.tIn, c.tOut, c.tAir));
        rec.puts.clear();
        calcolo();
        ASSERT_EQ(frm->xaGrid.rowCount(), 1) << sink.lastText().toStdString();
        QStringList ownRow;
        for (int col = 0; col < frm->TG->columnCount(); ++col)
            ownRow << cell(0, col);
        const auto ownPuts = rec.puts;

        ASSERT_TRUE(choose(F::cmbAlim, chosen));
        ASSERT_TRUE(choose(F::cmbMoto, fans));
        rec.puts.clear();
        calcolo();
        ASSERT_EQ(frm->xaGrid.rowCount(), 1) << sink.lastText().toStdString();
        EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
        EXPECT_EQ(rec.puts, ownPuts);
        for (int col = 0; col < frm->TG->columnCount(); ++col)
            EXPECT_EQ(cell(0, col), ownRow[col]) << col;
        EXPECT_EQ(cell(0, 2), QStringLiteral("DSL 491-4 W48"));

        ScopedPrintRecorder printer;
        preview([&](PrtForm &prt) {
            EXPECT_EQ(prt.caption(QStringLiteral("F000")).section(QStringLiteral(":  "), 1),
                      QStringLiteral("1 x   DSL 491-4 W48 T6 - EC"));
            EXPECT_EQ(prt.caption(QStringLiteral("H140")), supplyLabel);
            EXPECT_EQ(prt.caption(QStringLiteral("H141")), chosen);
            EXPECT_EQ(prt.caption(QStringLiteral("H150")), fansLabel);
            EXPECT_EQ(prt.caption(QStringLiteral("H151")), fans);
            EXPECT_EQ(prt.caption(QStringLiteral("T110")), motorData);
            EXPECT_EQ(prt.caption(QStringLiteral("T112")), own);
            prt.vPrint();
        });
        ASSERT_EQ(printer.count(), 1);
        const RecordedDocument &paper = printer.last();
        for (const QString &text : {supplyLabel, chosen, fansLabel, fans})
            EXPECT_NE(paper.text(text), nullptr) << text.toStdString();
        // On paper the motor block's caption and the model's own supply share
        // their line, in this order.
        const PrintOp *data = paper.text(motorData);
        const PrintOp *ownSupply = paper.text(own);
        EXPECT_NE(data, nullptr);
        EXPECT_NE(ownSupply, nullptr);
        if (data && ownSupply) {
            EXPECT_EQ(data->box.top(), ownSupply->box.top());
            EXPECT_LT(data->box.right(), ownSupply->box.left());
        }

        const QStringList lines = fileLines(QStringLiteral("verifica_%1.txt").arg(QLatin1String(c.lang)));
        for (const QString &line : {(supplyLabel.leftJustified(55) + chosen).leftJustified(85),
                                    (fansLabel.leftJustified(55) + fans).leftJustified(85)})
            EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << lines.join(u'\n').toStdString();

        vOnNextModal([](QWidget *w) {
            auto *cart = qobject_cast<shell::FrmCart *>(w);
            ASSERT_NE(cart, nullptr);
            vClick(cart->Cmd(shell::FrmCart::cmdExit));
        });
        vClick(frm->Cmd(CSelWindow::cmdCart));
        CRecordset rs;
        ASSERT_TRUE(goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT szOpt FROM TbCart ORDER BY iRowN DESC"), rs));
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Value(QStringLiteral("szOpt")).toString().trimmed(), QStringLiteral("T6 - EC - 460V / 3ph / 60Hz"));
        rs.Close();
        frm.reset();
        shell::vCloseConnections();
    }
}

// A Verifica with fans supplied on request only (their option's stop flag
// set), after a result of the model with its own fans: refused as a
// selection refuses them, with the option's caption, name and message, the
// list back on its first entry; nothing is rated and the earlier result is
// gone, so nothing can be printed. The supply 460V chosen then rates and
// prints as ever, naming the first fans' entry. In Italian with metric
// units and in English with imperial ones.
TEST_F(DryOutput, VerificationRefusesFansSuppliedOnRequestOnly)
{
    struct Case
    {
        const char *lang, *unitSys, *tIn, *tOut, *tAir;
        const char *fansLabel, *fans, *message;
    };
    const Case cases[] = {
        {"0", "0", "45", "40", "32", "Motori / Ventilatori", "Ventilatori antideflagranti ATEX",
         "Versione ATEX fornibile solo su richiesta"},
        {"1", "1", "113", "104", "89.6", "Motors / Fans", "ATEX explosion-proof fans", "ATEX version on request only"},
    };
    const QString supply = QStringLiteral("460V / 3ph / 60Hz");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lang);
        ASSERT_TRUE(openVerifica(c.lang, c.unitSys, c.tIn, c.tOut, c.tAir));
        calcolo();
        ASSERT_EQ(frm->xaGrid.rowCount(), 1) << sink.lastText().toStdString();
        const QString firstFans = ComboBox::visiblePart(cmb(F::cmbMoto)->list(0)).trimmed();

        ScopedPrintRecorder printer;
        const QString fans = QString::fromUtf8(c.fans);
        ASSERT_TRUE(choose(F::cmbMoto, fans));
        rec.calls = 0;
        sink.clear();
        calcolo();
        EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.fansLabel) + u'\n' + fans + u'\n'
                                            + QString::fromUtf8(c.message)});
        EXPECT_EQ(cmb(F::cmbMoto)->listIndex(), 0);
        EXPECT_EQ(rec.calls, 0);
        EXPECT_EQ(frm->xaGrid.rowCount(), 0);
        EXPECT_FALSE(frm->Cmd(CSelWindow::cmdPrint)->isVisible());
        EXPECT_EQ(printer.count(), 0);

        ASSERT_TRUE(choose(F::cmbAlim, supply));
        sink.clear();
        calcolo();
        ASSERT_EQ(frm->xaGrid.rowCount(), 1) << sink.lastText().toStdString();
        EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
        EXPECT_GT(rec.calls, 0);
        EXPECT_EQ(cell(0, 2), QStringLiteral("DSL 491-4 W48"));
        preview([&](PrtForm &prt) {
            EXPECT_EQ(prt.caption(QStringLiteral("H141")), supply);
            EXPECT_EQ(prt.caption(QStringLiteral("H151")), firstFans);
            prt.vPrint();
        });
        ASSERT_EQ(printer.count(), 1);
        EXPECT_EQ(printer.last().text(fans), nullptr);
        frm.reset();
        shell::vCloseConnections();
    }
}

// A sound-power limit states no distance on the dry-cooler sheet, also
// after a result with the sound pressure at 10 m, in Italian and English.
TEST_F(DryOutput, SoundPowerPrintsNoDistance)
{
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        select(lang);
        preview([](PrtForm &prt) { EXPECT_TRUE(prt.caption(QStringLiteral("B008")).endsWith(QStringLiteral(" 10 mt."))); });
        vClick(frm->Opt(F::optNoiseYes));
        vClick(frm->Opt(F::optPower));
        vTypeAndLeave(txt(F::txtSonLim), QStringLiteral("110"));
        calcolo();
        ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.lastText().toStdString();
        ScopedPrintRecorder printer;
        const QString caption = QString::fromUtf8(lang[0] == '0' ? "Pot. son. tot." : "Total sound power");
        preview([&](PrtForm &prt) {
            EXPECT_EQ(prt.caption(QStringLiteral("B008")), caption);
            prt.vPrint();
        });
        ASSERT_EQ(printer.count(), 1);
        EXPECT_NE(printer.last().text(caption), nullptr);
        for (const PrintOp &op : printer.last().all(PrintOp::Text))
            EXPECT_FALSE(op.text.contains(QStringLiteral("mt."))) << op.text.toStdString();
        frm.reset();
        shell::vCloseConnections();
    }
}

// A sound-pressure distance typed with decimals is the distance of the
// grid and of the sheet's sound caption: 2.5 m, never 3.
TEST_F(DryOutput, SoundDistancePrintsAsTyped)
{
    open();
    useRealLibrary();
    vType(txt(F::txtCapacity), QStringLiteral("100"));
    vType(txt(F::txtTInFlu), QStringLiteral("45"));
    vType(txt(F::txtFlu2), QStringLiteral("40"));
    vType(txt(F::txtTAir), QStringLiteral("32"));
    vClick(frm->Opt(F::optNoiseYes));
    vClick(frm->Opt(F::optPressure));
    vTypeAndLeave(txt(F::txtSonLim), QStringLiteral("60"));
    vTypeAndLeave(txt(F::txtDistance), QStringLiteral("2.5"));
    calcolo();
    ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.lastText().toStdString();
    for (int r = 0; r < frm->xaGrid.rowCount(); ++r)
        EXPECT_EQ(frm->TG->cellText(r, 11), QStringLiteral("2.5")) << r;
    preview([](PrtForm &prt) {
        EXPECT_EQ(prt.caption(QStringLiteral("H080")), QStringLiteral("Pressione sonora a 2.5 m"));
        EXPECT_TRUE(prt.caption(QStringLiteral("B008")).endsWith(QStringLiteral(" 2.5 mt.")))
            << prt.caption(QStringLiteral("B008")).toStdString();
    });
}

TEST_F(BrineOutput, SheetKeepsWhatTheUserTypedWhole)
{
    expectUserTextsWholeOnSheet("brine", [this](const char *lang, const std::function<void()> &fluid) { select(lang, fluid); });
}

TEST_F(DryOutput, SheetKeepsWhatTheUserTypedWhole)
{
    expectUserTextsWholeOnSheet("drycooler", [this](const char *lang, const std::function<void()> &fluid) { select(lang, fluid); });
}

TEST_F(BrineOutput, Screenshots)
{
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        select(lang);
        const QString l = QString::fromUtf8(lang);
        ASSERT_TRUE(bSaveShot(frm.get(), QStringLiteral("brine_selection_%1").arg(l)));
        shotSheet(QStringLiteral("brine_sheet_%1").arg(l));
        frm.reset();
        shell::vCloseConnections();
    }
}

TEST_F(DryOutput, Screenshots)
{
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        select(lang);
        const QString l = QString::fromUtf8(lang);
        ASSERT_TRUE(bSaveShot(frm.get(), QStringLiteral("drycooler_selection_%1").arg(l)));
        shotSheet(QStringLiteral("drycooler_sheet_%1").arg(l));
        frm.reset();
        shell::vCloseConnections();
    }
}
