#pragma once
// Reference coils of the sample library database with their expected
// ratings: the one table that the rating tests and the rating benchmarks
// read. Each coil is set up the way the brine-cooler and dry-cooler windows
// set up a candidate (every input, in their order), so a rating here is a
// rating the program makes.
//
// The expected values are independent hand calculations of each coil
// (worked out once, outside the library, and written here with their
// method), never the engine's own output:
//   - dry coil: effectiveness-NTU in counter flow; air side from the fin
//     geometry's own law j = raa0at^B Re^N C + A (the row of "Aletta"),
//     h = rho cp umf Pr^-2/3 j; Schmidt's fin efficiency for hexagonal fins;
//     inside Dittus-Boelter 0.023 Re^0.8 Pr^0.4; water from the NIST tables,
//     ethylene glycol from the ASHRAE Handbook (Fundamentals, ch. 31);
//     straight-tube drop by Blasius, 0.3 m of tube per bend, 15 % added;
//     air-side drop from the geometry's law dp = rho Cc z umf^Nn / (2 dh)
//     with the textbook hydraulic diameter 4 A_min L / A;
//   - wet coil: the enthalpy-potential effectiveness of Braun, Klein and
//     Mitchell with the wet fin of Threlkeld (fin parameter scaled by
//     (b/cp)^0.5) and the apparatus surface state from eta0 h A0, ASHRAE
//     psychrometrics (Hyland-Wexler). The library places its mean surface
//     state with h A0 alone (a warmer surface, less latent heat): the wider
//     tolerances of the wet rows cover that difference of method.

#include "coillib/interface/BrumoH2OS.h"

#include <cstdint>
#include <vector>

namespace reference {

// The inputs of one candidate.
struct Coil
{
    const char *name;
    // coil (a catalogue model of the sample data)
    const char *Ottim;          // fin-geometry key
    float Ntubi, nr, Lpacco_mm, pa_mm;
    float Nalim;                // circuits
    float ntsalt;               // skipped tubes
    uint8_t TypAll;             // fin material
    // air
    float Portaria;             // m³/h
    float Tariaingr, Urariaingr;
    float Altitudine;           // m
    // fluid
    const char *Posrefr;        // "01" water, "03" ethylene glycol 30 %
    float tingrfl;
    bool flowGiven;             // true: PortVolFlu given, else tuscfl
    float tuscfl;               // °C (outlet given)
    float PortVolFlu;           // l/h (flow given)
    // header
    uint8_t Ncoll;
    float Dcoll;                // m; 0: the library chooses the header
};

// An expected value and its tolerance (absolute, in the value's unit).
struct Expected
{
    float value, tolerance;
};

struct Rated
{
    Coil coil;
    Expected resa;              // kW
    Expected qqsens;            // kW
    Expected tariausc;          // °C
    Expected fluid;             // tuscfl (°C) with the flow given, else Portglo (kg/s)
    Expected dpr;               // kPa, coil tubes
    Expected dpv;               // Pa
    uint8_t Ncoll;
    const char *source;
};

// Sets every input of a candidate on `c`, as the selection windows do.
inline void setUp(brumo::_Calcoli &c, const Coil &coil)
{
    auto f = c.Refrig();
    auto b = c.Batt();
    f->set_gol(0);
    c.set_Ncoll(coil.Ncoll);
    if (c.Ncoll() == 0)
        c.set_Ncoll(1);
    b->set_Nalim(coil.Nalim);
    b->set_Ntubi(coil.Ntubi);
    b->set_nr(coil.nr);
    b->set_RiservaDiResa(0);
    b->set_Lpacco(coil.Lpacco_mm);
    b->set_pa(coil.pa_mm);
    b->set_Tariaingr(coil.Tariaingr);
    b->set_Urariaingr(coil.Urariaingr);
    b->set_Mass(0);
    b->set_Portaria(coil.Portaria);
    b->set_TypAll(coil.TypAll);
    c.set_Ottim(coil.Ottim);
    f->set_tingrfl(coil.tingrfl);
    if (coil.flowGiven) {
        c.set_poscmbbatacqua(1);
        f->set_PortVolFlu(coil.PortVolFlu);
    } else {
        c.set_poscmbbatacqua(0);
        f->set_tuscfl(coil.tuscfl);
    }
    f->set_Posrefr(coil.Posrefr);
    c.Coll()->set_Dcoll(coil.Dcoll);
    b->set_Seldiacoll(coil.Dcoll > 0 ? 1 : 2);
    b->set_ec(0);
    b->set_PatmoAlt(0);
    b->set_Altitudine(coil.Altitudine);
    b->set_TubiNoUtil(coil.ntsalt > 0 ? 1 : 0);
    b->set_ntsalt(coil.ntsalt);
    b->set_Flag1(1);
    c.set_Applicazione(0);
    b->set_NalimNts(0);
    b->set_LatoAlim(0);
    b->set_NrReTus(0);
    c.set_typeoutput(0);
    c.set_TypeErrorOutput(0);
    c.set_Lambri(1);
}

// DCO 150-3 (dry cooler, "1022", 24 tubes x 3 rows, 670 mm, fins 2.1 mm) in
// its 12-circuit variant with header 1 1/4" (32.6 mm bore): water 40 -> 35 °C,
// dry air 25 °C at sea level.
inline Coil dryCooler()
{
    return {.name = "DCO 150-3 dry cooler, water 40/35, air 25",
            .Ottim = "05", .Ntubi = 24, .nr = 3, .Lpacco_mm = 670, .pa_mm = 2.1f, .Nalim = 12, .ntsalt = 0,
            .TypAll = 1, .Portaria = 4150, .Tariaingr = 25, .Urariaingr = 0, .Altitudine = 0,
            .Posrefr = "01", .tingrfl = 40, .flowGiven = false, .tuscfl = 35, .PortVolFlu = 0,
            .Ncoll = 1, .Dcoll = 0.0326f};
}

// BCM 150-4.5 ("1035", 18 tubes x 4 rows, 680 mm, fins 4.5 mm, 18 circuits)
// as a chilled-water air cooler: water 7 -> 12 °C, air 27 °C 60 %.
inline Coil chilledWaterCoil()
{
    return {.name = "BCM 150-4.5 chilled water 7/12, air 27 60 %",
            .Ottim = "10", .Ntubi = 18, .nr = 4, .Lpacco_mm = 680, .pa_mm = 4.5f, .Nalim = 18, .ntsalt = 0,
            .TypAll = 1, .Portaria = 4400, .Tariaingr = 27, .Urariaingr = 60, .Altitudine = 0,
            .Posrefr = "01", .tingrfl = 7, .flowGiven = false, .tuscfl = 12, .PortVolFlu = 0,
            .Ncoll = 1, .Dcoll = 0.0326f};
}

// BCC 145-4.5 ("1035", 16 tubes x 4 rows, 590 mm, fins 4.5 mm) in its
// 4-circuit variant with header 1" (26 mm bore) at its catalogue condition:
// ethylene glycol 30 % -8 -> -4 °C, air 0 °C 85 %.
inline Coil brineCooler()
{
    return {.name = "BCC 145-4.5 brine cooler, glycol -8/-4, air 0 85 %",
            .Ottim = "10", .Ntubi = 16, .nr = 4, .Lpacco_mm = 590, .pa_mm = 4.5f, .Nalim = 4, .ntsalt = 0,
            .TypAll = 1, .Portaria = 3800, .Tariaingr = 0, .Urariaingr = 85, .Altitudine = 0,
            .Posrefr = "03", .tingrfl = -8, .flowGiven = false, .tuscfl = -4, .PortVolFlu = 0,
            .Ncoll = 1, .Dcoll = 0.026f};
}

// The dry cooler with its water flow given: 1000 l/h entering at 40 °C.
inline Coil dryCoolerFlowGiven()
{
    Coil c = dryCooler();
    c.name = "DCO 150-3 dry cooler, water 1000 l/h at 40, air 25";
    c.flowGiven = true;
    c.tuscfl = 0;
    c.PortVolFlu = 1000;
    return c;
}

// The reference ratings.
// One fan whose four-point curve falls from 150 Pa at 2000 m³/h to 20 Pa
// at 5000 m³/h, which gives the coil its air flow.
inline void oneFanOnItsCurve(brumo::_Calcoli &k)
{
    k.Batt()->set_Mass(3);
    k.Batt()->set_NumeroFans(1);
    auto v = k.Vent();
    v->set_Mc1(2000);
    v->set_Pa1(150);
    v->set_Mc2(3000);
    v->set_Pa2(120);
    v->set_Mc3(4000);
    v->set_Pa3(80);
    v->set_Mc4(5000);
    v->set_Pa4(20);
}

inline const std::vector<Rated> &ratings()
{
    static const std::vector<Rated> table = {
        // Hand calculation: A0 22.6 m², umf 5.07 m/s, Re 3290, h 68.0 W/(m² K),
        // fin efficiency 0.794 (surface 0.807), water 0.43 kg/s in 12 circuits
        // at 0.53 m/s (Re 7170, hi 3450 W/(m² K)), U 43.8 W/(m² K), NTU 0.72
        // against the air's 1373 W/K: 9.08 kW, air out 31.6 °C. Coil drop:
        // Blasius f 0.0344 over 8 m of circuit, 2.84 kPa, 3.27 kPa with 15 %.
        // Air-side drop: dh 2.61 mm, 72 Pa.
        {dryCooler(), {9.08f, 0.30f}, {9.08f, 0.30f}, {31.6f, 0.3f}, {0.435f, 0.015f}, {3.27f, 0.5f}, {72, 8}, 1,
         "hand calculation, dry"},
        // The same with 1000 l/h: 0.276 kg/s at 0.34 m/s (Re 4550, hi 2400
        // W/(m² K)), U 40.2 W/(m² K): 7.90 kW, water out 33.15 °C, air out
        // 30.75 °C; coil drop 1.28 kPa, 1.48 kPa with 15 %.
        {dryCoolerFlowGiven(), {7.90f, 0.30f}, {7.90f, 0.30f}, {30.75f, 0.3f}, {33.15f, 0.3f}, {1.48f, 0.3f},
         {72, 8}, 1, "hand calculation, dry"},
        // Hand calculation, wet: A0 29.9 m², h 47.0 W/(m² K), wet surface
        // efficiency 0.52, apparatus surface 12.9 °C: 13.86 kW total, 8.02 kW
        // sensible, air out 21.5 °C, water 0.661 kg/s. The library's warmer
        // surface state gives less latent heat: total within 10 %, sensible
        // within 20 %.
        // Coil drop: 0.535 m/s, Re 3880, Blasius with 15 %: 2.55 kPa, within
        // 30 % (the drop goes as the flow to the power 1.8). Air-side drop:
        // the dry law gives 24.4 Pa (dh 6.48 mm); the condensate film raises
        // it: expected between the dry value and 1.6 times it.
        {chilledWaterCoil(), {13.86f, 1.4f}, {8.02f, 1.6f}, {21.5f, 1.5f}, {0.661f, 0.07f}, {2.55f, 0.77f},
         {31.8f, 7.4f}, 1, "hand calculation, wet"},
        // Hand calculation, wet below freezing (saturation over ice): h 52.4
        // W/(m² K), wet surface efficiency 0.59, glycol 0.219 kg/s in 4
        // circuits at 0.76 m/s (the turbulent law inside, as the library's):
        // 3.13 kW total, 2.36 kW sensible, air out -1.72 °C.
        // Coil drop: Re 1520, laminar, f = 64 / Re over 12.2 m of circuit
        // with 15 %: 21.9 kPa, within 30 %. Air-side drop: the dry law gives
        // 32.8 Pa, raised by the film as above.
        {brineCooler(), {3.13f, 0.45f}, {2.36f, 0.15f}, {-1.72f, 0.3f}, {0.219f, 0.035f}, {21.9f, 6.6f},
         {42.6f, 9.8f}, 1, "hand calculation, wet, frost side"},
    };
    return table;
}

} // namespace reference
