/*
 * Holds folders by O_PATH descriptors kept in a mutex-guarded list, one per device and inode, and
 * names their files through /proc/self/fd/<n>. path() and szPathNow read that link back for the
 * folder's current path, falling back to the given path.
 */
#include "platform/files/HeldFolder.h"

#include <QDir>
#include <QFile>

#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kDescriptors = QStringLiteral("/proc/self/fd/");

QString szThrough(int folder)
{
    return kDescriptors + QString::number(folder);
}

bool bSameObject(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The descriptors held, one per folder, for the rest of the run.
std::mutex g_heldMutex;
std::vector<int> g_held;

// What the link at `path` holds, or an empty text.
QString szLinkText(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    QByteArray text(4096, '\0');
    for (;;) {
        const ssize_t n = ::readlink(name.constData(), text.data(), size_t(text.size()));
        if (n < 0)
            return {};
        // readlink does not report truncation, so a result that fills the buffer is taken as cut
        // short and the buffer doubles: 4096, then 8192.
        if (n < text.size())
            return QFile::decodeName(text.left(n));
        text.resize(text.size() * 2);
    }
}

} // namespace

CHeldFolder::CHeldFolder(const QString &path)
    : m_given(path)
{
    const int folder = ::open(QFile::encodeName(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    // The folder must be reached through its descriptor's path (/proc is
    // there).
    struct stat opened{}, through{};
    // Comparing device and inode of the descriptor with what its /proc path leads to shows /proc
    // is there and points to this descriptor. Otherwise nothing is held and paths come from
    // m_given.
    if (::fstat(folder, &opened) != 0 || ::stat(QFile::encodeName(szThrough(folder)).constData(), &through) != 0
        || !bSameObject(opened, through)) {
        ::close(folder);
        return;
    }
    const std::lock_guard lock(g_heldMutex);
    for (const int held : g_held) {
        struct stat st{};
        if (::fstat(held, &st) == 0 && bSameObject(st, opened)) {
            ::close(folder);
            m_folder = held;
            return;
        }
    }
    g_held.push_back(folder);
    m_folder = folder;
}

QString CHeldFolder::path() const
{
    if (m_folder < 0)
        return m_given;
    const QString now = szLinkText(szThrough(m_folder));
    return now.isEmpty() ? m_given : now;
}

QString CHeldFolder::filePath(const QString &name) const
{
    const QString folder = m_folder < 0 ? m_given : szThrough(m_folder);
    return name.isEmpty() ? folder : QDir(folder).filePath(name);
}

QString szPathNow(const QString &path)
{
    if (!path.startsWith(kDescriptors))
        return path;
    // For /proc/self/fd/7/notes, the link /proc/self/fd/7 is read and /notes appended.
    qsizetype end = path.indexOf(u'/', kDescriptors.size());
    if (end < 0)
        end = path.size();
    const QString folder = szLinkText(path.left(end));
    return folder.isEmpty() ? path : folder + path.mid(end);
}
