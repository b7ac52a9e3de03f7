#pragma once
// The fans: curve points or polynomial, flow brackets and added losses.
// Part object of Calcoli; its properties come from its member table
// coillib/interface/clVentilatori.def (see coillib/interface/BrumoH2OS.h for how to add
// a property or a method). It reaches the other parts through current().

#include "coillib/interface/BrumoH2OS.h"
#include "coillib/model/FanCurve.h"
#include "coillib/model/PropertyStore.h"

namespace brumo {

class clVentilatori final : public component::ComObject<_clVentilatori>
{
public:
    // Four-point fan curve: its segments and the curve at a flow per fan.
    float tratto1(float x) override;
    float Tratto(float x, float PercCurva) override;
    float tratto2(float x) override;
    float tratto3(float x) override;
    // One step of the fan/coil balance: 0 balanced, 1 failed, 2 rate again.
    uint8_t gestvent() override;

#include "coillib/model/PropertyMacros.h"
#include "coillib/interface/clVentilatori.def"
#include "coillib/model/PropertyMacrosEnd.h"
};

} // namespace brumo
