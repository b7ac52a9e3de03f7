// Every value a rating leaves behind, to the last bit: each property of the
// calculation and its parts and each module variable, after the reference
// coils and a few variants that walk the circuit, row, fan and failure paths
// of the driver. The expected values (recorded/<case>.txt, support/Recordings.h)
// were recorded from the engine itself: this test guards against any change
// of result, not for correctness (the hand calculations of ReferenceCoils.h
// do that).
//
// Beside them, the results a caller reads, each with its tolerance
// (recorded/<case>.quantities.txt, ToleranceRecord.h): a numeric change must
// keep them within it without recording them again, so whether a change of
// the exact digits was small is told by a record the change did not write.
//
// Each case runs on a thread of its own, so it starts from fresh module
// variables as the first rating of a program does.
#include "coillib/LibraryRowsFixture.h"
#include "coillib/ReferenceCoils.h"
#include "coillib/ToleranceRecord.h"
#include "coillib/model/Globals.h"
#include "support/NumberChars.h"
#include "support/Recordings.h"

#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace brumo;

namespace {

// One line per value: "<name> <value>", floats as hex floats.
class Digits
{
public:
    void add(const std::string &name, float v) { line(name, hex(v)); }
    void add(const std::string &name, double v) { line(name, hex(v)); }
    void add(const std::string &name, bool v) { line(name, v ? "true" : "false"); }
    void add(const std::string &name, uint8_t v) { line(name, std::to_string(v)); }
    void add(const std::string &name, int16_t v) { line(name, std::to_string(v)); }
    void add(const std::string &name, int32_t v) { line(name, std::to_string(v)); }
    void add(const std::string &name, const std::string &v) { line(name, "\"" + v + "\""); }
    std::string text() const { return out.str(); }

private:
    static std::string hex(double v) { return numberchars::hex(v); }
    void line(const std::string &name, const std::string &value) { out << name << ' ' << value << '\n'; }
    std::ostringstream out;
};

#define BRUMO_PROPERTY(T, name) d.add(prefix + #name, o.name());
#define BRUMO_PROPERTY_HANDWRITTEN(T, name) BRUMO_PROPERTY(T, name)
#define BRUMO_PART(cls, name)
#define BRUMO_PRIVATE(T, name)

template <typename I>
void properties(const I &o, const std::string &prefix, Digits &d);

template <>
void properties(const _Calcoli &o, const std::string &prefix, Digits &d)
{
#include "coillib/interface/Calcoli.def"
}
template <>
void properties(const _clBatteria &o, const std::string &prefix, Digits &d)
{
#include "coillib/interface/clBatteria.def"
}
template <>
void properties(const _clRefrigeranti &o, const std::string &prefix, Digits &d)
{
#include "coillib/interface/clRefrigeranti.def"
}
template <>
void properties(const _clCollettori &o, const std::string &prefix, Digits &d)
{
#include "coillib/interface/clCollettori.def"
}
template <>
void properties(const _clAletta &o, const std::string &prefix, Digits &d)
{
#include "coillib/interface/clAletta.def"
}
template <>
void properties(const _clTubi &o, const std::string &prefix, Digits &d)
{
#include "coillib/interface/clTubi.def"
}
template <>
void properties(const _clVentilatori &o, const std::string &prefix, Digits &d)
{
#include "coillib/interface/clVentilatori.def"
}

#undef BRUMO_PROPERTY
#undef BRUMO_PROPERTY_HANDWRITTEN
#undef BRUMO_PART
#undef BRUMO_PRIVATE

void moduleVariables(const ModuleState &g, Digits &d)
{
    d.add("RefrCaricato", g.RefrCaricato);
    d.add("FaseCalcolo", g.FaseCalcolo);
    d.add("CodiceErrore", g.CodiceErrore);
    d.add("FuoriRange", g.FuoriRange);
    d.add("ContaPassi", g.ContaPassi);
    d.add("ContaSmorzamento", g.ContaSmorzamento);
    d.add("ContaVent", g.ContaVent);
    d.add("TubiPerCircuito", g.TubiPerCircuito);
    d.add("DPTotale", g.DPTotale);
    d.add("StatoOttimizzazione", g.StatoOttimizzazione);
    d.add("RappSensibile", g.RappSensibile);
    d.add("FattoreAria", g.FattoreAria);
    d.add("PtrCalc", g.PtrCalc);
    d.add("DisposizioneTubi", g.DisposizioneTubi);
    d.add("NalimRiserva", g.NalimRiserva);
    d.add("ResaMassima", g.ResaMassima);
    d.add("TempRiferimento", g.TempRiferimento);
    d.add("PressioneVent", g.PressioneVent);
    d.add("TMediaFluido", g.TMediaFluido);
    d.add("EspAttrito", g.EspAttrito);
    d.add("SezioneTubo", g.SezioneTubo);
    d.add("FattoreAttrito", g.FattoreAttrito);
    d.add("PerditaUnitaria", g.PerditaUnitaria);
    d.add("CapAria", g.CapAria);
    d.add("CalcoloSecco", g.CalcoloSecco);
    d.add("XSatSuperficie", g.XSatSuperficie);
    d.add("XUscita10", g.XUscita10);
}

// The code and every value after rating `coil`, changed by `change`.
std::string rateAndRecord(const reference::Coil &coil, const std::function<void(Calcoli &)> &change)
{
    RefPtr<Calcoli> c = Calcoli::create();
    reference::setUp(*c, coil);
    if (change)
        change(*c);
    Digits d;
    d.add("Calcolo", c->Calcolo());
    properties<_Calcoli>(*c, "", d);
    properties<_clBatteria>(*c->Batt(), "Batt.", d);
    properties<_clRefrigeranti>(*c->Refrig(), "Refrig.", d);
    properties<_clCollettori>(*c->Coll(), "Coll.", d);
    properties<_clAletta>(*c->Aletta(), "Aletta.", d);
    properties<_clTubi>(*c->Tubi(), "Tubi.", d);
    properties<_clVentilatori>(*c->Vent(), "Vent.", d);
    moduleVariables(globals(), d);
    return d.text();
}

struct Case
{
    const char *name;
    reference::Coil coil;
    std::function<void(Calcoli &)> change;
};

// The recording of a case: recorded/<its name's words joined by '_'><suffix>
// ("dry cooler, flow given": dry_cooler_flow_given.txt).
QString recording(const char *name, const char *suffix)
{
    const QString words = QString::fromLatin1(name).replace(QStringLiteral(", "), QStringLiteral(" ")).replace(u' ', u'_');
    return QStringLiteral("coillib/engine/recorded/") + words + QLatin1String(suffix);
}

const std::vector<Case> &cases()
{
    static const std::vector<Case> table = {
        {"dry cooler", reference::dryCooler(), {}},
        {"dry cooler, flow given", reference::dryCoolerFlowGiven(), {}},
        {"chilled water", reference::chilledWaterCoil(), {}},
        {"brine cooler", reference::brineCooler(), {}},
        {"capacity given", reference::chilledWaterCoil(),
         [](Calcoli &k) {
             k.Batt()->set_NrReTus(1);
             k.Batt()->set_Resa10(20);
         }},
        {"outlet air given", reference::chilledWaterCoil(),
         [](Calcoli &k) {
             k.Batt()->set_NrReTus(2);
             k.Batt()->set_TariaUsc10(18);
         }},
        {"too many rows", reference::chilledWaterCoil(),
         [](Calcoli &k) {
             k.Batt()->set_NrReTus(1);
             k.Batt()->set_Resa10(k.Batt()->Portaria() / 3600 * 1.15 * 30);
         }},
        {"automatic circuits", reference::dryCooler(),
         [](Calcoli &k) {
             k.Batt()->set_NalimNts(2);
             k.Batt()->set_MaxDPR(30);
             k.Batt()->set_Seldiacoll(2);
         }},
        {"automatic circuits, capacity given", reference::chilledWaterCoil(),
         [](Calcoli &k) {
             k.Batt()->set_NalimNts(2);
             k.Batt()->set_MaxDPR(40);
             k.Batt()->set_NrReTus(1);
             k.Batt()->set_Resa10(25);
         }},
        {"fan curve", reference::dryCooler(), reference::oneFanOnItsCurve},
        {"fan curve, wet", reference::chilledWaterCoil(), reference::oneFanOnItsCurve},
        {"fan without air", reference::dryCooler(),
         [](Calcoli &k) {
             k.Batt()->set_Mass(3);
             k.Batt()->set_NumeroFans(1);
         }},
    };
    return table;
}

// The results a caller reads, with their tolerance: capacities, flows and
// drops to 0.1 %, temperatures to 0.01 K, the other physical results to
// 0.1 %, the result code and the counts exactly.
const std::vector<tolerance::Quantity> &quantities()
{
    using tolerance::Kind;
    static const std::vector<tolerance::Quantity> table = {
        {"Calcolo", Kind::exact},
        // capacities, kW
        {"resa", Kind::relative}, {"qqsens", Kind::relative},
        {"Batt.Resa10", Kind::relative}, {"qqsens10", Kind::relative},
        // flows
        {"Batt.Portaria", Kind::relative}, {"Batt.Massica", Kind::relative}, {"Batt.Vf", Kind::relative},
        {"Refrig.Portglo", Kind::relative}, {"Refrig.Portglo10", Kind::relative}, {"volx", Kind::relative},
        {"Ul", Kind::relative}, {"AcquaCond", Kind::relative},
        // pressure drops
        {"dpr", Kind::relative}, {"dpv", Kind::relative}, {"Coll.DPcoll", Kind::relative},
        {"Batt.Dpr10", Kind::relative}, {"Coll.Dpcoll10", Kind::relative},
        // temperatures, °C
        {"tariausc", Kind::temperature}, {"Refrig.tuscfl", Kind::temperature},
        {"Batt.TariaUsc10", Kind::temperature}, {"Refrig.tuscflx", Kind::temperature},
        {"tmediasup", Kind::temperature}, {"tr", Kind::temperature},
        // the air's state and the coil's surfaces
        {"urariausc", Kind::relative}, {"urariausc10", Kind::relative}, {"xusc", Kind::relative},
        {"xingr", Kind::relative}, {"denaria", Kind::relative}, {"cparia", Kind::relative},
        {"A0", Kind::relative}, {"ai", Kind::relative}, {"af", Kind::relative}, {"Batt.Volint", Kind::relative},
        // circuits and rows
        {"Batt.nr", Kind::exact}, {"Batt.Nalim", Kind::exact}, {"Batt.nts", Kind::relative},
        {"Batt.Ntubi", Kind::exact}, {"Batt.Ntubiutilizzati", Kind::exact}, {"Batt.ntsalt", Kind::exact},
        {"Ncoll", Kind::exact},
    };
    return table;
}

class RatingDigits : public LibraryRowsFixture
{
};

TEST_F(RatingDigits, EveryValueOfEveryCaseToTheLastBit)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        std::string values;
        onNewThread([&] { values = rateAndRecord(c.coil, c.change); });
        EXPECT_EQ(szCompareRecording(QString::fromStdString(values), recording(c.name, ".txt")).toStdString(), "");
    }
}

// What lies outside its tolerance between two records of the quantities.
QStringList outsideTolerance(const QString &kept, const QString &made)
{
    QStringList out;
    for (const std::string &wrong : tolerance::outside(quantities(), kept.toStdString(), made.toStdString()))
        out << QString::fromStdString(wrong);
    return out;
}

// Recorded again only for a change meant to move results beyond their
// tolerance, and said so where the change is described.
TEST_F(RatingDigits, EveryResultOfEveryCaseWithinItsTolerance)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        std::string values;
        onNewThread([&] { values = rateAndRecord(c.coil, c.change); });
        const QString now = QString::fromStdString(tolerance::record(quantities(), values));
        EXPECT_EQ(szCompareToleranceRecord(now, recording(c.name, ".quantities.txt"), outsideTolerance).toStdString(), "");
    }
}

// The record tells a small change from a large one: the dry cooler's
// rating with its capacity moved by 0.5 % lies outside it, by 0.01 %
// within; so with its outlet temperatures moved by 0.02 K and 0.005 K.
TEST_F(RatingDigits, TheToleranceRecordTellsASmallChangeFromALargeOne)
{
    std::string values;
    onNewThread([&] { values = rateAndRecord(reference::dryCooler(), {}); });
    const std::string kept = szReadRecording(recording("dry cooler", ".quantities.txt")).toStdString();
    ASSERT_FALSE(kept.empty());
    auto moved = [&](const std::string &name, double by, bool relative) {
        std::map<std::string, double> all = tolerance::values(values);
        std::string text;
        for (auto &[n, v] : all) {
            if (n == name)
                v = relative ? v * (1.0 + by) : v + by;
            text += n + " " + numberchars::text(v, std::chars_format::general, 17) + "\n";
        }
        return tolerance::outside(quantities(), kept, tolerance::record(quantities(), text));
    };
    EXPECT_TRUE(moved("resa", 0.0, true).empty()) << "the rating as recorded";
    const auto large = moved("resa", 0.005, true);
    ASSERT_EQ(large.size(), 1u);
    EXPECT_EQ(large[0].rfind("resa was", 0), 0u) << large[0];
    EXPECT_TRUE(moved("resa", 0.0001, true).empty());
    EXPECT_TRUE(moved("resa", -0.0001, true).empty());
    EXPECT_EQ(moved("resa", -0.005, true).size(), 1u);
    EXPECT_EQ(moved("Refrig.Portglo", 0.005, true).size(), 1u);
    EXPECT_EQ(moved("dpr", 0.005, true).size(), 1u);
    EXPECT_EQ(moved("tariausc", 0.02, false).size(), 1u);
    EXPECT_TRUE(moved("tariausc", 0.005, false).empty());
    EXPECT_EQ(moved("Batt.Nalim", 1.0, false).size(), 1u) << "a count is exact";
}

} // namespace
