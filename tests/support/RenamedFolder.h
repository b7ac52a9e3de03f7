#pragma once
// A folder renamed while the program under test uses it (to
// "<path>.moved"), with another installation's files put at its old path.
// What stands at the old path can be compared with what was put there, byte
// for byte and name for name. When the object goes, the other folder goes
// and the folder takes its name back.
//
// Header only: it needs Qt's core alone.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>

class RenamedFolder
{
public:
    RenamedFolder(const QString &path, const QMap<QString, QByteArray> &otherFiles)
        : m_path(path),
          m_moved(path + QStringLiteral(".moved")),
          m_otherFiles(otherFiles)
    {
        m_valid = QDir().rename(m_path, m_moved) && QDir().mkdir(m_path);
        for (auto it = otherFiles.begin(); m_valid && it != otherFiles.end(); ++it) {
            QFile f(QDir(m_path).filePath(it.key()));
            m_valid = f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && f.write(it.value()) == it.value().size();
        }
    }
    ~RenamedFolder()
    {
        QDir(m_path).removeRecursively();
        QDir().rename(m_moved, m_path);
    }
    RenamedFolder(const RenamedFolder &) = delete;
    RenamedFolder &operator=(const RenamedFolder &) = delete;

    bool isValid() const { return m_valid; }
    // The folder's path now, and a file in it.
    QString moved() const { return m_moved; }
    QString moved(const QString &relative) const { return QDir(m_moved).filePath(relative); }
    // The other installation's files as they were put at the old path, and
    // everything that stands there now: one line a name, "name: bytes"
    // (anything but a file marked as such), in the order of the names.
    QStringList placed() const { return lines(m_otherFiles); }
    QStringList atOldPath() const
    {
        QMap<QString, QByteArray> found;
        const QDir dir(m_path);
        for (const QFileInfo &entry :
             dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            QFile f(entry.filePath());
            found.insert(entry.fileName(), entry.isFile() && !entry.isSymLink() && f.open(QIODevice::ReadOnly)
                                               ? f.readAll()
                                               : QByteArray("(not a file)"));
        }
        return lines(found);
    }

private:
    static QStringList lines(const QMap<QString, QByteArray> &files)
    {
        QStringList out;
        for (auto it = files.begin(); it != files.end(); ++it)
            out << it.key() + QStringLiteral(": ") + QString::fromUtf8(it.value());
        return out;
    }

    QString m_path;
    QString m_moved;
    QMap<QString, QByteArray> m_otherFiles;
    bool m_valid = false;
};
