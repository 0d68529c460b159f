#pragma once
// Purchase orders as stored: the header in 採購資料, the lines in 採購明細. The save and
// the delete each run in one transaction on the caller's connection; they keep stock
// (received orders carry their quantities in 物料資料 or 版材資料 by 種類), re-check the
// refusals against the database, and leave nothing behind when they fail.
#include "shared/core/records/finders.h"
#include "shared/core/values/numbers.h"
#include "shared/core/records/listquery.h"
#include "shared/core/records/numbering.h"

#include "platform/db/db.h"

#include <QString>
#include <stdexcept>
#include <vector>

namespace orvane {
class DrawnNumber;
}

namespace purchdesk {

using orvane::OutsourcingLocks;
using orvane::OutsourcingTable;

// The refusals of a save or delete, outsourcing first.
enum class Lock { None, Outsourcing, Payment };
QString LockMessage(Lock lock);   // the text shown under "警告"

// Raised inside a save or delete whose refusal holds in the database; nothing was changed.
class PurchaseLocked : public std::runtime_error {
public:
    explicit PurchaseLocked(Lock l) : std::runtime_error("purchase locked"), lock(l) {}
    Lock lock;
};

// The number of a new order could not be drawn; the save stopped before writing.
using orvane::NumberDrawFailed;

// Outsourcing first, then payments. Throws db::Error.
Lock PurchaseLock(const db::Connection& conn, const QString& process, const QString& number);
// The same by the stored 流程 of the purchase (None when it is not stored).
Lock StoredPurchaseLock(const db::Connection& conn, const QString& number);

struct PurchaseLine {
    QString code, name, quantity, unit, price, amount; // texts as the grid holds them
};

struct PurchaseHeader {
    QString number;      // the key box; empty in add mode (drawn at the save)
    QString vendor, date, received, delivery, buyerCode, buyerName, kind, phone, remark, invoice;
    orvane::Money total = 0, tax = 0, grand = 0;
};

struct PurchaseOrder {
    PurchaseHeader header;
    std::vector<PurchaseLine> lines;   // rows 1 to LineCount of the grid
};

// The line amount: value of quantity × value of price, rounded half away from zero to a
// whole number on the exact decimal product.
orvane::Money LineAmount(const QString& quantity, const QString& price);
// 合計 of the lines' amounts, 稅額 by the rate in percent, 總計.
struct Totals {
    orvane::Money total = 0, tax = 0, grand = 0;
};
Totals ComputeTotals(const std::vector<QString>& amounts, double taxRatePercent);

// The number of a new order, drawn on the save's connection inside its transaction
// (DrawnNumber: a number the box still shows from a save that did not commit is drawn
// again). Throws NumberDrawFailed.
QString DrawPurchaseNumber(db::Connection& conn, orvane::DrawnNumber& drawn, const QString& boxText);

// The save's writes inside the caller's transaction, under the header's number (add) or
// over the stored order oldKey (edit), as SavePurchase describes.
void WritePurchase(db::Connection& conn, const PurchaseOrder& order, bool adding, const QString& oldKey);
// The delete's writes inside the caller's transaction; without header the caller deletes
// the 採購資料 row itself.
void RemovePurchase(db::Connection& conn, const QString& key, bool header = true);

// Adds a new order (adding, drawn != nullptr) or rewrites the stored order oldKey, in one
// transaction; returns the number stored.
//   add:  the number is the header's, or drawn on this connection through *drawn (a number
//         whose earlier save did not commit is drawn again); 已付金額 0, 流程 and 外發單號
//         Null on the header and the lines.
//   edit: the refusals are checked again on the stored row; the stock the stored order
//         posted is taken out (stored 入庫, 種類 and lines, read here); the lines are
//         replaced; the header is updated in place (已付金額, 流程, 外發單號 kept) and the
//         new lines carry its 流程 and 外發單號. No stored row fails the save.
//   Then a received order posts its quantities into the stock table of its kind.
// Throws PurchaseLocked, NumberDrawFailed or db::Error (a duplicate number: isDuplicateKey).
QString SavePurchase(db::Connection& conn, const PurchaseOrder& order, const QString& oldKey,
                     orvane::DrawnNumber* drawn);

// Deletes the order with its lines and print rows, takes out the stock it posted (from the
// stored rows) and frees the outsourcing order of its stored 流程. The refusals are checked
// again first; no stored row fails. Throws PurchaseLocked or db::Error.
void DeletePurchase(db::Connection& conn, const QString& key);

// Every header whose 入庫 is empty or Null gets "N"; returns how many.
int NormalizeReceivedFlags(db::Connection& conn);

// The eight conditions of the query panel (0 採購單號 … 7 入庫) as one statement over
// header, vendor (inner) and lines (outer for 0, 1, 5, 6, 7; inner for 2, 3, 4): columns
// 採購單號, 廠商, 物料代號, 物料名稱, 數量, 發票號碼, 入庫, H採購單號; dates between from and
// to except for condition 4; newest order first, lines by 序.
using PurchaseQuery = orvane::ListQuery;
PurchaseQuery BuildPurchaseQuery(int condition, const QString& text, const QString& from, const QString& to);

} // namespace purchdesk
