// The birthday list and the annual leave list of the employees still employed.
#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/accounts.h"

#include "platform/db/db.h"
#include "platform/ui/units.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/lookups/lookupwindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace mainpanel::reports {

using namespace orvane;

namespace {

// Null and empty text both count as still employed. A leaving date that has been entered excludes
// the employee, even if it lies in the future, since it is not compared with today.
const QString kEmployed = QStringLiteral(R"(coalesce("離職日期", '') = '')");

} // namespace

// ---------------------------------------------------------------- birthdays

Selection BirthdaySelection(const orvane::PrintRequest& r)
{
    // Takes the last four characters, which makes the width of the year irrelevant: "0750321" is
    // cut from position 4 and "750321" from position 3, and both give "0321".
    const QString monthDay = QStringLiteral(R"(substr("出生日期", length("出生日期") - 3, 4))");
    Selection s;
    s.columns = QStringLiteral("*, ") + monthDay + QStringLiteral(R"( as "出生月日")");
    s.from = db::q(QStringLiteral("員工資料"));
    // Shorter texts have no full month and day, and the start position above would fall below 1. A
    // null birth date fails this test too.
    AddCondition(s, QStringLiteral(R"(length("出生日期") >= 4)"));
    // The expression is repeated because standard SQL does not let a where clause use the alias
    // 出生月日; the order by below can. Both bounds are inclusive and bound in the order of the
    // question marks.
    AddCondition(s, monthDay + QStringLiteral(" >= ? and ") + monthDay + QStringLiteral(" <= ?"),
                 {TrimBlanks(r.dateFrom), TrimBlanks(r.dateTo)});
    AddCondition(s, kEmployed);
    s.order = QStringLiteral(R"("出生月日", "出生日期", "員工代號")");
    return s;
}

// Builds the heading and footer that the birthday and leave lists share. It runs before the
// derived constructors, which add their columns and set the footer's final height.
StaffListLayout::StaffListLayout(const QString& name, Selection s, const QString& title, const QRect& titleBox,
                                 const orvane::PrintRequest& request)
    : ReportListLayout(name, std::move(s), {1, 1, 400, 300, 400, 1000}, request)
{
    setDefaultFont(QStringLiteral("新細明體"), 14);
    GroupHeader1.setHeight(2280);
    GroupHeader1.setWrap(false);
    addCompany({90, 0, 10620, 540});
    addTitle(title, titleBox).border(1);
    addPrintDate({90, 1425, 1260, 360}, {1350, 1425, 1170, 360}, QStringLiteral("txt印表日期"));
    addPageNumber({8640, 1425, 1260, 360}, {9900, 1425, 810, 360}, QStringLiteral("txt頁次"), QStringLiteral("頁　　次："));
    // These controls must exist before they are resized, so the loop follows the calls that add
    // the print date and page number. It brings them down from the default size of 14.
    for (const char* n : {"lbl列表日期", "txt印表日期", "lbl頁次", "txt頁次"})
        GroupHeader1[n].size(12);
    addRule(GroupHeader1, 1815, 90, 10710);
    Detail.setHeight(465);
    GroupFooter1.setWrap(false);
    GroupFooter1.label("Label7", "合　　計：", {90, 90, 1260, 360}).size(12);
    GroupFooter1.field("txt筆數", {1350, 90, 810, 360}).count().size(12).center();
    addRule(GroupFooter1, 540, 90, 10710);
}

rpt壽星明細表::rpt壽星明細表(const orvane::PrintRequest& request)
    : StaffListLayout(QStringLiteral("rpt壽星明細表"), BirthdaySelection(request), QStringLiteral("壽星明細表"),
                      {4320, 540, 2430, 540}, request)
{
    addColumns({{QStringLiteral("出生日期"), 90, 1620, QStringLiteral("txt出生日期"), QStringLiteral("出生日期"), QStringLiteral("###/##/##")},
                {QStringLiteral("員工代號"), 1890, 1800, QStringLiteral("txt員工代號"), QStringLiteral("員工代號")},
                {QStringLiteral("員工姓名"), 3870, 2070, QStringLiteral("txt員工姓名"), QStringLiteral("員工姓名")},
                {QStringLiteral("到職日期"), 6120, 1620, QStringLiteral("txt到職日期"), QStringLiteral("到職日期"), QStringLiteral("###/##/##")},
                {QStringLiteral("聯   絡   電   話"), 7920, 2790, QStringLiteral("txt聯絡電話"), QStringLiteral("聯絡電話")}},
               1905, 2265, 60, 360, 450, 90, 10710);
    // The heading labels are numbered from 1 in column order, so the upper limit has to follow the
    // number of columns added above.
    for (int i = 1; i <= 5; ++i)
        GroupHeader1[QStringLiteral("lbl欄%1").arg(i)].center();
    Detail["txt出生日期"].center();
    Detail["txt到職日期"].center();
    GroupFooter1.setHeight(570);
    GroupFooter1.label("Label8", "人", {2160, 90, 360, 360}).size(12);
}

frm壽星明細表::frm壽星明細表(QWidget* parent)
    : ReportWindow(
          [] {
              ReportDescription d;
              d.name = QStringLiteral("frm壽星明細表");
              d.caption = QStringLiteral("壽星明細表");
              DateRow days;
              days.from = QStringLiteral("txt出生月日_起");
              days.to = QStringLiteral("txt出生月日_末");
              days.caption = QStringLiteral("出生月日:");
              days.kind = DateKind::MonthDay;
              days.check = DateCheck::MonthDay;
              // BirthdaySelection compares with both bounds without testing for empty ones, and an
              // empty upper bound would match no row at all.
              days.emptyAllowed = false;
              days.message = QStringLiteral("「出生月日」日期輸入錯誤!");
              days.defaults = DateDefault::MonthDays;
              days.openUpper = QString(); // both bounds are always given
              d.dates.push_back(days);
              return d;
          }(),
          parent)
{
}

std::unique_ptr<report::Layout> frm壽星明細表::makeLayout(int)
{
    return std::make_unique<rpt壽星明細表>(printRequest());
}

ORVANE_MENU_WINDOW(frm壽星明細表);

// ---------------------------------------------------------------- annual leave

Selection LeaveSelection(const LeaveRequest& r)
{
    Selection s;
    // The remaining days are computed in the query: 7 entitled and 2.5 taken give 4.5. The detail
    // row and the total both read this alias.
    s.columns = QStringLiteral(R"(*, Val("特休天數") - Val("已休天數") as "未休天數")");
    s.from = db::q(QStringLiteral("員工資料"));
    // A fragment matches literally: "%" and "_" are no wildcards.
    const QString pattern = QStringLiteral("%") + db::likeLiteral(TrimBlanks(r.text)) + QStringLiteral("%");
    // One pattern is bound twice, for code and name. The escape character must be the one
    // db::likeLiteral puts in. The outer brackets keep the "or" together when further conditions
    // are joined with "and". Empty text gives "%%", which matches any code or name that is not
    // null.
    AddCondition(s, QStringLiteral(R"(("員工代號" like ? escape '\' or "員工姓名" like ? escape '\'))"), {pattern, pattern});
    AddCondition(s, kEmployed);
    AddCondition(s, QStringLiteral(R"(Val("特休天數") <> 0)"));
    // The status is the option's position in the window; any value but 0 and 1 adds no filter. The
    // two filters overlap: 7 days entitled with 3 taken appears under both, 7 with 7 taken only
    // under 0.
    if (r.status == 0)
        AddCondition(s, QStringLiteral(R"(Val("已休天數") > 0)"));
    else if (r.status == 1)
        AddCondition(s, QStringLiteral(R"(Val("特休天數") - Val("已休天數") > 0)"));
    s.order = db::q(QStringLiteral("員工代號"));
    return s;
}

rpt特休明細表::rpt特休明細表(const LeaveRequest& request)
    : StaffListLayout(QStringLiteral("rpt特休明細表"), LeaveSelection(request), QStringLiteral("特休明細表"), {4140, 540, 2520, 540})
{
    // The three day columns have no source column here, because Detail_Format writes them with its
    // own number format and blanks.
    addColumns({{QStringLiteral("員工代號"), 90, 1350, QStringLiteral("txt員工代號"), QStringLiteral("員工代號")},
                {QStringLiteral("員  工  姓  名"), 1620, 2250, QStringLiteral("txt員工姓名"), QStringLiteral("員工姓名")},
                {QStringLiteral("到職日期"), 4050, 1260, QStringLiteral("txt到職日期"), QStringLiteral("到職日期"), QStringLiteral("###/##/##")},
                {QStringLiteral("特休天數"), 5490, 1620, QStringLiteral("txt特休天數")},
                {QStringLiteral("已休天數"), 7290, 1620, QStringLiteral("txt已休天數")},
                {QStringLiteral("未休天數"), 9090, 1620, QStringLiteral("txt未休天數")}},
               1905, 2265, 60, 360, 450, 90, 10710);
    for (int i = 1; i <= 6; ++i)
        GroupHeader1[QStringLiteral("lbl欄%1").arg(i)].center();
    Detail["txt到職日期"].center();
    for (const char* n : {"txt特休天數", "txt已休天數", "txt未休天數"})
        Detail[n].right();
    GroupFooter1.setHeight(600);
    GroupFooter1.label("Label8", "件", {2160, 90, 360, 360}).size(12);
    // The field numbers do not follow the columns. Field3 stands under 特休天數, Field1 under 已休天數 and
    // Field2 under 未休天數, each with the x and width of its column.
    GroupFooter1.field("Field3", {5490, 90, 1620, 360}).size(16).bold().right();
    GroupFooter1.field("Field1", {7290, 90, 1620, 360}).size(16).bold().right();
    GroupFooter1.field("Field2", {9090, 90, 1620, 360}).size(16).bold().right();
}

void rpt特休明細表::ActiveReport_ReportStart()
{
    ReportListLayout::ActiveReport_ReportStart();
    // Cleared at the start of each run, or a second run of the same layout would add to the totals
    // of the first.
    entitled_ = taken_ = left_ = 0;
}

void rpt特休明細表::Detail_Format()
{
    const double entitled = ValueOfText(text(QStringLiteral("特休天數")));
    const double taken = ValueOfText(text(QStringLiteral("已休天數")));
    const double left = value(QStringLiteral("未休天數")).toDouble();
    // Zero entitled or taken days print as blank, while zero remaining days print as a number. The
    // sums below use the numbers, not the printed text. More days taken than entitled give a
    // negative remainder, which lowers the total: 7 less 8 adds -1.
    Detail["txt特休天數"].setText(entitled == 0 ? QString() : DecimalText(entitled));
    Detail["txt已休天數"].setText(taken == 0 ? QString() : DecimalText(taken));
    Detail["txt未休天數"].setText(DecimalText(left));
    entitled_ += entitled;
    taken_ += taken;
    left_ += left;
}

void rpt特休明細表::GroupFooter1_Format()
{
    GroupFooter1["Field3"].setText(DecimalText(entitled_));
    GroupFooter1["Field1"].setText(DecimalText(taken_));
    GroupFooter1["Field2"].setText(DecimalText(left_));
}

frm特休明細表::frm特休明細表(QWidget* parent)
    : ReportWindow(
          [] {
              ReportDescription d;
              d.name = QStringLiteral("frm特休明細表");
              d.caption = QStringLiteral("特休明細表");
              TextBox staff;
              staff.name = QStringLiteral("txt員工");
              staff.caption = QStringLiteral("員　　工:");
              staff.maxLength = 20;
              d.texts.push_back(staff);
              OptionGroup status;
              status.name = QStringLiteral("sopt特休");
              status.caption = QStringLiteral("特休狀況:");
              // The order defines the status numbers that LeaveSelection tests, so 未休, at position
              // 1, is what the window starts with.
              status.options = {QStringLiteral("已休"), QStringLiteral("未休"), QStringLiteral("全部")};
              status.initial = 1;
              d.options.push_back(status);
              return d;
          }(),
          parent)
{
    // The box is built by the base class from the description, so it can be fetched only here in
    // the body. The button shares its parent, which owns it and gives both the same coordinates.
    QLineEdit* text = box(QStringLiteral("txt員工"));
    scmd員工 = new QPushButton(text->parentWidget());
    scmd員工->setObjectName(QStringLiteral("scmd員工"));
    scmd員工->setToolTip(QStringLiteral("人事視窗"));
    scmd員工->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    scmd員工->setGeometry(text->geometry().right() + ui::tw(60), text->y(), text->height(), text->height());
    QObject::connect(scmd員工, &QPushButton::clicked, this, [this, text] {
        // The chosen employee's name goes into the box; no choice leaves it as it was.
        const LookupRow row = OpenLookup<frm員工輔助視窗>(TrimBlanks(text->text()), this).value_or(LookupRow{});
        // A cancelled lookup arrives as an empty row, so this test must come before row[1] is
        // read.
        if (!RowFound(row))
            return;
        text->setText(TrimBlanks(row[1]));
        text->setFocus();
    });
}

LeaveRequest frm特休明細表::request() const
{
    return {printRequest().text, chosen(QStringLiteral("sopt特休"))};
}

std::unique_ptr<report::Layout> frm特休明細表::makeLayout(int)
{
    return std::make_unique<rpt特休明細表>(request());
}

ORVANE_MENU_WINDOW(frm特休明細表);

} // namespace mainpanel::reports
