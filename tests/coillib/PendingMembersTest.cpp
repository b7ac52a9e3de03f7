// While the result output is not built, its members fail openly: no
// designation passes for a result. Whoever builds one replaces its case here
// with real tests.
#include "LibraryFixture.h"

using namespace brumo;

using PendingMembers = LibraryFixture;

TEST_F(PendingMembers, DesignationRaisesTheLibrarysError)
{
    RefPtr<Calcoli> c = Calcoli::create();
    expectError([&] { c->siglaal(); }, errInvalidCall, "siglaal");
}
