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
    const QString table = db::Connection::quoteIdentifier(t.table);
    db::Params params;
    QStringList marks;
    for (const QString& v : values) {
        params.push_back(v);
        marks << QStringLiteral("?");
    }
    db::Transaction tx(conn);
    conn.exec(QStringLiteral("delete from %1").arg(table));
    conn.exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columnList(t), marks.join(u',')), params);
    tx.commit();
}

void WriteSingleRow(db::Connection& conn, const SingleRowTable& t, const QStringList& values)
{
    const QString table = db::Connection::quoteIdentifier(t.table);
    db::Params params;
    for (const QString& v : values)
        params.push_back(v);
    db::Transaction tx(conn);
    const std::optional<QStringList> first = ReadSingleRow(conn, t);
    if (!first) {
        QStringList marks;
        for (int i = 0; i < t.columns.size(); ++i)
            marks << QStringLiteral("?");
        conn.exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columnList(t), marks.join(u',')),
                  params);
    } else {
        // No key: the row is the one holding the first row's values (Null read as empty).
        QStringList sets, match;
        for (const QString& c : t.columns) {
            const QString q = db::Connection::quoteIdentifier(c);
            sets << q + QStringLiteral(" = ?");
            match << QStringLiteral("coalesce(%1, '') = ?").arg(q);
        }
        for (const QString& v : *first)
            params.push_back(v);
        conn.exec(QStringLiteral("update %1 set %2 where %3")
                      .arg(table, sets.join(QStringLiteral(", ")), match.join(QStringLiteral(" and "))),
                  params);
    }
    tx.commit();
}

} // namespace orvane
