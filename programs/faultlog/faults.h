#pragma once
// The defect records of 錯誤記錄資料 as plain values: their numbering, their write (add,
// edit in place, copy) and the query of the window's query panel.
#include "platform/db/db.h"
#include "shared/core/records/numbering.h"
#include "shared/core/records/listquery.h"

#include <QString>
#include <array>

namespace faultlog {

// "YYYMM" of the saving day and a four-digit serial over 錯誤記錄資料.單號.
const orvane::DocumentNumbering& DefectNumbering();

// One record as the window holds it; texts are trimmed by the write.
struct DefectRecord {
    QString number;        // 單號
    QString date;          // 日期
    QString operatorCode;  // 作業人員代號
    QString operatorName;  // 作業人員
    QString job;           // 工單單號
    QString customer;      // 客戶代號
    QString department;    // 部門
    QString item;          // 品名
    QString handler;       // 處理人員
    QString handlerCode;   // 處理人員代號
    QString loss;          // 損失金額, as typed (its leading number is stored; empty 0)
    QString share;         // 個人負擔, likewise
    std::array<QString, 3> handling;     // 處理方式1-3
    std::array<QString, 3> improvement;  // 改進方式1-3
    std::array<bool, 8> results{};       // 結果1-8: "1" when set, else "0"
};

// Adding and copying insert the record under its number; editing updates the row whose
// 單號 is oldKey in place (a renamed record takes its new number). An edit that finds no
// row throws orvane::Refusal; a taken number throws the engine's duplicate-key error.
enum class Write { Add, Edit };
void WriteDefect(db::Connection& conn, const DefectRecord& r, Write how, const QString& oldKey = QString());

// The result list of the query panel: option 0-5, the search text and the date range,
// every text trimmed and matched literally.
using DefectQuery = orvane::ListQuery;
DefectQuery BuildDefectQuery(int option, const QString& text, const QString& from, const QString& to);

// The result list's ten widths, in twips.
std::vector<int> DefectQueryWidths();

} // namespace faultlog
