#pragma once
// The rating's calls into the result output: the working icon while it
// runs, and the result window or export file when it is done.

namespace brumo {
class Calcoli;
}

namespace brumo::engine {

// Shows (true) or removes (false) the working icon.
void workingIcon(Calcoli &calc, bool shown);

// The output the caller asked for by Calcoli.typeoutput: 1 the result
// window, 2 the export file, any other value none.
void resultOutput(Calcoli &calc);

} // namespace brumo::engine
