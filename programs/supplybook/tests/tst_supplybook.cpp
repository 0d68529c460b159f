// Supplybook on the offscreen platform, on either engine: the proposed code, the price's
// three decimals, the edit save that carries code and name into the documents and the
// supplies purchase lines and writes the stock only when its box changed, the delete
// refused while the item is in use, the query and the stock roster's two filters.
#include "programs/supplybook/frmsupplybook.h"
#include "shared/stockdocs/tests/platefixture.h"

#include "platform/grid/listgrid.h"
#include "platform/report/document.h"
#include "platform/report/fit.h"
#include "shared/recordform/program.h"
#include "shared/testing/documents.h"
#include "shared/testing/recordwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <QtTest>

using platetest::PlateFixture;
using recordtest::edit;
using supplybook::frmSupplybook;
using testing::MsgResponder;

namespace {

// Inserts an item directly, past the form and its checks, so a test can start from any stock, a
// negative one included.
void supply(const PlateFixture& f, const QString& code, const QString& name, double stock, double safety = 0)
{
    f.data.open().exec(R"(insert into "物料資料" ("物料代號","物料名稱","庫存","安全存量") values (?, ?, ?, ?))",
                       {code, name, stock, safety});
}

// Reads the stock from the table, independent of what the box shows.
double supplyStock(const PlateFixture& f, const QString& code)
{
    return f.scalar(R"(select "庫存" from "物料資料" where "物料代號" = ?)", {code}).toDouble();
}

// A receipt, an issue and a supplies purchase line (with its print row) holding S01, and
// a plate purchase line with the same code.
void holders(const PlateFixture& f)
{
    db::Connection c = f.data.open();
    c.exec(R"(insert into "物料入庫資料" ("入庫單號","物料代號","物料名稱","入庫數量","原入庫數量") values ('100030001','S01','舊',1,1))");
    c.exec(R"(insert into "物料出庫資料" ("出庫單號","物料代號","物料名稱","出庫數量","原出庫數量") values ('100030001','S01','舊',1,1))");
    // The kind stands here in the head and not on the lines: 100030001 buys supplies, 100030002
    // plates. Nothing else tells the carry which line to leave alone.
    c.exec(R"(insert into "採購資料" ("採購單號","種類") values ('100030001','物料'), ('100030002','版材'))");
    // The print rows get the same two lines as the purchase. The names 舊 and CTP show afterwards
    // which line was rewritten.
    for (const char* t : {"採購明細", "採購明細報表"})
        c.exec(QStringLiteral(R"(insert into %1 ("採購單號","序","物料代號","物料名稱") values
                  ('100030001', 1, 'S01', '舊'), ('100030002', 1, 'S01', 'CTP'))")
                   .arg(db::q(QString::fromUtf8(t))));
}

} // namespace

// Every test builds its own fixture, so no data passes from one to the next. Where a window is
// opened, the fixture is declared before it and therefore outlives it.
class TestSupplybook : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test function.
    void initTestCase() { orvane::ConnectWindowLayer(); }
    void codeProposal_data();
    void codeProposal();
    void price_data();
    void price();
    void addStartsBlank_data();
    void addStartsBlank();
    void carry();
    void renameTaken();
    void stockKeptUnlessChanged();
    void deleteRefused_data();
    void deleteRefused();
    void query();
    void roster_data();
    void roster();
    void rosterPages();
    void longCodesPrintWhole();
};

void TestSupplybook::codeProposal_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("proposed");
    // The number goes up by one and keeps its width: 0009 becomes 0010 behind the same letter.
    QTest::newRow("A0009") << QStringList{"A0009"} << "A0010";
    QTest::newRow("B099") << QStringList{"B099"} << "B100";
    // Two nines leave no room, so the code grows to three digits.
    QTest::newRow("99") << QStringList{"99"} << "100";
    // The letter after the digits is dropped and the code keeps its four characters: M, then 12 +
    // 1 written as 013.
    QTest::newRow("M12X") << QStringList{"M12X"} << "M013";
    // The highest code is found by number. By text "9" would come last, and the proposal "10"
    // would already be taken.
    QTest::newRow("9 and 10") << QStringList{"9", "10"} << "11";
    // With no code to count from, the box stays blank.
    QTest::newRow("empty table") << QStringList{} << "";
}

void TestSupplybook::codeProposal()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, proposed);
    PlateFixture f;
    for (const QString& c : stored)
        supply(f, c, QStringLiteral("已有"), 0);
    MsgResponder boxes;
    // Boxes that are not the subject are answered with Ok, so the row with an empty table can
    // share this body.
    boxes.answerOthersWith(ui::Answer::Ok);
    auto w = recordtest::openWindow<frmSupplybook>();
    w->EnterAddMode();
    // The proposal is read straight after entering add mode; nothing is saved.
    QCOMPARE(edit(w.get(), "txt物料代號")->text(), proposed);
}

void TestSupplybook::price_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("stored");
    // The fourth decimal is a 6, so the third goes up from 5 to 6.
    QTest::newRow("rounded") << "12.3456" << "12.346" << 12.346;
    QTest::newRow("whole") << "12" << "12.000" << 12.0;
    // An empty box is filled with a zero price and not left blank.
    QTest::newRow("empty") << "" << "0.000" << 0.0;
}

void TestSupplybook::price()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, stored);
    PlateFixture f;
    MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    auto w = recordtest::openWindow<frmSupplybook>();
    w->EnterAddMode();
    edit(w.get(), "txt物料代號")->setText(QStringLiteral("S01"));
    edit(w.get(), "txt物料名稱")->setText(QStringLiteral("油墨"));
    QLineEdit* price = edit(w.get(), "txt進價");
    // The box needs the focus first, since editingFinished comes when the focus leaves it.
    price->setFocus();
    price->setText(typed);
    edit(w.get(), "txt庫存")->setFocus(); // leaving the price box rounds it
    QCOMPARE(price->text(), shown);
    // Puts the unrounded text back while the focus is elsewhere. No editingFinished follows, so
    // the rounding seen in the table must come from prepareSave.
    price->setText(typed);
    w->SaveRecord(); // the save rounds it too
    // The saved item is the one row of the table, so no condition is needed.
    QCOMPARE(f.scalar(R"(select "進價" from "物料資料")").toDouble(), stored);
    // The stock box was not filled in, and the stored stock reads as zero.
    QCOMPARE(f.scalar(R"(select "庫存" from "物料資料")").toDouble(), 0.0);
}

void TestSupplybook::addStartsBlank_data()
{
    QTest::addColumn<bool>("phrases"); // the shown values are phrases of the lists
    QTest::newRow("typed values") << false;
    QTest::newRow("picked phrases") << true;
}

// An add shows nothing of the item shown before: its 單位 and 規格 included,
// whether they were picked from the lists or typed.
void TestSupplybook::addStartsBlank()
{
    QFETCH(bool, phrases);
    PlateFixture f;
    // Stock and safety stock are not zero, so a value left over from this item would show in the
    // boxes checked below.
    supply(f, QStringLiteral("S01"), QStringLiteral("舊"), 5, 2);
    {
        db::Connection c = f.data.open();
        c.exec(R"(update "物料資料" set "進價" = 12.5, "單位" = '包', "規格" = 'A4', "說明1" = '說明')");
        // The phrases have the same text as the stored unit and size, which makes the shown values
        // entries of the lists.
        if (phrases)
            c.exec(R"(insert into "片語資料" ("類別","代號","內容") values ('J-單位','J01','包'), ('I-成品規格','I01','A4'))");
    }
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmSupplybook>();
    // The window opens on the stored item. Checking its values first proves that the blanks after
    // entering add mode are a change.
    QCOMPARE(w->cbo單位->currentText(), QStringLiteral("包"));
    QCOMPARE(w->cbo成品規格->currentText(), QStringLiteral("A4"));
    w->EnterAddMode();
    QCOMPARE(w->cbo單位->currentText(), QString());
    QCOMPARE(w->cbo成品規格->currentText(), QString());
    // The list is filled although its text is blank. This is the case where adding the first
    // phrase would select it if fillLists did not put the blank text back.
    QCOMPARE(w->cbo單位->count(), phrases ? 1 : 0);
    for (const char* box : {"txt物料名稱", "txt進價", "txt庫存", "txt安全存量", "txt說明1"})
        QCOMPARE(edit(w.get(), box)->text(), QString());
    // The code is the one box with content: the proposal after S01.
    QCOMPARE(edit(w.get(), "txt物料代號")->text(), QStringLiteral("S02"));
}

// Edits the same item twice, first the name and then the code, and checks that the receipt, the
// issue, the supplies purchase line and its print row follow while the plate lines do not.
void TestSupplybook::carry()
{
    PlateFixture f;
    supply(f, QStringLiteral("S01"), QStringLiteral("舊"), 5);
    holders(f);
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmSupplybook>();
    // SaveRecord works on the shown item, so the test first makes sure which one that is.
    QCOMPARE(w->CurrentKey(), QStringLiteral("S01"));
    // A name change, then a rename: every copy follows, the plate purchase line stays.
    edit(w.get(), "txt物料名稱")->setText(QStringLiteral("油墨"));
    // The answers are registered before the save because the save raises both boxes before it
    // returns.
    boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
    // The code is unchanged here, so this save shows that a new name alone is carried.
    w->SaveRecord();
    // By now the copies hold S01 with the new name; the carry finds them by the old code alone.
    edit(w.get(), "txt物料代號")->setText(QStringLiteral("S02"));
    boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
    w->SaveRecord();
    // Checks that no box went wrong and that no expected one stayed away.
    QVERIFY(!boxes.failed() && boxes.pending() == 0);
    for (const char* t : {"物料入庫資料", "物料出庫資料"})
        QCOMPARE(f.column(QStringLiteral(R"(select "物料代號" || '/' || "物料名稱" from %1)").arg(db::q(QString::fromUtf8(t)))),
                 QStringList{"S02/油墨"});
    // In order of purchase number the supplies line comes first and has both new values; the plate
    // line second still reads S01 and CTP.
    for (const char* t : {"採購明細", "採購明細報表"})
        QCOMPARE(f.column(QStringLiteral(R"(select "物料代號" || '/' || "物料名稱" from %1 order by "採購單號")")
                              .arg(db::q(QString::fromUtf8(t)))),
                 QStringList({"S02/油墨", "S01/CTP"}));
    QCOMPARE(f.column(R"(select "物料代號" from "物料資料")"), QStringList{"S02"});
    // The stock box was not touched in either save, so the 5 moves along with the row to its new
    // code.
    QCOMPARE(supplyStock(f, QStringLiteral("S02")), 5.0);
}

// A rename to a code that another item has must leave everything as it was. writeRecord carries
// the code before it writes the row, so the documents have already been changed when the duplicate
// is found.
void TestSupplybook::renameTaken()
{
    PlateFixture f;
    supply(f, QStringLiteral("S01"), QStringLiteral("舊"), 5);
    supply(f, QStringLiteral("S02"), QStringLiteral("別"), 1);
    holders(f);
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmSupplybook>();
    // Two items exist, so the one to rename is chosen by its key.
    w->ShowRecordByKey(QStringLiteral("S01"));
    edit(w.get(), "txt物料代號")->setText(QStringLiteral("S02"));
    boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("物料編號重複!"));
    w->SaveRecord();
    QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
    // Without the rollback this would read S02/舊, a receipt moved to the wrong item.
    QCOMPARE(f.column(R"(select "物料代號" || '/' || "物料名稱" from "物料入庫資料")"), QStringList{"S01/舊"});
    QCOMPARE(f.column(R"(select "物料代號" from "物料資料" order by 1)"), QStringList({"S01", "S02"}));
}

// Tests the stock rule of writeRecord from both sides, with the box unchanged and then changed,
// and ends with the edit of an item that is gone.
void TestSupplybook::stockKeptUnlessChanged()
{
    PlateFixture f;
    supply(f, QStringLiteral("S01"), QStringLiteral("舊"), 5);
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmSupplybook>();
    // This text is what showRow remembers. The table moves on to 8 below while the box and the
    // remembered text both stay at 5.
    QCOMPARE(edit(w.get(), "txt庫存")->text(), QStringLiteral("5"));
    // A receipt of 3 posted on another workstation meanwhile; the name saved: 8 stays.
    f.data.open().exec(R"(update "物料資料" set "庫存" = "庫存" + 3)");
    // Just the name changes. Writing the box regardless would store 5 and lose the receipt of 3.
    edit(w.get(), "txt物料名稱")->setText(QStringLiteral("新"));
    boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
    w->SaveRecord();
    QCOMPARE(supplyStock(f, QStringLiteral("S01")), 8.0);
    // The box changed: the stock is written whole.
    w->ShowRecordByKey(QStringLiteral("S01"));
    // Showing the item again has renewed the remembered stock from the table, so 2 counts as a
    // change.
    edit(w.get(), "txt庫存")->setText(QStringLiteral("2"));
    boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
    w->SaveRecord();
    QCOMPARE(supplyStock(f, QStringLiteral("S01")), 2.0);
    // Deleted on another workstation meanwhile: the edit fails.
    f.data.open().exec(R"(delete from "物料資料")");
    // The question still comes first; that the row is gone shows up during the save.
    boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("此筆資料已不存在, 無法更新!"));
    w->SaveRecord();
    // The failed edit has not put the item back.
    QCOMPARE(f.scalar(R"(select count(*) from "物料資料")").toInt(), 0);
    QVERIFY(!boxes.failed() && boxes.pending() == 0);
}

void TestSupplybook::deleteRefused_data()
{
    // Names the table whose reference to the item is kept; blank keeps none, which leaves the
    // plate purchase line.
    QTest::addColumn<QString>("keep");
    QTest::addColumn<bool>("refused");
    QTest::newRow("receipt") << "物料入庫資料" << true;
    QTest::newRow("issue") << "物料出庫資料" << true;
    QTest::newRow("supplies line") << "採購明細" << true;
    // The line holds the same code, but its purchase is of the kind 版材, which SupplyInUse does not
    // count.
    QTest::newRow("plate line only") << "" << false;
}

void TestSupplybook::deleteRefused()
{
    QFETCH(QString, keep);
    QFETCH(bool, refused);
    PlateFixture f;
    supply(f, QStringLiteral("S01"), QStringLiteral("舊"), 5);
    // Starts with the item named everywhere; the deletes below then leave one kind of reference,
    // so each row of data tests one statement of SupplyInUse.
    holders(f);
    db::Connection c = f.data.open();
    for (const char* t : {"物料入庫資料", "物料出庫資料"})
        if (keep != QString::fromUtf8(t))
            c.exec(QStringLiteral("delete from %1").arg(db::q(QString::fromUtf8(t))));
    // Deletes by purchase number, so the plate line of 100030002 stays in every case.
    if (keep != u"採購明細")
        c.exec(R"(delete from "採購明細" where "採購單號" = '100030001')");
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmSupplybook>();
    // The question comes before the check for use, so it is expected in both cases. A delete that
    // goes through is followed by two more boxes, the second because the table is then empty.
    boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes);
    if (refused)
        boxes.expect(QStringLiteral("此筆物料資料有出、入庫資料, 故無法刪除資料!"));
    else
        boxes.expect(QStringLiteral("資料刪除完畢!")).expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    w->DeleteRecord(w->CurrentKey());
    if (refused) {
        QCOMPARE(boxes.last().title, QStringLiteral("警告"));
        QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
    }
    // The table has the last word: a refused delete leaves the row in place.
    QCOMPARE(f.scalar(R"(select count(*) from "物料資料")").toInt(), refused ? 1 : 0);
}

void TestSupplybook::query()
{
    PlateFixture f;
    // One name holds a percent sign. Used as a wildcard, a typed "%" would find all three items;
    // taken as itself it finds this one.
    supply(f, QStringLiteral("A01"), QStringLiteral("油墨 100%"), 5);
    supply(f, QStringLiteral("A02"), QStringLiteral("油墨"), 1);
    supply(f, QStringLiteral("B01"), QStringLiteral("紙"), 0);
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmSupplybook>();
    w->EnterQueryMode();
    // With nothing typed, the query lists every item.
    QCOMPARE(w->resultList()->rowCount(), 3);
    QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("3"));
    // Columns count from 0, so this is the price under its alias, after code and name.
    QCOMPARE(w->resultList()->columnName(2), QStringLiteral("成本"));
    QCOMPARE(testing::gridsScrollingSideways(w.get()), QStringList());
    w->ChooseQueryField(0);
    // Codes match from their beginning: A01 and A02 are found, B01 is not.
    w->queryBox(0)->setText(QStringLiteral("A"));
    w->ConfirmQueryCondition();
    QCOMPARE(w->resultList()->rowCount(), 2);
    // A typed "%" matches itself.
    w->ChooseQueryField(1);
    w->queryBox(0)->setText(QStringLiteral("%"));
    w->ConfirmQueryCondition();
    QCOMPARE(w->resultList()->rowCount(), 1);
    // Rows count from 1 and columns from 0: this is the code of the first line found.
    QCOMPARE(w->resultList()->text(1, 0), QStringLiteral("A01"));
}

void TestSupplybook::roster_data()
{
    QTest::addColumn<bool>("belowSafety");
    QTest::addColumn<bool>("inStockOnly");
    QTest::addColumn<QStringList>("codes");
    // Stock −2, 0, 3, 6 (safety 5), and 4 (safety 0).
    QTest::newRow("all") << false << false << QStringList{"A1", "A2", "A3", "A4", "A5"};
    // The stocks −2, 0 and 3 lie under their safety stock of 5. A4 has 6 against 5 and A5 has 4
    // against 0, so both drop out.
    QTest::newRow("below safety") << true << false << QStringList{"A1", "A2", "A3"};
    // In stock means above zero: both the negative stock and the zero are left out.
    QTest::newRow("in stock") << false << true << QStringList{"A3", "A4", "A5"};
    // The filters are joined by "and": 3 is the one stock above 0 and below its safety stock.
    QTest::newRow("both") << true << true << QStringList{"A3"};
}

void TestSupplybook::roster()
{
    QFETCH(bool, belowSafety);
    QFETCH(bool, inStockOnly);
    QFETCH(QStringList, codes);
    PlateFixture f;
    // The codes rise while the stocks vary, so the expected lists also check the code order.
    supply(f, QStringLiteral("A1"), QStringLiteral("甲"), -2, 5);
    supply(f, QStringLiteral("A2"), QStringLiteral("乙"), 0, 5);
    supply(f, QStringLiteral("A3"), QStringLiteral("丙"), 3, 5);
    supply(f, QStringLiteral("A4"), QStringLiteral("丁"), 6, 5);
    supply(f, QStringLiteral("A5"), QStringLiteral("戊"), 4, 0);
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmSupplybook>();
    w->EnterPrintMode();
    // The panel opens with the option for all items chosen.
    QCOMPARE(w->chosenPrintOption(), 1);
    QCOMPARE(w->rangeBox(1)->text(), QString(15, u'z')); // the open upper bound as "z" to the key's length
    w->schk安全存量->setChecked(belowSafety);
    w->schk不印->setChecked(inStockOnly);
    // With the company record gone, the print ends in the expected box. The roster is then built
    // by hand below, from the same request and filter that makeRoster takes, and with a company
    // set directly.
    f.data.open().exec(R"(delete from "Companycard")");
    boxes.expect(QStringLiteral("查無公司基本資料!"));
    w->StartPrint(QStringLiteral("預覽列印"));
    const orvane::StockFilter filter = orvane::StockFilterOf({w->schk安全存量, w->schk不印});
    QCOMPARE(filter.belowSafetyOnly, belowSafety);
    // The filter holds the opposite of the check box: ticking schk不印 turns allLevels off.
    QCOMPARE(filter.allLevels, !inStockOnly);
    QVERIFY(w->printRequest().isAll());
    supplybook::rpt物料名冊資料表 list(w->printRequest(), filter);
    list.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
    const report::Document doc = list.run();
    QStringList printed;
    for (const report::Item* it : doc.pages.front().itemsNamed(QStringLiteral("txt物料代號")))
        printed << it->text;
    // Compares order as well as content, since the codes are collected as they stand on the first
    // page.
    QCOMPARE(printed, codes);
    QVERIFY(doc.pages.front().contains(QStringLiteral("物料代號起迄：")));
    QCOMPARE(doc.pages.front().text(QStringLiteral("txt代號1")), QString()); // every item: blank to ten "z"
    QCOMPARE(doc.pages.front().text(QStringLiteral("txt代號2")), QStringLiteral("zzzzzzzzzz"));
}

void TestSupplybook::rosterPages()
{
    // Codes compare as text; one item shows its code twice; Letter with its margins, the
    // heading and the lines at their heights; a range from above its end finds nothing.
    PlateFixture f;
    // As text "10" sorts between "1" and "2", so the range from 1 to 2 has three items and leaves
    // out "3".
    for (const char* c : {"1", "10", "2", "3"})
        supply(f, QString::fromUtf8(c), QStringLiteral("甲"), 1);
    supplybook::rpt物料名冊資料表 range(orvane::PrintRequest::codes(QStringLiteral("1"), QStringLiteral("2")));
    range.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
    const report::Document doc = range.run();
    QCOMPARE(doc.page.paperSize, report::paper::Letter);
    QCOMPARE(QList<int>({doc.page.leftMargin, doc.page.topMargin, doc.page.rightMargin, doc.page.bottomMargin}),
             QList<int>({300, 500, 200, 1000}));
    const report::Page& p = doc.pages.front();
    QStringList printed;
    for (const report::Item* it : p.itemsNamed(QStringLiteral("txt物料代號")))
        printed << it->text;
    QCOMPARE(printed, QStringList({"1", "10", "2"}));
    const auto rows = p.itemsNamed(QStringLiteral("txt物料代號"));
    // Positions are compared as differences, so these checks do not depend on where the page's
    // content begins.
    QCOMPARE(rows[1]->rect.top() - rows[0]->rect.top(), 465);
    QCOMPARE(rows[0]->rect.top() - p.item(QStringLiteral("txt公司名稱"))->rect.top(), 2280 + 75);
    QCOMPARE(p.text(QStringLiteral("txt頁次")), QStringLiteral("1"));

    // A request for a single code prints it as both the lower and the upper bound.
    supplybook::rpt物料名冊資料表 one(orvane::PrintRequest::single(QStringLiteral("10")));
    const report::Page single = one.run().pages.front();
    QCOMPARE(single.text(QStringLiteral("txt代號1")), QStringLiteral("10"));
    QCOMPARE(single.text(QStringLiteral("txt代號2")), QStringLiteral("10"));

    MsgResponder boxes;
    auto w = recordtest::openWindow<frmSupplybook>();
    w->EnterPrintMode();
    // Option 2 opens the two boxes for a range of codes.
    w->ChoosePrintRange(2);
    // As numbers 3 to 10 would be a valid range, but as text "3" comes after "10", so no code can
    // lie between them.
    w->rangeBox(0)->setText(QStringLiteral("3"));
    w->rangeBox(1)->setText(QStringLiteral("10"));
    boxes.expect(QStringLiteral("查無任何資料!"));
    w->StartPrint(QStringLiteral("預覽列印"));
    QVERIFY(!boxes.failed() && boxes.pending() == 0);
}

void TestSupplybook::longCodesPrintWhole()
{
    // Codes of their fifteen characters have nowhere to wrap: in their column and in the
    // range line, the lower bound clear of the "～".
    PlateFixture f;
    // "SUP-" and eleven digits padded with zeros make the full fifteen characters. The long names
    // and large stocks load the neighbouring columns at the same time.
    for (int i = 1; i <= 30; ++i)
        supply(f, QStringLiteral("SUP-%1").arg(i, 11, 10, QLatin1Char('0')), QString(20, QChar(0x570B)), 99999.99);
    supplybook::rpt物料名冊資料表 list(orvane::PrintRequest::codes(QStringLiteral("SUP-00000000001"), QStringLiteral("SUP-00000000030")));
    list.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
    const report::Document doc = list.run();
    testing::keepPdf(doc, QStringLiteral("rpt物料名冊資料表_代號"));
    // Thirty items must run past one page, so the fit is also checked across a page break.
    QVERIFY(doc.pageCount() >= 2);
    QCOMPARE(doc.pages[0].text(QStringLiteral("txt代號1")), QStringLiteral("SUP-00000000001"));
    // Keeps the faults that name the code column, one of the two bounds or a band; a fault in
    // another control does not fail this test.
    const QStringList faults = report::fitFaults(doc).filter(QRegularExpression(QStringLiteral("txt(物料代號|代號1|代號2)|band")));
    // On failure the message lists each remaining fault on its own line.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(TestSupplybook)
#include "tst_supplybook.moc"
