// Random item texts, from fixed seeds, for the decoding of the catalogue
// lists: no crash and no exception; numbers come back finite, and a number
// written into its fixed column reads back as itself.
#include "catalogue/ComboItems.h"
#include "platform/RegionalSettings.h"
#include "support/FuzzInput.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

// Any text and any position (outside the text, negative, inside a number).
TEST(Fuzz, ComboItemFieldsDecodeAnyText)
{
    for (const char *sep : {",", "."}) {
        ScopedRegionalSettings region(QString::fromLatin1(sep), QString());
        for (quint32 seed = 1; seed <= fuzzCases(2000); ++seed) {
            SCOPED_TRACE(seed);
            FuzzInput in(seed);
            const QString text = in.text(in.chance(50) ? 240 : 30, QStringLiteral("0123456789-+.,eE  \t"));
            const int position = in.between(-5, 260);
            const double f = flCboFloat(text, position);
            EXPECT_TRUE(std::isfinite(f));
            (void)iCboInt(text, position);
            StOpz opz;
            ASSERT_NO_THROW(vParseOptStr(text, opz));
            EXPECT_TRUE(std::isfinite(opz.flCo0) && std::isfinite(opz.flCo1));
            EXPECT_LE(opz.szDes.size(), 50);
            EXPECT_LE(opz.szSfx.size(), 5);
        }
    }
}

// What long runs found, kept: an option coefficient beyond a float's range
// decodes as no number, not as an infinite one.
TEST(Fuzz, OptionCoefficientBeyondAFloatIsNoNumber)
{
    const QString item = szFixLen(QStringLiteral("Scambiatore"), 155, false) + szCboFldI(0) + szCboFldI(1)
                         + szCboFldF(1e300) + szCboFldF(-2.5);
    StOpz opz;
    vParseOptStr(item, opz);
    EXPECT_EQ(opz.flCo0, 0.0f);
    EXPECT_EQ(opz.flCo1, -2.5f);
    EXPECT_EQ(opz.iBitP, 1);
}

// Integers and finite doubles of every size, each written into its column
// behind a description, read back as the same value (a double to 10
// significant digits at least, however long its text).
TEST(Fuzz, ComboItemNumbersReadBackAsWritten)
{
    for (const char *sep : {",", "."}) {
        ScopedRegionalSettings region(QString::fromLatin1(sep), QString());
        for (quint32 seed = 1; seed <= fuzzCases(2000); ++seed) {
            SCOPED_TRACE(seed);
            FuzzInput in(seed);
            const QString description = szFixLen(in.text(120, QString()), 100, false);
            // Five columns hold every value from -9999 up.
            const auto i = int16(in.between(-9999, 32767));
            EXPECT_EQ(iCboInt(description + szCboFldI(i), 102), i);

            double d = 0;
            if (in.chance(50)) {
                const quint64 bits = (quint64(in.between(0, 0x7fffffff)) << 33) ^ quint64(in.between(0, 0x7fffffff));
                d = std::bit_cast<double>(bits);
            } else {
                d = float(in.between(-100000, 100000)) / float(in.between(1, 100000));   // values as a Single holds them
            }
            if (!std::isfinite(d))
                continue;
            const QString field = szCboFldF(d);
            ASSERT_EQ(field.size(), 21) << field.toStdString();
            const double back = flCboFloat(description + field, 102);
            EXPECT_NEAR(back, d, std::fabs(d) * 1e-10) << field.toStdString();
        }
    }
}
