/*
 * Formats a ROC date for print from its numeric value, so leading zeros go and 1000101 becomes
 * 100/01/01.
 */
#include "shared/reports/reporttext.h"

#include "platform/db/val.h"

namespace orvane {

QString MaskedRocDate(const QString& roc)
{
    const qint64 n = db::val(roc).toLongLong();
    if (n <= 0)
        return QString();
    const QString d = QString::number(n);
    if (d.size() < 5)
        return d;
    return d.left(d.size() - 4) + QLatin1Char('/') + d.mid(d.size() - 4, 2) + QLatin1Char('/') + d.right(2);
}

} // namespace orvane
