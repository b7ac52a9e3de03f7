#pragma once
// The built program started as a user starts it: a command typed in a shell
// ("tovira-abc/Tovira32", an absolute path, a link found on the PATH), from a
// working directory of the test's choice, with the driver of
// support/ProgramDriver.cpp loaded into it (LD_PRELOAD), which plays a
// script of user steps on its windows and tells what it sees. The program
// runs in a copy of the program folder (support/ProgramFolder.h), never in
// build/bin.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "support/TestUsers.h"

#include <functional>
#include <optional>

struct ProgramStart
{
    QString command;         // as typed in a shell
    QString workingDir;      // where the shell is
    QStringList steps;       // the driver's script (ProgramDriver.cpp)
    QStringList environment; // "NAME=value": set for the program, over the test's own
    // The user it runs as (support/TestUsers.h), where this process may
    // become it; where not, it does not run, ends with 127 and its standard
    // error starts with "cannot change user".
    std::optional<TestUser> as;
};

struct ProgramEnd
{
    bool finished = false;   // ended within the time allowed (else it was killed)
    bool exited = false;     // ended by returning or exit(), not by a signal
    int exitCode = -1;
    int signal = 0;
    QStringList told;        // the driver's lines, without "driver: "
    QByteArray errors;       // the program's standard error
};

// Runs the program until it ends (killed when the time is up). onTold(line)
// is called as each of the driver's lines arrives; after "held ..." the
// program waits in that message box, so what onTold does then (pulling the
// display away) meets it there.
ProgramEnd runProgram(const ProgramStart &start, const std::function<void(const QString &)> &onTold = {},
                      int timeoutMs = 60000);

