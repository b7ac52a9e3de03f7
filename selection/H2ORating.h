#pragma once
// Rating one brine-cooler or dry-cooler model with the coil library: one
// model, one header-and-circuit variant, one number of units. This is the
// only place where the program talks to the library; the searches and the
// verification of both windows call it for every candidate.
//
// iRateModel(item, res, k, mode, sel, scam):
//   item  the model; its iNumUnit (at least 1) set by the caller. The
//         variant k (0..4) is selected into it first (iSetCollVar); the
//         results go into flResaUn, flResaPu, flDtReal (fluid pressure drop
//         of coil and headers, kPa), flPorFlu (l/h of one unit), flTUsFlu,
//         and for a dry cooler flDeltaP, flDeltaS, flTArUsc; out of the
//         catalogue (mode 2) variant 0 takes the library's header, number of
//         headers and circuits.
//   res   receives the variant's result when rated (the caller clears it).
//   mode  2 rates the coil out of the catalogue (the library chooses
//         circuits and headers against sel's maximum pressure drop); any
//         other value rates the model as it stands in the catalogue.
//   sel   the window's conditions; in flow mode the rating writes the fluid
//         outlet temperature back (brine cooler: in outlet-temperature mode
//         the library's second-point flow, which these ratings leave 0).
//   scam  the chosen exchanger option: its flCo1 is the fin material.
// Result: 0 when rated, or when variant k has no circuits (nothing is rated
// and the library is not touched, the capacity stays 0); otherwise the error
// code of the library's Calcolo, and the model is to be rejected.
//
// The library object is created on first use (H2OLibrary.h). A library that
// cannot be created, or a value it refuses, raises CRuntimeError with a
// text naming the cause: the whole Calcolo ends there with one message.

#include "catalogue/SelectionRecords.h"

int16 iRateModel(StItem &item, StRateRes &res, int16 k, int16 mode, StSelBrine &sel, const StOpz &scam);
int16 iRateModel(StItem &item, StRateRes &res, int16 k, int16 mode, StSelDryCo &sel, const StOpz &scam);

// The library's text of one of its error codes, after the code ("1024 ..."),
// in the language in use; the code alone when the library gives no text.
QString szRateError(int16 code);

// The language of the dictionary ("TbLng") the library's texts are written in.
inline constexpr int16 kLibraryLanguage = 1; // English

// The run-time error number of a value the library refused.
inline constexpr long kErrLibraryValue = 440; // "Automation error"
