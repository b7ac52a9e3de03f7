// The coil library as a component: registered by the build, created by
// class identifier through the registry file, used through its interfaces.
#include "coillib/interface/BrumoH2OS.h"
#include "platform/component/Client.h"
#include "platform/component/Registry.h"
#include "platform/component/Server.h"
#include "platform/files/FileEntry.h"
#include "ReferenceCoils.h"
#include "RegistrationTool.h"
#include "support/ChildProcess.h"
#include "support/FolderFiles.h"
#include "support/ProgramFolder.h"
#include "support/ScopedLocale.h"
#include "support/SmallFilesystem.h"
#include "support/SparseFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

using namespace component;
using brumo::_Calcoli;

namespace {

class LibraryComponent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        unsetenv("TOVIRA_REGISTRY");
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(folder.ownCopy(QStringLiteral("libBrumoH2OS.so")));
        library = folder.file(QStringLiteral("libBrumoH2OS.so")).toStdString();
        registry = folder.file(QStringLiteral("Components.reg")).toStdString();
    }
    // Registers the copy's own library in the copy's registry file.
    void registerCopy() { registerLibrary(library); }

    ProgramFolder folder;
    std::string library;
    std::string registry;
};

std::string failureOf(const std::function<void()> &call, HResult *code = nullptr)
{
    try {
        call();
    } catch (const ComponentError &e) {
        if (code)
            *code = e.code();
        return e.what();
    }
    return {};
}

// The file system mounted at `at` made read-only.
bool bMountReadOnly(const QString &at)
{
    return ::mount(nullptr, QFile::encodeName(at).constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                   nullptr)
        == 0;
}

} // namespace

// The build's registry names the library of its own folder relative to it,
// so a copy of the program folder (this test's) names the copy's library.
TEST_F(LibraryComponent, TheBuildRegistersTheLibraryOfTheProgramFolder)
{
    const auto entry = Registry(registry).find(brumo::CLSID_Calcoli);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "BrumoH2OS.Calcoli");
    EXPECT_EQ(entry->libraryPath, library);
    EXPECT_EQ(Registry(registry).entries().size(), 9u) << "all nine classes";
    QFile file(QString::fromStdString(registry));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\tBrumoH2OS.Calcoli\tlibBrumoH2OS.so\n"));
}

// A program folder copied elsewhere, whose original is then deleted, still
// creates Calcoli through its registry and rates a coil with its own
// library (in a child, so the library is loaded from the copy alone).
TEST_F(LibraryComponent, ACopiedProgramFolderRatesWithItsOwnLibrary)
{
    namespace fs = std::filesystem;
    auto original = std::make_unique<ProgramFolder>();
    ASSERT_TRUE(original->isValid());
    QTemporaryDir copyRoot;
    const fs::path copy = fs::path(copyRoot.path().toStdString()) / "Tovira copia";
    std::error_code ec;
    fs::copy(original->path().toStdString(), copy, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
    ASSERT_FALSE(ec) << ec.message();
    // The library itself is a file of its own, not another name of the built one.
    fs::remove(copy / "libBrumoH2OS.so");
    ASSERT_TRUE(fs::copy_file(fs::path(original->path().toStdString()) / "libBrumoH2OS.so", copy / "libBrumoH2OS.so", ec))
        << ec.message();
    const QString gone = original->path();
    original.reset();
    ASSERT_FALSE(QFileInfo::exists(gone));

    const std::string copyRegistry = (copy / "Components.reg").string();
    const ChildResult r = runInChild([&](int fd) {
        try {
            RefPtr<_Calcoli> calc = createInstance<_Calcoli>(brumo::CLSID_Calcoli, copyRegistry);
            Dl_info info{};
            if (!calc || dladdr(*reinterpret_cast<void **>(calc.get()), &info) == 0 || !info.dli_fname)
                return 2;
            reference::setUp(*calc, reference::dryCooler());
            const int code = calc->Calcolo();
            vWriteAll(fd, QByteArray(info.dli_fname) + '\n' + QByteArray::number(code) + '\n'
                              + QByteArray::number(calc->resa()));
            return 0;
        } catch (const ComponentError &e) {
            vWriteAll(fd, e.what());
            return 1;
        }
    });
    ASSERT_TRUE(r.finished && r.exited) << "signal " << r.signal;
    ASSERT_EQ(r.exitCode, 0) << r.output.constData();
    const QList<QByteArray> lines = r.output.split('\n');
    ASSERT_EQ(lines.size(), 3) << r.output.constData();
    EXPECT_EQ(fs::path(lines[0].toStdString()), copy / "libBrumoH2OS.so");
    EXPECT_EQ(lines[1], "0");
    const reference::Rated &expected = reference::ratings().front();
    EXPECT_NEAR(lines[2].toFloat(), expected.resa.value, expected.resa.tolerance);
}

TEST_F(LibraryComponent, ClientCreatesCalcoliByClassIdentifierAndUsesItsParts)
{
    registerCopy();
    EXPECT_EQ(Registry(registry).find(brumo::CLSID_Calcoli)->libraryPath,
              QFileInfo(QString::fromStdString(library)).canonicalFilePath().toStdString());

    RefPtr<_Calcoli> calc = createInstance<_Calcoli>(brumo::CLSID_Calcoli, registry);
    ASSERT_TRUE(calc);
    EXPECT_EQ(calc->Batt()->TipoBatt(), "W");

    calc->Batt()->set_nr(4);
    calc->Batt()->set_Lpacco(1800);
    calc->Refrig()->set_Posrefr("1");
    calc->set_Ottim("5");
    calc->set_Applicazione(2);
    calc->Batt()->set_Seldiacoll(1);
    calc->Coll()->set_DcollExt(42);
    calc->Coll()->set_SpColl(1);
    EXPECT_EQ(calc->Batt()->nr(), 4.0f);
    EXPECT_FLOAT_EQ(calc->Batt()->Lpacco(), 1.8f);
    EXPECT_EQ(calc->Refrig()->Posrefr(), "01");
    EXPECT_EQ(calc->Ottim(), "05");
    EXPECT_FLOAT_EQ(calc->Batt()->Normal(), 1.225f);
    EXPECT_FLOAT_EQ(calc->Coll()->Dcoll(), 0.04f);
    calc->DCollMnDb("010129");
    EXPECT_FLOAT_EQ(calc->Coll()->DcollExt(), 54.0f);

    void *other = nullptr;
    EXPECT_EQ(calc->QueryInterface(brumo::_clBatteria::iid, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    void *same = nullptr;
    ASSERT_EQ(calc->QueryInterface(IUnknown::iid, &same), S_OK);
    static_cast<IUnknown *>(same)->Release();
    calc.reset();   // released; the library keeps it as its current object
}

TEST_F(LibraryComponent, MissingRegistrationOrLibrarySaysWhichOne)
{
    HResult code = 0;
    const std::string empty = folder.file(QStringLiteral("empty.reg")).toStdString();
    std::string text = failureOf([&] { createInstance<_Calcoli>(brumo::CLSID_Calcoli, empty); }, &code);
    EXPECT_EQ(code, REGDB_E_CLASSNOTREG);
    EXPECT_NE(text.find("not registered"), std::string::npos) << text;
    EXPECT_NE(text.find(brumo::CLSID_Calcoli.toString()), std::string::npos) << text;

    const std::string gone = folder.file(QStringLiteral("nowhere/libBrumoH2OS.so")).toStdString();
    ASSERT_TRUE(Registry(registry).add({{brumo::CLSID_Calcoli, "BrumoH2OS.Calcoli", gone}}));
    text = failureOf([&] { createInstance<_Calcoli>(brumo::CLSID_Calcoli, registry); });
    EXPECT_NE(text.find("cannot load"), std::string::npos) << text;
    EXPECT_NE(text.find(gone), std::string::npos) << text;

    // A library that is not a component library.
    const std::string notComponent = folder.file(QStringLiteral("data/Brumo.cfg")).toStdString();
    ASSERT_TRUE(Registry(registry).add({{brumo::CLSID_Calcoli, "BrumoH2OS.Calcoli", notComponent}}));
    EXPECT_FALSE(failureOf([&] { createInstance<_Calcoli>(brumo::CLSID_Calcoli, registry); }).empty());
}

TEST_F(LibraryComponent, MissingDatabaseFailsTheCreationWithAClearError)
{
    registerCopy();
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("data/Brumo.db"))));
    const std::string text = failureOf([&] { createInstance<_Calcoli>(brumo::CLSID_Calcoli, registry); });
    EXPECT_NE(text.find("cannot create BrumoH2OS.Calcoli"), std::string::npos) << text;
    EXPECT_NE(text.find("Brumo.db"), std::string::npos) << text;
    EXPECT_NE(text.find("missing"), std::string::npos) << text;
}

TEST_F(LibraryComponent, LibraryCanUnloadOnlyWhenNoObjectLives)
{
    registerCopy();
    void *handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    auto canUnload = reinterpret_cast<DllCanUnloadNowFn>(dlsym(handle, "DllCanUnloadNow"));
    ASSERT_NE(canUnload, nullptr);
    EXPECT_EQ(canUnload(), S_OK);
    {
        RefPtr<brumo::_clTubi> tube = createInstance<brumo::_clTubi>(brumo::CLSID_clTubi, registry);
        tube->set_dia(9.52);
        EXPECT_FLOAT_EQ(tube->dia(), 9.52f);
        EXPECT_EQ(canUnload(), S_FALSE);
    }
    EXPECT_EQ(canUnload(), S_OK);
    dlclose(handle);   // drops the RTLD_NOLOAD reference only

    // Unregistering removes the classes again.
    unregisterLibrary(library);
    EXPECT_FALSE(Registry(registry).find(brumo::CLSID_Calcoli));
}

// The registration tool writes the registry file and nothing else, in the
// registry's folder, whatever stands at the registry's name or at the name
// it once used for its temporary file: a link there is never written
// through (the file outside the folder keeps its bytes), a FIFO never waited
// for. What stands at the temporary name stays as it is; a link, a FIFO, a
// huge file or a folder at the registry's name is not a registry it could
// read, and is not replaced: the tool says which file it cannot write and
// ends with 1.
TEST_F(LibraryComponent, TheRegistrationToolWritesItsRegistryWhateverStandsAtItsNames)
{
    const QString reg = QString::fromStdString(registry);
    const QString oldTemporary = reg + QStringLiteral(".tmp");
    const QByteArray built = readBytes(reg);
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("someone's file"));
    const QByteArray victimBytes = "someone else's file\n";
    ASSERT_TRUE(bWriteBytes(victim, victimBytes));
    const auto link = [&](const QString &at) { return QFile::link(victim, at); };
    const auto fifo = [](const QString &at) { return ::mkfifo(QFile::encodeName(at).constData(), 0644) == 0; };
    const auto folderAt = [](const QString &at) { return QDir().mkdir(at); };
    const auto huge = [](const QString &at) { return bGrowSparse(at, qint64(20) << 30); };
    struct Case
    {
        const char *what;
        QString at;
        std::function<bool(const QString &)> make;
        bool refused;
    };
    const Case cases[] = {
        {"a link to a file outside the folder at the temporary name", oldTemporary, link, false},
        {"a FIFO at the temporary name", oldTemporary, fifo, false},
        {"a folder at the temporary name", oldTemporary, folderAt, false},
        {"a huge file at the temporary name", oldTemporary, huge, false},
        {"a link to a file outside the folder at the registry's name", reg, link, true},
        {"a FIFO at the registry's name", reg, fifo, true},
        {"a huge file at the registry's name", reg, huge, true},
        {"a folder at the registry's name", reg, folderAt, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(reg);
        ASSERT_TRUE(bWriteBytes(reg, built));
        if (c.at == reg) {
            ASSERT_TRUE(QFile::remove(reg));
        }
        ASSERT_TRUE(c.make(c.at));
        const QStringList before = entriesIn(folder.path());
        const FileEntry made = fileEntryAt(c.at);
        const qint64 size = QFileInfo(c.at).size();

        const ChildResult r = runRegistrationTool(library);
        ASSERT_TRUE(r.finished) << "the tool never returned";
        ASSERT_TRUE(r.exited) << "signal " << r.signal;
        EXPECT_EQ(readBytes(victim), victimBytes) << "written through a link";
        EXPECT_EQ(entriesIn(folder.path()), before) << r.output.constData();
        if (c.refused) {
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_TRUE(r.output.contains("cannot write the registry file " + QFile::encodeName(reg)))
                << r.output.constData();
            EXPECT_EQ(fileEntryAt(c.at), made);
            EXPECT_EQ(QFileInfo(c.at).size(), size);
        } else {
            EXPECT_EQ(r.exitCode, 0) << r.output.constData();
            EXPECT_EQ(fileEntryAt(reg).kind, FileEntry::Kind::File);
            const auto entry = Registry(registry).find(brumo::CLSID_Calcoli);
            ASSERT_TRUE(entry);
            EXPECT_EQ(entry->libraryPath, QFileInfo(QString::fromStdString(library)).canonicalFilePath().toStdString());
            EXPECT_EQ(Registry(registry).entries().size(), 9u);
            if (c.at != reg) {
                EXPECT_EQ(fileEntryAt(c.at), made) << "what stands at the temporary name was changed";
                EXPECT_EQ(QFileInfo(c.at).size(), size);
            }
        }
        if (!QFile::remove(c.at))
            QDir().rmdir(c.at);
    }
}

// A registry that cannot be written (a full disk, a read-only folder, with
// its lock file or without one): the tool says which file and why, ends
// with 1, and the registry keeps its entries, with nothing left beside it.
TEST_F(LibraryComponent, ARegistryThatCannotBeWrittenIsReportedAndKeptWhole)
{
    const Guid other{7, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    struct Case
    {
        const char *what;
        std::function<bool(const QString &folder)> spoil;
        QByteArray cause;
    };
    const Case cases[] = {
        {"a full disk",
         [](const QString &at) {
             QFile filler(at + QStringLiteral("/filler"));
             if (!filler.open(QIODevice::WriteOnly))
                 return false;
             const QByteArray block(512, 'x');
             while (filler.write(block) == block.size() && filler.flush()) {
             }
             return true;
         },
         QByteArray::fromStdString(cLocaleErrorText(ENOSPC))},
        {"a read-only folder", bMountReadOnly, "its folder {folder} is read-only"},
        {"a read-only folder without a lock file",
         [](const QString &at) {
             return QFile::remove(at + QStringLiteral("/Components.reg.lock")) && bMountReadOnly(at);
         },
         "its folder {folder} is read-only"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SmallFilesystem disk(64);
        if (!disk.isValid())
            GTEST_SKIP() << "cannot mount a small file system here: " << disk.errorText().toStdString();
        const QString reg = disk.path() + QStringLiteral("/Components.reg");
        ASSERT_TRUE(Registry(reg.toStdString()).add({{other, "Other.Class", "/lib/other.so"}}));
        const QByteArray before = readBytes(reg);
        ASSERT_TRUE(c.spoil(disk.path()));
        const QStringList names = entriesIn(disk.path());

        const ChildResult r = runRegistrationTool(library, reg.toStdString());
        ASSERT_TRUE(r.finished) << "the tool never returned";
        ASSERT_TRUE(r.exited) << "signal " << r.signal;
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.output.contains("cannot write the registry file " + QFile::encodeName(reg) + ": "))
            << r.output.constData();
        EXPECT_TRUE(r.output.contains(QByteArray(c.cause).replace("{folder}", QFile::encodeName(disk.path()))))
            << r.output.constData();
        EXPECT_EQ(readBytes(reg), before);
        EXPECT_EQ(entriesIn(disk.path()), names);
    }
}
