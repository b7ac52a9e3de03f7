#pragma once
// The unit-cooler window after a real start-up of the program on a
// temporary copy of its folder, in the language and unit system a test
// chooses, with the recording message sink.

#include "shell/StartupFixture.h"

#include "catalogue/Records.h"
#include "platform/ComboBox.h"
#include "platform/DataGrid.h"
#include "selection/FrmSelAeroe.h"
#include "support/UserInput.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

class AeroeWindowTest : public StartupTest
{
protected:
    std::unique_ptr<FrmSelAeroe> frm;

    void TearDown() override
    {
        frm.reset();
        vResetCell(gstCell);
        StartupTest::TearDown();
    }

    // Starts the program in a language (0 Italian, 1 English) and unit
    // system (0 metric, 1 imperial) and opens the window.
    void open(const char *lang = "0", const char *unitSys = "0")
    {
        setKey("LINGUA", lang);
        setKey("SISTEMA METRICO", unitSys);
        ASSERT_TRUE(shell::bStartUp());
        reopen();
    }

    // Opens the window again (after the cold-room record changed).
    void reopen()
    {
        frm.reset();
        frm = std::make_unique<FrmSelAeroe>();
        vShowActive(frm.get());
        sink.clear();
    }

    TextBox *txt(int i) const { return frm->Txt(i); }
    ComboBox *cmb(int i) const { return frm->Cmb(i); }

    // Chooses the entry whose shown text starts with the text, as a click.
    bool choose(int list, const QString &start) const
    {
        ComboBox *c = cmb(list);
        for (int i = 0; i < c->listCount(); ++i)
            if (ComboBox::visiblePart(c->list(i)).startsWith(start)) {
                c->setListIndex(i);
                return true;
            }
        return false;
    }

    QStringList shownEntries(int list) const
    {
        QStringList out;
        for (int i = 0; i < cmb(list)->listCount(); ++i)
            out << ComboBox::visiblePart(cmb(list)->list(i));
        return out;
    }

    // Types the conditions of a selection: room temperature, difference,
    // capacity (kW) and refrigerant.
    void conditions(const QString &tCell, const QString &dt, const QString &kw, const QString &refrig)
    {
        vTypeAndLeave(txt(FrmSelAeroe::txtTCell), tCell);
        vTypeAndLeave(txt(FrmSelAeroe::txtDeltaT), dt, cmb(FrmSelAeroe::cmbRefrig));
        vType(txt(FrmSelAeroe::txtCapacity), kw);
        ASSERT_TRUE(choose(FrmSelAeroe::cmbRefrig, refrig));
    }

    void calcolo() const { frm->Cmd(CSelWindow::cmdCalc)->click(); }

    QString cell(int row, int col) const { return frm->TG->cellText(row, col); }
};
