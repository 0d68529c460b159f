// The item-name roster's page model: the formatted date and price, the heading on every
// page, the count after the last row, and the page set up as the roster asks.
#include "programs/itemnames/itemroster.h"
#include "shared/testing/rosterpages.h"
#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/testing/tempdata.h"
#include "platform/report/fit.h"
#include "platform/report/render.h"

#include <QtTest>

using itemnames::rpt品名名冊資料表;

using namespace orvane;

namespace {
// Given to each print in this file, so the expected company name does not depend on what the data
// folder holds.
const CompanyCard kCompany = CompanyNamed(QStringLiteral("光華製版有限公司"));
}

// All tests share one data folder, and init() empties the item table before each of them, so a
// test sees only the rows it adds itself.
class TestItemRoster : public QObject {
    Q_OBJECT

    testing::TempDataFolder f;
    // These must match the column headings in itemroster.cpp character for character, the plain
    // and full-width blanks included.
    const QStringList headings{"品   名   代   號", "建檔日期", "發　　　　　票　　　　　品　　　　　名", "單　價"};

    // The price is a QVariant so that whole numbers and fractions can be stored alike; the remark
    // stays empty because the roster does not print it.
    void add(const QString& code, const QString& date, const QString& name, const QVariant& price)
    {
        f.open().exec(R"(insert into "品名資料" values (?, ?, ?, ?, ''))", {code, date, name, price});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.isValid());
        ctx.ConnectionString = f.connectionString();
    }

    // QtTest calls this before each test function and each data row, so code A01 can be inserted
    // again every time.
    void init() { f.open().exec(R"(delete from "品名資料")"); }

    void fieldsAsPrinted_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("dateShown");
        QTest::addColumn<QString>("priceShown");
        // The mask ###/##/## fills seven digits as 100/01/17, and the price always shows two
        // decimals.
        QTest::newRow("year 100") << "1000117" << 12.5 << "100/01/17" << "12.50";
        // The leading zero of a two-digit year is not printed: 0990117 becomes 99/01/17.
        QTest::newRow("year 99") << "0990117" << 1234.5 << "99/01/17" << "1,234.50";
        // An empty date leaves the field blank, without stray slashes, while a zero price is still
        // printed.
        QTest::newRow("no date") << "" << 0.0 << "" << "0.00";
    }
    void fieldsAsPrinted()
    {
        QFETCH(QString, date);
        QFETCH(double, price);
        QFETCH(QString, dateShown);
        QFETCH(QString, priceShown);
        add("A01", date, "PS版", price);
        const report::Document doc = rostertest::print<rpt品名名冊資料表>(orvane::PrintRequest::all(), kCompany);
        const report::Page& p = doc.pages.front();
        QCOMPARE(p.text("txt建檔日期"), dateShown);
        QCOMPARE(p.text("txt單價"), priceShown);
        QVERIFY(p.item("txt單價")->align & Qt::AlignRight);
        if (!dateShown.isEmpty()) // an empty field prints nothing
            QVERIFY(p.item("txt建檔日期")->align & Qt::AlignHCenter);
    }

    // The count is that of the rows printed: 1 for the single item, although the table holds two.
    void oneItemAndTheCount()
    {
        add("A01", "", "PS版", 1);
        add("A02", "", "打樣", 2);
        const report::Document doc = rostertest::print<rpt品名名冊資料表>(orvane::PrintRequest::single("A02"), kCompany);
        rostertest::checkPages(doc, kCompany.name, "品名名冊資料表", headings, "txt品名代號", {"A02"});
        QCOMPARE(doc.pages[0].text("txt筆數"), QStringLiteral("1"));
    }

    void pageAndGeometry()
    {
        QStringList codes;
        // Padding to three digits makes the text order B001 to B040 equal the number order.
        for (int i = 1; i <= 40; ++i)
            codes << QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0'));
        for (int i = codes.size() - 1; i >= 0; --i) // stored backwards: the roster orders
            add(codes[i], "1150101", "品名 " + codes[i], i);
        const report::Document doc = rostertest::print<rpt品名名冊資料表>(orvane::PrintRequest::all(), kCompany);
        // Forty rows of 465 twips need 18600, more than the 14340 that a Letter sheet of 15840
        // leaves between margins of 500 and 1000.
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(doc.page.paperSize, report::paper::Letter);
        QCOMPARE(doc.page.orientation, report::Orientation::Portrait);
        // The side margins are those of itemGeometry(); it sets no top or bottom margin, so 500
        // and 1000 come from the shared roster.
        QCOMPARE(doc.page.leftMargin, 400);
        QCOMPARE(doc.page.rightMargin, 400);
        QCOMPARE(doc.page.topMargin, 500);
        QCOMPARE(doc.page.bottomMargin, 1000);
        rostertest::checkPages(doc, kCompany.name, "品名名冊資料表", headings, "txt品名代號", codes);
        if (qEnvironmentVariableIsSet("ORVANE_GRAB"))
            report::writePdf(doc, qEnvironmentVariable("ORVANE_GRAB") + "/rpt品名名冊資料表.pdf");

        const report::Page& p = doc.pages.front();
        // The page's left and top margins; the positions below are the form's own, shifted by
        // them.
        const int x = 400, y = 500;
        QCOMPARE(p.item("txt公司名稱")->rect, QRect(x + 270, y, 10530, 540));
        QCOMPARE(p.item("lbl印表日期")->rect, QRect(x + 270, y + 1425, 1350, 360));
        QCOMPARE(p.item("txt印表日期")->rect, QRect(x + 1620, y + 1425, 1170, 360));
        QCOMPARE(p.item("lbl頁次")->rect, QRect(x + 8730, y + 1425, 1350, 360));
        // Label and number join up and end with the price column: 8730 + 1350 = 10080, and 10080 +
        // 720 = 10800 = 9360 + 1440.
        QCOMPARE(p.item("txt頁次")->rect, QRect(x + 10080, y + 1425, 720, 360));
        QCOMPARE(p.item("lbl標題")->rect, QRect(x + 4050, y + 540, 2970, 540));
        const int left[] = {270, 2520, 3690, 9360};
        const char* fields[] = {"txt品名代號", "txt建檔日期", "txt發票品名", "txt單價"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(p.item(fields[i])->rect.left(), x + left[i]);
        // the detail rows are 465 twips apart under the 2280 of the heading
        const auto rows = p.itemsNamed("txt品名代號");
        // The heading is 2280 high, and the code stands 75 below the top of its row.
        QCOMPARE(rows[0]->rect.top(), y + 2280 + 75);
        QCOMPARE(rows[1]->rect.top() - rows[0]->rect.top(), 465);
    }

    // Codes typed to their twenty characters and names that take a second line: every page
    // prints them whole, the heading over the page's rows, never over a grown one.
    void longRowsOverSeveralPages()
    {
        // "PS" and eighteen digits fill the twenty characters of a code. Every third item gets a
        // name of 25 wide characters, so 13 of the 40 rows grow.
        for (int i = 1; i <= 40; ++i)
            add(QStringLiteral("PS%1").arg(i, 18, 10, QLatin1Char('0')), "1150101",
                i % 3 ? QStringLiteral("PS版") : QString(25, QChar(0x570B)), 99999.99);
        const report::Document doc = rostertest::print<rpt品名名冊資料表>(orvane::PrintRequest::all(), kCompany);
        // Grown rows make the page count depend on the wrapping, so only a lower bound is checked.
        QVERIFY(doc.pageCount() >= 2);
        const QStringList faults = report::fitFaults(doc);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Two prints in one process: rows, count and page number of the second must start anew and
    // carry nothing over from the first.
    void twoRunsCountAfresh()
    {
        add("A01", "", "PS版", 1);
        add("A02", "", "打樣", 2);
        add("A03", "", "輸出", 3);
        const report::Document one = rostertest::print<rpt品名名冊資料表>(orvane::PrintRequest::single("A01"), kCompany);
        const report::Document all = rostertest::print<rpt品名名冊資料表>(orvane::PrintRequest::all(), kCompany);
        rostertest::checkPages(one, kCompany.name, "品名名冊資料表", headings, "txt品名代號", {"A01"});
        rostertest::checkPages(all, kCompany.name, "品名名冊資料表", headings, "txt品名代號", {"A01", "A02", "A03"});
        QCOMPARE(all.pages[0].text("txt頁次"), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestItemRoster)
#include "tst_itemroster.moc"
