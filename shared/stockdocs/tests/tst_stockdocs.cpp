// The movement store on either engine: the stock moved by a document's stored row and its
// saved quantity, stale documents, numbers drawn in the save's transaction, and two
// workstations posting receipts and issues of one material at once.
#include "platefixture.h"

#include "shared/core/records/stock.h"
#include "shared/core/values/numbers.h"
#include "shared/recordform/recorddescription.h"
#include "shared/stockdocs/movementstore.h"

#include <QtTest>
#include <atomic>
#include <map>
#include <thread>

using orvane::ColumnValues;
using orvane::MovementTable;
using orvane::StockPosting;
using platetest::PlateFixture;

namespace {

// Builds a plate movement row without the posted-quantity column, so what lands there comes from
// the store itself. The default date is the fixture clock's day, 15 March of year 100.
ColumnValues values(const MovementTable& t, const QString& number, const QString& code, double qty,
                    const QString& date = QStringLiteral("1000315"))
{
    return {{t.keyColumn, number}, {t.dateColumn, date}, {t.codeColumn, code}, {QStringLiteral("版材規格"), QString()},
            {t.quantityColumn, qty}, {QStringLiteral("備註"), QString()}};
}

// One document's save, in its own transaction as the window runs it.
void save(const PlateFixture& f, const MovementTable& t, const QString& oldKey, const QString& number,
          const QString& code, double qty)
{
    // A fresh connection for each save means two consecutive calls behave like two workstations,
    // with nothing carried over but what is in the database.
    db::Connection c = f.data.open();
    db::Transaction tx(c);
    // An empty oldKey stores a new document; otherwise it names the stored row to replace. The
    // commit is reached only when SaveMovement returns, so a refusal leaves this transaction
    // uncommitted.
    orvane::SaveMovement(c, t, oldKey, values(t, number, code, qty));
    tx.commit();
}

// A supplies document's save: code, name, quantity and unit.
void saveSupply(const PlateFixture& f, const MovementTable& t, const QString& oldKey, const QString& number,
                const QString& code, double qty)
{
    db::Connection c = f.data.open();
    db::Transaction tx(c);
    // The unit and name are fixed because these tests look only at code, quantity and stock.
    orvane::SaveMovement(c, t, oldKey,
                         {{t.keyColumn, number}, {t.dateColumn, QStringLiteral("1000315")}, {t.codeColumn, code},
                          {QStringLiteral("物料名稱"), QStringLiteral("油墨")}, {t.quantityColumn, qty},
                          {QStringLiteral("單位"), QStringLiteral("罐")}, {QStringLiteral("備註"), QString()}});
    tx.commit();
}

double supplyStock(const PlateFixture& f, const QString& code)
{
    return f.scalar(R"(select "庫存" from "物料資料" where "物料代號" = ?)", {code}).toDouble();
}

// Passes only the document number: the code and the quantity to take back from stock have to come
// from the stored row, not from the caller.
void remove(const PlateFixture& f, const MovementTable& t, const QString& number)
{
    db::Connection c = f.data.open();
    db::Transaction tx(c);
    orvane::DeleteMovement(c, t, number);
    tx.commit();
}

// Gives the message of a Refusal thrown by the step, or a null string when the step goes through.
// Other exceptions are not caught and reach the calling test, so an engine error cannot pass for a
// refusal.
QString refusalOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const orvane::Refusal& r) {
        return r.message();
    }
    return QString();
}

} // namespace

// Each test that touches the database builds its own PlateFixture with its own data folder, so the
// tests share no rows and do not depend on their order. Qt Test pairs a slot ending in _data with
// the slot of the same name and runs that once per row.
class TestStockdocs : public QObject {
    Q_OBJECT

private slots:
    void moveDocumentStock_data();
    void moveDocumentStock();
    void issueMovements();
    void receiptMovements();
    void staleDocuments();
    void numbering();
    void concurrentPostings();
    void supplyReceipts();
    void supplyIssues();
    void supplyEdges();
    void postedQuantities_data();
    void postedQuantities();
    void stockKeptAtItsDecimals_data();
    void stockKeptAtItsDecimals();
};

void TestStockdocs::moveDocumentStock_data()
{
    // The column names must match the QFETCH names in moveDocumentStock, and each row streams its
    // values in this order. The sign is 1 for a receipt and -1 for an issue.
    QTest::addColumn<int>("sign");
    QTest::addColumn<QString>("storedCode");
    QTest::addColumn<double>("storedQty");
    QTest::addColumn<QString>("savedCode");
    QTest::addColumn<double>("savedQty");
    QTest::addColumn<double>("stockA");
    QTest::addColumn<double>("stockB");
    // Both materials start at 10; "-" stands for no posting.
    QTest::addColumn<double>("posted");
    QTest::newRow("new receipt") << 1 << "-" << 0.0 << "A" << 4.0 << 14.0 << 10.0 << 4.0;
    QTest::newRow("new issue") << -1 << "-" << 0.0 << "A" << 4.0 << 6.0 << 10.0 << 4.0;
    // The opening 10 already includes the stored 4, so only the difference moves: 10 - 4 + 6.5 =
    // 12.5.
    QTest::newRow("receipt raised") << 1 << "A" << 4.0 << "A" << 6.5 << 12.5 << 10.0 << 6.5;
    // An issue works the other way round: the stored 4 goes back and 1 is taken, 10 + 4 - 1 = 13.
    QTest::newRow("issue lowered") << -1 << "A" << 4.0 << "A" << 1.0 << 13.0 << 10.0 << 1.0;
    // With a changed code both items move: A gives up the stored 4 and ends at 6, B receives the
    // full 4 and ends at 14.
    QTest::newRow("receipt moved to another item") << 1 << "A" << 4.0 << "B" << 4.0 << 6.0 << 14.0 << 4.0;
    QTest::newRow("issue deleted") << -1 << "A" << 4.0 << "-" << 0.0 << 14.0 << 10.0 << 0.0;
    QTest::newRow("empty code posts nothing") << 1 << "" << 4.0 << "" << 9.0 << 10.0 << 10.0 << 0.0;
    // X has no material row, so there is nothing to take back from it, while A still gets its full
    // 4.
    QTest::newRow("unknown code posts nothing") << 1 << "X" << 4.0 << "A" << 4.0 << 14.0 << 10.0 << 4.0;
    QTest::newRow("unknown code kept") << 1 << "X" << 0.0 << "X" << 4.0 << 10.0 << 10.0 << 0.0;
    // A gets its issued 4 back, but the new code has no row to take from. The result is therefore
    // 0 and not the document's quantity of 4.
    QTest::newRow("moved onto an unknown code") << -1 << "A" << 4.0 << "X" << 4.0 << 14.0 << 10.0 << 0.0;
    // Stock has no floor at zero: 10 - 25 is kept as -15 and the whole 25 counts as posted.
    QTest::newRow("overdrawn goes negative") << -1 << "-" << 0.0 << "B" << 25.0 << 10.0 << -15.0 << 25.0;
}

void TestStockdocs::moveDocumentStock()
{
    QFETCH(int, sign);
    QFETCH(QString, storedCode);
    QFETCH(double, storedQty);
    QFETCH(QString, savedCode);
    QFETCH(double, savedQty);
    QFETCH(double, stockA);
    QFETCH(double, stockB);
    QFETCH(double, posted);
    PlateFixture f;
    f.material(QStringLiteral("A"), QStringLiteral("甲"), 10);
    f.material(QStringLiteral("B"), QStringLiteral("乙"), 10);
    // Only "-" becomes an absent posting, as for a new document (no stored side) or a deleted one
    // (no saved side). An empty code is still a posting, which is what lets the empty-code row
    // test a different case.
    auto posting = [](const QString& code, double q) {
        return code == u"-" ? std::nullopt : std::optional<StockPosting>(StockPosting{code, q});
    };
    db::Connection c = f.data.open();
    // The returned figure is the quantity that reached the saved code's stock, which can be less
    // than the document's quantity: 0 when that code is unknown, empty or absent.
    QCOMPARE(orvane::MoveDocumentStock(c, QStringLiteral("版材資料"), sign, posting(storedCode, storedQty),
                                       posting(savedCode, savedQty)),
             posted);
    QCOMPARE(f.stock(QStringLiteral("A")), stockA);
    QCOMPARE(f.stock(QStringLiteral("B")), stockB);
}

void TestStockdocs::issueMovements()
{
    PlateFixture f;
    f.material(QStringLiteral("P1"), QStringLiteral("CTP 0.3"), 20);
    const MovementTable& t = orvane::PlateIssues();
    // Posts the first 5: 20 - 5 = 15.
    save(f, t, {}, QStringLiteral("100030001"), QStringLiteral("P1"), 5);
    QCOMPARE(f.stock(QStringLiteral("P1")), 15.0);
    // The row saved here had no value for this column, so the 5 shows that SaveMovement records
    // what it posted alongside the document's own quantity.
    QCOMPARE(f.scalar(R"(select "原出庫數量" from "版材出庫資料")").toDouble(), 5.0);
    // Editing returns the earlier issue before taking the new one: 15 + 5 - 8 = 12. The next edit,
    // down to 3, gives 12 + 8 - 3 = 17.
    save(f, t, QStringLiteral("100030001"), QStringLiteral("100030001"), QStringLiteral("P1"), 8);
    QCOMPARE(f.stock(QStringLiteral("P1")), 12.0);
    save(f, t, QStringLiteral("100030001"), QStringLiteral("100030001"), QStringLiteral("P1"), 3);
    QCOMPARE(f.stock(QStringLiteral("P1")), 17.0);
    // Deleting returns the last posted quantity, 3, and not the first 5, which brings the stock
    // back to its opening 20.
    remove(f, t, QStringLiteral("100030001"));
    QCOMPARE(f.stock(QStringLiteral("P1")), 20.0);
    QCOMPARE(f.scalar(R"(select count(*) from "版材出庫資料")").toInt(), 0);
}

void TestStockdocs::receiptMovements()
{
    PlateFixture f;
    f.material(QStringLiteral("P1"), QStringLiteral("CTP 0.3"), 0);
    const MovementTable& t = orvane::PlateReceipts();
    save(f, t, {}, QStringLiteral("100030001"), QStringLiteral("P1"), 10);
    QCOMPARE(f.stock(QStringLiteral("P1")), 10.0);
    save(f, t, QStringLiteral("100030001"), QStringLiteral("100030001"), QStringLiteral("P1"), 12);
    QCOMPARE(f.stock(QStringLiteral("P1")), 12.0);
    // Saved again with only its date changed: nothing posted.
    {
        // Written out because save() cannot pass a date. The quantity is the same 12, so taking
        // back and posting cancel out while the other columns are still updated.
        db::Connection c = f.data.open();
        db::Transaction tx(c);
        orvane::SaveMovement(c, t, QStringLiteral("100030001"),
                             values(t, QStringLiteral("100030001"), QStringLiteral("P1"), 12, QStringLiteral("1000301")));
        tx.commit();
    }
    QCOMPARE(f.stock(QStringLiteral("P1")), 12.0);
    QCOMPARE(f.scalar(R"(select "入庫日期" from "版材入庫資料")").toString(), QStringLiteral("1000301"));
    remove(f, t, QStringLiteral("100030001"));
    QCOMPARE(f.stock(QStringLiteral("P1")), 0.0);
}

void TestStockdocs::staleDocuments()
{
    // Two workstations show one receipt of 10; each save posts from the stored row, not
    // from the quantity its screen showed.
    PlateFixture f;
    f.material(QStringLiteral("P1"), QStringLiteral("CTP 0.3"), 100);
    const MovementTable& t = orvane::PlateReceipts();
    save(f, t, {}, QStringLiteral("100030001"), QStringLiteral("P1"), 10);
    QCOMPARE(f.stock(QStringLiteral("P1")), 110.0);
    // Takes the stock from 110 to 112, and B's save then gives 112 - 12 + 15 = 115. Had B posted
    // the difference from the 10 on its screen, the result would be 117.
    save(f, t, QStringLiteral("100030001"), QStringLiteral("100030001"), QStringLiteral("P1"), 12); // A
    save(f, t, QStringLiteral("100030001"), QStringLiteral("100030001"), QStringLiteral("P1"), 15); // B
    QCOMPARE(f.stock(QStringLiteral("P1")), 115.0);
    // Takes back the stored 15 that B left, although A last saved 12.
    remove(f, t, QStringLiteral("100030001")); // A
    QCOMPARE(f.stock(QStringLiteral("P1")), 100.0);
    // Once the row is gone, both a delete and an edit are refused, each with its own message. The
    // edit must not store the document anew, which the row count of 0 below confirms.
    QCOMPARE(refusalOf([&] { remove(f, t, QStringLiteral("100030001")); }), QStringLiteral("此筆資料已不存在, 無法刪除!"));
    QCOMPARE(refusalOf([&] { save(f, t, QStringLiteral("100030001"), QStringLiteral("100030001"), QStringLiteral("P1"), 3); }),
             QStringLiteral("此筆資料已不存在, 無法更新!"));
    QCOMPARE(f.stock(QStringLiteral("P1")), 100.0);
    QCOMPARE(f.scalar(R"(select count(*) from "版材入庫資料")").toInt(), 0);
}

void TestStockdocs::numbering()
{
    PlateFixture f;
    const orvane::DocumentNumbering& n = orvane::PlateReceipts().numbering;
    db::Connection c = f.data.open();
    // A number is the three-digit year, the two-digit month and a four-digit serial: 100, 03,
    // 0001. With no rows stored, the serial starts at 1 for the month of the fixture clock.
    QCOMPARE(orvane::NextDocumentNumber(c, n), QStringLiteral("100030001"));
    f.movement("入庫", QStringLiteral("100029999"), QStringLiteral("1000228"), QString(), 1); // last month
    QCOMPARE(orvane::NextDocumentNumber(c, n), QStringLiteral("100030001"));
    // The next serial follows the highest one stored, 41, and gaps are not filled: 1 to 40 are
    // unused, yet 42 comes next.
    f.movement("入庫", QStringLiteral("100030041"), QStringLiteral("1000301"), QString(), 1);
    QCOMPARE(orvane::NextDocumentNumber(c, n), QStringLiteral("100030042"));
    // Issues count apart.
    QCOMPARE(orvane::NextDocumentNumber(c, orvane::PlateIssues().numbering), QStringLiteral("100030001"));
    // 9999 is the last four-digit serial. The following draw throws instead of wrapping round or
    // running into the next month's digits.
    f.movement("入庫", QStringLiteral("100039999"), QStringLiteral("1000301"), QString(), 1);
    QVERIFY_THROWS_EXCEPTION(orvane::SerialsUsedUp, orvane::NextDocumentNumber(c, n));
    QCOMPARE(n.errorTitle, QStringLiteral("取得入庫單號流水號錯誤"));
    QCOMPARE(orvane::PlateIssues().numbering.errorTitle, QStringLiteral("取得出庫單號流水號錯誤"));
}

void TestStockdocs::concurrentPostings()
{
    PlateFixture f;
    f.material(QStringLiteral("P1"), QStringLiteral("CTP 0.3"), 1000);
    std::atomic<int> failures{0};
    // Each thread needs its own connection, and an exception must not leave the thread function,
    // as that would end the whole process. Failures are counted in an atomic and compared after
    // the joins, on the test's own thread.
    auto worker = [&](int seed) {
        try {
            db::Connection c = f.data.open();
            for (int i = 0; i < 50; ++i) {
                for (const MovementTable* t : {&orvane::PlateReceipts(), &orvane::PlateIssues()}) {
                    // Drawing the number and saving the document share one transaction. If the
                    // draw stood outside it, both threads could read the same highest number and
                    // store it twice.
                    db::Transaction tx(c);
                    const QString number = orvane::NextDocumentNumber(c, t->numbering);
                    // Thread a posts 1, 2, 3 in turn and thread b 4, 5, 6. Over 50 rounds that
                    // makes 99 and 249, so 348 are received and 348 issued.
                    orvane::SaveMovement(c, *t, {}, values(*t, number, QStringLiteral("P1"), seed + i % 3));
                    tx.commit();
                }
            }
        } catch (...) {
            ++failures;
        }
    };
    std::thread a(worker, 1), b(worker, 4);
    a.join();
    b.join();
    QCOMPARE(failures.load(), 0);
    // Two threads of 50 rounds leave 100 documents in each table. The distinct counts below must
    // also be 100, or two documents share a number.
    for (const char* table : {"版材入庫資料", "版材出庫資料"}) {
        const QString t = db::q(QString::fromUtf8(table));
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from %1").arg(t)).toInt(), 100);
    }
    QCOMPARE(f.scalar(R"(select count(distinct "入庫單號") from "版材入庫資料")").toInt(), 100);
    QCOMPARE(f.scalar(R"(select count(distinct "出庫單號") from "版材出庫資料")").toInt(), 100);
    const double in = f.scalar(R"(select sum("入庫數量") from "版材入庫資料")").toDouble();
    const double out = f.scalar(R"(select sum("出庫數量") from "版材出庫資料")").toDouble();
    // An update lost between the threads would leave the stock off the documents' own sums. With
    // all postings kept it is 1000 + 348 - 348 = 1000.
    QCOMPARE(f.stock(QStringLiteral("P1")), 1000 + in - out);
}

void TestStockdocs::supplyReceipts()
{
    PlateFixture f;
    f.data.open().exec(R"(insert into "物料資料" ("物料代號","物料名稱","庫存") values ('S1','油墨',10))");
    const MovementTable& t = orvane::SupplyReceipts();
    const QString n = QStringLiteral("100030001");
    saveSupply(f, t, {}, n, QStringLiteral("S1"), 5);
    QCOMPARE(supplyStock(f, QStringLiteral("S1")), 15.0);
    QCOMPARE(f.scalar(R"(select "入庫數量" from "物料入庫資料")").toDouble(), 5.0);
    QCOMPARE(f.scalar(R"(select "原入庫數量" from "物料入庫資料")").toDouble(), 5.0);
    // Replaces the 5 with 3: 15 - 5 + 3 = 13. Saving the same 3 again takes back and posts equal
    // amounts, so the stock stays.
    saveSupply(f, t, n, n, QStringLiteral("S1"), 3);
    QCOMPARE(supplyStock(f, QStringLiteral("S1")), 13.0);
    saveSupply(f, t, n, n, QStringLiteral("S1"), 3);
    QCOMPARE(supplyStock(f, QStringLiteral("S1")), 13.0);
    remove(f, t, n);
    QCOMPARE(supplyStock(f, QStringLiteral("S1")), 10.0);
    // A receipt of 8 whose item went down to 5 meanwhile: its delete leaves -3.
    saveSupply(f, t, {}, n, QStringLiteral("S1"), 8);
    // Changes the stock behind the store's back, from 18 to 5, while the receipt still records 8
    // as posted. No where clause is needed, as S1 is the only item.
    f.data.open().exec(R"(update "物料資料" set "庫存" = 5)");
    remove(f, t, n);
    QCOMPARE(supplyStock(f, QStringLiteral("S1")), -3.0);
    QCOMPARE(t.numbering.errorTitle, QStringLiteral("取得入庫單號流水號錯誤"));
}

void TestStockdocs::supplyIssues()
{
    PlateFixture f;
    f.data.open().exec(R"(insert into "物料資料" ("物料代號","物料名稱","庫存") values ('S1','油墨',3))");
    const MovementTable& t = orvane::SupplyIssues();
    const QString n = QStringLiteral("100030001");
    // Each step holds the quantity saved and the stock expected after it, from an opening 3: 3 - 5
    // = -2, -2 + 5 - 8 = -5, -5 + 8 - 2 = 1, then the same 2 again with no change.
    const struct {
        double qty, stock;
    } steps[] = {{5, -2}, {8, -5}, {2, 1}, {2, 1}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        // Only the first step stores a new document; the later ones edit it under the same number.
        saveSupply(f, t, i == 0 ? QString() : n, n, QStringLiteral("S1"), steps[i].qty);
        QCOMPARE(supplyStock(f, QStringLiteral("S1")), steps[i].stock);
    }
    remove(f, t, n);
    QCOMPARE(supplyStock(f, QStringLiteral("S1")), 3.0);
    QCOMPARE(t.numbering.errorTitle, QStringLiteral("取得出庫單號流水號錯誤"));
}

void TestStockdocs::supplyEdges()
{
    // A Null stock reads as 0; a code without a master row, or none, posts nothing; the
    // database numbers the rows; receipts and issues are numbered apart.
    PlateFixture f;
    f.data.open().exec(R"(insert into "物料資料" ("物料代號","物料名稱") values ('S1','油墨'))");
    saveSupply(f, orvane::SupplyReceipts(), {}, QStringLiteral("100030001"), QStringLiteral("S1"), 4);
    QCOMPARE(supplyStock(f, QStringLiteral("S1")), 4.0);
    saveSupply(f, orvane::SupplyReceipts(), {}, QStringLiteral("100030002"), QStringLiteral("S9"), 4);
    saveSupply(f, orvane::SupplyIssues(), {}, QStringLiteral("100030001"), QString(), 4);
    // Neither the unknown S9 nor the empty code touched S1, and the count below shows that posting
    // to S9 did not create an item for it.
    QCOMPARE(supplyStock(f, QStringLiteral("S1")), 4.0);
    QCOMPARE(f.scalar(R"(select count(*) from "物料資料")").toInt(), 1);
    // Moved onto the known item: its full quantity posts there.
    saveSupply(f, orvane::SupplyReceipts(), QStringLiteral("100030002"), QStringLiteral("100030002"), QStringLiteral("S1"), 4);
    QCOMPARE(supplyStock(f, QStringLiteral("S1")), 8.0);
    // Two receipts were inserted and one was edited, so the IDs 1 and 2 also show that an edit
    // keeps the row's ID.
    QCOMPARE(f.column(R"(select "ID" from "物料入庫資料" order by "入庫單號")"), QStringList({"1", "2"}));
    db::Connection c = f.data.open();
    QCOMPARE(orvane::NextDocumentNumber(c, orvane::SupplyReceipts().numbering), QStringLiteral("100030003"));
    QCOMPARE(orvane::NextDocumentNumber(c, orvane::SupplyIssues().numbering), QStringLiteral("100030002"));
}

void TestStockdocs::postedQuantities_data()
{
    // Steps: "save N CODE QTY" (a new document N), "edit N CODE QTY", "delete N", "item CODE
    // STOCK" (the item added to the master). final: each item's stock less its opening, as
    // a receipt moves it (an issue the other way).
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("final");
    // Tracing "unknown code, item added, edited": the save of 5 finds no X and posts 0, X is added
    // with 10, and the edit takes back 0 and posts 7. A receipt ends at 17 and an issue at 3, both
    // written as "X 7".
    const struct {
        const char* name;
        const char* steps;
        const char* final;
    } sequences[] = {
        {"unknown code, item added, deleted", "save 1 X 5; item X 10; delete 1", "X 0"},
        {"unknown code, item added, edited", "save 1 X 5; item X 10; edit 1 X 7", "X 7"},
        {"unknown code, item added, edited, deleted", "save 1 X 5; item X 10; edit 1 X 7; delete 1", "X 0"},
        {"unknown code edited twice, item added, deleted", "save 1 X 5; edit 1 X 8; item X 10; delete 1", "X 0"},
        {"moved from unknown to known", "item A 10; save 1 X 5; edit 1 A 5; item X 10; delete 1", "A 0; X 0"},
        {"moved from unknown to known, kept", "item A 10; save 1 X 5; edit 1 A 6", "A 6"},
        {"moved from known to unknown, item added, deleted",
         "item A 10; save 1 A 5; edit 1 X 5; item X 10; delete 1", "A 0; X 0"},
        {"saved before and after the item's add", "save 1 X 5; item X 10; save 2 X 3; delete 1", "X 3"},
        {"known code", "item A 10; save 1 A 5; edit 1 A 8; edit 1 A 3", "A 3"},
        {"known code, deleted", "item A 10; save 1 A 5; edit 1 A 8; delete 1", "A 0"},
    };
    // The numbers index the tables array in postedQuantities, so both lists must keep the same
    // order, with the two plate tables first.
    const std::pair<const char*, int> tables[] = {
        {"plate receipt", 0}, {"plate issue", 1}, {"supplies receipt", 2}, {"supplies issue", 3}};
    // Runs each of the ten sequences against each of the four tables, 40 rows in all, with the
    // table in the row's name to tell failures apart.
    for (const auto& [tableName, table] : tables) {
        for (const auto& q : sequences)
            QTest::addRow("%s: %s", tableName, q.name) << table << QString::fromUtf8(q.steps) << QString::fromUtf8(q.final);
    }
}

void TestStockdocs::postedQuantities()
{
    // After every step each item's stock is its opening plus what the stored documents on
    // its code say they posted: a delete or edit takes back exactly what reached the stock.
    QFETCH(int, table);
    QFETCH(QString, steps);
    QFETCH(QString, final);
    const MovementTable* tables[] = {&orvane::PlateReceipts(), &orvane::PlateIssues(), &orvane::SupplyReceipts(),
                                     &orvane::SupplyIssues()};
    const MovementTable& t = *tables[table];
    // Plates and supplies differ in master table and in document columns, so this flag picks the
    // matching helpers for adding items, saving and reading stock.
    const bool plates = table < 2;
    PlateFixture f;
    // Holds only items already added to the master. A code used before its item step is therefore
    // left out of the checks until it has a stock to compare.
    std::map<QString, double> opening;
    auto stock = [&](const QString& code) { return plates ? f.stock(code) : f.supplyStock(code); };
    // Completes a nine-digit number from one digit, "1" giving 100030001, so the steps can use
    // document numbers 1 to 9 only.
    auto number = [](const QString& n) { return QStringLiteral("10003000") + n; };
    for (const QString& step : steps.split(u';')) {
        const QStringList w = step.trimmed().split(u' ');
        if (w[0] == u"item") {
            opening[w[1]] = w[2].toDouble();
            if (plates)
                f.material(w[1], w[1], w[2].toDouble());
            else
                f.supply(w[1], QStringLiteral("油墨"), w[2].toDouble());
        } else if (w[0] == u"delete") {
            remove(f, t, number(w[1]));
        } else {
            const QString oldKey = w[0] == u"edit" ? number(w[1]) : QString();
            if (plates)
                save(f, t, oldKey, number(w[1]), w[2], w[3].toDouble());
            else
                saveSupply(f, t, oldKey, number(w[1]), w[2], w[3].toDouble());
        }
        // Adds up the posted column, not the quantity column. After "save 1 X 5; item X 10" the
        // document says 5 but posted 0, and X must still stand at 10.
        for (const auto& [code, start] : opening) {
            const double posted = f.scalar(QStringLiteral("select coalesce(sum(%1), 0) from %2 where %3 = ?")
                                               .arg(db::q(t.postedColumn), db::q(t.table), db::q(t.codeColumn)),
                                           {code})
                                      .toDouble();
            // Exact comparison of doubles works here because the sequences use whole numbers only.
            QVERIFY2(stock(code) == start + t.sign * posted, qPrintable(step + QStringLiteral(" → ") + code));
        }
    }
    // Compares with figures fixed in advance, since the check after each step would also hold if
    // stock and posted column were wrong by the same amount.
    for (const QString& item : final.split(u';')) {
        const QStringList w = item.trimmed().split(u' ');
        QCOMPARE(stock(w[0]), opening[w[0]] + t.sign * w[1].toDouble());
    }
}

void TestStockdocs::stockKeptAtItsDecimals_data()
{
    // Receipts of one quantity, posted one after the other from an opening stock: added up
    // as doubles they drift ("5.99999999999999" after sixty receipts of 0.1).
    QTest::addColumn<double>("opening");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<int>("receipts");
    QTest::addColumn<QString>("shown");
    // The expected texts are the exact decimal sums: 60 x 0.1 = 6, 73 x 12.34 = 900.82 and
    // 99999.98 + 0.03 = 100000.01.
    QTest::newRow("sixty of 0.1") << 0.0 << 0.1 << 60 << "6";
    QTest::newRow("73 of 12.34") << 0.0 << 12.34 << 73 << "900.82";
    QTest::newRow("onto 99999.98, 0.01 three times") << 99999.98 << 0.01 << 3 << "100000.01";
}

void TestStockdocs::stockKeptAtItsDecimals()
{
    // Every posting writes the sum at the stock's decimals, on either engine: the stock
    // reads as the figure a clerk adds up, in the store and in the box that shows it.
    QFETCH(double, opening);
    QFETCH(double, quantity);
    QFETCH(int, receipts);
    QFETCH(QString, shown);
    PlateFixture f;
    f.material(QStringLiteral("A"), QStringLiteral("甲"), opening);
    f.supply(QStringLiteral("S"), QStringLiteral("油墨"), opening);
    db::Connection c = f.data.open();
    for (int i = 0; i < receipts; ++i) {
        // No stored posting is passed, so every round counts as a new receipt and adds to the
        // stock the previous round wrote. Rounding only at the end would not be the same test.
        orvane::MoveDocumentStock(c, QStringLiteral("版材資料"), 1, std::nullopt, StockPosting{QStringLiteral("A"), quantity});
        orvane::MoveDocumentStock(c, QStringLiteral("物料資料"), 1, std::nullopt, StockPosting{QStringLiteral("S"), quantity});
    }
    // Compared as text because QCOMPARE on doubles allows a small relative difference and would
    // accept 5.99999999999999 as 6.
    QCOMPARE(orvane::DecimalText(f.stock(QStringLiteral("A"))), shown);
    QCOMPARE(orvane::DecimalText(supplyStock(f, QStringLiteral("S"))), shown);
    // A stock stored with the drift before shows as its figure.
    QCOMPARE(orvane::StockText(QVariant(5.99999999999999)), QStringLiteral("6"));
    // A Null stock shows as 0, and a negative one keeps its sign and decimals.
    QCOMPARE(orvane::StockText(QVariant()), QStringLiteral("0"));
    QCOMPARE(orvane::StockText(QVariant(-12.5)), QStringLiteral("-12.5"));
}

// Runs the tests on a QCoreApplication, without a display. The moc include below is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestStockdocs)
#include "tst_stockdocs.moc"
