// The invoice lists: the valid invoices by customer and every invoice by number, over a
// range of entry dates ("YYY-MM-DD", compared as typed), with the sums at the end.
#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/invoicereports.h"

#include "shared/core/exchange.h"

namespace mainpanel::reports {

using namespace orvane;

Selection InvoiceListSelection(const orvane::PrintRequest& r, InvoiceListOrder order)
{
    Selection s;
    s.columns = QStringLiteral(R"(i."發票號碼", i."建檔日期", c."客戶簡稱", i."合計", i."稅額", i."總計", i."課稅別", i."作廢", i."發票月份")");
    // An invoice whose customer is not in the master is left out.
    s.from = QStringLiteral(R"("Invoprint" i join "客戶資料" c on c."客戶代號" = i."客戶代號")");
    if (order == InvoiceListOrder::ByCustomer) {
        AddCondition(s, QStringLiteral(R"(i."作廢" = 'N')"));
        AddRange(s, QStringLiteral(R"(i."建檔日期")"), r.dateFrom, r.dateTo);
        AddRange(s, QStringLiteral(R"(i."客戶代號")"), r.codeFrom, r.codeTo);
        s.order = QStringLiteral(R"(i."客戶代號", i."發票號碼")");
    } else {
        AddRange(s, QStringLiteral(R"(i."發票號碼")"), r.codeFrom, r.codeTo);
        AddRange(s, QStringLiteral(R"(i."建檔日期")"), r.dateFrom, r.dateTo);
        s.order = QStringLiteral(R"(i."發票月份" nulls first, i."發票號碼")");
    }
    return s;
}

namespace {

constexpr int kListRight = 11340;

ListColumn column(const char* heading, int x, int width, const char* field, const char* bound)
{
    return ListColumn(QString::fromUtf8(heading), x, width, QString::fromUtf8(field), QString::fromUtf8(bound));
}

} // namespace

InvoiceListReport::InvoiceListReport(const orvane::PrintRequest& request, const QString& name, const QString& title, InvoiceListOrder order)
    : ReportListLayout(name, InvoiceListSelection(request, order), {}, request)
{
    GroupHeader1.setHeight(2280);
    addCompany({180, 0, 11160, 540});
    addTitle(title, {4065, 540, 3375, 540}).border();
    addPrintDate({180, 1425, 1260, 355}, {1440, 1425, 1260, 355}, QStringLiteral("txt印表日期"));
    GroupHeader1[QStringLiteral("lbl列表日期")].center();
    addPageNumber({9270, 1425, 1350, 355}, {10530, 1425, 810, 355}, QStringLiteral("txt頁次"), QStringLiteral("頁　　次："));
    GroupHeader1[QStringLiteral("lbl頁次")].center();
    GroupHeader1.line(QStringLiteral("lin點線"), {180, 1815}, {kListRight, 1815}).style(Qt::DotLine);

    std::vector<ListColumn> columns;
    if (order == InvoiceListOrder::ByCustomer)
        columns = {column("客　　戶", 180, 1530, "txt客戶簡稱", "客戶簡稱"),
                   column("發 票 號 碼", 1800, 1440, "txt發票號碼", "發票號碼"),
                   column("建檔日期", 3330, 1080, "txt建檔日期", "建檔日期"),
                   column("發票月份", 4500, 1080, "txt發票月份", "發票月份")};
    else
        columns = {column("發 票 號 碼", 180, 1440, "txt發票號碼", "發票號碼"),
                   column("建檔日期", 1710, 1080, "txt建檔日期", "建檔日期"),
                   column("發票月份", 2880, 1080, "txt發票月份", "發票月份"),
                   column("客　　戶", 4050, 1530, "txt客戶簡稱", "客戶簡稱")};
    for (ListColumn c : {column("合　　計", 5670, 1350, "txt合計", "合計"), column("稅　額", 7110, 1170, "txt稅額", "稅額"),
                         column("總　　計", 8370, 1350, "txt總計", "總計"), column("課稅別", 9810, 810, "txt課稅別", "課稅別"),
                         column("作廢", 10710, 630, "txt作廢", "作廢")}) {
        if (c.column == u"合計" || c.column == u"稅額" || c.column == u"總計")
            c.mask = QStringLiteral("#,##0");
        columns.push_back(c);
    }
    Detail.setHeight(465);
    addColumns(columns, 1905, 2270, 75, 355, 450, 180, kListRight);
    for (size_t i = 0; i < columns.size(); ++i) {
        GroupHeader1[QStringLiteral("lbl欄%1").arg(i + 1)].center();
        report::Control& f = Detail[columns[i].field];
        const QString& bound = columns[i].column;
        if (!columns[i].mask.isEmpty())
            f.right();
        else if (bound == u"建檔日期" || bound == u"發票月份" || bound == u"作廢")
            f.center();
    }

    GroupFooter1.setHeight(585);
    GroupFooter1.label("Label7", "合　　計：", {180, 90, 1260, 355}).wrap(false);
    // The sums stand under their columns, which fill the row: a sum wider than its column
    // (ten digits at 14 pt) narrows to it, a shop's ordinary sums print at full width.
    GroupFooter1.field("Field1", {5669, 71, 1347, 425}).sum(QStringLiteral("合計")).mask(QStringLiteral("#,##0")).size(14).right().wrap(false).fitWidth(1347);
    GroupFooter1.field("Field2", {7110, 75, 1170, 420}).sum(QStringLiteral("稅額")).mask(QStringLiteral("#,##0")).size(14).right().wrap(false).fitWidth(1170);
    GroupFooter1.field("Field3", {8370, 75, 1350, 420}).sum(QStringLiteral("總計")).mask(QStringLiteral("#,##0")).size(14).right().wrap(false).fitWidth(1350);
    GroupFooter1.line(QStringLiteral("lin點線"), {180, 540}, {kListRight, 540}).style(Qt::DotLine);
}

rpt依客戶排發票明細::rpt依客戶排發票明細(const orvane::PrintRequest& request)
    : InvoiceListReport(request, QStringLiteral("rpt依客戶排發票明細"), QStringLiteral("依客戶排發票明細"), InvoiceListOrder::ByCustomer)
{
}

rpt依單號排發票明細::rpt依單號排發票明細(const orvane::PrintRequest& request)
    : InvoiceListReport(request, QStringLiteral("rpt依單號排發票明細"), QStringLiteral("依單號排發票明細"), InvoiceListOrder::ByNumber)
{
}

// ---------------------------------------------------------------- the windows

namespace {

// The entry dates, typed as stored ("YYY-MM-DD"): no key filter, no padding when a box is
// left, no check; the current month's first and last day by default.
DateRow entryDates(const QString& from, const QString& to)
{
    DateRow r;
    r.from = from;
    r.to = to;
    r.caption = QStringLiteral("建檔日期:");
    r.kind = DateKind::Dashed;
    r.keyFilter = 0;
    r.padOnLeave = false;
    r.padAtPrint = false;
    r.check = DateCheck::None;
    return r;
}

// A list's window: its name, its caption the name without "frm".
ReportDescription listDescription(const QString& name)
{
    ReportDescription d;
    d.name = name;
    d.caption = name.mid(3);
    d.container = QStringLiteral("Picture1");
    return d;
}

ReportDescription byCustomerDescription()
{
    ReportDescription d = listDescription(QStringLiteral("frm依客戶排發票明細"));
    d.dates.push_back(entryDates(QStringLiteral("txt建檔日期_起"), QStringLiteral("txt建檔日期_末")));
    CodeRow customers;
    customers.list = CodeList::CustomersBut0000;
    d.codes.push_back(customers);
    d.escOnKeyPress = true;
    d.focusBox = QStringLiteral("txt客戶代號(0)");
    return d;
}

ReportDescription byNumberDescription()
{
    ReportDescription d = listDescription(QStringLiteral("frm依單號排發票明細"));
    DateRow dates = entryDates(QStringLiteral("txt建檔日期(0)"), QStringLiteral("txt建檔日期(1)"));
    // A six-digit date is padded at the print; a dashed one stays as typed.
    dates.padAtPrint = true;
    dates.padTo = 7;
    d.dates.push_back(dates);
    TextRange numbers;
    numbers.from = QStringLiteral("txt發票號碼(0)");
    numbers.to = QStringLiteral("txt發票號碼(1)");
    numbers.caption = QStringLiteral("發票號碼:");
    numbers.maxLength = 10;
    numbers.openUpper = QStringLiteral("zzzzzzzzzz");
    numbers.requestFrom = &orvane::PrintRequest::codeFrom;
    numbers.requestTo = &orvane::PrintRequest::codeTo;
    d.ranges.push_back(numbers);
    d.rangesFirst = true;
    d.activation = false;
    return d;
}

} // namespace

frm依客戶排發票明細::frm依客戶排發票明細(QWidget* parent) : ReportWindow(byCustomerDescription(), parent) {}

std::unique_ptr<report::Layout> frm依客戶排發票明細::makeLayout(int)
{
    return std::make_unique<rpt依客戶排發票明細>(printRequest());
}

// Without an activation step: the default dates are set when the window loads.
frm依單號排發票明細::frm依單號排發票明細(QWidget* parent) : ReportWindow(byNumberDescription(), parent) {}

std::unique_ptr<report::Layout> frm依單號排發票明細::makeLayout(int)
{
    return std::make_unique<rpt依單號排發票明細>(printRequest());
}

ORVANE_MENU_WINDOW(frm依客戶排發票明細);
ORVANE_MENU_WINDOW(frm依單號排發票明細);

} // namespace mainpanel::reports
