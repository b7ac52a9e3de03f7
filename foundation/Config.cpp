#include "foundation/Config.h"

#include "foundation/Globals.h"
#include "foundation/StdMessages.h"
#include "foundation/TextFile.h"
#include "foundation/ValueConversions.h"
#include "platform/files/WholeFile.h"
#include "platform/AppFolder.h"
#include "platform/MessageSink.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <unistd.h>

namespace {

const QString kGetCfgTitle = QStringLiteral("GetCfg");

// User keys written back by the save, with the value of each.
QString userKeyValue(const QString &upperKey, bool &isUserKey)
{
    isUserKey = true;
    if (upperKey == u"SOCIETA") return gszSocieta;
    if (upperKey == u"INDIRIZZO") return gszIndirizzo;
    if (upperKey == u"CAP") return gszCap;
    if (upperKey == u"CITTA") return gszCitta;
    if (upperKey == u"NAZIONE") return gszNazione;
    if (upperKey == u"REFERENTE") return gszReferente;
    if (upperKey == u"E-MAIL") return gszEMail;
    if (upperKey == u"TELEFONO") return gszTelefono;
    if (upperKey == u"FAX") return gszFax;
    if (upperKey == u"LINGUA") return QString::number(giLang);
    if (upperKey == u"SISTEMA METRICO") return QString::number(giUnitSys);
    if (upperKey == u"REPORTDIR") return gszReportDir;
    if (upperKey == u"DEFAULT PRINTER") return gszPrinter;
    if (upperKey == u"SEPARATORE DECIMALE") return gszDecSepCfg;
    isUserKey = false;
    return {};
}

// A file of the configuration in the program folder, by the path the
// program acts on it by (it follows the folder, AppFolder.h).
QString cfgPath(const QString &baseName, const QString &extension)
{
    return szAppFile(baseName + extension);
}

// The note a save keeps in the program folder while it runs, readable by
// its user alone: a first line that marks it as the program's, then a line
// for each temporary file the save has written, once its bytes are in it and
// before its name leads to it (where the file system makes files without a
// name): the file's name, its device, inode and generation (which tell it
// from a file made later under a freed inode number), its size and the
// SHA-256 of its bytes, separated by tabs. Each line is on the disk before
// the save goes on. A note found at a start tells that a save was cut short,
// and which files were its own.
QString saveNotePath()
{
    return cfgPath(szAppName(), QStringLiteral(".SAV"));
}

const QString kSaveNoteHead = QStringLiteral("Settings save under way");

// The name of a temporary file of the save: the new file's or its backup's
// name, a dot and six letters (the whole-file writer's temporary name).
bool bSaveTemporaryName(const QString &name)
{
    const QRegularExpression temporary(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(szAppName()) + QStringLiteral("\\.(CFG|BCK)\\.[A-Za-z]{6}")));
    return temporary.match(name).hasMatch();
}

QByteArray fileDigest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The note of one save: made when the save begins (where a file of its name
// is there already, the save goes on without one), removed when it ends,
// whichever way.
class CSaveNote
{
public:
    CSaveNote() : m_file(saveNotePath())
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return;
        // A note that could not be written whole (a full disk) is taken
        // back: a broken one would look like a file of the user's and stay.
        m_made = bAppend(kSaveNoteHead);
        if (!m_made) {
            m_file.close();
            QFile::remove(m_file.fileName());
        }
    }
    ~CSaveNote()
    {
        if (m_made) {
            m_file.close();
            QFile::remove(m_file.fileName());
        }
    }
    CSaveNote(const CSaveNote &) = delete;
    CSaveNote &operator=(const CSaveNote &) = delete;

    // Notes a temporary file the save has written; false when the note
    // cannot take it (the file could then not be told from a user's).
    bool bNote(const QString &temporary, int file, const QByteArray &bytes)
    {
        if (!m_made)
            return true;
        const FileEntry entry = fileEntryOf(file);
        return bAppend(QStringList{QFileInfo(temporary).fileName(), QString::number(entry.device),
                                   QString::number(entry.inode), QString::number(iFileGeneration(file)),
                                   QString::number(bytes.size()), QString::fromLatin1(fileDigest(bytes))}
                           .join(u'\t'));
    }

private:
    // One whole line at a time, in one write, on the disk before the save
    // goes on.
    bool bAppend(const QString &line)
    {
        const QByteArray bytes = line.toUtf8() + '\n';
        return m_file.write(bytes) == bytes.size() && m_file.flush() && ::fsync(m_file.handle()) == 0;
    }

    QFile m_file;
    bool m_made = false;
};

// The fields of a note line: the file's name, device, inode, generation,
// size and digest.
constexpr int kNoteFields = 6;

// Whether `entry` is the temporary file a note line describes, as the save
// wrote it: the same file (device, inode and generation), the user's own,
// with the bytes the save put in it. A file made by anyone else, also under
// the same name and under the inode number the save's file had, differs in
// one of them.
bool bNotedFile(const QString &path, const FileEntry &entry, const QStringList &fields)
{
    if (entry.kind != FileEntry::Kind::File || entry.owner != uint(::geteuid())
        || QString::number(entry.device) != fields[1] || QString::number(entry.inode) != fields[2])
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || QString::number(iFileGeneration(file.handle())) != fields[3])
        return false;
    const QByteArray bytes = file.readAll();
    return QString::number(bytes.size()) == fields[4] && QString::fromLatin1(fileDigest(bytes)) == fields[5];
}

} // namespace

CConfig &goConfig()
{
    static CConfig config;
    return config;
}

bool CConfig::Init()
{
    return LoadCFG(szAppName());
}

bool CConfig::LoadCFG(const QString &szFileCfg)
{
    m_path = cfgPath(szFileCfg, QStringLiteral(".CFG"));
    m_values.clear();
    m_count = 0;
    m_reported.clear();
    m_pending.clear();
    m_collecting = false;
    QStringList lines;
    if (!QFileInfo(m_path).isFile() || !iReadTextLines(m_path, lines)) {
        iMsgBox(QStringLiteral("File:") + FileName() + QStringLiteral(" inesistente"), MsgButtons::Ok,
                MsgIcon::Critical, kMsgTitle);
        return false;
    }
    for (const QString &line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1String("\\\\")))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = szTrimSpaces(line.left(eq)).toUpper();
        const QString value = szTrimSpaces(line.mid(eq + 1));
        if (!m_values.contains(key))
            ++m_count;
        m_values.insert(key, value);
    }
    return true;
}

QString CConfig::FileName() const
{
    return szPathNow(m_path);
}

QString CConfig::GetCfg(const QString &szLabel) const
{
    if (szLabel.isEmpty() || m_count <= 0)
        return {};
    const auto it = m_values.constFind(szTrimSpaces(szLabel).toUpper());
    if (it != m_values.constEnd())
        return it.value();
    const QString key = szTrimSpaces(szLabel).toUpper();
    if (m_reported.contains(key) || m_pending.contains(key))
        return {};
    if (m_collecting) {
        m_pending << key;
        return {};
    }
    m_reported << key;
    iMsgBox(QStringLiteral("Label:") + szLabel + QStringLiteral(" inesistente"), MsgButtons::Ok,
            MsgIcon::Critical, kGetCfgTitle);
    return {};
}

void CConfig::vCollectMissingKeys()
{
    m_collecting = true;
}

void CConfig::vReportMissingKeys()
{
    m_collecting = false;
    if (m_pending.isEmpty())
        return;
    m_reported << m_pending;
    iMsgBox(szMsgTranslated(QStringLiteral("Chiavi mancanti nel file di configurazione")) + u'\n' + FileName() + u'\n'
                + m_pending.join(QStringLiteral(", ")),
            MsgButtons::Ok, MsgIcon::Critical, kGetCfgTitle);
    m_pending.clear();
}

void CConfig::SetCfg(const QString &szLabel, const QString &szData)
{
    if (szLabel.isEmpty() || m_count <= 0)
        return;
    const auto it = m_values.find(szLabel.toUpper());
    if (it != m_values.end())
        it.value() = szData;
}

QString CConfig::GetPathSQL(const QString &szDBName) const
{
    if (szDBName.isEmpty() || m_count <= 0)
        return QStringLiteral(" ");
    const QString db = szTrimSpaces(szDBName);
    const QString server = m_values.value(db.toUpper());
    const QString owner = m_values.value((db + QStringLiteral("USER")).toUpper());
    return u' ' + server + u'.' + szDBName + u'.' + owner + u'.';
}

QString szCfgValue(const QString &value)
{
    // A line break would end the line and start a key of its own; the other
    // control characters have no place in a setting either.
    QString clean = value;
    for (QChar &ch : clean) {
        if (ch.category() == QChar::Other_Control)
            ch = u' ';
    }
    return szTrimSpaces(clean);
}

void CConfig::vRemoveSaveLeftovers()
{
    const QString notePath = saveNotePath();
    // Only a note of this user's own can be the save's: a link, or a file of
    // another user's, is left alone.
    const FileEntry noteEntry = fileEntryAt(notePath);
    if (noteEntry.kind != FileEntry::Kind::File || noteEntry.owner != uint(::geteuid()))
        return;
    QFile note(notePath);
    if (!note.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = note.readAll();
    note.close();
    // An empty note is one a save had made when it was cut short, before
    // it wrote a line: it holds nothing of anyone's and would keep every
    // later save from making its own.
    if (text.isEmpty()) {
        QFile::remove(notePath);
        return;
    }
    // Whole lines only: one cut short by the kill tells nothing.
    QStringList lines = QString::fromUtf8(text).split(u'\n');
    lines.removeLast();
    if (lines.value(0) != kSaveNoteHead)
        return; // a file of the user's
    for (const QString &line : lines.mid(1)) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() != kNoteFields || !bSaveTemporaryName(fields[0]))
            continue;
        const QString path = szAppFile(fields[0]);
        if (bNotedFile(path, fileEntryAt(path), fields))
            QFile::remove(path);
    }
    QFile::remove(notePath);
}

QStringList CConfig::aszOwnFiles()
{
    return {cfgPath(szAppName(), QStringLiteral(".CFG")), cfgPath(szAppName(), QStringLiteral(".BCK")), saveNotePath()};
}

bool CConfig::vSaveUsrCfg()
{
    // Each temporary file of the save is noted once its bytes are in it and
    // on the disk, before its name leads to it: a kill before leaves no
    // file, a kill after a file the next start knows as the save's own.
    CSaveNote note;
    WholeFileSteps steps;
    steps.written = [&note](const QString &temporary, int file, const QByteArray &bytes) {
        return note.bNote(temporary, file, bytes);
    };
    return bWriteUsrCfg(steps);
}

bool CConfig::bWriteUsrCfg(const WholeFileSteps &steps)
{
    const QString path = cfgPath(szAppName(), QStringLiteral(".CFG"));
    const QString backup = cfgPath(szAppName(), QStringLiteral(".BCK"));

    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray previous = source.readAll();
    const bool readOk = source.error() == QFileDevice::NoError;
    const QFileDevice::Permissions mode = source.permissions();
    source.close();
    if (!readOk)
        return false;

    // The backup holds the file as it is now, with the file's own
    // permissions (it holds the database logins); the new file is only
    // written once the backup is safely in place.
    if (!bWriteWholeFile(backup, previous, nullptr, mode, steps))
        return false;

    QStringList lines = aszSplitLines(szDecodeText(previous));
    for (QString &line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (line.isEmpty() || eq < 0)
            continue;
        const QString key = szTrimSpaces(line.left(eq)).toUpper();
        bool isUserKey = false;
        const QString value = userKeyValue(key, isUserKey);
        if (isUserKey)
            line = key + u'=' + szCfgValue(value);
    }
    return iWriteTextLines(path, lines, steps);
}
