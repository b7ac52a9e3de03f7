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
