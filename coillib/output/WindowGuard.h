#pragma once
// The handlers of the library's window run under this guard: a run-time
// error of the library (or any other failure) never unwinds into Qt; it is
// shown as its number, a blank and its text, and the window goes on.

#include <functional>

namespace brumo::output {

void guarded(const std::function<void()> &handler);

} // namespace brumo::output
