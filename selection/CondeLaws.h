#pragma once
// The capacity laws of the air-cooled condensers. A catalogue capacity is
// rated at a 15 K difference between condensing and air temperature, 25 degC
// air, sea level and the reference refrigerant; these factors carry a
// requirement to catalogue conditions and a catalogue capacity back to the
// user's. Temperatures in degC, altitude in m.

#include <QString>

// Compressor types of the heat-rejection factor.
inline constexpr double kComprOpen = 1;      // "Aperto"
inline constexpr double kComprHermetic = 2;  // "(Semi)ermetico"

// Heat-rejection factor (condenser over refrigerating capacity) at the
// condensing temperature tk and evaporating temperature te; the "Aperto"
// set when compr is exactly kComprOpen, the "(Semi)ermetico" set otherwise.
double flFattCond(double tk, double te, double compr);
// Temperature-difference factor: the standard difference over the actual
// one; R407C (exact name) has a law of its own.
double flFattDt(double tk, double ta, const QString &szFre);
// Linear capacity law of the ranges of calculation method 1; the
// refrigerant row's iCalT chooses the slope.
double flFattLin(double tk, double ta, int iCalT);
// Air-temperature factor: 1 within 1 K of 25 degC, else a cubic.
double flFattTAria(double ta);
// Altitude factor: 1 at sea level and below, less 7.5e-5 per metre above.
double flFattAlt(double h);

// The factors of one calculation that the requirement and the rating divide
// by. A factor that is zero, negative or not finite (the R407C law below
// 2.2 K, the linear law below 2 K, the altitude law above 13.3 km) makes the
// calculation meaningless: bUsable() is then false and the window refuses.
struct StCondeFactors
{
    double flDt = 0;    // flFattDt
    double flLin = 0;   // flFattLin
    double flTAria = 0; // flFattTAria
    double flAlt = 0;   // flFattAlt
    bool bUsable() const;
};
StCondeFactors stCondeFactors(double tk, double ta, double h, const QString &szFre, int iCalT);
