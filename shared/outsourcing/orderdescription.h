#pragma once
// The shape every outsourcing order program's description shares, so that a program gives
// only its own data: the description that follows from its kind (caption, tables, the
// order number by month, the linked purchase's texts, the query over order, vendor and
// lines, the print of the kind's work table and view), the conditions and list columns
// that every query panel begins and ends with, the columns every line grid has, and the
// layout of a report class for the print (LayoutOf, arraylayout.h).
#include "shared/outsourcing/outsourcingform.h"
#include "shared/outsourcing/outsourcingkinds.h"
#include "shared/reports/arraylayout.h"

#include <QSize>
#include <QStringList>
#include <vector>

namespace orvane {

// The description of a kind's order program "program" (its window frm<program>): every part
// that follows from the kind. The caller adds its grid and lines, its own query conditions
// and list columns (OrderConditions, OrderListColumns), its report and print columns.
OutsourcingSpec KindSpec(const OutsourcingKind& kind, const char* program, QSize size);

// The query conditions: 單號, 廠商名稱 and 印件名稱, the program's own, then 工單單號, which is
// also the one chosen at the first entry and after a reset.
void SetOrderConditions(OutsourcingSpec& s, std::vector<OutsourcingCondition> own);
OutsourcingCondition OrderCondition(const char* option, const char* label, int limit, QStringList columns);
// 外發人員 by the employee's code or name.
OutsourcingCondition EmployeeCondition();

// The list columns: 單號, 廠商 and 工單單號, the program's own, then the hidden key H單號.
std::vector<OutsourcingListColumn> OrderListColumns(std::vector<OutsourcingListColumn> own);
OutsourcingListColumn OrderListColumn(const char* expression, const char* heading, int width);

// A line column: heading, width (characters) and limit, aligned (and centred vertically),
// an edit continuing from the cell's text or replacing it.
OutsourcingColumn LineColumn(const char* heading, double width, int limit, Qt::Alignment align, bool continueEdit);
// The typed job number of a step order's line (12 wide, centred, in capitals, looked up by
// F9 and by the number typed); Delete in it empties those columns of the row.
OutsourcingColumn JobNumberColumn(QList<int> deleteEmpties);
// 結案 of a line: "Y" or "N", in capitals, toggled by a click.
OutsourcingColumn SettledColumn();

} // namespace orvane
