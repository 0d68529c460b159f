/*
 * Turns a document choice into padded print rows by using the work table as scratch space. The
 * choice becomes a condition on the header table, each document found there has its lines inserted
 * one by one, and the same condition then reads the view. The result is fetched before the
 * rollback takes the inserted rows away again.
 */
#include "documentrows.h"

#include "printrange.h"

namespace orvane {
namespace {

using db::q;

// Takes the plain column name and quotes it here. All yields "1 = 1" so that the callers' "where"
// always has something to stand on.
KeyCondition choiceCondition(const QString& column, const DocumentChoice& c)
{
    const QString col = q(column);
    switch (c.kind) {
    case DocumentChoice::Single:
        return {col + QStringLiteral(" = ?"), {c.from}};
    case DocumentChoice::All:
        return {QStringLiteral("1 = 1"), {}};
    case DocumentChoice::Range:
        break;
    }
    if (IsOpenUpperBound(c.to))
        return {col + QStringLiteral(" >= ?"), {c.from}};
    return {col + QStringLiteral(" >= ? and ") + col + QStringLiteral(" <= ?"), {c.from, c.to}};
}

} // namespace

db::Rows ReadDocumentPrintRows(db::Connection& conn, const DocumentPrintSpec& spec, const DocumentChoice& choice)
{
    const QString key = q(spec.keyColumn), seq = q(spec.sequenceColumn);
    QStringList copied;
    for (const QString& c : spec.lineColumns)
        copied << q(c);
    // A page size of zero or less counts as 1, which keeps the modulo below from dividing by zero.
    const int n = spec.rowsPerPage > 0 ? spec.rowsPerPage : 1;
    const KeyCondition where = choiceCondition(spec.keyColumn, choice);

    db::Transaction tx(conn);
    // Rows already in the work table would show up in the view; the rollback restores them.
    conn.exec(QStringLiteral("delete from %1").arg(q(spec.workTable)));
    QString chosen = where.where;
    // The brackets keep an "or" inside either condition from widening the other.
    if (!spec.documentCondition.isEmpty())
        chosen = QStringLiteral("(%1) and (%2)").arg(chosen, spec.documentCondition);
    const db::Rows documents = conn.query(
        QStringLiteral("select %1 from %2 where %3 order by %1").arg(key, q(spec.headerTable), chosen),
        where.params);

    const QString readLines = QStringLiteral("select %1 from %2 where %3 = ? order by %4")
                                  .arg(copied.join(QStringLiteral(", ")), q(spec.lineTable), key, seq);
    // The parameters below are pushed in this column order: the copied columns, the sequence, the
    // key.
    const QString insertLine = db::insertStatement(spec.workTable, QStringList(spec.lineColumns)
                                                                       << spec.sequenceColumn << spec.keyColumn);
    const QString insertBlank = db::insertStatement(spec.workTable, {spec.sequenceColumn, spec.keyColumn});

    for (const db::Row& d : documents) {
        const QVariant number = d.value(0);
        int written = 0;
        for (const db::Row& line : conn.query(readLines, {number})) {
            db::Params p;
            p.reserve(size_t(line.size()) + 2);
            for (const QVariant& v : line.values())
                // The value's text; a missing value stays missing (it prints empty either way, and
                // an empty text would not fit a numeric column on every engine).
                p.push_back(v.isNull() ? QVariant() : QVariant(db::valueText(v)));
            // Lines are renumbered as they are copied: stored numbers 2, 5, 9 become 1, 2, 3.
            p.push_back(++written);
            p.push_back(number);
            conn.exec(insertLine, p);
        }
        // With n = 6, 0 lines get 6 blanks, 4 get 2, 6 get none and 8 get 4.
        const int blanks = written % n == 0 ? (written == 0 ? n : 0) : n - written % n;
        for (int i = 0; i < blanks; ++i)
            conn.exec(insertBlank, {++written, number});
    }

    // The further document condition is not repeated, since only documents that met it were
    // copied.
    const KeyCondition viewWhere = choiceCondition(spec.keyColumn, choice);
    db::Rows rows =
        conn.query(QStringLiteral("select * from %1 where %2 order by %3, %4").arg(q(spec.view), viewWhere.where, key, seq),
                   viewWhere.params);
    tx.rollback();
    return rows;
}

} // namespace orvane
