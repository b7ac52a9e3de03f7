#pragma once
// The prepared statements of one database connection, kept by their text: a
// statement run again is only bound and run, never parsed again. Parsing
// was most of the cost of a statement the program repeats, such as the
// insert of a scratch row with its 121 columns.
//
// A kept query is finished after each run (its rows let go, nothing left
// reading the database), and a statement that fails is not kept, so the
// next run of that text starts from a fresh prepare. The connection clears
// the cache before it closes or opens again.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <unordered_map>

class CStatementCache
{
public:
    // Statements kept at most: the program repeats a few dozen texts, and
    // statements written with their values in the text would otherwise
    // pile up. The one unused for longest makes room.
    static constexpr int kMaxStatements = 64;

    // Runs sql with params (bound to its "?" placeholders in order; a null
    // text as an empty text) on db, with the kept query of that text or one
    // prepared now, and hands the run query to read (positioned before its
    // first row). Answers the failure of the prepare, the run or the
    // reading of the rows; an invalid error when the statement ran. An
    // exception that read throws goes on to the caller, the query finished.
    QSqlError run(const QSqlDatabase &db, const QString &sql, const QVariantList &params,
                  const std::function<void(QSqlQuery &)> &read);

    void clear() { m_kept.clear(); }
    int count() const { return int(m_kept.size()); }

private:
    struct Kept
    {
        QSqlQuery query;
        qsizetype params = 0; // the number of values it was run with
        quint64 lastUse = 0;
    };
    void vMakeRoom();

    std::unordered_map<QString, Kept> m_kept;
    quint64 m_uses = 0;
};
