// The job query panel's statement: each field matched by its beginning, the receipt-date
// range (not for 客戶單號), wildcards, the shifts, jobs without a customer row, and the
// labels a field choice sets.
#include "jobdesk/pricing/tests/pricingfixture.h"

#include "jobdesk/printing/jobquery.h"

#include <QtTest>

using namespace orvane;
using namespace jobdesk::printing;

namespace {

// Runs the panel's statement on a connection of its own and returns the job numbers in the order
// the database gives them. The tests compare whole lists, so they check the sorting as well as the
// matching.
QStringList found(const PricingFixture& f, const JobQueryCondition& c)
{
    const JobQuerySql q = BuildJobQuerySql(c);
    db::Connection conn = f.open();
    QStringList out;
    for (const db::Row& r : conn.query(q.sql, q.params))
        out << r.text(QStringLiteral("H工單單號"));
    return out;
}

} // namespace

class TestJobQuery : public QObject {
    Q_OBJECT

private slots:
    void conditions()
    {
        PricingFixture f;
        {
            db::Connection c = f.open();
            // The print name is fixed at 型錄_A, so the jobs differ only in what the conditions
            // below pick on. The enclosing scope ends this connection before the queries open
            // theirs.
            auto job = [&c](const char* n, const char* cust, const char* date, const char* order, const char* staff,
                            const char* mid) {
                c.exec(R"(insert into "製版資料" ("工單單號","客戶代號","收件日期","客戶單號","廠務人員","中班廠務代號","印件名稱")
                          values (?, ?, ?, ?, ?, ?, '型錄_A'))",
                       {n, cust, date, order, staff, mid});
            };
            job("113020001", "A1", "1130205", "PO-1", "王小明", "E09");
            job("113020002", "A1", "1130220", "PO-2", "李四", "E01");
            job("113010003", "A1", "1130131", "PO-3", "王小明", "");
            job("113020004", "ZZ", "1130210", "PO-4", "王小明", ""); // no customer row
        }
        const QString from = "1130201", to = "1130229";
        // With no key the date range alone decides: 1130131 falls outside it, and 113020004 falls
        // inside but is dropped for want of a customer row. The higher job number comes first.
        QCOMPARE(found(f, {0, "", from, to}), (QStringList{"113020002", "113020001"}));
        QCOMPARE(found(f, {0, "11301", from, to}), QStringList());
        QCOMPARE(found(f, {0, "11301", "1130101", to}), QStringList{"113010003"});
        // Field 5 takes no account of the dates, so the January job is listed too; PO-4 still
        // fails for its customer.
        QCOMPARE(found(f, {5, "PO", from, to}), (QStringList{"113020002", "113020001", "113010003"}));
        QCOMPARE(found(f, {2, "大", from, to}), (QStringList{"113020002", "113020001"}));
        QCOMPARE(found(f, {3, "型錄_", from, to}).size(), 2);
        // The typed wildcards work: in 113020001 the underscore stands for the 2 and the percent
        // sign for nothing before the final 1.
        QCOMPARE(found(f, {0, "1130_000%1", from, to}), QStringList{"113020001"});
        // The day shift looks in 廠務人員, the middle shift in 中班廠務代號. The same 王 therefore finds a
        // job here and none two lines below.
        QCOMPARE(found(f, {8, "王", from, to, Shift::Day}), QStringList{"113020001"});
        QCOMPARE(found(f, {8, "E0", from, to, Shift::Middle}), (QStringList{"113020002", "113020001"}));
        QCOMPARE(found(f, {8, "王", from, to, Shift::Middle}), QStringList());
        // The quote reaches the database as part of the bound value, so it is only a text no
        // customer code begins with.
        QCOMPARE(found(f, {1, "A1' or 1=1 --", from, to}), QStringList());
        // The month's keys come from one index, the job rows unread (the file's plan says so).
        {
            const JobQuerySql month = BuildJobQuerySql({0, "", from, to});
            db::Connection conn = f.open();
            const QString plan = conn.plan(month.keysSql, month.params).join(u'\n');
            // Only a connection with a file path has its plan text checked; the comparison of the
            // keys below runs either way.
            if (!conn.path().isEmpty())
                QVERIFY2(plan.contains(QStringLiteral("COVERING INDEX 製版資料_收件日期_工單單號_客戶代號")), qPrintable(plan));
            QStringList keys;
            for (const db::Row& r : conn.query(month.keysSql, month.params))
                keys << r.text(0);
            QCOMPARE(keys, found(f, {0, "", from, to}));
        }
        const JobQuerySql q = BuildJobQuerySql({});
        QCOMPARE(q.widths.size(), size_t(11));
        QCOMPARE(q.widths.back(), 0);
    }

    void labels()
    {
        // February 2024 gives 1130201 to 1130229: the year less 1911, and the leap day as the
        // month's end.
        const JobQueryLabels a = SetJobQueryLabels(0, QDate(2024, 2, 10));
        QCOMPARE(a.keyLabel, QStringLiteral("工單單號:"));
        QCOMPARE(a.keyLength, 9);
        QCOMPARE(a.from, QStringLiteral("1130201"));
        QCOMPARE(a.to, QStringLiteral("1130229"));
        const JobQueryLabels b = SetJobQueryLabels(5, QDate(2024, 2, 10));
        QVERIFY(!b.datesShown);
        QCOMPARE(b.from, QString());
        QVERIFY(SetJobQueryLabels(8, QDate(2024, 2, 10)).shiftsShown);
        QCOMPARE(JobQueryFields()[7].keyLength, 50);
    }

    void printPanel()
    {
        const JobPrintPanel p = JobPrintPanelOpening("113020001");
        // Nine letters z sort after any job number made of digits, which leaves the range open at
        // the top.
        QCOMPARE(p.to, QStringLiteral("zzzzzzzzz"));
        QCOMPARE(JobPrintChoice(0, p).from, QStringLiteral("113020001"));
        QCOMPARE(JobPrintChoice(1, p).kind, DocumentChoice::All);
        const DocumentChoice r = JobPrintChoice(2, {"", " 11302 ", " 11303 "});
        QCOMPARE(r.kind, DocumentChoice::Range);
        QCOMPARE(r.from, QStringLiteral("11302"));
        QCOMPARE(r.to, QStringLiteral("11303"));
    }
};

QTEST_GUILESS_MAIN(TestJobQuery)
#include "tst_jobquery.moc"
