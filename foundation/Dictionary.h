#pragma once
// The dictionary: every text the program shows is written in Italian (the
// source language) and translated at run time into the configured language
// from the dictionary database (connection "DICTIO", tables "TbLng" and
// "TBDICTIONARY"). A text is looked up in the database the first time it
// is met, through the index of its source column, and kept in a cache:
// every later translation of it is one lookup in memory. A text the index
// does not find has the whole dictionary read into the cache, once, which
// answers every text from then on (a text stored in another form is found
// there; else it is new). A source text the dictionary does not hold yet
// is added to the database the first time it is met (once per run) and
// shown as written until someone translates it. A language the dictionary
// does not know (its row names no column, or one the texts' table lacks)
// leaves the texts in the source language; the source language's own column
// is not judged so: a texts' table without it fails its statements, as any
// table lacking a column does. A dictionary that could not be read adds
// nothing.
//
// Lookups ignore the case of letters, blanks around the text and the form of
// the apostrophe ("'" or the stored "´"). When a start reads the dictionary
// whole and stores its new texts: "The start's caching rules" in
// ARCHITECTURE.md.
//
// A message that says why the dictionary's database failed is itself made
// of texts to translate (the fault's text, "Connessione", the box's
// buttons): those never read that database. While one of the dictionary's
// own statements runs, a text asked for shows as written, and a read that
// fails leaves the texts unread for the rest of the run before the failure
// goes on. The languages ("TbLng") are read still, unless the failure was a
// fault of the file, its disk or a lock, or a read of the languages
// themselves. A text looked up in passing (Translate, TranslateFrom) whose
// read raises a fault of the file or its disk says that fault in one box
// and shows as written: the session goes on, untranslated.

#include "foundation/DictionaryCache.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <vector>

class DataGrid;
class Form;
class ToolBar;

class CDatabase;
class CRecordset;
class CRuntimeError;
class QSqlQuery;

class CDictionary
{
public:
    static inline const QString kConnection = QStringLiteral("DICTIO");

    // Works through the given database object (the program's goDatabase()
    // when none is given); its connection "DICTIO" must be open.
    explicit CDictionary(CDatabase *database = nullptr)
        : m_db(database)
    {
    }

    // Empties the cache; when the two languages differ, makes sure the
    // texts can be looked up (a dictionary that cannot be read says so
    // here, once).
    void Initialize();
    // Reads the whole dictionary into the cache, once (nothing in the
    // source language): for a caller about to translate more texts than a
    // lookup each would serve, such as every product's name.
    void vLoadWhole();
    // True when every text met since Initialize was found in the
    // dictionary or is stored there now (the languages are the same, or
    // none was refused, none waits for vEndAdding and the dictionary could
    // be read).
    bool bEveryTextStored() const
    {
        return sameLanguage() || (!m_bUnreadable && !m_bRefused && m_added.empty());
    }
    // False once a read of the dictionary's database has failed in this
    // run (from vLanguageIN on): its texts are not read again.
    bool bReadable() const { return !m_bUnreadable; }
    QString Translate(const QString &szWord);
    // A text written in another language of the dictionary (iLang), such as
    // the coil library's English texts, in the output language: the row
    // whose column of iLang holds the text gives its translation (its source
    // text for the source language). A text no row holds comes back as it
    // is, and nothing is added to the database.
    QString TranslateFrom(const QString &szText, std::int16_t iLang);

    // Set the languages (index of "TbLng"); each looks up its column.
    // vLanguageIN begins a start's setting up of the dictionary (then
    // vLanguageOUT, Initialize): whether it can be read is found anew. A
    // language the dictionary does not accept (bAccepts) is said to be
    // unknown; a row that could not be read is said as the read says it,
    // once.
    void vLanguageOUT(std::int16_t iLang);
    void vLanguageIN(std::int16_t iLang);

    // One language of "TbLng", as a list to choose from shows it.
    struct Language
    {
        std::int16_t index = 0;
        QString name;
    };

    // Opens rs on rows of "TbLng" for another part of the program (the
    // language's row), as CDatabase::RSOpen does and as the dictionary
    // reads the languages: a read that fails leaves the dictionary unread,
    // and its message is said as written.
    bool RSOpen(const QString &szSql, CRecordset &rs);
    // The languages of "TbLng" that a start accepts (bAccepts), in the
    // order of their index, for a list to choose from (the settings
    // forms). A statement refused elsewhere in the dictionary (a table or
    // column it lacks) does not keep the list from being read. False, with nothing read and nothing said,
    // once a read met a fault of the file, its disk or a lock in this run,
    // or a read of the languages failed (or while its connection is
    // closed); a read that fails now is said in one box, as written, and
    // leaves the dictionary unread. Never raises: the caller goes on
    // without the list.
    bool bLanguages(std::vector<Language> *languages);

    // The texts a start-up adds (the static tables', the catalogues', the
    // products' names: hundreds with a big catalogue in a new language),
    // from vBeginAdding to vEndAdding: they are kept in memory, whether the
    // database holds one already answered by the dictionary read whole
    // into memory (at the first text the index did not find), without a
    // query; vEndAdding stores them in one transaction (the start-up does
    // it once its main window shows). A text the database refuses is
    // silent, as an insert is: the texts serve this run and a later run
    // adds them. Initialize drops the texts not stored yet.
    void vBeginAdding();
    void vEndAdding();

    // The texts in the cache.
    int Count() const { return int(m_cache.size()); }
    double LoadingTime() const { return m_loadingTime; }
    std::int16_t LanguageOUT() const { return m_langOut; }
    std::int16_t LanguageIN() const { return m_langIn; }

    // Translates a window: its caption and the captions of its menus, labels,
    // frames, buttons, check and option boxes, grids and tool bars, in the
    // window's order. Text boxes, combo boxes and other controls keep their
    // texts.
    void TranslateForm(Form &form);
    void TranslateGrid(DataGrid &grid);
    void TranslateToolbar(ToolBar &bar);

private:
    enum class Lookup { Found, Missing, Failed };
    // What one read of the dictionary's database reads: its texts (and
    // what they need to know of their table), or its languages ("TbLng").
    enum class Reads { Texts, Languages };

    // A text met for the first time that the dictionary does not hold.
    struct AddedText
    {
        int id = 0;    // the row's "ID": the number of texts in the cache then
        QString text;  // as the program stores a text (szSqlText)
    };

    void AddWord(const QString &text);
    // Inserts one new text's row; a row the database refuses is noted in
    // m_bRefused (and in m_bClosed when no other row would go in either).
    void vInsertText(const AddedText &added);
    // True when the dictionary holds the text (trimmed, not empty): in the
    // cache, else looked up, else in the whole dictionary read once; its
    // translation (perhaps empty) in *translation.
    bool bFindText(const QString &word, QString *translation);
    // The text looked up in the database through the index of the source
    // column, as the program stores a text; Failed when the rows could not
    // be read (said as a recordset that cannot open says it).
    Lookup lookUp(const QString &word, QString *translation);
    // Runs one read of the dictionary's database (read answers whether it
    // succeeded). Nothing is read while another of the dictionary's own
    // statements runs (a text asked for then belongs to what that statement
    // says of its failure), while the connection is closed, or once what it
    // reads is unread (m_bUnreadable, m_bLanguagesUnreadable); a read that
    // fails, or raises, leaves the dictionary unread for the rest of the
    // run before its failure goes on.
    bool bRead(const std::function<bool(CDatabase &)> &read, Reads reads = Reads::Texts);
    bool bReadRows(const QString &sql, const std::function<void(QSqlQuery &)> &read,
                   const QVariantList &params = {});
    // A lookup in passing raised (a fault of the file or its disk): said
    // once, in one box; the dictionary is unread from now on.
    void vSayLookupFault(const CRuntimeError &e);
    // True when the last statement on the connection failed for a fault of
    // the file or its disk, or for another program's lock.
    bool bFileOrLockFault() const;
    // Whether a start accepts the language iLang whose row names field,
    // the texts' table having textColumns: a plain name (it goes into
    // statements as it is) that is the source language's (vLanguageIN) or
    // a column of the texts' table. A table whose columns cannot be listed
    // (it has gone) counts as having it, and its statements say what is
    // wrong.
    bool bAccepts(std::int16_t iLang, const QString &field, const QStringList &textColumns) const;
    // True when the database holds the text already (or cannot tell).
    bool bStored(const QString &text);
    // The database's data version, which another program's change to it
    // moves on; false when it cannot be read.
    bool bDataVersion(std::int64_t *version);
    void LoadDictionary();
    // Reads every row's text of keyColumn, with its text of column, into
    // texts as the start reads the dictionary. False when the rows could
    // not be read (said as a recordset that cannot open says it).
    bool bReadTexts(CDictionaryCache &texts, const QString &keyColumn, const QString &column);
    QString GetLanguageField(std::int16_t iLang);
    // The column of a language in "TbLng" into *column, empty when the
    // language is not accepted (bAccepts); false when the row could not be
    // read (said as the read says it) or the dictionary is unread.
    bool bLanguageColumn(std::int16_t iLang, QString *column);
    bool sameLanguage() const { return m_langIn == m_langOut; }
    CDatabase &db() const;

    CDatabase *m_db;

    std::int16_t m_langIn = 0;
    std::int16_t m_langOut = 0;
    QString m_colIn;
    QString m_colOut;
    CDictionaryCache m_cache; // folded source text -> translation
    double m_loadingTime = 0.0;
    // True once the whole dictionary was read: only then are new texts
    // added to the database.
    bool m_loaded = false;
    // True once a read of the dictionary's database failed: the texts not
    // in the cache stay as written for the rest of the run, none is added,
    // and the texts are not read again.
    bool m_bUnreadable = false;
    // True once a read met a fault of the file, its disk or a lock, or a
    // read of the languages failed (either said once): the database is not
    // read again this run, the languages neither.
    bool m_bLanguagesUnreadable = false;
    // True while one of the dictionary's own statements runs.
    bool m_bBusy = false;
    // True once a new text could not be stored (refused, or its commit).
    bool m_bRefused = false;
    // The database's data version when the dictionary was read: while it
    // stands, the cache knows every stored text.
    std::int64_t m_dataVersion = 0;
    // True once an insert found that the dictionary takes no new row this
    // run: another program holds it locked, or its file or disk refuses
    // the write (full, read-only, failing, damaged).
    bool m_bClosed = false;
    // Between vBeginAdding and vEndAdding, and the texts added meanwhile,
    // in the order they were met.
    bool m_bAdding = false;
    std::vector<AddedText> m_added;
};

// The program's dictionary, created on first use.
CDictionary &goDictionary();

// One text in the configured language; an empty text stays empty without
// asking the dictionary.
QString szTranslate(const QString &text);
// A text of language lang (not the source) in the configured language.
QString szTranslateFrom(const QString &text, std::int16_t lang);
void vTranslateForm(Form &form);
