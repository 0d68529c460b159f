// The employee roster on the page model: heading on every page, the count at the end (also
// when printed twice), the columns, the page set-up, the range refusal and the missing
// company row through the print panel, and the PDF. ORVANE_KEEP_PDF=<file> keeps the PDF.
#include "stafffixture.h"

#include "shared/staff/employeeform.h"
#include "shared/staff/rptstaffroster.h"

#include "platform/report/fit.h"
#include "platform/report/render.h"
#include "shared/core/values/clock.h"
#include "shared/core/exchange.h"
#include "shared/testing/documents.h"
#include "shared/testing/controls.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/recordwindow.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Padding to four digits makes the text order of the codes the same as their number order: "0002"
// comes before "0010", while "2" would come after "10".
QString code(int i)
{
    return QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
}

// The names, identity numbers and addresses carry the running number, so the rows can be told
// apart on a printed page.
void fill(const StaffFixture& f, int n)
{
    db::Connection c = f.data.open();
    db::Transaction tx(c);
    for (int i = 1; i <= n; ++i)
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名","身份證號","聯絡電話","行動電話","通訊地址")
                  values (?, ?, ?, ?, ?, ?))",
               {code(i), QStringLiteral("員工%1").arg(i), QStringLiteral("A12345%1").arg(i, 4, 10, QLatin1Char('0')),
                "02-2345-6789", "0912-345-678", QStringLiteral("台北市中山區民生東路%1號").arg(i)});
    // Other connections see the rows only from here on, so the commit has to come before a report
    // is run or a window is opened.
    tx.commit();
}

// Runs the roster directly, without the window and its print panel. The from value doubles as a
// switch: with "-8" the to value is the code, with "-9" it is ignored.
report::Document print(const QString& from, const QString& to)
{
    // "-8" the one employee in to, "-9" every employee, else a range.
    const orvane::PrintRequest request = from == "-8"   ? orvane::PrintRequest::single(to)
                                         : from == "-9" ? orvane::PrintRequest::all()
                                                        : orvane::PrintRequest::codes(from, to);
    rpt員工名冊資料表 roster(request);
    // The company is handed over by the test, so no row in Companycard is needed; it has to be set
    // before run(), which builds the pages with it.
    roster.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版股份有限公司")));
    return roster.run();
}

// Each employee prints one code box, so the size of this list is the number of detail rows and its
// order is the order on paper.
QStringList codesOf(const report::Document& doc)
{
    QStringList out;
    for (const report::Page& p : doc.pages)
        for (const report::Item* i : p.itemsNamed("txt員工代號"))
            out << i->text;
    return out;
}

} // namespace

class TestStaffRoster : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls cleanup() after each test, also after a failed one. Without it the date fixed
    // in headingOnEveryPage() would stay in force for the tests that follow.
    void cleanup() { orvane::SetFixedNow(QDateTime()); }
    void twentyFiveEmployees();
    void headingOnEveryPage();
    void codesAndAddressesPrintWhole();
    void ranges_data();
    void ranges();
    void printPanelRefusals_data();
    void printPanelRefusals();
    void writesPdf();
};

void TestStaffRoster::twentyFiveEmployees()
{
    StaffFixture f;
    fill(f, 25);
    // The second run must count 25 again; a total carried over from the first would read 50.
    for (int run = 0; run < 2; ++run) {
        const report::Document doc = print("-9", "");
        const report::Page& last = doc.pages.back();
        QVERIFY(last.contains("合　　計："));
        QCOMPARE(last.text("txt筆數"), QString("25"));
        QVERIFY(last.contains("件"));
        QCOMPARE(codesOf(doc).size(), 25);
    }
}

void TestStaffRoster::headingOnEveryPage()
{
    StaffFixture f;
    // Sixty rows are meant to overflow one page, which the page count check below confirms; with a
    // single page the heading test would prove little.
    fill(f, 60);
    orvane::SetFixedNow(QDateTime(QDate(2011, 1, 17), QTime(9, 0)));
    const report::Document doc = print("-9", "");
    QVERIFY(doc.pageCount() >= 2);
    for (const report::Page& p : doc.pages) {
        QCOMPARE(p.text("txt公司名稱"), QString("東方製版股份有限公司"));
        QVERIFY(p.contains("員工名冊資料表"));
        QVERIFY(p.contains("列表日期："));
        // The caption on paper reads 列表日期, although the date box beside it is named txt印表日期.
        QVERIFY(!p.contains("印表日期："));
        // The year is counted from 1911, so 2011 prints as 100.
        QCOMPARE(p.text("txt印表日期"), QString("100/01/17"));
        QCOMPARE(p.text("txt頁次"), QString::number(p.number));
        for (const char* h : {"員工代號", "員工姓名", "身 份 證 號", "聯  絡  電  話", "行 動 電 話",
                              "通　　　　訊　　　　地　　　　址"})
            QVERIFY2(p.contains(QString::fromUtf8(h)), h);
        // The comparison works both ways: the total must stand on the last page and must be
        // missing from the others.
        QCOMPARE(p.contains("合　　計："), p.number == doc.pageCount());
    }
    QCOMPARE(codesOf(doc).size(), 60);
    QCOMPARE(codesOf(doc).first(), QString("0001"));
    QCOMPARE(doc.pages.back().text("txt筆數"), QString("60"));

    // Columns at their places, the detail in 10 points, the page set-up.
    const report::Page& p = doc.pages.front();
    // Each column ends 90 units before the next one starts: 180 + 900 = 1080, and the second
    // starts at 1170. Changing a width therefore means looking at the left edge of its neighbour
    // as well.
    const int lefts[] = {180, 1170, 2250, 3510, 4950, 6210};
    const int widths[] = {900, 990, 1170, 1350, 1170, 5130};
    const char* fields[] = {"txt員工代號", "txt員工姓名", "txt身份證號", "txt聯絡電話", "txt行動電話", "txt通訊地址"};
    for (int i = 0; i < 6; ++i) {
        const report::Item* it = p.item(QString::fromUtf8(fields[i]));
        QVERIFY2(it, fields[i]);
        QCOMPARE(it->rect.width(), widths[i]);
        // Left edges are compared relative to the code column, so the page margin doesn't enter:
        // the name column must lie 1170 - 180 = 990 to its right.
        QCOMPARE(it->rect.left() - p.item("txt員工代號")->rect.left(), lefts[i] - 180);
        // In 10 points; a mobile number (no place to wrap) wider than its column prints smaller.
        report::Font designed = it->font;
        designed.size = 10;
        // How wide a text comes out depends on the fonts of the machine, so the test measures it
        // at 10 points first. If it fits, the size must be exactly 10; if not, it must be smaller
        // and the text whole.
        if (report::textWidth(designed, it->text) <= widths[i])
            QCOMPARE(it->font.size, 10.0);
        else
            QVERIFY(it->font.size < 10 && report::wholeInBox(*it));
    }
    QCOMPARE(p.item("txt公司名稱")->font.size, 20.0);
    rpt員工名冊資料表 r(orvane::PrintRequest::all());
    QCOMPARE(r.geometry().headerHeight, 2085);
    QCOMPARE(r.geometry().detailHeight, 375);
    QCOMPARE(r.geometry().footerHeight, 450);
    // Addresses are compared, not contents: both names must lead to the same box, so setting one
    // sets the other.
    QCOMPARE(&r.txt列表日期, &r.txt印表日期);
    QCOMPARE(doc.page.paperSize, report::paper::Letter);
    QCOMPARE(doc.page.orientation, report::Orientation::Portrait);
    QCOMPARE(doc.page.leftMargin, 300);
    QCOMPARE(doc.page.topMargin, 500);
    QCOMPARE(doc.page.rightMargin, 200);
    QCOMPARE(doc.page.bottomMargin, 1000);
}

void TestStaffRoster::codesAndAddressesPrintWhole()
{
    // Codes and phones typed to their limits have nowhere to wrap; an ordinary address of 34
    // characters takes a second line, and pages break after such rows.
    StaffFixture f;
    {
        db::Connection c = f.data.open();
        // The codes are ten characters long, "EW" and eight digits, for example EW00000001, and
        // contain no blank to wrap at.
        for (int i = 1; i <= 40; ++i)
            c.exec(R"(insert into "員工資料" ("員工代號","員工姓名","聯絡電話","行動電話","通訊地址") values (?, ?, ?, ?, ?))",
                   {QStringLiteral("EW%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("歐陽志明"),
                    QStringLiteral("(02)2345-6789#12345"), QStringLiteral("0912-345-678"),
                    QStringLiteral("新北市板橋區文化路二段三百八十五巷十二弄七號五樓之三")});
    }
    const report::Document doc = print("-9", "");
    testing::keepPdf(doc, QStringLiteral("rpt員工名冊資料表_代號"));
    QVERIFY(doc.pageCount() >= 2);
    const QStringList faults = report::fitFaults(doc);
    // The faults are joined into the message, so a failure tells which texts don't fit.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // Seeing the last code shows that the page breaks behind two-line rows didn't cut the list
    // short.
    QCOMPARE(codesOf(doc).last(), QStringLiteral("EW00000040"));
}

// Both ends of a range are included and compared as text. Ten letters z sort behind the codes of
// the fixture, so "0004" to "zzzzzzzzzz" gives the rest of the five. "0003'" is longer than "0003"
// and sorts behind it, so that range starts with 0004; the quote is part of the value and must not
// disturb the query.
void TestStaffRoster::ranges_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("one") << "-8" << "0003" << QStringList{"0003"};
    QTest::newRow("range") << "0002" << "0004" << QStringList{"0002", "0003", "0004"};
    QTest::newRow("ten z") << "0004" << "zzzzzzzzzz" << QStringList{"0004", "0005"};
    QTest::newRow("quote") << "0003'" << "0004" << QStringList{"0004"};
}

void TestStaffRoster::ranges()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, codes);
    StaffFixture f;
    fill(f, 5);
    QCOMPARE(codesOf(print(from, to)), codes);
}

// The upper end is fixed at 0002 in the test. From 0005 the range runs backwards and finds nobody;
// from 0001 it is valid, so the missing company row is the only cause of the refusal. An empty
// message means that just the title is checked.
void TestStaffRoster::printPanelRefusals_data()
{
    QTest::addColumn<bool>("company");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("range backwards") << true << "0005" << "查無任何資料!" << "訊息";
    QTest::newRow("no company row") << false << "0001" << "" << "印表錯誤";
}

void TestStaffRoster::printPanelRefusals()
{
    QFETCH(bool, company);
    QFETCH(QString, from);
    QFETCH(QString, message);
    QFETCH(QString, title);
    StaffFixture f;
    fill(f, 5);
    if (company)
        f.exec(R"(insert into "Companycard" ("公司名稱") values ('東方製版'))");
    auto w = recordtest::openWindow<frmPersonnelbook>();
    testing::press(w.get(), Qt::Key_F4);
    QTest::mouseClick(w->printOption(2), Qt::LeftButton);
    w->rangeBox(0)->setText(from);
    w->rangeBox(1)->setText("0002");
    testing::MsgResponder boxes;
    // Whatever box appears is answered with Ok, and the checks afterwards look at what it said.
    boxes.answerOthersWith(ui::Answer::Ok);
    QTest::mouseClick(testing::find<QPushButton>(w.get(), "ssc預覽列印"), Qt::LeftButton);
    // Exactly one box: the refusal must not be followed by a second message.
    QCOMPARE(boxes.count(), 1);
    if (!message.isEmpty())
        QCOMPARE(boxes.last().text, message);
    QCOMPARE(boxes.last().title, title);
}

void TestStaffRoster::writesPdf()
{
    StaffFixture f;
    fill(f, 40);
    const report::Document doc = print("-9", "");
    QTemporaryDir dir;
    const QString path = dir.filePath("roster.pdf");
    report::writePdf(doc, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF"));
    // The temporary folder disappears at the end of the test, so the file is copied out before.
    // QFile::copy() doesn't overwrite, so a file already at the target stays as it is.
    if (qEnvironmentVariableIsSet("ORVANE_KEEP_PDF"))
        QFile::copy(path, qEnvironmentVariable("ORVANE_KEEP_PDF"));
}

QTEST_MAIN(TestStaffRoster)
#include "tst_staff_roster.moc"
