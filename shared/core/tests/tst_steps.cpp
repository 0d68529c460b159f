// Step names and numbers, the step group's columns, the completion stamp and durations.
#include "shared/core/records/steps.h"

#include <QtTest>

using namespace orvane;

// Checks the step helpers, the completion stamp and the duration conversions against literal
// expected values, so a change in any stored or shown text format fails here. Qt Test runs the
// private slots; a slot ending in _data fills a table, and the slot with the same name without
// that ending then runs once for each row, reading its columns with QFETCH. The column names in
// addColumn and QFETCH must therefore agree.
class TestSteps : public QObject {
    Q_OBJECT
private slots:
    void namesAndNumbers()
    {
        // Steps count from 1 and the list from 0, so step n stands at n - 1.
        const QStringList names = {"設計", "分色", "電拼", "電腦", "拼版", "打樣", "校正", "晒版", "外送"};
        for (int n = 1; n <= 9; ++n) {
            QCOMPARE(StepName(n), names[n - 1]);
            QCOMPARE(StepNumber(names[n - 1]), n);
        }
        QCOMPARE(StepName(0), QString());
        QCOMPARE(StepName(10), QString());
        // A leading blank is enough to make the name unknown: the lookup must not trim.
        QCOMPARE(StepNumber(QStringLiteral(" 電腦")), 0);
        QCOMPARE(StepNumber(QString()), 0);
    }
    void columns()
    {
        const StepColumns* c = StepColumnsOf(4);
        QVERIFY(c);
        // The double quotes belong to the column name itself.
        QCOMPARE(c->耗時分, QStringLiteral("\"耗時分4\""));
        QCOMPARE(c->完成, QStringLiteral("\"完成4\""));
        QCOMPARE(StepColumnsOf(9)->流程, QStringLiteral("\"流程9\""));
        QVERIFY(!StepColumnsOf(0));
        QVERIFY(!StepColumnsOf(10));
    }
    void stamp()
    {
        // Seconds are cut off, not rounded: 14:30:59 still stamps 14:30.
        QCOMPARE(CompletionStamp(QDateTime(QDate(2024, 5, 21), QTime(14, 30, 59))), QStringLiteral("05/21-14:30"));
        QCOMPARE(CompletionStamp(QDateTime(QDate(2024, 12, 4), QTime(9, 5))), QStringLiteral("12/04-09:05"));
    }
    void duration_data()
    {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("hours");
        QTest::newRow("105") << qint64(105) << "1時45分" << 1.75;
        QTest::newRow("0") << qint64(0) << "0時0分" << 0.0;
        // Both parts carry the sign, as division toward zero leaves them: -90 is -1 hour and -30
        // minutes. In the next row the hour part is 0 and shows no sign.
        QTest::newRow("-90") << qint64(-90) << "-1時-30分" << -1.5;
        QTest::newRow("-30") << qint64(-30) << "0時-30分" << -0.5;
        QTest::newRow("100") << qint64(100) << "1時40分" << 1.67;
        QTest::newRow("135") << qint64(135) << "2時15分" << 2.25;
        // 1 ÷ 60 is 0.0167, which two decimals show as 0.02; the row below mirrors it for
        // negatives.
        QTest::newRow("1 half-up") << qint64(1) << "0時1分" << 0.02;
        QTest::newRow("-1 half-away") << qint64(-1) << "0時-1分" << -0.02;
    }
    void duration()
    {
        QFETCH(qint64, minutes);
        QFETCH(QString, text);
        QFETCH(double, hours);
        QCOMPARE(DurationText(minutes), text);
        QCOMPARE(HoursFromMinutes(double(minutes)), hours);
    }
    void minutesFromDurationText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("minutes");
        QTest::newRow("hours and minutes") << QStringLiteral("2時5分") << 125.0;
        QTest::newRow("minutes only") << QStringLiteral("45") << 45.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("hours only") << QStringLiteral("1時") << 60.0;
        QTest::newRow("unreadable parts") << QStringLiteral("x時y分") << 0.0;
        // Written and read back, 135 goes through "2時15分" and must return unchanged.
        QTest::newRow("as written back") << DurationText(135) << 135.0;
    }
    void minutesFromDurationText()
    {
        QFETCH(QString, text);
        QFETCH(double, minutes);
        QCOMPARE(MinutesFromDurationText(text), minutes);
    }
};

QTEST_GUILESS_MAIN(TestSteps)
#include "tst_steps.moc"
