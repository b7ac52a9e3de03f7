/*
 * Runs a body in a forked child that reports through a pipe, and the parent reads its output until
 * the child closes the pipe or the deadline passes. That one deadline also bounds the wait for the
 * child's end: a child still running is killed and reported unfinished.
 */
#include "support/ChildProcess.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

void vWriteAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A short write moves done forward and the loop sends the rest; an interrupted write
        // retries, and any other failure gives up silently.
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

ChildResult runInChild(const std::function<int(int fd)> &body, int timeoutMs)
{
    ChildResult result;
    int fds[2];
    if (::pipe(fds) != 0)
        return result;
    // What the parent's streams hold would be written twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return result;
    }
    if (pid == 0) {
        ::close(fds[0]);
        const int rc = body(fds[1]);
        ::close(fds[1]);
        std::fflush(nullptr);
        ::_exit(rc);
    }
    ::close(fds[1]);
    QDeadlineTimer deadline(timeoutMs);
    char buffer[4096];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        // The remaining time shrinks with each read, so steady output cannot stretch the wait; at
        // zero, poll returns at once.
        const int ready = ::poll(&p, 1, int(qMax<qint64>(0, deadline.remainingTime())));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break; // the time is up
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // the child closed its end
        result.output.append(buffer, n);
    }
    ::close(fds[0]);
    int status = 0;
    pid_t done = 0;
    // Polls every 10 ms instead of blocking, so a child that closed its pipe but keeps running is
    // still held to the deadline.
    while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 && !deadline.hasExpired())
        ::usleep(10000);
    if (done == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return result;
    }
    result.finished = true;
    result.exited = WIFEXITED(status);
    result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}
