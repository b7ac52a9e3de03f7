#pragma once
// A registration's turn at the registry file: an exclusive lock (flock) of
// the lock file beside it, "<registry>.lock", held from the registration's
// read of the registry to the end of its write, so that no other
// registration, in this process or another, reads the registry meanwhile
// and writes back what it read without this one's entries. The program's
// reader takes no turn: it reads either file, the exchange is atomic.
//
// Only those who may write the registry may hold its turn: the lock file is
// opened for reading and writing or not at all, and it opens only to them
// (matchRegistry). A user who may only read the registry cannot open it,
// so cannot hold up a registration.
//
// The lock file is made when missing (for its maker alone, or for the
// folder's owner in a folder of another user's) and never removed (a lock
// file removed while another process waits on it would give two turns at
// once). What stands at its name must be a regular file with no other
// name: a link is never followed, a FIFO or a device never opened to wait
// on, and anything but a regular file, or a hard link to a file elsewhere,
// is refused, naming the file to delete once no registration runs. A lock
// file of another user's with one name (members of a group take turns at
// a registry they share, each registry written becoming its writer's) gives
// the turn as it stands: only the registration's own lock file has its
// owner and rights changed, one it made or one of the registry's owner. A
// turn is waited for a bounded time, never for good; one not given names
// the process that holds the lock, where the system tells it.

#include "platform/files/Descriptor.h"

#include <chrono>
#include <string>

namespace component {

class RegistryTurn
{
public:
    // How long a registration waits for another one to end.
    static constexpr std::chrono::milliseconds kWait{10000};

    explicit RegistryTurn(const std::string &registryPath);
    RegistryTurn(const RegistryTurn &) = delete;
    RegistryTurn &operator=(const RegistryTurn &) = delete;

    bool taken() const { return m_lock.isOpen(); }
    // Why the turn was not taken, naming the lock file.
    const std::string &error() const { return m_error; }

    // Gives the lock file the registry's owner and group, and reading and
    // writing to each of owner, group and others that may write the
    // registry, nothing to the rest (a registry of mode 0644 gives 0600,
    // one of 0664 gives 0660). Done as the lock file is opened, before the
    // wait for the turn (so an older tool's lock, open to every reader, is
    // closed to them at once), and again once the registry is written (a
    // registry this turn made); where this process may not change the lock
    // file (another user's), it stays as it is. Only the registration's own
    // lock file changes (see above); one given another name since the open
    // is left as it is.
    void matchRegistry() const;

private:
    std::string m_registryPath;
    Descriptor m_lock;
    bool m_made = false; // the lock file was made by this turn
    std::string m_error;
};

// The lock file of the registry at registryPath.
std::string registryLockPath(const std::string &registryPath);

} // namespace component
