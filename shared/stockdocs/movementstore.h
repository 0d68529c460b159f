#pragma once
// The stock documents that move one item each (plate receipts and issues, supplies
// receipts and issues): their tables, and their save and delete as plain functions over a
// connection, inside the caller's transaction. Every posting is made from the document's
// stored row, read in that transaction, never from what a screen showed: a stale screen
// or a document deleted on another workstation can neither double nor lose stock.
#include "shared/core/records/numbering.h"
#include "shared/core/records/stock.h"

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace orvane {

// A movement document table: columns come from code, never from input.
struct MovementTable {
    QString table;          // "版材入庫資料"
    QString keyColumn;      // "入庫單號"
    QString dateColumn;     // "入庫日期"
    QString codeColumn;     // "代號": the item moved
    QString quantityColumn; // "入庫數量"
    QString postedColumn;   // "原入庫數量": what the last save posted
    QString stockTable;     // "版材資料"
    int sign = 1;           // a receipt adds (+1), an issue takes (-1)
    DocumentNumbering numbering;
};

// The plate receipts and issues: "YYYMM" and four digits per table.
const MovementTable& PlateReceipts();
const MovementTable& PlateIssues();
// The supplies receipts and issues (物料入庫資料, 物料出庫資料 over 物料資料.庫存), the same
// numbering apart per table.
const MovementTable& SupplyReceipts();
const MovementTable& SupplyIssues();

// A document's columns as its save writes them (the key among them, the posted quantity
// not: the save writes it as what it posted).
using ColumnValues = std::vector<std::pair<QString, QVariant>>;

// Saves a document: oldKey empty adds a row, else the row of oldKey is updated in place (a
// changed key becomes its new key). The stock: the stored row's posting taken back on its
// code, the saved quantity posted on the saved code (MoveDocumentStock); the row's posted
// quantity is what reached the stock (0 on a code that no item has), and the result. A
// stored row that is gone refuses ("此筆資料已不存在, 無法更新!") and posts nothing.
// Throws Refusal, db::Error.
double SaveMovement(db::Connection& conn, const MovementTable& t, const QString& oldKey, const ColumnValues& values);

// The stock a document's delete gives back: its stored posting, taken back. A stored row
// that is gone refuses ("此筆資料已不存在, 無法刪除!"). The caller deletes the row.
void ReleaseMovementStock(db::Connection& conn, const MovementTable& t, const QString& key);
// The whole delete: the stock given back, then the row.
void DeleteMovement(db::Connection& conn, const MovementTable& t, const QString& key);

} // namespace orvane
