// The job progress flow report: the window, the selection both of its layouts read,
// layout 1 (each step required and its state) and layout 2 (the time each step was done).
#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/reports.h"

#include "platform/db/val.h"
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
    // The view is the jobs with their flow and customer joined on those keys: one row a job, so
    // the jobs alone give the count, every condition being on a job's own column.
    s.countFrom = QStringLiteral(R"("製版資料" "進度流程表")");
    AddRange(s, QStringLiteral(R"("進度流程表"."收件日期")"), r.dateFrom, r.dateTo);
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

// A column of the two layouts: left edge and width in twips; step 0 is a value column.
struct FlowColumn {
    const char* heading;
    int x, width;
    int step;
};
constexpr FlowColumn kFlowColumns[] = {
    {"工單單號", 180, 1080, 0},  {"客戶名稱", 1260, 1080, 0}, {"印　　件　　名　　稱", 2340, 2970, 0},
    {"工 作 內 容", 5310, 1620, 0}, {"頁  數", 6930, 720, 0},   {"設計", 7650, 720, 1},
    {"分色", 8370, 720, 2},       {"電腦", 9090, 720, 4},     {"拼版", 9810, 720, 5},
    {"打樣", 10530, 720, 6},      {"校正", 11250, 720, 7},    {"晒版", 11970, 720, 8},
    {"外送", 12690, 720, 9},      {"交件日期", 13410, 900, 0}, {"完工日期", 14310, 900, 0},
};
constexpr int kFlowEnd = 15210;
constexpr FlowColumn kStateColumns[] = {
    {"工單單號", 180, 1170, 0},  {"客戶名稱", 1350, 1080, 0}, {"印　　件　　名　　稱", 2430, 4230, 0},
    {"工 作 內 容", 6660, 1800, 0}, {"頁  數", 8460, 720, 0},   {"設計", 9180, 540, 1},
    {"分色", 9720, 540, 2},       {"電腦", 10260, 540, 4},    {"拼版", 10800, 540, 5},
    {"打樣", 11340, 540, 6},      {"校正", 11880, 540, 7},    {"晒版", 12420, 540, 8},
    {"外送", 12960, 540, 9},      {"交件日期", 13500, 900, 0}, {"完工日期", 14400, 900, 0},
};
constexpr int kStateEnd = 15300;
constexpr int kCellMargin = 45; // between a narrowed text and its cell's rules

// The grid both layouts share: the headings between two rules with a rule at every
// column border, and in the detail the border rules and each step's two halves, named by
// upper(step) and lower(step).
template <size_t N, class Upper, class Lower>
void layFlowGrid(report::Layout& l, const FlowColumn (&columns)[N], int end, Upper upper, Lower lower, double lowerPoints)
{
    l.GroupHeader1.line(QStringLiteral("Line頭上"), {180, 1620}, {end, 1620});
    l.GroupHeader1.line(QStringLiteral("Line頭下"), {180, 2070}, {end, 2070});
    int i = 0;
    for (const FlowColumn& c : columns) {
        ++i;
        l.GroupHeader1.label(QStringLiteral("lbl欄%1").arg(i), QString::fromUtf8(c.heading), {c.x, 1695, c.width, 330})
            .center()
            .wrap(false)
            .fitWidth(c.width);
        l.GroupHeader1.line(QStringLiteral("lin頭%1").arg(i), {c.x, 1620}, {c.x, 2070});
        l.Detail.line(QStringLiteral("lin格%1").arg(i), {c.x, 0}, {c.x, 540});
        if (c.step) {
            // A stamp wider than its cell is narrowed clear of the cell's rules.
            const int inside = c.width - 2 * kCellMargin;
            l.Detail.field(upper(c.step), {c.x, 0, c.width, 270}).size(12).center().wrap(false).fitWidth(inside);
            l.Detail.line(QStringLiteral("lin半%1").arg(c.step), {c.x, 270}, {c.x + c.width, 270});
            l.Detail.field(lower(c.step), {c.x, 270, c.width, 270}).size(lowerPoints).center().wrap(false).fitWidth(inside);
        }
    }
    l.GroupHeader1.line(QStringLiteral("lin頭尾"), {end, 1620}, {end, 2070});
    l.Detail.line(QStringLiteral("lin格尾"), {end, 0}, {end, 540});
    l.Detail.line(QStringLiteral("Line列"), {180, 540}, {end, 540});
}

// The page count of a row: the leading numbers of its three page counts (none is 0).
QString pageCountOf(const report::Layout& row)
{
    const double pages = db::val(row.text(QStringLiteral("彩色頁數"))).toDouble() + db::val(row.text(QStringLiteral("黑白頁數"))).toDouble()
                       + db::val(row.text(QStringLiteral("套色頁數"))).toDouble();
    return DecimalText(pages);
}

// The field names of layout 1's step cells.
QString stateField(int step, bool lower)
{
    static const char* const names[] = {"", "設計", "分色", "電拼", "輸出", "拼版", "打樣", "校正", "晒版", "外送"};
    return QStringLiteral("fld") + QString::fromUtf8(names[step]) + (lower ? QStringLiteral("2") : QString());
}

} // namespace

void AddFlowGrid(report::Layout& l)
{
    l.Detail.setHeight(570);
    layFlowGrid(
        l, kFlowColumns, kFlowEnd, [](int n) { return stateField(n, false); }, [](int n) { return stateField(n, true); }, 10);
    l.Detail.field("txt工單單號", "工單單號", {225, 90, 1035, 330}).wrap(false).fitWidth(1035);
    l.Detail.field("txt客戶簡稱", "客戶簡稱", {1305, 90, 1035, 330}).wrap(false).fitWidth(1035);
    l.Detail.field("txt印件名稱", "印件名稱", {2385, 45, 2925, 450}).fitWidth(2925);
    l.Detail.field("txt工作內容", "工作內容", {5355, 90, 1575, 330}).wrap(false).fitWidth(1575);
    l.Detail.field("fld頁數", {6975, 90, 630, 330}).right().wrap(false);
    // The dates centred in their cells, narrowed clear of the rules.
    l.Detail.field("txt交件日期", "交件日期", {13410, 90, 900, 330}).mask(QStringLiteral("###/##/##")).center().wrap(false).fitWidth(900 - 2 * kCellMargin);
    l.Detail.field("txt完工日期", "完工日期", {14310, 90, 900, 330}).mask(QStringLiteral("###/##/##")).center().wrap(false).fitWidth(900 - 2 * kCellMargin);
}

void FillFlowGrid(report::Layout& l)
{
    l.Detail["fld頁數"].setText(pageCountOf(l));
    for (const FlowColumn& c : kFlowColumns) {
        if (!c.step)
            continue;
        const StepCell cell = StampCell(l, c.step);
        l.Detail[stateField(c.step, false)].setText(cell.mark);
        l.Detail[stateField(c.step, true)].setText(cell.lower);
    }
    // A job whose last step went out prints in blue.
    const QColor colour = l.text(QStringLiteral("完成9")).isEmpty() ? QColor(Qt::black) : ui::vbColor(0xFF0000);
    for (const char* f : {"txt工單單號", "txt客戶簡稱", "txt印件名稱"})
        l.Detail[f].color(colour);
}

rpt進度流程表1::rpt進度流程表1(const ProgressRequest& request)
    : ReportListLayout(QStringLiteral("rpt進度流程表1"), ProgressFlowSelection(request), {2, 9, 300, 500, 200, 500})
{
    setDefaultFont(QStringLiteral("新細明體"), 11);
    GroupHeader1.setHeight(2100);
    addCompany({180, 0, kStateEnd - 180, 540});
    addTitle(QStringLiteral("進度流程表"), {6480, 540, 2430, 450});
    addPrintDate({180, 1260, 1260, 330}, {1440, 1260, 1170, 330}, QStringLiteral("txt印表日期"));
    GroupHeader1.label("lbl頁次", "頁　　次：", {13320, 1260, 1260, 330}).wrap(false);
    GroupHeader1.field("Field2", {14580, 1260, 720, 330}).pageNumber().wrap(false);
    Detail.setHeight(570);
    layFlowGrid(
        *this, kStateColumns, kStateEnd, [](int n) { return stateField(n, false); }, [](int n) { return stateField(n, true); }, 11);
    Detail.field("txt工單單號", "工單單號", {225, 90, 1125, 330}).wrap(false).fitWidth(1125);
    Detail.field("txt客戶簡稱", "客戶簡稱", {1395, 90, 1035, 330}).wrap(false).fitWidth(1035);
    Detail.field("txt印件名稱", "印件名稱", {2475, 45, 4185, 450}).fitWidth(4185);
    Detail.field("txt工作內容", "工作內容", {6705, 90, 1755, 330}).wrap(false).fitWidth(1755);
    Detail.field("fld頁數", {8505, 90, 630, 330}).right().wrap(false);
    Detail.field("txt交件日期", "交件日期", {13545, 90, 855, 330}).mask(QStringLiteral("###/##/##")).wrap(false).fitWidth(855 - kCellMargin);
    Detail.field("txt完工日期", "完工日期", {14445, 90, 855, 330}).mask(QStringLiteral("###/##/##")).wrap(false).fitWidth(855 - kCellMargin);
}

void rpt進度流程表1::Detail_Format()
{
    Detail["fld頁數"].setText(pageCountOf(*this));
    for (const FlowColumn& c : kStateColumns) {
        if (!c.step)
            continue;
        const StepCell cell = StateCell(*this, c.step);
        Detail[stateField(c.step, false)].setText(cell.mark);
        Detail[stateField(c.step, true)].setText(cell.lower);
    }
    // A job whose last step is done or sent out prints in blue.
    const QString out = text(QStringLiteral("完工9"));
    const QColor colour = out == u"Y" || out == u"H" ? ui::vbColor(0xFF0000) : QColor(Qt::black);
    for (const char* f : {"txt工單單號", "txt客戶簡稱", "txt印件名稱"})
        Detail[f].color(colour);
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
    AddJobFilters(d);
    d.options.push_back(LayoutChoice(QStringList{QStringLiteral("表1"), QStringLiteral("表2")}));
    return d;
}

} // namespace

frm進度流程表::frm進度流程表(QWidget* parent) : ReportWindow(progressDescription(), parent) {}

ProgressRequest frm進度流程表::request() const
{
    return JobFilters(*this);
}

std::unique_ptr<report::Layout> frm進度流程表::makeLayout(int choice)
{
    if (choice == 1)
        return std::make_unique<rpt進度流程表2>(request());
    return std::make_unique<rpt進度流程表1>(request());
}

ORVANE_MENU_WINDOW(frm進度流程表);

} // namespace mainpanel::reports
