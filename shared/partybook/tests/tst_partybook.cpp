// The shared parts of Clientbook and Vendorbook: the contact window on the detail-grid
// template, and the page models of the rosters (paper, orientation, ranges as text, the
// date words, the sales-person groups with their own page numbers and counts).
#include "shared/partybook/partydetails.h"
#include "shared/partybook/partyrosters.h"

#include "platform/grid/sheetgrid.h"
#include "platform/report/document.h"
#include "platform/report/fit.h"
#include "platform/ui/units.h"
#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/rosterpages.h"
#include "shared/testing/tempdata.h"
#include "schema/schema.h"

#include <QPushButton>
#include <QtTest>

using namespace orvane;

namespace {

struct Fixture {
    testing::TempDataFolder data;
    Fixture()
    {
        ctx.ConnectionString = data.connectionString();
    }
    void customer(const QString& code, const QString& sales = QString(), const QString& salesName = QString(),
                  const QString& date = QStringLiteral("0950309")) const
    {
        // The sales code and name are bound even when left out. The filing date defaults to a full
        // seven-digit one, so a test that needs an empty or short date must pass it.
        data.open().exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱","客戶全銜","建檔日期","業務代號","業務人員")
                            values (?, ?, ?, ?, ?, ?))",
                         {code, QStringLiteral("簡") + code, QStringLiteral("全") + code, date, sales, salesName});
    }
};


} // namespace

// Qt Test runs these slots in order and feeds each _data slot's rows to its namesake. The test
// bodies build their own Fixture, and with it a fresh data folder.
class TestPartybook : public QObject {
    Q_OBJECT

private slots:
    // Runs before the first test, so the contact windows are created with the window layer
    // connected.
    void initTestCase() { ConnectWindowLayer(); }

    void contactWindowCutsAndRenumbers();
    void contactWindowShowsEveryColumn_data();
    void contactWindowShowsEveryColumn();
    void paperPerLayout();
    void rostersOfferedUnderTheirTitle();
    void singleCodeAndTextRanges();
    void dateWords_data();
    void dateWords();
    void detailedBlockGrowsWithLongAddresses();
    void codesAndPhonesPrintWhole_data();
    void codesAndPhonesPrintWhole();
    void bySalesPersonRestartsPages();
    void columnsAreTheTables_data();
    void columnsAreTheTables();
};

void TestPartybook::contactWindowCutsAndRenumbers()
{
    Fixture f;
    // No columns are named, so the values must follow the table's own order, with the customer
    // code and 序 last. The row of C002 is there to show that a save leaves other customers alone.
    f.data.open().exec(R"(insert into "客戶明細" values ('甲', '', '', '', '', 'C001', 1), ('乙', '', '', '', '', 'C001', 2),
                          ('丙', '', '', '', '', 'C001', 3), ('丁', '', '', '', '', 'C002', 1))");
    auto w = MakeContactWindow(PartyNames::customer(), QStringLiteral("C001"), nullptr);
    testing::showActive(w.get());
    QVERIFY(QTest::qWaitFor([&] { return w->firstActivationDone(); }));
    QCOMPARE(w->objectName(), QString("frm客戶明細"));
    QCOMPARE(w->windowTitle(), QString("客戶明細"));
    QCOMPARE(w->rows().rowCount(), 3);
    grid::SheetGrid* g = w->fml明細;
    QCOMPARE(testing::continuedColumns(g), (QStringList{"聯絡人", "電話１", "電話２", "行動電話", "呼叫器"}));
    QCOMPARE(g->cellText(2, 1), QString("乙"));

    testing::MsgResponder boxes;
    // An 11-character name in a new row is cut to 10 and does not count.
    g->setCurrentCell(4, 1);
    g->setFocus();
    // The limit is counted in bytes: eleven two-byte characters are 22, so ten characters, 20
    // bytes, are kept.
    boxes.expect("最多只可輸入20個字元!");
    testing::type(g, QString(11, QChar(0x738b)));
    testing::press(g, Qt::Key_Return);
    QCOMPARE(g->cellText(4, 1), QString(10, QChar(0x738b)));
    // Row 4 was cut and refused as a whole entry, so the count stays at 3 and the save below must
    // not write it.
    QCOMPARE(w->rows().rowCount(), 3);
    // An 18-byte phone stands.
    g->setCurrentCell(1, 2);
    g->setFocus();
    testing::type(g, QString(18, u'9'));
    testing::press(g, Qt::Key_Return);
    QCOMPARE(g->cellText(1, 2), QString(18, u'9'));
    // Row 2 of 3 deleted: the rest is saved as 1, 2.
    g->setCurrentCell(2, 1);
    w->scmd刪除->click();
    // Confirm saves the rows and closes the window, so the stored result can be read afterwards.
    w->Confirm();
    QVERIFY(!w->isVisible());
    QStringList stored;
    for (const db::Row& r : f.data.open().query(
             R"(select "序", "聯絡人", "電話1" from "客戶明細" where "客戶代號" = 'C001' order by "序")"))
        stored << r.text(0) + "|" + r.text(1) + "|" + r.text(2);
    // 丙 had 序 3 and now has 2: the numbers are given afresh on saving and leave no gap where 乙
    // was.
    QCOMPARE(stored, (QStringList{"1|甲|" + QString(18, u'9'), "2|丙|"}));
    QCOMPARE(f.data.open().scalar(R"(select count(*) from "客戶明細" where "客戶代號" = 'C002')").toInt(), 1);
}

void TestPartybook::contactWindowShowsEveryColumn_data()
{
    QTest::addColumn<bool>("vendor");
    QTest::newRow("frm客戶明細") << false;
    QTest::newRow("frm廠商明細") << true;
}

// The five contact columns fit the window at the suite's font: no row scrolls sideways.
void TestPartybook::contactWindowShowsEveryColumn()
{
    QFETCH(bool, vendor);
    Fixture f;
    auto w = MakeContactWindow(vendor ? PartyNames::vendor() : PartyNames::customer(), QStringLiteral("C001"), nullptr);
    testing::showActive(w.get());
    QVERIFY(QTest::qWaitFor([&] { return w->firstActivationDone(); }));
    // A picture is written only when the variable is set; its value is the target folder and the
    // window's object name becomes the file name, for example frm客戶明細.png.
    if (qEnvironmentVariableIsSet("ORVANE_GRAB"))
        w->grab().save(qEnvironmentVariable("ORVANE_GRAB") + u'/' + w->objectName() + QStringLiteral(".png"));
    // The helpers return the names of the offending controls, so an empty list is a pass and a
    // failure message says which control to look at.
    const QStringList sideways = testing::gridsScrollingSideways(w.get());
    QVERIFY2(sideways.isEmpty(), qPrintable(sideways.join(QStringLiteral(", "))));
    const QStringList clipped = testing::clippedLabels(w.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(", "))));
    // The buttons stay inside the window, 確定 and 取消 at its right edge.
    QVERIFY(w->rect().contains(w->scmd取消->geometry()));
    // The gap between the button and the window's right edge must stay under 240 layout units,
    // converted to pixels here.
    QVERIFY(w->width() - w->scmd取消->geometry().right() < ui::tw(240));
}

void TestPartybook::paperPerLayout()
{
    Fixture f;
    f.customer("C001");
    f.data.open().exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱") values ('V001','甲'))");
    struct Case {
        // The case owns its layout, so cases can be moved into the vector but not copied.
        std::unique_ptr<report::Layout> layout;
        report::Orientation orientation;
    };
    std::vector<Case> cases;
    const PrintRequest all = PrintRequest::all();
    cases.push_back({std::make_unique<rpt客戶名冊資料表2>(all), report::Orientation::Landscape});
    cases.push_back({std::make_unique<rpt客戶名冊資料表_業務>(all), report::Orientation::Landscape});
    cases.push_back({std::make_unique<rpt客戶名冊資料表>(all), report::Orientation::Portrait});
    cases.push_back({std::make_unique<rpt廠商名冊資料表2>(all), report::Orientation::Landscape});
    cases.push_back({std::make_unique<rpt廠商名冊資料表>(all), report::Orientation::Portrait});
    for (Case& c : cases) {
        const report::Document d = c.layout->run();
        // One party of each kind was stored, so every layout has a row to print and must fit it on
        // one page.
        QCOMPARE(d.page.paperSize, report::paper::Letter);
        QVERIFY2(d.page.orientation == c.orientation, qPrintable(d.name));
        QCOMPARE(d.pageCount(), 1);
    }
}

void TestPartybook::rostersOfferedUnderTheirTitle()
{
    // The printed title and the codes as asked, never the layout's name or variant.
    Fixture f;
    f.customer("C001");
    f.data.open().exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱") values ('V001','甲'))");
    struct Case {
        std::unique_ptr<report::Layout> layout;
        QString file;
    };
    std::vector<Case> cases;
    // The codes asked for follow the title: all gives the title alone, a single code is added as
    // it is, and an open range keeps its mark on the open side, as in "C001～" and "～V009". V009
    // need not exist, since the name comes from the request.
    cases.push_back({std::make_unique<rpt客戶名冊資料表2>(PrintRequest::all()), "客戶名冊資料表.pdf"});
    cases.push_back({std::make_unique<rpt客戶名冊資料表_業務>(PrintRequest::single("C001")), "客戶名冊資料表 C001.pdf"});
    cases.push_back({std::make_unique<rpt客戶名冊資料表>(PrintRequest::codes("C001", "")), "客戶名冊資料表 C001～.pdf"});
    cases.push_back({std::make_unique<rpt廠商名冊資料表2>(PrintRequest::codes("", "V009")), "廠商名冊資料表 ～V009.pdf"});
    cases.push_back({std::make_unique<rpt廠商名冊資料表>(PrintRequest::all()), "廠商名冊資料表.pdf"});
    for (Case& c : cases)
        QCOMPARE(report::proposedFileName(c.layout->run(), QStringLiteral("pdf")), c.file);
}

void TestPartybook::singleCodeAndTextRanges()
{
    Fixture f;
    // Codes of different length, to tell text order from number order.
    for (const char* c : {"1", "10", "2", "3"})
        f.customer(QString::fromUtf8(c));
    {
        // A single request must match the code exactly; the count on the last page confirms one
        // row.
        rpt客戶名冊資料表2 r(PrintRequest::single("3"));
        const report::Document d = r.run();
        QCOMPARE(rostertest::fieldTexts(d, "txt客戶代號"), QStringList{"3"});
        QCOMPARE(d.pages.back().text("txt筆數"), QString("1"));
    }
    {
        // Bounds are compared as text, so "10" falls between "1" and "2" and is printed, while "3"
        // is past the end.
        rpt客戶名冊資料表2 r(PrintRequest::codes("1", "2"));
        const report::Document d = r.run();
        QCOMPARE(rostertest::fieldTexts(d, "txt客戶代號"), (QStringList{"1", "10", "2"}));
        QCOMPARE(d.pages.back().text("txt筆數"), QString("3"));
    }
}

void TestPartybook::dateWords_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("printed");
    QTest::newRow("leading zeros go") << "0950309" << "95 年 3 月 9 日";
    QTest::newRow("three-digit year") << "1151231" << "115 年 12 月 31 日";
    QTest::newRow("empty prints blank") << "" << "";
    // Five digits hold a year and month but no day, so there is no full date to print.
    QTest::newRow("short prints blank") << "09503" << "";
}

void TestPartybook::dateWords()
{
    QFETCH(QString, stored);
    QFETCH(QString, printed);
    // First the function alone, then the same stored text through the database and the detailed
    // roster, so a layout that skipped the conversion would fail on the second check.
    QCOMPARE(RocDateWords(stored), printed);
    Fixture f;
    f.customer("C001", QString(), QString(), stored);
    rpt客戶名冊資料表 r(PrintRequest::all());
    const report::Document d = r.run();
    QCOMPARE(d.pages.front().text("txt建檔日期"), printed);
}

void TestPartybook::detailedBlockGrowsWithLongAddresses()
{
    // Addresses of their 80 bytes, one under the other, each wider than its box: each wraps
    // and the lines under it move down, the block's closing rule under the last.
    Fixture f;
    f.customer("C001");
    // Forty two-byte characters fill the 80 bytes.
    const QString address(40, QChar(0x570B));
    f.data.open().exec(R"(update "客戶資料" set "通訊地址" = ?, "送貨地址1" = ?, "送貨地址2" = ?, "送貨地址3" = ?)",
                       {address, address, address, address});
    rpt客戶名冊資料表 r(PrintRequest::all());
    const report::Document d = r.run();
    const report::Page& p = d.pages.front();
    QCOMPARE(report::fitFaults(d), QStringList{});
    // Holds the lower edge of the item before. Each item must start at or below it, so an address
    // that wraps without pushing the next line down fails. lblEMAIL is included as the line
    // following the last address.
    int below = 0;
    for (const char* name : {"txt通訊地址", "txt送貨地址1", "txt送貨地址2", "txt送貨地址3", "lblEMAIL"}) {
        const report::Item* it = p.item(QString::fromUtf8(name));
        QVERIFY2(it && it->rect.top() >= below, name);
        below = it->rect.top() + it->rect.height();
    }
    // After the loop, below is the lower edge of lblEMAIL, and the closing rule may not cross it.
    QVERIFY(p.item("line下")->p1.y() >= below);
}

void TestPartybook::codesAndPhonesPrintWhole_data()
{
    QTest::addColumn<bool>("detailed");
    QTest::newRow("short roster") << false;
    QTest::newRow("detailed roster") << true;
}

void TestPartybook::codesAndPhonesPrintWhole()
{
    // Codes, phones and tax numbers typed to their limits have nowhere to wrap; the names and
    // addresses take more lines, and the pages break after such rows.
    QFETCH(bool, detailed);
    Fixture f;
    {
        db::Connection c = f.data.open();
        for (int i = 1; i <= 40; ++i) {
            const QString code = QStringLiteral("EW%1").arg(i, 8, 10, QLatin1Char('0'));
            // Customers whose number divides by 3 get an address of 40 characters, the others 20,
            // so the rows differ in height and page breaks meet both sorts.
            c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱","客戶全銜","電話1","電話2","傳真號碼","統一編號","聯絡人","通訊地址")
                      values (?, ?, ?, ?, ?, ?, ?, ?, ?))",
                   {code, QStringLiteral("東方"), QString(25, QChar(0x570B)), QStringLiteral("(02)2345-6789#12345"),
                    QStringLiteral("0912-345-678"), QStringLiteral("0223456789012345678"), QStringLiteral("12345678901234"),
                    QStringLiteral("王大明"), QString(i % 3 ? 20 : 40, QChar(0x570B))});
        }
    }
    // The layout is a temporary that is gone after this line; the document it returned is what the
    // checks below use.
    const report::Document d = detailed ? rpt客戶名冊資料表(PrintRequest::all()).run() : rpt客戶名冊資料表2(PrintRequest::all()).run();
    // With a single page no break would be tested.
    QVERIFY(d.pageCount() >= 2);
    const QStringList faults = report::fitFaults(d);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestPartybook::bySalesPersonRestartsPages()
{
    Fixture f;
    // The two sales persons alternate in customer code order, so the roster must sort by sales
    // person first: C001 and C003 belong together although C002 lies between them.
    f.customer("C001", "S01", "王大明");
    f.customer("C002", "S02", "李小華");
    f.customer("C003", "S01", "王大明");
    f.customer("C004", "", "");
    // Enough customers of S02 to fill more than one page.
    for (int i = 10; i < 60; ++i)
        f.customer(QStringLiteral("D%1").arg(i), "S02", "李小華");
    rpt客戶名冊資料表_業務 r(PrintRequest::all());
    const report::Document d = r.run();
    // One page for the customer without a sales person, one for S01 and at least two for S02.
    QVERIFY(d.pageCount() >= 4);
    // The customer without a sales person first, then S01, then S02 over pages 1, 2 …
    QStringList people, pages, totals;
    for (const report::Page& p : d.pages) {
        people << p.text("txt業務人員");
        pages << p.text("txt頁次");
        // The total is read only from pages that carry its caption, which gives one entry for each
        // sales person however many pages the group takes.
        if (p.contains(QStringLiteral("合　　計：")))
            totals << p.text("txt筆數");
    }
    // Code and name are joined by a full-width space, so the group with neither prints that space
    // alone.
    QCOMPARE(people.mid(0, 3), (QStringList{"　", "S01　王大明", "S02　李小華"}));
    // The page number returns to 1 with each sales person and goes on to 2 only inside S02.
    QCOMPARE(pages.mid(0, 4), (QStringList{"1", "1", "1", "2"}));
    QCOMPARE(totals, (QStringList{"1", "2", "51"}));
    QCOMPARE(rostertest::fieldTexts(d, "txt客戶代號").mid(0, 3), (QStringList{"C004", "C001", "C003"}));

    // A filter: the start of the code or any part of the name.
    rpt客戶名冊資料表_業務 r2(PrintRequest::all(), QStringLiteral("小華"));
    // 小華 is only the end of the name, so this also shows that the name may match anywhere.
    QCOMPARE(r2.run().pages.front().text("txt業務人員"), QString("S02　李小華"));
    rpt客戶名冊資料表_業務 r3(PrintRequest::all(), QStringLiteral("01"));
    // The filter "01" occurs inside S01 but not at its start, and no name contains it. Counting
    // the roster's own query shows this without printing.
    const RowQuery q = r3.rowQuery();
    QCOMPARE(CountRows(f.data.open(), q), 0); // 業務代號 only at its start
}

void TestPartybook::columnsAreTheTables_data()
{
    QTest::addColumn<bool>("vendors");
    // The tag doubles as the table's name, which the test reads back; renaming a row changes the
    // table looked up.
    QTest::newRow("客戶資料") << false;
    QTest::newRow("廠商資料") << true;
}

// The column list is the table's, in its order, and a box takes the Big5 width the schema
// notes beside its column.
void TestPartybook::columnsAreTheTables()
{
    QFETCH(bool, vendors);
    const QString table = QString::fromUtf8(QTest::currentDataTag());
    const std::vector<PartyColumn>& columns = PartyColumns(vendors ? PartyKind::Vendor : PartyKind::Customer);
    QStringList names;
    for (const PartyColumn& c : columns)
        names << c.name;
    Fixture f;
    // Compared as whole lists, so a missing, extra or displaced column fails.
    QCOMPARE(names, f.data.open().columns(table));

    static const QRegularExpression noted(QStringLiteral("^(\\d+)"));
    const QHash<QString, schema::ColumnNote> notes = schema::columnNotes();
    QHash<QString, int> widths;
    // Notes are looked up as table|column, and the digits a note starts with become the width. A
    // note that starts otherwise gives no entry.
    for (const QString& name : names)
        if (const QRegularExpressionMatch m = noted.match(notes.value(table + u'|' + name).note); m.hasMatch())
            widths.insert(name, m.captured(1).toInt());
    for (const PartyColumn& c : columns) {
        if (!c.box)
            continue;
        // A column with a box must have a noted width; without this check a missing note would be
        // compared as 0.
        QVERIFY2(widths.contains(c.name), qPrintable(c.name));
        QCOMPARE(c.box->limit, widths.value(c.name));
    }
}

QTEST_MAIN(TestPartybook)
#include "tst_partybook.moc"
