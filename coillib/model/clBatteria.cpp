#include "coillib/model/clBatteria.h"

#include "coillib/model/Messages.h"
#include "coillib/model/Psychrometrics.h"

namespace brumo {

float clBatteria::pressatm(float metri) { return psychro::pressatm(metri); }

// The pressure follows only an altitude the formula serves: beyond, the
// formula leaves the atmosphere (or overflows a Single), and the rating
// refuses the altitude itself.
void clBatteria::set_Altitudine(double value)
{
    const float z = toSingle(value);
    if (PatmoAlt() == 0 && z >= psychro::kLowestAltitude && z <= psychro::kHighestAltitude)
        set_Patm(pressatm(z));
    m_Altitudine = z;
}

// Lengths given in millimetres are held in metres.
void clBatteria::set_pa(double mm) { m_pa = toSingle(mm / 1000.0); }
void clBatteria::set_Lpacco(double mm) { m_Lpacco = toSingle(mm / 1000.0); }
void clBatteria::set_Alt1Pacco(double mm) { m_Alt1Pacco = toSingle(mm / 1000.0); }

void clBatteria::set_ec(double value)
{
    const uint8_t arrangement = toByte(value);
    if (arrangement < 3)
        m_ec = arrangement;
    else
        showMessage("Value out of range max value is 2", msgCritical, "Error configuration of exchange");
}

void clBatteria::set_TubiNoUtil(double value)
{
    m_TubiNoUtil = toByte(value);
    if (m_TubiNoUtil == 0 || m_TubiNoUtil == 2)
        set_ntsalt(0);
}

// The three flow-arrangement markers exclude each other.
void clBatteria::set_ConfigFlussiIncrociati(double value)
{
    m_ConfigEquicorrente = 0;
    m_ConfigControCorrente = 0;
    m_ConfigFlussiIncrociati = toSingle(value);
}

void clBatteria::set_ConfigEquicorrente(double value)
{
    m_ConfigFlussiIncrociati = 0;
    m_ConfigControCorrente = 0;
    m_ConfigEquicorrente = toSingle(value);
}

void clBatteria::set_ConfigControCorrente(double value)
{
    m_ConfigFlussiIncrociati = 0;
    m_ConfigEquicorrente = 0;
    m_ConfigControCorrente = toSingle(value);
}

} // namespace brumo
