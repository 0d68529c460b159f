/*
 * Turns the shared outsourcing order window into one for plate exposure. makeSpec joins tables,
 * grid, query list and print data into one specification, which the constructor hands to
 * OutsourcingForm before it places the controls. The job lookup fills a line, amounts() sums the
 * lines and applies TaxRate, and the totals appear in three labels and in the stored header.
 * postLine carries a line's 結案 over to the plate line it names. Grid cells count from 1 but the
 * strings of a GridLines line from 0, so code reading a line by Column takes one off.
 */
#include "frmexposeout.h"

#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/values/numbers.h"
#include "shared/lookups/jobplatelookup.h"
#include "shared/outsourcing/orderdescription.h"
#include "shared/recordform/entryparts.h"

#include "platform/db/db.h"
#include "platform/db/val.h"
#include "platform/grid/sheetgrid.h"
#include "platform/ui/units.h"

#include <QLabel>
#include <QLineEdit>

using orvane::OutsourcingColumn;
using orvane::TrimBlanks;

namespace exposeout {

namespace {

// The plate exposure's tables and purchase texts; it posts plate lines, no step of the flow.
const orvane::OutsourcingKind kKind{QStringLiteral("晒版"), 0, QStringLiteral("晒版外發資料"), QStringLiteral("晒版外發明細"),
                                    QStringLiteral("晒版外發單"), QStringLiteral("晒版外發單查詢")};

// The limit is the longest text a user may type: with 10, an eleven-digit count is cut to its
// first ten digits.
OutsourcingColumn col(const char* heading, double width, Qt::Alignment align, int limit)
{
    return orvane::LineColumn(heading, width, limit, align, false);
}

orvane::OutsourcingGrid lineGrid()
{
    using L = OutsourcingColumn::Lookup;
    using K = OutsourcingColumn::Keys;
    orvane::OutsourcingGrid g;
    OutsourcingColumn job = col("工單單號", 12, Qt::AlignHCenter, 0);
    job.keys = K::Drop;
    job.lookup = L::Job;
    // Emptied together when Delete is pressed in the job cell. 單價, 小計 and 備註 are left out, so a
    // price or amount already entered survives a change of job.
    job.deleteEmpties = {序, 印件名稱, 拼版方式, 版材, 印刷廠, 版數, 廠商代號, 結案};
    OutsourcingColumn seq = col("序", 3.5, Qt::AlignHCenter, 0);
    seq.keys = K::Drop;
    OutsourcingColumn item = col("印件名稱", 26, Qt::AlignLeft, 100);
    OutsourcingColumn imposition = col("拼版方式", 13, Qt::AlignLeft, 20);
    imposition.continueEdit = true;
    imposition.lookup = L::Phrase;
    imposition.phraseCategory = QStringLiteral("D-拼版方式");
    // A phrase taken from the lookup is measured against 50, not against the 20 for typed text, so
    // a phrase of 30 Big5 bytes stays whole.
    imposition.lookupCut = 50;
    OutsourcingColumn plate = col("版材", 14, Qt::AlignLeft, 20);
    plate.continueEdit = true;
    plate.lookup = L::PlateMaterial;
    OutsourcingColumn printer = col("印刷廠", 9, Qt::AlignLeft, 20);
    printer.continueEdit = true;
    printer.keys = K::Upper;
    printer.lookup = L::Vendor;
    // The visible cell holds the printing house's name and the hidden 廠商代號 its code. Both must
    // change together, which is why deleting the name empties the code as well.
    printer.codeColumn = 廠商代號;
    printer.deleteEmpties = {廠商代號};
    OutsourcingColumn plates = col("版數", 6, Qt::AlignRight, 10);
    plates.decimals = 0;
    // 版數 and 單價 are the two factors of 小計, each rounded to its own decimals first: 2.6 plates
    // become 3, a price of 12.345 becomes 12.35, and 3 × 12.35 = 37.05 is shown as 37.
    plates.amountFactor = true;
    OutsourcingColumn price = col("單價", 9, Qt::AlignRight, 10);
    price.decimals = 2;
    price.amountFactor = true;
    OutsourcingColumn amount = col("小計", 9, Qt::AlignRight, 10);
    amount.decimals = 0;
    OutsourcingColumn remark = col("備註", 9, Qt::AlignLeft, 50);
    remark.continueEdit = true;
    OutsourcingColumn vendor = col("廠商代號", 9, Qt::AlignLeft, 0);
    vendor.hidden = true;
    g.columns = {job, seq, item, imposition, plate, printer, plates, price, amount, remark, vendor, orvane::SettledColumn()};
    // The designed widths, narrowed to fit the window's width.
    const double fitted[] = {10, 3, 12, 9, 8, 8, 4.5, 6.5, 6.5, 5, 0, 4};
    // These widths replace the ones given to col() above. The array needs one entry per column in
    // the same order; a column added to g.columns without one would read past its end.
    for (size_t i = 0; i < g.columns.size(); ++i)
        g.columns[i].width = fitted[i];
    g.quantityColumn = 版數;
    g.priceColumn = 單價;
    g.amountColumn = 小計;
    return g;
}

orvane::OutsourcingSpec makeSpec()
{
    orvane::OutsourcingSpec s = orvane::KindSpec(kKind, "Exposeout", {11400, 7500});
    s.grid = lineGrid();
    // The stored names follow the order of the enum Column, with 工單序 standing for the grid's 序. A
    // new grid column needs its name at the same place here.
    s.lineColumns = {"工單單號", "工單序", "印件名稱", "拼版方式", "版材", "印刷廠",
                     "版數",     "單價",   "小計",     "備註",     "廠商代號", "結案"};
    s.numericLineColumns = {序, 版數, 單價, 小計};

    orvane::SetOrderConditions(s, {orvane::EmployeeCondition()});
    auto list = orvane::OrderListColumn;
    // The prefix d. picks a column of the order's lines and h. one of its header.
    s.listColumns = orvane::OrderListColumns(
        {list(R"(d."印件名稱")", "印件名稱", 3300), list(R"(d."拼版方式")", "拼版方式", 1400), list(R"(d."版材")", "版材", 1300),
         list(R"(d."印刷廠")", "印刷廠", 0), list(R"(d."版數")", "版數", 0), list(R"(h."員工姓名")", "外發人員", 900)});

    // The printed order carries no 單價, 小計 or 結案. 廠商代號 is handed to the print data although the
    // form's face has no column for it.
    s.print.lineColumns = {QStringLiteral("工單單號"), QStringLiteral("工單序"), QStringLiteral("印件名稱"),
                           QStringLiteral("拼版方式"), QStringLiteral("版材"),   QStringLiteral("印刷廠"),
                           QStringLiteral("版數"),     QStringLiteral("備註"),   QStringLiteral("廠商代號")};
    s.layout = orvane::LayoutOf<rpt晒版外發單>();
    return s;
}

orvane::OrderFormFace makeFace()
{
    auto c = orvane::OrderFormColumn::of;
    // The headings stand edge to edge: each left plus its width is the next left, as 90 + 990 =
    // 1080 and 1080 + 3690 = 4770, up to 10980. Widening one column means moving those after it.
    return {QStringLiteral("rpt晒版外發單"),
            QStringLiteral("晒版外發單"),
            {c("Field3", "工單單號", 90, 990, "fld工單單號", {90, 90, 990, 270}),
             c("Field9", "印　　　件　　　名　　　稱", 1080, 3690, "fld印件名稱", {1170, 45, 3600, 405}),
             c("lbl種類", "拼 版 方 式", 4770, 1890, "fld拼版方式", {4860, 90, 1800, 270}),
             c("lbl反色", "版　　材", 6660, 1440, "fld版材", {6750, 90, 1350, 270}),
             c("lbl特色", "印刷廠", 8100, 990, "fld印刷廠", {8190, 90, 900, 270}),
             c("lbl正色", "版數", 9090, 540, "fld版數", {9090, 90, 540, 270}),
             c("Field10", "備　　註", 9630, 1350, "fld備註", {9720, 90, 1260, 270})}};
}

} // namespace

const orvane::OutsourcingSpec& ExposeoutSpec()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid for every window that uses it.
    static const orvane::OutsourcingSpec spec = makeSpec();
    return spec;
}

const orvane::OrderFormFace& ExposureFormFace()
{
    static const orvane::OrderFormFace face = makeFace();
    return face;
}

rpt晒版外發單::rpt晒版外發單() : OrderFormLayout(ExposureFormFace())
{
    // A count does not wrap: a long one is narrowed to its narrow column.
    Detail["fld版數"].wrap(false).canGrow(false).fitWidth(540);
}

// The base class gets the specification first; the controls are placed afterwards, and the totals
// labels come after the grid. Until they exist RecomputeTotals does nothing.
frmExposeout::frmExposeout(QWidget* parent) : OutsourcingForm(ExposeoutSpec(), parent)
{
    const int h = 330, cap = 1150;
    addNumberBox({0, 150, cap, h}, {1200, 120, 1500, h + 30});
    addDateBox({7080, 150, cap, h}, {8280, 120, 1500, h + 30});
    addVendorBoxes({0, 630, cap, h}, {1200, 600, 1260, h + 30}, {2490, 600, 330, h + 30}, {2850, 600, 2100, h + 30});
    addEmployeeBoxes(QStringLiteral("外發人員:"), {5040, 630, cap, h}, {6240, 600, 1260, h + 30},
                     {7530, 600, 330, h + 30}, {7890, 600, 2100, h + 30});
    addRemarkBox({0, 1110, cap, h}, {1200, 1080, 9990, h + 30});
    addAmountBox({7260, 6345, 900, h}, {8160, 6300, 1200, h + 30}, false);
    addLinesGrid({120, 1590, 11160, 4590}, {120, 6300, 1320, 420}, {1560, 6300, 1320, 420});

    auto total = [&](const char* name, const char* caption, int left) {
        // mid(3) drops the "lbl", so the caption of lbl合計 is named cap合計.
        addCaption(QStringLiteral("cap") + QString::fromUtf8(name).mid(3), QString::fromUtf8(caption),
                   {left, 6345, 900, h});
        // Wide enough for an amount of ten digits with decimals.
        QLabel* l = orvane::MakeNameLabel(recordPanel(), QString::fromUtf8(name), {left + 900, 6300, 1650, h + 60});
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    lbl合計 = total("lbl合計", "合　計:", 3300);
    lbl稅額 = total("lbl稅額", "稅　額:", 5880);
    lbl總計 = total("lbl總計", "總　計:", 8460);

    // A job's line number of four digits and ten-digit amounts with their decimals show
    // whole: the grid grows to the right by what the columns take, and the window with it
    // where it must.
    orvane::WidenColumnsTo(fml明細, {序}, QStringLiteral("9999"));
    // The sample text 9999999999.99 is the widest amount the three columns have to show; the grid
    // is then widened by the amount returned.
    const int extra = orvane::WidenColumnsTo(fml明細, {版數, 單價, 小計}, QString::number(9999999999.99, 'f', 2));
    fml明細->resize(fml明細->width() + extra, fml明細->height());
    // QRect::right() is one less than left plus width, hence the + 1. The rest is a margin of 120
    // units, less the width the panel already has.
    widenBody(fml明細->geometry().right() + 1 + ui::tw(120) - recordPanel()->width());

    lines().jobLookup = [this](int row) { return fillFromLookup(row); };
}

// Fills a row from the plate line chosen in the dialog and returns true, or returns false with the
// row untouched when none was chosen. 單價, 小計 and 備註 are not written, so choosing another plate
// keeps them.
bool frmExposeout::fillFromLookup(int row)
{
    grid::SheetGrid* g = fml明細;
    frm製版輔助視窗_晒版外發 w(g->cellText(row, 工單單號), this);
    ui::execModal(w);
    if (TrimBlanks(w.plateRow()[0]).isEmpty())
        return false;
    const orvane::LookupRow& p = w.plateRow();
    const orvane::LookupRow& j = w.jobRow();
    g->setCellText(row, 工單單號, TrimBlanks(j[0]));
    g->setCellText(row, 序, TrimBlanks(p[1]));
    g->setCellText(row, 印件名稱, TrimBlanks(j[4]));
    g->setCellText(row, 拼版方式, TrimBlanks(p[2]));
    g->setCellText(row, 版材, TrimBlanks(p[3]));
    g->setCellText(row, 印刷廠, TrimBlanks(p[10]));
    double plates = 0;
    // Adds the three plate counts of the chosen line; a blank one counts as 0, so "2", "2" and ""
    // give 4.
    for (int i : {5, 6, 7})
        plates += db::val(TrimBlanks(p[size_t(i)])).toDouble();
    g->setCellText(row, 版數, orvane::DecimalText(plates));
    g->setCellText(row, 廠商代號, TrimBlanks(p[9]));
    // A chosen line starts as settled, so saving it flags the plate unless the user changes 結案
    // first.
    g->setCellText(row, 結案, QStringLiteral("Y"));
    return true;
}

orvane::OutsourcingAmounts frmExposeout::amounts() const
{
    orvane::OutsourcingAmounts a;
    for (int r = 1; r <= LineCount(); ++r)
        a.total += orvane::MoneyFromDouble(db::val(fml明細->cellText(r, 小計)).toDouble());
    // The tax is taken once from the sum, not line by line: two lines of 600 at 5 % give 1200, 60
    // and 1260. TaxRate must already be that of the order's vendor.
    a.tax = orvane::TaxAmount(a.total, TaxRate);
    a.grand = a.total + a.tax;
    return a;
}

void frmExposeout::RecomputeTotals()
{
    // Covers a call that comes while the window is still being built, when the label or the grid
    // is null.
    if (!lbl合計 || !fml明細)
        return;
    const orvane::OutsourcingAmounts a = amounts();
    lbl合計->setText(orvane::MoneyText(a.total));
    lbl稅額->setText(orvane::MoneyText(a.tax));
    lbl總計->setText(orvane::MoneyText(a.grand));
}

void frmExposeout::headerValues(QStringList& columns, db::Params& values, const orvane::OutsourcingAmounts& a) const
{
    // The base class adds its columns and values first. Each name appended here needs its value at
    // the same place in values, or the figures land in the wrong columns.
    OutsourcingForm::headerValues(columns, values, a);
    columns << QStringLiteral("合計") << QStringLiteral("稅額") << QStringLiteral("總計");
    values.push_back(orvane::MoneyToDouble(a.total));
    values.push_back(qRound64(orvane::MoneyToDouble(a.tax)));
    values.push_back(orvane::MoneyToDouble(a.grand));
}

// Shows the totals as stored and does not work them out again, so an old order keeps its figures
// even if the vendor's tax rate has changed since.
void frmExposeout::showHeader(const db::Row& row)
{
    auto plain = [&](const char* column) {
        return orvane::DecimalText(db::val(row.text(QString::fromUtf8(column))).toDouble());
    };
    lbl合計->setText(plain("合計"));
    lbl稅額->setText(plain("稅額"));
    lbl總計->setText(plain("總計"));
}

std::vector<orvane::LinkedPurchaseLine> frmExposeout::purchaseLines(const orvane::GridLines& lines,
                                                                   const orvane::OutsourcingAmounts&) const
{
    std::vector<orvane::LinkedPurchaseLine> out;
    for (const QStringList& l : lines) {
        // c is a Column number, so 版數 (7) is read at index 6. QStringList::value gives an empty
        // string past the end instead of failing.
        auto value = [&](int c) { return QVariant(db::val(TrimBlanks(l.value(c - 1))).toDouble()); };
        out.push_back({TrimBlanks(l.value(印件名稱 - 1)), value(版數), value(單價), value(小計)});
    }
    return out;
}

// Writes "Y" only when p is Posting::Flag and the line's 結案 is "Y"; any other posting writes "N"
// and so gives the plate back. It runs on the caller's connection and thus belongs to any
// transaction open there.
void frmExposeout::postLine(db::Connection& conn, const QStringList& line, Posting p)
{
    const QString job = TrimBlanks(line.value(工單單號 - 1));
    const QString flag = p == Posting::Flag && TrimBlanks(line.value(結案 - 1)) == u"Y" ? QStringLiteral("Y")
                                                                                      : QStringLiteral("N");
    conn.exec(QStringLiteral(R"(update "製版明細" set "晒版外發" = ? where "工單單號" = ? and "序" = ?)"),
              {flag, job, qint64(db::val(TrimBlanks(line.value(序 - 1))).toDouble())});
}

} // namespace exposeout
