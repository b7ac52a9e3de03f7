#pragma once
// A component library of the tests beside the coil library: two classes of
// its own, whose objects answer IUnknown only. Registered into the same
// registry as the coil library, it shows whether a registration keeps
// another library's entries. Built beside the test executables
// (TOVIRA_TWO_CLASS_LIBRARY names the file).

#include "platform/component/Guid.h"

namespace twoclass {

inline constexpr component::Guid kFirst{0x7E57C1A5, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
inline constexpr component::Guid kSecond{0x7E57C1A5, 0x0002, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x02}};

} // namespace twoclass
