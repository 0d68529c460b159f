/*
 * Prepares the job query and the print choice as plain values, without touching a window or
 * running a statement. A field number ties the parts together: it picks the entry in the field
 * table, from which the labels and the opening date range follow, and it picks the columns the SQL
 * matches, so the table and the SQL builder must keep the same order. The typed key and dates are
 * passed as parameters beside the statement. The print functions separately turn a panel's texts
 * into a single job, all jobs or a range.
 */
#include "jobdesk/printing/jobquery.h"

#include "shared/core/session/context.h"
#include "shared/core/values/rocdate.h"

#include <algorithm>

namespace jobdesk::printing {

using namespace orvane;

const std::array<JobQueryField, kJobQueryFields>& JobQueryFields()
{
    // An entry's position is its field number, so reordering entries here also means changing the
    // column table and the tests for 7 and 9 in BuildJobQuerySql. 客戶單號 is the one field searched
    // without a date range, 廠務人員 the one that asks for a shift.
    static const std::array<JobQueryField, kJobQueryFields> fields = {{
        {QStringLiteral("工單單號"), QStringLiteral("工單單號:"), 9, true, false},
        {QStringLiteral("客戶代號"), QStringLiteral("客戶代號:"), 10, true, false},
        {QStringLiteral("客戶簡稱"), QStringLiteral("客戶簡稱:"), 20, true, false},
        {QStringLiteral("印件名稱"), QStringLiteral("印件名稱:"), 40, true, false},
        {QStringLiteral("成品規格"), QStringLiteral("成品規格:"), 20, true, false},
        {QStringLiteral("客戶單號"), QStringLiteral("客戶單號:"), 10, false, false},
        {QStringLiteral("檔案名稱"), QStringLiteral("檔案名稱:"), 16, true, false},
        {QStringLiteral("工作內容"), QStringLiteral("工作內容:"), 50, true, false},
        {QStringLiteral("廠務人員"), QStringLiteral("廠務人員:"), 20, true, true},
        {QStringLiteral("業務人員"), QStringLiteral("業務人員:"), 20, true, false},
    }};
    return fields;
}

// A field number out of range is clamped to the nearest entry. For 10 February 2024 the proposed
// range is 1130201 to 1130229; a field without a date range gets no dates.
JobQueryLabels SetJobQueryLabels(int field, const QDate& today)
{
    const JobQueryField& f = JobQueryFields()[size_t(std::clamp(field, 0, kJobQueryFields - 1))];
    JobQueryLabels l;
    l.keyLabel = f.keyLabel;
    l.keyLength = f.keyLength;
    l.datesShown = f.dateRange;
    l.shiftsShown = f.shifts;
    if (f.dateRange) {
        l.from = TodayRoc(today).left(5) + QStringLiteral("01");
        l.to = MonthEndRoc(today);
    }
    return l;
}

JobQuerySql BuildJobQuerySql(const JobQueryCondition& c)
{
    // The matched columns of each field, from a fixed table (never from typed text).
    static const char* single[] = {"d.\"工單單號\"", "d.\"客戶代號\"", "c.\"客戶簡稱\"", "d.\"印件名稱\"",
                                   "d.\"成品規格\"", "d.\"客戶單號\"", "d.\"檔案名稱\"", "d.\"工作內容\""};
    const int field = std::clamp(c.field, 0, kJobQueryFields - 1);
    // The key matches as a prefix. An empty key becomes a bare %, which fits every non-null value,
    // and a % or _ typed by the user keeps its wildcard meaning.
    const QString pattern = TrimBlanks(c.key) + QLatin1Char('%');
    JobQuerySql q;
    QString where;
    // Fields 0 to 7 match one column each; 8 and 9 match a person by code or by name.
    if (field <= 7) {
        where = QString::fromUtf8(single[field]) + QStringLiteral(" like ?");
        q.params = {pattern};
    } else {
        QString code, name;
        // What is left after 9 is field 8, where any shift other than day or middle is taken as
        // the night shift.
        if (field == 9) {
            code = QStringLiteral("業務代號");
            name = QStringLiteral("業務人員");
        } else if (c.shift == Shift::Day) {
            code = QStringLiteral("廠務代號");
            name = QStringLiteral("廠務人員");
        } else if (c.shift == Shift::Middle) {
            code = QStringLiteral("中班廠務代號");
            name = QStringLiteral("中班廠務人員");
        } else {
            code = QStringLiteral("夜班廠務代號");
            name = QStringLiteral("夜班廠務人員");
        }
        where = QStringLiteral("(d.\"%1\" like ? or d.\"%2\" like ?)").arg(code, name);
        // One pattern for each of the two placeholders. The parentheses in the condition keep the
        // date range applied to both sides of the or.
        q.params = {pattern, pattern};
    }
    if (JobQueryFields()[size_t(field)].dateRange) {
        where += QStringLiteral(" and d.\"收件日期\" >= ? and d.\"收件日期\" <= ?");
        // Parameters are bound by position, so the dates must follow the pattern or patterns:
        // field 8 ends up with pattern, pattern, from, to.
        q.params.push_back(TrimBlanks(c.from));
        q.params.push_back(TrimBlanks(c.to));
    }
    const QString columns = QStringLiteral(
        "select d.\"工單單號\", c.\"客戶簡稱\" as \"客戶\", d.\"印件名稱\", d.\"成品規格\", d.\"工作內容\", "
        "d.\"交件日期\" as \"交件日\", d.\"廠務人員\" as \"日班廠務\", d.\"中班廠務人員\" as \"中班廠務\", "
        "d.\"夜班廠務人員\" as \"夜班廠務\", d.\"業務人員\" as \"業務\", d.\"工單單號\" as \"H工單單號\" ");
    // The inner join leaves out jobs whose customer code has no row in 客戶資料.
    const QString from = QStringLiteral("from \"製版資料\" d join \"客戶資料\" c on c.\"客戶代號\" = d.\"客戶代號\" ");
    const QString order = QStringLiteral(" order by d.\"工單單號\" desc");
    q.sql = columns + from + QStringLiteral("where ") + where + order;
    // A month of a large shop is thousands of jobs: the list sorts their numbers alone and
    // reads a screen of rows at a time.
    // A month's range is planned for its dates (db::kPlannedForValues): read with a plan for
    // any range, the month's jobs met their customers one probe at a time.
    q.keysSql = QStringLiteral("select d.\"工單單號\" ") + from + QStringLiteral("where ") + where + order
                + QLatin1String(db::kPlannedForValues);
    // The %1 is still to be replaced by the job numbers wanted. There is no order by here, so the
    // order of the list has to come from keysSql.
    q.rowsSql = columns + from + QStringLiteral("where d.\"工單單號\" in (%1)") + QLatin1String(db::kPlannedForValues);
    // One width per selected column, in the same order. The last, 0, belongs to H工單單號, the second
    // copy of the job number.
    q.widths = {1200, 1000, 2800, 1200, 1500, 900, 1000, 1000, 1000, 1000, 0};
    return q;
}

JobPrintPanel JobPrintPanelOpening(const QString& currentKey)
{
    // The range opens from the current job onwards: nine z's, as long as a job number, sort after
    // numbers made of digits.
    return {currentKey, currentKey, QStringLiteral("zzzzzzzzz")};
}

// Any option other than 0 and 1 means the range.
DocumentChoice JobPrintChoice(int option, const JobPrintPanel& panel)
{
    switch (option) {
    case 0:
        return {DocumentChoice::Single, TrimBlanks(panel.single), {}};
    case 1:
        return {DocumentChoice::All, {}, {}};
    default:
        return {DocumentChoice::Range, TrimBlanks(panel.from), TrimBlanks(panel.to)};
    }
}

} // namespace jobdesk::printing
