// The SQL that scripts write is committed; running the scripts again must
// give it back unchanged. Each script runs on a copy of the source tree in a
// temporary folder, and every file it writes is compared with the committed
// one.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

struct Generator
{
    const char *script;     // relative to the source root
    const char *workingDir; // where it runs, relative to the source root
};

// In the order they feed each other: the glycol table feeds the fluid fit.
const Generator kGenerators[] = {
    {"data/fluids/glycol_table.py", "data/fluids"},
    {"data/fluids/fit_fluids.py", "."},
    {"data/brumo/tools/fin_geometries.py", "."},
    {"scripts/catalogue_rows.py", "."},
};

const QString kSourceRoot = QStringLiteral(TOVIRA_SOURCE_DIR);

// Files of data/ and scripts/ below a root, relative to it.
QStringList filesUnder(const QString &root)
{
    QStringList out;
    for (const char *top : {"data", "scripts"}) {
        QDirIterator it(QDir(root).filePath(QString::fromLatin1(top)), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString rel = QDir(root).relativeFilePath(it.next());
            if (!rel.contains(QLatin1String("__pycache__")))
                out << rel;
        }
    }
    out.sort();
    return out;
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

} // namespace

TEST(Generators, EveryScriptThatWritesDataIsListed)
{
    QStringList listed;
    for (const Generator &g : kGenerators)
        listed << QString::fromLatin1(g.script);
    for (const QString &rel : filesUnder(kSourceRoot))
        if (rel.endsWith(QLatin1String(".py"))) {
            EXPECT_TRUE(listed.contains(rel)) << rel.toStdString() << " is not in the list of generators";
        }
}

TEST(Generators, RegeneratedFilesEqualTheCommittedOnes)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    ASSERT_FALSE(python.isEmpty()) << "python3 is needed to run the data generators";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QStringList committed = filesUnder(kSourceRoot);
    for (const QString &rel : committed) {
        const QString to = tmp.filePath(rel);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(to).path()));
        ASSERT_TRUE(QFile::copy(QDir(kSourceRoot).filePath(rel), to)) << rel.toStdString();
    }
    for (const Generator &g : kGenerators) {
        QProcess p;
        p.setWorkingDirectory(tmp.filePath(QString::fromLatin1(g.workingDir)));
        p.start(python, {tmp.filePath(QString::fromLatin1(g.script))});
        ASSERT_TRUE(p.waitForFinished(240000)) << g.script;
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << g.script;
        ASSERT_EQ(p.exitCode(), 0) << g.script << ": " << p.readAllStandardError().toStdString();
    }
    // The scripts write no file that is not committed, and every file is as committed.
    EXPECT_EQ(filesUnder(tmp.path()), committed);
    for (const QString &rel : committed)
        EXPECT_TRUE(contents(tmp.filePath(rel)) == contents(QDir(kSourceRoot).filePath(rel)))
            << rel.toStdString() << " differs from what the scripts write";
}
