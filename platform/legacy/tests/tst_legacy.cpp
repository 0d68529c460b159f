// The reader of older files: kinds refused by their header, an older SQLite file read as
// text or Null with its names found in any letter case.
#include "platform/db/db.h"
#include "platform/legacy/legacydatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestLegacy : public QObject {
    Q_OBJECT

private slots:
    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray("客戶代號,客戶簡稱\r\n");
        QTest::newRow("empty") << QByteArray();
    }
    void refusedFiles()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath("old.mdb");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        QVERIFY_THROWS_EXCEPTION(legacy::LegacyError, legacy::openLegacyDatabase(path));
        QVERIFY_THROWS_EXCEPTION(legacy::LegacyError, legacy::openLegacyDatabase(dir.filePath("none.mdb")));
    }

    void olderSqliteFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("old.mdb");
        {
            db::Connection c = db::Connection::create(path);
            c.executeScript(R"(create table "Companycard" ("公司名稱" text, "員工數" integer, "比" double precision);
                               insert into "Companycard" values ('東方', 12, 0.5), (null, null, 2.0);)");
        }
        db::Connection::dropKept(path);
        const auto old = legacy::openLegacyDatabase(path);
        QCOMPARE(old->tables(), QStringList{"Companycard"});
        QCOMPARE(old->table("companycard"), "Companycard");
        QCOMPARE(old->columns("COMPANYCARD"), (QStringList{"公司名稱", "員工數", "比"}));
        const std::vector<legacy::Record> rows = old->rows("companycard");
        QCOMPARE(old->rowCount("Companycard"), qint64(rows.size()));
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(*rows[0][0], "東方");
        QCOMPARE(*rows[0][1], "12");
        QCOMPARE(*rows[0][2], "0.5");
        QVERIFY(!rows[1][0] && !rows[1][1]);
        QCOMPARE(*rows[1][2], "2");
        QVERIFY_THROWS_EXCEPTION(legacy::LegacyError, old->rows("沒有這個表"));
        QCOMPARE(legacy::indexOfName({"a", "EMAIL"}, "email"), 1);
    }
};

QTEST_GUILESS_MAIN(TestLegacy)
#include "tst_legacy.moc"
