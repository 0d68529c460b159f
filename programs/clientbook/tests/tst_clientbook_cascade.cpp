// Clientbook's save and delete through the window, on both engines: the rename carried into
// every table that names the customer (and no other), a rename onto a stored code rolled
// back whole, the delete refused while any table uses the code, and the rows that go with
// a deleted customer.
#include "shared/partybook/tests/partyfixture.h"

#include "programs/clientbook/frmclientbook.h"

#include "shared/recordform/program.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/recordwindow.h"
#include "shared/testing/writelog.h"

#include <QAction>
#include <QtTest>

using clientbook::frmClientbook;

using ui::Answer;

namespace {

// Tables whose 客戶代號 follows a rename. On a delete they differ: seven of them block it
// (deleteRefused_data), 客戶明細 and 客戶牌價 lose their rows with the customer, and 客戶檔案流水號資料檔 keeps its
// rows.
const QStringList kRenamed = {"製版資料", "收款銷帳資料", "報價資料", "Clientinvoice", "送版資料", "錯誤記錄資料",
                              "Invoprint", "客戶明細", "客戶牌價", "客戶檔案流水號資料檔"};
// These name a customer too but keep the old code after a rename.
const QStringList kKept = {"大宗郵件", "版材出庫資料"};

// Two customers with a row in every table that names a customer, and in 大宗郵件.
void twoOwners(ClientFixture& f)
{
    f.customers({"C001", "C002"});
    db::Connection c = f.data.open();
    // One serial per customer, 1 for C001 and 2 for C002, so the two rows in a table differ in
    // more than the code.
    int serial = 1;
    for (const QString& code : {QStringLiteral("C001"), QStringLiteral("C002")}) {
        for (const QString& t : kRenamed + kKept)
            referencingRow(c, t, QStringLiteral("客戶代號"), code, serial);
        ++serial;
    }
}

// Goes to the key explicitly, because the window chooses its own record when it opens.
std::unique_ptr<frmClientbook> openOn(const QString& key)
{
    auto w = recordtest::openWindow<frmClientbook>();
    w->ShowRecordByKey(key);
    return w;
}

} // namespace

class TestClientbookCascade : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }

    void plainEditChangesNoOtherTable();
    void plainEditWritesOnlyTheRecord();
    void renameReachesTheTenTablesOnly();
    void renameOntoAStoredCodeRollsBackWhole();
    void deleteRefused_data();
    void deleteRefused();
    void deleteTakesContactsAndPricesOnly();
};

void TestClientbookCascade::plainEditChangesNoOtherTable()
{
    ClientFixture f;
    twoOwners(f);
    testing::MsgResponder boxes;
    auto w = openOn("C001");
    recordtest::edit(w.get(), "txt聯絡人")->setText("林先生");
    boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
    w->button("save")->trigger();
    QCOMPARE(f.value("聯絡人", "C001"), QString("林先生"));
    QCOMPARE(w->CurrentKey(), QString("C001"));
    for (const QString& t : kRenamed + kKept) {
        QCOMPARE(f.count(t, "客戶代號", "C001"), 1);
        QCOMPARE(f.count(t, "客戶代號", "C002"), 1);
    }
}

// Counting rows cannot show a table rewritten with the same values, so this test logs the writes
// themselves.
void TestClientbookCascade::plainEditWritesOnlyTheRecord()
{
    ClientFixture f;
    twoOwners(f);
    testing::MsgResponder boxes;
    auto w = openOn("C001");
    // Started once the window is open and before the edit, so the log holds what the save writes:
    // one entry for 客戶資料 and nothing for the other tables.
    testing::WriteLog log(f.data.open(), kRenamed + kKept + QStringList{"客戶資料"});
    recordtest::edit(w.get(), "txt聯絡人")->setText("林先生");
    boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
    w->button("save")->trigger();
    QCOMPARE(log.written(), QStringList({"客戶資料 1"}));
}

void TestClientbookCascade::renameReachesTheTenTablesOnly()
{
    ClientFixture f;
    twoOwners(f);
    testing::MsgResponder boxes;
    auto w = openOn("C001");
    boxes.expect("確定修改客戶代號?", Answer::Yes);
    w->UnlockKeyForRename();
    w->keyBox()->setText("C009");
    boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
    w->button("save")->trigger();
    // The short name still carries the old code, which shows that the record itself moved to C009
    // and was not made anew.
    QCOMPARE(f.value("客戶簡稱", "C009"), QString("客戶C001"));
    QCOMPARE(f.value("客戶簡稱", "C001"), QString("<none>"));
    for (const QString& t : kRenamed) {
        QVERIFY2(f.count(t, "客戶代號", "C009") == 1 && f.count(t, "客戶代號", "C001") == 0, qPrintable(t));
        // The other customer's row in the same table must stay as it was.
        QCOMPARE(f.count(t, "客戶代號", "C002"), 1);
    }
    for (const QString& t : kKept)
        QVERIFY2(f.count(t, "客戶代號", "C001") == 1 && f.count(t, "客戶代號", "C009") == 0, qPrintable(t));
    // After a rename the first customer in code order is shown.
    QCOMPARE(w->CurrentKey(), QString("C002"));
}

// The new code belongs to another customer, so the save fails on the duplicate. The tables are
// then checked one by one for a rename that was only partly undone.
void TestClientbookCascade::renameOntoAStoredCodeRollsBackWhole()
{
    ClientFixture f;
    twoOwners(f);
    testing::MsgResponder boxes;
    auto w = openOn("C001");
    boxes.expect("確定修改客戶代號?", Answer::Yes);
    w->UnlockKeyForRename();
    w->keyBox()->setText("C002");
    boxes.expect("確定更新此筆資料?", Answer::Yes).expect("客戶代號重複!");
    w->button("save")->trigger();
    QCOMPARE(boxes.last().title, QString("更新錯誤"));
    QCOMPARE(boxes.last().icon, QString("critical"));
    // Had one table kept the change, it would hold no row for C001 and two for C002.
    for (const QString& t : kRenamed + kKept) {
        QVERIFY2(f.count(t, "客戶代號", "C001") == 1, qPrintable(t));
        QVERIFY2(f.count(t, "客戶代號", "C002") == 1, qPrintable(t));
    }
    QCOMPARE(w->FormMode(), QString("修改"));
    QCOMPARE(w->keyBox()->text(), QString("C002")); // the boxes keep what was typed
}

void TestClientbookCascade::deleteRefused_data()
{
    QTest::addColumn<QString>("table");
    for (const char* t : {"製版資料", "Clientinvoice", "報價資料", "收款銷帳資料", "送版資料", "錯誤記錄資料", "Invoprint"})
        QTest::newRow(t) << QString::fromUtf8(t);
}

// Runs once per blocking table, with a single row in it for C002.
void TestClientbookCascade::deleteRefused()
{
    QFETCH(QString, table);
    ClientFixture f;
    f.customers({"C001", "C002"});
    {
        db::Connection c = f.data.open();
        referencingRow(c, table, "客戶代號", "C002", 1);
        // A contact row would go with a deleted customer, so finding it afterwards shows that the
        // refused delete removed nothing at all.
        referencingRow(c, "客戶明細", "客戶代號", "C002", 1);
    }
    testing::MsgResponder boxes;
    auto w = openOn("C002");
    boxes.expect("確定要刪除此筆資料?", Answer::Yes).expect("因為此筆客戶資料包含相關其它資料紀錄, 故無法刪除紀錄!");
    w->button("del")->trigger();
    QCOMPARE(boxes.last().title, QString("刪除錯誤"));
    QCOMPARE(f.count("客戶資料", "客戶代號", "C002"), 1);
    QCOMPARE(f.count("客戶明細", "客戶代號", "C002"), 1);
    QCOMPARE(f.count(table, "客戶代號", "C002"), 1);
    QCOMPARE(w->CurrentKey(), QString("C002"));
}

// Five tables get a row for each customer, and none of them blocks the delete. Only the contacts
// and prices of C002 may go.
void TestClientbookCascade::deleteTakesContactsAndPricesOnly()
{
    ClientFixture f;
    f.customers({"C001", "C002"});
    {
        db::Connection c = f.data.open();
        for (const char* t : {"客戶明細", "客戶牌價", "大宗郵件", "客戶檔案流水號資料檔", "版材出庫資料"}) {
            referencingRow(c, QString::fromUtf8(t), "客戶代號", "C002", 1);
            referencingRow(c, QString::fromUtf8(t), "客戶代號", "C001", 2);
        }
    }
    testing::MsgResponder boxes;
    auto w = openOn("C002");
    boxes.expect("確定要刪除此筆資料?", Answer::Yes).expect("資料刪除完畢!");
    w->button("del")->trigger();
    QCOMPARE(f.count("客戶資料", "客戶代號", "C002"), 0);
    QCOMPARE(f.count("客戶明細", "客戶代號", "C002"), 0);
    QCOMPARE(f.count("客戶牌價", "客戶代號", "C002"), 0);
    // These rows outlive their customer and still hold the deleted code.
    for (const char* t : {"大宗郵件", "客戶檔案流水號資料檔", "版材出庫資料"})
        QCOMPARE(f.count(QString::fromUtf8(t), "客戶代號", "C002"), 1);
    // The delete must be limited to the one code: C001 keeps its contact and its price.
    for (const char* t : {"客戶明細", "客戶牌價"})
        QCOMPARE(f.count(QString::fromUtf8(t), "客戶代號", "C001"), 1);
    QCOMPARE(w->CurrentKey(), QString("C001"));
}

QTEST_MAIN(TestClientbookCascade)
#include "tst_clientbook_cascade.moc"
