#pragma once
// The condenser window after a real start-up of the program, in the
// language and unit system a test chooses, with the recording message sink.

#include "SelWindowFixture.h"

#include "catalogue/Loaders.h"
#include "selection/FrmSelConde.h"

#include <QGroupBox>

class CondeWindowTest : public SelWindowTest<FrmSelConde>
{
protected:
    // Types the conditions of a selection from the condenser capacity:
    // capacity (kW), outside air and condensing temperature, refrigerant.
    void conditions(const QString &kw, const QString &tAir, const QString &tCond, const QString &refrig = {})
    {
        vTypeAndLeave(txt(F::txtQCond), kw);
        vTypeAndLeave(txt(F::txtTAria), tAir);
        vTypeAndLeave(txt(F::txtTCond), tCond);
        if (!refrig.isEmpty()) {
            ASSERT_TRUE(choose(F::cmbRefrig, refrig));
        }
    }

    void noNoise() const { vClick(frm->Opt(F::optNoiseNo)); }
    // The noise limit, which the window opens without.
    void withNoise() const { vClick(frm->Opt(F::optNoiseYes)); }

    static void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(goDatabase().Execute(kCatalogue, sql, params)) << sql.toStdString();
    }
};
