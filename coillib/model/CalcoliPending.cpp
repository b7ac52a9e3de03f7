// Placeholders for the members of Calcoli that the result output defines.
// The output removes a placeholder from this file when it defines the
// member in its own folder (a member defined twice does not link).
#include "coillib/model/Calcoli.h"
#include "coillib/model/Failure.h"

namespace brumo {

// No designation until the output builds it: an empty one would pass for
// a result.
std::string Calcoli::siglaal() { raise(errInvalidCall, "siglaal: the designation output is not built"); }

} // namespace brumo
