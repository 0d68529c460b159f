// The uniform invoice register's work tables, on fixture rolls and invoices.
#include "mainpanel/reports/invoicereports.h"

#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "platform/ui/modal.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/clock.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QtTest>

using namespace orvane;
using namespace mainpanel::reports;

namespace {

const QString kPeriod = QStringLiteral("1130506");

} // namespace

class TestInvoiceReports : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TempDataFolder> data;

    void exec(const QString& sql, const db::Params& p = {}) const { data->open().exec(sql, p); }
    void roll(const QString& period, const QString& first) const
    {
        exec(QStringLiteral(R"(insert into "Invoicemonths" ("發票月份", "發票號碼") values (?, ?))"), {period, first});
    }
    // An invoice: number, entry date, period, customer, void state, category and amounts.
    void invoice(const QString& number, const QString& entered, const QString& period, const QString& customer,
                 const QString& state = QStringLiteral("N"), const QString& category = QStringLiteral("應稅"),
                 double amount = 1000, double tax = 50) const
    {
        exec(QStringLiteral(R"(insert into "Invoprint" ("發票號碼", "建檔日期", "建檔時間", "發票月份", "客戶代號", "統一編號",
 "作廢", "課稅別", "合計", "稅額", "總計") values (?, ?, '10:00', ?, ?, '12345678', ?, ?, ?, ?, ?))"),
             {number, entered, period, customer, state, category, amount, tax, amount + tax});
    }
    void customer(const QString& code, const QString& name) const
    {
        exec(QStringLiteral(R"(insert into "客戶資料" ("客戶代號", "客戶簡稱") values (?, ?))"), {code, name});
    }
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
        db::Connection c = data->open();
        db::Transaction tx(c);
        const int status = BuildRegisterTables(c, period);
        if (read)
            read(c);
        return status;
    }

private slots:
    void init()
    {
        data = std::make_unique<testing::TempDataFolder>();
        ctx = SignInContext{};
        ctx.ConnectionString = data->connectionString();
        RollTotals.clear();
        exec(QStringLiteral(R"(insert into "Companycard" ("公司名稱", "統一編號", "稅籍編號") values ('測試製版公司', '87654321', '123456789'))"));
    }
    void cleanup() { data.reset(); }

    // ---------------------------------------------------------------- register data

    void periodWithoutRolls()
    {
        roll(kPeriod, QString());
        roll(kPeriod, QStringLiteral("AB12"));
        roll(QStringLiteral("1130304"), QStringLiteral("QA00000001"));
        RollTotals = {RollTotal{7}};
        QCOMPARE(rebuild(kPeriod, [](db::Connection& c) {
                     QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "Invoprint報表")")).toInt(), 0);
                 }),
                 1);
        QCOMPARE(RollTotals.size(), size_t(1));
        QCOMPARE(RollTotals[0].應稅, 7.0);
    }

    void blankRoll()
    {
        roll(kPeriod, QStringLiteral("QA00000001"));
        QCOMPARE(rebuild(kPeriod, [](db::Connection& c) {
                     const db::Rows rows = c.query(QStringLiteral(
                         R"(select "發票號碼", "建檔日期", "發票月份", "序" from "Invoprint報表" order by "序")"));
                     QCOMPARE(rows.size(), 250);
                     QCOMPARE(rows[0].text(0), QStringLiteral("QA00000001"));
                     QCOMPARE(rows[249].text(0), QStringLiteral("QA00000250"));
                     for (const db::Row& r : rows) {
                         QCOMPARE(r.text(1), QStringLiteral("9999999"));
                         QCOMPARE(r.text(2), kPeriod);
                     }
                 }),
                 0);
        QCOMPARE(RollTotals.size(), size_t(1));
        const RollTotal& t = RollTotals[0];
        QCOMPARE(t.空白, 250.0);
        QCOMPARE(t.應稅 + t.零稅率 + t.免稅 + t.作廢 + t.發票總金額 + t.銷售額 + t.稅額 + t.零稅率銷售額 + t.免稅銷售額, 0.0);
    }

    void repeatedRollCountsOnceWithWholeAmounts()
    {
        roll(kPeriod, QStringLiteral("QA00000001"));
        roll(kPeriod, QStringLiteral(" QA00000001 "));
        invoice(QStringLiteral("QA00000002"), QStringLiteral("113-05-02"), kPeriod, QStringLiteral("A1"), QStringLiteral("N"),
                QStringLiteral("應稅"), 1000.4, 50);
        rebuild(kPeriod, [](db::Connection& c) {
            QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "Invoprint報表")")).toInt(), 250);
            QCOMPARE(c.scalar(QStringLiteral(R"(select "合計" from "Invoprint報表" where "發票號碼" = 'QA00000002')")).toDouble(), 1000.4);
        });
        QCOMPARE(RollTotals.size(), size_t(1));
        const RollTotal& t = RollTotals[0];
        QCOMPARE(t.應稅, 1.0);
        QCOMPARE(t.發票總金額, 1050.0);
        QCOMPARE(t.銷售額, 1000.0);
        QCOMPARE(t.稅額, 50.0);
        QCOMPARE(t.空白, 249.0);
    }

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
            QCOMPARE(c.scalar(QStringLiteral(R"(select "作廢" || "課稅別" from "Invoprint報表" where "發票號碼" = 'QA00000003')")).toString(),
                     state + category);
        });
        const RollTotal& t = RollTotals[0];
        QCOMPARE(t.作廢, voided);
        QCOMPARE(t.應稅 + t.零稅率 + t.免稅 + t.發票總金額 + t.銷售額 + t.稅額, 0.0);
        QCOMPARE(t.空白, 249.0);
    }

    void rollRunsPastEightDigits()
    {
        roll(kPeriod, QStringLiteral("AB99999900"));
        rebuild(kPeriod, [](db::Connection& c) {
            const db::Rows rows = c.query(QStringLiteral(R"(select "發票號碼" from "Invoprint報表" order by "序")"));
            QCOMPARE(rows.size(), 250);
            QCOMPARE(rows[99].text(0), QStringLiteral("AB99999999"));
            QCOMPARE(rows[100].text(0), QStringLiteral("AB100000000"));
            QCOMPARE(rows[249].text(0), QStringLiteral("AB100000149"));
        });
    }

    void sixDigitPeriodIsPadded()
    {
        roll(QStringLiteral("0990102"), QStringLiteral("QA00000001"));
        QCOMPARE(rebuild(QStringLiteral("990102"), [](db::Connection& c) {
                     QCOMPARE(c.scalar(QStringLiteral(R"(select "年" || '/' || "月份" from "發票明細表")")).toString(),
                              QStringLiteral("099/01-02"));
                     QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "發票明細表")")).toInt(), 1);
                 }),
                 0);
    }
};

QTEST_MAIN(TestInvoiceReports)
#include "tst_invoicereports.moc"
