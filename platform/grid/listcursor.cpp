/*
 * Turns query rows into list data and, while a cursor has more to give, hands the list a feed that
 * reads on from it.
 */
#include "platform/grid/listcursor.h"

#include <QList>
#include <QVariant>

namespace grid {

ListData listDataOf(const db::Rows& rows)
{
    ListData d;
    d.columns = rows.columns();
    d.rows.reserve(rows.size());
    for (const db::Row& r : rows)
        d.rows.push_back(QVariantList(r.values().begin(), r.values().end()));
    return d;
}

void showRows(ListGrid& list, const db::Rows& first, std::unique_ptr<db::Cursor> cursor,
              std::function<void(const db::Error&)> onError)
{
    if (!cursor || cursor->atEnd()) {
        list.setData(listDataOf(first));
        return;
    }
    // std::function needs a callable that can be copied, so the cursor is shared and goes with the
    // feed's last copy.
    std::shared_ptr<db::Cursor> held(std::move(cursor));
    list.setData(listDataOf(first), [held, onError](int n) {
        try {
            return listDataOf(held->next(n)).rows;
        } catch (const db::Error& e) {
            if (onError)
                onError(e);
            return QList<QVariantList>();
        }
    });
}

} // namespace grid
