// The tube types of clTubi and the tube diameter over the fin collars.

#include "coillib/model/Calcoli.h"
#include "coillib/model/Database.h"
#include "coillib/model/Globals.h"
#include "coillib/model/Messages.h"

namespace brumo {

void clTubi::set_TipoTubo(double value)
{
    const uint8_t type = toByte(value);
    const bool customer = current().vf1();
    if ((type == 1 || type == 3) && !customer) {
        // Shown whatever the client's error-output switch holds.
        showMessage("The inserted value can be 0 or 2", msgInformation, "Error insert value");
        return;
    }
    m_TipoTubo = type;
    // A type outside 0 to 3 has no row to load: it is kept as set, with the
    // coefficients as they were, and the rating refuses it with its own code.
    if (type > 3)
        return;
    Recordset rs(connessione(), "SELECT * FROM \"tipotubo\" WHERE \"TipoTubo\" = ?", {static_cast<int>(type)});
    set_catipo(rs.single("catipo"));
    set_ntipo(rs.single("ntipo"));
    set_atipo(rs.single("atipo"));
    set_btipo(rs.single("btipo"));
    set_cakers(rs.single("cakers"));
    set_nakers(rs.single("nakers"));
    set_csaha(rs.single("csaha"));
    set_nsaha(rs.single("nsaha"));
}

float clTubi::calc_dtc(float pa, float Dit, float Sptub, float Spal)
{
    const double bare = static_cast<double>(Dit) + 2.0 * Sptub;
    return toSingle(pa == 0.0f ? bare : bare + 2.0 * Spal);
}

} // namespace brumo
