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

inline QString szFaultReason(DatabaseFault::Kind kind)
{
    switch (kind) {
    case DatabaseFault::Locked: return QStringLiteral("Il database è in uso da un altro programma");
    case DatabaseFault::ReadOnly:
    case DatabaseFault::QueryOnly: return QStringLiteral("Il database è di sola lettura");
    case DatabaseFault::Full: return QStringLiteral("Spazio su disco esaurito");
    }
    return {};
}

// Answers the faults that could not be made here (mounts refused), for the
// caller's GTEST_SKIP.
inline QStringList aszExpectFaultsEndTheCalcolo(ScopedRecordingSink &sink, const std::function<void()> &calcolo,
                                               const std::function<int()> &gridRows)
{
    QStringList notMade;
    for (DatabaseFault::Kind kind :
         {DatabaseFault::Locked, DatabaseFault::QueryOnly, DatabaseFault::ReadOnly, DatabaseFault::Full}) {
        SCOPED_TRACE(DatabaseFault::kindName(kind));
        sink.clear();
        calcolo();
        EXPECT_EQ(sink.count(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_GT(gridRows(), 0);

        DatabaseFault fault(goDatabase(), goConfig(), QStringLiteral("TOVIRA"));
        if (!fault.start(kind)) {
            notMade << QString::fromLatin1(DatabaseFault::kindName(kind)) + QStringLiteral(": ") + fault.why();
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
        EXPECT_EQ(sink.lastText(), QStringLiteral("Impossibile salvare i risultati del calcolo\n") + szFaultReason(kind)
                                       + QStringLiteral("\nDatabase: ") + file + QStringLiteral("\nConnessione: TOVIRA"));
    }
    return notMade;
}
