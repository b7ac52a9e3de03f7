#include "foundation/DatabaseRecord.h"

#include "foundation/TextFile.h"
#include "platform/AppFolder.h"

namespace {

// The first line, which tells the record from any other file of the name.
const QString kHead = QStringLiteral("Database record 1");

// The record's lines after its head; none when it is missing or not ours.
QStringList aszRecordLines()
{
    QStringList lines;
    if (!iReadTextLines(szDatabaseRecordPath(), lines) || lines.value(0) != kHead)
        return {};
    lines.removeFirst();
    return lines;
}

QString szKeyOf(const QString &line)
{
    return line.section(u'\t', 0, 0);
}

} // namespace

QString szDatabaseRecordPath()
{
    return szAppFile(szAppName() + QStringLiteral(".CHK"));
}

QString szDatabaseRecord(const QString &key)
{
    for (const QString &line : aszRecordLines())
        if (szKeyOf(line) == key)
            return line.section(u'\t', 1);
    return {};
}

void vSetDatabaseRecord(const QString &key, const QString &value)
{
    // A key holds no tab and no line break, nor does a value a line break:
    // such a one would read back as another.
    const auto breaks = [](const QString &text) { return text.contains(u'\n') || text.contains(u'\r'); };
    if (key.isEmpty() || key.contains(u'\t') || breaks(key) || breaks(value))
        return;
    if (szDatabaseRecord(key) == value)
        return;
    QStringList lines;
    for (const QString &line : aszRecordLines())
        if (szKeyOf(line) != key)
            lines << line;
    if (!value.isEmpty())
        lines << key + u'\t' + value;
    lines.prepend(kHead);
    iWriteTextLines(szDatabaseRecordPath(), lines);
}
