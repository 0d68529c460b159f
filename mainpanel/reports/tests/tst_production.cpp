// The production, progress and staff report windows and their layouts over one shared
// shop of a dozen jobs: Null and empty dates and codes, a job without its customer row,
// step states of every kind, totals of 0, below and above 0, a job worked in two periods.
#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/tests/reportpages.h"
#include "mainpanel/reports/backlog.h"
#include "mainpanel/reports/dailydelivery.h"
#include "mainpanel/reports/jobhistory.h"
#include "mainpanel/reports/productiondetail.h"
#include "mainpanel/reports/reports.h"
#include "mainpanel/reports/salesperformance.h"
#include "mainpanel/reports/scheduleddelivery.h"
#include "mainpanel/reports/shiftperformance.h"
#include "mainpanel/reports/staffcompletion.h"
#include "mainpanel/reports/staffdaily.h"

#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/ui/modal.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/clock.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/rosterpages.h"
#include "shared/testing/tempdata.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QtTest>

using namespace orvane;
using namespace mainpanel::reports;

namespace {

using Values = std::vector<std::pair<const char*, QVariant>>;
// A typed but null QVariant, so binding it stores SQL Null, whereas "" stores an empty text. The
// shop holds both, because the reports treat them differently: an empty staff code forms a group
// of its own, while a Null one drops the job from the staff lists.
const QVariant kNull = QVariant(QMetaType::fromType<QString>());

// Texts of the items of one name over the whole document, in print order. An item without text
// adds no entry: in departmentBacklog three jobs give two customer names.
QStringList column(const report::Document& doc, const QString& name)
{
    return rostertest::fieldTexts(doc, name);
}
// The column as one comparable string. Amounts carry thousands separators too, so "1,200,1,000,0"
// is three values, 1,200 then 1,000 then 0, and counting commas works for job numbers but not for
// amounts.
QString joined(const report::Document& doc, const QString& name)
{
    return column(doc, name).join(u',');
}

} // namespace

// Each test drives a real window or layout against a fresh temporary database and compares the
// printed document's named items, usually beside the selection's own row count. The expected
// strings all derive from the rows in shop(), so changing one job there can shift the lists, sums
// and page numbers of many tests.
class TestProduction : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TempDataFolder> data;
    // Held by pointer so that a test can end one fixed time before starting another, as
    // salesDefaultsAndBases does.
    std::unique_ptr<FixedClock> clock;

    // Writes one row through a connection of its own. Columns that are not named keep the table's
    // default, which is how a job comes to lack a delivery date or a step. At least one value is
    // needed, since an empty list would build a statement without columns.
    void insert(const QString& table, const Values& values) const
    {
        QStringList cols, marks;
        db::Params p;
        // Names, marks and parameters grow together in one pass, so the nth "?" belongs to the nth
        // column. Values are bound and not spliced in, which keeps Null, "" and numbers distinct.
        for (const auto& [k, v] : values) {
            cols << db::q(QString::fromUtf8(k));
            marks << QStringLiteral("?");
            p.push_back(v);
        }
        db::Connection c = data->open();
        // The three-argument arg() replaces all places in one go, so a "%1" inside a column name
        // would not be expanded again.
        c.exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(db::q(table), cols.join(u','), marks.join(u',')), p);
    }
    // For statements that alter the shop after init() has filled it. Run them before the window
    // prints, as the callers do.
    void exec(const QString& sql) const
    {
        db::Connection c = data->open();
        c.exec(sql);
    }
    // Counts the rows a selection matches, apart from the layout. Comparing it with the printed
    // jobs shows that the count and the print agree on the same filters.
    qint64 countOf(const Selection& s) const
    {
        db::Connection c = data->open();
        return c.scalar(s.countSql(), s.params).toLongLong();
    }
    // Runs the window's preview; the document shown (empty when none opened).
    static report::Document preview(ReportWindow& w) { return testpages::previewOf(w); }
    // The preview when rows are expected, else the "查無任何資料!" box.
    static std::unique_ptr<report::Layout> salesLayout(int layout, const QString& dateFrom, const QString& dateTo)
    {
        // The second value is the date basis, here 0 for the receipt date, and the empty text is
        // the staff filter, so the two dates alone decide which rows match.
        const SalesRequest r{layout, 0, QString(), dateFrom, dateTo};
        switch (layout) {
        case 1: return std::make_unique<rpt業務業績總表>(r);
        case 2: return std::make_unique<rpt製作人員分析>(r);
        case 3: return std::make_unique<rpt製作人員總表>(r);
        default: return std::make_unique<rpt業務業績分析>(r);
        }
    }
    // Previews the window and checks which way it ended. With rows true the document is returned
    // for the caller to examine; with rows false the "查無任何資料!" box must come up and no page may be
    // shown.
    static report::Document run(ReportWindow& w, bool rows)
    {
        // The responder has to exist, with its expected box registered, before the preview starts,
        // because a modal box would otherwise hold up the call.
        testing::MsgResponder boxes;
        if (!rows)
            boxes.expect(QStringLiteral("查無任何資料!"));
        report::Document doc = preview(w);
        // QCOMPARE leaves its function with a plain return, which does not compile in a function
        // that returns a Document. The lambda takes that return; a mismatch is still recorded as a
        // failure, and run() goes on to hand back the document.
        if (!rows)
            [&] { QCOMPARE(doc.pageCount(), 0); }();
        return doc;
    }

    // The shop, received in March 115 (today is 115/03/10) unless a job says otherwise.
    void job(const char* no, Values header, Values flow = {}) const
    {
        // The number goes in front of the caller's own fields. The lists are taken by value, so
        // this changes the copy and not the caller's data.
        header.insert(header.begin(), {"工單單號", QString::fromLatin1(no)});
        insert(QStringLiteral("製版資料"), header);
        flow.insert(flow.begin(), {"工單單號", QString::fromLatin1(no)});
        // The flow row is written even when the caller gives no steps. J10 therefore has a row in
        // 製版流程 that holds just its number.
        insert(QStringLiteral("製版流程"), flow);
    }
    // The common data of the tests. Customer ZZ, used by J04, has no row on purpose, and A1 is a
    // prefix of A10 so that a filter on the one can be seen to take the other.
    void shop() const
    {
        insert(QStringLiteral("Companycard"), {{"公司名稱", QStringLiteral("測試製版公司")}});
        for (const auto& [code, name] : {std::pair{"A1", "甲一"}, std::pair{"A10", "甲十"}, std::pair{"B2", "乙二"}})
            insert(QStringLiteral("客戶資料"), {{"客戶代號", QString::fromUtf8(code)}, {"客戶簡稱", QString::fromUtf8(name)}});
        // E1 and E2 share the name 王一, which shows whether a report groups its members by code or
        // by name.
        insert(QStringLiteral("員工資料"), {{"員工代號", QStringLiteral("E1")}, {"員工姓名", QStringLiteral("王一")}});
        insert(QStringLiteral("員工資料"), {{"員工代號", QStringLiteral("E2")}, {"員工姓名", QStringLiteral("王一")}});
        // E3 has a leaving date before today, and his name must still resolve to his code in the
        // shift report.
        insert(QStringLiteral("員工資料"), {{"員工代號", QStringLiteral("E3")}, {"員工姓名", QStringLiteral("陳三")},
                                          {"離職日期", QStringLiteral("1141231")}});
        const QString s = QStringLiteral("E1"), t = QStringLiteral("E2");
        // The fully filled job. Its pages come to 8 + 0 + 4 = 12, with the empty text counting 0.
        // Step 1 is required but not done, step 2 is done but not required. It has a different
        // member for the day, middle and night shift, and was due yesterday, so it carries the
        // overdue mark.
        job("J01", {{"客戶代號", "A1"}, {"收件日期", "1150302"}, {"收件時間", "09:00"}, {"完工日期", "1150305"}, {"合計", 1000},
                    {"業務代號", s}, {"業務人員", "王一"}, {"廠務代號", s}, {"廠務人員", "王一"}, {"中班廠務代號", t},
                    {"夜班廠務代號", "E3"}, {"夜班廠務人員", "陳三"}, {"彩色頁數", "8"}, {"黑白頁數", ""}, {"套色頁數", "4"},
                    {"交件日期", "1150309"}, {"請款年月", "11503"}, {"接稿代號", s}, {"版數", "4"}},
            {{"流程6", "1"}, {"完工6", "Y"}, {"流程9", "1"}, {"完工9", "Y"}, {"流程1", "1"}, {"完工1", ""}, {"流程2", "0"}, {"完工2", "Y"},
             {"耗時分1", "1時0分"}, {"耗時1", 1.0}});
        // Open through a Null completion date, with a total of 0 and due today. The salesperson is
        // E1 like on J01 but under the name 王壹, which splits the totals that go by code and name.
        // The lower-case "y" in step 9 must not count as "Y".
        job("J02", {{"客戶代號", "A10"}, {"收件日期", "1150303"}, {"完工日期", kNull}, {"合計", 0}, {"業務代號", s}, {"業務人員", "王壹"},
                    {"廠務代號", t}, {"廠務人員", "王一"}, {"交件日期", "1150310"}, {"請款年月", "11503"}, {"版數", "2"},
                    {"黑白頁數", "9e999"}}, // beyond any number: counts 0 and fails no report
            {{"流程6", "1"}, {"完工6", "N"}, {"流程4", "1"}, {"完工4", "H"}, {"完工9", "y"}});
        // Open through an empty completion date, with a total below 0. The empty 廠務代號 is a value
        // of its own and sorts before E1.
        job("J03", {{"客戶代號", "B2"}, {"收件日期", "1150304"}, {"完工日期", ""}, {"合計", -1}, {"業務代號", t}, {"廠務代號", ""},
                    {"交件日期", "1150311"}},
            {{"流程6", "1"}, {"完工6", ""}});
        // The customer code has no row in 客戶資料. Reports that need the customer leave this job out,
        // while the backlog, history and staff lists still show it.
        job("J04", {{"客戶代號", "ZZ"}, {"收件日期", "1150305"}, {"完工日期", ""}, {"合計", 500}, {"業務代號", s}, {"廠務代號", s},
                    {"交件日期", ""}},
            {{"流程6", "1"}, {"完工6", kNull}});
        // Finished, but with Null for the total and both staff codes, so it is missing from the
        // staff and sales lists. The page text "12x" counts as 12 in progressLayout1.
        job("J05", {{"客戶代號", "A1"}, {"收件日期", "1150306"}, {"完工日期", "1150307"}, {"合計", kNull}, {"業務代號", kNull},
                    {"廠務代號", kNull}, {"彩色頁數", "12x"}},
            {{"流程6", "1"}, {"完工6", "H"}, {"完工9", "H"}});
        // Received in year 099, far below the default ranges. It turns up when a test lowers the
        // receipt date to 990101 or selects by another date.
        job("J06", {{"客戶代號", "A1"}, {"收件日期", "0990105"}, {"完工日期", ""}, {"合計", 200}, {"業務代號", s}, {"廠務代號", s}},
            {{"流程6", "1"}, {"完工6", "N"}});
        // Due in month 13 on day 99, a date that does not exist: the job is listed but not marked
        // overdue. Step 6 is open but not required, so the backlog leaves it out.
        job("J07", {{"客戶代號", "B2"}, {"收件日期", "1150307"}, {"完工日期", ""}, {"合計", 300}, {"業務代號", "E3"}, {"廠務代號", s},
                    {"交件日期", "1151399"}},
            {{"流程6", "0"}, {"完工6", "N"}});
        // Finished on the day it came in, with half an hour recorded. Together with J01 it makes
        // up the finished jobs of the default lists by staff member.
        job("J08", {{"客戶代號", "A1"}, {"收件日期", "1150308"}, {"完工日期", "1150308"}, {"合計", 700}, {"業務代號", s},
                    {"廠務代號", s}, {"交件日期", "1150401"}, {"接稿代號", s}},
            {{"流程6", "1"}, {"完工6", "Y"}, {"耗時分2", "0時30分"}, {"耗時2", 0.5}});
        // The text says ten minutes while the number beside it is 0.0. The time statistics leave
        // this job out, so the number decides there and not the text.
        job("J09", {{"客戶代號", "A10"}, {"收件日期", "1150309"}, {"完工日期", kNull}, {"合計", 50}, {"業務代號", t}, {"廠務代號", t},
                    {"接稿代號", ""}},
            {{"耗時分3", "0時10分"}, {"耗時3", 0.0}});
        // Received in April, after the default March range, so it should stay out of every list
        // that goes by this month's receipt dates.
        job("J10", {{"客戶代號", "B2"}, {"收件日期", "1150401"}, {"完工日期", "1150402"}, {"合計", 90}, {"業務代號", s}, {"廠務代號", s}});
        // Work periods: J01 twice by E1, J02 once by E2 (the same name), J08 by E1 yesterday.
        auto period = [this](const char* no, const char* step, int serial, const char* code, const char* start, double minutes,
                             const char* text) {
            // Start and end get the same stamp, so a duration in a report can't come from their
            // difference; it has to come from the stored minutes or text.
            insert(QStringLiteral("製版時間"), {{"工單單號", QString::fromLatin1(no)}, {"流程", QString::fromUtf8(step)}, {"序", serial},
                                              {"製作代號", QString::fromLatin1(code)}, {"製作人員", QStringLiteral("王一")},
                                              {"開始", QString::fromLatin1(start)}, {"結束", QString::fromLatin1(start)}, {"分", minutes},
                                              {"耗時", QString::fromUtf8(text)}, {"內容", QStringLiteral("出片")}});
        };
        period("J01", "設計", 1, "E1", "115/03/10-08:00", 65, "1時5分");
        period("J01", "設計", 2, "E1", "115/03/10-10:00", 60, "1時0分");
        period("J02", "設計", 1, "E2", "115/03/10-09:00", 59, "0時59分");
        period("J08", "設計", 1, "E1", "115/03/09-09:00", 30, "0時30分");
        // Priced lines: two of E1 on J01, one of E1 under another name on J02.
        auto line = [this](const char* no, int serial, const char* kind, const char* detail, int amount, const char* name) {
            // Every line carries the code E1 and just the name varies, so a total by name gives
            // two rows where a total by code would give one.
            insert(QStringLiteral("製版批價明細"), {{"工單單號", QString::fromLatin1(no)}, {"序號", serial}, {"類別", QString::fromUtf8(kind)},
                                                  {"明細", QString::fromUtf8(detail)}, {"小計", amount}, {"業務員代號", QStringLiteral("E1")},
                                                  {"業務員名稱", QString::fromUtf8(name)}});
        };
        line("J01", 1, "製版", "", 300, "王一");
        line("J01", 2, "製版", "CTP", 200, "王一");
        line("J02", 1, "", "打樣", 100, "王壹");
    }

private slots:
    // Installed once for the whole run, before any window opens a preview.
    void initTestCase() { report::setModalRunner([](QDialog& d) { return ui::execModal(d); }); }
    // Qt runs this before every test function and again for each data row, so no test sees the
    // changes of another. The folder comes first because both the connection string and shop()
    // depend on it.
    void init()
    {
        data = std::make_unique<testing::TempDataFolder>();
        ctx = SignInContext{};
        ctx.ConnectionString = data->connectionString();
        // Fixed at 2026-03-10 16:05, which is 115/03/10 in the reports' year count (2026 − 1911 =
        // 115). The default ranges, the overdue mark and the upper stamp of the daily report
        // follow from it.
        clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(16, 5)));
        shop();
    }
    void cleanup()
    {
        clock.reset();
        data.reset();
    }

    // ---------------------------------------------------------------- delivery lists, history, detail

    void dailyDelivery()
    {
        frm每日送貨明細 w;
        w.show();
        QCOMPARE(w.box(QStringLiteral("txt工單單號_末"))->text(), QStringLiteral("zzzzzzzzz"));
        // Priced jobs of customers that exist; 0, −1 and Null totals never, nor ZZ.
        report::Document doc = run(w, true);
        // J06 and J10 have a total and a known customer as well, but were received outside March.
        // The sum on the next line is 1,000 + 300 + 700 + 50 = 2,050.
        QCOMPARE(joined(doc, QStringLiteral("txt工單單號")), QStringLiteral("J01,J07,J08,J09"));
        QCOMPARE(joined(doc, QStringLiteral("txt總金額")), QStringLiteral("2,050"));
        QCOMPARE(joined(doc, QStringLiteral("txt合計")), QStringLiteral("1,000,300,700,50"));
        QCOMPARE(countOf(DailyDeliverySelection(w.printRequest())), 4);
        // Job numbers compare as text: a lower "J08" takes J08, an upper "J0" leaves every J0x out.
        w.box(QStringLiteral("txt工單單號_起"))->setText(QStringLiteral("J08"));
        w.box(QStringLiteral("txt工單單號_末"))->clear();
        doc = run(w, true);
        // The window opens with nine z in the box, but an emptied box is sent as ten. Either one
        // sorts after all of the shop's job numbers.
        QCOMPARE(w.printRequest().numberTo, QStringLiteral("zzzzzzzzzz"));
        QCOMPARE(joined(doc, QStringLiteral("txt工單單號")), QStringLiteral("J08,J09"));
        w.box(QStringLiteral("txt工單單號_起"))->clear();
        // As text, "J0" sorts before "J01" because it is a prefix of it, so no job lies at or
        // below this bound.
        w.box(QStringLiteral("txt工單單號_末"))->setText(QStringLiteral("J0"));
        run(w, false);
    }

    void scheduledDelivery()
    {
        frm預定交貨明細 w;
        w.show();
        w.box(QStringLiteral("txt工單單號_末"))->clear(); // no upper bound
        const report::Document doc = run(w, true);
        // J05 and J09 have no delivery date and are listed all the same; J04 is missing along with
        // its customer row.
        QCOMPARE(joined(doc, QStringLiteral("txt工單單號")), QStringLiteral("J01,J02,J03,J05,J07,J08,J09"));
        // The one mark belongs to J01, due 1150309. It is given although J01 was finished on
        // 1150305, so completion does not clear it.
        QCOMPARE(column(doc, QStringLiteral("txt逾期")).count(QStringLiteral("★")), 1);
        QCOMPARE(countOf(ScheduledDeliverySelection(w.printRequest())), 7);
        QCOMPARE(OverdueMark(QStringLiteral("1150309")), QStringLiteral("★")); // yesterday
        // Today itself is not overdue, and neither are tomorrow, an empty text, an impossible date
        // or plain letters.
        for (const char* due : {"1150310", "1150311", "", "1151399", "abc"})
            QVERIFY2(OverdueMark(QString::fromLatin1(due)).isEmpty(), due);
        QCOMPARE(OverdueMark(QStringLiteral("990101")), QStringLiteral("★")); // six digits: 099/01/01
    }

    void jobHistory_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("done");
        QTest::addColumn<QString>("jobs");
        QTest::newRow("defaults: 已完工, Null staff never") << QString() << QString() << 0 << QStringLiteral("J01,J08");
        // The order is by customer code and then by receipt date: A10 gives J02 and J09, B2 gives
        // J03 and J07, and ZZ gives J04.
        QTest::newRow("未完工: Null and empty, a missing customer") << QString() << QString() << 1 << QStringLiteral("J02,J09,J03,J07,J04");
        QTest::newRow("A1 takes A10") << QStringLiteral("A1") << QString() << 2 << QStringLiteral("J01,J08,J02,J09");
        // 990101 is read as 0990101. Unpadded it would sort after every 115 date as text and the
        // list would come out empty.
        QTest::newRow("six digits padded") << QStringLiteral("A1") << QStringLiteral("990101") << 2 << QStringLiteral("J06,J01,J08,J02,J09");
        // With no customer of that code the text is still applied, so the list is empty instead of
        // falling back to every customer.
        QTest::newRow("unknown code kept as the filter") << QStringLiteral("Q") << QString() << 2 << QString();
        QTest::newRow("percent is a plain character") << QStringLiteral("%") << QString() << 2 << QString();
    }
    void jobHistory()
    {
        QFETCH(QString, customer);
        QFETCH(QString, from);
        QFETCH(int, done);
        QFETCH(QString, jobs);
        frm歷史工單明細 w;
        w.show();
        QVERIFY(w.box(QStringLiteral("txt客戶代號(0)"))->text().isEmpty());
        w.box(QStringLiteral("txt客戶代號(0)"))->setText(customer);
        if (!from.isEmpty())
            w.box(QStringLiteral("txt收件日期_起"))->setText(from);
        w.option(QStringLiteral("Opt完工(%1)").arg(done))->click();
        const report::Document doc = run(w, !jobs.isEmpty());
        QCOMPARE(joined(doc, QStringLiteral("txt工單單號")), jobs);
        // The number of jobs is the commas plus one: "J01,J08" has one comma and two jobs. The
        // empty string needs its own case, as it would otherwise count as 1.
        QCOMPARE(countOf(JobHistorySelection(JobFilters(w))), jobs.isEmpty() ? 0 : jobs.count(u',') + 1);
        if (!jobs.isEmpty()) {
            QCOMPARE(doc.pages.front().text(QStringLiteral("fld完工")), (QStringList{"已完工", "未完工", "全部"}).value(done));
            QCOMPARE(doc.page.orientation, report::Orientation::Landscape);
        }
        if (jobs.startsWith(u"J01")) {
            QCOMPARE(column(doc, QStringLiteral("txt頁數")).first(), QStringLiteral("12"));
            // The receipt date and time, wider than their column, end clear of the job number.
            const report::Page& page = doc.pages.front();
            const report::Item* when = page.itemsNamed(QStringLiteral("fld收件日期")).front();
            QCOMPARE(when->text, QStringLiteral("115/03/02 09:00"));
            // The text may run over its column, so the check uses its measured extent and not the
            // item's rectangle, and asks for a gap of 60 units before the job number.
            QVERIFY(report::textExtent(*when).right() + 60 <= page.itemsNamed(QStringLiteral("txt工單單號")).front()->rect.left());
        }
        if (!from.isEmpty())
            QCOMPARE(w.printRequest().dateFrom, QStringLiteral("0990101"));
    }

    void productionDetailOverRanges()
    {
        frm製作明細表 w;
        w.show();
        report::Document doc = run(w, true);
        QCOMPARE(joined(doc, QStringLiteral("txt工單單號")), QStringLiteral("J01,J02,J08"));
        // One value per job: J01 has two work periods but its number is printed once. The
        // selection counts periods, hence 2 + 1 + 1 = 4 on the next line.
        QCOMPARE(joined(doc, QStringLiteral("Field2")), QStringLiteral("2,1,1"));
        QCOMPARE(countOf(ProductionDetailRangeSelection(w.printRequest())), 4);
        // An emptied upper job box is no bound; a lower one cuts.
        w.box(QStringLiteral("txt工單單號_起"))->setText(QStringLiteral("J02"));
        w.box(QStringLiteral("txt工單單號_末"))->clear();
        doc = run(w, true);
        QCOMPARE(joined(doc, QStringLiteral("txt工單單號")), QStringLiteral("J02,J08"));
        // J02 belongs to A10 and J08 to A1, and neither reaches B2. The B2 jobs have no work
        // periods, so nothing is left.
        w.box(QStringLiteral("txt客戶代號(0)"))->setText(QStringLiteral("B2"));
        run(w, false);
    }

    // ---------------------------------------------------------------- backlog, staff reports

    void departmentBacklog()
    {
        frm部門未完工明細 w;
        w.show();
        QComboBox* list = w.dropDown(QStringLiteral("cbo種類"));
        QCOMPARE(list->count(), 7);
        QCOMPARE(list->currentText(), QStringLiteral("設計"));
        QCOMPARE(list->findText(QStringLiteral("電拼")), -1);
        QCOMPARE(list->findText(QStringLiteral("校正")), -1);
        // Chosen by its text and not by a fixed index, so the test doesn't depend on the order of
        // the list.
        list->setCurrentIndex(list->findText(QStringLiteral("打樣")));
        // Open step 6: "N", "" and Null, the job without its customer row too; "Y", "H",
        // a finished job and a step not required never.
        const report::Document doc = run(w, true);
        QCOMPARE(joined(doc, QStringLiteral("txt工單單號")), QStringLiteral("J02,J03,J04"));
        QCOMPARE(joined(doc, QStringLiteral("txt客戶簡稱")).count(u','), 1); // J04 has no name
        QCOMPARE(doc.pages.front().text(QStringLiteral("txt部門")), QStringLiteral("打樣"));
        QCOMPARE(joined(doc, QStringLiteral("Field2")), QStringLiteral("3"));
        QCOMPARE(countOf(BacklogSelection(w.printRequest(), 6)), 3);
        // No job in the shop requires step 3, so its backlog is empty.
        QCOMPARE(countOf(BacklogSelection(w.printRequest(), 3)), 0);
        // February 115 has 28 days, so the 31st is a well-formed but impossible date. It has to be
        // refused with the field's own message before anything is counted.
        w.box(QStringLiteral("txt收件日期_末"))->setText(QStringLiteral("1150231"));
        testing::MsgResponder boxes;
        boxes.expect(QStringLiteral("「收件日期」輸入錯誤!"));
        w.ssc預覽列印->click();
        // The cursor returns to the box at fault. The focus can be checked only while the window
        // is active, so an inactive one passes as well, for example on a desktop that doesn't
        // grant activation.
        QVERIFY(QApplication::focusWidget() == w.box(QStringLiteral("txt收件日期_末")) || !w.isActiveWindow());
    }

    void staffCompletion()
    {
        // Most jobs were stored without 廠務人員. Filling in the name for E1 and E2 makes their groups
        // look alike, so that only the code can tell them apart.
        exec(QStringLiteral(R"(update "製版資料" set "廠務人員" = '王一' where "廠務代號" in ('E1', 'E2'))"));
        frm製作人員完工狀況表 w;
        w.show();
        QVERIFY(w.box(QStringLiteral("txt員工代號(0)"))->text().isEmpty());
        report::Document doc = run(w, true);
        QCOMPARE(joined(doc, QStringLiteral("txt工單單號")), QStringLiteral("J01,J08"));
        QCOMPARE(joined(doc, QStringLiteral("txt廠務人員")), QStringLiteral("王一"));
        w.option(QStringLiteral("Opt完工(1)"))->click();
        doc = run(w, true);
        // The empty code first, Null never; the name on each member's first row.
        QCOMPARE(joined(doc, QStringLiteral("txt工單單號")), QStringLiteral("J03,J04,J07,J02,J09"));
        // Two entries for four rows: E1 shows the name on J04 and E2 on J02. Grouping by name
        // would give a single entry.
        QCOMPARE(column(doc, QStringLiteral("txt廠務人員")).filter(QStringLiteral("王一")).size(), 2);
        QCOMPARE(doc.pages.front().text(QStringLiteral("fld完工")), QStringLiteral("未完工"));
        QCOMPARE(countOf(StaffCompletionSelection(w.printRequest(), Completion::Open)), 5);
        // A six-digit lower date is padded; a leaver's code is found in the list.
        w.box(QStringLiteral("txt收件日期_起"))->setText(QStringLiteral("990101"));
        w.box(QStringLiteral("txt員工代號(0)"))->setText(QStringLiteral("E1"));
        w.box(QStringLiteral("txt員工代號(1)"))->setText(QStringLiteral("E1"));
        doc = run(w, true);
        // J06 was received years before J04 yet stands after it, so within a member the order is
        // by job number and not by date.
        QCOMPARE(joined(doc, QStringLiteral("txt工單單號")), QStringLiteral("J04,J06,J07"));
    }

    void staffCompletionNameOnceOverPages()
    {
        // Forty jobs, K00 to K39, are enough to run past one page. E5 has no row in 員工資料 and the
        // jobs have no customer, and they are still printed.
        for (int i = 0; i < 40; ++i)
            job(qPrintable(QStringLiteral("K%1").arg(i, 2, 10, QChar(u'0'))),
                {{"收件日期", "1150302"}, {"完工日期", "1150303"}, {"廠務代號", "E5"}, {"廠務人員", "林五"}});
        frm製作人員完工狀況表 w;
        w.show();
        w.box(QStringLiteral("txt員工代號(0)"))->setText(QStringLiteral("E5"));
        const report::Document doc = run(w, true);
        QVERIFY(doc.pageCount() >= 2);
        // The name appears once for all forty rows, so a page break does not start the member's
        // group again.
        QCOMPARE(column(doc, QStringLiteral("txt廠務人員")), QStringList{QStringLiteral("林五")});
        QCOMPARE(doc.pages[1].text(QStringLiteral("txt頁次")), QStringLiteral("2"));
        QCOMPARE(joined(doc, QStringLiteral("Field2")), QStringLiteral("40"));
    }

    void staffDaily()
    {
        frm製作人員日報 w;
        w.show();
        QCOMPARE(w.box(QStringLiteral("txt收件日期_起"))->text(), QStringLiteral("115/03/10-00:00"));
        QCOMPARE(w.box(QStringLiteral("txt收件日期_末"))->text(), QStringLiteral("115/03/10-16:05"));
        // Both stamps show whole, the day included.
        for (const char* name : {"txt收件日期_起", "txt收件日期_末"}) {
            QLineEdit* e = w.box(QString::fromUtf8(name));
            // The usable width is the box less its frame on both sides and 4 pixels of inner
            // margin. A longer stamp would scroll and hide part of itself.
            const int frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
            QVERIFY2(e->fontMetrics().horizontalAdvance(e->text()) <= e->width() - 2 * frame - 4, name);
        }
        report::Document doc = run(w, true);
        QCOMPARE(joined(doc, QStringLiteral("txt工單單號")), QStringLiteral("J01,J01,J02"));
        // Two members of one name: each on a page of its own, both numbered 1.
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(joined(doc, QStringLiteral("txt頁次")), QStringLiteral("1,1"));
        QCOMPARE(joined(doc, QStringLiteral("txt筆數")), QStringLiteral("2,1"));
        // E1 worked 65 + 60 = 125 minutes, printed as 2時5分; E2 worked 59. The minutes are summed
        // first and split into hours afterwards.
        QCOMPARE(joined(doc, QStringLiteral("txt總耗時")), QStringLiteral("2時5分,0時59分"));
        QCOMPARE(joined(doc, QStringLiteral("txt總版數")), QStringLiteral("8,2")); // J01's plates twice
        // J02's page text "9e999" is beyond the range of a number and comes out as 0. J01's 12 is
        // repeated for both of its periods.
        QCOMPARE(joined(doc, QStringLiteral("txt頁數")), QStringLiteral("12,12,0"));
        QCOMPARE(doc.pages.front().text(QStringLiteral("txt時間起迄")), QStringLiteral("115/03/10-00:00  ～ 115/03/10-16:05"));
        QCOMPARE(countOf(StaffDailySelection(w.printRequest())), 3);
        // A bound without the time: a lower day takes that day, an upper one leaves it out.
        w.box(QStringLiteral("txt收件日期_起"))->setText(QStringLiteral("115/03/09"));
        w.box(QStringLiteral("txt收件日期_末"))->setText(QStringLiteral("115/03/10"));
        doc = run(w, true);
        QCOMPARE(joined(doc, QStringLiteral("txt工單單號")), QStringLiteral("J08"));
        w.box(QStringLiteral("txt收件日期_末"))->clear();
        w.box(QStringLiteral("txt員工代號(0)"))->setText(QStringLiteral("E2"));
        doc = run(w, true);
        // An emptied upper bound becomes a row of nines, which sorts after any stamp that starts
        // with 115.
        QCOMPARE(w.printRequest().dateTo, QStringLiteral("9999999"));
        QCOMPARE(joined(doc, QStringLiteral("txt工單單號")), QStringLiteral("J02"));
    }

    void durationRoundsHalfToEven()
    {
        // Exactly half a minute over 90. Rounding to the even neighbour gives 90, or 1時30分;
        // rounding halves up would give 91 and 1時31分. E2 has a single period, so no other minutes
        // blur the result.
        exec(QStringLiteral(R"(update "製版時間" set "分" = 90.5 where "製作代號" = 'E2')"));
        frm製作人員日報 w;
        w.show();
        w.box(QStringLiteral("txt員工代號(0)"))->setText(QStringLiteral("E2"));
        QCOMPARE(joined(run(w, true), QStringLiteral("txt總耗時")), QStringLiteral("1時30分"));
    }

    void shiftPerformance_data()
    {
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("done");
        QTest::addColumn<QString>("staff");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("jobs");
        QTest::newRow("defaults: day, 已完工") << 0 << 0 << QString() << QString() << QStringLiteral("J01,J08");
        QTest::newRow("empty code first, Null never") << 0 << 1 << QString() << QString() << QStringLiteral("J03,J04,J07,J02,J09");
        // The box takes a name as well as a code: 陳三 is turned into E3, which is the night code of
        // J01.
        QTest::newRow("night by a leaver's name") << 2 << 2 << QStringLiteral("陳三") << QString() << QStringLiteral("J01");
        // Just J01 has a middle shift code. Jobs that have a day code alone must not appear here.
        QTest::newRow("middle shift only its own") << 1 << 2 << QString() << QString() << QStringLiteral("J01");
        // Q matches no member and is used as typed. It sorts above the codes E1 to E3, so no job
        // is left.
        QTest::newRow("unknown text kept as the bound") << 0 << 2 << QStringLiteral("Q") << QString() << QString();
        QTest::newRow("six digits padded") << 0 << 1 << QStringLiteral("E1") << QStringLiteral("990101") << QStringLiteral("J04,J06,J07");
    }
    void shiftPerformance()
    {
        QFETCH(int, shift);
        QFETCH(int, done);
        QFETCH(QString, staff);
        QFETCH(QString, from);
        QFETCH(QString, jobs);
        frm廠務業績分析 w;
        w.show();
        w.option(QStringLiteral("sopt選擇條件(%1)").arg(shift))->click();
        w.option(QStringLiteral("Opt完工(%1)").arg(done))->click();
        w.box(QStringLiteral("txt員工代號(0)"))->setText(staff);
        // The first box is just a lower bound. Without E1 in the second box as well, E2's open
        // jobs J02 and J09 would come in too.
        if (staff == u"E1")
            w.box(QStringLiteral("txt員工代號(1)"))->setText(staff);
        if (!from.isEmpty())
            w.box(QStringLiteral("txt收件日期_起"))->setText(from);
        const report::Document doc = run(w, !jobs.isEmpty());
        QCOMPARE(joined(doc, QStringLiteral("txt工單單號")), jobs);
        // The radio button numbers are translated by ShiftOf and CompletionOf, so this also checks
        // that a button's number and the window's own choice mean the same.
        QCOMPARE(countOf(ShiftSelection(w.printRequest(), ShiftOf(shift), CompletionOf(done))), jobs.isEmpty() ? 0 : jobs.count(u',') + 1);
        if (staff == u"陳三") {
            QCOMPARE(w.box(QStringLiteral("txt員工代號(0)"))->text(), QStringLiteral("E3"));
            QCOMPARE(doc.pages.front().text(QStringLiteral("lbl廠務")), QStringLiteral("夜   班   廠  務："));
            // The name reads as the value of its caption: one size for both.
            const auto caption = doc.pages.front().itemsNamed(QStringLiteral("lbl廠務"));
            const auto name = doc.pages.front().itemsNamed(QStringLiteral("txt廠務人員"));
            QVERIFY(!caption.empty() && !name.empty());
            QCOMPARE(name.front()->font.size, caption.front()->font.size);
        }
        // The three members are the empty code with J03, E1 with J04 and J07, and E2 with J02 and
        // J09.
        if (done == 1 && staff.isEmpty()) // a page of its own per member, each numbered 1
            QCOMPARE(joined(doc, QStringLiteral("txt頁次")), QStringLiteral("1,1,1"));
    }

    void timeStatisticsWindow()
    {
        frm耗時統計分析 w;
        w.show();
        QVERIFY(w.box(QStringLiteral("txt員工代號(1)"))->text().isEmpty());
        report::Document doc = run(w, true);
        QCOMPARE(joined(doc, QStringLiteral("txt工單單號")), QStringLiteral("J01,J08"));
        // Only jobs without recorded time in the range: nothing to print.
        w.box(QStringLiteral("txt收件日期_起"))->setText(QStringLiteral("1150309"));
        w.box(QStringLiteral("txt收件日期_末"))->setText(QStringLiteral("1150309"));
        run(w, false);
    }

    // ---------------------------------------------------------------- sales performance

    void salesDefaultsAndBases()
    {
        // Assigning the new clock directly would build it while the old one still exists, so the
        // old one is dropped first.
        clock.reset(); // one fixed clock at a time
        clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 2, 10), QTime(9, 0)));
        {
            frm業務業績分析 w;
            w.show();
            QCOMPARE(w.box(QStringLiteral("txt收件日期_起"))->text(), QStringLiteral("1150201"));
            // The month's last day is worked out from the calendar: February 2026 has 28 days.
            QCOMPARE(w.box(QStringLiteral("txt完工日期_末"))->text(), QStringLiteral("1150228"));
            QCOMPARE(w.box(QStringLiteral("txt請款年月_起"))->text(), QStringLiteral("11502"));
            QCOMPARE(w.box(QStringLiteral("txt請款年月_末"))->text(), QStringLiteral("11502"));
            // The bases caption their own rows; the layout panel stands inside the frame.
            const char* const rows[][2] = {{"sopt日期(0)", "txt收件日期_起"}, {"sopt日期(1)", "txt完工日期_起"},
                                           {"sopt日期(2)", "txt請款年月_起"}};
            for (const auto& [option, from] : rows) {
                QAbstractButton* b = w.option(QString::fromUtf8(option));
                QLineEdit* e = w.box(QString::fromUtf8(from));
                QCOMPARE(b->parentWidget(), e->parentWidget());
                // Each option has to share its parent and its vertical centre with its box and end
                // to the left of it. The width check after that makes sure the caption isn't cut
                // off.
                QCOMPARE(b->geometry().center().y(), e->geometry().center().y());
                QVERIFY2(b->geometry().right() < e->x(), option);
                QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(QStringLiteral("%1 %2>%3").arg(option).arg(b->sizeHint().width()).arg(b->width())));
            }
            QVERIFY(!w.findChild<QWidget*>(QStringLiteral("sopt日期_panel")));
            QWidget* panel = w.findChild<QWidget*>(QStringLiteral("SSPanel2"));
            QFrame* frame = w.findChild<QFrame*>(QStringLiteral("Frame1"));
            QVERIFY(panel->x() >= frame->frameWidth());
            QVERIFY(panel->geometry().right() < frame->width() - frame->frameWidth());
            w.option(QStringLiteral("sopt日期(2)"))->click();
            // An empty billing month is refused when it is the chosen basis, unlike an empty
            // completion date, which counts as no lower bound further down.
            w.box(QStringLiteral("txt請款年月_起"))->clear();
            testing::MsgResponder boxes;
            boxes.expect(QStringLiteral("「請款年月」輸入錯誤!"));
            w.ssc預覽列印->click();
        }
        // The first window went out of scope with the block above, so none is open while the date
        // changes. The second one takes its defaults from March.
        clock.reset();
        clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        frm業務業績分析 w;
        w.show();
        // Basis 1 with an empty lower bound takes the empty completion dates.
        w.option(QStringLiteral("sopt日期(1)"))->click();
        w.box(QStringLiteral("txt完工日期_起"))->clear();
        w.box(QStringLiteral("txt收件日期_起"))->setText(QStringLiteral("9")); // another basis: not checked
        report::Document doc = run(w, true);
        // J06 shows that the receipt date plays no part here: it came in during year 099 and is
        // listed because its empty completion date lies below the upper bound.
        QVERIFY(column(doc, QStringLiteral("txt工單單號")).contains(QStringLiteral("J06")));
        QCOMPARE(doc.pages.front().text(QStringLiteral("lbl依據")), QStringLiteral("完工日期："));
        // A from-date after the to-date.
        w.box(QStringLiteral("txt完工日期_起"))->setText(QStringLiteral("1150331"));
        w.box(QStringLiteral("txt完工日期_末"))->setText(QStringLiteral("1150301"));
        // Two valid dates in reverse order are not an input error. They just match no row, so the
        // "no data" box is the one expected.
        run(w, false);
    }

    void salesLayouts_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("staff");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("values");
        // E1 has J01, J02, J04 and J08, E2 has J03 and J09, E3 has J07. J05 is missing for its
        // Null salesperson, while J04 needs no customer row here.
        QTest::newRow("list by salesperson") << 0 << 0 << QString() << QStringLiteral("txt工單單號")
                                             << QStringLiteral("J01,J02,J04,J08,J03,J09,J07");
        QTest::newRow("a page each, from 1") << 0 << 0 << QString() << QStringLiteral("txt頁次") << QStringLiteral("1,1,1");
        QTest::newRow("page counts 8, empty, 4") << 0 << 0 << QStringLiteral("E1") << QStringLiteral("txt頁數")
                                                 << QStringLiteral("12,0,0,0");
        QTest::newRow("contains, not equals") << 0 << 0 << QStringLiteral("1") << QStringLiteral("txt工單單號")
                                              << QStringLiteral("J01,J02,J04,J08");
        // Rows go by code and name together. E1 without a name has 500 + 700 = 1,200 from J04 and
        // J08, 王一 has 1,000, 王壹 has 0, E2 has −1 + 50 = 49 and E3 has 300, which add up to the
        // 2,549 of the next row.
        QTest::newRow("totals: one code, several names") << 1 << 0 << QString() << QStringLiteral("txt合計")
                                                         << QStringLiteral("1,200,1,000,0,49,300");
        QTest::newRow("totals' sum") << 1 << 0 << QString() << QStringLiteral("txt總計") << QStringLiteral("2,549");
        QTest::newRow("billing month") << 1 << 2 << QString() << QStringLiteral("txt日期_起") << QStringLiteral("115/03");
        QTest::newRow("billing month as typed in the list") << 0 << 2 << QString() << QStringLiteral("txt日期_起")
                                                            << QStringLiteral("11503");
        // Kind and detail are joined by " - " when both are present; with one of them empty, the
        // other stands alone without the dash.
        QTest::newRow("work lines") << 2 << 0 << QString() << QStringLiteral("fld明細") << QStringLiteral("製版,製版 - CTP,打樣");
        QTest::newRow("staff caption") << 2 << 0 << QString() << QStringLiteral("lbl人員") << QStringLiteral("製作人員：");
        // The lines of 300 and 200 add up to 500 for 王一. The 100 under 王壹 stays apart although its
        // code is E1 too.
        QTest::newRow("staff totals by name") << 3 << 0 << QString() << QStringLiteral("txt合計") << QStringLiteral("500,100");
        QTest::newRow("percent is plain") << 0 << 0 << QStringLiteral("%") << QString() << QString();
    }
    void salesLayouts()
    {
        QFETCH(int, layout);
        QFETCH(int, basis);
        QFETCH(QString, staff);
        QFETCH(QString, field);
        QFETCH(QString, values);
        frm業務業績分析 w;
        w.show();
        w.option(QStringLiteral("sopt日期(%1)").arg(basis))->click();
        w.option(QStringLiteral("sopt選擇報表(%1)").arg(layout))->click();
        // Layouts 0 and 1 are about the salesperson, 2 and 3 about the member who did the work,
        // and the label of the one shared box changes with the choice.
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lbl員工"))->text(), layout >= 2 ? QStringLiteral("製作人員:") : QStringLiteral("業務人員:"));
        w.box(QStringLiteral("txt員工"))->setText(staff);
        const report::Document doc = run(w, !values.isEmpty());
        if (!field.isEmpty())
            QCOMPARE(joined(doc, field), values);
        // The total rows of a layout can be fewer than the rows selected, so this compares just
        // empty with not empty.
        const qint64 rows = countOf(SalesSelection(w.request()));
        QVERIFY(values.isEmpty() ? rows == 0 : rows > 0);
    }

    void salesLookupWritesTheName()
    {
        frm業務業績分析 w;
        w.show();
        testing::ModalDriver dialogs;
        // The answer must be queued before the click, because the lookup is modal and click()
        // returns only after it has closed. Return goes to the focused widget, or to the dialog
        // itself if none has the focus.
        dialogs.next(QStringLiteral("frm員工輔助視窗"), [](QDialog& d) {
            QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Return);
        });
        w.findChild<QToolButton*>(QStringLiteral("scmd員工"))->click();
        // The box receives the name and not the code E1, so the filter then works on the text of
        // the name.
        QCOMPARE(w.box(QStringLiteral("txt員工"))->text(), QStringLiteral("王一"));
    }

    void salesPagesCountPerPerson()
    {
        for (int i = 0; i < 60; ++i)
            job(qPrintable(QStringLiteral("S%1").arg(i, 2, 10, QChar(u'0'))),
                {{"收件日期", "1150302"}, {"業務代號", "E5"}, {"業務人員", "林五"}, {"合計", 10}});
        frm業務業績分析 w;
        w.show();
        const report::Document doc = run(w, true);
        // E1, E2 and E3 a page each, then E5's pages 1, 2, 3 …: every person from page 1.
        const QStringList pages = column(doc, QStringLiteral("txt頁次"));
        // Three pages for E1 to E3 and at least three more for E5; with fewer, the loop below
        // could not show that the numbers go on counting within one person.
        QVERIFY(pages.size() >= 6);
        // The first three pages are 1. From index 3 on the number is i − 2, so E5's pages at 3, 4
        // and 5 are numbered 1, 2 and 3.
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(pages[i], QString::number(i < 3 ? 1 : i - 2));
        QCOMPARE(column(doc, QStringLiteral("txt件數")), (QStringList{"4", "2", "1", "60"}));
    }

    // Rows gone between the count and the print: every layout prints an empty report.
    void layoutsOverNoRows()
    {
        PrintRequest request = PrintRequest::codes(QString(), QStringLiteral("zzzzzzzzzz"));
        // A day in year 199, later than anything in the shop. It also sorts after stamps such as
        // 115/03/10-08:00, so the daily staff report comes out empty too.
        request.dateFrom = request.dateTo = QStringLiteral("1990101");
        request.numberTo = QStringLiteral("zzzzzzzzzz");
        JobFilterRequest everyone;
        everyone.dateFrom = everyone.dateTo = request.dateFrom;
        std::vector<std::unique_ptr<report::Layout>> layouts;
        layouts.push_back(std::make_unique<rpt每日送貨明細>(request));
        layouts.push_back(std::make_unique<rpt預定交貨明細>(request));
        layouts.push_back(std::make_unique<rpt歷史工單明細>(everyone));
        layouts.push_back(std::make_unique<rpt部門未完工明細>(request, 6));
        layouts.push_back(std::make_unique<rpt製作人員完工狀況表>(request, Completion::All));
        layouts.push_back(std::make_unique<rpt製作人員日報>(request));
        layouts.push_back(std::make_unique<rpt廠務業績分析>(request, ShiftOf(2), Completion::All));
        layouts.push_back(std::make_unique<rpt耗時統計分析>(request));
        for (int l = 0; l < 4; ++l)
            layouts.push_back(salesLayout(l, request.dateFrom, request.dateTo));
        layouts.push_back(std::make_unique<rpt進度流程表1>(everyone));
        // The layouts are run directly, without the window that would stop at a count of 0. Each
        // has to cope with an empty selection and print no job number.
        for (auto& layout : layouts) {
            const report::Document doc = layout->run();
            QVERIFY2(column(doc, QStringLiteral("txt工單單號")).isEmpty(), qPrintable(layout->name()));
        }
    }

    // ---------------------------------------------------------------- progress layout 1

    void progressLayout1()
    {
        // J05 has Null staff codes and would be left out. It is wanted in this list for its "H" in
        // step 9 and its page text "12x".
        exec(QStringLiteral(R"(update "製版資料" set "業務代號" = 'E1', "廠務代號" = 'E1' where "工單單號" = 'J05')"));
        frm進度流程表 w;
        w.show();
        w.option(QStringLiteral("Opt完工(2)"))->click();
        const report::Document doc = run(w, true);
        QCOMPARE(doc.page.paperSize, 9);
        QCOMPARE(joined(doc, QStringLiteral("txt工單單號")), QStringLiteral("J01,J02,J03,J04,J05,J07,J08,J09"));
        // J01: 1 "1"/"" → mark over nothing; 2 "0"/"Y" → nothing over OK; 6 "Y", 9 "Y".
        QCOMPARE(joined(doc, QStringLiteral("fld設計")).left(1), QStringLiteral("ˇ"));
        QVERIFY(joined(doc, QStringLiteral("fld分色2")).startsWith(QStringLiteral("OK")));
        QVERIFY(joined(doc, QStringLiteral("fld輸出2")).contains(QStringLiteral("外發"))); // J02 step 4 "H"
        // The fifth value is J05, where "12x" counts as the number it starts with; J02's "9e999"
        // is second and counts as 0.
        QCOMPARE(joined(doc, QStringLiteral("fld頁數")), QStringLiteral("12,0,0,0,12,0,0,0"));
        // J02's lower-case "y" in step 9 is no known state, and the letter itself must not show up
        // in print.
        QVERIFY(!joined(doc, QStringLiteral("fld外送2")).contains(u'y'));
        const std::vector<const report::Item*> numbers = doc.pages.front().itemsNamed(QStringLiteral("txt工單單號"));
        // A job number turns blue when step 9 is "Y" or "H". The comparison is case-sensitive, so
        // J02 stays black. The indexes follow the list above, where 4 is J05.
        QCOMPARE(numbers[0]->color, QColor(0, 0, 255)); // J01: 完工9 "Y"
        QCOMPARE(numbers[1]->color, QColor(Qt::black)); // J02: 完工9 "y"
        QCOMPARE(numbers[4]->color, QColor(0, 0, 255)); // J05: 完工9 "H"
        QCOMPARE(countOf(ProgressFlowSelection(w.request())), 8);
    }

    void everyWindowIsOnTheMenu()
    {
        for (const char* name : {"frm業務業績分析", "frm廠務業績分析", "frm耗時統計分析", "frm部門未完工明細", "frm製作人員完工狀況表",
                                 "frm製作人員日報", "frm每日送貨明細", "frm歷史工單明細", "frm預定交貨明細", "frm製作明細表"}) {
            // The windows are found by their name as text, so renaming a class without its menu
            // entry would show up here.
            QVERIFY2(mainpanel::IsMenuWindowKnown(QString::fromUtf8(name)), name);
            // Opened from the menu, with no caption cut off.
            QPointer<QWidget> w = mainpanel::ShowNamedWindow(QString::fromUtf8(name));
            QVERIFY(testing::showActive(w));
            w->close();
            // The window is destroyed after it closes, and that may take a turn of the event loop.
            // QTRY_VERIFY keeps processing events until the guarded pointer has gone null.
            QTRY_VERIFY(w.isNull());
        }
    }
};

QTEST_MAIN(TestProduction)
#include "tst_production.moc"
