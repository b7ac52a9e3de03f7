#pragma once
// The text export of one rating: VEKexp.txt in the library's folder, 42
// lines "label= value", UTF-8 with CRLF line ends. The rating writes it when
// its caller asks for file output (typeoutput 2).

#include <string>

namespace brumo {
class Calcoli;
}

namespace brumo::output {

// The export file's path now: VEKexp.txt beside the library, in the
// library's folder wherever that has moved.
std::string exportFilePath();

// Writes the export of the rating that `calc` holds, replacing the previous
// one as a whole. A value that cannot be formed (a zero density or circuit
// count, an overflow) raises CalcError and removes the previous export, so
// no earlier rating's file passes for this one; a file that cannot be
// written (a folder without room, a write error) raises
// CalcError(errPathFileAccess) and keeps the previous export whole. No file
// is left half written. The temporary file a replacing write needs is
// noted beside the export for the time of the write
// (platform/files/WriteNote.h); each export first removes what an export a
// kill cut short left, and never an export another process has under way.
void OutputFile(Calcoli &calc);

} // namespace brumo::output
