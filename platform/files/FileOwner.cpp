/*
 * Reads and gives ownership with stat and fchown, and names users from the account database.
 * bGiveOwner tries owner and group at once, then the group alone, and counts a refusal as done.
 */
#include "platform/files/FileOwner.h"

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<FileOwnership> ownershipOf(const char *path)
{
    struct stat st{};
    if (::stat(path, &st) != 0)
        return std::nullopt;
    return FileOwnership{st.st_uid, st.st_gid, mode_t(st.st_mode & 07777)};
}

bool bGiveOwner(int file, uid_t owner, gid_t group)
{
    struct stat made{};
    if (::fstat(file, &made) != 0)
        return false;
    if (made.st_uid == owner && made.st_gid == group)
        return true;
    // EPERM: not this process's to give; EINVAL: an owner this user
    // namespace cannot name.
    const auto mayNot = [] { return errno == EPERM || errno == EINVAL; };
    if (::fchown(file, owner, group) == 0)
        return true;
    if (!mayNot())
        return false;
    // After a refused full change, only the group is tried, unless it is right already. A refusal
    // of that too returns true; any other error returns false.
    if (made.st_gid == group || ::fchown(file, uid_t(-1), group) == 0)
        return true;
    return mayNot();
}

bool bGiveFolderOwner(int file, int folder)
{
    struct stat place{};
    if (::fstat(folder, &place) != 0)
        return false;
    return place.st_uid == ::geteuid() || bGiveOwner(file, place.st_uid, place.st_gid);
}

std::string szUserName(uid_t user)
{
    struct passwd entry{};
    struct passwd *found = nullptr;
    char buffer[4096];
    // A failed lookup, an unknown user or a buffer too small all fall back to the number.
    if (::getpwuid_r(user, &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return found->pw_name;
    return std::to_string(user);
}
