// Platereceipt on the offscreen platform, on either engine: the receipt window's entries
// and modes, its postings from the stored row, its numbers, its query panel with the date
// range, and the receipt list on the page model.
#include "programs/platereceipt/frmplatereceipt.h"
#include "shared/stockdocs/tests/platefixture.h"

#include "platform/grid/listgrid.h"
#include "platform/report/document.h"
#include "platform/report/fit.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/program.h"
#include "shared/testing/documents.h"
#include "shared/testing/modal.h"
#include "shared/testing/recordwindow.h"

#include <QApplication>
#include <QToolButton>
#include <QtTest>

using platereceipt::frmPlatereceipt;
using platetest::PlateFixture;
using recordtest::edit;
using testing::MsgResponder;

namespace {

// The text is set whole rather than typed, so the box's key filter never sees it. The Return that
// follows is what starts the code lookup.
void enter(QWidget* w, const char* box, const QString& text)
{
    QLineEdit* e = edit(w, box);
    e->setFocus();
    e->setText(text);
    testing::press(e, Qt::Key_Return);
}

// A new receipt saved through the window.
void addReceipt(frmPlatereceipt* w, const QString& code, const QString& quantity)
{
    // A caller that has entered the add mode already, as usedUpMonth does, goes straight on to the
    // boxes.
    if (w->FormMode() != orvane::kModeAdd)
        w->EnterAddMode();
    edit(w, "txt代號")->setText(code);
    edit(w, "txt入庫數量")->setText(quantity);
    w->SaveRecord();
}

// Grid rows count from 1 but columns from 0. The default column 0 is the receipt number, the first
// of the specification's list columns.
QStringList listed(const orvane::RecordForm* w, int column = 0)
{
    QStringList out;
    for (int r = 1; r <= w->resultList()->rowCount(); ++r)
        out << w->resultList()->text(r, column);
    return out;
}

} // namespace

// Each test that opens a window first fills a PlateFixture of its own and sets up a MsgResponder,
// because opening already reads the receipts and can put up a message box. The _data slots supply
// rows to the test of the same name, which Qt runs once for each row.
class TestPlatereceipt : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the window layer is connected before a
    // window opens.
    void initTestCase() { orvane::ConnectWindowLayer(); }
    void addAndEnter();
    void storedReceipt();
    void oddInput_data();
    void oddInput();
    void savesPostFromTheStoredRow();
    void renameAndDates();
    void usedUpMonth();
    void queryDefaults_data();
    void queryDefaults();
    void query();
    void receiptList();
};

// Follows one receipt from an empty table to its saved row. The material starts with a stock of 4,
// so the receipt of 10 must leave 14.
void TestPlatereceipt::addAndEnter()
{
    PlateFixture f;
    f.material(QStringLiteral("P01"), QStringLiteral("CTP 0.3mm"), 4, 0, QStringLiteral("富士"));
    MsgResponder boxes;
    testing::ModalDriver dialogs;
    // The answer is queued before the window is made, since an empty table is reported while it
    // opens.
    boxes.expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    auto w = recordtest::openWindow<frmPlatereceipt>();
    QCOMPARE(w->windowTitle(), QStringLiteral("Platereceipt"));
    testing::press(w.get(), Qt::Key_F1);
    // The number is not known while adding, so its box is empty and locked. The save draws it:
    // 100030001 is year 100, month 03 and the running number 0001.
    QCOMPARE(edit(w.get(), "txt入庫單號")->text(), QString());
    QVERIFY(edit(w.get(), "txt入庫單號")->isReadOnly());
    QCOMPARE(edit(w.get(), "txt入庫日期")->text(), QStringLiteral("1000315"));
    QCOMPARE(edit(w.get(), "txt原入庫數量")->text(), QStringLiteral("0"));
    // With the number locked, entry starts at the date.
    QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt入庫日期"));
    QVERIFY(w->scmd版材規格->isEnabled());
    QVERIFY(w->statusPanel(1)->text().isEmpty());

    // Enter in an empty code box finds nothing and opens nothing.
    enter(w.get(), "txt代號", QString());
    QCOMPARE(dialogs.pending(), 0);
    // A known code fills size and remark.
    enter(w.get(), "txt代號", QStringLiteral("P01"));
    QCOMPARE(edit(w.get(), "txt版材規格")->text(), QStringLiteral("CTP 0.3mm"));
    QCOMPARE(edit(w.get(), "txt備註")->text(), QStringLiteral("富士"));
    QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt版材規格"));
    // Finding is by the exact code: a size typed as a code is not a code.
    QString key;
    // The action is queued before Enter is pressed, because the lookup is modal and enter()
    // returns only once it has closed. The key is copied out while the dialog still exists, and
    // Escape leaves the typed code standing.
    dialogs.next(QStringLiteral("frm版材輔助視窗"), [&](QDialog& d) {
        key = static_cast<orvane::LookupWindow&>(d).input().key;
        testing::press(&d, Qt::Key_Escape);
    });
    enter(w.get(), "txt代號", QStringLiteral("CTP 0.3mm"));
    QCOMPARE(key, QStringLiteral("CTP 0.3mm"));
    QCOMPARE(edit(w.get(), "txt代號")->text(), QStringLiteral("CTP 0.3mm"));
    QCOMPARE(edit(w.get(), "txt版材規格")->text(), QString()); // the change emptied it
    // An unknown code: the lookup on it, its choice fills the boxes.
    dialogs.next(QStringLiteral("frm版材輔助視窗"), [](QDialog& d) { testing::press(&d, Qt::Key_Return); });
    enter(w.get(), "txt代號", QStringLiteral("P9"));
    QCOMPARE(edit(w.get(), "txt代號")->text(), QStringLiteral("P01"));
    QCOMPARE(edit(w.get(), "txt備註")->text(), QStringLiteral("富士"));

    edit(w.get(), "txt入庫數量")->setText(QStringLiteral("10"));
    boxes.expect(QStringLiteral("資料儲存完畢!"));
    w->SaveRecord();
    QCOMPARE(f.stock(QStringLiteral("P01")), 14.0);
    QCOMPARE(f.column(R"(select "入庫單號" || '/' || "版材規格" from "版材入庫資料")"),
             QStringList{"100030001/CTP 0.3mm"});
    // 原入庫數量 keeps the amount that went into stock, so that a later save can post just the
    // difference from it.
    QCOMPARE(f.scalar(R"(select "原入庫數量" from "版材入庫資料")").toDouble(), 10.0);
    // A save while adding leaves the window ready for the next receipt, with the date filled in
    // again.
    QCOMPARE(w->FormMode(), orvane::kModeAdd);
    QCOMPARE(edit(w.get(), "txt入庫日期")->text(), QStringLiteral("1000315"));
    QVERIFY(boxes.pending() == 0 && !boxes.failed());
}

// The stored texts differ on purpose: 舊規格 is not the size P01 has now, and no material has the
// code GONE. What a box shows therefore tells whether it came from the receipt or from the
// material.
void TestPlatereceipt::storedReceipt()
{
    PlateFixture f;
    f.material(QStringLiteral("P01"), QStringLiteral("CTP 0.3mm"), 4, 0, QStringLiteral("富士"));
    f.movement("入庫", QStringLiteral("100030001"), QStringLiteral("1000310"), QStringLiteral("P01"), 6, QStringLiteral("舊規格"));
    f.movement("入庫", QStringLiteral("100030002"), QStringLiteral("1000310"), QStringLiteral("GONE"), 2, QStringLiteral("已刪"));
    MsgResponder boxes;
    testing::ModalDriver dialogs;
    auto w = recordtest::openWindow<frmPlatereceipt>();
    QCOMPARE(w->FormMode(), orvane::kModeEdit);
    // With receipts stored, the window opens in the edit mode on the last of them.
    QCOMPARE(w->CurrentKey(), QStringLiteral("100030002"));
    QCOMPARE(edit(w.get(), "txt原入庫數量")->text(), QStringLiteral("2"));
    // The code names the material whose stock was posted, so it stays locked on a stored receipt
    // together with the number and the size. The quantity stays open, and saving it posts the
    // change.
    for (const char* locked : {"txt入庫單號", "txt代號", "txt版材規格"})
        QVERIFY2(edit(w.get(), locked)->isReadOnly(), locked);
    QVERIFY(!edit(w.get(), "txt入庫數量")->isReadOnly());
    QVERIFY(!w->scmd版材規格->isEnabled());
    QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt入庫日期"));
    // Enter in the locked code box of a code no material has opens no lookup.
    enter(w.get(), "txt代號", QStringLiteral("GONE"));
    QCOMPARE(edit(w.get(), "txt版材規格")->text(), QStringLiteral("已刪"));
    // Of a known one it refreshes the text from the material, the code staying.
    w->MovePreviousRecord();
    QCOMPARE(edit(w.get(), "txt版材規格")->text(), QStringLiteral("舊規格"));
    enter(w.get(), "txt代號", QStringLiteral("P01"));
    QCOMPARE(edit(w.get(), "txt版材規格")->text(), QStringLiteral("CTP 0.3mm"));
    QCOMPARE(edit(w.get(), "txt備註")->text(), QStringLiteral("富士"));
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(!boxes.failed());
}

// Here stored is the row's 入庫數量, posted its 原入庫數量, and stock what P01 holds afterwards, starting
// from 4.
void TestPlatereceipt::oddInput_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("stock");
    QTest::addColumn<double>("posted");
    // Reading stops at the second point, so 1.2.3 counts as 1.2 and the stock becomes 4 + 1.2 =
    // 5.2.
    QTest::newRow("1.2.3 reads 1.2") << "P01" << "1.2.3" << 1.2 << 5.2 << 1.2;
    QTest::newRow("empty quantity is 0") << "P01" << "" << 0.0 << 4.0 << 0.0;
    // Without a matching material the receipt is still saved with its 7, but 原入庫數量 stays 0 to show
    // that no stock took it.
    QTest::newRow("empty code posts nothing") << "" << "7" << 7.0 << 4.0 << 0.0;
    QTest::newRow("unknown code posts nothing") << "X1" << "7" << 7.0 << 4.0 << 0.0;
}

void TestPlatereceipt::oddInput()
{
    QFETCH(QString, code);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(double, stock);
    QFETCH(double, posted);
    PlateFixture f;
    f.material(QStringLiteral("P01"), QStringLiteral("CTP"), 4);
    MsgResponder boxes;
    // The boxes that come up on the way, such as the one for the empty table, are simply answered;
    // the test looks at the last one only.
    boxes.answerOthersWith(ui::Answer::Ok);
    auto w = recordtest::openWindow<frmPlatereceipt>();
    w->EnterAddMode();
    // Typed keys pass the quantity's filter: digits and "." only.
    edit(w.get(), "txt代號")->setText(code);
    QLineEdit* quantity = edit(w.get(), "txt入庫數量");
    quantity->setFocus();
    // The x and the minus must be dropped as they are typed. Both points of 1.2.3 get through, so
    // it is left to the save to make a number of it.
    testing::type(quantity, typed + QStringLiteral("x-"));
    QCOMPARE(quantity->text(), typed);
    w->SaveRecord();
    QCOMPARE(boxes.last().text, QStringLiteral("資料儲存完畢!"));
    QCOMPARE(f.scalar(R"(select "入庫數量" from "版材入庫資料")").toDouble(), stored);
    QCOMPARE(f.scalar(R"(select "代號" from "版材入庫資料")").toString(), code);
    QCOMPARE(f.stock(QStringLiteral("P01")), stock);
    QCOMPARE(f.scalar(R"(select "原入庫數量" from "版材入庫資料")").toDouble(), posted);
}

void TestPlatereceipt::savesPostFromTheStoredRow()
{
    // Two windows on one receipt of 10: each save posts against what is stored.
    PlateFixture f;
    // The fixture writes the receipt without posting it, so the 110 is meant to include its 10
    // already.
    f.material(QStringLiteral("P01"), QStringLiteral("CTP"), 110);
    f.movement("入庫", QStringLiteral("100030001"), QStringLiteral("1000310"), QStringLiteral("P01"), 10);
    MsgResponder boxes;
    auto a = recordtest::openWindow<frmPlatereceipt>();
    // Both windows are open before the first save, so each has loaded the quantity 10.
    auto b = recordtest::openWindow<frmPlatereceipt>();
    edit(a.get(), "txt入庫數量")->setText(QStringLiteral("12"));
    boxes.expect(QStringLiteral("資料更新完畢!"));
    a->SaveRecord();
    QCOMPARE(edit(a.get(), "txt原入庫數量")->text(), QStringLiteral("12"));
    // b still shows the 10 that a changed: it asks, and 是 writes over a's 12.
    edit(b.get(), "txt入庫數量")->setText(QStringLiteral("15"));
    boxes.answer(ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
    b->SaveRecord();
    // The question comes just before the update message, which makes it the second box from the
    // end.
    QVERIFY(boxes.texts().at(boxes.count() - 2).startsWith(QStringLiteral("這筆資料在您修改期間已被其他工作站變更。")));
    // The first save posts 12 - 10 = 2 and the second 15 - 12 = 3, so 110 becomes 112 and then
    // 115. Posting against the 10 that b had loaded would give 117.
    QCOMPARE(f.stock(QStringLiteral("P01")), 115.0);
    // a still shows its own 12 that b changed: the delete asks too.
    boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes)
        .answer(ui::Answer::Yes)
        .expect(QStringLiteral("資料刪除完畢!"))
        .expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    // Four boxes follow in this order: the confirmation, the question about the changed row, the
    // success message, and the notice that the table is now empty.
    a->DeleteRecord(a->CurrentKey());
    // The delete takes out the stored 15, not the 12 that a shows: 115 - 15 = 100.
    QCOMPARE(f.stock(QStringLiteral("P01")), 100.0);
    boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("此筆資料已不存在, 無法刪除!"));
    // The row is already gone, so this delete is refused after its confirmation and must not take
    // the quantity out a second time.
    b->DeleteRecord(b->CurrentKey());
    QCOMPARE(boxes.last().text, QStringLiteral("此筆資料已不存在, 無法刪除!"));
    QCOMPARE(boxes.last().title, QStringLiteral("刪除錯誤"));
    QCOMPARE(f.stock(QStringLiteral("P01")), 100.0);
}

// The stock starts at 0 although two receipts of 5 exist, since the fixture does not post them.
// Whatever it holds later comes from the saves made here.
void TestPlatereceipt::renameAndDates()
{
    PlateFixture f;
    f.material(QStringLiteral("P01"), QStringLiteral("CTP"), 0);
    f.movement("入庫", QStringLiteral("100030001"), QStringLiteral("1000310"), QStringLiteral("P01"), 5);
    f.movement("入庫", QStringLiteral("100030002"), QStringLiteral("1000310"), QStringLiteral("P01"), 5);
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmPlatereceipt>();
    // A day that does not exist, then six digits that gain their leading zero.
    QLineEdit* date = edit(w.get(), "txt入庫日期");
    // This reads as year 100, month 02, day 30. The refused save puts the focus back on the date
    // box.
    date->setText(QStringLiteral("1000230"));
    boxes.expect(QStringLiteral("「入庫日期」日期輸入錯誤!"));
    w->SaveRecord();
    QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
    QCOMPARE(QApplication::focusWidget(), date);
    // As text 991231 would sort after 1000310; with its leading zero, 0991231 sorts before it.
    date->setText(QStringLiteral("991231"));

    // A rename by mouse onto a stored number, then corrected: the change is posted once.
    boxes.expect(QStringLiteral("確定修改入庫單號?"), ui::Answer::Yes);
    // The number is locked in the edit mode, and a click on it asks before it opens for a rename.
    QTest::mouseClick(edit(w.get(), "txt入庫單號"), Qt::LeftButton);
    QVERIFY(!edit(w.get(), "txt入庫單號")->isReadOnly());
    edit(w.get(), "txt入庫單號")->setText(QStringLiteral("100030001"));
    edit(w.get(), "txt入庫數量")->setText(QStringLiteral("9"));
    boxes.expect(QStringLiteral("入庫單號重複!"));
    w->SaveRecord();
    QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
    // The duplicate number makes the whole save fail, so the new quantity of 9 has not reached the
    // stock either.
    QCOMPARE(f.stock(QStringLiteral("P01")), 0.0);
    edit(w.get(), "txt入庫單號")->setText(QStringLiteral("100030009"));
    boxes.expect(QStringLiteral("資料更新完畢!"));
    w->SaveRecord();
    // The change is 9 - 5 = 4. A posting left over from the refused save would make it 8.
    QCOMPARE(f.stock(QStringLiteral("P01")), 4.0);
    QCOMPARE(f.column(R"(select "入庫單號" || '/' || "入庫日期" from "版材入庫資料" order by 1)"),
             QStringList({"100030001/1000310", "100030009/0991231"}));
    // After a rename the first receipt in number order is shown.
    QCOMPARE(w->CurrentKey(), QStringLiteral("100030001"));
    // An emptied number is refused in the edit mode.
    boxes.expect(QStringLiteral("確定修改入庫單號?"), ui::Answer::Yes);
    // This asks the same question as the mouse click on the number did.
    w->UnlockKeyForRename();
    edit(w.get(), "txt入庫單號")->clear();
    boxes.expect(QStringLiteral("「入庫單號」欄位不可為空白!"));
    w->SaveRecord();
    QVERIFY(!boxes.failed() && boxes.pending() == 0);
}

void TestPlatereceipt::usedUpMonth()
{
    PlateFixture f;
    f.material(QStringLiteral("P01"), QStringLiteral("CTP"), 0);
    // The month's four running digits already stand at 9999, so there is no next number to draw.
    f.movement("入庫", QStringLiteral("100039999"), QStringLiteral("1000310"), QString(), 0);
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmPlatereceipt>();
    w->EnterAddMode();
    boxes.expect(QStringLiteral("本月流水號已用完!"));
    addReceipt(w.get(), QStringLiteral("P01"), QStringLiteral("3"));
    QCOMPARE(boxes.last().title, QStringLiteral("取得入庫單號流水號錯誤"));
    // The refused save leaves neither a second row nor a posting, and the window stays in the add
    // mode.
    QCOMPARE(f.scalar(R"(select count(*) from "版材入庫資料")").toInt(), 1);
    QCOMPARE(f.stock(QStringLiteral("P01")), 0.0);
    QCOMPARE(w->FormMode(), orvane::kModeAdd);
}

// The range ends with the last day of the current month. Going 60 days back and taking the first
// of that month gives each start here: 15 March reaches 14 January, 5 April reaches 4 February.
// From 1 March 2011 it reaches 31 December, while in a leap year it would reach only 1 January.
void TestPlatereceipt::queryDefaults_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("15 March") << QDate(2011, 3, 15) << "1000101" << "1000331";
    QTest::newRow("1 March of a common year") << QDate(2011, 3, 1) << "0991201" << "1000331";
    QTest::newRow("5 April") << QDate(2011, 4, 5) << "1000201" << "1000430";
}

void TestPlatereceipt::queryDefaults()
{
    QFETCH(QDate, today);
    QFETCH(QString, from);
    QFETCH(QString, to);
    PlateFixture f;
    // The day is fixed before the window opens, because the query dates are worked out from it.
    orvane::FixedClock day(QDateTime(today, QTime(9, 0)));
    // One stored receipt is enough to open the window without the message about an empty table.
    f.movement("入庫", QStringLiteral("100030001"), QStringLiteral("1000310"), QString(), 1);
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmPlatereceipt>();
    w->EnterQueryMode();
    QCOMPARE(w->queryBox(2)->text(), from);
    QCOMPARE(w->queryBox(3)->text(), to);
    // Box 0 takes the text and boxes 2 and 3 the dates, so box 1 stays hidden. Visibility is asked
    // relative to the panel, which does not depend on the window being on screen.
    QVERIFY(!w->queryBox(1)->isVisibleTo(w->queryPanel()));
    QCOMPARE(w->queryLabel(2)->text(), QStringLiteral("起始入庫日期:"));
    QVERIFY(w->statusPanel(1)->text().isEmpty() && w->statusPanel(2)->text().isEmpty());
}

void TestPlatereceipt::query()
{
    PlateFixture f;
    // Eight receipts dated 1000301 to 1000308, of which the first three have CTP in their size and
    // the rest do not.
    for (int i = 1; i <= 8; ++i)
        f.movement("入庫", QStringLiteral("10003%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("100030%1").arg(i),
                   QStringLiteral("P0%1").arg(i % 2), i, i <= 3 ? QStringLiteral("富士 CTP") : QStringLiteral("柯達"));
    // This one matches CTP too, but its date lies before the default start of 1000101, so only
    // eight of the nine rows are listed at first.
    f.movement("入庫", QStringLiteral("100020001"), QStringLiteral("0991231"), QString(), 1, QStringLiteral("富士 CTP"));
    MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    auto w = recordtest::openWindow<frmPlatereceipt>();
    w->EnterQueryMode();
    QCOMPARE(listed(w.get()).size(), 8);
    QCOMPARE(listed(w.get()).first(), QStringLiteral("100030008")); // newest first
    // The six columns of the specification are followed by a seventh, H入庫單號.
    QCOMPARE(w->resultList()->columnCount(), 7);
    QCOMPARE(w->resultList()->columnName(6), QStringLiteral("H入庫單號"));
    QCOMPARE(testing::gridsScrollingSideways(w.get()), QStringList());

    // Row 6 chosen, then a query of three rows: the last of them.
    w->resultList()->setCurrentRow(6);
    // The field is chosen before the text is set, since choosing one empties the text box.
    w->ChooseQueryField(1);
    w->queryBox(0)->setText(QStringLiteral("CTP"));
    w->ConfirmQueryCondition();
    QCOMPARE(listed(w.get()), QStringList({"100030003", "100030002", "100030001"}));
    QCOMPARE(w->resultList()->currentRow(), 3);

    // The size matches anywhere in it; the start date bounds it.
    w->queryBox(2)->setText(QString());
    w->ConfirmQueryCondition();
    // Without a start date the receipt of 0991231 joins the three from March.
    QCOMPARE(listed(w.get()).size(), 4);
    // An empty end date lists nothing.
    w->queryBox(3)->setText(QString());
    w->ConfirmQueryCondition();
    QVERIFY(listed(w.get()).isEmpty());

    // The criteria stay after an add: the next entry shows the last query's.
    w->queryBox(3)->setText(QStringLiteral("1000331"));
    w->ConfirmQueryCondition();
    w->EnterAddMode();
    w->EnterQueryMode();
    QCOMPARE(w->chosenQueryField(), 1);
    QCOMPARE(w->queryBox(0)->text(), QStringLiteral("CTP"));
    QCOMPARE(w->queryBox(2)->text(), QString());
    // Choosing an option resets the text and the dates.
    w->ChooseQueryField(0);
    QCOMPARE(w->queryBox(0)->text(), QString());
    QCOMPARE(w->queryBox(2)->text(), QStringLiteral("1000101"));
    // Opening a row shows it in the edit mode.
    w->ConfirmQueryCondition();
    // With the default dates back and no text, the list holds the eight March receipts again,
    // newest first, so row 2 is 100030007.
    w->resultList()->setCurrentRow(2);
    w->OpenGridRow();
    QCOMPARE(w->FormMode(), orvane::kModeEdit);
    QCOMPARE(w->CurrentKey(), QStringLiteral("100030007"));
}

// Checks the list three ways: as printed pages, as the row count of its query, and through the
// window's print panel.
void TestPlatereceipt::receiptList()
{
    PlateFixture f;
    // 40 receipts, Chinese sizes among them, over two pages.
    for (int i = 1; i <= 40; ++i)
        f.movement("入庫", QStringLiteral("10003%1").arg(i, 4, 10, QLatin1Char('0')),
                   QStringLiteral("10003%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')), QStringLiteral("P01"), i,
                   i % 2 ? QStringLiteral("富士版") : QStringLiteral("CTP"));
    // Dated one day before the month, this receipt must stay out of the printed list and come in
    // once the start date is emptied.
    f.movement("入庫", QStringLiteral("100020001"), QStringLiteral("1000228"), QStringLiteral("P01"), 1, QStringLiteral("CTP"));
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmPlatereceipt>();
    w->EnterPrintMode();
    QCOMPARE(w->dateRange(0)->text(), QStringLiteral("1000301"));
    QCOMPARE(w->dateRange(1)->text(), QStringLiteral("1000331"));
    // In plain character order 富士版 comes after z, yet this default upper end has to let it
    // through.
    QCOMPARE(w->textRange(1)->text(), QString(15, u'z'));
    QVERIFY(!w->printRangeGroup()->isVisibleTo(w->printPanel()));

    // The defaults list every size of the month, Chinese ones too.
    orvane::PrintRequest request = orvane::PrintRequest::codes(QString(), QString(15, u'z'));
    // The request is filled by hand with the panel's defaults, so the list can run without the
    // window.
    request.dateFrom = QStringLiteral("1000301");
    request.dateTo = QStringLiteral("1000331");
    platereceipt::rpt版材入庫明細表 list(request);
    list.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
    const report::Document doc = list.run();
    testing::keepPdf(doc, QStringLiteral("rpt版材入庫明細表"));
    // One page would not be enough to show that headings repeat and that the total waits for the
    // end.
    QVERIFY(doc.pageCount() >= 2);
    QStringList numbers;
    for (const report::Page& p : doc.pages) {
        QCOMPARE(p.text(QStringLiteral("txt公司名稱")), QStringLiteral("東方製版"));
        QVERIFY(p.contains(QStringLiteral("版材入庫明細表")));
        QVERIFY(p.contains(QStringLiteral("入庫日期起迄：")));
        QCOMPARE(p.text(QStringLiteral("txt日期1")), QStringLiteral("1000301"));
        QCOMPARE(p.text(QStringLiteral("txt日期2")), QStringLiteral("1000331"));
        QCOMPARE(p.text(QStringLiteral("txt頁次")), QString::number(p.number));
        // Comparing the two truths demands the total on the last page and forbids it on the
        // others.
        QCOMPARE(p.contains(QStringLiteral("合　　計：")), p.number == doc.pageCount());
        for (const report::Item* it : p.itemsNamed(QStringLiteral("txt入庫單號")))
            numbers << it->text;
    }
    // The numbers were gathered across the pages, so a row lost or repeated at a page break would
    // change the count.
    QCOMPARE(numbers.size(), 40);
    QCOMPARE(doc.pages.back().text(QStringLiteral("txt筆數")), QStringLiteral("40"));
    // Only receipt 28 falls on the first of the month, as 1 + 28 % 28 = 1, so the list does not
    // begin with the lowest number. The stored 1000301 is printed with slashes.
    QCOMPARE(doc.pages.front().itemsNamed(QStringLiteral("txt入庫日期")).front()->text, QStringLiteral("100/03/01"));
    // The quantities stand at the right of their column, as figures line up.
    QVERIFY2(report::numberFaults(doc).isEmpty(), qPrintable(report::numberFaults(doc).join(u'\n')));

    // An empty first date takes every date up to the end; a size range.
    db::Connection c = f.data.open();
    request.dateFrom.clear();
    // The 40 receipts of March and the one of 28 February.
    QCOMPARE(orvane::CountRows(c, platereceipt::rpt版材入庫明細表(request).rowQuery()), 41);
    request.codeFrom = QStringLiteral("C");
    request.codeTo = QStringLiteral("D");
    // Between C and D lie the CTP sizes alone: the 20 even receipts of March and the one of
    // February. The Chinese sizes fall outside.
    QCOMPARE(orvane::CountRows(c, platereceipt::rpt版材入庫明細表(request).rowQuery()), 21);

    // Through the panel: its boxes are the request; an empty end date finds nothing.
    w->dateRange(0)->setText(QStringLiteral("1000302"));
    w->dateRange(1)->clear();
    w->textRange(0)->setText(QStringLiteral("A"));
    boxes.expect(QStringLiteral("查無任何資料!"));
    // The two dates are not alike: an empty start leaves the range open, but an empty end matches
    // no row. The request is read back afterwards to show that the boxes reached it unchanged.
    w->StartPrint(QStringLiteral("預覽列印"));
    QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
    QCOMPARE(w->printRequest().dateFrom, QStringLiteral("1000302"));
    QCOMPARE(w->printRequest().dateTo, QString());
    QCOMPARE(w->printRequest().codeFrom, QStringLiteral("A"));
    QCOMPARE(w->printRequest().codeTo, QString(15, u'z'));
}

// The test class is declared in this source file, so its moc file is included after it, at the
// very end.
QTEST_MAIN(TestPlatereceipt)
#include "tst_platereceipt.moc"
