// End-to-end ratings of the reference coils through the component layer:
// the library created by class identifier from the program folder's
// registry, set up and read back the way the selection windows do, against
// the hand calculations of ReferenceCoils.h.
#include "coillib/ReferenceCoils.h"
#include "coillib/interface/BrumoH2OS.h"
#include "platform/component/Client.h"
#include "platform/component/Server.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace component;
using brumo::_Calcoli;

TEST(ReferenceRatings, ThroughTheComponentLayer)
{
    unsetenv("TOVIRA_REGISTRY");
    ProgramFolder folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(folder.ownCopy(QStringLiteral("libBrumoH2OS.so")));
    registerLibrary(folder.file(QStringLiteral("libBrumoH2OS.so")).toStdString());
    const std::string registry = folder.file(QStringLiteral("Components.reg")).toStdString();
    RefPtr<_Calcoli> c = createInstance<_Calcoli>(brumo::CLSID_Calcoli, registry);
    ASSERT_TRUE(c);

    for (const reference::Rated &r : reference::ratings()) {
        SCOPED_TRACE(r.coil.name);
        reference::setUp(*c, r.coil);
        ASSERT_EQ(c->Calcolo(), 0);
        auto near = [](float actual, const reference::Expected &e, const char *what) {
            EXPECT_NEAR(actual, e.value, e.tolerance) << what;
        };
        near(c->resa(), r.resa, "resa, kW");
        near(c->qqsens(), r.qqsens, "qqsens, kW");
        near(c->tariausc(), r.tariausc, "tariausc, °C");
        near(r.coil.flowGiven ? c->Refrig()->tuscfl() : c->Refrig()->Portglo(), r.fluid,
             r.coil.flowGiven ? "tuscfl, °C" : "Portglo, kg/s");
        near(c->dpr(), r.dpr, "dpr, kPa");
        near(c->dpv(), r.dpv, "dpv, Pa");
        EXPECT_EQ(c->Ncoll(), r.Ncoll);
        // What the program reads back makes one coherent result.
        EXPECT_LE(c->qqsens(), c->resa() * 1.0001f);
        EXPECT_GT(c->Coll()->DPcoll(), 0.0f);
        EXPECT_LE(c->urariausc(), 100.05f);
    }
}
