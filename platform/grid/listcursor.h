#pragma once
// A list filled from a query a part at a time: the first rows shown at once, the rest read
// as the list is scrolled, on the cursor's own connection, held by the list until the
// rows end or the list is filled anew.
#include "platform/db/db.h"
#include "platform/grid/listgrid.h"

#include <functional>
#include <memory>

namespace grid {

// More than a screen of any list.
constexpr int kFirstListRows = 128;

// The rows of a query as a list shows them.
ListData listDataOf(const db::Rows& rows);

// Shows first, the rows already read from the cursor, with the rest to come as the list is
// scrolled (a failing read later goes to onError and ends the list there).
void showRows(ListGrid& list, const db::Rows& first, std::unique_ptr<db::Cursor> cursor,
              std::function<void(const db::Error&)> onError = {});

} // namespace grid
