// While the rating engine and the result output are not built, their
// members fail openly: no rating or designation passes for a result.
// Whoever builds one replaces its case here with real tests.
#include "LibraryFixture.h"

#include "coillib/model/Globals.h"

using namespace brumo;

using PendingMembers = LibraryFixture;

TEST_F(PendingMembers, RatingEndsWith1024AndThePhaseLabelSaysWhy)
{
    RefPtr<Calcoli> c = Calcoli::create();
    EXPECT_EQ(c->Calcolo(), 1024);
    EXPECT_EQ(globals().FaseCalcolo, "rating engine not built");
}

TEST_F(PendingMembers, DesignationRaisesTheLibrarysError)
{
    RefPtr<Calcoli> c = Calcoli::create();
    expectError([&] { c->siglaal(); }, errInvalidCall, "siglaal");
}
