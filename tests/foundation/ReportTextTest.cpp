#include "foundation/Globals.h"
#include "foundation/ReportText.h"
#include "platform/RuntimeError.h"

#include <gtest/gtest.h>

#include <QBuffer>

TEST(ReportText, TypeNamesByTheLogarithmOfTheCode)
{
    const QString saved[5] = {gaszTypeName[0], gaszTypeName[1], gaszTypeName[2], gaszTypeName[3], gaszTypeName[4]};
    const QString names[5] = {QStringLiteral("Unit cooler"), QStringLiteral("Condenser"), QStringLiteral("Dry cooler"),
                              QStringLiteral("Brine cooler"), QStringLiteral("Cold room")};
    for (int i = 0; i < 5; ++i)
        gaszTypeName[i] = names[i];
    EXPECT_EQ(szTypeName(8), QStringLiteral("Brine cooler"));
    EXPECT_EQ(szTypeName(4), QStringLiteral("Dry cooler"));
    EXPECT_EQ(szTypeName(1), QStringLiteral("Unit cooler"));
    EXPECT_EQ(szTypeName(16), QStringLiteral("Cold room"));
    EXPECT_EQ(szTypeName(512), QString()); // index 9 exists, empty
    for (int i = 0; i < 5; ++i)
        gaszTypeName[i] = saved[i];

    try {
        szTypeName(1024);
        ADD_FAILURE() << "no error beyond the table";
    } catch (const CRuntimeError &e) {
        EXPECT_EQ(e.number(), kErrSubscript);
    }
}

TEST(ReportText, LogarithmsRoundToTheNearestAndRefuseNonPositive)
{
    struct Case { std::int16_t x; std::int16_t log2; };
    const Case cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {8, 3}, {16, 4}, {256, 8}, {512, 9},
                          {32767, 15}};
    for (const Case &c : cases)
        EXPECT_EQ(iLog2(c.x), c.log2) << c.x;
    EXPECT_DOUBLE_EQ(flLog10(100), 2.0);
    EXPECT_DOUBLE_EQ(flLog10(1), 0.0);
    EXPECT_NEAR(flLog10(2), 0.30103, 1e-5);
    for (const std::int16_t bad : {std::int16_t(0), std::int16_t(-4)})
        EXPECT_THROW(iLog2(bad), CRuntimeError) << bad;
    EXPECT_THROW(flLog10(0), CRuntimeError);
    EXPECT_THROW(flLog10(-1), CRuntimeError);
}

TEST(ReportText, PaddingToFixedWidths)
{
    struct Case { const char *text; int n; const char *left; const char *right; };
    const Case cases[] = {
        {"Modello", 3, "Mod", "Mo."},
        {"Modello", 10, "Modello   ", "   Modello"},
        {"Modello", 5, "Model", "Mode."},
        {"Modello", 7, "Modello", "Modello"},
        {"12,5", 8, "12,5    ", "    12,5"},
        {"", 3, "   ", "   "},
        {"", 0, "", ""},
        {"x", 1, "x", "x"},
        {"xy", 1, "x", "."},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(szPadL(text, c.n), QString::fromUtf8(c.left)) << c.text << " " << c.n;
        EXPECT_EQ(szPadR(text, c.n), QString::fromUtf8(c.right)) << c.text << " " << c.n;
    }
    // Widths count characters, not bytes.
    EXPECT_EQ(szPadR(QString::fromUtf8("°C"), 4), QString::fromUtf8("  °C"));
    EXPECT_THROW(szPadR(QStringLiteral("long"), 0), CRuntimeError);
    EXPECT_THROW(szPadL(QStringLiteral("x"), -1), CRuntimeError);
}

// A line of columns keeps every text whole: a text longer than its column
// pushes the line on, and the blanks of the columns after it take the push
// back as far as they hold.
TEST(ReportText, FixedLinesKeepEveryTextWhole)
{
    struct Case
    {
        std::vector<const char *> texts;
        std::vector<int> widths;
        const char *sep;
        const char *line;
    };
    const std::vector<Case> cases = {
        // Texts that fit keep their columns.
        {{"ab", "cd"}, {-4, 3}, " | ", "ab   |  cd"},
        {{"°C", "7"}, {-3, 2}, "", "°C  7"},
        {{}, {-2, 3}, "|", "  |   "},
        // A long text; the blanks of the next column take the push back.
        {{"Capacità", "12.5", "x"}, {7, 7, -2}, " | ", "Capacità |   12.5 | x "},
        {{"Glicole etilenico 30%"}, {15}, "", "Glicole etilenico 30%"},
        {{"Sbrinamento ad aria", ""}, {-15, 15}, "", "Sbrinamento ad aria           "},
        // A push larger than the next column's blanks goes on to the next.
        {{"abcdefgh", "xyz", "1", "2"}, {-4, 4, 3, 3}, "", "abcdefghxyz1 2"},
        {{"3 x 500", "57"}, {5, 7}, " | ", "3 x 500 |    57"},
    };
    for (const Case &c : cases) {
        QStringList texts;
        for (const char *t : c.texts)
            texts << QString::fromUtf8(t);
        EXPECT_EQ(szFixedLine(texts, c.widths, QString::fromUtf8(c.sep)), QString::fromUtf8(c.line)) << c.line;
    }
}

TEST(ReportText, BlankLinesAreBareLineBreaks)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    QTextStream out(&buffer);
    out << "a";
    vPrintBlank(out, 0);
    out << "b";
    vPrintBlank(out, 2);
    out.flush();
    EXPECT_EQ(bytes, QByteArray("ab\r\n\r\n"));
}
