// Vendorbook's save and delete through the window, on both engines: the rename carried into
// every table that names the vendor (plate lines included) with the short-name copies, a
// rename onto a stored code rolled back whole, the delete refused while any table uses the
// code, and the rows that go with a deleted vendor.
#include "shared/partybook/tests/partyfixture.h"

#include "programs/vendorbook/frmvendorbook.h"

#include "shared/recordform/program.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/recordwindow.h"
#include "shared/testing/writelog.h"

#include <QAction>
#include <QComboBox>
#include <QtTest>

using vendorbook::frmVendorbook;

using ui::Answer;

namespace {

// The same twelve tables as schema::VendorCodeReferences(). A table added there is covered by
// these tests only when it is added here too.
const QStringList kRenamed = {"採購資料", "送版資料", "Vendinvoice", "分色外發資料", "電腦外發資料", "打樣外發資料",
                              "晒版外發資料", "晒版外發明細", "付款銷帳資料", "咬口資料", "廠商明細", "製版明細"};

// Gives both vendors one row in each carried table plus one bulk-mail row. With exactly one row
// per vendor, a count of 0 or 2 after a save shows at once that a row was missed or wrongly moved.
void twoOwners(VendorFixture& f)
{
    f.vendor("V001");
    f.vendor("V002");
    db::Connection c = f.data.open();
    int serial = 1;
    for (const QString& code : {QStringLiteral("V001"), QStringLiteral("V002")}) {
        for (const QString& t : kRenamed)
            referencingRow(c, t, QStringLiteral("廠商代號"), code, serial);
        // Bulk mail holds the code under 客戶代號 and is not among the vendor references, so neither a
        // rename nor a delete should reach it.
        c.exec(R"(insert into "大宗郵件" ("客戶代號") values (?))", {code});
        ++serial;
    }
}

std::unique_ptr<frmVendorbook> openOn(const QString& key)
{
    auto w = recordtest::openWindow<frmVendorbook>();
    // A fresh window does not necessarily open on the wanted vendor, so the record is chosen by
    // key.
    w->ShowRecordByKey(key);
    return w;
}

} // namespace

class TestVendorbookCascade : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }

    void renameCarriesCodeAndShortName();
    void shortNameChangeReachesTheCopies();
    void plainEditWritesOnlyTheRecord();
    void renameOntoAStoredCodeRollsBackWhole();
    void deleteRefused_data();
    void deleteRefused();
    void deleteTakesMarginsAndContactsOnly();
    void tradeNotAmongThePhrasesIsKept();
};

void TestVendorbookCascade::renameCarriesCodeAndShortName()
{
    VendorFixture f;
    twoOwners(f);
    testing::MsgResponder boxes;
    auto w = openOn("V001");
    boxes.expect("確定修改廠商代號?", Answer::Yes);
    w->UnlockKeyForRename();
    w->keyBox()->setText("V009");
    boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
    w->button("save")->trigger();
    for (const QString& t : kRenamed) {
        // One row under the new code and none under the old one: moved, neither copied nor left
        // behind.
        QVERIFY2(f.count(t, "廠商代號", "V009") == 1 && f.count(t, "廠商代號", "V001") == 0, qPrintable(t));
        QCOMPARE(f.count(t, "廠商代號", "V002"), 1);
    }
    QCOMPARE(f.count("大宗郵件", "客戶代號", "V001"), 1);
    // A rename writes the copies as well, even with the short name unchanged, so this row now
    // holds the owner's 廠商V001.
    QCOMPARE(f.rows("Vendinvoice", R"("廠商代號" = 'V009' and "廠商簡稱" = '廠商V001')", {}), 1);
    QCOMPARE(f.rows("晒版外發明細", R"("廠商代號" = 'V009' and "印刷廠" = '廠商V001')", {}), 1);
    // The stored codes are now V002 and V009, and after the save the window stands on V002 instead
    // of following the renamed record.
    QCOMPARE(w->CurrentKey(), QString("V002"));
}

void TestVendorbookCascade::shortNameChangeReachesTheCopies()
{
    VendorFixture f;
    twoOwners(f);
    testing::MsgResponder boxes;
    auto w = openOn("V001");
    recordtest::edit(w.get(), "txt廠商簡稱")->setText("新名");
    boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
    w->button("save")->trigger();
    QCOMPARE(f.rows("Vendinvoice", R"("廠商代號" = 'V001' and "廠商簡稱" = '新名')", {}), 1);
    QCOMPARE(f.rows("晒版外發明細", R"("廠商代號" = 'V001' and "印刷廠" = '新名')", {}), 1);
    // The update is limited to the edited vendor's code, so V002's copy keeps its value.
    QCOMPARE(f.rows("Vendinvoice", R"("廠商代號" = 'V002' and "廠商簡稱" = '新名')", {}), 0);
    // Plate lines keep their own copy of the short name.
    QCOMPARE(f.rows("製版明細", R"("廠商代號" = 'V001' and "廠商簡稱" = '新名')", {}), 0);
}

void TestVendorbookCascade::plainEditWritesOnlyTheRecord()
{
    VendorFixture f;
    twoOwners(f);
    {
        // The copies hold the short name, as a save leaves them.
        db::Connection c = f.data.open();
        // For V001 this gives 廠商V001, equal to the short name in the vendor record. The save's "is
        // distinct from" test then finds no differing row; without this step the copies would be
        // written and the log would list more tables.
        c.exec(R"(update "Vendinvoice" set "廠商簡稱" = '廠商' || "廠商代號")");
        c.exec(R"(update "晒版外發明細" set "印刷廠" = '廠商' || "廠商代號")");
    }
    testing::MsgResponder boxes;
    auto w = openOn("V001");
    // Attached after the window has opened, so that only writes made by the saves are counted. It
    // also watches the vendor master and the bulk-mail table, which are not in kRenamed.
    testing::WriteLog log(f.data.open(), kRenamed + QStringList{"廠商資料", "大宗郵件"});
    recordtest::edit(w.get(), "txt聯絡人")->setText("林先生");
    boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
    w->button("save")->trigger();
    QCOMPARE(log.written(), QStringList({"廠商資料 1"}));
    // Changed, the short name reaches its copies and nothing else.
    log.clear();
    recordtest::edit(w.get(), "txt廠商簡稱")->setText("新名");
    boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
    w->button("save")->trigger();
    // One row in each: both copy tables also hold a row for V002, and that one is not written.
    QCOMPARE(log.written(), QStringList({"Vendinvoice 1", "廠商資料 1", "晒版外發明細 1"}));
}

void TestVendorbookCascade::renameOntoAStoredCodeRollsBackWhole()
{
    VendorFixture f;
    twoOwners(f);
    testing::MsgResponder boxes;
    auto w = openOn("V001");
    boxes.expect("確定修改廠商代號?", Answer::Yes);
    w->UnlockKeyForRename();
    // V002 is already stored, so the save is confirmed first and only then fails on the duplicate
    // code.
    w->keyBox()->setText("V002");
    boxes.expect("確定更新此筆資料?", Answer::Yes).expect("廠商代號重複!");
    w->button("save")->trigger();
    QCOMPARE(boxes.last().title, QString("更新錯誤"));
    for (const QString& t : kRenamed) {
        // Had the carried tables kept their updates after the failure, V001 would count 0 here and
        // V002 would count 2.
        QVERIFY2(f.count(t, "廠商代號", "V001") == 1, qPrintable(t));
        QVERIFY2(f.count(t, "廠商代號", "V002") == 1, qPrintable(t));
    }
}

void TestVendorbookCascade::deleteRefused_data()
{
    QTest::addColumn<QString>("table");
    // The ten references marked Refuses: the twelve of kRenamed without 咬口資料 and 廠商明細, whose rows
    // go with the vendor.
    for (const char* t : {"採購資料", "付款銷帳資料", "Vendinvoice", "送版資料", "分色外發資料", "電腦外發資料", "打樣外發資料",
                          "晒版外發資料", "晒版外發明細", "製版明細"})
        QTest::newRow(t) << QString::fromUtf8(t);
}

void TestVendorbookCascade::deleteRefused()
{
    QFETCH(QString, table);
    VendorFixture f;
    f.vendor("V001");
    f.vendor("V002");
    {
        db::Connection c = f.data.open();
        referencingRow(c, table, "廠商代號", "V002", 1);
        // A row that a successful delete would take along. It must still be there afterwards,
        // which shows that the refusal came before anything was removed.
        referencingRow(c, "咬口資料", "廠商代號", "V002", 1);
    }
    testing::MsgResponder boxes;
    auto w = openOn("V002");
    boxes.expect("確定要刪除此筆資料?", Answer::Yes).expect("因為此筆廠商資料包含相關其它資料紀錄, 故無法刪除紀錄!");
    w->button("del")->trigger();
    QCOMPARE(boxes.last().title, QString("刪除錯誤"));
    QCOMPARE(f.count("廠商資料", "廠商代號", "V002"), 1);
    QCOMPARE(f.count("咬口資料", "廠商代號", "V002"), 1);
}

void TestVendorbookCascade::deleteTakesMarginsAndContactsOnly()
{
    VendorFixture f;
    f.vendor("V001");
    f.vendor("V002");
    {
        db::Connection c = f.data.open();
        referencingRow(c, "咬口資料", "廠商代號", "V002", 1);
        referencingRow(c, "廠商明細", "廠商代號", "V002", 1);
        // V001's margin row guards against a delete that empties the table instead of one vendor's
        // rows.
        referencingRow(c, "咬口資料", "廠商代號", "V001", 1);
        c.exec(R"(insert into "大宗郵件" ("客戶代號") values ('V002'))");
    }
    testing::MsgResponder boxes;
    auto w = openOn("V002");
    boxes.expect("確定要刪除此筆資料?", Answer::Yes).expect("資料刪除完畢!");
    w->button("del")->trigger();
    QCOMPARE(f.count("廠商資料", "廠商代號", "V002"), 0);
    QCOMPARE(f.count("咬口資料", "廠商代號", "V002"), 0);
    QCOMPARE(f.count("廠商明細", "廠商代號", "V002"), 0);
    QCOMPARE(f.count("咬口資料", "廠商代號", "V001"), 1);
    QCOMPARE(f.count("大宗郵件", "客戶代號", "V002"), 1);
    // V001 is the only vendor left, so the window has to move to it.
    QCOMPARE(w->CurrentKey(), QString("V001"));
}

void TestVendorbookCascade::tradeNotAmongThePhrasesIsKept()
{
    VendorFixture f;
    f.vendor("V001");
    {
        db::Connection c = f.data.open();
        // Inserted with 紙行 first, yet the combo is expected to list 印刷廠 first: insertion order
        // does not decide the list's order.
        c.exec(R"(insert into "片語資料" values ('Q-002', 'Q-營業性質', '紙行', ''), ('Q-001', 'Q-營業性質', '印刷廠', ''))");
    }
    testing::MsgResponder boxes;
    auto w = openOn("V001");
    // The fixture's trade is not one of the phrases. It shows as the box's text without becoming a
    // third entry in the list.
    QCOMPARE(w->cbo營業性質->currentText(), QString("印刷廠-平版"));
    QCOMPARE(w->cbo營業性質->count(), 2);
    QCOMPARE(w->cbo營業性質->itemText(0), QString("印刷廠"));
    boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
    // Nothing was edited, so this save checks that displaying the record and writing it back
    // leaves the unlisted trade intact.
    w->button("save")->trigger();
    QCOMPARE(f.rows("廠商資料", R"("營業性質" = '印刷廠-平版')", {}), 1);
}

QTEST_MAIN(TestVendorbookCascade)
#include "tst_vendorbook_cascade.moc"
