/*
 * Prints each document on a fixed form. The constructor places labels, fields and ruled lines in
 * twips and binds the detail fields to columns; ActiveReport_Initialize then loads the rows and
 * ActiveReport_ReportStart sets the sheet. The format handlers fill in the company and the print
 * date and refit the two long texts for the document at hand. Cell positions, grid lines and the
 * row tops in Detail_Format describe the same grid, so they have to change together.
 */
#include "movementvoucher.h"

#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/rocdate.h"
#include "shared/core/records/printrange.h"

#include "platform/db/db.h"
#include "platform/report/render.h"

namespace orvane {

namespace {

constexpr int kLeft = 720, kRight = 10080;
constexpr int kCaptionWidth = 1170;

} // namespace

// The two header fields are references, so they are created in the initializer list, after the
// Layout base that owns GroupHeader1.
MovementVoucher::MovementVoucher(const PrintRequest& request, const QString& name, const QString& title, const MovementTable& t,
                                 const QString& word)
    : Layout(name)
    , txt公司名稱(GroupHeader1.field(QStringLiteral("txt公司名稱"), {kLeft, 0, 9360, 540}))
    , txt列表日期(GroupHeader1.field(QStringLiteral("txt列表日期"), {9000, 1710, 1080, 360}))
    , request_(request)
    , t_(t)
{
    // A title such as "入 庫 單" becomes "入庫單" here, while the printed heading below keeps its
    // blanks.
    setTitle(title.simplified().remove(u' '), QStringLiteral("txt") + t.keyColumn);
    setDefaultFont(QStringLiteral("新細明體"), 12);
    PageHeader.setHeight(0);
    PageFooter.setHeight(0);
    GroupFooter1.setHeight(0);
    // One document a group; header and detail together fill the sheet, so each stands alone.
    group(1).key(t.keyColumn);
    GroupHeader1.setHeight(2175);
    GroupHeader1.setWrap(false);
    txt公司名稱.font(QStringLiteral("標楷體"), 20).center();
    GroupHeader1.label(QStringLiteral("lbl標題"), title, {4320, 630, 2160, 540}).font(QStringLiteral("標楷體"), 18).center();
    GroupHeader1.label(QStringLiteral("lbl印表日期"), QStringLiteral("印表日期:"), {7830, 1710, 1170, 360});
    GroupHeader1.line(QStringLiteral("Line標題"), {kLeft, 2160}, {kRight, 2160});

    // Header and detail take 2175 + 3330 = 5505 twips of a sheet 7936 high. A second document
    // would need 11010, so lowering these heights far enough would put two on a page.
    Detail.setHeight(3330);
    Detail.setWrap(false);
    struct Cell {
        QString caption;
        QString column;
        int captionLeft;
        int fieldLeft;
        int width;
        int top;
    };
    // Grid rows are 720 high and a box 360, so a top of 180 past the row's line centres it: 180,
    // 900, 1620, 2340. Name, unit and remark columns are written out, so the table given must have
    // them.
    const Cell cells[] = {
        {word + QStringLiteral("日期"), t.dateColumn, 810, 2160, 2160, 180},
        {word + QStringLiteral("單號"), t.keyColumn, 6120, 7470, 2520, 180},
        {QStringLiteral("物料名稱"), QStringLiteral("物料名稱"), 810, 2160, 3780, 900},
        {QStringLiteral("物料代號"), t.codeColumn, 6120, 7470, 2520, 900},
        {word + QStringLiteral("數量"), t.quantityColumn, 810, 2160, 2160, 1620},
        {QStringLiteral("單　　位"), QStringLiteral("單位"), 6120, 7470, 2520, 1620},
        {QStringLiteral("備　　註"), QStringLiteral("備註"), 810, 2160, 7830, 2340},
    };
    for (const Cell& c : cells) {
        Detail.label(QStringLiteral("lbl") + c.column, c.caption, {c.captionLeft, c.top, kCaptionWidth, 360}).size(14);
        // Bound as stored: the date's seven digits, the quantity without a mask.
        Detail.field(QStringLiteral("txt") + c.column, {c.fieldLeft, c.top, c.width, 360}).bind(c.column).size(14);
    }
    // The grid: four rows, the remark's across the width.
    for (int y : {720, 1440, 2160, 2880})
        Detail.line(QStringLiteral("Line橫%1").arg(y), {kLeft, y}, {kRight, y});
    for (int x : {kLeft, 2070, kRight})
        Detail.line(QStringLiteral("Line直%1").arg(x), {x, 0}, {x, 2880});
    // These two stop at 2160, the top of the remark row, because the remark's box runs from 2160
    // to 9990 across and they would cut through it.
    for (int x : {6030, 7380})
        Detail.line(QStringLiteral("Line直%1").arg(x), {x, 0}, {x, 2160});
}

RowQuery MovementVoucher::rowQuery() const
{
    // Ordering by the key keeps the rows in step with the group, which breaks on the same column.
    const KeyCondition c = PrintKeyCondition(t_.keyColumn, request_);
    return {QStringLiteral("select * from %1 where %2 order by %3").arg(db::q(t_.table), c.where, db::q(t_.keyColumn)),
            c.params};
}

void MovementVoucher::ActiveReport_Initialize()
{
    const RowQuery q = rowQuery();
    const db::Connection conn = db::Connection::open(ctx.ConnectionString);
    setRecords(report::Table::fromRows(conn.query(q.sql, q.params)));
}

void MovementVoucher::ActiveReport_ReportStart()
{
    // 300 × 140 mm, width first: the user size governs the sheet.
    page().paperSize = report::paper::User;
    // Twips, 1440 to the inch: 300 / 25.4 × 1440 is about 17008.
    page().paperWidth = 17008;
    page().paperHeight = 7936;
    page().setMargins(300, 500, 400, 350);
}

void MovementVoucher::Detail_Format()
{
    // A name or remark longer than its box wraps onto a second line inside its row of the
    // grid, which does not grow.
    for (const auto& [column, rowTop] : {std::pair{"物料名稱", 720}, std::pair{"備註", 2160}}) {
        report::Control& f = Detail[QStringLiteral("txt") + QString::fromUtf8(column)];
        const int left = f.rect().left(), width = f.rect().width();
        const bool wraps = report::textWidth(f.effectiveFont(), f.text()) > width;
        // Both cases set the whole box, because the same control serves the next document and
        // would otherwise keep a tall box. A name wider than its 3780 gets the top 735 and height
        // 690, ending at 1425, just above the line at 1440; a shorter one returns to 900, where
        // the constructor put it.
        f.at(wraps ? QRect(left, rowTop + 15, width, 690) : QRect(left, rowTop + 180, width, 360))
            .wrap(wraps)
            .align(Qt::AlignLeft | (wraps ? Qt::AlignVCenter : Qt::AlignTop));
    }
}

void MovementVoucher::GroupHeader1_Format()
{
    txt公司名稱.setText(company().name);
    txt列表日期.setText(TodayRocSlashed());
}

} // namespace orvane
