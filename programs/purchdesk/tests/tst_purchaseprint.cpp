// The purchase order document on the page model: the work-table fill, the pages, the
// closing block.
#include "purchfixture.h"

#include "programs/purchdesk/rptpurchaseorder.h"

#include "shared/testing/documents.h"
#include "shared/testing/fit.h"

#include "platform/report/document.h"
#include "platform/report/fit.h"

#include <QtTest>

using purchdesk::PurchasePrintSpec;
using purchdesk::rpt採購單;

using orvane::DocumentChoice;

namespace {

// Takes the whole path of a print: the rows are read through the work table, handed to the layout,
// and only then run into pages.
report::Document printOf(const PurchFixture& f, const DocumentChoice& choice, bool withoutPrices = false)
{
    db::Connection c = f.open();
    const report::Table rows = orvane::ReadDocumentRows(c, PurchasePrintSpec(), choice);
    rpt採購單 r(withoutPrices);
    r.取得欲列印陣列資料(rows);
    return r.run();
}

// The texts of one control over a page, top row to bottom. Rows where the control was left empty
// add nothing, so the size of the list counts the filled rows.
QStringList column(const report::Page& p, const QString& name)
{
    QStringList out;
    for (const report::Item* it : p.itemsNamed(name))
        out << it->text;
    return out;
}

// Codes padded to three digits: lines(2) gives M001 and M002.
QStringList lines(int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QStringLiteral("M%1").arg(i, 3, 10, QChar('0'));
    return out;
}

// Quantities of 1, which make the quantity sum equal to the number of lines.
QList<double> ones(int n)
{
    return QList<double>(n, 1.0);
}

} // namespace

// Each test stores its orders in a fixture of its own, so counts and page numbers do not depend on
// the order in which the tests run.
class TestPurchasePrint : public QObject {
    Q_OBJECT

private slots:
    // The counts lie on both sides of a full page of six: 4 lines leave two blank rows, 6 leave
    // none, 7 leave five on a second page, and an order without lines still prints a page.
    void pages_data()
    {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("pages");
        QTest::newRow("4 lines: one page") << 4 << 1;
        QTest::newRow("6 lines: one page, no blanks") << 6 << 1;
        QTest::newRow("7 lines: two pages") << 7 << 2;
        QTest::newRow("no lines: one page of blanks") << 0 << 1;
    }
    void pages()
    {
        QFETCH(int, lineCount);
        QFETCH(int, pages);
        PurchFixture f;
        f.purchase("115120001", "N", "物料", lines(lineCount), ones(lineCount));
        db::Connection c = f.open();
        // The fixture stores totals of 0, so they are set here. The fractions check the rounding:
        // 5678.6 must print as 5,679 and 5962.6 as 5,963.
        c.exec(R"(update "採購資料" set "合計" = 5678.6, "稅額" = 284, "總計" = 5962.6, "備註" = '急件' where "採購單號" = '115120001')");
        const report::Document doc = printOf(f, {DocumentChoice::Single, "115120001", {}});
        QCOMPARE(doc.pageCount(), pages);
        QCOMPARE(doc.title, QStringLiteral("採購單 115120001"));
        QCOMPARE(doc.paper, QSize(17008, 7930));
        QCOMPARE(doc.page.orientation, report::Orientation::Landscape);
        QStringList codes;
        for (const report::Page& p : doc.pages) {
            QCOMPARE(p.itemsNamed("Line列90").size(), size_t(6)); // six rows, blank ones included
            // The printed page number equals the document's only because a single order is
            // printed; with several orders it starts again at each one.
            QCOMPARE(p.text("fld頁次"), QString::number(p.number));
            QCOMPARE(p.text("fld採購單號"), QStringLiteral("115120001"));
            QCOMPARE(p.text("fld公司名稱"), QStringLiteral("東方製版"));
            QCOMPARE(p.text("fld地址"), QStringLiteral("台北市　TEL：02-9999"));
            QCOMPARE(p.text("fld備註"), QStringLiteral("急件"));
            codes << column(p, "fld物料代號");
            const bool last = p.number == doc.pageCount();
            // The closing controls belong to each row but lie outside the low ones, so just one
            // per page may come through.
            QCOMPARE(p.itemsNamed("lbl合計").size(), size_t(1));
            if (last) {
                // Both figures equal lineCount because every quantity is 1. On the last of two
                // pages they cover the whole order, 7 and not 1.
                QCOMPARE(p.text("lbl產品項次"), QString::number(lineCount));
                QCOMPARE(p.text("lbl數量合計"), QString::number(lineCount));
                QCOMPARE(p.text("lbl合計"), QStringLiteral("5,679"));
                QCOMPARE(p.text("lbl營業稅"), QStringLiteral("284"));
                QCOMPARE(p.text("lbl總計"), QStringLiteral("5,963"));
            } else {
                QCOMPARE(p.text("lbl產品項次"), QString());
                QCOMPARE(p.text("lbl數量合計"), QString());
                // Each control gives one text, so the joined lists read as the three marks in
                // order.
                QCOMPARE(column(p, "lbl合計") + column(p, "lbl營業稅") + column(p, "lbl總計"),
                         (QStringList{"續", "下", "頁"}));
            }
        }
        // Compared over all pages together: the lines keep their order across the page break, and
        // blank rows add no code.
        QCOMPARE(codes, lines(lineCount));
        // Blank rows print no numbers: one quantity, price and amount per line.
        int quantities = 0;
        for (const report::Page& p : doc.pages)
            quantities += int(p.itemsNamed("fld數量").size());
        QCOMPARE(quantities, lineCount);
        // The print leaves no work rows behind.
        QCOMPARE(f.scalar(R"(select count(*) from "採購明細報表")").toInt(), 0);
    }

    // Every column at its longest: the numbers of ten digits stand whole in their columns,
    // the header's values are narrowed to their boxes, a long name prints smaller inside its
    // cell; the closing block stays on the page.
    void longestValuesPrintWhole()
    {
        PurchFixture f;
        testing::fillLongestRows(f.data);
        const report::Document doc = printOf(f, {DocumentChoice::All, {}, {}});
        testing::keepPdf(doc, QStringLiteral("rpt採購單_最長"));
        // Each fault is a text, and the check below joins them into its failure message.
        const QStringList faults = report::fitFaults(doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // A row that grew with its long text would push the closing block onto a second page.
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.pages.front().text("lbl總計"), QStringLiteral("10,000,000,000"));
    }

    void blankLinesAreNotCounted()
    {
        PurchFixture f;
        f.purchase("115120001", "N", "物料", {"M1", "", "M3"}, {12, 4, 2});
        db::Connection c = f.open();
        // The fixture named this line 品 although its code is empty. Only with the name gone too is
        // the row blank to the layout.
        c.exec(R"(update "採購明細" set "物料名稱" = null where "序" = 2)");
        const report::Document doc = printOf(f, {DocumentChoice::Single, "115120001", {}});
        testing::keepPdf(doc, QStringLiteral("rpt採購單"));
        const report::Page& p = doc.pages.front();
        QCOMPARE(p.text("lbl產品項次"), QStringLiteral("2"));
        // 12 + 2: the 4 stored on the blank line is left out.
        QCOMPARE(p.text("lbl數量合計"), QStringLiteral("14"));
        QCOMPARE(column(p, "fld數量"), (QStringList{"12.00", "2.00"}));
        QCOMPARE(p.text("fld單價"), QStringLiteral("1.00"));
        QCOMPARE(p.text("fld採購日期"), QStringLiteral("1151201"));
    }

    void withoutPrices()
    {
        PurchFixture f;
        f.purchase("115120001", "N", "物料", {"M1"}, {3});
        const report::Document doc = printOf(f, {DocumentChoice::Single, "115120001", {}}, true);
        // An empty text here means that no unit price was printed, while the amount of 3 × 1
        // remains.
        QCOMPARE(doc.pages.front().text("fld單價"), QString());
        QCOMPARE(doc.pages.front().text("fld金額"), QStringLiteral("3"));
    }

    void allOrdersEachFromPageOne()
    {
        PurchFixture f;
        // Stored out of order on purpose of the check below: the pages must come by order number.
        f.purchase("115120002", "N", "物料", lines(7), ones(7));
        f.purchase("115120001", "N", "物料", lines(2), ones(2));
        f.purchase("115120003", "N", "物料", {}, {});
        const report::Document doc = printOf(f, {DocumentChoice::All, {}, {}});
        // One page for 2 lines, two for 7 and one for the order without lines.
        QCOMPARE(doc.pageCount(), 4);
        QStringList numbers, pagesOf;
        for (const report::Page& p : doc.pages) {
            numbers << p.text("fld採購單號");
            pagesOf << p.text("fld頁次");
        }
        QCOMPARE(numbers, (QStringList{"115120001", "115120002", "115120002", "115120003"}));
        // 頁次 starts again at 1 with each order and reaches 2 only within the order of 7 lines.
        QCOMPARE(pagesOf, (QStringList{"1", "1", "2", "1"}));
        QCOMPARE(doc.pages[2].text("lbl產品項次"), QStringLiteral("7"));
        // The count of the order before must have been reset, or this page would show 7.
        QCOMPARE(doc.pages[3].text("lbl產品項次"), QStringLiteral("0"));
    }

    // Both ends of a range are included. Letters sort after digits, so an upper end of nine z
    // takes in every number from the lower end on: 115120002 and 115120003.
    void ranges_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("pages");
        QTest::newRow("from the current to nine z") << "115120002" << "zzzzzzzzz" << 2;
        QTest::newRow("closed") << "115120001" << "115120002" << 2;
        QTest::newRow("first above the last: nothing") << "115120003" << "115120001" << 0;
    }
    void ranges()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, pages);
        PurchFixture f;
        for (const char* n : {"115120001", "115120002", "115120003"})
            f.purchase(n, "N", "物料", {"M1"}, {1});
        db::Connection c = f.open();
        const report::Table rows = orvane::ReadDocumentRows(c, PurchasePrintSpec(), {DocumentChoice::Range, from, to});
        // Checks the table as read, without running the layout. Each order has one line padded to
        // six rows, so two orders give 12 rows, and a reversed range gives none.
        QCOMPARE(rows.rowCount(), pages * 6);
    }
};

QTEST_MAIN(TestPurchasePrint)
#include "tst_purchaseprint.moc"
