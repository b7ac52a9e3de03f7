#pragma once
// The fan-speed list of the unit-cooler and brine-cooler windows: two
// entries, the translated "Alta velocita'" (high) and "Bassa velocita'"
// (low), hidden for ranges with one speed only.

#include <cstdint>

class ComboBox;

// Source texts of the two entries.
inline constexpr const char *kszHighSpeed = "Alta velocita'";
inline constexpr const char *kszLowSpeed = "Bassa velocita'";

// The fan speed chosen in the list: 3 when the list is hidden, 1 when its
// text is the translated high speed, 2 otherwise (the low speed).
std::int16_t iVelVent(const ComboBox &list);
