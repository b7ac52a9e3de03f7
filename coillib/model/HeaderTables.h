#pragma once
// The header tables of the library's database, read once per connection:
// the header pipes of "MnCollettori" by code and the standard headers of
// "Sp007" by geometry, circuits and rows. The rating looks them up on every
// pass of its capacity iteration.

#include <string>

namespace brumo {

// One pipe of "MnCollettori": wall and outer diameter in mm.
struct HeaderPipe
{
    double SpColl = 0;
    double DcollEst = 0;
};

// The pipe of a code (compared without regard to case), or nullptr when the
// table has none. A pipe row with an empty wall or diameter raises
// errInvalidNull.
const HeaderPipe *headerPipe(const std::string &code);

// The standard header of "Sp007" for a geometry (contained in the row's
// geometria text), a circuit count inside the row's nalimMin..nalimMax and a
// row count (column Ranghi<rows>, rows rounded halves to even), the first
// such row; diameters and depth in mm.
struct StandardHeader
{
    std::string MN;
    double Dcoll = 0;      // inner diameter
    double DcollEst = 0;   // outer diameter
    double ProfSTD = 0;    // standard header depth
};

// Raises errNoCurrentRow when no row matches, errInvalidNull when its pipe
// or its depth is missing, errDatabase for a row count with no column.
const StandardHeader &standardHeader(const std::string &geometry, float nalim, float nr);

} // namespace brumo
