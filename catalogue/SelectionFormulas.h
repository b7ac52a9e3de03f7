#pragma once
// Empirical laws shared by the selection windows: temperature difference and
// room humidity of a unit cooler, the refrigerant correction factor, and the
// sound laws of condensers and dry coolers (several fans, distance, and the
// catalogue filter of a sound window).

#include "catalogue/Records.h"

#include <QVariantList>

// Temperature difference (K) for a room relative humidity (%), and back.
double flDtFromUr(double ur);
double flUrFromDt(double dt);

// The refrigerant's factor at evaporating temperature te: set N for the
// calculation method 1, set V for any other; the factor of the first band
// whose threshold te is below, else the set's Co factor.
double flFattFre(double te, int16 method, const StFre &fre);

// The sound level after the distance law of the range: level + b(d) with
// add true, level - b(d) with add false, rounded to a whole number (halves
// to even). The distance is raised in place to 1 m (2 m for range 2).
double flSonDist(double &distance, double level, double fanDiameter, int16 iGamm, bool add);

// Level of n units from the level of one, and back (n at least 1).
double flSonTotN(double level, int16 n);
double flSonOneN(double level, int16 n);

// The catalogue filter of a sound window around target (85 % to 105 %),
// referred to one of n units: kind 1 on flLivSon, kind 2 on flSonNor; empty
// for target 0 or another kind. With params, the two limits are written "?"
// and their texts appended to params: one statement text for every window,
// the database reading each limit as it would read it in the text.
QString szSonFilter(int16 kind, int16 n, double target, QVariantList *params = nullptr);
