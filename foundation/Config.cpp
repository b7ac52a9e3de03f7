#include "foundation/Config.h"

#include "foundation/Globals.h"
#include "foundation/StdMessages.h"
#include "foundation/TextFile.h"
#include "foundation/ValueConversions.h"
#include "foundation/WriteNote.h"
#include "platform/files/SmallFile.h"
#include "platform/files/WholeFile.h"
#include "platform/AppFolder.h"
#include "platform/MessageSink.h"

#include <QFile>

#include <cerrno>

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

// A configuration is a few keys; a file grown beyond this is not one.
constexpr qint64 kMaxCfgBytes = 1024 * 1024;

// The configuration's bytes: a regular file of a sane size (a link to one
// too), never a FIFO or a device, which would hold the start up.
SmallFileRead cfgBytes(const QString &path, QByteArray &bytes)
{
    return readSmallFile(path, kMaxCfgBytes, bytes, LinkAtName::Followed);
}

bool bReadCfgBytes(const QString &path, QByteArray &bytes)
{
    return cfgBytes(path, bytes) == SmallFileRead::Read;
}

// Why the configuration at path could not be read, as the message says it:
// only a missing file is "inesistente".
QString szCfgUnreadText(SmallFileRead read, const QString &path)
{
    switch (read) {
    case SmallFileRead::NotRegular:
        return szMsgTranslated(QStringLiteral("Il file di configurazione non è un file regolare:")) + u'\n' + path;
    case SmallFileRead::TooLarge:
        return szMsgTranslated(QStringLiteral("Il file di configurazione è troppo grande (più di 1 MB):")) + u'\n' + path;
    case SmallFileRead::Failed:
        return szMsgTranslated(QStringLiteral("Il file di configurazione non è leggibile:")) + u'\n' + path;
    case SmallFileRead::Missing:
    case SmallFileRead::Read:
        break;
    }
    return QStringLiteral("File:") + path + QStringLiteral(" inesistente");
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
    QByteArray bytes;
    const SmallFileRead read = cfgBytes(m_path, bytes);
    if (read != SmallFileRead::Read) {
        iMsgBox(szCfgUnreadText(read, FileName()), MsgButtons::Ok, MsgIcon::Critical, kMsgTitle);
        return false;
    }
    for (const QString &line : aszSplitLines(szDecodeText(bytes))) {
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

QStringList CConfig::aszOwnFiles()
{
    return {cfgPath(szAppName(), QStringLiteral(".CFG")), cfgPath(szAppName(), QStringLiteral(".BCK")), szWriteNotePath()};
}

bool CConfig::vSaveUsrCfg(int *systemError, QString *refused)
{
    // Each temporary file of the save is noted once its bytes are in it and
    // on the disk, before its name leads to it: a kill before leaves no
    // file, a kill after a file the next start knows as the save's own.
    CWriteNote note(szWriteNotePath());
    int error = 0;
    QString failed;
    const bool saved = bWriteUsrCfg(note.steps(), &error, &failed);
    if (systemError)
        *systemError = error;
    if (refused)
        *refused = saved ? QString() : szPathNow(failed);
    return saved;
}

bool CConfig::bWriteUsrCfg(const WholeFileSteps &steps, int *systemError, QString *refused)
{
    const QString path = cfgPath(szAppName(), QStringLiteral(".CFG"));
    const QString backup = cfgPath(szAppName(), QStringLiteral(".BCK"));

    *refused = path;
    QByteArray previous;
    if (!bReadCfgBytes(path, previous))
        return false;
    const std::optional<FileOwnership> owned = ownershipOf(QFile::encodeName(path).constData());
    if (!owned) {
        if (systemError)
            *systemError = errno;
        return false;
    }

    // The backup holds the file as it is now, with the file's own owner and
    // rights (it holds the database logins); the new file is only written
    // once the backup is safely in place.
    *refused = backup;
    if (!bWriteWholeFile(backup, previous, nullptr, owned, steps, systemError))
        return false;
    *refused = path;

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
    return iWriteTextLines(path, lines, steps, systemError);
}
