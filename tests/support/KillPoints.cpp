#include "support/KillPoints.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

long seccomp(unsigned operation, unsigned flags, void *arguments)
{
    return ::syscall(__NR_seccomp, operation, flags, arguments);
}

// Every system call notified to the watcher; with noNamelessFiles, an open
// with O_TMPFILE fails first, with noRenameFlags a renameat2 with flags.
std::vector<sock_filter> filterOf(KillPointOptions options)
{
    std::vector<sock_filter> filter;
    if (options.noNamelessFiles) {
        constexpr std::uint32_t nameless = O_TMPFILE & ~O_DIRECTORY;
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 4));
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])));
        filter.push_back(BPF_STMT(BPF_ALU | BPF_AND | BPF_K, nameless));
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, nameless, 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP));
    }
    if (options.noRenameFlags) {
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 0, 3));
        // The flags, an unsigned int: the low half of the argument.
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[4])));
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 1, 0));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EINVAL));
    }
    if (options.refuseNewFiles) {
        constexpr std::uint32_t nameless = O_TMPFILE & ~O_DIRECTORY;
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 8));
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])));
        filter.push_back(BPF_STMT(BPF_ALU | BPF_AND | BPF_K, O_CREAT));
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 1, 0));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES));
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])));
        filter.push_back(BPF_STMT(BPF_ALU | BPF_AND | BPF_K, nameless));
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, nameless, 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
    return filter;
}

// body() runs in a child watched call by call; at the `call`-th, `atCall`
// runs, then the process is killed (`kill`) or the call is made.
ChildResult runWatched(const std::function<int()> &body, int call, const std::function<void()> &atCall, bool kill,
                       KillPointOptions options)
{
    return runInChild([&](int out) -> int {
        // Everything the watcher uses is made before the watch starts.
        seccomp_notif_sizes sizes{};
        if (seccomp(SECCOMP_GET_NOTIF_SIZES, 0, &sizes) != 0)
            ::_exit(2);
        std::vector<char> request(sizes.seccomp_notif), response(sizes.seccomp_notif_resp);
        std::vector<sock_filter> filter = filterOf(options);
        const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
        std::atomic<int> listener{-1};
        std::atomic<bool> running{false};
        // The watcher is made before the filter, which holds for the body's
        // thread alone; it is never joined: the process ends by _exit or the
        // kill while it waits. The filter waits till the watcher runs: a
        // thread's own start (the address sanitizer's too) takes the memory
        // allocator's locks, which the body may hold in a watched call.
        std::thread watcher([&] {
            running = true;
            int fd = -1;
            while ((fd = listener.load()) == -1)
                std::this_thread::yield();
            for (int n = 1;;) {
                auto *req = reinterpret_cast<seccomp_notif *>(request.data());
                std::memset(request.data(), 0, request.size());
                if (::ioctl(fd, SECCOMP_IOCTL_NOTIF_RECV, req) != 0) {
                    if (errno == EINTR)
                        continue;
                    return;
                }
                if (n++ == call) {
                    if (atCall)
                        atCall();
                    if (kill) {
                        // The call waits until the process is gone.
                        ::kill(::getpid(), SIGKILL);
                        for (;;)
                            ::pause();
                    }
                }
                auto *resp = reinterpret_cast<seccomp_notif_resp *>(response.data());
                std::memset(response.data(), 0, response.size());
                resp->id = req->id;
                resp->flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
                ::ioctl(fd, SECCOMP_IOCTL_NOTIF_SEND, resp);
            }
        });
        watcher.detach();
        while (!running.load())
            std::this_thread::yield();
        // The child never returns: the watcher uses what this frame holds.
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
            ::_exit(2);
        const int fd = int(seccomp(SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER,
                                   const_cast<sock_fprog *>(&program)));
        if (fd < 0)
            ::_exit(2);
        listener = fd;
        const int rc = body();
        ::close(out);
        std::fflush(nullptr);
        ::_exit(rc);
    });
}

} // namespace

ChildResult runKilledAtCall(const std::function<int()> &body, int call, const std::function<void()> &atKill,
                            KillPointOptions options)
{
    return runWatched(body, call, atKill, true, options);
}

ChildResult runPausedAtCall(const std::function<int()> &body, int call, const std::function<void()> &atPause,
                            KillPointOptions options)
{
    return runWatched(body, call, atPause, false, options);
}
