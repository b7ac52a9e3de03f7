#include "foundation/StatementCache.h"

#include <algorithm>

namespace {

// A null text is bound as an empty text: our text columns never receive
// a null from the program.
void bindAll(QSqlQuery &query, const QVariantList &params)
{
    for (const QVariant &p : params) {
        if (p.metaType().id() == QMetaType::QString && p.toString().isNull())
            query.addBindValue(QString(QLatin1String("")));
        else
            query.addBindValue(p);
    }
}

} // namespace

QSqlError CStatementCache::run(const QSqlDatabase &db, const QString &sql, const QVariantList &params,
                               const std::function<void(QSqlQuery &)> &read)
{
    auto it = m_kept.find(sql);
    // A query keeps the values of its last run: one run with another number
    // of values would reuse some of them, so it gets a fresh prepare (which
    // refuses a count that does not match the statement).
    if (it != m_kept.end() && it->second.params != params.size()) {
        m_kept.erase(it);
        it = m_kept.end();
    }
    if (it == m_kept.end()) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            return query.lastError();
        vMakeRoom();
        it = m_kept.emplace(sql, Kept{std::move(query), params.size(), 0}).first;
    }
    Kept &kept = it->second;
    kept.lastUse = ++m_uses;
    QSqlQuery &query = kept.query;
    if (query.isActive()) // a reader that stopped early
        query.finish();
    bindAll(query, params);
    if (query.exec()) {
        try {
            read(query);
        } catch (...) {
            // The reader's error goes on; the statement ends here all the same.
            query.finish();
            throw;
        }
    }
    const QSqlError error = query.lastError();
    query.finish();
    if (error.isValid())
        m_kept.erase(it);
    return error;
}

void CStatementCache::vMakeRoom()
{
    if (m_kept.size() < size_t(kMaxStatements))
        return;
    const auto oldest = std::min_element(m_kept.begin(), m_kept.end(), [](const auto &a, const auto &b) {
        return a.second.lastUse < b.second.lastUse;
    });
    m_kept.erase(oldest);
}
