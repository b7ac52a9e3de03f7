#pragma once
// Runs a rating step outside a rating, as an interface member does: on a
// rating state read from the module variables, written back into them when
// the step returns and when it fails.

#include "coillib/model/Globals.h"
#include "coillib/model/RatingState.h"

namespace brumo {

template <typename Step>
auto onModule(Step &&step)
{
    struct Published
    {
        engine::RatingState state = engine::stateOf(globals());
        ~Published() { engine::publish(state, globals()); }
    } published;
    return step(published.state);
}

} // namespace brumo
