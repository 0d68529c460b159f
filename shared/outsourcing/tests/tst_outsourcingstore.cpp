// The outsourcing order store without a window, on the database of the test engine: the add,
// the edit and the delete of an order's lines, what each takes back and posts, and the
// linked purchase it keeps.
#include "shared/outsourcing/outsourcingstore.h"

#include "shared/core/records/saving.h"
#include "shared/core/values/clock.h"
#include "shared/testing/tempdata.h"

#include <QtTest>

using namespace orvane;

namespace {

const QString kStored = QStringLiteral("115120007"); // the order on file before the case

struct Fixture {
    testing::TempDataFolder data;
    QStringList posted; // "flag J1 Y" / "reset J1"
    DrawnNumber drawn;
    QString purchase;   // the number the order keeps

    OutsourcingOrderSpec spec()
    {
        OutsourcingOrderSpec s;
        s.headerTable = QStringLiteral("電腦外發資料");
        s.lineTable = QStringLiteral("電腦外發明細");
        s.process = QStringLiteral("電腦");
        s.purchaseRemark = QStringLiteral("電腦外發 ");
        s.lineColumns = {"工單單號", "印件名稱", "工作內容", "成品規格", "頁數", "裝釘方式", "備註", "結案"};
        s.lineCells = 8;
        s.workTable = QStringLiteral("電腦外發單");
        s.post = [this](db::Connection&, const QStringList& line, OutsourcingPosting p) {
            posted << (p == OutsourcingPosting::Flag ? QStringLiteral("flag %1 %2").arg(line.value(0), line.value(7))
                                                     : QStringLiteral("reset %1").arg(line.value(0)));
        };
        return s;
    }
    // A header of the order with an amount of `amount` (5 % tax, whole: 稅額 is an integer
    // column), lines named by job:flag.
    OutsourcingHeader header(bool adding, const QString& number, double amount)
    {
        OutsourcingHeader h;
        h.adding = adding;
        h.oldKey = adding ? QString() : number;
        h.number = number;
        h.columns = {"單號", "廠商代號", "日期", "金額"};
        h.values = {number, QStringLiteral("V01"), QStringLiteral("1151217"), amount};
        h.amounts = {MoneyFromDouble(amount), MoneyFromDouble(amount * 0.05), MoneyFromDouble(amount * 1.05)};
        h.purchase.vendor = QStringLiteral("V01");
        h.purchase.phone = QStringLiteral(" 02-1111 ");
        h.purchaseLines = {{QStringLiteral("月曆"), 1.0, amount, amount}};
        h.purchaseNumber = &purchase;
        h.purchaseDrawn = &drawn;
        return h;
    }
    static QList<QStringList> lines(const QStringList& jobs)
    {
        QList<QStringList> out;
        for (const QString& j : jobs) {
            const QStringList parts = j.split(u':');
            out << QStringList{parts.value(0), QStringLiteral("印件"), {}, {}, {}, {}, {}, parts.value(1)};
        }
        return out;
    }
    void save(const OutsourcingHeader& h, const QStringList& jobs)
    {
        db::Connection c = data.open();
        db::Transaction tx(c);
        SaveOutsourcingOrder(c, spec(), h, lines(jobs));
        tx.commit();
    }
    QStringList storedJobs(const QString& number) const
    {
        QStringList out;
        db::Connection c = data.open();
        for (const db::Row& r : c.query(R"(select "工單單號" from "電腦外發明細" where "單號" = ? order by "序")", {number}))
            out << r.text(0);
        return out;
    }
    QVariant scalar(const char* sql, const db::Params& p = {}) const { return data.open().scalar(QString::fromUtf8(sql), p); }
};

} // namespace

class TestOutsourcingStore : public QObject {
    Q_OBJECT
private slots:
    void init() { SetFixedNow(QDateTime(QDate(2026, 12, 17), QTime(14, 5))); }
    void cleanup() { SetFixedNow(QDateTime()); }

    void savesAndDeletesAnOrder_data()
    {
        QTest::addColumn<QString>("action");   // add, edit, delete
        QTest::addColumn<QString>("number");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QStringList>("jobs");
        QTest::addColumn<QStringList>("posted");
        QTest::addColumn<QStringList>("stored");    // the order's lines after, by 序
        QTest::addColumn<QString>("purchase");      // the header's 採購單號 after ("" Null, "-" no header)
        QTest::addColumn<int>("purchases");         // 採購資料 rows of the order after
        QTest::addColumn<QString>("refusal");

        const QString p1 = QStringLiteral("115120001"); // the stored order's purchase
        // A new order draws the month's next purchase number.
        QTest::newRow("add with an amount") << "add" << "115120008" << 300.0 << QStringList{"J1:Y", "J2:N"}
                                            << QStringList{"flag J1 Y", "flag J2 N"} << QStringList{"J1", "J2"} << "115120002"
                                            << 1 << QString();
        QTest::newRow("add without an amount") << "add" << "115120008" << 0.0 << QStringList{"J1:Y"}
                                               << QStringList{"flag J1 Y"} << QStringList{"J1"} << QString() << 0
                                               << QString();
        // The stored lines are taken back before the new ones post; the number is kept.
        QTest::newRow("edit") << "edit" << kStored << 500.0 << QStringList{"J3:Y"}
                              << QStringList{"reset J1", "reset J2", "flag J3 Y"} << QStringList{"J3"} << p1 << 1
                              << QString();
        QTest::newRow("edit to no amount") << "edit" << kStored << 0.0 << QStringList{"J1:N"}
                                           << QStringList{"reset J1", "reset J2", "flag J1 N"} << QStringList{"J1"}
                                           << QString() << 0 << QString();
        QTest::newRow("edit of an order gone") << "edit" << "115129999" << 500.0 << QStringList{"J3:Y"}
                                               << QStringList{} << QStringList{} << "-" << 0
                                               << QStringLiteral("此筆資料已不存在, 無法更新!");
        QTest::newRow("delete lines") << "delete" << kStored << 0.0 << QStringList{}
                                      << QStringList{"reset J1", "reset J2"} << QStringList{} << p1 << 0 << QString();
    }
    void savesAndDeletesAnOrder()
    {
        QFETCH(QString, action);
        QFETCH(QString, number);
        QFETCH(double, amount);
        QFETCH(QStringList, jobs);
        Fixture f;
        f.data.exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱") values ('V01','大華'))");
        f.save(f.header(true, kStored, 300), {"J1:Y", "J2:N"});
        f.data.exec(R"(insert into "電腦外發單" ("單號", "序") values (?, 1))", {kStored});
        QCOMPARE(f.purchase, QStringLiteral("115120001"));
        f.drawn.committed();
        if (action == u"add")
            f.purchase.clear();
        f.posted.clear();

        QString refusal;
        try {
            if (action == u"delete") {
                db::Connection c = f.data.open();
                db::Transaction tx(c);
                DeleteOutsourcingOrderLines(c, f.spec(), number);
                tx.commit();
            } else {
                f.save(f.header(action == u"add", number, amount), jobs);
            }
        } catch (const Refusal& r) {
            refusal = r.message();
        }
        QTEST(refusal, "refusal");
        QTEST(f.posted, "posted");
        QTEST(f.storedJobs(number), "stored");
        const db::Rows header = f.data.open().query(R"(select "採購單號" from "電腦外發資料" where "單號" = ?)", {number});
        QTEST(header.empty() ? QStringLiteral("-") : header.first().text(0), "purchase");
        QTEST(f.scalar(R"(select count(*) from "採購資料" where "外發單號" = ? and "流程" = '電腦')", {number}).toInt(),
              "purchases");
        if (action == u"delete")
            QCOMPARE(f.scalar(R"(select count(*) from "電腦外發單" where "單號" = ?)", {number}).toInt(), 0);
        if (!refusal.isEmpty()) // the failed save's transaction left the order on file as it was
            QCOMPARE(f.storedJobs(kStored), (QStringList{"J1", "J2"}));
        // An order with a purchase: the purchase says what the save wrote.
        if (QTest::currentDataTag() == QByteArray("edit")) {
            const db::Rows p = f.data.open().query(
                R"(select "採購單號", "合計", "備註", "聯絡電話" from "採購資料" where "外發單號" = ?)", {number});
            QCOMPARE(p.first().text(0), QStringLiteral("115120001"));
            QCOMPARE(p.first().number(1), 500.0);
            QCOMPARE(p.first().text(2), QStringLiteral("電腦外發 ") + kStored);
            QCOMPARE(p.first().text(3), QStringLiteral("02-1111"));
        }
    }
};

QTEST_GUILESS_MAIN(TestOutsourcingStore)
#include "tst_outsourcingstore.moc"
