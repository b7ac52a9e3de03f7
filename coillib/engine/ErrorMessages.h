#pragma once
// The messages of the rating's error codes: the text of the code from table
// "InsertErrors", shown through CalcComuni.MyMsgBox with the critical icon
// and the title "Error", so only when the caller asked for messages.

#include <cstdint>
#include <string>

namespace brumo {
class Calcoli;
}

namespace brumo::engine {

constexpr const char *kErrorTitle = "Error";

// The text of `textId` followed by `suffix`.
void reportError(Calcoli &calc, int32_t textId, const std::string &suffix = {});

} // namespace brumo::engine
