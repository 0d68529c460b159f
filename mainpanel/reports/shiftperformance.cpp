/*
 * Prints jobs by staff member for one of three shifts, with one query builder and one layout class
 * serving them all. The window turns its chosen options into a Shift and a completion. The Shift
 * supplies the staff columns that the query reads, filters and sorts on and that the layout groups
 * by, so both sides stay in step. Rows must arrive sorted by staff code, because a change of code
 * starts a new group with its own pages, count and sum.
 */
#include "mainpanel/reports/shiftperformance.h"

#include "mainpanel/menuwindows.h"
#include "shared/core/exchange.h"

namespace mainpanel::reports {

using namespace orvane;

// The table is static, so the returned reference stays valid after the call. An index outside 0 to
// 2 falls back to the night entry: ShiftOf(-1) returns the same one as ShiftOf(2).
const Shift& ShiftOf(int index)
{
    static const Shift shifts[] = {
        {QStringLiteral("rpt廠務業績分析"), QStringLiteral("廠務代號"), QStringLiteral("廠務人員"), QStringLiteral("日   班   廠  務："),
         QStringLiteral("頁　　次：")},
        {QStringLiteral("rpt廠務業績分析_中班"), QStringLiteral("中班廠務代號"), QStringLiteral("中班廠務人員"),
         QStringLiteral("中   班   廠  務："), QStringLiteral("頁       次：")},
        {QStringLiteral("rpt廠務業績分析_夜班"), QStringLiteral("夜班廠務代號"), QStringLiteral("夜班廠務人員"),
         QStringLiteral("夜   班   廠  務："), QStringLiteral("頁       次：")},
    };
    return shifts[index >= 0 && index <= 2 ? index : 2];
}

Selection ShiftSelection(const orvane::PrintRequest& r, const Shift& shift, Completion completion)
{
    Selection s;
    // This expression carries its own "j." because the range and the order use it too, while the
    // name column gets its prefix from the template below. For the middle shift the column list
    // starts with j."中班廠務代號", j."中班廠務人員".
    const QString code = QStringLiteral("j.") + db::q(shift.code);
    s.columns = QStringLiteral(R"(%1, j.%2, j."工單單號", c."客戶代號", c."客戶簡稱", j."印件名稱", j."工作內容", j."合計", j."完工日期")")
                    .arg(code, db::q(shift.name));
    // A left join keeps a job whose customer is not found; it prints with a blank customer name
    // and still counts in the member's totals.
    s.from = QStringLiteral(R"("製版資料" j left join "客戶資料" c on c."客戶代號" = j."客戶代號")");
    AddRange(s, QStringLiteral(R"(j."收件日期")"), r.dateFrom, r.dateTo);
    AddRange(s, code, r.codeFrom, r.codeTo);
    const QString done = CompletionCondition(completion, QStringLiteral(R"(j."完工日期")"));
    // An empty text means the completion sets no restriction, so no condition is added.
    if (!done.isEmpty())
        AddCondition(s, done);
    s.order = code + QStringLiteral(R"(, j."工單單號")");
    return s;
}

rpt廠務業績分析::rpt廠務業績分析(const orvane::PrintRequest& request, const Shift& shift, Completion completion)
    : ProductionListLayout(shift.layout, ShiftSelection(request, shift, completion), {}, request), completion_(completion)
{
    constexpr int end = 11070;
    setDefaultFont(QStringLiteral("新細明體"), 11);
    // The key is the column the query sorts on first. Sorting on something else would split one
    // member over several groups.
    pagesPerKey(shift.code);
    GroupHeader1.setHeight(2340);
    addCompany({180, 0, end - 180, 540});
    addTitle(QStringLiteral("廠務業績分析"), {4320, 540, 2700, 450});
    GroupHeader1.field("fld完工", {7200, 585, 1440, 405}).font(QStringLiteral("標楷體"), 16).wrap(false);
    addDateBounds(180, 1080);
    addPageNumber({8910, 1080, 1080, 360}, {9990, 1080, 1080, 360}, QStringLiteral("txt頁次"), shift.pageCaption);
    GroupHeader1.label("lbl廠務", shift.staffCaption, {180, 1425, 1620, 360}).wrap(false).fitWidth(1620);
    GroupHeader1.field("txt廠務人員", {1800, 1410, 2400, 390}).bind(shift.name).wrap(false);
    GroupHeader1.field("txt廠務代號", {4950, 1425, 1260, 360}).bind(shift.code).wrap(false);
    addPrintDate({8910, 1425, 1080, 360}, {9990, 1425, 1080, 360});
    addRule(GroupHeader1, 1860, 180, end);
    Detail.setHeight(465);
    addColumns({{QStringLiteral("工單單號"), 180, 1080, QStringLiteral("txt工單單號"), QStringLiteral("工單單號")},
                {QStringLiteral("客戶簡稱"), 1350, 1170, QStringLiteral("txt客戶簡稱"), QStringLiteral("客戶簡稱")},
                {QStringLiteral("印           件           名           稱"), 2520, 4320, QStringLiteral("txt印件名稱"),
                 QStringLiteral("印件名稱")},
                {QStringLiteral("工   作   內   容"), 6930, 2160, QStringLiteral("txt工作內容"), QStringLiteral("工作內容")},
                {QStringLiteral("合　計"), 9180, 900, QStringLiteral("txt合計"), QStringLiteral("合計"), QStringLiteral("#,##0")},
                {QStringLiteral("完工"), 10170, 900, QStringLiteral("txt完工日期"), QStringLiteral("完工日期"),
                 QStringLiteral("###/##/##")}},
               1935, 2300, 60, 360, 450, 180, end);
    Detail["txt合計"].right();
    GroupFooter1.setHeight(585);
    GroupFooter1.label("lbl合計", "合　　計：", {180, 75, 1260, 360}).wrap(false);
    GroupFooter1.field("txt件數", {1440, 75, 720, 360}).count(report::Scope::Group, 1).right().wrap(false);
    GroupFooter1.label("lbl件", "件", {2160, 75, 540, 360}).wrap(false);
    // Right-aligned under the amounts: the field ends at 8280 + 1800 = 10080, as the 合計 column
    // does at 9180 + 900. Move both together.
    GroupFooter1.field("txt合計總計", {8280, 75, 1800, 360}).sum(QStringLiteral("合計"), report::Scope::Group, 1)
        .mask(QStringLiteral("#,##0")).right().wrap(false);
    addRule(GroupFooter1, 495, 180, end);
}

void rpt廠務業績分析::GroupHeader1_Format()
{
    ProductionListLayout::GroupHeader1_Format();
    // The chosen completion is not a column of the rows, so the field is unbound and gets its text
    // here.
    GroupHeader1["fld完工"].setText(CompletionText(completion_));
}

frm廠務業績分析::frm廠務業績分析(QWidget* parent) : ReportWindow([] {
    ReportDescription d = StaffRangeDescription(QStringLiteral("frm廠務業績分析"), QStringLiteral("廠務業績分析"), QStringLiteral("廠務人員:"));
    OptionGroup shift;
    shift.name = QStringLiteral("sopt選擇條件");
    shift.caption = QStringLiteral("班　　次:");
    // The position in this list is the index given to ShiftOf, so the order must match its table.
    shift.options = QStringList{QStringLiteral("日班"), QStringLiteral("中班"), QStringLiteral("夜班")};
    d.options.push_back(shift);
    d.options.push_back(CompletionOptions());
    return d;
}(), parent)
{
}

Selection frm廠務業績分析::selection() const
{
    // Reads the same two options as makeLayout, so both work on the same rows. A new option has to
    // go into both.
    return ShiftSelection(printRequest(), ShiftOf(chosen(QStringLiteral("sopt選擇條件"))), CompletionOf(chosen(QStringLiteral("Opt完工"))));
}

std::unique_ptr<report::Layout> frm廠務業績分析::makeLayout(int)
{
    return std::make_unique<rpt廠務業績分析>(printRequest(), ShiftOf(chosen(QStringLiteral("sopt選擇條件"))),
                                              CompletionOf(chosen(QStringLiteral("Opt完工"))));
}

ORVANE_MENU_WINDOW(frm廠務業績分析);

} // namespace mainpanel::reports
