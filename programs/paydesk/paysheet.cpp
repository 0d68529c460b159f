/*
 * Turns what the pay window holds into SQL, combo box entries and printed pay sheets. A print runs
 * from PrintPaySheets through PaySheetRequestOf to PaySheetCondition, whose one condition both
 * counts the rows and later feeds the layout. The layout places its controls in the constructor,
 * reads its rows in ActiveReport_Initialize and settles the custom items in Detail_Format. An
 * employee entry carries its code in the first ten characters; EmployeeEntry, BuildQuerySql and
 * PaySheetCondition all rely on that and have to change together. What the user typed reaches the
 * SQL as bound values.
 */
#include "paysheet.h"

#include "platform/report/preview.h"
#include "platform/ui/fonts.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/records/finders.h"
#include "shared/core/session/context.h"
#include "shared/core/values/rocdate.h"
#include "shared/core/records/listquery.h"
#include "shared/core/records/printrange.h"
#include "shared/recordform/recorddescription.h"

#include <optional>

namespace paydesk {

using orvane::TrimBlanks;

// ---------------------------------------------------------------- query

PayQuery BuildQuerySql(const PayQueryInput& in)
{
    // The inner join leaves out a pay record whose employee row no longer exists; coalesce keeps
    // an employee without a name in the list, where the concatenation with a null name would
    // otherwise give null.
    const QString selectFrom = QStringLiteral(
        R"(select p."薪資單號", p."薪資月份", p."員工代號" || '  ' || coalesce(e."員工姓名", '') as "員工", )"
        R"(e."轉帳帳號", p."實發金額", p."薪資單號" as "H薪資單號" )"
        R"(from "發薪資料" p inner join "員工資料" e on e."員工代號" = p."員工代號")");
    PayQuery q;
    // One width per selected column, in the order of selectFrom: a column added there needs its
    // width at the same position here.
    q.widths = {0, 1500, 3000, 2900, 2500, 0};
    if (in.option == 1) {
        // A chosen entry stands code first, so its first ten characters are the code.
        const QString x = TrimBlanks(in.employee.left(10));
        // Both conditions take the same beginning. The entry "A001", eight blanks and a name is
        // cut to "A001" and lists that code, but also a code such as A0012 and a name that starts
        // with A001.
        const orvane::ListQuery l = orvane::ListWhere(x, orvane::ListWhere::AsTyped, orvane::ListWhere::NullAsEmpty)
                                        .like(R"(p."員工代號")", orvane::ListWhere::BeginsWith)
                                        .orLike(R"(e."員工姓名")", orvane::ListWhere::BeginsWith)
                                        .query(selectFrom, QStringLiteral(R"(p."薪資單號" desc)"));
        q.sql = l.sql;
        q.params = l.params;
        return q;
    }
    // The month column bare, so the range is read through its index.
    q.sql = selectFrom + QStringLiteral(R"( where p."薪資月份" between ? and ? order by p."薪資月份" desc, p."員工代號")");
    // Bound in the order of the two question marks. The same month twice lists that one month; a
    // first month later than the second lists nothing, as between does not swap its ends.
    q.params = {TrimBlanks(in.monthFrom), TrimBlanks(in.monthTo)};
    return q;
}

// ---------------------------------------------------------------- employee list

QString EmployeeEntry(const QString& code, const QString& name)
{
    // Pads but does not cut: "A001" gets eight blanks and the name starts at the 13th character. A
    // code of up to ten characters is therefore got back whole by taking the first ten and
    // trimming them.
    return TrimBlanks(code).leftJustified(12, u' ') + name;
}

// The range proposed for printing comes from the ends of the sorted rows, so firstCode and
// lastCode depend on the query's order by. An exception from the query passes to the caller.
EmployeeList ReadEmployeeList(const db::Connection& conn)
{
    const db::Rows rows = conn.query(QStringLiteral(R"(select "員工代號", "員工姓名" from "員工資料" order by "員工代號")"));
    EmployeeList list;
    list.entries.reserve(rows.size() + 1);
    list.entries << QString();
    for (const db::Row& r : rows)
        list.entries << EmployeeEntry(r.text(0), r.text(1));
    // With no employees there is no first or last row to read; both codes stay empty and the list
    // holds just the blank entry.
    if (!rows.empty()) {
        list.firstCode = TrimBlanks(rows.first().text(0));
        list.lastCode = TrimBlanks(rows[rows.size() - 1].text(0));
    }
    return list;
}

// ---------------------------------------------------------------- print request

PaySheetRequest PaySheetRequestOf(const PaySheetPanel& panel)
{
    PaySheetRequest r;
    r.month = TrimBlanks(panel.month);
    switch (panel.option) {
    case PrintSingle:
        // The whole entry goes into the request, name included; PaySheetCondition takes the code
        // out of it later.
        r.codes = orvane::PrintRequest::single(TrimBlanks(panel.entry));
        break;
    case PrintRangeOption:
        r.codes = orvane::PrintRequest::codes(TrimBlanks(panel.rangeFrom), TrimBlanks(panel.rangeTo));
        break;
    // Covers PrintAll and also an option value outside the enumeration, which then prints every
    // employee of the month.
    default:
        r.codes = orvane::PrintRequest::all();
        break;
    }
    return r;
}

// Needs a non-empty `where`, which PaySheetCondition provides as it starts with the month. Table
// and column names are quoted because the statement is put together as text; the values stay in
// `params`.
QString PaySheetSelection::rowsSql() const
{
    QString sql = QStringLiteral(R"(select * from "員工薪資表" where )") + where;
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order;
    return sql;
}

// Each piece added to `where` has its values added to `params` in the same step, month first,
// because the question marks are filled by position. Changing the order of one without the other
// would compare the month with a code.
PaySheetSelection PaySheetCondition(const PaySheetRequest& request)
{
    PaySheetSelection s;
    s.where = QStringLiteral(R"("員工薪資表"."薪資月份" = ?)");
    s.params = {request.month};
    if (request.codes.isSingle()) {
        // The entry pads its code with blanks: the code is its first ten characters, and
        // trailing blanks do not count.
        s.where += QStringLiteral(R"( and "員工薪資表"."員工代號" = ?)");
        // For the entry "A001", eight blanks and a name, left(10) gives "A001" with six blanks and
        // trimmed() leaves "A001". The comparison is by equality, so A0012 is not printed with it.
        s.params.push_back(request.codes.codeFrom.left(10).trimmed());
        return s;
    }
    // Within the one month this sorts by code, which keeps the rows of an employee together for
    // the layout's group on 員工代號.
    s.order = QStringLiteral(R"("員工薪資表"."薪資月份", "員工薪資表"."員工代號")");
    if (request.codes.isAll())
        return s;
    // The range supplies its own condition and values; they go behind the month, matching the
    // place of its question marks in `where`.
    const orvane::KeyCondition range = orvane::PrintKeyCondition(QStringLiteral("員工代號"), request.codes);
    s.where += QStringLiteral(" and ") + range.where;
    s.params.insert(s.params.end(), range.params.begin(), range.params.end());
    return s;
}

// Counts with the layout's own condition, so zero here means the layout would find no rows either,
// unless the data changes in between.
int CountPaySheets(const db::Connection& conn, const PaySheetRequest& request)
{
    const PaySheetSelection s = PaySheetCondition(request);
    return conn.scalar(QStringLiteral(R"(select count(*) from "員工薪資表" where )") + s.where, s.params).toInt();
}

// Runs in stages: check the month, count and lay out under the wait cursor, report a failure or an
// empty result, then output the document. Each early return sets its outcome first, and `request`
// is filled as soon as the month is accepted, so the caller has it even when nothing was printed.
PaySheetPrint PrintPaySheets(const PaySheetPanel& panel, const CustomItemCaptions& captions, QWidget* parent,
                             const DocumentOutput& output)
{
    PaySheetPrint result;
    if (orvane::CheckPayMonth(panel.month) != 0) {
        ui::msgBox(QStringLiteral("「薪資月份」日期輸入錯誤!"), ui::Exclamation, QStringLiteral("錯誤"));
        result.outcome = PaySheetOutcome::MonthRefused;
        return result;
    }
    result.request = PaySheetRequestOf(panel);
    // Errors are kept here and shown further down, after the block with the wait cursor has ended,
    // so the message box does not appear under a busy cursor.
    std::optional<QString> failure;
    QString failureDetail;
    bool nothing = false;
    report::Document doc;
    {
        ui::WaitCursor wait;
        try {
            {
                // This connection lives only for the count and the company card; its block ends
                // before the layout is made, which opens a connection of its own.
                db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
                nothing = CountPaySheets(conn, result.request) == 0;
                // The company card is read only when there is something to print, so a month
                // without rows ends in the message about missing data and not in an error from the
                // card.
                if (!nothing) {
                    result.companyName = orvane::RequireCompanyCard(conn).name;
                }
            }
            if (!nothing) {
                // Made for this request only, so that its set-up reads this request.
                rpt員工薪資表 layout(result.request, captions);
                doc = layout.run();
                if (panel.kind == u"預覽列印")
                    report::passToLayoutHook(layout);
            }
        } catch (const std::exception& e) {
            failure = orvane::describeError(e);
            failureDetail = orvane::errorDetail(e);
        }
    }
    if (failure) {
        ui::msgBox(*failure, ui::Critical, QStringLiteral("印表錯誤"), failureDetail);
        result.outcome = PaySheetOutcome::Failed;
        return result;
    }
    if (nothing) {
        ui::msgBox(QStringLiteral("查無任何資料!"), ui::Exclamation, QStringLiteral("訊息"));
        result.outcome = PaySheetOutcome::NoRows;
        return result;
    }
    bool printed = false;
    // A given `output` takes over entirely: `kind` and `parent` are then not used here, and its
    // return value alone decides between Printed and NotPrinted.
    if (output) {
        printed = output(doc);
    } else {
        try {
            printed = panel.kind == u"預覽列印" ? report::preview(doc, parent) : report::printWithDialog(doc, parent);
        } catch (const std::exception& e) {
            ui::msgBox(orvane::describeError(e), ui::Critical, QStringLiteral("印表錯誤"), orvane::errorDetail(e));
            result.outcome = PaySheetOutcome::Failed;
            return result;
        }
    }
    result.outcome = printed ? PaySheetOutcome::Printed : PaySheetOutcome::NotPrinted;
    return result;
}

// ---------------------------------------------------------------- layout

namespace {

// One line of the detail's halves: the caption, the amount column and, where the line has
// one, the quantity column with its unit (a column of its own for the lateness unit).
struct SheetLine {
    // Distance in twips from the top of the detail section.
    int top;
    const char* caption;
    // Names the column and, with "lbl" or "txt" in front, the controls too, so it must be unique
    // over both halves.
    const char* amount;
    // Null for a line that has just an amount; addLine then stops before the brackets.
    const char* quantity = nullptr;
    // Printed as it stands, or taken as a column name when unitIsColumn is set.
    const char* unit = nullptr;
    bool unitIsColumn = false;
};

// Lines follow at steps of 450 twips. The tops 5400 and 5850 are left free here and in kDeductions
// for the custom items, which the constructor places there; the total comes below them at 6300.
const SheetLine kAdditions[] = {
    {450, "職務加給：", "職務加給"},
    {900, "全勤獎金：", "全勤獎金"},
    {1350, "考績獎金：", "考績獎金"},
    {1800, "伙食津貼：", "伙食津貼2", "伙食津貼1", "天"},
    {2250, "加班費１：", "加班費1元", "加班費1時", "時"},
    {2700, "加班費２：", "加班費2元", "加班費2時", "時"},
    {3150, "加班費３：", "加班費3元", "加班費3時", "時"},
    {3600, "加班伙食：", "加班伙食2", "加班伙食1", "天"},
    {4050, "津　貼１：", "津貼1"},
    {4500, "津　貼２：", "津貼2"},
    {4950, "其他加項：", "其他加項"},
    {6300, "加項合計：", "加項合計"},
};

const SheetLine kDeductions[] = {
    {450, "遲到扣款：", "遲到扣款2", "遲到扣款1", "遲到扣款3", true},
    {900, "所  得  稅：", "所得稅"},
    {1350, "勞  保  費：", "勞保費"},
    {1800, "健  保  費：", "健保費"},
    {2250, "福  利  金：", "福利金"},
    {2700, "停  車  費：", "停車費"},
    {3150, "借　　支：", "借支"},
    {3600, "事　　假：", "事假2", "事假1", "天"},
    {4050, "病　　假：", "病假2", "病假1", "天"},
    {4500, "曠　　職：", "曠職2", "曠職1", "天"},
    {4950, "其他減項：", "其他減項"},
    {6300, "減項合計：", "減項合計"},
};

constexpr int kLineHeight = 360;
const QString kAmountMask = QStringLiteral("#,##0");
const QString kQuantityMask = QStringLiteral("#,##0.00");

// The x positions of one half of the detail. A quantity box holds five digits with their
// decimals ("99,999.00"), so its unit and ")" stand 360 twips further right than drawn.
struct Half {
    int label, amount, open, quantity, unit, close;
};
// The boxes follow one another: label 630 + 1260 = 1890 for the amount, "(" 3690 + 180 = 3870 for
// the quantity, 3870 + 1080 = 4950 for the unit, 4950 + 270 = 5220 for ")". kRight is the same row
// moved right by 5580, so a change of one half belongs in the other as well.
constexpr Half kLeft{630, 1890, 3690, 3870, 4950, 5220};
constexpr Half kRight{6210, 7470, 9270, 9450, 10530, 10800};
constexpr int kQuantityWidth = 1080;

// Places the controls of one line. The line of 伙食津貼2 with an amount of 1200 and a quantity of 20
// prints 1,200 and then (20.00天), with the quantity read from 伙食津貼1.
void addLine(report::Section& d, const Half& h, const SheetLine& l)
{
    const QString amount = QString::fromUtf8(l.amount);
    // Captions padded with blanks ("所  得  稅：") take the width of a four-character one with
    // blanks of a quarter em, as the face they were padded for draws them.
    d.label(QStringLiteral("lbl") + amount, ui::quarterEmBlanks(QString::fromUtf8(l.caption)), {h.label, l.top, 1260, kLineHeight});
    d.field(QStringLiteral("txt") + amount, {h.amount, l.top, 1710, kLineHeight}).bind(amount).right().mask(kAmountMask);
    if (!l.quantity)
        return;
    const QString quantity = QString::fromUtf8(l.quantity);
    d.label(QStringLiteral("lbl%1左").arg(quantity), "(", {h.open, l.top, 180, kLineHeight}).center();
    d.field(QStringLiteral("txt") + quantity, {h.quantity, l.top, kQuantityWidth, kLineHeight}).bind(quantity).right().mask(kQuantityMask);
    const QString unit = QString::fromUtf8(l.unit);
    if (l.unitIsColumn)
        d.field(QStringLiteral("txt") + unit, {h.unit, l.top, 270, kLineHeight}).bind(unit).center();
    else
        d.label(QStringLiteral("lbl%1單位").arg(quantity), unit, {h.unit, l.top, 270, kLineHeight}).center();
    d.label(QStringLiteral("lbl%1右").arg(quantity), ")", {h.close, l.top, 180, kLineHeight}).center();
}

// The four custom items: the caption field (unbound), the amount field and the caption of
// the window that names it.
struct CustomLine {
    const char* caption;
    const char* amount;
    // Points to a member of CustomItemCaptions, so Detail_Format can read the right name from
    // captions_ in a loop.
    QString CustomItemCaptions::*name;
};
// The order counts: the constructor puts the first two into the left half and the last two into
// the right. Detail_Format finds the controls again by these same names.
const CustomLine kCustomLines[] = {{"txt加項1", "txt加項1元", &CustomItemCaptions::加項1},
                                   {"txt加項2", "txt加項2元", &CustomItemCaptions::加項2},
                                   {"txt減項1", "txt減項1元", &CustomItemCaptions::減項1},
                                   {"txt減項2", "txt減項2元", &CustomItemCaptions::減項2}};

} // namespace

// The base class is constructed first, so GroupHeader1 already exists when the reference txt印表日期
// is bound to the field made in it.
rpt員工薪資表::rpt員工薪資表(PaySheetRequest request, CustomItemCaptions captions)
    : Layout(QStringLiteral("rpt員工薪資表"))
    , txt印表日期(GroupHeader1.field("txt印表日期", {1620, 630, 1350, kLineHeight}).hide())
    , request_(std::move(request))
    , captions_(std::move(captions))
{
    setDefaultFont(QStringLiteral("新細明體"), 12);
    setTitle(QStringLiteral("員工薪資表"));
    page().paperSize = report::paper::Letter;
    page().orientation = report::Orientation::Portrait;
    page().setMargins(200, 500, 100, 300);

    // One employee's record a page: a group per code, a new page after it.
    PageHeader.setHeight(0);
    PageFooter.setHeight(0);
    // A change of 員工代號 starts a new group, which relies on rows sorted by code. The footer has no
    // height and is there for the page break it carries.
    group(1).key(QStringLiteral("員工代號"));
    GroupFooter1.setHeight(0);
    GroupFooter1.setNewPage(report::NewPage::After);

    report::Section& h = GroupHeader1;
    h.setHeight(1755);
    h.setWrap(false);
    h.field("txt公司名稱", "公司名稱", {180, 0, 10710, 540}).font(QStringLiteral("標楷體"), 20).center();
    h.label("lbl員工薪資表", "員工薪資表", {4320, 540, 2430, 540}).font(QStringLiteral("標楷體"), 18).center();
    h.label("lbl印表日期", "印表日期：", {360, 630, 1260, kLineHeight}).hide();
    h.label("lbl員工代號", "員工代號：", {180, 1350, 1260, kLineHeight});
    h.field("txt員工代號", "員工代號", {1440, 1350, 1260, kLineHeight});
    h.label("lbl左括號", "[", {2700, 1350, 180, kLineHeight}).center();
    h.field("txt員工姓名", "員工姓名", {2880, 1350, 1260, kLineHeight}).center();
    h.label("lbl右括號", "]", {4140, 1350, 180, kLineHeight}).center();
    h.label("lbl發薪月份", "發薪月份：", {5130, 1350, 1260, kLineHeight});
    h.field("txt薪資月份", "薪資月份", {6390, 1350, 1260, kLineHeight}).mask(QStringLiteral("###/##"));
    h.label("lbl本薪", "本　　薪：", {7920, 1350, 1260, kLineHeight});
    h.field("txt本薪", "本薪", {9180, 1350, 1620, kLineHeight}).right().mask(kAmountMask);

    report::Section& d = Detail;
    // Must reach below the lowest item, the rule at 7290.
    d.setHeight(7335);
    d.setWrap(false);
    d.line("lin上", {180, 0}, {10890, 0});
    d.label("lbl加項", "加  項：", {180, 90, 1260, kLineHeight});
    d.label("lbl減項", "減  項：", {5760, 90, 1260, kLineHeight});
    for (const SheetLine& l : kAdditions)
        addLine(d, kLeft, l);
    for (const SheetLine& l : kDeductions)
        addLine(d, kRight, l);
    // i = 0 and 1 go left at 5400 and 5850, i = 2 and 3 go right at the same heights.
    for (int i = 0; i < 4; ++i) {
        const CustomLine& c = kCustomLines[i];
        const Half& half = i < 2 ? kLeft : kRight;
        const int top = i % 2 == 0 ? 5400 : 5850;
        // Drops the "txt" in front: "txt加項1元" binds to the column 加項1元.
        const QString column = QString::fromUtf8(c.amount).mid(3);
        // A name of ten bytes and its ":" need 60 twips more than the other captions.
        d.field(c.caption, {half.label, top, 1320, kLineHeight});
        d.field(c.amount, {half.amount, top, 1710, kLineHeight}).bind(column).right().mask(kAmountMask);
    }
    d.line("lin合計下", {180, 6750}, {10890, 6750});
    d.label("lbl備註", "備　　註：", {kLeft.label, 6840, 1260, kLineHeight});
    // A remark of its full hundred bytes prints smaller, on two lines of the same box.
    d.field("txt備註", "備註", {1890, 6840, 4140, kLineHeight}).shrinkToFit(6);
    // At 14 pt the caption needs 1400 twips and a net pay of ten digits 1820.
    d.label("lbl實領金額", "實領金額：", {kRight.label, 6840, 1400, 420}).size(14);
    d.label("lblNT", "NT$", {7620, 6840, 720, 420}).size(14);
    d.field("txt實發金額", "實發金額", {8460, 6840, 1820, 420}).right().mask(kAmountMask).size(14);
    d.line("lin實發金額下", {6210, 7290}, {10890, 7290});
}

// Uses the request stored by the constructor, so the rows are those that CountPaySheets counted by
// the same condition.
void rpt員工薪資表::ActiveReport_Initialize()
{
    const PaySheetSelection s = PaySheetCondition(request_);
    const db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
    setRecords(report::Table::fromRows(conn.query(s.rowsSql(), s.params)));
}

// Fills the date field, which sits in the group header and is hidden together with its label, so
// the date does not show on the sheet.
void rpt員工薪資表::PageHeader_Format()
{
    txt印表日期.setText(orvane::TodayRocSlashed());
}

// Sets visibility both ways for the caption and the amount, so the result does not depend on an
// earlier call. The name 獎金 prints as "獎金:", while a name of blanks alone counts as none. The
// amount stays bound to the record; only its visibility changes here.
void rpt員工薪資表::Detail_Format()
{
    // The sheet names the custom items as the window does now, not as the record stored
    // them; an item without a name prints nothing, whatever amount the record holds.
    for (const CustomLine& c : kCustomLines) {
        const QString name = TrimBlanks(captions_.*c.name);
        report::Control& caption = Detail[c.caption];
        report::Control& amount = Detail[c.amount];
        caption.setVisible(!name.isEmpty());
        amount.setVisible(!name.isEmpty());
        caption.setText(name.isEmpty() ? QString() : name + u':');
    }
}

} // namespace paydesk
