/*
 * Builds the names of the four movement tables from a kind and a word, and writes their documents
 * so that row and stock agree. A save reads what the stored row posted, sends the row together
 * with the stock statements in one batch, and then corrects the posted column if the stock took a
 * different quantity. A delete reads the same posting, gives it back and removes the row. The
 * functions open no transaction themselves, so the caller must hold one around each call.
 */
#include "movementstore.h"

#include "shared/core/session/context.h"
#include "shared/core/records/saving.h"

#include "platform/db/db.h"

#include <optional>

namespace orvane {

namespace {

using db::q;

// kind "版材" or "物料", word "入庫" or "出庫": the document table "<kind><word>資料" over the
// stock of "<kind>資料".
MovementTable movementTable(const char* kind, const char* word, const char* codeColumn, int sign)
{
    // With 物料 and 出庫 this gives the table 物料出庫資料, the key 出庫單號, the posted column 原出庫數量 and the
    // stock table 物料資料. The code column is passed in because plates name it 代號 and supplies 物料代號.
    const QString k = QString::fromUtf8(kind);
    const QString w = QString::fromUtf8(word);
    MovementTable t;
    t.table = k + w + QStringLiteral("資料");
    t.keyColumn = w + QStringLiteral("單號");
    t.dateColumn = w + QStringLiteral("日期");
    t.codeColumn = QString::fromUtf8(codeColumn);
    t.quantityColumn = w + QStringLiteral("數量");
    t.postedColumn = QStringLiteral("原") + w + QStringLiteral("數量");
    t.stockTable = k + QStringLiteral("資料");
    t.sign = sign;
    t.numbering = {t.table, t.keyColumn, DocumentNumbering::Prefix::Month, 4,
                   QStringLiteral("取得") + w + QStringLiteral("單號流水號錯誤")};
    return t;
}

// The posting the stored row made; none when the row is gone.
std::optional<StockPosting> storedPosting(db::Connection& conn, const MovementTable& t, const QString& key)
{
    // The posted column is read, not the quantity: a document of 50 on a code without an item has
    // quantity 50 but posted 0, and only that 0 may be taken back.
    const db::Rows rows = conn.query(QStringLiteral("select %1, %2 from %3 where %4 = ?")
                                         .arg(q(t.codeColumn), q(t.postedColumn), q(t.table), q(t.keyColumn)),
                                     {key});
    if (rows.empty())
        return std::nullopt;
    return StockPosting{TrimBlanks(rows.first().text(0)), rows.first().number(1)};
}

// A column missing from values gives a shared null QVariant, which counts as quantity 0. The
// reference points into values or to that static, so it must not outlive values.
const QVariant& valueOf(const ColumnValues& values, const QString& column)
{
    static const QVariant none;
    for (const auto& [c, v] : values) {
        if (c == column)
            return v;
    }
    return none;
}

} // namespace

const MovementTable& PlateReceipts()
{
    static const MovementTable t = movementTable("版材", "入庫", "代號", 1);
    return t;
}

const MovementTable& PlateIssues()
{
    static const MovementTable t = movementTable("版材", "出庫", "代號", -1);
    return t;
}

const MovementTable& SupplyReceipts()
{
    static const MovementTable t = movementTable("物料", "入庫", "物料代號", 1);
    return t;
}

const MovementTable& SupplyIssues()
{
    static const MovementTable t = movementTable("物料", "出庫", "物料代號", -1);
    return t;
}

double SaveMovement(db::Connection& conn, const MovementTable& t, const QString& oldKey, const ColumnValues& values)
{
    std::optional<StockPosting> stored;
    if (!oldKey.isEmpty()) {
        // Read before the batch runs, because the update overwrites the code and the posted
        // quantity that have to be taken back.
        stored = storedPosting(conn, t, oldKey);
        if (!stored)
            throw Refusal(QStringLiteral("此筆資料已不存在, 無法更新!"));
    }
    const QVariant quantity = valueOf(values, t.quantityColumn);
    const StockPosting saved{TrimBlanks(db::valueText(valueOf(values, t.codeColumn))), quantity.toDouble()};

    QStringList columns;
    db::Params params;
    for (const auto& [c, v] : values) {
        // A posted quantity handed in by the caller is dropped; the column is appended once below
        // with the saved quantity.
        if (c == t.postedColumn)
            continue;
        columns.push_back(c);
        params.push_back(v);
    }
    columns.push_back(t.postedColumn);
    params.push_back(saved.quantity);
    // The row and its stock postings go to the server together.
    db::Statements batch;
    if (oldKey.isEmpty()) {
        batch.push_back({db::insertStatement(t.table, columns), params});
    } else {
        // The old key goes last, behind the set values, for the where clause; the new key may be
        // among those values.
        params.push_back(oldKey);
        batch.push_back({db::updateStatement(t.table, columns, {t.keyColumn}), params});
    }
    const DocumentStockMove move = PlanDocumentStock(t.stockTable, t.sign, stored, saved);
    // The row's statement is at index 0, so the stock results begin at 1, the offset given to
    // postedOf below. Another statement put in front would shift it.
    batch.insert(batch.end(), move.statements.begin(), move.statements.end());
    // A code that no item has yet posts nothing, and the row says so: an item added under
    // that code later must not give back or take out what never reached its stock.
    const double posted = move.postedOf(conn.execAll(batch), 1);
    // Saving 50 on an unknown code posts 0, and the row is set to 0 here. The row is found by the
    // key in values, since the batch may already have changed the old one.
    if (posted != saved.quantity)
        conn.exec(QStringLiteral("update %1 set %2 = ? where %3 = ?").arg(q(t.table), q(t.postedColumn), q(t.keyColumn)),
                  {posted, valueOf(values, t.keyColumn)});
    return posted;
}

void ReleaseMovementStock(db::Connection& conn, const MovementTable& t, const QString& key)
{
    const std::optional<StockPosting> stored = storedPosting(conn, t, key);
    if (!stored)
        throw Refusal(QStringLiteral("此筆資料已不存在, 無法刪除!"));
    MoveDocumentStock(conn, t.stockTable, t.sign, stored, std::nullopt);
}

void DeleteMovement(db::Connection& conn, const MovementTable& t, const QString& key)
{
    // The release comes first because it reads the row about to go; its refusal also stops the
    // delete.
    ReleaseMovementStock(conn, t, key);
    conn.exec(QStringLiteral("delete from %1 where %2 = ?").arg(q(t.table), q(t.keyColumn)), {key});
}

} // namespace orvane
