#include "rptvoucherlist.h"

#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/rocdate.h"
#include "shared/core/records/printrange.h"
#include "shared/reports/reporttext.h"

#include "platform/db/db.h"
#include "platform/report/table.h"

namespace orvane::vouchers {

namespace {

constexpr int kLeft = 180, kRight = 11430;

struct ListColumn {
    const char* field;  // bound column of the detail
    int left, width;
};
// 單號, 日期, 科目, 經辦, 說明, 金額, then 小計. The amount and the subtotal each hold ten
// digits narrowed to three quarters of their width, a gap before them; the remark before
// them wraps.
constexpr ListColumn kColumns[] = {{"單號", 180, 1260}, {"日期", 1545, 885},  {"科目", 2520, 2610},
                                   {"經辦", 5220, 990}, {"說明", 6300, 2070}, {"金額", 8460, 1350}};
constexpr int kAmountFit = 1260;
constexpr int kSubtotalLeft = 9900, kSubtotalWidth = 1530, kSubtotalFit = 1470;

} // namespace

report::Table ReadListRows(db::Connection& conn, const VoucherTables& t, const PrintRequest& request)
{
    const KeyCondition c = PrintKeyCondition(QStringLiteral("單號"), request);
    // The order the subtotals need, said here rather than left to the view.
    return report::Table::fromRows(
        conn.query(QStringLiteral(R"(select * from %1 where %2 order by trim("科目"), "單號", "序")")
                       .arg(db::q(t.view), c.where),
                   c.params));
}

rptVoucherList::rptVoucherList(const VoucherKind& kind, const PrintRequest& request)
    : ArrayLayout(kind.layout)
    , txt公司名稱(GroupHeader1.field("txt公司名稱", {180, 0, 11250, 540}))
    // The page number and the date start where their captions' boxes end (the captions fill
    // them) and end with the rule.
    , fld頁次(GroupHeader1.field("fld頁次", {10350, 990, 1080, 360}))
    , txt代號1(GroupHeader1.field("txt代號1", {1440, 1350, 1455, 360}))
    , txt代號2(GroupHeader1.field("txt代號2", {3135, 1350, 1455, 360}))
    , txt列表日期(GroupHeader1.field("txt列表日期", {10350, 1350, 1080, 360}))
    , txt日期(Detail.field("txt日期", {1545, 90, 885, 360}))
    , txt小計(Detail.field("txt小計", {kSubtotalLeft, 90, kSubtotalWidth, 360}))
    , request_(request)
{
    setDefaultFont(QStringLiteral("新細明體"), 12);
    setTitle(kind.listTitle);
    page().paperSize = report::paper::Letter;
    page().orientation = report::Orientation::Portrait;

    // The heading block, on every page.
    group(1).repeatHeader();
    GroupHeader1.setHeight(2175);
    GroupHeader1.setWrap(false);
    txt公司名稱.font(QStringLiteral("標楷體"), 20).center();
    GroupHeader1.label("lbl標題", kind.listTitle, {kind.listTitleLeft, 540, 3135, 450}).font(QStringLiteral("標楷體"), 18).center();
    // The captions keep to their width: "頁       次：" is wider than its box at 12 pt.
    GroupHeader1.label("lbl頁次", "頁       次：", {9090, 990, 1260, 360}).fitWidth(1260);
    GroupHeader1.label("lbl單號起迄", "單號起迄：", {180, 1350, 1260, 360}).fitWidth(1260);
    GroupHeader1.label("lbl至", "～", {2865, 1350, 270, 360}).center();
    GroupHeader1.label("lbl印表日期", "印表日期：", {9090, 1350, 1260, 360}).fitWidth(1260);
    GroupHeader1.line(QStringLiteral("line標題"), {kLeft, 1710}, {kRight, 1710});
    const QString captions[] = {QStringLiteral("單        號"), QStringLiteral("日    期"), kind.subjectCaption,
                                QStringLiteral("經   辦"),     QStringLiteral("說　　　　　明"), QStringLiteral("金    額")};
    for (int i = 0; i < 6; ++i) {
        const ListColumn& c = kColumns[i];
        GroupHeader1.label(QStringLiteral("lbl%1").arg(QString::fromUtf8(c.field)), captions[i], {c.left, 1800, c.width, 360})
            .center()
            .fitWidth(c.width);
        GroupHeader1.line(QStringLiteral("line%1").arg(QString::fromUtf8(c.field)), {c.left, 2160}, {c.left + c.width, 2160});
    }
    GroupHeader1.label("lbl小計", "小    計", {kSubtotalLeft, 1800, kSubtotalWidth, 360}).center();
    GroupHeader1.line(QStringLiteral("line小計"), {kSubtotalLeft, 2160}, {kRight, 2160});

    // One line per voucher line.
    Detail.setHeight(465);
    Detail.setWrap(false);
    for (const ListColumn& c : kColumns) {
        if (QLatin1String(c.field) == QLatin1String("日期"))
            continue; // txt日期, masked in Detail_Format
        report::Control& f = Detail.field(QStringLiteral("txt%1").arg(QString::fromUtf8(c.field)), {c.left, 90, c.width, 360})
                                 .bind(QString::fromUtf8(c.field));
        // A long number, subject, name or remark wraps, the line growing to hold it.
        if (QLatin1String(c.field) == QLatin1String("金額"))
            f.mask(QStringLiteral("#,##0")).right().fitWidth(kAmountFit);
        else
            f.wrap(true).canGrow();
    }
    txt日期.center().fitWidth(885);
    txt小計.mask(QStringLiteral("#,##0")).size(14).right().fitWidth(kSubtotalFit);
    Detail.line(QStringLiteral("line明細"), {kLeft, 450}, {kRight, 450});

    // The end of the list: how many lines, and their sum.
    GroupFooter1.setHeight(525);
    GroupFooter1.line(QStringLiteral("line合計上"), {kLeft, 0}, {kRight, 0});
    GroupFooter1.label("lbl合計", "合　　計：", {180, 60, 1260, 360});
    GroupFooter1.field("txt件數", {1440, 60, 810, 360}).count(report::Scope::Group, 1).right();
    GroupFooter1.label("lbl件", "件", {2250, 60, 540, 360}).center();
    GroupFooter1.field("txt總計", {9465, 60, 1965, 360}).sum(QStringLiteral("金額"), report::Scope::Group, 1)
        .mask(QStringLiteral("#,##0")).size(14).right().wrap(false).fitWidth(1965); // a sum wider than its box is narrowed
    GroupFooter1.line(QStringLiteral("line合計下"), {kLeft, 450}, {kRight, 450});
}

void rptVoucherList::ActiveReport_Initialize()
{
    // The heading's range: the one voucher twice, or all of them from "" to the last key.
    from_ = request_.codeFrom;
    to_ = request_.codeTo;
    if (request_.isAll())
        to_ = QStringLiteral("zzzzzzzzzz");
}

void rptVoucherList::ActiveReport_ReportStart()
{
    page().setMargins(300, 500, 200, 1000);
    小計 = 0;
    頁數 = 0;
}

void rptVoucherList::GroupHeader1_Format()
{
    ++頁數;
    txt公司名稱.setText(company().name);
    txt列表日期.setText(TodayRocSlashed());
    txt代號1.setText(from_);
    txt代號2.setText(to_);
    fld頁次.setValue(int(頁數));
}

void rptVoucherList::Detail_Format()
{
    const int row = currentRecord();
    txt日期.setText(MaskedRocDate(TrimBlanks(text(QStringLiteral("日期")))));
    const QString subject = TrimBlanks(text(QStringLiteral("科目")));
    // The next line's subject from the same rows.
    const QString next = hasMoreRecords() ? textAt(u"科目", row + 1) : QStringLiteral("*");
    小計 += value(QStringLiteral("金額")).toDouble();
    if (next != subject) {
        txt小計.setValue(小計);
        txt小計.setVisible(true);
        小計 = 0;
    } else {
        txt小計.setVisible(false);
    }
}

} // namespace orvane::vouchers
