// The pay model without a window: the rules of the pay boxes as a table of cases, the
// employee choice with gathered attendance, and the values a save writes.
#include "programs/paydesk/paymodel.h"

#include <QtTest>

using paydesk::PayModel;

namespace {

// The row of an employee lookup, as text. It gives 30000 a month, 41 a day, 350 per meal day, a
// bonus of 2000, 600 per day of 事假, 800 per day of 曠職 and 5 per minute late, from which the
// expected amounts are worked out.
orvane::LookupRow employee()
{
    orvane::LookupRow r{};
    const char* v[25] = {"E01", "王小明", "30000", "41", "350", "100", "2000", "300", "200", "1500", "500",
                         "400", "300", "600", "500", "100", "5", "次", "800", "250", "111", "222", "33", "44", "400"};
    // The loop bound and the size of v must change together.
    for (int i = 0; i < 25; ++i)
        r[size_t(i)] = QString::fromUtf8(v[i]);
    return r;
}

// A new record for the employee, the custom items named as given.
PayModel chosen(bool customNamed = true)
{
    PayModel m;
    // The captions must be set before the employee is applied, since amounts are filled in only
    // for named items. The second addition and the second deduction stay unnamed.
    if (customNamed)
        m.captions = {QStringLiteral("交通"), QString(), QStringLiteral("團保"), QString()};
    m.enterAddMode(QStringLiteral("11403"));
    m.applyEmployee(employee());
    // Empty sums stand for a month without overtime, lateness or leave. The totals come last
    // because they add up what the steps before have filled in.
    m.applyOvertimeAndLateness({});
    m.applyLeave({});
    m.computeTotals();
    return m;
}

orvane::Money money(const char* t)
{
    return orvane::MoneyOfText(QString::fromUtf8(t));
}

} // namespace

class TestPayModel : public QObject {
    Q_OBJECT

private slots:
    void newRecord()
    {
        PayModel m;
        m.enterAddMode(QStringLiteral("11402"));
        QCOMPARE(m.text("txt薪資月份"), QStringLiteral("11402"));
        QCOMPARE(m.text("txt薪資單號"), QStringLiteral("11402"));
        QCOMPARE(m.text("txt應到天數"), QStringLiteral("30"));
        QCOMPARE(m.text("txt實到天數"), QStringLiteral("30"));
        QCOMPARE(m.text("cbo日月薪"), QStringLiteral("月薪"));
        QCOMPARE(m.text("txt本薪"), QStringLiteral("0"));
        QCOMPARE(m.text("txt實發金額"), QStringLiteral("0"));
        QCOMPARE(m.rates(), paydesk::EmployeeRates{});
    }

    // One typed quantity and the amount, the bonus and the totals that follow.
    void typed_data()
    {
        // The text is typed into box under the given pay basis, then resultBox is read. Each row
        // starts from the record that chosen builds, with a net pay of 32028.
        QTest::addColumn<QString>("basis");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("resultBox");
        QTest::addColumn<QString>("expected");
        // Quantity times rate: 1.5 × 350 = 525.
        QTest::newRow("meal days × 350") << "月薪" << "txt伙食津貼1" << "1.5" << "txt伙食津貼2" << "525";
        QTest::newRow("empty quantity") << "月薪" << "txt伙食津貼1" << "" << "txt伙食津貼2" << "0";
        // Only the number at the start of the text counts: 1.5 × 800 = 1200.
        QTest::newRow("leading number") << "月薪" << "txt曠職1" << "1.5x" << "txt曠職2" << "1200";
        QTest::newRow("monthly whatever the days") << "月薪" << "txt實到天數" << "12" << "txt本薪" << "30000";
        // The base pay keeps its fraction, unlike the totals, which are whole.
        QTest::newRow("day-paid 20.5 × 41") << "日薪" << "txt實到天數" << "20.5" << "txt本薪" << "840.5";
        // 20.5 days are below the 30 due, so the bonus is lost: 840.5 + 1500 + 111 = 2451.5, which
        // rounds to 2452.
        QTest::newRow("day-paid base counted unrounded") << "日薪" << "txt實到天數" << "20.5" << "txt加項合計" << "2452";
        QTest::newRow("days below due lose the bonus") << "月薪" << "txt實到天數" << "29.5" << "txt全勤獎金" << "0";
        QTest::newRow("days at due keep the bonus") << "月薪" << "txt實到天數" << "30" << "txt全勤獎金" << "2000";
        QTest::newRow("a minute late loses it") << "月薪" << "txt遲到扣款1" << "1" << "txt全勤獎金" << "0";
        QTest::newRow("lateness × rate") << "月薪" << "txt遲到扣款1" << "15" << "txt遲到扣款2" << "75";
        // Changing the days due does not apply the bonus rule again;
        // raisingTheDaysDueKeepsTheBonus shows the step that does.
        QTest::newRow("days due alone keep it") << "月薪" << "txt應到天數" << "31" << "txt全勤獎金" << "2000";
        // 32028 is the net pay before anything is typed, so the 5 days change no amount.
        QTest::newRow("annual leave nowhere") << "月薪" << "txt特休" << "5" << "txt實發金額" << "32028";
        // 32028 - 50000 = -17972: the net pay may fall below zero.
        QTest::newRow("advance deducted") << "月薪" << "txt借支" << "50000" << "txt實發金額" << "-17972";
        // 33611 + 99.6 = 33710.6, so the typed fraction goes into the total before it is rounded
        // to 33711.
        QTest::newRow("typed amount counts") << "月薪" << "txt津貼1" << "99.6" << "txt加項合計" << "33711";
    }
    void typed()
    {
        QFETCH(QString, basis);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, resultBox);
        QFETCH(QString, expected);
        PayModel m = chosen();
        m.choosePayBasis(basis);
        const PayModel::Changed changed = m.edit(box, text);
        // The typed box must itself be among the reported changes, not just the boxes computed
        // from it.
        QVERIFY(changed.contains(box));
        QCOMPARE(m.text(resultBox), expected);
    }

    void fixedAmountsAndCustomItems()
    {
        const PayModel m = chosen();
        QCOMPARE(m.text("txt員工代號"), QStringLiteral("E01"));
        QCOMPARE(m.employeeName(), QStringLiteral("王小明"));
        QCOMPARE(m.text("txt薪資單號"), QStringLiteral("11403E01"));
        QCOMPARE(m.lateUnit(), QStringLiteral("次"));
        QCOMPARE(m.text("txt本薪"), QStringLiteral("30000"));
        QCOMPARE(m.text("txt全勤獎金"), QStringLiteral("2000"));
        // A named item takes the employee's amount, here 111; the 222 meant for the unnamed second
        // item is not used.
        QCOMPARE(m.text("txt加項1"), QStringLiteral("111"));
        QCOMPARE(m.text("txt加項2"), QString()); // not in use: left alone
        QCOMPARE(m.text("txt減項1"), QStringLiteral("33"));
        // 30000 + 2000 + 1500 + 111; 500 + 400 + 300 + 100 + 250 + 33.
        QCOMPARE(m.text("txt加項合計"), QStringLiteral("33611"));
        QCOMPARE(m.text("txt減項合計"), QStringLiteral("1583"));
        // 33611 - 1583 = 32028.
        QCOMPARE(m.text("txt實發金額"), QStringLiteral("32028"));
    }

    void aTypedAmountStaysUntilItsQuantityChanges()
    {
        PayModel m = chosen();
        m.edit("txt伙食津貼1", "2");
        // The rule gave 2 × 350 = 700. The typed 650 replaces it and survives an edit of another
        // quantity.
        m.edit("txt伙食津貼2", "650");
        m.edit("txt事假1", "1");
        QCOMPARE(m.text("txt伙食津貼2"), QStringLiteral("650"));
        m.edit("txt伙食津貼1", "2"); // its own text again: the rule applies
        QCOMPARE(m.text("txt伙食津貼2"), QStringLiteral("700"));
    }

    void aHiddenCustomBoxCounts()
    {
        PayModel m = chosen(false);
        QCOMPARE(m.text("txt加項1"), QString());
        // Without captions the employee's 111 is not filled in, yet an amount put into an unnamed
        // box still counts: 30000 + 2000 + 1500 + 1000 = 34500.
        m.edit("txt加項2", "1000");
        QCOMPARE(m.text("txt加項合計"), QStringLiteral("34500"));
    }

    void roundingHalfAwayFromZero()
    {
        PayModel m = chosen();
        // Applying an employee again replaces the rates of the first choice.
        m.applyEmployee([] {
            auto r = employee();
            r[4] = QStringLiteral("1"); // meal rate 1
            return r;
        }());
        m.edit("txt伙食津貼1", "2.5");
        // 2.5 × 1 = 2.5 becomes 3; rounding half to even would give 2.
        QCOMPARE(m.text("txt伙食津貼2"), QStringLiteral("3"));
    }

    // The month's attendance: minutes per category, lateness, leave days and hours.
    void gathered_data()
    {
        QTest::addColumn<QString>("basis");
        QTest::addColumn<QStringList>("overtime"); // minutes of 加班費1-3, lateness minutes
        QTest::addColumn<QStringList>("leave");    // days, hours of 事假, 病假, 特休假
        QTest::addColumn<QStringList>("expected"); // box=text pairs
        // The hours are rounded before they are multiplied: 200 / 60 = 3.33, and 3.33 × 300 = 999.
        QTest::newRow("200 minutes at 300") << "月薪" << QStringList{"200", "0", "0", "0"} << QStringList{}
                                           << QStringList{"txt加班費1時=3.33", "txt加班費1元=999"};
        // Each category has its own rate: 90 / 60 = 1.5 at 200 gives 300, and 100 / 60 = 1.67 at
        // 400 gives 668.
        QTest::newRow("categories apart") << "月薪" << QStringList{"60", "90", "100", "0"} << QStringList{}
                                         << QStringList{"txt加班費1時=1", "txt加班費2時=1.5", "txt加班費3時=1.67",
                                                        "txt加班費2元=300", "txt加班費3元=668"};
        QTest::newRow("none") << "月薪" << QStringList{"0", "0", "0", "0"} << QStringList{}
                              << QStringList{"txt加班費1時=0", "txt加班費1元=0", "txt遲到扣款1=0", "txt全勤獎金=2000"};
        QTest::newRow("lateness 15 min") << "月薪" << QStringList{"0", "0", "0", "15"} << QStringList{}
                                         << QStringList{"txt遲到扣款1=15", "txt遲到扣款2=75", "txt全勤獎金=0"};
        // 8 hours make a day. 1 + 4 / 8 = 1.5 days at 600 give 900; 3 / 8 = 0.375 is rounded to
        // 0.38, which at 500 gives 190. The days worked use the rounded values: 30 - 1.5 - 0.38 =
        // 28.12.
        QTest::newRow("personal 1 d 4 h, sick 3 h")
            << "月薪" << QStringList{"0", "0", "0", "0"} << QStringList{"1", "4", "0", "3", "0", "0"}
            << QStringList{"txt事假1=1.5", "txt事假2=900", "txt病假1=0.38", "txt病假2=190", "txt實到天數=28.12",
                           "txt全勤獎金=0"};
        // 30 - 2 = 28 days at 41 give 1148.
        QTest::newRow("annual leave reduces the days") << "日薪" << QStringList{"0", "0", "0", "0"}
                                                       << QStringList{"0", "0", "0", "0", "2", "0"}
                                                       << QStringList{"txt特休=2", "txt實到天數=28", "txt本薪=1148"};
        QTest::newRow("day-paid without leave: 30 × daily wage")
            << "日薪" << QStringList{"0", "0", "0", "0"} << QStringList{}
            << QStringList{"txt實到天數=30", "txt本薪=1230", "txt全勤獎金=2000"};
        // 30 - 31 = -1 is not cut off at 0, so the base pay turns negative as well.
        QTest::newRow("more leave than days due") << "日薪" << QStringList{"0", "0", "0", "0"}
                                                  << QStringList{"31", "0", "0", "0", "0", "0"}
                                                  << QStringList{"txt實到天數=-1", "txt本薪=-41"};
        QTest::newRow("fractional days kept") << "月薪" << QStringList{"0", "0", "0", "0"}
                                              << QStringList{"1.5", "0", "0", "0", "0", "0"}
                                              << QStringList{"txt實到天數=28.5"};
    }
    void gathered()
    {
        QFETCH(QString, basis);
        QFETCH(QStringList, overtime);
        QFETCH(QStringList, leave);
        QFETCH(QStringList, expected);
        PayModel m;
        m.enterAddMode(QStringLiteral("11403"));
        // The basis is chosen before the employee. The base pay is then the monthly salary at
        // first, and a day-paid amount appears only after the attendance has been applied.
        m.choosePayBasis(basis);
        m.applyEmployee(employee());
        paydesk::OvertimeAndLateness o;
        for (int i = 0; i < 3; ++i)
            o.minutes[i] = orvane::MoneyOfText(overtime[i]);
        o.lateMinutes = orvane::MoneyOfText(overtime[3]);
        paydesk::LeaveSums l;
        // Cases without leave pass an empty list, and l keeps its initial values. Otherwise days
        // and hours alternate: entries 0 and 1 for 事假, 2 and 3 for 病假, 4 and 5 for 特休假.
        for (int i = 0; i < 3 && leave.size() == 6; ++i) {
            l.days[i] = orvane::MoneyOfText(leave[2 * i]);
            l.hours[i] = orvane::MoneyOfText(leave[2 * i + 1]);
        }
        m.applyOvertimeAndLateness(o);
        m.applyLeave(l);
        m.computeTotals();
        for (const QString& e : expected) {
            const QStringList p = e.split(u'=');
            // The box name is added to both sides so that a failed comparison tells which box
            // differs.
            QCOMPARE(m.text(p[0]) + " (" + p[0] + ")", p[1] + " (" + p[0] + ")");
        }
    }

    void aChoiceKeepsTheMonthlySalaryUntilTheDaysChange()
    {
        PayModel m;
        m.enterAddMode(QStringLiteral("11403"));
        m.choosePayBasis(QStringLiteral("日薪"));
        m.applyEmployee(employee());
        // Day-paid, yet still 30000: applying the employee does not multiply the daily wage by the
        // days.
        QCOMPARE(m.text("txt本薪"), QStringLiteral("30000"));
    }

    void raisingTheDaysDueKeepsTheBonus()
    {
        PayModel m = chosen();
        m.edit("txt應到天數", "31");
        QCOMPARE(m.text("txt全勤獎金"), QStringLiteral("2000"));
        // Typing the same 30 again runs the bonus rule, now against 31 days due, and the bonus is
        // lost.
        m.edit("txt實到天數", "30");
        QCOMPARE(m.text("txt全勤獎金"), QStringLiteral("0"));
    }

    void storedValues()
    {
        PayModel m = chosen();
        // The trailing zero, the blanks around the note and an advance above the net pay each show
        // in the values checked below.
        m.edit("txt伙食津貼1", "1.50");
        m.edit("txt備註", "  加班多 ");
        m.edit("txt借支", "");
        m.edit("txt借支", "99999");
        const QVariantList v = m.storedValues();
        const QStringList& c = paydesk::PayColumns();
        QCOMPARE(c.size(), 52);
        QCOMPARE(v.size(), 52);
        // Finds a value by its column name, as columns and values share one order. The name must
        // be one of PayColumns, since indexOf gives -1 for others.
        const auto at = [&](const char* col) { return v[c.indexOf(QString::fromUtf8(col))].toString(); };
        QCOMPARE(at("薪資單號"), QStringLiteral("11403E01"));
        QCOMPARE(at("伙食津貼1"), QStringLiteral("1.5"));
        QCOMPARE(at("曠職1"), QStringLiteral("0")); // empty box
        QCOMPARE(at("備註"), QStringLiteral("加班多"));
        QCOMPARE(at("加項1"), QStringLiteral("交通"));
        QCOMPARE(at("加項2"), QString());
        QCOMPARE(at("加項2元"), QStringLiteral("0"));
        QCOMPARE(at("遲到扣款3"), QStringLiteral("次"));
        QCOMPARE(at("日月薪"), QStringLiteral("月薪"));
        QVERIFY(at("實發金額").startsWith(u'-'));
        // 3 hours of an 8-hour day to two decimals: 0.375 becomes 0.38, the sick leave figure of
        // the gathered cases.
        QCOMPARE(money("0.38"), orvane::MoneyQuotient(3 * orvane::kMoneyUnit, 8 * orvane::kMoneyUnit, 2));
    }
};

// The model needs no window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestPayModel)
#include "tst_paymodel.moc"
