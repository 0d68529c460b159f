// The pricing rules over cell texts: normalising, sizes to quantity to amount, numbering,
// totals and tax, the header checks at a save and the step stamp.
#include "jobdesk/pricing/pricingrules.h"

#include <QtTest>

using namespace orvane;
using namespace jobdesk::pricing;

// The rules are called directly with texts and plain values, without database or window. Qt Test
// runs a slot once per row of the slot of the same name ending in _data.
class TestPricingRules : public QObject {
    Q_OBJECT

private slots:
    // Halves round away from zero, also below it: 3.25 gives 3.3 and -2.25 gives -2.3, where
    // rounding to even would give 3.2 and -2.2. Trailing zeros are dropped, a leading number is
    // used as far as it goes, and text without one counts as 0.
    void normalise_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("size") << "12.375" << 2 << "12.38";
        QTest::newRow("trailing zero") << "12.50" << 2 << "12.5";
        QTest::newRow("quantity") << "3.25" << 1 << "3.3";
        QTest::newRow("unit price") << "0.125" << 2 << "0.13";
        QTest::newRow("empty") << "" << 2 << "0";
        QTest::newRow("no number") << "abc" << 1 << "0";
        QTest::newRow("leading number") << "7x" << 1 << "7";
        QTest::newRow("negative half") << "-2.25" << 1 << "-2.3";
    }
    void normalise()
    {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(NormaliseNumber(text, decimals), expected);
    }

    void sizesAndAmounts()
    {
        // A missing size makes the quantity 0 rather than leaving it blank.
        QCOMPARE(QuantityFromSizes("2", ""), QStringLiteral("0"));
        QCOMPARE(QuantityFromSizes("2", "1.55"), QStringLiteral("3.1"));
        // The exact product 1.05 rounds up; a double product (1.0499…) would round down.
        QCOMPARE(QuantityFromSizes("0.7", "1.5"), QStringLiteral("1.1"));
        QCOMPARE(LineAmount("3.1", "100"), QStringLiteral("310"));
        // 2.5 × 5 = 12.5, and line amounts are whole, so the half goes up to 13.
        QCOMPARE(LineAmount("2.5", "5"), QStringLiteral("13"));
        QCOMPARE(LineAmount("", "5"), QStringLiteral("0"));
        QCOMPARE(WholeAmountText("899.5"), QStringLiteral("900"));
        // Text that is no number comes back unchanged here, whereas NormaliseNumber turns it into
        // 0.
        QCOMPARE(WholeAmountText("abc"), QStringLiteral("abc"));
    }

    void numbering()
    {
        QStringList used;
        // The list is captured by reference, so assigning used further down changes what this
        // check answers.
        auto inUse = [&used](const QString& n) { return used.contains(n); };
        QCOMPARE(NextLineNumber(1, "", inUse), 5);
        QCOMPARE(NextLineNumber(2, "5", inUse), 10);
        QCOMPARE(NextLineNumber(3, "10", inUse), 15);
        // A new number is the previous line's plus 5, not the next multiple of 5: 12 gives 17.
        QCOMPARE(NextLineNumber(4, "12", inUse), 17);
        used = {"17", "18"};
        // 17 and 18 are taken, so the search goes up by 1 from 17 and stops at 19.
        QCOMPARE(NextLineNumber(4, "12", inUse), 19);
        // Without a previous number the count starts at 5, whatever the row.
        QCOMPARE(NextLineNumber(2, "", inUse), 5);
    }

    void totals_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("total");
        // 5 % of 1050 is 52.5, rounded to 53. The tax is taken on the sum, not line by line.
        QTest::newRow("half rounds up") << QStringList{"1000", "50"} << 5.0 << "53" << "1103";
        QTest::newRow("ten") << QStringList{"10"} << 5.0 << "1" << "11";
        QTest::newRow("rate 0") << QStringList{"1050"} << 0.0 << "0" << "1050";
        QTest::newRow("no lines") << QStringList{} << 5.0 << "0" << "0";
        // Blank and non-numeric amounts count as 0, leaving a sum of 20 with a tax of 1.
        QTest::newRow("blank and text") << QStringList{"", "x", "20"} << 5.0 << "1" << "21";
    }
    void totals()
    {
        QFETCH(QStringList, amounts);
        QFETCH(double, rate);
        QFETCH(QString, tax);
        QFETCH(QString, total);
        const Totals t = ComputeTotals(amounts, rate);
        QCOMPARE(MoneyText(t.tax), tax);
        QCOMPARE(MoneyText(t.total), total);
        // Tax and total can also be worked out from the sum as text; both routes must agree to the
        // unit.
        QCOMPARE(MoneyText(TaxOfSum(MoneyText(t.sum), rate)), tax);
        QCOMPARE(MoneyText(TotalOf(MoneyText(t.sum), tax)), total);
    }

    // A receipt after the closing day is billed in the next month: day 26 with closing 25 moves
    // 11301 to 11302, and December rolls over into 11401. The closing day itself still belongs to
    // its own month, and a closing day of 0 or empty never moves it.
    void billingMonth_data()
    {
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("receipt");
        QTest::addColumn<QString>("expected");
        QTest::newRow("after closing") << "25" << "1130126" << "11302";
        QTest::newRow("over new year") << "25" << "1131226" << "11401";
        QTest::newRow("on the closing day") << "25" << "1130125" << "11301";
        QTest::newRow("closing 0") << "0" << "1130126" << "11301";
        QTest::newRow("closing empty") << "" << "1130126" << "11301";
        QTest::newRow("no receipt, before closing") << "25" << "" << "11512";
    }
    void billingMonth()
    {
        QFETCH(QString, closing);
        QFETCH(QString, receipt);
        QFETCH(QString, expected);
        // The fixed date stands in for an empty receipt date: 17 December 2026 is ROC year 115,
        // and day 17 is before closing 25, hence 11512.
        QCOMPARE(ProposedBillingMonth(closing, receipt, QDate(2026, 12, 17)), expected);
    }

    void headerChecks_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("completion");
        // The fault travels as an int, so the enum needs no metatype or printing support of its
        // own.
        QTest::addColumn<int>("fault");
        QTest::newRow("good") << "11302" << "1130215" << int(HeaderFault::None);
        QTest::newRow("four digit month") << "1302" << "" << int(HeaderFault::None);
        QTest::newRow("empty month") << "" << "1130215" << int(HeaderFault::BillingMonth);
        QTest::newRow("month 13") << "11313" << "1130215" << int(HeaderFault::BillingMonth);
        // The completion date may stay empty, unlike the billing month; once filled in it must
        // exist, so 30 February is refused.
        QTest::newRow("empty completion") << "11302" << "" << int(HeaderFault::None);
        QTest::newRow("six digit completion") << "11302" << "990215" << int(HeaderFault::None);
        QTest::newRow("bad completion") << "11302" << "1130230" << int(HeaderFault::CompletionDate);
    }
    void headerChecks()
    {
        QFETCH(QString, month);
        QFETCH(QString, completion);
        QFETCH(int, fault);
        QCOMPARE(int(CheckHeader(month, completion)), fault);
    }

    void stamp()
    {
        // The year is dropped and the hour padded to two digits. An empty date gives an empty
        // stamp, even though a time is passed.
        QCOMPARE(PricingStamp("1141231", QTime(9, 5)), QStringLiteral("12/31-09:05"));
        QCOMPARE(PricingStamp("", QTime(9, 5)), QString());
        QCOMPARE(FaultMessage(HeaderFault::BillingMonth), QStringLiteral("「請款年月」日期輸入錯誤!"));
    }
};

// No widgets are involved, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestPricingRules)
#include "tst_pricingrules.moc"
