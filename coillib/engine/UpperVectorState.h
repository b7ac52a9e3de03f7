#pragma once
// The processor state a rating starts from.
//
// A rating calls the maths library (pow, exp, log) a few hundred times, and
// that code, like ours, uses the 128-bit vector registers. While the upper
// halves of the 256-bit registers are marked in use by code that ran
// before (the caller's, or a library it loaded: opening a database through
// Qt's SQL driver leaves them so), many processors make every such
// instruction pay for those halves, and a rating takes up to three times
// as long.
// Only "vzeroupper" (or a full state restore) marks them free again, so the
// rating does it where it is entered: whoever the caller is, a rating runs
// at the speed of a clean state.

namespace brumo::engine {

// Marks the upper halves of the vector registers free, on a processor that
// has them (AVX); elsewhere it does nothing. The lower halves, which hold
// the values of ordinary code, are kept, and no caller keeps anything in
// the upper halves across a call: every vector register is the caller's to
// save.
void clearUpperVectorState();

} // namespace brumo::engine
