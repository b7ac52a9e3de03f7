#pragma once
// Shows the result sheet of the hand-set rating as a caller would, looks at
// it while it is on the screen and closes it with its Exit button; and the
// four filled sheets that are recorded and pictured.

#include "RatedCoilFixture.h"

#include "coillib/output/MyForm.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <functional>
#include <vector>

class SheetFixture : public RatedCoilFixture
{
protected:
    void TearDown() override
    {
        if (brumo::output::MyForm *f = brumo::output::loadedMyForm())
            f->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RatedCoilFixture::TearDown();
    }

    // Runs OutputVideo (or `run`, a call that shows the sheet); `look` sees
    // the window while it is shown modally, then the Exit button closes it
    // (unless `look` closed it already).
    void showSheet(const std::function<void(brumo::output::MyForm &)> &look, const std::function<void()> &run = {})
    {
        bool looked = false;
        QTimer::singleShot(0, [&] {
            brumo::output::MyForm *f = brumo::output::loadedMyForm();
            looked = f && f->isVisible();
            if (f && looked)
                look(*f);
            if (brumo::output::MyForm *still = brumo::output::loadedMyForm())
                still->Command1(1)->click();
        });
        if (run)
            run();
        else
            calc->CalcComuni()->OutputVideo();
        EXPECT_TRUE(looked) << "the sheet was shown";
        EXPECT_EQ(brumo::output::loadedMyForm(), nullptr) << "closing unloads the window";
    }

    // A filled sheet: the hand-set water coil changed by `setUp`.
    struct FilledSheet
    {
        const char *name;
        std::function<void(brumo::Calcoli &)> setUp;
    };

    // The water coil as it is; with a customer's code and texts, a fan on
    // its curve and a second point; as an evaporator; as a condenser.
    static const std::vector<FilledSheet> &filledSheets()
    {
        static const std::vector<FilledSheet> sheets = {
            {"water_coil", [](brumo::Calcoli &) {}},
            {"water_coil_customer_fan_second_point",
             [](brumo::Calcoli &c) {
                 auto b = c.Batt();
                 b->set_CodiceCliente("BC-250/4");
                 b->set_VEKCode("1022A2404120025WXX16");
                 b->set_Campo1("Cliente: Frigo Nord");
                 b->set_Campo3("Commessa 2291");
                 b->set_Mass(3);
                 b->set_NumeroFans(2);
                 b->set_NrReTus(1);
                 b->set_Resa10(25);
                 b->set_TariaUsc10(16.9);
                 b->set_Dpr10(17.25);
                 auto v = c.Vent();
                 v->set_Nome("Ziehl");
                 v->set_Modello("FN050");
                 v->set_PercBatt(10);
                 v->set_Mc1(2000);
                 v->set_Pa1(180);
                 c.Refrig()->set_Posrefr("-01");
                 c.set_vf1(true);
                 c.Batt()->set_spalSTD("0.15");
                 c.set_Customer("Frigo Nord");
                 c.set_Project("Cella 3 - raffreddamento, un progetto dal nome molto lungo che esce dalla casella");
             }},
            {"evaporator",
             [](brumo::Calcoli &c) {
                 c.Batt()->set_TipoBatt("E");
                 c.Refrig()->set_Nome("R404A");
                 c.Refrig()->set_teva(-8);
                 c.set_tmediasup(-3.5);
             }},
            {"condenser",
             [](brumo::Calcoli &c) {
                 c.Batt()->set_TipoBatt("C");
                 c.Refrig()->set_Nome("R404A");
                 c.Refrig()->set_tcond(45);
             }},
        };
        return sheets;
    }

    // A new calculation filled as the sheet `s`.
    void fill(const FilledSheet &s)
    {
        calc = brumo::Calcoli::create();
        setWaterCoil();
        s.setUp(*calc);
    }

    static QString text(const brumo::output::SheetLabel &l) { return l.text(); }
    static bool shown(const QWidget *w) { return !w->isHidden(); }
    static bool shown(const brumo::output::SheetLabel &l) { return !l.isHidden(); }
};
