// The list-price roster's page model.
#include "programs/listprices/listpriceroster.h"
#include "shared/testing/rosterpages.h"
#include "platform/report/fit.h"
#include "shared/testing/documents.h"
#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/testing/tempdata.h"

#include <QtTest>

using listprices::rpt牌價名冊資料表;

using namespace orvane;

namespace {
const CompanyCard kCompany = CompanyNamed(QStringLiteral("光華製版有限公司"));
}

class TestListPriceRoster : public QObject {
    Q_OBJECT

    testing::TempDataFolder f;
    // These have to match the headings in the roster's constructor character for character,
    // full-width spaces included.
    const QStringList headings{"代　　號", "內　　　　　　　　容", "單位", "單　價", "備　　　 註"};


private slots:
    void initTestCase()
    {
        QVERIFY(f.isValid());
        ctx.ConnectionString = f.connectionString();
    }

    void init()
    {
        // The folder is shared by the whole class, so rows left by one test would show up in the
        // next one's roster.
        db::Connection c = f.open();
        c.exec(R"(delete from "牌價資料")");
    }

    void longListRepeatsTheHeading()
    {
        db::Connection c = f.open();
        QStringList codes;
        // Padding to four digits gives P0001 to P0060, so text order and number order agree.
        for (int i = 1; i <= 60; ++i)
            codes << QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
        for (int i = codes.size() - 1; i >= 0; --i) // stored backwards: the roster orders
            c.exec(R"(insert into "牌價資料" values (?, ?, '片', ?, ''))", {codes[i], "PS版 " + codes[i], 100 + i});
        const report::Document doc = rostertest::print<rpt牌價名冊資料表>(orvane::PrintRequest::all(), kCompany);
        // Sixty lines need three pages, so the check below covers repeated headings and not just
        // the first.
        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(doc.page.paperSize, report::paper::Letter);
        QCOMPARE(doc.page.leftMargin, 300);
        QCOMPARE(doc.page.topMargin, 500);
        rostertest::checkPages(doc, kCompany.name, "牌價名冊資料表", headings, "txt代號", codes);
    }

    void oneLine()
    {
        db::Connection c = f.open();
        c.exec(R"(insert into "牌價資料" values ('A001', '打樣 全開', '張', 1200, '含稅'), ('A002', '晒版', '片', 80, ''))");
        // A001 is in the table as well, so a roster that ignored the request would print two lines
        // and count 2.
        const report::Document doc = rostertest::print<rpt牌價名冊資料表>(orvane::PrintRequest::single("A002"), kCompany);
        rostertest::checkPages(doc, kCompany.name, "牌價名冊資料表", headings, "txt代號", {"A002"});
        QCOMPARE(doc.pages[0].text("txt筆數"), QStringLiteral("1"));
    }

    void lineAsPrinted()
    {
        db::Connection c = f.open();
        // The three prices cover a long number with three decimals, a whole number and a short
        // fraction, so grouping or a fixed number of decimals would show in at least one of them.
        c.exec(R"(insert into "牌價資料" values ('A001', '打樣 全開', '張', 1234567.125, '含稅'), ('A002', '晒版', '片', 80, ''),
                  ('A003', '輸出', '', 12.5, ''))");
        const report::Document doc = rostertest::print<rpt牌價名冊資料表>(orvane::PrintRequest::all(), kCompany);
        const report::Page& p = doc.pages.front();
        QCOMPARE(p.text("txt代號"), QStringLiteral("A001"));
        QCOMPARE(p.text("txt內容"), QStringLiteral("打樣 全開"));
        QCOMPARE(p.text("txt單位"), QStringLiteral("張"));
        QCOMPARE(p.text("txt備註"), QStringLiteral("含稅"));
        // the stored number as it stands: no separators, no fixed decimals, right-aligned
        QCOMPARE(p.text("txt單價", 0), QStringLiteral("1234567.125"));
        QCOMPARE(p.text("txt單價", 1), QStringLiteral("80"));
        QCOMPARE(p.text("txt單價", 2), QStringLiteral("12.5"));
        QVERIFY(p.item("txt單價")->align & Qt::AlignRight);
        // Offsets as the constructor gives them, counted from the left margin: the code's 180
        // lands at 300 + 180 = 480 on the page.
        const int left[] = {180, 1800, 6660, 7380, 8730};
        const char* fields[] = {"txt代號", "txt內容", "txt單位", "txt單價", "txt備註"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(p.item(fields[i])->rect.left(), 300 + left[i]);
        // Both margins count here: left 300 + 10440 = 10740, top 500 + 1425 = 1925.
        QCOMPARE(p.item("txt頁次")->rect, QRect(300 + 10440, 500 + 1425, 810, 360));
    }

    void longestValuesPrintWhole()
    {
        // A text as long as its column takes wraps and its line grows, the rule under it
        // moving down; a price of ten digits is narrowed to its column; an ordinary line
        // after it keeps its height.
        db::Connection c = f.open();
        // Fifty full-width characters fill 內容 and twenty fill 備註; the two short rows after them
        // show whether the growth stays within the first line.
        c.exec(R"(insert into "牌價資料" values ('A001', ?, '單位', 9999999999.99, ?), ('A002', '晒版', '片', 80, ''),
                  ('A003', '輸出', '', 12.5, ''))",
               {QString(50, QChar(0x570B)), QString(20, QChar(0x570B))});
        const report::Document doc = rostertest::print<rpt牌價名冊資料表>(orvane::PrintRequest::all(), kCompany);
        testing::keepPdf(doc, QStringLiteral("牌價名冊資料表_最長"));
        QCOMPARE(report::fitFaults(doc), QStringList{});
        const report::Page& p = doc.pages.front();
        const report::Item* content = p.item("txt內容");
        QVERIFY(content->rect.height() > 360);
        // The rule must not cut through the grown text, so it lies at or below the box's lower
        // edge.
        QVERIFY(p.item("line明細", 0)->p1.y() >= content->rect.bottom());
        // The distance between the second and third rules is the height of one ordinary line, 465,
        // untouched by the tall line above.
        QCOMPARE(p.item("line明細", 2)->p1.y() - p.item("line明細", 1)->p1.y(), 465);
        // The box keeps the column's width of 1260, and the text is fitted to that same width
        // instead of running into the remark.
        QCOMPARE(p.item("txt單價")->rect.width(), 1260);
        QCOMPARE(p.item("txt單價")->fitWidth, 1260);
    }

    void rangeComparesAsText()
    {
        db::Connection c = f.open();
        // As text the order is "10", "100", "2", "9", so the range from "10" to "2" holds three
        // codes and leaves out "9". Compared as numbers, the same range would be empty.
        c.exec(R"(insert into "牌價資料" values ('10', 'a', '', 1, ''), ('2', 'b', '', 1, ''), ('100', 'c', '', 1, ''),
                  ('9', 'd', '', 1, ''))");
        const report::Document doc = rostertest::print<rpt牌價名冊資料表>(orvane::PrintRequest::codes("10", "2"), kCompany);
        rostertest::checkPages(doc, kCompany.name, "牌價名冊資料表", headings, "txt代號", {"10", "100", "2"});
    }
};

QTEST_MAIN(TestListPriceRoster)
#include "tst_listpriceroster.moc"
