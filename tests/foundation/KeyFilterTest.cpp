// The keystroke filter as a pure function: each case types keys into a
// field described by its Tag, text, caret, selection and maximum length.
#include "foundation/KeyFilter.h"

#include <gtest/gtest.h>

namespace {

// Types a string key by key at the end of the field; returns what the field
// holds afterwards (refused keys leave no trace).
QString typeAll(const QString &tag, const QString &keys, int maxLength = 0, const QString &sep = QStringLiteral(","),
                QString text = {})
{
    for (QChar ch : keys) {
        KeyContext c{tag, text, int(text.size()), 0, maxLength, sep};
        const int k = filterKey(c, ch.unicode());
        if (k != 0)
            text += QChar(k);
    }
    return text;
}

int key(const QString &tag, const QString &text, int caret, QChar ch, int maxLength = 0, int sel = 0,
        const QString &sep = QStringLiteral(","))
{
    return filterKey(KeyContext{tag, text, caret, sel, maxLength, sep}, ch.unicode());
}

} // namespace

TEST(KeyFilterNumber, MaskLimitsDigitsAndDecimals)
{
    struct Case
    {
        const char *tag;
        const char *typed;
        int maxLength;
        const char *sep;
        const char *result;
    };
    const Case cases[] = {
        {"###,##", "123,45", 6, ",", "123,45"},
        {"###,##", "123,456", 6, ",", "123,45"},  // the box's length is full
        {"###,##", "123,456", 9, ",", "123,456"}, // a third decimal goes in: the field rounds it
        {"###,##", "1234", 6, ",", "123"},        // fourth integer digit refused
        {"###,##", "1,2,3", 6, ",", "1,23"},      // second separator refused
        {"###,##", "1.5", 6, ",", "1,5"},         // "." is taken as the separator in use
        {"###.##", "1.5", 6, ".", "1.5"},
        {"###.##", "1,5", 6, ".", "1.5"},         // and so is ","
        {"###,##", "1.5,", 6, ",", "1,5"},        // still one separator only
        // A field that shows no decimals takes the separator all the same:
        // its check decides (a count refuses it), digits are never joined.
        {"##", "1.2", 3, ".", "1.2"},
        {"##", "1,2", 3, ".", "1.2"},
        {"##", "123", 2, ",", "12"},              // no separator: max length digits
        {"##", "1,2", 2, ",", "1,"},              // the box's length is full
        {"###.#", "1,5", 5, ",", "1,5"},          // Tag written with "." under ","
        {"###", "10,5", 7, ",", "10,5"},
        {"-##,#", "-123,4", 5, ",", "-12,4"},     // leading "-" costs an integer digit
        {"###,#", "-12,5", 5, ",", "-12,5"},      // negative in a "#" field
        {"###,#", "12-", 5, ",", "12"},           // "-" only in front
        {"###,#", "--1", 5, ",", "-1"},           // and only once
        {"###,#", "a1b", 5, ",", "1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(typeAll(QString::fromUtf8(c.tag), QString::fromUtf8(c.typed), c.maxLength, QString::fromUtf8(c.sep)),
                  QString::fromUtf8(c.result))
            << c.tag << " " << c.typed;
}

TEST(KeyFilterNumber, CaretSelectionAndSign)
{
    // A fourth integer digit typed before the comma of 123,45 is refused.
    EXPECT_EQ(key("###,##", "123,45", 0, '9', 6), 0);
    EXPECT_EQ(key("###,##", "12,45", 0, '9', 6), '9');
    // A selection is replaced: select all of a full field, type a digit.
    EXPECT_EQ(key("###,##", "123,45", 0, '7', 6, 6), '7');
    // "-" into an empty field; at the end of 12 refused.
    EXPECT_EQ(key("###,#", "", 0, '-', 5), '-');
    EXPECT_EQ(key("###,#", "12", 2, '-', 5), 0);
    EXPECT_EQ(key("###,#", "12", 0, '-', 5), '-');
    // Nothing goes in front of the sign ("9-5" is no number), unless the
    // selection takes the sign away.
    EXPECT_EQ(key("###,#", "-5", 0, '9', 5), 0);
    EXPECT_EQ(key("###,#", "-5", 0, ',', 5), 0);
    EXPECT_EQ(key("###,#", "-5", 0, '9', 5, 1), '9');
    // A separator is refused while the text keeps one; one in the selection
    // goes with the selection, so the key replaces it.
    EXPECT_EQ(key("###,#", "1,5", 2, ',', 5), 0);
    EXPECT_EQ(key("###,#", "1,5", 0, ',', 5, 1), 0);
    EXPECT_EQ(key("###,#", "1,5", 1, ',', 5, 2), ',');
    EXPECT_EQ(key("###,#", "1,5", 0, ',', 5, 3), ',');
    // The box's maximum length holds the whole text, sign included.
    EXPECT_EQ(key("###,#", "-12,5", 5, '1', 5), 0);
}

TEST(KeyFilterCommon, BackspaceEnterApostrophe)
{
    for (const char *tag : {"###,#", "x", "a", "A", "D", "hh:mm", ""}) {
        const QString t = QString::fromUtf8(tag);
        EXPECT_EQ(key(t, "12", 2, QChar(kKeyBack)), kKeyBack) << tag;
        EXPECT_EQ(key(t, "12", 2, QChar(kKeyEnter)), 0) << tag;
        EXPECT_EQ(key(t, "", 0, QChar(kKeyApostrophe)), kKeyAcute) << tag;
    }
}

TEST(KeyFilterText, LettersAndCapitals)
{
    struct Case
    {
        const char *tag;
        const char *typed;
        const char *result;
    };
    const Case cases[] = {
        {"x", "ab 1,.-?", "ab 1,.-?"},
        {"X", "abc 1z", "ABC 1Z"},
        {"X", "àé", "àé"},        // only a-z are turned to capitals
        {"a", "ab 12Cd", "abCd"}, // digits and blanks refused
        {"a", "àx", "x"},         // accented letters are not letters
        {"A", "ab1C", "ABC"},
        {"abc", "a1", "a"},       // the first character of the Tag decides
        {"", "a1,-", "a1,-"},     // no Tag: no filter
        {"?", "a1", "a1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(typeAll(QString::fromUtf8(c.tag), QString::fromUtf8(c.typed)), QString::fromUtf8(c.result))
            << c.tag << " " << c.typed;
}

TEST(KeyFilterDate, DayMonthYear)
{
    struct Case
    {
        const char *typed;
        const char *result;
    };
    const Case cases[] = {
        {"31/04", "31/0"},         // April has 30 days: refused at the last month digit
        {"30/04", "30/04"},
        {"30/02", "30/0"},
        {"29/02", "29/02"},
        {"4", ""},                 // a day cannot start with 4
        {"00", "0"},
        {"12/13", "12/1"},
        {"12/2", "12/"},           // a month starts with 0 or 1
        {"12-05-1999", "12-05-1999"},
        {"12/05/2035", "12/05/2035"},
        {"12/05/2036", "12/05/203"}, // year refused at its last digit
        {"12/05/05", "12/05/0"},   // a two-digit year 05 is refused
        {"12/05/85", "12/05/85"},
        {"29/02/81", "29/02/8"},   // not a date
        {"29/02/1984", "29/02/1984"}, // 19 stays open as the start of 1984
        {"29/02/1983", "29/02/198"},
        {"12/05/1899", "12/05/199"}, // 18 is no year start; typing goes on with 9
        {"12/05/20251", "12/05/2025"},
        {"1a2", "12"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(typeAll(QStringLiteral("D"), QString::fromUtf8(c.typed)), QString::fromUtf8(c.result)) << c.typed;
    EXPECT_EQ(typeAll(QStringLiteral("d"), QStringLiteral("30/04")), "30/04");
    // A date selected as a whole is typed over from its first digit.
    EXPECT_EQ(key("D", "12/05/2024", 0, '3', 10, 10), '3');
    EXPECT_EQ(key("D", "12/05/2024", 0, '4', 10, 10), 0);
    // Only a separator at positions 2 and 5.
    EXPECT_EQ(key("D", "12", 2, '5'), 0);
    EXPECT_EQ(key("D", "12/05", 5, '/'), '/');
    EXPECT_EQ(key("D", "1", 1, '/'), 0);
}

TEST(KeyFilterTime, SeparatorOnlyThird)
{
    EXPECT_EQ(key("hh:mm", "", 0, ':'), 0);
    EXPECT_EQ(key("hh:mm", "", 0, '.'), 0);
    EXPECT_EQ(key("hh:mm", "12", 2, ':'), ':');
    EXPECT_EQ(key("hh:mm", "12", 2, '.'), '.');
    EXPECT_EQ(key("hh:mm", "12", 2, '3'), 0);
    EXPECT_EQ(typeAll(QStringLiteral("hh:mm"), QStringLiteral("1a2:30"), 5), "12:30");
    EXPECT_EQ(typeAll(QStringLiteral("hh:mm"), QStringLiteral("12:304"), 5), "12:30");
}

TEST(KeyFilterNumber, MaskReading)
{
    struct Case
    {
        const char *tag;
        int maxLength;
        const char *sep;
        int intDigits;
    };
    const Case cases[] = {
        {"###,##", 6, ",", 3}, {"###.##", 6, ",", 6}, {"####", 4, ",", 4},
        {"-##,#", 5, ",", 2},  {"-###", 4, ",", 3},   {"#######.000", 11, ".", 7},
    };
    for (const Case &c : cases)
        EXPECT_EQ(iMaskIntDigits(QString::fromUtf8(c.tag), c.maxLength, QString::fromUtf8(c.sep)), c.intDigits)
            << c.tag;
}
