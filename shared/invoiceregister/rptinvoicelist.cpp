#include "rptinvoicelist.h"

#include "invoiceregister.h"

#include "shared/core/exchange.h"
#include "shared/core/records/printrange.h"
#include "shared/reports/reporttext.h"

namespace orvane {

namespace {

const QString kAmountMask = QStringLiteral("#,##0");

// The three amounts, each as wide as a ten-digit amount narrowed to four fifths of its
// width, a gap between them; the remark wraps in what is left to the rule's end.
constexpr int kAmountWidth = 1350;
constexpr int kAmountStep = kAmountWidth + 90;
constexpr int kRuleEnd = 10800;
constexpr int kRemarkClear = 60;
const char* const kAmountColumns[] = {"金額", "發票稅額", "發票總額"};

int amountLeft(bool vendor, int i) { return (vendor ? 4320 : 4230) + i * kAmountStep; }

std::vector<RosterColumn> columns(const InvoiceRegisterNames& n)
{
    // The customer list gives its party column less room and the remark more.
    const int party = n.vendor ? 1440 : 1350;
    const int remark = amountLeft(n.vendor, 3);
    return {
        {QStringLiteral("發票號碼"), QStringLiteral("發 票 號 碼"), 90, 1440, Qt::AlignLeft},
        {QStringLiteral("發票日期"), QStringLiteral("發票日期"), 1620, 1080, Qt::AlignHCenter, QStringLiteral("###/##/##")},
        {n.nameColumn, n.columnHeading, 2790, party, Qt::AlignLeft},
        {QStringLiteral("金額"), QStringLiteral("金　額"), amountLeft(n.vendor, 0), kAmountWidth, Qt::AlignRight, kAmountMask},
        {QStringLiteral("發票稅額"), QStringLiteral("發票稅額"), amountLeft(n.vendor, 1), kAmountWidth, Qt::AlignRight, kAmountMask},
        {QStringLiteral("發票總額"), QStringLiteral("發票總額"), amountLeft(n.vendor, 2), kAmountWidth, Qt::AlignRight, kAmountMask},
        {QStringLiteral("說明"), QStringLiteral("說　　　　明"), remark, kRuleEnd - remark, Qt::AlignLeft},
    };
}

RosterGeometry listGeometry()
{
    RosterGeometry g;
    g.footerHeight = 585;
    g.footerRule = 540;
    g.marginLeft = 400;
    g.marginRight = 400;
    g.headingsWrap = false;
    return g;
}

} // namespace

InvoiceListLayout::InvoiceListLayout(const PrintRequest& request, const InvoiceRegisterNames& n)
    : RosterLayout(request, n.layoutName, n.program, QStringLiteral("發票號碼"), n.layoutTitle, columns(n), listGeometry())
    , txt日期1(GroupHeader1.field(QStringLiteral("txt日期1"), {1350, 1425, 1080, 360}).center())
    , txt日期2(GroupHeader1.field(QStringLiteral("txt日期2"), {2790, 1425, 1080, 360}).center())
    , table_(n.program)
    , vendor_(n.vendor)
{
    GroupHeader1["lbl標題"].border(0, report::NoSides);
    // The page number above the print date at the right, the date range at the left.
    GroupHeader1["lbl頁次"].at({7830, 1080, 1260, 360});
    txt頁次.at({9090, 1080, 1170, 360}).left();
    GroupHeader1["lbl印表日期"].at({7830, 1425, 1260, 360});
    txt印表日期.at({9090, 1425, 1710, 360}).left();
    GroupHeader1.label(QStringLiteral("Label14"), QStringLiteral("發票日期："), {90, 1425, 1260, 360}).center();
    GroupHeader1.label(QStringLiteral("Label15"), QStringLiteral("～"), {2430, 1425, 360, 360}).center();

    // An amount of ten digits is narrowed to its column; a long remark wraps, the line growing.
    for (const char* c : kAmountColumns)
        Detail[QStringLiteral("txt") + QString::fromUtf8(c)].wrap(false).fitWidth(kAmountWidth);
    // The remark wraps a little clear of the total before it, which may fill its column.
    Detail[QStringLiteral("txt說明")].canGrow().keepClear(kRemarkClear);

    // The three sums end under their columns. The first has the free room to its left; the
    // others narrow to their column's width, so two neighbours never run together.
    const struct {
        const char* name;
        int width;
    } sums[] = {{"Field2", 2430}, {"Field3", kAmountWidth}, {"Field4", kAmountWidth}};
    for (int i = 0; i < 3; ++i) {
        const int end = amountLeft(vendor_, i) + kAmountWidth;
        GroupFooter1.field(QString::fromUtf8(sums[i].name), {end - sums[i].width, 60, sums[i].width, 420})
            .sum(QString::fromUtf8(kAmountColumns[i]), report::Scope::Report)
            .mask(kAmountMask)
            .size(14)
            .right()
            .wrap(false)
            .fitWidth(sums[i].width);
    }
    // The customer list counts its lines as a summary, right-aligned.
    if (!vendor_)
        txt筆數.right().count(report::Scope::Report);
}

RowQuery InvoiceListLayout::rowQuery() const
{
    // The same rows as the print's count: both date bounds and both number bounds included.
    RowQuery r;
    r.sql = QStringLiteral(R"(select * from %1 where "發票日期" >= ? and "發票日期" <= ? and "發票號碼" >= ?)")
                .arg(db::Connection::quoteIdentifier(table_));
    r.params = {request().dateFrom, request().dateTo, request().codeFrom};
    // A run of "z" leaves the numbers open upwards (text above "z" included).
    if (!IsOpenUpperBound(request().codeTo)) {
        r.sql += QStringLiteral(R"( and "發票號碼" <= ?)");
        r.params.push_back(request().codeTo);
    }
    r.sql += QStringLiteral(R"( order by "發票日期", "發票號碼")");
    return r;
}

void InvoiceListLayout::GroupHeader1_Format()
{
    RosterLayout::GroupHeader1_Format();
    txt日期1.setText(MaskedRocDate(request().dateFrom));
    txt日期2.setText(MaskedRocDate(request().dateTo));
}

void InvoiceListLayout::GroupFooter1_Format()
{
    // The vendor list writes the lines it counted; the customer list's count is a summary.
    if (vendor_)
        RosterLayout::GroupFooter1_Format();
}

} // namespace orvane
