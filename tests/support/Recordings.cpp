#include "support/Recordings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// How many differing lines a mismatch shows.
constexpr int kShownLines = 10;

QString path(const QString &file) { return QDir(QStringLiteral(TOVIRA_TESTS_DIR)).filePath(file); }

// When TOVIRA_RERECORD asks for `request`, writes `made` to the file and
// returns what the test fails with; else nothing, and the test compares.
std::optional<QString> rerecord(const QString &made, const QString &file, const QString &request)
{
    if (qEnvironmentVariable("TOVIRA_RERECORD") != request)
        return std::nullopt;
    const QString full = path(file);
    QDir().mkpath(QFileInfo(full).path());
    QFile out(full);
    const QByteArray bytes = made.toUtf8();
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        return QStringLiteral("cannot write the recording ") + file;
    return QStringLiteral("re-recorded %1 (TOVIRA_RERECORD=%2): review the change, then run again without it")
        .arg(file, request);
}

} // namespace

QString szReadRecording(const QString &file)
{
    QFile in(path(file));
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(in.readAll());
}

QString szCompareRecording(const QString &made, const QString &file, const SameLine &same)
{
    if (const std::optional<QString> written = rerecord(made, file, QStringLiteral("1")))
        return *written;
    if (!QFileInfo::exists(path(file)))
        return QStringLiteral("no recording %1 (TOVIRA_RERECORD=1 writes it)").arg(file);
    const QStringList kept = szReadRecording(file).split(u'\n');
    const QStringList now = made.split(u'\n');
    const qsizetype lines = std::max(kept.size(), now.size());
    QStringList shown;
    int differing = 0;
    for (qsizetype i = 0; i < lines; ++i) {
        const bool inKept = i < kept.size(), inMade = i < now.size();
        if (inKept && inMade && (same ? same(kept[i], now[i]) : kept[i] == now[i]))
            continue;
        if (++differing > kShownLines)
            continue;
        shown << QStringLiteral("  %1 kept: %2").arg(i + 1).arg(inKept ? kept[i] : QStringLiteral("(end of the recording)"))
              << QStringLiteral("  %1 made: %2").arg(i + 1).arg(inMade ? now[i] : QStringLiteral("(end of what was made)"));
    }
    if (differing == 0)
        return QString();
    return QStringLiteral("%1: %2 from the recording; the first:\n%3")
        .arg(file, differing == 1 ? QStringLiteral("1 line differs") : QStringLiteral("%1 lines differ").arg(differing),
             shown.join(u'\n'));
}

QString szCompareToleranceRecord(const QString &made, const QString &file, const OutsideTolerance &outside)
{
    if (const std::optional<QString> written = rerecord(made, file, QStringLiteral("tolerances")))
        return *written;
    if (!QFileInfo::exists(path(file)))
        return QStringLiteral("no tolerance record %1 (TOVIRA_RERECORD=tolerances writes it)").arg(file);
    const QStringList wrong = outside(szReadRecording(file), made);
    if (wrong.isEmpty())
        return QString();
    return QStringLiteral("%1: outside the tolerance: %2").arg(file, wrong.join(QStringLiteral("; ")));
}
