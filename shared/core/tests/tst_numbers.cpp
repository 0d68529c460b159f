/*
 * Checks the text, money and rounding functions of numbers.h against tables of expected results.
 * Qt Test pairs a test slot with the slot of the same name ending in _data: that one declares
 * typed columns and adds rows, then the test slot runs once per row and fetches the columns by
 * name. The slots share no state, so a new case is usually just a new row. Money is an integer
 * count of ten-thousandths, so 1.5 is 15000. Halves are expected to round away from zero, except
 * in RoundHalfEven.
 */
#include "shared/core/values/numbers.h"

#include <QtTest>

using namespace orvane;

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    // A text read as money: the plain forms and the others give what Val gives.
    void moneyOfText_data()
    {
        // QFETCH finds a column by this name and asserts when its type differs, so name and type
        // must agree here and in the test slot.
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("money");
        // A fifth decimal rounds: 1.23455 gives 12346 and 2.00005 gives 20001. Reading stops at
        // the first character that cannot continue a number, so "12abc" gives 12 and "1,234" gives
        // 1, stored as 10000. An exponent is part of the number: "1e3" is 1000, stored as
        // 10000000.
        const std::pair<const char*, qint64> cases[] = {
            {"0", 0},           {"7", 70000},         {"007", 70000},          {"-12", -120000},     {"123.45", 1234500},
            {"0.0001", 1},      {"1.5", 15000},       {"-0.5", -5000},         {"99999999.9999", 999999999999},
            {"1.23456", 12346}, {"1.23455", 12346},   {"2.00005", 20001},      {" 12", 120000},      {"12abc", 120000},
            {"", 0},            {"abc", 0},           {"1.", 10000},           {".5", 5000},         {"1,234", 10000},
            {"12345678901234", 123456789012340000}, {"1e3", 10000000},
        };
        // The input text doubles as the row name, so a failure report shows which text was
        // misread.
        for (const auto& [text, money] : cases)
            QTest::newRow(text) << QString::fromUtf8(text) << money;
    }
    void moneyOfText()
    {
        QFETCH(QString, text);
        QFETCH(qint64, money);
        QCOMPARE(MoneyOfText(text), money);
        // The same text goes the long way round, first to a decimal text and then to money, and
        // both ways must agree. A missing value counts as 0 there, which is what MoneyOfText gives
        // for "abc".
        QCOMPARE(MoneyOfText(text), MoneyFromText(DecimalOfText(text)).value_or(0));
    }

    void moneyQuotient_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("divisor");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("result");
        // Qt Test stores a plain literal as a QString, so these rows fit the QString columns
        // without QStringLiteral.
        QTest::newRow("150 minutes") << "150" << "60" << 2 << "2.5";
        QTest::newRow("60 minutes") << "60" << "60" << 2 << "1";
        // 100 / 60 is 1.666..., which becomes 1.67 at two decimals.
        QTest::newRow("100 minutes round up") << "100" << "60" << 2 << "1.67";
        QTest::newRow("1 minute") << "1" << "60" << 2 << "0.02";
        QTest::newRow("negative") << "-30" << "60" << 2 << "-0.5";
        // -1 / 8 is exactly -0.125; the half moves away from zero to -0.13, not up to -0.12.
        QTest::newRow("negative half away") << "-1" << "8" << 2 << "-0.13";
        QTest::newRow("across midnight") << "-1200" << "60" << 2 << "-20";
        QTest::newRow("whole units") << "7" << "2" << 0 << "4";
        // A zero divisor gives 0, so a caller cannot tell it from a true zero quotient.
        QTest::newRow("by zero") << "7" << "0" << 2 << "0";
    }
    void moneyQuotient()
    {
        QFETCH(QString, a);
        QFETCH(QString, divisor);
        QFETCH(int, decimals);
        QFETCH(QString, result);
        // Both operands carry the factor 10000, which cancels in the division, so the quotient has
        // to be scaled again to be Money: 1500000 / 600000 is 2.5, held as 25000. MoneyText writes
        // no trailing zeros, hence "2.5" and not "2.50".
        QCOMPARE(MoneyText(MoneyQuotient(MoneyOfText(a), MoneyOfText(divisor), decimals)), result);
    }

    void numberFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<double>("result");
        // Digits are collected from the whole text and everything else is dropped, including point
        // and sign: "1.5" becomes 15 and "A1B2" becomes 12. This is not a way to read amounts.
        QTest::newRow("digits then chinese") << QStringLiteral("12開") << QString() << 12.0;
        QTest::newRow("point dropped") << QStringLiteral("1.5") << QString() << 15.0;
        QTest::newRow("minus dropped") << QStringLiteral("-7") << QString() << 7.0;
        QTest::newRow("digits anywhere") << QStringLiteral("A1B2") << QString() << 12.0;
        QTest::newRow("no digits") << QStringLiteral("全開") << QString() << 0.0;
        // Flag "1" turns a result of 0 into 1, whether the text was empty or "0"; a result such as
        // 8 stays. Flag "0" leaves the 0 alone.
        QTest::newRow("empty with flag 1") << QString() << QStringLiteral("1") << 1.0;
        QTest::newRow("zero with flag 1") << QStringLiteral("0") << QStringLiteral("1") << 1.0;
        QTest::newRow("value with flag 1") << QStringLiteral("8") << QStringLiteral("1") << 8.0;
        QTest::newRow("empty without flag") << QString() << QStringLiteral("0") << 0.0;
    }
    void numberFromText()
    {
        QFETCH(QString, text);
        QFETCH(QString, flag);
        QFETCH(double, result);
        // QCOMPARE allows doubles a relative tolerance, which shrinks to nothing at 0, so the rows
        // expecting 0 need exactly 0.
        QCOMPARE(NumberFromText(text, flag), result);
    }

    void formatAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("seven digits one decimal") << QStringLiteral("1234567.5") << QStringLiteral("1,234,567.5");
        // Four decimals are the limit. A fifth gives an empty text instead of a rounded amount,
        // the same result as for empty or non-numeric input.
        QTest::newRow("five decimals") << QStringLiteral("1.23456") << QString();
        QTest::newRow("four decimals") << QStringLiteral("1.2345") << QStringLiteral("1.2345");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("negative") << QStringLiteral("-1200") << QStringLiteral("-1,200");
        QTest::newRow("trailing zeros do not count") << QStringLiteral("12.500") << QStringLiteral("12.5");
        QTest::newRow("whole") << QStringLiteral("1000000") << QStringLiteral("1,000,000");
        QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("0");
        QTest::newRow("below one") << QStringLiteral("0.05") << QStringLiteral("0.05");
        QTest::newRow("tiny value has too many decimals") << QStringLiteral("0.00001") << QString();
        // The raw text has 17 decimals, yet 0.3 is expected, so the limit of four applies to the
        // value after binary noise is removed, not to the characters typed.
        QTest::newRow("binary noise is not a decimal") << QStringLiteral("0.30000000000000004") << QStringLiteral("0.3");
        QTest::newRow("blanks around") << QStringLiteral(" 42 ") << QStringLiteral("42");
        QTest::newRow("not a number") << QStringLiteral("abc") << QString();
        QTest::newRow("three digits no separator") << QStringLiteral("999") << QStringLiteral("999");
    }
    void formatAmount()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(FormatAmount(text), result);
    }

    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("result");
        QTest::newRow("12.345 to 2") << 12.345 << 2 << QStringLiteral("12.35");
        QTest::newRow("37.5 to 0") << 37.5 << 0 << QStringLiteral("38");
        QTest::newRow("50.5 to 0") << 50.5 << 0 << QStringLiteral("51");
        QTest::newRow("-37.5 away from zero") << -37.5 << 0 << QStringLiteral("-38");
        // As doubles, 1.005 and 2.675 lie slightly below the half, so rounding their exact binary
        // values would give 1.00 and 2.67. The expected results need the value taken as the
        // decimal it was written as.
        QTest::newRow("1.005 to 2") << 1.005 << 2 << QStringLiteral("1.01");
        QTest::newRow("2.675 to 2") << 2.675 << 2 << QStringLiteral("2.68");
        QTest::newRow("0.4 to 0") << 0.4 << 0 << QStringLiteral("0");
        // A negative value that rounds to zero must not be shown as "-0".
        QTest::newRow("-0.4 to 0 has no sign") << -0.4 << 0 << QStringLiteral("0");
        QTest::newRow("pads decimals") << 3.0 << 3 << QStringLiteral("3.000");
        QTest::newRow("9.995 carries") << 9.995 << 2 << QStringLiteral("10.00");
        QTest::newRow("product 1.1 * 1.1 to 2") << 1.1 * 1.1 << 2 << QStringLiteral("1.21");
        // .125 is exact in binary, so this is a true half and goes up to .13.
        QTest::newRow("large") << 123456789.125 << 2 << QStringLiteral("123456789.13");
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, result);
        QCOMPARE(FormatFixed(value, decimals), result);
        // The expected text is parsed back to a number, so one row holds the text form and the
        // numeric form to the same rounding.
        QCOMPARE(RoundHalfAwayFromZero(value, decimals), result.toDouble());
    }

    void roundDecimalText()
    {
        QCOMPARE(RoundDecimalText(QStringLiteral("12.345"), 2), std::optional<QString>(QStringLiteral("12.35")));
        QCOMPARE(RoundDecimalText(QStringLiteral("-0.005"), 2), std::optional<QString>(QStringLiteral("-0.01")));
        QCOMPARE(RoundDecimalText(QStringLiteral("1e3"), 0), std::optional<QString>(QStringLiteral("1000")));
        // The whole text must be a number here: "12x" gives no value, while MoneyOfText reads 12
        // from "12abc".
        QCOMPARE(RoundDecimalText(QStringLiteral("12x"), 0), std::nullopt);
    }

    void money()
    {
        QCOMPARE(MoneyFromText(QStringLiteral("12.345")), std::optional<Money>(123450));
        QCOMPARE(MoneyFromText(QStringLiteral("0.00005")), std::optional<Money>(1)); // half away from zero
        QCOMPARE(MoneyFromText(QStringLiteral("-1200")), std::optional<Money>(-12000000));
        QCOMPARE(MoneyFromText(QStringLiteral("no")), std::nullopt);
        // 0.1 + 0.2 is 0.30000000000000004 as a double; the conversion rounds to four decimals and
        // so removes the noise.
        QCOMPARE(MoneyFromDouble(0.1 + 0.2), Money(3000));
        QCOMPARE(MoneyText(123450), QStringLiteral("12.345"));
        QCOMPARE(MoneyText(-30000), QStringLiteral("-3"));
        QCOMPARE(MoneyToDouble(5), 0.0005);
        // RoundMoney keeps the scale of 10000: 12.345 to two decimals is 12.35, held as 123500.
        QCOMPARE(RoundMoney(123450, 2), Money(123500));
        QCOMPARE(RoundMoney(375000, 0), Money(380000));
        QCOMPARE(RoundMoney(-375000, 0), Money(-380000));
        // 37.4999 must go to 37 in one step; rounding first to 37.5 and then to whole units would
        // give 38.
        QCOMPARE(RoundMoney(374999, 0), Money(370000));
    }

    void tax_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("tax");
        QTest::newRow("5 % of 1000") << QStringLiteral("1000") << 5.0 << QStringLiteral("50");
        // The rate is a percentage and the tax comes out in whole units: 1010 * 5 / 100 is 50.5
        // and becomes 51, while 1009 gives 50.45 and becomes 50.
        QTest::newRow("5 % of 1010 rounds half up") << QStringLiteral("1010") << 5.0 << QStringLiteral("51");
        QTest::newRow("5 % of 1009") << QStringLiteral("1009") << 5.0 << QStringLiteral("50");
        QTest::newRow("5 % of -1010 away from zero") << QStringLiteral("-1010") << 5.0 << QStringLiteral("-51");
        QTest::newRow("zero rate") << QStringLiteral("1234") << 0.0 << QStringLiteral("0");
        QTest::newRow("fractional rate") << QStringLiteral("1000") << 2.5 << QStringLiteral("25");
    }
    void tax()
    {
        QFETCH(QString, amount);
        QFETCH(double, rate);
        QFETCH(QString, tax);
        // The optional is dereferenced directly, so each amount in the table must be a text that
        // MoneyFromText accepts.
        QCOMPARE(MoneyText(TaxAmount(*MoneyFromText(amount), rate)), tax);
    }

    void product_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("product"); // empty: no number
        QTest::newRow("0.7 x 1.5 exact") << "0.7" << "1.5" << 2 << "1.05";
        // The half is seen only when the product is exactly 1.05; a product a hair below it would
        // give 1.0.
        QTest::newRow("0.7 x 1.5 to 1, half up on the exact 1.05") << "0.7" << "1.5" << 1 << "1.1";
        QTest::newRow("4.1 x 15") << "4.1" << "15" << 1 << "61.5";
        QTest::newRow("4.1 x 15 whole") << "4.1" << "15" << 0 << "62";
        QTest::newRow("5 x 12.5 whole") << "5" << "12.5" << 0 << "63";
        QTest::newRow("1.005 x 1 to 2") << "1.005" << "1" << 2 << "1.01";
        QTest::newRow("negative away from zero") << "-2.5" << "1" << 0 << "-3";
        QTest::newRow("negative x negative") << "-0.5" << "-0.5" << 1 << "0.3";
        // The product is -0.000001. At two decimals it is zero, and the minus sign must go with
        // it.
        QTest::newRow("zero keeps no sign") << "-0.001" << "0.001" << 2 << "0.00";
        QTest::newRow("blanks and exponent") << " 1.2e1 " << "3" << 0 << "36";
        // The product has 18 significant digits, more than a double can hold, so the
        // multiplication has to work on the decimal digits.
        QTest::newRow("long digits") << "123456789.123456789" << "1000000" << 3 << "123456789123456.789";
        QTest::newRow("empty text") << "" << "3" << 0 << "";
        QTest::newRow("no number") << "abc" << "3" << 0 << "";
    }
    void product()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, decimals);
        QFETCH(QString, product);
        // An absent product is mapped to an empty text, which the last two rows expect.
        QCOMPARE(MultiplyDecimalTexts(a, b, decimals).value_or(QString()), product);
    }
    void roundHalfEven_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<double>("rounded");
        // Halves go to the even neighbour: 0.5 to 0, but 1.5 and 2.5 both to 2.
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("-1.5") << -1.5 << -2.0;
        QTest::newRow("2.6") << 2.6 << 3.0;
        QTest::newRow("binary hair below a half") << 0.1 * 3 + 2.2 << 2.0;
    }
    void roundHalfEven()
    {
        QFETCH(double, v);
        QFETCH(double, rounded);
        QCOMPARE(RoundHalfEven(v), rounded);
    }
};

// This main runs the slots under a QCoreApplication, so no display is needed. The moc include
// after it is required because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
