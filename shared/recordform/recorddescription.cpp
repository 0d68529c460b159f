/*
 * Fills a RecordFormSpec for a window over one typed-key table, leaving every other member at its
 * default.
 */
#include "recorddescription.h"

#include <QString>
#include <QStringList>

namespace orvane {

RecordFormSpec MasterSpec(const QString& title, const QString& table, const QString& keyColumn, int keyLimit,
                          const QStringList& required, const QString& focusColumn)
{
    RecordFormSpec s;
    s.title = title;
    s.size = {11100, 6600};
    s.table = table;
    s.keyColumn = keyColumn;
    s.keyLimit = keyLimit;
    s.captions = KeyCaptions::all(keyColumn);
    s.requiredColumns = required;
    // Joining with 」、「 closes one bracket and opens the next: A and B give 「A」、「B」.
    s.requiredMessage = QStringLiteral("「") + required.join(QStringLiteral("」、「")) + QStringLiteral("」欄位不可為空白!");
    s.focusColumn = focusColumn;
    return s;
}

} // namespace orvane
