// The schema's version and its migrations, on a database as a shop has it: made by the
// schema files at the suite's version with the version table, or at version 1 before the
// table existed. The sample migrations take the numbers after the suite's version.
#include "schema/schema.h"
#include "schema/version.h"
#include "platform/db/db.h"
#include "platform/db/tests/dbtarget.h"
#include "platform/db/upkeep.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <future>
#include <thread>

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

    // A database holding two banks: new, at the suite's version; or, when asked, as a shop's
    // version 1 was made, by the schema files alone and before the version table existed.
    void makeVersionOne(bool withTable)
    {
        cs = dbtest::newConnectionString(dir, QStringLiteral("v%1").arg(++made));
        db::Connection::dropDatabase(cs);
        if (withTable) {
            schema::createDatabaseFor(cs);
        } else {
            schema::createVersionOneFor(cs);
            open().exec(QStringLiteral("drop table ") + db::q(schema::kVersionTable));
        }
        open().exec(QStringLiteral(R"(insert into "銀行資料" ("銀行代號", "銀行名稱") values ('001', '台灣銀行'), ('002', '土地銀行'))"));
    }
    // What a database is made of: each table's columns and indexes, and the views.
    QStringList structure() const
    {
        db::Connection c = open();
        QStringList out;
        for (const QString& t : c.tables()) {
            for (const db::Column& col : c.columnInfo(t))
                out << QStringLiteral("%1.%2 %3%4").arg(t, col.name, col.type, col.notNull ? QStringLiteral(" not null") : QString());
            for (const db::IndexDefinition& i : c.plainIndexes(t))
                out << QStringLiteral("%1 index %2").arg(t, i.name);
        }
        for (const QString& v : c.views())
            out << QStringLiteral("view ") + v;
        out.sort();
        return out;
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
    // The version a database made now starts at, and the n-th sample migration's number.
    static int startsAt(bool withTable) { return withTable ? schema::knownVersion() : 1; }
    static int next(int n) { return schema::knownVersion() + n; }
    static QString fileName(int version, const char* what)
    {
        return QStringLiteral("%1-%2.sql").arg(version, 4, 10, QLatin1Char('0')).arg(QLatin1String(what));
    }
    // Sample migrations numbered after the suite's version, in the order given.
    static std::vector<schema::Migration> list(std::initializer_list<const char*> items)
    {
        std::vector<schema::Migration> out;
        for (const char* sql : items) {
            const int version = next(int(out.size()) + 1);
            out.push_back({version, fileName(version, "sample"), QString::fromUtf8(sql)});
        }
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
        QCOMPARE(schema::databaseVersion(open()), startsAt(withTable));
        // The files as they ship, out of order on disk and beside a file that is no migration.
        QTemporaryDir folder;
        writeFile(folder.filePath(fileName(next(2), "branches")), kAddBranches);
        writeFile(folder.filePath(fileName(next(1), "short-name")), kAddShortName);
        writeFile(folder.filePath(QStringLiteral("notes.txt")), "not a migration");
        const std::vector<schema::Migration> found = schema::migrationsIn(folder.path());
        QCOMPARE(int(found.size()), 2);
        QCOMPARE(found[0].version, next(1));
        QCOMPARE(found[1].name, fileName(next(2), "branches"));
        QCOMPARE(schema::knownVersion(found), next(2));

        QCOMPARE(schema::migrateDatabase(cs, found), next(2));
        QCOMPARE(schema::databaseVersion(open()), next(2));
        QCOMPARE(open().scalar(QStringLiteral("select count(*) from ") + db::q(schema::kVersionTable)).toInt(), 1);
        QCOMPARE(bankNames(), QStringList({QStringLiteral("台灣銀行"), QStringLiteral("土地銀行")}));
        QCOMPARE(open().scalar(QStringLiteral(R"(select "簡稱" from "銀行資料" where "銀行代號" = '002')")).toString(),
                 QStringLiteral("土地"));
        QCOMPARE(open().scalar(QStringLiteral(R"(select count(*) from "分行資料")")).toInt(), 2);
        // Done once: a second start applies nothing.
        QCOMPARE(schema::migrateDatabase(cs, found), next(2));
        QCOMPARE(open().scalar(QStringLiteral(R"(select count(*) from "分行資料")")).toInt(), 2);
    }

    // The migrations the programs carry bring a database of the files alone, as a shop's
    // version 1 is, to what a new database is, each applied once.
    void theShippedMigrationsApplyToVersionOne()
    {
        makeVersionOne(true);
        const QStringList fresh = structure();
        cleanup();
        makeVersionOne(false);
        QVERIFY(structure() != fresh);
        QCOMPARE(schema::migrateDatabase(cs), schema::knownVersion());
        QCOMPARE(schema::databaseVersion(open()), schema::knownVersion());
        QCOMPARE(structure(), fresh);
        QCOMPARE(bankNames(), QStringList({QStringLiteral("台灣銀行"), QStringLiteral("土地銀行")}));
    }

    // A column a migration adds is declared with its note as a table's column is.
    void aMigratedColumnKeepsItsNote()
    {
        const QHash<QString, schema::ColumnNote> notes = schema::columnNotes(
            list({"alter table \"銀行資料\" add column \"簡稱\" TEXT; -- 4\n", "ALTER TABLE \"銀行資料\" ADD \"序\" INTEGER;\n"}));
        QCOMPARE(notes.value(QStringLiteral("銀行資料|簡稱")).type, QStringLiteral("TEXT"));
        QCOMPARE(notes.value(QStringLiteral("銀行資料|簡稱")).note, QStringLiteral("4"));
        QCOMPARE(notes.value(QStringLiteral("銀行資料|序")).type, QStringLiteral("INTEGER"));
        QCOMPARE(notes.value(QStringLiteral("銀行資料|銀行名稱")).type, QStringLiteral("TEXT"));
        QVERIFY(!notes.value(QStringLiteral("銀行資料|銀行名稱")).note.isEmpty());
    }

    // The tables Platestock's edit rewrites keep room on their pages on the server once
    // migrated; on the file the migration applies without a step.
    void thePlateCopiesHaveRoomOnTheServer()
    {
        makeVersionOne(false);
        const bool server = !db::isFileDatabase(cs);
        const QStringList tables = {QStringLiteral("製版明細"), QStringLiteral("版材入庫資料"), QStringLiteral("版材出庫資料")};
        const auto options = [&] {
            QStringList out;
            for (const QString& t : tables)
                out << open().scalar(QStringLiteral("select array_to_string(reloptions, ',') from pg_class where oid = to_regclass(?)"),
                                     {db::q(t)}).toString();
            return out;
        };
        if (server)
            QCOMPARE(options(), QStringList(tables.size(), QString()));
        QCOMPARE(schema::migrateDatabase(cs), schema::knownVersion());
        if (server)
            QCOMPARE(options(), QStringList(tables.size(), QStringLiteral("fillfactor=70")));
    }

    void aFailingMigrationIsUndoneWhole_data() { versionOneKinds(); }
    void aFailingMigrationIsUndoneWhole()
    {
        QFETCH(bool, withTable);
        makeVersionOne(withTable);
        QVERIFY_THROWS_EXCEPTION(db::Error, schema::migrateDatabase(cs, list({kFailsHalfway})));
        QCOMPARE(schema::databaseVersion(open()), startsAt(withTable));
        QCOMPARE(open().hasTable(schema::kVersionTable), withTable);
        QVERIFY(!open().hasTable(QStringLiteral("新表")));
        QCOMPARE(bankNames(), QStringList({QStringLiteral("台灣銀行"), QStringLiteral("土地銀行")}));
        // The ones before it stay: each is a step of its own.
        QVERIFY_THROWS_EXCEPTION(db::Error, schema::migrateDatabase(cs, list({kAddShortName, kFailsHalfway})));
        QCOMPARE(schema::databaseVersion(open()), next(1));
        QVERIFY(!open().hasTable(QStringLiteral("新表")));
        QCOMPARE(bankNames(), QStringList({QStringLiteral("台灣銀行"), QStringLiteral("土地銀行")}));
    }

    void aNewerDatabaseIsLeftAlone()
    {
        makeVersionOne(true);
        open().exec(QStringLiteral("update %1 set %2 = ?").arg(db::q(schema::kVersionTable), db::q(QStringLiteral("版本"))), {next(7)});
        QCOMPARE(schema::migrateDatabase(cs, list({kAddShortName})), next(7));
        QVERIFY(!open().columns(kBanks).contains(QStringLiteral("簡稱")));
    }

    void nothingIsAppliedWhileAnotherIsWorking()
    {
        makeVersionOne(false);
        db::Connection other = open();
        db::Transaction tx(other);
        other.exec(QStringLiteral(R"(insert into "銀行資料" ("銀行代號", "銀行名稱") values ('003', '第一銀行'))"));
        try {
            schema::migrateDatabase(cs, list({kAddShortName}));
            QFAIL("migrated while another connection was saving");
        } catch (const db::Error& e) {
            QVERIFY2(e.isInUse(), qPrintable(e.message()));
        }
        tx.rollback();
        QCOMPARE(schema::databaseVersion(open()), 1);
        QVERIFY(!open().hasTable(schema::kVersionTable));
        QVERIFY(!open().columns(kBanks).contains(QStringLiteral("簡稱")));
    }

    // On the server the start waits a few seconds for another session's hold to end (a
    // killed workstation's statement still running there); a hold that stays is refused,
    // naming the workstation and program that hold the database and since when.
    void aStartWaitsForAHoldAboutToEnd_data()
    {
        QTest::addColumn<int>("holdsMs"); // -1: until the start has given up
        QTest::newRow("ends after a second") << 1000;
        QTest::newRow("stays") << -1;
    }
    void aStartWaitsForAHoldAboutToEnd()
    {
        if (!dbtest::onServer())
            QSKIP("the server only: on the file a killed process's lock ends with it");
        QFETCH(int, holdsMs);
        makeVersionOne(true);
        std::promise<void> holding, release;
        std::thread other([&, holdsMs] {
            db::Connection c = open();
            db::Transaction tx(c);
            c.exec(QStringLiteral(R"(insert into "銀行資料" ("銀行代號", "銀行名稱") values ('003', '第一銀行'))"));
            holding.set_value();
            release.get_future().wait_for(std::chrono::milliseconds(holdsMs < 0 ? 60000 : holdsMs));
            tx.rollback();
        });
        holding.get_future().wait();
        QString holder, failure;
        bool migrated = false;
        try {
            migrated = schema::migrateDatabase(cs, list({kAddShortName})) == next(1);
        } catch (const db::Error& e) {
            failure = e.isInUse() ? QString() : e.message();
            holder = db::inUseHolder(e);
        }
        release.set_value();
        other.join();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(migrated, holdsMs >= 0);
        QCOMPARE(open().columns(kBanks).contains(QStringLiteral("簡稱")), migrated);
        if (migrated)
            return;
        const QString who = QStringLiteral("%1 的 %2，自 ").arg(QSysInfo::machineHostName(), QCoreApplication::applicationName());
        QVERIFY2(holder.startsWith(who) && holder.endsWith(QStringLiteral(" 起")), qPrintable(holder));
        const QDateTime now = QDateTime::currentDateTime();
        const QDateTime since = QDateTime::fromString(QString::number(now.date().year()) + u'/' + holder.mid(who.size()).chopped(2),
                                                      QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        QVERIFY2(since.isValid() && qAbs(since.secsTo(now)) < 60, qPrintable(holder));
    }
};

QTEST_GUILESS_MAIN(TestVersion)
#include "tst_version.moc"
