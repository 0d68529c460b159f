/*
 * Builds three printed reports on the Layout base: a bank list, a delivery note and a customer
 * list grouped by sales person. The constructors place the controls section by section, the
 * ReportStart methods set the paper and reset the counters, and the format methods fill in what
 * changes while printing. The two lists bind their detail fields to records by column name, one
 * running its own query, the other taking finished rows. The delivery note walks an array by row
 * index instead, one row per pass of Detail_Format, and needs 取得欲列印陣列資料 called before it runs.
 */
#include "gallery.h"

#include "platform/report/error.h"
#include "platform/report/format.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace gallery {
namespace {

using report::Control;
using report::Scope;

// Face of the company name and title in the two lists; registerFontSubstitutes maps it to an
// installed one.
const QString kai = QStringLiteral("標楷體");

// The leading number of a text, 0 when there is none.
double val(const QString& s) { return report::decimalText(s.trimmed()).value_or(QStringLiteral("0")).toDouble(); }

// Thousands separators and as many decimals (up to four) as the value has; "" for "".
QString formatAmount(const QString& s)
{
    if (s.trimmed().isEmpty())
        return {};
    QString out = report::formatMask(s.trimmed(), QStringLiteral("###,###,##0.####"));
    // A whole number leaves the mask's bare point at the end: 1200 becomes "1,200." and is cut to
    // "1,200" here.
    if (out.endsWith(u'.'))
        out.chop(1);
    return out;
}

} // namespace

// ---- rpt銀行名冊資料表

rpt銀行名冊資料表::rpt銀行名冊資料表(QString connectionName, RangeGlobals globals, QString todaySlashed)
    : Layout(QStringLiteral("rpt銀行名冊資料表")),
      txt公司名稱(GroupHeader1.field(QStringLiteral("txt公司名稱"), {180, 0, 11160, 540}).font(kai, 20).center()),
      txt印表日期(GroupHeader1.field(QStringLiteral("txt印表日期"), {1440, 1425, 1170, 360})),
      txt頁次(GroupHeader1.field(QStringLiteral("txt頁次"), {10170, 1425, 810, 360})),
      connection_(std::move(connectionName)),
      globals_(std::move(globals)),
      today_(std::move(todaySlashed))
{
    setDefaultFont(QStringLiteral("新細明體"), 12);
    group(1).repeatHeader(); // no key: one group, its heading on every page

    GroupHeader1.setHeight(2280);
    GroupHeader1.label(QStringLiteral("Label1"), QStringLiteral("銀行名冊資料表"), {4230, 540, 2970, 540})
        .font(kai, 18).center().border();
    GroupHeader1.label(QStringLiteral("Label6"), QStringLiteral("印表日期："), {180, 1425, 1260, 360});
    GroupHeader1.label(QStringLiteral("Label10"), QStringLiteral("頁　　次："), {8910, 1425, 1260, 360});
    GroupHeader1.line(QStringLiteral("Line4"), {180, 1815}, {11340, 1815}, 3);

    // One entry gives a heading, the rule below it and the bound field the same left edge and
    // width, so the three line up. Neighbouring columns stay 90 apart: the first ends at 180 +
    // 1170 = 1350, the second starts at 1440. The last ends at 9270 + 2070 = 11340, level with
    // Line4.
    struct Column {
        const char* head;
        const char* field;
        int left, width;
    };
    const Column columns[] = {{"銀行代號", "銀行代號", 180, 1170},
                              {"銀　　行　　名　　稱", "銀行名稱", 1440, 3060},
                              {"帳　　　號", "帳號", 4590, 2430},
                              {"聯  絡  電  話", "聯絡電話", 7110, 2070},
                              {"傳  真  號 碼", "傳真號碼", 9270, 2070}};
    int n = 0;
    for (const Column& c : columns) {
        const QString field = QString::fromUtf8(c.field);
        GroupHeader1.label(QStringLiteral("Head%1").arg(++n), QString::fromUtf8(c.head),
                           {c.left, 1905, c.width, 360}).center();
        GroupHeader1.line(QStringLiteral("HeadLine%1").arg(n), {c.left, 2265}, {c.left + c.width, 2265});
        // The binding goes by the record's column name, so a renamed database column must be
        // changed in the table above too. Wrapping is off to keep a long value on its single line.
        Detail.field(QStringLiteral("txt") + field, {c.left, 20, c.width, 270}).bind(field).size(11).wrap(false);
    }
    Detail.setHeight(300);

    GroupFooter1.setHeight(555);
    GroupFooter1.label(QStringLiteral("Label7"), QStringLiteral("合　　計："), {180, 90, 1260, 360});
    // Group 1 has no key, so its count covers all the records.
    GroupFooter1.field(QStringLiteral("txt筆數"), {1440, 90, 630, 360}).center().count(Scope::Group, 1);
    GroupFooter1.label(QStringLiteral("Label8"), QStringLiteral("件"), {2070, 90, 360, 360});
    GroupFooter1.line(QStringLiteral("Line6"), {180, 495}, {11340, 495}, 3);
}

// PrintCodeFrom doubles as a mode switch: "-8" picks the single bank whose code stands in
// PrintCodeTo, "-9" takes the whole table, and anything else is the lower end of a range up to
// PrintCodeTo, both ends included.
void rpt銀行名冊資料表::ActiveReport_Initialize()
{
    QSqlQuery q(QSqlDatabase::database(connection_));
    if (globals_.PrintCodeFrom == QLatin1String("-8")) {
        q.prepare(QStringLiteral(R"(select * from "銀行資料" where "銀行代號" = ?)"));
        q.addBindValue(globals_.PrintCodeTo);
    } else if (globals_.PrintCodeFrom == QLatin1String("-9")) {
        q.prepare(QStringLiteral(R"(select * from "銀行資料" order by "銀行代號")"));
    } else {
        q.prepare(QStringLiteral(R"(select * from "銀行資料" where "銀行代號" between ? and ? order by "銀行代號")"));
        // Bound in the order of the question marks: lower end first, since between finds nothing
        // when the ends are swapped.
        q.addBindValue(globals_.PrintCodeFrom);
        q.addBindValue(globals_.PrintCodeTo);
    }
    // A failed query ends the report with the driver's message, before any records are set.
    if (!q.exec())
        throw report::Error(q.lastError().text());
    setRecords(report::Table::fromQuery(q));
}

void rpt銀行名冊資料表::ActiveReport_ReportStart()
{
    page().orientation = report::Orientation::Portrait;
    page().paperSize = report::paper::Letter;
    page().setMargins(400, 500, 400, 1000);
    // Starts from 0 because GroupHeader1_Format counts up before it prints, so the first page
    // shows 1.
    頁次 = 0;
}

void rpt銀行名冊資料表::GroupHeader1_Format()
{
    // The heading is repeated on every page, so counting its formatting counts the pages.
    ++頁次;
    txt公司名稱.setText(globals_.CompanyName);
    txt印表日期.setText(today_);
    txt頁次.setValue(頁次);
}

// ---- rpt送貨單_製版_xp

rpt送貨單_製版_xp::rpt送貨單_製版_xp(NoteGlobals globals)
    : Layout(QStringLiteral("rpt送貨單_製版_xp")),
      fld公司名稱(PageHeader.field(QStringLiteral("fld公司名稱"), {90, 0, 10890, 540}).size(22).center()),
      fld公司地址(PageHeader.field(QStringLiteral("fld公司地址"), {90, 540, 10890, 270}).size(10).center()),
      fld頁次(PageHeader.field(QStringLiteral("fld頁次"), {9180, 990, 1800, 315})),
      fld送貨日期(PageHeader.field(QStringLiteral("fld送貨日期"), {1440, 1305, 1710, 315}).mask(QStringLiteral("###/##/##"))),
      fld送貨單號(PageHeader.field(QStringLiteral("fld送貨單號"), {9180, 1305, 1800, 315})),
      fld客戶全銜(PageHeader.field(QStringLiteral("fld客戶全銜"), {1440, 1710, 6570, 360})),
      fld收件日期(PageHeader.field(QStringLiteral("fld收件日期"), {9180, 1710, 1800, 360}).mask(QStringLiteral("###/##/##"))),
      fld印件名稱(PageHeader.field(QStringLiteral("fld印件名稱"), {1440, 2070, 6570, 360})),
      fld聯絡電話(PageHeader.field(QStringLiteral("fld聯絡電話"), {9180, 2070, 1800, 360})),
      fld送貨地址(PageHeader.field(QStringLiteral("fld送貨地址"), {1440, 2430, 9540, 360})),
      fld類別(Detail.field(QStringLiteral("fld類別"), {180, 0, 1170, 270}).size(12)),
      fld內容規格(Detail.field(QStringLiteral("fld內容規格"), {1395, 0, 5040, 270}).size(12)),
      fld數量(Detail.field(QStringLiteral("fld數量"), {6480, 0, 1260, 270}).size(12).right()),
      fld單位(Detail.field(QStringLiteral("fld單位"), {7785, 0, 540, 270}).size(12).center()),
      fld單價(Detail.field(QStringLiteral("fld單價"), {8370, 0, 1170, 270}).size(12).right()),
      fld金額(Detail.field(QStringLiteral("fld金額"), {9585, 0, 1305, 270}).size(12).right()),
      fld合計(Detail.field(QStringLiteral("fld合計"), {8910, 405, 1980, 405}).size(14).right()
                  .mask(QStringLiteral("###,###,##0"))),
      globals_(std::move(globals))
{
    setDefaultFont(QStringLiteral("新細明體"), 11);

    PageHeader.setHeight(3330);
    PageHeader.label(QStringLiteral("lbl單別"), QStringLiteral("送貨簽認單"), {4320, 900, 2430, 450}).size(16).center();
    const struct {
        const char* name;
        const char* caption;
        QRect rect;
    } captions[] = {{"Label6", "頁　　次:", {8010, 990, 1170, 315}},
                    {"Label5", "送貨日期:", {270, 1305, 1170, 315}},
                    {"Label7", "送貨單號:", {8010, 1305, 1170, 315}},
                    {"Label8", "客戶名稱:", {270, 1710, 1170, 360}},
                    {"Label11", "收件日期:", {8010, 1710, 1170, 360}},
                    {"Label10", "印件名稱:", {270, 2070, 1170, 360}},
                    {"Label12", "聯絡電話:", {8010, 2070, 1170, 360}},
                    {"Label9", "送貨地址:", {270, 2430, 1170, 360}}};
    for (const auto& c : captions)
        PageHeader.label(QString::fromUtf8(c.name), QString::fromUtf8(c.caption), c.rect);
    const struct {
        const char* name;
        const char* caption;
        int left, width;
    } heads[] = {{"Label14", "類　別", 180, 1170},  {"Label19", "內　　　容　　　規　　　格", 1395, 5040},
                 {"Label20", "數　量", 6480, 1260}, {"Label21", "單位", 7785, 540},
                 {"Label22", "單　價", 8370, 1170}, {"Label23", "金　額", 9585, 1305}};
    int n = 0;
    for (const auto& h : heads) {
        PageHeader.label(QString::fromUtf8(h.name), QString::fromUtf8(h.caption), {h.left, 2985, h.width, 315}).center();
        PageHeader.line(QStringLiteral("HeadLine%1").arg(++n), {h.left, 3285}, {h.left + h.width, 3285});
    }
    // The frame runs over two sections. These sides go down to 3330, the height of the page
    // header, and SideLeft and SideRight take them up again at the top of Detail at the same 90
    // and 10980.
    PageHeader.line(QStringLiteral("BoxTop"), {90, 1620}, {10980, 1620});
    PageHeader.line(QStringLiteral("BoxLeft"), {90, 1620}, {90, 3330});
    PageHeader.line(QStringLiteral("BoxRight"), {10980, 1620}, {10980, 3330});
    PageHeader.line(QStringLiteral("HeadRule"), {90, 2880}, {10980, 2880});

    // Height of an ordinary row. The total and signature block below it reaches from 315 down to
    // 1440, so it has room only in the 1530 that Detail_Format gives every eighth row.
    Detail.setHeight(300);
    Detail.label(QStringLiteral("Label26"), QStringLiteral("合　　計"), {180, 450, 1080, 360}).center();
    Detail.label(QStringLiteral("Label33"), QStringLiteral("經辦簽章"), {180, 990, 1080, 360}).center();
    Detail.label(QStringLiteral("Label32"), QStringLiteral("客戶簽收"), {5580, 990, 1080, 360}).center();
    Detail.line(QStringLiteral("SideLeft"), {90, 0}, {90, 1440});
    Detail.line(QStringLiteral("SideRight"), {10980, 0}, {10980, 1440});
    Detail.line(QStringLiteral("LineArea"), {90, 315}, {10980, 315});
    Detail.line(QStringLiteral("CaptionRule"), {1350, 315}, {1350, 1440});
    Detail.line(QStringLiteral("TotalRule"), {90, 810}, {10980, 810});
    Detail.line(QStringLiteral("BottomRule"), {90, 1440}, {10980, 1440});
    Detail.line(QStringLiteral("SignLeft"), {5490, 810}, {5490, 1440});
    Detail.line(QStringLiteral("SignRight"), {6750, 810}, {6750, 1440});
}

// Hands over the rows before the report runs. Detail_Format reads them by position up to column
// 18, so the table needs at least 19 columns, or Table::at throws. A table without rows gives a
// LastRowIndex of -1, and the first pass then cancels at once.
void rpt送貨單_製版_xp::取得欲列印陣列資料(const report::Table& rows)
{
    NoteRows = rows;
    LastColumnIndex = rows.lastColumn();
    LastRowIndex = rows.lastRow();
}

// Trimming matters beyond looks: note numbers are compared through this method, and padding must
// not make two equal ones differ. A null cell gives "", a position outside the table throws
// report::Error.
QString rpt送貨單_製版_xp::cell(int column, int row) const { return NoteRows.text(column, row).trimmed(); }

void rpt送貨單_製版_xp::ActiveReport_ReportStart()
{
    page().orientation = report::Orientation::Portrait;
    page().paperSize = report::paper::User;
    page().paperWidth = 12240;
    page().paperHeight = 7920;
    page().setMargins(400, 300, 200, 0);
    // These four carry the state from one detail pass to the next, so a new run has to reset them
    // together.
    CurrentRow = 0;
    NextRowCloses = false;
    NoteTotal = 0;
    PageNumber = 1;
}

void rpt送貨單_製版_xp::Detail_Format()
{
    const int r = int(CurrentRow);
    // Rows 7, 15, 23 and so on, counted from 0, are the eighth of their page and get the tall form
    // with the total block.
    Detail.setHeight((r + 1) % 8 == 0 ? 1530 : 300);
    if (LastColumnIndex == 0 || CurrentRow > LastRowIndex) {
        Detail.cancel(); // no row left: this pass prints nothing and asks for no other
        return;
    }
    if (!globals_.PrintWithAmounts) {
        fld單價.hide();
        fld金額.hide();
        fld合計.hide();
    }
    fld公司名稱.setText(globals_.CompanyName);
    fld公司地址.setText(QStringLiteral("地址：") + globals_.CompanyAddress + QStringLiteral("　電話：")
                        + globals_.CompanyPhone + QStringLiteral("　傳真：") + globals_.CompanyFax);
    // The page header's fields are filled from the detail row too, because the row tells which
    // note is being printed; each pass overwrites them.
    fld客戶全銜.setText(cell(0, r) + QStringLiteral("　") + cell(1, r));
    fld送貨單號.setText(cell(2, r));
    fld送貨日期.setValue(globals_.TodayRoc);
    fld送貨地址.setText(cell(4, r));
    fld聯絡電話.setText(cell(5, r));
    fld類別.setText(cell(6, r));
    fld內容規格.setText(cell(7, r));
    fld數量.setText(formatAmount(cell(8, r)));
    fld單位.setText(cell(9, r));
    fld單價.setText(formatAmount(cell(10, r)));
    fld金額.setText(formatAmount(cell(11, r)));
    fld印件名稱.setText(cell(18, r));
    // formatAmount turns a zero into "0"; these three columns show a blank instead.
    for (Control* c : {&fld數量, &fld單價, &fld金額})
        if (c->text() == QLatin1String("0"))
            c->setText(QString());
    // The total is read from the row itself, not added up over the rows, so it does not depend on
    // how many have been printed.
    NoteTotal = val(cell(13, r));
    fld合計.setValue(NoteTotal);
    fld收件日期.setValue(cell(17, r));
    CurrentNoteNumber = cell(2, r);
    // The page number is printed before the block below changes it, so the change counts from the
    // next page on.
    fld頁次.setValue(qlonglong(PageNumber));

    // Looks ahead from a closing row. With ten rows of one note, row 7 prints page 1, finds the
    // same number in row 8, replaces its total with the carry-over text and moves PageNumber to 2;
    // a different number there would restart it at 1. The bound check keeps the look ahead from
    // reading past the last row, which would throw.
    if (NextRowCloses && r + 1 <= LastRowIndex) {
        if (cell(2, r + 1) == CurrentNoteNumber) {
            PageNumber += 1;
            fld合計.setText(QStringLiteral("接 下 頁"));
        } else {
            PageNumber = 1;
        }
    }
    // Must advance before another pass is asked for, or the same row would come again without end.
    // The cancelled pass above returns before this point, and that ends the chain.
    CurrentRow += 1;
    Detail.layOutAgain();
}

// CurrentRow has already moved on when this runs after a row's formatting. After row 6 it is 7,
// and (7 + 1) % 8 == 0 sets NextRowCloses for the pass that lays out row 7. Once CurrentRow
// reaches LastRowIndex, the flag and the page break setting keep their last values.
void rpt送貨單_製版_xp::Detail_BeforePrint()
{
    if (CurrentRow < LastRowIndex) {
        NextRowCloses = (int(CurrentRow) + 1) % 8 == 0;
        Detail.setNewPage(NextRowCloses ? report::NewPage::After : report::NewPage::None);
    }
}

// ---- rpt客戶名冊資料表_業務

rpt客戶名冊資料表_業務::rpt客戶名冊資料表_業務(report::Table rows, QString companyName, QString todaySlashed)
    : Layout(QStringLiteral("rpt客戶名冊資料表_業務")),
      txt公司名稱(GroupHeader1.field(QStringLiteral("txt公司名稱"), {180, 0, 14670, 540}).font(kai, 20).center()),
      txt印表日期(GroupHeader1.field(QStringLiteral("txt印表日期"), {13860, 1400, 990, 270})),
      txt頁次(GroupHeader1.field(QStringLiteral("txt頁次"), {13860, 1125, 720, 270})),
      txt業務人員(GroupHeader1.field(QStringLiteral("txt業務人員"), {1260, 1350, 3870, 360}).size(12)),
      company_(std::move(companyName)),
      today_(std::move(todaySlashed))
{
    setRecords(std::move(rows));
    setDefaultFont(QStringLiteral("新細明體"), 10);
    group(1).key(QStringLiteral("業務代號")).repeatHeader();

    GroupHeader1.setHeight(2085);
    GroupHeader1.label(QStringLiteral("Label1"), QStringLiteral("客戶名冊資料表"), {6030, 540, 2970, 540})
        .font(kai, 18).center().border();
    GroupHeader1.label(QStringLiteral("Label10"), QStringLiteral("頁　　次："), {12780, 1130, 1080, 270});
    GroupHeader1.label(QStringLiteral("Label6"), QStringLiteral("印表日期："), {12780, 1400, 1080, 270});
    GroupHeader1.label(QStringLiteral("Label11"), QStringLiteral("業務人員："), {180, 1395, 1080, 270});
    GroupHeader1.line(QStringLiteral("Line4"), {180, 1710}, {14850, 1710}, 3);
    // Heading and field name are separate because they can differ: 電話1 is printed under the
    // telephone heading. The last column ends at 9990 + 4860 = 14850, level with Line4.
    const struct {
        const char* head;
        const char* field;
        int left, width;
    } columns[] = {{"客戶代號", "客戶代號", 180, 990},
                   {"客　戶　名　稱", "客戶全銜", 1170, 3780},
                   {"聯  絡  電  話", "電話1", 5040, 1440},
                   {"傳  真  號  碼", "傳真號碼", 6570, 1440},
                   {"統一編號", "統一編號", 8100, 900},
                   {"聯絡人", "聯絡人", 9120, 795},
                   {"通　　　訊　　　地　　　址", "通訊地址", 9990, 4860}};
    int n = 0;
    for (const auto& c : columns) {
        const QString field = QString::fromUtf8(c.field);
        GroupHeader1.label(QStringLiteral("Head%1").arg(++n), QString::fromUtf8(c.head), {c.left, 1780, c.width, 270})
            .center();
        GroupHeader1.line(QStringLiteral("HeadLine%1").arg(n), {c.left, 2070}, {c.left + c.width, 2070});
        Detail.field(QStringLiteral("txt") + field, {c.left, 60, c.width, 270}).bind(field).wrap(false);
    }
    Detail.setHeight(375);
    // The text takes 60 to 330, so the rule at 360 clears it and still lies inside the section's
    // 375.
    Detail.line(QStringLiteral("Line2"), {180, 360}, {14850, 360});

    GroupFooter1.setHeight(405);
    GroupFooter1.setNewPage(report::NewPage::After); // every sales person starts a new page
    GroupFooter1.line(QStringLiteral("Line6"), {180, 360}, {14850, 360}, 3);
    GroupFooter1.label(QStringLiteral("Label7"), QStringLiteral("合　　計："), {180, 60, 1080, 270});
    // Counts within group 1, so it gives the customers of one sales person, not of the whole list.
    GroupFooter1.field(QStringLiteral("txt筆數"), {1260, 60, 540, 270}).center().count(Scope::Group, 1);
    GroupFooter1.label(QStringLiteral("Label8"), QStringLiteral("件"), {1800, 60, 360, 270});
}

void rpt客戶名冊資料表_業務::ActiveReport_Initialize()
{
    // Remembers the first row's code, so that the first heading counts as a continuation and goes
    // from 0 to 1. The check for no rows comes first because reading row 0 of an empty table
    // throws, as does a missing 業務代號 column, whose index is -1.
    業務代號 = records().isEmpty() ? QString() : records().text(records().columnIndex(QStringLiteral("業務代號")), 0).trimmed();
}

void rpt客戶名冊資料表_業務::ActiveReport_ReportStart()
{
    // The rules reach 14850 twips across, more than the 12240 of an upright Letter sheet but
    // within the 15840 of its long side.
    page().orientation = report::Orientation::Landscape;
    page().paperSize = report::paper::Letter;
    page().setMargins(200, 500, 100, 500);
    頁次 = 0;
}

void rpt客戶名冊資料表_業務::GroupHeader1_Format()
{
    const QString code = text(QStringLiteral("業務代號")).trimmed();
    // Pages are numbered per sales person: a new code restarts at 1, a repeated heading counts on.
    // Only the previous code is remembered, so rows of one person must lie together; if a code
    // came back later, its pages would start at 1 again. Both sides are trimmed, so padding does
    // not look like a change.
    if (code != 業務代號) {
        業務代號 = code;
        頁次 = 1;
    } else {
        ++頁次;
    }
    txt業務人員.setText(code + QStringLiteral("　") + text(QStringLiteral("業務人員")).trimmed());
    txt公司名稱.setText(company_);
    txt印表日期.setText(today_);
    txt頁次.setValue(頁次);
}

} // namespace gallery
