#pragma once
// The outsourcing orders (plate exposure, proofing, computer work, colour separation) as
// plain functions over a save's connection, inside the caller's transaction: the save of an
// order with its lines and its linked purchase, the delete of what an order owns, and the
// payment guard.
//
// The postings of the lines into the job tables are the kind's own (its `post`); what is
// taken back is always what the stored lines say, read inside the transaction, so an order
// another workstation saved since it was shown neither double-posts nor loses a posting.
#include "shared/outsourcing/linkedpurchase.h"

#include "shared/core/records/numbering.h"
#include "shared/core/values/numbers.h"

#include "platform/db/db.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace orvane {

// How a line is posted into the job tables: flag (the line as saved) or reset (a stored
// line taken back).
enum class OutsourcingPosting { Flag, Reset };

// The tables and fixed texts of one kind of order; everything comes from code.
struct OutsourcingOrderSpec {
    QString headerTable;           // 晒版外發資料
    QString lineTable;             // 晒版外發明細
    QString process;               // 流程 of the linked purchase: "晒版"
    QString purchaseRemark;        // its 備註 before the order number: "晒版外發 "
    QStringList lineColumns;       // the line table's columns for cells 1 … n
    QList<int> numericLineColumns; // cells (from 1) stored as their value (工單序, 版數 …)
    int lineCells = 0;             // the leading columns of a stored line handed to post
    QString workTable;             // the order's print rows, deleted with it ("" none)
    // Posts one line (cells from 0) on the save's connection.
    std::function<void(db::Connection&, const QStringList& line, OutsourcingPosting)> post;
};

// The order's amounts as the save writes them.
struct OutsourcingAmounts {
    Money total = 0;   // 合計 (or the typed 金額)
    Money tax = 0;
    Money grand = 0;
};

// The header of an order as a save writes it.
struct OutsourcingHeader {
    bool adding = false;           // 新增; else an edit of the order stored under oldKey
    QString oldKey;
    QString number;                // the order's number (drawn for a new order)
    // The header's columns and values besides 採購單號, in the order written (單號 among them).
    QStringList columns;
    db::Params values;
    OutsourcingAmounts amounts;
    // The linked purchase of an amount above 0: its vendor, date, buyer and phone (the
    // number, remark, process, amounts and order number are the save's), and its lines.
    LinkedPurchaseHeader purchase;
    std::vector<LinkedPurchaseLine> purchaseLines;
    // The purchase number the order keeps across saves: in, the one it holds ("" none);
    // out, the one written. A number this draw handed to a save that did not commit is
    // drawn again.
    QString* purchaseNumber = nullptr;
    DrawnNumber* purchaseDrawn = nullptr;
};

// The whole save of an order in the caller's transaction.
//   edit: the stored lines of oldKey taken back (post Reset), deleted with the linked
//   purchase, and the header updated in place, its number included (no such row: Refusal
//   "此筆資料已不存在, 無法更新!");
//   add: the header inserted.
// An amount above 0 keeps or draws the purchase number (a failed draw: Refusal under the
// purchase numbering's title); else 採購單號 is Null. Lines 1..n are written under number
// (序 = place, rows within the grid's count stored even when empty), then the linked purchase
// and every line's posting (post Flag). A duplicate number throws the engine's
// duplicate-key db::Error.
void SaveOutsourcingOrder(db::Connection& conn, const OutsourcingOrderSpec& spec, const OutsourcingHeader& header,
                          const QList<QStringList>& lines);

// What an order owns, for its delete (the record form deletes the header itself): the
// stored lines taken back and deleted, its print rows and its linked purchase.
void DeleteOutsourcingOrderLines(db::Connection& conn, const OutsourcingOrderSpec& spec, const QString& key);

// Whether the order's linked purchase as stored now has a payment: the order may then be
// neither changed nor deleted. Throws db::Error.
bool OutsourcingOrderPaid(const db::Connection& conn, const OutsourcingOrderSpec& spec, const QString& key);

} // namespace orvane
