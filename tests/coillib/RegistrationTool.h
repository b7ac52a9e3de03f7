#pragma once
// The registration tool (tovira_regsvr) run by the tests as a user runs it:
// a process of its own, with TOVIRA_REGISTRY naming the registry (unset when
// empty), what it writes to its standard output and error going to one
// descriptor.

#include "support/ChildProcess.h"
#include "support/TestUsers.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <linux/capability.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct ToolRun
{
    std::vector<std::string> arguments; // "-u" and the libraries
    std::string registry;               // TOVIRA_REGISTRY, unset when empty
    // Without the powers that let root read and write past a file's
    // permissions, also across the exec (a test may run as root).
    bool withoutFileOverride = false;
    // As another user (support/TestUsers.h), where this process may become
    // it; where not, the tool does not run and the output starts with
    // "cannot change user".
    std::optional<TestUser> as;
};

// In a child: the tool in place of the process.
[[noreturn]] inline void vExecRegistrationTool(const ToolRun &run, int out)
{
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    if (run.registry.empty())
        ::unsetenv("TOVIRA_REGISTRY");
    else
        ::setenv("TOVIRA_REGISTRY", run.registry.c_str(), 1);
    if (run.as && !bBecome(*run.as)) {
        std::fprintf(stderr, "cannot change user to uid %u here: %s\n", unsigned(run.as->uid), std::strerror(errno));
        ::_exit(127);
    }
    if (run.withoutFileOverride) {
        // Out of the bounding set, root's powers do not come back with the
        // exec; a user without root has none to drop.
        ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
        ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    }
    std::vector<char *> argv{const_cast<char *>(TOVIRA_REGSVR)};
    for (const std::string &a : run.arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(TOVIRA_REGSVR, argv.data());
    ::_exit(127);
}

// The tool run to its end, 60 s at most.
inline ChildResult runRegistrationTool(const ToolRun &run)
{
    return runInChild([&](int out) -> int { vExecRegistrationTool(run, out); }, 60000);
}

// The tool on one library (registering it), TOVIRA_REGISTRY naming
// registryFile (unset when empty).
inline ChildResult runRegistrationTool(const std::string &library, const std::string &registryFile = {})
{
    return runRegistrationTool(ToolRun{{library}, registryFile});
}

// The tool started as a child of this process, not waited for; its output
// goes to `out`.
inline pid_t startRegistrationTool(const ToolRun &run, int out)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0)
        vExecRegistrationTool(run, out);
    return pid;
}

// The exit code of the child `pid` once it has ended, waited for `wait` at
// most; -1 while it still runs (or when it ended by a signal).
inline int iExitCodeWithin(pid_t pid, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0 || std::chrono::steady_clock::now() >= deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
