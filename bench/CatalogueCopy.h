#pragma once
// The main of the selection benchmarks: opens a copy of the built program
// folder's catalogue (configuration, catalogue and dictionary) as the
// program opens it, runs the registered benchmarks and closes it.
//
// "--catalogue-times=N" makes the copy's catalogue N times the sample, so
// that N times the catalogue means N times the candidates of every search:
// every model of "ColdItem" and "Hot_Item" is repeated N - 1 times under new
// codes ("<code>/2", "<code>/3", ...), each copy in series of its own
// (iSelMain + 1000 per copy), so the copies never share a series' quota with
// the models they repeat. The unit coolers, condensers and dry coolers, which
// the searches take range by range, are copied into ranges of their own
// (iGamm + 100 per copy) with their "TbGam" row and, for the dry coolers,
// their "tbMaxDryCo" row. The brine coolers keep their ranges: the number of
// ranges sets the quota of each series, which more ranges would shrink. The
// shipped catalogue is never touched.

#include "foundation/Config.h"
#include "foundation/Database.h"
#include "platform/AppFolder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Takes "--catalogue-times=N" out of the arguments; 1 when it is not there.
inline int iCatalogueTimes(int &argc, char **argv)
{
    int times = 1;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        static constexpr char kFlag[] = "--catalogue-times=";
        if (std::strncmp(argv[i], kFlag, sizeof kFlag - 1) == 0)
            times = std::atoi(argv[i] + sizeof kFlag - 1);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return times;
}

// The statements that add copy k (2, 3, ...) of the sample catalogue, whose
// models, ranges and largest dry coolers the temporary tables base_<table>
// hold.
inline QStringList aszCatalogueCopy(int k)
{
    const QString series = QString::number(1000 * (k - 1));
    const QString range = QString::number(100 * (k - 1));
    const QString suffix = QStringLiteral("/%1").arg(k);
    QStringList sql;
    for (const char *table : {"ColdItem", "Hot_Item"}) {
        const QString t = QLatin1String(table);
        // Brine coolers (type bit 8, only in "ColdItem") keep their ranges.
        const QString ownRange = t == u"ColdItem" ? QStringLiteral("((iItmType/8)%2)=0") : QStringLiteral("1");
        sql << QStringLiteral("DROP TABLE IF EXISTS temp.copied")
            << QStringLiteral("CREATE TEMP TABLE copied AS SELECT * FROM temp.base_") + t
            << QStringLiteral("UPDATE temp.copied SET szCod = szCod || '%1', iSelMain = iSelMain + %2, "
                              "iGamm = CASE WHEN %3 THEN iGamm + %4 ELSE iGamm END")
                   .arg(suffix, series, ownRange, range)
            << QStringLiteral("INSERT INTO ") + t + QStringLiteral(" SELECT * FROM temp.copied");
    }
    sql << QStringLiteral("DROP TABLE IF EXISTS temp.copied")
        << QStringLiteral("CREATE TEMP TABLE copied AS SELECT * FROM temp.base_TbGam WHERE iType IN (1, 2, 4)")
        << QStringLiteral("UPDATE temp.copied SET iGamm = iGamm + %1, szDes = szDes || ' %2'").arg(range, suffix)
        << QStringLiteral("INSERT INTO TbGam SELECT * FROM temp.copied")
        << QStringLiteral("INSERT INTO tbMaxDryCo (szDes, szCod) SELECT szDes || ' %1', szCod || '%1' FROM temp.base_tbMaxDryCo")
               .arg(suffix);
    return sql;
}

// Makes the catalogue file N times the sample; false (and says why) on failure.
inline bool bMultiplyCatalogue(const QString &file, int times)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-catalogue"));
        db.setDatabaseName(file);
        ok = db.open() && db.transaction();
        QSqlQuery q(db);
        for (const char *table : {"ColdItem", "Hot_Item", "TbGam", "tbMaxDryCo"})
            ok = ok && q.exec(QStringLiteral("CREATE TEMP TABLE base_%1 AS SELECT * FROM %1").arg(QLatin1String(table)));
        for (int k = 2; ok && k <= times; ++k)
            for (const QString &sql : aszCatalogueCopy(k))
                if (ok && !q.exec(sql))
                    ok = false;
        ok = ok && db.commit();
        if (!ok)
            std::fprintf(stderr, "cannot multiply the catalogue: %s\n", qPrintable(q.lastError().text() + db.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-catalogue"));
    return ok;
}

// The rows of "ItmAppo": what the last selection stored.
inline long lItmAppoRows()
{
    CRecordset rs;
    if (!goDatabase().RSOpen(QStringLiteral("TOVIRA"), QStringLiteral("SELECT count(*) FROM ItmAppo"), rs) || rs.Eof())
        return -1;
    return rs.Fields(0).Value.toLongLong();
}

// withLibrary: the brine and dry-cooler selections rate through the built
// coil library, found through the built folder's registry file, or through
// the one TOVIRA_REGISTRY names when it is set (another build's library).
inline int iRunOnCatalogueCopy(int argc, char **argv, bool withLibrary = false)
{
    QCoreApplication app(argc, argv);
    const int times = iCatalogueTimes(argc, argv);
    const QString built = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).absolutePath();
    QTemporaryDir copy;
    for (const char *f : {"Tovira32.CFG", "Tovira.db", "Dictio.db"})
        if (!QFile::copy(built + QLatin1Char('/') + QLatin1String(f), copy.filePath(QLatin1String(f))))
            return 1;
    if (times > 1 && !bMultiplyCatalogue(copy.filePath(QStringLiteral("Tovira.db")), times))
        return 1;
    vSetAppFolder(copy.path());
    QDir::setCurrent(copy.path());
    if (withLibrary)
        setenv("TOVIRA_REGISTRY", (built + QStringLiteral("/Components.reg")).toUtf8().constData(), 0);
    if (!goConfig().Init() || !goDatabase().OpenConnection(QStringLiteral("TOVIRA")))
        return 1;
    benchmark::AddCustomContext("catalogue", std::to_string(times) + " x the sample");
    if (withLibrary)
        benchmark::AddCustomContext("library", std::getenv("TOVIRA_REGISTRY"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    goDatabase().vReleaseAll();
    return 0;
}
