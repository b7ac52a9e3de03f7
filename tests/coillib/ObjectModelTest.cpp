// Life of Calcoli and its part objects, the current object and the
// connection shared by a thread's objects.
#include "LibraryFixture.h"

#include "coillib/model/Globals.h"
#include "platform/files/FileEntry.h"
#include "support/ChildProcess.h"
#include "support/FolderFiles.h"
#include "support/SparseFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace brumo;

using ObjectModel = LibraryFixture;

TEST_F(ObjectModel, NewObjectIsCurrentWithAWaterCoilAndDefaults)
{
    RefPtr<Calcoli> c = Calcoli::create();
    EXPECT_EQ(globals().CalcoliCorrente.get(), c.get());
    EXPECT_EQ(&current(), c.get());
    EXPECT_EQ(c->Batt()->TipoBatt(), "W");
    EXPECT_EQ(c->resa(), 0.0f);
    EXPECT_EQ(c->Ottim(), "");
    EXPECT_FALSE(c->vf1());
    EXPECT_EQ(c->Ncoll(), 0);
    EXPECT_EQ(c->Refrig()->Posrefr(), "");
    EXPECT_EQ(c->Coll()->Dcoll(), 0.0f);
}

TEST_F(ObjectModel, PartsAreCreatedOnFirstUseAndReplacedBySet)
{
    RefPtr<Calcoli> c = Calcoli::create();
    RefPtr<_clBatteria> batt = c->Batt();
    EXPECT_EQ(c->Batt().get(), batt.get()) << "the second Get returns the held object";
    batt->set_nr(4);

    c->set_Batt(nullptr);   // Set with an empty reference
    RefPtr<_clBatteria> fresh = c->Batt();
    EXPECT_NE(fresh.get(), batt.get());
    EXPECT_EQ(fresh->TipoBatt(), "") << "only the creation step sets the coil type";
    EXPECT_EQ(fresh->nr(), 0.0f);
    EXPECT_EQ(batt->nr(), 4.0f) << "a client's reference to the old part stays valid";

    c->set_Batt(batt.get());
    EXPECT_EQ(c->Batt().get(), batt.get());

    // Every part behaves alike.
    RefPtr<_clRefrigeranti> refrig = c->Refrig();
    c->set_Refrig(nullptr);
    EXPECT_NE(c->Refrig().get(), refrig.get());
    RefPtr<_clAletta> aletta = c->Aletta();
    EXPECT_EQ(c->Aletta().get(), aletta.get());
}

TEST_F(ObjectModel, PartsOfAnEarlierObjectWorkOnTheNewestObject)
{
    RefPtr<Calcoli> first = Calcoli::create();
    RefPtr<Calcoli> second = Calcoli::create();
    EXPECT_EQ(&current(), second.get());

    second->Batt()->set_Seldiacoll(1);
    first->Batt()->set_Seldiacoll(2);
    // The first object's header setter reads the second object's rule (1).
    first->Coll()->set_SpColl(1);
    first->Coll()->set_DcollExt(42);
    EXPECT_FLOAT_EQ(first->Coll()->Dcoll(), 0.04f);
}

TEST_F(ObjectModel, AnObjectLivesUntilALaterOneReplacesItAsCurrent)
{
    static int removedIcons = 0;
    removedIcons = 0;
    RefPtr<Calcoli> first = Calcoli::create();
    const TrayIconRemover previous = setTrayIconRemover([](TrayIconRecord &) { ++removedIcons; });
    RefPtr<_clBatteria> firstBatt = first->Batt();
    auto *batt = static_cast<clBatteria *>(firstBatt.get());
    EXPECT_EQ(batt->refCount(), 2);

    first.reset();   // the client's only reference
    EXPECT_EQ(batt->refCount(), 2) << "still held by the living first object";
    EXPECT_EQ(removedIcons, 0);

    RefPtr<Calcoli> second = Calcoli::create();
    EXPECT_EQ(batt->refCount(), 1) << "the first object released its parts";
    EXPECT_EQ(removedIcons, 1);
    setTrayIconRemover(previous);
}

TEST_F(ObjectModel, MissingDatabaseFailsCreationAndKeepsTheEarlierObjectWorking)
{
    RefPtr<Calcoli> first = Calcoli::create();
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("data/Brumo.db"))));

    try {
        Calcoli::create();
        FAIL() << "creation without a database succeeded";
    } catch (const CalcError &e) {
        EXPECT_EQ(e.number(), errDatabase);
        EXPECT_NE(std::string(e.what()).find("Brumo.db"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos) << e.what();
    }
    EXPECT_EQ(&current(), first.get());
    // The connection the first object uses was not replaced.
    first->DCollMnDb("010110");
    EXPECT_EQ(first->Coll()->Mn(), "010110");
}

TEST_F(ObjectModel, SettingsFileAndDriverFailuresSayWhatIsWrong)
{
    struct Case { const char *what; QString settings; const char *expected; } cases[] = {
        {"no settings file", QString(), "settings file"},
        {"unknown driver", QStringLiteral("Provider=QNOSUCHDRIVER\nDataBase=Brumo.db\n"), "QNOSUCHDRIVER"},
        {"no database named", QStringLiteral("Provider=QSQLITE\n"), "DataBase"},
    };
    const QString cfg = folder.file(QStringLiteral("data/Brumo.cfg"));
    for (const auto &c : cases) {
        QFile::remove(cfg);
        if (!c.settings.isNull()) {
            QFile f(cfg);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.settings.toUtf8());
        }
        try {
            Calcoli::create();
            ADD_FAILURE() << c.what << ": created";
        } catch (const CalcError &e) {
            EXPECT_EQ(e.number(), errDatabase) << c.what;
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST_F(ObjectModel, EachThreadHasItsOwnCurrentObjectAndConnection)
{
    RefPtr<Calcoli> mine = Calcoli::create();
    onNewThread([] {
        EXPECT_EQ(globals().CalcoliCorrente.get(), nullptr);
        EXPECT_EQ(errorOf([] { connessione(); }), errObjectNotSet);
        // A part used without a current object fails on its first access to it.
        RefPtr<_clCollettori> coll(new clCollettori);
        EXPECT_EQ(errorOf([&] { coll->set_DcollExt(42); }), errObjectNotSet);

        RefPtr<Calcoli> theirs = Calcoli::create();
        EXPECT_EQ(&current(), theirs.get());
        theirs->DCollMnDb("010112");
        EXPECT_EQ(theirs->Coll()->Mn(), "010112");
    });
    EXPECT_EQ(&current(), mine.get());
    mine->DCollMnDb("010110");
    EXPECT_EQ(mine->Coll()->Mn(), "010110");
}

TEST_F(ObjectModel, TheDatabaseIsOpenedReadOnly)
{
    RefPtr<Calcoli> c = Calcoli::create();
    EXPECT_EQ(errorOf([] { Recordset(connessione(), "DELETE FROM MnCollettori"); }), errDatabase);
    c->DCollMnDb("010110");
    EXPECT_EQ(c->Coll()->Mn(), "010110");
}

namespace {

// The library's creation (the first rating makes it) in a child that a
// hang would not hold up: 0 and "<number> <text>" when it raised, 1 when
// it made the object.
ChildResult createInChild()
{
    return runInChild(
        [](int fd) {
            try {
                Calcoli::create();
                return 1;
            } catch (const CalcError &e) {
                vWriteAll(fd, QByteArray::number(e.number()) + ' ' + e.what());
                return 0;
            }
        },
        10000);
}

} // namespace

// What stands at the settings file's name but the settings: a FIFO (whose
// open would wait for a writer for good), a link to /dev/zero (which has no
// end), a folder, the settings grown to 100 MB, a link to a FIFO. The
// creation ends at once with the library's error for settings it cannot
// read, and leaves the thing as it was. A link to the settings kept
// elsewhere is followed, as the program follows one at its configuration
// (an installation may keep them elsewhere).
TEST_F(ObjectModel, WhatIsNoSettingsFileFailsTheCreationAtOnce)
{
    const QString cfg = folder.file(QStringLiteral("data/Brumo.cfg"));
    QTemporaryDir elsewhere;
    const QString settings = elsewhere.filePath(QStringLiteral("Brumo.cfg"));
    const QString fifo = elsewhere.filePath(QStringLiteral("fifo"));
    ASSERT_TRUE(QFile::copy(cfg, settings));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    struct Case
    {
        const char *what;
        std::function<bool()> make;
    };
    const Case cases[] = {
        {"a FIFO", [&] { return ::mkfifo(QFile::encodeName(cfg).constData(), 0644) == 0; }},
        {"a link to /dev/zero", [&] { return QFile::link(QStringLiteral("/dev/zero"), cfg); }},
        {"a folder", [&] { return QDir().mkdir(cfg); }},
        {"the settings grown to 100 MB", [&] { return QFile::copy(settings, cfg) && bGrowSparse(cfg, qint64(100) << 20); }},
        {"a link to a FIFO", [&] { return QFile::link(fifo, cfg); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(bRemoveEntry(cfg));
        ASSERT_TRUE(c.make());
        const FileEntry before = fileEntryAt(cfg);
        const ChildResult r = createInChild();
        ASSERT_TRUE(r.finished) << "the creation waited on the settings";
        ASSERT_TRUE(r.exited) << "ended by signal " << r.signal;
        EXPECT_EQ(r.exitCode, 0) << "created";
        EXPECT_EQ(QString::fromUtf8(r.output), QStringLiteral("%1 The coil library's settings file %2 is missing or unreadable")
                                                   .arg(errDatabase)
                                                   .arg(cfg));
        EXPECT_EQ(fileEntryAt(cfg), before);
    }
    ASSERT_TRUE(bRemoveEntry(cfg));
    ASSERT_TRUE(QFile::link(settings, cfg));
    const ChildResult linked = createInChild();
    ASSERT_TRUE(linked.finished && linked.exited);
    EXPECT_EQ(linked.exitCode, 1) << linked.output.constData();
}

// What stands at the library database's name but a database: a FIFO, which
// SQLite's open would wait on for good, a folder and a link to a device are
// said to be no regular file; a file of 20 GB that holds nothing is said to
// be no database. Nothing waits, and the library's error names the file.
TEST_F(ObjectModel, WhatIsNoDatabaseFileIsSaidForWhatItIs)
{
    const QString db = folder.file(QStringLiteral("data/Brumo.db"));
    const std::string notRegular = "The coil library's database " + db.toStdString() + " is not a regular file";
    struct Case
    {
        const char *what;
        std::function<bool()> make;
        std::string text;
    };
    const Case cases[] = {
        {"a FIFO", [&] { return ::mkfifo(QFile::encodeName(db).constData(), 0644) == 0; }, notRegular},
        {"a folder", [&] { return QDir().mkdir(db); }, notRegular},
        {"a link to /dev/zero", [&] { return QFile::link(QStringLiteral("/dev/zero"), db); }, notRegular},
        {"20 GB of nothing", [&] { return bGrowSparse(db, qint64(20) << 30); }, "file is not a database"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(bRemoveEntry(db));
        ASSERT_TRUE(c.make());
        const ChildResult r = runInChild(
            [](int fd) {
                try {
                    RefPtr<Calcoli> calc = Calcoli::create();
                    calc->DCollMnDb("010110");
                    return 1;
                } catch (const CalcError &e) {
                    vWriteAll(fd, QByteArray::number(e.number()) + ' ' + e.what());
                    return 0;
                }
            },
            10000);
        ASSERT_TRUE(r.finished) << "the library waited on its database";
        ASSERT_TRUE(r.exited) << "ended by signal " << r.signal;
        EXPECT_EQ(r.exitCode, 0) << "rated";
        EXPECT_TRUE(r.output.startsWith(QByteArray::number(errDatabase) + ' ')) << r.output.constData();
        EXPECT_NE(r.output.toStdString().find(c.text), std::string::npos) << r.output.constData();
    }
}
