// The four quotation layouts on the page model: one array through all four, paging, the
// continuation notice, the totals and the controls of each variant.
#include "quotefixture.h"

#include "programs/quotedesk/quotations.h"
#include "programs/quotedesk/rptquotation.h"

#include "shared/testing/documents.h"
#include "shared/recordform/documentprint.h"
#include "shared/testing/fit.h"

#include "platform/report/document.h"
#include "platform/report/fit.h"

#include <QtTest>

using namespace quotedesk;
using orvane::DocumentChoice;

namespace {

// The rows come from the fixture's database by way of QuotePrintSpec, so a test covers the query
// as well as the page. Each call opens its own connection, after the writes of the test are done.
report::Table rowsOf(const QuoteFixture& f, const DocumentChoice& choice)
{
    db::Connection c = f.open();
    return orvane::ReadDocumentRows(c, QuotePrintSpec(), choice);
}

// The layout is fixed when the report is made and the rows have to be handed over before run(), so
// one report serves one print. A test that compares layouts calls this again with the same rows.
report::Document printOf(const report::Table& rows, QuoteLayout layout = QuoteLayout::Full)
{
    rpt報價單 r(layout);
    r.取得欲列印陣列資料(rows);
    return r.run();
}

// The last item of a control on the page (the page-end band's).
const report::Item* lastItem(const report::Page& p, const QString& name)
{
    // Null when the page has no control of that name. A caller that reads the item directly, as
    // for a width, relies on the control being there.
    const auto items = p.itemsNamed(name);
    return items.empty() ? nullptr : items.back();
}

// A missing control gives a null QString, which compares equal to an empty one, so this cannot
// tell a control taken away from one printed blank. Use itemsNamed for that.
QString lastText(const report::Page& p, const QString& name)
{
    const report::Item* it = lastItem(p, name);
    return it ? it->text : QString();
}

// Replaces the lines of one quotation by one line per amount, numbered from 1. Quantity 2 and
// price 3.5 stay the same whatever the amount, so a printed 1,000 shows that 小計 is taken as stored
// and not worked out as 2 x 3.5 = 7. The quotation's own total is not touched; the caller has to
// give f.quotation a matching one.
void setLines(const QuoteFixture& f, const QString& number, const QList<double>& amounts)
{
    db::Connection c = f.open();
    c.exec(R"(delete from "報價明細" where "報價單號" = ?)", {number});
    int seq = 0;
    for (double a : amounts)
        c.exec(R"(insert into "報價明細" ("項目","內容","數量","單位","單價","小計","報價單號","序")
                  values ('項', '內容', 2, '張', 3.5, ?, ?, ?))",
               {a, number, ++seq});
}

} // namespace

// The tests that need rows build their own QuoteFixture, store quotations in it, read them back
// through rowsOf and look at the finished page by control name. Nothing carries over from one test
// to the next.
class TestQuotePrint : public QObject {
    Q_OBJECT

private slots:
    void threeLinesOnOnePage()
    {
        QuoteFixture f;
        f.quotation("115120001", "C01", "0980512", 0, "N", 1010);
        setLines(f, "115120001", {1000, 10, 0});
        f.open().exec(R"(update "報價資料" set "聯絡人" = '王經理')");
        const report::Document d = printOf(rowsOf(f, {DocumentChoice::Single, "115120001", {}}));
        testing::keepPdf(d, QStringLiteral("rpt報價單"));
        QCOMPARE(d.pageCount(), 1);
        QCOMPARE(d.page.paperSize, report::paper::Letter);
        const report::Page& p = d.pages[0];
        // Three lines still give 15 detail rows: the rest of the page is filled with blank ones.
        QCOMPARE(p.itemsNamed("line_D").size(), size_t(15));
        QCOMPARE(p.itemsNamed("line").size(), size_t(14));
        QCOMPARE(p.text("fld報價日期"), QStringLiteral("98/05/12"));
        QCOMPARE(p.text("fld客戶名稱"), QStringLiteral("大同印刷股份有限公司"));
        QCOMPARE(p.text("fld訂購數量"), QStringLiteral("1000  本"));
        QCOMPARE(p.text("fld聯絡電話"), QStringLiteral("王經理")); // no phone: the contact alone
        QCOMPARE(p.text("fld金額", 0), QStringLiteral("1,000"));
        QCOMPARE(p.text("fld數量", 0), QStringLiteral("2"));
        // 小計 0: the figures are blank, 項目 and 單位 print.
        QCOMPARE(p.text("fld數量", 2), QString());
        QCOMPARE(p.text("fld單價", 2), QString());
        QCOMPARE(p.text("fld項目", 2), QStringLiteral("項"));
        // The amounts 1000 + 10 + 0 make 1,010. Five per cent of that is 50.5, which has to print
        // as 51, and 1,010 + 51 gives the 1,061 of the total.
        QCOMPARE(lastText(p, "fld稅額"), QStringLiteral("51"));
        QCOMPARE(lastText(p, "fld總計"), QStringLiteral("NT$ 1,061 元整"));
        QCOMPARE(lastText(p, "fld合計"), QStringLiteral("1,010"));
        QVERIFY(!p.contains(QStringLiteral("接  下  頁")));
        QVERIFY(p.contains(QStringLiteral("客戶簽章")));
    }

    void continuedPagesAndTwoQuotations()
    {
        QuoteFixture f;
        f.quotation("115120001", "C01", "1151201", 16, "N", 1000);
        f.quotation("115120002", "C02", "1151201", 1, "N", 1000);
        {
            db::Connection c = f.open();
            // Only the second quotation gets a phone, so page 3 shows phone and contact joined by
            // a full-width blank, where the test above has the contact alone.
            c.exec(R"(update "報價資料" set "聯絡電話" = '02-1', "聯絡人" = '林' where "報價單號" = '115120002')");
            c.exec(R"(update "報價資料" set "稅率別" = '未稅' where "報價單號" = '115120002')");
        }
        // The upper end sorts after any number made of digits, so the range takes in both
        // quotations.
        const report::Table rows = rowsOf(f, {DocumentChoice::Range, "115120001", QStringLiteral("zzzzzzzzz")});
        // Each quotation is filled up to whole pages of 15 rows: 16 lines take 30 rows and the
        // single line takes 15, together 45 rows on three pages.
        QCOMPARE(rows.rowCount(), 45);
        for (QuoteLayout l : {QuoteLayout::Full, QuoteLayout::NoUnitPrice, QuoteLayout::NoAmount,
                              QuoteLayout::NoUnitPriceNoAmount}) {
            const report::Document d = printOf(rows, l);
            QCOMPARE(d.pageCount(), 3);
            // The notice belongs to the quotation, not to the print run: page 2 is followed by
            // another page but ends its own quotation, so it must not carry it.
            QVERIFY(d.pages[0].contains(QStringLiteral("接  下  頁")));
            QVERIFY(!d.pages[1].contains(QStringLiteral("接  下  頁")));
            QVERIFY(!d.pages[2].contains(QStringLiteral("接  下  頁")));
            QCOMPARE(d.pages[2].text("fld報價單號"), QStringLiteral("115120002"));
            QCOMPARE(d.pages[2].text("fld聯絡電話"), QStringLiteral("02-1　林"));
            // The remark is repeated on the continued page, not printed once per quotation.
            QCOMPARE(d.pages[0].text("fld備註"), QStringLiteral("備註一"));
            QCOMPARE(d.pages[1].text("fld備註"), QStringLiteral("備註一"));
            QVERIFY(d.pages[0].contains(QStringLiteral("主　管")));
        }
        // Any of three forms counts as no total on page 1: no such control, an empty rectangle, or
        // a page without the text. The null test has to stay first, since the next one
        // dereferences the item.
        const report::Document d = printOf(rows);
        // Page 1 shows no amounts, page 2 the totals at 5, page 3 (未稅) no tax.
        QVERIFY(!lastItem(d.pages[0], "fld總計") || lastItem(d.pages[0], "fld總計")->rect.isNull()
                || !d.pages[0].contains(QStringLiteral("NT$ 1,050 元整")));
        QCOMPARE(lastText(d.pages[1], "fld總計"), QStringLiteral("NT$ 1,050 元整"));
        QCOMPARE(lastText(d.pages[1], "fld稅額"), QStringLiteral("50"));
        QCOMPARE(lastText(d.pages[2], "fld稅額"), QStringLiteral("0"));
        QCOMPARE(lastText(d.pages[2], "fld總計"), QStringLiteral("NT$ 1,000 元整"));
    }

    void variantsTakeTheirControlsAway()
    {
        QuoteFixture f;
        f.quotation("115120001", "C01", "1151201", 2, "N", 20);
        const report::Table rows = rowsOf(f, {DocumentChoice::Single, "115120001", {}});
        // The flags say which controls must still be on the page. In these four cases the deal
        // price goes with the unit price, and the totals go with the amount column.
        struct Case {
            QuoteLayout layout;
            bool price, amount, totals, deal;
        } cases[] = {{QuoteLayout::Full, true, true, true, true},
                     {QuoteLayout::NoUnitPrice, false, true, true, false},
                     {QuoteLayout::NoAmount, true, false, false, true},
                     {QuoteLayout::NoUnitPriceNoAmount, false, false, false, false}};
        for (const Case& c : cases) {
            // The page is copied out by value: printOf returns a temporary document, and a
            // reference into its pages would dangle after this statement.
            const report::Page p = printOf(rows, c.layout).pages[0];
            QCOMPARE(!p.itemsNamed("fld單價").empty(), c.price);
            QCOMPARE(!p.itemsNamed("Field5").empty(), c.price);
            QCOMPARE(!p.itemsNamed("fld金額").empty(), c.amount);
            QCOMPARE(!p.itemsNamed("Field6").empty(), c.amount);
            QCOMPARE(!p.itemsNamed("fld合計").empty(), c.totals);
            QCOMPARE(!p.itemsNamed("fld成交單價").empty(), c.deal);
            // The caption and the currency sign stay in all four layouts, even where the figures
            // are gone.
            QVERIFY(p.contains(QStringLiteral("總金額：")));
            QVERIFY(p.contains(QStringLiteral("NT$")));
        }
        const report::Page p = printOf(rows, QuoteLayout::NoUnitPrice).pages[0];
        QCOMPARE(lastItem(p, "fld總計")->rect.width(), 6750);
        // The blanks inside the headings are part of the expected text, ordinary and full-width
        // ones mixed, so evening them out in an editor breaks the comparison.
        QCOMPARE(p.text("Field6"), QStringLiteral("金    　額"));
        const report::Page noAmount = printOf(rows, QuoteLayout::NoAmount).pages[0];
        QCOMPARE(noAmount.text("Field5"), QStringLiteral("單     　價"));
        const report::Page bare = printOf(rows, QuoteLayout::NoUnitPriceNoAmount).pages[0];
        QCOMPARE(bare.text("Field8"), QStringLiteral("內") + QString(55, u' ') + QStringLiteral("容"));
        const report::Page full = printOf(rows).pages[0];
        QCOMPARE(lastItem(full, "fld總計")->rect.width(), 4410);

        // Placements of the design, variant by variant.
        struct Place {
            // The rectangles are x, y, width, height. The rightmost column ends at 10710 whichever
            // it is: 9270 + 1440 in the full layout, 9090 + 1620 with one column gone, 9990 + 720
            // with both gone. Keep that sum when a width changes.
            QuoteLayout layout;
            const char* control;
            bool header;
            QRect rect;
        } places[] = {// The number columns of the full quotation hold ten digits: the content
                      // column gave them its room.
                      {QuoteLayout::Full, "fld內容", false, {1170, 60, 4050, 360}},
                      {QuoteLayout::Full, "fld金額", false, {9270, 60, 1440, 360}},
                      {QuoteLayout::NoUnitPrice, "fld金額", false, {9090, 60, 1620, 360}},
                      {QuoteLayout::NoUnitPrice, "fld聯絡電話", true, {1530, 3165, 4860, 405}},
                      {QuoteLayout::NoAmount, "fld單價", false, {9090, 60, 1620, 360}},
                      {QuoteLayout::NoAmount, "Label13", true, {8355, 1800, 1275, 360}},
                      {QuoteLayout::NoUnitPriceNoAmount, "fld項目", false, {360, 60, 810, 360}},
                      {QuoteLayout::NoUnitPriceNoAmount, "Field1", true, {270, 3630, 900, 360}},
                      {QuoteLayout::NoUnitPriceNoAmount, "fld內容", false, {1350, 60, 6840, 360}},
                      {QuoteLayout::NoUnitPriceNoAmount, "fld單位", false, {9990, 60, 720, 360}}};
        // The design is read straight from the report object, without rows and without run(), so
        // these are the placements before any printing.
        for (const Place& pl : places) {
            rpt報價單 r(pl.layout);
            const report::Section& s = pl.header ? r.PageHeader : r.Detail;
            QCOMPARE(s[QString::fromUtf8(pl.control)].rect(), pl.rect);
        }
        rpt報價單 bareLayout(QuoteLayout::NoUnitPriceNoAmount);
        // The line stands at the right edge of the content column, 1350 + 6840 = 8190, so the two
        // have to move together.
        QCOMPARE(bareLayout.PageHeader[QStringLiteral("Line23")].to().x(), 8190);
        QVERIFY(!bareLayout.PageHeader.find(QStringLiteral("Line27")));
    }

    // Every column at its longest, in each variant: the header's values narrowed to their
    // boxes, the numbers of a line whole in their columns, a long content wrapped, the page
    // end's totals and deal price narrowed whole into their cells.
    void longestValuesPrintWhole_data()
    {
        // The layout travels as a plain int and is cast back in the test, so the enum need not be
        // known to Qt's meta-type system.
        QTest::addColumn<int>("layout");
        QTest::newRow("full") << int(QuoteLayout::Full);
        QTest::newRow("no unit price") << int(QuoteLayout::NoUnitPrice);
        QTest::newRow("no amount") << int(QuoteLayout::NoAmount);
        QTest::newRow("neither") << int(QuoteLayout::NoUnitPriceNoAmount);
    }
    void longestValuesPrintWhole()
    {
        QFETCH(int, layout);
        QuoteFixture f;
        testing::fillLongestRows(f.data);
        const report::Document doc = printOf(rowsOf(f, {DocumentChoice::All, {}, {}}), QuoteLayout(layout));
        testing::keepPdf(doc, doc.name + QStringLiteral("_最長"));
        // The faults are joined into the failure message, so one run names them all instead of
        // stopping at the first.
        const QStringList faults = report::fitFaults(doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // Wrapped content makes a line taller, but it must not push the quotation onto a second
        // page.
        QCOMPARE(doc.pageCount(), 1);
    }

    // The stored date is a three-digit year, then month and day. Only the year loses its leading
    // zero: 0980512 gives 98/05/12, while 1000105 keeps the zeros of 01 and 05.
    void dateText()
    {
        QCOMPARE(QuoteDateText(QStringLiteral("0980512")), QStringLiteral("98/05/12"));
        QCOMPARE(QuoteDateText(QStringLiteral("1000105")), QStringLiteral("100/01/05"));
    }
};

QTEST_MAIN(TestQuotePrint)
#include "tst_quoteprint.moc"
