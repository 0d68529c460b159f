/*
 * Builds one database with the full load and checks the result: its tables, views, key columns,
 * number types and query plans. The tests share that database through its connection string, each
 * opening a connection of its own, and they only read from it; the test that loads twice makes a
 * separate database. The same checks run on a file or on a server, whichever the test target
 * names, so the plan check knows the wording of both engines.
 */
#include "schema/schema.h"
#include "platform/db/db.h"
#include "platform/db/tests/dbtarget.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSchema : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString cs;

    db::Connection open() const { return db::Connection::open(cs); }

private slots:
    void initTestCase()
    {
        cs = dbtest::newConnectionString(dir, QStringLiteral("Orvane"));
        // createDatabaseFor needs a target that does not exist yet or holds no table, so whatever
        // an interrupted run left under this name has to go first.
        db::Connection::dropDatabase(cs);
        schema::createDatabaseFor(cs);
    }
    void cleanupTestCase() { db::Connection::dropDatabase(cs); }

    void everyTableAndView_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("compare");
        QTest::addColumn<int>("columns");
        QFile f(QStringLiteral(ORVANE_EXPECTED_SCHEMA));
        // The expected schema is a text file with one table or view per line and four fields
        // parted by tabs: name, kind, comparison and column count. Empty lines and lines starting
        // with # are passed over; any other line must have all four fields, as they are read by
        // index.
        QVERIFY(f.open(QIODevice::ReadOnly));
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QStringList c = QString::fromUtf8(line).split(u'\t');
            QTest::newRow(c[0].toUtf8().constData()) << c[0] << c[1] << c[2] << c[3].toInt();
        }
    }
    void everyTableAndView()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, compare);
        QFETCH(int, columns);
        db::Connection c = open();
        const QStringList list = kind == u"view" ? c.views() : c.tables();
        QVERIFY2(list.contains(name), qPrintable(name + QStringLiteral(" is missing")));
        const int n = int(c.columns(name).size());
        // The mark = asks for the exact count, and any other mark sets a minimum. With 12
        // expected, a table of 13 columns fails under = and passes otherwise.
        if (compare == u"=")
            QCOMPARE(n, columns);
        else
            QVERIFY2(n >= columns, qPrintable(QStringLiteral("%1 has %2 columns").arg(name).arg(n)));
    }

    // SQLite accepts a view that names a missing table or column and reports it only when the view
    // is queried. Even with limit 1 the whole view has to be resolved, so a few rows or none are
    // enough to find such an error.
    void everyViewRuns()
    {
        db::Connection c = open();
        for (const QString& v : c.views()) {
            try {
                c.query(QStringLiteral("select * from %1 limit 1").arg(db::Connection::quoteIdentifier(v)));
            } catch (const db::Error& e) {
                QFAIL(qPrintable(v + QStringLiteral(": ") + e.message()));
            }
        }
    }

    // In an ordinary SQLite table a text PRIMARY KEY still admits NULL unless the column also says
    // NOT NULL, so the declaration itself is checked here.
    void keysHold()
    {
        // Key columns refuse NULL, so a key can never be missing.
        db::Connection c = open();
        for (const QString& t : c.tables()) {
            for (const db::Column& col : c.columnInfo(t))
                if (col.primaryKey)
                    QVERIFY2(col.notNull, qPrintable(t + QStringLiteral(".") + col.name));
        }
    }

    void neverLoadsOverADatabase()
    {
        // A database of its own, so that the refused second load cannot disturb the one the other
        // tests share.
        const QString again = dbtest::newConnectionString(dir, QStringLiteral("again"));
        db::Connection::dropDatabase(again);
        schema::createDatabaseFor(again);
        QVERIFY_THROWS_EXCEPTION(db::Error, schema::createDatabaseFor(again)); // never overwrites
        // The table made by the first load must still be there: a refused load must not run the
        // clean-up that removes a half-made file.
        QVERIFY(db::Connection::open(again).hasTable(QStringLiteral("銀行資料")));
        db::Connection::dropDatabase(again);
    }

    // Reads over the growing tables, by the views and by the windows: each finds its rows
    // through an index, never by reading a whole large table (on the server the planner is
    // told to avoid full scans, since on a test's few rows it would rightly prefer them).
    void largeTablesAreReadThroughAnIndex_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("params");
        // A plan may name a table by its alias in the query or inside a view, so both are listed.
        // Tables left out of the list may be read in full without failing the row.
        QTest::addColumn<QStringList>("large"); // the large tables and their names in the query
        const QStringList jobs = {QStringLiteral("製版資料"), QStringLiteral("j")};
        QTest::newRow("billing lines of a job") << QStringLiteral(R"(select * from "請款明細" where "工單單號" = ?)") << 1
                                                << QStringList{"製版資料", "製版批價明細", "j", "l", "x"};
        QTest::newRow("monthly billing of a customer")
            << QStringLiteral(R"(select * from "每月請款" where "客戶代號" = ? and "請款年月" = ?)") << 2 << jobs;
        QTest::newRow("open receivables of a customer")
            << QStringLiteral(R"(select * from "製版未銷明細" where "客戶代號" = ?)") << 1
            << QStringList{"製版資料", "收款銷帳明細", "j", "d"};
        QTest::newRow("billing month of a purchase")
            << QStringLiteral(R"(select * from "採購請款年月" where "採購單號" = ?)") << 1 << QStringList{"採購資料", "a"};
        // A prefix is searched as a range, from the prefix up to but not including the next one,
        // which an index on the job number can serve directly.
        QTest::newRow("job numbers by prefix")
            << QStringLiteral(R"(select "工單單號" from "製版資料" where "工單單號" >= ? and "工單單號" < ? order by "工單單號")")
            << 2 << jobs;
        QTest::newRow("jobs of a customer and month")
            << QStringLiteral(R"(select * from "製版資料" where "客戶代號" = ? and "請款年月" = ?)") << 2 << jobs;
        QTest::newRow("plate lines of a job")
            << QStringLiteral(R"(select * from "製版明細" where "工單單號" = ? order by "序")") << 1 << QStringList{"製版明細"};
        QTest::newRow("write-offs of a job")
            << QStringLiteral(R"(select * from "收款銷帳明細" where "工單單號" = ?)") << 1 << QStringList{"收款銷帳明細"};
        QTest::newRow("purchases of a vendor")
            << QStringLiteral(R"(select * from "採購資料" where "廠商代號" = ? order by "採購單號")") << 1 << QStringList{"採購資料"};
        QTest::newRow("outsourcing of a purchase")
            << QStringLiteral(R"(select * from "採購明細" where "外發單號" = ?)") << 1 << QStringList{"採購明細"};
        QTest::newRow("customers' copies of a list price")
            << QStringLiteral(R"(select * from "客戶牌價" where "代號" = ?)") << 1 << QStringList{"客戶牌價"};
        QTest::newRow("work periods of a time window and staff range")
            << QStringLiteral(R"(select * from "製作人員日報" where "開始" >= ? and "開始" <= ? and "製作代號" >= ? and "製作代號" <= ?)"
                              R"( order by "製作代號", "開始", "流程", "工單單號", "序")")
            << 4 << QStringList{"製版時間", "t", "製版資料", "j"};
        QTest::newRow("a month's work lines of the staff")
            << QStringLiteral(R"(select count(*) from "製作人員分析表" j where j."收件日期" >= ? and j."收件日期" <= ?)") << 2
            << QStringList{"製版資料", "j"};
        for (const char* t : {"Vendinvoice", "Clientinvoice"}) {
            const QString table = QString::fromUtf8(t);
            QTest::newRow(qPrintable(QStringLiteral("invoices of a date range, newest first, of ") + table))
                << QStringLiteral(R"(select * from "%1" where "發票號碼" like ? and "發票日期" >= ? and "發票日期" <= ?)"
                                  R"( order by "發票日期" desc, "發票號碼" desc)")
                       .arg(table)
                << 3 << QStringList{table};
        }
        QTest::newRow("rolls of an invoice period")
            << QStringLiteral(R"(select "發票號碼" from "Invoicemonths" where "發票月份" = ?)") << 1 << QStringList{"Invoicemonths"};
        // The join also reads the customers, but only the invoice table and its alias i are
        // listed, so a full read of the customers is allowed.
        QTest::newRow("invoices of an entry-date range with their customers")
            << QStringLiteral(R"(select i."發票號碼" from "Invoprint" i join "客戶資料" c on c."客戶代號" = i."客戶代號")"
                              R"( where i."作廢" = 'N' and i."建檔日期" >= ? and i."建檔日期" <= ? and i."客戶代號" >= ?)"
                              R"( order by i."客戶代號", i."發票號碼")")
            << 3 << QStringList{"Invoprint", "i"};
    }
    void largeTablesAreReadThroughAnIndex()
    {
        QFETCH(QString, sql);
        QFETCH(int, params);
        QFETCH(QStringList, large);
        db::Connection c = open();
        // The plan is what counts, not the rows found, so each placeholder gets the same value
        // "1". The number in the data row must equal the question marks in its query: 4 gives four
        // values.
        const QStringList plan = c.plan(sql, db::Params(size_t(params), QVariant(QStringLiteral("1"))));
        for (const QString& line : plan) {
            // The server puts quotes around names that are not plain lower-case ASCII; without
            // them, Seq Scan on "製版資料" j can be compared with the bare table name.
            const QString step = QString(line).remove(u'"').trimmed();
            for (const QString& t : large) {
                // The file's plan names a full read "SCAN <name>", the server's "Seq Scan on <table>".
                const bool scan = step == QStringLiteral("SCAN ") + t || step.startsWith(QStringLiteral("SCAN ") + t + u' ')
                                  || step.contains(QStringLiteral("Seq Scan on ") + t + u' ')
                                  || step.endsWith(QStringLiteral("Seq Scan on ") + t);
                QVERIFY2(!scan, qPrintable(plan.join(u'\n')));
            }
        }
    }

    void numbersKeepTheirPrecision()
    {
        // Money columns hold a double on both engines (REAL would be 4 bytes on the server).
        db::Connection c = open();
        for (const QString& t : c.tables())
            for (const db::Column& col : c.columnInfo(t))
                QVERIFY2(col.type != u"REAL", qPrintable(t + QStringLiteral(".") + col.name));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
