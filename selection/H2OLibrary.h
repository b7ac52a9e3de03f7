#pragma once
// The coil library's calculation object of the brine-cooler and dry-cooler
// windows. It is created once, by class identifier through the component
// layer, and kept until the program ends; both windows share it. Creating it
// opens the library's database connection.
//
// A failure to create it raises CRuntimeError (kErrCantCreateObject) whose
// text says what is missing; the Calcolo drivers create it before any
// search, so the user sees that one message and nothing is rated.

#include "coillib/interface/BrumoH2OS.h"

#include <QString>

// "ActiveX component can't create object": the library's object cannot be made.
inline constexpr long kErrCantCreateObject = 429;

// The object, created on first use (raises CRuntimeError when it cannot be).
brumo::_Calcoli &goCalcoli();
// Raises the run-time error of a library object that cannot be made or
// used, with the reason (may be empty).
[[noreturn]] void vRaiseNoLibrary(const QString &reason);
// True when the object exists (nothing is created).
bool bHaveCalcoli();
// Puts another object in its place (a stand-in in the tests); null releases
// it, so the next use creates the library's own again.
void vSetCalcoli(component::RefPtr<brumo::_Calcoli> calc);
