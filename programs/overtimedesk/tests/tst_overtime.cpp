// The overtime of a period from its four time boxes.
#include "programs/overtimedesk/overtime.h"

#include <QtTest>

// Checks the free function ComputeOvertime without a window. Qt Test runs computed once for each
// row of computed_data, comparing minutes and hours as exact texts, so "2.50" would fail where
// "2.5" is expected.
class TestOvertime : public QObject {
    Q_OBJECT

private slots:
    void computed_data()
    {
        QTest::addColumn<QStringList>("times"); // start hour, minute, end hour, minute
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("hours");
        QTest::newRow("two and a half hours") << QStringList{"18", "00", "20", "30"} << "150" << "2.5";
        QTest::newRow("an hour") << QStringList{"18", "00", "19", "00"} << "60" << "1";
        // 100 / 60 is 1.666..., rounded to two places.
        QTest::newRow("100 minutes") << QStringList{"18", "00", "19", "40"} << "100" << "1.67";
        QTest::newRow("a minute") << QStringList{"18", "00", "18", "01"} << "1" << "0.02";
        QTest::newRow("end before start") << QStringList{"18", "00", "17", "30"} << "-30" << "-0.5";
        // No day is added: 120 - 1320 = -1200 minutes.
        QTest::newRow("across midnight") << QStringList{"22", "00", "02", "00"} << "-1200" << "-20";
        QTest::newRow("one digit boxes") << QStringList{"8", "5", "9", "5"} << "60" << "1";
    }
    void computed()
    {
        QFETCH(QStringList, times);
        QFETCH(QString, minutes);
        QFETCH(QString, hours);
        const auto o = overtimedesk::ComputeOvertime(times[0], times[1], times[2], times[3]);
        // Leaves the function on failure, so the empty result is not read below.
        QVERIFY(o);
        QCOMPARE(o->minutes, minutes);
        QCOMPARE(o->hours, hours);
    }

    void anEmptyBoxComputesNothing()
    {
        QVERIFY(!overtimedesk::ComputeOvertime(QStringLiteral("18"), QString(), QStringLiteral("20"), QStringLiteral("30")));
        // A box holding just a blank counts as empty, since the text is trimmed first.
        QVERIFY(!overtimedesk::ComputeOvertime(QStringLiteral("18"), QStringLiteral("00"), QStringLiteral(" "), QStringLiteral("30")));
    }
};

QTEST_GUILESS_MAIN(TestOvertime)
#include "tst_overtime.moc"
