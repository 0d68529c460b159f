/*
 * Builds a where clause and its bound values side by side. Each like, orLike or dateRange call
 * appends SQL text with placeholders and, in the same order, the values for them, so the call
 * order fixes the binding order. sql() joins the collected terms, and query() needs at least one
 * of them because it writes "where" regardless.
 */
#include "shared/core/records/listquery.h"

#include "shared/core/session/context.h"

namespace orvane {

ListWhere::ListWhere(const QString& text, Reading reading, Nulls nulls)
    : reading_(reading), nulls_(nulls)
{
    text_ = value(text);
    if (reading == Literal)
        text_ = db::likeLiteral(text_);
}

QString ListWhere::value(const QString& text) const
{
    return reading_ == Literal ? TrimBlanks(text) : text;
}

QString ListWhere::term(const char* column, Match match, Nulls nulls)
{
    // The wildcards are added after the constructor's escaping, so they keep their meaning while
    // typed ones may not.
    params_.push_back(match == BeginsWith ? text_ + u'%' : u'%' + text_ + u'%');
    QString c = QString::fromUtf8(column);
    if (nulls == NullAsEmpty)
        c = QStringLiteral("coalesce(%1, '')").arg(c);
    return reading_ == Literal ? c + QStringLiteral(" like ? escape '\\'") : c + QStringLiteral(" like ?");
}

ListWhere& ListWhere::like(const char* column, Match match, Nulls nulls)
{
    terms_.push_back({term(column, match, nulls)});
    return *this;
}

ListWhere& ListWhere::orLike(const char* column, Match match, Nulls nulls)
{
    // With no term to extend, this one opens the first.
    if (terms_.empty())
        return like(column, match, nulls);
    terms_.back().push_back(term(column, match, nulls));
    return *this;
}

ListWhere& ListWhere::dateRange(const char* column, const QString& from, const QString& to)
{
    QString c = QString::fromUtf8(column);
    if (nulls_ == NullAsEmpty)
        c = QStringLiteral("coalesce(%1, '')").arg(c);
    terms_.push_back({c + QStringLiteral(" between ? and ?")});
    params_.push_back(value(from));
    params_.push_back(value(to));
    return *this;
}

QString ListWhere::sql() const
{
    QStringList parts;
    // Alternatives need the parentheses because "and" binds tighter than "or" in SQL.
    for (const QStringList& alternatives : terms_)
        parts.push_back(alternatives.size() == 1 ? alternatives.front()
                                                 : QStringLiteral("(%1)").arg(alternatives.join(u" or ")));
    return parts.join(u" and ");
}

ListQuery ListWhere::query(const QString& selectFrom, const QString& orderBy) const
{
    // Only the terms' values are returned, so selectFrom and orderBy must not contain placeholders
    // of their own.
    return {QStringLiteral("%1 where %2 order by %3").arg(selectFrom, sql(), orderBy), params_};
}

} // namespace orvane
