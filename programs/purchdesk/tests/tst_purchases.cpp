// The purchase rules without a window: stock, the refusals, numbering, the query.
#include "purchfixture.h"

#include "programs/purchdesk/purchases.h"

#include "shared/core/values/clock.h"
#include "shared/core/records/finders.h"
#include "shared/core/records/numbering.h"
#include "shared/core/records/stock.h"

#include <QtTest>

using namespace purchdesk;

namespace {

// Builds an order with a fixed vendor and date, so a test varies just what it is about. The price
// is "1" and the amount repeats the quantity, which makes the sum of the lines equal the sum of
// the quantities. A qty list shorter than codes gives 0 for the rest, because QList::value()
// returns a default value past the end. The number stays unset, so an edit has to fill in
// header.number itself.
PurchaseOrder order(const QString& received, const QString& kind, const QStringList& codes, const QList<double>& qty)
{
    PurchaseOrder o;
    o.header.vendor = QStringLiteral("V01");
    o.header.date = QStringLiteral("1151217");
    o.header.received = received;
    o.header.kind = kind;
    for (int i = 0; i < codes.size(); ++i)
        o.lines.push_back({codes[i], QStringLiteral("品"), QString::number(qty.value(i)), QStringLiteral("包"),
                           QStringLiteral("1"), QString::number(qty.value(i))});
    return o;
}

// December of ROC year 115 (2026 - 1911) gives the prefix 11512, so the first number drawn in an
// empty table is 115120001. The tests that compare a literal drawn number install this time
// through FixedClock.
const QDateTime kNow(QDate(2026, 12, 17), QTime(10, 0)); // ROC 115/12

} // namespace

// Runs the purchase rules directly against a database that each test function, or each data row,
// gets fresh from PurchFixture. Most tests save through SavePurchase or store rows with
// f.purchase(), act on connection c, then read the tables back through f. The two ways differ:
// SavePurchase posts stock, while f.purchase() just writes rows, so tests that need posted stock
// set it by hand. An empty key with a DrawnNumber means a new order; an existing key with nullptr
// means an edit.
class TestPurchases : public QObject {
    Q_OBJECT

private slots:
    // Each row describes two saves of one order: the first puts firstQty of M001 on it, the second
    // replaces that with code and qty. The expected stock follows from taking out the first
    // posting and adding the second, for example 100 + 5 - 5 + 7 = 107.
    void stock_data()
    {
        QTest::addColumn<QString>("firstReceived");
        QTest::addColumn<QString>("firstKind");
        QTest::addColumn<double>("firstQty");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("supplies"); // M001 after the edit (starts at 100)
        QTest::addColumn<double>("plates");   // P01 after the edit (starts at 50)
        QTest::newRow("5 -> 7 is +2") << "Y" << "物料" << 5.0 << "Y" << "物料" << "M001" << 7.0 << 107.0 << 50.0;
        QTest::newRow("resave changes nothing") << "Y" << "物料" << 5.0 << "Y" << "物料" << "M001" << 5.0 << 105.0 << 50.0;
        QTest::newRow("N -> Y posts") << "N" << "物料" << 5.0 << "Y" << "物料" << "M001" << 5.0 << 105.0 << 50.0;
        QTest::newRow("Y -> N takes out") << "Y" << "物料" << 5.0 << "N" << "物料" << "M001" << 5.0 << 100.0 << 50.0;
        // The old posting leaves by the old kind and the new one enters by the new kind: M001 goes
        // 105 to 100, P01 goes 50 to 53. Reversing by the edited kind would leave M001 at 105.
        QTest::newRow("kind change moves it") << "Y" << "物料" << 5.0 << "Y" << "版材" << "P01" << 3.0 << 100.0 << 53.0;
        QTest::newRow("Y with empty kind posts nothing") << "Y" << "" << 5.0 << "Y" << "" << "M001" << 7.0 << 100.0 << 50.0;
        // The first posting is still reversed, 105 to 100, although the new code has no stock row
        // to receive 7. The save does not fail, and the line is stored with its unknown code.
        QTest::newRow("unknown code posts nothing") << "Y" << "物料" << 5.0 << "Y" << "物料" << "NOPE" << 7.0 << 100.0 << 50.0;
    }
    void stock()
    {
        QFETCH(QString, firstReceived);
        QFETCH(QString, firstKind);
        QFETCH(double, firstQty);
        QFETCH(QString, received);
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(double, qty);
        QFETCH(double, supplies);
        QFETCH(double, plates);
        // Must be alive while SavePurchase draws the number, otherwise the literal 115120001 below
        // would hold just in the month of kNow.
        orvane::FixedClock clock(kNow);
        PurchFixture f;
        db::Connection c = f.open();
        orvane::DrawnNumber drawn;
        const QString number = SavePurchase(c, order(firstReceived, firstKind, {"M001"}, {firstQty}), {}, &drawn);
        QCOMPARE(number, QStringLiteral("115120001"));
        // The edit is a separate order that knows nothing of the first quantity, so the save has
        // to find the amount to reverse in the database.
        PurchaseOrder edit = order(received, kind, {code}, {qty});
        edit.header.number = number;
        SavePurchase(c, edit, number, nullptr);
        QCOMPARE(f.stock("物料資料", "M001"), supplies);
        QCOMPARE(f.stock("版材資料", "P01"), plates);
        // One row proves that the edit replaced the stored line. Appending the new line would
        // leave the stock checks above intact but give 2 here.
        QCOMPARE(f.scalar(R"(select count(*) from "採購明細" where "採購單號" = ?)", {number}).toInt(), 1);
        QCOMPARE(f.scalar(R"(select "物料代號" from "採購明細" where "採購單號" = ?)", {number}).toString(), code);
    }

    // Both rows end at 100 by different ways: a received order goes 100, 105, 100, an unreceived
    // one stays at 100 throughout. A delete that subtracted without looking at the received flag
    // would leave 95 in the second row.
    void deleteTakesOutWhatWasPosted_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<double>("after");
        QTest::newRow("received") << "Y" << 100.0;
        QTest::newRow("unreceived") << "N" << 100.0;
    }
    void deleteTakesOutWhatWasPosted()
    {
        QFETCH(QString, received);
        QFETCH(double, after);
        PurchFixture f;
        db::Connection c = f.open();
        orvane::DrawnNumber drawn;
        // No clock is fixed here, so the number depends on the day of the run; the test uses the
        // returned n and compares it with nothing.
        const QString n = SavePurchase(c, order(received, "物料", {"M001", "M002"}, {5, 2}), {}, &drawn);
        QCOMPARE(f.stock("物料資料", "M001"), received == "Y" ? 105.0 : 100.0);
        DeletePurchase(c, n);
        QCOMPARE(f.stock("物料資料", "M001"), after);
        // M002 starts at 10, so the received order takes it to 12 and back. This shows that the
        // reversal goes through the second line too.
        QCOMPARE(f.stock("物料資料", "M002"), 10.0);
        QCOMPARE(f.scalar(R"(select count(*) from "採購資料")").toInt(), 0);
        QCOMPARE(f.scalar(R"(select count(*) from "採購明細")").toInt(), 0);
    }

    // Another workstation changed the stored lines after this one displayed the order: the
    // reversal takes out what is stored, not what the screen showed.
    void stockFollowsStoredRows()
    {
        PurchFixture f;
        f.purchase("115120001", "Y", "物料", {"M001"}, {9}); // stored 9, posted by its own save
        db::Connection c = f.open();
        // f.purchase() leaves stock alone, so the posting of the 9 is imitated here: 100 + 9 =
        // 109.
        c.exec(R"(update "物料資料" set "庫存" = 109 where "物料代號" = 'M001')");
        PurchaseOrder edit = order("Y", "物料", {"M001"}, {7});
        edit.header.number = "115120001";
        SavePurchase(c, edit, "115120001", nullptr);
        // 109 - 9 + 7 = 107. Reversing the 7 held by the edit would end at 109, and the delete
        // below would then leave 102 in place of 100.
        QCOMPARE(f.stock("物料資料", "M001"), 107.0);
        DeletePurchase(c, "115120001");
        QCOMPARE(f.stock("物料資料", "M001"), 100.0);
    }

    // The save owns some columns and has to leave others as they are. The paid amount starts at 0
    // and may be changed outside the save, and 流程 and 外發單號 stay null, not empty text, on an order
    // without outsourcing.
    void newOrderAndEditKeepStoredColumns()
    {
        PurchFixture f;
        db::Connection c = f.open();
        orvane::DrawnNumber drawn;
        // The second line has no code and quantity 0, yet it is stored: the count below expects 2
        // lines.
        PurchaseOrder o = order("N", "物料", {"M001", ""}, {5, 0});
        // A header total that disagrees with the lines. The stored 合計 must come from the line
        // amounts, 5 + 0 = 5, as the last check shows.
        o.header.total = 50000;
        const QString n = SavePurchase(c, o, {}, &drawn);
        QCOMPARE(f.scalar(R"(select "已付金額" from "採購資料")").toDouble(), 0.0);
        QVERIFY(f.scalar(R"(select "流程" from "採購資料")").isNull());
        QCOMPARE(f.scalar(R"(select count(*) from "採購明細" where "流程" is null and "外發單號" is null)").toInt(), 2);
        // Stands for a payment booked between the display and the next save. An edit that wrote
        // the whole header row afresh would lose the 30.
        c.exec(R"(update "採購資料" set "已付金額" = 30 where "採購單號" = ?)", {n});
        o.header.number = n;
        SavePurchase(c, o, n, nullptr);
        QCOMPARE(f.scalar(R"(select "已付金額" from "採購資料")").toDouble(), 30.0);
        QCOMPARE(f.scalar(R"(select "合計" from "採購資料")").toDouble(), 5.0);
    }

    // Editing or deleting a number that is not stored must raise db::Error. The order is marked
    // received with 5 of M001, so stock left at 100 and an empty detail table show that nothing of
    // the failed save was kept.
    void editOfAMissingOrderFails()
    {
        PurchFixture f;
        db::Connection c = f.open();
        PurchaseOrder o = order("Y", "物料", {"M001"}, {5});
        o.header.number = "115120009";
        QVERIFY_THROWS_EXCEPTION(db::Error, SavePurchase(c, o, "115120009", nullptr));
        QVERIFY_THROWS_EXCEPTION(db::Error, DeletePurchase(c, "115120009"));
        QCOMPARE(f.stock("物料資料", "M001"), 100.0);
        QCOMPARE(f.scalar(R"(select count(*) from "採購明細")").toInt(), 0);
    }

    // A lock depends on a payment row or on an outsourcing row with money in it; an outsourcing
    // row with amount 0 leaves the order free. The expected Lock is carried as int, and guards()
    // casts its results the same way to compare them.
    void guards_data()
    {
        QTest::addColumn<bool>("payment");
        QTest::addColumn<QString>("process");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("total"); // 晒版外發資料.合計
        QTest::addColumn<int>("lock");
        QTest::newRow("payment") << true << "" << 0.0 << 0.0 << int(Lock::Payment);
        QTest::newRow("outsourcing amount > 0") << false << "打樣" << 100.0 << 0.0 << int(Lock::Outsourcing);
        QTest::newRow("outsourcing amount 0") << false << "打樣" << 0.0 << 0.0 << int(Lock::None);
        // The exposure table has a 合計 besides 金額, and here 金額 is 0. A check that looked at 金額
        // alone would let this order through.
        QTest::newRow("exposure 合計 > 0") << false << "晒版" << 0.0 << 80.0 << int(Lock::Outsourcing);
        // With both a payment and an outsourcing amount present, a single reason is reported, so
        // the order in which PurchaseLock decides matters to the caller.
        QTest::newRow("both: outsourcing wins") << true << "電腦" << 100.0 << 0.0 << int(Lock::Outsourcing);
        QTest::newRow("unknown process never locks") << false << "外星" << 100.0 << 0.0 << int(Lock::None);
    }
    void guards()
    {
        QFETCH(bool, payment);
        QFETCH(QString, process);
        QFETCH(double, amount);
        QFETCH(double, total);
        QFETCH(int, lock);
        PurchFixture f;
        // An empty process is stored as null, the state SavePurchase gives an order without
        // outsourcing. The received line of 5 is on file but not posted, hence the stock of 105
        // set by hand below.
        f.purchase("115120001", "Y", "物料", {"M001"}, {5}, process.isEmpty() ? QVariant() : QVariant(process),
                   QStringLiteral("W001"));
        db::Connection c = f.open();
        c.exec(R"(update "物料資料" set "庫存" = 105 where "物料代號" = 'M001')");
        // Written after the order was displayed: the save finds them in its transaction.
        if (payment)
            c.exec(R"(insert into "付款銷帳明細" ("採購單號","序","付款單號") values ('115120001', 1, 'PAY1'))");
        // The process decides which table gets the outsourcing row. The exposure table takes an
        // extra 合計 value, the others just 金額, and for 外星 no row is written. The table name goes
        // through quoteIdentifier() because SQL parameters can carry values but not identifiers.
        const QString table = OutsourcingTable(process);
        if (table == "晒版外發資料")
            c.exec(R"(insert into "晒版外發資料" ("單號","金額","合計","採購單號") values ('W001', ?, ?, '115120001'))",
                   {amount, total});
        else if (!table.isEmpty() && process != "外星")
            c.exec(QStringLiteral(R"(insert into %1 ("單號","金額","採購單號") values ('W001', ?, '115120001'))")
                       .arg(db::Connection::quoteIdentifier(table)),
                   {amount});
        // Asks for the lock directly first, then below through the save and the delete, so that a
        // wrong rule and a missing call to it fail at different places.
        QCOMPARE(int(PurchaseLock(c, process, "115120001")), lock);

        PurchaseOrder edit = order("Y", "物料", {"M001"}, {7});
        edit.header.number = "115120001";
        // A free order must be both editable and deletable: 105 - 5 + 7 = 107 after the save, 107
        // - 7 = 100 after the delete.
        if (lock == int(Lock::None)) {
            SavePurchase(c, edit, "115120001", nullptr);
            QCOMPARE(f.stock("物料資料", "M001"), 107.0);
            DeletePurchase(c, "115120001");
            QCOMPARE(f.stock("物料資料", "M001"), 100.0);
            return;
        }
        // A plain try block, since the reason inside the exception has to be compared as well as
        // its type. QFAIL returns from the test, so a save that goes through never reaches the
        // delete.
        try {
            SavePurchase(c, edit, "115120001", nullptr);
            QFAIL("save not refused");
        } catch (const PurchaseLocked& e) {
            QCOMPARE(int(e.lock), lock);
        }
        try {
            DeletePurchase(c, "115120001");
            QFAIL("delete not refused");
        } catch (const PurchaseLocked& e) {
            QCOMPARE(int(e.lock), lock);
        }
        // The refusals must end their transaction, or the connection would be unusable for the
        // next save. Stock 105 and quantity 5 then show that neither the reversal nor the new line
        // was kept.
        QVERIFY(!c.inTransaction());
        QCOMPARE(f.stock("物料資料", "M001"), 105.0);
        QCOMPARE(f.scalar(R"(select "數量" from "採購明細" where "採購單號" = '115120001')").toDouble(), 5.0);
    }

    // An outsourced purchase whose amounts are 0 may be edited, here from one line to two. The
    // edit built by order() carries no process or outsourcing number, so both stored lines can
    // have 晒版 and W001 just because the save takes them over from the existing order.
    void unlockedOutsourcedPurchase()
    {
        PurchFixture f;
        f.purchase("115120001", "", "", {""}, {1}, QStringLiteral("晒版"), QStringLiteral("W001"));
        db::Connection c = f.open();
        c.exec(R"(insert into "晒版外發資料" ("單號","金額","合計","採購單號") values ('W001', 0, 0, '115120001'))");
        PurchaseOrder edit = order("N", "", {"", ""}, {1, 2});
        edit.header.number = "115120001";
        SavePurchase(c, edit, "115120001", nullptr);
        QCOMPARE(f.scalar(R"(select count(*) from "採購明細" where "流程" = '晒版' and "外發單號" = 'W001')").toInt(), 2);
        QCOMPARE(f.scalar(R"(select "流程" from "採購資料")").toString(), QStringLiteral("晒版"));
        DeletePurchase(c, "115120001");
        // Deleting the purchase has to release the outsourcing row too, otherwise W001 would go on
        // naming an order that is gone.
        QVERIFY(f.scalar(R"(select "採購單號" from "晒版外發資料" where "單號" = 'W001')").isNull());
    }

    // The next number is the highest sequence of the current ROC year and month plus one, padded
    // to four digits. Another month restarts at 0001, which is why 115110042 has no effect in
    // December.
    void numbering_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        QTest::newRow("empty") << QStringList() << "115120001";
        QTest::newRow("0099 -> 0100") << QStringList{"115120099"} << "115120100";
        QTest::newRow("earlier month ignored") << QStringList{"115110042"} << "115120001";
        // 11512A005 has the right prefix and length but a letter in its sequence part. In a plain
        // text comparison it would sort above 115120003, so it has to be left out for the result
        // to be 0004.
        QTest::newRow("renamed A005 does not count") << QStringList{"115120003", "11512A005"} << "115120004";
    }
    void numbering()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        orvane::FixedClock clock(kNow);
        PurchFixture f;
        for (const QString& s : stored)
            f.purchase(s, "N", "物料", {}, {});
        db::Connection c = f.open();
        // Asking for the next number reserves nothing: the save below still gets the same one, and
        // the number after that appears once the order is stored.
        QCOMPARE(orvane::NextPurchaseNumber(c), next);
        orvane::DrawnNumber drawn;
        QCOMPARE(SavePurchase(c, order("N", "物料", {}, {}), {}, &drawn), next);
        // Keeps the five characters of year and month and adds one to the last four, padded with
        // zeros: 115120100 becomes 11512 and 0101.
        QCOMPARE(orvane::NextPurchaseNumber(c), next.left(5) + QStringLiteral("%1").arg(next.right(4).toInt() + 1, 4, 10, QChar('0')));
    }

    // A purchase that came from outsourcing, here 打樣 with P1, uses up a number like one typed in.
    // After 0007 the next order gets 0008.
    void outsourcingPurchasesShareTheSequence()
    {
        orvane::FixedClock clock(kNow);
        PurchFixture f;
        f.purchase("115120007", "", "", {}, {}, QStringLiteral("打樣"), QStringLiteral("P1"));
        db::Connection c = f.open();
        orvane::DrawnNumber drawn;
        QCOMPARE(SavePurchase(c, order("N", "物料", {}, {}), {}, &drawn), QStringLiteral("115120008"));
    }

    // A number drawn for a save that did not commit, taken meanwhile by another program:
    // the number box still shows it, the next save draws again and succeeds.
    void duplicateRefusedOnceThenDrawnAgain()
    {
        orvane::FixedClock clock(kNow);
        PurchFixture f;
        db::Connection c = f.open();
        orvane::DrawnNumber drawn;
        // Draws through keyForSave() without saving, so that drawn has handed out 115120001 while
        // the table is still empty.
        const QString first = drawn.keyForSave({}, [&] { return orvane::NextPurchaseNumber(c); });
        QCOMPARE(first, QStringLiteral("115120001"));
        f.purchase(first, "", "", {}, {}, QStringLiteral("晒版"), QStringLiteral("W1"));
        PurchaseOrder typed = order("N", "物料", {}, {});
        typed.header.number = first;
        // This DrawnNumber has handed out nothing, so the typed number counts as the user's own
        // and the save runs into the duplicate key.
        orvane::DrawnNumber fresh;
        bool duplicate = false;
        try {
            SavePurchase(c, typed, {}, &fresh);
        } catch (const db::Error& e) {
            duplicate = e.isDuplicateKey();
        }
        QVERIFY(duplicate);
        // The same order and the same empty key, but now with the DrawnNumber that gave out
        // 115120001, so the save takes 0002. It runs on the connection of the failed save, which
        // must therefore be usable again.
        QCOMPARE(SavePurchase(c, typed, {}, &drawn), QStringLiteral("115120002"));
    }

    // Both a null and an empty received flag become N, and the return value counts the rows
    // changed. The order with Y must keep it, so the result is 2 of 3.
    void normalizeReceivedFlags()
    {
        PurchFixture f;
        f.purchase("115120001", "", "", {}, {});
        f.purchase("115120002", "Y", "", {}, {});
        db::Connection c = f.open();
        c.exec(R"(update "採購資料" set "入庫" = null where "採購單號" = '115120001')");
        f.purchase("115120003", "", "", {}, {});
        QCOMPARE(NormalizeReceivedFlags(c), 2);
        QCOMPARE(f.scalar(R"(select count(*) from "採購資料" where "入庫" = 'N')").toInt(), 2);
    }

    // Amounts are rounded to whole units with halves away from zero: 62.5 gives 63 and -7.5 gives
    // -8. An empty quantity counts as 0.
    void lineAmounts_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::newRow("5 x 12.5 = 63") << "5" << "12.5" << "63";
        QTest::newRow("0.7 x 1.5 = 1") << "0.7" << "1.5" << "1";
        // 4.1 x 15 is 61.5 on paper, but as doubles the product lies just below it. Rounding that
        // product directly would give 61.
        QTest::newRow("4.1 x 15 = 62") << "4.1" << "15" << "62";
        QTest::newRow("-3 x 2.5 = -8") << "-3" << "2.5" << "-8";
        QTest::newRow("empty") << "" << "7" << "0";
    }
    void lineAmounts()
    {
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        QCOMPARE(orvane::MoneyText(LineAmount(qty, price)), amount);
    }

    void totals()
    {
        // The lines add up to 1010, the empty one counting as 0. The tax of 5 percent is 50.5 and
        // rounds to 51, and the grand total adds the rounded tax: 1061.
        const Totals t = ComputeTotals({"1000", "10", ""}, 5);
        QCOMPARE(orvane::MoneyText(t.total), QStringLiteral("1010"));
        QCOMPARE(orvane::MoneyText(t.tax), QStringLiteral("51"));
        QCOMPARE(orvane::MoneyText(t.grand), QStringLiteral("1061"));
    }

    // The finders match a whole code or a whole name, not a beginning: M00 and C0 find nothing. A
    // miss still returns a list whose element 0 can be read and is empty, so callers test that
    // element for success.
    void finders()
    {
        PurchFixture f;
        db::Connection c = f.open();
        QCOMPARE(orvane::FindSupply(c, "銅版紙")[0], QStringLiteral("M001"));
        QCOMPARE(orvane::FindSupply(c, "M001")[2], QStringLiteral("12.5"));
        QCOMPARE(orvane::FindSupply(c, "M001")[5], QStringLiteral("包"));
        QCOMPARE(orvane::FindSupply(c, "M00")[0], QString());
        QCOMPARE(orvane::FindPlate(c, "P01")[4], QStringLiteral("富士"));
        QCOMPARE(orvane::FindPlate(c, "CTP 745")[0], QStringLiteral("P02"));
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱","客戶全銜","發票稅率") values ('C01','美印','美印企業社','5'))");
        QCOMPARE(orvane::FindCustomer(c, "美印")[13], QStringLiteral("美印企業社"));
        QCOMPARE(orvane::FindCustomer(c, "C01")[5], QStringLiteral("5"));
        QCOMPARE(orvane::FindCustomer(c, "C0")[0], QString());
        // PostStock reports false when no stock was changed: once for a code that does not exist,
        // once for a table that holds customers, not stock, although C01 is in it. A negative
        // quantity takes out: 50 - 5 = 45.
        QVERIFY(!orvane::PostStock(c, "物料資料", "NOPE", 5));
        QVERIFY(!orvane::PostStock(c, "客戶資料", "C01", 5));
        QVERIFY(orvane::PostStock(c, "版材資料", "P01", -5));
        QCOMPARE(f.stock("版材資料", "P01"), 45.0);
    }

    // One table over three orders: A with three lines, B without lines, C old with an
    // outsourcing number and no vendor row for D.
    void query_data()
    {
        // The keys hold the order number of each result row in sequence, so an order with three
        // lines shows up three times and an order without lines once. The orders themselves are
        // stored in query().
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("keys");
        const QString from = "1151101", to = "1151231";
        QTest::newRow("0 all in range, newest first, lines by 序")
            << 0 << "" << from << to << QStringList{"115120002", "115120001", "115120001", "115120001"};
        QTest::newRow("0 begins with") << 0 << "11512000" << from << to
                                       << QStringList{"115120002", "115120001", "115120001", "115120001"};
        QTest::newRow("1 vendor short name") << 1 << "小" << from << to << QStringList{"115120002"};
        // A condition on the line's code needs a line, so order 115120002 drops out. Of the three
        // lines of 115120001, M001 and M002 begin with M00 and X9 does not.
        QTest::newRow("2 code: inner join") << 2 << "M00" << from << to
                                            << QStringList{"115120001", "115120001"};
        QTest::newRow("3 name contains") << 3 << "墨" << from << to << QStringList{"115120001"};
        // The old order is dated 1140105, outside the range, and is still found. INV stands in the
        // middle of AB-INV-1, so the match is not tied to the beginning.
        QTest::newRow("4 invoice ignores dates") << 4 << "INV" << from << to << QStringList{"114010001"};
        QTest::newRow("5 empty buyer needs a buyer") << 5 << "" << from << to << QStringList{"115120002"};
        QTest::newRow("6 empty outsourcing number needs one") << 6 << "" << "1140101" << to << QStringList{"114010001"};
        QTest::newRow("7 received Y") << 7 << "Y" << from << to
                                      << QStringList{"115120001", "115120001", "115120001"};
        QTest::newRow("start after end") << 0 << "" << to << from << QStringList{};
        QTest::newRow("empty start: no lower bound") << 0 << "114" << "" << to << QStringList{"114010001"};
        // The text goes in as a bound parameter. Pasted into the SQL it would turn the condition
        // into one that is true for all rows.
        QTest::newRow("quote is a value") << 0 << "1' or '1'='1" << from << to << QStringList{};
        QTest::newRow("typed wildcard keeps its meaning") << 3 << "銅%紙" << from << to << QStringList{"115120001"};
    }
    void query()
    {
        QFETCH(int, condition);
        QFETCH(QString, text);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, keys);
        PurchFixture f;
        // The orders are built up step by step, mixing f.purchase() with updates for columns it
        // does not take. The names are set while this is the one order with lines, so updating by
        // code alone touches nothing else.
        f.purchase("115120001", "Y", "物料", {"M001", "M002", "X9"}, {1, 2, 3});
        db::Connection c = f.open();
        c.exec(R"(update "採購明細" set "物料名稱" = '銅版紙' where "物料代號" = 'M001')");
        c.exec(R"(update "採購明細" set "物料名稱" = '油墨' where "物料代號" = 'M002')");
        f.purchase("115120002", "N", "物料", {}, {});
        c.exec(R"(update "採購資料" set "廠商代號" = 'V02', "業務員代號" = 'E01', "業務員名稱" = '王小明' where "採購單號" = '115120002')");
        f.purchase("114010001", "N", "", {"Z1"}, {1}, QStringLiteral("打樣"), QStringLiteral("P77"), "1140105");
        c.exec(R"(update "採購資料" set "發票號碼" = 'AB-INV-1' where "採購單號" = '114010001')");
        f.purchase("115120003", "N", "", {"Z2"}, {1});
        // GONE has no row in the vendor table, and the order is left out of every expected list,
        // even the one for the whole date range. The query thus shows just orders whose vendor
        // exists.
        c.exec(R"(update "採購資料" set "廠商代號" = 'GONE' where "採購單號" = '115120003')");
        const PurchaseQuery q = BuildPurchaseQuery(condition, text, from, to);
        const db::Rows rows = c.query(q.sql, q.params);
        QStringList got;
        for (const db::Row& r : rows)
            got << r.text(7);
        QCOMPARE(got, keys);
        // Column 7 is H採購單號, the one the loop above reads, so a change in the column order must be
        // followed there. The names are compared just when rows came back.
        if (!rows.empty())
            QCOMPARE(rows.columns(), (QStringList{"採購單號", "廠商", "物料代號", "物料名稱", "數量", "發票號碼", "入庫", "H採購單號"}));
    }
};

// Gives the tests a QCoreApplication without a GUI. A test that creates a widget would need
// QTEST_MAIN.
QTEST_GUILESS_MAIN(TestPurchases)
#include "tst_purchases.moc"
