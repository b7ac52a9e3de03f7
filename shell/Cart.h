#pragma once
// The cart: the products the user has chosen in the selection windows, each
// with its quantity, options and customer reference, kept in the table
// "TbCart" of the catalogue between runs of the program.
//
// A selection window adds a row from its "add to cart" command:
//
//     StCart row;                 // every field but iRowN
//     row.iType = ptAeroe; row.iFami = ...; row.szCod = ...; row.i_Qta = 2;
//     shell::vAddCart(row, this); // sets row.iRowN, shows the cart window
//
// Every row has a number of its own (one above the highest in use), by which
// the cart window deletes it.

#include "catalogue/Records.h"

#include <QString>

class QWidget;

struct StCart
{
    int16 iRowN = 0;  // row number, set when the row is added
    int16 iType = 0;  // product type (ptAeroe, ptConde, ptDryCo, ptBrine)
    int16 iFami = 0;
    int16 iGamm = 0;
    QString szCod;    // model code
    QString szDes;    // model description (stored, not shown)
    int16 i_Qta = 0;  // number of units
    QString szOpt;    // suffixes of the chosen options
    QString szCus;    // customer reference
    QString szNo0;    // two note lines (stored, not shown)
    QString szNo1;
};

namespace shell {

// Stores the row in "TbCart": iRowN becomes one above the highest number in
// use (1 in an empty cart), the texts are stored trimmed and with each
// apostrophe as "´". False when the row could not be stored (nothing is
// reported here).
bool bInsertCart(StCart &row);

// Stores the row (bInsertCart) and shows the cart window modally over owner;
// returns when the cart window has closed. A row that cannot be stored is
// reported (vMsgCartFailed) and the cart window is not shown.
void vAddCart(StCart &row, QWidget *owner = nullptr);

// Reports a change of the cart that the catalogue database refused: the
// message (an Italian text, translated), then the database and connection.
void vMsgCartFailed(const QString &szText);

// Shows the cart window modally over owner: the opener of the main window's
// cart entry.
void vShowCart(QWidget *owner);

} // namespace shell
