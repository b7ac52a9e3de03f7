#pragma once
// A temporary copy of the built program folder (build/bin). Tests that read
// or write databases, configuration or pictures work on such a copy and never
// on build/bin itself. The copy is removed when the object goes away.
//
// Only what a test may change is copied: the databases, the configuration
// and the component registry with its lock file. The program, the library and the pictures are
// hard-linked (copied where the file system cannot link), so a copy costs
// little; a test must not write into those files.

#include <QString>
#include <QTemporaryDir>

class ProgramFolder
{
public:
    ProgramFolder();
    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const { return m_dir.filePath(relative); }

    // Makes a hard-linked file a copy of its own. A library that the process
    // has already loaded through another link of the same file would
    // otherwise be handed back by the loader as it is (with that other
    // path); a copy of its own loads afresh, from this folder.
    bool ownCopy(const QString &relative) const;

    // The built program folder the copy was taken from.
    static QString builtFolder();

    // One copy for every test of the process that only reads it.
    static const ProgramFolder &shared();

    // True for the files a copy holds as its own: databases, configuration,
    // registry and lock files.
    static bool isCopied(const QString &relativePath);

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};
