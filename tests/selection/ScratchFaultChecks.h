#pragma once
// A selection window's "&Calcolo" while the catalogue database refuses the
// writes of its search, in each way it does for real (support/DatabaseFaults.h).
// The check is the same for every window: on a writable database the Calcolo
// lists rows; under the fault the same Calcolo leaves an empty grid (never the
// rows of the previous search) and one message that says why and names the
// database, without waiting seconds on a lock.

#include "foundation/Config.h"
#include "foundation/Database.h"
#include "platform/RecordingMessageSink.h"
#include "support/DatabaseFaults.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>

// Runs the check under each fault of the set; the mounts that cannot be
// made here skip the test (vEndFaultSet).
inline void vExpectFaultsEndTheCalcolo(FaultSet set, ScopedRecordingSink &sink, const std::function<void()> &calcolo,
                                       const std::function<int()> &gridRows)
{
    QStringList notMade;
    for (DatabaseFault::Kind kind : faultKinds(set)) {
        SCOPED_TRACE(DatabaseFault::kindName(kind));
        sink.clear();
        calcolo();
        EXPECT_EQ(sink.count(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_GT(gridRows(), 0);

        DatabaseFault fault(goDatabase(), goConfig(), QStringLiteral("TOVIRA"));
        if (!fault.start(kind)) {
            notMade << szNotMade(kind, fault);
            continue;
        }
        const QString file = goDatabase().DataSource(QStringLiteral("TOVIRA"));
        sink.clear();
        QElapsedTimer clock;
        clock.start();
        calcolo();
        EXPECT_LT(clock.elapsed(), 2500);
        EXPECT_EQ(gridRows(), 0);
        EXPECT_EQ(sink.count(), 1) << sink.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(sink.lastText(), QStringLiteral("Impossibile salvare i risultati del calcolo\n")
                                       + DatabaseFault::szReasonLine(kind) + QStringLiteral("Database: ") + file
                                       + QStringLiteral("\nConnessione: TOVIRA"));
    }
    vEndFaultSet(set, notMade);
}
