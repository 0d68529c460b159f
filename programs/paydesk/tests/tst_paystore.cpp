// The pay record store on the test engine: the annual-leave counts of a two-employee
// fixture through adds, edits, moves and deletes, records changed or deleted elsewhere, and
// the duplicate key rolled back with its count.
#include "programs/paydesk/paymodel.h"
#include "programs/paydesk/paystore.h"

#include "shared/testing/tempdata.h"

#include <QtTest>

namespace {

// Holds a database of its own with two employees, so each test that builds one starts from the
// same counts: 3 days taken for E01 and no value at all for E02. The expected numbers in the tests
// below are worked out from these two starting points.
struct Fixture {
    testing::TempDataFolder data;
    Fixture()
    {
        data.exec(R"(insert into "員工資料" ("員工代號","員工姓名","已休天數") values ('E01','王小明','3'))");
        data.exec(R"(insert into "員工資料" ("員工代號","員工姓名","已休天數") values ('E02','李大華',NULL))");
    }
    // Returns the count as text, so the tests also pin how it is written back: "4.5" with its
    // fraction, "5" without one. A NULL count reads as an empty string, which keeps it apart from
    // a stored "0".
    QString taken(const char* code) const
    {
        return data.open().scalar(R"(select "已休天數" from "員工資料" where "員工代號" = ?)", {QString::fromUtf8(code)}).toString();
    }
    int records() const { return data.open().scalar(R"(select count(*) from "發薪資料")").toInt(); }
    // A record of the model's values for the month, employee and annual leave.
    static QVariantList record(const QString& month, const QString& code, const QString& leave)
    {
        // The values come out of the model in the steps of an entry: add mode with the month, then
        // the employee, then the leave. The tests rely on the resulting key being month plus code,
        // such as 11403E01.
        paydesk::PayModel m;
        m.enterAddMode(month);
        // Only the code and the name are filled; the braces leave the other fields of the row at
        // their default, so the employee brings no rates into the record.
        orvane::LookupRow r{};
        r[0] = code;
        r[1] = QStringLiteral("x");
        m.applyEmployee(r);
        m.edit(QStringLiteral("txt特休"), leave);
        return m.storedValues();
    }
    // One store call in a transaction of its own; the error's duplicate flag, if any.
    template <class F>
    std::optional<bool> inTransaction(F&& f) const
    {
        // Three results are told apart: no value means committed, true a duplicate key, false
        // another database error. When f throws, commit is skipped and both tx and c are destroyed
        // before the handler runs, so the tests can then look at what the abandoned transaction
        // left behind.
        try {
            db::Connection c = data.open();
            db::Transaction tx(c);
            f(c);
            tx.commit();
            return std::nullopt;
        } catch (const db::Error& e) {
            return e.isDuplicateKey();
        }
    }
    void save(const QString& oldKey, const QVariantList& v) const
    {
        // The negation holds only for an empty optional, so an error that is not a duplicate fails
        // here too. QVERIFY returns from save alone; the calling test still runs on to its next
        // line after a failure.
        QVERIFY(!inTransaction([&](db::Connection& c) { paydesk::WritePayRecord(c, oldKey, v); }));
    }
};

} // namespace

// Each test builds its own Fixture, so no count or record carries over and the tests do not depend
// on their order.
class TestPayStore : public QObject {
    Q_OBJECT

private slots:
    void addedLeaveCounts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1.5 on 3") << "E01" << "1.5" << "4.5";
        QTest::newRow("empty: untouched") << "E01" << "" << "3";
        QTest::newRow("zero: untouched") << "E01" << "0" << "3";
        // A NULL count is taken as 0, giving 0 + 2 = 2; in SQL a plain NULL + 2 would stay NULL.
        QTest::newRow("empty count + 2") << "E02" << "2" << "2";
    }
    void addedLeaveCounts()
    {
        QFETCH(QString, code);
        QFETCH(QString, leave);
        QFETCH(QString, expected);
        Fixture f;
        // An empty old key marks a new record, so there are no earlier days to take back.
        f.save(QString(), Fixture::record(QStringLiteral("11403"), code, leave));
        QCOMPARE(f.taken(code.toUtf8().constData()), expected);
        QCOMPARE(f.records(), 1);
    }

    void editsMoveAndDeleteTheDays()
    {
        Fixture f;
        f.save(QString(), Fixture::record(QStringLiteral("11403"), QStringLiteral("E01"), QStringLiteral("1.5")));
        f.save(QStringLiteral("11403E01"), Fixture::record(QStringLiteral("11403"), QStringLiteral("E01"), QStringLiteral("2")));
        // 3 + 1.5 = 4.5 after the add; the edit takes back 1.5 and adds 2, giving 5. Adding
        // without taking back would give 6.5.
        QCOMPARE(f.taken("E01"), QStringLiteral("5"));
        // Moved to the other employee: 3 again for the first, 2 for the second.
        f.save(QStringLiteral("11403E01"), Fixture::record(QStringLiteral("11403"), QStringLiteral("E02"), QStringLiteral("2")));
        QCOMPARE(f.taken("E01"), QStringLiteral("3"));
        QCOMPARE(f.taken("E02"), QStringLiteral("2"));
        // The move replaced the key instead of leaving a second record under the old one.
        QCOMPARE(f.data.open().scalar(R"(select "薪資單號" from "發薪資料")").toString(), QStringLiteral("11403E02"));
        int removed = -1;
        QVERIFY(!f.inTransaction([&](db::Connection& c) { removed = paydesk::RemovePayRecord(c, QStringLiteral("11403E02")); }));
        QCOMPARE(removed, 1);
        // 2 - 2 leaves a written "0", not the empty count E02 began with.
        QCOMPARE(f.taken("E02"), QStringLiteral("0"));
        QCOMPARE(f.records(), 0);
    }

    void aRecordDeletedElsewhereCorrectsNothing()
    {
        Fixture f;
        f.save(QString(), Fixture::record(QStringLiteral("11403"), QStringLiteral("E01"), QStringLiteral("2")));
        f.data.exec(R"(delete from "發薪資料")");
        int removed = -1;
        QVERIFY(!f.inTransaction([&](db::Connection& c) { removed = paydesk::RemovePayRecord(c, QStringLiteral("11403E01")); }));
        QCOMPARE(removed, 0);
        // The direct delete left the count at 3 + 2 = 5. The removal finds no record, so it has no
        // days to subtract.
        QCOMPARE(f.taken("E01"), QStringLiteral("5"));
        // An edit save of the record gone stores it anew and adds its days once.
        f.save(QStringLiteral("11403E01"), Fixture::record(QStringLiteral("11403"), QStringLiteral("E01"), QStringLiteral("1")));
        // 5 + 1 = 6: the old key names no stored record, so nothing is taken back before the new
        // day is added.
        QCOMPARE(f.taken("E01"), QStringLiteral("6"));
        QCOMPARE(f.records(), 1);
    }

    void theStoredDaysAreTakenBack()
    {
        Fixture f;
        f.save(QString(), Fixture::record(QStringLiteral("11403"), QStringLiteral("E01"), QStringLiteral("2")));
        // Another workstation changed the record to 1 day (and the count with it).
        f.data.exec(R"(update "發薪資料" set "特休" = '1')");
        f.data.exec(R"(update "員工資料" set "已休天數" = '4' where "員工代號" = 'E01')");
        f.save(QStringLiteral("11403E01"), Fixture::record(QStringLiteral("11403"), QStringLiteral("E01"), QStringLiteral("2")));
        // 4 - 1 + 2 = 5, with the 1 read from the record as stored now. Taking back the 2 days of
        // the first save would end at 4.
        QCOMPARE(f.taken("E01"), QStringLiteral("5"));
    }

    void aDuplicateRollsEverythingBack()
    {
        Fixture f;
        f.save(QString(), Fixture::record(QStringLiteral("11403"), QStringLiteral("E01"), QStringLiteral("1")));
        f.save(QString(), Fixture::record(QStringLiteral("11404"), QStringLiteral("E01"), QStringLiteral("1")));
        QCOMPARE(f.taken("E01"), QStringLiteral("5"));
        const auto added = f.inTransaction([&](db::Connection& c) {
            paydesk::WritePayRecord(c, QString(), Fixture::record(QStringLiteral("11403"), QStringLiteral("E01"), QStringLiteral("2")));
        });
        // The first half asks that the save failed, the second that it failed on the key.
        QVERIFY(added && *added);
        // An edit of 11404 onto the month that has a record: the edited record stays.
        const auto moved = f.inTransaction([&](db::Connection& c) {
            paydesk::WritePayRecord(c, QStringLiteral("11404E01"),
                                    Fixture::record(QStringLiteral("11403"), QStringLiteral("E01"), QStringLiteral("1")));
        });
        QVERIFY(moved && *moved);
        // 3 + 1 + 1 = 5 from the two good saves; the refused add would have made it 7. The refused
        // move changes the count by -1 + 1, so the count cannot reveal it, and the two record
        // checks that follow do.
        QCOMPARE(f.taken("E01"), QStringLiteral("5"));
        QCOMPARE(f.records(), 2);
        QCOMPARE(f.data.open().scalar(R"(select count(*) from "發薪資料" where "薪資單號" = '11404E01')").toInt(), 1);
    }

    void gatheringsSumTheMonth()
    {
        Fixture f;
        const auto overtime = [&](const char* no, const char* month, const char* cat, const char* minutes) {
            f.data.exec(R"(insert into "加班資料" ("加班單號","員工代號","發薪月份","加班類別","加班時間") values (?,?,?,?,?))",
                        {QString::fromUtf8(no), QStringLiteral("E01"), QString::fromUtf8(month), QString::fromUtf8(cat),
                         QString::fromUtf8(minutes)});
        };
        overtime("1140301001", "11403", "加班費1", "120");
        overtime("1140301002", "11403", "加班費1", "80");
        overtime("1140301003", "11403", "加班費3", "90");
        overtime("1140301004", "11404", "加班費1", "600");
        const char* late[] = {"12", "3", "0"};
        for (int i = 0; i < 3; ++i)
            f.data.exec(R"(insert into "遲到資料" ("遲到單號","員工代號","發薪月份","遲到時間") values (?,'E01','11403',?))",
                        {QStringLiteral("114030100%1").arg(i), QString::fromUtf8(late[i])});
        const auto leave = [&](const char* no, const char* kind, const char* days, const char* hours) {
            f.data.exec(R"(insert into "請假資料" ("請假單號","員工代號","發薪月份","請假類別","請假工時1","請假工時2") values (?,'E01','11403',?,?,?))",
                        {QString::fromUtf8(no), QString::fromUtf8(kind), QString::fromUtf8(days), QString::fromUtf8(hours)});
        };
        leave("1140301001", "事假", "1", "0");
        leave("1140301002", "事假", "0", "4");
        leave("1140301003", "病假", "0", "3");
        leave("1140301004", "特休假", "2", "0");
        leave("1140301005", "婚假", "5", "0");
        db::Connection c = f.data.open();
        const paydesk::OvertimeAndLateness o = paydesk::GatherOvertimeAndLateness(c, QStringLiteral("E01"), QStringLiteral("11403"));
        // Sums are whole numbers scaled by kMoneyUnit. 120 + 80 = 200 for the first category; the
        // 600 minutes belong to month 11404 and stay out.
        QCOMPARE(o.minutes[0], 200 * orvane::kMoneyUnit);
        QCOMPARE(o.minutes[1], 0);
        QCOMPARE(o.minutes[2], 90 * orvane::kMoneyUnit);
        // 12 + 3 + 0 = 15, one sum over the month's three rows.
        QCOMPARE(o.lateMinutes, 15 * orvane::kMoneyUnit);
        const paydesk::LeaveSums l = paydesk::GatherLeave(c, QStringLiteral("E01"), QStringLiteral("11403"));
        // Days and hours are summed apart: the day of one 事假 row and the 4 hours of the other are
        // not converted into each other. The 5 days of 婚假 must not reach the sums checked here.
        QCOMPARE(l.days[0], 1 * orvane::kMoneyUnit);
        QCOMPARE(l.hours[0], 4 * orvane::kMoneyUnit);
        QCOMPARE(l.hours[1], 3 * orvane::kMoneyUnit);
        QCOMPARE(l.days[2], 2 * orvane::kMoneyUnit);
        // An employee without a row in any gathering of the month: every sum 0.
        const paydesk::OvertimeAndLateness none = paydesk::GatherOvertimeAndLateness(c, QStringLiteral("E02"), QStringLiteral("11403"));
        const paydesk::LeaveSums noLeave = paydesk::GatherLeave(c, QStringLiteral("E02"), QStringLiteral("11403"));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(none.minutes[i], 0);
            QCOMPARE(noLeave.days[i], 0);
            QCOMPARE(noLeave.hours[i], 0);
        }
        QCOMPARE(none.lateMinutes, 0);
        // A leaver is found by the exact code; a name finds the employee too.
        f.data.exec(R"(update "員工資料" set "離職日期" = '1130101', "月薪" = '28000.5' where "員工代號" = 'E02')");
        const orvane::LookupRow byCode = paydesk::FetchEmployeeRates(c, QStringLiteral("E02"));
        QCOMPARE(byCode[1], QStringLiteral("李大華"));
        QCOMPARE(paydesk::RatesOfEmployeeRow(byCode).月薪, orvane::MoneyOfText(QStringLiteral("28000.5")));
        QCOMPARE(paydesk::FetchEmployeeRates(c, QStringLiteral("王小明"))[0], QStringLiteral("E01"));
        // "E0" begins both codes but equals neither, so a partial code finds nobody. The miss
        // shows as a row with an empty code, not as an error.
        QVERIFY(paydesk::FetchEmployeeRates(c, QStringLiteral("E0")) [0].isEmpty());
    }

    void customCaptionsFromTheFirstRows()
    {
        Fixture f;
        db::Connection c = f.data.open();
        // With both caption tables still empty the load succeeds and gives an empty caption.
        QCOMPARE(paydesk::LoadCustomItemCaptions(c).加項1, QString());
        f.data.exec(R"(insert into "自訂加項" ("加項1","加項2") values (' 交通 ', ''))");
        f.data.exec(R"(insert into "自訂減項" ("減項1","減項2") values (NULL, '團保'))");
        // The same connection loads again after the inserts, so the captions must come from the
        // tables at each call. Outer blanks are trimmed, and an empty text and a NULL both give an
        // empty caption.
        const CustomItemCaptions k = paydesk::LoadCustomItemCaptions(c);
        QCOMPARE(k.加項1, QStringLiteral("交通"));
        QCOMPARE(k.加項2, QString());
        QCOMPARE(k.減項1, QString());
        QCOMPARE(k.減項2, QStringLiteral("團保"));
    }
};

// Runs under QCoreApplication without a GUI; a test added here that opens a window or message box
// would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestPayStore)
#include "tst_paystore.moc"
