#pragma once
// Kills a child process at one chosen system call: the body runs in a child
// (runInChild) where each of its system calls, from the first, waits for a
// watcher thread of the child's own, which lets it through, or, at the call
// chosen, runs `atKill` and kills the process (SIGKILL) before the call is
// made, as a kill at that very moment would; or pauses it there. A test walks every kill point
// of an operation by counting the calls up until a run ends unkilled. It
// uses the kernel's notification of system calls (seccomp), which needs no
// privilege.

#include "support/ChildProcess.h"

#include <functional>

struct KillPointOptions
{
    // The file system makes no file without a name (an open with O_TMPFILE
    // fails with EOPNOTSUPP), as a network share.
    bool noNamelessFiles = false;
    // The file system renames without flags (renameat2 with a flag, as
    // RENAME_EXCHANGE or RENAME_NOREPLACE, fails with EINVAL), as some
    // network shares.
    bool noRenameFlags = false;
    // The system refuses every new file (an open with O_CREAT or O_TMPFILE
    // fails with EACCES), although the folder's rights let the user make
    // them, as a security module or a server's own rules may.
    bool refuseNewFiles = false;
};

// body() runs in a child killed as it makes its `call`-th system call (1 the
// first). atKill runs just before the kill, on the watcher thread while the
// body's thread waits in its call: it may only make system calls (the body
// may hold a lock of the memory allocator). The result is a kill (SIGKILL),
// or the body's exit code when it made fewer calls; exit code 2 when the
// system refuses the watch.
ChildResult runKilledAtCall(const std::function<int()> &body, int call, const std::function<void()> &atKill = {},
                            KillPointOptions options = {});

// body() runs in a child whose `call`-th system call (1 the first) waits
// while atPause runs, on the watcher thread as atKill does, and is made
// then: a start slowed at that very step, while something else happens.
// The result is the body's exit code, whether or not it made that many
// calls (exit code 2 when the system refuses the watch).
ChildResult runPausedAtCall(const std::function<int()> &body, int call, const std::function<void()> &atPause,
                            KillPointOptions options = {});
