#pragma once
// The columns of other tables that hold an employee's code, each with the column beside it
// that holds the name. A save carries a changed code or name into all of them; a delete is
// refused while any of them holds the code. Other columns that copy an employee (the
// outsourcing headers, the pricing lines, the user table's 使用者) keep what they hold.
#include "platform/db/db.h"

#include <QString>
#include <array>

namespace staff {

struct EmployeeReference {
    const char* table;
    const char* codeColumn;
    const char* nameColumn; // nullptr: the table keeps no name
};

constexpr std::array<EmployeeReference, 16> kEmployeeReferences{{
    {"採購資料", "業務員代號", "業務員名稱"},
    {"其它收入明細", "業務員代號", "經辦"},
    {"間接費用明細", "業務員代號", "經辦"},
    {"製版資料", "接稿代號", "接稿人員"},
    {"製版資料", "業務代號", "業務人員"},
    {"製版資料", "廠務代號", "廠務人員"},
    {"製版資料", "中班廠務代號", "中班廠務人員"},
    {"製版資料", "夜班廠務代號", "夜班廠務人員"},
    {"客戶資料", "業務代號", "業務人員"},
    {"客戶資料", "廠務代號", "廠務人員"},
    {"錯誤記錄資料", "作業人員代號", "作業人員"},
    {"錯誤記錄資料", "處理人員代號", "處理人員"},
    {"發薪資料", "員工代號", nullptr},
    {"加班資料", "員工代號", "員工姓名"},
    {"請假資料", "員工代號", "員工姓名"},
    {"遲到資料", "員工代號", "員工姓名"},
}};

// Sets the code and name columns of every referring row of oldCode to newCode and
// newName, in the list's order, writing only rows that change. A pay record whose key is
// its pay month followed by the old code is keyed by the month and the new code. Throws
// db::Error.
void CarryEmployee(db::Connection& conn, const QString& oldCode, const QString& newCode, const QString& newName);

// The first reference (an index into kEmployeeReferences) whose code column holds the
// code, -1 when none does. Throws db::Error.
int FirstEmployeeReference(db::Connection& conn, const QString& code);

} // namespace staff
