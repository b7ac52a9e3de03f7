// The cart row of the selection windows: the current grid row as a row of
// the cart.
#include "selection/SelWindow.h"

#include "catalogue/CollVariants.h"
#include "catalogue/Loaders.h"
#include "shell/Cart.h"
#include "shell/TechSheet.h"

int16 iCartQty(const QString &cell)
{
    QString text = cell.trimmed();
    if (text.startsWith(QLatin1Char('*')))
        text = text.mid(2);
    return iParseX(text);
}

void CSelWindow::vAddToCart()
{
    vAskCustomer();
    StCart cart;
    cart.iRowN = 1;
    cart.iType = m_spec.iType;
    const StItem item = stCurItem();
    cart.iFami = item.iFami;
    cart.iGamm = item.iGamm;
    cart.szCod = item.szCod;
    cart.szDes = szCurCell(m_spec.iGridDesCol);
    cart.i_Qta = iCartQty(szCurCell(m_spec.iGridQtyCol));
    cart.szOpt = szCartOptions();
    // A supply other than the model's own is named after the suffixes:
    // the 50 Hz supplies have none, and the row would read as the standard
    // unit.
    StItem model = item;
    if (iLoadItem(model, m_spec.iType) && shell::bOtherSupply(model, iChosenSupply())) {
        const QString supply = stCommon().szDesAlim.trimmed();
        cart.szOpt = cart.szOpt.isEmpty() ? supply : cart.szOpt + QStringLiteral(" - ") + supply;
    }
    cart.szCus = m_pCus ? *m_pCus : QString();
    cart.szNo0 = m_pNo0 ? *m_pNo0 : QString();
    cart.szNo1 = m_pNo1 ? *m_pNo1 : QString();
    shell::vAddCart(cart, this);
}
