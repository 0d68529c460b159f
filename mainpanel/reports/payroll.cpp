// The payroll status (monthly and yearly) and the salary transfer list.
#include "mainpanel/frmpaycaptions.h"
#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/accounts.h"

#include "platform/db/db.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/rocdate.h"
#include "shared/widgets/errorbox.h"

namespace mainpanel::reports {

using namespace orvane;

namespace {

// One column of the payroll grid: its place in the monthly and the yearly layout, the
// upper line's caption and column and the lower line's (none where empty). A caption
// "1" or "2" is the custom item's caption field.
struct PayColumn {
    // Positions and widths are in twips. Each column ends 45 short of the next one in both
    // layouts, so a changed width has to be matched by the positions after it.
    int monthlyX, monthlyW, yearlyX, yearlyW;
    const char* upperCaption;
    // A missing line is an empty string, never a null pointer: the constructor reads the first
    // character to see whether there is a column.
    const char* upper;
    const char* lowerCaption;
    const char* lower;
};

// Every column named here must also stand in kPaySums, because the yearly query returns only those
// sums beside the employee's code and name. The sixteen upper and fourteen lower columns are those
// thirty. The yearly positions lie further left, as that layout has no month column.
const PayColumn kPayColumns[] = {
    {2475, 900, 2070, 900, "本  薪", "本薪", "", ""},
    {3420, 810, 3015, 855, "職務加", "職務加給", "遲到扣", "遲到扣款2"},
    {4275, 675, 3915, 675, "全勤", "全勤獎金", "所得稅", "所得稅"},
    {4995, 675, 4635, 675, "考績", "考績獎金", "勞保費", "勞保費"},
    {5715, 675, 5355, 675, "伙食津", "伙食津貼2", "健保費", "健保費"},
    {6435, 675, 6075, 675, "加班1", "加班費1元", "福利金", "福利金"},
    {7155, 675, 6795, 675, "加班2", "加班費2元", "停車費", "停車費"},
    {7875, 675, 7515, 675, "加班3", "加班費3元", "借支", "借支"},
    {8595, 675, 8235, 675, "加班伙", "加班伙食2", "事假", "事假2"},
    {9315, 675, 8955, 675, "津貼1", "津貼1", "病假", "病假2"},
    {10035, 675, 9675, 675, "津貼2", "津貼2", "曠職", "曠職2"},
    {10755, 675, 10395, 675, "其他加", "其他加項", "其他減", "其他減項"},
    {11475, 675, 11115, 675, "1", "加項1元", "1", "減項1元"},
    {12195, 675, 11835, 675, "2", "加項2元", "2", "減項2元"},
    {12915, 900, 12555, 900, "加項合計", "加項合計", "減項合計", "減項合計"},
    {13860, 990, 13500, 990, "實發金額", "實發金額", "", ""},
};

// The thirty amounts the yearly layout sums, in their order.
const char* const kPaySums[] = {"本薪", "職務加給", "全勤獎金", "考績獎金", "伙食津貼2", "加班費1元", "加班費2元", "加班費3元",
                                "加班伙食2", "津貼1", "津貼2", "其他加項", "加項1元", "加項2元", "加項合計", "遲到扣款2",
                                "所得稅", "勞保費", "健保費", "福利金", "停車費", "借支", "事假2", "病假2",
                                "曠職2", "其他減項", "減項1元", "減項2元", "減項合計", "實發金額"};

// The custom items' amount columns and the captions that name them.
struct CustomItem {
    const char* column;
    // A pointer to member lets one loop fetch each item's caption from whichever PayItemCaptions
    // object the report holds.
    QString PayItemCaptions::* caption;
    // Must equal "txt" and the first three characters of the column, since the constructor names
    // the field that way: 加項1元 gives txt加項1.
    const char* captionField;
};
const CustomItem kCustomItems[] = {{"加項1元", &PayItemCaptions::addition1, "txt加項1"},
                                   {"加項2元", &PayItemCaptions::addition2, "txt加項2"},
                                   {"減項1元", &PayItemCaptions::deduction1, "txt減項1"},
                                   {"減項2元", &PayItemCaptions::deduction2, "txt減項2"}};

// Only the first row counts. With an empty table both strings are left as the caller passed them,
// which for LoadPayItemCaptions means empty captions.
void readCaptions(db::Connection& conn, const PayCaptionKind& kind, QString& first, QString& second)
{
    const db::Rows rows = conn.query(QStringLiteral("select %1, %2 from %3")
                                         .arg(db::q(kind.column1), db::q(kind.column2), db::q(kind.table)));
    if (rows.empty())
        return;
    first = TrimBlanks(rows.first().text(0));
    second = TrimBlanks(rows.first().text(1));
}

} // namespace

// A database error is shown, not passed on, and the caller gets whatever was read before it. If
// the second read fails, the addition captions are kept and the deduction ones stay empty, so the
// report prints those two items' cells blank.
PayItemCaptions LoadPayItemCaptions()
{
    ui::WaitCursor wait;
    PayItemCaptions c;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        readCaptions(conn, kAdditionCaptions, c.addition1, c.addition2);
        readCaptions(conn, kDeductionCaptions, c.deduction1, c.deduction2);
    } catch (const db::Error& e) {
        // The ordinary cursor has to be back before the message box opens, or the user would face
        // it under the wait cursor.
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("取得加減項名稱錯誤"));
    }
    return c;
}

// The monthly layout lists the stored rows as they are; the yearly one adds them up to a row per
// employee. Both start from the same range of months and employee codes.
Selection PayrollSelection(const orvane::PrintRequest& r, bool yearly)
{
    Selection range;
    AddRange(range, db::q(QStringLiteral("薪資月份")), TrimBlanks(r.dateFrom), TrimBlanks(r.dateTo));
    AddRange(range, db::q(QStringLiteral("員工代號")), TrimBlanks(r.codeFrom), TrimBlanks(r.codeTo));
    if (!yearly) {
        range.from = db::q(QStringLiteral("員工薪資表"));
        range.order = QStringLiteral(R"("薪資月份", "員工代號")");
        return range;
    }
    QStringList sums;
    // Each sum keeps its column's own name, so the layout binds the same names in both forms. Both
    // uses of the placeholder are filled by the one argument, and a sum without values becomes 0.
    for (const char* c : kPaySums)
        sums << QStringLiteral("coalesce(sum(Val(%1)), 0) as %1").arg(db::q(QString::fromUtf8(c))); // amounts kept as text
    Selection s;
    // The range has to go inside the subquery, because the month is gone once the rows are
    // grouped. The word where is written in any case, so the range must supply at least one
    // condition. Grouping on the name as well as the code gives an employee stored under two names
    // two rows.
    s.from = QStringLiteral(R"((select "員工代號", "員工姓名", %1 from "員工薪資表" where %2 group by "員工代號", "員工姓名") y)")
                 .arg(sums.join(QStringLiteral(", ")), range.where);
    // The conditions moved into the subquery unchanged, so their values still match the
    // placeholders in number and order.
    s.params = range.params;
    s.order = QStringLiteral(R"("員工代號", "員工姓名")");
    return s;
}

rpt薪資狀況表::rpt薪資狀況表(const orvane::PrintRequest& request, const PayItemCaptions& captions, bool yearly)
    : ReportListLayout(yearly ? QStringLiteral("rpt薪資狀況表_年報") : QStringLiteral("rpt薪資狀況表"),
                       PayrollSelection(request, yearly), {2, 1, 300, 300, 200, 500}, request),
      captions_(captions)
{
    // The column widths and the page number's position are laid out for this type size, so
    // changing it means checking them again.
    setDefaultFont(QStringLiteral("新細明體"), 10);
    // The print width follows the grid: the yearly columns end at 13500 + 990 = 14490, exactly
    // this width, and the monthly ones at 14850, just within 14865.
    const int width = yearly ? 14490 : 14865;
    const int right = 180 + width - 180; // the print width's right edge
    GroupHeader1.setHeight(2130);
    GroupHeader1.setWrap(false);
    addCompany({180, 0, yearly ? 14310 : 14670, 540});
    addTitle(QStringLiteral("薪資狀況表"), {yearly ? 6210 : 6390, 540, 2250, 540});
    if (yearly)
        GroupHeader1.label("lbl年報", "年 報", {8730, 630, 1170, 450}).font(QStringLiteral("標楷體"), 16).center();
    // The values stand clear of their captions ("頁　　次：" is 1000 twips at 10 pt); a date
    // as wide as "115/03/10" needs 900, so its box reaches 75 twips past the print width,
    // inside the right margin.
    const int pageX = yearly ? 12690 : 13050, fieldX = yearly ? 13680 : 14040;
    addPageNumber({pageX, 855, 1170, 285}, {fieldX, 855, 900, 285}, QStringLiteral("txt頁次"), QStringLiteral("頁　　次："));
    addPrintDate({pageX, 1125, 1170, 285}, {fieldX, 1125, 900, 285}, QStringLiteral("txt印表日期"));
    GroupHeader1.label("lbl薪資月份", "薪資月份：", {180, 1125, 1080, 285});
    GroupHeader1.field("txt日期_起", {1170, 1125, 630, 285}).center().mask(QStringLiteral("###/##"));
    GroupHeader1.label("lbl至", "～", {1800, 1125, 270, 285}).center();
    GroupHeader1.field("txt日期_末", {2070, 1125, 630, 285}).center().mask(QStringLiteral("###/##"));
    addRule(GroupHeader1, 1455, 180, right);

    Detail.setHeight(735);
    Detail.setWrap(false);
    GroupFooter1.setHeight(765);
    GroupFooter1.setWrap(false);
    // The captions share one height and are centred unless the caller asks otherwise; only the y
    // position tells the upper from the lower line.
    auto heading = [this](const QString& name, const QString& text, int x, int y, int w, bool leftAligned = false) {
        report::Control& l = GroupHeader1.label(name, text, {x, y, w, 285});
        if (!leftAligned)
            l.center();
    };
    // The position doubles as the line's name, so no two columns of one layout may start at the
    // same x.
    auto underline = [this](int x, int w) {
        GroupHeader1.line(QStringLiteral("lin欄%1").arg(x), {x, 2115}, {x + w, 2115});
    };
    // The key columns: the month (monthly only), the code and the name.
    if (!yearly) {
        heading(QStringLiteral("lbl薪資月"), QStringLiteral("薪資月"), 180, 1515, 675);
        underline(180, 675);
        Detail.field("txt薪資月份", "薪資月份", {180, 45, 675, 285}).center().mask(QStringLiteral("###/##"));
    }
    // Without the month column the yearly layout starts its code at the left edge and has room for
    // wider code and name columns before the amounts begin at 2070.
    const int codeX = yearly ? 180 : 900, codeW = yearly ? 900 : 630;
    const int nameX = yearly ? 1125 : 1575, nameW = yearly ? 900 : 855;
    heading(QStringLiteral("lbl員工代號"), yearly ? QStringLiteral("員工代號") : QStringLiteral("代  號"), codeX, 1515, codeW);
    underline(codeX, codeW);
    Detail.field("txt員工代號", "員工代號", {codeX, 45, codeW, 285}).fitWidth(codeW);
    heading(QStringLiteral("lbl員工姓名"), QStringLiteral("員工姓名"), nameX, 1515, nameW);
    underline(nameX, nameW);
    Detail.field("txt員工姓名", "員工姓名", {nameX, 45, nameW, 285}).fitWidth(nameW);

    for (const PayColumn& c : kPayColumns) {
        const int x = yearly ? c.yearlyX : c.monthlyX, w = yearly ? c.yearlyW : c.monthlyW;
        underline(x, w);
        // Each grid column yields up to two lines, with the caption's y in the header and the
        // amount's y in the detail and the footer. The upper pair is 1515 and 45, the lower 1800
        // and 375.
        const struct {
            const char* caption;
            const char* column;
            int captionY, y;
        } lines[] = {{c.upperCaption, c.upper, 1515, 45}, {c.lowerCaption, c.lower, 1800, 375}};
        for (const auto& l : lines) {
            // The base pay and the net pay have no lower line, so nothing is made for them there.
            if (!*l.column)
                continue;
            const QString column = QString::fromUtf8(l.column);
            const QString caption = QString::fromUtf8(l.caption);
            // These two captions are marks, not text to print. They make an empty field which
            // GroupHeader1_Format fills with the user's own caption, while the other columns get a
            // fixed label.
            if (caption == u"1" || caption == u"2")
                // txt加項1 …: the caption's first three characters, narrowed to its column when wider.
                GroupHeader1.field(QStringLiteral("txt") + column.left(3), {x, l.captionY, w, 285}).center().wrap(false).fitWidth(w);
            else
                heading(QStringLiteral("lbl") + column, caption, x, l.captionY, w, caption.startsWith(u"其他"));
            // The grid fills the page: an amount wider than its column narrows to it.
            Detail.field(QStringLiteral("txt") + column, {x, l.y, w, 285}).bind(column).right().mask(QStringLiteral("#,##0")).wrap(false).fitWidth(w);
            // The base pay's total reaches further left, ending at its column's right edge.
            const int totalX = column == u"本薪" ? x + w - 1620 : x, totalW = column == u"本薪" ? 1620 : w;
            GroupFooter1.field(QStringLiteral("txt%1合計").arg(column), {totalX, l.y, totalW, 285})
                .sum(column)
                .right()
                .mask(QStringLiteral("#,##0"))
                .wrap(false)
                .fitWidth(totalW);
        }
    }
    addRule(Detail, 720, 180, right);
    GroupFooter1.label("lbl合計", "合　計", {180, 45, 990, 285});
    addRule(GroupFooter1, 720, 180, right);
}

void rpt薪資狀況表::GroupHeader1_Format()
{
    ReportListLayout::GroupHeader1_Format();
    // The header repeats the months asked for, not those found in the rows; the fields' mask turns
    // "11503" into 115/03.
    GroupHeader1["txt日期_起"].setValue(printRequest().dateFrom);
    GroupHeader1["txt日期_末"].setValue(printRequest().dateTo);
    // A caption prints its first three characters, as the column heads its amounts.
    for (const CustomItem& c : kCustomItems)
        GroupHeader1[QString::fromUtf8(c.captionField)].setText((captions_.*c.caption).left(3));
}

// The suffix picks the section's cells: empty for the detail, 合計 for the footer. For 加項1元 the
// names are txt加項1元 and txt加項1元合計.
void rpt薪資狀況表::blankUncaptioned(report::Section& s, const QString& suffix)
{
    // The stored amounts stay in the stored totals; only their own cells print blank.
    for (const CustomItem& c : kCustomItems)
        if ((captions_.*c.caption).isEmpty())
            s[QStringLiteral("txt") + QString::fromUtf8(c.column) + suffix].setText(QString());
}

// Blanking has to be repeated for each row, since the bound fields take a new amount with every
// one.
void rpt薪資狀況表::Detail_Format()
{
    blankUncaptioned(Detail, QString());
}

void rpt薪資狀況表::GroupFooter1_Format()
{
    blankUncaptioned(GroupFooter1, QStringLiteral("合計"));
}

// The window collects the month range, the employee range and the choice between the monthly and
// the yearly form, and makeLayout turns them into one report class with a flag.
frm薪資狀況表::frm薪資狀況表(QWidget* parent)
    : ReportWindow(
          [] {
              ReportDescription d;
              d.name = QStringLiteral("frm薪資狀況表");
              d.caption = QStringLiteral("薪資狀況表");
              DateRow months;
              months.from = QStringLiteral("txt薪資月份_起");
              months.to = QStringLiteral("txt薪資月份_末");
              months.caption = QStringLiteral("薪資月份:");
              months.kind = DateKind::Month;
              months.check = DateCheck::MonthPlus01;
              // A month is required, which also gives the yearly query the condition its where
              // clause needs.
              months.emptyAllowed = false;
              months.message = QStringLiteral("「薪資月份」日期輸入錯誤!");
              months.defaults = DateDefault::CurrentMonth;
              months.openUpper = QStringLiteral("99999");
              d.dates.push_back(months);
              CodeRow staff;
              staff.list = CodeList::Employees;
              staff.box = QStringLiteral("txt員工代號");
              staff.label = QStringLiteral("lbl員工姓名");
              staff.caption = QStringLiteral("員　　工:");
              d.codes.push_back(staff);
              OptionGroup kind;
              kind.name = QStringLiteral("sopt報表種類");
              kind.caption = QStringLiteral("報表種類:");
              // The order matters: makeLayout compares the choice with 1, the index of the yearly
              // form, and treats any other value as monthly.
              kind.options = {QStringLiteral("月報"), QStringLiteral("年報")};
              kind.use = OptionUse::Layout;
              d.options.push_back(kind);
              return d;
          }(),
          parent)
{
}

std::unique_ptr<report::Layout> frm薪資狀況表::makeLayout(int choice)
{
    return std::make_unique<rpt薪資狀況表>(printRequest(), captions_, choice == 1);
}

ORVANE_MENU_WINDOW(frm薪資狀況表);

// ---------------------------------------------------------------- salary transfers

Selection SalaryTransferSelection(const SalaryTransferRequest& request)
{
    Selection s;
    // Columns carry their table's alias because the employee code exists in both tables, and a
    // bare name would be ambiguous.
    s.columns = QStringLiteral(R"(p."薪資單號", p."薪資月份", p."員工代號", e."員工姓名", e."轉帳帳號", p."實發金額")");
    // The amount comes from the pay record, while the name and the account come from the employee
    // file as it stands when the report runs. With an inner join, a pay record whose code isn't in
    // that file is left off the list and out of the total.
    s.from = QStringLiteral(R"("發薪資料" p join "員工資料" e on e."員工代號" = p."員工代號")");
    // One month exactly, not a range. The transfer date takes no part in the selection and is only
    // printed in the header.
    AddCondition(s, QStringLiteral(R"(p."薪資月份" = ?)"), {TrimBlanks(request.payMonth)});
    s.order = QStringLiteral(R"(p."員工代號")");
    return s;
}

// The base class gets no print request here, unlike in the payroll status. The header needs the
// month and the transfer date, so the report keeps its own request.
rpt薪資轉帳明細::rpt薪資轉帳明細(const SalaryTransferRequest& request)
    : ReportListLayout(QStringLiteral("rpt薪資轉帳明細"), SalaryTransferSelection(request), {}), request_(request)
{
    setDefaultFont(QStringLiteral("新細明體"), 14);
    GroupHeader1.setHeight(2715);
    GroupHeader1.setWrap(false);
    addCompany({1440, 0, 8640, 540});
    addTitle(QStringLiteral("薪資轉帳明細表"), {4230, 540, 3060, 540}).border(1);
    GroupHeader1.label("Label10", "薪資月份：", {1455, 1485, 1425, 360}).center();
    GroupHeader1.field("txt薪資月份", {2880, 1485, 1710, 360});
    addPageNumber({7470, 1500, 1455, 345}, {8910, 1500, 1170, 345}, QStringLiteral("txt頁次"), QStringLiteral("頁　　次："));
    GroupHeader1.label("Label21", "轉帳日期：", {1455, 1845, 1425, 360}).center();
    GroupHeader1.field("txt轉帳日期", {2880, 1845, 1710, 360}).mask(QStringLiteral("###/##/##"));
    addPrintDate({7470, 1845, 1455, 360}, {8910, 1845, 1275, 360}, QStringLiteral("txt印表日期"));
    addRule(GroupHeader1, 2265, 1440, 10080);
    int n = 0;
    struct Heading {
        const char* text;
        int x, width;
    };
    // The counter names the labels and their underlines alike, from 1 to 4.
    for (const Heading& h : {Heading{"員 工 代 號", 1440, 1620}, Heading{"姓　名", 3510, 1620}, Heading{"帳　　　號", 5580, 2340},
                             Heading{"金　　額", 8370, 1725}}) {
        GroupHeader1.label(QStringLiteral("lbl欄%1").arg(++n), QString::fromUtf8(h.text), {h.x, 2325, h.width, 360}).center();
        GroupHeader1.line(QStringLiteral("lin欄%1").arg(n), {h.x, 2700}, {h.x + h.width, 2700});
    }
    Detail.setHeight(465);
    Detail.setWrap(false);
    Detail.field("txt員工代號", "員工代號", {1530, 60, 1530, 360}).fitWidth(1530);
    Detail.field("txt員工姓名", "員工姓名", {3600, 60, 1530, 360}).fitWidth(1530);
    Detail.field("txt轉帳帳號", "轉帳帳號", {5580, 60, 2340, 360}).fitWidth(2340);
    Detail.field("txt實發金額", "實發金額", {8370, 60, 1620, 360}).right().mask(QStringLiteral("#,##0")).fitWidth(1620);
    addRule(Detail, 450, 1440, 10080);
    GroupFooter1.setHeight(585);
    GroupFooter1.label("Label20", "總　　計：", {1455, 90, 1425, 360}).center();
    // The total is wider than the amounts above it but ends where they do: 8190 + 1800 and 8370 +
    // 1620 both give 9990.
    GroupFooter1.field("Field1", {8190, 90, 1800, 360}).sum(QStringLiteral("實發金額")).right().mask(QStringLiteral("#,##0")).wrap(false).fitWidth(1800);
    addRule(GroupFooter1, 540, 1440, 10080);
}

void rpt薪資轉帳明細::GroupHeader1_Format()
{
    ReportListLayout::GroupHeader1_Format();
    report::Control& month = GroupHeader1["txt薪資月份"];
    // With no month given the field is hidden, so its caption stands alone.
    month.setVisible(!request_.payMonth.isEmpty());
    month.setText(RocDateText(request_.payMonth, RocDateStyle::MonthSpaced));
    // The date goes in as stored and the field's mask sets the slashes, so "1150310" prints as
    // 115/03/10.
    GroupHeader1["txt轉帳日期"].setValue(request_.transferDate);
}

frm薪資轉帳明細::frm薪資轉帳明細(QWidget* parent)
    : ReportWindow(
          [] {
              ReportDescription d;
              d.name = QStringLiteral("frm薪資轉帳明細");
              d.caption = QStringLiteral("薪資轉帳明細");
              DateRow month;
              month.from = QStringLiteral("txt薪資月份");
              month.caption = QStringLiteral("薪資月份:");
              month.kind = DateKind::Month;
              month.check = DateCheck::MonthPlus01;
              month.emptyAllowed = false;
              month.message = QStringLiteral("「薪資月份」輸入錯誤!");
              month.defaults = DateDefault::CurrentMonth;
              // The month row must stay out of the shared request: its dateFrom is left to the
              // transfer date, and request() counts on finding that date there.
              month.requestFrom = nullptr; // request() reads the box
              DateRow transfer;
              transfer.from = QStringLiteral("txt轉帳日期");
              transfer.caption = QStringLiteral("轉帳日期:");
              transfer.message = QStringLiteral("「轉帳日期」輸入錯誤!");
              transfer.defaults = DateDefault::Today;
              d.dates = {month, transfer};
              return d;
          }(),
          parent)
{
}

SalaryTransferRequest frm薪資轉帳明細::request() const
{
    // The month is read straight from its box and trimmed, so stray blanks can't spoil the
    // equality test in the selection; the second value is the transfer date.
    return {TrimBlanks(box(QStringLiteral("txt薪資月份"))->text()), printRequest().dateFrom};
}

std::unique_ptr<report::Layout> frm薪資轉帳明細::makeLayout(int)
{
    // The layout is built from this window's own request type, since the common print request
    // lacks the pay month.
    return std::make_unique<rpt薪資轉帳明細>(request());
}

ORVANE_MENU_WINDOW(frm薪資轉帳明細);

} // namespace mainpanel::reports
