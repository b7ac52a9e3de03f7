#pragma once
// Only one instance of the program runs in a program folder: the first
// holds a lock file there for as long as it runs, a second one finds it
// held. The lock file names its holder (process, program, host, machine
// identifier and boot, one a line) and is held by an exclusive lock of its
// open file (flock), which the system lets go however the process ends: a
// signal, a kill, a crash. So a lock file that no process holds is left by
// an instance that has ended; on this machine it is taken over, also where
// another user's run left it and this user may not write it but may replace
// it in the folder: a new lock file, whole and held, takes the name of the
// one read, which is removed only while it is still the file read and held
// by this start, so that two starts never both take it. A lock file that
// names another machine is never taken over (that instance may still run
// there), and the holder it names is told. A machine is known by its host
// name and its machine identifier: a lock with this host name but another
// identifier (a folder restored from another machine, a cloned virtual
// machine or container) belongs to another machine. A lock file made in a
// folder of another user's is that user's, readable by all (the lock says
// who holds it to every user of the folder). A start reports only what it
// found for certain: what another start may still change (the name taken or
// freed meanwhile, a take-over under way) is looked at again, however long
// a look takes. A user who may not make files in the folder is told that
// first, whatever lock stands there.

#include "platform/files/Descriptor.h"

#include <QString>

#include <functional>
#include <optional>

#include <sys/types.h>

class NewFile;

class CInstanceLock
{
public:
    // What the last tryLock found.
    enum class State {
        Free,          // not tried yet, or released
        Held,          // this instance holds the lock
        Running,       // an instance of this user that runs on this machine holds it
        OtherUser,     // an instance of another user holds it (one whose user the system
                       // does not tell: that this user may not signal): holderPid, holderUser
        OtherHost,     // the lock names another machine (host or identifier)
        Abandoned,     // the instance that made it has ended, but this user, who may make
                       // files in its folder, may not replace it there (a folder with the
                       // sticky bit): holderUser is its owner
        Unreadable,    // something stands at the name that does not say who holds it:
                       // a file of no lock's form, one this user may not read, or no
                       // regular file of a lock's size (a FIFO, a device, a link, a
                       // folder), never waited for
        CannotCreate,  // the lock file cannot be made (folder not writable, ...)
        DiskFull,      // the lock file cannot be made: no room is left for it on the disk
        Changing,      // the lock file changed at every look, as many as are made: other
                       // starts keep making it or taking it over, or one stalls doing so
    };

    // The lock file "<name>.lock" in the given folder (by default the
    // program folder and name, by the path that follows the folder: the
    // lock a renamed program folder holds is released there, and a lock
    // at its old path is never touched).
    CInstanceLock();
    CInstanceLock(const QString &folder, const QString &name);
    ~CInstanceLock();
    CInstanceLock(const CInstanceLock &) = delete;
    CInstanceLock &operator=(const CInstanceLock &) = delete;

    // True when this instance now holds the lock (or held it already).
    bool tryLock();
    bool isLocked() const { return m_file.isOpen(); }
    void unlock();
    // The lock file and its folder, by the paths that name them now.
    QString fileName() const;
    QString folder() const;

    State state() const { return m_state; }
    // The holder the lock file names (Running, OtherUser, OtherHost).
    qint64 holderPid() const { return m_holderPid; }
    QString holderHost() const { return m_holderHost; }
    // The machine identifier the lock file names; empty when it names none.
    QString holderMachineId() const { return m_holderMachineId; }
    // OtherUser: the user the holding process runs as, empty where the
    // system does not tell; Abandoned: the owner of the lock file.
    QString holderUser() const { return m_holderUser; }

private:
    // Looks at the name until what it shows is final, or the looks run out.
    void vLook();
    // One look at the name: true once the state is final, false when the
    // name should be looked at again (it changed meanwhile, or another
    // start is taking it over or writing it).
    bool bLookAtTheName(int folder);
    bool bMakeLock(int folder);
    bool bTakeOver(int folder, int read);
    // Gives this instance's lock file, ready, the name while it is free.
    bool bTakeName(NewFile &mine);
    // Makes this instance's lock file, whole and held, ready to take the
    // name: 0, or the error that stopped it.
    int iPrepare(int folder, NewFile &mine);
    State failureOf(int error) const;
    void vForgetHolder();

    QString m_fileName;
    QByteArray m_name; // the lock file's name in its folder
    Descriptor m_folder;
    Descriptor m_file;
    State m_state = State::Free;
    qint64 m_holderPid = 0;
    QString m_holderHost;
    QString m_holderMachineId;
    QString m_holderUser;
};

// For tests: tells the user a process runs as in place of the system
// (std::nullopt: the system does not tell, as where /proc is not mounted).
// Empty by default.
void vSetProcessUserTestHook(std::function<std::optional<uid_t>(qint64 pid)> hook);
