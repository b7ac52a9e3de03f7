#include "foundation/SqlText.h"

#include <gtest/gtest.h>

TEST(SqlText, ApostrophesBecomeAcuteAccentsAndNulsBlanks)
{
    QString withNul = QStringLiteral("a");
    withNul.append(QChar(0)).append(u'b');
    EXPECT_EQ(szSqlText(QStringLiteral("l'aria d'estate")), QString::fromUtf8("l´aria d´estate"));
    EXPECT_EQ(szSqlText(withNul), QStringLiteral("a b"));
    EXPECT_EQ(szSqlText(QStringLiteral("plain \"text\"")), QStringLiteral("plain \"text\""));
    EXPECT_EQ(szSqlText(QString()), QString());
}

TEST(SqlText, OnlyPlainNamesPassAsTableOrColumnNames)
{
    for (const char *name : {"szEnglish", "TbLng", "_x1", "sz_Fld2"})
        EXPECT_TRUE(iIsSqlName(QString::fromLatin1(name))) << name;
    for (const char *name : {"", "1col", "sz Eng", "szEnglish;DROP TABLE TbLng", "a.b", "a--", "szItalian,szEnglish"})
        EXPECT_FALSE(iIsSqlName(QString::fromLatin1(name))) << name;
}
