#pragma once
// A small file system of its own (a tmpfs of a few kilobytes) mounted on a
// temporary folder, so a test can make writes fail for real with "no space
// left on device". Mounting needs root; where it is refused the object is
// not valid and the test skips. It is unmounted when the object goes away.

#include <QString>
#include <QTemporaryDir>

class SmallFilesystem
{
public:
    explicit SmallFilesystem(int kilobytes);
    ~SmallFilesystem();
    SmallFilesystem(const SmallFilesystem &) = delete;
    SmallFilesystem &operator=(const SmallFilesystem &) = delete;

    bool isValid() const { return m_mounted; }
    // Why the mount was refused.
    QString errorText() const { return m_error; }
    QString path() const { return m_dir.path(); }

    // Fills the file system with one file (fillerPath()), then gives back
    // `leaveBytes` of it, so that about that much room is left; false when
    // the file cannot be made or cut. Removing the file gives the room back.
    bool bFillLeaving(qint64 leaveBytes) const;
    QString fillerPath() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_error;
};
