#pragma once
// Another workstation's change between the moment a record was shown and its save or
// delete. When a window shows a record it keeps the stored values of what it writes (the
// record's row, its lines) as a StoredImage; the save reads them again inside its
// transaction, holding the record against other saves, and compares. Only stored values are compared, so no
// column is added and a shop's existing database works as it is, on both engines.
#include "platform/db/db.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace orvane {

// The stored values of one record as a few queries read them, in order: its own row
// first, then its lines (each query with an order by, so that the same rows read the same).
class StoredImage {
public:
    using Queries = std::vector<std::pair<QString, db::Params>>;

    StoredImage() = default; // nothing kept: nothing to compare

    // Every query read in one round trip (one pipelined batch on the server).
    static StoredImage read(db::Connection& conn, const Queries& queries);
    // Commits tx, the queries read on the commit's own round trip: the image as the
    // transaction left it, what the next save compares with. Throws as the commit does.
    static StoredImage readAtCommit(db::Transaction& tx, const Queries& queries);

    // A part from rows a window has read already, to keep without reading again.
    void add(const db::Rows& rows);
    // A part of one row a window has read already (a list's row of one record) …
    void add(const db::Row& row);
    // … or of these of its columns, in this order (each must be one of the row's).
    void add(const db::Row& row, const QStringList& columns);

    // Whether anything was kept (a record shown), so a check has something to compare.
    bool kept() const { return !parts_.empty(); }
    // Whether the record's own row (the first part) was found.
    bool rowFound() const { return !parts_.empty() && !parts_.front().empty(); }

    // Same rows with the same values, part by part. Numbers compare by value whatever type
    // the engine hands out for them; a NULL equals only a NULL.
    bool operator==(const StoredImage& other) const;

private:
    using Part = std::vector<std::vector<QVariant>>;
    std::vector<Part> parts_;
};

// A record's key as the statements that read the record take it: a value bound to "?", or a
// statement that finds the key (the neighbour of a move), sent with those reads so that
// finding the record and reading it make one round trip. A statement using it puts sql
// where the key is compared and params at that place among its own.
struct KeySql {
    QString sql;
    db::Params params;
    KeySql(const QString& key) : sql(QStringLiteral("?")), params{key} {} // a key as it is
    // The key the select (one column, at most one row) finds.
    static KeySql foundBy(const QString& select, db::Params params)
    {
        return KeySql(QStringLiteral("(%1)").arg(select), std::move(params));
    }

private:
    KeySql(QString s, db::Params p) : sql(std::move(s)), params(std::move(p)) {}
};

// The part of a record's lines: every column of its rows in table, in the line order; what a
// window that writes its lines anew on a save keeps of them.
std::pair<QString, db::Params> linesImage(const QString& table, const QString& keyColumn, const KeySql& key,
                                          const QString& order = QStringLiteral("序"));

// Thrown inside a save's or a delete's transaction when the stored record differs from the
// one shown: nothing is written, the transaction rolls back, and the window asks the clerk
// (askWriteConflict in shared/widgets/conflictbox.h). now is what is stored at that moment,
// the image a save over the other change is checked against in its turn.
struct WriteConflict {
    StoredImage now;
};

// Inside a save's transaction: from here to its commit other saves that check the same
// record (the same first query) wait. Reads the record's stored image again (queries as
// when it was shown) and throws
// WriteConflict when it differs from shown. Nothing is compared when nothing was shown
// (a new record) or when the record's row is gone: a record another workstation deleted
// meanwhile is left to the write, which refuses it or writes it anew as it always has.
// Returns whether the record's row was found; empty when nothing was read.
std::optional<bool> checkUnchanged(db::Connection& conn, const StoredImage& shown, const StoredImage::Queries& queries);

} // namespace orvane
