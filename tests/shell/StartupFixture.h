#pragma once
// A temporary copy of the program folder set up as the program's own, with
// a recording message sink, a configuration file the test can change, and
// everything the start-up leaves behind (connections, main window, current
// folder) cleared afterwards.

#include "foundation/Database.h"
#include "platform/AppFolder.h"
#include "platform/RecordingMessageSink.h"
#include "platform/RegionalSettings.h"
#include "shell/Startup.h"
#include "shell/WindowOpeners.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

class StartupTest : public ::testing::Test
{
protected:
    ProgramFolder folder;
    ScopedAppFolder appFolder{folder.path()};
    ScopedRecordingSink sink;
    ScopedRegionalSettings region{QStringLiteral("."), QStringLiteral(",")};
    QString cwd = QDir::currentPath();

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        shell::vClearOpeners();
        // The shipped configuration has no company and no decimal symbol.
        setKey("SOCIETA", "Frigoriferi Rossi S.r.l.");
        setKey("SEPARATORE DECIMALE", ".");
    }

    void TearDown() override
    {
        shell::vCloseConnections();
        shell::vClearOpeners();
        // The start-up set the configured decimal symbol as the locale's fallback.
        setFallbackDecimalSeparator(QString());
        QDir::setCurrent(cwd);
    }

    QString cfgPath() const { return folder.file(QStringLiteral("Tovira32.CFG")); }

    QStringList cfgLines() const
    {
        QFile f(cfgPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    }

    void writeCfg(const QStringList &lines) const
    {
        QFile f(cfgPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    }

    // Sets a key's value, adding the line when the file lacks it.
    void setKey(const char *key, const char *value) const
    {
        const QString k = QString::fromUtf8(key);
        QStringList lines = cfgLines();
        bool found = false;
        for (QString &l : lines)
            if (l.section(QLatin1Char('='), 0, 0).trimmed().compare(k, Qt::CaseInsensitive) == 0) {
                l = k + QLatin1Char('=') + QString::fromUtf8(value);
                found = true;
            }
        if (!found)
            lines.insert(lines.size() - 1, k + QLatin1Char('=') + QString::fromUtf8(value));
        writeCfg(lines);
    }

    void removeKey(const char *key) const
    {
        const QString k = QString::fromUtf8(key);
        QStringList lines = cfgLines();
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [&k](const QString &l) {
                                       return l.contains(QLatin1Char('='))
                                           && l.section(QLatin1Char('='), 0, 0).trimmed().compare(k, Qt::CaseInsensitive) == 0;
                                   }),
                    lines.end());
        writeCfg(lines);
    }
};
