#include "foundation/Config.h"

#include "foundation/Globals.h"
#include "foundation/StdMessages.h"
#include "foundation/TextFile.h"
#include "foundation/ValueConversions.h"
#include "platform/files/WholeFile.h"
#include "platform/AppFolder.h"
#include "platform/MessageSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

QString cfgPath(const QString &baseName, const QString &extension)
{
    return QDir(szAppFolder()).filePath(baseName + extension);
}

// The names in the program folder that have the form of a save's temporary
// files: the new file's or its backup's name, a dot and six letters (the
// whole-file writer's temporary name). A user's file may have that form
// too ("Tovira32.CFG.backup").
QStringList aszSaveTemporaries()
{
    QStringList names;
    const QDir folder(szAppFolder());
    for (const QLatin1String extension : {QLatin1String(".CFG"), QLatin1String(".BCK")}) {
        const QRegularExpression temporary(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(szAppName() + extension) + QStringLiteral("\\.[A-Za-z]{6}")));
        for (const QFileInfo &file : folder.entryInfoList({szAppName() + extension + QStringLiteral(".*")},
                                                           QDir::Files | QDir::Hidden | QDir::System)) {
            if (!file.isSymLink() && temporary.match(file.fileName()).hasMatch())
                names << file.fileName();
        }
    }
    return names;
}

// The note a save keeps in the program folder while it runs: a first line
// that marks it as the program's, the names of the form of its temporary
// files that were there before it began, one a line, and an end line. A
// note found at a start tells that a save was cut short, and which of those
// names are not its own.
QString saveNotePath()
{
    return cfgPath(szAppName(), QStringLiteral(".SAV"));
}

const QString kSaveNoteHead = QStringLiteral("Settings save under way");
const QString kSaveNoteEnd = QStringLiteral("--");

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
        iMsgBox(QStringLiteral("File:") + m_path + QStringLiteral(" inesistente"), MsgButtons::Ok,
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
    iMsgBox(szMsgTranslated(QStringLiteral("Chiavi mancanti nel file di configurazione")) + u'\n' + m_path + u'\n'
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
    QFile note(saveNotePath());
    if (!note.open(QIODevice::ReadOnly))
        return; // no save was cut short
    const QStringList lines = QString::fromUtf8(note.readAll()).split(u'\n', Qt::SkipEmptyParts);
    note.close();
    // An empty note is one a save had made when it was cut short, before
    // it wrote a line: it holds nothing of anyone's and would keep every
    // later save from making its own.
    if (lines.isEmpty()) {
        QFile::remove(saveNotePath());
        return;
    }
    if (lines.first() != kSaveNoteHead)
        return; // a file of the user's
    // A note without its end line was cut short itself, before the save
    // wrote anything.
    if (lines.last() == kSaveNoteEnd) {
        const QDir folder(szAppFolder());
        for (const QString &name : aszSaveTemporaries()) {
            if (!lines.contains(name))
                QFile::remove(folder.filePath(name));
        }
    }
    QFile::remove(saveNotePath());
}

QStringList CConfig::aszOwnFiles()
{
    return {cfgPath(szAppName(), QStringLiteral(".CFG")), cfgPath(szAppName(), QStringLiteral(".BCK")), saveNotePath()};
}

bool CConfig::vSaveUsrCfg()
{
    // The note is written before anything else and removed once the save
    // has ended, whichever way. Where none can be made (a file of that name
    // is there already) the save goes on without it.
    // A note that could not be written whole (a full disk) is taken back:
    // an empty one would look like a file of the user's and stay.
    QFile note(saveNotePath());
    bool noted = note.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (noted) {
        QStringList lines = aszSaveTemporaries();
        lines.prepend(kSaveNoteHead);
        lines.append(kSaveNoteEnd);
        const QByteArray text = lines.join(u'\n').toUtf8() + '\n';
        noted = note.write(text) == text.size() && note.flush();
        note.close();
        if (!noted)
            QFile::remove(saveNotePath());
    }
    const bool saved = bWriteUsrCfg();
    if (noted)
        QFile::remove(saveNotePath());
    return saved;
}

bool CConfig::bWriteUsrCfg()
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
    if (!bWriteWholeFile(backup, previous, nullptr, mode))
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
    return iWriteTextLines(path, lines);
}
