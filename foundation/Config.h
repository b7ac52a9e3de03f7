#pragma once
// The configuration file "<program name>.CFG" in the program folder, held in
// memory as keyed values: one key, "=" and a value per line; lines starting
// with two backslashes are comments; keys are matched without regard to
// case; the last of two lines with one key wins.

#include <QHash>
#include <QString>

class CConfig
{
public:
    // Loads the file named after the program (LoadCFG(szAppName())).
    bool Init();
    // Reads "<program folder>/<szFileCfg>.CFG". A missing file shows
    // "File:<path> inesistente" (critical, "Tovira") and returns false; the
    // start-up then ends the program.
    bool LoadCFG(const QString &szFileCfg);

    // The value of a key, or an empty text. A key the file lacks shows
    // "Label:<key> inesistente" titled "GetCfg"; an empty key or an empty
    // configuration answers an empty text silently.
    QString GetCfg(const QString &szLabel) const;
    // Replaces the value of a key already held, in memory only; a key the
    // file lacks is never added.
    void SetCfg(const QString &szLabel, const QString &szData);
    // " <server>.<db>.<owner>." from the keys <db> and <db>USER.
    QString GetPathSQL(const QString &szDBName) const;

    // Rewrites the user keys of the file from the settings globals, keeping
    // every other line in its place. The previous file stays beside it as
    // ".BCK"; the file is replaced whole or not at all. False when a step
    // failed (the configuration file is then unchanged).
    bool vSaveUsrCfg();

    // Number of distinct keys held (0: the configuration holds nothing).
    int Count() const { return m_count; }
    // Full path of the file loaded last.
    QString FileName() const { return m_path; }

private:
    QHash<QString, QString> m_values; // upper-case key -> value
    int m_count = 0;
    QString m_path;
};

// The program's configuration, created on first use.
CConfig &goConfig();

