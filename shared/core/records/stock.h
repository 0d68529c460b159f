#pragma once
// Running stock of supplies (物料資料) and plate materials (版材資料): the one place that
// adds received quantities to 庫存 and takes them back out.
#include "platform/db/db.h"

#include <QString>

#include <optional>

namespace orvane {

// The stock table of a purchase kind: "物料" → "物料資料", "版材" → "版材資料"; any
// other kind, the empty one included, has none ("").
QString StockTableOfKind(const QString& kind);

// A stock is kept and shown at four decimals, the most an amount shows: each posting
// rounds the sum it writes, so that quantities added up as doubles leave no noise
// (99999.99, never 99999.9900000002).
constexpr int kStockDecimals = 4;
// The SQL value a posting writes: the stored 庫存 (empty reads 0) plus the given SQL
// term, rounded to kStockDecimals.
QString StockSumSql(const QString& delta);
// A stored stock as a record box shows it: its value at kStockDecimals, plain (12.5,
// 99999.99); "0" for null.
QString StockText(const QVariant& stored);

// Adds delta to 庫存 of the row of the stock table whose code equals code, as one update
// on the caller's connection (inside its transaction). A code that names no row, and a
// table that is not a stock table, post nothing; the result tells whether a row was
// posted. Throws db::Error.
bool PostStock(db::Connection& conn, const QString& table, const QString& code, double delta);
// The same update as a statement to send with others (Connection::execAll); its count is
// the rows posted. An empty text for a table that is not a stock table.
std::pair<QString, db::Params> StockPostingStatement(const QString& table, const QString& code, double delta);

// What a stock document posted or posts: the code of its item and its quantity.
struct StockPosting {
    QString code;
    double quantity = 0;
};

// The stock change of a document that moves one item (a receipt: sign +1, an issue: -1),
// on the caller's connection inside the document's own transaction: the stored posting
// taken back (-sign x its quantity on its code), then the saved one posted (+sign x its
// quantity on its code). No posting, or an empty code, posts nothing; the stock may go
// below zero. A new document has no stored posting, a deleted one no saved posting.
// The result is the part of the saved posting that reached the stock: its quantity, or 0
// when its code names no row (or there is none), so the document can store what it posted.
// Throws db::Error.
double MoveDocumentStock(db::Connection& conn, const QString& stockTable, int sign,
                       const std::optional<StockPosting>& stored, const std::optional<StockPosting>& saved);

// The same change as statements, to send in one batch with the document's own write:
// statements go into the batch (from index first on), and postedOf reads what
// MoveDocumentStock would give from the batch's counts.
struct DocumentStockMove {
    db::Statements statements;
    int postingAt = -1;  // the saved posting's update among statements; -1: none
    double quantity = 0; // the result when that update posts a row, or the result when there is none
    double postedOf(const std::vector<int>& counts, size_t first) const
    {
        if (postingAt < 0)
            return quantity;
        return counts.at(first + size_t(postingAt)) > 0 ? quantity : 0;
    }
};
DocumentStockMove PlanDocumentStock(const QString& stockTable, int sign, const std::optional<StockPosting>& stored,
                                    const std::optional<StockPosting>& saved);

} // namespace orvane
