#include "support/RecordingCalcoli.h"

#include "support/NumberChars.h"

#include <stdexcept>

using namespace brumo;
using component::ComObject;
using component::RefPtr;

namespace {

std::string numberText(double v) { return numberchars::text(v, std::chars_format::general, 7); }

// The typed access of one member to the store.
template <typename T>
typename T::value read(const RecordingStore &s, const std::string &m)
{
    if constexpr (std::is_same_v<T, prop::String>)
        return s.text(m);
    else if constexpr (std::is_same_v<T, prop::Boolean>)
        return s.number(m) != 0;
    else
        return static_cast<typename T::value>(s.number(m));
}

template <typename T>
void write(RecordingStore &s, const std::string &m, typename T::arg v)
{
    if constexpr (std::is_same_v<T, prop::String>)
        s.putText(m, v);
    else
        s.putNumber(m, double(v));
}

#define BRUMO_PROPERTY(T, name) \
    prop::T::value name() const override { return read<prop::T>(*m_store, m_prefix + #name); } \
    void set_##name(prop::T::arg value) override { write<prop::T>(*m_store, m_prefix + #name, value); }
#define BRUMO_PROPERTY_HANDWRITTEN(T, name) BRUMO_PROPERTY(T, name)
#define BRUMO_PRIVATE(T, name)

template <typename Iface>
class Part : public ComObject<Iface>
{
public:
    Part(std::shared_ptr<RecordingStore> store, std::string prefix) : m_store(std::move(store)), m_prefix(std::move(prefix)) {}

protected:
    std::shared_ptr<RecordingStore> m_store;
    std::string m_prefix;
};

class RecBatt final : public Part<_clBatteria>
{
public:
    using Part::Part;
#include "coillib/interface/clBatteria.def"
    float pressatm(float) override { return 101.325f; }
};

class RecRefrig final : public Part<_clRefrigeranti>
{
public:
    using Part::Part;
#include "coillib/interface/clRefrigeranti.def"
    void Refral(float, const std::string &) override {}
    double calc_hv(double, double, double, double, double, double, double, double) override { return 0; }
    double calc_dt(double, double, double, double, double, double, double, double) override { return 0; }
};

class RecColl final : public Part<_clCollettori>
{
public:
    using Part::Part;
#include "coillib/interface/clCollettori.def"
};

// Parts the program never touches are absent.
#define BRUMO_PART(cls, name) \
    RefPtr<_##cls> name() override { return part<_##cls>(); } \
    void set_##name(_##cls *) override {}

class Calc final : public Part<_Calcoli>
{
public:
    explicit Calc(std::shared_ptr<RecordingStore> store)
        : Part(store, ""), m_batt(new RecBatt(store, "Batt.")), m_refrig(new RecRefrig(store, "Refrig.")),
          m_coll(new RecColl(store, "Coll."))
    {
    }
#include "coillib/interface/Calcoli.def"
    int16_t Calcolo() override
    {
        ++m_store->calls;
        m_store->puts.emplace_back("Calcolo", "");
        for (const auto &[member, value] : m_store->results)
            m_store->numbers[member] = value;
        return m_store->result;
    }
    void DCollMnDb(const std::string &) override {}
    void DCollExtdb(const std::string &, float, float) override {}
    std::string siglaal() override { return {}; }

private:
    template <typename I>
    RefPtr<I> part()
    {
        if constexpr (std::is_same_v<I, _clBatteria>)
            return RefPtr<I>(m_batt.get());
        else if constexpr (std::is_same_v<I, _clRefrigeranti>)
            return RefPtr<I>(m_refrig.get());
        else if constexpr (std::is_same_v<I, _clCollettori>)
            return RefPtr<I>(m_coll.get());
        else
            return {};
    }
    RefPtr<_clBatteria> m_batt;
    RefPtr<_clRefrigeranti> m_refrig;
    RefPtr<_clCollettori> m_coll;
};

#undef BRUMO_PROPERTY
#undef BRUMO_PROPERTY_HANDWRITTEN
#undef BRUMO_PART
#undef BRUMO_PRIVATE

} // namespace

double RecordingStore::number(const std::string &member) const
{
    const auto it = numbers.find(member);
    return it == numbers.end() ? 0.0 : it->second;
}

std::string RecordingStore::text(const std::string &member) const
{
    const auto it = texts.find(member);
    return it == texts.end() ? std::string() : it->second;
}

std::string RecordingStore::lastPut(const std::string &member) const
{
    for (auto it = puts.rbegin(); it != puts.rend(); ++it)
        if (it->first == member)
            return it->second;
    return {};
}

int RecordingStore::indexOf(const std::string &member, int from) const
{
    for (int i = std::max(from, 0); i < int(puts.size()); ++i)
        if (puts[std::size_t(i)].first == member)
            return i;
    return -1;
}

void RecordingStore::putNumber(const std::string &member, double value)
{
    if (member == failOn)
        throw std::runtime_error("Overflow");
    puts.emplace_back(member, numberText(value));
    numbers[member] = value;
}

void RecordingStore::putText(const std::string &member, const std::string &value)
{
    if (member == failOn)
        throw std::runtime_error("Overflow");
    puts.emplace_back(member, value);
    texts[member] = value;
}

RecordingCalcoli::RecordingCalcoli() : m_store(std::make_shared<RecordingStore>()), m_object(new Calc(m_store)) {}

RecordingCalcoli::~RecordingCalcoli() = default;
