#include "coillib/model/Calcoli.h"

#include "coillib/model/Database.h"
#include "coillib/model/Globals.h"
#include "coillib/model/HeaderTables.h"
#include "coillib/model/Messages.h"

namespace brumo {

RefPtr<Calcoli> Calcoli::create()
{
    ModuleState &g = globals();
    // The connection replaces the thread's one only once it is open, so a
    // failed creation leaves the objects created before it working.
    auto connection = Connection::open(libraryFolder());
    g.StringaConnessione = connection->description();
    g.Connessione = std::move(connection);

    RefPtr<Calcoli> object(new Calcoli);
    object->Batt()->set_TipoBatt("W");
    g.CalcoliCorrente = object;
    return object;
}

Calcoli::~Calcoli()
{
    if (globalsAlive())
        removeTrayIcon(globals().IconaTray);
    m_CalcComuni.reset();
    m_bundle.reset();
    m_Coll.reset();
    m_Vent.reset();
    m_Tubi.reset();
    m_Refrig.reset();
    m_Batt.reset();
    m_Aletta.reset();
}

// Part objects: created on first use; Set may leave an empty reference,
// and the next Get creates a fresh object with default values.
#define BRUMO_PART_GETTER(cls, name) \
    RefPtr<_##cls> Calcoli::name() \
    { \
        if (!m_##name) \
            m_##name = RefPtr<_##cls>(new cls); \
        return m_##name; \
    }
BRUMO_PART_GETTER(clCollettori, Coll)
BRUMO_PART_GETTER(clVentilatori, Vent)
BRUMO_PART_GETTER(clTubi, Tubi)
BRUMO_PART_GETTER(clRefrigeranti, Refrig)
BRUMO_PART_GETTER(clBatteria, Batt)
BRUMO_PART_GETTER(clAletta, Aletta)
BRUMO_PART_GETTER(clCalcComuni, CalcComuni)
BRUMO_PART_GETTER(clbundle, bundle)
#undef BRUMO_PART_GETTER

std::string padKey(const std::string &key)
{
    size_t characters = 0;
    for (unsigned char c : key)
        characters += (c & 0xC0) != 0x80;   // count UTF-8 characters, not bytes
    return characters == 1 ? "0" + key : key;
}

void Calcoli::set_Ottim(const std::string &value) { m_Ottim = padKey(value); }
void Calcoli::set_Ottim2(const std::string &value) { m_Ottim2 = padKey(value); }

void Calcoli::set_Applicazione(double value)
{
    const uint8_t application = toByte(value);
    if (application >= 3) {
        showMessage("Value out of range Max Value is 2", msgCritical, "Error Application");
        return;
    }
    m_Applicazione = application;
    // Batt.ec, d28, d29, Batt.Normal, in this order.
    static constexpr struct { uint8_t ec; int16_t d28, d29; double normal; } dependent[3] = {
        {0, 0, 0, 0.0},     // generic: counter-flow, air density computed
        {2, 0, 1, 0.0},     // fan coil: cross-flow
        {0, 1, 0, 1.225},   // air handling unit: fixed air density
    };
    const auto &d = dependent[application];
    Batt()->set_ec(d.ec);
    m_d28 = d.d28;
    m_d29 = d.d29;
    Batt()->set_Normal(d.normal);
}

void Calcoli::DCollMnDb(const std::string &Mn)
{
    const HeaderPipe *pipe = headerPipe(Mn);
    if (!pipe)
        return;
    auto coll = Coll();
    coll->set_Dcoll((pipe->DcollEst - 2.0 * pipe->SpColl) / 1000.0);
    coll->set_DcollExt(pipe->DcollEst);
    coll->set_Mn(Mn);
    coll->set_SpColl(pipe->SpColl);
}

void Calcoli::DCollExtdb(const std::string &Geometria, float Nalim, float nr)
{
    const StandardHeader &header = standardHeader(Geometria, Nalim, nr);
    auto coll = Coll();
    coll->set_Dcoll(header.Dcoll / 1000.0);
    coll->set_DcollExt(header.DcollEst);
    coll->set_Mn(header.MN);
    coll->set_ProfSTD(header.ProfSTD);
}

} // namespace brumo
