#pragma once
// A rating step forms its outputs as it goes; its caller writes them back
// into the calculation's properties. After a fault (CalcError) the outputs
// formed before it are written back too, then the fault goes on to the
// rating, whose properties so hold the values of the last step done.

namespace brumo::engine {

template <typename Step, typename Keep>
void runKeeping(Step &&step, Keep &&keep)
{
    try {
        step();
    } catch (...) {
        keep();
        throw;
    }
    keep();
}

} // namespace brumo::engine
