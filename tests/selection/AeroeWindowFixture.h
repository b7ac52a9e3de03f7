#pragma once
// The unit-cooler window after a real start-up of the program, in the
// language and unit system a test chooses, with the recording message sink.

#include "SelWindowFixture.h"

#include "selection/FrmSelAeroe.h"

class AeroeWindowTest : public SelWindowTest<FrmSelAeroe>
{
protected:
    // Types the conditions of a selection: room temperature, difference,
    // capacity (kW) and refrigerant.
    void conditions(const QString &tCell, const QString &dt, const QString &kw, const QString &refrig)
    {
        vTypeAndLeave(txt(F::txtTCell), tCell);
        vTypeAndLeave(txt(F::txtDeltaT), dt, cmb(F::cmbRefrig));
        vType(txt(F::txtCapacity), kw);
        ASSERT_TRUE(choose(F::cmbRefrig, refrig));
    }
};
