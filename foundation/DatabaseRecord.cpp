#include "foundation/DatabaseRecord.h"

#include "foundation/TextFile.h"
#include "foundation/WriteNote.h"
#include "platform/AppFolder.h"
#include "platform/files/SmallFile.h"

#include <QFile>
#include <QList>
#include <QSet>

#include <mutex>
#include <utility>

#include <sys/stat.h>

namespace {

// The first line, which tells the record from any other file of the name.
const QString kHead = QStringLiteral("Database record 1");

// A record holds a line per database and the products' list (a few
// thousand bytes): a file beyond this is not one.
constexpr qint64 kMaxRecordBytes = 64 * 1024;

// What the file system says of the record's file, without opening it: two
// equal stamps mean nobody has changed it in between (its status change
// time moves with any write, and no program can set it back).
struct Stamp
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const Stamp &o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size
            && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec
            && changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

Stamp stampOf(const QString &path)
{
    Stamp stamp;
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    stamp.changed = st.st_ctim;
    return stamp;
}

using Lines = QList<std::pair<QString, QString>>;

// The record as this run holds it: read once, and again only when the file
// is no longer the one read or written last.
struct HeldRecord
{
    bool read = false;
    QString path;
    Stamp stamp;
    Lines lines;
    // The file holds lines the record does not keep (another program's,
    // another form's, a key twice).
    bool dropped = false;
    // The keys this run has asked for or set: the ones a rewrite keeps.
    QSet<QString> asked;
};

std::mutex g_mutex;

HeldRecord &held()
{
    static HeldRecord record;
    return record;
}

// A key the record understands.
bool bKnownKey(const QString &key)
{
    return key == QLatin1String("names") || key.startsWith(QLatin1String("file /"));
}

// The understood lines of the file at path; none when it is missing, not a
// regular file of a record's size, or not a record. *dropped tells that
// the file holds more.
Lines linesOf(const QString &path, bool *dropped)
{
    QByteArray bytes;
    const SmallFileRead read = readSmallFile(path, kMaxRecordBytes, bytes);
    *dropped = read != SmallFileRead::Missing;
    if (read != SmallFileRead::Read)
        return {};
    QStringList text = aszSplitLines(szDecodeText(bytes));
    if (text.value(0) != kHead)
        return {};
    *dropped = false;
    Lines lines;
    for (const QString &line : text.mid(1)) {
        const qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0 || !bKnownKey(line.left(tab)) || tab + 1 == line.size()) {
            *dropped = true;
            continue;
        }
        const QString key = line.left(tab);
        const QString value = line.mid(tab + 1);
        bool seen = false;
        for (auto &[k, v] : lines)
            if (k == key) {
                v = value; // the last of two lines of one key, as a rewrite leaves one
                seen = true;
                *dropped = true;
            }
        if (!seen)
            lines.append({key, value});
    }
    return lines;
}

// The record as the file holds it now.
HeldRecord &current()
{
    HeldRecord &record = held();
    const QString path = szDatabaseRecordPath();
    const Stamp now = stampOf(path);
    if (!record.read || record.path != path || !(record.stamp == now)) {
        record.lines = linesOf(path, &record.dropped);
        record.path = path;
        record.stamp = now;
        record.read = true;
    }
    return record;
}

} // namespace

QString szDatabaseRecordPath()
{
    return szAppFile(szAppName() + QStringLiteral(".CHK"));
}

QString szDatabaseRecord(const QString &key)
{
    const std::lock_guard lock(g_mutex);
    HeldRecord &record = current();
    record.asked.insert(key);
    for (const auto &[k, v] : record.lines)
        if (k == key)
            return v;
    return {};
}

void vSetDatabaseRecord(const QString &key, const QString &value)
{
    // A key holds no tab and no line break, nor does a value a line break:
    // such a one would read back as another.
    const auto breaks = [](const QString &text) { return text.contains(u'\n') || text.contains(u'\r'); };
    if (!bKnownKey(key) || key.contains(u'\t') || breaks(key) || breaks(value))
        return;
    const std::lock_guard lock(g_mutex);
    HeldRecord &record = current();
    record.asked.insert(key);
    // Written when the value changes, and when the file holds lines the
    // record does not keep: another program's, or for a database this run
    // has not opened.
    bool holds = value.isEmpty();
    Lines lines;
    for (const auto &line : std::as_const(record.lines)) {
        if (line.first == key)
            holds = line.second == value;
        else if (record.asked.contains(line.first))
            lines.append(line);
    }
    if (holds && !record.dropped && lines.size() + (value.isEmpty() ? 0 : 1) == record.lines.size())
        return;
    if (!value.isEmpty())
        lines.append({key, value});
    QStringList text{kHead};
    for (const auto &[k, v] : lines)
        text << k + u'\t' + v;
    CWriteNote note(szWriteNotePath());
    if (!iWriteTextLines(record.path, text, note.steps()))
        return;
    record.lines = std::move(lines);
    record.stamp = stampOf(record.path);
    record.dropped = false;
}
