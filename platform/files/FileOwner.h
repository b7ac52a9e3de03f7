#pragma once
// Whose a file that a program writes is. A file replaced stays its owner's,
// a file made in a folder of another user's becomes the folder's owner's,
// a file written like another (a backup) becomes that one's owner's: each
// as a write in place, or the folder's owner writing, would have left it,
// so that one user's run never leaves a file that stops another user who
// may write there. Each is given where this process may give it: root
// gives owner and group, another user at most a group of its own; what it
// may not give is no failure, and the file stays the writer's.

#include <optional>
#include <string>

#include <sys/types.h>

// The owner, group and rights a file is to take.
struct FileOwnership
{
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0; // the permission bits (07777)
};

// The owner, group and rights of the file that `path` leads to (the one a
// read of the path reads, links followed), or nothing when it cannot be
// looked at.
std::optional<FileOwnership> ownershipOf(const char *path);

// Gives the file open as `file` the owner and group given, each where this
// process may. False with errno only for a failure other than a refusal.
bool bGiveOwner(int file, uid_t owner, gid_t group);

// A file just made in the folder open as `folder`: in a folder of another
// user's it takes the folder's owner and group (bGiveOwner); in the
// writer's own folder it stays as made.
bool bGiveFolderOwner(int file, int folder);

// A user as a message names it: the account's name, else the number.
std::string szUserName(uid_t user);
