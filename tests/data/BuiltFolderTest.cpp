/*
 * Checks the program folder the build lays out. The shared folder must hold every database,
 * configuration and the library. A test's own copy must hold each built file at the same size, and
 * the files a test may change must be stored apart from the built ones.
 */
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <sys/stat.h>

// The build lays out a complete program folder.
TEST(ProgramFolderLayout, BuildLaysOutDatabasesAndLibrary)
{
    const ProgramFolder &folder = ProgramFolder::shared();
    ASSERT_TRUE(folder.isValid());
    for (const char *f : {"Tovira.db", "Dictio.db", "data/Brumo.db", "data/Brumo.cfg", "Tovira32.CFG",
                          "Components.reg", "libBrumoH2OS.so", "Tovira32"})
        EXPECT_TRUE(QFileInfo::exists(folder.file(QString::fromUtf8(f)))) << f;
}

// A test's copy owns every file a test may change; the rest may share the
// built file's storage, never the other way round.
TEST(ProgramFolderLayout, ACopyOwnsItsDatabasesAndConfiguration)
{
    ProgramFolder folder;
    ASSERT_TRUE(folder.isValid());
    const QDir built(ProgramFolder::builtFolder());
    int files = 0;
    QDirIterator it(built.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = built.relativeFilePath(it.next());
        struct stat original {}, copy {};
        ASSERT_EQ(::stat(QFile::encodeName(built.filePath(rel)).constData(), &original), 0) << rel.toStdString();
        ASSERT_EQ(::stat(QFile::encodeName(folder.file(rel)).constData(), &copy), 0) << rel.toStdString();
        // Equal device and inode numbers mean both paths name one stored file, so writing through
        // the copy would change the built file.
        const bool sameStorage = original.st_dev == copy.st_dev && original.st_ino == copy.st_ino;
        if (ProgramFolder::isCopied(rel)) {
            EXPECT_FALSE(sameStorage) << rel.toStdString();
        }
        // The size must match whether the file is copied or shares storage.
        EXPECT_EQ(copy.st_size, original.st_size) << rel.toStdString();
        ++files;
    }
    // The walk counts files in subfolders too, such as those under data.
    EXPECT_GT(files, 8);
    for (const char *f : {"Tovira.db", "Dictio.db", "data/Brumo.db", "data/Brumo.cfg", "Tovira32.CFG", "Components.reg"})
        EXPECT_TRUE(ProgramFolder::isCopied(QString::fromUtf8(f))) << f;
    // The library is not copied, so a copy may share its storage.
    EXPECT_FALSE(ProgramFolder::isCopied(QStringLiteral("libBrumoH2OS.so")));
}
