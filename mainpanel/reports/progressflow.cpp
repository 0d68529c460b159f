// The job progress flow report: the window, the selection both of its layouts read and
// layout 2, which prints the time each step was completed.
#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/reports.h"

#include "platform/db/val.h"
#include "platform/report/error.h"
#include "platform/ui/units.h"
#include "shared/core/session/context.h"
#include "shared/core/values/rocdate.h"
#include "shared/core/values/numbers.h"
#include "shared/reports/reportparts.h"

namespace mainpanel::reports {

using namespace orvane;

Selection ProgressFlowSelection(const ProgressRequest& r)
{
    Selection s;
    s.columns = QStringLiteral("*");
    s.from = QStringLiteral(R"("進度流程表")");
    AddRange(s, QStringLiteral(R"("進度流程表"."收件日期")"), PrintDateFrom, PrintDateTo);
    AddPrefix(s, QStringLiteral(R"("進度流程表"."客戶代號")"), r.customer);
    AddPrefix(s, QStringLiteral(R"("進度流程表"."業務代號")"), r.sales);
    AddPrefix(s, QStringLiteral(R"("進度流程表"."廠務代號")"), r.production);
    const QString done = CompletionCondition(CompletionOf(r.completion), QStringLiteral(R"("進度流程表"."完工日期")"));
    if (!done.isEmpty())
        AddCondition(s, done);
    s.order = QStringLiteral(R"("進度流程表"."工單單號")");
    return s;
}

namespace {

// The columns of layout 2: left edge and width in twips.
struct FlowColumn {
    const char* heading;
    int x, width;
    int step; // 0: a value column
};
constexpr FlowColumn kFlowColumns[] = {
    {"工單單號", 180, 1080, 0},  {"客戶名稱", 1260, 1080, 0}, {"印　　件　　名　　稱", 2340, 2970, 0},
    {"工 作 內 容", 5310, 1620, 0}, {"頁  數", 6930, 720, 0},   {"設計", 7650, 720, 1},
    {"分色", 8370, 720, 2},       {"電腦", 9090, 720, 4},     {"拼版", 9810, 720, 5},
    {"打樣", 10530, 720, 6},      {"校正", 11250, 720, 7},    {"晒版", 11970, 720, 8},
    {"外送", 12690, 720, 9},      {"交件日期", 13410, 900, 0}, {"完工日期", 14310, 900, 0},
};
constexpr int kFlowEnd = 15210;

} // namespace

void AddFlowGrid(report::Layout& l)
{
    report::Section& head = l.GroupHeader1;
    head.line("Line1", {180, 1620}, {kFlowEnd, 1620});
    head.line("Line2", {180, 2070}, {kFlowEnd, 2070});
    l.Detail.setHeight(570);
    int i = 0;
    for (const FlowColumn& c : kFlowColumns) {
        ++i;
        head.label(QStringLiteral("lbl欄%1").arg(i), QString::fromUtf8(c.heading), {c.x, 1695, c.width, 330})
            .center()
            .wrap(false)
            .fitWidth(c.width);
        head.line(QStringLiteral("lin頭%1").arg(i), {c.x, 1620}, {c.x, 2070});
        l.Detail.line(QStringLiteral("lin格%1").arg(i), {c.x, 0}, {c.x, 540});
        if (c.step) {
            const QString n = QString::number(c.step);
            l.Detail.field(QStringLiteral("fld流程%1").arg(n), {c.x, 0, c.width, 270}).size(12).center().wrap(false).fitWidth(c.width);
            l.Detail.line(QStringLiteral("lin半%1").arg(n), {c.x, 270}, {c.x + c.width, 270});
            l.Detail.field(QStringLiteral("fld完成%1").arg(n), {c.x, 270, c.width, 270}).size(10).center().wrap(false).fitWidth(c.width);
        }
    }
    head.line(QStringLiteral("lin頭尾"), {kFlowEnd, 1620}, {kFlowEnd, 2070});
    l.Detail.line(QStringLiteral("lin格尾"), {kFlowEnd, 0}, {kFlowEnd, 540});
    l.Detail.field("txt工單單號", "工單單號", {225, 90, 1035, 330}).wrap(false).fitWidth(1035);
    l.Detail.field("txt客戶簡稱", "客戶簡稱", {1305, 90, 1035, 330}).wrap(false).fitWidth(1035);
    l.Detail.field("txt印件名稱", "印件名稱", {2385, 45, 2925, 450}).fitWidth(2925);
    l.Detail.field("txt工作內容", "工作內容", {5355, 90, 1575, 330}).wrap(false).fitWidth(1575);
    l.Detail.field("fld頁數", {6975, 90, 630, 330}).right().wrap(false);
    l.Detail.field("txt交件日期", "交件日期", {13455, 90, 855, 330}).mask(QStringLiteral("###/##/##")).wrap(false).fitWidth(855);
    l.Detail.field("txt完工日期", "完工日期", {14355, 90, 855, 330}).mask(QStringLiteral("###/##/##")).wrap(false).fitWidth(855);
    l.Detail.line("Line3", {180, 540}, {kFlowEnd, 540});
}

void FillFlowGrid(report::Layout& l)
{
    const double pages = db::val(l.text(QStringLiteral("彩色頁數"))).toDouble() + db::val(l.text(QStringLiteral("黑白頁數"))).toDouble()
                       + db::val(l.text(QStringLiteral("套色頁數"))).toDouble();
    l.Detail["fld頁數"].setText(DecimalText(pages));
    for (const FlowColumn& c : kFlowColumns) {
        if (!c.step)
            continue;
        const StepCell cell = StampCell(l, c.step);
        l.Detail[QStringLiteral("fld流程%1").arg(c.step)].setText(cell.mark);
        l.Detail[QStringLiteral("fld完成%1").arg(c.step)].setText(cell.lower);
    }
    // A job whose last step went out prints in blue.
    const QColor colour = l.text(QStringLiteral("完成9")).isEmpty() ? QColor(Qt::black) : ui::vbColor(0xFF0000);
    for (const char* f : {"txt工單單號", "txt客戶簡稱", "txt印件名稱"})
        l.Detail[f].color(colour);
}

rpt進度流程表2::rpt進度流程表2(const ProgressRequest& request)
    : ReportListLayout(QStringLiteral("rpt進度流程表2"), ProgressFlowSelection(request), {2, 9, 300, 500, 200, 500})
{
    setDefaultFont(QStringLiteral("新細明體"), 11);
    GroupHeader1.setHeight(2100);
    addCompany({180, 0, kFlowEnd - 180, 540});
    addTitle(QStringLiteral("進度流程表"), {6480, 540, 2430, 450});
    addPrintDate({180, 1260, 1260, 330}, {1440, 1260, 1170, 330}, QStringLiteral("txt印表日期"));
    GroupHeader1.label("lbl頁次", "頁　　次：", {13230, 1260, 1260, 330}).wrap(false);
    GroupHeader1.field("Field2", {14490, 1260, 720, 330}).pageNumber().wrap(false);
    AddFlowGrid(*this);
}

void rpt進度流程表2::Detail_Format()
{
    FillFlowGrid(*this);
}

namespace {

ReportDescription progressDescription()
{
    ReportDescription d;
    d.name = QStringLiteral("frm進度流程表");
    d.caption = QStringLiteral("進度流程表");
    d.container = QStringLiteral("Picture1");
    // Six digits are padded at the print only: the boxes keep what was typed.
    d.dates.push_back(DayRange(QStringLiteral("txt收件日期_起"), QStringLiteral("txt收件日期_末"), QStringLiteral("收件日期:"),
                               QStringLiteral("「收件日期」輸入錯誤!"), false));
    CodeRow customer;
    customer.list = CodeList::CustomerNames;
    customer.elements = {0};
    customer.defaultsFirstLast = false;
    customer.globalFrom = nullptr; // read by request()
    d.codes.push_back(customer);
    for (int i : {0, 1}) {
        CodeRow staff;
        staff.list = CodeList::Employees;
        staff.box = QStringLiteral("txt員工代號");
        staff.label = QStringLiteral("lbl員工姓名");
        staff.elements = {i};
        staff.caption = i == 0 ? QStringLiteral("業務人員:") : QStringLiteral("廠務人員:");
        staff.defaultsFirstLast = false;
        staff.listRequired = false;
        staff.globalFrom = nullptr;
        d.codes.push_back(staff);
    }
    OptionGroup done;
    done.name = QStringLiteral("Opt完工");
    done.caption = QStringLiteral("完工狀態:");
    done.options = QStringList{QStringLiteral("已完工"), QStringLiteral("未完工"), QStringLiteral("全部")};
    done.use = OptionUse::Value;
    d.options.push_back(done);
    d.options.push_back(LayoutChoice(QStringList{QStringLiteral("表1"), QStringLiteral("表2")}));
    return d;
}

} // namespace

frm進度流程表::frm進度流程表(QWidget* parent) : ReportWindow(progressDescription(), parent) {}

ProgressRequest frm進度流程表::request() const
{
    ProgressRequest r;
    r.customer = TrimBlanks(box(QStringLiteral("txt客戶代號(0)"))->text());
    r.sales = TrimBlanks(box(QStringLiteral("txt員工代號(0)"))->text());
    r.production = TrimBlanks(box(QStringLiteral("txt員工代號(1)"))->text());
    r.completion = optionValue(QStringLiteral("Opt完工"));
    return r;
}

std::unique_ptr<report::Layout> frm進度流程表::makeLayout(int choice)
{
    if (choice == 1)
        return std::make_unique<rpt進度流程表2>(request());
    // Layout 1 ("表1", the steps' states) is made here once it exists.
    throw report::Error(QStringLiteral("rpt進度流程表1 尚未提供"));
}

ORVANE_MENU_WINDOW(frm進度流程表);

} // namespace mainpanel::reports
