/*
 * Tests the database layer against the fixture's Tovira and Dictio database files. The layer opens
 * named connections from a configuration into at most four shared slots, runs statements with
 * Execute, and reads their results through a buffered CRecordset. Each test uses the fixture's db,
 * cfg, folder and sink. The sink records every message box, so a test can prove a path stays
 * silent or says exactly one given text. A connection must be opened before Execute or RSOpen can
 * use it, and closing it frees its slot for the next name.
 */
#include "DatabaseFixture.h"

#include "foundation/SqlText.h"
#include "platform/RuntimeError.h"
#include "support/DatabaseFaults.h"

#include <QElapsedTimer>

#include <QFileInfo>

namespace {
// Both names are defined by the fixture's configuration; a lookup by name ignores case, so
// "tovira" reaches the same slot.
const QString TOVIRA = QStringLiteral("TOVIRA");
const QString DICTIO = QStringLiteral("DICTIO");
} // namespace

TEST_F(DatabaseTest, OpensBothShippedConnectionsAndReadsTheLanguages)
{
    ASSERT_TRUE(db.OpenConnection(TOVIRA));
    ASSERT_TRUE(db.OpenConnection(DICTIO));
    CRecordset rs;
    ASSERT_TRUE(db.RSOpen(DICTIO, QStringLiteral("SELECT szLng, szFld FROM TbLng ORDER BY i_Ndx"), rs));
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Value(QStringLiteral("szFld")).toString(), QStringLiteral("szItalian"));
    rs.MoveNext();
    // The name asked for in capitals still reaches the szFld column, because field names are
    // matched without regard to case.
    EXPECT_EQ(rs.Value(QStringLiteral("SZFLD")).toString(), QStringLiteral("szEnglish"));
    rs.MoveNext();
    // The table holds two rows, so the second MoveNext puts the recordset past its last row.
    EXPECT_TRUE(rs.Eof());
    // A count of zero shows that neither the opens nor the query showed any message box.
    EXPECT_EQ(sink.count(), 0);
}

// The keys are checked in their order and the first failure is the only
// message of the connection itself; a key missing from the file adds the
// configuration's own message before it.
TEST_F(DatabaseTest, ConnectionKeyChecksInOrder)
{
    // Each case pairs a configuration text with whether connection X opens and the exact messages,
    // in order, that the sink must record.
    struct Case
    {
        const char *name;
        QByteArray cfg;
        bool opens;
        QStringList messages;
    };
    // The keys are the connection name alone, then the name followed by DataBase, Login, Password
    // and Provider, in CRLF lines.
    const QByteArray ok = "X=X\r\nXDataBase=Tovira.db\r\nXLogin=admin\r\nXPassword=\r\nXProvider=QSQLITE\r\n";
    const Case cases[] = {
        {"all keys", ok, true, {}},
        {"data source empty", "X=X\r\nXDataBase=\r\nXLogin=admin\r\nXPassword=\r\nXProvider=QSQLITE\r\n", false,
         {"Database NOT specified !"}},
        {"data source and login empty", "X=X\r\nXDataBase=\r\nXLogin=\r\nXPassword=\r\nXProvider=QSQLITE\r\n", false,
         {"Database NOT specified !"}},
        {"login empty though never sent", "X=X\r\nXDataBase=Tovira.db\r\nXLogin=\r\nXPassword=\r\nXProvider=QSQLITE\r\n",
         false, {"Login NOT specified !"}},
        {"provider empty", "X=X\r\nXDataBase=Tovira.db\r\nXLogin=admin\r\nXPassword=\r\nXProvider=\r\n", false,
         {"Provider NOT specified !"}},
        {"data source key missing", "X=X\r\nXLogin=admin\r\nXPassword=\r\nXProvider=QSQLITE\r\n", false,
         {"Label:XDataBase inesistente", "Database NOT specified !"}},
        {"name key missing", "XDataBase=Tovira.db\r\nXLogin=admin\r\nXPassword=\r\nXProvider=QSQLITE\r\n", true,
         {"Label:X inesistente"}},
        {"password key missing", "X=X\r\nXDataBase=Tovira.db\r\nXLogin=admin\r\nXProvider=QSQLITE\r\n", true,
         {"Label:XPassword inesistente"}},
        // A failing open names the database and the connection.
        {"provider not installed", "X=X\r\nXDataBase=Tovira.db\r\nXLogin=admin\r\nXPassword=\r\nXProvider=QNOSUCH\r\n",
         false, {szErrorMessage(kErrProviderNotFound) + QStringLiteral("\nDatabase: Tovira.db\nConnessione: X")}},
        {"database file missing", "X=X\r\nXDataBase=Nothing.db\r\nXLogin=admin\r\nXPassword=\r\nXProvider=QSQLITE\r\n",
         false,
         {szErrorMessage(kErrFileNotFound) + QStringLiteral("\nDatabase: ") + folder.file(QStringLiteral("Nothing.db"))
          + QStringLiteral("\nConnessione: X")}},
    };
    // Each case reloads the configuration and builds a new CDatabase, so no slot or status carries
    // over from the case before.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useConfig(c.cfg);
        CDatabase fresh(&cfg);
        fresh.Execute(QString(), QString()); // leaves the status true
        EXPECT_EQ(fresh.OpenConnection(QStringLiteral("X")), c.opens);
        // The status was true before the open, so a refused key must have set it false itself.
        EXPECT_EQ(fresh.Status(), c.opens); // a refused key is the outcome too
        EXPECT_EQ(sink.texts(), c.messages);
        // Only the connection's own messages are checked for title and icon; the configuration's
        // "Label:" notices are left out of this check.
        for (const MsgRequest &m : sink.messages()) {
            if (!m.text.startsWith(QLatin1String("Label:"))) {
                EXPECT_EQ(m.title, QStringLiteral("Tovira"));
                EXPECT_EQ(m.icon, MsgIcon::Critical);
            }
        }
        // A slot exists only after a successful open; a refused key leaves no half-open connection
        // behind.
        EXPECT_EQ(fresh.Connection(QStringLiteral("X")) != nullptr, c.opens);
    }
    // A missing SQLite file is reported, never created empty.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("Nothing.db"))));
}

// A database that lacks a table its user needs does not open; the message
// names the tables, the file and the connection.
TEST_F(DatabaseTest, RequiredTablesMustBeThere)
{
    // The required table list is matched without regard to case: "tbdictionary" is accepted.
    EXPECT_TRUE(db.OpenConnection(DICTIO, {QStringLiteral("TbLng"), QStringLiteral("tbdictionary")}));
    // The connection is closed first, so the next call opens the file again and checks the new
    // table list.
    db.CloseConnection(DICTIO);
    EXPECT_FALSE(db.OpenConnection(DICTIO, {QStringLiteral("TbLng"), QStringLiteral("TbPro"), QStringLiteral("TbCat")}));
    EXPECT_EQ(db.Connection(DICTIO), nullptr);
    // Only the absent tables are named, in the order they were asked for. TbLng exists, so the
    // list reads "TbPro, TbCat".
    EXPECT_EQ(sink.texts(), QStringList{szErrorMessage(kErrTableMissing) + QStringLiteral(" TbPro, TbCat\nDatabase: ")
                                        + folder.file(QStringLiteral("Dictio.db")) + QStringLiteral("\nConnessione: DICTIO")});
}

TEST_F(DatabaseTest, BlanksAroundProviderAndSourceStayOutOfTheConnectionString)
{
    useConfig("X=X\r\nXDataBase=\tTovira.db\t\r\nXLogin=admin\r\nXPassword=secret\r\nXProvider=  QSQLITE\t\r\n");
    // Tabs survive the configuration's own trimming; the connection string
    // is trimmed of blanks only, so a tab would break the file name.
    EXPECT_FALSE(db.OpenConnection(QStringLiteral("X")));
    // The leading spaces before QSQLITE are gone, but the tabs stay inside the string. That is why
    // the provider and the file are not found.
    EXPECT_EQ(db.ConnectionString(), QStringLiteral("PROVIDER=QSQLITE\t;DATA SOURCE=\tTovira.db\t;"));

    useConfig("X=X\r\nXDataBase=Tovira.db\r\nXLogin=admin\r\nXPassword=secret\r\nXProvider=QSQLITE\r\n");
    EXPECT_TRUE(db.OpenConnection(QStringLiteral("X")));
    EXPECT_EQ(db.ConnectionString(), QStringLiteral("PROVIDER=QSQLITE;DATA SOURCE=Tovira.db;"));
    // The string holds only the provider and the data source; neither the login nor the password
    // goes into it.
    EXPECT_FALSE(db.ConnectionString().contains(QLatin1String("secret")));
}

TEST_F(DatabaseTest, SlotsAreSharedByNameWithoutRegardToCase)
{
    ASSERT_TRUE(db.OpenConnection(TOVIRA));
    CConnection *first = db.Connection(TOVIRA);
    ASSERT_NE(first, nullptr);
    // Opening a name that is already open returns true and keeps the same slot, whatever case the
    // name is written in.
    EXPECT_TRUE(db.OpenConnection(TOVIRA));
    EXPECT_TRUE(db.OpenConnection(QStringLiteral("tovira")));
    EXPECT_EQ(db.Connection(QStringLiteral("Tovira")), first);
    // DICTIO was never opened here, so it has no slot.
    EXPECT_EQ(db.Connection(DICTIO), nullptr);
    EXPECT_EQ(sink.count(), 0);
}

TEST_F(DatabaseTest, FourSlotsAtMostAndClosedSlotsAreReused)
{
    // Five connections are defined; A and B share Tovira.db and C to E share Dictio.db, so several
    // slots may point at one file.
    useConfig("A=1\r\nADataBase=Tovira.db\r\nALogin=a\r\nAPassword=\r\nAProvider=QSQLITE\r\n"
              "B=1\r\nBDataBase=Tovira.db\r\nBLogin=a\r\nBPassword=\r\nBProvider=QSQLITE\r\n"
              "C=1\r\nCDataBase=Dictio.db\r\nCLogin=a\r\nCPassword=\r\nCProvider=QSQLITE\r\n"
              "D=1\r\nDDataBase=Dictio.db\r\nDLogin=a\r\nDPassword=\r\nDProvider=QSQLITE\r\n"
              "E=1\r\nEDataBase=Dictio.db\r\nELogin=a\r\nEPassword=\r\nEProvider=QSQLITE\r\n");
    for (const char *n : {"A", "B", "C", "D"})
        EXPECT_TRUE(db.OpenConnection(QString::fromUtf8(n))) << n;
    CConnection *slotOfA = db.Connection(QStringLiteral("A"));

    // With all four slots taken, E is refused, and the final sink check shows this happens without
    // a message.
    EXPECT_FALSE(db.OpenConnection(QStringLiteral("E"))); // no fifth connection
    EXPECT_EQ(db.Connection(QStringLiteral("E")), nullptr);

    // Closing by the name "a" frees A's slot, because names are matched without regard to case.
    db.CloseConnection(QStringLiteral("a"));
    EXPECT_EQ(db.Connection(QStringLiteral("A")), nullptr);
    EXPECT_FALSE(db.Execute(QStringLiteral("A"), QStringLiteral("DELETE FROM TbPrt0")));
    EXPECT_TRUE(db.OpenConnection(QStringLiteral("E"))); // takes the first free slot
    // The pointer is the same one A had, so a slot object is reused rather than replaced.
    EXPECT_EQ(db.Connection(QStringLiteral("E")), slotOfA);

    db.CloseConnection(QStringLiteral("never opened")); // nothing happens
    EXPECT_EQ(sink.count(), 0);
}

TEST_F(DatabaseTest, ExecuteRunsStatementsAndFailsSilently)
{
    ASSERT_TRUE(db.OpenConnection(TOVIRA));
    // Execute returns true when either the connection name or the statement is empty.
    EXPECT_TRUE(db.Execute(TOVIRA, QString()));
    EXPECT_TRUE(db.Execute(QString(), QStringLiteral("DELETE FROM TbCart")));
    long affected = -1;
    // affected receives the number of rows the statement changed: two value tuples in one INSERT
    // give 2.
    EXPECT_TRUE(db.Execute(TOVIRA, QStringLiteral("INSERT INTO TbPrt0 (sz0) VALUES ('a'), ('b')"), {}, &affected));
    EXPECT_EQ(affected, 2);
    // The bound "B" matches the stored 'b' because text compares without regard to case. It
    // deletes one row and leaves only 'a', hence the final count of 1.
    EXPECT_TRUE(db.Execute(TOVIRA, QStringLiteral("DELETE FROM TbPrt0 WHERE sz0 = ?"), {QStringLiteral("B")}, &affected));
    EXPECT_EQ(affected, 1);
    EXPECT_FALSE(db.Execute(TOVIRA, QStringLiteral("INSERT INTO NoSuchTable VALUES (1)")));
    // A failing statement sets the status false but shows no box, as the sink count below
    // confirms.
    EXPECT_FALSE(db.Status());
    EXPECT_FALSE(db.Execute(DICTIO, QStringLiteral("DELETE FROM TbLng"))); // never opened
    EXPECT_EQ(sink.count(), 0);

    CRecordset rs;
    ASSERT_TRUE(db.RSOpen(TOVIRA, QStringLiteral("SELECT count(*) AS n FROM TbPrt0"), rs));
    EXPECT_EQ(rs.Value(QStringLiteral("n")).toInt(), 1);
}

TEST_F(DatabaseTest, RecordsetOpenFailures)
{
    ASSERT_TRUE(db.OpenConnection(TOVIRA));
    CRecordset rs;
    // A recordset is opened first so the next check can show that an empty statement leaves it
    // open and readable.
    ASSERT_TRUE(db.RSOpen(TOVIRA, QStringLiteral("SELECT 1 AS one"), rs));

    // An empty statement: false, no message, the recordset untouched.
    EXPECT_FALSE(db.RSOpen(TOVIRA, QString(), rs));
    EXPECT_EQ(sink.count(), 0);
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_EQ(rs.Value(QStringLiteral("one")).toInt(), 1);

    // A statement the open connection refuses names the database and the
    // connection; a connection never opened has neither.
    const QString catalogue = QStringLiteral("\nDatabase: ") + folder.file(QStringLiteral("Tovira.db"))
                              + QStringLiteral("\nConnessione: TOVIRA");
    // lines is the text expected after the error's own text: the database and connection lines, or
    // nothing for a connection never opened.
    struct Case { const char *name; QString conn; QString sql; long error; QString lines; };
    const Case cases[] = {
        {"connection never opened", DICTIO, QStringLiteral("SELECT * FROM TbLng"), kErrConnectionInvalid, {}},
        {"statement not valid", TOVIRA, QStringLiteral("SELEC * FROM TbCart"), kErrCommandFailed, catalogue},
        {"table missing", TOVIRA, QStringLiteral("SELECT * FROM NoSuchTable"), kErrCommandFailed, catalogue},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sink.clear();
        EXPECT_FALSE(db.RSOpen(c.conn, c.sql, rs));
        EXPECT_FALSE(db.Status());
        ASSERT_EQ(sink.count(), 1);
        // A message is the error number, a space and its text, followed by any database and
        // connection lines.
        EXPECT_EQ(sink.lastText(), QString::number(c.error) + u' ' + szErrorText(c.error) + c.lines);
        EXPECT_EQ(sink.messages()[0].title, QStringLiteral("Tovira"));
        // A failing statement leaves rs closed even though it held an open result, while the empty
        // statement earlier left it untouched.
        EXPECT_FALSE(rs.IsOpen()); // the earlier statement was closed first
    }
}

TEST_F(DatabaseTest, RecordsetMovesOverBufferedRowsAndReadsFieldsByName)
{
    ASSERT_TRUE(db.OpenConnection(TOVIRA));
    // The szCod values are 3, 4 and 1 characters long, and the second row's szDes is NULL.
    ASSERT_TRUE(db.Execute(TOVIRA, QStringLiteral("INSERT INTO TbCart (iRowN, iType, szCod, szDes) VALUES "
                                                  "(1, 1, 'AB1', 'first'), (2, 8, 'AB22', NULL), (3, 4, 'C', 'x')")));
    CRecordset rs;
    ASSERT_TRUE(db.RSOpen(TOVIRA, QStringLiteral("SELECT iRowN, szCod, szDes, 2.5 * iType AS flHalf FROM TbCart "
                                                 "ORDER BY iRowN"), rs));
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.Eof());
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    // The computed flHalf column counts as a field, and FieldName is zero-based, so index 1 is
    // szCod.
    EXPECT_EQ(rs.FieldCount(), 4);
    EXPECT_EQ(rs.FieldName(1), QStringLiteral("szCod"));

    CField cod = rs.Fields(QStringLiteral("SZCOD"));
    EXPECT_EQ(cod.Type, FieldType::Text);
    EXPECT_EQ(cod.DefinedSize, 4); // the longest value of the column
    // ActualSize is the length of the current row's value, here "AB1", while DefinedSize spans
    // every buffered row.
    EXPECT_EQ(cod.ActualSize, 3);
    EXPECT_EQ(rs.Fields(0).Type, FieldType::Integer);
    EXPECT_EQ(rs.Fields(QStringLiteral("flHalf")).Type, FieldType::Double);
    // The first row has iType 1, so 2.5 * 1 gives 2.5, and the computed column is typed as Double.
    EXPECT_DOUBLE_EQ(rs.Value(QStringLiteral("flHalf")).toDouble(), 2.5);

    // A name that two columns share (a joined column before "*") reads the
    // leftmost one, whatever the case it is asked in.
    CRecordset twice;
    ASSERT_TRUE(db.RSOpen(TOVIRA, QStringLiteral("SELECT szDes AS szName, szCod AS SZNAME FROM TbCart ORDER BY iRowN"),
                          twice));
    EXPECT_EQ(twice.Value(QStringLiteral("szname")).toString(), QStringLiteral("first"));
    EXPECT_EQ(twice.Value(QStringLiteral("SZNAME")).toString(), QStringLiteral("first"));

    rs.MoveNext();
    const CField des = rs.Fields(QStringLiteral("szDes"));
    // A NULL column reads as a null QVariant with ActualSize 0.
    EXPECT_TRUE(des.Value.isNull());
    EXPECT_EQ(des.ActualSize, 0);

    rs.MoveLast();
    EXPECT_EQ(rs.Value(QStringLiteral("iRowN")).toInt(), 3);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    // Past the end, AbsolutePosition is 0, while positions on rows count from 1.
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    rs.MoveFirst();
    EXPECT_EQ(rs.Value(QStringLiteral("iRowN")).toInt(), 1);

    // The faults a caller's error handling receives.
    struct Case { const char *name; std::function<void()> run; long error; };
    // Each lambda must throw CRuntimeError with the listed number; returning normally fails the
    // test. The cases share rs in order: "move past the end" starts where "no current row" left
    // it, past the last row, and "closed" comes last because it closes rs.
    const Case faults[] = {
        {"unknown field", [&] { rs.Value(QStringLiteral("szNope")); }, kErrItemNotFound},
        {"field index out of range", [&] { rs.Fields(4); }, kErrItemNotFound},
        {"no current row", [&] { rs.MoveLast(); rs.MoveNext(); rs.Value(QStringLiteral("szCod")); }, kErrNoCurrentRecord},
        {"move past the end", [&] { rs.MoveNext(); }, kErrNoCurrentRecord},
        {"closed", [&] { rs.Close(); rs.Eof(); }, kErrObjectClosed},
    };
    for (const Case &f : faults) {
        try {
            f.run();
            ADD_FAILURE() << f.name << ": no error";
        } catch (const CRuntimeError &e) {
            EXPECT_EQ(e.number(), f.error) << f.name;
        }
    }
}

TEST_F(DatabaseTest, EmptyResultIsOpenAtItsEnd)
{
    ASSERT_TRUE(db.OpenConnection(TOVIRA));
    CRecordset rs;
    ASSERT_TRUE(db.RSOpen(TOVIRA, QStringLiteral("SELECT szCod FROM TbCart WHERE iRowN < 0"), rs));
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(rs.FieldName(0), QStringLiteral("szCod"));
    // Even with the column names known, reading a value with no current row throws.
    EXPECT_THROW(rs.Value(QStringLiteral("szCod")), CRuntimeError);
}

TEST_F(DatabaseTest, BoundValuesStayDataAndNullTextsBecomeEmpty)
{
    ASSERT_TRUE(db.OpenConnection(TOVIRA));
    // This text contains an apostrophe followed by a further statement, so it shows whether bound
    // values ever run as SQL.
    const QString hostile = QStringLiteral("x'); DELETE FROM TbCart; --");
    ASSERT_TRUE(db.Execute(TOVIRA, QStringLiteral("INSERT INTO TbCart (iRowN, szCod, szCus, szNo0) VALUES (?, ?, ?, ?)"),
                           {7, szSqlText(hostile), hostile, QString()}));
    CRecordset rs;
    // The text is bound as a parameter and compared as data, so it matches exactly the row stored
    // with it.
    ASSERT_TRUE(db.RSOpen(TOVIRA, QStringLiteral("SELECT * FROM TbCart WHERE szCus = ?"), rs, {hostile}));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Value(QStringLiteral("szCod")).toString(), QString::fromUtf8("x´); DELETE FROM TbCart; --"));
    EXPECT_EQ(rs.Value(QStringLiteral("szCus")).toString(), hostile);
    // The null QString stored in szNo0 reads back as a value that is not null.
    EXPECT_FALSE(rs.Value(QStringLiteral("szNo0")).isNull());
}

TEST_F(DatabaseTest, TextColumnsCompareWithoutRegardToCase)
{
    ASSERT_TRUE(db.OpenConnection(TOVIRA));
    ASSERT_TRUE(db.Execute(TOVIRA, QStringLiteral("INSERT INTO TbCart (iRowN, szCod) VALUES (1, 'b'), (2, 'ABC'), (3, 'a')")));
    CRecordset rs;
    ASSERT_TRUE(db.RSOpen(TOVIRA, QStringLiteral("SELECT iRowN FROM TbCart WHERE szCod = 'abc'"), rs));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Value(QStringLiteral("iRowN")).toInt(), 2);
    // Ordering also ignores case: 'a', 'ABC', 'b', where a byte-by-byte order would put 'ABC'
    // first.
    ASSERT_TRUE(db.RSOpen(TOVIRA, QStringLiteral("SELECT szCod FROM TbCart ORDER BY szCod"), rs));
    QStringList order;
    for (; !rs.Eof(); rs.MoveNext())
        order << rs.Value(QStringLiteral("szCod")).toString();
    EXPECT_EQ(order, (QStringList{"a", "ABC", "b"}));
}

TEST_F(DatabaseTest, BitTestSelectsTheRowsWithTheBitSet)
{
    // The test uses only integer arithmetic. For example, iType 13 with bit 4 gives 13/4 = 3 and
    // 3%2 = 1, so that row is selected.
    EXPECT_EQ(szBitTest(QStringLiteral("iItmType"), 8), QStringLiteral("((iItmType/8)%2)=1"));
    ASSERT_TRUE(db.OpenConnection(TOVIRA));
    // iType runs through 0 to 15, every combination of the four bits tested, and iRowN is mask+1
    // to keep the rows distinct.
    for (int mask = 0; mask < 16; ++mask)
        ASSERT_TRUE(db.Execute(TOVIRA, QStringLiteral("INSERT INTO TbCart (iRowN, iType) VALUES (?, ?)"), {mask + 1, mask}));
    for (int bit : {1, 2, 4, 8}) {
        CRecordset rs;
        ASSERT_TRUE(db.RSOpen(TOVIRA, QStringLiteral("SELECT iType FROM TbCart WHERE ") + szBitTest(QStringLiteral("iType"), bit)
                                          + QStringLiteral(" ORDER BY iType"), rs));
        QList<int> got;
        for (; !rs.Eof(); rs.MoveNext())
            got << rs.Value(QStringLiteral("iType")).toInt();
        QList<int> want;
        for (int mask = 0; mask < 16; ++mask)
            if (mask & bit)
                want << mask;
        EXPECT_EQ(got, want) << bit;
    }
}

TEST_F(DatabaseTest, ScratchLinesComeBackInTheOrderWritten)
{
    ASSERT_TRUE(db.OpenConnection(TOVIRA));
    const QStringList lines{"zeta", "alpha", "Mid", "beta"};
    for (const QString &l : lines)
        ASSERT_TRUE(db.Execute(TOVIRA, QStringLiteral("INSERT INTO TbPrt0 (sz0) VALUES (?)"), {l}));
    ASSERT_TRUE(db.Execute(TOVIRA, QStringLiteral("DELETE FROM TbPrt0 WHERE sz0 = 'alpha'")));
    ASSERT_TRUE(db.Execute(TOVIRA, QStringLiteral("INSERT INTO TbPrt0 (sz0) VALUES ('last')")));
    CRecordset rs;
    // Ordering by iPri_Key returns the insertion order: 'last' comes after 'beta', so its key is
    // higher than beta's.
    ASSERT_TRUE(db.RSOpen(TOVIRA, QStringLiteral("SELECT * FROM TbPrt0 ORDER BY iPri_Key"), rs));
    QStringList got;
    for (; !rs.Eof(); rs.MoveNext())
        got << rs.Value(QStringLiteral("sz0")).toString();
    EXPECT_EQ(got, (QStringList{"zeta", "Mid", "beta", "last"}));
    // With SELECT *, column 0 is sz0 and not iPri_Key.
    EXPECT_EQ(rs.FieldName(0), QStringLiteral("sz0"));
}

// A statement the database refuses says why, and a lock held by another
// program fails it at once instead of freezing the caller for seconds.
class DatabaseFaults : public DatabaseTest, public ::testing::WithParamInterface<FaultSet>
{
};

TEST_P(DatabaseFaults, RefusedWritesSayWhy)
{
    ASSERT_TRUE(db.OpenConnection(TOVIRA));
    QStringList notMade;
    // A kind that cannot be set up here is collected in notMade and passed to vEndFaultSet instead
    // of failing the test.
    for (DatabaseFault::Kind kind : faultKinds(GetParam())) {
        SCOPED_TRACE(DatabaseFault::kindName(kind));
        DatabaseFault fault(db, cfg, TOVIRA);
        if (!fault.start(kind)) {
            notMade << szNotMade(kind, fault);
            continue;
        }
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(db.Execute(TOVIRA, QStringLiteral("INSERT INTO TbPrt0 (sz0) VALUES (?)"), {QString(3000, u'x')}));
        // The insert must fail within two seconds, so a held lock is not waited on.
        EXPECT_LT(clock.elapsed(), 2000);
        EXPECT_EQ(db.Connection(TOVIRA)->LastFault(), DatabaseFault::dbFault(kind));
        // szFailureLines starts with the kind's reason line, then gives the database and
        // connection. Execute itself shows no box.
        EXPECT_EQ(db.szFailureLines(TOVIRA), DatabaseFault::szReasonLine(kind) + QStringLiteral("Database: ")
                                                 + db.DataSource(TOVIRA) + QStringLiteral("\nConnessione: TOVIRA"));
        EXPECT_EQ(sink.count(), 0);
    }
    CRecordset rs;
    ASSERT_TRUE(db.RSOpen(TOVIRA, QStringLiteral("SELECT COUNT(*) FROM TbPrt0"), rs));
    // No insert went through under any fault, so the table is still empty.
    EXPECT_EQ(rs.Fields(0).Value.toInt(), 0);
    // A statement that runs clears the fault; one that is wrong is no
    // fault of the database's.
    EXPECT_TRUE(db.Execute(TOVIRA, QStringLiteral("DELETE FROM TbPrt0")));
    EXPECT_EQ(db.Connection(TOVIRA)->LastFault(), DbFault::None);
    EXPECT_FALSE(db.Execute(TOVIRA, QStringLiteral("DELETE FROM NoSuchTable")));
    // A missing table is recorded as Other, and its failure lines carry no reason line, only the
    // database and the connection.
    EXPECT_EQ(db.Connection(TOVIRA)->LastFault(), DbFault::Other);
    EXPECT_EQ(db.szFailureLines(TOVIRA), QStringLiteral("Database: ") + db.DataSource(TOVIRA)
                                             + QStringLiteral("\nConnessione: TOVIRA"));
    vEndFaultSet(GetParam(), notMade);
}

// The test runs once for each set in kFaultSets, named by szFaultSetName.
INSTANTIATE_TEST_SUITE_P(, DatabaseFaults, kFaultSets, szFaultSetName);
