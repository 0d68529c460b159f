// The bank roster on the page model: what each page holds, the heading repeated on every
// page, the count at the end, the range rules, the page set-up, and the PDF.
#include "bankfixture.h"

#include "programs/bankbook/rptbankroster.h"

#include "platform/report/fit.h"
#include "platform/report/render.h"
#include "shared/core/exchange.h"
#include "shared/core/values/rocdate.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using bankbook::rpt銀行名冊資料表;

namespace {

// Pads to four digits, so 7 becomes "0007". The equal width makes text order agree with number
// order up to 9999, and the first and last codes expected on each page depend on that.
QString code(int i)
{
    return QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Builds a fresh roster for each call and hands back the finished document by value. The company
// is set before run(), as the name has to appear in the heading of the first page too.
report::Document print(const orvane::PrintRequest& request)
{
    rpt銀行名冊資料表 roster(request);
    roster.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版股份有限公司")));
    return roster.run();
}

// Gives the codes in the order itemsNamed() yields them, so comparing the list with an expected
// one checks the sequence of the rows as well as their number.
QStringList codesOn(const report::Page& p)
{
    QStringList out;
    for (const report::Item* i : p.itemsNamed(QStringLiteral("txt銀行代號")))
        out << i->text;
    return out;
}

} // namespace

class TestBankRoster : public QObject {
    Q_OBJECT

private slots:
    void headingOnEveryPageAndCountAtTheEnd();
    void ranges_data();
    void ranges();
    void columnsAndPage();
    void phonesAndNamesPrintWhole();
    void writesPdf();

private:
    // Adds banks 0001 to n. The insert names no columns, so the six values must stay in the order
    // of the table's own columns. The commit has to come before print(), which is given only a
    // request and not this connection.
    void fill(const BankFixture& f, int n)
    {
        db::Connection c = f.data.open();
        db::Transaction tx(c);
        for (int i = 1; i <= n; ++i)
            c.exec(R"(insert into "銀行資料" values (?, ?, ?, ?, ?, ?))",
                   {code(i), QStringLiteral("銀行%1").arg(i), QStringLiteral("ACC%1").arg(i), "02-1", "02-2", ""});
        tx.commit();
    }
};

// Sixty banks at 25 a page split into 25, 25 and 10, so the third page is partly filled and
// carries the total.
void TestBankRoster::headingOnEveryPageAndCountAtTheEnd()
{
    BankFixture f;
    fill(f, 60);
    const report::Document doc = print(orvane::PrintRequest::all());
    // 25 banks fit under the heading of a Letter page.
    QCOMPARE(doc.pageCount(), 3);
    const QString today = orvane::TodayRocSlashed();
    for (const report::Page& p : doc.pages) {
        QVERIFY(p.contains("銀行名冊資料表"));
        QVERIFY(p.contains("東方製版股份有限公司"));
        QCOMPARE(p.text("txt印表日期"), today);
        QVERIFY(p.contains("印表日期："));
        for (const char* head : {"銀行代號", "銀　　行　　名　　稱", "帳　　　號", "聯  絡  電  話", "傳  真  號 碼"})
            QVERIFY2(p.contains(QString::fromUtf8(head)), head);
    }
    QCOMPARE(codesOn(doc.pages[0]).size(), 25);
    QCOMPARE(codesOn(doc.pages[0]).first(), QStringLiteral("0001"));
    // The second page goes on at bank 26, so no row is lost or repeated where the page breaks.
    QCOMPARE(codesOn(doc.pages[1]).first(), QStringLiteral("0026"));
    QCOMPARE(codesOn(doc.pages[2]).size(), 10);
    QCOMPARE(codesOn(doc.pages[2]).last(), QStringLiteral("0060"));
    // The total belongs to the end of the report: it must be missing from both full pages and
    // stand on the last one only.
    QVERIFY(!doc.pages[0].contains("合　　計："));
    QVERIFY(!doc.pages[1].contains("合　　計："));
    QVERIFY(doc.pages[2].contains("合　　計："));
    QCOMPARE(doc.pages[2].text("Field1"), QStringLiteral("60"));
    QVERIFY(doc.pages[2].contains("件"));
    // The count starts afresh with every print.
    QCOMPARE(print(orvane::PrintRequest::all()).pages[2].text("Field1"), QStringLiteral("60"));
}

// The bounds are tried on seven banks: 0001 to 0005, A001 and 銀01. Codes compare as text, with
// digits before letters and 銀 last, and the expected lists are written in that order.
void TestBankRoster::ranges_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("one bank") << "0003" << "0003" << QStringList{"0003"}; // one key: codeFrom and codeTo
    QTest::newRow("range inclusive") << "0002" << "0004" << QStringList{"0002", "0003", "0004"};
    // By code point 銀 sorts after z, yet 銀01 is expected here, so this bound has to behave as no
    // upper limit.
    QTest::newRow("open upper bound") << "0004" << "zzzz" << QStringList{"0004", "0005", "A001", "銀01"};
    // An empty upper bound means no limit. The codes that begin with a digit sort below "A" and
    // drop out at the lower end.
    QTest::newRow("empty upper bound") << "A" << "" << QStringList{"A001", "銀01"};
    // The upper bound is a plain text limit and no prefix: "A001" is longer than "A", sorts after
    // it and stays out.
    QTest::newRow("text order") << "0004" << "A" << QStringList{"0004", "0005"};
}

void TestBankRoster::ranges()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, codes);
    BankFixture f;
    fill(f, 5);
    f.bank("A001");
    f.bank("銀01");
    orvane::PrintRequest request = orvane::PrintRequest::codes(from, to);
    // The row is picked by its tag, so renaming "one bank" in ranges_data() would quietly send it
    // through codes() and leave single() untested.
    if (QByteArray(QTest::currentDataTag()) == "one bank")
        request = orvane::PrintRequest::single(from);
    const report::Document doc = print(request);
    // At most seven banks exist here, well under the 25 of a page, so the first page holds the
    // whole result and its total.
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(codesOn(doc.pages[0]), codes);
    QCOMPARE(doc.pages[0].text("Field1"), QString::number(codes.size()));
}

void TestBankRoster::phonesAndNamesPrintWhole()
{
    // Phones of their 19 characters have nowhere to wrap; a long name takes a second line,
    // and the pages break after such rows.
    BankFixture f;
    {
        // The block closes the connection before the report is printed. Without a transaction
        // object, each insert stands on its own.
        db::Connection c = f.data.open();
        // Every third bank (3, 6, ... 39, thirteen in all) gets a name of ten wide characters, the
        // others one of four, so tall and normal rows mix on a page.
        for (int i = 1; i <= 40; ++i)
            c.exec(R"(insert into "銀行資料" values (?, ?, ?, ?, ?, ?))",
                   {code(i), QString(i % 3 ? 4 : 10, QChar(0x570B)), QStringLiteral("1234567890123456"),
                    QStringLiteral("(02)2345-6789#12345"), QStringLiteral("0223456789012345678"), ""});
    }
    const report::Document doc = print(orvane::PrintRequest::all());
    // Forty rows cannot fit on one page of 25. The exact number of pages is left open, as it
    // depends on how many rows grow taller.
    QVERIFY(doc.pageCount() >= 2);
    const QStringList faults = report::fitFaults(doc);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestBankRoster::columnsAndPage()
{
    BankFixture f;
    fill(f, 2);
    const report::Document doc = print(orvane::PrintRequest::all());
    QCOMPARE(doc.name, QStringLiteral("rpt銀行名冊資料表"));
    QCOMPARE(doc.page.paperSize, report::paper::Letter);
    QCOMPARE(doc.page.orientation, report::Orientation::Portrait);
    QCOMPARE(doc.page.leftMargin, 400);
    QCOMPARE(doc.page.topMargin, 500);
    QCOMPARE(doc.page.rightMargin, 400);
    QCOMPARE(doc.page.bottomMargin, 1000);
    const report::Page& p = doc.pages[0];
    // Detail fields under their headings, left to right, from the left margin.
    const char* fields[] = {"txt銀行代號", "txt銀行名稱", "txt帳號", "txt聯絡電話", "tx傳真號碼"};
    // Measured from the left margin, not from the paper's edge: the first column is expected at
    // 400 + 180 = 580.
    const int lefts[] = {180, 1440, 4590, 7110, 9270};
    for (int i = 0; i < 5; ++i) {
        const report::Item* it = p.item(QString::fromUtf8(fields[i]));
        // The check comes before the pointer is used: on a missing field QVERIFY2 leaves the test
        // and names the field.
        QVERIFY2(it, fields[i]);
        QCOMPARE(it->rect.left(), 400 + lefts[i]);
        QCOMPARE(it->font.family, QStringLiteral("新細明體"));
        QCOMPARE(it->font.size, 12.0);
    }
    // The second argument counts from zero, so 1 is the second bank printed.
    QCOMPARE(p.text("txt銀行名稱", 1), QStringLiteral("銀行2"));
    // Second detail line one band (465 twips) below the first.
    QCOMPARE(p.item("txt銀行代號", 1)->rect.top() - p.item("txt銀行代號", 0)->rect.top(), 465);
    QCOMPARE(p.item("txt公司名稱")->font.family, QStringLiteral("標楷體"));
    QCOMPARE(p.item("txt公司名稱")->font.size, 20.0);
    QCOMPARE(p.item("Label1")->font.size, 18.0);
    QCOMPARE(p.item("Line4")->penStyle, Qt::DotLine);
    QCOMPARE(p.item("Line2")->penStyle, Qt::SolidLine);
}

// Thirty banks make two pages, 25 and 5, which is the number of page objects looked for in the
// file.
void TestBankRoster::writesPdf()
{
    BankFixture f;
    fill(f, 30);
    const report::Document doc = print(orvane::PrintRequest::all());
    QTemporaryDir dir;
    const QString path = dir.filePath("roster.pdf");
    report::writePdf(doc, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    // The character after "/Page" keeps the page tree's "/Type /Pages" out of the count. Three
    // endings are added up, as a line feed, a carriage return or a blank may follow the name.
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), qsizetype(2));
    // The temporary directory goes away with this function, so a PDF to be looked at must be
    // copied out here. QFile::copy() does not overwrite, so an existing file at the target stays
    // as it was.
    if (qEnvironmentVariableIsSet("ORVANE_KEEP_PDF"))
        QFile::copy(path, qEnvironmentVariable("ORVANE_KEEP_PDF"));
}

QTEST_MAIN(TestBankRoster)
#include "tst_bankbook_roster.moc"
