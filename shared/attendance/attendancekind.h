#pragma once
// What differs between the attendance windows: the table and its key, the word their
// captions and messages use (請假, 遲到, 加班), the employee code's length, the remark
// column, where the query's date range starts, the list's columns, the print layouts and
// whether typed "%" and "_" are wildcards.
#include "shared/core/records/numbering.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

namespace report {
class Layout;
}

namespace orvane::attendance {

struct AttendanceRequest;

// One column of the query list: its heading, the expression that gives it (built from
// the table's columns in code, never from input), its width in twips and alignment.
struct AttendanceListColumn {
    QString heading;
    QString expression;
    int width = 0;
    Qt::Alignment align = Qt::AlignLeft;
};

struct AttendanceKind {
    QString program;       // the window's title: "Leavedesk"
    QString window;        // its object name: "frmLeavedesk"
    QString table;         // 請假資料
    QString word;          // 請假: 請假單號, 請假日期, "取得請假單號流水號錯誤" …
    int codeLimit = 8;     // Big5 bytes of txt員工代號
    QString remarkColumn;  // 說明 or 備註
    // The first day of the query's date range on each choice of a condition (the first
    // of this month, or of the month 60 days back).
    std::function<QString()> queryStart;
    int monthQueryLimit = 5; // the search box's length with the condition 發薪月份
    std::vector<AttendanceListColumn> listColumns; // the hidden key column follows them
    QStringList reports;   // sopt選擇報表
    std::function<std::unique_ptr<report::Layout>(int report, const AttendanceRequest& request)> makeLayout;
    // Typed "%" and "_" in the query's search text and in the print criteria are
    // wildcards (else ordinary characters).
    bool queryWildcards = false;
    bool printWildcards = false;
    // After a choice in the lookup of the code box's button the focus moves to the date.
    bool lookupFocusesDate = false;
    // The text the button's lookup starts from: false every current employee, true the
    // code box's text.
    bool lookupOnTypedText = false;
    QString lookupTip;     // the button's tool tip
    // The number may be typed in add mode (else the key box stays grey and locked and
    // the save draws the number).
    bool keyTyped = true;
    // Boxes of computed values, grey and locked like the key box in add and edit mode.
    QStringList lockedColumns;
    // An empty pay month is refused with the code and the date ("「員工」、「…日期」、
    // 「發薪月份」欄位不可為空白!"); else only its date check refuses it.
    bool monthRequired = true;
    // The captions of the query's text box per condition (empty: the option and ":").
    QStringList queryCaptions;
    // The print panel's first criterion caption and the employee criterion's length.
    QString printMonthCaption = QStringLiteral("發薪月份:");
    int printEmployeeLimit = 7;
    // The options 列印單筆 / 列印全部 / 列印範圍 shown above the criteria; a choice only
    // colours them (every print applies the four criteria).
    bool printRangeOptions = false;
    // The print's month and employee criteria match at the start (else anywhere).
    bool printBeginsWith = false;

    QString keyColumn() const { return word + QStringLiteral("單號"); }
    QString dateColumn() const { return word + QStringLiteral("日期"); }
    // "YYYMMDD" of the day of saving and three digits, over the kind's own table.
    DocumentNumbering numbering() const
    {
        return {table, keyColumn(), DocumentNumbering::Prefix::Day, 3,
                QStringLiteral("取得%1單號流水號錯誤").arg(word)};
    }
};

// A kind with what every one has: the window "frm" + program, the lookup button's tip
// "人事視窗"; the rest is the program's to fill.
AttendanceKind BasicKind(const QString& program, const QString& table, const QString& word);
// A list column showing a table column as it stands, a missing value as "".
AttendanceListColumn TextColumn(const QString& column, int width, Qt::Alignment align = Qt::AlignLeft);
// The list column 員工: the code, two blanks, the name.
AttendanceListColumn EmployeeColumn(int width);

} // namespace orvane::attendance
