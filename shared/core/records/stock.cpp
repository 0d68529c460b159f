/*
 * Builds and runs the updates that change a stock by a difference. StockPostingStatement makes the
 * single update; PostStock runs it at once, while PlanDocumentStock collects the updates for a
 * document's old and new posting. MoveDocumentStock sends that plan as a batch and reads from the
 * counts what was posted. The database does the adding, so no stock value is read beforehand.
 */
#include "shared/core/records/stock.h"

#include "platform/db/db.h"
#include "shared/core/values/numbers.h"

namespace orvane {

QString StockTableOfKind(const QString& kind)
{
    if (kind == u"物料")
        return QStringLiteral("物料資料");
    if (kind == u"版材")
        return QStringLiteral("版材資料");
    return QString();
}

// The term goes into the statement as SQL text, so it has to be a placeholder or other SQL written
// in code, not a typed value.
QString StockSumSql(const QString& delta)
{
    // Rounded as a decimal on both engines: the server has no round of a double.
    return QStringLiteral(R"(round(cast(coalesce("庫存", 0) + %1 as numeric), %2))").arg(delta).arg(kStockDecimals);
}

QString StockText(const QVariant& stored)
{
    if (stored.isNull() || !stored.isValid())
        return QStringLiteral("0");
    const QString text = StoredNumberText(stored);
    // A stored text that cannot be rounded as a decimal is shown unrounded instead of being
    // replaced by a number.
    const std::optional<QString> rounded = RoundDecimalText(text, kStockDecimals);
    return rounded ? DecimalOfText(*rounded) : text;
}

std::pair<QString, db::Params> StockPostingStatement(const QString& table, const QString& code, double delta)
{
    // The statements come from this fixed list; the table name never reaches SQL text.
    static const QString supplies =
        QStringLiteral(R"(update "物料資料" set "庫存" = %1 where "物料代號" = ?)").arg(StockSumSql(QStringLiteral("?")));
    static const QString plates =
        QStringLiteral(R"(update "版材資料" set "庫存" = %1 where "代號" = ?)").arg(StockSumSql(QStringLiteral("?")));
    const QString* sql = table == u"物料資料" ? &supplies : table == u"版材資料" ? &plates : nullptr;
    if (!sql)
        return {};
    // The delta comes first because its placeholder stands in the set clause, ahead of the code in
    // the where clause.
    return {*sql, {delta, code}};
}

bool PostStock(db::Connection& conn, const QString& table, const QString& code, double delta)
{
    const auto [sql, params] = StockPostingStatement(table, code, delta);
    if (sql.isEmpty())
        return false;
    return conn.exec(sql, params) > 0;
}

// Works without the database. For a receipt changed from 10 of A to 4 of B it plans -10 on A, then
// +4 on B, with postingAt 1 and quantity 4. Only the saved posting's update is remembered, as its
// count alone decides the result.
DocumentStockMove PlanDocumentStock(const QString& stockTable, int sign, const std::optional<StockPosting>& stored,
                                    const std::optional<StockPosting>& saved)
{
    DocumentStockMove m;
    const auto post = [&](const QString& code, double delta) {
        auto st = StockPostingStatement(stockTable, code, delta);
        if (st.first.isEmpty())
            return false; // not a stock table: nothing reaches a stock
        m.statements.push_back(std::move(st));
        return true;
    };
    const bool storedPosts = stored && !stored->code.isEmpty();
    const bool savedPosts = saved && !saved->code.isEmpty();
    // The same item both times: one write of the difference. The stored posting already
    // reached the stock, so no write leaves it as it was.
    if (storedPosts && savedPosts && stored->code == saved->code) {
        // A receipt going from 10 to 12 writes +2, an issue -2; the result is still the full 12,
        // since the first 10 were posted earlier.
        const double delta = sign * (saved->quantity - stored->quantity);
        if (delta == 0) {
            // postingAt stays -1, so postedOf returns this quantity without looking at a count.
            m.quantity = stored->quantity;
        } else if (post(saved->code, delta)) {
            m.postingAt = int(m.statements.size()) - 1;
            m.quantity = saved->quantity;
        }
        return m;
    }
    // The taking back does not set postingAt: whether the old code still names a row has no effect
    // on the result.
    if (storedPosts && stored->quantity != 0)
        post(stored->code, -sign * stored->quantity);
    if (savedPosts && saved->quantity != 0 && post(saved->code, sign * saved->quantity)) {
        m.postingAt = int(m.statements.size()) - 1;
        m.quantity = saved->quantity;
    }
    return m;
}

double MoveDocumentStock(db::Connection& conn, const QString& stockTable, int sign,
                         const std::optional<StockPosting>& stored, const std::optional<StockPosting>& saved)
{
    const DocumentStockMove m = PlanDocumentStock(stockTable, sign, stored, saved);
    // The batch holds nothing but the plan's statements, so their counts begin at 0.
    return m.postedOf(conn.execAll(m.statements), 0);
}

} // namespace orvane
