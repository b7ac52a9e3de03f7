#pragma once
// The coil: dimensions, circuits, air inlet state, design modes.
// Part object of Calcoli; its properties come from its member table
// coillib/interface/clBatteria.def (see coillib/interface/BrumoH2OS.h for how to add
// a property or a method). It reaches the other parts through current().

#include "coillib/interface/BrumoH2OS.h"
#include "coillib/model/PropertyStore.h"

namespace brumo {

class clBatteria final : public component::ComObject<_clBatteria>
{
public:
    // Atmospheric pressure in kPa at the altitude `metri` (m); the rating
    // refuses an altitude outside the range the formula serves
    // (psychro::pressatm).
    float pressatm(float metri) override;

#include "coillib/model/PropertyMacros.h"
#include "coillib/interface/clBatteria.def"
#include "coillib/model/PropertyMacrosEnd.h"
};

} // namespace brumo
