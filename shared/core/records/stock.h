#pragma once
// Running stock of supplies (物料資料) and plate materials (版材資料): the one place that
// adds received quantities to 庫存 and takes them back out.
#include <QString>

namespace db {
class Connection;
}

namespace orvane {

// The stock table of a purchase kind: "物料" → "物料資料", "版材" → "版材資料"; any
// other kind, the empty one included, has none ("").
QString StockTableOfKind(const QString& kind);

// Adds delta to 庫存 of the row of the stock table whose code equals code, as one update
// on the caller's connection (inside its transaction). A code that names no row, and a
// table that is not a stock table, post nothing; the result tells whether a row was
// posted. Throws db::Error.
bool PostStock(db::Connection& conn, const QString& table, const QString& code, double delta);

} // namespace orvane
