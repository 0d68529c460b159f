// The attendance print selection over a small fixture on the test engine (two months,
// two employees, rows on both date bounds) and the leave totals with the eight-hour carry.
#include "shared/attendance/attendanceprint.h"

#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/testing/tempdata.h"

#include <QtTest>

using orvane::attendance::AttendancePrintCondition;
using orvane::attendance::LeaveTotals;

namespace {

// Inside totals() a fetched local of the same name hides this helper, so that test calls
// MoneyOfText directly.
orvane::Money hours(const char* text) { return orvane::MoneyOfText(QString::fromUtf8(text)); }

} // namespace

// Checks the carry as plain arithmetic, and the selection by running its SQL on a temporary data
// folder made anew for each data row.
class TestAttendance : public QObject {
    Q_OBJECT

private slots:
    void totals_data()
    {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("totalDays");
        QTest::addColumn<QString>("totalHours");
        // 13 hours are one day of 8 and 5 hours over, so 2 days become 3.
        QTest::newRow("13 hours") << "2" << "13" << "3" << "5";
        QTest::newRow("under a day") << "0" << "7.5" << "0" << "7.5";
        // 17 whole hours give 2 days and 1 hour; the half hour stays with the hours.
        QTest::newRow("two days carried") << "1" << "17.5" << "3" << "1.5";
        // A fraction in the days is kept and not turned into hours; exactly 8 hours leave "0", not
        // an empty text.
        QTest::newRow("half a day and a day") << "0.5" << "8" << "1.5" << "0";
        QTest::newRow("3.5 + 5") << "0" << "8.5" << "1" << "0.5";
        QTest::newRow("tenths") << "0" << "0.3" << "0" << "0.3";
    }
    void totals()
    {
        QFETCH(QString, days);
        QFETCH(QString, hours);
        QFETCH(QString, totalDays);
        QFETCH(QString, totalHours);
        const auto t = LeaveTotals(orvane::MoneyOfText(days), orvane::MoneyOfText(hours));
        QCOMPARE(t.days, totalDays);
        QCOMPARE(t.hours, totalHours);
    }
    void tenthsAddUpExactly()
    {
        // Binary fractions cannot hold 0.1 or 0.2 exactly, yet the sum has to print as 0.3.
        QCOMPARE(LeaveTotals(0, hours("0.1") + hours("0.2")).hours, QStringLiteral("0.3"));
    }

    void selection_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<bool>("wildcards");
        // The keys are listed in ascending order, as the query sorts by the key column.
        QTest::addColumn<QStringList>("keys");
        const QString all = QStringLiteral("9999999");
        QTest::newRow("everything") << "" << "" << all << "" << false << QStringList{"A1", "A2", "B1", "B2", "C1"};
        QTest::newRow("a month") << "11406" << "" << all << "" << false << QStringList{"B1", "B2"};
        // "406" lies inside "11406" but no month starts with it, so the same row expects nothing
        // from the match at the start.
        QTest::newRow("a month's part") << "406" << "" << all << "" << false << QStringList{"B1", "B2"};
        // A1 and B1 lie exactly on the two bounds; B2, one day after the last date, must stay out.
        QTest::newRow("both bounds included") << "" << "1140501" << "1140531" << "" << false
                                              << QStringList{"A1", "A2", "B1"};
        // An empty last date sets no upper bound, so the result runs on to C1.
        QTest::newRow("an empty last date") << "" << "1140531" << "" << "" << false << QStringList{"B1", "B2", "C1"};
        // Found in the codes E01 and X01, so the match is not tied to the start.
        QTest::newRow("a code's part") << "" << "" << all << "01" << false << QStringList{"A1", "B1", "C1"};
        QTest::newRow("a name's part") << "" << "" << all << "大" << false << QStringList{"A2", "B2"};
        // The quote travels as a bound value and cannot end a text within the statement.
        QTest::newRow("a quote") << "" << "" << all << "O'" << false << QStringList{"C1"};
        // Only C1's name holds a percent sign; read as a wildcard it would select all five rows.
        QTest::newRow("percent as a character") << "" << "" << all << "%" << false << QStringList{"C1"};
        // The underscore stands for one character: E01 fits, while E02 and X01 do not.
        QTest::newRow("underscore as a wildcard") << "" << "" << all << "E_1" << true << QStringList{"A1", "B1"};
        // The same text without wildcards finds nothing, as no code or name contains an
        // underscore.
        QTest::newRow("underscore as a character") << "" << "" << all << "E_1" << false << QStringList{};
        QTest::newRow("nothing") << "11412" << "" << all << "" << false << QStringList{};
    }
    void selection()
    {
        QFETCH(QString, month);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, employee);
        QFETCH(bool, wildcards);
        QFETCH(QStringList, keys);
        testing::TempDataFolder data;
        orvane::ctx.ConnectionString = data.connectionString();
        db::Connection c = data.open();
        // Key, code, name, date, pay month. B1 is dated in May but paid in 11406, so a month
        // criterion and a date range select different rows.
        const char* rows[][5] = {{"A1", "E01", "王小明", "1140501", "11405"}, {"A2", "E02", "李大華", "1140515", "11405"},
                                 {"B1", "E01", "王小明", "1140531", "11406"}, {"B2", "E02", "李大華", "1140601", "11406"},
                                 {"C1", "X01", "O'Neil 100%", "1140701", "11407"}};
        for (const auto& r : rows)
            c.exec(R"(insert into "遲到資料" ("遲到單號","員工代號","員工姓名","遲到日期","發薪月份") values (?, ?, ?, ?, ?))",
                   {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]), QString::fromUtf8(r[3]),
                    QString::fromUtf8(r[4])});
        const orvane::attendance::AttendanceRequest request{month, from, to, employee};
        const auto s = AttendancePrintCondition(request, QStringLiteral("遲到資料"), QStringLiteral("遲到日期"), wildcards);
        QStringList got;
        for (const db::Row& r : c.query(s.rowsSql({QStringLiteral("遲到單號")}), s.params))
            got << r.text(QStringLiteral("遲到單號"));
        QCOMPARE(got, keys);
        // The count must agree with the rows when given the same parameters.
        QCOMPARE(c.scalar(s.countSql(), s.params).toInt(), int(keys.size()));
        // The overtime print matches month and employee at their start.
        if (!wildcards && to == u"9999999" && from.isEmpty()) {
            // Run only for literal text and an open date range, because the expectation below
            // knows neither wildcards nor dates.
            const auto b = AttendancePrintCondition(request, QStringLiteral("遲到資料"), QStringLiteral("遲到日期"), false,
                                                    orvane::attendance::CriterionMatch::BeginsWith);
            QStringList started;
            for (const db::Row& r : c.query(b.rowsSql({QStringLiteral("遲到單號")}), b.params))
                started << r.text(QStringLiteral("遲到單號"));
            QStringList expected;
            for (const auto& r : rows) {
                const QString code = QString::fromUtf8(r[1]), name = QString::fromUtf8(r[2]);
                // Every text starts with an empty one, so an empty criterion expects all rows,
                // just as the selection then sets no condition.
                if (QString::fromUtf8(r[4]).startsWith(month)
                    && (code.startsWith(employee, Qt::CaseInsensitive) || name.startsWith(employee, Qt::CaseInsensitive)))
                    expected << QString::fromUtf8(r[0]);
            }
            QCOMPARE(started, expected);
        }
    }
};

// Runs on a core application without a GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestAttendance)
#include "tst_attendance.moc"
