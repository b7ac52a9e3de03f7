/*
 * Mounts a size-limited tmpfs on a temporary folder, keeping the error text when the mount is
 * refused. Detaches it on destruction, and can fill it so that a chosen amount of room is left.
 */
#include "support/SmallFilesystem.h"

#include <QFile>

#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

SmallFilesystem::SmallFilesystem(int kilobytes)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + 'k';
    if (::mount("tmpfs", m_dir.path().toLocal8Bit().constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData())
        != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_mounted = true;
}

SmallFilesystem::~SmallFilesystem()
{
    if (m_mounted)
        ::umount2(m_dir.path().toLocal8Bit().constData(), MNT_DETACH);
}

QString SmallFilesystem::fillerPath() const
{
    return m_dir.filePath(QStringLiteral("filler"));
}

bool SmallFilesystem::bFillLeaving(qint64 leaveBytes) const
{
    QFile fill(fillerPath());
    if (!fill.open(QIODevice::WriteOnly))
        return false;
    // Writes 4 KiB blocks until a write or flush falls short, which happens when the file system
    // is full.
    while (fill.write(QByteArray(4096, 'f')) == 4096 && fill.flush()) {
    }
    fill.close();
    // Cutting the file by leaveBytes frees that much room; a file smaller than that is emptied.
    return fill.resize(std::max<qint64>(0, fill.size() - leaveBytes));
}
