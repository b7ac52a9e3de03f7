#pragma once
// The main of the selection benchmarks: opens a copy of the built program
// folder's catalogue (configuration, catalogue and dictionary) as the
// program opens it, runs the registered benchmarks and closes it.

#include "foundation/Config.h"
#include "foundation/Database.h"
#include "platform/AppFolder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

inline int iRunOnCatalogueCopy(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString built = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).absolutePath();
    QTemporaryDir copy;
    for (const char *f : {"Tovira32.CFG", "Tovira.db", "Dictio.db"})
        if (!QFile::copy(built + QLatin1Char('/') + QLatin1String(f), copy.filePath(QLatin1String(f))))
            return 1;
    vSetAppFolder(copy.path());
    QDir::setCurrent(copy.path());
    if (!goConfig().Init() || !goDatabase().OpenConnection(QStringLiteral("TOVIRA")))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    goDatabase().vReleaseAll();
    return 0;
}
