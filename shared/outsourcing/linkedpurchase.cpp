/*
 * Replaces the purchase of an order with plain SQL: the delete clears both tables by order number
 * and process, and the write inserts the header row and then its lines. The write removes nothing
 * itself, so a caller that rewrites a purchase has to delete it first.
 */
#include "shared/outsourcing/linkedpurchase.h"

#include "platform/db/db.h"
#include "shared/core/session/context.h"

namespace orvane {

void DeleteLinkedPurchase(db::Connection& conn, const QString& orderNumber, const QString& process)
{
    // KindSpec draws order numbers from the kind's own table, so two kinds can hold the same
    // number; 流程 keeps their purchases apart.
    const db::Params key{orderNumber, process};
    conn.exec(QStringLiteral(R"(delete from "採購資料" where "外發單號" = ? and "流程" = ?)"), key);
    conn.exec(QStringLiteral(R"(delete from "採購明細" where "外發單號" = ? and "流程" = ?)"), key);
}

void WriteLinkedPurchase(db::Connection& conn, const LinkedPurchaseHeader& h,
                         const std::vector<LinkedPurchaseLine>& lines)
{
    const QVariant null;
    // The sixteen columns take fifteen parameters, because 已付金額 is the literal 0 between 總計 and
    // 流程.
    conn.exec(QStringLiteral(R"(insert into "採購資料" ("採購單號", "廠商代號", "採購日期", "交貨日期", "業務員代號",)"
                             R"( "業務員名稱", "種類", "聯絡電話", "備註", "發票號碼", "合計", "稅額", "總計", "已付金額",)"
                             R"( "流程", "外發單號") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?))"),
              {h.number, h.vendor, h.date, null, h.buyerCode, h.buyerName, null, TrimBlanks(h.phone), h.remark, null,
               MoneyToDouble(h.total), MoneyToDouble(h.tax), MoneyToDouble(h.grand), h.process, h.orderNumber});
    // With no lines the header row stands alone.
    if (lines.empty())
        return;
    db::Statement insert = conn.prepare(db::insertStatement(
        QStringLiteral("採購明細"),
        {QStringLiteral("物料代號"), QStringLiteral("物料名稱"), QStringLiteral("數量"), QStringLiteral("單位"),
         QStringLiteral("單價"), QStringLiteral("小計"), QStringLiteral("序"), QStringLiteral("採購單號"),
         QStringLiteral("流程"), QStringLiteral("外發單號")}));
    int n = 0;
    for (const LinkedPurchaseLine& l : lines)
        insert.exec({null, l.name, l.quantity, null, l.price, l.amount, ++n, h.number, h.process, h.orderNumber});
}

} // namespace orvane
