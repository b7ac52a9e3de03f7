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
//   constexpr auto kValues = bindings(
//       BRUMO_READ(Batt, Portaria),       // Values::Portaria = Batt.Portaria
//       BRUMO_WRITE(calc, xingr));        // Calcoli.xingr = Values::xingr

#include "coillib/model/Calcoli.h"

#include <optional>
#include <tuple>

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

// One row: what it reads into the struct and what it writes from it (None
// where it does neither).
struct None
{
    template <typename S>
    constexpr void operator()(const Parts &, S &&) const
    {
    }
};

template <typename Read, typename Write>
struct Binding
{
    Read read;
    Write write;
};

// A table of rows, kept as their own types so that each row's code is
// compiled into the step.
template <typename... Rows>
constexpr std::tuple<Rows...> bindings(Rows... rows)
{
    return {rows...};
}

template <typename Table, typename S>
void readAll(const Table &table, const Parts &parts, S &s)
{
    std::apply([&](const auto &...row) { (row.read(parts, s), ...); }, table);
}

template <typename Table, typename S>
void writeAll(const Table &table, const Parts &parts, const S &s)
{
    std::apply([&](const auto &...row) { (row.write(parts, s), ...); }, table);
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
    ::brumo::Binding{[](const ::brumo::Parts &p, auto &s) { s.field = p.part->property(); }, ::brumo::None{}}
#define BRUMO_WRITE_AS(part, property, field) \
    ::brumo::Binding{::brumo::None{}, [](const ::brumo::Parts &p, const auto &s) { \
                         if (const auto *v = ::brumo::formed(s.field)) \
                             p.part->set_##property(*v); \
                     }}
#define BRUMO_READ_WRITE_AS(part, property, field) \
    ::brumo::Binding{[](const ::brumo::Parts &p, auto &s) { s.field = p.part->property(); }, \
                     [](const ::brumo::Parts &p, const auto &s) { \
                         if (const auto *v = ::brumo::formed(s.field)) \
                             p.part->set_##property(*v); \
                     }}
#define BRUMO_READ(part, property) BRUMO_READ_AS(part, property, property)
#define BRUMO_WRITE(part, property) BRUMO_WRITE_AS(part, property, property)
#define BRUMO_READ_WRITE(part, property) BRUMO_READ_WRITE_AS(part, property, property)
