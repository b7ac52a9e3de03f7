#include "support/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

QString ProgramFolder::builtFolder()
{
    const QByteArray env = qgetenv("TOVIRA_BIN_DIR");
    return env.isEmpty() ? QString::fromUtf8(TOVIRA_BIN_DIR) : QString::fromLocal8Bit(env);
}

bool ProgramFolder::isCopied(const QString &relativePath)
{
    // A lock file too (the registry's): a lock taken in one copy holds no
    // other.
    const QString suffix = QFileInfo(relativePath).suffix().toLower();
    return suffix == u"db" || suffix == u"cfg" || suffix == u"reg" || suffix == u"lock";
}

bool ProgramFolder::ownCopy(const QString &relative) const
{
    const QString to = file(relative);
    return QFile::remove(to) && QFile::copy(QDir(builtFolder()).filePath(relative), to);
}

const ProgramFolder &ProgramFolder::shared()
{
    static const ProgramFolder folder;
    return folder;
}

ProgramFolder::ProgramFolder()
{
    if (!m_dir.isValid())
        return;
    const QDir src(builtFolder());
    if (!src.exists())
        return;
    bool ok = true;
    QDirIterator it(src.path(), QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString rel = src.relativeFilePath(from);
        const QString to = m_dir.filePath(rel);
        QDir().mkpath(QFileInfo(to).path());
        const bool linked = !isCopied(rel)
            && ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
        ok = (linked || QFile::copy(from, to)) && ok;
    }
    m_valid = ok;
}
