// The accounts, payroll and staff report windows on the offscreen platform, their layouts
// on the page model and the views they read, on both engines.
#include "mainpanel/reports/accounts.h"
#include "mainpanel/reports/tests/reportpages.h"

#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "platform/ui/modal.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/clock.h"
#include "shared/testing/documents.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace orvane;
using namespace mainpanel::reports;

namespace {

// The hour is fixed at 14:30, so a test names only the day. Years are Gregorian here while the
// windows show them less 1911: at(2026, 3, 10) appears as 1150310.
QDateTime at(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(14, 30));
}

// Decodes the literal as UTF-8 whatever the platform's local encoding, which the Chinese table,
// column and control names need. An empty literal gives an empty text.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

using mainpanel::reports::testpages::column;

using mainpanel::reports::testpages::perPage;

} // namespace

// Runs the report windows and their layouts against a database made anew for each test. A test
// adds rows through the helpers, fixes the clock where the proposed dates matter, and then either
// previews a window or runs a layout directly, reading the printed texts back from the document by
// control name. The view and selection tests query the database without a window. The helpers need
// the folder that init() makes and cleanup() drops, and the signed-in context is set again before
// each test because one of them redirects it.
class TestAccounts : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TempDataFolder> data;

    // Works only between init() and cleanup(), while data points to a folder.
    void insert(const QString& table, const QVariantMap& values) const { data->insert(table, values); }
    void exec(const QString& sql) const { data->exec(sql); }
    // The salesperson's code and name are stored on the customer. job() writes neither, so a
    // report by salesperson depends on what is given here.
    void customer(const char* code, const char* name, const char* sales = "", const char* salesName = "") const
    {
        insert(u8("客戶資料"), {{u8("客戶代號"), u8(code)}, {u8("客戶簡稱"), u8(name)}, {u8("電話1"), u8("02-1234")},
                               {u8("業務代號"), u8(sales)}, {u8("業務人員"), u8(salesName)}});
    }
    // The rate is a percentage: at the default 5 a purchase of 1010 is taxed 50.5. No closing day
    // is set, so a test that needs one inserts its vendor itself.
    void vendor(const char* code, const char* name, double rate = 5) const
    {
        insert(u8("廠商資料"), {{u8("廠商代號"), u8(code)}, {u8("廠商簡稱"), u8(name)}, {u8("發票稅率"), rate},
                               {u8("電話1"), u8("03-555")}, {u8("聯絡人"), u8("林")}});
    }
    // The extra columns come in by value, so the caller's map stays as it was. Code and name are
    // put in last and replace entries of the same key.
    void employee(const char* code, const char* name, QVariantMap more = {}) const
    {
        more.insert(u8("員工代號"), u8(code));
        more.insert(u8("員工姓名"), u8(name));
        insert(u8("員工資料"), more);
    }
    // An empty month stands for a job not yet billed. The received amount includes any allowance
    // and may exceed the total, which makes the outstanding amount negative.
    void job(const QString& no, const char* customer, const char* month, double total, double received) const
    {
        insert(u8("製版資料"), {{u8("工單單號"), no}, {u8("客戶代號"), u8(customer)}, {u8("請款年月"), u8(month)},
                               {u8("總計"), total}, {u8("已收金額"), received}});
    }
    // Adds the allowance row alone and leaves the job's received amount as it is. The caller gives
    // job() a received amount that already contains the allowance: 800 received with 100 allowed
    // means 700 in money.
    void receiptAllowance(const QString& job, double allowance) const
    {
        // The counter runs on through the whole program and is not reset by init(), so no two
        // calls share a number. Tests must not rely on a particular one.
        static int n = 0;
        insert(u8("收款銷帳明細"), {{u8("銷帳單號"), QStringLiteral("R%1").arg(++n)}, {u8("序"), 1}, {u8("工單單號"), job},
                                   {u8("折讓金額"), allowance}});
    }
    // A purchase of a vendor whose closing day is 0, so its billing month is its date's.
    void purchase(const QString& no, const char* vendor, const char* date, double total, double paid) const
    {
        // The stored tax is 0 and the net amount equals the total. The vendor payables report
        // still prints a tax for such a purchase, so its figure follows the vendor's rate and not
        // this column.
        insert(u8("採購資料"), {{u8("採購單號"), no}, {u8("廠商代號"), u8(vendor)}, {u8("採購日期"), u8(date)},
                               {u8("總計"), total}, {u8("已付金額"), paid}, {u8("合計"), total}, {u8("稅額"), 0}});
    }
    // The counterpart of receiptAllowance() for purchases: the paid amount given to purchase()
    // must already contain the allowance, since this adds only the detail row.
    void paymentAllowance(const QString& purchase, double allowance) const
    {
        static int n = 0;
        insert(u8("付款銷帳明細"), {{u8("付款單號"), QStringLiteral("P%1").arg(++n)}, {u8("序"), 1}, {u8("採購單號"), purchase},
                                   {u8("折讓金額"), allowance}});
    }

    // The quantity is 1, so unit price and subtotal are both the amount. The purchase's own totals
    // are not touched; a test that compares them has to pass matching figures to purchase().
    void line(const QString& purchase, int n, double amount) const
    {
        insert(u8("採購明細"), {{u8("採購單號"), purchase}, {u8("序"), n}, {u8("物料代號"), u8("M1")}, {u8("物料名稱"), u8("版材")},
                               {u8("數量"), 1}, {u8("單位"), u8("張")}, {u8("單價"), amount}, {u8("小計"), amount}});
    }

    // The record's number is code plus month, so an employee has one record a month. Deductions
    // are 0, which makes net pay equal the additions: 30000 with 100 and the default 50 stores
    // 30150. Pass 0 as custom2 where net pay should be the base alone.
    void pay(const char* code, const char* month, double base, double custom1, double custom2 = 50) const
    {
        insert(u8("發薪資料"), {{u8("薪資單號"), u8(code) + u8(month)}, {u8("員工代號"), u8(code)}, {u8("薪資月份"), u8(month)},
                               {u8("本薪"), base}, {u8("加項1元"), custom1}, {u8("加項2元"), custom2},
                               {u8("加項合計"), base + custom1 + custom2}, {u8("減項合計"), 0},
                               {u8("實發金額"), base + custom1 + custom2}});
    }

    // Loss and share are variants so that a test can store a whole number or a decimal such as
    // 2500.5. Job, customer and handler are the same on each row; the tests tell rows apart by
    // number, date and operator.
    void defect(const QString& no, const char* date, const char* op, const char* name, const QVariant& loss,
                const QVariant& share = 0) const
    {
        insert(u8("錯誤記錄資料"), {{u8("單號"), no}, {u8("日期"), u8(date)}, {u8("作業人員代號"), u8(op)}, {u8("作業人員"), u8(name)},
                                   {u8("工單單號"), u8("J1")}, {u8("客戶代號"), u8("A1")}, {u8("品名"), u8("海報")},
                                   {u8("處理人員"), u8("陳")}, {u8("損失金額"), loss}, {u8("個人負擔"), share}});
    }

    // A window that refuses its criteria or finds no rows opens no preview, and the document then
    // has 0 pages. Tests use that page count to recognise a refusal.
    static report::Document preview(ReportWindow& w) { return mainpanel::reports::testpages::previewOf(w); }
    // Setting the text in code does not emit editingFinished, so the signal is sent by hand. Tests
    // that call setText() alone show what the preview does with a box that was never left.
    static void leave(QLineEdit* e, const QString& text)
    {
        e->setText(text);
        emit e->editingFinished();
    }

private slots:
    void initTestCase()
    {
        // The report module's dialogs are run through the same ui call as the others. previewOf()
        // depends on this: its hook has to receive the preview window to copy the document and
        // close it.
        report::setModalRunner([](QDialog& d) { return ui::execModal(d); });
    }

    // The folder comes first, because the connection string and the inserts below use it. E001 and
    // E002 share one name on purpose, so a report that grouped by name instead of code would merge
    // them.
    void init()
    {
        data = std::make_unique<testing::TempDataFolder>();
        // The context is global. Starting from a default one removes what the previous test left,
        // such as the connection string to a missing database in payablesAllowances().
        ctx = SignInContext{};
        ctx.ConnectionString = data->connectionString();
        insert(u8("Companycard"), {{u8("公司名稱"), u8("測試製版公司")}});
        customer("A1", "甲一", "E001", "王業務");
        customer("B2", "乙二", "E002", "王業務");
        customer("C3", "丙三", "E001", "王業務");
        vendor("V1", "一廠");
        vendor("V2", "二廠");
        employee("E001", "王業務");
        employee("E002", "王業務");
    }
    // Dropping the folder here rather than in the next init() means that the last test's data goes
    // too.
    void cleanup() { data.reset(); }

    // ---------------------------------------------------------------- ageing

    void ageingOpensWithTheMonthAndTheLists()
    {
        // March 2026 is month 11503, from 2026 - 1911 = 115. The clock has to be fixed before the
        // window is made, as the window proposes its dates from it.
        FixedClock clock(at(2026, 3, 10));
        frm帳齡分析 w;
        w.show();
        QCOMPARE(w.box(u8("txt日期_起"))->text(), u8("11503"));
        QCOMPARE(w.box(u8("txt日期_末"))->text(), u8("11503"));
        // The code boxes open with the first and last code on file, so an untouched form covers
        // the seeded customers A1 to C3 and vendors V1 to V2. The salesperson box stays empty,
        // since a value there changes which report is printed.
        QCOMPARE(w.box(u8("txt客戶代號(0)"))->text(), u8("A1"));
        QCOMPARE(w.box(u8("txt客戶代號(1)"))->text(), u8("C3"));
        QCOMPARE(w.box(u8("txt廠商代號(0)"))->text(), u8("V1"));
        QCOMPARE(w.box(u8("txt廠商代號(1)"))->text(), u8("V2"));
        QVERIFY(w.box(u8("txt員工代號(0)"))->text().isEmpty());
        QVERIFY(w.findChild<QFrame*>(u8("pic未收"))->isVisibleTo(&w));
        QVERIFY(!w.findChild<QFrame*>(u8("pic未付"))->isVisibleTo(&w));
        // Both frames occupy the same place, so exactly one of them may be visible at a time.
        QCOMPARE(w.findChild<QFrame*>(u8("pic未付"))->geometry(), w.findChild<QFrame*>(u8("pic未收"))->geometry());
    }

    // Leaving the box adds the leading zero to a four-digit month, 9912 becoming 09912. Three
    // digits are kept as typed and reach the print request unchanged, where they act as a plain
    // text bound.
    void ageingMonthsArePaddedOnLeavingOnly()
    {
        FixedClock clock(at(2026, 3, 10));
        frm帳齡分析 w;
        w.show();
        leave(w.box(u8("txt日期_起")), u8("9912"));
        QCOMPARE(w.box(u8("txt日期_起"))->text(), u8("09912"));
        leave(w.box(u8("txt日期_末")), u8("991"));
        testing::MsgResponder boxes;
        boxes.expect(u8("查無任何資料!")); // "991" is no error, only a bound that finds nothing
        preview(w);
        QCOMPARE(w.box(u8("txt日期_末"))->text(), u8("991"));
        QCOMPARE(w.printRequest().dateTo, u8("991"));
    }

    // One form serves both lists, and switching between them must not lose what was typed. The
    // salesperson code is the probe: it has no effect on payables, yet on return it is still there
    // and selects the receivables report by salesperson.
    void ageingSwitchKeepsTheCriteria()
    {
        FixedClock clock(at(2026, 3, 10));
        job(u8("J1"), "A1", "11503", 1000, 0);
        purchase(u8("115030001"), "V1", "1150305", 500, 0);
        frm帳齡分析 w;
        w.show();
        w.box(u8("txt員工代號(0)"))->setText(u8("E001"));
        w.option(u8("sopt選擇報表(1)"))->click();
        QCOMPARE(w.findChild<QLabel*>(u8("sopt條件選擇_caption"))->text(), u8("付款狀態:"));
        QCOMPARE(w.option(u8("sopt條件選擇(0)"))->text(), u8("未付款"));
        QVERIFY(w.findChild<QFrame*>(u8("pic未付"))->isVisibleTo(&w));
        report::Document doc = preview(w);
        QCOMPARE(doc.name, u8("rpt付款明細表")); // the salesperson is ignored
        // The code range now comes from the vendor boxes, not from the customer boxes that the
        // other list uses.
        QCOMPARE(w.printRequest().codeFrom, u8("V1"));
        w.option(u8("sopt選擇報表(0)"))->click();
        QCOMPARE(w.box(u8("txt員工代號(0)"))->text(), u8("E001"));
        QCOMPARE(w.option(u8("sopt條件選擇(0)"))->text(), u8("未收款"));
        doc = preview(w);
        QCOMPARE(doc.name, u8("rpt收款明細表_依業務"));
        QCOMPARE(w.printRequest().numberTo, u8("zzzzzzzzzz")); // an empty upper salesperson box is open
        QCOMPARE(column(doc, u8("txt客戶代號")), QStringList{u8("A1")});
    }

    void ageingTakesCodesAsTyped()
    {
        FixedClock clock(at(2026, 3, 10));
        job(u8("J1"), "A1", "11503", 1000, 0);
        frm帳齡分析 w;
        w.show();
        // The upper box keeps C3, so the range runs from the typed name to C3 and holds no
        // customer. The message shows that the name was not looked up and replaced by A1.
        w.box(u8("txt客戶代號(0)"))->setText(u8("甲一")); // a name is no code here
        testing::MsgResponder boxes;
        boxes.expect(u8("查無任何資料!"));
        preview(w);
        QCOMPARE(w.printRequest().codeFrom, u8("甲一"));
        QCOMPARE(w.box(u8("txt客戶代號(0)"))->text(), u8("甲一"));
    }

    // Q is no seeded code, so resolving it opens the lookup. Closing that without a choice clears
    // the code and also the name beside it, so a stale name cannot stay next to an empty box.
    void ageingLookupWithoutChoiceEmptiesTheBox()
    {
        frm帳齡分析 w;
        w.show();
        w.box(u8("txt客戶代號(1)"))->setText(u8("Q"));
        w.nameLabel(u8("lbl客戶簡稱(1)"))->setText(u8("丙三"));
        // Rejecting the dialog plays the user who closes the lookup without choosing. The earlier
        // hook is put back straight after the call so that later dialogs are not rejected too.
        const ui::ModalHook previous = ui::setModalHook([](QDialog& d) { d.reject(); });
        w.ResolveCode(0, 1);
        ui::setModalHook(previous);
        QVERIFY(w.box(u8("txt客戶代號(1)"))->text().isEmpty());
        QVERIFY(w.nameLabel(u8("lbl客戶簡稱(1)"))->text().isEmpty());
    }

    // ---------------------------------------------------------------- the views

    void receivableViewSumsPerCustomerAndMonth()
    {
        // A1's March adds J1 and J2: 1000 + 500 billed, 800 received, 100 allowed, 700
        // outstanding. April keeps its overpaid job, and J4 has no month to be listed under, which
        // leaves two rows.
        job(u8("J1"), "A1", "11503", 1000, 800);
        job(u8("J2"), "A1", "11503", 500, 0);
        job(u8("J3"), "A1", "11504", 300, 400); // overpaid
        job(u8("J4"), "A1", "", 900, 0);        // not billed
        receiptAllowance(u8("J1"), 100);
        db::Connection c = data->open();
        const db::Rows rows = c.query(u8(R"(select "請款年月", "應收金額", "已收金額", "折讓", "未收金額", "業務代號"
 from "收款明細表" order by "請款年月")"));
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows.first().text(1) + u'/' + rows.first().text(2) + u'/' + rows.first().text(3) + u'/' + rows.first().text(4),
                 u8("1500/800/100/700"));
        QCOMPARE(rows.first().text(5), u8("E001"));
        // Outstanding is billed less received, with the allowance not taken off again because the
        // received amount already contains it. Subtracting it here would give 600 instead of 700
        // for March.
        for (const db::Row& r : rows)
            QCOMPARE(r.value(4).toDouble(), r.value(1).toDouble() - r.value(2).toDouble());
        // A month without allowances yields 0 and not a null, which would print as an empty text.
        QCOMPARE(rows[1].text(3), u8("0"));
    }

    void payableViewSumsPerVendorAndMonth()
    {
        // March sums to 1500 owed and 800 paid, so 700 is open. April is fully paid and is still a
        // row: the view lists settled months, and leaving them out is up to the selection that
        // reads it.
        purchase(u8("115030001"), "V1", "1150305", 1000, 800);
        purchase(u8("115030002"), "V1", "1150306", 500, 0);
        purchase(u8("115040001"), "V1", "1150402", 300, 300);
        paymentAllowance(u8("115030001"), 100);
        db::Connection c = data->open();
        const db::Rows rows = c.query(u8(R"(select "請款年月", "應付金額", "已付金額", "折讓", "未付金額"
 from "付款明細表" order by "請款年月")"));
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows.first().text(1) + u'/' + rows.first().text(2) + u'/' + rows.first().text(3) + u'/' + rows.first().text(4),
                 u8("1500/800/100/700"));
        for (const db::Row& r : rows)
            QCOMPARE(r.value(4).toDouble(), r.value(1).toDouble() - r.value(2).toDouble());
        // The helper view holds the allowances alone per vendor and month. The payables layout
        // reads them separately from its lines, so they are checked here on their own.
        QCOMPARE(c.scalar(u8(R"(select "折讓" from "付款明細表_A" where "廠商代號" = 'V1' and "請款年月" = '11503')")).toDouble(), 100.0);
    }

    // Each row gives a query, the number of its markers, the tables and aliases that must not be
    // read whole, and a text that the name of a used index must contain. Aliases are listed
    // because a plan may name a table by its alias.
    void viewsAreReadThroughTheirIndexes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("params");
        QTest::addColumn<QStringList>("large");
        QTest::addColumn<QString>("index");
        QTest::newRow("receivables of a month range")
            << u8(R"(select * from "收款明細表" where "客戶代號" >= ? and "請款年月" >= ? and "請款年月" <= ? order by "請款年月", "客戶代號")")
            << 3 << QStringList{u8("製版資料"), u8("收款銷帳明細"), u8("j"), u8("d")} << u8("製版資料_請款年月");
        QTest::newRow("payables of a vendor range")
            << u8(R"(select * from "付款明細表" where "廠商代號" >= ? and "廠商代號" <= ? and "請款年月" >= ? and "請款年月" <= ?)")
            << 4 << QStringList{u8("付款銷帳明細"), u8("採購資料"), u8("d"), u8("a")} << u8("付款銷帳明細_採購單號");
        // The index is given as a beginning only. checkPlan() searches for the text anywhere in
        // the plan, so any index of the purchases table whose name contains it will do, the
        // automatic one of the primary key included.
        QTest::newRow("vendor payables of a date range")
            << u8(R"(select * from "廠商應付明細" where "採購日期" >= ? and "採購日期" <= ? and "廠商代號" >= ? order by "廠商代號", "採購單號", "序")")
            << 3 << QStringList{u8("採購資料"), u8("採購明細"), u8("p")} << u8("採購資料_");
        QTest::newRow("pay records of a month range")
            << u8(R"(select * from "員工薪資表" where "薪資月份" >= ? and "薪資月份" <= ? and "員工代號" >= ? order by "薪資月份", "員工代號")")
            << 3 << QStringList{u8("發薪資料"), u8("p")} << u8("發薪資料_薪資月份");
        QTest::newRow("defects of a date range")
            << u8(R"(select * from "錯誤記錄單" where "日期" >= ? and "日期" <= ? and "作業人員代號" >= ? order by "單號")")
            << 3 << QStringList{u8("錯誤記錄資料"), u8("e")} << u8("錯誤記錄資料_");
    }
    // The plan of sql uses each of indexes (any one of the names a "|" separates) and reads
    // none of the large tables (or aliases) whole.
    void checkPlan(const QString& sql, const db::Params& params, const QStringList& large, const QStringList& indexes) const
    {
        db::Connection c = data->open();
        const QStringList plan = c.plan(sql, params);
        // Quotation marks are removed so that names compare the same whether or not the engine
        // quotes them. The joined plan also serves as the failure message.
        const QString all = QStringList(plan).join(u'\n').remove(u'"');
        for (const QString& index : indexes) {
            // The alternatives exist because the engines name a primary key's index differently:
            // sqlite_autoindex_..._1 in SQLite, ..._pkey in PostgreSQL. One match is enough for an
            // entry, but each entry needs one.
            const QStringList names = index.split(u'|');
            QVERIFY2(std::any_of(names.begin(), names.end(), [&](const QString& n) { return all.contains(n); }),
                     qPrintable(index + u'\n' + all));
        }
        for (const QString& line : plan) {
            const QString step = QString(line).remove(u'"').trimmed();
            for (const QString& t : large) {
                // The first two forms are SQLite's, the last two PostgreSQL's. The name must be
                // followed by a blank or the end of the step, otherwise the alias p would also
                // match a table whose name merely begins with p. A SQLite scan that walks an index
                // from end to end counts as a scan too.
                const bool scan = step == u8("SCAN ") + t || step.startsWith(u8("SCAN ") + t + u' ')
                                  || step.contains(u8("Seq Scan on ") + t + u' ') || step.endsWith(u8("Seq Scan on ") + t);
                QVERIFY2(!scan, qPrintable(all));
            }
        }
    }
    void viewsAreReadThroughTheirIndexes()
    {
        QFETCH(QString, sql);
        QFETCH(int, params);
        QFETCH(QStringList, large);
        QFETCH(QString, index);
        // The plan is examined, not the rows, so the same value can stand for months, dates and
        // codes alike. Only the number of values has to match the markers.
        checkPlan(sql, db::Params(size_t(params), QVariant(u8("11503"))), large, {index});
    }

    // The payables list (its count too), its allowance read and the monthly payments read
    // the purchases of a month range by the date index and the primary key.
    void payablesSelectionsReadPurchasesThroughIndexes_data()
    {
        // January is a case of its own because the dates to be read then begin in December of the
        // year before. The open upper bound checks that the index is still used when only the
        // lower end narrows the range.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("a month") << u8("11503") << u8("11503");
        QTest::newRow("January") << u8("11601") << u8("11601");
        QTest::newRow("open upper bound") << u8("11503") << u8("99999");
    }
    void payablesSelectionsReadPurchasesThroughIndexes()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        // An empty lower code and a row of z as the upper one let every seeded vendor through, so
        // only the months narrow the purchases.
        orvane::PrintRequest request = orvane::PrintRequest::codes(QString(), u8("zzzzzzzzzz"));
        request.dateFrom = from;
        request.dateTo = to;
        // The ageing selections take their own request type and the monthly payments take a
        // PrintRequest. Both are filled with the same months and codes so that the plans are
        // comparable.
        AgeingRequest payables;
        payables.payables = true;
        payables.monthFrom = from;
        payables.monthTo = to;
        payables.partyTo = u8("zzzzzzzzzz");
        const QStringList large{u8("採購資料"), u8("付款銷帳明細"), u8("p"), u8("a"), u8("d")};
        // Both entries must occur in each plan: the date index for purchases found by their date,
        // and the primary key for those found by the beginning of their number.
        const QStringList indexes{u8("採購資料_採購日期"), u8("sqlite_autoindex_採購資料_1|採購資料_pkey")};
        const Selection ageing = AgeingSelection(payables);
        // The count is a statement of its own that shares the parameters, so it could fall back to
        // a full read even when the listing does not.
        checkPlan(ageing.countSql(), ageing.params, large, indexes);
        checkPlan(ageing.rowsSql(), ageing.params, large, indexes);
        const Selection allowances = PaymentAllowancesSelection(payables);
        checkPlan(allowances.rowsSql(), allowances.params, large, indexes);
        const Selection monthly = MonthlyPaymentsSelection(request);
        checkPlan(monthly.countSql(), monthly.params, large, indexes);
        checkPlan(monthly.rowsSql(), monthly.params, large, indexes);
    }

    // The narrowing's bounds: dates from the first day of the month before the lower bound to
    // the end of the upper one (six-digit dates too below the year 100), numbers beginning
    // with the months.
    void purchaseMonthBounds_data()
    {
        // The expected parameters are written in order, separated by blanks: a date range, a
        // second one for six-digit dates where needed, then the number range. An empty text means
        // that no narrowing is applied.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("params");
        // March starts at 1 February because a February purchase past its vendor's closing day is
        // billed in March. The upper date ends in day 99, which lies above any real day, so month
        // lengths need not be known.
        QTest::newRow("a month") << u8("11503") << u8("11503") << u8("1150201 1150399 11503 11503+");
        QTest::newRow("January") << u8("11601") << u8("11602") << u8("1151201 1160299 11601 11602+");
        // The month before is 99/12, whose dates may be stored with six digits. As text 991228
        // sorts above 1000199, so the seven-digit range would miss it and a second range from
        // 991201 to 999999 is added.
        QTest::newRow("January of the year 100") << u8("10001") << u8("10001")
                                                 << u8("0991201 1000199 991201 999999 10001 10001+");
        // No month comes before January of the year 0, so the lower bound stays at zero instead of
        // going negative.
        QTest::newRow("January of the year 0") << u8("00001") << u8("00001")
                                               << u8("0000000 0000199 000000 000199 00001 00001+");
        // The month is not checked: 13 counts back to 12 and the upper bound simply carries the
        // 13.
        QTest::newRow("month past 12") << u8("11513") << u8("11513") << u8("1151201 1151399 11513 11513+");
        // The four ways to leave the upper end open, 99999, 9999999, a row of z and an empty text,
        // must come to the same bounds: 9999999 for dates and 99999+ for numbers.
        QTest::newRow("open upper, all 9") << u8("11503") << u8("99999") << u8("1150201 9999999 11503 99999+");
        QTest::newRow("open upper, date box") << u8("11503") << u8("9999999") << u8("1150201 9999999 11503 99999+");
        QTest::newRow("open upper, z") << u8("11503") << u8("zzzzzzzzzz") << u8("1150201 9999999 11503 99999+");
        QTest::newRow("empty upper") << u8("11503") << QString() << u8("1150201 9999999 11503 99999+");
        // Without a full five-digit lower month there is nothing to count back from. The condition
        // is then empty and the selection relies on its ordinary month range alone.
        QTest::newRow("empty lower") << QString() << u8("11503") << QString();
        QTest::newRow("short lower") << u8("115") << u8("11503") << QString();
    }
    void purchaseMonthBounds()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, params);
        const PurchaseMonthBounds b = PurchasesBilledBetween(u8("p"), from, to);
        // A number's upper bound is the month's begins-with bound, written "+".
        const QString beyond = db::beginsWith(QString()).upper;
        QStringList got;
        // The begins-with bound of an empty text is just the suffix that sorts after the digits.
        // Cutting it off and writing a plus makes the number's upper bound readable: 11503 with
        // the suffix becomes 11503+.
        for (const QVariant& v : b.params)
            got << (v.toString().endsWith(beyond) ? v.toString().chopped(beyond.size()) + u'+' : v.toString());
        QCOMPARE(got.join(u' '), params);
        QCOMPARE(b.condition.isEmpty(), params.isEmpty());
        // The condition is built into a larger statement with positional markers, so one marker
        // too many or too few would shift the values that follow.
        QCOMPARE(int(b.condition.count(u'?')), int(b.params.size()));
    }

    // The narrowed selections list exactly what the views list for the range: a purchase
    // past its vendor's closing day in the next month (December's in January), one without
    // a usable date by its number, a six-digit date with its leading zero.
    void payablesSelectionsMatchTheViews_data()
    {
        // The months are those that must occur in the result. They are fixed here because
        // comparing the selection with the view would also pass if both were wrongly empty.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("months");
        QTest::newRow("January") << u8("11601") << u8("11601") << QStringList{u8("11601")};
        QTest::newRow("past the closing day") << u8("11502") << u8("11502") << QStringList{u8("11502")};
        QTest::newRow("January of the year 100") << u8("10001") << u8("10001") << QStringList{u8("10001")};
        QTest::newRow("open upper") << u8("11512") << u8("99999") << QStringList{u8("11512"), u8("11601")};
        QTest::newRow("open lower") << QString() << u8("11503")
                                    << QStringList{u8("10001"), u8("11412"), u8("11502"), u8("11503")};
        // The lower bound is compared as text: 11502 and 11503 sort after 115, while 11412 and
        // 10001 sort before it and drop out.
        QTest::newRow("unchecked lower") << u8("115") << u8("11503") << QStringList{u8("11502"), u8("11503")};
    }
    void payablesSelectionsMatchTheViews()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, months);
        // V5 closes on the 25th, so a purchase on the 28th moves to the next month and one on the
        // 20th does not. V1 has no closing day, and its purchases stay in the month of their date
        // or number.
        insert(u8("廠商資料"), {{u8("廠商代號"), u8("V5")}, {u8("廠商簡稱"), u8("五廠")}, {u8("結帳日"), u8("25")}});
        purchase(u8("115120001"), "V5", "1151228", 100, 0); // past the 25th: 11601
        purchase(u8("115120002"), "V5", "1151220", 110, 0); // 11512
        purchase(u8("115010001"), "V5", "1150126", 120, 20); // 11502
        purchase(u8("116010001"), "V1", "", 130, 0);        // by its number: 11601
        purchase(u8("116010002"), "V1", "1160A05", 140, 0); // not a date: 11601
        purchase(u8("099120001"), "V5", "991228", 150, 0);  // six digits, past the 25th: 10001
        purchase(u8("115030001"), "V1", "1150305", 160, 0); // 11503
        purchase(u8("114120001"), "V1", "1141215", 170, 0); // 11412
        // The allowances lie on a purchase past the closing day, one without a real date and one
        // with a six-digit date, so their selection is tested on the same awkward cases as the
        // list.
        paymentAllowance(u8("115120001"), 10);
        paymentAllowance(u8("116010002"), 15);
        paymentAllowance(u8("099120001"), 5);
        orvane::PrintRequest request = orvane::PrintRequest::codes(QString(), u8("zzzzzzzzzz"));
        request.dateFrom = from;
        request.dateTo = to;
        db::Connection c = data->open();
        // Turns each row into one text with its cells joined by a bar, so comparing two lists
        // checks columns, values and row order at once.
        auto texts = [&](const QString& sql, const db::Params& params) {
            QStringList out;
            for (const db::Row& r : c.query(sql, params)) {
                QStringList cells;
                for (int i = 0; i < r.size(); ++i)
                    cells << r.text(i);
                out << cells.join(u'|');
            }
            return out;
        };
        // The same columns and conditions over the view itself.
        auto overView = [&request](Selection s, const QString& view) {
            // Returns the narrowed selection and its twin over the view. The twin takes over the
            // columns and applies just the month and code ranges, so a difference between the
            // results comes from the narrowing.
            Selection v;
            v.columns = s.columns;
            v.from = db::q(view);
            AddRange(v, db::q(u8("請款年月")), TrimBlanks(request.dateFrom), TrimBlanks(request.dateTo));
            AddRange(v, db::q(u8("廠商代號")), TrimBlanks(request.codeFrom), TrimBlanks(request.codeTo));
            // SQL promises no row order without an order clause. Where the selection has none,
            // both get vendor and month, otherwise equal results could compare as different.
            v.order = s.order.isEmpty() ? u8(R"("廠商代號", "請款年月")") : s.order;
            s.order = v.order;
            return std::pair{s, v};
        };
        AgeingRequest all;
        all.payables = true;
        // The view lists settled months as well. With the default, open amounts only, the
        // selection would rightly hold fewer rows and the comparison would fail.
        all.openOnly = false;
        all.monthFrom = from;
        all.monthTo = to;
        all.partyTo = u8("zzzzzzzzzz");
        const auto [ageing, ageingView] = overView(AgeingSelection(all), u8("付款明細表"));
        const QStringList listed = texts(ageing.rowsSql(), ageing.params);
        QCOMPARE(listed, texts(ageingView.rowsSql(), ageingView.params));
        QCOMPARE(c.scalar(ageing.countSql(), ageing.params).toInt(), int(listed.size()));
        // The billing month is the fourth column, section 3 of the joined row. Distinct months are
        // collected and sorted, since the list may be ordered by vendor first.
        QStringList listedMonths;
        for (const QString& row : listed)
            if (!listedMonths.contains(row.section(u'|', 3, 3)))
                listedMonths << row.section(u'|', 3, 3);
        listedMonths.sort();
        QCOMPARE(listedMonths, months);
        const auto [allowances, allowancesView] = overView(PaymentAllowancesSelection(all), u8("付款明細表_A"));
        QCOMPARE(texts(allowances.rowsSql(), allowances.params), texts(allowancesView.rowsSql(), allowancesView.params));
        const auto [monthly, monthlyView] = overView(MonthlyPaymentsSelection(request), u8("每月付款"));
        QCOMPARE(texts(monthly.rowsSql(), monthly.params), texts(monthlyView.rowsSql(), monthlyView.params));
    }

    // ---------------------------------------------------------------- receivables and payables lists

    void receivablesLines()
    {
        FixedClock clock(at(2026, 3, 10));
        // The four jobs cover a part payment with an allowance, nothing received, an overpayment
        // and a settled bill, so each figure below has a different case behind it.
        job(u8("J1"), "A1", "11503", 1000, 800);
        receiptAllowance(u8("J1"), 100);
        job(u8("J2"), "A1", "11504", 500, 0);
        job(u8("J3"), "B2", "11503", 200, 300); // overpaid
        job(u8("J4"), "C3", "11503", 400, 400); // settled
        AgeingRequest all;
        all.openOnly = false;
        all.partyTo = u8("zzzzzzzzzz");
        all.monthTo = u8("9999999");
        rpt收款明細表 layout(all);
        layout.setCompany(orvane::CompanyNamed(u8("測試製版公司")));
        report::Document doc = layout.run();
        // With settled amounts included the lines go by customer and then month, which is why A1's
        // April comes before B2's March.
        QCOMPARE(column(doc, u8("txt請款年月")), (QStringList{u8("115/03"), u8("115/04"), u8("115/03"), u8("115/03")}));
        QCOMPARE(column(doc, u8("txt應收金額")), (QStringList{u8("1,000"), u8("500"), u8("200"), u8("400")}));
        // Received is printed without the allowance: A1's March has 800 stored, of which 100 is
        // allowance, so 700 appears. Outstanding is 1000 - 700 - 100 = 200.
        QCOMPARE(column(doc, u8("fld已收金額")), (QStringList{u8("700"), u8("0"), u8("300"), u8("400")}));
        QCOMPARE(column(doc, u8("txt折讓")), QStringList{u8("100")}); // blank at 0
        QCOMPARE(column(doc, u8("txt未收金額")), (QStringList{u8("200"), u8("500"), u8("-100"), u8("0")}));
        // 全部: one run per customer, the code on its first line only.
        QCOMPARE(column(doc, u8("txt客戶代號")), (QStringList{u8("A1"), u8("B2"), u8("C3")}));
        QCOMPARE(column(doc, u8("Line2")).size(), 3);
        // The slash goes before the last two digits, so the open bound 9999999 prints as 99999/99.
        // The empty lower bound prints nothing.
        QCOMPARE(doc.pages.front().text(u8("txt請款年月_末")), u8("99999/99"));
        QCOMPARE(doc.pages.front().text(u8("txt請款年月_起")), QString());
        // The totals agree with one another: 2,100 billed less 1,400 received less 100 allowed
        // leaves 600. B2's overpaid 100 is netted off: 200 + 500 - 100 + 0.
        QCOMPARE(doc.pages.front().text(u8("txt應收金額合計")), u8("2,100"));
        QCOMPARE(doc.pages.front().text(u8("txt已收金額合計")), u8("1,400"));
        QCOMPARE(doc.pages.front().text(u8("txt折讓合計")), u8("100"));
        QCOMPARE(doc.pages.front().text(u8("txt未收金額合計")), u8("600"));
        // 未收款: by month, so A1's two months are two runs once B2 lies between them.
        job(u8("J5"), "B2", "11503", 500, 0);
        AgeingRequest openOnly;
        openOnly.partyTo = u8("zzzzzzzzzz");
        openOnly.monthTo = u8("9999999");
        rpt收款明細表 open(openOnly);
        doc = open.run();
        QCOMPARE(column(doc, u8("txt請款年月")), (QStringList{u8("115/03"), u8("115/03"), u8("115/04")}));
        QCOMPARE(column(doc, u8("txt客戶代號")), (QStringList{u8("A1"), u8("B2"), u8("A1")}));
    }

    void receivablesRunOverAPageBreakStaysHidden()
    {
        // The months run from 11001 to 11040. Those past 12 are no real months, but they are
        // distinct texts and give A1 forty lines, enough to pass the end of a page.
        for (int m = 1; m <= 40; ++m)
            job(QStringLiteral("J%1").arg(m), "A1", qPrintable(QStringLiteral("%1").arg(11000 + m)), 100, 0);
        AgeingRequest all;
        all.openOnly = false;
        all.partyTo = u8("zzzzzzzzzz");
        all.monthTo = u8("9999999");
        rpt收款明細表 layout(all);
        const report::Document doc = layout.run();
        QVERIFY(doc.pageCount() >= 2);
        // The code is hidden on repeated lines of a run, and a new page does not start a new run.
        // Across the pages it is therefore printed once.
        QCOMPARE(column(doc, u8("txt客戶代號")), QStringList{u8("A1")});
        QCOMPARE(perPage(doc, u8("txt頁次")).mid(0, 2), (QStringList{u8("1"), u8("2")}));
    }

    void receivablesBySalespersonCode()
    {
        // Two salespeople of one name are two groups, each from page 1 with its own totals.
        job(u8("J1"), "A1", "11503", 1000, 0);
        job(u8("J2"), "B2", "11503", 300, 0);
        job(u8("J3"), "C3", "11503", 200, 0);
        // The lower salesperson bound is E001 and the upper one is open, so both E001 and E002 are
        // in range.
        AgeingRequest r;
        r.bySalesperson = true;
        r.partyTo = u8("zzzzzzzzzz");
        r.monthFrom = r.monthTo = u8("11503");
        r.salesFrom = u8("E001");
        r.salesTo = u8("zzzzzzzzzz");
        rpt收款明細表 layout(r);
        const report::Document doc = layout.run();
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(perPage(doc, u8("txt頁次")), (QStringList{u8("1"), u8("1")}));
        QCOMPARE(perPage(doc, u8("txt業務人員")), (QStringList{u8("王業務"), u8("王業務")}));
        // E001 has A1 and C3, 1000 + 200 = 1,200, and E002 has B2 with 300. Grouping by the shared
        // name would give a single page with 1,500.
        QCOMPARE(perPage(doc, u8("txt未收金額合計")), (QStringList{u8("1,200"), u8("300")}));
        QCOMPARE(perPage(doc, u8("txt應收金額合計")), (QStringList{u8("1,200"), u8("300")}));
        // Runs start afresh with each salesperson.
        QCOMPARE(column(doc, u8("txt客戶代號")), (QStringList{u8("A1"), u8("C3"), u8("B2")}));
    }

    void payablesAllowances()
    {
        purchase(u8("115030001"), "V1", "1150305", 1000, 800);
        paymentAllowance(u8("115030001"), 100);
        purchase(u8("115030002"), "V2", "1150305", 500, 100);
        AgeingRequest march;
        march.partyTo = u8("zzzzzzzzzz");
        march.monthFrom = march.monthTo = u8("11503");
        rpt付款明細表 layout(march);
        report::Document doc = layout.run();
        QCOMPARE(column(doc, u8("txt折讓")), QStringList{u8("100")});
        // As with receivables, the allowance is taken out of the paid amount: 800 less 100 prints
        // 700, and 1000 - 700 - 100 leaves 200 open.
        QCOMPARE(column(doc, u8("fld已付金額")), (QStringList{u8("700"), u8("100")}));
        QCOMPARE(column(doc, u8("txt未付金額")), (QStringList{u8("200"), u8("400")}));

        // A failing read of the allowances is shown and the lines print without them: the
        // lines are read on the run's connection, the allowances on one of their own, here
        // to a database that cannot be opened.
        db::Connection lines = data->open();
        // Only the context is redirected; the connection opened above still reaches the real
        // database. init() sets the context again for the next test.
        ctx.ConnectionString = u8("Data Source=") + QDir(data->dataFolder()).filePath(u8("missing/none/Orvane.mdb"));
        testing::MsgResponder boxes;
        boxes.answer(ui::Answer::Ok);
        rpt付款明細表 failing(march);
        // The layout receives the connection's address, so lines has to live until run() has
        // returned.
        failing.useConnection(&lines);
        doc = failing.run();
        QCOMPARE(boxes.last().title, u8("取得印刷廠錯誤"));
        QVERIFY(column(doc, u8("txt折讓")).isEmpty());
        // Without the allowances nothing can be taken out of the paid amount, so V1 shows the
        // stored 800 instead of 700.
        QCOMPARE(column(doc, u8("fld已付金額")), (QStringList{u8("800"), u8("100")}));
    }

    // ---------------------------------------------------------------- vendor payables, monthly payments

    void vendorPayablesTotals()
    {
        FixedClock clock(at(2026, 3, 10));
        vendor("V3", "一廠", 0); // the short name of V1
        purchase(u8("115030001"), "V1", "1150305", 1010, 0);
        line(u8("115030001"), 1, 1000);
        line(u8("115030001"), 2, 10);
        purchase(u8("115030002"), "V3", "1150306", 300, 0);
        line(u8("115030002"), 1, 300);
        // This purchase lies years before the proposed month and must be missing from the first
        // preview. The second one, with bounds in the year 99, finds only it.
        purchase(u8("099030001"), "V1", "0990305", 50, 0);
        line(u8("099030001"), 1, 50);
        frm廠商應付明細 w;
        w.show();
        QCOMPARE(w.box(u8("txt採購日期_起"))->text(), u8("1150301"));
        report::Document doc = preview(w);
        // V1 and V3 share a short name but have different codes, so they stay two groups, each
        // beginning a page numbered 1.
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(perPage(doc, u8("txt頁次")), (QStringList{u8("1"), u8("1")}));
        QCOMPARE(perPage(doc, u8("txt廠商簡稱")), (QStringList{u8("一廠"), u8("一廠")}));
        QCOMPARE(column(doc, u8("txt合計")), (QStringList{u8("1,010"), u8("300")}));
        QCOMPARE(column(doc, u8("txt稅額")), (QStringList{u8("51"), u8("0")})); // 50.50 printed whole
        // The total adds the unrounded tax: 1010 + 50.5 = 1060.5, printed as 1,061. V3 has rate 0,
        // so its total equals its net amount.
        QCOMPARE(column(doc, u8("txt總計")), (QStringList{u8("1,061"), u8("300")}));
        QCOMPARE(column(doc, u8("txt單價")).first(), u8("1,000.00"));
        QCOMPARE(doc.pages.front().itemsNamed(u8("shp標題陰影")).size(), size_t(1));
        // A six-digit date is padded before it is a bound.
        w.box(u8("txt採購日期_起"))->setText(u8("990301"));
        w.box(u8("txt採購日期_末"))->setText(u8("990331"));
        doc = preview(w);
        QCOMPARE(w.printRequest().dateFrom, u8("0990301"));
        QCOMPARE(column(doc, u8("txt採購日期")), QStringList{u8("99/03/05")});
    }

    void vendorPagesCountPerVendor()
    {
        // The purchase's own total is 0 because only the page numbers matter here. The forty lines
        // carry one vendor over a page end, and the numbering has to go on to 2 instead of
        // starting again.
        purchase(u8("115030001"), "V1", "1150305", 0, 0);
        for (int n = 1; n <= 40; ++n)
            line(u8("115030001"), n, 10);
        orvane::PrintRequest request = orvane::PrintRequest::codes(QString(), u8("zzzzzzzzzz"));
        request.dateTo = u8("9999999");
        rpt廠商應付明細 layout(request);
        const report::Document doc = layout.run();
        QVERIFY(doc.pageCount() >= 2);
        QCOMPARE(perPage(doc, u8("txt頁次")).mid(0, 2), (QStringList{u8("1"), u8("2")}));
    }

    void monthlyPaymentsBlocks()
    {
        FixedClock clock(at(2026, 3, 10));
        // The purchases fall in three billing months, two of them in January of the year 100,
        // where V1's 200 and V2's 300 add up to 500.
        purchase(u8("099120001"), "V1", "0991205", 100, 0);
        purchase(u8("100010001"), "V1", "1000105", 200, 0);
        purchase(u8("100010002"), "V2", "1000106", 300, 0);
        purchase(u8("100020001"), "V2", "1000205", 400, 0);
        frm每月付款總表 w;
        w.show();
        QCOMPARE(w.box(u8("txt請款年月_起"))->text(), u8("11503"));
        // The zero matters for the range: as text 9912 would sort after the upper bound 10002,
        // while 09912 sorts before it.
        leave(w.box(u8("txt請款年月_起")), u8("9912"));
        QCOMPARE(w.box(u8("txt請款年月_起"))->text(), u8("09912"));
        w.box(u8("txt請款年月_末"))->setText(u8("10002"));
        const report::Document doc = preview(w);
        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(perPage(doc, u8("fld請款年月")), (QStringList{u8("99 年 12 月"), u8("100 年 1 月"), u8("100 年 2 月")}));
        QCOMPARE(perPage(doc, u8("txt頁次")), (QStringList{u8("1"), u8("1"), u8("1")}));
        QCOMPARE(perPage(doc, u8("Field2")), (QStringList{u8("100"), u8("500"), u8("400")}));
        QCOMPARE(perPage(doc, u8("txt總金額")), (QStringList{u8("100"), u8("500"), u8("400")}));
        // Unlike the ageing window, this one refuses an empty month, so there is a message and no
        // preview.
        w.box(u8("txt請款年月_末"))->clear();
        testing::MsgResponder boxes;
        boxes.expect(u8("「請款年月」日期輸入錯誤!"));
        QCOMPARE(preview(w).pageCount(), 0);
    }

    // ---------------------------------------------------------------- payroll status, salary transfers

    void payrollMonthCheck_data()
    {
        // The message tells how far the month got. Empty and three-digit months are refused at the
        // check, while 9912 passes it and fails only because no pay record exists.
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("box");
        QTest::newRow("empty") << QString() << u8("「薪資月份」日期輸入錯誤!");
        QTest::newRow("three digits") << u8("991") << u8("「薪資月份」日期輸入錯誤!");
        QTest::newRow("four digits padded") << u8("9912") << u8("查無任何資料!");
    }
    void payrollMonthCheck()
    {
        QFETCH(QString, month);
        QFETCH(QString, box);
        FixedClock clock(at(2026, 3, 10));
        frm薪資狀況表 w;
        w.show();
        QCOMPARE(w.box(u8("txt薪資月份_起"))->text(), u8("11503"));
        // The box is filled without being left, so it is the preview itself that has to add the
        // leading zero before the month becomes a bound.
        w.box(u8("txt薪資月份_起"))->setText(month);
        testing::MsgResponder boxes;
        boxes.expect(box);
        preview(w);
        if (month.size() == 4)
            QCOMPARE(w.printRequest().dateFrom, u8("09912"));
    }

    void payrollStatusMonthlyAndYearly()
    {
        FixedClock clock(at(2026, 3, 10));
        // Addition 1 has a caption and addition 2 has none, although pay() stores 50 for the
        // second. This separates what is printed from what is stored.
        insert(u8("自訂加項"), {{u8("加項1"), u8("伙食補助金")}, {u8("加項2"), QString()}});
        insert(u8("自訂減項"), {{u8("減項1"), u8("罰款")}});
        employee("E003", "離職者", {{u8("離職日期"), u8("1150101")}});
        pay("E001", "11501", 30000, 100);
        pay("E001", "11502", 30000, 100);
        pay("E001", "11503", 30000, 100);
        pay("E003", "11502", 20000, 0);
        frm薪資狀況表 w;
        w.show();
        QCOMPARE(w.captions().addition1, u8("伙食補助金"));
        QCOMPARE(w.box(u8("txt員工代號(1)"))->text(), u8("E003")); // leavers too
        w.box(u8("txt薪資月份_起"))->setText(u8("11501"));
        report::Document doc = preview(w);
        QCOMPARE(doc.page.orientation, report::Orientation::Landscape);
        // The monthly report is ordered by month and then employee, so E003's only record, in
        // February, stands between E001's second and third.
        QCOMPARE(column(doc, u8("txt員工代號")), (QStringList{u8("E001"), u8("E001"), u8("E003"), u8("E001")}));
        QCOMPARE(column(doc, u8("txt薪資月份")).first(), u8("115/01"));
        QCOMPARE(column(doc, u8("txt加項1")), QStringList{u8("伙食補")}); // the caption's first three characters
        QVERIFY(column(doc, u8("txt加項2")).isEmpty());
        QCOMPARE(column(doc, u8("txt加項1元")), (QStringList{u8("100"), u8("100"), u8("0"), u8("100")}));
        QVERIFY(column(doc, u8("txt加項2元")).isEmpty());       // no caption: blank entries
        QVERIFY(column(doc, u8("txt加項2元合計")).isEmpty());   // and a blank total
        QCOMPARE(column(doc, u8("txt加項1元合計")), QStringList{u8("300")});
        // E001 has three months of 30,000 and E003 one of 20,000.
        QCOMPARE(column(doc, u8("txt本薪合計")), QStringList{u8("110,000")}); // once
        // 110,000 base and 300 of addition 1, plus 50 on each of the four records for addition 2,
        // which is hidden but still counted: 110,500.
        QCOMPARE(column(doc, u8("txt加項合計合計")), QStringList{u8("110,500")}); // the stored totals keep 加項2元
        w.option(u8("sopt報表種類(1)"))->click();
        doc = preview(w);
        QCOMPARE(doc.name, u8("rpt薪資狀況表_年報"));
        // The yearly report has one line per employee, so E001's three months become a single
        // 90,000.
        QCOMPARE(column(doc, u8("txt員工代號")), (QStringList{u8("E001"), u8("E003")}));
        QCOMPARE(column(doc, u8("txt本薪")), (QStringList{u8("90,000"), u8("20,000")}));
        QCOMPARE(column(doc, u8("txt本薪合計")), QStringList{u8("110,000")});
        QCOMPARE(doc.pages.front().text(u8("lbl年報")), u8("年 報"));
    }

    void salaryTransferChecks_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("box");
        // An empty message text means that the preview has to open. The transfer date may be left
        // out, but if one is given it has to exist in the calendar.
        QTest::newRow("month 13") << u8("11513") << u8("1150305") << u8("「薪資月份」輸入錯誤!");
        QTest::newRow("30 February") << u8("11502") << u8("1150230") << u8("「轉帳日期」輸入錯誤!");
        QTest::newRow("no date") << u8("11502") << QString() << QString();
    }
    void salaryTransferChecks()
    {
        QFETCH(QString, month);
        QFETCH(QString, date);
        QFETCH(QString, box);
        FixedClock clock(at(2026, 3, 10));
        employee("E003", "三號", {{u8("轉帳帳號"), u8("123-456")}});
        // The second addition is set to 0 so that net pay is the base alone and the total below is
        // easy to follow.
        pay("E003", "11502", 32000, 0, 0);
        pay("E001", "11502", 1000, 0, 0);
        pay("X9", "11502", 500, 0, 0); // no employee: not listed
        frm薪資轉帳明細 w;
        w.show();
        QCOMPARE(w.box(u8("txt薪資月份"))->text(), u8("11503"));
        QCOMPARE(w.box(u8("txt轉帳日期"))->text(), u8("1150310"));
        w.box(u8("txt薪資月份"))->setText(month);
        w.box(u8("txt轉帳日期"))->setText(date);
        testing::MsgResponder boxes;
        if (!box.isEmpty())
            boxes.expect(box);
        const report::Document doc = preview(w);
        if (!box.isEmpty()) {
            QCOMPARE(doc.pageCount(), 0);
            return;
        }
        QCOMPARE(column(doc, u8("txt員工代號")), (QStringList{u8("E001"), u8("E003")}));
        // Two employees are listed but only one account, because E001 has none and an empty entry
        // yields no text.
        QCOMPARE(column(doc, u8("txt轉帳帳號")), QStringList{u8("123-456")});
        // The total covers the listed employees only: 32,000 + 1,000. The 500 of X9, who is not on
        // file, is left out of it as well.
        QCOMPARE(column(doc, u8("Field1")), QStringList{u8("33,000")});
        QCOMPARE(doc.pages.front().text(u8("txt薪資月份")), u8("115 年 2 月"));
        QVERIFY(doc.pages.front().text(u8("txt轉帳日期")).isEmpty());
        QCOMPARE(doc.pages.front().text(u8("txt印表日期")), u8("115/03/10"));
        const QStringList cut = testing::cutTexts(doc);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'|')));
    }

    // ---------------------------------------------------------------- appraisal, defect records

    void appraisalSumsPerOperator()
    {
        FixedClock clock(at(2026, 3, 10));
        defect(u8("D1"), "1150105", "E001", "王業務", 100);
        defect(u8("D2"), "1150106", "E001", "王業務", 0);
        defect(u8("D3"), "1150107", "E001", "王業務", 250);
        defect(u8("D4"), "1140105", "E002", "王業務", 50, 10); // outside the year
        defect(u8("D5"), "1150105", "X9", "無此人", 999);     // no employee: counted nowhere
        for (int i = 3; i <= 6; ++i) {
            // The bytes are kept in a variable because constData() points into them, and the
            // pointer is used by both calls below.
            const QByteArray code = QStringLiteral("E00%1").arg(i).toUtf8();
            employee(code.constData(), "員工");
            defect(QStringLiteral("F%1").arg(i), "1150201", code.constData(), "員工", 10, 5);
        }
        // A leftover row in the working table must neither show up in the report nor be removed by
        // it. The count of 1 after the preview verifies the second part.
        insert(u8("錯誤記錄總表_暫存"), {{u8("員工代號"), u8("OLD")}, {u8("損失金額"), 1}});
        frm考績審核表 w;
        w.show();
        QCOMPARE(w.box(u8("txt日期_起"))->text(), u8("1150101"));
        QCOMPARE(w.box(u8("txt日期_末"))->text(), u8("1151231"));
        const report::Document doc = preview(w);
        QCOMPARE(column(doc, u8("txt員工代號")), (QStringList{u8("E001"), u8("E003"), u8("E004"), u8("E005"), u8("E006")}));
        // E001's three records are summed into one line: 100 + 0 + 250.
        QCOMPARE(column(doc, u8("txt損失金額")).first(), u8("350"));
        QCOMPARE(column(doc, u8("txt個人負擔")), (QStringList{u8("5"), u8("5"), u8("5"), u8("5")})); // E001's 0 is empty
        // The count is of listed employees, E001 and E003 to E006, not of their defect records.
        QCOMPARE(doc.pages.front().text(u8("Field2")), u8("5"));
        QCOMPARE(doc.pages.front().text(u8("lbl件")), u8("件"));
        QCOMPARE(doc.pages.front().text(u8("txt收件日期_末")), u8("1151231"));
        // The run's rows were rolled back: the table is as it was.
        db::Connection c = data->open();
        QCOMPARE(c.scalar(u8(R"(select count(*) from "錯誤記錄總表_暫存")")).toInt(), 1);
        // A six-digit date is padded before it is a bound.
        defect(u8("D6"), "0991201", "E002", "王業務", 70);
        // The boxes are filled without being left, so the padding checked below is done by the
        // preview, which also writes the result back into the box.
        w.box(u8("txt日期_起"))->setText(u8("990101"));
        w.box(u8("txt日期_末"))->setText(u8("991231"));
        const report::Document old = preview(w);
        QCOMPARE(w.box(u8("txt日期_末"))->text(), u8("0991231"));
        QCOMPARE(column(old, u8("txt員工代號")), QStringList{u8("E002")});
    }

    void defectListsByOperatorAndByNumber()
    {
        FixedClock clock(at(2026, 3, 10));
        // Thirty records take one operator onto a second page. The numbers are padded to three
        // digits so that text order equals numeric order, and only the first record has a loss.
        for (int i = 1; i <= 30; ++i)
            defect(QStringLiteral("N%1").arg(i, 3, 10, QChar(u'0')), "1150305", "E001", "王業務", i == 1 ? QVariant(2500.5) : QVariant(0));
        defect(u8("N100"), "1150306", "E002", "王業務", 7, 2); // another operator of the same name
        frm錯誤記錄明細 w;
        w.show();
        QCOMPARE(w.box(u8("txt日期_末"))->text(), u8("1150331"));
        // The chosen option is blue and the other grey. Choosing the second one therefore has to
        // repaint the first as well.
        QCOMPARE(w.option(u8("sopt選擇報表(0)"))->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        w.option(u8("sopt選擇報表(1)"))->click();
        QCOMPARE(w.option(u8("sopt選擇報表(0)"))->palette().color(QPalette::WindowText), QColor(128, 128, 128));
        report::Document doc = preview(w);
        QCOMPARE(doc.name, u8("rpt錯誤記錄明細"));
        // By operator, E001's thirty records fill pages 1 and 2, and E002 starts again at 1
        // although the name is the same.
        QCOMPARE(perPage(doc, u8("txt頁次")), (QStringList{u8("1"), u8("2"), u8("1")}));
        QCOMPARE(column(doc, u8("Field2")), (QStringList{u8("30"), u8("1")}));
        QCOMPARE(column(doc, u8("txt損失金額")).first(), u8("2,500.5"));
        QCOMPARE(column(doc, u8("txt損失金額")).at(1), u8("0"));
        QCOMPARE(column(doc, u8("txt損失金額合計")), (QStringList{u8("2,500.5"), u8("7")}));
        QCOMPARE(doc.pages.front().text(u8("txt日期起迄")), u8("1150301  ～ 1150331"));
        w.option(u8("sopt選擇報表(0)"))->click();
        doc = preview(w);
        QCOMPARE(doc.name, u8("rpt錯誤記錄明細_依單號"));
        QCOMPARE(perPage(doc, u8("txt頁次")), (QStringList{u8("1"), u8("2")}));
        // By number there is a single run: the count covers both operators, 30 + 1, and the page
        // numbers go straight through.
        QCOMPARE(column(doc, u8("Field2")), QStringList{u8("31")});
        QCOMPARE(column(doc, u8("txt單號")).first(), u8("N001"));
        QCOMPARE(column(doc, u8("txt單號")).last(), u8("N100"));
    }

    // ---------------------------------------------------------------- birthdays, annual leave

    void birthdayDefaultsAndChecks_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("refused");
        // Two empty texts mean that the window's proposed dates stay in place; any other row
        // overwrites both boxes.
        QTest::newRow("as proposed") << QString() << QString() << false;
        QTest::newRow("0230") << u8("0230") << u8("0301") << true;
        QTest::newRow("1301") << u8("0201") << u8("1301") << true;
        QTest::newRow("0000") << u8("0000") << u8("0301") << true;
        QTest::newRow("empty") << u8("0201") << u8("") << true;
    }
    void birthdayDefaultsAndChecks()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, refused);
        // 2012 is a leap year, so the proposed end of February is 0229. In a common year it would
        // be 0228, and the default checked below would differ.
        FixedClock clock(at(2012, 2, 10));
        // A birthday on 15 February gives the accepted case one page; with nobody to list it would
        // end in a message like the refused ones.
        employee("B1", "壽星", {{u8("出生日期"), u8("0650215")}});
        frm壽星明細表 w;
        w.show();
        QCOMPARE(w.box(u8("txt出生月日_起"))->text(), u8("0201"));
        QCOMPARE(w.box(u8("txt出生月日_末"))->text(), u8("0229"));
        if (!from.isEmpty() || !to.isEmpty()) {
            w.box(u8("txt出生月日_起"))->setText(from);
            w.box(u8("txt出生月日_末"))->setText(to);
        }
        testing::MsgResponder boxes;
        if (refused)
            boxes.expect(u8("「出生月日」日期輸入錯誤!"));
        QCOMPARE(preview(w).pageCount(), refused ? 0 : 1);
    }

    void birthdayList()
    {
        FixedClock clock(at(2026, 3, 10));
        // The range 0228 to 0301 holds B1 to B4 by date. B4 has left and is not listed, and B5 has
        // no birth date to compare.
        employee("B1", "閏日", {{u8("出生日期"), u8("0690229")}, {u8("到職日期"), u8("1000105")}});
        employee("B2", "年輕", {{u8("出生日期"), u8("0800301")}});
        employee("B3", "年長", {{u8("出生日期"), u8("0500301")}});
        employee("B4", "離職", {{u8("出生日期"), u8("0700228")}, {u8("離職日期"), u8("1100101")}});
        employee("B5", "無生日");
        frm壽星明細表 w;
        w.show();
        leave(w.box(u8("txt出生月日_起")), u8("228"));
        QCOMPARE(w.box(u8("txt出生月日_起"))->text(), u8("0228"));
        w.box(u8("txt出生月日_末"))->setText(u8("0301"));
        const report::Document doc = preview(w);
        // The order is by day of the year, then by birth date: B1 on 29 February comes first, and
        // of the two on 1 March the older B3 precedes B2.
        QCOMPARE(column(doc, u8("txt員工代號")), (QStringList{u8("B1"), u8("B3"), u8("B2")}));
        QCOMPARE(column(doc, u8("txt出生日期")).first(), u8("69/02/29"));
        QCOMPARE(column(doc, u8("txt到職日期")).first(), u8("100/01/05"));
        QCOMPARE(doc.pages.front().text(u8("txt筆數")), u8("3"));
        leave(w.box(u8("txt出生月日_起")), u8("101"));
        QCOMPARE(w.box(u8("txt出生月日_起"))->text(), u8("0101"));
        // Across the year end: nobody.
        w.box(u8("txt出生月日_起"))->setText(u8("1201"));
        w.box(u8("txt出生月日_末"))->setText(u8("0131"));
        testing::MsgResponder boxes;
        boxes.expect(u8("查無任何資料!"));
        preview(w);
    }

    void annualLeave_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("left");
        // The number is the option's index: 1 for leave still open, 0 for leave used up, 2 for
        // both. L3 has no entitlement and L4 has left, so neither appears even under 2.
        QTest::newRow("未休") << QString() << 1 << u8("L1") << u8("7");
        QTest::newRow("已休") << QString() << 0 << u8("L2,L5") << u8("-1,0");
        QTest::newRow("全部") << QString() << 2 << u8("L1,L2,L5") << u8("7,-1,0");
        QTest::newRow("a fragment of a name") << u8("五") << 2 << u8("L5") << u8("0");
        // The typed text is searched for literally. Taken as wildcards, an underscore or a percent
        // sign would match the seeded names and list employees.
        QTest::newRow("underscore is no wildcard") << u8("_") << 2 << QString() << QString();
        QTest::newRow("percent is no wildcard") << u8("%") << 2 << QString() << QString();
    }
    void annualLeave()
    {
        QFETCH(QString, text);
        QFETCH(int, status);
        QFETCH(QString, codes);
        QFETCH(QString, left);
        FixedClock clock(at(2026, 3, 10));
        // An empty number of days taken counts as none, so L1 has 7 - 0 = 7 left. L2 took 6 of 5
        // and shows -1; L5 took 3 of 3 and shows 0.
        employee("L1", "一號", {{u8("特休天數"), u8("7")}, {u8("已休天數"), u8("")}});
        employee("L2", "二號", {{u8("特休天數"), u8("5")}, {u8("已休天數"), u8("6")}});
        employee("L3", "三號", {{u8("特休天數"), u8("0")}, {u8("已休天數"), u8("")}});
        employee("L4", "四號", {{u8("特休天數"), u8("10")}, {u8("離職日期"), u8("1140101")}});
        employee("L5", "五號", {{u8("特休天數"), u8("3")}, {u8("已休天數"), u8("3")}});
        frm特休明細表 w;
        w.show();
        QCOMPARE(w.scmd員工->toolTip(), u8("人事視窗"));
        QVERIFY(w.option(u8("sopt特休(1)"))->isChecked());
        w.box(u8("txt員工"))->setText(text);
        w.option(QStringLiteral("sopt特休(%1)").arg(status))->click();
        testing::MsgResponder boxes;
        if (codes.isEmpty())
            boxes.expect(u8("查無任何資料!"));
        const report::Document doc = preview(w);
        QCOMPARE(column(doc, u8("txt員工代號")).join(u','), codes);
        QCOMPARE(column(doc, u8("txt未休天數")).join(u','), left);
        if (codes.contains(u8("L1"))) {
            QCOMPARE(column(doc, u8("txt特休天數")).first(), u8("7"));
            // Empty entries yield no text, so the column has one value fewer than there are
            // employees. That equals the number of commas in the expected codes: 2 for L1,L2,L5
            // and 0 for L1 alone.
            QCOMPARE(column(doc, u8("txt已休天數")).size(), codes.count(u',')); // L1's blank
        }
        if (!codes.isEmpty())
            QCOMPARE(doc.pages.front().text(u8("txt筆數")), QString::number(codes.count(u',') + 1));
    }
};

// Creates the application object that the widgets need and runs the private slots. The moc output
// is included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestAccounts)
#include "tst_accounts.moc"
