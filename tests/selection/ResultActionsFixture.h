#pragma once
// The four selection windows driven through their result buttons as a user
// drives them, one window a test case: its controls, the conditions of a
// result in either mode, "&Calcolo", the grid's rows and the four actions on
// a row (the sheet, the text file, the cart, the technical sheet).

#include "shell/StartupFixture.h"

#include "catalogue/ComboItems.h"
#include "catalogue/Loaders.h"
#include "catalogue/Records.h"
#include "foundation/Dictionary.h"
#include "foundation/Globals.h"
#include "foundation/TextFile.h"
#include "platform/ComboBox.h"
#include "platform/DataGrid.h"
#include "platform/files/WholeFile.h"
#include "platform/print/RecordingSurface.h"
#include "selection/FrmSelAeroe.h"
#include "selection/FrmSelBrine.h"
#include "selection/FrmSelConde.h"
#include "selection/FrmSelDryCo.h"
#include "selection/H2OLibrary.h"
#include "selection/ProgramFiles.h"
#include "shell/Cart.h"
#include "shell/DialogResult.h"
#include "shell/FrmCart.h"
#include "shell/FrmDefCus.h"
#include "shell/FrmFileName.h"
#include "shell/PrtForm.h"
#include "shell/PrtKinds.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>

#include <fcntl.h>

using shell::PrtForm;

enum class Kind { Aeroe, Conde, Brine, DryCo };

// One selection window: its product type and sheet, the grid columns (as the
// grid shows them) of a row's units and model, its option list of the fan
// motors and its list of the models of a Verifica; its lists of the
// families (-1: none) and ranges of a Selezione and of the power supply, and
// its models' table.
struct WindowCase
{
    const char *name;
    Kind kind;
    int16 type;
    shell::PrtKind sheet;
    const char *typeName;
    int unitsCol;
    int modelCol;
    int cmbMoto;
    int cmbModel;
    int cmbFam;
    int cmbRange;
    int cmbAlim;
    const char *modelTable;
};

inline const WindowCase kCases[] = {
    {"UnitCooler", Kind::Aeroe, ptAeroe, shell::PrtKind::AeroE, "Aeroevaporatore", 0, 1, FrmSelAeroe::cmbMoto,
     FrmSelAeroe::cmbItem, FrmSelAeroe::cmbFam, FrmSelAeroe::cmbGam, FrmSelAeroe::cmbAlim, "ColdItem"},
    {"Condenser", Kind::Conde, ptConde, shell::PrtKind::Conde, "Condensatore", 0, 1, FrmSelConde::cmbMoto,
     FrmSelConde::cmbModel, -1, FrmSelConde::cmbModel, FrmSelConde::cmbAlim, "Hot_Item"},
    {"BrineCooler", Kind::Brine, ptBrine, shell::PrtKind::Brine, "Brine cooler", 1, 2, FrmSelBrine::cmbMoto,
     FrmSelBrine::cmbItem, FrmSelBrine::cmbFam, FrmSelBrine::cmbGam, FrmSelBrine::cmbAlim, "ColdItem"},
    {"DryCooler", Kind::DryCo, ptDryCo, shell::PrtKind::DryCo, "Dry cooler", 1, 2, FrmSelDryCo::cmbMoto,
     FrmSelDryCo::cmbModel, -1, FrmSelDryCo::cmbModel, FrmSelDryCo::cmbAlim, "Hot_Item"},
};

// The short date of today as the C (POSIX) locale writes it ("14 Dec 2024"),
// built apart from Qt's locale data; in any other locale, that locale's.
inline QString szTodayShort()
{
    const QDate d = QDate::currentDate();
    if (QLocale::system().language() != QLocale::C)
        return QLocale::system().toString(d, QLocale::ShortFormat);
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QStringLiteral("%1 %2 %3").arg(d.day()).arg(QString::fromLatin1(months[d.month() - 1])).arg(d.year());
}

inline void PrintTo(const WindowCase &c, std::ostream *os)
{
    *os << c.name;
}

// Every label of a sheet with its text.
inline QMap<QString, QString> sheetTexts(const PrtForm &prt)
{
    QMap<QString, QString> texts;
    for (const PrtLabelSpec &l : prt.sheet().layout().labels)
        texts.insert(l.name, prt.caption(l.name));
    return texts;
}

// The texts of the technical-sheet labels (T...) of a sheet.
inline QMap<QString, QString> techTexts(const PrtForm &prt)
{
    QMap<QString, QString> texts;
    for (const PrtLabelSpec &l : prt.sheet().layout().labels)
        if (l.name.startsWith(QLatin1Char('T')))
            texts.insert(l.name, prt.caption(l.name));
    return texts;
}

// The whole number at the start of a units cell ("* 3 x" -> 3).
inline int unitsOf(QString cell)
{
    cell = cell.trimmed();
    if (cell.startsWith(QLatin1Char('*')))
        cell = cell.mid(1).trimmed();
    return cell.section(QLatin1Char(' '), 0, 0).toInt();
}


class ResultActions : public StartupTest, public ::testing::WithParamInterface<WindowCase>
{
protected:
    std::unique_ptr<CSelWindow> frm;

    void SetUp() override
    {
        StartupTest::SetUp();
        // The coil library of the program folder, as the program finds it.
        setenv("TOVIRA_REGISTRY", folder.file(QStringLiteral("Components.reg")).toUtf8().constData(), 1);
        vSetCalcoli(nullptr);
        setKey("LINGUA", "0");
        setKey("SISTEMA METRICO", "0");
        ASSERT_TRUE(shell::bStartUp());
        vRecordProgramFiles(); // as the program does once started
        ASSERT_TRUE(goDatabase().Execute(kCatalogue, QStringLiteral("DELETE FROM TbCart")));
    }
    void TearDown() override
    {
        frm.reset();
        vSetCalcoli(nullptr);
        unsetenv("TOVIRA_REGISTRY");
        vResetCell(gstCell);
        vResetFluid(gstFluid);
        StartupTest::TearDown();
    }

    const WindowCase &wc() const { return GetParam(); }

    void open()
    {
        frm.reset();
        switch (wc().kind) {
        case Kind::Aeroe: frm = std::make_unique<FrmSelAeroe>(); break;
        case Kind::Conde: frm = std::make_unique<FrmSelConde>(); break;
        case Kind::Brine: frm = std::make_unique<FrmSelBrine>(); break;
        case Kind::DryCo: frm = std::make_unique<FrmSelDryCo>(); break;
        }
        vShowActive(frm.get());
        sink.clear();
    }

    void type(int field, const char *text, QWidget *clickInto = nullptr) const
    {
        vTypeAndLeave(frm->Txt(field), QString::fromUtf8(text), clickInto);
    }

    // Picks the entry of a list whose shown text starts with the text.
    bool choose(int list, const char *start) const
    {
        ComboBox *c = frm->Cmb(list);
        for (int i = 0; i < c->listCount(); ++i)
            if (ComboBox::visiblePart(c->list(i)).startsWith(QString::fromUtf8(start))) {
                vChoose(c, i);
                return true;
            }
        return false;
    }

    // The conditions of a result in one mode (0 Selezione, 1 Verifica), as a
    // user types and picks them, in the unit system in force (the same
    // conditions in both) and the language in use. A Verifica rates the
    // model the test case names, or (pick false) the one the list shows.
    void enter(int mode, bool pick = true)
    {
        if (frm->iMode() != mode)
            vClick(frm->Opt(mode));
        const bool imperial = giUnitSys != 0;
        // The text typed: the metric figure, or the imperial one.
        const auto v = [imperial](const char *metric, const char *inImperial) {
            return imperial ? inImperial : metric;
        };
        const auto pickText = [this](int list, const char *italian) {
            return choose(list, szTranslate(QString::fromUtf8(italian)).toUtf8().constData());
        };
        switch (wc().kind) {
        case Kind::Aeroe: {
            using F = FrmSelAeroe;
            if (mode == 1 && pick) {
                ASSERT_TRUE(choose(F::cmbItem, "UCC 235"));
            }
            type(F::txtTCell, mode == 0 ? v("2", "35.6") : v("0", "32"));
            type(F::txtDeltaT, v("8", "14.4"), frm->Cmb(F::cmbRefrig));
            if (mode == 0)
                type(F::txtCapacity, v("9", "30.709"));
            ASSERT_TRUE(choose(F::cmbRefrig, "R448A"));
            break;
        }
        case Kind::Conde: {
            using F = FrmSelConde;
            if (mode == 1) {
                if (pick) {
                    ASSERT_TRUE(choose(F::cmbModel, "CMD 250-3"));
                }
                type(F::txtTAria, v("25", "77"));
                type(F::txtTCond, v("45", "113"));
            } else {
                type(F::txtQCond, v("40", "136.486"));
                type(F::txtTAria, v("32", "89.6"));
                type(F::txtTCond, v("47", "116.6"));
                vClick(frm->Opt(F::optNoiseNo));
            }
            break;
        }
        case Kind::Brine: {
            using F = FrmSelBrine;
            if (mode == 1) {
                if (pick) {
                    ASSERT_TRUE(choose(F::cmbItem, "BCC 245-4.5"));
                }
            } else {
                type(F::txtCapacity, v("20", "68.243"));
            }
            type(F::txtTInFlu, v("-8", "17.6"));
            type(F::txtFlu2, v("-4", "24.8"));
            type(F::txtTAir, v("0", "32"));
            ASSERT_TRUE(pickText(F::cmbFluCat, "Glicole etilenico"));
            ASSERT_TRUE(pickText(F::cmbFlu, "Glicole etilenico 30%"));
            break;
        }
        case Kind::DryCo: {
            using F = FrmSelDryCo;
            if (mode == 1) {
                if (pick) {
                    ASSERT_TRUE(choose(F::cmbModel, "DMD 263-3"));
                }
                type(F::txtTInFlu, v("40", "104"));
                type(F::txtFlu2, v("35", "95"));
                type(F::txtTAir, v("30", "86"));
            } else {
                type(F::txtCapacity, v("100", "341.214"));
                type(F::txtTInFlu, v("45", "113"));
                type(F::txtFlu2, v("40", "104"));
                type(F::txtTAir, v("32", "89.6"));
                vClick(frm->Opt(F::optNoiseNo));
            }
            break;
        }
        }
    }

    // The conditions, then "&Calcolo", which lists a result.
    void calcolo(int mode, bool pick = true)
    {
        enter(mode, pick);
        if (HasFatalFailure())
            return;
        vClick(frm->Cmd(CSelWindow::cmdCalc));
        ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(sink.count(), 0) << sink.lastText().toStdString();
        ASSERT_EQ(frm->iCalcMode(), mode);
    }

    // Clicks a row of the grid, on its model.
    void clickRow(int row) const
    {
        QTableView *view = frm->TG->view();
        const QRect cell = view->visualRect(view->model()->index(row, wc().modelCol));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_EQ(frm->TG->currentRow(), row);
    }

    QStringList resultButtonsShown() const
    {
        QStringList shown;
        for (int i : {CSelWindow::cmdTech, CSelWindow::cmdPrint, CSelWindow::cmdCart, CSelWindow::cmdFile})
            if (frm->Cmd(i)->isVisible())
                shown << frm->Cmd(i)->text();
        return shown;
    }

    // Clicks a button whose action may ask for the customer first: the
    // dialog, when it comes, gets a reference and Ok; then `next` runs on
    // the window the action shows.
    void clickThroughCustomer(QAbstractButton *button, const std::function<void(QWidget *)> &next)
    {
        bool reached = false;
        vOnNextModal([&](QWidget *w) {
            if (auto *cus = qobject_cast<shell::FrmDefCus *>(w)) {
                ++customerAsked;
                vOnNextModal([&](QWidget *shown) {
                    reached = true;
                    next(shown);
                });
                vType(cus->Txt(0), QStringLiteral("Frigo Nord"));
                vClick(cus->Cmd(cmdOk));
                return;
            }
            reached = true;
            next(w);
        });
        vClick(button);
        EXPECT_TRUE(reached);
    }

    // "&Stampa": every text of the sheet.
    QMap<QString, QString> printedSheet()
    {
        QMap<QString, QString> texts;
        clickThroughCustomer(frm->Cmd(CSelWindow::cmdPrint), [&](QWidget *w) {
            auto *prt = qobject_cast<PrtForm *>(w);
            ASSERT_NE(prt, nullptr);
            texts = sheetTexts(*prt);
            vClick(prt->Cmd(PrtForm::cmdExit));
        });
        return texts;
    }

    // "Stampa su &File" with a name typed into its dialog: the lines written.
    QStringList writtenFile(const QString &name)
    {
        vOnNextModal([&](QWidget *w) {
            auto *dlg = qobject_cast<shell::FrmFileName *>(w);
            ASSERT_NE(dlg, nullptr);
            vType(dlg->Txt(0), name);
            vClick(dlg->Cmd(cmdOk));
        });
        vClick(frm->Cmd(CSelWindow::cmdFile));
        QStringList lines;
        EXPECT_TRUE(iReadTextLines(folder.file(name), lines)) << name.toStdString();
        return lines;
    }

    // "Stampa su &File" with a name typed into its dialog, the message sink
    // cleared before; a question that comes gets `answer` (0: what Return
    // answers, the box's default button), after `meanwhile` has run while
    // the question was open.
    void vFileThroughDialog(const QString &name, int answer = 0, const std::function<void()> &meanwhile = {})
    {
        vOnNextModal([&](QWidget *w) {
            auto *dlg = qobject_cast<shell::FrmFileName *>(w);
            ASSERT_NE(dlg, nullptr);
            vType(dlg->Txt(0), name);
            vClick(dlg->Cmd(cmdOk));
        });
        sink.clear();
        if (answer)
            sink.answer(answer, meanwhile);
        vClick(frm->Cmd(CSelWindow::cmdFile));
    }

    // Starts the program again in a language (0 Italian, 1 English) and unit
    // system (0 metric, 1 imperial) and opens the window.
    void restart(const char *lang, const char *unitSys)
    {
        frm.reset();
        shell::vCloseConnections();
        setKey("LINGUA", lang);
        setKey("SISTEMA METRICO", unitSys);
        ASSERT_TRUE(shell::bStartUp());
        open();
    }

    // The supply the models of the ranges `codes` have as their own, read
    // from the catalogue: the description of the supply option all of them
    // name (iStdAlim holds its bit value), or of the catalogue's first
    // supply option where they name different ones.
    QString ownSupplyOf(const QStringList &codes) const
    {
        CRecordset rs;
        EXPECT_TRUE(goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT DISTINCT iStdAlim FROM ")
                                                        + QString::fromLatin1(wc().modelTable) + QStringLiteral(" WHERE ((iItmType/")
                                                        + QString::number(wc().type) + QStringLiteral(")%2)=1 AND iGamm IN (")
                                                        + codes.join(u',') + u')',
                                        rs));
        QString sql = QStringLiteral("SELECT szDes FROM TbOpz WHERE iOpzT=3 ORDER BY iNdxV LIMIT 1");
        if (rs.RecordCount() == 1) {
            const int bits = rs.Value(QStringLiteral("iStdAlim")).toInt();
            int bit = 0;
            while ((2 << bit) <= bits)
                ++bit;
            sql = QStringLiteral("SELECT szDes FROM TbOpz WHERE iOpzT=3 AND iBitP=%1").arg(bit);
        }
        rs.Close();
        EXPECT_TRUE(goDatabase().RSOpen(kCatalogue, sql, rs));
        return rs.Eof() ? QString() : szTranslate(rs.Value(QStringLiteral("szDes")).toString());
    }

    // The codes of the ranges the range list stands for: the chosen one, or
    // every one it lists while it is on "Tutti".
    QStringList listedRanges() const
    {
        const ComboBox *ranges = frm->Cmb(wc().cmbRange);
        const auto code = [](const QString &item) { return iCboInt(item, 114); };
        if (code(ranges->text()) != 0)
            return {QString::number(code(ranges->text()))};
        QStringList codes;
        for (int i = 0; i < ranges->listCount(); ++i)
            if (code(ranges->list(i)) != 0)
                codes << QString::number(code(ranges->list(i)));
        return codes;
    }

    QString shownSupply() const { return ComboBox::visiblePart(frm->Cmb(wc().cmbAlim)->text()).trimmed(); }

    int customerAsked = 0;
};
