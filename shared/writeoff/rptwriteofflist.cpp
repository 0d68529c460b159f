/*
 * Builds and fills one printed list of write-off documents. The constructor places the controls
 * and fixes the query and both range texts from the request; after that, Initialize loads the
 * rows, ReportStart sets the page and clears the sum, Detail_Format fills one line per row and
 * adds its remainder to sum_, and the group footer prints that sum. The eight columns are tied
 * together by index alone: kListColumns, sourceColumns, headings and the constructor's field names
 * must keep the same order.
 */
#include "rptwriteofflist.h"

#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/numbers.h"
#include "shared/reports/reporttext.h"

#include "platform/db/db.h"
#include "platform/report/table.h"
#include "platform/ui/fonts.h"

namespace orvane::writeoff {

namespace {

// The columns fill this exactly: the last one starts at 9945 and is 1485 wide, ending at 11430.
constexpr int kWidth = 11430;

// Each left is the sum of the widths before it (1350 + 1800 = 3150), so a changed width moves
// every later column.
struct PrintedColumn {
    int left, width;
    Qt::Alignment align;
    int fit; // a longer text is narrowed to this, a gap left before the next column's text
};
// 單號, 客戶, 日期, 支票金額, 現金, 合計, 折讓, 未銷金額, across the page's printable width.
constexpr PrintedColumn kListColumns[8] = {{0, 1350, Qt::AlignHCenter, 0},        {1350, 1800, Qt::AlignLeft, 1740},
                                           {3150, 1110, Qt::AlignHCenter, 0},     {4260, 1485, Qt::AlignRight, 1440},
                                           {5745, 1485, Qt::AlignRight, 1440},    {7230, 1485, Qt::AlignRight, 1440},
                                           {8715, 1230, Qt::AlignRight, 1170},    {9945, 1485, Qt::AlignRight, 1440}};

// Column names of the list view; Detail_Format picks the value and its formatting by position
// here.
QStringList sourceColumns(const WriteOffTables& t)
{
    return {t.key, t.partyName, QStringLiteral("日期"), QStringLiteral("支票金額"), QStringLiteral("現金"),
            QStringLiteral("合計"), QStringLiteral("折讓"), t.remainder};
}

// The kind gives four captions; its fourth heads position 6, after the three fixed amount
// captions.
QStringList headings(const WriteOffKind& k)
{
    return {k.listHeadings[0], k.listHeadings[1], k.listHeadings[2], QStringLiteral("支 票 金 額"),
            QStringLiteral("現       金"), QStringLiteral("合       計"), k.listHeadings[3], QStringLiteral("未 銷 金 額")};
}

} // namespace

// kind is kept by reference and read again for each line, so it must outlive the layout.
WriteOffListLayout::WriteOffListLayout(const WriteOffKind& kind, bool byDate, const PrintRequest& request)
    : Layout(kind.layout)
    , txt公司名稱(GroupHeader1.field(QStringLiteral("txt公司名稱"), {0, 0, kWidth, 540}))
    , lbl起迄(GroupHeader1.label(QStringLiteral("lbl起迄"), QString(), {0, 1230, 1260, 360}))
    , txt日期1(GroupHeader1.field(QStringLiteral("txt日期1"), {1260, 1230, 1440, 360}))
    , txt日期2(GroupHeader1.field(QStringLiteral("txt日期2"), {3060, 1230, 1440, 360}))
    , txtAMT_S(GroupFooter1.field(QStringLiteral("txtAMT_S"), {kListColumns[7].left - 720, 90, kListColumns[7].width + 720, 360}))
    , kind_(kind)
    , byDate_(byDate)
{
    setDefaultFont(QStringLiteral("新細明體"), 12);
    group(1).repeatHeader(); // no key: one group over all rows, its title block on every page

    GroupHeader1.setHeight(2280);
    txt公司名稱.font(QStringLiteral("標楷體"), 20).center();
    GroupHeader1.label(QStringLiteral("lbl標題"), kind.listTitle, {0, 600, kWidth, 480}).font(QStringLiteral("標楷體"), 18).center();
    lbl起迄.left();
    GroupHeader1.label(QStringLiteral("lbl至"), QStringLiteral("～"), {2700, 1230, 360, 360}).center();
    txt日期1.left();
    txt日期2.left();
    GroupHeader1.line(QStringLiteral("line標題"), {0, 1740}, {kWidth, 1740}, 1);
    const QStringList captions = headings(kind);
    for (int i = 0; i < 8; ++i) {
        // Padded for narrower blanks than the substitute face draws: they would run together.
        GroupHeader1.label(QStringLiteral("lblCol%1").arg(i + 1), ui::quarterEmBlanks(captions[i]),
                           {kListColumns[i].left, 1860, kListColumns[i].width, 360})
            .center()
            .underline()
            .wrap(false);
    }

    Detail.setHeight(465);
    const QStringList fields{QStringLiteral("txt") + kind.tables.key, QStringLiteral("txt") + kind.tables.partyName,
                             QStringLiteral("txt日期"), QStringLiteral("txt支票金額"), QStringLiteral("txt現金"),
                             QStringLiteral("txt合計"), QStringLiteral("txt折讓"), QStringLiteral("txt") + kind.tables.remainder};
    // Detail_Format finds these fields as controls 0 to 7 of Detail, so they have to be added
    // before anything else in the section.
    for (int i = 0; i < 8; ++i)
        Detail.field(fields[i], {kListColumns[i].left, 60, kListColumns[i].width, 360})
            .align(kListColumns[i].align)
            .wrap(false)
            .fitWidth(kListColumns[i].fit);
    Detail.line(QStringLiteral("line明細"), {0, 450}, {kWidth, 450}, 1);

    GroupFooter1.setHeight(585);
    GroupFooter1.label(QStringLiteral("lbl合計"), QStringLiteral("合　　計："), {0, 90, 1260, 360}).left();
    txtAMT_S.right().wrap(false);
    GroupFooter1.line(QStringLiteral("line合計"), {0, 540}, {kWidth, 540}, 1);

    // The selection, bounds bound as values: one key, every row, or both bounds included
    // (a typed "-8" or "-9" is an ordinary bound when a range was chosen).
    const QString column = db::q(byDate ? QStringLiteral("日期") : kind.tables.key);
    query_.sql = QStringLiteral("select * from %1").arg(db::q(kind.tables.listView));
    if (request.isSingle()) {
        query_.sql += QStringLiteral(" where %1 = ?").arg(column);
        query_.params = {request.codeFrom};
    } else if (!request.isAll()) {
        query_.sql += QStringLiteral(" where %1 >= ? and %1 <= ?").arg(column);
        query_.params = {request.codeFrom, request.codeTo};
    }
    // The range line shows what was chosen: the one key on both sides, or the open ends.
    from_ = request.codeFrom;
    // Display only, no bound of the query: all dates end in 9999999, shown as 999/99/99, all
    // numbers in ten z.
    to_ = request.isAll() ? (byDate ? QString(7, u'9') : QString(10, u'z')) : request.codeTo;
}

void WriteOffListLayout::ActiveReport_Initialize()
{
    const db::Connection conn = db::Connection::open(ctx.ConnectionString);
    setRecords(report::Table::fromRows(conn.query(query_.sql, query_.params)));
}

void WriteOffListLayout::ActiveReport_ReportStart()
{
    page().orientation = report::Orientation::Portrait;
    page().paperSize = report::paper::Letter;
    page().setMargins(400, 500, 400, 1000);
    // Cleared per run, or a second run would start from the first one's total.
    sum_ = 0;
}

void WriteOffListLayout::GroupHeader1_Format()
{
    // The caller sets the company before run(); the layout does not look it up.
    txt公司名稱.setText(company().name);
    if (!byDate_) {
        lbl起迄.setText(QStringLiteral("單號起迄："));
        txt日期1.setText(from_);
        txt日期2.setText(to_);
    } else {
        lbl起迄.setText(QStringLiteral("日期起迄："));
        txt日期1.setText(MaskedRocDate(from_));
        txt日期2.setText(MaskedRocDate(to_));
    }
}

void WriteOffListLayout::Detail_Format()
{
    const int r = currentRecord();
    const QStringList columns = sourceColumns(kind_.tables);
    for (int i = 0; i < 8; ++i) {
        const QVariant& stored = records().value(r, columns[i]);
        const QString v = db::valueText(stored).trimmed();
        report::Control& c = *Detail.controls()[size_t(i)];
        // Only a 折讓 that is neither null nor text goes this way; otherwise it falls to the last
        // branch and prints trimmed, without FormatAmount.
        if (i == 6 && !stored.isNull() && stored.typeId() != QMetaType::QString)
            c.setValue(stored); // 折讓 prints as the view gives it, a value without a mask
        else if (i == 2)
            c.setText(MaskedRocDate(v));
        else
            c.setText(i >= 3 && i != 6 ? FormatAmount(v) : v);
    }
    const QVariant& rest = records().value(r, kind_.tables.remainder);
    // Sums the stored value, not the printed text, with null as 0: remainders of 100, 400 and 200
    // give 700.
    sum_ += rest.isNull() ? 0.0 : rest.toDouble();
}

void WriteOffListLayout::GroupFooter1_Format()
{
    txtAMT_S.setText(FormatAmount(StoredNumberText(sum_)));
}

} // namespace orvane::writeoff
