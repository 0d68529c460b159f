/*
 * Turns a print request into a where condition with its bound values. The cases are tried in turn:
 * single key, all rows, open range, closed range. Key values travel as parameters; only the quoted
 * column name enters the SQL text.
 */
#include "printrange.h"

namespace orvane {

bool IsOpenUpperBound(const QString& to)
{
    for (QChar c : to) {
        if (c != u'z' && c != u'Z')
            return false;
    }
    return true; // the empty text too
}

KeyCondition PrintKeyCondition(const QString& keyColumn, const PrintRequest& request)
{
    const QString col = db::Connection::quoteIdentifier(keyColumn);
    if (request.isSingle())
        return {col + QStringLiteral(" = ?"), {request.codeFrom}};
    if (request.isAll())
        return {QStringLiteral("1 = 1"), {}};
    // An empty codeTo must end here: as an upper limit it would let through only empty keys.
    if (IsOpenUpperBound(request.codeTo))
        return {col + QStringLiteral(" >= ?"), {request.codeFrom}};
    return {col + QStringLiteral(" >= ? and ") + col + QStringLiteral(" <= ?"), {request.codeFrom, request.codeTo}};
}

} // namespace orvane
