// The schema's version and its migrations, on a database at version 1 as a shop has it:
// made by the schema files with the version table, or before the table existed.
#include "schema/schema.h"
#include "schema/version.h"
#include "platform/db/db.h"
#include "platform/db/tests/dbtarget.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kBanks = QStringLiteral("銀行資料");

// Two migrations as files: a column filled from the data, and a table of its own.
const char* const kAddShortName = R"(alter table "銀行資料" add column "簡稱" TEXT;
update "銀行資料" set "簡稱" = substr("銀行名稱", 1, 2);
)";
const char* const kAddBranches = R"(create table "分行資料" ("銀行代號" TEXT NOT NULL, "分行" TEXT NOT NULL,
  PRIMARY KEY ("銀行代號", "分行"));
insert into "分行資料" select "銀行代號", '總行' from "銀行資料";
)";
// Its first statements succeed, the last one fails.
const char* const kFailsHalfway = R"(create table "新表" ("甲" TEXT);
update "銀行資料" set "銀行名稱" = 'changed';
insert into "沒有這個表" values (1);
)";

void writeFile(const QString& path, const char* text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

class TestVersion : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString cs;
    int made = 0;

    // A version-1 database holding two banks; without the version table when asked.
    void makeVersionOne(bool withTable)
    {
        cs = dbtest::newConnectionString(dir, QStringLiteral("v%1").arg(++made));
        db::Connection::dropDatabase(cs);
        schema::createDatabaseFor(cs);
        db::Connection c = db::Connection::open(cs);
        if (!withTable)
            c.exec(QStringLiteral("drop table ") + db::q(schema::kVersionTable));
        c.exec(QStringLiteral(R"(insert into "銀行資料" ("銀行代號", "銀行名稱") values ('001', '台灣銀行'), ('002', '土地銀行'))"));
    }
    db::Connection open() const { return db::Connection::open(cs); }
    QStringList bankNames() const
    {
        QStringList out;
        for (const db::Row& r : open().query(QStringLiteral(R"(select "銀行名稱" from "銀行資料" order by "銀行代號")")))
            out << r.text(0);
        return out;
    }
    // The two kinds of version-1 database a shop may have.
    static void versionOneKinds()
    {
        QTest::addColumn<bool>("withTable");
        QTest::newRow("made with the version table") << true;
        QTest::newRow("made before the version table") << false;
    }
    static std::vector<schema::Migration> list(std::initializer_list<std::pair<int, const char*>> items)
    {
        std::vector<schema::Migration> out;
        for (const auto& [version, sql] : items)
            out.push_back({version, QStringLiteral("%1-sample.sql").arg(version, 4, 10, QLatin1Char('0')), QString::fromUtf8(sql)});
        return out;
    }

private slots:
    void cleanup()
    {
        if (!cs.isEmpty())
            db::Connection::dropDatabase(cs);
        cs.clear();
    }

    void aNewDatabaseIsAtTheSuitesVersion()
    {
        makeVersionOne(true);
        QCOMPARE(schema::databaseVersion(open()), schema::knownVersion());
        QCOMPARE(open().scalar(QStringLiteral("select count(*) from ") + db::q(schema::kVersionTable)).toInt(), 1);
    }

    void versionOneIsMigrated_data() { versionOneKinds(); }
    void versionOneIsMigrated()
    {
        QFETCH(bool, withTable);
        makeVersionOne(withTable);
        QCOMPARE(schema::databaseVersion(open()), 1);
        // The files as they ship, out of order on disk and beside a file that is no migration.
        QTemporaryDir folder;
        writeFile(folder.filePath(QStringLiteral("0003-branches.sql")), kAddBranches);
        writeFile(folder.filePath(QStringLiteral("0002-short-name.sql")), kAddShortName);
        writeFile(folder.filePath(QStringLiteral("notes.txt")), "not a migration");
        const std::vector<schema::Migration> found = schema::migrationsIn(folder.path());
        QCOMPARE(int(found.size()), 2);
        QCOMPARE(found[0].version, 2);
        QCOMPARE(found[1].name, QStringLiteral("0003-branches.sql"));
        QCOMPARE(schema::knownVersion(found), 3);

        QCOMPARE(schema::migrateDatabase(cs, found), 3);
        QCOMPARE(schema::databaseVersion(open()), 3);
        QCOMPARE(open().scalar(QStringLiteral("select count(*) from ") + db::q(schema::kVersionTable)).toInt(), 1);
        QCOMPARE(bankNames(), QStringList({QStringLiteral("台灣銀行"), QStringLiteral("土地銀行")}));
        QCOMPARE(open().scalar(QStringLiteral(R"(select "簡稱" from "銀行資料" where "銀行代號" = '002')")).toString(),
                 QStringLiteral("土地"));
        QCOMPARE(open().scalar(QStringLiteral(R"(select count(*) from "分行資料")")).toInt(), 2);
        // Done once: a second start applies nothing.
        QCOMPARE(schema::migrateDatabase(cs, found), 3);
        QCOMPARE(open().scalar(QStringLiteral(R"(select count(*) from "分行資料")")).toInt(), 2);
    }

    void aFailingMigrationIsUndoneWhole_data() { versionOneKinds(); }
    void aFailingMigrationIsUndoneWhole()
    {
        QFETCH(bool, withTable);
        makeVersionOne(withTable);
        QVERIFY_THROWS_EXCEPTION(db::Error, schema::migrateDatabase(cs, list({{2, kFailsHalfway}})));
        QCOMPARE(schema::databaseVersion(open()), 1);
        QCOMPARE(open().hasTable(schema::kVersionTable), withTable);
        QVERIFY(!open().hasTable(QStringLiteral("新表")));
        QCOMPARE(bankNames(), QStringList({QStringLiteral("台灣銀行"), QStringLiteral("土地銀行")}));
        // The ones before it stay: each is a step of its own.
        QVERIFY_THROWS_EXCEPTION(db::Error, schema::migrateDatabase(cs, list({{2, kAddShortName}, {3, kFailsHalfway}})));
        QCOMPARE(schema::databaseVersion(open()), 2);
        QVERIFY(!open().hasTable(QStringLiteral("新表")));
        QCOMPARE(bankNames(), QStringList({QStringLiteral("台灣銀行"), QStringLiteral("土地銀行")}));
    }

    void aNewerDatabaseIsLeftAlone()
    {
        makeVersionOne(true);
        open().exec(QStringLiteral("update %1 set %2 = 9").arg(db::q(schema::kVersionTable), db::q(QStringLiteral("版本"))));
        QCOMPARE(schema::migrateDatabase(cs, list({{2, kAddShortName}})), 9);
        QVERIFY(!open().columns(kBanks).contains(QStringLiteral("簡稱")));
    }

    void nothingIsAppliedWhileAnotherIsWorking()
    {
        makeVersionOne(false);
        db::Connection other = open();
        db::Transaction tx(other);
        other.exec(QStringLiteral(R"(insert into "銀行資料" ("銀行代號", "銀行名稱") values ('003', '第一銀行'))"));
        try {
            schema::migrateDatabase(cs, list({{2, kAddShortName}}));
            QFAIL("migrated while another connection was saving");
        } catch (const db::Error& e) {
            QVERIFY2(e.isInUse(), qPrintable(e.message()));
        }
        tx.rollback();
        QCOMPARE(schema::databaseVersion(open()), 1);
        QVERIFY(!open().hasTable(schema::kVersionTable));
        QVERIFY(!open().columns(kBanks).contains(QStringLiteral("簡稱")));
    }
};

QTEST_GUILESS_MAIN(TestVersion)
#include "tst_version.moc"
