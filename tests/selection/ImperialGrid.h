#pragma once
// Compares the result grid of a selection made in the imperial system with
// the grid of the same selection made in the metric system: every column
// shows its unit's imperial text and, row by row, the metric value
// converted to that unit, within the rounding of both displays.

#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "platform/DataGrid.h"
#include "selection/SelWindow.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

#include <cmath>
#include <span>

// A column of the grid (as the view counts them) and the unit its values
// are shown in: a unit index, kUnitDt, or kNoUnit for a text shown the
// same in both systems.
inline constexpr int kNoUnit = -100;
struct GridColUnit
{
    int col;
    int unit;
};

// The texts of a grid: captions and rows.
struct GridTexts
{
    QStringList captions;
    QList<QStringList> rows;
};

inline GridTexts gridTexts(const DataGrid &grid, int rows)
{
    GridTexts t;
    for (int c = 0; c < grid.columnCount(); ++c)
        t.captions << grid.columnCaption(0, c);
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < grid.columnCount(); ++c)
            cells << grid.cellText(r, c);
        t.rows << cells;
    }
    return t;
}

// Decimals written in a number's text.
inline int decimalsOf(const QString &text)
{
    const qsizetype p = text.indexOf(QLatin1Char('.'));
    return p < 0 ? 0 : int(text.size() - p - 1);
}

// The imperial value of a metric one.
inline double imperialOf(double metric, int unit)
{
    if (unit == kUnitDt)
        return metric * 9.0 / 5.0;
    return flUnitOutIn(metric, unit, true);
}

// The rows of both grids are matched by the texts of the key columns (units
// and model). The imperial units table must be in force.
inline void expectImperialGrid(const GridTexts &metric, const GridTexts &imperial, std::span<const int> keyCols,
                               std::span<const GridColUnit> cols)
{
    ASSERT_FALSE(metric.rows.isEmpty());
    ASSERT_EQ(metric.rows.size(), imperial.rows.size());
    for (const GridColUnit &c : cols) {
        if (c.unit == kNoUnit)
            continue;
        const int shownUnit = c.unit == kUnitDt ? int(umTemp) : c.unit;
        EXPECT_TRUE(imperial.captions.at(c.col).contains(QStringLiteral("[ ") + szUnitText(shownUnit) + QStringLiteral(" ]")))
            << "column " << c.col << ": " << imperial.captions.at(c.col).toStdString();
    }
    auto key = [&](const QStringList &row) {
        QString k;
        for (int c : keyCols)
            k += row.at(c).trimmed() + QLatin1Char('|');
        return k;
    };
    for (const QStringList &m : metric.rows) {
        const QStringList *found = nullptr;
        for (const QStringList &i : imperial.rows)
            if (key(i) == key(m))
                found = &i;
        ASSERT_NE(found, nullptr) << key(m).toStdString();
        const QStringList &i = *found;
        for (const GridColUnit &c : cols) {
            SCOPED_TRACE("column " + std::to_string(c.col) + " of " + key(m).toStdString());
            const QString mt = m.at(c.col).trimmed();
            const QString it = i.at(c.col).trimmed();
            if (c.unit == kNoUnit) {
                EXPECT_EQ(it, mt);
                continue;
            }
            const double mv = flVar(mt);
            const double iv = flVar(it);
            const double expected = imperialOf(mv, c.unit);
            const double slope = std::fabs(imperialOf(1, c.unit) - imperialOf(0, c.unit));
            const double tol = slope * 0.5 * std::pow(10.0, -decimalsOf(mt)) + 0.5 * std::pow(10.0, -decimalsOf(it))
                               + 1e-4 * std::fabs(expected) + 1e-9;
            EXPECT_NEAR(iv, expected, tol) << mt.toStdString() << " -> " << it.toStdString();
            // Enough decimals to be read: a value that is not 0 does not
            // show as nothing.
            if (std::fabs(expected) >= 0.01) {
                EXPECT_NE(iv, 0.0) << mt.toStdString() << " -> " << it.toStdString();
            }
        }
    }
}
