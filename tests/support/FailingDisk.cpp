#include "support/FailingDisk.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/mount.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The attribute of the mount's root that sets the fault (FailingDiskServer.cpp).
constexpr char kFaultAttribute[] = "user.failing_disk.reads";
constexpr long kFuseMagic = 0x65735546;
constexpr int kMountWaitMs = 10000;
constexpr int kStopWaitMs = 5000;

QString errnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The mount point is a FUSE mount its server answers for.
bool bServed(const QString &path)
{
    struct statfs fs{};
    return ::statfs(QFile::encodeName(path).constData(), &fs) == 0 && fs.f_type == kFuseMagic;
}

// A FUSE mount is still there, answered or left behind by a server gone.
bool bStillMounted(const QString &path)
{
    struct statfs fs{};
    if (::statfs(QFile::encodeName(path).constData(), &fs) != 0)
        return errno == ENOTCONN;
    return fs.f_type == kFuseMagic;
}

void vFinish(QProcess &process)
{
    if (!process.waitForFinished(kStopWaitMs)) {
        process.kill();
        process.waitForFinished(kStopWaitMs);
    }
}

} // namespace

FailingDisk::FailingDisk(const QString &sourceFolder)
{
    const QString server = QStringLiteral(TOVIRA_FAILING_DISK_SERVER);
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        m_error = QStringLiteral("/dev/fuse: ") + errnoText();
        return;
    }
    if (!QFileInfo(server).isExecutable()) {
        m_error = QStringLiteral("the server %1 is missing").arg(server);
        return;
    }
    if (!m_dir.isValid() || !QDir(m_dir.path()).mkdir(QStringLiteral("mount"))) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    const QString log = m_dir.filePath(QStringLiteral("server.log"));
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.setStandardErrorFile(log);
    m_server.start(server, {sourceFolder, path()});
    if (!m_server.waitForStarted(kStopWaitMs)) {
        m_error = QStringLiteral("the server did not start: ") + m_server.errorString();
        return;
    }
    const QDeadlineTimer deadline(kMountWaitMs);
    while (!bServed(path())) {
        // Waiting for its end is the pause between two looks.
        if (m_server.waitForFinished(20)) {
            QFile messages(log);
            messages.open(QIODevice::ReadOnly);
            m_error = QString::fromLocal8Bit(messages.readAll()).trimmed();
            if (m_error.isEmpty())
                m_error = QStringLiteral("the server ended with %1").arg(m_server.exitCode());
            return;
        }
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("the mount did not answer within %1 ms").arg(kMountWaitMs);
            return;
        }
    }
    m_mounted = true;
}

FailingDisk::~FailingDisk()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate(); // the server leaves its loop and unmounts
        vFinish(m_server);
    }
    // A server killed, or one that mounted after the wait gave up, leaves
    // its mount behind: detached here, by root or through fusermount3.
    const QByteArray mountPoint = QFile::encodeName(path());
    if (bStillMounted(path()) && ::umount2(mountPoint.constData(), MNT_DETACH) != 0) {
        QProcess fusermount;
        fusermount.start(QStringLiteral("fusermount3"), {QStringLiteral("-u"), QStringLiteral("-z"), path()});
        vFinish(fusermount);
    }
    // Removing the temporary folder through a mount would remove the
    // source folder's files.
    if (bStillMounted(path()))
        m_dir.setAutoRemove(false);
}

QString FailingDisk::path() const
{
    return m_dir.isValid() ? m_dir.filePath(QStringLiteral("mount")) : QString();
}

bool FailingDisk::bFailReads(const QString &name, qint64 offset)
{
    return bSetFault(QByteArray::number(offset) + ' ' + QFile::encodeName(name));
}

bool FailingDisk::bStopFailing() { return bSetFault({}); }

bool FailingDisk::bSetFault(const QByteArray &fault)
{
    if (!m_mounted) {
        m_error = QStringLiteral("not mounted");
        return false;
    }
    if (::setxattr(QFile::encodeName(path()).constData(), kFaultAttribute, fault.constData(), size_t(fault.size()), 0)
        == 0)
        return true;
    m_error = QStringLiteral("the fault \"%1\" was refused: %2").arg(QString::fromLocal8Bit(fault), errnoText());
    return false;
}
