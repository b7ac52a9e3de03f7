#pragma once
// The configuration file "<program name>.CFG" in the program folder, held in
// memory as keyed values: one key, "=" and a value per line; lines starting
// with two backslashes are comments; keys are matched without regard to
// case; the last of two lines with one key wins. The file and those a save
// makes beside it are reached by the path that follows the program folder
// (szAppFile): renamed or moved while the program runs, it still holds them.

#include <QHash>
#include <QString>
#include <QStringList>

struct WholeFileSteps;

class CConfig
{
public:
    // Loads the file named after the program (LoadCFG(szAppName())).
    bool Init();
    // Reads "<program folder>/<szFileCfg>.CFG". A missing file shows
    // "File:<path> inesistente" (critical, "Tovira") and returns false; the
    // start-up then ends the program. So does anything at the name that is
    // not a regular file of a configuration's size, which is never waited
    // for nor read whole: its message says which it is (no regular file: a
    // FIFO, a device, a folder; a file beyond 1 MB; a file that cannot be
    // read), through the message translator, with the path.
    bool LoadCFG(const QString &szFileCfg);

    // The value of a key, or an empty text. A key the file lacks shows
    // "Label:<key> inesistente" titled "GetCfg", once: a key already
    // reported answers silently. An empty key or an empty configuration
    // answers an empty text silently.
    QString GetCfg(const QString &szLabel) const;

    // From vCollectMissingKeys to vReportMissingKeys, the keys that GetCfg
    // finds missing are gathered instead of shown one by one; the report
    // names them all in one message (title "GetCfg") with the file. The
    // start-up reads every key it needs in between.
    void vCollectMissingKeys();
    void vReportMissingKeys();
    // The keys (upper case) whose absence has been shown to the user.
    QStringList aszReportedMissingKeys() const { return m_reported; }
    // Replaces the value of a key already held, in memory only; a key the
    // file lacks is never added.
    void SetCfg(const QString &szLabel, const QString &szData);
    // " <server>.<db>.<owner>." from the keys <db> and <db>USER.
    QString GetPathSQL(const QString &szDBName) const;

    // Rewrites the user keys of the file from the settings globals, keeping
    // every other line in its place; control characters in the values are
    // written as blanks. The previous file stays beside it as ".BCK", the
    // file's owner's with the file's rights; the file is replaced whole or
    // not at all, its temporary files noted for the start's clean-up
    // (foundation/WriteNote.h). False when a step failed, a failed write
    // included (the configuration file is then unchanged); *systemError
    // (when given) is then the system's error of the call that failed, 0
    // when none did, and *refused (when given) the path of the file that
    // could not be read or written (the file or its backup).
    bool vSaveUsrCfg(int *systemError = nullptr, QString *refused = nullptr);
    // The files the program's configuration keeps in the program folder,
    // whether they exist now or not: the file, the backup a save leaves and
    // the note a write keeps while it runs. Each by the path the program
    // acts on it by, which follows the folder (szAppFile).
    static QStringList aszOwnFiles();

    // Number of distinct keys held (0: the configuration holds nothing).
    int Count() const { return m_count; }
    // Full path of the file loaded last, as it names the file now.
    QString FileName() const;

private:
    // The save itself; the steps note its temporary files.
    bool bWriteUsrCfg(const WholeFileSteps &steps, int *systemError, QString *refused);

    QHash<QString, QString> m_values; // upper-case key -> value
    int m_count = 0;
    QString m_path;
    // Missing keys (upper case) already reported, and those gathered for
    // the next report.
    mutable QStringList m_reported;
    mutable QStringList m_pending;
    bool m_collecting = false;
};

// The program's configuration, created on first use.
CConfig &goConfig();

// A setting's value as the save writes it: every control character (line
// breaks, tabs, NUL) becomes a blank, then the blanks around it go.
QString szCfgValue(const QString &value);
