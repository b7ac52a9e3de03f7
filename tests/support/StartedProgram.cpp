#include "support/StartedProgram.h"

#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// The test's environment with the start's variables over it, and the
// driver loaded. In a sanitized build the driver comes before the
// sanitizer's runtime among the libraries, which the runtime would refuse,
// and the leaks at the program's end are not what these starts look at
// (the build runs its own tools so too).
std::vector<std::string> environmentOf(const ProgramStart &start)
{
    std::map<std::string, std::string> vars;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        const size_t eq = entry.find('=');
        if (eq != std::string::npos)
            vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    vars["LD_PRELOAD"] = TOVIRA_PROGRAM_DRIVER;
    vars["TOVIRA_DRIVER_STEPS"] = start.steps.join(QLatin1Char('\n')).toStdString();
    std::string &asan = vars["ASAN_OPTIONS"];
    asan += (asan.empty() ? "" : ":") + std::string("verify_asan_link_order=0:detect_leaks=0");
    for (const QString &v : start.environment) {
        const std::string entry = v.toStdString();
        const size_t eq = entry.find('=');
        vars[entry.substr(0, eq)] = eq == std::string::npos ? std::string() : entry.substr(eq + 1);
    }
    std::vector<std::string> out;
    for (const auto &[name, value] : vars)
        out.push_back(name + '=' + value);
    return out;
}

// Reads what a pipe holds now; false at its end.
bool bReadInto(int fd, QByteArray &into)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && errno == EAGAIN;
    }
}

} // namespace

ProgramEnd runProgram(const ProgramStart &start, const std::function<void(const QString &)> &onTold, int timeoutMs)
{
    ProgramEnd end;
    // Everything the child needs is made before the fork: the test
    // executable may run threads of its own.
    const std::vector<std::string> env = environmentOf(start);
    std::vector<char *> envp;
    for (const std::string &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    // The shell finds the command as a user's shell does (the PATH, a
    // relative path) and hands it on as it was typed.
    const QByteArray dir = QFile::encodeName(start.workingDir);
    const QByteArray command = QFile::encodeName(start.command);
    const char *argv[] = {"sh", "-c", "exec \"$0\"", command.constData(), nullptr};

    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return end;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return end;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::dup2(out[1], 1) < 0 || ::dup2(err[1], 2) < 0)
            ::_exit(127);
        if (start.as && !bBecome(*start.as)) {
            static constexpr char kCannot[] = "cannot change user here\n";
            [[maybe_unused]] const ssize_t n = ::write(2, kCannot, sizeof kCannot - 1);
            ::_exit(127);
        }
        if (::chdir(dir.constData()) != 0)
            ::_exit(127);
        ::execve("/bin/sh", const_cast<char *const *>(argv), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    if (pid < 0) {
        ::close(out[0]);
        ::close(err[0]);
        return end;
    }
    // The program's end is told by a descriptor of its own: its pipes may
    // stay open in a process it started.
    const int exitFd = int(::syscall(SYS_pidfd_open, pid, 0));
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    ::fcntl(err[0], F_SETFL, O_NONBLOCK);

    QByteArray pending;
    const auto takeLines = [&] {
        for (qsizetype nl; (nl = pending.indexOf('\n')) >= 0; pending.remove(0, nl + 1)) {
            const QString line = QString::fromUtf8(pending.left(nl));
            if (!line.startsWith(QLatin1String("driver: ")))
                continue;
            end.told << line.mid(8);
            if (onTold)
                onTold(end.told.last());
        }
    };
    const QDeadlineTimer deadline(timeoutMs);
    bool outOpen = true, errOpen = true, ended = false;
    while (!ended && !deadline.hasExpired()) {
        // A pipe at its end is left out (poll would tell its end again and again).
        pollfd p[] = {{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}, {exitFd, POLLIN, 0}};
        const int ready = ::poll(p, 3, int(qMax<qint64>(1, deadline.remainingTime())));
        if (ready < 0 && errno != EINTR)
            break;
        outOpen = outOpen && bReadInto(out[0], pending);
        errOpen = errOpen && bReadInto(err[0], end.errors);
        takeLines();
        ended = exitFd < 0 ? !outOpen : (p[2].revents & POLLIN) != 0;
    }
    int status = 0;
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    } else {
        ::waitpid(pid, &status, 0);
        // What it wrote before it ended.
        bReadInto(out[0], pending);
        bReadInto(err[0], end.errors);
        takeLines();
        end.finished = true;
        end.exited = WIFEXITED(status);
        end.exitCode = end.exited ? WEXITSTATUS(status) : -1;
        end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    if (exitFd >= 0)
        ::close(exitFd);
    ::close(out[0]);
    ::close(err[0]);
    return end;
}
