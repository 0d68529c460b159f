#include "shared/core/records/singlerow.h"

#include "platform/db/db.h"

namespace orvane {

namespace {

QString columnList(const SingleRowTable& t)
{
    QStringList quoted;
    for (const QString& c : t.columns)
        quoted << db::Connection::quoteIdentifier(c);
    return quoted.join(QStringLiteral(", "));
}

} // namespace

std::optional<QStringList> ReadSingleRow(db::Connection& conn, const SingleRowTable& t)
{
    const db::Rows rows = conn.query(QStringLiteral("select %1 from %2 limit 1")
                                         .arg(columnList(t), db::Connection::quoteIdentifier(t.table)));
    if (rows.empty())
        return std::nullopt;
    QStringList values;
    for (int i = 0; i < t.columns.size(); ++i)
        values << rows.first().text(i);
    return values;
}

void ReplaceSingleRow(db::Connection& conn, const SingleRowTable& t, const QStringList& values)
{
    db::Params params;
    for (const QString& v : values)
        params.push_back(v);
    db::Transaction tx(conn);
    // Two saves of the one row take turns: each replaces what the other left.
    conn.serialiseOn(QStringLiteral("row:") + t.table);
    conn.exec(QStringLiteral("delete from %1").arg(db::Connection::quoteIdentifier(t.table)));
    conn.exec(db::insertStatement(t.table, t.columns), params);
    tx.commit();
}

void WriteSingleRow(db::Connection& conn, const SingleRowTable& t, const QStringList& values)
{
    db::Params params;
    for (const QString& v : values)
        params.push_back(v);
    db::Transaction tx(conn);
    // Two saves of the one row take turns: the second finds the row the first wrote.
    conn.serialiseOn(QStringLiteral("row:") + t.table);
    const std::optional<QStringList> first = ReadSingleRow(conn, t);
    if (!first) {
        conn.exec(db::insertStatement(t.table, t.columns), params);
    } else {
        // No key: the row is the one holding the first row's values (Null read as empty).
        QStringList match;
        for (const QString& c : t.columns)
            match << QStringLiteral("coalesce(%1, '') = ?").arg(db::Connection::quoteIdentifier(c));
        for (const QString& v : *first)
            params.push_back(v);
        conn.exec(db::updateStatement(t.table, t.columns, {}) + QStringLiteral(" where ") + match.join(QStringLiteral(" and ")),
                  params);
    }
    tx.commit();
}

} // namespace orvane
