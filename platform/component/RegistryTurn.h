#pragma once
// A registration's turn at the registry file: an exclusive lock (flock) of
// the lock file beside it, "<registry>.lock", held from the registration's
// read of the registry to the end of its write, so that no other
// registration, in this process or another, reads the registry meanwhile
// and writes back what it read without this one's entries. The program's
// reader takes no turn: it reads either file, the exchange is atomic.
//
// Only those who may write the registry may hold its turn. A user who may
// not write an existing registry is refused before its lock file is looked
// at, and makes none. A lock file opens for reading and writing only to
// those who may write the registry (vKeep), so a user who may only
// read the registry cannot hold up a registration. A user who may write the
// registry but not the lock file (another user's, open to its readers)
// takes the turn through a descriptor open for reading, which locks as
// well; one who may not open it at all is refused, the refusal naming its
// owner and the file to delete once no registration runs.
//
// A missing lock file comes into being as it is to stay: made without a
// name, given the registry's owner and group (beside no registry, the
// folder's in a folder of another user's) and the registry's rights (see
// vKeep; beside no registry, those a registry made now would
// have), held, then given its name while it is free (platform/files/
// NewFile.h), so that a registration killed at any step leaves no lock
// file or one the registry's owner can open. A registration that is
// refused removes the lock file it made (one that stays would be its
// maker's, perhaps closed to the registry's owner): a registration that
// was waiting on it finds its name gone once it has its turn, and begins
// again with the lock file at the name. A lock file that another
// registration made and kept is never removed. What stands at its name
// must be a regular file with no other name: a link is never followed, a
// FIFO or a device never opened to wait on, and anything but a regular
// file, or a hard link to a file elsewhere, is refused, naming the file to
// delete once no registration runs. A lock file of another user's with one
// name (members of a group take turns at a registry they share, each
// registry written becoming its writer's) gives the turn as it stands: only
// the registration's own lock file has its owner and rights changed, one it
// made or one of the registry's owner. A turn is waited for a bounded time,
// never for good; one not given names the process that holds the lock,
// where the system tells it.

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
    // A lock file this turn made and the registration did not keep goes
    // (see vKeep).
    ~RegistryTurn();
    RegistryTurn(const RegistryTurn &) = delete;
    RegistryTurn &operator=(const RegistryTurn &) = delete;

    bool taken() const { return m_lock.isOpen(); }
    // Why the turn was not taken, naming the lock file.
    const std::string &error() const { return m_error; }

    // The registration has written the registry: the lock file stays, and
    // where it is the registration's own (see above) it takes the
    // registry's owner and group, and reading and writing for each of
    // owner, group and others that may write the registry, nothing for the
    // rest (a registry of mode 0644 gives 0600, one of 0664 gives 0660), as
    // it did when it was opened (before the wait for the turn, so that an
    // older tool's lock, open to every reader, is closed to them at once);
    // where this process may not change it (another user's), it stays as
    // it is.
    void vKeep();

private:
    std::string m_lockName;     // in the registry's folder
    std::string m_registryName; // the same
    Descriptor m_folder;        // the registry's folder
    Descriptor m_lock;
    bool m_made = false; // the lock file was made by this turn
    bool m_kept = false; // ... and stays
    std::string m_error;
};

// The lock file of the registry at registryPath.
std::string registryLockPath(const std::string &registryPath);

} // namespace component
