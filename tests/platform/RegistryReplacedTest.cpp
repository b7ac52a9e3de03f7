// The registry replaced or changed by a process that takes no turn (an
// editor, an older tool that replaces the file by a rename) while a
// registration writes it. The registration replaces only the very file it
// read, unchanged: whatever that process put at the name stays, and the
// registration says so and fails. A registration that succeeds loses no
// entry of any file.
#include "platform/component/Registry.h"
#include "platform/files/WholeFile.h"
#include "support/FolderFiles.h"
#include "support/KillPoints.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

using namespace component;

namespace {

// An entry of its own for each number.
RegistryEntry entryNumbered(uint n)
{
    const std::string number = std::to_string(n);
    return {Guid{n, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}}, "Class" + number, "/lib/class" + number + ".so"};
}

// A registry's text holding the entry of number n, as another program
// writes it.
QByteArray registryText(uint n)
{
    const RegistryEntry e = entryNumbered(n);
    return QByteArray::fromStdString(e.clsid.toString() + '\t' + e.name + '\t' + e.libraryPath + '\n');
}

// The class names the registry file at path holds.
QSet<QString> classesOf(const QString &path)
{
    QSet<QString> classes;
    for (const RegistryEntry &e : Registry(path.toStdString()).entries())
        classes.insert(QString::fromStdString(e.name));
    return classes;
}

// The class names of every file in the folder.
QSet<QString> classesIn(const QString &folder)
{
    QSet<QString> classes;
    for (const QString &name : entriesIn(folder))
        classes += classesOf(folder + u'/' + name);
    return classes;
}

class RegistryReplaced : public ::testing::Test
{
protected:
    void TearDown() override { vSetWholeFileTestHook({}); }
    QString in(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    const QString reg = dir.filePath(QStringLiteral("Components.reg"));
    const QString lock = reg + QStringLiteral(".lock");
    const QString other = dir.filePath(QStringLiteral("other.reg"));
};

// The file at `from` moved to `to`, over whatever stands there.
bool bMove(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool bExchange(const QString &a, const QString &b)
{
    return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                       RENAME_EXCHANGE)
        == 0;
}

// Exchanges two names again and again in a thread of its own while it is
// let run (resume); pause returns once the exchange under way has ended, and
// the names stay as they are until the next resume. It starts paused.
class NameExchanger
{
public:
    NameExchanger(const QString &a, const QString &b)
        : m_thread([this, a, b] { vRun(a, b); })
    {
    }
    ~NameExchanger()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    NameExchanger(const NameExchanger &) = delete;
    NameExchanger &operator=(const NameExchanger &) = delete;

    void resume()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_running = true;
        }
        m_changed.notify_all();
    }
    void pause()
    {
        std::unique_lock lock(m_mutex);
        m_running = false;
        m_changed.wait(lock, [this] { return !m_exchanging; });
    }
    int exchanges() const { return m_exchanges; }

private:
    void vRun(const QString &a, const QString &b)
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_exchanging = false;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_running || m_stop; });
            if (m_stop)
                return;
            m_exchanging = true;
            lock.unlock();
            if (bExchange(a, b))
                ++m_exchanges;
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_running = false;
    bool m_exchanging = false;
    bool m_stop = false;
    std::atomic<int> m_exchanges{0};
    std::thread m_thread; // last: it starts once the rest is made
};

} // namespace

// Another process acts on the registry's name at the last moment of a
// registration's write, its own checks all done, just before the new file
// takes the name: it moves a registry of its own there (over the one read,
// or where there was none), exchanges the name with another registry, or
// rewrites the registry in place. The registration fails saying so, the
// name holds what that process left there, byte for byte, and nothing of
// the registration's is left in the folder, not even the lock file it made.
TEST_F(RegistryReplaced, WhatAnotherProcessPutsAtTheNameMeanwhileIsKept)
{
    struct Case
    {
        const char *what;
        bool registryBefore;
        std::function<bool()> act;
    };
    const QString made = in(QStringLiteral("new.reg"));
    const auto moveIn = [&] { return bWriteBytes(made, registryText(2)) && bMove(made, reg); };
    const Case cases[] = {
        {"a registry moved over the one read", true, moveIn},
        {"a registry moved where there was none", false, moveIn},
        {"the name exchanged with another registry's", true,
         [&] { return bWriteBytes(other, registryText(2)) && bExchange(other, reg); }},
        {"the registry rewritten in place", true, [&] { return bWriteBytes(reg, registryText(2)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &name : entriesIn(dir.path()))
            ASSERT_TRUE(bRemoveEntry(in(name)));
        if (c.registryBefore) {
            ASSERT_TRUE(Registry(reg.toStdString()).add({entryNumbered(1)}));
        }
        const QByteArray read = readBytes(reg);
        bool acted = false;
        vSetWholeFileTestHook([&](WholeFileMoment moment) {
            if (moment == WholeFileMoment::TakingTheName && !acted)
                acted = c.act();
        });
        std::string error;
        EXPECT_FALSE(Registry(reg.toStdString()).add({entryNumbered(3)}, &error));
        vSetWholeFileTestHook({});
        ASSERT_TRUE(acted);
        EXPECT_NE(error.find("cannot write the registry file " + reg.toStdString()
                             + ": another process replaced or changed it during this registration"),
                  std::string::npos)
            << error;
        EXPECT_EQ(readBytes(reg), registryText(2));
        // The lock file stays where a registration before made it; the one
        // the refused registration made goes with it.
        QStringList names{QStringLiteral("Components.reg")};
        if (c.registryBefore)
            names << QStringLiteral("Components.reg.lock");
        if (QFile::exists(other)) {
            names << QStringLiteral("other.reg");
            EXPECT_EQ(readBytes(other), read) << "the registry read, moved aside by the other process";
        }
        names.sort();
        EXPECT_EQ(entriesIn(dir.path()), names);
    }
}

// Another thread exchanges the registry's name with another registry's
// again and again while registrations run, each adding a class of its
// own; every tenth runs while the names are left alone, so that some
// succeed whatever the timing. Each registration either fails or replaces
// the very file it read: after each one that succeeds (the names held
// still to look) the two registries' classes and those of every
// registration that succeeded so far are all in some file of the folder,
// and in the end any file but the two and the lock file is one a failed
// registration named.
TEST_F(RegistryReplaced, NamesExchangedInALoopLoseNoEntry)
{
    ASSERT_TRUE(bWriteBytes(reg, registryText(1)));
    ASSERT_TRUE(bWriteBytes(other, registryText(2)));
    NameExchanger exchanger(reg, other);
    QSet<QString> expected{QStringLiteral("Class1"), QStringLiteral("Class2")};
    QString messages;
    int succeeded = 0;
    int succeededWhileExchanged = 0;
    for (uint n = 100; n < 400; ++n) {
        const bool namesLeftAlone = n % 10 == 0;
        if (!namesLeftAlone)
            exchanger.resume();
        std::string error;
        const bool added = Registry(reg.toStdString()).add({entryNumbered(n)}, &error);
        exchanger.pause();
        if (!added) {
            EXPECT_FALSE(namesLeftAlone) << error;
            messages += QString::fromStdString(error) + u'\n';
            continue;
        }
        ++succeeded;
        succeededWhileExchanged += namesLeftAlone ? 0 : 1;
        expected.insert(QString::fromStdString(entryNumbered(n).name));
        const QSet<QString> found = classesIn(dir.path());
        for (const QString &name : expected)
            EXPECT_TRUE(found.contains(name)) << name.toStdString() << " was lost by the registration of Class" << n;
    }
    EXPECT_GE(succeeded, 30);
    ASSERT_GT(exchanger.exchanges(), 0);
    RecordProperty("succeededWhileExchanged", succeededWhileExchanged);

    const QStringList own{QStringLiteral("Components.reg"), QStringLiteral("Components.reg.lock"),
                          QStringLiteral("other.reg")};
    for (const QString &name : entriesIn(dir.path())) {
        EXPECT_TRUE(own.contains(name) || messages.contains(in(name) + QStringLiteral(" now")))
            << name.toStdString() << " left unnamed";
    }
}

// Where the file system cannot exchange two names nor rename only onto a
// free one (renameat2 with a flag fails with EINVAL), a registration
// renames its file over the name after its last look: a registration
// merges as before, and a registry moved onto the name before that look
// stops it.
TEST_F(RegistryReplaced, WhereNamesCannotBeExchangedTheLastLookStillHolds)
{
    ASSERT_TRUE(Registry(reg.toStdString()).add({entryNumbered(1)}));
    ASSERT_TRUE(bWriteBytes(other, registryText(3)));
    const ChildResult r = runKilledAtCall(
        [&] {
            if (!Registry(reg.toStdString()).add({entryNumbered(2)}) || classesIn(dir.path()).size() != 3)
                return 3;
            vSetWholeFileTestHook([&](WholeFileMoment moment) {
                if (moment == WholeFileMoment::Replacing)
                    bMove(other, reg);
            });
            return Registry(reg.toStdString()).add({entryNumbered(4)}) ? 4 : 0;
        },
        INT_MAX, {}, {.noRenameFlags = true});
    ASSERT_TRUE(r.finished);
    ASSERT_TRUE(r.exited);
    ASSERT_NE(r.exitCode, 2) << "the system refuses to watch the calls";
    EXPECT_EQ(r.exitCode, 0) << "3: the registration without the exchange failed, 4: the file moved in was replaced";
    EXPECT_EQ(readBytes(reg), registryText(3));
}

// A registration over a registry killed at each system call in turn: the
// name holds the registry read or the new one, whole, and the next
// registration leaves nothing else in the folder, also where the kill came
// between the exchange and the removal of the file read. `owner`, where
// given, owns the registry (its temporary files are that user's too, and
// so is the file read once the exchange has taken it out): the next
// registration removes them all the same.
namespace {
void vKilledAtEachCallLeavesNothingAfterTheNext(const QString &folder, const QString &reg,
                                                std::optional<uid_t> owner = std::nullopt)
{
    const QStringList names{QStringLiteral("Components.reg"), QStringLiteral("Components.reg.lock")};
    const QByteArray regName = QFile::encodeName(reg);
    for (int call = 1;; ++call) {
        ASSERT_LT(call, 2000) << "the registration never ends";
        SCOPED_TRACE("killed at its system call " + std::to_string(call));
        for (const QString &name : entriesIn(folder))
            ASSERT_TRUE(bRemoveEntry(folder + u'/' + name));
        ASSERT_TRUE(Registry(reg.toStdString()).add({entryNumbered(1)}));
        if (owner) {
            ASSERT_EQ(::chown(regName.constData(), *owner, *owner), 0);
        }
        const ChildResult r =
            runKilledAtCall([&] { return Registry(reg.toStdString()).add({entryNumbered(2)}) ? 0 : 1; }, call);
        ASSERT_TRUE(r.finished);
        const QSet<QString> left = classesOf(reg);
        EXPECT_TRUE(left == QSet<QString>{QStringLiteral("Class1")}
                    || left == (QSet<QString>{QStringLiteral("Class1"), QStringLiteral("Class2")}))
            << readBytes(reg).toStdString();
        if (r.exited) {
            ASSERT_EQ(r.exitCode, 0);
            EXPECT_EQ(entriesIn(folder), names);
            break;
        }
        ASSERT_EQ(r.signal, SIGKILL);
        ASSERT_TRUE(Registry(reg.toStdString()).add({entryNumbered(3)}));
        EXPECT_EQ(classesOf(reg), left + QSet<QString>{QStringLiteral("Class3")});
        EXPECT_EQ(entriesIn(folder), names);
        if (owner) {
            EXPECT_EQ(fileEntryAt(reg).owner, *owner);
        }
    }
}
} // namespace

TEST_F(RegistryReplaced, AKilledRegistrationLeavesNothingAfterTheNext)
{
    vKilledAtEachCallLeavesNothingAfterTheNext(dir.path(), reg);
}

// The same over a registry of another user's (nobody's), which root
// registers into.
TEST_F(RegistryReplaced, AKilledRegistrationIntoAnotherUsersRegistryLeavesNothingAfterTheNext)
{
    ASSERT_TRUE(bWriteBytes(reg, {}));
    if (::chown(QFile::encodeName(reg).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "cannot give a file to nobody here: " << std::strerror(errno);
    vKilledAtEachCallLeavesNothingAfterTheNext(dir.path(), reg, 65534);
}
