// The coil library as a component: registered by the build, created by
// class identifier through the registry file, used through its interfaces.
#include "coillib/interface/BrumoH2OS.h"
#include "platform/component/Client.h"
#include "platform/component/Registry.h"
#include "platform/component/Server.h"
#include "ReferenceCoils.h"
#include "support/ChildProcess.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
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
