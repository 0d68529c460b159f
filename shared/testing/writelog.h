#pragma once
// The rows that statements write into chosen tables, counted by the database itself: a
// trigger on each table (either engine) logs every row inserted, updated or deleted, an
// update that leaves the values as they were included. A test proves with it that a save
// wrote only what it must.
//
//     testing::WriteLog log(f.data.open(), {"製版資料", "客戶明細"});
//     … save …
//     QCOMPARE(log.written(), QStringList({"客戶資料 1"}));
#include "platform/db/db.h"

#include <QStringList>

namespace testing {

class WriteLog {
public:
    WriteLog(db::Connection conn, const QStringList& tables);
    // "table rows" for each table written since the log began (or since clear()), in
    // table-name order.
    QStringList written() const;
    void clear();

private:
    db::Connection conn_;
};

} // namespace testing
