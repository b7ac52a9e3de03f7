// While the rating engine is not built, its member fails openly: no rating
// passes for a result.
// Whoever builds it replaces this case with real tests.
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
