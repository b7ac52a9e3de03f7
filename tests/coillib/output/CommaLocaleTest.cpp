// The result sheet of a user whose locale writes numbers with a comma
// (Italian, German): the C library's locale is theirs in every program that
// hosts the library, and the sheet's numbers, on the screen and printed, are
// those of the C locale with the same regional separator.
#include "SheetFixture.h"

#include "coillib/model/NumberText.h"
#include "coillib/output/DisplayText.h"
#include "platform/print/RecordingSurface.h"
#include "support/ScopedLocale.h"
#include "support/RecordedPrintText.h"

#include <QDate>
#include <QLocale>

#include <clocale>

using namespace brumo;
using namespace brumo::output;

namespace {

// The comma locale set for the test, or the test skipped where neither
// locale is installed.
#define SET_COMMA_LOCALE(locale)                                                                              \
    ScopedCommaLocale locale;                                                                                 \
    if (locale.name().empty())                                                                                \
        GTEST_SKIP() << "neither it_IT.UTF-8 nor de_DE.UTF-8 is installed (scripts/setup.sh makes them)";    \
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << locale.name()

} // namespace

using CommaLocale = SheetFixture;

TEST_F(CommaLocale, TheSheetsFormsOfAValueKeepTheirDigits)
{
    SET_COMMA_LOCALE(locale);
    text::setDecimalSeparator(",");
    struct Case { const char *form; std::string text, expected; } cases[] = {
        {"av(51.2)", av(51.2f), "51,2"},
        {"av(15.8)", av(15.8f), "15,8"},
        {"av(7.9)", av(7.9f), "7,9"},
        {"av(3.38)", av(3.38f), "3,38"},
        {"av(0.667)", av(0.667f), "0,667"},
        {"av(62.4)", av(62.4f), "62,4"},
        {"av2(12.34)", av2(12.34f), "12,3"},
        {"fixed3(101.325)", fixed3(101.325f), "101,325"},
        {"scientific(2e-6)", scientific(2e-6f), "2,0000E-06"},
        {"the plain digits of 1200.5", text::plainDigits(1200.5f), "1200.5"},
        {"general(1e-5, 7)", text::general(1e-5, 7), "1E-05"},
        {"fixed(2.675, 2)", text::fixed(2.675f, 2), "2.68"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.text, c.expected) << c.form << " in " << locale.name();
    EXPECT_FLOAT_EQ(ArrotondaVideo(2.0f / 3.0f), 0.667f);
    EXPECT_DOUBLE_EQ(text::roundHalfAway(-1.005, 2), -1.01);
}

// Each label's caption and whether it is shown; and the printed sheet.
TEST_F(CommaLocale, TheSheetShowsAndPrintsWhatItDoesInTheCLocale)
{
    text::setDecimalSeparator(",");
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    struct Sheet { QStringList screen; QString print; };
    auto sheetOf = [&](const FilledSheet &s) {
        fill(s);
        calc->Batt()->set_Lpacco(1200.5);
        calc->set_Viscl(2e-6);
        Sheet sheet;
        ScopedPrintRecorder recorder;
        showSheet([&](MyForm &f) {
            const PrtSheet &shown = f.sheet();
            for (size_t i = 0; i < shown.layout().labels.size(); ++i)
                sheet.screen << shown.layout().labels[i].name + (shown.shownOn(i, 0) ? u' ' : u'-')
                                    + shown.pageCaption(i, 0);
            f.Command1(0)->click();
        });
        if (recorder.count() == 1)
            sheet.print = szRecordedPrintText(recorder.last(), today);
        return sheet;
    };
    for (const FilledSheet &s : filledSheets()) {
        SCOPED_TRACE(s.name);
        Sheet inC;
        {
            const ScopedLocale c({"C"});
            inC = sheetOf(s);
        }
        SET_COMMA_LOCALE(locale);
        const Sheet inComma = sheetOf(s);
        ASSERT_FALSE(inC.print.isEmpty());
        EXPECT_EQ(inComma.screen.join(u'\n').toStdString(), inC.screen.join(u'\n').toStdString()) << locale.name();
        EXPECT_EQ(inComma.print.toStdString(), inC.print.toStdString()) << locale.name();
    }

    // The figures the hand-set rating leaves, as the sheet shows them.
    SET_COMMA_LOCALE(locale);
    fill(filledSheets().front());
    calc->Batt()->set_Lpacco(1200.5);
    calc->set_Viscl(2e-6);
    showSheet([&](MyForm &f) {
        const std::pair<int, const char *> cells[] = {{9, "7,9"},   {11, "51,2"},      {13, "3,38"},
                                                      {16, "15,8"}, {21, "62,4"},      {23, "101,325"},
                                                      {44, "2,0000E-06"}, {10, "600 x 1200,5 x 86,6"}};
        for (const auto &[label, expected] : cells)
            EXPECT_EQ(text(f.lblOutPutB(label)), QString::fromUtf8(expected)) << label;
        EXPECT_EQ(text(f.lblOutPutB(3)), QStringLiteral("1022A24041200.525WXX16")) << "a designation keeps its point";
    });
}
