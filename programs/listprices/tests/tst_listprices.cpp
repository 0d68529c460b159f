// List prices: the next code, the unit price as stored and shown, and the customers'
// copies carried along with an edit or a delete.
#include "programs/listprices/listpricedata.h"
#include "shared/core/records/numbering.h"
#include "fixture.h"
#include "shared/testing/tempdata.h"

#include <QtTest>

using listprices::CarryListPriceIntoCustomers;
using listprices::DeleteCustomerCopies;
using listprices::ListPriceText;
using listprices::ListPriceValue;

using namespace orvane;

using namespace listpricetest;

// Runs the key proposal, the price conversion and the carrying functions directly on a database
// connection, with no window. Each run of a test opens its own temporary data folder, so no rows
// pass from one test or data row to the next. The key and price tests take their cases from the
// _data slot of the same name. The edit, rename and delete tests begin with fixture(), then
// compare the returned row count and the tables left behind.
class TestListprices : public QObject {
    Q_OBJECT

private slots:
    void nextKeyFromTable_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty table: the user types the first code") << QStringList{} << "";
        // The stored codes are not given in order, so the proposal has to come from the highest
        // code and not from the last one added.
        QTest::newRow("A0009") << QStringList{"A0001", "A0009", "A0005"} << "A0010";
        QTest::newRow("0999") << QStringList{"0999"} << "1000";
        QTest::newRow("9999") << QStringList{"0001", "9999"} << "10000";
        // "B001" is above "A999" as text although its number is smaller, so counting goes on from
        // 1 to 2 under the letter B.
        QTest::newRow("highest in text order") << QStringList{"B001", "A999"} << "B002";
        // Only the digits up to the next letter count: "A1B2" gives A and 1, and the 2 that
        // follows is padded to the old length of four, "A002".
        QTest::newRow("letters after the digits") << QStringList{"A1B2"} << "A002";
        QTest::newRow("no digit: proposed unchanged") << QStringList{"0100", "ABC"} << "ABC";
        // "1000" sorts below "999": the proposal steps past the stored "1000"
        QTest::newRow("999 and 1000 stored") << QStringList{"999", "1000"} << "1001";
        // "A999" is the highest as text. Its successor "A1000" is taken and so is "A1001", so the
        // step past stored codes has to repeat until "A1002".
        QTest::newRow("A999, A1000, A1001 stored") << QStringList{"A999", "A1000", "A1001"} << "A1002";
    }
    void nextKeyFromTable()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, expected);
        testing::TempDataFolder f;
        db::Connection c = f.open();
        for (const QString& code : codes)
            addListPrice(c, code, "x", "", 0);
        QCOMPARE(MakeNextKey(c, "牌價資料", "代號", QString()), expected);
    }

    void unitPrice_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("12.5") << "12.5" << "12.5";
        QTest::newRow("empty") << "" << "0";
        // Reading stops at the second point, so the leading number 1.2 is kept instead of the
        // whole entry falling to 0.
        QTest::newRow("1.2.3") << "1.2.3" << "1.2";
        QTest::newRow("whole") << "350" << "350";
        QTest::newRow("sign") << "-3.25" << "-3.25";
        QTest::newRow("plus") << "+4" << "4";
        QTest::newRow("no number") << "abc" << "0";
        // Seven digits before the point would turn into an exponent under Qt's default number
        // format of six significant digits; the text must stay plain and complete.
        QTest::newRow("no thousands separator") << "1234567.125" << "1234567.125";
    }
    void unitPrice()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // through the table and back, as the window saves and shows it
        testing::TempDataFolder f;
        db::Connection c = f.open();
        c.exec(R"(insert into "牌價資料" ("代號", "單價") values ('P001', ?))", {ListPriceValue(typed)});
        const db::Rows r = c.query(R"(select "單價" from "牌價資料")");
        QCOMPARE(ListPriceText(r.first().value(0)), shown);
        // A value that is null, as an empty column would give, is shown as 0 and not as an empty
        // text.
        QCOMPARE(ListPriceText(QVariant()), QStringLiteral("0"));
    }

    void editCarriesIntoEveryCopy()
    {
        testing::TempDataFolder f;
        db::Connection c = f.open();
        fixture(c);
        // Only code, name and unit are handed over. The customers' own prices 300, 320 and 333.5
        // therefore stay in the dump below, and so do their remarks.
        QCOMPARE(CarryListPriceIntoCustomers(c, "P001", {"P001", "PS版 對開 新", "套"}), 3);
        QCOMPARE(dump(c), (QStringList{
                              "牌價 P001|PS版 對開|片|350|",
                              "牌價 P002|打樣 全開|張|1200|",
                              "客戶 C001|1|P001|PS版 對開 新|套|300|老客戶",
                              "客戶 C001|2|P002|打樣 全開|張|1000|",
                              "客戶 C002|1|P001|PS版 對開 新|套|320|月結",
                              "客戶 C003|5|P001|PS版 對開 新|套|333.5|",
                          }));
    }

    void renameCarriesTheNewCode()
    {
        testing::TempDataFolder f;
        db::Connection c = f.open();
        fixture(c);
        // The first argument is the old code, by which the copies are found; the new code stands
        // first in the values that replace theirs.
        QCOMPARE(CarryListPriceIntoCustomers(c, "P001", {"P009", "PS版 對開", "片"}), 3);
        QCOMPARE(c.query(R"(select "客戶代號" from "客戶牌價" where "代號" = 'P009' order by 1)").size(), 3);
        QCOMPARE(c.scalar(R"(select count(*) from "客戶牌價" where "代號" = 'P001')").toInt(), 0);
    }

    void deleteTakesEveryCopyOfTheCode()
    {
        testing::TempDataFolder f;
        db::Connection c = f.open();
        fixture(c);
        QCOMPARE(DeleteCustomerCopies(c, "P001"), 3);
        // The list price P001 itself is still there: the function removes the customers' copies
        // only, and the list price's own row is left to the caller.
        QCOMPARE(dump(c), (QStringList{
                              "牌價 P001|PS版 對開|片|350|",
                              "牌價 P002|打樣 全開|張|1200|",
                              "客戶 C001|2|P002|打樣 全開|張|1000|",
                          }));
    }
};

QTEST_GUILESS_MAIN(TestListprices)
#include "tst_listprices.moc"
