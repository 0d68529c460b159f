/*
 * Prints the job ticket from the rows to the finished pages. PrintJobTicket reads the rows and the
 * company card on one short connection, and ShowJobDocument then chooses between the no-rows
 * message, the document and the failure text. The layout's constructor places the controls of both
 * sections; for each record Detail_Format fills them, has the printing houses looked up and the
 * diagram drawn, and sets the row's height and page break. Control names tie these steps together,
 * so a name changed in the constructor must change where it is filled. The printing-house cache
 * and its connection last for one run.
 */
#include "jobdesk/printing/jobticket.h"

#include "jobdesk/diagram.h"
#include "jobdesk/jobcolumns.h"

#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/records/finders.h"
#include "shared/core/records/steps.h"
#include "shared/recordform/recordform.h"
#include "shared/reports/letterhead.h"

#include "platform/db/val.h"
#include "platform/report/paper.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"

#include <optional>

using orvane::TrimBlanks;

namespace jobdesk::printing {

using namespace orvane;

// The texts go in by position, so their order is fixed. Detail_Format reads the bracketed columns
// back by these same names, except 咬口, which it does not name itself. The page size comes from the
// layout, so the padding of the rows and the page breaks follow one constant.
const DocumentPrintSpec& JobTicketSpec()
{
    static const DocumentPrintSpec spec{
        QStringLiteral("製版資料"),
        QStringLiteral("工單單號"),
        QStringLiteral("製版明細"),
        QStringLiteral("製版明細報表"),
        QStringLiteral("製版交製單"),
        QStringLiteral("序"),
        {QStringLiteral("類別"), QStringLiteral("數量"), QStringLiteral("輸出尺寸"), QStringLiteral("拼版方式"),
         QStringLiteral("正色"), QStringLiteral("反色"), QStringLiteral("版材"), QStringLiteral("註"),
         QStringLiteral("正版"), QStringLiteral("反版"), QStringLiteral("輪轉"), QStringLiteral("計"),
         QStringLiteral("咬口")},
        rpt製版交製單::kRowsPerPage};
    return spec;
}

// Shows nothing itself: a failed read leaves as an exception, which PrintJobTicket turns into
// text.
report::Table ReadJobTicketRows(db::Connection& conn, const DocumentChoice& choice)
{
    return ReadDocumentRows(conn, JobTicketSpec(), choice);
}

DocumentPrintResult PrintJobTicket(bool preview, const DocumentChoice& choice, QWidget* parent,
                                   const DocumentOutput& output)
{
    // Unset means that the read succeeded; a set but empty text still counts as a failure.
    std::optional<QString> failure;
    report::Table rows;
    CompanyCard company;
    {
        // The block ends the wait cursor before ShowJobDocument puts up a message or a preview.
        // The connection closes with the try block, so the layout has to open its own for the
        // printing houses.
        ui::WaitCursor wait;
        try {
            db::Connection conn = db::Connection::open(ctx.ConnectionString);
            rows = ReadJobTicketRows(conn, choice);
            // If this throws, the rows are already filled, but the failure is tested before they
            // are used and nothing prints without the company's heading.
            company = RequireCompanyCard(conn);
        } catch (const std::exception& e) {
            // Kept as text instead of shown here, because the wait cursor is still on.
            failure = describeError(e);
        }
    }
    // Passes a factory, not a layout: the ticket is only built once ShowJobDocument knows that
    // there are rows, and an exception while building it is caught there.
    return ShowJobDocument(rows, failure, HeadedLayoutOf<rpt製版交製單>(company), preview, parent, output,
                           QStringLiteral("印表錯誤"));
}

DocumentPrintResult ShowJobDocument(const report::Table& rows, std::optional<QString> failure,
                                    const DocumentLayoutFactory& makeLayout, bool preview, QWidget* parent,
                                    const DocumentOutput& output, const QString& errorTitle)
{
    // A failed read also leaves the rows empty, so the failure is checked first; otherwise an
    // error would be reported as "no data".
    if (!failure && rows.isEmpty()) {
        ui::msgBox(QStringLiteral("資料庫中沒有符合條件的資料!"), ui::Information, QStringLiteral("訊息"));
        return DocumentPrintResult::NoRows;
    }
    if (!failure) {
        try {
            // The layout is a temporary that lives until ShowDocument returns. An exception from
            // making or showing it falls through to the same message box as a failed read.
            ShowDocument(*makeLayout(rows), preview, parent, output);
            return DocumentPrintResult::Shown;
        } catch (const std::exception& e) {
            failure = describeError(e);
        }
    }
    ui::msgBox(failure.value_or(QString()), ui::Information, errorTitle);
    return DocumentPrintResult::Failed;
}

namespace {

// One dividing line of the diagram: the name Detail holds it under and its two ends in Detail's
// coordinates. The box is 2070 wide and 1350 high, so 21 halves it at 4410 + 675 = 5085 and 51
// cuts a third at 900 + 690 = 1590. 31 and 62 are the same middle line under two names, one for
// halves and one for quarters.
struct Rule {
    const char* name;
    int x1, y1, x2, y2;
};
// The eleven rules of the diagram box (900-2970 × 4410-5760), by the fraction they mark.
const Rule kDiagram[] = {{"line圖解21", 900, 5085, 2970, 5085}, {"line圖解31", 1935, 4410, 1935, 5760},
                         {"line圖解62", 1935, 4410, 1935, 5760}, {"line圖解41", 900, 4860, 2970, 4860},
                         {"line圖解42", 900, 5310, 2970, 5310}, {"line圖解51", 1590, 4410, 1590, 5760},
                         {"line圖解52", 2280, 4410, 2280, 5760}, {"line圖解61", 1410, 4410, 1410, 5760},
                         {"line圖解63", 2445, 4410, 2445, 5760}, {"line圖解71", 900, 4740, 2970, 4740},
                         {"line圖解72", 900, 5415, 2970, 5415}};

// The plate-line columns: left edge, width, heading, field.
struct PlateColumn {
    // Shared by the heading in the page header and the value in the detail, which keeps the two
    // aligned.
    int left, width;
    const char* heading;
    // Null where the cell holds two controls; the constructor then places them by hand.
    const char* field;
};
// Each left edge is the previous left plus its width (90 + 990 = 1080), and the last column ends
// on the frame at 9990 + 720 = 10710. A changed width moves every later left edge and the matching
// entries of the two edge lists below.
const PlateColumn kPlate[] = {{90, 990, "類 別", "fld類別"},           {1080, 630, "組", "fld數量"},
                              {1710, 1170, "輸出尺寸", "fld製版方式2"}, {2880, 1710, "拼  版  方  式", "fld製版方式3"},
                              {4590, 630, "正色", "fld色數1"},         {5220, 630, "反色", "fld色數2"},
                              {5850, 2520, "版    　　材", nullptr},   {8370, 540, "正版", "fld晒製方式1"},
                              {8910, 540, "反版", "fld晒製方式2"},      {9450, 540, "輪轉", "fld晒製方式3"},
                              {9990, 720, "計", nullptr}};
// With kLightEdges this gives the ten inner edges of the eleven columns, each once. The rules are
// named after the value, so an edge in both lists would use one name twice.
const int kHeavyEdges[] = {1080, 1710, 2880, 4590, 5850, 8370};
const int kLightEdges[] = {5220, 8910, 9450, 9990};
// The value is the number in 流程N and fld流程N, the index is the place on the sheet; step 3 has no
// column. The constructor and Detail_Format both go through this list, so they agree on which
// fields exist.
const int kStepColumns[] = {1, 2, 4, 5, 6, 7, 8, 9};

} // namespace

// Runs before any record is available, so it sets only places, captions and styles. Each section
// counts y from its own top: 6030 in the header and 0 in the detail are the upper ends of the same
// column rules.
rpt製版交製單::rpt製版交製單() : ArrayLayout(QStringLiteral("rpt製版交製單"))
{
    setTitle(QStringLiteral("製版交製單"), QStringLiteral("fld工單單號"));
    setDefaultFont(QStringLiteral("新細明體"), 12);
    // Just below the frame's side lines, which end at 6480; the detail's side lines carry the
    // frame on from there.
    PageHeader.setHeight(6495);
    // Captions are numbered as they are placed, so a new one renumbers those after it. Nothing in
    // this code looks a caption up by that number.
    int labels = 0;
    auto label = [&](const QString& text, QRect r) -> report::Control& {
        return PageHeader.label(QStringLiteral("Label%1").arg(++labels), text, r).wrap(false);
    };
    // Returns the control so that size, alignment or fitting can be chained; a value stays on one
    // line unless a later call changes that.
    auto field = [&](const char* name, QRect r) -> report::Control& { return PageHeader.field(name, r).wrap(false); };
    auto rule = [&](const QString& name, QPoint a, QPoint b, int weight) {
        PageHeader.line(name, a, b).weight(weight);
    };
    orvane::Letterhead head(PageHeader);
    head.name("fld公司名稱", {90, 0, 10620, 540}, 20);
    head.title("lbl標題", QStringLiteral("製版交製單"), {90, 540, 10620, 480}, 20).wrap(true);
    label(QStringLiteral("經  手  人:"), {90, 1125, 1320, 315});
    field("fld經手人", {1410, 1125, 2760, 315});
    label(QStringLiteral("工單單號:"), {7380, 1125, 1080, 315});
    field("fld工單單號", {8460, 1080, 2250, 360}).size(14);
    label(QStringLiteral("檔案名稱:"), {90, 1485, 1080, 315});
    field("fld檔案名稱", {1170, 1485, 5500, 315});
    label(QStringLiteral("開單日期:"), {7380, 1485, 1080, 315});
    field("fld開單日期", {8460, 1440, 2250, 360}).size(14);
    rule(QStringLiteral("Line框上"), {90, 1890}, {10710, 1890}, 3);
    rule(QStringLiteral("Line框左"), {90, 1890}, {90, 6480}, 3);
    rule(QStringLiteral("Line框右"), {10710, 1890}, {10710, 6480}, 3);
    label(QStringLiteral("客戶名稱"), {180, 1980, 990, 360});
    field("fld客戶名稱", {1260, 1980, 5040, 360}).size(14);
    label(QStringLiteral("聯絡人"), {6390, 1980, 900, 360});
    field("fld聯絡人", {7440, 1980, 3180, 360});
    rule(QStringLiteral("Line客戶下"), {90, 2430}, {10710, 2430}, 1);
    label(QStringLiteral("印件名稱"), {180, 2520, 990, 360});
    field("fld印件名稱", {1260, 2520, 3420, 360});
    // Its text ends a blank short of the box, clear of 客戶單號 just past its right edge.
    field("fld成品規格", {4680, 2520, 1620, 360}).keepClear(0, 120);
    label(QStringLiteral("客戶單號"), {6390, 2520, 990, 360});
    field("fld客戶單號", {7440, 2520, 3180, 360});
    rule(QStringLiteral("Line印件下"), {90, 2970}, {10710, 2970}, 1);
    rule(QStringLiteral("Line中分"), {6300, 2970}, {6300, 4545}, 1);
    label(QStringLiteral("工作內容"), {180, 3060, 990, 360});
    field("fld工作內容", {1260, 3060, 4950, 360});
    const char* kinds[] = {"彩色", "黑白", "套色"};
    for (int k = 0; k < 3; ++k) {
        // The rows start at 3015, 3375 and 3735, the last ending at 4050, above the row of
        // enclosures at 4095.
        const int y = 3015 + k * 360;
        const QString kind = QString::fromUtf8(kinds[k]);
        label(kind, {6390, y, 540, 315});
        PageHeader.field(QStringLiteral("fld%1頁數").arg(kind), {6930, y, 900, 315}).right();
        label(QStringLiteral("頁"), {7830, y, 300, 315});
        PageHeader.field(QStringLiteral("fld%1台數").arg(kind), {8130, y, 900, 315}).right();
        label(QStringLiteral("台"), {9030, y, 300, 315});
        PageHeader.field(QStringLiteral("fld%1版數").arg(kind), {9330, y, 900, 315}).right();
        label(QStringLiteral("版"), {10230, y, 300, 315});
    }
    rule(QStringLiteral("Line流程上"), {90, 3465}, {6300, 3465}, 1);
    label(QStringLiteral("流　　程"), {180, 3510, 990, 315});
    // The caption's blanks leave it a little wider than the cell: narrowed to it.
    label(QStringLiteral("項        目"), {105, 4005, 1140, 315}).size(10).fitWidth(1140);
    rule(QStringLiteral("Line流程中"), {90, 3825}, {6300, 3825}, 1);
    for (int k = 0; k < 8; ++k) {
        // The place comes from k and the name from the step: k = 2 gives x = 2520 and fld流程4. The
        // eighth column ends at 6300, where Line中分 closes it.
        const int x = 1260 + k * 630, step = kStepColumns[k];
        PageHeader.field(QStringLiteral("fld流程%1").arg(step), {x, 3510, 630, 315}).center();
        const QString name = orvane::StepName(step);
        // The name is split over two rows to suit the narrow column: its first character above,
        // the rest below.
        label(name.left(1), {x, 3870, 630, 315}).center();
        label(name.mid(1), {x, 4185, 630, 315}).center();
        rule(QStringLiteral("Line流程欄%1").arg(k), {x, 3465}, {x, 4545}, 1);
    }
    // A count's box ends half a glyph before the unit after it, which fills its own box:
    // the longest count shrinks inside it rather than touch the unit.
    constexpr int kUnitGap = 100;
    label(QStringLiteral("內附:  MO"), {6390, 4095, 1080, 315});
    field("fldMO", {7470, 4095, 420, 315}).right();
    label(QStringLiteral("片  CD"), {7890, 4095, 720, 315});
    field("fldCD", {8610, 4095, 420, 315}).right();
    label(QStringLiteral("片  樣張"), {9030, 4095, 960, 315});
    field("fld內附樣張", {9990, 4095, 420 - kUnitGap, 315}).right();
    label(QStringLiteral("張"), {10410, 4095, 240, 315});
    for (int y : {4545, 5040, 5535, 6030})
        rule(QStringLiteral("Line規格%1").arg(y), {90, y}, {10710, y}, 2);
    // Each caption as wide as its text, its colon clear of the value after it.
    label(QStringLiteral("校對方式:"), {180, 4650, 1080, 315});
    field("fld校對方式", {1260, 4650, 1170, 315});
    label(QStringLiteral("取件方式:"), {2430, 4650, 1080, 315});
    field("fld取件方式", {3510, 4650, 1170, 315});
    label(QStringLiteral("打樣紙張:"), {4680, 4650, 1080, 315});
    field("fld打樣種類", {5760, 4650, 1170, 315});
    // The page header keeps its height: a value a little longer than its box is narrowed
    // to it.
    label(QStringLiteral("十字線:"), {6930, 4650, 840, 315});
    field("fld十字線", {7770, 4650, 1080, 315}).fitWidth(1080);
    label(QStringLiteral("線數:"), {8850, 4650, 600, 315});
    field("fld線數", {9450, 4650, 1170, 315}).fitWidth(1170);
    label(QStringLiteral("印刷紙大:"), {180, 5130, 1080, 315});
    field("fld印刷紙大", {1260, 5130, 2250, 315}).fitWidth(2250);
    label(QStringLiteral("裝釘方式:"), {3510, 5130, 1080, 315});
    field("fld裝釘方式", {4590, 5130, 2250, 315}).fitWidth(2250);
    label(QStringLiteral("網片類別:"), {6840, 5130, 1080, 315});
    field("fld網片類別", {7920, 5130, 2700, 315});
    label(QStringLiteral("分色張數:"), {180, 5625, 1080, 315});
    field("fld分色張數", {1260, 5625, 720 - kUnitGap, 315}).right();
    label(QStringLiteral("張"), {1980, 5625, 240, 315});
    label(QStringLiteral("分色 MB:"), {2310, 5625, 990, 315});
    field("fld分色MB", {3300, 5625, 720, 315}).right();
    label(QStringLiteral("MB"), {4020, 5625, 360, 315});
    label(QStringLiteral("小  尺  寸:"), {4470, 5625, 1320, 315});
    field("fld小尺寸", {5790, 5625, 720 - kUnitGap, 315}).right();
    label(QStringLiteral("張"), {6510, 5625, 240, 315});
    label(QStringLiteral("儲　位:"), {6840, 5625, 840, 315});
    field("fld儲位", {7680, 5625, 1440, 315});
    label(QStringLiteral("Dpi :"), {9180, 5625, 600, 315});
    field("fldDPI", {9780, 5625, 840, 315});
    // The header keeps its height and its rows have no room beside these values: a value
    // longer than its box prints smaller, on the lines the box holds.
    for (const char* n : {"fld經手人", "fld檔案名稱", "fld客戶名稱", "fld聯絡人", "fld印件名稱", "fld成品規格", "fld客戶單號",
                          "fld工作內容", "fldMO", "fldCD", "fld內附樣張", "fld校對方式", "fld取件方式", "fld打樣種類",
                          "fld分色張數", "fld分色MB", "fld小尺寸", "fld儲位", "fldDPI"})
        PageHeader[n].shrinkToFit(6);
    for (const PlateColumn& c : kPlate)
        label(QString::fromUtf8(c.heading), {c.left, 6120, c.width, 315}).center();
    // Only the header's piece of each rule. The detail draws the rest under the same name, which
    // works because controls are looked up per section.
    for (int x : kHeavyEdges)
        rule(QStringLiteral("Line欄%1").arg(x), {x, 6030}, {x, 6480}, 2);
    for (int x : kLightEdges)
        rule(QStringLiteral("Line欄%1").arg(x), {x, 6030}, {x, 6480}, 1);

    // The detail: the plate-line strip, and the closing block below it. A plate line's
    // value longer than its cell wraps, the strip and its rules growing with it.
    Detail.setHeight(kRowHeight);
    // The value is inset by 30 on both sides, so the first column's cell of 90 to 1080 holds text
    // from 120 to 1050. Cells without a field are filled by the lines after the loop.
    for (const PlateColumn& c : kPlate)
        if (c.field)
            Detail.field(c.field, {c.left + 30, 90, c.width - 60, 315}).size(11).wrap(true).canGrow();
    // The 版材 cell, 5850 to 8370, is shared: this value ends at 7620 and the note starts at 7650,
    // on the rule Line註.
    Detail.field(QStringLiteral("fld版材"), {5880, 90, 1740, 315}).size(11).wrap(true).canGrow();
    Detail.field(QStringLiteral("fld註"), {7650, 90, 690, 315}).size(11).wrap(true).canGrow();
    // The last cell holds a right-aligned count up to 10440 and its fixed unit from there to the
    // frame.
    Detail.field(QStringLiteral("fld晒製方式4"), {10020, 90, 420, 315}).size(11).right().wrap(true).canGrow();
    Detail.label(QStringLiteral("lbl版"), QStringLiteral("版"), {10440, 90, 270, 315}).size(11);
    // Drawn for the tall closing form, down to 6840; on an ordinary plate line the section is only
    // kRowHeight high.
    Detail.line(QStringLiteral("Line左"), {90, 0}, {90, 6840}).weight(3);
    Detail.line(QStringLiteral("Line右"), {10710, 0}, {10710, 6840}).weight(3);
    for (int x : kHeavyEdges)
        Detail.line(QStringLiteral("Line欄%1").arg(x), {x, 0}, {x, 450}).weight(2);
    for (int x : kLightEdges)
        Detail.line(QStringLiteral("Line欄%1").arg(x), {x, 0}, {x, 450});
    Detail.line(QStringLiteral("Line註"), {7650, 0}, {7650, 450});
    // The strip's bottom rule, inside the row height of 452. Detail_Format finds it by this bare
    // name to change its weight.
    Detail.line(QStringLiteral("line"), {90, 450}, {10710, 450});

    // The closing block starts here and lies wholly below kRowHeight, so it needs the height of
    // kClosingHeight to print. A control of it placed higher would appear on every plate line.
    Detail.label(QStringLiteral("lbl製作須知"), QStringLiteral("製作須知:"), {180, 585, 1440, 315});
    for (int k = 0; k < 7; ++k)
        Detail.line(QStringLiteral("Line須知%1").arg(k), {180, 1395 + k * 450}, {4050, 1395 + k * 450});
    // Six edges for five columns: heading k spans from edge k to edge k + 1, so 數量 runs from 7290
    // to 8190.
    const int billing[] = {4140, 7290, 8190, 8730, 9630, 10710};
    const char* billingHeadings[] = {"請款明細", "數量", "單位", "單價", "金額"};
    for (int k = 0; k < 5; ++k)
        Detail.label(QStringLiteral("lbl請款%1").arg(k), QString::fromUtf8(billingHeadings[k]),
                     {billing[k], 585, billing[k + 1] - billing[k], 315})
            .center();
    for (int k = 0; k < 6; ++k)
        Detail.line(QStringLiteral("Line請款欄%1").arg(k), {billing[k], 540}, {billing[k], 4050});
    // The headings' row, then seven rows of 450 down to the block's bottom rule at 4050: the
    // remark lines below start there, their first line clear of the grid.
    for (int k = 0; k <= 8; ++k)
        Detail.line(QStringLiteral("Line請款列%1").arg(k), {4140, 540 + (k == 0 ? 0 : 360 + (k - 1) * 450)},
                    {10710, 540 + (k == 0 ? 0 : 360 + (k - 1) * 450)});
    Detail.line(QStringLiteral("Line須知下"), {90, 4050}, {10710, 4050});
    Detail.box(QStringLiteral("Box圖解"), {900, 4410, 2070, 1350});
    // All start hidden; showDiagram turns on those that the record's imposition needs.
    for (const Rule& r : kDiagram)
        Detail.line(QString::fromUtf8(r.name), {r.x1, r.y1}, {r.x2, r.y2}).hide();
    Detail.field(QStringLiteral("fld紙大1"), {90, 4950, 780, 315}).size(11).right().wrap(false);
    Detail.field(QStringLiteral("fld紙大2"), {900, 5850, 2070, 315}).size(11).center().wrap(false);
    // Stays hidden: it carries the imposition's name, while the rules do the drawing.
    Detail.field(QStringLiteral("fld圖解"), {900, 4410, 2070, 315}).hide();
    const char* sizes[] = {"紙大:", "單模:", "出血:"};
    const char* sizeFields[] = {"fld印刷尺寸", "fld單模尺寸", "fld出血"};
    for (int k = 0; k < 3; ++k) {
        Detail.label(QStringLiteral("lbl尺寸%1").arg(k), QString::fromUtf8(sizes[k]), {3150, 4500 + k * 450, 720, 315});
        // A size wraps, the rows below it moving down; the bleed is narrowed to its box.
        if (k < 2)
            Detail.field(sizeFields[k], {3870, 4500 + k * 450, 1530, 315}).wrap(true).canGrow();
        else
            Detail.field(sizeFields[k], {3870, 4500 + k * 450, 1530, 315}).wrap(false).fitWidth(1530);
    }
    for (int k = 0; k < 5; ++k) {
        // The first remark has no number and the others start at 2, so the names are fld備註, fld備註2
        // up to fld備註5; there is no fld備註1.
        const QString name = k == 0 ? QStringLiteral("fld備註") : QStringLiteral("fld備註%1").arg(k + 1);
        Detail.field(name, {5490, 4110 + k * 450, 5220, 360}).wrap(false);
        Detail.line(QStringLiteral("Line備註%1").arg(k), {5490, 4500 + k * 450}, {10710, 4500 + k * 450});
    }
    Detail.line(QStringLiteral("Line印刷廠上"), {90, 6300}, {10710, 6300});
    for (int k = 0; k < 3; ++k) {
        Detail.label(QStringLiteral("lbl印刷廠%1").arg(k + 1), QStringLiteral("印刷廠(%1):").arg(k + 1),
                     {180 + k * 2610, 6435, 1170, 315})
            .size(11);
        Detail.field(QStringLiteral("fld印刷廠%1").arg(k + 1), {1350 + k * 2610, 6435, 1350, 315}).size(11).wrap(false);
    }
    Detail.label(QStringLiteral("lbl交件日期"), QStringLiteral("交件日期:"), {8010, 6435, 990, 315}).size(11);
    Detail.field(QStringLiteral("fld交件日期"), {9000, 6435, 1680, 315}).size(11).wrap(false);
    Detail.line(QStringLiteral("Line底"), {90, 6840}, {10710, 6840}).weight(3);

    // The job's columns this design does not place print where their list puts them.
    for (const jobdesk::JobColumn& c : jobdesk::JobColumns()) {
        // A column with a field name but no place must match a control placed above, since
        // Detail_Format writes to every named field.
        if (!c.ticketPlace || c.ticketField.isEmpty())
            continue;
        const jobdesk::TicketPlace& p = *c.ticketPlace;
        report::Section& section = p.header ? PageHeader : Detail;
        QString caption = c.ticketField;
        // Swaps the three-letter prefix, so a field fld儲位 would get the caption name lbl儲位. The
        // name must therefore begin with three characters that can be replaced.
        caption.replace(0, 3, QStringLiteral("lbl"));
        section.label(caption, p.caption, p.captionAt).wrap(false);
        section.field(c.ticketField, p.at).wrap(false).shrinkToFit(6);
    }
}

rpt製版交製單::~rpt製版交製單() = default;

// Clearing the cache makes a repeated run read the printing houses afresh instead of showing names
// from the run before.
void rpt製版交製單::ActiveReport_ReportStart()
{
    page().orientation = report::Orientation::Portrait;
    page().paperSize = report::paper::Letter;
    page().setMargins(500, 300, 400, 200);
    houses_.clear();
}

// Once the pages are made the layout holds no database connection, however long it stays alive.
void rpt製版交製單::ActiveReport_ReportEnd()
{
    conn_.reset();
}

// Takes the record's text directly instead of through textAt; Detail_Format uses it for 輸出尺寸 and
// 拼版方式.
QString rpt製版交製單::rawAt(QStringView column, int row) const
{
    return records().text(column.toString(), row);
}

void rpt製版交製單::FillPrintingHouses(const QString& job)
{
    // Cleared first, so that the early return after an error cannot leave the previous job's names
    // on this ticket.
    for (int n = 1; n <= 3; ++n)
        Detail[QStringLiteral("fld印刷廠%1").arg(n)].setText(QString());
    auto it = houses_.find(job);
    if (it == houses_.end()) {
        std::array<QString, 3> names;
        try {
            // Opened at the first job that is not cached and kept for the following ones, so a run
            // whose jobs are all cached needs none.
            if (!conn_)
                conn_ = std::make_unique<db::Connection>(db::Connection::open(orvane::ctx.ConnectionString));
            // The limits on 序 also protect the array below: only 1 to 3 come back, which become
            // the indexes 0 to 2.
            const db::Rows rows = conn_->query(
                R"(select "序", "廠商簡稱" from "製版明細" where "工單單號" = ? and "序" >= 1 and "序" <= 3)", {job});
            // 序 picks the slot, so the rows may come in whatever order; a missing plate line
            // leaves its slot empty.
            for (const db::Row& r : rows)
                names[size_t(r.integer(0) - 1)] = TrimBlanks(r.text(1));
        } catch (const std::exception& e) {
            orvane::showError(e, ui::Critical, QStringLiteral("取得印刷廠錯誤"));
            return;
        }
        // Stored only after a successful read, even with three empty names, so a job without
        // printing houses is not queried again. After a failure the job's next plate line tries
        // once more.
        it = houses_.insert(job, names);
    }
    for (int n = 1; n <= 3; ++n)
        Detail[QStringLiteral("fld印刷廠%1").arg(n)].setText((*it)[size_t(n - 1)]);
}

void rpt製版交製單::showDiagram(const QString& name)
{
    // Lists the name endings of the kDiagram rules for each imposition. 六模 takes one horizontal
    // and two vertical rules, 2 rows by 3 columns; 十六模 takes three of each, 4 by 4. Every ending
    // must exist in kDiagram.
    static const QHash<QString, QStringList> grids = {
        {QStringLiteral("橫二模"), {"21"}},
        {QStringLiteral("直二模"), {"31"}},
        {QStringLiteral("橫三模"), {"41", "42"}},
        {QStringLiteral("直三模"), {"51", "52"}},
        {QStringLiteral("四模"), {"21", "31"}},
        {QStringLiteral("六模"), {"21", "51", "52"}},
        {QStringLiteral("八模"), {"21", "61", "62", "63"}},
        // Three rows of four, as the job window draws it.
        {QStringLiteral("十二模"), {"41", "42", "61", "62", "63"}},
        {QStringLiteral("十六模"), {"21", "61", "62", "63", "71", "72"}}};
    // The section is reused for each record, so the rules of the previous job's diagram have to go
    // first.
    for (const Rule& r : kDiagram)
        Detail[r.name].setVisible(false);
    // An empty or unlisted name gives an empty list, and the box then prints without rules.
    const QStringList shown = grids.value(name);
    for (const QString& n : shown)
        Detail[QStringLiteral("line圖解") + n].setVisible(true);
}

// A record holds the job's columns as well as one plate line, so each call writes the page header
// too. As jobs are padded to whole pages, the calls of one page write the same header.
void rpt製版交製單::Detail_Format()
{
    // The order is binding: entry k fills fld晒製方式(k + 1), from 正版 in 1 to 計 in 4.
    static const char16_t* const kPrintingColumns[] = {u"正版", u"反版", u"輪轉", u"計"};
    const int r = currentRecord();
    const int last = records().lastRow();
    auto header = [this](const char* name, const QString& text) { PageHeader[name].setText(text); };
    auto detail = [this](const char* name, const QString& text) { Detail[name].setText(text); };

    header("fld公司名稱", company().name);
    header("fld工單單號", textAt(u"工單單號", r));
    const QString date = jobdesk::printing::TicketDate(textAt(u"收件日期", r));
    header("fld開單日期", date + QLatin1Char(' ') + textAt(u"收件時間", r));
    header("fld客戶名稱", textAt(u"客戶名稱", r));
    const QString contact = textAt(u"聯絡人", r), phone = textAt(u"聯絡電話", r);
    // Without a contact the phone stands alone, with no leading wide blank.
    header("fld聯絡人", contact.isEmpty() ? phone : contact + QStringLiteral("　") + phone);
    // Only the exact text "1" marks a step; anything else clears the mark left by the record
    // before.
    for (int step : kStepColumns)
        PageHeader[QStringLiteral("fld流程%1").arg(step)].setText(
            textAt(QStringLiteral("流程%1").arg(step), r) == u"1" ? QStringLiteral("V") : QString());
    // The job's columns printed as stored, in the header or the closing block; the view
    // names 接稿人員 經手人.
    for (const jobdesk::JobColumn& c : jobdesk::JobColumns())
        if (!c.ticketField.isEmpty()) {
            // The header is searched first, so a name present in both sections is filled there;
            // otherwise the control must exist in the detail.
            report::Control* f = PageHeader.find(c.ticketField);
            (f ? *f : Detail[c.ticketField]).setText(textAt(c.name, r));
        }
    // This and the assignments below come after the loop on purpose: where the loop has written
    // the same field, the later text wins.
    header("fld經手人", textAt(u"經手人", r));
    // The second column holds what was typed over the chosen one.
    auto typedOver = [this, r](const char16_t* chosen, const char16_t* typed) {
        const QString t = textAt(typed, r);
        return t.isEmpty() ? textAt(chosen, r) : t;
    };
    header("fld校對方式", typedOver(u"校對方式", u"校對方式2"));
    header("fld取件方式", typedOver(u"取件方式", u"取件方式2"));
    header("fld打樣種類", typedOver(u"打樣種類", u"打樣種類2"));
    const QString spec = textAt(u"成品規格", r);
    // The brackets go with the text, so an empty specification prints no empty pair.
    header("fld成品規格", spec.isEmpty() ? QString() : QStringLiteral("（ ") + spec + QStringLiteral(" ）"));

    detail("fld類別", textAt(u"類別", r));
    detail("fld數量", textAt(u"數量", r));
    // Some fields are not named after their column: fld製版方式2 takes 輸出尺寸 and fld色數1 takes 正色. The
    // headings in kPlate show which belongs to which.
    detail("fld製版方式2", rawAt(u"輸出尺寸", r));
    detail("fld製版方式3", rawAt(u"拼版方式", r));
    detail("fld色數1", textAt(u"正色", r));
    detail("fld色數2", textAt(u"反色", r));
    detail("fld版材", textAt(u"版材", r));
    for (int k = 0; k < 4; ++k)
        Detail[QStringLiteral("fld晒製方式%1").arg(k + 1)].setText(textAt(kPrintingColumns[k], r));
    detail("fld註", textAt(u"註", r));
    auto pair = [this, r](const char16_t* a, const char16_t* b) {
        // Blank only when both halves are: "20" and "30" give "20 * 30", while "20" alone still
        // gives "20 * ".
        return textAt(a, r).isEmpty() && textAt(b, r).isEmpty() ? QString()
                                                                 : textAt(a, r) + QStringLiteral(" * ") + textAt(b, r);
    };
    detail("fld印刷尺寸", pair(u"印刷尺寸1", u"印刷尺寸2"));
    detail("fld單模尺寸", pair(u"單模尺寸1", u"單模尺寸2"));
    const QString bleed = textAt(u"出血", r);
    detail("fld出血", bleed.isEmpty() ? QString() : bleed + QStringLiteral(" cm"));
    detail("fld交件日期", textAt(u"交件日期", r) + QStringLiteral("  ") + textAt(u"交件時間", r));
    FillPrintingHouses(textAt(u"工單單號", r));
    // One value serves twice: as the hidden field's text and as the key into showDiagram's list.
    const QString layout = jobdesk::StoredDiagram(textAt(u"圖解", r));
    detail("fld圖解", layout);
    showDiagram(layout);

    // Records count from 0, so with eight rows r = 3 and r = 7 close their pages. The test for the
    // last row closes a page that is not full.
    const bool closing = (r + 1) % kRowsPerPage == 0 || r == last;
    // Set in both cases, because the section keeps the height of the record before; a page is
    // three rows of 452 and one of 6930, before any growth.
    Detail.setHeight(closing ? kClosingHeight : kRowHeight);
    Detail[QStringLiteral("line")].weight(closing ? 2 : 1);
    // No break after the last record, which would add a page with no plate lines.
    Detail.setNewPage(closing && r < last ? report::NewPage::After : report::NewPage::None);
}

} // namespace jobdesk::printing
