#pragma once
// The linked purchase of an outsourcing order: the 採購資料 row and its 採購明細 rows that
// an order with an amount above 0 owns, found by 外發單號 = the order's 單號 and 流程 = the
// kind ("晒版", "打樣", "電腦", "分色"). Every save of the order deletes and rewrites them
// under the order's kept purchase number; the order's delete removes them. The writes run
// on the caller's connection inside its transaction.
#include "shared/core/values/numbers.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace db {
class Connection;
}

namespace orvane {

struct LinkedPurchaseHeader {
    QString number;       // 採購單號
    QString vendor;       // 廠商代號
    QString date;         // 採購日期: the order's 日期
    QString buyerCode;    // 業務員代號: the order's 員工代號
    QString buyerName;    // 業務員名稱
    QString phone;        // 聯絡電話 (trimmed here)
    QString remark;       // 備註: the kind's prefix and the order number
    Money total = 0, tax = 0, grand = 0;
    QString process;      // 流程
    QString orderNumber;  // 外發單號
};

struct LinkedPurchaseLine {
    QVariant name;        // 物料名稱
    QVariant quantity;    // 數量
    QVariant price;       // 單價
    QVariant amount;      // 小計
};

// Deletes the purchase rows of the order and kind (header and lines).
void DeleteLinkedPurchase(db::Connection& conn, const QString& orderNumber, const QString& process);

// Writes the header (交貨日期, 種類 and 發票號碼 Null, 已付金額 0, 入庫 left unset) and one
// line per element, numbered 1, 2 … (物料代號 and 單位 Null), carrying 流程 and 外發單號.
// Throws db::Error (a purchase number taken meanwhile: isDuplicateKey).
void WriteLinkedPurchase(db::Connection& conn, const LinkedPurchaseHeader& h,
                         const std::vector<LinkedPurchaseLine>& lines);

} // namespace orvane
