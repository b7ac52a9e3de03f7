#include "shell/Cart.h"

#include "catalogue/Loaders.h"
#include "foundation/Database.h"
#include "foundation/SqlText.h"
#include "foundation/StdMessages.h"
#include "foundation/ValueConversions.h"
#include "shell/FrmCart.h"

#include <QApplication>

#include <limits>

namespace shell {

namespace {

// A text as the cart stores it: trimmed, apostrophes as "´".
QString szCartText(const QString &text)
{
    return szSqlText(text.trimmed());
}

} // namespace

bool bInsertCart(StCart &row)
{
    // The highest number in use, not the count of rows: after a deletion the
    // count would hand out a number another row still has.
    int next = 1;
    CRecordset rs;
    if (goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT MAX(iRowN) AS iMax FROM TbCart"), rs) && !rs.Eof())
        next = int(lVar(rs.Value(QStringLiteral("iMax")))) + 1;
    rs.Close();
    if (next > std::numeric_limits<int16>::max())
        return false;
    row.iRowN = int16(next);

    const QString sql = QStringLiteral("INSERT INTO TbCart (iRowN, iType, iFami, iGamm, i_Qta, szCod, szDes, szOpt, "
                                       "szCus, szNo0, szNo1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    return goDatabase().Execute(kCatalogue, sql,
                                {row.iRowN, row.iType, row.iFami, row.iGamm, row.i_Qta, szCartText(row.szCod),
                                 szCartText(row.szDes), szCartText(row.szOpt), szCartText(row.szCus),
                                 szCartText(row.szNo0), szCartText(row.szNo1)});
}

void vAddCart(StCart &row, QWidget *owner)
{
    if (!bInsertCart(row)) {
        vMsgCartFailed(QStringLiteral("Impossibile aggiungere il prodotto al carrello"));
        return;
    }
    vShowCart(owner);
}

void vMsgCartFailed(const QString &szText)
{
    vMsgErrTxt(szMsgTranslated(szText) + u'\n' + goDatabase().szFailureLines(kCatalogue));
}

void vShowCart(QWidget *owner)
{
    FrmCart frm(owner ? owner : QApplication::activeWindow());
    frm.exec();
}

} // namespace shell
