// Calcoli::Calcolo, the rating: the engine does it.
#include "coillib/engine/Engine.h"
#include "coillib/model/Calcoli.h"

namespace brumo {

int16_t Calcoli::Calcolo() { return engine::Calcolo(*this); }

} // namespace brumo
