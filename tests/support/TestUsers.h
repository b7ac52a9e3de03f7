#pragma once
// Users a test process becomes, in a child of its own, to run what a user
// runs (the registration tool, the program) as each of several users of one
// machine: nobody, and two members of a group that shares a folder. They
// need no account: the system knows a user by number. Only a process that
// may change users (root) becomes them; elsewhere the test skips.

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

struct TestUser
{
    uid_t uid = 0;
    gid_t gid = 0;                   // the user's own group
    std::vector<gid_t> groups;       // the groups it is a member of besides
    mode_t umask = 022;
};

inline const TestUser kNobody{65534, 65534, {}, 022};
// A group that shares a folder, and two of its members, each with a group
// of their own and the umask of such a set-up, which lets the group write
// what they make.
constexpr gid_t kSharingGroup = 64990;
inline const TestUser kMemberA{64991, 64991, {kSharingGroup}, 002};
inline const TestUser kMemberB{64992, 64992, {kSharingGroup}, 002};
// Root as such a group's administrator runs it: a member of the group too.
inline const TestUser kRoot{0, 0, {kSharingGroup}, 002};

// Becomes the user in this process (meant for a child about to run a
// program); false with errno where this process may not.
inline bool bBecome(const TestUser &user)
{
    ::umask(user.umask);
    return ::setgroups(user.groups.size(), user.groups.data()) == 0 && ::setresgid(user.gid, user.gid, user.gid) == 0
        && ::setresuid(user.uid, user.uid, user.uid) == 0;
}
