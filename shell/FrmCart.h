#pragma once
// The cart window: the rows of "TbCart" ordered by model code, with the
// commands to print them as an order, delete the current row and empty the
// cart. Shown modally by vAddCart and by the main window's cart entry.

#include "platform/VariantArray.h"
#include "shell/ShellDialog.h"

class DataGrid;

namespace shell {

class FrmCart : public CShellDialog
{
    Q_OBJECT
public:
    enum : int { cmdOrder = 1, cmdDelete = 2, cmdEmpty = 3, cmdExit = 100 };
    // Columns of the grid array: the four the grid shows, then the keys of
    // the row.
    enum : int { colQta = 1, colCod, colOpt, colCus, colFami, colGamm, colType, colRowN, kCols = colRowN };

    // Loads the window: translation, the main window's caption, the grid.
    explicit FrmCart(QWidget *parent = nullptr);

    DataGrid *TG = nullptr;
    VariantArray xaCart;

    // Fills the grid from "TbCart"; an empty cart says so.
    void vLoadGrid();
    // "S&tampa Ordine": the customer dialog, then the order sheet of every
    // row, on as many pages as they take, in the preview.
    void vPrintOrder();
    // "&Elimina": after the user's Yes, deletes the current row.
    void vDeleteRow();
    // "&Svuota Carrello": after the user's Yes, empties the cart.
    void vEmptyCart();

protected:
    void vCmdClick(int i) override;
};

} // namespace shell
