// Sysmaint on the offscreen platform: the stamps and the default backup target, the
// compaction and the backup with their refusals, the clearing and the text export.
#include "programs/sysmaint/frmclear.h"
#include "programs/sysmaint/frmexport.h"
#include "programs/sysmaint/frmsysmaint.h"
#include "programs/sysmaint/maintenance.h"

#include "platform/db/db.h"
#include "platform/text/big5.h"
#include "shared/core/session/context.h"
#include "shared/core/session/dsn.h"
#include "shared/core/session/startup.h"
#include "shared/core/values/clock.h"
#include "shared/recordform/program.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using sysmaint::frmSysmaint;
using sysmaint::frm資料匯出;
using sysmaint::frm資料庫資料清除;

namespace {

const QDateTime kNow(QDate(2011, 1, 17), QTime(9, 30, 5));

struct Fixture {
    testing::TempDataFolder data;
    QTemporaryDir out;
    Fixture() { orvane::ctx.ConnectionString = data.connectionString(); }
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
    out.sort();
    return out;
}

// The file dialog answered with path.
void answerFile(testing::ModalDriver& dialogs, const QString& path, QString* title = nullptr, QString* offered = nullptr)
{
    dialogs.next("CommonDialog1", [=](QDialog& d) {
        auto& f = static_cast<QFileDialog&>(d);
        if (title)
            *title = f.windowTitle();
        if (offered && !f.selectedFiles().isEmpty())
            *offered = QFileInfo(f.selectedFiles().first()).fileName();
        // As the user would: the whole path typed into the name box.
        auto* name = f.findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        name->setText(path);
        QMetaObject::invokeMethod(&f, "accept");
    });
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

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
    void backupIntoMissingFolderKeepsTheCompaction();
    void backupNeverOverTheDatabase();
    void refusedWhileAnotherIsSaving();
    void browseKeepsTextOnCancel();
    void clearingKeepsOnlyTheKeptTables_data();
    void clearingKeepsOnlyTheKeptTables();
    void clearingStopsAtAFailingTable();
    void exportLines();
    void exportWindowWritesTheChosenTable();
};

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
    QCOMPARE(sysmaint::UpkeepStamp("", kNow), "[] 2011/01/17  09:30:05");
}

void TestSysmaint::loadShowsStampsAndTarget()
{
    Fixture f;
    {
        db::Connection c = f.data.open();
        c.exec(R"(insert into "系統資料" values ('  [A] 2010/12/01  10:00:00 ', null))");
        c.exec(R"(insert into "Companycard" ("公司名稱") values ('  東方製版公司 '))");
    }
    frmSysmaint w;
    QCOMPARE(w.lbl備份時間->text(), "[A] 2010/12/01  10:00:00");
    QCOMPARE(w.lbl重整時間->text(), "");
    const QString name = f.data.onServer() ? "/東方製版-1000117.dump" : "/東方製版-1000117.mdb";
    QVERIFY2(w.txt資料備份目錄名稱->text().endsWith(name), qPrintable(w.txt資料備份目錄名稱->text()));
    QCOMPARE(w.windowTitle(), "Sysmaint");
}

void TestSysmaint::compactionThenBackupStampOneRow()
{
    Fixture f;
    f.data.open().exec(R"(insert into "銀行資料" ("銀行代號","銀行名稱") values ('001','台灣銀行'))");
    frmSysmaint w;
    testing::MsgResponder boxes;
    boxes.expect("資料庫已重整成功!");
    w.cmd資料重整->click();
    const QString stamp = "[" + orvane::ReadComputerName() + "] 2011/01/17  09:30:05";
    QCOMPARE(w.lbl重整時間->text(), stamp);
    QCOMPARE(f.stamps(), (QList<QStringList>{{"<null>", stamp}}));
    QCOMPARE(f.count("銀行資料"), 1);

    const QString target = f.out.filePath(f.data.onServer() ? "b.dump" : "b.mdb");
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    w.txt資料備份目錄名稱->setText(target);
    orvane::SetFixedNow(kNow.addSecs(60));
    boxes.expect("資料庫已備份成功!");
    w.cmd資料備份->click();
    const QString later = "[" + orvane::ReadComputerName() + "] 2011/01/17  09:31:05";
    QCOMPARE(f.stamps(), (QList<QStringList>{{later, later}}));
    QVERIFY(fileBytes(target) != "old");
    QVERIFY(!QFileInfo::exists(target + ".part"));
    if (!f.data.onServer()) {
        db::Connection copy = db::Connection::openFile(target);
        QCOMPARE(copy.scalar(R"(select "銀行名稱" from "銀行資料")").toString(), "台灣銀行");
        copy = db::Connection();
        db::Connection::dropKept(target);
    }
}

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

void TestSysmaint::backupNeverOverTheDatabase()
{
    Fixture f;
    if (f.data.onServer())
        QSKIP("a server database has no file");
    frmSysmaint w;
    testing::MsgResponder boxes;
    for (const QString& target : {f.data.dbPath(), f.data.dbPath() + "-wal", f.data.dataFolder() + "./Orvane.mdb"}) {
        w.txt資料備份目錄名稱->setText(target);
        boxes.expect("備份檔不可以是資料庫檔案本身!");
        w.cmd資料備份->click();
    }
    QCOMPARE(boxes.last().title, "錯誤");
    QVERIFY(f.stamps().isEmpty()); // nothing ran
    QVERIFY(f.data.open().hasTable("銀行資料"));
}

void TestSysmaint::refusedWhileAnotherIsSaving()
{
    Fixture f;
    frmSysmaint w;
    // Another connection in a transaction stands for another workstation saving.
    db::Connection other = db::Connection::open(f.data.connectionString());
    db::Transaction tx(other);
    other.exec(R"(insert into "銀行資料" ("銀行代號") values ('009'))");
    testing::MsgResponder boxes;
    boxes.expect("資料庫使用中，請所有使用者離開系統後再執行。").expect("資料庫使用中，請所有使用者離開系統後再執行。");
    w.cmd資料重整->click();
    w.txt資料備份目錄名稱->setText(f.out.filePath("b.mdb"));
    w.cmd資料備份->click();
    QCOMPARE(boxes.last().title, "錯誤");
    QVERIFY(!QFileInfo::exists(f.out.filePath("b.mdb")));
    tx.rollback();
    QVERIFY(f.stamps().isEmpty());
}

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

void TestSysmaint::clearingKeepsOnlyTheKeptTables()
{
    QFETCH(int, option);
    Fixture f;
    {
        db::Connection c = f.data.open();
        fillEveryTable(c);
    }
    frm資料庫資料清除 w;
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
    QCOMPARE(c.scalar(R"(select count(*) from "使用者資料明細")").toInt(), 0);
}

void TestSysmaint::clearingStopsAtAFailingTable()
{
    Fixture f;
    {
        db::Connection c = f.data.open();
        fillEveryTable(c);
        if (f.data.onServer()) {
            c.executeScript(R"(create function "拒刪"() returns trigger language plpgsql as $$ begin raise exception '不可刪除'; end $$;
                               create trigger "拒刪" before delete on "銀行資料" for each row execute function "拒刪"();)");
        } else {
            c.executeScript(R"(create trigger "拒刪" before delete on "銀行資料" begin select raise(abort, '不可刪除'); end;)");
        }
    }
    frm資料庫資料清除 w;
    w.show();
    testing::MsgResponder boxes;
    boxes.answer(ui::Answer::Yes).answerOthersWith(ui::Answer::Ok);
    w.cmd清除資料->click();
    QCOMPARE(boxes.last().title, "刪除資料庫資料錯誤");
    QCOMPARE(boxes.last().icon, "critical");
    QVERIFY2(boxes.last().text.contains("不可刪除"), qPrintable(boxes.last().text));
    QCOMPARE(f.count("銀行資料"), 1);
    QVERIFY(w.isVisible());
}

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
        c.exec(R"(insert into "匯出測試" values ('   ', ' a b ', 'x,y', '3"', '"q', null, null))");
    }
    sysmaint::ExportTextFile(f.data.connectionString(), "匯出測試", path);
    QCOMPARE(fileBytes(path), text::toBig5("A,B,;,C,D,1500,0.5\r\n,a b,\"x,y\",3\",\"\"\"q\",;,;\r\n"));
}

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
    QVERIFY(w.scmd確定->isEnabled() && w.scmd離開->isEnabled());

    w.opt匯出資料[2]->setChecked(true);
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
    QCOMPARE(line.count(',') + 1, int(f.data.open().columns("員工資料").size()));
    QVERIFY(w.scmd確定->isEnabled());
}

QTEST_MAIN(TestSysmaint)
#include "tst_sysmaint.moc"
