// The four catalogue searches on the sample catalogue, compared with their
// scratch rows recorded under tests/selection/recorded/ (support/Recordings.h):
// every column of every row of "H2OAppo" and "ItmAppo", in the order
// written. The recordings were made with the searches as they stood before
// their database work was reorganised, so any change of a search's result
// shows here, row and column. They are re-recorded only after a deliberate
// change of the rules or of the sample data.
#include "H2ODuties.h"
#include "LibraryFixture.h"
#include "RefrigerantDuties.h"

#include "catalogue/ScratchTables.h"
#include "selection/AeroeSearch.h"
#include "selection/H2ORating.h"
#include "selection/H2OSearch.h"
#include "support/Recordings.h"

#include <cmath>

namespace {

// The rows of a scratch table in the order written, one line each: the
// column names first, then every value (numbers with 15 digits).
QStringList tableLines(const QString &table)
{
    QStringList lines;
    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"), rs))
        return {QStringLiteral("cannot read ") + table};
    QStringList names;
    for (int i = 0; i < rs.FieldCount(); ++i)
        names << rs.Fields(i).Name;
    lines << table + QStringLiteral(": ") + names.join(u'|');
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const QVariant v = rs.Fields(i).Value;
            values << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString());
        }
        lines << values.join(u'|');
    }
    return lines;
}

// Two recorded values agree when their texts do, or when both are numbers
// within a part in 1e12 (the last printed digit).
bool bSameValue(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    return okA && okB && std::fabs(x - y) <= 1e-12 * std::max(std::fabs(x), std::fabs(y));
}

// Two lines agree when they hold as many values, each agreeing.
bool bSameRow(const QString &kept, const QString &made)
{
    const QStringList a = kept.split(u'|'), b = made.split(u'|');
    if (a.size() != b.size())
        return false;
    for (qsizetype c = 0; c < a.size(); ++c)
        if (!bSameValue(a[c], b[c]))
            return false;
    return true;
}

// Empty when the lines agree with the recording, else the first differences.
QString szCompareRows(const QStringList &made, const QString &name)
{
    return szCompareRecording(made.join(u'\n') + u'\n', QStringLiteral("selection/recorded/") + name + QStringLiteral(".txt"),
                              bSameRow);
}

QStringList h2oLines()
{
    return tableLines(kH2OAppo) + tableLines(kItmAppo);
}

} // namespace

class SearchRows : public LibrarySelectionTest
{
protected:
    template <typename Sel>
    static RateModelFn rating(Sel &sel)
    {
        return [&sel](StItem &item, StRateRes &res, int16 k, int16 mode) {
            return iRateModel(item, res, k, mode, sel, h2o::aluminium());
        };
    }
};

TEST_F(SearchRows, BrineSelectionsWriteTheRecordedRows)
{
    struct Case
    {
        const char *name;
        int16 mode;
        int16 iFami, iGamm;
        const char *pitch;
    };
    // Every range (two rows a series), out of catalogue, and one range with
    // one fin pitch (three rows a series).
    for (const Case &c : {Case{"brine_all", kModeCatalogue, 0, 0, ""},
                          Case{"brine_out_of_catalogue", kModeOutOfCatalogue, 0, 0, ""},
                          Case{"brine_one_range_one_pitch", kModeCatalogue, 7, 16, "7.0"}}) {
        SCOPED_TRACE(c.name);
        StSelBrine sel = h2o::brineDuty();
        sel.iFami = c.iFami;
        sel.iGamm = c.iGamm;
        vClearItmAppo();
        EXPECT_GT(lSelectBrine(sel, QLatin1String(c.pitch), c.mode, rating(sel)), 0);
        EXPECT_EQ(szCompareRows(h2oLines(), QLatin1String(c.name)).toStdString(), "");
    }
}

TEST_F(SearchRows, DrySelectionsWriteTheRecordedRows)
{
    struct Case
    {
        const char *name;
        int16 iGamm;
        int16 iSonType;
        double flSonRef;
    };
    // Every range of "tbMaxDryCo", one range alone, and every range under a
    // sound-power limit of 86 dB(A) and a sound-pressure limit of 55 dB(A)
    // at 10 m (a window that moves with the number of units).
    for (const Case &c : {Case{"dry_all", 0, 0, 0}, Case{"dry_one_range", 6, 0, 0},
                          Case{"dry_sound_power", 0, 1, 86}, Case{"dry_sound_pressure", 0, 2, 55}}) {
        SCOPED_TRACE(c.name);
        const char *name = c.name;
        StSelDryCo sel = h2o::dryDuty();
        sel.iFami = c.iGamm != 0 ? 5 : 0;
        sel.iGamm = c.iGamm;
        sel.iSonType = c.iSonType;
        sel.flSonRef = c.flSonRef;
        sel.flDistance = c.iSonType == 2 ? 10 : 0;
        vClearItmAppo();
        EXPECT_GT(lSelectDry(sel, kModeCatalogue, rating(sel)), 0);
        EXPECT_EQ(szCompareRows(h2oLines(), QLatin1String(name)).toStdString(), "");
    }
}

TEST_F(SearchRows, UnitCoolerSelectionWritesTheRecordedRows)
{
    vClearItmAppo();
    ASSERT_TRUE(bSelezione(duty::chillRoom()));
    EXPECT_EQ(szCompareRows(tableLines(kItmAppo), QStringLiteral("aeroe_chill_room")).toStdString(), "");
}

TEST_F(SearchRows, CondenserSelectionsWriteTheRecordedRows)
{
    // Without a sound limit, and with one low enough that the relaxation
    // steps several times per range.
    for (const auto &[name, sonType] : {std::pair{"conde_summer_day", 0}, std::pair{"conde_summer_day_quiet", 2}}) {
        SCOPED_TRACE(name);
        const duty::CondeDuty d = duty::summerDay(int16(sonType));
        vClearItmAppo();
        ASSERT_GT(bCondeSelezione(d.sel, d.factors), 0);
        EXPECT_EQ(szCompareRows(tableLines(kItmAppo), QLatin1String(name)).toStdString(), "");
    }
}
