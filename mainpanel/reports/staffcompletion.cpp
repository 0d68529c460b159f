/*
 * Lists jobs by staff member with their completion state, showing each name once and closing each
 * member with a rule. The window's range and completion option feed both the query and the layout.
 * The layout remembers the previous row's staff code while it formats, so it depends on rows
 * sorted by that code and formatted in order, and on a reset at the start of each run.
 */
#include "mainpanel/reports/staffcompletion.h"

#include "mainpanel/menuwindows.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"

namespace mainpanel::reports {

using namespace orvane;

Selection StaffCompletionSelection(const orvane::PrintRequest& r, Completion completion)
{
    Selection s;
    // The raw string contains a line break, which SQL reads as plain white space between two
    // columns.
    s.columns = QStringLiteral(R"(j."廠務代號", j."廠務人員", j."工單單號", c."客戶代號", c."客戶簡稱", j."印件名稱", j."工作內容",
 j."檔案名稱", j."完工日期")");
    // The left join keeps jobs whose customer is not found, so they still appear under their staff
    // member.
    s.from = QStringLiteral(R"("製版資料" j left join "客戶資料" c on c."客戶代號" = j."客戶代號")");
    AddRange(s, QStringLiteral(R"(j."收件日期")"), r.dateFrom, r.dateTo);
    AddRange(s, QStringLiteral(R"(j."廠務代號")"), r.codeFrom, r.codeTo);
    const QString done = CompletionCondition(completion, QStringLiteral(R"(j."完工日期")"));
    if (!done.isEmpty())
        AddCondition(s, done);
    // The staff code must come first: the group rule and the once-only name both react to a change
    // of code from one row to the next.
    s.order = QStringLiteral(R"(j."廠務代號", j."工單單號")");
    return s;
}

rpt製作人員完工狀況表::rpt製作人員完工狀況表(const orvane::PrintRequest& request, Completion completion)
    : ProductionListLayout(QStringLiteral("rpt製作人員完工狀況表"), StaffCompletionSelection(request, completion), {}, request),
      completion_(completion)
{
    setDefaultFont(QStringLiteral("新細明體"), 11);
    constexpr int end = 11250;
    GroupHeader1.setHeight(2280);
    addCompany({180, 0, end - 180, 540});
    addTitle(QStringLiteral("製作人員完工狀況表"), {3600, 540, 3780, 450});
    GroupHeader1.field("fld完工", {7470, 540, 1260, 450}).font(QStringLiteral("標楷體"), 18).wrap(false);
    addPageNumber({8820, 1080, 1260, 360}, {10080, 1080, 1170, 360});
    addDateBounds(180, 1425);
    addPrintDate({8820, 1425, 1260, 360}, {10080, 1425, 1170, 360});
    addRule(GroupHeader1, 1815, 180, end);
    // Every member's jobs form a group: a rule closes it.
    group(2).key(QStringLiteral("廠務代號"));
    // This inner group is there for its footer alone. It has no header height, and the footer is
    // just high enough to hold the rule.
    GroupHeader2.setHeight(0);
    GroupFooter2.setHeight(15);
    addRule(GroupFooter2, 0, 180, end);
    Detail.setHeight(450);
    addColumns({{QStringLiteral("廠　務"), 180, 990, QStringLiteral("txt廠務人員"), QStringLiteral("廠務人員")},
                {QStringLiteral("工單單號"), 1260, 990, QStringLiteral("txt工單單號"), QStringLiteral("工單單號")},
                {QStringLiteral("客戶簡稱"), 2340, 1080, QStringLiteral("txt客戶簡稱"), QStringLiteral("客戶簡稱")},
                {QStringLiteral("印           件           名           稱"), 3510, 3510, QStringLiteral("txt印件名稱"),
                 QStringLiteral("印件名稱")},
                {QStringLiteral("工 作 內 容"), 7110, 1530, QStringLiteral("txt工作內容"), QStringLiteral("工作內容")},
                {QStringLiteral("檔  案  編  號"), 8730, 1710, QStringLiteral("txt檔案名稱"), QStringLiteral("檔案名稱")},
                {QStringLiteral("完工"), 10440, 825, QStringLiteral("txt完工日期"), QStringLiteral("完工日期")}},
               1905, 2270, 45, 360, -1);
    GroupFooter1.setHeight(585);
    addCountFooter({180, 75, 1260, 360}, {1440, 75, 720, 360}, {2160, 75, 540, 360}, 495, QStringLiteral("Field2"), end);
}

void rpt製作人員完工狀況表::ActiveReport_ReportStart()
{
    ProductionListLayout::ActiveReport_ReportStart();
    // Resetting the flag is enough, since member_ is not looked at until a row has set it. Without
    // it, a new run that begins with the last run's final member would hide that name.
    started_ = false;
}

void rpt製作人員完工狀況表::GroupHeader1_Format()
{
    ProductionListLayout::GroupHeader1_Format();
    GroupHeader1["fld完工"].setText(CompletionText(completion_));
}

void rpt製作人員完工狀況表::Detail_Format()
{
    // The name stands on the member's first row only, also when the rows run on over a page.
    const QString member = TrimBlanks(text(QStringLiteral("廠務代號")));
    // Codes are compared rather than names, so two members with the same name each show it. Codes
    // A, A, B give shown, hidden, shown. The flag covers a first row with a blank code, which
    // would otherwise equal the initially empty member_.
    const bool first = !started_ || member != member_;
    started_ = true;
    member_ = member;
    // Set both ways on each row, because the control keeps its visibility from the row before.
    Detail["txt廠務人員"].setVisible(first);
}

frm製作人員完工狀況表::frm製作人員完工狀況表(QWidget* parent) : ReportWindow([] {
    ReportDescription d = StaffRangeDescription(QStringLiteral("frm製作人員完工狀況表"), QStringLiteral("製作人員完工狀況表"), QStringLiteral("日班廠務:"));
    d.container = QStringLiteral("Picture1");
    d.options.push_back(CompletionOptions());
    return d;
}(), parent)
{
}

Selection frm製作人員完工狀況表::selection() const
{
    // The option is read here and in makeLayout alike, so that both select the same jobs.
    return StaffCompletionSelection(printRequest(), CompletionOf(chosen(QStringLiteral("Opt完工"))));
}

std::unique_ptr<report::Layout> frm製作人員完工狀況表::makeLayout(int)
{
    return std::make_unique<rpt製作人員完工狀況表>(printRequest(), CompletionOf(chosen(QStringLiteral("Opt完工"))));
}

ORVANE_MENU_WINDOW(frm製作人員完工狀況表);

} // namespace mainpanel::reports
