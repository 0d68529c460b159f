/*
 * Builds the fixed table that ties each column of the job record to its box on the window, with
 * caption, place, permitted keys, typing limit and, for some, a field name of the job ticket.
 * Small helpers work out the places from a few numbers, makeColumns lists the columns in order,
 * and a last pass takes the limits from the schema notes. The table is made once, on first use,
 * and then shared read-only by JobColumns and FindJobColumn.
 */
#include "jobcolumns.h"

#include "schema/schema.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace jobdesk {

namespace {

constexpr int kH = 330;   // a caption's height; a box is 30 taller
// Gives the top of a strip row, counted from 0: row(3) is 120 + 3 * 450 = 1470. Captions are
// placed 30 lower to sit in the middle of the taller box.
int row(int r) { return 120 + r * 450; }

// A box of the header strip at its caption's and its own place.
JobBox strip(const char* name, const char* caption, QRect captionAt, QRect boxAt, JobKeys keys = JobKeys::Any)
{
    return {JobControl::Text, QString::fromUtf8(name), QString::fromUtf8(caption), kStrip, captionAt, boxAt, keys};
}

// A phrase list of the strip: its caption a little left of x, the list after it.
JobBox phrases(const char* name, const char* caption, int x, int y, int width)
{
    // For x = 2780 the caption runs from 2660 to 3780 and the list starts at 3800. With a width of
    // 3870 it ends at 7670, just short of the captions of the right-hand boxes at 7750.
    return {JobControl::Combo,         QString::fromUtf8(name),   QString::fromUtf8(caption), kStrip,
            {x - 120, y + 30, 1120, kH}, {x + 1020, y, width, kH + 30}, JobKeys::Any};
}

// A box on a page at x, y: a caption capWidth wide (reaching 140 into the margin on its left,
// so that five characters and the colon fit) and the box boxWidth wide after it.
JobBox onPage(int page, const char* name, const char* caption, int x, int y, int capWidth, int boxWidth,
              JobKeys keys = JobKeys::Any)
{
    // The caption's right edge stays at x + capWidth however far its left edge moves. For x = 150
    // and capWidth = 1000 it starts at 10, is 1140 wide and ends at 1150, where the box begins.
    // The max keeps it on the page when x is below 140. A capWidth of 0 puts the box itself at x,
    // with a caption of no width.
    const int capLeft = capWidth > 0 ? std::max(0, x - 140) : x;
    return {JobControl::Text,
            QString::fromUtf8(name),
            QString::fromUtf8(caption),
            page,
            {capLeft, y + 30, x + capWidth - capLeft, kH},
            {x + capWidth, y, boxWidth, kH + 30},
            keys};
}

// The second column of the page 說明 has wider captions: spaced captions need the room.
JobBox detail(int i, const char* name, const char* caption)
{
    // Nine entries fill a column from the top. Entry 10 is column 1, row 1: x = 5300, y = 600, and
    // its box starts after a caption of 1850 at 7150. Boxes of the first column start at 1350.
    const int col = i / 9, r = i % 9;
    return onPage(kDetailsPage, name, caption, 150 + col * 5150, 150 + r * 450, 1200 + col * 650, 3000);
}

// The typing limit of a 製版資料 column: the number its schema note begins with.
int schemaLimit(const QHash<QString, schema::ColumnNote>& notes, const QString& column)
{
    // The number must stand alone at the start: "20" followed by a space or a Chinese character
    // gives 20, while "20x" has no word boundary after the digits and gives 0. A column without a
    // note gives 0 as well. The expression is static so that it is compiled once.
    static const QRegularExpression bytes(QStringLiteral(R"(^(\d+)\b)"));
    const QRegularExpressionMatch m = bytes.match(notes.value(QStringLiteral("製版資料|") + column).note);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The order of the add calls is the order in which users of JobColumns meet the columns.
std::vector<JobColumn> makeColumns()
{
    using K = JobKeys;
    const K digits = K::Digits, decimals = K::Decimals, upper = K::Upper;
    const int cap = 1250;
    std::vector<JobColumn> cols;
    // Each column starts with limit 0, which the pass at the end replaces. A column added without
    // a ticket name keeps an empty one.
    auto add = [&](const char* column, JobBox box, const char* ticket = "", std::optional<TicketPlace> place = {}) {
        cols.push_back({QString::fromUtf8(column), 0, std::move(box), QString::fromUtf8(ticket), std::move(place)});
    };
    // The header strip, row by row.
    add("工單單號", strip("txt工單單號", "工單單號:", {0, row(0) + 30, 1120, kH}, {1140, row(0), 1350, kH + 30}));
    add("客戶代號", strip("txt客戶代號", "客　　戶:", {2500, row(0) + 30, 1560, kH}, {4080, row(0), 1050, kH + 30}, upper));
    add("收件日期", strip("txt收件日期", "收件日期:", {7750, row(0) + 30, cap, kH}, {9000, row(0), 1300, kH + 30}, digits));
    add("印件名稱", strip("txt印件名稱", "印件名稱:", {0, row(1) + 30, 1120, kH}, {1140, row(1), 6650, kH + 30}), "fld印件名稱");
    add("收件時間", strip("txt收件時間", "收件時間:", {7750, row(1) + 30, cap, kH}, {9000, row(1), 1300, kH + 30}));
    add("成品規格", phrases("cbo成品規格", "成品規格:", 120, row(2), 1480));
    add("工作內容", phrases("cbo工作內容", "工作內容:", 2780, row(2), 3870), "fld工作內容");
    add("客戶單號", strip("txt客戶單號", "客戶單號:", {7750, row(2) + 30, cap, kH}, {9000, row(2), 1300, kH + 30}), "fld客戶單號");
    add("檔案名稱", strip("txt檔案名稱", "檔案名稱:", {0, row(3) + 30, 1120, kH}, {1140, row(3), 1950, kH + 30}), "fld檔案名稱");
    add("交件日期", strip("txt交件日期", "交件日期:", {3100, row(3) + 30, 1100, kH}, {4200, row(3), 1000, kH + 30}, digits));
    // A time without a caption continues the date on its left: the date box ends at 5200 and this
    // one starts at 5240. 完工時間 follows its date in the same way.
    add("交件時間", strip("txt交件時間", "", {5230, row(3), 0, kH}, {5240, row(3), 1000, kH + 30}));
    add("完工日期", strip("txt完工日期", "完工日期:", {7750, row(3) + 30, cap, kH}, {9000, row(3), 1300, kH + 30}, digits));
    add("完工時間", strip("txt完工時間", "", {10300, row(3), 0, kH}, {10330, row(3), 1000, kH + 30}));
    // 版數 has no caption and no place, yet it stays in the table so that a walk over the columns or
    // a search by name still finds it.
    add("版數", {JobControl::Hidden, QStringLiteral("txt版數"), {}, kStrip, {}, {}, K::Any});

    // 頁數: the counts by colour kind, the samples, the staff.
    add("彩色頁數", onPage(kCountsPage, "txt彩色頁數", "彩色頁數:", 150, 150, 1000, 800, decimals), "fld彩色頁數");
    // The counts form a grid: boxes start at 1150, 2300 and 3450, and rows are 450 apart. Only the
    // first box of a row has a caption.
    add("彩色台數", onPage(kCountsPage, "txt彩色台數", "", 2300, 150, 0, 800, decimals), "fld彩色台數");
    add("彩色版數", onPage(kCountsPage, "txt彩色版數", "", 3450, 150, 0, 800, decimals), "fld彩色版數");
    add("黑白頁數", onPage(kCountsPage, "txt黑白頁數", "黑白頁數:", 150, 600, 1000, 800, decimals), "fld黑白頁數");
    add("黑白台數", onPage(kCountsPage, "txt黑白台數", "", 2300, 600, 0, 800, decimals), "fld黑白台數");
    add("黑白版數", onPage(kCountsPage, "txt黑白版數", "", 3450, 600, 0, 800, decimals), "fld黑白版數");
    add("套色頁數", onPage(kCountsPage, "txt套色頁數", "套色頁數:", 150, 1050, 1000, 800, decimals), "fld套色頁數");
    add("套色台數", onPage(kCountsPage, "txt套色台數", "", 2300, 1050, 0, 800, decimals), "fld套色台數");
    add("套色版數", onPage(kCountsPage, "txt套色版數", "", 3450, 1050, 0, 800, decimals), "fld套色版數");
    add("內附樣張", onPage(kCountsPage, "txt內附樣張", "內　　附:", 150, 1650, 1000, 800, decimals), "fld內附樣張");
    add("CD", onPage(kCountsPage, "txtCD", "CD", 2500, 1650, 400, 600, decimals), "fldCD");
    add("MO", onPage(kCountsPage, "txtMO", "MO", 3850, 1650, 400, 600, decimals), "fldMO");
    // The digit at the end of the box names, 0 to 4, pairs a person's name box with the code box
    // of the same row. The names take upper-case input; the code boxes set no key rule.
    add("接稿人員", onPage(kCountsPage, "txt員工姓名0", "接稿人員:", 5600, 150, 1000, 1600, upper));
    add("接稿代號", onPage(kCountsPage, "txt員工代號0", "", 8600, 150, 0, 1100));
    add("業務人員", onPage(kCountsPage, "txt員工姓名1", "業務人員:", 5600, 600, 1000, 1600, upper));
    add("業務代號", onPage(kCountsPage, "txt員工代號1", "", 8600, 600, 0, 1100));
    add("廠務人員", onPage(kCountsPage, "txt員工姓名2", "日班廠務:", 5600, 1050, 1000, 1600, upper));
    add("廠務代號", onPage(kCountsPage, "txt員工代號2", "", 8600, 1050, 0, 1100));
    add("中班廠務人員", onPage(kCountsPage, "txt員工姓名3", "中班廠務:", 5600, 1500, 1000, 1600, upper));
    add("中班廠務代號", onPage(kCountsPage, "txt員工代號3", "", 8600, 1500, 0, 1100));
    add("夜班廠務人員", onPage(kCountsPage, "txt員工姓名4", "夜班廠務:", 5600, 1950, 1000, 1600, upper));
    add("夜班廠務代號", onPage(kCountsPage, "txt員工代號4", "", 8600, 1950, 0, 1100));

    // 說明: the production details, nine a column.
    add("校對方式", detail(0, "txt校對方式", "校對方式1:"));
    add("取件方式", detail(1, "txt取件方式", "取件方式1:"));
    add("打樣種類", detail(2, "txt打樣種類", "打樣紙張1:"));
    add("校對方式2", detail(3, "txt校對方式2", "校對方式2:"));
    add("取件方式2", detail(4, "txt取件方式2", "取件方式2:"));
    add("打樣種類2", detail(5, "txt打樣種類2", "打樣紙張2:"));
    add("印刷紙大", detail(6, "txt印刷紙大", "印刷紙大:"), "fld印刷紙大");
    // Column and box are spelled differently here. The column name serves for the schema and
    // FindJobColumn, the box name for finding the control, so neither can stand in for the other.
    add("裝訂方式", detail(7, "txt裝釘方式", "裝釘方式:"), "fld裝釘方式");
    add("網片類別", detail(8, "txt網片類別", "網片類別:"), "fld網片類別");
    add("線數", detail(9, "txt線數", "線        數:"), "fld線數");
    add("格式", detail(10, "txt格式", "格　　式:"));
    add("小尺寸", detail(11, "txt小尺寸", "小  尺  寸:"), "fld小尺寸");
    add("分色MB", detail(12, "txt分色MB", "分 色 MB:"), "fld分色MB");
    add("分色張數", detail(13, "txt分色張數", "分色張數:"), "fld分色張數");
    add("十字線", detail(14, "txt十字線", "十  字  線:"), "fld十字線");
    add("儲位", detail(15, "txt儲位", "儲　　位:"), "fld儲位");
    // With 17 entries the second column has one place left, index 17; an index of 18 would open a
    // third column.
    add("DPI", detail(16, "txtDPI", "Ｄｐｉ:"), "fldDPI");

    // 圖解: the layout, the sizes and the drawing's sides.
    add("圖解", {JobControl::Own, QStringLiteral("cbo圖解"), QStringLiteral("圖　　解:"), kLayoutPage, {0, 330, 1130, kH},
               {1150, 300, 1800, kH + 30}, K::Any});
    add("印刷尺寸1", onPage(kLayoutPage, "txt印刷尺寸1", "印刷尺寸:", 150, 900, 1000, 1000));
    add("印刷尺寸2", onPage(kLayoutPage, "txt印刷尺寸2", "＊", 2300, 900, 300, 1000));
    add("單模尺寸1", onPage(kLayoutPage, "txt單模尺寸1", "單模尺寸:", 150, 1350, 1000, 1000));
    add("單模尺寸2", onPage(kLayoutPage, "txt單模尺寸2", "＊", 2300, 1350, 300, 1000));
    add("出血", onPage(kLayoutPage, "txt出血", "出　　血:", 150, 1800, 1000, 1000));
    // The two paper sizes lie along the sides of the drawing, which the window puts at 6200, 300
    // with a size of 3600 by 2700. This box ends at 6150 and is centred on the drawing's height at
    // 1650; 紙大2 starts at 3050, below its lower edge, centred on its width at 8000. Moving the
    // drawing means moving both.
    add("紙大1", onPage(kLayoutPage, "txt紙大1", "", 5150, 1470, 0, 1000, decimals), "fld紙大1");
    add("紙大2", onPage(kLayoutPage, "txt紙大2", "", 7500, 3050, 0, 1000, decimals), "fld紙大2");

    // 備註: five remark lines.
    add("備註", onPage(kRemarksPage, "txt備註", "備　　註:", 150, 150, 1000, 6000), "fld備註");
    // The caption is empty but keeps its width of 1000, so the remark boxes line up under the
    // first.
    add("備註2", onPage(kRemarksPage, "txt備註2", "", 150, 600, 1000, 6000), "fld備註2");
    add("備註3", onPage(kRemarksPage, "txt備註3", "", 150, 1050, 1000, 6000), "fld備註3");
    add("備註4", onPage(kRemarksPage, "txt備註4", "", 150, 1500, 1000, 6000), "fld備註4");
    add("備註5", onPage(kRemarksPage, "txt備註5", "", 150, 1950, 1000, 6000), "fld備註5");

    // Limits are looked up by column name, so a renamed column must match its schema note or its
    // limit drops to 0.
    const QHash<QString, schema::ColumnNote> notes = schema::columnNotes();
    for (JobColumn& c : cols)
        c.limit = schemaLimit(notes, c.name);
    return cols;
}

} // namespace

const std::vector<JobColumn>& JobColumns()
{
    // The static is built on the first call only and is never changed afterwards, so references
    // and pointers into it stay valid while the program runs.
    static const std::vector<JobColumn> columns = makeColumns();
    return columns;
}

// Searches from the front for an exact, case-sensitive match on the column name, not on the box
// name. An unknown name gives nullptr, which the caller has to expect.
const JobColumn* FindJobColumn(const QString& name)
{
    for (const JobColumn& c : JobColumns())
        if (c.name == name)
            return &c;
    return nullptr;
}

} // namespace jobdesk
