#include "foundation/Dictionary.h"

#include "foundation/Database.h"
#include "foundation/ValueConversions.h"
#include "foundation/StdMessages.h"
#include "foundation/SqlText.h"
#include "platform/DataGrid.h"
#include "platform/Form.h"
#include "platform/ImageBox.h"
#include "platform/RuntimeError.h"
#include "platform/ToolBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSqlError>
#include <QSqlQuery>

namespace {

double secondsOfDay()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

// The columns of the texts' table, read by textColumnsInto.
const QString kTextColumnsSql = QStringLiteral("SELECT name FROM pragma_table_info('TBDICTIONARY')");

std::function<void(QSqlQuery &)> textColumnsInto(QStringList *columns)
{
    return [columns](QSqlQuery &query) {
        while (query.next())
            *columns << query.value(0).toString();
    };
}

} // namespace

CDictionary &goDictionary()
{
    static CDictionary dictionary;
    return dictionary;
}

QString szTranslate(const QString &text)
{
    if (text.isEmpty())
        return text;
    return goDictionary().Translate(text);
}

QString szTranslateFrom(const QString &text, std::int16_t lang)
{
    if (text.trimmed().isEmpty())
        return text;
    return goDictionary().TranslateFrom(text, lang);
}

void vTranslateForm(Form &form)
{
    goDictionary().TranslateForm(form);
}

CDatabase &CDictionary::db() const
{
    return m_db ? *m_db : goDatabase();
}

bool CDictionary::bRead(const std::function<bool(CDatabase &)> &read, Reads reads)
{
    const CConnection *conn = db().Connection(kConnection);
    const bool unread = reads == Reads::Languages ? m_bLanguagesUnreadable : m_bUnreadable;
    if (unread || m_bBusy || !conn || !conn->IsOpen())
        return false;
    const QScopedValueRollback busy(m_bBusy, true);
    bool ok = false;
    try {
        ok = read(db());
    } catch (const CRuntimeError &) {
        // A fault of the file or its disk.
        m_bUnreadable = true;
        m_bLanguagesUnreadable = true;
        throw;
    }
    if (!ok) {
        // A statement refused as such (a table or column the database
        // lacks) leaves the languages readable, unless it read them.
        m_bUnreadable = true;
        m_bLanguagesUnreadable = m_bLanguagesUnreadable || reads == Reads::Languages || bFileOrLockFault();
    }
    return ok;
}

bool CDictionary::bFileOrLockFault() const
{
    const CConnection *conn = db().Connection(kConnection);
    return conn && (conn->LastFault() == DbFault::Locked || bFileFault(conn->LastFault()));
}

bool CDictionary::bReadRows(const QString &sql, const std::function<void(QSqlQuery &)> &read,
                            const QVariantList &params)
{
    return bRead([&](CDatabase &database) { return database.ReadRows(kConnection, sql, read, params); });
}

bool CDictionary::RSOpen(const QString &szSql, CRecordset &rs)
{
    return bRead([&](CDatabase &database) { return database.RSOpen(kConnection, szSql, rs); }, Reads::Languages);
}

bool CDictionary::bLanguages(std::vector<Language> *languages)
{
    std::vector<Language> rows;
    QStringList fields;
    QStringList textColumns;
    const auto readRows = [&rows, &fields](QSqlQuery &query) {
        while (query.next()) {
            rows.push_back({std::int16_t(iVar(query.value(0))), szVar(query.value(1)).trimmed()});
            fields << szVar(query.value(2));
        }
    };
    const auto read = [&](CDatabase &database) {
        return database.ReadRows(kConnection, QStringLiteral("SELECT i_Ndx, szLng, szFld FROM TbLng ORDER BY i_Ndx"),
                                 readRows)
               && database.ReadRows(kConnection, kTextColumnsSql, textColumnsInto(&textColumns));
    };
    try {
        if (!bRead(read, Reads::Languages))
            return false;
    } catch (const CRuntimeError &e) {
        vSayLookupFault(e);
        return false;
    }
    languages->clear();
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (bAccepts(rows[k].index, fields[k], textColumns))
            languages->push_back(rows[k]);
    return true;
}

void CDictionary::vSayLookupFault(const CRuntimeError &e)
{
    m_bUnreadable = true;
    m_bLanguagesUnreadable = true;
    vShowRuntimeError(e.number(), e.text());
}

bool CDictionary::bLanguageColumn(std::int16_t iLang, QString *column)
{
    CRecordset rs;
    if (!RSOpen(QStringLiteral("SELECT szFld FROM TbLng WHERE i_Ndx=") + QString::number(iLang), rs))
        return false;
    const QString field = rs.Eof() ? QString() : szVar(rs.Value(QStringLiteral("szFld")));
    rs.Close();
    // The texts' columns are read only where they decide.
    QStringList textColumns;
    if (iIsSqlName(field) && iLang != m_langIn && !bReadRows(kTextColumnsSql, textColumnsInto(&textColumns)))
        return false;
    *column = bAccepts(iLang, field, textColumns) ? field : QString();
    return true;
}

bool CDictionary::bAccepts(std::int16_t iLang, const QString &field, const QStringList &textColumns) const
{
    // The column name read from "TbLng" goes into a statement as it is:
    // only a plain name is taken. The source language's texts are the
    // program's own, known without the dictionary: a texts' table that
    // lacks its column is at fault itself, and its statements say so.
    if (!iIsSqlName(field))
        return false;
    return iLang == m_langIn || textColumns.isEmpty() || textColumns.contains(field, Qt::CaseInsensitive);
}

QString CDictionary::GetLanguageField(std::int16_t iLang)
{
    QString field;
    if (bLanguageColumn(iLang, &field) && field.isEmpty())
        vMsgErr(QStringLiteral("Lingua specificata sconosciuta"));
    return field;
}

void CDictionary::vLanguageIN(std::int16_t iLang)
{
    m_bUnreadable = false;
    m_bLanguagesUnreadable = false;
    // Until the output language is set, the texts (a message about the
    // language's row) show as written, whatever an earlier start set.
    m_langIn = m_langOut = iLang;
    m_colIn = m_colOut = GetLanguageField(iLang);
}

void CDictionary::vLanguageOUT(std::int16_t iLang)
{
    // The language is set once its column is known, so that a message
    // about its row shows as written. A language the dictionary does not
    // know: the texts stay in the source language (the message has been
    // shown).
    const QString column = GetLanguageField(iLang);
    m_langOut = column.isEmpty() ? m_langIn : iLang;
    m_colOut = column.isEmpty() ? m_colIn : column;
}

void CDictionary::Initialize()
{
    // From now on the standard messages speak the user's language.
    vSetMessageTranslator(&szTranslate);
    m_cache.clear();
    m_added.clear();
    m_bAdding = false;
    m_loaded = false;
    m_bClosed = false;
    m_bRefused = false;
    if (sameLanguage())
        return;
    // Without the column of a language there is nothing to look up (its
    // message has been shown). A dictionary whose texts cannot be looked
    // up says so now, once, as a recordset that cannot open says it.
    QString none;
    m_bUnreadable = m_bUnreadable || m_colIn.isEmpty() || m_colOut.isEmpty()
                    || lookUp(QString(), &none) == Lookup::Failed;
}

void CDictionary::vLoadWhole()
{
    if (!sameLanguage() && !m_loaded && !m_bUnreadable)
        LoadDictionary();
}

void CDictionary::LoadDictionary()
{
    const double start = secondsOfDay();
    // Room for every row first, so the texts go into memory that does not
    // move as it fills. A statement that cannot run is said as a recordset
    // that cannot open says it, once: the rows are not asked for after a
    // count that failed. The texts go into the cache only once they are all
    // read.
    CDictionaryCache texts;
    const auto reserve = [&texts](QSqlQuery &query) {
        if (query.next())
            texts.vReserve(query.value(0).toLongLong());
    };
    // The version first: a change another program makes while the rows are
    // read then counts as a change since.
    m_loaded = bDataVersion(&m_dataVersion)
               && bReadRows(QStringLiteral("SELECT count(*) FROM TBDICTIONARY"), reserve)
               && bReadTexts(texts, m_colIn, m_colOut);
    if (m_loaded)
        m_cache = std::move(texts);
    else
        m_bUnreadable = true;
    m_loadingTime = secondsOfDay() - start;
}

CDictionary::Lookup CDictionary::lookUp(const QString &word, QString *translation)
{
    // The rows stored in the form the program stores a text (without the
    // blanks around it, its apostrophes as "´"), capitals aside, through
    // the index of the source column; in the order the table holds them,
    // so that of several rows the first translation that is not empty
    // stays, as when the dictionary is read whole. The same statement
    // every time: the connection keeps it prepared.
    const QString sql = QStringLiteral("SELECT CAST(") + m_colIn + QStringLiteral(" AS BLOB),CAST(") + m_colOut
        + QStringLiteral(" AS BLOB) FROM TBDICTIONARY WHERE ") + m_colIn + QStringLiteral("=? ORDER BY rowid");
    CDictionaryCache rows;
    const auto read = [&rows](QSqlQuery &query) {
        while (query.next())
            rows.vAppend(query.value(0).toByteArray(), query.value(1).toByteArray());
        rows.vIndex();
    };
    if (!bReadRows(sql, read, {szSqlText(word)}))
        return Lookup::Failed;
    return rows.bFind(word, translation) ? Lookup::Found : Lookup::Missing;
}

bool CDictionary::bFindText(const QString &word, QString *translation)
{
    if (m_cache.bFind(word, translation))
        return true;
    if (m_loaded || m_bUnreadable)
        return false;
    switch (lookUp(word, translation)) {
    case Lookup::Found:
        m_cache.vInsert(word, *translation);
        return true;
    case Lookup::Failed:
        m_bUnreadable = true;
        return false;
    case Lookup::Missing:
        break;
    }
    // Not stored in the program's form: perhaps in another (blanks around
    // it, capitals beyond ASCII, an apostrophe as typed by a hand), else
    // new. The whole dictionary is read, once, and answers from then on:
    // a new text is added only to a dictionary read whole.
    LoadDictionary();
    return m_cache.bFind(word, translation);
}

bool CDictionary::bReadTexts(CDictionaryCache &texts, const QString &keyColumn, const QString &column)
{
    // The statement is built apart from the shared SQL buffer, so a
    // translation never spoils a statement a caller is composing there.
    // The texts come as their stored bytes (UTF-8), which the cache reads
    // as they are: the database would otherwise convert each to UTF-16 on
    // its own, the dearest part of reading a row.
    const QString sql = QStringLiteral("SELECT CAST(") + keyColumn + QStringLiteral(" AS BLOB),CAST(") + column
        + QStringLiteral(" AS BLOB) FROM TBDICTIONARY");
    // The rows go straight from the statement into the cache, one at a
    // time: the dictionary is the biggest table a start may read whole.
    // One entry per text of keyColumn: a later row with the same text only
    // fills in a text of column the first one lacked.
    const auto read = [&texts](QSqlQuery &query) {
        while (query.next())
            texts.vAppend(query.value(0).toByteArray(), query.value(1).toByteArray());
        texts.vIndex();
    };
    return bReadRows(sql, read);
}

bool CDictionary::bDataVersion(std::int64_t *version)
{
    // SQLite's data version of the connection: it changes when another
    // connection commits a change to the database, never for the
    // connection's own.
    const auto read = [version](QSqlQuery &query) {
        if (query.next())
            *version = query.value(0).toLongLong();
    };
    return bReadRows(QStringLiteral("SELECT data_version FROM pragma_data_version"), read);
}

void CDictionary::AddWord(const QString &text)
{
    if (text.isEmpty())
        return;
    // Only into a dictionary that was read whole, and only a text it does
    // not hold yet (a row whose case differs counts as the same text): a
    // dictionary that could not be read would otherwise gain every text
    // again at every start. A failing insert is not reported: the text
    // still serves this run.
    // A dictionary that another program holds locked, or whose file or disk
    // refuses a write, takes no new text for the rest of the run: each
    // insert would wait for the lock again, or fail as the first did.
    // While the start-up adds its texts, the dictionary it has just read
    // says the text is not there (it was not found in memory), and the
    // text waits for vEndAdding.
    if (m_loaded && !m_bClosed && m_bAdding)
        m_added.push_back({Count(), szSqlText(text)});
    else if (m_loaded && !m_bClosed && !bStored(text))
        vInsertText({Count(), szSqlText(text)});
    else if (m_bClosed)
        m_bRefused = true;
    m_cache.vInsert(text, text);
}

void CDictionary::vInsertText(const AddedText &added)
{
    const QScopedValueRollback busy(m_bBusy, true);
    if (db().Execute(kConnection, QStringLiteral("INSERT INTO TBDICTIONARY (ID, szItalian) VALUES(?, ?)"),
                     {added.id, added.text}))
        return;
    m_bClosed = bFileOrLockFault();
    m_bRefused = true;
}

void CDictionary::vBeginAdding()
{
    m_bAdding = true;
}

void CDictionary::vEndAdding()
{
    m_bAdding = false;
    const std::vector<AddedText> added = std::move(m_added);
    m_added.clear();
    if (added.empty())
        return;
    // A dictionary that failed a read this run takes no write either: the
    // texts wait for a later start.
    CConnection *conn = db().Connection(kConnection);
    if (!conn || m_bUnreadable) {
        m_bRefused = true;
        return;
    }
    const QScopedValueRollback busy(m_bBusy, true);
    bool inTrans = false;
    try {
        conn->BeginTrans();
        inTrans = true;
    } catch (const CRuntimeError &) {
        // Each text then goes in on its own.
    }
    try {
        for (const AddedText &text : added) {
            if (m_bClosed) {
                m_bRefused = true;
                break;
            }
            vInsertText(text);
        }
        if (inTrans)
            conn->CommitTrans();
    } catch (const CRuntimeError &e) {
        // Refused (a full disk, a failing sync): nothing of it is stored. A
        // damaged dictionary goes on to the caller once the transaction is
        // let go.
        m_bRefused = true;
        if (inTrans) {
            try {
                conn->RollbackTrans();
            } catch (const CRuntimeError &) {
                // The database has ended the transaction itself.
            }
        }
        if (e.number() == kErrBadDatabase) {
            // Nothing more is read from it, nor written.
            m_bUnreadable = true;
            m_bLanguagesUnreadable = true;
            m_bClosed = true;
            throw;
        }
    }
}

bool CDictionary::bStored(const QString &text)
{
    // The cache holds every text stored when the dictionary was read, with
    // the texts added since: only another program can have stored it since,
    // and then the stored texts are read again as the start reads them.
    std::int64_t version = 0;
    if (!bDataVersion(&version))
        return true; // cannot tell: add nothing
    if (version == m_dataVersion)
        return false;
    CDictionaryCache stored;
    if (!bReadTexts(stored, QStringLiteral("szItalian"), m_colOut))
        return true;
    return stored.bFind(text, nullptr);
}

QString CDictionary::Translate(const QString &szWord)
{
    // A text asked for while one of the dictionary's own statements runs
    // belongs to what that statement says of its failure: as written.
    if (sameLanguage() || m_bBusy)
        return szWord;
    if (szWord.isEmpty())
        return QString();
    const QString word = szWord.trimmed();
    if (word.isEmpty())
        return szWord;
    QString translation;
    try {
        if (!bFindText(word, &translation)) {
            AddWord(word);
            return szWord;
        }
    } catch (const CRuntimeError &e) {
        vSayLookupFault(e);
        return szWord;
    }
    return translation.isEmpty() ? szWord : translation;
}

QString CDictionary::TranslateFrom(const QString &szText, std::int16_t iLang)
{
    const QString text = szText.trimmed();
    if (text.isEmpty() || iLang == m_langOut || m_colOut.isEmpty() || m_bBusy || m_bUnreadable)
        return szText;
    // Found apart from the cache, which holds the source texts only: a
    // text of another language is met seldom (a failure's message). The
    // texts of that language are read as the start reads the source texts,
    // so a text is found whatever its blanks, apostrophes and letters.
    try {
        QString column;
        CDictionaryCache texts;
        QString translation;
        if (!bLanguageColumn(iLang, &column) || column.isEmpty() || !bReadTexts(texts, column, m_colOut)
            || !texts.bFind(text, &translation) || translation.isEmpty())
            return szText;
        return translation;
    } catch (const CRuntimeError &e) {
        vSayLookupFault(e);
        return szText;
    }
}

void CDictionary::TranslateForm(Form &form)
{
    if (sameLanguage())
        return;
    form.setCaption(Translate(form.caption()));
    for (QObject *control : form.controls()) {
        if (auto *grid = qobject_cast<DataGrid *>(control)) {
            TranslateGrid(*grid);
        } else if (auto *bar = qobject_cast<ToolBar *>(control)) {
            TranslateToolbar(*bar);
        } else if (auto *menu = qobject_cast<QMenu *>(control)) {
            menu->setTitle(Translate(menu->title().trimmed()));
        } else if (auto *action = qobject_cast<QAction *>(control)) {
            if (!action->isSeparator())
                action->setText(Translate(action->text().trimmed()));
        } else if (qobject_cast<ImageBox *>(control)) {
            // a picture has no caption
        } else if (auto *label = qobject_cast<QLabel *>(control)) {
            label->setText(Translate(label->text().trimmed()));
        } else if (auto *frame = qobject_cast<QGroupBox *>(control)) {
            frame->setTitle(Translate(frame->title().trimmed()));
        } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            button->setText(Translate(button->text().trimmed()));
        }
        // Text boxes, combo boxes and the rest keep their texts.
    }
}

void CDictionary::TranslateGrid(DataGrid &grid)
{
    if (sameLanguage())
        return;
    grid.setCaption(Translate(grid.caption()));
    for (int s = 0; s < grid.splitCount(); ++s) {
        grid.setSplitCaption(s, Translate(grid.splitCaption(s).trimmed()));
        for (int c = 0; c < grid.columnCount(s); ++c) {
            grid.setColumnCaption(s, c, Translate(grid.columnCaption(s, c).trimmed()));
            for (int i = 0; i < grid.valueItemCount(s, c); ++i) {
                const QString shown = grid.valueItem(s, c, i).displayValue;
                if (!iIsNumeric(shown))
                    grid.setValueItemDisplay(s, c, i, Translate(shown.trimmed()));
            }
        }
    }
}

void CDictionary::TranslateToolbar(ToolBar &bar)
{
    if (sameLanguage())
        return;
    for (int b = 1; b <= bar.buttonCount(); ++b) {
        bar.setButtonCaption(b, Translate(bar.buttonCaption(b).trimmed()));
        bar.setButtonToolTip(b, Translate(bar.buttonToolTip(b).trimmed()));
    }
}
