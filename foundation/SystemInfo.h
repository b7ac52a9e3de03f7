#pragma once
// What the program asks of the system: whether a file exists, and the
// operating system's name for the about box.

#include <QString>

// True when the file exists. A file name from the data ("Img\FreF\x.jpg")
// goes through the path helper: relative to the program folder, backslashes
// as "/", components matched without regard to case.
bool iFileExists(const QString &path);

// The operating system's name and version, for the about box.
QString szGetWinVer();
