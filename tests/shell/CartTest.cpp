// The cart: rows added by the selection windows, the cart window driven as
// its user drives it, and the order sheet it prints.
#include "ShellDialogFixture.h"
#include "SheetTextsFixture.h"

#include "catalogue/Loaders.h"
#include "foundation/Database.h"
#include "foundation/Globals.h"
#include "foundation/ValueConversions.h"
#include "platform/DataGrid.h"
#include "platform/MessageSink.h"
#include "platform/Twips.h"
#include "platform/print/RecordingSurface.h"
#include "shell/Cart.h"
#include "shell/DialogResult.h"
#include "shell/FrmCart.h"
#include "shell/FrmDefCus.h"
#include "shell/PrtForm.h"
#include "shell/ShellOpeners.h"
#include "support/DatabaseFaults.h"
#include "support/LayoutCheck.h"
#include "support/Screenshot.h"
#include "support/SheetTexts.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

using namespace shell;

namespace {

constexpr int kYes = 6;
constexpr int kNo = 7;

StCart cartRow(const char *cod, const char *cus = "Rossi", int16 qta = 1, const char *opt = "")
{
    StCart row;
    row.iType = ptAeroe;
    row.iFami = 1;
    row.iGamm = 11;
    row.szCod = QString::fromUtf8(cod);
    row.szDes = row.szCod;
    row.i_Qta = qta;
    row.szOpt = QString::fromUtf8(opt);
    row.szCus = QString::fromUtf8(cus);
    return row;
}

class CartTest : public ShellDialogTest
{
protected:
    void SetUp() override
    {
        ShellDialogTest::SetUp();
        sql(QStringLiteral("DELETE FROM TbCart"));
    }

    void sql(const QString &statement)
    {
        ASSERT_TRUE(goDatabase().Execute(kCatalogue, statement)) << statement.toStdString();
    }

    int16 add(StCart row)
    {
        EXPECT_TRUE(bInsertCart(row));
        return row.iRowN;
    }

    // Starts in the language with rows 1 (Alfa) and 2 (Beta) in the cart.
    void vStartWithTwoRows(const char *lang)
    {
        setKey("LINGUA", lang);
        vStart();
        sql(QStringLiteral("DELETE FROM TbCart"));
        add(cartRow("UCC 135-4.5", "Alfa"));
        add(cartRow("UCC 235-4.5", "Beta"));
    }

    // The table as "number:code:customer" in row-number order.
    QStringList table()
    {
        QStringList out;
        CRecordset rs;
        if (goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT iRowN, szCod, szCus FROM TbCart ORDER BY iRowN"), rs))
            for (; !rs.Eof(); rs.MoveNext())
                out << szVar(rs.Value(QStringLiteral("iRowN"))) + u':' + szVar(rs.Value(QStringLiteral("szCod"))) + u':'
                           + szVar(rs.Value(QStringLiteral("szCus")));
        return out;
    }

    // What the grid shows, row by row, its four columns joined by "|".
    static QStringList gridRows(const FrmCart &frm)
    {
        QStringList out;
        for (int r = 0; r < frm.xaCart.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < frm.TG->totalColumns(); ++c)
                cells << frm.TG->cellText(r, c);
            out << cells.join(u'|');
        }
        return out;
    }

    // Adds the rows M01 to Mn of customer Rossi and prints their order on
    // the printer in use: the customer dialog answered "&Ok", the preview
    // printed and left. The pages the preview had.
    int iPrintOrder(int rows)
    {
        for (int i = 1; i <= rows; ++i)
            add(cartRow(QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(), "Rossi", int16(i)));
        FrmCart frm(main.get());
        frm.show();
        int pages = 0;
        vOnNextModal([&](QWidget *w) {
            auto *cus = qobject_cast<FrmDefCus *>(w);
            ASSERT_NE(cus, nullptr);
            vOnNextModal([&](QWidget *p) {
                auto *prt = qobject_cast<PrtForm *>(p);
                ASSERT_NE(prt, nullptr);
                pages = prt->sheet().pageCount();
                vClick(prt->Cmd(PrtForm::cmdPrint));
                vClick(prt->Cmd(PrtForm::cmdExit));
            });
            vClick(cus->Cmd(cmdOk));
        });
        vClick(frm.Cmd(FrmCart::cmdOrder));
        return pages;
    }

    // The lines of a cart failure that name the catalogue database.
    QString databaseLines() const
    {
        return QStringLiteral("Database: ") + folder.file(QStringLiteral("Tovira.db")) + QStringLiteral("\nConnessione: TOVIRA");
    }

    // Makes the grid row of a row number current.
    static void selectRowN(FrmCart &frm, int rowN)
    {
        for (int r = 0; r < frm.xaCart.rowCount(); ++r)
            if (frm.xaCart.value(r, FrmCart::colRowN).toString() == QString::number(rowN))
                frm.TG->setCurrentRow(r);
    }
};

// Runs call and tells whether it showed a modal window (which is closed at
// once, so the call returns).
bool bShowsModal(const std::function<void()> &call)
{
    bool shown = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&shown] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    watch.start();
    call();
    return shown;
}

} // namespace

// A row added to an empty cart is number 1, with its texts trimmed and the
// apostrophe stored as the acute accent; further rows take the next numbers.
TEST_F(CartTest, AddedRowsAreTrimmedAndNumbered)
{
    StCart row = cartRow("  UCC 235-4.5  ", "  O'Hara  ", 2, " AP - ED ");
    row.szDes = QStringLiteral(" UCC 235-4.5 W4 ");
    row.szNo0 = QStringLiteral("  consegna a marzo ");
    row.szNo1 = QStringLiteral(" l'ufficio tecnico ");
    ASSERT_TRUE(bInsertCart(row));
    EXPECT_EQ(row.iRowN, 1);

    CRecordset rs;
    ASSERT_TRUE(goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT * FROM TbCart"), rs));
    ASSERT_EQ(rs.RecordCount(), 1);
    const std::pair<const char *, QString> expected[] = {
        {"iRowN", QStringLiteral("1")}, {"iType", QStringLiteral("1")}, {"iFami", QStringLiteral("1")},
        {"iGamm", QStringLiteral("11")}, {"i_Qta", QStringLiteral("2")},
        {"szCod", QStringLiteral("UCC 235-4.5")}, {"szDes", QStringLiteral("UCC 235-4.5 W4")},
        {"szOpt", QStringLiteral("AP - ED")}, {"szCus", QStringLiteral("O´Hara")},
        {"szNo0", QStringLiteral("consegna a marzo")}, {"szNo1", QStringLiteral("l´ufficio tecnico")},
    };
    for (const auto &[column, value] : expected)
        EXPECT_EQ(szVar(rs.Value(QString::fromLatin1(column))), value) << column;

    EXPECT_EQ(add(cartRow("B")), 2);
    EXPECT_EQ(add(cartRow("C")), 3);
    EXPECT_EQ(sink.count(), 0);
}

// Rows 1, 2, 3; deleting row 2 and adding one gives a number no other row
// has, and leaves the other rows as they were.
TEST_F(CartTest, ANewRowAfterADeletionGetsANumberOfItsOwn)
{
    add(cartRow("UCC 135-4.5", "Alfa"));
    add(cartRow("UCC 235-4.5", "Beta"));
    add(cartRow("UCC 335-4.5", "Gamma"));
    {
        FrmCart frm(main.get());
        selectRowN(frm, 2);
        sink.answer(kYes);
        vClick(frm.Cmd(FrmCart::cmdDelete));
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Confermi l'eliminazione dal carrello della riga corrente ?")});
        EXPECT_EQ(gridRows(frm), (QStringList{"1|UCC 135-4.5||Alfa", "1|UCC 335-4.5||Gamma"}));
    }
    EXPECT_EQ(add(cartRow("UCC 435-4.5", "Delta")), 4);
    EXPECT_EQ(table(), (QStringList{"1:UCC 135-4.5:Alfa", "3:UCC 335-4.5:Gamma", "4:UCC 435-4.5:Delta"}));
}

// Two identical products for different customers: deleting one leaves the
// other. Answering No deletes nothing.
TEST_F(CartTest, DeleteRemovesExactlyTheCurrentRow)
{
    add(cartRow("CCO 245-2", "Rossi", 2, "AP"));
    add(cartRow("CCO 245-2", "Bianchi", 2, "AP"));
    FrmCart frm(main.get());
    ASSERT_EQ(frm.xaCart.rowCount(), 2);

    selectRowN(frm, 2);
    sink.answer(kNo);
    vClick(frm.Cmd(FrmCart::cmdDelete));
    EXPECT_EQ(table().size(), 2);

    sink.answer(kYes);
    vClick(frm.Cmd(FrmCart::cmdDelete));
    EXPECT_EQ(table(), QStringList{QStringLiteral("1:CCO 245-2:Rossi")});
    EXPECT_EQ(gridRows(frm), QStringList{QStringLiteral("2|CCO 245-2|AP|Rossi")});

    // Deleting the last row shows the empty cart.
    sink.clear();
    sink.answer(kYes);
    vClick(frm.Cmd(FrmCart::cmdDelete));
    EXPECT_EQ(table(), QStringList());
    EXPECT_EQ(sink.lastText(), QStringLiteral("Nessun prodotto nel carrello!"));
    EXPECT_EQ(frm.TG->currentRow(), -1);
}

// The delete question answers its access keys, in the program's own message
// box: Alt+S ("&Sì") or Alt+Y ("&Yes") deletes the row, Alt+N ("&No")
// keeps it.
TEST_F(CartTest, TheDeleteQuestionAnswersItsAccessKeys)
{
    struct Case
    {
        const char *lang;
        Qt::Key key;
        const char *button; // the caption the key belongs to
        QStringList left;
    };
    const Case cases[] = {
        {"0", Qt::Key_S, "&Sì", {"1:UCC 135-4.5:Alfa"}},
        {"0", Qt::Key_N, "&No", {"1:UCC 135-4.5:Alfa", "2:UCC 235-4.5:Beta"}},
        {"1", Qt::Key_Y, "&Yes", {"1:UCC 135-4.5:Alfa"}},
        {"1", Qt::Key_N, "&No", {"1:UCC 135-4.5:Alfa", "2:UCC 235-4.5:Beta"}},
    };
    QMessageBoxSink real;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.button);
        vStartWithTwoRows(c.lang);
        FrmCart frm(main.get());
        vShowActive(&frm);
        selectRowN(frm, 2);
        QStringList buttons;
        bool stillOpen = false;
        vOnNextModal([&](QWidget *box) {
            for (const QAbstractButton *b : box->findChildren<QAbstractButton *>())
                buttons << b->text();
            // As a user does: once the question is in front.
            ASSERT_TRUE(QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 2000));
            QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([box] { return !box->isVisible(); }, 2000));
        }, &stillOpen);
        IMessageSink *recording = setMessageSink(&real);
        vClick(frm.Cmd(FrmCart::cmdDelete));
        setMessageSink(recording);
        EXPECT_FALSE(stillOpen);
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(c.button))) << buttons.join(u' ').toStdString();
        EXPECT_EQ(table(), c.left);
    }
}

// A question whose Yes deletes takes No on Return: a Return meant for
// something else keeps the cart, for the row and for the whole cart, in
// both languages. The button Return presses is the one that has the focus.
TEST_F(CartTest, ReturnOnADeletingQuestionKeepsTheCart)
{
    const QStringList both{QStringLiteral("1:UCC 135-4.5:Alfa"), QStringLiteral("2:UCC 235-4.5:Beta")};
    QMessageBoxSink real;
    for (const char *lang : {"0", "1"}) {
        for (int cmd : {int(FrmCart::cmdDelete), int(FrmCart::cmdEmpty)}) {
            SCOPED_TRACE(std::string(lang) + " command " + std::to_string(cmd));
            vStartWithTwoRows(lang);
            FrmCart frm(main.get());
            vShowActive(&frm);
            selectRowN(frm, 2);
            QString focused;
            bool stillOpen = false;
            vOnNextModal([&](QWidget *box) {
                ASSERT_TRUE(QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 2000));
                if (auto *b = qobject_cast<QAbstractButton *>(QApplication::focusWidget()))
                    focused = b->text();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                EXPECT_TRUE(QTest::qWaitFor([box] { return !box->isVisible(); }, 2000));
            }, &stillOpen);
            IMessageSink *recording = setMessageSink(&real);
            vClick(frm.Cmd(cmd));
            setMessageSink(recording);
            EXPECT_FALSE(stillOpen);
            EXPECT_EQ(focused, QStringLiteral("&No"));
            EXPECT_EQ(table(), both);
            EXPECT_EQ(gridRows(frm).size(), 2);
        }
    }
}

// The grid shows quantity, model, options and customer, ordered by code
// whatever order the rows were added in; the keys of the rows stay hidden.
TEST_F(CartTest, GridListsTheRowsByCode)
{
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        setKey("LINGUA", lang);
        vStart();
        sql(QStringLiteral("DELETE FROM TbCart"));
        add(cartRow("UIM 250-4.5", "Verdi", 3, "CU - ED"));
        add(cartRow("BCC 245-4.5", "Rossi", 1));
        add(cartRow("CCO 245-2", "Bianchi", 2, "AP"));
        FrmCart frm(main.get());
        QStringList captions;
        for (int c = 0; c < frm.TG->totalColumns(); ++c)
            captions << frm.TG->columnAt(c)->caption;
        EXPECT_EQ(captions, *lang == '0' ? (QStringList{"Q.tà", "Modello", "Opzioni", "Cliente"})
                                         : (QStringList{"Qty", "Model", "Options", "Customer"}));
        EXPECT_EQ(gridRows(frm), (QStringList{"1|BCC 245-4.5||Rossi", "2|CCO 245-2|AP|Bianchi",
                                              "3|UIM 250-4.5|CU - ED|Verdi"}));
        EXPECT_EQ(frm.TG->currentRow(), 0);
        // The hidden columns: family, range, type and row number.
        EXPECT_EQ(frm.xaCart.value(2, FrmCart::colFami).toString(), QStringLiteral("1"));
        EXPECT_EQ(frm.xaCart.value(2, FrmCart::colRowN).toString(), QStringLiteral("1"));
        EXPECT_EQ(sink.count(), 0);
    }
}

// An empty cart says so when the window opens; its commands then act on
// nothing and say why, each time.
TEST_F(CartTest, AnEmptyCartSaysSoAndItsCommandsSayWhyTheyCannotAct)
{
    ScopedPrintRecorder printer;
    FrmCart frm(main.get());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Nessun prodotto nel carrello!")});
    sink.clear();
    for (int cmd : {FrmCart::cmdOrder, FrmCart::cmdDelete, FrmCart::cmdEmpty})
        vClick(frm.Cmd(cmd));
    EXPECT_EQ(sink.texts(), QStringList(3, QStringLiteral("Nessun prodotto nel carrello!")));
    EXPECT_EQ(printer.count(), 0);
}

// Emptying asks first; it empties the cart and its header table without a
// word, and when the table refuses it says so and shows what is left.
TEST_F(CartTest, EmptyingAsksThenEmptiesOrReportsTheFailure)
{
    add(cartRow("UCC 135-4.5"));
    add(cartRow("UCC 235-4.5"));
    sql(QStringLiteral("INSERT INTO HdrCarr (iRowN, szCus) VALUES (1, 'Rossi')"));
    FrmCart frm(main.get());

    sink.answer(kNo);
    vClick(frm.Cmd(FrmCart::cmdEmpty));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Confermi lo svuotamento del carrello ?")});
    EXPECT_EQ(table().size(), 2);

    // The table refuses every deletion.
    sql(QStringLiteral("CREATE TRIGGER KeepCart BEFORE DELETE ON TbCart BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    sink.clear();
    sink.answer(kYes);
    vClick(frm.Cmd(FrmCart::cmdEmpty));
    EXPECT_EQ(sink.lastText(), QStringLiteral("Impossibile svuotare il carrello\n") + databaseLines());
    EXPECT_EQ(frm.xaCart.rowCount(), 2);
    EXPECT_EQ(table().size(), 2);

    sql(QStringLiteral("DROP TRIGGER KeepCart"));
    sink.clear();
    sink.answer(kYes);
    vClick(frm.Cmd(FrmCart::cmdEmpty));
    EXPECT_EQ(sink.count(), 1); // the question alone
    EXPECT_EQ(table(), QStringList());
    CRecordset rs;
    ASSERT_TRUE(goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT * FROM HdrCarr"), rs));
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(frm.xaCart.rowCount(), 0);
    EXPECT_EQ(frm.TG->currentRow(), -1);
}

// The order of twelve rows: the customer dialog first, then the order sheet
// with the rows by code, each on its line, and the order's title; printed
// as the preview shows it.
TEST_F(CartTest, OrderSheetPrintsTheRowsByCode)
{
    for (int i : {7, 12, 1, 10, 3, 11, 5, 2, 9, 4, 8, 6})
        add(cartRow(QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(),
                    QStringLiteral("Cliente %1").arg(i).toUtf8().constData(), int16(i), i % 2 ? "AP" : ""));
    FrmCart frm(main.get());
    frm.show();
    gszCustomer = QStringLiteral("Frigo Sud");

    ScopedPrintRecorder printer;
    QStringList lines, header;
    QList<int> tops;
    bool customerAsked = false;
    vOnNextModal([&](QWidget *w) {
        auto *cus = qobject_cast<FrmDefCus *>(w);
        ASSERT_NE(cus, nullptr);
        customerAsked = true;
        vType(cus->Txt(0), QStringLiteral("Frigo Nord"));
        vOnNextModal([&](QWidget *p) {
            auto *prt = qobject_cast<PrtForm *>(p);
            ASSERT_NE(prt, nullptr);
            EXPECT_EQ(prt->kind(), PrtKind::Cart);
            for (int n = 1; n <= 12; ++n) {
                const QString line = QStringLiteral("H%1").arg(n, 2, 10, QLatin1Char('0'));
                lines << prt->caption(line + u'1') + u'|' + prt->caption(line + u'2') + u'|'
                             + prt->caption(line + u'3');
                for (const PrtLabelSpec &l : prt->sheet().layout().labels)
                    if (l.name == line + u'2')
                        tops << l.rect.y();
            }
            for (const char *label : {"Ver", "Ute", "Usr", "PRT", "Pag", "Cli", "Cus", "F110", "F120"})
                header << prt->caption(QString::fromLatin1(label));
            EXPECT_TRUE(bSaveShot(prt->fraTop, QStringLiteral("order_it")));
            vClick(prt->Cmd(PrtForm::cmdPrint));
            vClick(prt->Cmd(PrtForm::cmdExit));
        });
        vClick(cus->Cmd(cmdOk));
    });
    vClick(frm.Cmd(FrmCart::cmdOrder));

    EXPECT_TRUE(customerAsked);
    EXPECT_EQ(gszCustomer, QStringLiteral("Frigo Nord"));
    ASSERT_EQ(lines.size(), 12);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(lines[n - 1], QStringLiteral("%1|M%2 %3|Cliente %1")
                                    .arg(n)
                                    .arg(n, 2, 10, QLatin1Char('0'))
                                    .arg(n % 2 ? QStringLiteral("AP") : QString()));
        EXPECT_EQ(tops.value(n - 1), 1680 + 600 * (n - 1)) << n;
    }
    EXPECT_EQ(header, (QStringList{"V3R5M1", "Utente", "Frigoriferi Rossi S.r.l.", "Stampa Modulo d'ordine",
                                   "Pagina 1 di 1", "Riferimento Cliente", "Frigo Nord", "", ""}));

    // On paper: the twelve lines in code order, one below the other.
    ASSERT_EQ(printer.count(), 1);
    const RecordedDocument &doc = printer.last();
    QList<int> printedTops;
    for (int n = 1; n <= 12; ++n) {
        const PrintOp *op = doc.text(QStringLiteral("Cliente %1").arg(n));
        ASSERT_NE(op, nullptr) << n;
        printedTops << op->box.y();
    }
    for (int n = 1; n < 12; ++n)
        EXPECT_EQ(printedTops[n] - printedTops[n - 1], 600);
    EXPECT_NE(doc.text(QStringLiteral("Stampa Modulo d'ordine")), nullptr);
    EXPECT_NE(doc.text(QStringLiteral("Pagina 1 di 1")), nullptr);
    EXPECT_EQ(sink.count(), 0);
}

namespace {

// How often a whole word occurs in a text.
int iWordCount(const QString &text, const QString &word)
{
    return int(text.count(QRegularExpression(QStringLiteral("(?<![\\w.])") + QRegularExpression::escape(word)
                                            + QStringLiteral("(?![\\w.])"))));
}

} // namespace

// Every row of the cart reaches the order, in code order, fifteen to a
// page: each page has the header with its own number, the last one the
// totals block. The preview shows as many pages as the print has; the
// recorded print starts each page anew, and the PDF that a print without
// a printer writes holds every model and every quantity once, on its page.
// In Italian and in English.
TEST_F(CartTest, OrderPrintsEveryRowOnAsManyPagesAsItTakes)
{
    struct Case { int rows, pages; };
    for (const char *lang : {"0", "1"}) {
        setKey("LINGUA", lang);
        vStart();
        const bool it = lang[0] == '0';
        for (const Case c : {Case{1, 1}, {10, 1}, {11, 1}, {15, 1}, {16, 2}, {45, 3}}) {
            SCOPED_TRACE(std::string(lang) + " " + std::to_string(c.rows));
            sql(QStringLiteral("DELETE FROM TbCart"));
            // Added from the last code to the first: the order lists them by code.
            for (int i = c.rows; i >= 1; --i)
                add(cartRow(QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(),
                            QStringLiteral("Cliente %1").arg(i).toUtf8().constData(), int16(100 + i), i % 2 ? "AP" : ""));
            FrmCart frm(main.get());
            frm.show();
            gszPrinter = QStringLiteral("(no printer of this name)");
            std::optional<ScopedPrintRecorder> printer(std::in_place);
            QStringList numbers;
            int previewPages = 0;
            vOnNextModal([&](QWidget *w) {
                auto *cus = qobject_cast<FrmDefCus *>(w);
                ASSERT_NE(cus, nullptr);
                vOnNextModal([&](QWidget *p) {
                    auto *prt = qobject_cast<PrtForm *>(p);
                    ASSERT_NE(prt, nullptr);
                    previewPages = prt->pageCount();
                    const int pag = prt->sheet().layout().labelIndex(QStringLiteral("Pag"));
                    for (int page = 0; page < prt->sheet().pageCount(); ++page)
                        numbers << prt->sheet().pageCaption(size_t(pag), page);
                    // The last page lies below the others, as far down as the
                    // scroll bar reaches.
                    prt->VScroll1->setValue(prt->VScroll1->maximum());
                    EXPECT_EQ(prt->page(prt->pageCount() - 1)->mapTo(prt, QPoint()).y(),
                              prt->fraTop->mapTo(prt, QPoint()).y()
                                  + (prt->pageCount() - 1) * twipsToPx(15795 + PrtForm::kPageGap));
                    if (c.pages > 1) {
                        EXPECT_TRUE(bSaveShot(prt, QStringLiteral("order_pages_%1_last").arg(QLatin1String(lang))));
                    }
                    vClick(prt->Cmd(PrtForm::cmdPrint)); // recorded
                    printer.reset();
                    vClick(prt->Cmd(PrtForm::cmdPrint)); // a PDF in the program folder
                    vClick(prt->Cmd(PrtForm::cmdExit));
                });
                vClick(cus->Cmd(cmdOk));
            });
            vClick(frm.Cmd(FrmCart::cmdOrder));

            EXPECT_EQ(previewPages, c.pages);
            QStringList expected;
            for (int page = 1; page <= c.pages; ++page)
                expected << QString::fromLatin1(it ? "Pagina %1 di %2" : "Page %1 of %2").arg(page).arg(c.pages);
            EXPECT_EQ(numbers, expected);

            // The PDF: named in the message, one page a page of the order.
            ASSERT_EQ(sink.count(), 1);
            const QString pdf = sink.lastText().section(u'\n', 1);
            const QStringList pages = aszPdfPageTexts(pdf);
            ASSERT_EQ(pages.size(), c.pages) << pdf.toStdString();
            const QString title = it ? QStringLiteral("Stampa Modulo d'ordine") : QStringLiteral("Order form");
            for (int page = 0; page < c.pages; ++page) {
                SCOPED_TRACE(page + 1);
                EXPECT_TRUE(pages[page].contains(title));
                EXPECT_TRUE(pages[page].contains(QStringLiteral("Frigoriferi Rossi S.r.l.")));
                EXPECT_TRUE(pages[page].contains(expected[page]));
                for (int i = 1; i <= c.rows; ++i) {
                    const bool here = (i - 1) / 15 == page;
                    EXPECT_EQ(iWordCount(pages[page], QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0'))), here ? 1 : 0) << i;
                    EXPECT_EQ(iWordCount(pages[page], QString::number(100 + i)), here ? 1 : 0) << i;
                }
            }
            QFile::remove(pdf);
            sink.clear();
        }
    }
    gszPrinter.clear();
}

// The recorded print of an order of 45 rows: three pages, each with the
// logos, the header and its rule, the rows of its place; the rules of the
// totals block on the last page only.
TEST_F(CartTest, OrderPagesCarryTheHeaderAndTheLastTheTotalsBlock)
{
    ScopedPrintRecorder printer;
    iPrintOrder(45);
    ASSERT_EQ(printer.count(), 1);

    // The ops of each page.
    std::vector<std::vector<PrintOp>> pages(1);
    for (const PrintOp &op : printer.last().ops) {
        if (op.kind == PrintOp::NewPage)
            pages.emplace_back();
        else
            pages.back().push_back(op);
    }
    ASSERT_EQ(pages.size(), 3u);
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        QStringList texts;
        QList<int> rules;
        int pictures = 0;
        QList<int> rowTops;
        for (const PrintOp &op : pages[p]) {
            if (op.kind == PrintOp::Text && !op.text.isEmpty())
                texts << op.text;
            if (op.kind == PrintOp::Line)
                rules << op.from.y() - 360;
            if (op.kind == PrintOp::Picture)
                ++pictures;
            if (op.kind == PrintOp::Text && op.text.startsWith(u'M'))
                rowTops << op.box.y() - 360;
        }
        EXPECT_EQ(pictures, 2);
        EXPECT_TRUE(texts.contains(QStringLiteral("Stampa Modulo d'ordine")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Frigoriferi Rossi S.r.l.")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Pagina %1 di 3").arg(p + 1)));
        const QList<int> expected = p + 1 < pages.size() ? QList<int>{1560, 11160}
                                                         : QList<int>{1560, 11160, 14520, 15000, 15480};
        EXPECT_EQ(rules, expected);
        // Fifteen rows a page from 1680, 600 apart: the first of each page
        // is row 1, 16 and 31.
        ASSERT_EQ(rowTops.size(), 15);
        for (int r = 0; r < 15; ++r)
            EXPECT_EQ(rowTops[r], 1680 + 600 * r);
        EXPECT_TRUE(texts.contains(QStringLiteral("M%1 ").arg(int(p) * 15 + 1, 2, 10, QLatin1Char('0'))));
    }
}

// An order of two pages on a printer that refuses the second: the print
// is said not to have succeeded, with why, never as printed; the printer
// is left with no finished document.
TEST_F(CartTest, AnOrderWhosePageThePrinterRefusesIsSaidNotPrinted)
{
    ScopedPrintRecorder printer;
    printer.refuseNewPages();
    sink.clear();
    EXPECT_EQ(iPrintOrder(16), 2);
    ASSERT_EQ(printer.count(), 1);
    EXPECT_FALSE(printer.last().ended);
    ASSERT_EQ(sink.count(), 1) << sink.texts().join(u'|').toStdString();
    EXPECT_EQ(sink.lastText(), QStringLiteral("Stampa non riuscita\nthe document could not be completed"));
    EXPECT_EQ(sink.messages().last().icon, MsgIcon::Critical);
}

// The order sheet keeps every text whole, in Italian and English: each
// model of the catalogue with the longest option suffixes on every line of
// its first page, beside a customer's reference.
TEST_F(CartTest, OrderSheetKeepsEveryTextWhole)
{
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        setKey("LINGUA", lang);
        vStart();
        add(cartRow("UCC 235-4.5", "Frigoriferi Rossi - magazzino di Verona", 12, "AP - ED"));
        FrmCart frm(main.get());
        frm.show();
        QStringList models;
        for (int16 type : {ptAeroe, ptConde, ptDryCo, ptBrine})
            for (const QString &code : aszModelCodes(type))
                models << code + u' ' + szLongestSuffixes();
        std::vector<SlotTexts> fills;
        for (int n = 1; n <= 15; ++n) {
            const QString line = QStringLiteral("H%1").arg(n, 2, 10, QLatin1Char('0'));
            fills.push_back({line + u'1', {QStringLiteral("120")}});
            fills.push_back({line + u'2', models});
            fills.push_back({line + u'3', {QStringLiteral("Frigoriferi Rossi - magazzino di Verona")}});
        }
        vOnNextModal([&](QWidget *w) {
            auto *cus = qobject_cast<FrmDefCus *>(w);
            ASSERT_NE(cus, nullptr);
            vType(cus->Txt(0), QStringLiteral("Frigoriferi Rossi - sede di Verona"));
            vOnNextModal([&](QWidget *p) {
                auto *prt = qobject_cast<PrtForm *>(p);
                ASSERT_NE(prt, nullptr);
                expectSheetTextsWhole(*prt, fills, QStringLiteral("order_%1").arg(QLatin1String(lang)));
                vClick(prt->Cmd(PrtForm::cmdExit));
            });
            vClick(cus->Cmd(cmdOk));
        });
        vClick(frm.Cmd(FrmCart::cmdOrder));
        sql(QStringLiteral("DELETE FROM TbCart"));
    }
}

// What the user typed reaches the order whole, in Italian and English, in
// mixed case and in capitals, each text the longest its field takes: the
// company, the order's customer, and on each of twenty rows, over two
// pages, the customer reference that row was added with.
TEST_F(CartTest, OrderSheetKeepsWhatTheUserTypedWhole)
{
    for (const char *lang : {"0", "1"})
        for (const bool capitals : {false, true}) {
            SCOPED_TRACE(std::string(lang) + (capitals ? " capitals" : ""));
            setKey("LINGUA", lang);
            vStart();
            QStringList references;
            {
                FrmDefCus cus;
                cus.show();
                for (int n = 1; n <= 20; ++n)
                    references << szTypeLongest(cus.Txt(0), 60 + 3 * n, capitals);
            }
            const QStringList codes = aszModelCodes(ptAeroe);
            ASSERT_FALSE(codes.isEmpty());
            for (int n = 1; n <= 20; ++n) {
                StCart row = cartRow(codes[n % codes.size()].toUtf8().constData(), "", 120);
                row.szOpt = szLongestSuffixes();
                row.szCus = references[n - 1];
                add(row);
            }
            FrmCart frm(main.get());
            frm.show();
            const QString company = szSetLongestCompany(capitals);
            QStringList printed;
            vPrintWithLongestTexts(frm.Cmd(FrmCart::cmdOrder), company, capitals,
                                   QStringLiteral("order_user_%1%2").arg(QLatin1String(lang), QLatin1String(capitals ? "_caps" : "")),
                                   [&](PrtForm &prt) {
                                       // The references, the rows' third cells, on every page.
                                       const PrtSheet &sheet = prt.sheet();
                                       EXPECT_EQ(sheet.pageCount(), 2);
                                       for (int page = 0; page < sheet.pageCount(); ++page)
                                           for (size_t i = 0; i < sheet.layout().labels.size(); ++i)
                                               if (sheet.layout().labels[i].bandCell == 2
                                                   && !sheet.pageCaption(i, page).isEmpty())
                                                   printed << sheet.pageCaption(i, page);
                                       vClick(prt.Cmd(PrtForm::cmdExit));
                                   });
            std::sort(references.begin(), references.end());
            std::sort(printed.begin(), printed.end());
            EXPECT_EQ(printed, references);
            sql(QStringLiteral("DELETE FROM TbCart"));
        }
}

// vAddCart stores the row and shows the cart window, which the user leaves
// with "&Uscita"; the window adds "Carrello" to the main window's caption
// once each time it loads and writes its title into the status bar.
TEST_F(CartTest, AddingShowsTheCartWindow)
{
    main->show();
    giLastCmd = cmdOk;
    QStringList shown;
    QString title, key;
    for (const char *cod : {"UCC 135-4.5", "UCC 235-4.5"}) {
        const QString before = main->caption();
        QString during;
        vOnNextModal([&](QWidget *w) {
            auto *frm = qobject_cast<FrmCart *>(w);
            ASSERT_NE(frm, nullptr);
            shown = gridRows(*frm);
            during = main->caption();
            title = szStsTitle();
            key = szStsKey();
            vClick(frm->Cmd(FrmCart::cmdExit));
        });
        StCart row = cartRow(cod);
        vAddCart(row, main.get());
        EXPECT_EQ(row.iRowN, cod[4] - '0');
        EXPECT_EQ(during, before + QStringLiteral(" Carrello"));
    }
    EXPECT_EQ(shown, (QStringList{"1|UCC 135-4.5||Rossi", "1|UCC 235-4.5||Rossi"}));
    EXPECT_EQ(title, QStringLiteral("Gestione Carrello"));
    EXPECT_EQ(key, QStringLiteral("BuyCart"));
    EXPECT_EQ(giLastCmd, cmdOk);
    EXPECT_EQ(sink.count(), 0);
}

// Rows added one after another from a selection window, the main window
// never active in between: its caption names the cart once, while the cart
// shows and after, however many rows are added.
TEST_F(CartTest, TheMainCaptionNamesTheCartOnceForManyAdds)
{
    main->show();
    QWidget selection;
    vShowActive(&selection);
    const QString before = main->caption();
    giLastCmd = cmdOk;
    QStringList during;
    for (int n = 1; n <= 9; ++n) {
        vOnNextModal([&](QWidget *w) {
            auto *frm = qobject_cast<FrmCart *>(w);
            ASSERT_NE(frm, nullptr);
            during << main->caption();
            vClick(frm->Cmd(FrmCart::cmdExit));
        });
        StCart row = cartRow("UCC 135-4.5");
        vAddCart(row, &selection);
        ASSERT_EQ(row.iRowN, n);
    }
    EXPECT_EQ(during, QStringList(9, before + QStringLiteral(" Carrello")));
    EXPECT_EQ(main->caption(), before + QStringLiteral(" Carrello"));
}

// The cart window as its user sees it, in Italian and English: every
// control in its place, every caption translated.
TEST_F(CartTest, CartWindowRendersInBothLanguages)
{
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        setKey("LINGUA", lang);
        vStart();
        sql(QStringLiteral("DELETE FROM TbCart"));
        add(cartRow("UIM 250-4.5", "Frigo Nord", 3, "CU - ED"));
        add(cartRow("BCC 245-4.5", "O'Hara", 1, "AP"));
        add(cartRow("CCO 245-2", "Bianchi", 2));
        FrmCart frm(main.get());
        frm.show();
        EXPECT_EQ(aszLayoutFaults(frm), QStringList());
        if (*lang == '0')
            EXPECT_EQ(aszCaptionsNotInDictionary(frm), QStringList());
        else
            EXPECT_EQ(frm.Cmd(FrmCart::cmdEmpty)->text(), QStringLiteral("&Empty cart"));
        EXPECT_TRUE(bSaveShot(&frm, QStringLiteral("cart_%1").arg(*lang == '0' ? "it" : "en")));
    }
}

// The main window's cart entry is offered with the shell's openers and
// shows the cart as it stands, without adding to it.
TEST_F(CartTest, TheMainWindowsCartEntryOpensTheCart)
{
    add(cartRow("UCC 135-4.5", "Alfa"));
    vRegisterShellOpeners();
    main->vEnableWindows();
    ASSERT_TRUE(main->MnuSvc(0)->isVisible());
    ASSERT_TRUE(main->MnuSvc(0)->isEnabled());
    QStringList shown;
    vOnNextModal([&](QWidget *w) {
        auto *frm = qobject_cast<FrmCart *>(w);
        ASSERT_NE(frm, nullptr);
        shown = gridRows(*frm);
        vClick(frm->Cmd(FrmCart::cmdExit));
    });
    main->MnuSvc(0)->trigger();
    EXPECT_EQ(shown, QStringList{QStringLiteral("1|UCC 135-4.5||Alfa")});
    EXPECT_EQ(table().size(), 1);
    EXPECT_EQ(sink.count(), 0);
}

// While the catalogue refuses writes (another program's lock, a read-only
// file, a full disk, a failed sync), a row to add is not stored: the user
// is told why, with the database named, and the cart window does not open
// as if it were there. A row to delete stays, said so, and the grid shows
// the table as it is; once the fault ends both work.
TEST_F(CartTest, RefusedWritesAreReportedAndTheGridKeepsToTheTable)
{
    add(cartRow("UCC 135-4.5", "Alfa"));
    add(cartRow("UCC 235-4.5", "Beta"));
    for (DatabaseFault::Kind kind : DatabaseFault::kInProcess) {
        SCOPED_TRACE(DatabaseFault::kindName(kind));
        DatabaseFault fault(goDatabase(), goConfig(), kCatalogue);
        ASSERT_TRUE(fault.start(kind)) << fault.why().toStdString();
        const QString why = DatabaseFault::szReasonLine(kind) + databaseLines();
        sink.clear();
        StCart row = cartRow("UCC 335-4.5", "Gamma");
        EXPECT_FALSE(bShowsModal([&] { vAddCart(row, main.get()); }));
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Impossibile aggiungere il prodotto al carrello\n") + why});
        EXPECT_EQ(table(), (QStringList{"1:UCC 135-4.5:Alfa", "2:UCC 235-4.5:Beta"}));

        FrmCart frm(main.get());
        selectRowN(frm, 1);
        sink.clear();
        sink.answer(kYes);
        vClick(frm.Cmd(FrmCart::cmdDelete));
        EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("Confermi l'eliminazione dal carrello della riga corrente ?"),
                                             QStringLiteral("Impossibile eliminare la riga dal carrello\n") + why}));
        EXPECT_EQ(gridRows(frm), (QStringList{"1|UCC 135-4.5||Alfa", "1|UCC 235-4.5||Beta"}));

        sink.clear();
        sink.answer(kYes);
        vClick(frm.Cmd(FrmCart::cmdEmpty));
        EXPECT_EQ(sink.lastText(), QStringLiteral("Impossibile svuotare il carrello\n") + why);
        EXPECT_EQ(gridRows(frm), (QStringList{"1|UCC 135-4.5||Alfa", "1|UCC 235-4.5||Beta"}));
        EXPECT_EQ(table().size(), 2);
    }
    sink.clear();
    {
        FrmCart frm(main.get());
        selectRowN(frm, 1);
        sink.answer(kYes);
        vClick(frm.Cmd(FrmCart::cmdDelete));
        EXPECT_EQ(gridRows(frm), QStringList{QStringLiteral("1|UCC 235-4.5||Beta")});
    }
    bool shown = false;
    vOnNextModal([&](QWidget *w) {
        auto *frm = qobject_cast<FrmCart *>(w);
        ASSERT_NE(frm, nullptr);
        shown = true;
        EXPECT_EQ(gridRows(*frm), (QStringList{"1|UCC 235-4.5||Beta", "1|UCC 335-4.5||Gamma"}));
        vClick(frm->Cmd(FrmCart::cmdExit));
    });
    StCart row = cartRow("UCC 335-4.5", "Gamma");
    vAddCart(row, main.get());
    EXPECT_TRUE(shown);
    EXPECT_EQ(row.iRowN, 3);
    EXPECT_EQ(sink.count(), 1); // the question of the deletion alone
}
