#include "platform/db/db.h"
#include "platform/db/val.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestDb : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path;

    db::Connection conn() { return db::Connection::openFile(path); }

private slots:
    void init()
    {
        path = dir.filePath(QStringLiteral("t%1.mdb").arg(QTest::currentTestFunction()));
        QFile::remove(path);
        db::Connection c = db::Connection::create(path);
        c.executeScript(QStringLiteral(R"(
            create table "銀行資料" ("銀行代號" text not null primary key, "銀行名稱" text, "額度" real);
            create table "明細" ("單號" text not null, "序" integer not null, "內容" text, primary key ("單號","序"));
            insert into "銀行資料" values ('001', '台灣銀行', 12.5), ('002', '50%折扣''s', null);
        )"));
    }

    void openByConnectionString()
    {
        const QString cs = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=x;Data Source=") + path;
        QCOMPARE(db::dataSourceOf(cs), path);
        db::Connection c = db::Connection::open(cs);
        QCOMPARE(c.scalar(QStringLiteral("pragma journal_mode")).toString(), QStringLiteral("wal"));
        QCOMPARE(c.scalar(QStringLiteral("pragma synchronous")).toInt(), 2); // FULL
    }

    void parametersAreLiteral()
    {
        db::Connection c = conn();
        // Quotes and % in a value match themselves only; nothing of the value reaches the SQL.
        const QString tricky = QStringLiteral("50%折扣's");
        QCOMPARE(c.query(QStringLiteral(R"(select "銀行代號" from "銀行資料" where "銀行名稱" = ?)"), {tricky}).size(), 1);
        QCOMPARE(c.query(QStringLiteral(R"(select 1 from "銀行資料" where "銀行名稱" like ?)"), {QStringLiteral("%")})
                     .size(), 2); // like with a bound pattern still works as a pattern
        QCOMPARE(c.query(QStringLiteral(R"(select 1 from "銀行資料" where "銀行名稱" = ?)"),
                         {QStringLiteral("' or '1'='1")}).size(), 0);
        QVERIFY_THROWS_EXCEPTION(db::Error, c.query(QStringLiteral("select ?"), {}));
    }

    void rowsByNameAndPosition()
    {
        db::Connection c = conn();
        const db::Rows r = c.query(QStringLiteral(R"(select * from "銀行資料" order by 1)"));
        QCOMPARE(r.columns(), QStringList({QStringLiteral("銀行代號"), QStringLiteral("銀行名稱"), QStringLiteral("額度")}));
        QCOMPARE(r[0].text(QStringLiteral("銀行名稱")), QStringLiteral("台灣銀行"));
        QCOMPARE(r[0].text(1), QStringLiteral("台灣銀行"));
        QCOMPARE(r[0].number(2), 12.5);
        QVERIFY(r[1].isNull(QStringLiteral("額度")));
        QCOMPARE(r[1].text(2), QString()); // NULL reads as empty text
        QVERIFY_THROWS_EXCEPTION(db::Error, r[0].value(QStringLiteral("無此欄")));
    }

    void rollbackUnlessCommitted()
    {
        db::Connection c = conn();
        try {
            db::Transaction tx(c);
            c.exec(QStringLiteral(R"(delete from "銀行資料")"));
            c.exec(QStringLiteral(R"(insert into "銀行資料" values ('003', 'x', 0))"));
            throw std::runtime_error("failure halfway");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!c.inTransaction());
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "銀行資料")")).toInt(), 2);
        {
            db::Transaction tx(c);
            c.exec(QStringLiteral(R"(delete from "銀行資料" where "銀行代號" = ?)"), {QStringLiteral("001")});
            tx.commit();
        }
        QCOMPARE(conn().scalar(QStringLiteral(R"(select count(*) from "銀行資料")")).toInt(), 1);
    }

    void duplicateKeyAndAffectedRows()
    {
        db::Connection c = conn();
        try {
            c.exec(QStringLiteral(R"(insert into "銀行資料" ("銀行代號") values (?))"), {QStringLiteral("001")});
            QFAIL("duplicate accepted");
        } catch (const db::Error& e) {
            QVERIFY(e.isDuplicateKey());
        }
        c.exec(QStringLiteral(R"(insert into "明細" values ('A', 1, 'x'))"));
        try {
            c.exec(QStringLiteral(R"(insert into "明細" values ('A', 1, 'y'))"));
            QFAIL("duplicate pair accepted");
        } catch (const db::Error& e) {
            QVERIFY(e.isDuplicateKey());
        }
        try {
            c.exec(QStringLiteral(R"(insert into "明細" values (null, 1, 'y'))"));
            QFAIL("null key accepted");
        } catch (const db::Error& e) {
            QVERIFY(!e.isDuplicateKey()); // another constraint, not a duplicate
        }
        QCOMPARE(c.exec(QStringLiteral(R"(update "銀行資料" set "額度" = 1)")), 2);
        QCOMPARE(c.exec(QStringLiteral(R"(update "銀行資料" set "額度" = 1 where "銀行代號" = ?)"), {QStringLiteral("999")}), 0);
    }

    void tablesAndColumns()
    {
        db::Connection c = conn();
        c.executeScript(QStringLiteral(R"(create view "v" as select "銀行名稱", "銀行代號" from "銀行資料")"));
        QCOMPARE(c.tables(), QStringList({QStringLiteral("明細"), QStringLiteral("銀行資料")}));
        QCOMPARE(c.views(), QStringList({QStringLiteral("v")}));
        QCOMPARE(c.columns(QStringLiteral("v")), QStringList({QStringLiteral("銀行名稱"), QStringLiteral("銀行代號")}));
        QVERIFY(c.hasTable(QStringLiteral("銀行資料")));
        QVERIFY(!c.hasTable(QStringLiteral("x")));
    }

    void val_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("two points") << QStringLiteral("12.5.3") << 12.5;
        QTest::newRow("point only") << QStringLiteral(".") << 0.0;
        QTest::newRow("blank then letters") << QStringLiteral(" 7x") << 7.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("negative") << QStringLiteral("-3.25元") << -3.25;
        QTest::newRow("inner blanks") << QStringLiteral("1 2 3") << 123.0;
        QTest::newRow("exponent") << QStringLiteral("1.5E2") << 150.0;
        QTest::newRow("hex") << QStringLiteral("&H1F") << 31.0;
        QTest::newRow("leading point") << QStringLiteral(".5") << 0.5;
        QTest::newRow("chinese") << QStringLiteral("五") << 0.0;
    }
    void val()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(db::val(text).toDouble(), value);
        // The same rule inside SQL.
        QCOMPARE(conn().scalar(QStringLiteral("select Val(?)"), {text}).toDouble(), value);
    }
    void valInSqlOnNullAndNumbers()
    {
        db::Connection c = conn();
        QCOMPARE(c.scalar(QStringLiteral("select Val(null)")).toInt(), 0);
        QCOMPARE(c.scalar(QStringLiteral(R"(select sum(Val("額度")) from "銀行資料")")).toDouble(), 12.5);
        QCOMPARE(c.scalar(QStringLiteral("select typeof(Val('12'))")).toString(), QStringLiteral("integer"));
    }

    void refusesMissingAndAccessFiles()
    {
        try {
            db::Connection::openFile(dir.filePath(QStringLiteral("none.mdb")));
            QFAIL("opened a missing file");
        } catch (const db::Error& e) {
            QCOMPARE(e.kind(), db::Error::Kind::NotFound);
        }
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.mdb")))); // nothing created
        const QString jet = dir.filePath(QStringLiteral("old.mdb"));
        QFile f(jet);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2000, '\0'));
        f.close();
        try {
            db::Connection::openFile(jet);
            QFAIL("opened an Access file");
        } catch (const db::Error& e) {
            QCOMPARE(e.kind(), db::Error::Kind::AccessFile);
            QVERIFY(e.message().contains(QStringLiteral("升級")));
        }
        const QString junk = dir.filePath(QStringLiteral("junk.mdb"));
        QFile j(junk);
        QVERIFY(j.open(QIODevice::WriteOnly));
        j.write(QByteArray(4096, 'x'));
        j.close();
        QVERIFY_THROWS_EXCEPTION(db::Error, db::Connection::openFile(junk));
    }
};

QTEST_APPLESS_MAIN(TestDb)
#include "tst_db.moc"
