#include "coillib/engine/OutputCalls.h"

#include "coillib/model/Calcoli.h"

namespace brumo::engine {

void workingIcon(Calcoli &, bool) {}

void resultOutput(Calcoli &) {}

} // namespace brumo::engine
