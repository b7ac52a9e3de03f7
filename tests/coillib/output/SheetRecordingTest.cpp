// "Print Form" compared with recordings kept under tests/: every text, line
// and picture of four filled sheets, at the same place, in the same font and
// order as when the recordings were made; and the numbers they print with
// the tolerance record kept beside each recording (SheetQuantities.h).
#include "SheetFixture.h"
#include "SheetQuantities.h"

#include "coillib/output/DisplayText.h"
#include "platform/print/RecordingSurface.h"
#include "support/RecordedPrintText.h"
#include "support/Recordings.h"

#include <QDate>
#include <QLocale>

using namespace brumo;
using namespace brumo::output;

using SheetRecording = SheetFixture;

TEST_F(SheetRecording, PrintsAsRecorded)
{
    text::setDecimalSeparator(".");
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    for (const FilledSheet &s : filledSheets()) {
        SCOPED_TRACE(s.name);
        fill(s);
        ScopedPrintRecorder recorder;
        showSheet([&](MyForm &f) { f.Command1(0)->click(); });
        ASSERT_EQ(recorder.count(), 1);
        const QString file = QStringLiteral("coillib/output/recorded/%1.txt").arg(QLatin1String(s.name));
        const QString print = szRecordedPrintText(recorder.last(), today);
        EXPECT_EQ(szCompareRecording(print, file).toStdString(), "");
        EXPECT_EQ(sheetquantities::compare(print, file).toStdString(), "");
    }
}

// The sheet's tolerance record tells a small change of a printed number from
// a large one: the total capacity printed "28.4" may read "28.5" (one unit of
// its last digit, as a hair's change of the value behind it can round), not
// "28.6"; an outlet temperature "15.8" likewise "15.9", not "16".
TEST(SheetQuantities, ANumberMayMoveByItsToleranceAndItsPrintedDigit)
{
    const QString print = szReadRecording(QStringLiteral("coillib/output/recorded/water_coil.txt"));
    ASSERT_FALSE(print.isEmpty());
    const QString kept = sheetquantities::record(print);
    ASSERT_TRUE(kept.contains(QStringLiteral("Total capacity [kW] 28.4\n")));
    ASSERT_TRUE(kept.contains(QStringLiteral("Outlet Temp. [°C] 15.8\n")));
    auto with = [&](const char *from, const char *to) {
        QString changed = print;
        changed.replace(QString::fromUtf8(from), QString::fromUtf8(to));
        return sheetquantities::outside(kept, sheetquantities::record(changed));
    };
    EXPECT_TRUE(with("\"28.4\"", "\"28.4\"").isEmpty());
    EXPECT_TRUE(with("\"28.4\"", "\"28.5\"").isEmpty());
    EXPECT_EQ(with("\"28.4\"", "\"28.6\"").size(), 1);
    EXPECT_TRUE(with("\"15.8\"", "\"15.9\"").isEmpty());
    EXPECT_EQ(with("\"15.8\"", "\"16\"").size(), 1);
    EXPECT_EQ(with("\"4878\"", "\"4884\"").size(), 1) << "0.12 % of the fluid's mass flow";
    EXPECT_TRUE(with("\"4878\"", "\"4882\"").isEmpty()) << "0.08 %";
}
