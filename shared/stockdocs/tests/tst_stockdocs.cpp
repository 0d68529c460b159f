// The movement store on either engine: the stock moved by a document's stored row and its
// saved quantity, stale documents, numbers drawn in the save's transaction, and two
// workstations posting receipts and issues of one material at once.
#include "platefixture.h"

#include "shared/recordform/recorddescription.h"
#include "shared/stockdocs/movementstore.h"

#include <QtTest>
#include <atomic>
#include <thread>

using orvane::ColumnValues;
using orvane::MovementTable;
using orvane::StockPosting;
using platetest::PlateFixture;

namespace {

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
    db::Connection c = f.data.open();
    db::Transaction tx(c);
    orvane::SaveMovement(c, t, oldKey, values(t, number, code, qty));
    tx.commit();
}

void remove(const PlateFixture& f, const MovementTable& t, const QString& number)
{
    db::Connection c = f.data.open();
    db::Transaction tx(c);
    orvane::DeleteMovement(c, t, number);
    tx.commit();
}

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
};

void TestStockdocs::moveDocumentStock_data()
{
    QTest::addColumn<int>("sign");
    QTest::addColumn<QString>("storedCode");
    QTest::addColumn<double>("storedQty");
    QTest::addColumn<QString>("savedCode");
    QTest::addColumn<double>("savedQty");
    QTest::addColumn<double>("stockA");
    QTest::addColumn<double>("stockB");
    // Both materials start at 10; "-" stands for no posting.
    QTest::newRow("new receipt") << 1 << "-" << 0.0 << "A" << 4.0 << 14.0 << 10.0;
    QTest::newRow("new issue") << -1 << "-" << 0.0 << "A" << 4.0 << 6.0 << 10.0;
    QTest::newRow("receipt raised") << 1 << "A" << 4.0 << "A" << 6.5 << 12.5 << 10.0;
    QTest::newRow("issue lowered") << -1 << "A" << 4.0 << "A" << 1.0 << 13.0 << 10.0;
    QTest::newRow("receipt moved to another item") << 1 << "A" << 4.0 << "B" << 4.0 << 6.0 << 14.0;
    QTest::newRow("issue deleted") << -1 << "A" << 4.0 << "-" << 0.0 << 14.0 << 10.0;
    QTest::newRow("empty code posts nothing") << 1 << "" << 4.0 << "" << 9.0 << 10.0 << 10.0;
    QTest::newRow("unknown code posts nothing") << 1 << "X" << 4.0 << "A" << 4.0 << 14.0 << 10.0;
    QTest::newRow("overdrawn goes negative") << -1 << "-" << 0.0 << "B" << 25.0 << 10.0 << -15.0;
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
    PlateFixture f;
    f.material(QStringLiteral("A"), QStringLiteral("甲"), 10);
    f.material(QStringLiteral("B"), QStringLiteral("乙"), 10);
    auto posting = [](const QString& code, double q) {
        return code == u"-" ? std::nullopt : std::optional<StockPosting>(StockPosting{code, q});
    };
    db::Connection c = f.data.open();
    orvane::MoveDocumentStock(c, QStringLiteral("版材資料"), sign, posting(storedCode, storedQty), posting(savedCode, savedQty));
    QCOMPARE(f.stock(QStringLiteral("A")), stockA);
    QCOMPARE(f.stock(QStringLiteral("B")), stockB);
}

void TestStockdocs::issueMovements()
{
    PlateFixture f;
    f.material(QStringLiteral("P1"), QStringLiteral("CTP 0.3"), 20);
    const MovementTable& t = orvane::PlateIssues();
    save(f, t, {}, QStringLiteral("100030001"), QStringLiteral("P1"), 5);
    QCOMPARE(f.stock(QStringLiteral("P1")), 15.0);
    QCOMPARE(f.scalar(R"(select "原出庫數量" from "版材出庫資料")").toDouble(), 5.0);
    save(f, t, QStringLiteral("100030001"), QStringLiteral("100030001"), QStringLiteral("P1"), 8);
    QCOMPARE(f.stock(QStringLiteral("P1")), 12.0);
    save(f, t, QStringLiteral("100030001"), QStringLiteral("100030001"), QStringLiteral("P1"), 3);
    QCOMPARE(f.stock(QStringLiteral("P1")), 17.0);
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
    save(f, t, QStringLiteral("100030001"), QStringLiteral("100030001"), QStringLiteral("P1"), 12); // A
    save(f, t, QStringLiteral("100030001"), QStringLiteral("100030001"), QStringLiteral("P1"), 15); // B
    QCOMPARE(f.stock(QStringLiteral("P1")), 115.0);
    remove(f, t, QStringLiteral("100030001")); // A
    QCOMPARE(f.stock(QStringLiteral("P1")), 100.0);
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
    QCOMPARE(orvane::NextDocumentNumber(c, n), QStringLiteral("100030001"));
    f.movement("入庫", QStringLiteral("100029999"), QStringLiteral("1000228"), QString(), 1); // last month
    QCOMPARE(orvane::NextDocumentNumber(c, n), QStringLiteral("100030001"));
    f.movement("入庫", QStringLiteral("100030041"), QStringLiteral("1000301"), QString(), 1);
    QCOMPARE(orvane::NextDocumentNumber(c, n), QStringLiteral("100030042"));
    // Issues count apart.
    QCOMPARE(orvane::NextDocumentNumber(c, orvane::PlateIssues().numbering), QStringLiteral("100030001"));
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
    auto worker = [&](int seed) {
        try {
            db::Connection c = f.data.open();
            for (int i = 0; i < 50; ++i) {
                for (const MovementTable* t : {&orvane::PlateReceipts(), &orvane::PlateIssues()}) {
                    db::Transaction tx(c);
                    const QString number = orvane::NextDocumentNumber(c, t->numbering);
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
    for (const char* table : {"版材入庫資料", "版材出庫資料"}) {
        const QString t = db::q(QString::fromUtf8(table));
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from %1").arg(t)).toInt(), 100);
    }
    QCOMPARE(f.scalar(R"(select count(distinct "入庫單號") from "版材入庫資料")").toInt(), 100);
    QCOMPARE(f.scalar(R"(select count(distinct "出庫單號") from "版材出庫資料")").toInt(), 100);
    const double in = f.scalar(R"(select sum("入庫數量") from "版材入庫資料")").toDouble();
    const double out = f.scalar(R"(select sum("出庫數量") from "版材出庫資料")").toDouble();
    QCOMPARE(f.stock(QStringLiteral("P1")), 1000 + in - out);
}

QTEST_GUILESS_MAIN(TestStockdocs)
#include "tst_stockdocs.moc"
