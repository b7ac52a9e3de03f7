#include "foundation/Recordset.h"
#include "foundation/StatementCache.h"
#include "platform/AppFolder.h"
#include "platform/RuntimeError.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// A database file of its own with one table t (k unique, v), in the default
// journal mode, where a statement left reading holds a lock others see.
class StatementCacheTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // The connection keeps its record of the files it found sound in the
    // program folder: here the test's own, never the test executable's.
    ScopedAppFolder appFolder{dir.path()};
    QString file(const char *name) const { return dir.filePath(QLatin1String(name)); }

    QSqlDatabase makeDatabase(const QString &connection, const QString &path, const QList<int> &keys)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE t (k INTEGER UNIQUE, v TEXT)")));
        for (int k : keys)
            EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO t VALUES (%1, 'v%1')").arg(k)));
        return db;
    }
    void TearDown() override
    {
        for (const QString &name : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(name);
    }

    // The values of column 0 of every row the statement gives.
    static QStringList rows(CStatementCache &cache, const QSqlDatabase &db, const QString &sql,
                            const QVariantList &params = {}, QSqlError *error = nullptr)
    {
        QStringList out;
        const QSqlError e = cache.run(db, sql, params, [&](QSqlQuery &q) {
            while (q.next())
                out << q.value(0).toString();
        });
        if (error)
            *error = e;
        return out;
    }
};

const QString kByKey = QStringLiteral("SELECT v FROM t WHERE k >= ? ORDER BY k");

} // namespace

TEST_F(StatementCacheTest, AKeptStatementGivesTheRowsOfEachRun)
{
    CStatementCache cache;
    QSqlDatabase db = makeDatabase(QStringLiteral("a"), file("a.db"), {1, 2, 3});
    EXPECT_EQ(rows(cache, db, kByKey, {2}), (QStringList{"v2", "v3"}));
    EXPECT_EQ(rows(cache, db, kByKey, {2}), (QStringList{"v2", "v3"}));
    EXPECT_EQ(rows(cache, db, kByKey, {3}), QStringList{"v3"}); // new values bound
    // What was written since is read: the rows are never kept.
    EXPECT_FALSE(cache.run(db, QStringLiteral("INSERT INTO t VALUES (?, ?)"), {4, QStringLiteral("v4")},
                           [](QSqlQuery &) {}).isValid());
    EXPECT_EQ(rows(cache, db, kByKey, {3}), (QStringList{"v3", "v4"}));
    EXPECT_EQ(cache.count(), 2);

    // Another number of values is refused as a fresh statement refuses
    // it, never completed with the values of the run before.
    QSqlError error;
    EXPECT_EQ(rows(cache, db, QStringLiteral("SELECT v FROM t WHERE k >= ? AND k <= ?"), {1, 2}, &error).size(), 2);
    EXPECT_TRUE(rows(cache, db, QStringLiteral("SELECT v FROM t WHERE k >= ? AND k <= ?"), {3}, &error).isEmpty());
    EXPECT_TRUE(error.isValid());
}

// A statement that failed is not kept: the next run of its text prepares it
// again and runs.
TEST_F(StatementCacheTest, AFailedStatementIsNotKept)
{
    CStatementCache cache;
    QSqlDatabase db = makeDatabase(QStringLiteral("a"), file("a.db"), {1});
    const QString insert = QStringLiteral("INSERT INTO t VALUES (?, 'x')");
    EXPECT_FALSE(cache.run(db, insert, {2}, [](QSqlQuery &) {}).isValid());
    EXPECT_EQ(cache.count(), 1);
    EXPECT_TRUE(cache.run(db, insert, {2}, [](QSqlQuery &) {}).isValid()); // k is unique
    EXPECT_EQ(cache.count(), 0);
    EXPECT_FALSE(cache.run(db, insert, {3}, [](QSqlQuery &) {}).isValid());
    EXPECT_EQ(rows(cache, db, QStringLiteral("SELECT k FROM t ORDER BY k")), (QStringList{"1", "2", "3"}));

    // A statement that does not parse is refused at each run.
    for (int run = 0; run < 2; ++run)
        EXPECT_TRUE(cache.run(db, QStringLiteral("SELEC k FROM t"), {}, [](QSqlQuery &) {}).isValid());
    EXPECT_EQ(cache.count(), 2);
}

// A reader that stops before the last row leaves nothing reading: another
// connection can write at once.
TEST_F(StatementCacheTest, AKeptStatementHoldsNoLock)
{
    CStatementCache cache;
    QSqlDatabase db = makeDatabase(QStringLiteral("a"), file("a.db"), {1, 2, 3});
    EXPECT_FALSE(cache.run(db, QStringLiteral("SELECT v FROM t"), {}, [](QSqlQuery &q) { q.next(); }).isValid());
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    other.setDatabaseName(file("a.db"));
    ASSERT_TRUE(other.open());
    EXPECT_TRUE(QSqlQuery(other).exec(QStringLiteral("INSERT INTO t VALUES (9, 'v9')")));
    other.close();
}

TEST_F(StatementCacheTest, TheOldestStatementMakesRoom)
{
    CStatementCache cache;
    QSqlDatabase db = makeDatabase(QStringLiteral("a"), file("a.db"), {1});
    for (int i = 0; i <= CStatementCache::kMaxStatements; ++i)
        EXPECT_EQ(rows(cache, db, QStringLiteral("SELECT v FROM t WHERE k < %1").arg(i + 2)), QStringList{"v1"});
    EXPECT_EQ(cache.count(), CStatementCache::kMaxStatements);
    EXPECT_EQ(rows(cache, db, QStringLiteral("SELECT v FROM t WHERE k < 2")), QStringList{"v1"}); // made again
}

// A connection opened again, on another database, prepares its statements
// there: the same text reads the new database's rows.
TEST_F(StatementCacheTest, AReopenedConnectionPreparesItsStatementsAgain)
{
    makeDatabase(QStringLiteral("a"), file("a.db"), {1, 2}).close();
    makeDatabase(QStringLiteral("b"), file("b.db"), {7}).close();
    QSqlDatabase::removeDatabase(QStringLiteral("a"));
    QSqlDatabase::removeDatabase(QStringLiteral("b"));

    CConnection cn(QStringLiteral("statement-cache-test"));
    CRecordset rs;
    const QString sql = QStringLiteral("SELECT v FROM t ORDER BY k");
    auto values = [&] {
        QStringList out;
        rs.Open(sql, &cn);
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Value(QStringLiteral("V")).toString();
        return out;
    };
    cn.Open(QStringLiteral("QSQLITE"), file("a.db"), QStringLiteral("admin"), QString());
    EXPECT_EQ(values(), (QStringList{"v1", "v2"}));
    EXPECT_EQ(values(), (QStringList{"v1", "v2"}));
    cn.Open(QStringLiteral("QSQLITE"), file("b.db"), QStringLiteral("admin"), QString());
    EXPECT_EQ(values(), QStringList{"v7"});
    cn.Close();
    EXPECT_THROW(rs.Open(sql, &cn), CRuntimeError);
    cn.Open(QStringLiteral("QSQLITE"), file("a.db"), QStringLiteral("admin"), QString());
    EXPECT_EQ(values(), (QStringList{"v1", "v2"}));
    EXPECT_EQ(cn.Execute(QStringLiteral("DELETE FROM t WHERE k = ?"), {1}), 1);
    EXPECT_EQ(values(), QStringList{"v2"});
}
