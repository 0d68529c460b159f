#pragma once
// The supplies (物料資料) beyond their own row, on a save's connection inside its
// transaction: the carry of a renamed code, the running stock written by the save, and
// whether an item is in use.
#include "platform/db/db.h"

#include <QString>

namespace supplybook {

// The edit save's carry of an item's code and name into the documents and the supplies
// purchase lines (and their print rows) that hold the old code; plate purchase lines with
// the same code are left alone.
void CarrySupply(db::Connection& conn, const QString& oldCode, const QString& newCode, const QString& name);

// Writes the item's 庫存. Throws db::Error.
void WriteSupplyStock(db::Connection& conn, const QString& code, double stock);

// Whether a receipt, an issue or a supplies purchase line names the code (trimmed): the
// item is then not deleted. Throws db::Error.
bool SupplyInUse(const db::Connection& conn, const QString& code);

} // namespace supplybook
