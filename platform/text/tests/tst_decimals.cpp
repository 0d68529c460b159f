/*
 * Checks roundedDigits from a table of whole digits, fraction, places and expected digits,
 * compared once per row.
 */
#include "platform/text/decimals.h"

#include <QtTest>

class TestDecimals : public QObject {
    Q_OBJECT

private slots:
    void roundedDigits_data()
    {
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("fraction");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("digits");
        QTest::newRow("padded") << "12" << "5" << 2 << "1250";
        QTest::newRow("down") << "12" << "344" << 2 << "1234";
        QTest::newRow("half goes up") << "12" << "345" << 2 << "1235";
        QTest::newRow("carry through nines") << "9" << "96" << 1 << "100";
        QTest::newRow("to whole") << "2" << "5" << 0 << "3";
        // The kept digit is "0" and the 5 after it lifts it to "1"; the empty whole part adds no
        // digit.
        QTest::newRow("nothing before the point") << "" << "05" << 1 << "1";
        QTest::newRow("below the first place") << "" << "049" << 1 << "0";
        // The first dropped digit is 4, so it rounds down; rounding step by step from the right
        // would carry up to "13".
        QTest::newRow("only digits past the places decide") << "1" << "2499999" << 1 << "12";
    }
    void roundedDigits()
    {
        QFETCH(QString, whole);
        QFETCH(QString, fraction);
        QFETCH(int, places);
        QFETCH(QString, digits);
        QCOMPARE(text::roundedDigits(whole, fraction, places), digits);
    }
};

QTEST_MAIN(TestDecimals)
#include "tst_decimals.moc"
