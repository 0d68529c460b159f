/*
 * Keeps the copies of an item's code and name in other tables in step with the item, writes its
 * stock, and tells whether those tables still name it. The functions work on the caller's
 * connection and neither begin nor commit, so the caller decides whether their changes stay.
 */
#include "programs/supplybook/supplystore.h"

#include "shared/core/session/context.h"

namespace supplybook {

void CarrySupply(db::Connection& conn, const QString& oldCode, const QString& newCode, const QString& name)
{
    // Parameters follow the placeholders: new code, new name, old code, and for purchases the kind
    // last.
    const QStringList columns{QStringLiteral("物料代號"), QStringLiteral("物料名稱")};
    const QStringList key{QStringLiteral("物料代號")};
    for (const char* table : {"物料入庫資料", "物料出庫資料"})
        conn.exec(db::updateStatement(QString::fromUtf8(table), columns, key), {newCode, name, oldCode});
    // Supplies purchases only: a plate purchase line may carry the same code.
    for (const char* table : {"採購明細", "採購明細報表"})
        conn.exec(db::updateStatement(QString::fromUtf8(table), columns, key)
                      + QStringLiteral(R"( and exists (select 1 from "採購資料" p)"
                                       R"( where p."採購單號" = %1."採購單號" and p."種類" = ?))")
                            .arg(db::q(QString::fromUtf8(table))),
                  {newCode, name, oldCode, QStringLiteral("物料")});
}

void WriteSupplyStock(db::Connection& conn, const QString& code, double stock)
{
    conn.exec(QStringLiteral(R"(update "物料資料" set "庫存" = ? where "物料代號" = ?)"), {stock, code});
}

bool SupplyInUse(const db::Connection& conn, const QString& code)
{
    // The kind stands in the purchase head, so the third statement has to look there.
    static const char* const statements[] = {
        R"(select 1 from "物料入庫資料" where "物料代號" = ? limit 1)",
        R"(select 1 from "物料出庫資料" where "物料代號" = ? limit 1)",
        R"(select 1 from "採購明細" d where d."物料代號" = ? and exists)"
        R"( (select 1 from "採購資料" p where p."採購單號" = d."採購單號" and p."種類" = '物料') limit 1)"};
    // Stops at the first table with a hit.
    for (const char* sql : statements) {
        if (!conn.query(QString::fromUtf8(sql), {orvane::TrimBlanks(code)}).empty())
            return true;
    }
    return false;
}

} // namespace supplybook
