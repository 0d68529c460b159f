// The vendor payables detail (each vendor's purchase lines with subtotal, tax and total)
// and the monthly payment summary (each billing month's vendors with their sums).
#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/accounts.h"

#include "platform/report/format.h"
#include "shared/core/exchange.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/rocdate.h"

namespace mainpanel::reports {

using namespace orvane;

void AddTitleShadow(report::Section& s, const QRect& title)
{
    // The report engine draws no shadows: a dark box down and right of the title, declared
    // before it so the title's white box covers all but the offset.
    s.box(QStringLiteral("shp標題陰影"), title.translated(60, 60)).fill(Qt::black);
}

namespace {

CodeRow vendorRange()
{
    CodeRow r;
    r.list = CodeList::Vendors;
    r.box = QStringLiteral("txt廠商代號");
    r.label = QStringLiteral("lbl廠商簡稱");
    r.caption = QStringLiteral("廠　　商:");
    return r;
}

} // namespace

// ---------------------------------------------------------------- vendor payables

Selection VendorPayablesSelection()
{
    Selection s;
    s.from = db::q(QStringLiteral("廠商應付明細"));
    AddRange(s, db::q(QStringLiteral("採購日期")), TrimBlanks(PrintDateFrom), TrimBlanks(PrintDateTo));
    AddRange(s, db::q(QStringLiteral("廠商代號")), TrimBlanks(PrintCodeFrom), TrimBlanks(PrintCodeTo));
    s.order = QStringLiteral(R"("廠商代號", "採購單號", "序")");
    return s;
}

rpt廠商應付明細::rpt廠商應付明細() : ReportListLayout(QStringLiteral("rpt廠商應付明細"), VendorPayablesSelection(), {})
{
    setDefaultFont(QStringLiteral("新細明體"), 10);
    group(1).key(QStringLiteral("廠商代號"));
    GroupHeader1.setHeight(2220);
    GroupHeader1.setWrap(false);
    addCompany({180, 0, 11160, 540});
    AddTitleShadow(GroupHeader1, {4410, 540, 2700, 540});
    addTitle(QStringLiteral("廠商應付明細"), {4410, 540, 2700, 540}).border(1).back(Qt::white);
    addPageNumber({9180, 1230, 1170, 270}, {10350, 1230, 990, 270}, QStringLiteral("txt頁次"), QStringLiteral("頁　　次："));
    GroupHeader1.label("Label10", "廠商名稱：", {180, 1500, 1260, 270}).size(11).center();
    GroupHeader1.field("txt廠商簡稱", "廠商簡稱", {1440, 1455, 3780, 315}).size(12);
    addPrintDate({9180, 1500, 1170, 270}, {10350, 1500, 990, 270}, QStringLiteral("txt印表日期"));
    for (const char* n : {"lbl頁次", "txt頁次", "lbl列表日期", "txt印表日期"})
        GroupHeader1[n].size(11);
    GroupHeader1.line(QStringLiteral("Line4"), {180, 1815}, {11340, 1815}, 3);
    Detail.setHeight(420);
    addColumns({{QStringLiteral("採購單號"), 180, 900, QStringLiteral("txt採購單號"), QStringLiteral("採購單號")},
                {QStringLiteral("日　期"), 1170, 810, QStringLiteral("txt採購日期"), QStringLiteral("採購日期"), QStringLiteral("###/##/##")},
                {QStringLiteral("代　　號"), 2070, 1440, QStringLiteral("txt物料代號"), QStringLiteral("物料代號")},
                {QStringLiteral("名　　　稱　　　規　　　格"), 3600, 4230, QStringLiteral("txt物料名稱"), QStringLiteral("物料名稱")},
                {QStringLiteral("數　量"), 7920, 900, QStringLiteral("txt數量"), QStringLiteral("數量")},
                {QStringLiteral("單位"), 8910, 450, QStringLiteral("txt單位"), QStringLiteral("單位")},
                {QStringLiteral("單　價"), 9450, 900, QStringLiteral("txt單價"), QStringLiteral("單價"), QStringLiteral("#,##0.00")},
                {QStringLiteral("金   額"), 10440, 900, QStringLiteral("txt小計"), QStringLiteral("小計"), QStringLiteral("#,##0")}},
               1905, 2205, 75, 315, 405, 180, 11340);
    for (int i = 1; i <= 8; ++i)
        GroupHeader1[QStringLiteral("lbl欄%1").arg(i)].center();
    Detail["txt採購單號"].center();
    Detail["txt採購日期"].center();
    for (const char* n : {"txt數量", "txt單價", "txt小計"})
        Detail[n].right();

    GroupFooter1.setHeight(495);
    GroupFooter1.setNewPage(report::NewPage::After);
    GroupFooter1.setWrap(false);
    GroupFooter1.label("Label23", "合　　計：", {180, 60, 1260, 355}).size(11).center();
    GroupFooter1.field("txt合計", {1350, 60, 1620, 355}).size(11);
    GroupFooter1.label("Label24", "稅　　額：", {4590, 60, 1260, 355}).size(11).center();
    GroupFooter1.field("txt稅額", {5760, 60, 1530, 355}).size(11);
    GroupFooter1.label("Label25", "總　　計：", {8550, 60, 1260, 355}).size(11).center();
    GroupFooter1.field("txt總計", {9720, 60, 1620, 360}).size(12).right();
    GroupFooter1.line(QStringLiteral("Line14"), {180, 450}, {11340, 450}, 3);
}

void rpt廠商應付明細::ActiveReport_ReportStart()
{
    ReportListLayout::ActiveReport_ReportStart();
    pages_.reset();
    subtotal_ = 0;
    rate_ = 0;
}

void rpt廠商應付明細::GroupHeader1_Format()
{
    ReportListLayout::GroupHeader1_Format();
    // Pages count per vendor code: two vendors of one short name keep their own numbers.
    GroupHeader1["txt頁次"].setText(QString::number(pages_.next(TrimBlanks(text(QStringLiteral("廠商代號"))))));
}

void rpt廠商應付明細::Detail_Format()
{
    subtotal_ += MoneyOfText(text(QStringLiteral("小計")));
    rate_ = ValueOfText(text(QStringLiteral("發票稅率"))); // the rate of the vendor's last line
}

void rpt廠商應付明細::GroupFooter1_Format()
{
    // The tax to two decimals, printed whole; the total is the subtotal and that tax, whole.
    const Money tax = RoundMoney(MoneyFromDouble(MoneyToDouble(subtotal_) * rate_ / 100.0), 2);
    const Money total = RoundMoney(subtotal_ + tax, 0);
    const QString mask = QStringLiteral("#,##0");
    GroupFooter1["txt合計"].setText(report::formatMask(MoneyToDouble(subtotal_), mask));
    GroupFooter1["txt稅額"].setText(report::formatMask(MoneyToDouble(tax), mask));
    GroupFooter1["txt總計"].setText(report::formatMask(MoneyToDouble(total), mask));
    subtotal_ = 0;
    rate_ = 0;
}

frm廠商應付明細::frm廠商應付明細(QWidget* parent)
    : ReportWindow(
          [] {
              ReportDescription d;
              d.name = QStringLiteral("frm廠商應付明細");
              d.caption = QStringLiteral("廠商應付明細");
              d.dates.push_back(DayRange(QStringLiteral("txt採購日期_起"), QStringLiteral("txt採購日期_末"),
                                         QStringLiteral("採購日期:"), QStringLiteral("「採購日期」日期輸入錯誤!")));
              d.codes.push_back(vendorRange());
              return d;
          }(),
          parent)
{
}

std::unique_ptr<report::Layout> frm廠商應付明細::makeLayout(int)
{
    return std::make_unique<rpt廠商應付明細>();
}

ORVANE_MENU_WINDOW(frm廠商應付明細);

// ---------------------------------------------------------------- monthly payments

Selection MonthlyPaymentsSelection()
{
    Selection s;
    s.from = db::q(QStringLiteral("每月付款"));
    AddRange(s, db::q(QStringLiteral("請款年月")), TrimBlanks(PrintDateFrom), TrimBlanks(PrintDateTo));
    AddRange(s, db::q(QStringLiteral("廠商代號")), TrimBlanks(PrintCodeFrom), TrimBlanks(PrintCodeTo));
    s.order = QStringLiteral(R"("請款年月", "廠商代號")");
    return s;
}

rpt每月付款總表::rpt每月付款總表() : ReportListLayout(QStringLiteral("rpt每月付款總表"), MonthlyPaymentsSelection(), {})
{
    group(1).key(QStringLiteral("請款年月"));
    GroupHeader1.setHeight(2280);
    GroupHeader1.setWrap(false);
    addCompany({180, 0, 10980, 540});
    AddTitleShadow(GroupHeader1, {4320, 540, 2700, 540});
    addTitle(QStringLiteral("每月付款總表"), {4320, 540, 2700, 540}).border(1).back(Qt::white);
    addPageNumber({8640, 1080, 1260, 360}, {9900, 1080, 1260, 360}, QStringLiteral("txt頁次"), QStringLiteral("頁　　次："));
    GroupHeader1.label("Label10", "請款年月：", {180, 1425, 1260, 360});
    GroupHeader1.field("fld請款年月", {1440, 1425, 1440, 360});
    addPrintDate({8640, 1425, 1260, 360}, {9900, 1425, 1260, 360}, QStringLiteral("fld印表日期"));
    GroupHeader1.line(QStringLiteral("Line4"), {180, 1815}, {11160, 1815}, 3);
    struct Heading {
        const char* text;
        int x, width;
    };
    int n = 0;
    for (const Heading& h : {Heading{"廠   商", 180, 2520}, Heading{"聯  絡  電  話", 2790, 1890}, Heading{"聯  絡  人", 4770, 1260},
                             Heading{"合　　計", 6120, 1710}, Heading{"稅　額", 7920, 1350}, Heading{"總　　計", 9360, 1800}}) {
        report::Control& l = GroupHeader1.label(QStringLiteral("lbl欄%1").arg(++n), QString::fromUtf8(h.text), {h.x, 1905, h.width, 360});
        if (n > 1)
            l.center();
        GroupHeader1.line(QStringLiteral("lin欄%1").arg(n), {h.x, 2270}, {h.x + h.width, 2270});
    }
    Detail.setHeight(465);
    Detail.setWrap(false);
    Detail.field("txt廠商代號", "廠商代號", {180, 75, 1170, 360}).fitWidth(1170);
    Detail.field("txt廠商簡稱", "廠商簡稱", {1350, 75, 1350, 360}).fitWidth(1350);
    Detail.field("txt電話1", "電話1", {2790, 75, 1890, 360}).fitWidth(1890);
    Detail.field("txt聯絡人", "聯絡人", {4770, 75, 1260, 360}).fitWidth(1260);
    Detail.field("txt合計", "合計", {6120, 75, 1710, 360}).right().mask(QStringLiteral("#,##0"));
    Detail.field("txt稅額", "稅額", {7920, 75, 1350, 360}).right().mask(QStringLiteral("#,##0"));
    Detail.field("txt總計", "總計", {9360, 75, 1800, 360}).right().mask(QStringLiteral("#,##0"));
    addRule(Detail, 450, 180, 11160);

    GroupFooter1.setHeight(570);
    GroupFooter1.setNewPage(report::NewPage::After);
    GroupFooter1.setWrap(false);
    GroupFooter1.label("Label14", "合　　計：", {180, 75, 1260, 360});
    GroupFooter1.field("Field2", {6135, 75, 1695, 360}).sum(QStringLiteral("合計"), report::Scope::Group, 1).size(14).right().mask(QStringLiteral("###,###,##0"));
    GroupFooter1.field("Field1", {7920, 75, 1350, 360}).sum(QStringLiteral("稅額"), report::Scope::Group, 1).size(14).right().mask(QStringLiteral("###,###,##0"));
    GroupFooter1.field("txt總金額", {9390, 75, 1770, 360}).sum(QStringLiteral("總計"), report::Scope::Group, 1).size(14).right().mask(QStringLiteral("#,##0"));
    GroupFooter1.line(QStringLiteral("Line7"), {180, 495}, {11160, 495}, 3);
}

void rpt每月付款總表::ActiveReport_ReportStart()
{
    ReportListLayout::ActiveReport_ReportStart();
    pages_.reset();
}

void rpt每月付款總表::GroupHeader1_Format()
{
    ReportListLayout::GroupHeader1_Format();
    const QString month = TrimBlanks(text(QStringLiteral("請款年月")));
    GroupHeader1["txt頁次"].setText(QString::number(pages_.next(month)));
    GroupHeader1["fld請款年月"].setText(RocDateText(month, RocDateStyle::MonthSpaced));
}

frm每月付款總表::frm每月付款總表(QWidget* parent)
    : ReportWindow(
          [] {
              ReportDescription d;
              d.name = QStringLiteral("frm每月付款總表");
              d.caption = QStringLiteral("每月付款總表");
              DateRow months;
              months.from = QStringLiteral("txt請款年月_起");
              months.to = QStringLiteral("txt請款年月_末");
              months.caption = QStringLiteral("請款年月:");
              months.kind = DateKind::Month;
              months.check = DateCheck::MonthPlus01;
              months.emptyAllowed = false;
              months.message = QStringLiteral("「請款年月」日期輸入錯誤!");
              months.defaults = DateDefault::CurrentMonth;
              months.openUpper = QStringLiteral("99999");
              d.dates.push_back(months);
              d.codes.push_back(vendorRange());
              return d;
          }(),
          parent)
{
}

std::unique_ptr<report::Layout> frm每月付款總表::makeLayout(int)
{
    return std::make_unique<rpt每月付款總表>();
}

ORVANE_MENU_WINDOW(frm每月付款總表);

} // namespace mainpanel::reports
