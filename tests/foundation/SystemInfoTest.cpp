/*
 * Tests two system helpers. iFileExists takes backslash-separated names under the program folder
 * set by ScopedAppFolder, in any letter case and with or without a leading backslash, as well as
 * absolute paths. szGetWinVer must return non-empty text that contains the kernel version.
 */
#include "foundation/SystemInfo.h"
#include "platform/AppFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

TEST(FileExists, DataFileNamesUnderTheProgramFolder)
{
    // The temporary folder becomes the program folder, and an empty file is made in it, so only
    // existence is checked.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Img/FreF")));
    QFile f(dir.filePath(QStringLiteral("Img/FreF/Photo.jpg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ScopedAppFolder folder(dir.path());

    struct Case { const char *path; bool exists; };
    const Case cases[] = {
        {"Img\\FreF\\Photo.jpg", true},
        {"IMG\\fref\\PHOTO.JPG", true},
        {"\\img\\FreF\\photo.jpg", true},
        {"Img\\FreF\\Other.jpg", false},
        {"Img\\FreF\\", false}, // a folder is not a file
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(iFileExists(QString::fromUtf8(c.path)), c.exists) << c.path;
    EXPECT_TRUE(iFileExists(dir.filePath(QStringLiteral("Img/FreF/Photo.jpg"))));

    // A file nobody may read is still there.
    ASSERT_TRUE(f.setPermissions(QFileDevice::Permissions()));
    // With every permission removed, the file still counts as existing, so the check needs no read
    // access.
    EXPECT_TRUE(iFileExists(QStringLiteral("Img\\FreF\\Photo.jpg")));
}

TEST(OperatingSystem, VersionTextNamesTheSystem)
{
    const QString text = szGetWinVer();
    EXPECT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(QSysInfo::kernelVersion()));
}
