// A rating entered through the component interface, as the program enters
// it, runs with the upper halves of the vector registers free, whatever
// state the caller leaves them in (coillib/engine/UpperVectorState.h): the
// processor's own mark of them (XINUSE) is read after each rating of a
// caller that marked them in use.
//
// Where the processor cannot tell (no AVX, or no such reading) there is
// nothing to clear nor to read, and the test passes, saying so.
#include "coillib/ReferenceCoils.h"
#include "coillib/interface/BrumoH2OS.h"
#include "platform/component/Client.h"
#include "support/ProcessorState.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(UpperVectorState, ARatingThroughTheComponentLeavesTheCallersMarkCleared)
{
    if (!processor_state::bReadable()) {
        RecordProperty("upper_halves", "this processor does not tell: nothing to check");
        return;
    }
    unsetenv("TOVIRA_REGISTRY");
    const ProgramFolder &folder = ProgramFolder::shared();
    ASSERT_TRUE(folder.isValid());
    component::RefPtr<brumo::_Calcoli> calc =
        component::createInstance<brumo::_Calcoli>(brumo::CLSID_Calcoli,
                                                   folder.file(QStringLiteral("Components.reg")).toStdString());
    ASSERT_TRUE(calc);
    // A virtual machine's processor may be handed back to the process with
    // the mark set again while a busy host switches it (seen now and then
    // under load, never twice in a row): each coil is rated up to three
    // times, and one rating that ends with the mark cleared shows the
    // clearing. Without it, every rating ends with the caller's mark, which
    // nothing in the rating takes away.
    for (const reference::Rated &r : reference::ratings()) {
        SCOPED_TRACE(r.coil.name);
        bool cleared = false;
        for (int attempt = 0; attempt < 3 && !cleared; ++attempt) {
            reference::setUp(*calc, r.coil);
            processor_state::vDirtyUpperHalves();
            ASSERT_TRUE(processor_state::bUpperHalvesInUse()) << "the caller's mark could not be set";
            const int16_t code = calc->Calcolo();
            cleared = !processor_state::bUpperHalvesInUse();
            EXPECT_EQ(code, 0);
            EXPECT_NEAR(calc->resa(), r.resa.value, r.resa.tolerance);
        }
        EXPECT_TRUE(cleared);
    }
}

} // namespace
