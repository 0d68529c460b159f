// The defect records without a window: numbering, the write of an add, an edit in place, a
// rename and a copy, and the query of the query panel.
#include "faultfixture.h"

#include "programs/faultlog/faults.h"

#include "shared/recordform/recordform.h"

#include <QtTest>

using namespace faultlog;

namespace {

// Only the number varies between records. The blanks around the customer code are there for the
// trimming check, and results[1], the second flag, is the one expected in column 結果2.
DefectRecord sample(const QString& number)
{
    DefectRecord r;
    r.number = number;
    r.date = QStringLiteral("1130510");
    r.operatorCode = QStringLiteral("E01");
    r.operatorName = QStringLiteral("王小明");
    r.job = QStringLiteral("113050001");
    r.customer = QStringLiteral(" C01 ");
    r.item = QStringLiteral("月刊");
    r.results[1] = true;
    return r;
}

// Returns the numbers in the order the query delivers them, so a comparison with this list checks
// the sorting as well as the hits. H單號 is read by name and not by position.
QStringList numbers(const FaultFixture& f, const DefectQuery& q)
{
    db::Connection c = f.open();
    QStringList out;
    for (const db::Row& r : c.query(q.sql, q.params))
        out << r.text(QStringLiteral("H單號"));
    return out;
}

} // namespace

// Each test builds its own FaultFixture, so the records of one test cannot change the counts or
// numbers another one expects.
class TestFaults : public QObject {
    Q_OBJECT
private slots:
    // The first five digits are ROC year and month: 2024 - 1911 = 113 and May give 11305, and a
    // four-digit serial follows. In the second row 113050041 leads to 113050042, while the April
    // number 113040099 is ignored although its serial is higher.
    void numbering_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        QTest::newRow("none") << QStringList{} << "113050001";
        QTest::newRow("the month's highest + 1") << QStringList{"113050041", "113040099"} << "113050042";
        QTest::newRow("a serial without digits counts 0") << QStringList{"11305ABCD"} << "113050001";
        QTest::newRow("an older month only") << QStringList{"112010005"} << "113050001";
    }
    void numbering()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        FaultFixture f;
        db::Connection c = f.open();
        for (const QString& n : stored)
            WriteDefect(c, sample(n), Write::Add);
        // The date is fixed, so the expected prefix 11305 does not depend on the day the test
        // runs.
        QCOMPARE(orvane::NextDocumentNumber(c, DefectNumbering(), QDate(2024, 5, 10)), next);
    }

    void addStoresTrimmedTextsFlagsAndAmounts()
    {
        FaultFixture f;
        db::Connection c = f.open();
        DefectRecord r = sample(QStringLiteral("113050001"));
        // The empty loss must read back as 0 and the typed share "250" as the number 250.
        r.loss = QStringLiteral("");
        r.share = QStringLiteral("250");
        WriteDefect(c, r, Write::Add);
        const db::Rows rows = c.query(R"(select * from "錯誤記錄資料")");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().text(QStringLiteral("客戶代號")), QStringLiteral("C01"));
        QCOMPARE(rows.first().number(QStringLiteral("損失金額")), 0.0);
        QCOMPARE(rows.first().number(QStringLiteral("個人負擔")), 250.0);
        QCOMPARE(rows.first().text(QStringLiteral("結果1")), QStringLiteral("0"));
        QCOMPARE(rows.first().text(QStringLiteral("結果2")), QStringLiteral("1"));
    }

    void editUpdatesInPlaceAndRenames()
    {
        FaultFixture f;
        f.record(QStringLiteral("113050001"), QStringLiteral("1130501"));
        f.record(QStringLiteral("113050002"), QStringLiteral("1130502"));
        db::Connection c = f.open();
        DefectRecord r = sample(QStringLiteral("113059999"));
        // The last argument is the number the record is stored under, while r.number carries the
        // new one. The count staying at 2 shows that the row was updated and no third one
        // inserted.
        WriteDefect(c, r, Write::Edit, QStringLiteral("113050001"));
        QCOMPARE(f.scalar(R"(select count(*) from "錯誤記錄資料")").toInt(), 2);
        QCOMPARE(f.scalar(R"(select "日期" from "錯誤記錄資料" where "單號" = '113059999')").toString(),
                 QStringLiteral("1130510"));
        // Onto a number another record has: the engine's duplicate key, nothing changed.
        try {
            // The transaction is never committed and ends with the try block, before the check
            // below looks for 113059999 again.
            db::Transaction tx(c);
            WriteDefect(c, sample(QStringLiteral("113050002")), Write::Edit, QStringLiteral("113059999"));
            QFAIL("renamed onto a taken number");
        } catch (const db::Error& e) {
            QVERIFY(e.isDuplicateKey());
        }
        QCOMPARE(f.scalar(R"(select count(*) from "錯誤記錄資料" where "單號" = '113059999')").toInt(), 1);
        // A record deleted meanwhile: refused, not reported as saved.
        QVERIFY_THROWS_EXCEPTION(orvane::Refusal, WriteDefect(c, r, Write::Edit, QStringLiteral("113050404")));
    }

    // The option picks the field to search, 0 for the number up to 5 for the handler. An empty
    // start with the end 9999999 leaves the date range open, so those rows test the text condition
    // alone.
    void query_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("every record of the range, newest first") << 0 << "" << "1130401" << "1130531"
                                                                 << QStringList{"113050003", "113050002", "113050001"};
        QTest::newRow("a record outside the range never") << 0 << "" << "1130501" << "1130501"
                                                           << QStringList{"113050001"};
        QTest::newRow("number begins") << 0 << "11305000" << "" << "9999999"
                                       << QStringList{"113050003", "113050002", "113050001"};
        QTest::newRow("operator by name begins") << 1 << "王" << "" << "9999999"
                                                 << QStringList{"113050003", "113050002", "113050001"};
        QTest::newRow("customer by code begins, without customer listed") << 3 << "" << "" << "9999999"
                                                                          << QStringList{"113050003", "113050002", "113050001"};
        QTest::newRow("customer by short name begins") << 3 << "美" << "" << "9999999" << QStringList{"113050002"};
        QTest::newRow("item name contains") << 4 << "刊" << "" << "9999999" << QStringList{"113050001"};
        // As a wildcard, % would match all three items. Taken literally it is found just in 50%折,
        // the item of 113050003.
        QTest::newRow("item name: % literally") << 4 << "%" << "" << "9999999" << QStringList{"113050003"};
        QTest::newRow("job number does not contain") << 2 << "3050001" << "" << "9999999" << QStringList{};
        QTest::newRow("handler by code begins") << 5 << "E0" << "" << "9999999"
                                                << QStringList{"113050003", "113050002", "113050001"};
    }
    void query()
    {
        QFETCH(int, option);
        QFETCH(QString, text);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, found);
        // The three records differ in date, customer and item. The first takes the defaults of
        // record(), so its expected hits depend on the fixture.
        FaultFixture f;
        f.record(QStringLiteral("113050001"), QStringLiteral("1130501"));
        f.record(QStringLiteral("113050002"), QStringLiteral("1130502"), QStringLiteral("C02"), QStringLiteral("型錄"));
        f.record(QStringLiteral("113050003"), QStringLiteral("1130503"), QStringLiteral("GONE"), QStringLiteral("50%折"));
        QCOMPARE(numbers(f, BuildDefectQuery(option, text, from, to)), found);
    }

    // A record whose customer does not exist must still be listed, with an empty name. Newest
    // first puts 113050003 with customer GONE in row 0 and 113050001 with 大同 in row 1.
    void queryListsTheCustomerName()
    {
        FaultFixture f;
        f.record(QStringLiteral("113050001"), QStringLiteral("1130501"));
        f.record(QStringLiteral("113050003"), QStringLiteral("1130503"), QStringLiteral("GONE"));
        db::Connection c = f.open();
        const DefectQuery q = BuildDefectQuery(0, {}, {}, QStringLiteral("9999999"));
        const db::Rows rows = c.query(q.sql, q.params);
        QCOMPARE(rows.columns(), (QStringList{"單號", "日期", "作業人員", "工單單號", "客戶", "品名", "損失金額", "個人負擔",
                                              "處理人員", "H單號"}));
        QCOMPARE(rows[0].text(4), QString());
        QCOMPARE(rows[1].text(4), QStringLiteral("大同"));
    }
};

QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
