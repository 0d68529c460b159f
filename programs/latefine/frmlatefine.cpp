/*
 * Sets up the lateness window from two parts: one shared description of the record kind, which the
 * attendance base receives, and a constructor that adds the window's own two fields. The kind
 * supplies the list columns, the start of the query range and a factory that turns the chosen
 * report number into a layout.
 */
#include "frmlatefine.h"

#include "rptlateness.h"

#include "shared/core/values/fields.h"
#include "shared/core/values/rocdate.h"

#include <QLineEdit>

namespace latefine {

using orvane::attendance::AttendanceForm;
using orvane::attendance::AttendanceKind;

const AttendanceKind& LatenessKind()
{
    static const AttendanceKind k = [] {
        AttendanceKind k = orvane::attendance::BasicKind(QStringLiteral("Latefine"), QStringLiteral("遲到資料"),
                                                         QStringLiteral("遲到"));
        k.codeLimit = 10;
        k.remarkColumn = QStringLiteral("備註");
        // Goes 60 days back and then to the first of that month: from 1140315 that is 1140114, so
        // the query starts at 1140101.
        k.queryStart = [] { return orvane::TodayMinus60Roc().left(5) + QStringLiteral("01"); };
        k.monthQueryLimit = 7;
        using orvane::attendance::TextColumn;
        k.listColumns = {
            {QStringLiteral("遲到單號"), QStringLiteral(R"("遲到單號")"), 1400},
            orvane::attendance::EmployeeColumn(2400),
            TextColumn(QStringLiteral("遲到日期"), 1100),
            TextColumn(QStringLiteral("發薪月份"), 1100),
            TextColumn(QStringLiteral("遲到時間"), 1100, Qt::AlignRight),
            TextColumn(QStringLiteral("備註"), 2800),
        };
        k.reports = {QStringLiteral("遲到明細表"), QStringLiteral("遲到確認單")};
        // The report number is the position in k.reports, so the two must keep the same order; a
        // number other than 1 gives the list.
        k.makeLayout = [](int report, const orvane::attendance::AttendanceRequest& request) -> std::unique_ptr<report::Layout> {
            if (report == 1)
                return std::make_unique<rpt遲到確認單>(request);
            return std::make_unique<rpt遲到明細表>(request);
        };
        // The lateness print matches its criteria as patterns: a typed "%" stays a wildcard.
        k.printWildcards = true;
        k.lookupFocusesDate = true;
        return k;
    }();
    return k;
}

frmLatefine::frmLatefine(QWidget* parent) : AttendanceForm(LatenessKind(), parent)
{
    // Taken before addRow moves on, so that the unit caption lands on the row of its box.
    const int row = nextRow();
    txt遲到時間 = addRow(QStringLiteral("遲到時間"), QStringLiteral("txt遲到時間"), QStringLiteral("遲到時間:"), 10, 1200);
    txt遲到時間->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field(QStringLiteral("遲到時間"))->keyFilter = [](int k) { return orvane::FilterKey(k, 1); };
    storeAsNumber(QStringLiteral("遲到時間"));
    addUnitCaption(QStringLiteral("lbl分"), QStringLiteral("分"), row, 3660);
    txt備註 = addRow(QStringLiteral("備註"), QStringLiteral("txt備註"), QStringLiteral("備　　註:"), 50, 6000);
}

} // namespace latefine
