#pragma once
// Only one instance of the program runs: the first holds a lock file in the
// program folder for as long as it runs; a second one finds it taken. A lock
// left behind by an instance that died on this machine is taken over; one
// that names another machine is never taken over (that instance may still
// run there), and the holder it names is told. A machine is known by its
// host name and its machine identifier: a lock with this host name but
// another identifier (a folder restored from another machine, a cloned
// virtual machine or container) belongs to another machine.

#include <QLockFile>
#include <QString>

#include <memory>

class CInstanceLock
{
public:
    // What the last tryLock found.
    enum class State {
        Free,          // not tried yet, or released
        Held,          // this instance holds the lock
        Running,       // an instance that runs on this machine holds it
        OtherHost,     // the lock names another machine (host or identifier)
        Unreadable,    // something stands at the name that does not say who holds it:
                       // a file of no lock's form, or no regular file of a lock's size
                       // (a FIFO, a device, a link, a folder), never waited for
        CannotCreate,  // the lock file cannot be made (folder not writable, ...)
        DiskFull,      // the lock file cannot be made: no room is left for it on the disk
    };

    // The lock file "<name>.lock" in the given folder (by default the
    // program folder and name, by the path that follows the folder: the
    // lock a renamed program folder holds is released there, and a lock
    // at its old path is never touched).
    CInstanceLock();
    CInstanceLock(const QString &folder, const QString &name);

    // True when this instance now holds the lock (or held it already).
    bool tryLock();
    bool isLocked() const { return m_locked; }
    void unlock();
    // The lock file and its folder, by the paths that name them now.
    QString fileName() const;
    QString folder() const;

    State state() const { return m_state; }
    // The holder the lock file names (Running, OtherHost).
    qint64 holderPid() const { return m_holderPid; }
    QString holderHost() const { return m_holderHost; }
    // The machine identifier the lock file names; empty when it names none.
    QString holderMachineId() const { return m_holderMachineId; }

private:
    void readHolder();

    QString m_fileName;
    std::unique_ptr<QLockFile> m_lock;
    bool m_locked = false;
    State m_state = State::Free;
    qint64 m_holderPid = 0;
    QString m_holderHost;
    QString m_holderMachineId;
};
