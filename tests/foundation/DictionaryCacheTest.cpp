// The dictionary's texts in memory: many texts loaded and added one by one,
// as a long run adds the texts a dictionary lacks.
#include "foundation/DictionaryCache.h"

#include <gtest/gtest.h>

#include <limits>

TEST(DictionaryCache, EveryTextStaysFoundAsTheCacheGrows)
{
    CDictionaryCache cache;
    cache.vReserve(50); // fewer rows than come: room is found as they come
    for (int i = 0; i < 300; ++i) {
        const QByteArray source = "Testo " + QByteArray::number(i);
        const QByteArray translation = i % 3 == 0 ? QByteArray() : "Text " + QByteArray::number(i);
        cache.vAppend(source, translation);
        // Rows of a text met before, among the others: the rows after them
        // keep their own texts.
        if (i == 100) {
            cache.vAppend("TESTO 3", "Text three"); // fills the first one's gap
            cache.vAppend("testo 4", "Other");      // the first translation stays
        }
    }
    cache.vAppend("\tRiga a capo\r\n", " Line end ");  // blanks around a stored text
    cache.vIndex();
    EXPECT_EQ(cache.size(), 301);
    // Found as a looked-up text is trimmed, as QString::trimmed trims it.
    QString line;
    ASSERT_TRUE(cache.bFind(QStringLiteral("Riga a capo"), &line));
    EXPECT_EQ(line, QStringLiteral("Line end"));
    // Added one by one after the load, some of them again with another case.
    for (int i = 300; i < 1000; ++i)
        cache.vInsert(QStringLiteral("Testo %1").arg(i), QStringLiteral("Text %1").arg(i));
    cache.vInsert(QStringLiteral("TESTO 5"), QStringLiteral("Replaced"));
    EXPECT_EQ(cache.size(), 1001);

    QString translation;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(cache.bFind(QStringLiteral("testo %1").arg(i), &translation)) << i;
        const QString expected = i == 3 ? QStringLiteral("Text three")
                                 : i == 5 ? QStringLiteral("Replaced")
                                 : i % 3 == 0 && i < 300 ? QString()
                                                        : QStringLiteral("Text %1").arg(i);
        EXPECT_EQ(translation, expected) << i;
    }
    EXPECT_FALSE(cache.bFind(QStringLiteral("Testo 1000"), &translation));
    EXPECT_FALSE(cache.bFind(QStringLiteral("Testo"), &translation));

    // A count no dictionary has reserves no more than a dictionary needs.
    CDictionaryCache big;
    big.vReserve(std::numeric_limits<qsizetype>::max());
    big.vAppend("Testo", "Text");
    big.vIndex();
    EXPECT_TRUE(big.bFind(QStringLiteral("testo"), &translation));

    // An empty cache, and one that was emptied, hold nothing and take texts.
    CDictionaryCache empty;
    EXPECT_FALSE(empty.bFind(QStringLiteral("Testo 1"), &translation));
    cache.clear();
    EXPECT_FALSE(cache.bFind(QStringLiteral("Testo 1"), &translation));
    cache.vInsert(QStringLiteral("Testo 1"), QStringLiteral("Text 1"));
    EXPECT_TRUE(cache.bFind(QStringLiteral("TESTO 1"), &translation));
    EXPECT_EQ(translation, QStringLiteral("Text 1"));
}

// A stored text is read without exactly the blanks that QString::trimmed
// takes off a text looked up: each character of the basic plane is put
// around a text of its own, and the text is found without it only when
// trimmed() takes it off.
TEST(DictionaryCache, AStoredTextLosesTheBlanksALookedUpTextLoses)
{
    CDictionaryCache cache;
    const auto around = [](char16_t c, const QString &core) { return QChar(c) + core + QChar(c); };
    const auto coreOf = [](char16_t c) { return QStringLiteral("T%1").arg(int(c), 4, 16, QLatin1Char('0')); };
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (!QChar::isSurrogate(c)) {
            const QByteArray text = around(char16_t(c), coreOf(char16_t(c))).toUtf8();
            cache.vAppend(text, text);
        }
    }
    cache.vIndex();
    int blanks = 0;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QString core = coreOf(char16_t(c));
        const QString text = around(char16_t(c), core);
        const bool blank = text.trimmed() == core;
        blanks += blank ? 1 : 0;
        QString translation;
        EXPECT_EQ(cache.bFind(core, &translation), blank) << std::hex << int(c);
        ASSERT_TRUE(cache.bFind(text, &translation)) << std::hex << int(c);
        // "´" reads as "'"; UTF-8 that begins with a byte order mark reads
        // without it.
        if (c != 0x00B4 && c != 0xFEFF) {
            EXPECT_EQ(translation, text.trimmed()) << std::hex << int(c);
        }
    }
    // Tab to carriage return, the space, the next line, the no-break space
    // and the Unicode spaces and separators.
    EXPECT_EQ(blanks, 25);
}

// A text is found by any text that QString::toCaseFolded folds alike, once
// each "´" reads as "'": every character of the basic plane, stored among
// ASCII letters and an apostrophe, is asked for in capitals and in the
// other form of the apostrophe.
TEST(DictionaryCache, TextsFoldedAlikeFindEachOther)
{
    CDictionaryCache cache;
    const auto stored = [](char16_t c) { return QStringLiteral("Ab%1").arg(int(c)) + QChar(c) + QStringLiteral("\u00B4z"); };
    const auto asked = [](char16_t c) { return QStringLiteral("aB%1").arg(int(c)) + QString(QChar(c)).toUpper() + QStringLiteral("'Z"); };
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (!QChar::isSurrogate(c))
            cache.vAppend(stored(char16_t(c)).toUtf8(), QByteArray::number(int(c)));
    }
    cache.vIndex();
    int found = 0;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const auto key = [](QString text) { return text.replace(QChar(0x00B4), u'\'').trimmed().toCaseFolded(); };
        const bool alike = key(stored(char16_t(c))) == key(asked(char16_t(c)));
        QString translation;
        EXPECT_EQ(cache.bFind(asked(char16_t(c)), &translation), alike) << std::hex << int(c);
        if (alike) {
            EXPECT_EQ(translation, QString::number(int(c))) << std::hex << int(c);
            ++found;
        }
    }
    // Nearly every character folds as its capital does.
    EXPECT_GT(found, 60000);
}
