// Sysmaint on the offscreen platform: the stamps and the default backup target, the
// compaction and the backup with their refusals, the clearing and the text export.
#include "programs/sysmaint/frmclear.h"
#include "programs/sysmaint/frmexport.h"
#include "programs/sysmaint/frmimport.h"
#include "programs/sysmaint/tests/importrun.h"
#include "programs/sysmaint/frmsysmaint.h"
#include "programs/sysmaint/maintenance.h"
#include "programs/sysmaint/frmupgrade.h"
#include "programs/sysmaint/upgrade.h"

#include "platform/db/db.h"
#include "platform/text/big5.h"
#include "schema/schema.h"
#include "schema/version.h"
#include "shared/core/session/context.h"
#include "shared/core/session/dsn.h"
#include "shared/core/session/startup.h"
#include "shared/core/values/clock.h"
#include "shared/recordform/program.h"
#include "shared/core/session/security.h"
#include "shared/testing/legacymemory.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "platform/db/tests/smalldisk.h"
#include "shared/testing/tempdata.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSysInfo>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using sysmaint::frmSysmaint;
using sysmaint::frm資料匯出;
using sysmaint::frm資料庫資料清除;
using sysmaint::frm資料轉檔;

namespace {

// Drives the maintenance windows and the functions under them against a temporary database, and
// judges them by the boxes shown, the rows left and the bytes on disk. A Fixture supplies the
// database and an output folder, and message boxes and file dialogs get their answers queued
// before the click that opens them, since a modal box holds up the click. The same tests serve a
// file database and a server one, branching on onServer() where the two differ. The clock is fixed
// at this instant, so stamps and file names can be compared as whole texts.
const QDateTime kNow(QDate(2011, 1, 17), QTime(9, 30, 5));

// One test's surroundings: its own database, which the constructor makes the session's current
// one, and a separate folder for backups, exports and older files. Build it before any window,
// because the windows work on the connection in orvane::ctx.
struct Fixture {
    testing::TempDataFolder data;
    QTemporaryDir out;
    Fixture() { orvane::ctx.ConnectionString = data.connectionString(); }
    // Returns every row, so a test can also see that upkeep adds no second one. A null is written
    // as "<null>" to keep it apart from an empty text.
    QList<QStringList> stamps() const
    {
        QList<QStringList> rows;
        for (const db::Row& r : data.open().query(R"(select "備份時間", "重整時間" from "系統資料")"))
            rows << QStringList{r.isNull(0) ? "<null>" : r.text(0), r.isNull(1) ? "<null>" : r.text(1)};
        return rows;
    }
    int count(const QString& table) const
    {
        return data.open().scalar("select count(*) from " + db::q(table)).toInt();
    }
};

// One row in every base table: each column given "1", which every column type takes.
void fillEveryTable(db::Connection& c)
{
    // The statement is built from the table's own columns, so a table added to the schema is
    // filled too. For columns a and b it reads insert into "t" ("a","b") values (?,?), with "1"
    // bound to both.
    for (const QString& t : c.tables()) {
        QStringList cols, marks;
        db::Params values;
        for (const db::Column& col : c.columnInfo(t)) {
            cols << db::q(col.name);
            marks << "?";
            values.push_back(QStringLiteral("1"));
        }
        c.exec("insert into " + db::q(t) + " (" + cols.join(',') + ") values (" + marks.join(',') + ")", values);
    }
}

QStringList tablesWithRows(db::Connection& c)
{
    QStringList out;
    for (const QString& t : c.tables())
        if (c.scalar("select count(*) from " + db::q(t)).toInt() > 0)
            out << t;
    // Sorted because callers compare this list with another sorted one, and the order of tables()
    // is of no interest.
    out.sort();
    return out;
}

// The file dialog answered with path.
void answerFile(testing::ModalDriver& dialogs, const QString& path, QString* title = nullptr, QString* offered = nullptr)
{
    // The handler is only queued here and runs when the dialog opens. It keeps copies of the two
    // pointers, so the strings behind title and offered must live until that dialog has been
    // answered. Both are read before the path is typed, so they show what the program proposed.
    dialogs.next("CommonDialog1", [=](QDialog& d) {
        auto& f = static_cast<QFileDialog&>(d);
        if (title)
            *title = f.windowTitle();
        if (offered && !f.selectedFiles().isEmpty())
            *offered = QFileInfo(f.selectedFiles().first()).fileName();
        // As the user would: the whole path typed into the name box.
        auto* name = f.findChild<QLineEdit*>("fileNameEdit");
        // This name box belongs to Qt's own file dialog. A failure here leaves only the handler,
        // not the test function that queued it.
        QVERIFY(name);
        name->setText(path);
        // accept() is protected in QFileDialog, so it is called by its name through the
        // meta-object.
        QMetaObject::invokeMethod(&f, "accept");
    });
}

QByteArray fileBytes(const QString& path)
{
    // The marker keeps a file that is absent or cannot be opened apart from one that is empty.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// An older file of this suite as an earlier version left it (a rollback journal, nothing
// beside it): one user with detailed rights and one customer, code.
void writeOlderFile(const QString& path, const QString& code)
{
    schema::createDatabase(path);
    {
        db::Connection older = db::Connection::openFile(path);
        older.exec(R"(insert into "使用者資料" ("使用者","密碼","管理者") values ('王大明','abc','Y'))");
        older.exec(R"(insert into "使用者資料明細" ("使用者","製版作業") values ('王大明','1'))");
        older.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱") values (?, '東方'))", {code});
        // Leaving write-ahead logging folds the log into the file, so that the one file holds
        // everything and can be compared byte by byte.
        older.query("pragma journal_mode=delete");
    }
    // Done after the block, when the connection above has gone out of scope, so that nothing here
    // still holds the file when a test reads it.
    db::Connection::dropKept(path);
}

QStringList customerCodes(const db::Connection& c)
{
    QStringList out;
    for (const db::Row& r : c.query(R"(select "客戶代號" from "客戶資料" order by 1)"))
        out << r.text(0);
    return out;
}

QStringList filesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files);
}

// A text file of one customer row, code T1.
QString customerTextFile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("客戶.txt");
    QFile f(path);
    // T1 and 19 commas make 20 fields, of which all but the first are empty.
    if (f.open(QIODevice::WriteOnly))
        f.write("T1" + QByteArray(19, ',') + "\r\n");
    return path;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test, and for a data-driven test around each
// of its rows. A test may therefore move the clock on without touching the next one; cleanup()
// takes the fixed time away even when a check has failed.
class TestSysmaint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    void init() { orvane::SetFixedNow(kNow); }
    void cleanup() { orvane::SetFixedNow(QDateTime()); }

    void defaultTarget_data();
    void defaultTarget();
    void loadShowsStampsAndTarget();
    void compactionThenBackupStampOneRow();
    void serverBackupWithoutPgDumpNamesItsPackage();
    void backupIntoMissingFolderKeepsTheCompaction();
    void backupNeverOverTheDatabase();
    void refusedWhileAnotherIsSaving();
    void fullDiskIsSaidAndLosesNothing_data();
    void fullDiskIsSaidAndLosesNothing();
    void browseKeepsTextOnCancel();
    void clearingKeepsOnlyTheKeptTables_data();
    void clearingKeepsOnlyTheKeptTables();
    void clearingStopsAtAFailingTable();
    void exportEntries_data();
    void exportEntries();
    void exportLines();
    void upgradeCopiesByColumnName();
    void upgradeHashesAndSettlesWithDetailRights();
    void upgradeWithoutDetailRightsAsksFirst();
    void upgradeRefusedOrFailedChangesNothing();
    void upgradeWindowFromAnOlderFile();
    void chosenPathsWithASemicolon_data();
    void chosenPathsWithASemicolon();
    void refusedImportTargetKeepsEveryByte();
    void backupWithoutATargetDoesNoWork();
    void exportWindowWritesTheChosenTable();
};

// Each row gives a company name, the kind of database and the expected file name. Only the first
// four characters of the company are used, and each character unfit for a file name becomes one
// underscore, so backslash and tab give two. The date counts years from 1911: 2011 is year 100,
// hence 1000117 for 17 January. The ending is .dump on a server and .mdb for a file.
void TestSysmaint::defaultTarget_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("name");
    QTest::newRow("six characters") << "東方製版公司" << false << "東方製版-1000117.mdb";
    QTest::newRow("empty") << "" << false << "-1000117.mdb";
    QTest::newRow("two") << "東方" << false << "東方-1000117.mdb";
    QTest::newRow("slash") << "A/B" << false << "A_B-1000117.mdb";
    QTest::newRow("backslash and control") << "A\\\tB" << false << "A__B-1000117.mdb";
    QTest::newRow("server") << "東方" << true << "東方-1000117.dump";
}

void TestSysmaint::defaultTarget()
{
    QFETCH(QString, company);
    QFETCH(bool, server);
    QFETCH(QString, name);
    QCOMPARE(sysmaint::DefaultBackupTarget("/backups", company, QDate(2011, 1, 17), server), "/backups/" + name);
    QCOMPARE(sysmaint::UpkeepStamp("WS1", kNow), "[WS1] 2011/01/17  09:30:05");
    // An empty computer name keeps its brackets, so the stamp has the same shape either way.
    QCOMPARE(sysmaint::UpkeepStamp("", kNow), "[] 2011/01/17  09:30:05");
}

void TestSysmaint::loadShowsStampsAndTarget()
{
    Fixture f;
    {
        db::Connection c = f.data.open();
        // The values go in by column position, the backup stamp first. The blanks around it and
        // the null beside it check that the window trims a stamp and shows a missing one as empty.
        c.exec(R"(insert into "系統資料" values ('  [A] 2010/12/01  10:00:00 ', null))");
        c.exec(R"(insert into "Companycard" ("公司名稱") values ('  東方製版公司 '))");
    }
    frmSysmaint w;
    QCOMPARE(w.lbl備份時間->text(), "[A] 2010/12/01  10:00:00");
    QCOMPARE(w.lbl重整時間->text(), "");
    const QString name = f.data.onServer() ? "/東方製版-1000117.dump" : "/東方製版-1000117.mdb";
    // Only the end is compared, because the folder in front of the name is the program's default
    // and not the test's choice.
    QVERIFY2(w.txt資料備份目錄名稱->text().endsWith(name), qPrintable(w.txt資料備份目錄名稱->text()));
    QCOMPARE(w.windowTitle(), "Sysmaint");
}

// Compacts, then backs up a minute later, and follows the stamps in the one row of 系統資料. A file
// backup is proved by opening the copy. On a server the test goes on to run the restore commands
// from the box, first with the good archive and then with a damaged one.
void TestSysmaint::compactionThenBackupStampOneRow()
{
    Fixture f;
    f.data.open().exec(R"(insert into "銀行資料" ("銀行代號","銀行名稱") values ('001','台灣銀行'))");
    frmSysmaint w;
    testing::MsgResponder boxes;
    // Queued before the click, which does not return until the box has been answered.
    boxes.expect("資料庫已重整成功!");
    w.cmd資料重整->click();
    const QString stamp = "[" + orvane::ReadComputerName() + "] 2011/01/17  09:30:05";
    QCOMPARE(w.lbl重整時間->text(), stamp);
    // The compaction creates the row when there is none, and leaves the backup stamp null.
    QCOMPARE(f.stamps(), (QList<QStringList>{{"<null>", stamp}}));
    QCOMPARE(f.count("銀行資料"), 1);

    const QString target = f.out.filePath(f.data.onServer() ? "b.dump" : "b.mdb");
    // An earlier backup already stands at the target, so the run below has to replace a file and
    // not just create one.
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    w.txt資料備份目錄名稱->setText(target);
    // One minute on, so the stamps of the second run (09:31:05) can be told from those of the
    // first (09:30:05).
    orvane::SetFixedNow(kNow.addSecs(60));
    // On the server the box also says how the archive is restored.
    const QString done = sysmaint::BackupDoneMessage(f.data.onServer(), orvane::ctx.DatabaseServer.User,
                                                     orvane::ctx.DatabaseServer.Port, target);
    if (f.data.onServer())
        QVERIFY2(done.startsWith("資料庫已備份成功!\n\n") && done.contains("pg_restore -p 5432 --clean --if-exists --no-owner")
                     && done.contains(" < b.dump || ") && done.contains("Orvane.ini 的 Name"),
                 qPrintable(done));
    else
        QCOMPARE(done, "資料庫已備份成功!");
    boxes.expect(done);
    w.cmd資料備份->click();
    const QString later = "[" + orvane::ReadComputerName() + "] 2011/01/17  09:31:05";
    // Both stamps move to the later time because a backup compacts first. There is still a single
    // row.
    QCOMPARE(f.stamps(), (QList<QStringList>{{later, later}}));
    QVERIFY(fileBytes(target) != "old");
    // A finished backup leaves no partial file beside the target.
    QVERIFY(!QFileInfo::exists(target + ".part"));
    if (!f.data.onServer()) {
        db::Connection copy = db::Connection::openFile(target);
        QCOMPARE(copy.scalar(R"(select "銀行名稱" from "銀行資料")").toString(), "台灣銀行");
        // The copy is let go by assigning an empty connection, before dropKept gives up what is
        // kept for that path.
        copy = db::Connection();
        db::Connection::dropKept(target);
        return;
    }
    // The box's restore as root runs it on the server, beside the archive (postgres: the
    // test server's own user; the port: the test server's).
    const QString port = qEnvironmentVariable("PGPORT"), user = qEnvironmentVariable("PGUSER");
    // The database that the restore commands create, reached with the test server's own host, port
    // and user.
    const auto restored = [&] {
        return db::serverConnectionString({qEnvironmentVariable("PGHOST"), port, "orvane_restored", user, QString()}, QString());
    };
    // Opens a connection to the test's usual database for each call. PostgreSQL cannot drop the
    // database a session is connected to, so orvane_restored has to be dropped from another one.
    const auto admin = [&] {
        return db::Connection::open(
            db::serverConnectionString({qEnvironmentVariable("PGHOST"), port, qEnvironmentVariable("PGDATABASE"), user, QString()},
                                       QString()));
    };
    const auto exists = [&] {
        return admin().scalar("select count(*) from pg_database where datname = 'orvane_restored'").toInt() == 1;
    };
    // A run that was cut short may have left this database behind, and then the restore would not
    // start from nothing.
    admin().exec("drop database if exists orvane_restored");
    // The test database's own schema, which the archive carries (a shop's is public).
    const QString schema = f.data.open().scalar("select current_schema()").toString();
    QTemporaryDir bin;
    {
        QFile runuser(bin.filePath("runuser"));
        QVERIFY(runuser.open(QIODevice::WriteOnly));
        runuser.write("#!/bin/bash\nwhile [ \"$1\" != -- ]; do shift; done\nshift\nexec \"$@\"\n");
        runuser.close();
        QVERIFY(runuser.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    // Runs the commands just as the box words them: the lines starting with "runuser " are picked
    // out and given to bash. Returns the exit code and everything printed. The code is -1 when the
    // box does not hold exactly two such lines or the shell did not end normally, so a change in
    // the message cannot pass as a successful restore.
    const auto runRestore = [&] {
        const QString box = sysmaint::BackupDoneMessage(true, user, port, target);
        QStringList commands;
        for (const QString& line : box.split('\n'))
            if (line.startsWith("runuser "))
                commands << line;
        QProcess sh;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("PATH", bin.path() + ':' + e.value("PATH"));
        sh.setProcessEnvironment(e);
        // The command names the archive without its folder (b.dump), so it has to run beside it.
        sh.setWorkingDirectory(f.out.path());
        // Errors and normal output arrive as one text, which lets a failed check show what
        // pg_restore said.
        sh.setProcessChannelMode(QProcess::MergedChannels);
        sh.start("bash", {"-c", commands.join('\n')});
        sh.waitForFinished(120000);
        return std::pair(commands.size() == 2 && sh.exitStatus() == QProcess::NormalExit ? sh.exitCode() : -1,
                         QString::fromUtf8(sh.readAll()));
    };
    auto [code, said] = runRestore();
    QVERIFY2(code == 0, qPrintable(said));
    {
        db::Connection back = db::Connection::open(restored());
        // The table is named with its schema because a new connection to the restored database
        // does not look in the test's schema by itself.
        QCOMPARE(back.scalar("select \"銀行名稱\" from " + db::Connection::quoteIdentifier(schema) + ".\"銀行資料\"").toString(),
                 "台灣銀行");
    }
    // PostgreSQL refuses to drop a database that still has sessions, so the kept connection has to
    // go before the drop.
    db::Connection::dropKept(restored());
    admin().exec("drop database orvane_restored");
    // A damaged archive: the restore says why it fails and takes its new, empty database
    // with it.
    QFile damaged(target);
    // The text begins with PGDMP, the mark that opens a pg_dump custom archive, but nothing valid
    // follows it.
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("PGDMP not an archive");
    damaged.close();
    std::tie(code, said) = runRestore();
    QVERIFY2(said.contains("pg_restore: error"), qPrintable(said));
    // A database left here would be an empty one bearing the restored name.
    QVERIFY(!exists());
}

// A missing pg_dump must lead to a box naming the package to install, and to no backup file.
void TestSysmaint::serverBackupWithoutPgDumpNamesItsPackage()
{
    Fixture f;
    if (!f.data.onServer())
        QSKIP("a file database is copied without pg_dump");
    frmSysmaint w;
    w.txt資料備份目錄名稱->setText(f.out.filePath("b.dump"));
    // PATH belongs to the whole process. It is put back straight after the click, ahead of the
    // checks, because a failing check returns at once and would leave the later tests without it.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", f.out.path().toUtf8()); // no pg_dump there
    testing::MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    w.cmd資料備份->click();
    qputenv("PATH", path);
    QCOMPARE(boxes.count(), 1);
    QVERIFY2(boxes.last().text.startsWith("找不到 pg_dump") && boxes.last().text.contains("postgresql-client"),
             qPrintable(boxes.last().text));
    QVERIFY(!QFileInfo::exists(f.out.filePath("b.dump")));
}

// Compaction and copy are separate steps. When the copy fails for want of its folder, the
// compaction before it stays done and stamped, while the backup stamp remains null and its label
// empty.
void TestSysmaint::backupIntoMissingFolderKeepsTheCompaction()
{
    Fixture f;
    frmSysmaint w;
    w.txt資料備份目錄名稱->setText(f.out.filePath("none/b.mdb"));
    testing::MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    w.cmd資料備份->click();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, "錯誤");
    QCOMPARE(boxes.last().icon, "critical");
    QCOMPARE(f.stamps().size(), 1);
    QCOMPARE(f.stamps()[0][0], "<null>");
    QVERIFY(f.stamps()[0][1].startsWith("["));
    QCOMPARE(w.lbl備份時間->text(), "");
}

// A backup must not overwrite the database it copies, whichever way the path is written.
void TestSysmaint::backupNeverOverTheDatabase()
{
    Fixture f;
    if (f.data.onServer())
        QSKIP("a server database has no file");
    frmSysmaint w;
    testing::MsgResponder boxes;
    // The file itself, its write-ahead log, and the same file spelled with "./" in its path, which
    // a plain comparison of texts would take for another one.
    for (const QString& target : {f.data.dbPath(), f.data.dbPath() + "-wal", f.data.dataFolder() + "./Orvane.mdb"}) {
        w.txt資料備份目錄名稱->setText(target);
        boxes.expect("備份檔不可以是資料庫檔案本身!");
        w.cmd資料備份->click();
    }
    QCOMPARE(boxes.last().title, "錯誤");
    QVERIFY(f.stamps().isEmpty()); // nothing ran
    QVERIFY(f.data.open().hasTable("銀行資料"));
}

// Both compaction and backup need the database to themselves. While another connection is in a
// transaction each must refuse with its own box, write no file and leave no stamp.
void TestSysmaint::refusedWhileAnotherIsSaving()
{
    Fixture f;
    frmSysmaint w;
    // Another connection in a transaction stands for another workstation saving.
    db::Connection other = db::Connection::open(f.data.connectionString());
    db::Transaction tx(other);
    // The insert makes the transaction a writing one, and it stays uncommitted during both clicks.
    other.exec(R"(insert into "銀行資料" ("銀行代號") values ('009'))");
    testing::MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    w.cmd資料重整->click();
    w.txt資料備份目錄名稱->setText(f.out.filePath("b.mdb"));
    w.cmd資料備份->click();
    // The server knows who holds the database and the box names it; the file does not.
    const QString holder = f.data.onServer()
        ? QStringLiteral(" (%1 的 tst_sysmaint，自 ").arg(QSysInfo::machineHostName())
        : QString();
    QCOMPARE(boxes.count(), 2);
    for (const testing::Box& b : boxes.boxes()) {
        QVERIFY2(b.text.startsWith(QStringLiteral("資料庫使用中") + holder), qPrintable(b.text));
        QVERIFY2(b.text.endsWith(QStringLiteral("，請所有使用者離開系統後再執行。")), qPrintable(b.text));
    }
    if (!f.data.onServer())
        QCOMPARE(boxes.last().text, "資料庫使用中，請所有使用者離開系統後再執行。");
    QCOMPARE(boxes.last().title, "錯誤");
    QVERIFY(!QFileInfo::exists(f.out.filePath("b.mdb")));
    // The other transaction ends before the stamps are read, and takes its bank row with it.
    tx.rollback();
    QVERIFY(f.stamps().isEmpty());
}

// A full disk: under the database for the compaction and the upgrade from an older file,
// under the backup's folder for the backup. The box names the folder that is full in the
// suite's sentence, and nothing is lost: the rows, and the backup already there.
void TestSysmaint::fullDiskIsSaidAndLosesNothing_data()
{
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("title");
    QTest::newRow("compaction") << "compaction" << "錯誤";
    QTest::newRow("backup") << "backup" << "錯誤";
    QTest::newRow("upgrade") << "upgrade" << "資料庫轉檔錯誤";
}

// Everything is prepared while there is room: rows, an earlier backup, an older file, the small
// disk and both windows. Only then is the disk filled, so the click is the first step to meet the
// shortage. The checks take the box first and, once the disk is released, the data.
void TestSysmaint::fullDiskIsSaidAndLosesNothing()
{
    QFETCH(QString, work);
    QFETCH(QString, title);
    Fixture f;
    if (f.data.onServer())
        QSKIP("the file's own disk");
    for (int i = 1; i <= 200; ++i)
        f.data.exec(R"(insert into "銀行資料" ("銀行代號","銀行名稱") values (?, ?))", {QString::number(i), QString(20, u'甲')});
    // SQLite keeps the space of deleted rows inside the file, which gives the compaction something
    // to reclaim. The rows that remain are counted here and compared again at the end.
    f.data.exec(R"(delete from "銀行資料" where "銀行代號" > '5')");
    const int rows = f.count("銀行資料");
    const QString target = f.out.filePath("b.mdb");
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const QString older = f.out.filePath("older.mdb");
    writeOlderFile(older, "C1");
    orvane::ctx.CurrentUser = orvane::ctx.CurrentAdmin = "王大明";
    // The connection kept for this database is given up before the small disk is placed on a
    // folder, which may be the database's own.
    db::Connection::dropKept(f.data.connectionString());
    const bool backup = work == "backup";
    // Only one of the two folders runs out of room: the output folder for a backup, the data
    // folder for a compaction or an upgrade.
    const QString full = backup ? f.out.path() : f.data.dataFolder();
    testing::SmallDisk disk(full, 64 * 1024);
    // Where such a disk cannot be mounted, the test is skipped with the reason and not failed.
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.why()));
    frmSysmaint w;
    w.txt資料備份目錄名稱->setText(target);
    frm資料轉檔 upgrade;
    upgrade.show();
    upgrade.txt舊資料庫路徑->setText(older);
    // Filled only now, because opening the windows and setting their fields may need the database.
    disk.fill();
    testing::MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    (work == "upgrade" ? upgrade.scmd開始 : backup ? w.cmd資料備份 : w.cmd資料重整)->click();
    // A copy of the box, taken before the later steps.
    const testing::Box shown = boxes.last();
    QCOMPARE(shown.title, title);
    QVERIFY2(shown.text.contains(QStringLiteral("磁碟空間不足，資料無法寫入資料夾 %1，")
                                     .arg(QDir::toNativeSeparators(QDir(full).absolutePath()))),
             qPrintable(shown.text + " / " + shown.detail));
    QVERIFY(!shown.detail.isEmpty());
    // The sentence is said once, in the text; the details hold what the engine said.
    QVERIFY2(!shown.detail.contains(QStringLiteral("磁碟空間不足")), qPrintable(shown.detail));
    // The other disk, which had room, is named nowhere.
    const QString roomy = QDir::toNativeSeparators(QDir(backup ? f.data.dataFolder() : f.out.path()).absolutePath());
    QVERIFY2(!(shown.text + shown.detail).contains(roomy), qPrintable(shown.detail));
    disk.release();
    QCOMPARE(f.count("銀行資料"), rows);
    // The older file holds customer C1, so an empty list shows that no part of a failed upgrade
    // was kept.
    QVERIFY(customerCodes(f.data.open()).isEmpty());
    // The earlier backup must survive a failed one byte for byte, so it may not be opened for
    // writing before the new copy is complete.
    QCOMPARE(fileBytes(target), "old");
}

// Cancelling the dialog leaves the target as it was, and accepting it puts in the chosen path. The
// same window does both, so the second part also shows that browsing works again after a cancel.
void TestSysmaint::browseKeepsTextOnCancel()
{
    Fixture f;
    frmSysmaint w;
    const QString before = w.txt資料備份目錄名稱->text();
    testing::ModalDriver dialogs;
    dialogs.reject("CommonDialog1");
    w.cmd瀏覽->click();
    QCOMPARE(w.txt資料備份目錄名稱->text(), before);
    answerFile(dialogs, f.out.filePath("chosen.mdb"));
    w.cmd瀏覽->click();
    QCOMPARE(w.txt資料備份目錄名稱->text(), f.out.filePath("chosen.mdb"));
}

void TestSysmaint::clearingKeepsOnlyTheKeptTables_data()
{
    QTest::addColumn<int>("option");
    QTest::newRow("everything") << 0;
    QTest::newRow("keeping the lists") << 1;
}

// Every table starts with one row, so the tables that still have rows afterwards are exactly those
// the clearing spared. Comparing them with KeptTables fails both when too much is deleted and when
// too little is.
void TestSysmaint::clearingKeepsOnlyTheKeptTables()
{
    QFETCH(int, option);
    Fixture f;
    {
        db::Connection c = f.data.open();
        fillEveryTable(c);
    }
    frm資料庫資料清除 w;
    // Keeping the lists is preset, so the choice that deletes more has to be made on purpose.
    QVERIFY(w.opt選擇1->isChecked());
    if (option == 0)
        w.opt選擇0->setChecked(true);
    testing::MsgResponder boxes;
    boxes.expect("確定清除資料嗎？", ui::Answer::Yes).expect("資料清除完畢！");
    w.cmd清除資料->click();
    QCOMPARE(boxes.boxes()[0].title, "詢問");
    QStringList kept = sysmaint::KeptTables(option == 1);
    kept.sort();
    db::Connection c = f.data.open();
    QCOMPARE(tablesWithRows(c), kept);
    QVERIFY(kept.contains(schema::kVersionTable)); // the database stays at its version
    // The detailed rights go under both options.
    QCOMPARE(c.scalar(R"(select count(*) from "使用者資料明細")").toInt(), 0);
}

// A trigger makes one table refuse its deletion. The error must reach the user with the database's
// own words, the refused row must stay, and the window must remain open.
void TestSysmaint::clearingStopsAtAFailingTable()
{
    Fixture f;
    {
        db::Connection c = f.data.open();
        fillEveryTable(c);
        if (f.data.onServer()) {
            // PostgreSQL needs a function for its trigger to call, whereas SQLite can raise the
            // error within the trigger. Both raise the same text, so the check below serves both.
            c.executeScript(R"(create function "拒刪"() returns trigger language plpgsql as $$ begin raise exception '不可刪除'; end $$;
                               create trigger "拒刪" before delete on "銀行資料" for each row execute function "拒刪"();)");
        } else {
            c.executeScript(R"(create trigger "拒刪" before delete on "銀行資料" begin select raise(abort, '不可刪除'); end;)");
        }
    }
    frm資料庫資料清除 w;
    w.show();
    testing::MsgResponder boxes;
    // The first box, the question, gets Yes. Whatever follows gets OK, including the error box
    // looked for here.
    boxes.answer(ui::Answer::Yes).answerOthersWith(ui::Answer::Ok);
    w.cmd清除資料->click();
    QCOMPARE(boxes.last().title, "刪除資料庫資料錯誤");
    QCOMPARE(boxes.last().icon, "critical");
    QVERIFY2(boxes.last().text.contains("不可刪除"), qPrintable(boxes.last().text));
    QCOMPARE(f.count("銀行資料"), 1);
    QVERIFY(w.isVisible());
}

// Numbers must come out in plain decimals, without an exponent, at any size: 1.5e-7 gives
// 0.00000015. Every digit needed to tell the value is kept, and minus zero loses its sign. Texts
// lose ordinary blanks at both ends only; tabs, ideographic spaces and line ends stay, so " 丙\r\n"
// loses just its first character.
void TestSysmaint::exportEntries_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("entry");
    // Takes the expected entry as UTF-8 bytes, so the Chinese cases can be written as plain
    // literals.
    auto row = [](const char* name, const QVariant& v, const char* entry) {
        QTest::newRow(name) << v << QString::fromUtf8(entry);
    };
    row("small decimal", 5e-05, "0.00005");
    row("smaller still", 1.5e-7, "0.00000015");
    row("whole double of 1e15", 1e15, "1000000000000000");
    row("large whole double", 1.5e20, "150000000000000000000");
    row("whole double", 1500.0, "1500");
    row("half", 0.5, "0.5");
    row("every digit that tells", 0.1 + 0.2, "0.30000000000000004");
    row("minus zero", -0.0, "0");
    row("integer", QVariant(qlonglong(1500)), "1500");
    row("blanks", QStringLiteral("  a b  "), "a b");
    row("leading tab", QStringLiteral("\t甲"), "\t甲");
    row("ideographic spaces", QStringLiteral("\u3000乙\u3000"), "\u3000乙\u3000");
    row("line end", QStringLiteral(" 丙\r\n"), "丙\r\n");
}

void TestSysmaint::exportEntries()
{
    QFETCH(QVariant, value);
    QFETCH(QString, entry);
    QCOMPARE(sysmaint::ExportEntry(value), entry);
}

// Exports the same table three times to the same file, first empty and then with two sets of rows,
// and compares the Big5 bytes. That covers the encoding, the quoting and the replacement of an
// earlier export in one go.
void TestSysmaint::exportLines()
{
    Fixture f;
    {
        db::Connection c = f.data.open();
        c.executeScript(R"(create table "匯出測試" ("甲" text, "乙" text, "丙" text, "丁" text, "戊" text,
                           "金額" numeric, "比" double precision))");
    }
    const QString path = f.out.filePath("x.txt");
    sysmaint::ExportTextFile(f.data.connectionString(), "匯出測試", path);
    QCOMPARE(fileBytes(path), QByteArray()); // empty table, empty file
    {
        db::Connection c = f.data.open();
        c.exec(R"(insert into "匯出測試" values ('A', 'B', null, 'C', 'D', 1500, 0.5))");
        // Blanks alone become an empty field, while a null becomes ";". A comma puts the field in
        // quotes. A quote at the start does too and is doubled, giving """q", but the one at the
        // end of 3" is left as it is.
        c.exec(R"(insert into "匯出測試" values ('   ', ' a b ', 'x,y', '3"', '"q', null, null))");
    }
    sysmaint::ExportTextFile(f.data.connectionString(), "匯出測試", path);
    QCOMPARE(fileBytes(path), text::toBig5("A,B,;,C,D,1500,0.5\r\n,a b,\"x,y\",3\",\"\"\"q\",;,;\r\n"));
    {
        db::Connection c = f.data.open();
        c.exec(R"(delete from "匯出測試")");
        // A line end inside a text puts the field in quotes, but a leading tab does not. A single
        // blank and an empty text both come out as an empty field.
        c.exec(R"(insert into "匯出測試" values (?, ?, ' ', '', 'x', ?, ?))",
               {QStringLiteral("\t甲"), QStringLiteral("乙\u3000\r\n"), 0.00005, 1e15});
    }
    sysmaint::ExportTextFile(f.data.connectionString(), "匯出測試", path);
    QCOMPARE(fileBytes(path), text::toBig5("\t甲,\"乙\u3000\r\n\",,,x,0.00005,1000000000000000\r\n"));
}

// Goes through the window: a cancelled dialog first, then an export of the employees over an
// existing file. The password must not reach the file, although its column still takes up a place
// in the line.
void TestSysmaint::exportWindowWritesTheChosenTable()
{
    Fixture f;
    {
        db::Connection c = f.data.open();
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名","密碼") values ('E1','王小明','secret-hash'))");
    }
    frm資料匯出 w;
    QVERIFY(w.opt匯出資料[0]->isChecked());
    const QString path = f.out.filePath("員工.TXT");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("older content that goes");
    old.close();

    testing::ModalDriver dialogs;
    testing::MsgResponder boxes;
    // Cancelling writes nothing and says nothing.
    dialogs.reject("CommonDialog1");
    w.scmd確定->click();
    QCOMPARE(boxes.count(), 0);
    // Both buttons must work again after a cancel, or the window could neither be used nor left by
    // them.
    QVERIFY(w.scmd確定->isEnabled() && w.scmd離開->isEnabled());

    w.opt匯出資料[2]->setChecked(true);
    // Filled by the handler while the dialog is open, so they are checked only after the click.
    QString title, offered;
    answerFile(dialogs, path, &title, &offered);
    boxes.expect("資料匯出至檔案完畢!");
    w.scmd確定->click();
    QCOMPARE(title, "匯出「員工資料」至");
    QCOMPARE(offered, "員工.TXT");
    QCOMPARE(boxes.last().title, "訊息");
    const QString line = text::fromBig5(fileBytes(path));
    QVERIFY2(line.startsWith("E1,王小明,"), qPrintable(line));
    QVERIFY(!line.contains("secret"));
    QVERIFY(line.endsWith("\r\n") && line.count("\r\n") == 1);
    // Fields are one more than the commas, and no value here contains a comma. As the number
    // equals the table's columns, the password's field is still there and only its content is held
    // back.
    QCOMPARE(line.count(',') + 1, int(f.data.open().columns("員工資料").size()));
    QVERIFY(w.scmd確定->isEnabled());
}

namespace {

using legacy::Record;
using legacy::Value;

// Shortens the tables of older data below. v("") is an empty text and not the same as null: the
// upgrade treats the two differently in some columns.
Value v(const char* s) { return QString::fromUtf8(s); }
const Value null;

// For runs whose older data already has detailed rights and so must not ask. qFail only records
// the failure and does not leave the lambda, hence the empty password returned after it.
sysmaint::UpgradeHooks noPrompt()
{
    sysmaint::UpgradeHooks h;
    h.askAdminPassword = [] {
        QTest::qFail("no password prompt expected", __FILE__, __LINE__);
        return QString();
    };
    return h;
}

// An older file whose users come with detailed rights.
testing::MemoryLegacy withUsers()
{
    testing::MemoryLegacy old;
    old.add("使用者資料明細", {"使用者", "製版作業", "製版作業細部"}, {{v("王大明"), v("1"), v("111")}});
    old.add("使用者資料", {"使用者", "密碼", "管理者"}, {{v("王大明"), v(" abc "), v("Y")}, {v("李小華"), null, v("N")}});
    return old;
}

} // namespace

// Tables and columns are matched by name without regard to case, and whatever the new schema lacks
// is left out. The rows below are chosen so that each rule for a value, null, empty, unreadable or
// duplicate, shows up in one cell.
void TestSysmaint::upgradeCopiesByColumnName()
{
    Fixture f;
    f.data.open().exec(R"(insert into "銀行資料" ("銀行代號","銀行名稱") values ('001','台灣銀行'))");
    testing::MemoryLegacy old = withUsers();
    // The email column must find EMAIL, and 舊欄位 has no counterpart. The rate "abc" is no number
    // and ends as null, and the second C1 meets a code already taken.
    old.add("客戶資料", {"客戶代號", "客戶簡稱", "email", "發票稅率", "舊欄位"},
            {{v("C1"), v("  東方  "), v("a@b"), v("12"), v("x")},
             {v("C2"), null, null, v("abc"), null},
             {v("C1"), v("dup"), null, v(""), null}});
    old.add("製版資料", {"工單單號", "合計"}, {{v("J1"), v("")}, {v("J2"), v("7.5")}});
    old.add("製版明細", {"工單單號", "序", "送版"}, {{v("J1"), v("1"), null}, {v("J1"), v("2"), v("Y")}});
    old.add("COMPANYCARD", {"公司名稱"}, {{v("東方製版")}});
    // A table known only to the older data must not be created in the new database.
    old.add("只在舊檔", {"甲"}, {{v("1")}});
    std::vector<int> tables;
    sysmaint::UpgradeHooks hooks = noPrompt();
    int total = 0;
    // Called with the number of the current table and the total. The checks below need one call
    // for each table, with the last number equal to the total.
    hooks.onTable = [&](int k, int n, const QString&) {
        tables.push_back(k);
        total = n;
    };
    const auto indexNames = [&] {
        QStringList names;
        db::Connection c = f.data.open();
        for (const QString& t : {"客戶資料", "製版資料", "製版明細"})
            for (const db::IndexDefinition& i : c.plainIndexes(t))
                names << i.name;
        return names;
    };
    const QStringList indexes = indexNames();
    // Makes sure the list holds something, as two empty lists would compare equal later.
    QVERIFY(indexes.contains("客戶資料_業務代號"));
    const sysmaint::UpgradeResult r = sysmaint::UpgradeFromOldDatabase(f.data.connectionString(), old, "", "8063", hooks);
    // The indexes dropped for the load are all there again.
    QCOMPARE(indexNames(), indexes);
    QCOMPARE(int(tables.size()), total);
    QCOMPARE(tables.back(), total);
    // The one refused row is the second C1. It is counted and the run goes on, so a duplicate does
    // not undo the upgrade.
    QCOMPARE(r.refusedRows, 1);
    QVERIFY(r.missingTables.contains("銀行資料"));
    // The older data spells this table COMPANYCARD, so finding it shows that case does not matter.
    QVERIFY(!r.missingTables.contains("Companycard"));
    QVERIFY(!r.missingTables.contains("登入憑證"));
    // The new database keeps its own version, which the older file knows nothing of.
    QVERIFY(!r.missingTables.contains(schema::kVersionTable));
    QCOMPARE(f.count(schema::kVersionTable), 1);
    db::Connection c = f.data.open();
    // The older data has no bank table, yet the row that stood here before is gone: the upgrade
    // replaces the contents and does not merge them.
    QCOMPARE(f.count("銀行資料"), 0);
    QVERIFY(!c.hasTable("只在舊檔"));
    const db::Rows cust = c.query(R"(select "客戶代號","客戶簡稱","EMAIL","發票稅率" from "客戶資料" order by "客戶代號")");
    QCOMPARE(cust.size(), 2);
    QCOMPARE(cust[0].text(1), "東方");
    QCOMPARE(cust[0].text(2), "a@b");
    QCOMPARE(cust[0].number(3), 12.0);
    QVERIFY(!cust[1].isNull(1));
    QCOMPARE(cust[1].text(1), ""); // Null arrives as empty text
    QVERIFY(cust[1].isNull(3));    // no default declared
    const db::Rows jobs = c.query(R"(select "合計" from "製版資料" order by "工單單號")");
    QVERIFY(!jobs[0].isNull(0));
    QCOMPARE(jobs[0].number(0), 0.0); // "" takes the declared default
    QCOMPARE(jobs[1].number(0), 7.5);
    const db::Rows lines = c.query(R"(select "序","送版" from "製版明細" order by "序")");
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1].integer(0), 2);
    QCOMPARE(lines[0].text(1), ""); // Null into text is the empty text
    QCOMPARE(c.scalar(R"(select "公司名稱" from "Companycard")").toString(), "東方製版");
}

// Follows the values that are changed on the way in: passwords become hashes, empty fields get
// their settled values, and the rights of the user 王大明 are filled in. As the older data has
// detailed rights, no password is asked for and no detail row is made up.
void TestSysmaint::upgradeHashesAndSettlesWithDetailRights()
{
    Fixture f;
    testing::MemoryLegacy old = withUsers();
    old.add("員工資料", {"員工代號", "員工姓名", "密碼", "特休天數", "已休天數"},
            {{v("E1"), v("王大明"), v("pw1"), null, v("3")}});
    // An empty overtime class becomes 加班費1, and one already set stays as it is.
    old.add("加班資料", {"加班單號", "員工代號", "加班類別"}, {{v("A1"), v("E1"), v("")}, {v("A2"), v("E1"), v("加班費2")}});
    // Three cases in one row: " x " is trimmed and hashed, an empty text stays empty, and the null
    // in 密碼設定 takes the hash of the password passed to the upgrade, 8063.
    old.add("密碼檔", {"製版儲存", "批價", "密碼設定"}, {{v(" x "), v(""), null}});
    const sysmaint::UpgradeResult r = sysmaint::UpgradeFromOldDatabase(f.data.connectionString(), old, "", "8063", noPrompt());
    QVERIFY(!r.detailRowCreated);
    QCOMPARE(r.adminInForce, "王大明");
    db::Connection c = f.data.open();
    const db::Rows users = c.query(R"(select "使用者","密碼","管理者","製版作業權限","系統維護權限" from "使用者資料" order by "使用者")");
    QCOMPARE(users.size(), 2);
    // Found by name, since the order of Chinese names depends on the database's collation.
    const db::Row& admin = users[0].text(0) == "王大明" ? users[0] : users[1];
    // Hashes are checked with VerifyPassword, because the stored text is no longer the password
    // itself.
    QVERIFY(orvane::VerifyPassword(admin.text(1), "abc"));
    QCOMPARE(admin.text(3), "1");
    QCOMPARE(admin.text(4), "1");
    QVERIFY(orvane::VerifyPassword(c.scalar(R"(select "密碼" from "員工資料")").toString(), "pw1"));
    QCOMPARE(c.scalar(R"(select "特休天數" from "員工資料")").toString(), "0");
    QCOMPARE(c.scalar(R"(select "已休天數" from "員工資料")").toString(), "3");
    QCOMPARE(c.scalar(R"(select count(*) from "加班資料" where "加班類別" = '加班費1')").toInt(), 1);
    QCOMPARE(c.scalar(R"(select count(*) from "加班資料" where "加班類別" = '加班費2')").toInt(), 1);
    const db::Row pw = c.query(R"(select "製版儲存","批價","密碼設定" from "密碼檔")").first();
    QVERIFY(orvane::VerifyPassword(pw.text(0), "x"));
    QCOMPARE(pw.text(1), "");
    QVERIFY(orvane::VerifyPassword(pw.text(2), "8063"));
    QCOMPARE(c.scalar(R"(select count(*) from "使用者資料明細")").toInt(), 1);
}

// Without detailed rights the older users cannot be carried over as they are. The upgrade asks for
// a password and leaves a single user, admin, with all rights.
void TestSysmaint::upgradeWithoutDetailRightsAsksFirst()
{
    Fixture f;
    f.data.open().exec(R"(insert into "銀行資料" ("銀行代號") values ('001'))");
    testing::MemoryLegacy old;
    old.add("使用者資料", {"使用者", "密碼", "管理者"}, {{v("王大明"), v("abc"), v("Y")}});
    sysmaint::UpgradeHooks hooks;
    int asked = 0;
    int banksWhenAsked = -1;
    hooks.askAdminPassword = [&] {
        ++asked;
        // Counted from inside the prompt: the bank row still being there shows that the question
        // comes before anything is deleted.
        banksWhenAsked = f.count("銀行資料");
        return QStringLiteral("secret");
    };
    const sysmaint::UpgradeResult r = sysmaint::UpgradeFromOldDatabase(f.data.connectionString(), old, "李小華", "8063", hooks);
    QCOMPARE(asked, 1);
    QCOMPARE(banksWhenAsked, 1); // nothing written yet
    QVERIFY(r.detailRowCreated);
    QCOMPARE(r.adminInForce, "admin");
    db::Connection c = f.data.open();
    const db::Rows users = c.query(R"(select "使用者","密碼","管理者","發票作業權限" from "使用者資料")");
    QCOMPARE(users.size(), 1);
    QCOMPARE(users[0].text(0), "admin");
    QVERIFY(orvane::VerifyPassword(users[0].text(1), "secret"));
    QCOMPARE(users[0].text(2), "Y");
    QCOMPARE(users[0].text(3), "1");
    const db::Row d = c.query(R"(select "使用者","製版作業","系統維護細部" from "使用者資料明細")").first();
    QCOMPARE(d.text(0), "admin");
    QCOMPARE(d.text(1), "1");
    // The detail for system maintenance is a text of twenty "1" characters.
    QCOMPARE(d.text(2), QString(20, u'1'));
    QVERIFY(sysmaint::RightsNotice().startsWith("為了加強軟體細部權限控管功能，\r\n\r\n"));
}

// Two ways for an upgrade to fail, one in the middle of the copying and one before it starts. In
// both the customer OLD must still be there, and after the first the bank row too.
void TestSysmaint::upgradeRefusedOrFailedChangesNothing()
{
    Fixture f;
    f.data.open().exec(R"(insert into "銀行資料" ("銀行代號") values ('001'))");
    f.data.open().exec(R"(insert into "客戶資料" ("客戶代號") values ('OLD'))");
    testing::MemoryLegacy old = withUsers();
    old.add("客戶資料", {"客戶代號"}, {{v("C1")}});
    // Both tables have new rows waiting, so whatever had been written before the failure would
    // show in the checks.
    old.add("銀行資料", {"銀行代號"}, {{v("002")}});
    // A read failing at one table: nothing of the run stays.
    old.failAt("銀行資料");
    try {
        sysmaint::UpgradeFromOldDatabase(f.data.connectionString(), old, "", "8063", noPrompt());
        QFAIL("went on past a table it could not read");
    } catch (const legacy::LegacyError&) {
    }
    QCOMPARE(f.data.open().scalar(R"(select "客戶代號" from "客戶資料")").toString(), "OLD");
    QCOMPARE(f.count("銀行資料"), 1);
    // Another process in a transaction: refused before any write.
    old.failAt(QString());
    // Opened on the same database and left in a transaction, so the upgrade cannot have the
    // database to itself.
    db::Connection other = f.data.open();
    db::Transaction tx(other);
    other.exec(R"(insert into "銀行資料" ("銀行代號") values ('009'))");
    try {
        sysmaint::UpgradeFromOldDatabase(f.data.connectionString(), old, "", "8063", noPrompt());
        QFAIL("upgraded while another was saving");
    } catch (const db::Error& e) {
        QVERIFY(e.isInUse());
    }
    tx.rollback();
    QCOMPARE(f.data.open().scalar(R"(select "客戶代號" from "客戶資料")").toString(), "OLD");
}

// The upgrade through its window: sources that are refused, then a full run from an older file,
// then a damaged file that must leave the upgraded data alone.
void TestSysmaint::upgradeWindowFromAnOlderFile()
{
    Fixture f;
    orvane::ctx.CurrentUser = orvane::ctx.CurrentAdmin = "王大明";
    const QString olderPath = f.out.filePath("older.mdb");
    schema::createDatabase(olderPath);
    {
        db::Connection older = db::Connection::openFile(olderPath);
        older.exec(R"(insert into "使用者資料" ("使用者","密碼","管理者") values ('王大明','abc','Y'))");
        older.exec(R"(insert into "使用者資料明細" ("使用者","製版作業") values ('王大明','1'))");
        older.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱") values ('C1','東方'))");
        // With this table gone from the older file, the closing message has to name it as missing.
        older.exec(R"(drop table "銀行資料")");
    }
    db::Connection::dropKept(olderPath);
    frm資料轉檔 w;
    w.show();
    QCOMPARE(w.panels[0]->text(), "執行轉檔前請先確認其他電腦已經退出軟體!");
    QCOMPARE(w.lbl總進度->text(), "");
    testing::MsgResponder boxes;
    boxes.expect("請選擇來源檔路徑!");
    w.txt舊資料庫路徑->setText("   ");
    w.scmd開始->click();
    // Only a file database can be picked by mistake as its own source.
    if (!f.data.onServer()) {
        boxes.expect("來源檔不可以是目前使用中的資料庫!");
        w.txt舊資料庫路徑->setText(f.data.dbPath());
        w.scmd開始->click();
    }

    frm資料轉檔 run;
    run.show();
    // The blanks around the path must be trimmed for the file to be found.
    run.txt舊資料庫路徑->setText("  " + olderPath + " ");
    bool clicked = false, firedDuringRun = false;
    // A zero timer fires as soon as events are handled. If that happens before the click returns,
    // clicked is still false, which shows that the window keeps handling events during the run.
    QTimer::singleShot(0, &run, [&] { firedDuringRun = !clicked; });
    boxes.answerOthersWith(ui::Answer::Ok);
    // The boxes of the refused starts are forgotten, so the count below belongs to this run alone.
    boxes.clearLog();
    run.scmd開始->click();
    clicked = true;
    QVERIFY(firedDuringRun);
    QCOMPARE(boxes.count(), 1);
    QVERIFY2(boxes.last().text.startsWith("資料轉檔完畢！"), qPrintable(boxes.last().text));
    QVERIFY2(boxes.last().text.contains("銀行資料"), qPrintable(boxes.last().text));
    QCOMPARE(run.lbl總進度->text(), "100 %");
    QCOMPARE(run.ProgressBar1->value(), run.ProgressBar1->maximum());
    QCOMPARE(f.data.open().scalar(R"(select "客戶簡稱" from "客戶資料")").toString(), "東方");
    // The window closes by itself after a successful upgrade.
    QVERIFY(!run.isVisible());

    // An Access file whose catalog cannot be read: the reader's Chinese sentence naming the
    // file, libmdb's part as the detail; nothing changes.
    const QString damaged = f.out.filePath("damaged.mdb");
    {
        QFile jet(damaged);
        QVERIFY(jet.open(QIODevice::WriteOnly));
        // Two Jet 4 pages of 4096 bytes, zero but for the signature and the version byte. The 15
        // characters replace 15 bytes from offset 4, so the size stays 8192 and the file is taken
        // for an Access one until its catalog is read.
        QByteArray pages(8192, '\0');
        pages.replace(4, 15, "Standard Jet DB");
        pages[0x14] = 1; // Jet 4
        jet.write(pages);
    }
    frm資料轉檔 refused;
    refused.show();
    refused.txt舊資料庫路徑->setText(damaged);
    boxes.clearLog();
    refused.scmd開始->click();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, "資料庫轉檔錯誤");
    QVERIFY2(boxes.last().text.contains(damaged) && boxes.last().text.contains("無法讀取"), qPrintable(boxes.last().text));
    QVERIFY(!boxes.last().detail.isEmpty());
    QCOMPARE(f.data.open().scalar(R"(select "客戶簡稱" from "客戶資料")").toString(), "東方");
}

// A path the user chose names exactly that file, ";" and all; an older file is only read.
void TestSysmaint::chosenPathsWithASemicolon_data()
{
    QTest::addColumn<QString>("work");
    QTest::newRow("upgrade") << "upgrade";
    QTest::newRow("older-database import") << "import from";
    QTest::newRow("import into another file") << "import into";
    QTest::newRow("backup") << "backup";
}

// Each row sends the path "shop;v2.mdb" through one window. In connection strings ";" separates
// the parts, so a path cut there would lead to "shop". A decoy of that name holds another
// customer, which makes the wrong file show up in the data.
void TestSysmaint::chosenPathsWithASemicolon()
{
    QFETCH(QString, work);
    Fixture f;
    orvane::ctx.CurrentUser = orvane::ctx.CurrentAdmin = "王大明";
    orvane::ctx.DataFolder = f.data.dataFolder();
    const QString chosen = f.out.filePath("shop;v2.mdb"), decoy = f.out.filePath("shop");
    testing::MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    if (work == "backup") {
        frmSysmaint w;
        w.txt資料備份目錄名稱->setText(chosen);
        w.cmd資料備份->click();
        QCOMPARE(boxes.last().text, sysmaint::BackupDoneMessage(f.data.onServer(), orvane::ctx.DatabaseServer.User,
                                                                orvane::ctx.DatabaseServer.Port, chosen));
        if (f.data.onServer()) // a file name the shell would split is quoted in the command
            QVERIFY(boxes.last().text.contains(" < 'shop;v2.mdb' || "));
        // No file called "shop" may appear, nor anything left over beside the backup.
        QCOMPARE(filesIn(f.out), QStringList{"shop;v2.mdb"});
        if (!f.data.onServer())
            QVERIFY(db::Connection::openReadOnly(chosen).hasTable("客戶資料"));
        return;
    }
    writeOlderFile(chosen, "CHOSEN");
    writeOlderFile(decoy, "DECOY");
    // Taken before the window opens the file, to be compared once the run is over.
    const QByteArray before = fileBytes(chosen);
    if (work == "upgrade") {
        frm資料轉檔 w;
        w.txt舊資料庫路徑->setText(chosen);
        w.scmd開始->click();
        QVERIFY2(boxes.last().text.startsWith("資料轉檔完畢！"), qPrintable(boxes.last().text));
        QCOMPARE(customerCodes(f.data.open()), QStringList{"CHOSEN"});
    } else if (work == "import from") {
        sysmaint::ConversionWindow w(sysmaint::CustomerImport());
        QCOMPARE(runWith(w, 1, chosen, f.data.dataFolder() + "Orvane.mdb").text, "轉檔完畢!");
        QCOMPARE(customerCodes(f.data.open()), QStringList{"CHOSEN"});
    } else {
        sysmaint::ConversionWindow w(sysmaint::CustomerImport());
        // The text file's customer T1 joins CHOSEN in the chosen file. The decoy and the current
        // database are looked at too, as either could have received the row by mistake.
        QCOMPARE(runWith(w, 2, customerTextFile(f.out), chosen).text, "轉檔完畢!");
        QCOMPARE(customerCodes(db::Connection::openReadOnly(chosen)), (QStringList{"CHOSEN", "T1"}));
        db::Connection::dropKept(chosen);
        QCOMPARE(customerCodes(db::Connection::openReadOnly(decoy)), QStringList{"DECOY"});
        QCOMPARE(customerCodes(f.data.open()), QStringList{});
        // This is the one case that writes to the chosen file, so the comparison of bytes below
        // does not apply to it.
        return;
    }
    // The older file as it was: every byte, and nothing left beside it.
    QCOMPARE(fileBytes(chosen), before);
    QCOMPARE(filesIn(f.out), (QStringList{"shop", "shop;v2.mdb"}));
}

// A file refused as an import's target is looked at only: not converted, nothing beside it.
void TestSysmaint::refusedImportTargetKeepsEveryByte()
{
    Fixture f;
    orvane::ctx.DataFolder = f.data.dataFolder();
    const QString other = f.out.filePath("other.mdb");
    {
        db::Connection c = db::Connection::create(other);
        c.exec("create table t (x integer)");
        // Puts the file into rollback-journal mode, so that a later switch to write-ahead logging
        // would change its bytes.
        c.query("pragma journal_mode=delete");
    }
    db::Connection::dropKept(other);
    const QString source = customerTextFile(f.out);
    const QByteArray before = fileBytes(other);
    sysmaint::ConversionWindow w(sysmaint::CustomerImport());
    QCOMPARE(runWith(w, 2, source, other).text, "資料庫路徑錯誤!");
    QCOMPARE(fileBytes(other), before);
    QCOMPARE(filesIn(f.out), (QStringList{"other.mdb", "客戶.txt"}));
}

// An empty target is refused before the compaction does any work; a copy that cannot be
// written names the file the user chose, the engine's text only as the detail.
void TestSysmaint::backupWithoutATargetDoesNoWork()
{
    Fixture f;
    frmSysmaint w;
    w.txt資料備份目錄名稱->setText("  ");
    testing::MsgResponder boxes;
    boxes.expect("請指定備份檔!");
    w.cmd資料備份->click();
    QCOMPARE(boxes.last().title, "錯誤");
    // No stamp means that not even the compaction ran, unlike in the second part, where only the
    // copy fails.
    QVERIFY(f.stamps().isEmpty());

    const QString target = f.out.filePath("none/b.mdb");
    w.txt資料備份目錄名稱->setText(target);
    boxes.answerOthersWith(ui::Answer::Ok);
    // Forgets the first refusal, so the count covers only the second click.
    boxes.clearLog();
    w.cmd資料備份->click();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, "無法寫入備份檔 " + target + "!");
    QVERIFY(!boxes.last().detail.isEmpty());
}

// These tests open real windows, so they need a full application object and not the core one.
QTEST_MAIN(TestSysmaint)
#include "tst_sysmaint.moc"
