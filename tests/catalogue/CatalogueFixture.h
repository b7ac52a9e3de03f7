#pragma once
// A temporary copy of the program folder whose catalogue and dictionary the
// program's database object opens, with a recording message sink. Tests add
// or change rows of the copy to build the case they need; a test that reads
// rows by name or count puts rows of its own (rows/*.sql) in place of the
// shipped sample rows.

#include "foundation/Database.h"
#include "platform/RegionalSettings.h"
#include "support/ProgramSession.h"

#include <gtest/gtest.h>

#include <QFile>

class CatalogueTest : public ::testing::Test
{
protected:
    ScopedRegionalSettings regional{QStringLiteral("."), QStringLiteral(",")};
    ProgramSession session;
    const ProgramFolder &folder = session.folder();
    ScopedRecordingSink &sink = session.sink;

    void SetUp() override { ASSERT_TRUE(session.isOpen()); }

    // Runs a statement on the catalogue copy; the test fails when it does not run.
    static void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(goDatabase().Execute(QStringLiteral("TOVIRA"), sql, params)) << sql.toStdString();
    }

    // Runs the statements of a file of tests/catalogue/rows on a connection
    // of the copy ("TOVIRA" or "DICTIO"), one statement a line.
    static void loadRows(const QString &file, const QString &connection = QStringLiteral("TOVIRA"))
    {
        QFile f(QStringLiteral(TOVIRA_TESTS_DIR "/catalogue/rows/") + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << f.fileName().toStdString();
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        for (const QString &line : lines) {
            const QString sql = line.trimmed();
            if (sql.isEmpty() || sql.startsWith(QLatin1String("--")))
                continue;
            ASSERT_TRUE(goDatabase().Execute(connection, sql)) << sql.toStdString();
        }
    }

    // The first column of the first row of a query on the catalogue copy.
    static QVariant scalar(const QString &sql)
    {
        CRecordset rs;
        if (!goDatabase().RSOpen(QStringLiteral("TOVIRA"), sql, rs) || rs.Eof())
            return {};
        return rs.Fields(0).Value;
    }
};
