// Life of Calcoli and its part objects, the current object and the
// connection shared by a thread's objects.
#include "LibraryFixture.h"

#include "coillib/model/Globals.h"

#include <QFile>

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
