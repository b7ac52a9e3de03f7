#include "selection/H2OWindow.h"

#include "catalogue/ComboItems.h"
#include "foundation/Dictionary.h"
#include "foundation/StdMessages.h"
#include "foundation/Units.h"
#include "platform/DataGrid.h"
#include "platform/RuntimeError.h"
#include "platform/WaitCursor.h"
#include "selection/H2OLibrary.h"
#include "selection/H2ORating.h"
#include "selection/H2OSearch.h"
#include "selection/SelWindow.h"
#include "shell/FrmDefRef.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

void vStyleH2OWindow(CSelWindow &w)
{
    QFont small = w.TG->font();
    small.setPointSizeF(7.5);
    w.TG->setFont(small);
    w.TG->view()->verticalHeader()->setDefaultSectionSize(QFontMetrics(small).height() + 6);
    w.Img(0)->setStretch(true);
    w.Img(0)->setFrameShape(QFrame::Box);
    QLabel *sfx = w.Lbl(CSelWindow::kLblSuffix);
    sfx->setFrameShape(QFrame::Box);
    sfx->setStyleSheet(QStringLiteral("background-color: rgb(180, 255, 255);"));
}

void vFitGridColumns(CSelWindow &w)
{
    DataGrid &grid = *w.TG;
    // The header takes its font when it is polished, as it first shows.
    grid.view()->horizontalHeader()->ensurePolished();
    const QFontMetrics fm(grid.view()->horizontalHeader()->font());
    for (int c = 0; c < grid.columnCount(); ++c) {
        if (grid.columnHidden(c))
            continue;
        int px = 0;
        for (const QString &line : grid.columnCaption(0, c).split(QStringLiteral("\r\n")))
            px = std::max(px, fm.horizontalAdvance(line) + 10);
        const int tw = px * 15;
        if (tw > grid.columnAt(c)->widthTw)
            grid.setColumnWidthTw(c, tw);
    }
}

void vFillFlu2Cbo(ComboBox &list)
{
    const bool shown = !list.isHidden();
    list.hide();
    list.clearItems();
    list.addItemText(szTranslate(QString::fromUtf8(kszTOutFlu)));
    list.addItemText(szTranslate(QString::fromUtf8(kszPorFlu)));
    list.setListIndex(0);
    list.setVisible(shown);
}

bool bFlowMode(const CSelWindow &w, int cmbFlu2)
{
    return w.Cmb(cmbFlu2)->text().trimmed() == szTranslate(QString::fromUtf8(kszPorFlu)).trimmed();
}

std::vector<FieldRow> aFlu2Rows(int txt, std::function<bool()> flow, double *porFlu, double *tOutFlu,
                                std::vector<FieldRule> tOutRules)
{
    return {
        {txt, umLiqFlow, {boundsAbove(0)}, true, porFlu, {}, flow},
        {txt, umTemp, {}, true, tOutFlu, std::move(tOutRules), [flow] { return !flow(); }},
    };
}

void vFlu2Click(CSelWindow &w, int txt, int cmbFlu2)
{
    const bool flow = w.Cmb(cmbFlu2)->text().trimmed() != szTranslate(QString::fromUtf8(kszTOutFlu)).trimmed();
    vSetUmLblTxt(w.Lbl(CSelWindow::kLblUnit + txt), flow ? umLiqFlow : umTemp, w.Txt(txt));
    w.Txt(txt)->clear();
}

void vFluCatClick(CSelWindow &w, int cmbCat, int cmbFlu)
{
    ComboBox &cat = *w.Cmb(cmbCat);
    if (iCboInt(cat.text(), 102) == kCodUserFluid)
        shell::vShowDefRef(&w);
    vLoadRefBdyCbo(cat, *w.Cmb(cmbFlu));
}

H2OFluid stReadFluid(const CSelWindow &w, int cmbCat, int cmbFlu)
{
    H2OFluid f;
    vParseRefBdyCbo(*w.Cmb(cmbFlu), f.body);
    f.szCat = w.Cmb(cmbCat)->text().left(30).trimmed();
    f.szDes = w.Cmb(cmbFlu)->text().left(50).trimmed();
    return f;
}

void vRunRatings(CSelWindow &w, const std::function<void()> &work)
{
    static bool busy = false;
    if (busy)
        return;
    try {
        goCalcoli();
    } catch (const CRuntimeError &e) {
        w.vClearGrid();
        vShowRuntimeError(e.number(), e.text());
        return;
    }
    busy = true;
    std::vector<QPushButton *> disabled;
    for (const auto &[index, button] : w.Cmd)
        if (button->isEnabled()) {
            button->setEnabled(false);
            disabled.push_back(button);
        }
    try {
        WaitCursor wait(&w);
        w.bScratchStep(work);
    } catch (const CRuntimeError &e) {
        w.vClearGrid();
        vShowRuntimeError(e.number(), e.text());
    } catch (...) {
        for (QPushButton *b : disabled)
            b->setEnabled(true);
        busy = false;
        throw;
    }
    for (QPushButton *b : disabled)
        b->setEnabled(true);
    busy = false;
}

void vNoProduct(CSelWindow &w, const StRateFailures &failures)
{
    QString why;
    if (failures.lFailed > 0)
        why = szTranslate(QStringLiteral("Calcoli non riusciti")) + QStringLiteral(": ") + QString::number(failures.lFailed)
              + QStringLiteral(" / ") + QString::number(failures.lRated) + u'\n'
              + szTranslate(QStringLiteral("Primo errore della libreria")) + QStringLiteral(": ")
              + szRateError(failures.iFirstCode);
    w.vListNothing(why);
}
