#pragma once
// Where the keys of the masters are held outside their own tables: the job number, the
// customer, vendor and employee codes and the list-price code. The schema keeps no foreign
// keys, so these lists are what keeps a code in step: each entry says whether a rename
// carries the column to the new key (with the copies of the owner's columns beside it),
// whether a row that holds the key refuses the owner's delete (and with what message), or
// whether the rows go with the owner. The windows and the job store run their cascades and
// checks from here and nowhere else; each list is in the order its statements run.
#include "platform/db/db.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace schema {

// Carried: a rename rewrites the column; WrittenAnew: the owner's own save writes these rows
// again under the new key; Kept: a rename leaves them as they are; Dropped: a rename deletes
// the rows of the old key (what vouched for the old name must not pass for the new one).
enum class OnRename { Carried, WrittenAnew, Kept, Dropped };
enum class OnDelete { Kept, Refuses, GoesWith };

// A column beside the key that holds a copy of one of the owner's columns.
struct KeyCopy {
    QString column;
    QString ownerColumn;
};

struct KeyReference {
    QString table;
    QString column;                // holds the owner's key
    OnRename onRename = OnRename::Carried;
    OnDelete onDelete = OnDelete::Kept;
    std::vector<KeyCopy> copies{}; // rewritten by every save that changes them, a rename or not
    QString refusal{};             // OnDelete::Refuses: the message of the refused delete
    // A key column of the form "pay month (5 characters) followed by the code": a rename
    // moves it with the code; a key of another form stays.
    QString monthKey{};
    // OnDelete::GoesWith of only the rows whose column holds the value; empty: every row.
    QString kindColumn{};
    QString kindValue{};
};

using KeyReferences = std::vector<KeyReference>;

const KeyReferences& JobNumberReferences();    // 製版資料.工單單號
const KeyReferences& CustomerCodeReferences(); // 客戶資料.客戶代號
const KeyReferences& VendorCodeReferences();   // 廠商資料.廠商代號
const KeyReferences& EmployeeCodeReferences(); // 員工資料.員工代號
const KeyReferences& ListPriceCodeReferences(); // 牌價資料.代號
const KeyReferences& UserNameReferences();     // 使用者資料.使用者

// The owner's values of the copied columns, by owner column.
using CopyValues = QHash<QString, QVariant>;

// The values of every owner column that the list copies, each read by value(column).
CopyValues CopyValuesOf(const KeyReferences& refs, const std::function<QVariant(const QString&)>& value);

// A rename (oldKey != newKey) rewrites every carried column from oldKey to newKey, with
// its copies, and deletes the dropped references' rows of oldKey; a save that keeps the key rewrites only the copies that differ, and runs no
// statement for a reference without copies. Returns the rows written. Throws db::Error.
int CarryKey(db::Connection& conn, const KeyReferences& refs, const QString& oldKey, const QString& newKey,
             const CopyValues& values = {});
// CarryKey's statements in their order, for a caller that sends them with its own writes.
std::vector<std::pair<QString, db::Params>> CarryKeyStatements(const KeyReferences& refs, const QString& oldKey,
                                                               const QString& newKey, const CopyValues& values = {});

// The first reference, in the list's order, that refuses the delete of the key because a
// row holds it; nullptr when none does. Throws db::Error.
const KeyReference* FirstRefusal(db::Connection& conn, const KeyReferences& refs, const QString& key);

// Deletes the rows of the key from every reference that goes with its owner, in the
// list's order. Returns the rows deleted. Throws db::Error.
int DeleteWithOwner(db::Connection& conn, const KeyReferences& refs, const QString& key);

} // namespace schema
