#pragma once
// The pay record store: writing and deleting a 發薪資料 row together with the annual-leave
// count 員工資料.已休天數 of its employee, on a connection whose transaction the caller
// holds (the window's save and delete hold one each), so that the row and the counts
// change together or not at all.
//
// A replaced or deleted record takes back the 特休 days of the row as it is stored, read
// inside the transaction, not of the copy on screen: a record changed or deleted on another
// workstation since it was shown is counted once.
#include "platform/db/db.h"
#include "shared/core/values/numbers.h"

#include <QString>
#include <QVariantList>

namespace paydesk {

// Adds the days (number text of the leading number of 已休天數 plus days) to the
// employee's count; nothing when the days are 0 or the employee row is missing.
void AddAnnualLeave(db::Connection& conn, const QString& code, orvane::Money days);

// Takes the 特休 days of the stored record of the key back from its employee's count,
// as the row reads now; false when there is no such row (nothing changed).
bool TakeBackAnnualLeave(db::Connection& conn, const QString& key);

// Deletes the stored record of the key and takes its 特休 days back from its employee's
// count. Returns the rows removed (0: the record was gone, no count changed).
int RemovePayRecord(db::Connection& conn, const QString& key);

// Writes a pay record: with an old key (an edit) the stored row of that key is removed
// first and its 特休 taken back from its employee (a row gone meanwhile is stored anew and
// takes nothing back); then the row is inserted (values in the order of PayColumns) and its
// 特休 added to its employee. An edit that keeps the employee changes the count by the
// difference only. A key taken by another record throws the engine's duplicate-key error.
void WritePayRecord(db::Connection& conn, const QString& oldKey, const QVariantList& values);

} // namespace paydesk
