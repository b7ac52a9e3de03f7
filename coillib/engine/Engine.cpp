// The rating engine is not part of this build yet: every rating ends as a
// run-time failure does, with a phase label that says why.
#include "coillib/engine/Engine.h"

#include "coillib/model/Globals.h"

namespace brumo::engine {

int16_t Calcolo(Calcoli &)
{
    globals().FaseCalcolo = "rating engine not built";
    return 1024;
}

} // namespace brumo::engine
