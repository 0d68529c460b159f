#pragma once
// What each lookup window lists: its queries, tried in order until one returns rows (the
// second one is the fallback when nothing matches the key). Kept apart from the window so
// that the search rules can be read and tested without one.
#include "platform/db/db.h"

#include <QString>
#include <memory>
#include <vector>

namespace orvane::lookup {

// A LIKE pattern (escape character "\") that matches text literally at the start of a
// value, or anywhere in it: "%", "_" and "\" typed by the user are no wildcards.
QString PrefixPattern(const QString& text);
QString ContainsPattern(const QString& text);

struct Query {
    QString sql;
    db::Params params;
};

// The inputs of a fill, as the caller hands them to the window.
struct Input {
    QString key;       // the text typed in the caller's field
    QString mode;      // "批價": the customer's own prices (list prices only)
    QString customer;  // whose own prices (list prices only)
};

enum class Kind { Customer, Vendor, Employee, Phrase, RegisterMark, PlateMaterial, ListPrice, Supplies, Bank, AccountSubject,
                  ItemName,
                  // Customers and vendors with at least one open job or purchase (the rows of
                  // 製版未銷明細 / 採購未付明細), each once.
                  CustomerOpen, VendorOpen };

// The queries of a window for the given inputs, in the order they are tried.
std::vector<Query> QueriesFor(Kind kind, const Input& in);

// Runs the queries in order and returns the first result that has rows, or the last
// result when none has. Throws db::Error.
db::Rows FetchRows(db::Connection& conn, const std::vector<Query>& queries);

// The same for a list that reads as it is scrolled: the first result with rows (or the last),
// its first rows read and the cursor left open on a connection of its own. Throws db::Error.
struct OpenRows {
    db::Rows first;
    std::unique_ptr<db::Cursor> cursor;
};
OpenRows OpenFirstRows(const QString& connectionString, const std::vector<Query>& queries, int firstRows);

} // namespace orvane::lookup
