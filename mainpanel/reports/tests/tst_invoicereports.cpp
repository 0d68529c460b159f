// The uniform invoice register (its work tables, window and form) and the invoice lists by
// customer and by number, on fixture rolls and invoices.
#include "mainpanel/reports/invoicereports.h"
#include "mainpanel/reports/tests/reportpages.h"

#include "platform/report/document.h"
#include "platform/report/format.h"
#include "platform/report/preview.h"
#include "platform/ui/modal.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/clock.h"
#include "shared/testing/controls.h"
#include "shared/testing/documents.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include "platform/report/fit.h"
#include <QtTest>

using namespace orvane;
using namespace mainpanel::reports;

namespace {

using testpages::column;
// Unqualified name for the tests below, so that a window's pages are read the same way in each of
// them.
report::Document preview(ReportWindow& w) { return testpages::previewOf(w); }

// The texts of a control on one page.
QStringList pageTexts(const report::Page& p, const QString& name)
{
    // Wrapping the page in a document of its own lets column, which reads whole documents, be used
    // for a single sheet, so texts of the other sheets cannot mix into the result.
    report::Document one;
    one.pages.push_back(p);
    return column(one, name);
}

// Seven digits: the year 113, then the two months 05 and 06. The form prints it as 113 and 05-06,
// and a clock set to 3 June 2024 gives the same period, because 2024 - 1911 = 113.
const QString kPeriod = QStringLiteral("1130506");

} // namespace

// Tests the register at two levels: rebuild calls BuildRegisterTables directly and reads the work
// tables, while the window tests go through preview and read the finished pages. Both use the
// temporary database that init makes anew, filled by roll, invoice and customer; the windows find
// it through ctx.ConnectionString. A test therefore has to insert its rows before it builds or
// previews, and carries nothing over to the next test.
class TestInvoiceReports : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TempDataFolder> data;
    // Mutable because the const helper rebuild fills it. A build that finds no roll leaves the old
    // content in place, which periodWithoutRolls relies on.
    mutable std::vector<RollTotal> rolls; // of the last rebuild

    // No transaction is begun here, so what a fixture inserts is outside the rollback that ends
    // rebuild.
    void exec(const QString& sql, const db::Params& p = {}) const { data->open().exec(sql, p); }
    // Enters a roll by its first number alone; the build derives the other 249 from it. The text
    // goes in as given, so a test can pass an empty, short or space-padded number.
    void roll(const QString& period, const QString& first) const
    {
        exec(QStringLiteral(R"(insert into "Invoicemonths" ("發票月份", "發票號碼") values (?, ?))"), {period, first});
    }
    // An invoice: number, entry date, period, customer, void state, category and amounts.
    void invoice(const QString& number, const QString& entered, const QString& period, const QString& customer,
                 const QString& state = QStringLiteral("N"), const QString& category = QStringLiteral("應稅"),
                 double amount = 1000, double tax = 50) const
    {
        // The time and the buyer's tax number are the same for all fixtures, and the grand total
        // is derived: with the defaults 1000 + 50 = 1050. Expected sums in the tests are multiples
        // of these figures.
        exec(QStringLiteral(R"(insert into "Invoprint" ("發票號碼", "建檔日期", "建檔時間", "發票月份", "客戶代號", "統一編號",
 "作廢", "課稅別", "合計", "稅額", "總計") values (?, ?, '10:00', ?, ?, '12345678', ?, ?, ?, ?, ?))"),
             {number, entered, period, customer, state, category, amount, tax, amount + tax});
    }
    // Needed for the invoice lists: an invoice whose customer code has no row here is left out of
    // them. The register prints without any customer.
    void customer(const QString& code, const QString& name) const
    {
        exec(QStringLiteral(R"(insert into "客戶資料" ("客戶代號", "客戶簡稱") values (?, ?))"), {code, name});
    }
    // First column of each row as text. It reads outside any window's transaction, so it shows
    // what a run has left behind in the tables.
    QStringList cells(const QString& sql) const
    {
        db::Connection c = data->open();
        QStringList out;
        for (const db::Row& r : c.query(sql))
            out << r.text(0);
        return out;
    }
    // Rebuilds inside a transaction that is rolled back, after read has seen the tables.
    int rebuild(const QString& period, const std::function<void(db::Connection&)>& read = {}) const
    {
        // The connection is declared before the transaction so that it outlives it: locals are
        // destroyed in reverse order, and tx, which is not committed, needs c for its rollback.
        db::Connection c = data->open();
        db::Transaction tx(c);
        const int status = BuildRegisterTables(c, period, rolls);
        // Has to run before the return, and on the connection passed in: the rebuilt rows exist
        // within this transaction alone.
        if (read)
            read(c);
        // As the tests below show, 0 stands for tables that were built and 1 for a period without
        // a usable roll.
        return status;
    }

private slots:
    // Set once for the whole run. Dialogs that the report library opens through this hook go to
    // ui::execModal.
    void initTestCase() { report::setModalRunner([](QDialog& d) { return ui::execModal(d); }); }
    // Runs before each test and each data row. The sign-in context is reset first so that no
    // setting of an earlier test remains, and the folder must exist before its connection string
    // can be read.
    void init()
    {
        data = std::make_unique<testing::TempDataFolder>();
        ctx = SignInContext{};
        ctx.ConnectionString = data->connectionString();
        rolls.clear();
        // The company card is there by default, since the form prints its three values;
        // linesAndRollsOfTheForm deletes it to show the blank case.
        exec(QStringLiteral(R"(insert into "Companycard" ("公司名稱", "統一編號", "稅籍編號") values ('測試製版公司', '87654321', '123456789'))"));
    }
    // Qt calls this after the test function has returned, so the windows and connections held in
    // its locals are already gone when the folder is released.
    void cleanup() { data.reset(); }

    // ---------------------------------------------------------------- register data

    void periodWithoutRolls()
    {
        // Three rolls, none of them usable: one without a number, one with too few digits, and a
        // proper one that belongs to another period.
        roll(kPeriod, QString());
        roll(kPeriod, QStringLiteral("AB12"));
        roll(QStringLiteral("1130304"), QStringLiteral("QA00000001"));
        // A marker value. Status 1 must leave the caller's totals alone, so the 7 set here has to
        // be found again after the build.
        rolls = {RollTotal{7}};
        QCOMPARE(rebuild(kPeriod, [](db::Connection& c) {
                     QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "Invoprint報表")")).toInt(), 0);
                 }),
                 1);
        QCOMPARE(rolls.size(), size_t(1));
        QCOMPARE(rolls[0].應稅, 7.0);
    }

    void blankRoll()
    {
        roll(kPeriod, QStringLiteral("QA00000001"));
        // With no invoices at all, the roll still yields its 250 numbers: 1 + 249 = 250, so the
        // last row is QA00000250.
        QCOMPARE(rebuild(kPeriod, [](db::Connection& c) {
                     const db::Rows rows = c.query(QStringLiteral(
                         R"(select "發票號碼", "建檔日期", "發票月份", "序" from "Invoprint報表" order by "序")"));
                     QCOMPARE(rows.size(), 250);
                     QCOMPARE(rows[0].text(0), QStringLiteral("QA00000001"));
                     QCOMPARE(rows[249].text(0), QStringLiteral("QA00000250"));
                     // A number without an invoice gets the entry date 9999999 and the period
                     // asked for, so the work table has no empty dates or periods.
                     for (const db::Row& r : rows) {
                         QCOMPARE(r.text(1), QStringLiteral("9999999"));
                         QCOMPARE(r.text(2), kPeriod);
                     }
                 }),
                 0);
        QCOMPARE(rolls.size(), size_t(1));
        const RollTotal& t = rolls[0];
        QCOMPARE(t.空白, 250.0);
        // The nine other figures are checked as one sum: a blank roll adds to 空白 and to nothing
        // else.
        QCOMPARE(t.應稅 + t.零稅率 + t.免稅 + t.作廢 + t.發票總金額 + t.銷售額 + t.稅額 + t.零稅率銷售額 + t.免稅銷售額, 0.0);
    }

    void repeatedRollCountsOnceWithWholeAmounts()
    {
        roll(kPeriod, QStringLiteral("QA00000001"));
        // The same number with spaces around it. It must be recognised as the first roll again;
        // otherwise there would be 500 rows and two totals.
        roll(kPeriod, QStringLiteral(" QA00000001 "));
        // The amount has a fraction on purpose: 1000.4 + 50 = 1050.4. The work table keeps 1000.4,
        // while the roll's totals are whole, 1000 and 1050.
        invoice(QStringLiteral("QA00000002"), QStringLiteral("113-05-02"), kPeriod, QStringLiteral("A1"), QStringLiteral("N"),
                QStringLiteral("應稅"), 1000.4, 50);
        rebuild(kPeriod, [](db::Connection& c) {
            QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "Invoprint報表")")).toInt(), 250);
            QCOMPARE(c.scalar(QStringLiteral(R"(select "合計" from "Invoprint報表" where "發票號碼" = 'QA00000002')")).toDouble(), 1000.4);
        });
        QCOMPARE(rolls.size(), size_t(1));
        const RollTotal& t = rolls[0];
        QCOMPARE(t.應稅, 1.0);
        QCOMPARE(t.發票總金額, 1050.0);
        QCOMPARE(t.銷售額, 1000.0);
        QCOMPARE(t.稅額, 50.0);
        // 250 numbers less the one that has an invoice.
        QCOMPARE(t.空白, 249.0);
    }

    // Invoices that must stay out of the taxable, zero-rated and exempt figures. Only the state Y
    // adds to 作廢; a state other than N and Y, or an unknown category, adds to no count of its own.
    void voidAndOddInvoicesCount_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("category");
        QTest::addColumn<double>("voided");
        QTest::newRow("void taxable") << QStringLiteral("Y") << QStringLiteral("應稅") << 1.0;
        QTest::newRow("neither N nor Y") << QStringLiteral("X") << QStringLiteral("應稅") << 0.0;
        QTest::newRow("another category") << QStringLiteral("N") << QStringLiteral("其他") << 0.0;
    }
    void voidAndOddInvoicesCount()
    {
        QFETCH(QString, state);
        QFETCH(QString, category);
        QFETCH(double, voided);
        roll(kPeriod, QStringLiteral("QA00000001"));
        invoice(QStringLiteral("QA00000003"), QStringLiteral("113-05-02"), kPeriod, QStringLiteral("A1"), state, category);
        rebuild(kPeriod, [&](db::Connection& c) {
            // State and category are copied to the work table as issued, even where the totals do
            // not count them. Joining the two columns checks both with one query.
            QCOMPARE(c.scalar(QStringLiteral(R"(select "作廢" || "課稅別" from "Invoprint報表" where "發票號碼" = 'QA00000003')")).toString(),
                     state + category);
        });
        const RollTotal& t = rolls[0];
        QCOMPARE(t.作廢, voided);
        QCOMPARE(t.應稅 + t.零稅率 + t.免稅 + t.發票總金額 + t.銷售額 + t.稅額, 0.0);
        // The number is used, so it is not blank either: 250 - 1 = 249. For the two odd rows the
        // counts therefore add up to 249 and not to 250.
        QCOMPARE(t.空白, 249.0);
    }

    void rollRunsPastEightDigits()
    {
        // The roll crosses from eight digits to nine: 99999900 + 99 = 99999999, and the next
        // number is 100000000. It is neither cut nor wrapped to zero, and the last one is 99999900
        // + 249 = 100000149.
        roll(kPeriod, QStringLiteral("AB99999900"));
        rebuild(kPeriod, [](db::Connection& c) {
            // Sorted by 序 and not by the number: as text, AB100000000 would come before
            // AB99999900.
            const db::Rows rows = c.query(QStringLiteral(R"(select "發票號碼" from "Invoprint報表" order by "序")"));
            QCOMPARE(rows.size(), 250);
            QCOMPARE(rows[99].text(0), QStringLiteral("AB99999999"));
            QCOMPARE(rows[100].text(0), QStringLiteral("AB100000000"));
            QCOMPARE(rows[249].text(0), QStringLiteral("AB100000149"));
        });
    }

    void sixDigitPeriodIsPadded()
    {
        // The roll is stored under seven digits and the build is asked for six, 990102. It must
        // add the leading zero before it looks the roll up, and show the year as 099 as well.
        roll(QStringLiteral("0990102"), QStringLiteral("QA00000001"));
        QCOMPARE(rebuild(QStringLiteral("990102"), [](db::Connection& c) {
                     QCOMPARE(c.scalar(QStringLiteral(R"(select "年" || '/' || "月份" from "發票明細表")")).toString(),
                              QStringLiteral("099/01-02"));
                     // One heading row per build, which supplies the year and months to the form.
                     QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "發票明細表")")).toInt(), 1);
                 }),
                 0);
    }

    // ---------------------------------------------------------------- register window and form

    void windowOpensOnTheDaysPeriod()
    {
        // Has to stand before the window is made, because the default period is worked out from
        // the day: June 2024 falls in months 05-06 of the year 113.
        FixedClock clock(QDateTime(QDate(2024, 6, 3), QTime(9, 0)));
        frm統一發票明細 w;
        // The window must be active and not merely shown, since the typing and the change of focus
        // below depend on real keyboard focus.
        QVERIFY(testing::showActive(&w));
        QLineEdit* box = w.box(QStringLiteral("txt發票月份"));
        QCOMPARE(box->text(), QStringLiteral("1130506"));
        QCOMPARE(box->maxLength(), 7);
        box->setFocus();
        // The default text is selected so that the typing replaces it; with seven characters the
        // box is already full.
        box->selectAll();
        // Letters are dropped while typing, which leaves 990102. The leading zero is not added
        // until the box loses the focus.
        testing::type(box, QStringLiteral("9a9b01c02"));
        QCOMPARE(box->text(), QStringLiteral("990102"));
        w.ssc列印->setFocus(); // leaving the box pads it
        QCOMPARE(box->text(), QStringLiteral("0990102"));
    }

    void emptyPeriodAndAFailedRebuild()
    {
        roll(kPeriod, QStringLiteral("QA00000001"));
        // A leftover row that the rebuild would replace. It must still be there after the failure,
        // which proves that the rollback took place.
        exec(QStringLiteral(R"(insert into "Invoprint報表" ("發票號碼", "序") values ('OLD', 1))"));
        frm統一發票明細 w;
        w.show();
        // An empty period matches no roll: the user gets the information box, and lastBuild
        // reports 1.
        w.box(QStringLiteral("txt發票月份"))->clear();
        testing::MsgResponder boxes;
        boxes.expect(QStringLiteral("查無任何符合資料!"));
        QCOMPARE(preview(w).pageCount(), 0);
        QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
        QCOMPARE(boxes.last().icon, QStringLiteral("information"));
        QCOMPARE(w.lastBuild(), 1);
        // A statement of the rebuild fails: rolled back first, then said under 查詢錯誤.
        w.box(QStringLiteral("txt發票月份"))->setText(kPeriod);
        // With the table of rolls gone, the rebuild's own query fails. This is the other path: an
        // error box, no pages and lastBuild 9.
        exec(QStringLiteral(R"(drop table "Invoicemonths")"));
        boxes.answer(ui::Answer::Ok);
        QCOMPARE(preview(w).pageCount(), 0);
        QCOMPARE(boxes.last().title, QStringLiteral("查詢錯誤"));
        QCOMPARE(boxes.last().icon, QStringLiteral("critical"));
        QCOMPARE(w.lastBuild(), 9);
        QCOMPARE(cells(QStringLiteral(R"(select "發票號碼" from "Invoprint報表")")), QStringList{QStringLiteral("OLD")});
    }

    void blankRollPrintsTenSheets()
    {
        // The period box is not filled in this test, so the clock decides both the period 1130506
        // and the print date.
        FixedClock clock(QDateTime(QDate(2024, 6, 3), QTime(9, 0)));
        roll(kPeriod, QStringLiteral("QA00000001"));
        // Data of an earlier run. The sheets must show 113 and 05-06 from the new build, and this
        // row must be back once the preview is over.
        exec(QStringLiteral(R"(insert into "發票明細表" ("年", "月份") values ('111', '01-02'))"));
        frm統一發票明細 w;
        w.show();
        const report::Document doc = preview(w);
        // 250 numbers at 25 lines a sheet make 10 sheets.
        QCOMPARE(doc.pageCount(), 10);
        QCOMPARE(doc.page.paperSize, 9);
        QCOMPARE(doc.page.orientation, report::Orientation::Portrait);
        QCOMPARE(column(doc, QStringLiteral("fld頁數")),
                 (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        // The fourth sheet, to show that the lines run on from sheet to sheet: 3 x 25 + 1 = 76.
        const report::Page& p = doc.pages[3];
        QCOMPARE(pageTexts(p, QStringLiteral("fld發票號碼")).size(), 25);
        QCOMPARE(pageTexts(p, QStringLiteral("fld發票號碼")).first(), QStringLiteral("QA00000076"));
        QCOMPARE(pageTexts(p, QStringLiteral("fld備註")), QStringList(25, QStringLiteral("空白")));
        // Fields ending in 本表 count the sheet's own 25 lines, those ending in 本月 the whole roll of
        // 250.
        QCOMPARE(p.text(QStringLiteral("fld空白_本表")), QStringLiteral("25"));
        for (const char* f : {"fld應稅_本表", "fld零稅率_本表", "fld免稅_本表", "fld作廢_本表", "fld發票總金額_本表", "fld銷售額_本表",
                              "fld稅額_本表", "fld零稅率銷售額_本表", "fld免稅銷售額_本表"})
            QCOMPARE(p.text(QString::fromUtf8(f)), QStringLiteral("0"));
        QCOMPARE(p.text(QStringLiteral("fld空白_本月")), QStringLiteral("250"));
        QCOMPARE(p.text(QStringLiteral("fld年")), QStringLiteral("113"));
        QCOMPARE(p.text(QStringLiteral("fld月份")), QStringLiteral("05-06"));
        QCOMPARE(p.text(QStringLiteral("fld營業人名稱")), QStringLiteral("測試製版公司"));
        QCOMPARE(p.text(QStringLiteral("fld統一編號")), QStringLiteral("87654321"));
        QCOMPARE(p.text(QStringLiteral("fld稅籍編號")), QStringLiteral("123456789"));
        QCOMPARE(p.text(QStringLiteral("fld印表日期")), QStringLiteral("113年6月3日"));
        // A blank line leaves its category column empty, so the sheet has no such text at all.
        QVERIFY(pageTexts(p, QStringLiteral("fld應稅")).isEmpty());
        // The run's transaction was rolled back: the work tables are as before.
        QCOMPARE(cells(QStringLiteral(R"(select count(*) from "Invoprint報表")")), QStringList{QStringLiteral("0")});
        QCOMPARE(cells(QStringLiteral(R"(select "年" || "月份" from "發票明細表")")), QStringList{QStringLiteral("11101-02")});
    }

    // Two rolls, an invoice of another period, a void and a large amount; no company card.
    void linesAndRollsOfTheForm()
    {
        exec(QStringLiteral(R"(delete from "Companycard")"));
        // Entered in reverse order: the rolls must print by their first number, QA before QB,
        // whatever the order of entry.
        roll(kPeriod, QStringLiteral("QB00000001"));
        roll(kPeriod, QStringLiteral("QA00000001"));
        invoice(QStringLiteral("QA00000002"), QStringLiteral("113-05-02"), kPeriod, QStringLiteral("A1"), QStringLiteral("N"),
                QStringLiteral("應稅"), 1234567, 61728);
        invoice(QStringLiteral("QA00000003"), QStringLiteral("113-05-02"), kPeriod, QStringLiteral("A1"), QStringLiteral("Y"));
        // The number lies within the QA roll but the invoice is booked in another period. It is
        // still printed on its line and counted.
        invoice(QStringLiteral("QA00000004"), QStringLiteral("113-03-30"), QStringLiteral("1130304"), QStringLiteral("A1"),
                QStringLiteral("N"), QStringLiteral("零稅率"), 300, 0);
        invoice(QStringLiteral("QB00000001"), QStringLiteral("113-05-03"), kPeriod, QStringLiteral("A1"), QStringLiteral("N"),
                QStringLiteral("免稅"), 200, 0);
        frm統一發票明細 w;
        w.show();
        w.box(QStringLiteral("txt發票月份"))->setText(kPeriod);
        testing::MsgResponder boxes; // none expected
        const report::Document doc = preview(w);
        QCOMPARE(boxes.count(), 0);
        // Two rolls of 10 sheets.
        QCOMPARE(doc.pageCount(), 20);
        const report::Page& first = doc.pages[0];
        QCOMPARE(pageTexts(first, QStringLiteral("fld發票號碼")).mid(0, 4),
                 (QStringList{"QA00000001", "QA00000002", "QA00000003", "QA00000004"}));
        // Two amounts for the 25 lines: the void invoice and the blank numbers print none.
        QCOMPARE(pageTexts(first, QStringLiteral("fld銷售額")), (QStringList{"1,234,567", "300"}));
        QCOMPARE(pageTexts(first, QStringLiteral("fld稅額")), (QStringList{"61,728", "0"}));
        QCOMPARE(pageTexts(first, QStringLiteral("fld應稅")), QStringList{"V"});
        QCOMPARE(pageTexts(first, QStringLiteral("fld零稅率")), QStringList{"V"}); // printed as issued
        QCOMPARE(pageTexts(first, QStringLiteral("fld買受人")).size(), 2);          // blank and void lines have none
        // Numbers 1, 3 and 5 supply these three remarks; the issued invoices 2 and 4 have none.
        QCOMPARE(pageTexts(first, QStringLiteral("fld備註")).mid(0, 3), (QStringList{"空白", "作廢", "空白"}));
        QCOMPARE(first.text(QStringLiteral("fld應稅_本表")), QStringLiteral("1"));
        QCOMPARE(first.text(QStringLiteral("fld零稅率_本表")), QStringLiteral("1"));
        QCOMPARE(first.text(QStringLiteral("fld作廢_本表")), QStringLiteral("1"));
        // 25 lines less the taxable, the zero-rated and the void invoice.
        QCOMPARE(first.text(QStringLiteral("fld空白_本表")), QStringLiteral("22"));
        QCOMPARE(first.text(QStringLiteral("fld銷售額_本表")), QStringLiteral("1,234,567"));
        QCOMPARE(first.text(QStringLiteral("fld零稅率銷售額_本表")), QStringLiteral("300"));
        // 1,234,567 + 61,728 = 1,296,295. The zero-rated 300 is not part of it and stands in a
        // field of its own.
        QCOMPARE(first.text(QStringLiteral("fld發票總金額_本月")), QStringLiteral("1,296,295"));
        QCOMPARE(first.text(QStringLiteral("fld零稅率_本月")), QStringLiteral("1"));
        // The exempt invoice belongs to the QB roll, so the figures called 本月 are those of one
        // roll, not of all the period's rolls together.
        QCOMPARE(first.text(QStringLiteral("fld免稅_本月")), QStringLiteral("0"));
        // No company card: the fields are blank and the register prints.
        QVERIFY(pageTexts(first, QStringLiteral("fld營業人名稱")).isEmpty());
        QVERIFY(pageTexts(first, QStringLiteral("fld統一編號")).isEmpty());
        // The second roll begins on sheet 1 of its own with its own figures.
        const report::Page& eleventh = doc.pages[10];
        QCOMPARE(pageTexts(eleventh, QStringLiteral("fld發票號碼")).first(), QStringLiteral("QB00000001"));
        QCOMPARE(eleventh.text(QStringLiteral("fld頁數")), QStringLiteral("1"));
        QCOMPARE(eleventh.text(QStringLiteral("fld免稅_本月")), QStringLiteral("1"));
        QCOMPARE(eleventh.text(QStringLiteral("fld免稅銷售額_本月")), QStringLiteral("200"));
        QCOMPARE(eleventh.text(QStringLiteral("fld應稅_本月")), QStringLiteral("0"));
        QCOMPARE(doc.pages[19].text(QStringLiteral("fld頁數")), QStringLiteral("10"));
    }

    // A month's figures of eight digits and the longest print date print whole, every text
    // inside its cell; the tax total is the sum stored.
    void largeMonthPrintsWhole()
    {
        // A two-digit month and a two-digit day give the date its greatest length. The day lies
        // outside kPeriod, so the period is typed into the box further down.
        FixedClock clock(QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
        roll(kPeriod, QStringLiteral("QA00000001"));
        // Amounts of 8,965,326, 8,965,325 and 8,965,324 add up to 26,895,975, which has eight
        // digits. The taxes 448,267, 448,268 and 448,269 add up to 1,344,804.
        for (int n = 1; n <= 3; ++n)
            invoice(QStringLiteral("QA0000000%1").arg(n), QStringLiteral("113-05-02"), kPeriod, QStringLiteral("A1"),
                    QStringLiteral("N"), QStringLiteral("應稅"), 8965327 - n, 448266 + n);
        frm統一發票明細 w;
        w.show();
        w.box(QStringLiteral("txt發票月份"))->setText(kPeriod);
        const report::Document doc = preview(w);
        testing::keepPdf(doc, QStringLiteral("rpt統一發票明細"));
        // The sum is taken from the invoices themselves, through the print mask, so the form is
        // compared with the stored data and not with its own work table.
        const QString stored = report::formatMask(
            data->open().query(R"(select sum("稅額") from "Invoprint" where "發票月份" = ?)", {kPeriod}).first().value(0),
            QStringLiteral("###,###,###,##0"));
        QCOMPARE(stored, QStringLiteral("1,344,804"));
        const report::Page& p = doc.pages[0];
        QCOMPARE(p.text(QStringLiteral("fld稅額_本月")), stored);
        // The three invoices stand on the first sheet, so the sheet's figure equals the month's.
        QCOMPARE(p.text(QStringLiteral("fld稅額_本表")), stored);
        QCOMPARE(p.text(QStringLiteral("fld印表日期")), QStringLiteral("115年12月18日"));
        // The layout checks look at this sheet alone, the one that carries the invoices.
        report::Document first;
        first.pages.push_back(p);
        QStringList faults = testing::cutTexts(first) + testing::textsOverRules(first);
        // The faults are joined into the failure message, so one run shows them all.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'|')));
        faults = report::fitFaults(first);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'|')));
    }


    // The form's spaced headings print at their font's own width, none squeezed to its box
    // (the filing date's line and the formula of 銷售額 fill their cells and are narrowed).
    void headingsPrintUnnarrowed()
    {
        FixedClock clock(QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
        roll(kPeriod, QStringLiteral("QA00000001"));
        invoice(QStringLiteral("QA00000001"), QStringLiteral("113-05-02"), kPeriod, QStringLiteral("A1"),
                QStringLiteral("N"), QStringLiteral("應稅"), 12000, 600);
        frm統一發票明細 w;
        w.show();
        w.box(QStringLiteral("txt發票月份"))->setText(kPeriod);
        const report::Document doc = preview(w);
        testing::keepPdf(doc, QStringLiteral("rpt統一發票明細_標題"));
        // Keeps the texts of controls named Label and a number, apart from 34 and 65. The colon in
        // the pattern ends the number, so a Label340, for example, would still be checked.
        QStringList captions = testing::narrowedTexts(doc).filter(QRegularExpression(QStringLiteral("^Label(?!34:|65:)")));
        QVERIFY2(captions.isEmpty(), qPrintable(captions.join(u'|')));
        const QStringList faults = testing::cutTexts(doc) + testing::textsOverRules(doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'|')));
    }
    void overlappingRollsPrintEachWhole()
    {
        // Numbers 101 to 350 and 1 to 250 share 101 to 250. The shared numbers are printed in both
        // rolls, each with its own 10 sheets, and the lower roll comes first although it was
        // entered second.
        roll(kPeriod, QStringLiteral("QA00000101"));
        roll(kPeriod, QStringLiteral("QA00000001"));
        frm統一發票明細 w;
        w.show();
        w.box(QStringLiteral("txt發票月份"))->setText(kPeriod);
        const report::Document doc = preview(w);
        QCOMPARE(doc.pageCount(), 20);
        QCOMPARE(pageTexts(doc.pages[10], QStringLiteral("fld發票號碼")).first(), QStringLiteral("QA00000101"));
        QCOMPARE(doc.pages[10].text(QStringLiteral("fld頁數")), QStringLiteral("1"));
    }

    void printGoesThroughThePrinterDialog()
    {
        roll(kPeriod, QStringLiteral("QA00000001"));
        frm統一發票明細 w;
        w.show();
        w.box(QStringLiteral("txt發票月份"))->setText(kPeriod);
        testing::ModalDriver dialogs;
        bool printer = false;
        // Must be set up before the click, which does not return until the dialog is closed.
        // Rejecting the dialog keeps the test from sending anything to a printer.
        dialogs.next([&](QDialog& d) {
            printer = qobject_cast<QPrintDialog*>(&d) != nullptr;
            d.reject();
        });
        w.ssc列印->click();
        QVERIFY(printer);
        QCOMPARE(w.PrintKind, QStringLiteral("列印"));
        // The tables were built although the dialog was then refused.
        QCOMPARE(w.lastBuild(), 0);
    }

    // ---------------------------------------------------------------- invoice lists

    void listFixture() const
    {
        // Three customers, with 0000 among them because the lists leave it out of their default
        // range. Z9, used by an invoice below, has no row here on purpose.
        customer(QStringLiteral("0000"), QStringLiteral("門市"));
        customer(QStringLiteral("A1"), QStringLiteral("甲一"));
        customer(QStringLiteral("B2"), QStringLiteral("乙二"));
        // Apart from the plain ones, the invoices each test one rule: QA00000003 is void,
        // QA00000004 has no customer row, PA00000001 belongs to a later period, QA00000005 is for
        // 0000, and QA00000006 was entered in April.
        invoice(QStringLiteral("QB00000001"), QStringLiteral("113-03-05"), QStringLiteral("1130304"), QStringLiteral("B2"));
        invoice(QStringLiteral("QA00000002"), QStringLiteral("113-03-06"), QStringLiteral("1130304"), QStringLiteral("A1"));
        invoice(QStringLiteral("QA00000003"), QStringLiteral("113-03-07"), QStringLiteral("1130304"), QStringLiteral("A1"),
                QStringLiteral("Y"));
        invoice(QStringLiteral("QA00000004"), QStringLiteral("113-03-08"), QStringLiteral("1130304"), QStringLiteral("Z9"));
        invoice(QStringLiteral("PA00000001"), QStringLiteral("113-03-09"), QStringLiteral("1130506"), QStringLiteral("A1"));
        invoice(QStringLiteral("QA00000005"), QStringLiteral("113-03-10"), QStringLiteral("1130304"), QStringLiteral("0000"));
        invoice(QStringLiteral("QA00000006"), QStringLiteral("113-04-01"), QStringLiteral("1130304"), QStringLiteral("A1"));
    }

    void listByCustomer_data()
    {
        // Null and empty differ here: a null text leaves what the window filled in, an empty one
        // clears the box and so opens the range.
        QTest::addColumn<QString>("from"); // null: the defaults
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("dateFrom");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QString>("total");
        // March and A1 to B2 leave three of the seven invoices, at 1000 each. They are sorted by
        // customer first, so B2's QB00000001 comes last.
        QTest::newRow("defaults: the month, the list's customers")
            << QString() << QString() << QString() << QStringLiteral("PA00000001,QA00000002,QB00000001") << QStringLiteral("3,000");
        // Open bounds add customer 0000 and the April invoice, which makes five. The void invoice
        // and the one without a customer row stay out.
        QTest::newRow("empty bounds") << QStringLiteral("") << QStringLiteral("") << QStringLiteral("")
                                      << QStringLiteral("QA00000005,PA00000001,QA00000002,QA00000006,QB00000001")
                                      << QStringLiteral("5,000");
        // "113-03-05" sorts below "1130301": nothing is listed, and no date is refused.
        QTest::newRow("a digit date compared as typed") << QStringLiteral("A1") << QStringLiteral("B2") << QStringLiteral("1130301")
                                                       << QString() << QString();
    }
    void listByCustomer()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, dateFrom);
        QFETCH(QString, numbers);
        QFETCH(QString, total);
        // The default dates are the first and last day of the clock's month, so the clock is set
        // before the window is made.
        FixedClock clock(QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
        listFixture();
        frm依客戶排發票明細 w;
        QVERIFY(testing::showActive(&w));
        QCOMPARE(w.box(QStringLiteral("txt建檔日期_起"))->text(), QStringLiteral("113-03-01"));
        QCOMPARE(w.box(QStringLiteral("txt建檔日期_末"))->text(), QStringLiteral("113-03-31"));
        QCOMPARE(w.box(QStringLiteral("txt客戶代號(0)"))->text(), QStringLiteral("A1")); // "0000" is not listed
        QCOMPARE(w.box(QStringLiteral("txt客戶代號(1)"))->text(), QStringLiteral("B2"));
        QCOMPARE(w.focusWidget(), w.box(QStringLiteral("txt客戶代號(0)")));
        if (!from.isNull()) {
            w.box(QStringLiteral("txt客戶代號(0)"))->setText(from);
            w.box(QStringLiteral("txt客戶代號(1)"))->setText(to);
            w.box(QStringLiteral("txt建檔日期_起"))->setText(dateFrom);
            w.box(QStringLiteral("txt建檔日期_末"))->clear();
        }
        testing::MsgResponder boxes;
        // The message is expected only in the row that lists nothing; the count further down makes
        // sure that the other rows show none.
        if (numbers.isEmpty())
            boxes.expect(QStringLiteral("查無任何資料!"));
        const report::Document doc = preview(w);
        QCOMPARE(column(doc, QStringLiteral("txt發票號碼")).join(u','), numbers);
        QCOMPARE(boxes.count(), numbers.isEmpty() ? 1 : 0);
        // There is no first page to read when nothing was found.
        if (numbers.isEmpty())
            return;
        QVERIFY(!column(doc, QStringLiteral("txt作廢")).contains(QStringLiteral("Y")));
        QCOMPARE(doc.pages[0].text(QStringLiteral("lbl標題")), QStringLiteral("依客戶排發票明細"));
        QCOMPARE(column(doc, QStringLiteral("Field1")), QStringList{total});
    }

    void chosen0000KeepsTheRange()
    {
        listFixture();
        frm依客戶排發票明細 w;
        w.show();
        testing::ModalDriver dialogs;
        // Picks 0000 for both bounds through the customer help window. The key press is arranged
        // before ResolveCode, because that call opens the dialog and waits for it.
        for (int i = 0; i < 2; ++i) {
            w.box(QStringLiteral("txt客戶代號(%1)").arg(i))->setText(QStringLiteral("0000"));
            dialogs.next(QStringLiteral("frm客戶輔助視窗"), [](QDialog& d) { testing::press(&d, Qt::Key_Return); });
            w.ResolveCode(0, i);
            QCOMPARE(w.nameLabel(QStringLiteral("lbl客戶簡稱(%1)").arg(i))->text(), QStringLiteral("門市"));
        }
        // No clock is fixed in this test, so the default month depends on the day it runs.
        // Clearing the dates brings the March fixtures in on any day.
        w.box(QStringLiteral("txt建檔日期_起"))->clear();
        w.box(QStringLiteral("txt建檔日期_末"))->clear();
        const report::Document doc = preview(w);
        // A 0000 that was chosen stays the lower bound and is not replaced by the list's first
        // customer.
        QCOMPARE(w.printRequest().codeFrom, QStringLiteral("0000"));
        QCOMPARE(column(doc, QStringLiteral("txt發票號碼")), QStringList{QStringLiteral("QA00000005")});
        QCOMPARE(column(doc, QStringLiteral("txt客戶簡稱")), QStringList{QStringLiteral("門市")});
    }

    void listByNumber()
    {
        FixedClock clock(QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
        listFixture();
        frm依單號排發票明細 w;
        // Read before the window is shown, which proves that the dates are filled as it is
        // created.
        QCOMPARE(w.box(QStringLiteral("txt建檔日期(0)"))->text(), QStringLiteral("113-03-01")); // at load
        QCOMPARE(w.box(QStringLiteral("txt建檔日期(1)"))->text(), QStringLiteral("113-03-31"));
        QVERIFY(testing::showActive(&w));
        QLineEdit* from = w.box(QStringLiteral("txt發票號碼(0)"));
        QCOMPARE(from->maxLength(), 10);
        // The numbers' row above the dates', and first in the tab order; Enter moves on.
        QVERIFY(from->y() < w.box(QStringLiteral("txt建檔日期(0)"))->y());
        from->setFocus();
        testing::press(from, Qt::Key_Return);
        QVERIFY(w.box(QStringLiteral("txt發票號碼(1)"))->hasFocus());
        testing::press(w.box(QStringLiteral("txt發票號碼(1)")), Qt::Key_Return);
        QVERIFY(w.box(QStringLiteral("txt建檔日期(0)"))->hasFocus());
        from->setFocus();
        // Lower case is turned into capitals while typing; the comparison with the stored numbers
        // needs them.
        testing::type(from, QStringLiteral("qa"));
        QCOMPARE(from->text(), QStringLiteral("QA"));
        report::Document doc = preview(w);
        // From QA on, the void invoice with its Y and in the sums; no customer, no line.
        QCOMPARE(column(doc, QStringLiteral("txt發票號碼")), (QStringList{"QA00000002", "QA00000003", "QA00000005", "QB00000001"}));
        QCOMPARE(column(doc, QStringLiteral("txt作廢")), (QStringList{"N", "Y", "N", "N"}));
        // Four invoices with the void one included: 4 x 1000 here, and 4 x 1050 = 4,200 in Field3.
        QCOMPARE(column(doc, QStringLiteral("Field1")), QStringList{QStringLiteral("4,000")});
        QCOMPARE(column(doc, QStringLiteral("Field3")), QStringList{QStringLiteral("4,200")});
        QCOMPARE(doc.pages[0].text(QStringLiteral("lbl標題")), QStringLiteral("依單號排發票明細"));
        // An empty upper number becomes ten letters z, which sort above the fixtures' capitals and
        // digits, so the range is open at the top.
        QCOMPARE(w.printRequest().codeTo, QStringLiteral("zzzzzzzzzz"));
        // A six-digit date is padded at the print; an empty upper date is open.
        exec(QStringLiteral(R"(update "Invoprint" set "建檔日期" = '0990105' where "發票號碼" = 'QA00000002')"));
        w.box(QStringLiteral("txt建檔日期(0)"))->setText(QStringLiteral("990105"));
        w.box(QStringLiteral("txt建檔日期(1)"))->clear();
        from->clear();
        w.box(QStringLiteral("txt發票號碼(1)"))->setText(QStringLiteral("QA00000002"));
        doc = preview(w);
        QCOMPARE(w.box(QStringLiteral("txt建檔日期(0)"))->text(), QStringLiteral("0990105"));
        QCOMPARE(w.printRequest().dateTo, QStringLiteral("9999999"));
        // The earlier period first, whatever the numbers.
        QCOMPARE(column(doc, QStringLiteral("txt發票號碼")), (QStringList{"QA00000002", "PA00000001"}));
    }

    void longListRepeatsItsHeading()
    {
        customer(QStringLiteral("A1"), QStringLiteral("甲一"));
        // Numbers padded to eight digits, QA00000001 to QA00000070, enough lines to run onto a
        // third page.
        for (int i = 1; i <= 70; ++i)
            invoice(QStringLiteral("QA%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("113-03-05"), QStringLiteral("1130304"),
                    QStringLiteral("A1"));
        // The layout is run without a window, so the bounds that a window would fill in are given
        // here: all customers, and no upper limit on the date.
        PrintRequest request = PrintRequest::codes(QString(), QStringLiteral("zzzzzzzzzz"));
        request.dateTo = QStringLiteral("9999999");
        rpt依客戶排發票明細 layout(request);
        // The heading prints the company's name, which is passed in directly here as well.
        layout.setCompany(orvane::CompanyNamed(QStringLiteral("測試製版公司")));
        const report::Document doc = layout.run();
        QCOMPARE(doc.pageCount(), 3);
        // Page number, company and column headings must appear on all three pages, while the sums
        // are printed once, at the end: 70 x 1000 and 70 x 50.
        QCOMPARE(column(doc, QStringLiteral("txt頁次")), (QStringList{"1", "2", "3"}));
        QCOMPARE(column(doc, QStringLiteral("txt公司名稱")).size(), 3);
        QCOMPARE(column(doc, QStringLiteral("lbl欄1")).size(), 3);
        QCOMPARE(column(doc, QStringLiteral("Field1")), QStringList{QStringLiteral("70,000")});
        QCOMPARE(column(doc, QStringLiteral("Field2")), QStringList{QStringLiteral("3,500")});
    }
};

// Supplies main with an application object that can show widgets. The class with Q_OBJECT is
// declared in a .cpp, so its generated meta-object code has to be included below it.
QTEST_MAIN(TestInvoiceReports)
#include "tst_invoicereports.moc"
