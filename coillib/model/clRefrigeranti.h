#pragma once
// The fluid: identity, valid range, property coefficients and the
// fluid-side operating data. The setter of Posrefr pads a one-character key.
// Part object of Calcoli; its properties come from its member table
// coillib/interface/clRefrigeranti.def (see coillib/interface/BrumoH2OS.h for how to add
// a property or a method). It reaches the other parts through current().

#include "coillib/interface/BrumoH2OS.h"
#include "coillib/model/PropertyStore.h"

namespace brumo {

class clRefrigeranti final : public component::ComObject<_clRefrigeranti>
{
public:
    void Refral(float Temp, const std::string &Refr) override;
    double calc_hv(double x, double hv6, double hv5, double hv4, double hv3, double hv2, double hv1, double hv0) override;
    double calc_dt(double x, double dt6, double dt5, double dt4, double dt3, double dt2, double dt1, double dt0) override;

#include "coillib/model/PropertyMacros.h"
#include "coillib/interface/clRefrigeranti.def"
#include "coillib/model/PropertyMacrosEnd.h"

private:
    // Loads the row of a key into the properties ("-01", the user fluid, has
    // none). An empty key or one the table lacks raises CalcError naming it.
    void CaricaRefrigerante(const std::string &key);

    // The key whose row this object's properties hold.
    std::string m_loadedKey;
};

} // namespace brumo
