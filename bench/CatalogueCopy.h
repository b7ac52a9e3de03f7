#pragma once
// The main of the selection benchmarks: opens a copy of the built program
// folder's catalogue (configuration, catalogue and dictionary) as the
// program opens it, runs the registered benchmarks and closes it.
//
// "--catalogue-times=N" makes the copy's catalogue N times the sample: every
// model of "ColdItem" and "Hot_Item" is repeated N - 1 times under new codes
// ("<code>/2", "<code>/3", ...), so a search has N times the candidates. The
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

// Repeats the models of the catalogue file; false (and says why) on failure.
inline bool bMultiplyCatalogue(const QString &file, int times)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-catalogue"));
        db.setDatabaseName(file);
        ok = db.open();
        QSqlQuery q(db);
        for (const char *table : {"ColdItem", "Hot_Item"}) {
            const QString t = QLatin1String(table);
            ok = ok && q.exec(QStringLiteral("CREATE TEMP TABLE base AS SELECT * FROM ") + t);
            for (int k = 2; ok && k <= times; ++k)
                ok = q.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM base").arg(t))
                     && q.exec(QStringLiteral("UPDATE %1 SET szCod = szCod || '/%2' WHERE rowid > (SELECT max(rowid) FROM %1) - (SELECT count(*) FROM base)")
                                   .arg(t)
                                   .arg(k));
            ok = ok && q.exec(QStringLiteral("DROP TABLE base"));
        }
        if (!ok)
            std::fprintf(stderr, "cannot multiply the catalogue: %s\n", qPrintable(q.lastError().text() + db.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-catalogue"));
    return ok;
}

// withLibrary: the brine and dry-cooler selections rate through the built
// coil library, found through the built folder's registry file.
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
        setenv("TOVIRA_REGISTRY", (built + QStringLiteral("/Components.reg")).toUtf8().constData(), 1);
    if (!goConfig().Init() || !goDatabase().OpenConnection(QStringLiteral("TOVIRA")))
        return 1;
    benchmark::AddCustomContext("catalogue", std::to_string(times) + " x the sample");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    goDatabase().vReleaseAll();
    return 0;
}
