#pragma once
// The where clause of a store's result list: the condition chosen in the query panel,
// matched by LIKE against one column or either of several, and the panel's date range.
// Every typed text is a bound value; the clause reads the same on both engines.
#include "platform/db/db.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orvane {

// A result list's statement and its bound values.
struct ListQuery {
    QString sql;
    db::Params params;
};

class ListWhere {
public:
    enum Match { BeginsWith, Contains };
    // Literal: the text and the dates trimmed, a "%" or "_" typed in the text matches
    // itself. AsTyped: all as given, so typed wildcards keep their meaning.
    enum Reading { Literal, AsTyped };
    // NullAsEmpty: a missing value counts as empty text, so an empty condition or an open
    // date range lists its row. NullNoMatch: a missing value matches nothing.
    enum Nulls { NullAsEmpty, NullNoMatch };

    ListWhere(const QString& text, Reading reading, Nulls nulls);

    // A term of its own: the text against column (a qualified, quoted column of code).
    ListWhere& like(const char* column, Match match) { return like(column, match, nulls_); }
    ListWhere& like(const char* column, Match match, Nulls nulls);
    // Another column the last term also accepts: "(last or this)".
    ListWhere& orLike(const char* column, Match match) { return orLike(column, match, nulls_); }
    ListWhere& orLike(const char* column, Match match, Nulls nulls);
    // The date column from `from` to `to`, both included, compared as text.
    ListWhere& dateRange(const char* column, const QString& from, const QString& to);

    // The terms joined by "and".
    QString sql() const;
    const db::Params& params() const { return params_; }
    // The statement "selectFrom where <terms> order by orderBy" with its values.
    ListQuery query(const QString& selectFrom, const QString& orderBy) const;

private:
    QString term(const char* column, Match match, Nulls nulls);
    QString value(const QString& text) const;

    QString text_;
    Reading reading_;
    Nulls nulls_;
    std::vector<QStringList> terms_; // each term: the alternatives of "or"
    db::Params params_;
};

} // namespace orvane
