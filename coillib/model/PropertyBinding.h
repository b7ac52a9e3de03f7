#pragma once
// Binding tables: which properties a step reads into its input struct and
// which of its results it writes back, one row per field, in one place per
// step. A row names the part and the property; the struct's field has the
// property's name (BRUMO_READ, BRUMO_WRITE) or a name of its own (the _AS
// forms). A written field may be a std::optional: only a formed value is
// written, so after a fault the values formed before it are written and the
// others keep what the properties held. Rows are written in table order
// (some setters read the properties set before them).
//
//   constexpr Binding<Values> kValues[] = {
//       BRUMO_READ(Batt, Portaria),       // Values::Portaria = Batt.Portaria
//       BRUMO_WRITE(calc, xingr),         // Calcoli.xingr = Values::xingr
//   };

#include "coillib/model/Calcoli.h"

#include <optional>

namespace brumo {

// The calculation and its parts, each looked up once per step.
struct Parts
{
    explicit Parts(Calcoli &c)
        : calc(&c), Batt(c.Batt()), Aletta(c.Aletta()), Tubi(c.Tubi()), Vent(c.Vent()), Refrig(c.Refrig()),
          Coll(c.Coll())
    {
    }
    Calcoli *calc;
    RefPtr<_clBatteria> Batt;
    RefPtr<_clAletta> Aletta;
    RefPtr<_clTubi> Tubi;
    RefPtr<_clVentilatori> Vent;
    RefPtr<_clRefrigeranti> Refrig;
    RefPtr<_clCollettori> Coll;
};

template <typename S>
struct Binding
{
    void (*read)(const Parts &, S &);
    void (*write)(const Parts &, const S &);
};

template <typename S, size_t N>
void readAll(const Binding<S> (&table)[N], const Parts &parts, S &s)
{
    for (const Binding<S> &b : table)
        if (b.read)
            b.read(parts, s);
}

template <typename S, size_t N>
void writeAll(const Binding<S> (&table)[N], const Parts &parts, const S &s)
{
    for (const Binding<S> &b : table)
        if (b.write)
            b.write(parts, s);
}

// The value to write, or none while it has not been formed.
template <typename T>
const T *formed(const T &value)
{
    return &value;
}
template <typename T>
const T *formed(const std::optional<T> &value)
{
    return value ? &*value : nullptr;
}

} // namespace brumo

#define BRUMO_READ_AS(part, property, field) \
    {[](const ::brumo::Parts &p, auto &s) { s.field = p.part->property(); }, nullptr}
#define BRUMO_WRITE_AS(part, property, field) \
    {nullptr, [](const ::brumo::Parts &p, const auto &s) { \
         if (const auto *v = ::brumo::formed(s.field)) \
             p.part->set_##property(*v); \
     }}
#define BRUMO_READ_WRITE_AS(part, property, field) \
    {[](const ::brumo::Parts &p, auto &s) { s.field = p.part->property(); }, \
     [](const ::brumo::Parts &p, const auto &s) { \
         if (const auto *v = ::brumo::formed(s.field)) \
             p.part->set_##property(*v); \
     }}
#define BRUMO_READ(part, property) BRUMO_READ_AS(part, property, property)
#define BRUMO_WRITE(part, property) BRUMO_WRITE_AS(part, property, property)
#define BRUMO_READ_WRITE(part, property) BRUMO_READ_WRITE_AS(part, property, property)
