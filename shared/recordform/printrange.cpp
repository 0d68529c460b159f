/*
 * Values travel as parameters; only the quoted column name enters the SQL text. The codes are
 * tested before the open bound, which would otherwise catch "-9" with an empty upper bound.
 */
#include "printrange.h"

#include "shared/core/exchange.h"

namespace orvane {

bool IsOpenUpperBound(const QString& to)
{
    for (QChar c : to) {
        if (c != u'z' && c != u'Z')
            return false;
    }
    return true; // the empty text too
}

KeyCondition PrintKeyCondition(const QString& keyColumn, const QString& from, const QString& to, PrintRange kind)
{
    const QString col = db::Connection::quoteIdentifier(keyColumn);
    const bool range = kind == PrintRange::Range;
    // The key sought is in to; from holds only the code.
    if (!range && from == QLatin1String("-8"))
        return {col + QStringLiteral(" = ?"), {to}};
    if (!range && from == QLatin1String("-9"))
        return {QStringLiteral("1 = 1"), {}};
    // From "A01" to "zzz" gives key >= "A01" alone.
    if (IsOpenUpperBound(to))
        return {col + QStringLiteral(" >= ?"), {from}};
    return {col + QStringLiteral(" >= ? and ") + col + QStringLiteral(" <= ?"), {from, to}};
}

KeyCondition PrintKeyCondition(const QString& keyColumn)
{
    return PrintKeyCondition(keyColumn, PrintCodeFrom, PrintCodeTo, PrintRangeKind);
}

} // namespace orvane
