#include "shell/FrmCart.h"

#include "catalogue/Loaders.h"
#include "catalogue/Pictures.h"
#include "foundation/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/StdMessages.h"
#include "foundation/ValueConversions.h"
#include "platform/DataGrid.h"
#include "shell/Cart.h"
#include "shell/FrmDefCus.h"
#include "shell/FrmMain.h"
#include "shell/PrtForm.h"
#include "shell/PrtRecord.h"
#include "shell/StaticTables.h"

#include <QPushButton>

namespace shell {

namespace {

constexpr int kFormWidth = 11940;
constexpr int kFormHeight = 7800;

const CtlSpec kaLayout[] = {
    {Ctl::Frame, 0, 120, 120, 11700, 6900, "Prodotti a Carrello"},
    {Ctl::CommandButton, FrmCart::cmdOrder, 120, 7200, 1935, 375, "S&tampa Ordine"},
    {Ctl::CommandButton, FrmCart::cmdDelete, 2175, 7200, 1935, 375, "&Elimina"},
    {Ctl::CommandButton, FrmCart::cmdEmpty, 4230, 7200, 1935, 375, "&Svuota Carrello"},
    {Ctl::CommandButton, FrmCart::cmdExit, 9885, 7200, 1935, 375, "&Uscita"},
};

// The grid's columns: caption and width in twips. The array's columns 5 to
// 8 (family, range, type, row number) are not shown.
struct CartColumn
{
    const char *caption;
    int widthTw;
};
const CartColumn kaColumns[] = {{"Q.tà", 900}, {"Modello", 3300}, {"Opzioni", 2400}, {"Cliente", 4500}};

// The rows in the order the grid and the order sheet list them.
const QString kszCartSql = QStringLiteral("SELECT i_Qta, szCod, szOpt, szCus, iFami, iGamm, iType, iRowN"
                                          "  FROM TbCart ORDER BY szCod");

const QString kszEmptyCart = QStringLiteral("Nessun prodotto nel carrello!");

// The pointer shows the hourglass while it lives.
class BusyPointer
{
public:
    explicit BusyPointer(QWidget *w) : m_w(w) { m_w->setCursor(Qt::WaitCursor); }
    ~BusyPointer() { m_w->unsetCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    QWidget *m_w;
};

} // namespace

FrmCart::FrmCart(QWidget *parent) : CShellDialog(parent, tiCart, false)
{
    vLoadForm("FrmCart", "Carrello della Spesa", kFormWidth, kFormHeight, kaLayout);
    // Borderless and without a control box: it closes with "&Uscita".
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    TG = addGrid(120, 300, 11460, 6480, 0);
    TG->setObjectName(QStringLiteral("TG"));
    for (const CartColumn &c : kaColumns) {
        const int col = TG->addColumn(szTranslate(QString::fromUtf8(c.caption)));
        TG->setColumnWidthTw(col, c.widthTw);
    }

    xaCart.redim(-1, kCols);
    // The main window's caption names the cart once, however many rows are
    // added before that window puts its own caption back.
    if (FrmMain *main = FrmMain::instance()) {
        const QString mark = QLatin1Char(' ') + szTranslate(QStringLiteral("Carrello"));
        if (!main->caption().endsWith(mark))
            main->setCaption(main->caption() + mark);
    }
    vLoadGrid();
}

void FrmCart::vLoadGrid()
{
    xaCart.redim(-1, kCols);
    CRecordset rs;
    if (goDatabase().RSOpen(kCatalogue, kszCartSql, rs)) {
        if (rs.RecordCount() <= 0) {
            vMsgErr(kszEmptyCart);
        } else {
            xaCart.redim(int(rs.RecordCount()) - 1, kCols);
            int row = 0;
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++row)
                for (int col = 1; col <= kCols; ++col)
                    xaCart.setValue(row, col, szVar(rs.Fields(col - 1).Value));
        }
        rs.Close();
    }
    TG->setArray(&xaCart);
    TG->setCurrentRow(iArrHasRows(xaCart) ? 0 : -1);
    TG->rebind();
    TG->refresh();
}

void FrmCart::vCmdClick(int i)
{
    if (i == cmdExit) {
        close();
        return;
    }
    // With an empty cart the commands have nothing to act on, and say so.
    if (!iArrHasRows(xaCart)) {
        vMsgErr(kszEmptyCart);
        return;
    }
    switch (i) {
    case cmdOrder: vPrintOrder(); break;
    case cmdDelete: vDeleteRow(); break;
    case cmdEmpty: vEmptyCart(); break;
    default: break;
    }
}

void FrmCart::vDeleteRow()
{
    const int row = TG->currentRow();
    if (row < 0 || !iArrHasRows(xaCart))
        return;
    if (iAskYesNo(QStringLiteral("Confermi l'eliminazione dal carrello della riga corrente ?"), AskDefault::No) != 6)
        return;
    // The row number tells the row apart from every other. Either way the
    // grid shows what the table holds afterwards.
    if (!goDatabase().Execute(kCatalogue, QStringLiteral("DELETE FROM TbCart WHERE iRowN=?"),
                              {lVar(xaCart.value(row, colRowN))}))
        vMsgCartFailed(QStringLiteral("Impossibile eliminare la riga dal carrello"));
    vLoadGrid();
}

void FrmCart::vEmptyCart()
{
    if (iAskYesNo(QStringLiteral("Confermi lo svuotamento del carrello ?"), AskDefault::No) != 6)
        return;
    const bool bRows = goDatabase().Execute(kCatalogue, QStringLiteral("DELETE FROM TbCart"));
    const bool bHeader = goDatabase().Execute(kCatalogue, QStringLiteral("DELETE FROM HdrCarr"));
    if (!bRows || !bHeader) {
        // The grid shows what the table still holds.
        vMsgCartFailed(QStringLiteral("Impossibile svuotare il carrello"));
        vLoadGrid();
        return;
    }
    TG->setCurrentRow(-1);
    xaCart.redim(-1, 0);
    TG->rebind();
    TG->refresh();
}

void FrmCart::vPrintOrder()
{
    vShowDefCus(this);

    PrtForm frm(PrtKind::Cart, this);
    {
        BusyPointer busy(this);
        CRecordset check;
        if (!goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT * FROM TbCart"), check))
            return;
        vPrtFormReset(frm);

        // The header of every page, with the order's own title and the
        // page's number, and one line per row of the cart in code order, on
        // as many pages as they take.
        StPrt rec;
        vInitPrtRec(rec, ptCell, 0);
        rec[3] = szTranslate(QStringLiteral("Stampa Modulo d'ordine"));
        vCopyPrtRec(rec, frm);
        frm.setCaption(QStringLiteral("Pag"), szTranslate(QStringLiteral("Pagina %1 di %2")));
        CRecordset rs;
        if (goDatabase().RSOpen(kCatalogue, kszCartSql, rs)) {
            if (rs.RecordCount() < 1) {
                vMsgErr(kszEmptyCart);
            } else {
                std::vector<QStringList> rows;
                for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                    rows.push_back({szVar(rs.Value(QStringLiteral("i_Qta"))),
                                    szVar(rs.Value(QStringLiteral("szCod"))) + QLatin1Char(' ')
                                        + szVar(rs.Value(QStringLiteral("szOpt"))),
                                    szVar(rs.Value(QStringLiteral("szCus")))});
                frm.setRows(std::move(rows));
            }
        }
        // The customer the user has just confirmed heads the order.
        const QString cus = gszCustomer.trimmed();
        if (!cus.isEmpty())
            frm.setCaption(QStringLiteral("Cli"), szTranslate(QStringLiteral("Riferimento Cliente")));
        frm.setCaption(QStringLiteral("Cus"), cus);
    }
    frm.exec();
}

} // namespace shell
