#pragma once
// The desktop's system-information program, where one is installed.

#include <QString>

// The path of the first system-information program found on the PATH,
// empty when there is none.
QString szSystemInfoProgram();

// Starts it as a program of its own; false when none is installed or it
// could not be started.
bool bStartSystemInfo();
