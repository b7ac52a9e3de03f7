/*
 * Checks two text helpers on tables of cases: szCondeSheetOptions removes the XJ option from a " -
 * " separated suffix for some model codes, and szCondeCartOptions cuts the suffix at XJ only in
 * range 2.
 */
#include "selection/CondeTexts.h"

#include <gtest/gtest.h>

TEST(CondeTexts, SheetOptionsLeaveOutTheFactoryVariant)
{
    struct Case { const char *sfx, *cod, *out; };
    // XJ is removed together with one neighbouring " - ", so no doubled or dangling dash remains.
    const Case cases[] = {
        {"AB - XJ - CD", "QVR 140", "AB - CD"},
        {"XJ - CD", "QVR 140", "CD"},
        {"AB - XJ", "QVR 140", "AB"},
        {"XJ", "QVR 140", ""},
        {"AB - XJ - CD", "CCO XJ 145", "AB - CD"}, // a code holding XJ
        {"AB - XJ - CD", "CCO 145-2", "AB - XJ - CD"}, // other models keep the text
        {"AB - CD", "QVR 140", "AB - CD"},
        {"", "QVR 140", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(szCondeSheetOptions(QString::fromLatin1(c.sfx), QString::fromLatin1(c.cod)),
                  QString::fromLatin1(c.out))
            << c.sfx << " / " << c.cod;
}

TEST(CondeTexts, CartOptionsCutAtTheFactoryVariantInRangeTwo)
{
    struct Case { const char *sfx; int16 gamm; const char *out; };
    // In range 2 the text before XJ keeps its trailing space, a leading XJ leaves only what
    // follows it, and a suffix without XJ comes back only trimmed.
    const Case cases[] = {
        {"AB - XJ", 2, "AB "},
        {"XJ - CD", 2, "CD"},
        {"XJ", 2, ""},
        {"XJ -", 2, ""},
        {" AB - XJ ", 2, "AB "},  // the text is trimmed first
        {"AB - XJ - CD", 2, "AB "},
        {"A - XJ", 2, "A "},
        {"AB - XJ", 1, "AB - XJ"}, // other ranges keep it
        {"AB - CD ", 2, "AB - CD"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(szCondeCartOptions(QString::fromLatin1(c.sfx), c.gamm), QString::fromLatin1(c.out))
            << c.sfx << " / " << c.gamm;
}
