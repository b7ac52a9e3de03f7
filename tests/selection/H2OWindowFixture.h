#pragma once
// The brine-cooler and dry-cooler windows after a real start-up of the
// program on a temporary copy of its folder, with the recording message
// sink. The coil library is either the recording stand-in (lib) or, with
// useRealLibrary(), the library of the program folder created by class
// identifier through the copy's registry file.

#include "shell/StartupFixture.h"

#include "catalogue/Records.h"
#include "platform/ComboBox.h"
#include "platform/DataGrid.h"
#include "selection/H2OLibrary.h"
#include "selection/SelWindow.h"
#include "support/RecordingCalcoli.h"
#include "support/LayoutCheck.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>
#include <memory>

template <typename Frm>
class H2OWindowTest : public StartupTest
{
protected:
    std::unique_ptr<Frm> frm;
    RecordingCalcoli lib;
    RecordingStore &rec = lib.store();

    void SetUp() override
    {
        StartupTest::SetUp();
        setenv("TOVIRA_REGISTRY", folder.file(QStringLiteral("Components.reg")).toUtf8().constData(), 1);
        vSetCalcoli(lib.object());
        rec.results = {{"resa", 8.25}, {"dpr", 30}, {"Coll.DPcoll", 2.5}, {"Refrig.Portglo", 0.5},
                       {"Denl", 1000}, {"Refrig.tuscfl", -3.5}, {"tariausc", 38.5}};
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

    // The library of the program folder instead of the stand-in.
    void useRealLibrary() { vSetCalcoli(nullptr); }

    // Starts the program in a language (0 Italian, 1 English) and opens the window.
    void open(const char *lang = "0")
    {
        setKey("LINGUA", lang);
        setKey("SISTEMA METRICO", "0");
        ASSERT_TRUE(shell::bStartUp());
        reopen();
    }
    void reopen()
    {
        frm.reset();
        frm = std::make_unique<Frm>();
        vShowActive(frm.get());
        sink.clear();
    }

    TextBox *txt(int i) const { return frm->Txt(i); }
    ComboBox *cmb(int i) const { return frm->Cmb(i); }

    // Chooses the entry whose shown text starts with the text, as a user's pick.
    bool choose(int list, const QString &start) const
    {
        ComboBox *c = cmb(list);
        for (int i = 0; i < c->listCount(); ++i)
            if (ComboBox::visiblePart(c->list(i)).startsWith(start)) {
                vChoose(c, i);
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
    // Types a duty of ethylene glycol 30 % (capacity, fluid inlet and
    // outlet or flow, air) as a user would; false when the fluid is missing.
    bool enterGlycolDuty(const char *capacity, const char *tIn, const char *flu2, const char *tAir) const
    {
        vType(txt(Frm::txtCapacity), QString::fromUtf8(capacity));
        vType(txt(Frm::txtTInFlu), QString::fromUtf8(tIn));
        vType(txt(Frm::txtFlu2), QString::fromUtf8(flu2));
        vType(txt(Frm::txtTAir), QString::fromUtf8(tAir));
        return choose(Frm::cmbFluCat, QStringLiteral("Glicole etilenico"))
            && choose(Frm::cmbFlu, QStringLiteral("Glicole etilenico 30%"));
    }
    void calcolo() const { vClick(frm->Cmd(CSelWindow::cmdCalc)); }
    QString cell(int row, int col) const { return frm->TG->cellText(row, col); }
};

// Every shown grid column holds its whole caption, in the language in use.
template <typename W>
void expectCaptionsFit(const W &frm)
{
    const QFontMetrics fm(frm.TG->view()->horizontalHeader()->font());
    for (int c = 0; c < frm.TG->columnCount(); ++c) {
        if (frm.TG->columnHidden(c))
            continue;
        for (const QString &line : frm.TG->columnCaption(0, c).split(QStringLiteral("\r\n")))
            EXPECT_LE(fm.horizontalAdvance(line) + 6, frm.TG->view()->columnWidth(c)) << line.toStdString();
    }
}
