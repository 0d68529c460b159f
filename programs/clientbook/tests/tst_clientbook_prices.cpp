// frm客戶牌價: seeding from the list prices, the stored list in code order, the 單價 rules,
// the lookup with its duplicate test, 整批匯入 and its row cap, 單價 stored as a number, and
// 確定 meeting another workstation's change of the customer's list.
#include "shared/partybook/tests/partyfixture.h"

#include "programs/clientbook/frmpricelist.h"

#include "platform/grid/sheetgrid.h"
#include "platform/ui/units.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "platform/ui/units.h"

#include <QPushButton>
#include <QtTest>

using clientbook::frm客戶牌價;

using testing::press;
using ui::Answer;

namespace {

// Stores n list prices, P001 costing 1234.5 and every other one its own number, so P003 costs 3.
// They are inserted from the last to the first, so a grid in code order owes it to the query and
// not to the insertion. The three-digit padding keeps text order and number order the same up to
// 999.
void listPrices(const ClientFixture& f, int n)
{
    db::Connection c = f.data.open();
    db::Transaction t(c);
    for (int i = n; i >= 1; --i)
        c.exec(R"(insert into "牌價資料" ("代號","內容","單位","單價","備註") values (?, ?, '張', ?, ''))",
               {QStringLiteral("P%1").arg(i, 3, 10, QChar('0')), QStringLiteral("品項%1").arg(i), i == 1 ? 1234.5 : double(i)});
    t.commit();
}

// The rows are loaded on the first activation and not in the constructor, so the window is shown
// and waited for before a test looks at the grid.
std::unique_ptr<frm客戶牌價> openPrices(const QString& owner)
{
    auto w = std::make_unique<frm客戶牌價>(owner);
    testing::showActive(w.get());
    if (!QTest::qWaitFor([&] { return w->firstActivationDone(); }))
        testing::failTest("the price list never loaded");
    return w;
}

// Goes through real key presses, so the key filters, length limits and formatting of the column
// apply; setting the cell text directly would pass them by.
void enter(frm客戶牌價* w, int row, int col, const QString& text)
{
    w->fml明細->setCurrentCell(row, col);
    w->fml明細->setFocus();
    testing::type(w->fml明細, text);
    press(w->fml明細, Qt::Key_Return);
}

// Gives each stored row as "序|代號|單價". The price is written from its number with up to 15 digits,
// so 2 and 2.0 both read "2".
QStringList stored(const ClientFixture& f, const QString& owner)
{
    QStringList out;
    for (const db::Row& r : f.data.open().query(
             R"(select "序", "代號", "單價" from "客戶牌價" where "客戶代號" = ? order by "序")", {owner}))
        out << r.text(0) + "|" + r.text(1) + "|" + QString::number(r.value(2).toDouble(), 'g', 15);
    return out;
}

} // namespace

class TestClientbookPrices : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }

    void seededInCodeOrderAndCancelStoresNothing();
    void storedRowsComeByCode();
    void priceCellRules();
    void typingOverAFilledCell_data();
    void typingOverAFilledCell();
    void anEmptyListTakesNoTyping();
    void lookupFillsTheRowAndRefusesDuplicates();
    void bulkReloadCapsTheRows();
    void anotherWorkstationsChange_data();
    void anotherWorkstationsChange();
    void opensHigherThanTheContacts();
};

// Opening the window twice shows that the offered list is only on screen: after 取消 nothing is
// stored and the same three rows are offered again, and only Confirm() writes them, numbered from
// 1.
void TestClientbookPrices::seededInCodeOrderAndCancelStoresNothing()
{
    ClientFixture f;
    listPrices(f, 3);
    testing::MsgResponder boxes;
    auto w = openPrices("C001");
    QCOMPARE(w->rows().rowCount(), 3);
    QCOMPARE(w->fml明細->cellText(1, 1), QString("P001"));
    QCOMPARE(w->fml明細->cellText(3, 1), QString("P003"));
    w->scmd取消->click();
    QCOMPARE(stored(f, "C001"), QStringList{});
    auto again = openPrices("C001");
    QCOMPARE(again->rows().rowCount(), 3);
    again->Confirm();
    QCOMPARE(stored(f, "C001"), (QStringList{"1|P001|1234.5", "2|P002|2", "3|P003|3"}));
}

void TestClientbookPrices::storedRowsComeByCode()
{
    ClientFixture f;
    listPrices(f, 3);
    // The stored 序 runs against the codes, P003 being 1 and P001 being 2, so the order in the grid
    // tells which of them is used.
    f.data.open().exec(R"(insert into "客戶牌價" values ('P003','c','張',3,'','C001',1), ('P001','a','張',1,'','C001',2))");
    testing::MsgResponder boxes;
    auto w = openPrices("C001");
    // Two rows and not three: a customer with a stored list is not offered the list prices.
    QCOMPARE(w->rows().rowCount(), 2);
    QCOMPARE(w->fml明細->cellText(1, 1), QString("P001"));
    QCOMPARE(w->fml明細->cellText(2, 1), QString("P003"));
}

void TestClientbookPrices::priceCellRules()
{
    ClientFixture f;
    // The row starts without a price, so the first typed value meets an empty cell.
    f.data.open().exec(R"(insert into "客戶牌價" values ('P001','a','張',null,'','C001',1))");
    testing::MsgResponder boxes;
    auto w = openPrices("C001");
    enter(w.get(), 1, 4, "12.5");
    QCOMPARE(w->fml明細->cellText(1, 4), QString("12.50"));
    QCOMPARE(w->rows().rowCount(), 1);
    // Eleven digits in a new row: cut to ten, and the row counts.
    boxes.expect("最多只可輸入10個字元!");
    // Row 2 lies just below the list; typing a price there makes it a row of the list.
    enter(w.get(), 2, 4, "12345678901");
    // Only the beginning is compared, because formatting may add decimals after the ten digits.
    QVERIFY2(w->fml明細->cellText(2, 4).startsWith("1234567890"), "cut to ten digits");
    QCOMPARE(w->rows().rowCount(), 2);
    w->Confirm();
    // Prices are stored as numbers, 12.50 as 12.5. The empty middle part is the code that row 2
    // was never given.
    QCOMPARE(stored(f, "C001"), (QStringList{"1|P001|12.5", "2||1234567890"}));
}

void TestClientbookPrices::typingOverAFilledCell_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("byF2");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("storedPrice");
    // Without F2 the first key replaces 1234.5, so the cell shows 99.50 and not 1234.5 followed by
    // the typed digits.
    QTest::newRow("a price typed over") << 4 << false << "99.5" << "99.50" << "" << "99.5";
    QTest::newRow("a price extended by F2") << 4 << true << "9" << "1234.59" << "" << "1234.59";
    // F2 keeps the text, which makes 1234.5.5. That is no number, so the old price stays and the
    // column's one message appears, although the text has only eight characters.
    QTest::newRow("no number after F2") << 4 << true << ".5" << "1234.5" << "最多只可輸入10個字元!" << "1234.5";
    // The remark is the one column where plain typing adds to the text, without F2.
    QTest::newRow("a remark extended") << 5 << false << "乙" << "甲乙" << "" << "1234.5";
}

// A seeded price is replaced by what is typed over it, never run together with it; a text
// that is no number is refused, so the save never stores its leading digits.
void TestClientbookPrices::typingOverAFilledCell()
{
    QFETCH(int, col);
    QFETCH(bool, byF2);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    QFETCH(QString, storedPrice);
    ClientFixture f;
    f.data.open().exec(R"(insert into "客戶牌價" values ('P001','a','張',1234.5,'甲','C001',1))");
    testing::MsgResponder boxes;
    if (!message.isEmpty())
        boxes.expect(message);
    auto w = openPrices("C001");
    QCOMPARE(testing::continuedColumns(w->fml明細), (QStringList{"備註"}));
    w->fml明細->setCurrentCell(1, col);
    w->fml明細->setFocus();
    if (byF2)
        press(w->fml明細, Qt::Key_F2);
    testing::type(w->fml明細, typed);
    press(w->fml明細, Qt::Key_Return);
    QCOMPARE(w->fml明細->cellText(1, col), shown);
    w->Confirm();
    const db::Row r = f.data.open().query(R"(select "單價", "備註" from "客戶牌價" where "客戶代號" = 'C001')").first();
    QCOMPARE(QString::number(r.value(0).toDouble(), 'g', 15), storedPrice);
    // Whichever column was typed in, the remark is checked too: a price entry must leave it at 甲.
    QCOMPARE(r.text(1), col == 5 ? shown : QString("甲"));
}

void TestClientbookPrices::anEmptyListTakesNoTyping()
{
    // No list prices and no rows of its own: only the lookup starts the list.
    ClientFixture f;
    testing::MsgResponder boxes;
    auto w = openPrices("C001");
    QCOMPARE(w->rows().rowCount(), 0);
    // 單價 and 備註 are tried because they are the columns whose key filters would let this text in;
    // what stops it here is the missing first row.
    enter(w.get(), 1, 4, "12");
    enter(w.get(), 1, 5, "note");
    QCOMPARE(w->fml明細->cellText(1, 4), QString());
    QCOMPARE(w->fml明細->cellText(1, 5), QString());
    QCOMPARE(w->rows().rowCount(), 0);
}

void TestClientbookPrices::lookupFillsTheRowAndRefusesDuplicates()
{
    ClientFixture f;
    listPrices(f, 2);
    f.data.open().exec(R"(insert into "客戶牌價" values ('P002','b','張',2,'','C001',1))");
    testing::MsgResponder boxes;
    auto w = openPrices("C001");
    testing::ModalDriver dialogs;
    // The code of a stored row chosen again: refused.
    dialogs.next("frm牌價輔助視窗", [](QDialog& d) { press(&d, Qt::Key_Return); });
    boxes.expect("此筆資料重複! 請重新點選資料!");
    // The cell holds P002 and its text is handed to the lookup, where Return picks the same code
    // again. The row's own code counts as a duplicate, so the list stays at one row.
    w->fml明細->setCurrentCell(1, 1);
    w->LookupListPrice();
    QCOMPARE(w->rows().rowCount(), 1);
    // P001 (1234.5) into row 2, by F9.
    dialogs.next("frm牌價輔助視窗", [](QDialog& d) { press(&d, Qt::Key_Return); });
    w->fml明細->setCurrentCell(2, 1);
    w->fml明細->setFocus();
    w->LookupListPrice();
    QCOMPARE(w->fml明細->cellText(2, 1), QString("P001"));
    QCOMPARE(w->rows().rowCount(), 2);
    w->Confirm();
    // 序 follows the grid rows at the time of saving, so P001, added below P002, gets 2.
    QCOMPARE(stored(f, "C001"), (QStringList{"1|P002|2", "2|P001|1234.5"}));
}

void TestClientbookPrices::bulkReloadCapsTheRows()
{
    ClientFixture f;
    listPrices(f, 120);
    // The customer starts with a single row of its own, which the reload has to replace and not
    // extend.
    f.data.open().exec(R"(insert into "客戶牌價" values ('P002','b','張',2,'','C001',1))");
    testing::MsgResponder boxes;
    auto w = openPrices("C001");
    QCOMPARE(w->rows().rowCount(), 1);
    boxes.expect("確定要刪除目前資料，而重新匯入牌價資料？", Answer::Yes);
    w->scmd整批匯入->click();
    QCOMPARE(w->rows().rowCount(), 120);
    // The cap equals the number of reloaded rows, so row 121 cannot be started.
    QCOMPARE(w->fml明細->maxRow(), 120);
    w->Confirm();
    // 120 and not 121: the earlier P002 row is gone from the table as well.
    QCOMPARE(stored(f, "C001").size(), 120);
}

// Another workstation writes the customer's list after the window showed it; this one has
// P001's price typed as 5 and presses 確定.
void TestClientbookPrices::anotherWorkstationsChange_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<int>("answer"); // the conflict box's; 0: no box
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("price"); // the grid's P001 price afterwards, when still open
    // Changes P002 while this window changes P001, so it is the list as a whole that conflicts and
    // not a single row.
    const QString price = R"(update "客戶牌價" set "單價" = 9 where "客戶代號" = 'C001' and "代號" = 'P002')";
    const QStringList mine{"1|P001|5", "2|P002|2"};
    const QStringList theirs{"1|P001|1", "2|P002|9"};
    QTest::newRow("nobody else") << QString() << 0 << mine << QString();
    // 2.0 equals the 2 that was loaded, so this write is no conflict and no box may appear.
    QTest::newRow("a whole price written as a decimal")
        << QString(R"(update "客戶牌價" set "單價" = 2.0 where "代號" = 'P002')") << 0 << mine << QString();
    QTest::newRow("another customer's list")
        << QString(R"(insert into "客戶牌價" values ('P009','z','張',9,'','C002',1))") << 0 << mine << QString();
    // Writing over puts P002 back to 2: the whole list as shown here is stored, not just the row
    // typed in.
    QTest::newRow("是: written over") << price << int(Answer::Yes) << mine << QString();
    // The price reads "1" because it comes fresh from the table, while the "5.00" of the next row
    // is the typed text after formatting.
    QTest::newRow("否: the stored list shown") << price << int(Answer::No) << theirs << "1";
    QTest::newRow("取消: back to the list as typed") << price << int(Answer::Cancel) << theirs << "5.00";
}

void TestClientbookPrices::anotherWorkstationsChange()
{
    QFETCH(QString, between);
    QFETCH(int, answer);
    QFETCH(QStringList, after);
    QFETCH(QString, price);
    ClientFixture f;
    f.data.open().exec(R"(insert into "客戶牌價" values ('P001','a','張',1,'','C001',1), ('P002','b','張',2,'','C001',2))");
    testing::MsgResponder boxes;
    // The order matters: the window loads the list first, then the clerk types, and only then does
    // the other write reach the table.
    auto w = openPrices("C001");
    enter(w.get(), 1, 4, "5");
    if (!between.isEmpty())
        f.data.open().exec(between);

    if (answer != 0)
        boxes.answer(Answer(answer));
    w->Confirm();
    QCOMPARE(boxes.count(), answer != 0 ? 1 : 0);
    if (answer != 0) {
        QVERIFY(boxes.last().text.startsWith("這筆資料在您修改期間已被其他工作站變更。"));
        QCOMPARE(boxes.last().title, QStringLiteral("客戶牌價"));
    }
    QCOMPARE(stored(f, "C001"), after);
    // A save closes the window; the clerk's other choices leave it open.
    QCOMPARE(w->isVisible(), !price.isEmpty());
    if (!price.isEmpty()) {
        QCOMPARE(w->fml明細->cellText(1, 4), price);
        // After a reload the next 確定 asks nothing.
        if (answer == int(Answer::No)) {
            // Showing the stored list makes it the new basis for comparison, so this save goes
            // through without a second box and closes the window.
            w->Confirm();
            QCOMPARE(boxes.count(), 1);
            QVERIFY(!w->isVisible());
        }
    }
}

// Taller than the other detail windows, the price list opens nearer the top of the screen.
void TestClientbookPrices::opensHigherThanTheContacts()
{
    ClientFixture f;
    testing::MsgResponder boxes;
    auto w = openPrices("C001");
    QCOMPARE(w->y(), ui::tw(1850));
    // A dialog with a default layout stands for the other detail windows; it opens at 3000 against
    // the 1850 that the price list passes in its own layout.
    orvane::DetailGridDialog contacts(orvane::DetailGridSpec{}, orvane::DetailDialogLayout{}, [] { return QString(); });
    QCOMPARE(contacts.y(), ui::tw(3000));
}

QTEST_MAIN(TestClientbookPrices)
#include "tst_clientbook_prices.moc"
