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
    for (const reference::Rated &r : reference::ratings()) {
        SCOPED_TRACE(r.coil.name);
        reference::setUp(*calc, r.coil);
        processor_state::vDirtyUpperHalves();
        ASSERT_TRUE(processor_state::bUpperHalvesInUse()) << "the caller's mark could not be set";
        const int16_t code = calc->Calcolo();
        const bool inUse = processor_state::bUpperHalvesInUse();
        EXPECT_EQ(code, 0);
        EXPECT_FALSE(inUse);
        EXPECT_NEAR(calc->resa(), r.resa.value, r.resa.tolerance);
    }
}

} // namespace
