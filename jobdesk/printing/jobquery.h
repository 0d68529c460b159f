#pragma once
// What the job window's query panel computes, as plain functions: the ten query fields
// with their key label, key length and whether the receipt-date range applies, the labels
// a field choice sets up, and the statement of a condition with its bound values and the
// result list's column widths. The job window's SetQueryLabels and BuildQuerySql hand
// these to the record form (setQuery).
#include "shared/recordform/documentprint.h"

#include "platform/db/db.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace jobdesk::printing {

struct JobQueryField {
    QString option;      // caption of sopt查詢條件(i)
    QString keyLabel;    // lbl查詢名稱(0)
    int keyLength;       // txt查詢內容(0)'s limit
    bool dateRange;      // the receipt-date boxes apply (and show)
    bool shifts;         // the shift options show (廠務人員)
};
constexpr int kJobQueryFields = 10;
const std::array<JobQueryField, kJobQueryFields>& JobQueryFields();

// What choosing a field sets: the key emptied, and for a field with the date range the
// first and the last day of the current month.
struct JobQueryLabels {
    QString keyLabel;
    int keyLength = 0;
    bool datesShown = true;
    QString from, to;    // empty when the field keeps the boxes' texts (客戶單號)
    bool shiftsShown = false;
};
JobQueryLabels SetJobQueryLabels(int field, const QDate& today);

enum class Shift { Day, Middle, Night };

struct JobQueryCondition {
    int field = 0;
    QString key;         // matched as the beginning; "%" and "_" act as wildcards
    QString from, to;    // receipt dates, compared as text, both included
    Shift shift = Shift::Day;
};

struct JobQuerySql {
    QString sql;
    db::Params params;
    std::vector<int> widths;   // of the eleven list columns; 0 hides the key column
    // The same list read by its keys (RecordForm::setKeyedListing): the keys in the list's
    // order with the same values, and the rows of the keys bound at "%1".
    QString keysSql, rowsSql;
};
JobQuerySql BuildJobQuerySql(const JobQueryCondition& c);

// The print panel on entry (printPanelOpening): lbl列印單筆 and the from-box take the job
// on screen, the to-box nine "z" (the length of a job number), so a range reaches every
// later number.
struct JobPrintPanel {
    QString single, from, to;
};
JobPrintPanel JobPrintPanelOpening(const QString& currentKey);
// The jobs of the panel's range option (0 the job on screen, 1 all, 2 from..to), for
// PrintJobTicket; the texts are trimmed.
orvane::DocumentChoice JobPrintChoice(int option, const JobPrintPanel& panel);

} // namespace jobdesk::printing
