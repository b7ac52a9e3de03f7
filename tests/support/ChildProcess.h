#pragma once
// Runs part of a test in a child process (fork), for what may end a process
// (an exit, an abort, an exception nobody catches, a file-size limit)
// without ending the test executable. The child gets the write end of a
// pipe to report to the parent; it ends with the body's answer as its exit
// code. The test executable is single-threaded, so the child can go on
// using Qt and the program's code.

#include <QByteArray>

#include <functional>

struct ChildResult
{
    bool finished = false; // ended within the time allowed (else it was killed)
    bool exited = false;   // ended by returning or exit(), not by a signal
    int exitCode = -1;
    int signal = 0;
    QByteArray output;     // what the child wrote to its pipe
};

// body(fd) runs in the child; fd is the write end of the pipe.
ChildResult runInChild(const std::function<int(int fd)> &body, int timeoutMs = 30000);

// Writes all the bytes to a file descriptor (in the child).
void vWriteAll(int fd, const QByteArray &bytes);
