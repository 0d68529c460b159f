/*
 * Checks the functions that make, pad, validate and print ROC calendar dates held as text. The
 * year is the Gregorian year less 1911, padded to three digits and followed by month and day, so
 * 17 January 2010 is 0990117. Most tests pass a fixed QDate as today, which keeps the results
 * independent of the clock. The two validators return 0 for an accepted text and 9 for a refused
 * one.
 */
#include "shared/core/values/rocdate.h"

#include <QtTest>

using namespace orvane;

class TestRocDate : public QObject {
    Q_OBJECT
private slots:
    void todayForms()
    {
        QCOMPARE(TodayRoc(QDate(2010, 1, 17)), QStringLiteral("0990117"));
        QCOMPARE(TodayRoc(QDate(2011, 1, 17)), QStringLiteral("1000117"));
        QCOMPARE(TodayRocSlashed(QDate(2011, 1, 17)), QStringLiteral("100/01/17"));
        // The slashed form does not pad the year: 99/01/17, against 0990117 without slashes. Texts
        // of the two forms cannot be compared with each other.
        QCOMPARE(TodayRocSlashed(QDate(2010, 1, 17)), QStringLiteral("99/01/17"));
        // From 1 March 2011, 59 days back (28 in February, 31 in January) is 1 January; the
        // sixtieth is 31 December 2010, in ROC year 99.
        QCOMPARE(TodayMinus60Roc(QDate(2011, 3, 1)), QStringLiteral("0991231"));
    }

    void monthEnd_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("result");
        // ROC year 101 is 2012, a leap year, so the month ends on the 29th.
        QTest::newRow("leap February") << QDate(2012, 2, 3) << QStringLiteral("1010229");
        QTest::newRow("common February") << QDate(2011, 2, 28) << QStringLiteral("1000228");
        QTest::newRow("December") << QDate(2024, 12, 31) << QStringLiteral("1131231");
        QTest::newRow("April") << QDate(2024, 4, 1) << QStringLiteral("1130430");
    }
    void monthEnd()
    {
        QFETCH(QDate, today);
        QFETCH(QString, result);
        QCOMPARE(MonthEndRoc(today), result);
    }

    void invoicePeriod()
    {
        // A period covers an odd month and the even month after it: June gives 05 and 06, July
        // opens 07 and 08. The text is the year followed by both months.
        QCOMPARE(CurrentInvoicePeriod(QDate(2011, 6, 15)), QStringLiteral("1000506"));
        QCOMPARE(CurrentInvoicePeriod(QDate(2011, 7, 1)), QStringLiteral("1000708"));
        QCOMPARE(CurrentInvoicePeriod(QDate(2011, 1, 31)), QStringLiteral("1000102"));
        QCOMPARE(CurrentInvoicePeriod(QDate(2010, 12, 31)), QStringLiteral("0991112"));
    }

    void padRocDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("result");
        QTest::newRow("6-digit date") << QStringLiteral("990315") << 0 << QStringLiteral("0990315");
        QTest::newRow("7-digit date stays") << QStringLiteral("1000315") << 0 << QStringLiteral("1000315");
        // With n of 0 the width is 7. This text is three characters short and stays, whereas
        // 990315, one short, gains a zero.
        QTest::newRow("4 characters stay") << QStringLiteral("9903") << 0 << QStringLiteral("9903");
        QTest::newRow("negative n means 7") << QStringLiteral("990315") << -1 << QStringLiteral("0990315");
        QTest::newRow("4-digit month") << QStringLiteral("9912") << 5 << QStringLiteral("09912");
        QTest::newRow("5-digit month stays") << QStringLiteral("10001") << 5 << QStringLiteral("10001");
        // A text that is not all digits is returned unchanged, so padding does not replace
        // validation.
        QTest::newRow("not a number stays") << QStringLiteral("99a315") << 0 << QStringLiteral("99a315");
        QTest::newRow("empty stays") << QString() << 0 << QString();
    }
    void padRocDate()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, result);
        QCOMPARE(PadRocDate(text, n), result);
    }

    void checkPayMonth_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("result");
        QTest::newRow("five digits") << "11405" << 0;
        QTest::newRow("year below 100") << "09912" << 0;
        QTest::newRow("month 13") << "11413" << 9;
        QTest::newRow("month 00") << "11400" << 9;
        QTest::newRow("three digits") << "114" << 9;
        // A month is required here, while CheckRocDate accepts an empty text.
        QTest::newRow("empty") << "" << 9;
    }
    void checkPayMonth()
    {
        QFETCH(QString, month);
        QFETCH(int, result);
        QCOMPARE(orvane::CheckPayMonth(month), result);
    }

    void checkRocDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("result");
        // Empty passes as valid, so a caller that needs a date must test for emptiness itself.
        QTest::newRow("empty") << QString() << 0;
        // ROC year 100 is 2011, a common year, so 29 February is refused; year 101 is 2012 and has
        // that day.
        QTest::newRow("29 Feb of 100 (2011)") << QStringLiteral("1000229") << 9;
        QTest::newRow("29 Feb of 101 (2012)") << QStringLiteral("1010229") << 0;
        // Six characters are read as a year below 100 without its leading zero: 99, 03, 15.
        QTest::newRow("6 characters valid") << QStringLiteral("990315") << 0;
        QTest::newRow("5 characters") << QStringLiteral("99031") << 9;
        QTest::newRow("8 characters") << QStringLiteral("10003150") << 9;
        QTest::newRow("month 13") << QStringLiteral("1001301") << 9;
        QTest::newRow("month 00") << QStringLiteral("1000001") << 9;
        QTest::newRow("day 32") << QStringLiteral("1000132") << 9;
        QTest::newRow("letters in the day") << QStringLiteral("10001ab") << 9;
        QTest::newRow("letters in the year") << QStringLiteral("ab00101") << 9;
        QTest::newRow("valid 7") << QStringLiteral("1131231") << 0;
    }
    void checkRocDate()
    {
        QFETCH(QString, text);
        QFETCH(int, result);
        QCOMPARE(CheckRocDate(text), result);
    }

    void billingMonth_data()
    {
        QTest::addColumn<QString>("closingDay");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("result");
        // A day after the closing day belongs to the next month: 15 is within 25 and stays in
        // 10003, but is past 10 and moves to 10004.
        QTest::newRow("15 March, closing 25") << QStringLiteral("25") << QStringLiteral("1000315") << QStringLiteral("10003");
        QTest::newRow("15 March, closing 10") << QStringLiteral("10") << QStringLiteral("1000315") << QStringLiteral("10004");
        // December moves on to January of the next year, and 099 becomes 100 without losing the
        // five-character width.
        QTest::newRow("26 Dec 99, closing 25") << QStringLiteral("25") << QStringLiteral("0991226") << QStringLiteral("10001");
        QTest::newRow("31 Dec 100, closing 25") << QStringLiteral("25") << QStringLiteral("1001231") << QStringLiteral("10101");
        // The closing day itself still belongs to its own month.
        QTest::newRow("25 Dec 100 stays") << QStringLiteral("25") << QStringLiteral("1001225") << QStringLiteral("10012");
        QTest::newRow("26 Dec 98 gives 099") << QStringLiteral("25") << QStringLiteral("0981226") << QStringLiteral("09901");
        // A closing day of 0 means no cut-off, although each day is greater than 0. An empty or
        // non-numeric closing day behaves the same way.
        QTest::newRow("closing 0 never advances") << QStringLiteral("0") << QStringLiteral("1000331") << QStringLiteral("10003");
        QTest::newRow("empty closing day") << QString() << QStringLiteral("1000331") << QStringLiteral("10003");
        QTest::newRow("closing day not a number") << QStringLiteral("月底") << QStringLiteral("1000331") << QStringLiteral("10003");
    }
    void billingMonth()
    {
        QFETCH(QString, closingDay);
        QFETCH(QString, date);
        QFETCH(QString, result);
        QCOMPARE(ComputeBillingMonth(closingDay, date), result);
    }

    void billingMonthOfToday()
    {
        const QDate today(2024, 12, 28);
        QCOMPARE(ComputeBillingMonth(QStringLiteral("0"), QString(), today), QStringLiteral("11312"));
        // An empty date falls back to today: the 28th is past 25, so December of year 113 becomes
        // 11401.
        QCOMPARE(ComputeBillingMonth(QStringLiteral("25"), QString(), today), QStringLiteral("11401"));
        // Without a today argument the current date is used, so the expected value comes from
        // TodayRoc; its first five characters are year and month.
        QCOMPARE(ComputeBillingMonth(QStringLiteral("0"), QString()), TodayRoc().left(5));
    }
    void rocDateText_data()
    {
        QTest::addColumn<QString>("roc");
        // The column is int, so the rows cast the style to int and the test slot casts it back; an
        // uncast enum would not match the column type.
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("text");
        // Leading zeros go from all three parts: 099, 01 and 05 print as 99, 1 and 5.
        QTest::newRow("day spaced") << QStringLiteral("0990105") << int(RocDateStyle::DaySpaced) << QStringLiteral("99 年 1 月 5 日");
        QTest::newRow("day") << QStringLiteral("1151231") << int(RocDateStyle::Day) << QStringLiteral("115年12月31日");
        QTest::newRow("month spaced") << QStringLiteral("09901") << int(RocDateStyle::MonthSpaced) << QStringLiteral("99 年 1 月");
        QTest::newRow("month") << QStringLiteral("11503") << int(RocDateStyle::Month) << QStringLiteral("115年3月");
        // A text too short to hold a year and month comes back unchanged.
        QTest::newRow("too short") << QStringLiteral("01") << int(RocDateStyle::Day) << QStringLiteral("01");
    }
    void rocDateText()
    {
        QFETCH(QString, roc);
        QFETCH(int, style);
        QFETCH(QString, text);
        QCOMPARE(RocDateText(roc, RocDateStyle(style)), text);
    }
};

QTEST_GUILESS_MAIN(TestRocDate)
#include "tst_rocdate.moc"
