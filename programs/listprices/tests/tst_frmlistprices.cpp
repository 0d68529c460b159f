// Listprices' window on the offscreen platform: new list prices, the unit list, the unit
// price as typed and shown, and the customers' copies carried along by every edit, rename
// and delete in the save's or the delete's own transaction.
#include "programs/listprices/frmlistprices.h"

#include "fixture.h"
#include "shared/testing/recordwindow.h"

#include "platform/report/preview.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/fieldops.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"
#include "shared/testing/writelog.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using listprices::frmListprices;

using namespace listpricetest;
using orvane::fields::isLocked;
using testing::find;
using testing::press;
using testing::type;
using ui::Answer;

namespace {

// Points the global connection string at a temporary folder of its own, so it has to be built
// before the window opens. The two units are inserted in reverse, so that only sorting by code
// gives 片 before 張, and the A-001 phrase belongs to another category and must stay out of the unit
// list.
struct Fixture {
    testing::TempDataFolder data;
    Fixture()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        db::Connection c = data.open();
        c.exec(R"(insert into "片語資料" values ('J-002', 'J-單位', '張', ''), ('J-001', 'J-單位', '片', ''),
                  ('A-001', 'A-製版類別', 'PS版', ''))");
    }
};

std::unique_ptr<frmListprices> openWindow()
{
    return recordtest::openWindow<frmListprices>();
}

using recordtest::edit;

// The fixture's window on P001, the list price that three customers hold.
std::unique_ptr<frmListprices> openOnP001(Fixture& f)
{
    // The rows have to be there before the window opens and reads them.
    fixture(f.data.open());
    auto w = openWindow();
    // Stepping follows the code order, so this leaves the window on P001, the lower of the two
    // codes.
    w->button("previous")->trigger();
    return w;
}

// The blank entry at index 0 is included, so expected lists begin with "".
QStringList items(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace

class TestFrmListprices : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }

    void emptyTableAndTheFirstCode()
    {
        Fixture f;
        testing::MsgResponder boxes;
        // The message comes up while the window opens, so it has to be expected beforehand.
        boxes.expect("資料庫無任何資料, 請先新增資料!");
        auto w = openWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Listprices"));
        press(w.get(), Qt::Key_F1);
        QCOMPARE(w->FormMode(), QStringLiteral("新增"));
        QLineEdit* code = edit(w.get(), "txt代號");
        QVERIFY(code->text().isEmpty()); // the user types the first code
        QCOMPARE(QApplication::focusWidget(), code);
        // J-001 comes before J-002 although it was inserted second, and PS版 from the other
        // category is missing.
        QCOMPARE(items(w->cbo單位), (QStringList{"", "片", "張"}));
        QVERIFY(w->cbo單位->currentText().isEmpty());
        QVERIFY(edit(w.get(), "txt單價")->text().isEmpty());

        // type() sends keys to the focused box, so the key filter takes part, which setText would
        // pass by.
        type(w.get(), "a0009");
        QCOMPARE(code->text(), QStringLiteral("A0009"));
        edit(w.get(), "txt內容")->setFocus();
        type(w.get(), "PS版 對開");
        w->cbo單位->setFocus();
        type(w.get(), "套"); // a unit outside the list
        edit(w.get(), "txt單價")->setFocus();
        type(w.get(), "1a2.5x"); // digits, ".", "+" and "-" only
        QCOMPARE(edit(w.get(), "txt單價")->text(), QStringLiteral("12.5"));
        boxes.expect("資料儲存完畢!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("資料儲存"));
        QCOMPARE(dump(f.data.open()), QStringList{"牌價 A0009|PS版 對開|套|12.5|"});
        // ready for the next one
        QCOMPARE(w->FormMode(), QStringLiteral("新增"));
        // The next code counts on from the one just saved: A0009 gives A0010, with the carry into
        // the tens and the width of five kept.
        QCOMPARE(code->text(), QStringLiteral("A0010"));
        QVERIFY(edit(w.get(), "txt內容")->text().isEmpty());

        // the record as shown again
        w->button("edit")->trigger();
        QCOMPARE(w->CurrentKey(), QStringLiteral("A0009"));
        // 套 is no phrase, so it shows as the box's text while the list keeps its three entries.
        QCOMPARE(w->cbo單位->currentText(), QStringLiteral("套"));
        QCOMPARE(items(w->cbo單位), (QStringList{"", "片", "張"}));
        QCOMPARE(edit(w.get(), "txt單價")->text(), QStringLiteral("12.5"));
        // An existing record's code is locked, so typing starts in the description.
        QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt內容"));
        QVERIFY(isLocked(code));
    }

    // Each row runs unitPriceAsSavedAndShown once. An empty box is stored as 0 and comes back as
    // "0", not blank, and "1.2.3" is read up to its second point.
    void unitPriceAsSavedAndShown_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << "" << "0" << "0";
        QTest::newRow("1.2.3") << "1.2.3" << "1.2" << "1.2";
        QTest::newRow("sign") << "-3" << "-3" << "-3";
    }
    void unitPriceAsSavedAndShown()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        Fixture f;
        testing::MsgResponder boxes;
        // The empty-table message and the save's message are not the subject here, so they are
        // simply answered.
        boxes.answerOthersWith(Answer::Ok);
        auto w = openWindow();
        press(w.get(), Qt::Key_F1);
        edit(w.get(), "txt代號")->setText("P1");
        edit(w.get(), "txt內容")->setText("x");
        // setText passes by the key filter, so the result depends on the conversion alone.
        edit(w.get(), "txt單價")->setText(typed);
        press(w.get(), Qt::Key_F8);
        // A second connection sees what the save committed. The table holds just this one row, so
        // the select needs no condition.
        QCOMPARE(f.data.open().scalar(R"(select "單價" from "牌價資料")").toString(), stored);
        // The window is ready for another new record after the save; this brings the saved one
        // back, its price now read from the table.
        w->button("edit")->trigger();
        QCOMPARE(edit(w.get(), "txt單價")->text(), shown);
    }

    void requiredFields()
    {
        Fixture f;
        testing::MsgResponder boxes;
        boxes.answerOthersWith(Answer::Ok);
        auto w = openWindow();
        press(w.get(), Qt::Key_F1);
        edit(w.get(), "txt代號")->setText("P1");
        // Blanks alone count as empty. The code is filled in, yet the message names both required
        // fields.
        edit(w.get(), "txt內容")->setText("   ");
        // Opening on an empty table has already logged a message; without this it would stand in
        // front of the one checked below.
        boxes.clearLog();
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.texts(), QStringList{"「代號」、「內容」欄位不可為空白!"});
        QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
        QCOMPARE(dump(f.data.open()), QStringList());
    }

    void editCarriesIntoTheCopies()
    {
        Fixture f;
        testing::MsgResponder boxes;
        auto w = openOnP001(f);
        QCOMPARE(w->CurrentKey(), QStringLiteral("P001"));
        QCOMPARE(w->cbo單位->currentText(), QStringLiteral("片"));
        // The blanks at both ends must be gone from the record and from the copies, while the one
        // inside the text stays.
        edit(w.get(), "txt內容")->setText(" PS版 對開 新 ");
        // The entries are "", 片 and 張, so index 2 chooses 張.
        w->cbo單位->setCurrentIndex(2);
        edit(w.get(), "txt單價")->setText("400");
        edit(w.get(), "txt備註")->setText("調價");
        boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("資料更新"));
        // The three copies of P001 take the new description and unit but keep their own prices
        // 300, 320 and 333.5 and their remarks. The new price 400 stays in the list price, and
        // C001's copy of P002 is untouched.
        QCOMPARE(dump(f.data.open()), (QStringList{
                                          "牌價 P001|PS版 對開 新|張|400|調價",
                                          "牌價 P002|打樣 全開|張|1200|",
                                          "客戶 C001|1|P001|PS版 對開 新|張|300|老客戶",
                                          "客戶 C001|2|P002|打樣 全開|張|1000|",
                                          "客戶 C002|1|P001|PS版 對開 新|張|320|月結",
                                          "客戶 C003|5|P001|PS版 對開 新|張|333.5|",
                                      }));
        QCOMPARE(w->CurrentKey(), QStringLiteral("P001"));
    }

    // A price change keeps code, description and unit: the copies are not written.
    void priceEditWritesOnlyTheRecord()
    {
        Fixture f;
        testing::MsgResponder boxes;
        auto w = openOnP001(f);
        // The log starts after the fixture's inserts, so they are not counted as writes of the
        // edit.
        testing::WriteLog log(f.data.open(), {"牌價資料", "客戶牌價"});
        edit(w.get(), "txt單價")->setText("400");
        boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
        press(w.get(), Qt::Key_F8);
        // The save still calls carryKey, but with the code unchanged only copies that differ in 內容
        // or 單位 are written, and here none does. That is why 客戶牌價 is absent.
        QCOMPARE(log.written(), QStringList({"牌價資料 2"}));
    }

    void renameCarriesTheNewCode()
    {
        Fixture f;
        testing::MsgResponder boxes;
        auto w = openOnP001(f);
        // Clicking the locked code box raises this question, so the answer has to be waiting
        // before the click; Yes opens the box for a new code.
        boxes.expect("確定修改代號?", Answer::Yes);
        QTest::mouseClick(edit(w.get(), "txt代號"), Qt::LeftButton);
        QCOMPARE(boxes.last().title, QStringLiteral("詢問"));
        QVERIFY(w->KeyRenamed());
        // With the old code selected, the typed one replaces it instead of being added to it.
        edit(w.get(), "txt代號")->selectAll();
        type(w.get(), "p009");
        boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
        press(w.get(), Qt::Key_F8);
        // The dump sorts by code, so the renamed price now stands after P002. The copies keep
        // customer, sequence number, price and remark; only their code turns from P001 to P009.
        QCOMPARE(dump(f.data.open()), (QStringList{
                                          "牌價 P002|打樣 全開|張|1200|",
                                          "牌價 P009|PS版 對開|片|350|",
                                          "客戶 C001|1|P009|PS版 對開|片|300|老客戶",
                                          "客戶 C001|2|P002|打樣 全開|張|1000|",
                                          "客戶 C002|1|P009|PS版 對開|片|320|月結",
                                          "客戶 C003|5|P009|PS版 對開|片|333.5|",
                                      }));
        // after a rename the first list price in code order is shown
        QCOMPARE(w->CurrentKey(), QStringLiteral("P002"));
    }

    void renameOntoAnExistingCodeChangesNothing()
    {
        Fixture f;
        testing::MsgResponder boxes;
        auto w = openOnP001(f);
        // Taken before the attempt, as the state a failed save has to leave behind.
        const QStringList before = dump(f.data.open());
        boxes.expect("確定修改代號?", Answer::Yes);
        QTest::mouseClick(edit(w.get(), "txt代號"), Qt::LeftButton);
        edit(w.get(), "txt代號")->setText("P002");
        // A changed description as well as a taken code: a copy left rewritten would show in the
        // dump by either.
        edit(w.get(), "txt內容")->setText("改名");
        boxes.expect("確定更新此筆資料?", Answer::Yes).expect("代號重複!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
        QCOMPARE(boxes.last().icon, QStringLiteral("critical"));
        // the copies rewritten inside the transaction are back as they were
        QCOMPARE(dump(f.data.open()), before);
        // The typed code and the edit mode survive the failure, so the user can correct the code
        // and save again.
        QCOMPARE(edit(w.get(), "txt代號")->text(), QStringLiteral("P002"));
        QCOMPARE(w->FormMode(), QStringLiteral("修改"));
    }

    void deleteTakesTheCopies()
    {
        Fixture f;
        testing::MsgResponder boxes;
        auto w = openOnP001(f);
        boxes.expect("確定要刪除此筆資料?", Answer::Yes).expect("資料刪除完畢!");
        press(w.get(), Qt::Key_F3);
        // The question is the first box of the log; last() would give the message that follows the
        // delete.
        QCOMPARE(boxes.texts().value(0), QStringLiteral("確定要刪除此筆資料?"));
        QCOMPARE(boxes.boxes().value(0).title, QStringLiteral("刪除詢問"));
        // The three copies of P001 go with it, from C001, C002 and C003. C001 still holds its copy
        // of P002, so the delete goes by code and not by customer.
        QCOMPARE(dump(f.data.open()), (QStringList{
                                          "牌價 P002|打樣 全開|張|1200|",
                                          "客戶 C001|2|P002|打樣 全開|張|1000|",
                                      }));
        QCOMPARE(w->CurrentKey(), QStringLiteral("P002"));
    }

    void queryAndPrint()
    {
        Fixture f;
        fixture(f.data.open());
        f.data.open().exec(R"(insert into "Companycard" ("公司名稱") values ('東方製版股份有限公司'))");
        testing::MsgResponder boxes;
        auto w = openWindow();
        press(w.get(), Qt::Key_F2);
        // This panel shows the number of records found: 2 without a condition, 1 once the query
        // for P001 has run.
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("2"));
        QTest::mouseClick(find<QPushButton>(w.get(), "scmd查詢條件"), Qt::LeftButton);
        type(w.get(), "p001"); // the query box turns letters upper case
        QCOMPARE(w->queryBox()->text(), QStringLiteral("P001"));
        QTest::mouseClick(find<QPushButton>(w.get(), "scmd確定"), Qt::LeftButton);
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("1"));

        press(w.get(), Qt::Key_F4);
        // The upper bound starts as ten z, the full length of a code, which sorts after codes in
        // upper case letters and digits.
        QCOMPARE(w->rangeBox(1)->text(), QString(10, u'z'));
        QTest::mouseClick(find<QRadioButton>(w.get(), "sopt條件設定(2)"), Qt::LeftButton);
        // Neither P001 nor P002 lies between Q and R, so a message comes instead of a preview.
        w->rangeBox(0)->setText("Q");
        w->rangeBox(1)->setText("R");
        boxes.expect("查無任何資料!");
        QTest::mouseClick(find<QPushButton>(w.get(), "ssc預覽列印"), Qt::LeftButton);

        w->rangeBox(0)->setText("P001");
        w->rangeBox(1)->setText("P002");
        testing::ModalDriver dialogs;
        report::Document shown;
        // The preview is modal and runs inside the click below, so its handler has to be queued
        // first. It copies the document out while the window still exists.
        dialogs.next("PreviewWindow", [&](QDialog& d) { shown = static_cast<report::PreviewWindow&>(d).document(); });
        QTest::mouseClick(find<QPushButton>(w.get(), "ssc預覽列印"), Qt::LeftButton);
        QCOMPARE(shown.pageCount(), 1);
        // Lines are counted from 0, so index 1 is the second line, P002 with its price of 1200.
        QCOMPARE(shown.pages[0].text("txt代號", 1), QStringLiteral("P002"));
        QCOMPARE(shown.pages[0].text("txt單價", 1), QStringLiteral("1200"));
        QCOMPARE(shown.pages[0].text("txt筆數"), QStringLiteral("2"));
    }

    void escClosesAtOnce()
    {
        Fixture f;
        fixture(f.data.open());
        testing::MsgResponder boxes;
        auto w = openWindow();
        // Typed but not saved, so a window that asked before closing would have a reason to do so
        // here.
        edit(w.get(), "txt內容")->setText("未存");
        press(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        // No box came up, neither a question nor a message, and the table below still holds the
        // old description.
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(f.data.open().scalar(R"(select "內容" from "牌價資料" where "代號" = 'P002')").toString(),
                 QStringLiteral("打樣 全開"));
    }
};

QTEST_MAIN(TestFrmListprices)
#include "tst_frmlistprices.moc"
