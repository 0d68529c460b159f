// The appraisal sheet (per operator the sums of the defect records' losses) and the
// defect-record lists by number and by operator.
#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/accounts.h"

#include "platform/db/db.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"

namespace mainpanel::reports {

using namespace orvane;

namespace {

// The operator range shared by both windows, over the employee list.
CodeRow operators()
{
    CodeRow r;
    r.list = CodeList::Employees;
    r.box = QStringLiteral("txt員工代號");
    r.label = QStringLiteral("lbl員工姓名");
    r.caption = QStringLiteral("作業人員:");
    return r;
}

// The date range of both windows: no handler for leaving a box, but a six-digit date is
// padded to seven before the check, so it compares with the stored dates.
DateRow defectDates(DateDefault defaults)
{
    DateRow r = DayRange(QStringLiteral("txt日期_起"), QStringLiteral("txt日期_末"), QStringLiteral("日　　期:"),
                         QStringLiteral("「日期」輸入錯誤!"), false);
    r.defaults = defaults;
    return r;
}

// FormatAmount of a stored amount; blank at 0 when asked.
QString amountText(const QString& stored, bool blankZero)
{
    // The zero test is made on the parsed amount, not on the formatted text, so it doesn't depend
    // on how a zero is written.
    const QString t = FormatAmount(stored);
    return blankZero && MoneyOfText(stored) == 0 ? QString() : t;
}

} // namespace

// ---------------------------------------------------------------- appraisal

void FillAppraisalTable(db::Connection& conn, const orvane::PrintRequest& r)
{
    // The work table is emptied first, or the rows of an earlier run would be listed beside the
    // new ones.
    conn.exec(QStringLiteral(R"(delete from "錯誤記錄總表_暫存")"));
    // Only the condition and its parameters are used from this selection. Both come from the same
    // AddRange calls, so the placeholders in the statement and the values bound to them stay in
    // step.
    Selection s;
    AddRange(s, QStringLiteral(R"(e."員工代號")"), TrimBlanks(r.codeFrom), TrimBlanks(r.codeTo));
    AddRange(s, QStringLiteral(R"(d."日期")"), TrimBlanks(r.dateFrom), TrimBlanks(r.dateTo));
    // The inner join leaves out an operator without a record in the range, and a record whose
    // operator code is not in the employee table. A sum skips nulls, so 300 and null give 300;
    // coalesce matters where every amount of an operator is null, which is stored as 0.
    conn.exec(QStringLiteral(R"(insert into "錯誤記錄總表_暫存" ("員工代號", "員工姓名", "損失金額", "個人負擔")
 select e."員工代號", e."員工姓名", coalesce(sum(d."損失金額"), 0), coalesce(sum(d."個人負擔"), 0)
 from "員工資料" e join "錯誤記錄資料" d on d."作業人員代號" = e."員工代號"
 where %1 group by e."員工代號", e."員工姓名")")
                  .arg(s.where),
              s.params);
}

// Carries no range of its own: the request's dates and codes are applied when FillAppraisalTable
// fills the work table, so that has to run before these rows are read.
Selection AppraisalSelection()
{
    Selection s;
    s.from = db::q(QStringLiteral("錯誤記錄總表查詢"));
    s.order = db::q(QStringLiteral("員工代號"));
    return s;
}

rpt考績審核表::rpt考績審核表(const orvane::PrintRequest& request)
    : ReportListLayout(QStringLiteral("rpt考績審核表"), AppraisalSelection(), {}, request)
{
    GroupHeader1.setHeight(2280);
    GroupHeader1.setWrap(false);
    addCompany({360, 0, 10440, 540});
    addTitle(QStringLiteral("考績審核表"), {4230, 540, 2700, 540});
    addPageNumber({8370, 1080, 1260, 360}, {9630, 1080, 1170, 360});
    GroupHeader1.label("Label31", "日期起迄：", {360, 1425, 1260, 360});
    // The address is taken from printRequest(), not from the constructor's argument, which is a
    // reference to an object that may be gone when the report runs.
    addCriterion(QStringLiteral("txt收件日期_起"), {1620, 1425, 990, 360}, &printRequest().dateFrom);
    GroupHeader1.label("Label32", "～", {2610, 1425, 270, 360}).center();
    addCriterion(QStringLiteral("txt收件日期_末"), {2880, 1425, 990, 360}, &printRequest().dateTo);
    GroupHeader1["txt收件日期_起"].center();
    GroupHeader1["txt收件日期_末"].center();
    addPrintDate({8370, 1425, 1260, 360}, {9630, 1425, 1170, 360});
    addRule(GroupHeader1, 1815, 360, 10800);
    Detail.setHeight(465);
    // The two amount columns name no bound column because Detail_Format writes their text. The
    // boxes must keep these names, since they are looked up by name there.
    addColumns({{QStringLiteral("員  工  代  號"), 360, 1800, QStringLiteral("txt員工代號"), QStringLiteral("員工代號")},
                {QStringLiteral("員  工  姓  名"), 2430, 2250, QStringLiteral("txt員工姓名"), QStringLiteral("員工姓名")},
                {QStringLiteral("損 失 金 額"), 4950, 1980, QStringLiteral("txt損失金額")},
                {QStringLiteral("個 人 負 擔"), 7200, 1980, QStringLiteral("txt個人負擔")},
                {QStringLiteral("考　績"), 9450, 1350, QStringLiteral("txt考績")}}, // written in by hand
               1905, 2265, 60, 360, 450, 360, 10800);
    // Heading labels are numbered from 1 in column order, so the limit of 5 has to follow the
    // number of columns above.
    for (int i = 1; i <= 5; ++i)
        GroupHeader1[QStringLiteral("lbl欄%1").arg(i)].center();
    Detail["txt損失金額"].right();
    Detail["txt個人負擔"].right();
    GroupFooter1.setHeight(585);
    addCountFooter({360, 75, 1260, 360}, {1620, 75, 720, 360}, {2340, 75, 540, 360}, 495);
    GroupFooter1["Field2"].center();
}

// Fills the two unbound amounts from the current row. A zero is left blank here, unlike in the
// defect list below, where it is printed.
void rpt考績審核表::Detail_Format()
{
    Detail["txt損失金額"].setText(amountText(text(QStringLiteral("損失金額")), true));
    Detail["txt個人負擔"].setText(amountText(text(QStringLiteral("個人負擔")), true));
}

frm考績審核表::frm考績審核表(QWidget* parent)
    : ReportWindow(
          [] {
              ReportDescription d;
              d.name = QStringLiteral("frm考績審核表");
              d.caption = QStringLiteral("考績審核表");
              // The range starts out as the whole year, while the defect list below starts with
              // the current month's first and last day.
              d.dates.push_back(defectDates(DateDefault::WholeYear));
              d.codes.push_back(operators());
              d.workTables = true;
              return d;
          }(),
          parent)
{
}

std::unique_ptr<report::Layout> frm考績審核表::makeLayout(int)
{
    return std::make_unique<rpt考績審核表>(printRequest());
}

ORVANE_MENU_WINDOW(frm考績審核表);

// ---------------------------------------------------------------- defect records

Selection DefectsSelection(const orvane::PrintRequest& r, bool byOperator)
{
    // One selection serves both lists; the flag changes nothing but the order, so for the same
    // request they hold the same records.
    Selection s;
    s.from = db::q(QStringLiteral("錯誤記錄單"));
    AddRange(s, db::q(QStringLiteral("日期")), TrimBlanks(r.dateFrom), TrimBlanks(r.dateTo));
    AddRange(s, db::q(QStringLiteral("作業人員代號")), TrimBlanks(r.codeFrom), TrimBlanks(r.codeTo));
    // The operator code must come first when the list is grouped by it: a group ends where the
    // code changes, so scattered rows of one operator would be split into several groups, each
    // with its own totals and page.
    s.order = byOperator ? QStringLiteral(R"("作業人員代號", "日期", "單號")") : db::q(QStringLiteral("單號"));
    return s;
}

rpt錯誤記錄明細::rpt錯誤記錄明細(const orvane::PrintRequest& request, bool byOperator)
    : ReportListLayout(byOperator ? QStringLiteral("rpt錯誤記錄明細") : QStringLiteral("rpt錯誤記錄明細_依單號"),
                       DefectsSelection(request, byOperator), {}, request),
      byOperator_(byOperator)
{
    setDefaultFont(QStringLiteral("新細明體"), 10);
    // Everything right of the product name moves by this amount, and so do the right edge and the
    // rules.
    const int shift = byOperator ? 0 : 180; // the list by number is wider by its operator column
    const int right = 11160 + shift;
    if (byOperator) {
        // A change of code closes the group, so the footer prints one operator's totals and the
        // next operator starts on a new page. The key is the code and not the name, which two
        // operators may share.
        group(1).key(QStringLiteral("作業人員代號"));
        GroupFooter1.setNewPage(report::NewPage::After);
    }
    GroupHeader1.setHeight(2115);
    GroupHeader1.setWrap(false);
    addCompany({180, 0, 10980 + shift, 540});
    addTitle(QStringLiteral("錯誤記錄明細"), {4320 + (byOperator ? 0 : 90), 540, 2700, 540});
    addPageNumber({9180 + shift, 1170, 1260, 270}, {10170 + shift, 1170, 990, 270}, QStringLiteral("txt頁次"),
                  QStringLiteral("頁　　次："));
    if (byOperator) {
        GroupHeader1.label("Label3", "作業人員：", {180, 1440, 1080, 270});
        GroupHeader1.field("txt作業人員", "作業人員", {1260, 1395, 1620, 315}).size(12);
    }
    // The range moves right to clear the operator's name, which ends at 1260 + 1620 = 2880; 90
    // further on is 2970.
    const int rangeX = byOperator ? 2970 : 180;
    GroupHeader1.label("Label31", "日期起迄：", {rangeX, 1440, 1080, 270});
    GroupHeader1.field("txt日期起迄", {rangeX + 990, 1440, 3420, 270});
    addPrintDate({9180 + shift, 1440, 1080, 270}, {10170 + shift, 1440, 990, 270});
    addRule(GroupHeader1, 1755, 180, right);

    std::vector<ListColumn> columns{
        {QStringLiteral("單　號"), 180, 900, QStringLiteral("txt單號"), QStringLiteral("單號")},
        {QStringLiteral("日  期"), 1170, 810, QStringLiteral("txt日期"), QStringLiteral("日期"), QStringLiteral("###/##/##")}};
    // The left edge of the next column, moved on by 990 (900 wide and a gap of 90) when the
    // operator column is put in.
    int x = 2070;
    if (!byOperator) {
        columns.push_back({QStringLiteral("作業人員"), x, 900, QStringLiteral("txt作業人員"), QStringLiteral("作業人員")});
        x += 990;
    }
    columns.push_back({QStringLiteral("工單單號"), x, 900, QStringLiteral("txt工單單號"), QStringLiteral("工單單號")});
    columns.push_back({QStringLiteral("客戶簡稱"), x + 990, 900, QStringLiteral("txt客戶簡稱"), QStringLiteral("客戶簡稱")});
    // The width fills what is left before the amounts. By operator the name runs from 4050 to 8010
    // and the loss starts at 8100; by number it runs from 5040 to 8190 and the loss starts at
    // 8280. A change to a column before it has to be taken out of both widths.
    columns.push_back({byOperator ? QStringLiteral("品　　　　　　　　　　名") : QStringLiteral("品　　　　　名"), x + 1980,
                       byOperator ? 3960 : 3150, QStringLiteral("txt品名"), QStringLiteral("品名")});
    // The amounts are left unbound because Detail_Format both prints and adds them.
    columns.push_back({QStringLiteral("損失金額"), 8100 + shift, 990, QStringLiteral("txt損失金額")});
    columns.push_back({QStringLiteral("個人負擔"), 9180 + shift, 990, QStringLiteral("txt個人負擔")});
    columns.push_back({QStringLiteral("處理人員"), 10260 + shift, 900, QStringLiteral("txt處理人員"), QStringLiteral("處理人員")});
    Detail.setHeight(420);
    addColumns(columns, 1815, 2100, 75, 315, 405, 180, right);
    for (size_t i = 1; i <= columns.size(); ++i)
        GroupHeader1[QStringLiteral("lbl欄%1").arg(i)].center();
    for (const char* n : {"txt單號", "txt日期", "txt工單單號"})
        Detail[n].center();
    Detail["txt損失金額"].right();
    Detail["txt個人負擔"].right();

    GroupFooter1.setHeight(465);
    GroupFooter1.setWrap(false);
    GroupFooter1.label("Label10", "合　　計：", {180, 60, 1080, 270});
    // Counts the rows of the group, so by operator it restarts with each code, as the two sums do.
    GroupFooter1.field("Field2", {1260, 60, 540, 270}).count(report::Scope::Group, 1).size(11).center();
    GroupFooter1.label("Label11", "件", {1800, 60, 540, 270}).size(11);
    // The totals narrow as the amounts above them do.
    GroupFooter1.field("txt損失金額合計", {7290 + shift, 60, 1800, 315}).size(11).right().fitWidth(1800);
    // Both totals end where their columns end: 7290 + 1800 = 8100 + 990 = 9090 for the loss, and
    // 9090 + 1080 = 9180 + 990 = 10170 for the share, each plus the shift.
    GroupFooter1.field("txt個人負擔合計", {9090 + shift, 60, 1080, 315}).size(11).right().fitWidth(1080);
    addRule(GroupFooter1, 405, 180, right);
}

// Clears the page counts and running sums, so that running the same layout again doesn't continue
// from the last run's figures.
void rpt錯誤記錄明細::ActiveReport_ReportStart()
{
    ReportListLayout::ActiveReport_ReportStart();
    pages_.reset();
    loss_ = share_ = 0;
}

void rpt錯誤記錄明細::GroupHeader1_Format()
{
    // The base runs first, so the texts set below are the ones that stand, the operator's own page
    // number among them.
    ReportListLayout::GroupHeader1_Format();
    GroupHeader1["txt日期起迄"].setText(printRequest().dateFrom + QStringLiteral("  ～ ") + printRequest().dateTo);
    // By operator the pages count per operator code: two operators of one name keep their
    // own numbers.
    if (byOperator_)
        GroupHeader1["txt頁次"].setText(QString::number(pages_.next(TrimBlanks(text(QStringLiteral("作業人員代號"))))));
}

// Prints the row's amounts and adds them to the group's sums from the same two texts. The adding
// happens while formatting, so the sums are right only if each row is formatted once.
void rpt錯誤記錄明細::Detail_Format()
{
    const QString loss = text(QStringLiteral("損失金額")), share = text(QStringLiteral("個人負擔"));
    Detail["txt損失金額"].setText(amountText(loss, false));
    Detail["txt個人負擔"].setText(amountText(share, false));
    loss_ += MoneyOfText(loss);
    share_ += MoneyOfText(share);
}

// Writes the sums, then clears them for the next group. Rows of 300 and 200 print 500 here, and
// the next operator starts from 0; clearing first would print zeros.
void rpt錯誤記錄明細::GroupFooter1_Format()
{
    GroupFooter1["txt損失金額合計"].setText(FormatAmount(MoneyText(loss_)));
    GroupFooter1["txt個人負擔合計"].setText(FormatAmount(MoneyText(share_)));
    loss_ = share_ = 0;
}

frm錯誤記錄明細::frm錯誤記錄明細(QWidget* parent)
    : ReportWindow(
          [] {
              ReportDescription d;
              d.name = QStringLiteral("frm錯誤記錄明細");
              d.caption = QStringLiteral("錯誤記錄明細");
              d.dates.push_back(defectDates(DateDefault::MonthFirstLast));
              d.codes.push_back(operators());
              OptionGroup kind;
              kind.name = QStringLiteral("sopt選擇報表");
              // The order matters: makeLayout receives the position of the choice, 0 for the list
              // by number and 1 for the list by operator.
              kind.options = {QStringLiteral("依單號"), QStringLiteral("依作業人員")};
              kind.use = OptionUse::Layout;
              kind.coloured = true;
              kind.panel = QStringLiteral("SSPanel2");
              kind.heading = QStringLiteral("選擇報表");
              d.options.push_back(kind);
              return d;
          }(),
          parent)
{
}

std::unique_ptr<report::Layout> frm錯誤記錄明細::makeLayout(int choice)
{
    // Any choice other than 1 gives the list by number.
    return std::make_unique<rpt錯誤記錄明細>(printRequest(), choice == 1);
}

ORVANE_MENU_WINDOW(frm錯誤記錄明細);

} // namespace mainpanel::reports
