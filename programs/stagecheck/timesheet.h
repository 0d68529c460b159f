#pragma once
// The time sheets of the departments: the work-period stamps and durations of a sheet, the
// variant each department's sheet window is, and reading and saving a sheet with the step
// results it posts into the job.
#include "departments.h"

#include "platform/db/db.h"
#include "shared/core/records/conflict.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <optional>

namespace stagecheck {

// ---- work periods

// The start or end of a period at a time: the ROC date year/MM/DD (the year without leading
// zeros) and "hh:nn": 113/12/14-09:05, or 14 characters for a two-digit ROC year.
QString WorkTimeStamp(const QDateTime& at);
// A 15- or 14-character stamp read by position (separators are not checked); nullopt for
// any other length and for a date or time that does not exist.
std::optional<QDateTime> ParseWorkTimeStamp(const QString& stamp);
// Whole minutes from start to end (negative when the end lies before the start).
qint64 MinutesBetween(const QDateTime& start, const QDateTime& end);

// The duration of one row from its two trimmed stamps.
struct RowDuration {
    enum Result { Incomplete, Invalid, Computed } result = Incomplete;
    qint64 minutes = 0;
    QString text; // 1時45分
};
RowDuration ComputeRowDuration(const QString& start, const QString& end);

// The total of rows 1 to enteredRows: the leading number of each row's 分 (column 7).
struct SheetTotal {
    double minutes = 0;
    double hours = 0; // TotalHours: two decimals, half away from zero
    QString text;     // txt總耗時
};
SheetTotal TotalOfRows(const QList<QStringList>& rows, int enteredRows);

// ---- the windows

constexpr int kSheetColumns = 7; // 製作說明 製作代號 製作者 開始 結束 耗時 分

// What one department's sheet window is.
struct SheetVariant {
    SheetKind kind = SheetKind::General;
    QString objectName;     // frm製版時間 …
    QString caption;        // 製版時間 …
    QString department;     // 流程 of the rows
    int step = 0;           // 0: the department has no step (loading fails)
    int width = 9195, height = 4755, top = 1400; // inside size and top edge, twips
    QString phraseCategory; // F9 in 製作說明
    bool employeeLookupFromCell = false; // F9 in 製作者 starts with the cell's text
};
// 分色 → frm分色時間, 電腦 → frm電腦時間, every other text → frm製版時間, whose step comes
// from 設計, 拼版, 打樣, 校正, 晒版 or 外送.
SheetVariant VariantFor(const QString& department);

// The header fields of a sheet, shown at loading and written at saving.
struct SheetHeader {
    QString 完工, 工作內容;
    QString 分色張數, 分色MB, 小尺寸;               // 分色
    QString 製作軟體, 檔名, 成品規格, 輸出尺寸;     // 電腦
};

struct LoadedSheet {
    bool hasFlow = false;
    QString 耗時分, 內容;     // of the step, trimmed
    SheetHeader header;       // 完工 from the step, the rest from the job
    QList<QStringList> rows;  // the stored periods in 序 order, seven texts each
    orvane::StoredImage image; // what a save writes, as stored (SheetImageQueries)
};
// The sheet as shown: the job's header fields of the variant, the step's 完工, for 電腦 the
// output size of plate line 1, and the periods. The step group the rows post is left out.
orvane::StoredImage::Queries SheetImageQueries(const SheetVariant& v, const QString& job);
// Throws db::Error (also for a variant without a step).
LoadedSheet LoadTimeSheet(db::Connection& conn, const SheetVariant& v, const QString& job);

// Replaces the sheet's rows by rows (the rows in use, seven cells each) and posts the step
// group, the job's fields of the variant and, for 電腦, the output size of plate line 1,
// in one transaction. now stamps a completion that the rows do not give. Missing job rows
// are passed over. Throws db::Error, or orvane::WriteConflict when the stored sheet differs
// from shown (nothing kept: no check), with nothing written.
void SaveTimeSheet(db::Connection& conn, const SheetVariant& v, const QString& job, const QList<QStringList>& rows,
                   const SheetHeader& header, const SheetTotal& total, const QDateTime& now,
                   const orvane::StoredImage& shown = {});

} // namespace stagecheck
