/*
 * Gives report layouts their cell text by column name, with blanks trimmed.
 */
#include "shared/reports/arraylayout.h"

#include "shared/core/session/context.h"

namespace orvane {

QString ArrayLayout::textAt(QStringView column, int row) const
{
    return TrimBlanks(records().text(column.toString(), row));
}

} // namespace orvane
