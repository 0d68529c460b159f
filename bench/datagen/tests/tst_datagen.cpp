// The generated shop at a small scale: every table the generator fills takes its rows (no
// key given twice by two of its parts), the jobs still in work are the newest ones, and
// it reads as a shop: amounts that add up, words where a clerk writes words, every table a
// running shop has, records that agree with one another in time, and rows for each list of
// the report centre over the shop's last month.
#include "bench/common/benchshop.h"
#include "bench/datagen/datagen.h"
#include "bench/datagen/shopcheck.h"
#include "mainpanel/reports/accounts.h"
#include "mainpanel/reports/backlog.h"
#include "mainpanel/reports/billing.h"
#include "mainpanel/reports/reports.h"
#include "mainpanel/reports/staffdaily.h"
#include "platform/db/db.h"
#include "shared/core/records/steps.h"
#include "shared/core/values/clock.h"
#include "shared/core/values/numbers.h"

#include <QDate>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using orvane::Money;
using orvane::MoneyOfText;

// One shop for every test of the file, on the engine of the run.
struct Shop {
    // Declared before the members below, so it is ready when the constructor body hands its
    // connection string to the generator.
    benchtime::Shop place;
    // The invoice periods of the full shop, so that they reach back beyond the jobs.
    benchdata::Volumes v = [] {
        // This local hides the member it initialises. Scaling comes first, because the two
        // assignments after it put fixed values over whatever the scaled copy holds.
        benchdata::Volumes v = benchdata::Volumes().scaled(0.01);
        v.invoicePeriods = benchdata::Volumes().invoicePeriods;
        // The fixed day keeps the shared shop apart from the machine's clock. In the records' own
        // form it is 1150512, since 2026 less 1911 is 115.
        v.today = QDate(2026, 5, 12); // a month in progress, the second of its invoice period
        return v;
    }();
    QString error;
    // A database error is kept as text instead of leaving the constructor, because the object is
    // built as a function's static: a throw there would leave it unbuilt and the next caller would
    // generate it again. Each test that uses the shop therefore looks at the error before it opens
    // a connection. Exceptions of other kinds still pass through.
    Shop()
    {
        try {
            benchdata::generateAt(place.connectionString, v);
        } catch (const db::Error& e) {
            error = e.message();
        }
    }
    // Each call opens a connection of its own, so what one test leaves uncommitted is not carried
    // to the next through a shared connection.
    db::Connection open() const { return db::Connection::open(place.connectionString); }
};

// The shop is generated at the first call and kept until the program ends. Since the tests share
// its rows, a test that writes to it must undo what it wrote, as reportsFindRows does with its
// transaction.
Shop& shop()
{
    static Shop s;
    return s;
}

// Rows of a statement that break a rule, as "key: what" (empty when none does).
QStringList breaches(db::Connection& c, const QString& sql, const std::function<QString(const db::Row&)>& check)
{
    QStringList out;
    // The first column of the statement has to be the record's key, as it opens the message; the
    // check reads the others by position, so the order of the select list and the indices in each
    // lambda must change together.
    for (const db::Row& r : c.query(sql)) {
        const QString what = check(r);
        // The limit of five only keeps the failure message short. The check still runs on every
        // row, and one entry is enough to fail the comparison with an empty list.
        if (!what.isEmpty() && out.size() < 5)
            out << r.text(0) + QStringLiteral(": ") + what;
    }
    return out;
}

// "YYYMMDD" as a day, and back.
QDate dayOf(const QString& roc) { return QDate(roc.left(3).toInt() + 1911, roc.mid(3, 2).toInt(), roc.mid(5, 2).toInt()); }
// 2026-05-12 gives 1150512: the year less 1911 in three digits, then month and day in two each.
// The zero padding matters, because several checks compare these texts directly, and only at a
// fixed width does text order equal date order.
QString rocOf(const QDate& d)
{
    return QStringLiteral("%1%2%3").arg(d.year() - 1911, 3, 10, QChar(u'0')).arg(d.month(), 2, 10, QChar(u'0')).arg(d.day(), 2, 10, QChar(u'0'));
}

// A request of every code, as a window sends its empty code boxes.
orvane::PrintRequest anyone()
{
    orvane::PrintRequest r;
    // Only the upper ends are set, the lower ones stay as the request is constructed. Compared by
    // character code, ten z's sort after every code of up to ten ASCII digits and letters, so the
    // range shuts none of those out.
    r.codeTo = r.numberTo = QString(10, u'z');
    return r;
}

// The shop's today: the day it was made for.
QDate todayOf(db::Connection&)
{
    // The connection is not used: the day comes from the volumes the shop was generated with, so
    // the checks and the records rest on the same date whatever the clock says.
    return shop().v.today;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// of the same name without the ending, which then runs once per row.
class TestDatagen : public QObject {
    Q_OBJECT

private slots:
    void smallShopIsConsistent()
    {
        // On failure the macro returns from the slot, so nothing below queries a shop that was not
        // fully generated.
        QVERIFY2(shop().error.isEmpty(), qPrintable(shop().error));
        const benchdata::Volumes& v = shop().v;
        db::Connection c = shop().open();
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "製版資料")")).toInt(), v.jobs);
        // Both kinds of voucher, numbered apart, with their lines.
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "間接費用資料")")).toInt(), v.vouchers);
        // Each of the two voucher tables holds the full number; the volume is not divided between
        // them.
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "其它收入資料")")).toInt(), v.vouchers);
        // Table names cannot be bound as parameters, so they are quoted into the statement. The
        // loop asks only for some rows, and the failure message is the table's name.
        for (const char* table : {"製版明細", "送版資料", "錯誤記錄資料", "晒版外發明細", "報價資料", "Invoprint", "間接費用明細", "其它收入明細"})
            QVERIFY2(c.scalar(QStringLiteral("select count(*) from ") + db::Connection::quoteIdentifier(QString::fromUtf8(table)))
                             .toInt() > 0,
                     table);
        // Older jobs are finished and their plates delivered; what waits is recent.
        const QString oldest = c.scalar(QStringLiteral(R"(select min("工單單號") from "製版資料")")).toString();
        // Taking the lowest number as the oldest job relies on job numbers rising with time and
        // sorting as text. The count covers that one job's lines with the delivery flag still N,
        // and leaves out lines whose 咬口 is empty.
        const int waiting = c.scalar(QStringLiteral(R"(select count(*) from "製版明細" where "工單單號" = ? and "送版" = 'N' and "咬口" <> '')"),
                                     {oldest})
                                .toInt();
        QCOMPARE(waiting, 0);
    }

    // One row per table, named after it, so that an empty table is reported by name and the
    // remaining ones are still tested.
    void runningShopTables_data()
    {
        QTest::addColumn<QString>("table");
        for (const char* t : {"片語資料", "牌價資料", "客戶牌價", "分色外發資料", "電腦外發資料", "打樣外發資料", "晒版外發資料",
                              "版材入庫資料", "版材出庫資料", "物料入庫資料", "物料出庫資料", "密碼檔", "發票明細"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void runningShopTables()
    {
        QFETCH(QString, table);
        QVERIFY2(shop().error.isEmpty(), qPrintable(shop().error));
        db::Connection c = shop().open();
        QVERIFY(c.scalar(QStringLiteral("select count(*) from ") + db::Connection::quoteIdentifier(table)).toInt() > 0);
    }

    // Amounts add up as the programs add them.
    void amountsAddUp()
    {
        QVERIFY2(shop().error.isEmpty(), qPrintable(shop().error));
        db::Connection c = shop().open();
        // An invoice line: its quantity times its price, rounded to whole units.
        QCOMPARE(breaches(c, QStringLiteral(R"(select "發票號碼", "數量", "單價", "金額" from "發票明細")"),
                          [](const db::Row& r) {
                              // For example 3 at 1.25 is 3.75, which has to stand as 4. If the
                              // multiplication gives no value the wanted text is empty, and it is
                              // that text's Money which is compared. Comparing Money instead of
                              // strings keeps a difference in how a number is written from
                              // counting as a breach.
                              const QString want = orvane::MultiplyDecimalTexts(orvane::DecimalOfText(r.text(1)),
                                                                                orvane::DecimalOfText(r.text(2)), 0)
                                                       .value_or(QString());
                              return MoneyOfText(want) == MoneyOfText(r.text(3)) ? QString() : r.text(3) + QStringLiteral(" ≠ ") + want;
                          }),
                 QStringList());
        // An invoice: the sum of its lines, 5 % tax when taxed, the total of both.
        QCOMPARE(breaches(c, QStringLiteral(R"(select i."發票號碼", i."合計", i."稅額", i."總計", i."課稅別",
                                                  (select coalesce(sum(d."金額"), 0) from "發票明細" d where d."發票號碼" = i."發票號碼")
                                             from "Invoprint" i)"),
                          [](const db::Row& r) {
                              const Money sum = MoneyOfText(r.text(1)), tax = MoneyOfText(r.text(2));
                              // A taxed invoice of 1000 needs tax 50 and total 1050; with any
                              // other tax kind the tax must be exactly 0. The coalesce in the
                              // statement makes an invoice without lines count as 0, so its own
                              // sum must then be 0 too.
                              const Money want = r.text(4) == u"應稅" ? orvane::TaxAmount(sum, 5) : 0;
                              if (sum != MoneyOfText(r.text(5)) || tax != want || MoneyOfText(r.text(3)) != sum + tax)
                                  return r.text(1) + u'/' + r.text(2) + u'/' + r.text(3);
                              return QString();
                          }),
                 QStringList());
        // The registers: the tax no more than the amount, the total both.
        for (const char* t : {"Vendinvoice", "Clientinvoice"})
            QCOMPARE(breaches(c, QStringLiteral(R"(select "發票號碼", "金額", "發票稅額", "發票總額" from %1)")
                                     .arg(db::Connection::quoteIdentifier(QString::fromUtf8(t))),
                              [](const db::Row& r) {
                                  const Money a = MoneyOfText(r.text(1)), tax = MoneyOfText(r.text(2));
                                  // The tax is only bounded here, not recomputed at a rate: 1000
                                  // with 50 and 1050 passes, 1000 with 50 and 1051 does not.
                                  return tax <= a && MoneyOfText(r.text(3)) == a + tax ? QString() : r.text(2);
                              }),
                     QStringList());
        // A month's pay: the additions less the deductions; a month's salary the employee's.
        const QStringList additions = {"本薪", "伙食津貼2", "加班伙食2", "全勤獎金", "加班費1元", "加班費2元", "職務加給",
                                       "津貼1", "津貼2", "考績獎金", "其他加項", "加項1元", "加項2元", "加班費3元"};
        // These lists drive both the select list and the sums below. A column added to either one
        // is selected and summed without further change, provided 本薪 stays first among the
        // additions.
        const QStringList deductions = {"勞保費", "健保費", "所得稅", "事假2", "病假2", "福利金", "遲到扣款2",
                                        "曠職2", "停車費", "借支", "其他減項", "減項1元", "減項2元"};
        QStringList cols;
        for (const QString& a : additions + deductions)
            cols << QStringLiteral("p.") + db::Connection::quoteIdentifier(a);
        // The key, two totals, net pay, pay kind and the employee's salary fill columns 0 to 5.
        // The joined lists follow: additions from 6 to 19, deductions from 20 to 32. A column put
        // in before %1 would shift every index in the check. The inner join leaves out pay rows
        // whose employee code has no employee.
        QCOMPARE(breaches(c, QStringLiteral(R"(select p."薪資單號", p."加項合計", p."減項合計", p."實發金額", p."日月薪", e."月薪", %1
                                             from "發薪資料" p join "員工資料" e on e."員工代號" = p."員工代號")")
                                 .arg(cols.join(u", ")),
                          [&](const db::Row& r) {
                              Money add = 0, sub = 0;
                              for (int i = 0; i < additions.size(); ++i)
                                  add += MoneyOfText(r.text(6 + i));
                              // The deductions start right after the last addition, so the offset
                              // is taken from the size of that list and not written as a number.
                              for (int i = 0; i < deductions.size(); ++i)
                                  sub += MoneyOfText(r.text(6 + int(additions.size()) + i));
                              // Column 6 is 本薪 only because it heads the list of additions.
                              const Money base = MoneyOfText(r.text(6));
                              // Stored totals must equal the recomputed ones, and the deductions
                              // must stay strictly below the additions, so a net pay of 0 is a
                              // breach as well.
                              if (add != MoneyOfText(r.text(1)) || sub != MoneyOfText(r.text(2))
                                  || MoneyOfText(r.text(3)) != add - sub || sub >= add)
                                  return r.text(1) + u'/' + r.text(2) + u'/' + r.text(3);
                              // Only staff paid by the month are held to the salary on their own
                              // record, and to at least 20000. The constant is multiplied by
                              // kMoneyUnit to bring it to the scale of Money before comparing.
                              if (r.text(4) == u"月薪" && (base != MoneyOfText(r.text(5)) || base < 20000 * orvane::kMoneyUnit))
                                  return QStringLiteral("本薪 ") + r.text(6);
                              return QString();
                          }),
                 QStringList());
        // A purchase: its lines' sum and 5 % tax.
        QCOMPARE(breaches(c, QStringLiteral(R"(select h."採購單號", h."合計", h."稅額", h."總計",
                                                  (select sum(d."小計") from "採購明細" d where d."採購單號" = h."採購單號")
                                             from "採購資料" h)"),
                          [](const db::Row& r) {
                              const Money sum = MoneyOfText(r.text(1)), tax = MoneyOfText(r.text(2));
                              // Unlike an invoice, a purchase has no untaxed case here: 5 % is
                              // expected on every one, so a sum of 2000 needs tax 100 and total
                              // 2100.
                              return sum == MoneyOfText(r.text(4)) && tax == orvane::TaxAmount(sum, 5)
                                             && MoneyOfText(r.text(3)) == sum + tax
                                         ? QString()
                                         : r.text(1) + u'/' + r.text(2);
                          }),
                 QStringList());
        // A job's and a voucher's totals.
        QCOMPARE(breaches(c, QStringLiteral(R"(select "工單單號", "合計", "稅額", "總計" from "製版資料")"),
                          [](const db::Row& r) {
                              // Only the addition is checked for a job; its tax is taken as
                              // stored, whatever the rate.
                              return MoneyOfText(r.text(3)) == MoneyOfText(r.text(1)) + MoneyOfText(r.text(2)) ? QString() : r.text(3);
                          }),
                 QStringList());
        QCOMPARE(breaches(c, QStringLiteral(R"(select h."單號", h."合計", (select sum(d."金額") from "間接費用明細" d where d."單號" = h."單號")
                                             from "間接費用資料" h)"),
                          [](const db::Row& r) { return MoneyOfText(r.text(1)) == MoneyOfText(r.text(2)) ? QString() : r.text(1); }),
                 QStringList());
        // The company card names the shop's tax number.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{8}$"))
                    .match(c.scalar(QStringLiteral(R"(select "統一編號" from "Companycard")")).toString())
                    .hasMatch());
    }

    // No text a clerk writes in words holds a bare number; the numbers that have a form
    // have it.
    void wordsWhereWordsGo()
    {
        QVERIFY2(shop().error.isEmpty(), qPrintable(shop().error));
        db::Connection c = shop().open();
        // Anchored at both ends, so only a text made wholly of digits fails; words with a number
        // among them pass.
        const QRegularExpression digits(QStringLiteral("^\\d+$"));
        // These are looked for anywhere within a column's name, so one entry covers every column
        // whose name contains it.
        const QStringList wordy = {"備註", "說明", "品名", "名稱", "簡稱", "摘要", "內容", "交代", "姓名", "方式"};
        // These go by the whole column name, and their values must match the pattern from end to
        // end.
        const QHash<QString, QRegularExpression> forms = {
            {QStringLiteral("統一編號"), QRegularExpression(QStringLiteral("^\\d{8}$"))},
            {QStringLiteral("身份證號"), QRegularExpression(QStringLiteral("^[A-Z][12]\\d{8}$"))}};
        QStringList found;
        // Tables and columns come from the database itself, so a new column with a fitting name is
        // checked without being listed here.
        for (const QString& t : c.tables()) {
            for (const db::Column& col : c.columnInfo(t)) {
                if (!col.type.contains(u"TEXT"))
                    continue;
                const bool words = std::any_of(wordy.begin(), wordy.end(), [&](const QString& w) { return col.name.contains(w); });
                const auto form = forms.constFind(col.name);
                if (!words && form == forms.cend())
                    continue;
                // Empty values are left out: a blank field is allowed, both for words and for
                // numbers with a form.
                const db::Rows rows = c.query(QStringLiteral("select %1 from %2 where %1 <> ''")
                                                  .arg(db::Connection::quoteIdentifier(col.name), db::Connection::quoteIdentifier(t)));
                for (const db::Row& r : rows) {
                    const QString text = r.text(0);
                    // A form takes precedence over the rule for words. 12345678 is right as a
                    // 統一編號, while the same text in a 備註 column is a breach.
                    if (form != forms.cend() ? !form->match(text).hasMatch() : digits.match(text).hasMatch()) {
                        found << t + u'.' + col.name + u' ' + text;
                        // One example per column is enough; the outer loops go on, so a single run
                        // reports every column at fault.
                        break;
                    }
                }
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // Records that agree with one another: what was received and allowed, the jobs' days
    // and their steps' stamps, the invoices' months, the staff's names.
    void recordsAgree()
    {
        QVERIFY2(shop().error.isEmpty(), qPrintable(shop().error));
        db::Connection c = shop().open();
        const QDate today = todayOf(c);
        const QRegularExpression personName(QStringLiteral("^\\p{Han}{2,3}$"));
        QStringList steps;
        // Each step adds three columns, in the order required, state, stamp. The stamp check
        // further down depends on that order and on there being nine steps.
        for (int n = 1; n <= 9; ++n)
            steps << QStringLiteral(R"(f."流程%1", f."完工%1", f."完成%1")").arg(n);
        // A rule pairs a statement with the check for its rows. Either the statement selects only
        // breaking rows and the check is none, or it selects all candidates and the check decides.
        struct Rule {
            const char* what;
            QString sql;
            std::function<QString(const db::Row&)> check;
        };
        // Any row reaching this check is a breach. The rule on open purchases uses it the other
        // way round: max over no rows still gives one row holding null, which the having clause
        // keeps, so a row comes back just when no unpaid purchase exists.
        auto none = [](const db::Row&) { return QStringLiteral("breaks the rule"); };
        const std::vector<Rule> rules = {
            {"received, less the allowances, is no less than 0, the allowance no more than the amount",
             QStringLiteral(R"(select "客戶代號" || '/' || "請款年月" from "收款明細表" where "已收金額" - "折讓" < 0 or "折讓" > "應收金額")"), none},
            {"a receipt line's allowance within its amount, the document the sum of its lines",
             QStringLiteral(R"(select h."銷帳單號" from "收款銷帳資料" h where h."合計" <> (select sum(d."本次沖帳") from "收款銷帳明細" d where d."銷帳單號" = h."銷帳單號")
                               or exists (select 1 from "收款銷帳明細" d where d."銷帳單號" = h."銷帳單號" and (d."折讓金額" < 0 or d."折讓金額" > d."應收金額" or d."本次沖帳" < 0)))"),
             none},
            {"a payment line's allowance within its amount, the document the sum of its lines",
             QStringLiteral(R"(select h."付款單號" from "付款銷帳資料" h where h."合計" <> (select sum(d."本次沖帳") from "付款銷帳明細" d where d."付款單號" = h."付款單號")
                               or exists (select 1 from "付款銷帳明細" d where d."付款單號" = h."付款單號" and (d."折讓金額" < 0 or d."折讓金額" > d."應付金額" or d."本次沖帳" < 0)))"),
             none},
            {"a receipt settles its customer's jobs, a payment its vendor's purchases made before it",
             QStringLiteral(R"(select h."銷帳單號" from "收款銷帳資料" h join "收款銷帳明細" d on d."銷帳單號" = h."銷帳單號"
                               join "製版資料" j on j."工單單號" = d."工單單號" where j."客戶代號" <> h."客戶代號"
                               union all
                               select h."付款單號" from "付款銷帳資料" h join "付款銷帳明細" d on d."付款單號" = h."付款單號"
                               join "採購資料" p on p."採購單號" = d."採購單號" where p."廠商代號" <> h."廠商代號" or p."採購日期" > h."日期")"),
             none},
            {"purchases of the last month are still open",
             QStringLiteral(R"(select max("採購日期") from "採購資料" where "已付金額" = 0 having max("採購日期") is null)"), none},
            {"paid, less the allowances, is no less than 0",
             QStringLiteral(R"(select p."採購單號" from "採購資料" p where p."已付金額" < (select coalesce(sum(d."折讓金額"), 0) from "付款銷帳明細" d where d."採購單號" = p."採購單號"))"), none},
            {"a job is due after it came in, and finished between, never after today",
             QStringLiteral(R"(select "工單單號", "收件日期", "交件日期", "完工日期" from "製版資料")"),
             [&](const db::Row& r) {
                 const QDate in = dayOf(r.text(1)), due = dayOf(r.text(2));
                 // The due day must be later than the receipt, not the same day, and may lie after
                 // today; the receipt may not.
                 if (!(in < due) || in > today)
                     return r.text(1) + u'/' + r.text(2);
                 // An empty completion date means the job is still in work, and nothing more is
                 // asked of it.
                 if (r.text(3).isEmpty())
                     return QString();
                 const QDate done = dayOf(r.text(3));
                 // Both ends count: a job received 1150504 and due 1150508 may be finished on
                 // either of those days, but not on 1150509.
                 return done >= in && done <= due && done <= today ? QString() : r.text(3);
             }},
            {"a delivery note is dated between its job's receipt and today, not before its finishing, and names its customer",
             QStringLiteral(R"(select n."單號", n."日期", j."收件日期", j."完工日期", n."客戶代號", j."客戶代號" from "送版資料" n join "製版資料" j on j."工單單號" = n."工單單號")"),
             [&](const db::Row& r) {
                 const QString day = r.text(1);
                 // The dates are compared as seven-digit texts, which sort as the days do. A note
                 // for an unfinished job has no completion day to respect, only the receipt and
                 // today.
                 return day >= r.text(2) && day <= rocOf(today) && (r.text(3).isEmpty() || day >= r.text(3)) && r.text(4) == r.text(5)
                            ? QString()
                            : day + u' ' + r.text(4);
             }},
            {"a defect is recorded on its job, on or after the receipt, never after today",
             QStringLiteral(R"(select d."單號", d."日期", j."收件日期", d."客戶代號", j."客戶代號" from "錯誤記錄資料" d join "製版資料" j on j."工單單號" = d."工單單號")"),
             [&](const db::Row& r) {
                 // The day of receipt itself is allowed. The customer on the defect must be the
                 // one on the job, since both tables store the code.
                 return r.text(1) >= r.text(2) && r.text(1) <= rocOf(today) && r.text(3) == r.text(4) ? QString() : r.text(1) + u' ' + r.text(2);
             }},
            {"a step's stamp only on a step the job requires and has done, the stamps one after another within the job's days",
             QStringLiteral(R"(select j."工單單號", j."收件日期", j."完工日期", %1 from "製版流程" f join "製版資料" j on j."工單單號" = f."工單單號")")
                 .arg(steps.join(u", ")),
             [&](const db::Row& r) {
                 const QDate in = dayOf(r.text(1));
                 // Stamps may run up to the completion day, or up to today while the job is
                 // unfinished.
                 const QDate last = r.text(2).isEmpty() ? today : dayOf(r.text(2));
                 QDateTime previous;
                 for (int n = 0; n < 9; ++n) {
                     // Columns 0 to 2 hold the job's key and days, so step n, counted from 0,
                     // starts at 3 + 3n: the fourth step reads columns 12, 13 and 14. Messages add
                     // 1 to give the step's number.
                     const QString required = r.text(3 + 3 * n), state = r.text(4 + 3 * n), stamp = r.text(5 + 3 * n);
                     // A step without a stamp is passed over and leaves previous alone, so the
                     // next stamp is compared with the last one present, not with its direct
                     // neighbour.
                     if (stamp.isEmpty())
                         continue;
                     // A stamp needs a step marked 1 as required and a state of Y or H; a stamp on
                     // anything else is a breach even if its time would fit.
                     if (required != u"1" || (state != u"Y" && state != u"H"))
                         return QStringLiteral("step %1: %2 %3 %4").arg(n + 1).arg(required, state, stamp);
                     // "MM/DD-hh:nn", in the year of the receipt or the next.
                     const int month = stamp.left(2).toInt();
                     // The stamp has no year, so a month earlier than the receipt's is taken to be
                     // in the following year. For a job received 2025-12-29, 01/03-09:30 becomes
                     // 2026-01-03 09:30. This holds only for jobs that last less than a year.
                     QDateTime at(QDate(in.year() + (month < in.month() ? 1 : 0), month, stamp.mid(3, 2).toInt()),
                                  QTime(stamp.mid(6, 2).toInt(), stamp.mid(9, 2).toInt()));
                     // Two steps stamped in the same minute are a breach, as each must be strictly
                     // later than the one before. A month or day that does not exist gives an
                     // invalid date, which sorts before the receipt and so fails here too.
                     if (at.date() < in || at.date() > last || (previous.isValid() && at <= previous))
                         return QStringLiteral("step %1: %2").arg(n + 1).arg(stamp);
                     previous = at;
                 }
                 return QString();
             }},
            {"an invoice is billed in a month of the jobs, entered in its period, never after today",
             QStringLiteral(R"(select "發票號碼", "請款年月", "建檔日期", "發票月份", (select min("請款年月") from "製版資料" where "請款年月" <> ''),
                                      (select max("請款年月") from "製版資料") from "Invoprint")"),
             [&](const db::Row& r) {
                 const QString month = r.text(1), entered = r.text(2), period = r.text(3);
                 // The entry date is stored with hyphens: 115-05-12 becomes 1150512, which can be
                 // compared with rocOf. The removal works on a copy, because the text as stored is
                 // shown in the message.
                 const QString day = QString(entered).remove(u'-');
                 // The period is read as a three-digit year, a first and a last month: 1150506
                 // covers May and June of 115, so an entry on 1150512 fits and one on 1150712 does
                 // not. The billing month is only held between the earliest and latest billing
                 // months of the jobs, not against the period.
                 if (month < r.text(4) || month > r.text(5) || day > rocOf(today) || day.left(3) != period.left(3)
                     || day.mid(3, 2) < period.mid(3, 2) || day.mid(3, 2) > period.mid(5, 2))
                     return month + u' ' + entered + u' ' + period;
                 return QString();
             }},
            {"the newest invoice period is today's",
             QStringLiteral(R"(select max("發票月份") from "Invoicemonths")"),
             [&](const db::Row& r) {
                 const QString p = r.text(0), m = rocOf(today).mid(3, 2);
                 // With today at 1150512 the month is 05, so a newest period of 1150506 passes and
                 // 1150304 is reported.
                 return p.left(3) == rocOf(today).left(3) && m >= p.mid(3, 2) && m <= p.mid(5, 2) ? QString() : p;
             }},
        };
        QStringList found;
        for (const Rule& rule : rules) {
            // All rules are run and their breaches gathered before the single verdict at the end,
            // so one failure does not hide the others.
            const QStringList b = breaches(c, rule.sql, rule.check);
            if (!b.isEmpty())
                found << QString::fromUtf8(rule.what) + QStringLiteral(": ") + b.join(QStringLiteral("; "));
        }
        // People are named as people are: two or three characters, no code; firms by words.
        const QRegularExpression firmName(QStringLiteral("^\\p{Han}{2,}$"));
        for (const QString& t : c.tables())
            for (const db::Column& col : c.columnInfo(t)) {
                // Columns of persons are recognised by name alone. The person test is made first
                // and wins, so a column that also looks like a firm's is still held to two or
                // three characters.
                const bool person = col.name.contains(u"姓名") || col.name.endsWith(u"人員") || col.name == u"業務員名稱";
                if (!person && !col.name.contains(u"簡稱") && !col.name.contains(u"全銜"))
                    continue;
                const QRegularExpression& form = person ? personName : firmName;
                // Distinct spares matching the same name once for every record that repeats it.
                for (const db::Row& r : c.query(QStringLiteral("select distinct %1 from %2 where %1 <> ''")
                                                    .arg(db::Connection::quoteIdentifier(col.name), db::Connection::quoteIdentifier(t))))
                    if (!form.match(r.text(0)).hasMatch()) {
                        found << t + u'.' + col.name + u' ' + r.text(0);
                        break;
                    }
            }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // Every record held against the programs' rules, in a shop of a tenth of the full one on
    // the machine's today: no kind of breach.
    void keepsTheProgramsRules()
    {
        benchtime::Shop place;
        // Read once and given to both the generator and the check, so a run that passes midnight
        // does not judge the records by another day than the one they were made for.
        const QDate today = orvane::Today();
        benchdata::Volumes v = benchdata::Volumes().scaled(0.1);
        v.today = today;
        benchdata::generateAt(place.connectionString, v);
        // From here on this local hides the helper function of the same name.
        const std::vector<benchdata::Breach> breaches = benchdata::checkShop(place.connectionString, today);
        // The small shop of the other tests as well, on its own today.
        QVERIFY2(shop().error.isEmpty(), qPrintable(shop().error));
        // The shared shop is judged on its own fixed day; the machine's date would misjudge every
        // rule that depends on today.
        const std::vector<benchdata::Breach> small = benchdata::checkShop(shop().place.connectionString, shop().v.today);
        QVERIFY2(breaches.empty() && small.empty(),
                 qPrintable(benchdata::breachTable(breaches) + QStringLiteral("\nsmall shop:\n") + benchdata::breachTable(small)));
    }

    // Each list of the report centre finds rows in the shop's last month, as its window asks
    // by default on the shop's today.
    void reportsFindRows_data()
    {
        using namespace mainpanel::reports;
        // The column holds a function from a day to a selection, not a finished one, so listing
        // the rows needs no shop; the day is supplied when the test runs.
        QTest::addColumn<std::function<mainpanel::reports::Selection(const QDate&)>>("selection");
        // From the first of the month to today: 1150501 to 1150512 for the shared shop. A shop
        // whose today is early in a month leaves these lists few days to find rows in.
        auto days = [](const QDate& today) {
            orvane::PrintRequest r = anyone();
            r.dateFrom = rocOf(today).left(5) + QStringLiteral("01");
            r.dateTo = rocOf(today);
            return r;
        };
        // Lists that go by month take the five digits of year and month, 11505, as both ends.
        auto month = [](const QDate& today) {
            orvane::PrintRequest r = anyone();
            r.dateFrom = r.dateTo = rocOf(today).left(5);
            return r;
        };
        using Make = std::function<Selection(const QDate&)>;
        QTest::newRow("壽星明細表") << Make([](const QDate& t) {
            // Birthdays are asked for without a year, as month and day: 0501 to 0512 on the shared
            // shop's day.
            orvane::PrintRequest r = anyone();
            r.dateFrom = rocOf(t).mid(3, 2) + QStringLiteral("01");
            r.dateTo = rocOf(t).right(4);
            return BirthdaySelection(r);
        });
        QTest::newRow("特休明細表 已休") << Make([](const QDate&) { return LeaveSelection({QString(), 0}); });
        QTest::newRow("特休明細表 未休") << Make([](const QDate&) { return LeaveSelection({QString(), 1}); });
        // The helpers are captured by copy because the stored functions run after this slot has
        // returned; references to its locals would dangle by then.
        QTest::newRow("已成交明細表") << Make([=](const QDate& t) { return DealSelection(days(t), ClosedDeals()); });
        QTest::newRow("未成交明細表") << Make([=](const QDate& t) { return DealSelection(days(t), OpenDeals()); });
        QTest::newRow("廠商應付明細") << Make([=](const QDate& t) { return VendorPayablesSelection(days(t)); });
        QTest::newRow("每月付款總表") << Make([=](const QDate& t) { return MonthlyPaymentsSelection(month(t)); });
        QTest::newRow("製作人員日報") << Make([](const QDate& t) {
            orvane::PrintRequest r = anyone();
            // This list covers today alone and takes its limits with slashes and a time:
            // 115/05/12-00:00 to 115/05/12-23:59.
            const QString d = rocOf(t);
            r.dateFrom = d.left(3) + u'/' + d.mid(3, 2) + u'/' + d.mid(5, 2) + QStringLiteral("-00:00");
            r.dateTo = d.left(3) + u'/' + d.mid(3, 2) + u'/' + d.mid(5, 2) + QStringLiteral("-23:59");
            return StaffDailySelection(r);
        });
        // One row per department, so each has to find unfinished work of its own. The name is
        // captured by copy, as the loop variable is gone when the function runs.
        for (const QString& department : BacklogDepartments())
            QTest::newRow(qPrintable(QStringLiteral("部門未完工明細 ") + department)) << Make([=](const QDate& t) {
                return BacklogSelection(days(t), orvane::StepNumber(department));
            });
        QTest::newRow("錯誤記錄明細 依單號") << Make([=](const QDate& t) { return DefectsSelection(days(t), false); });
        QTest::newRow("錯誤記錄明細 依作業人員") << Make([=](const QDate& t) { return DefectsSelection(days(t), true); });
        QTest::newRow("未做十字線明細") << Make([=](const QDate& t) { return UnmarkedJobsSelection(days(t)); });
        QTest::newRow("請款明細表") << Make([=](const QDate& t) { return StatementSelection(month(t)); });
        // The appraisal sheet reads the table its run fills (below).
        QTest::newRow("考績審核表") << Make([](const QDate&) { return AppraisalSelection(); });
    }
    void reportsFindRows()
    {
        QFETCH(std::function<mainpanel::reports::Selection(const QDate&)>, selection);
        QVERIFY2(shop().error.isEmpty(), qPrintable(shop().error));
        db::Connection c = shop().open();
        const QDate today = todayOf(c);
        // The same span as the days helper gives, built again here because that lambda is local to
        // the data slot.
        orvane::PrintRequest lastMonth = anyone();
        lastMonth.dateFrom = rocOf(today).left(5) + QStringLiteral("01");
        lastMonth.dateTo = rocOf(today);
        // The transaction has to be open before the fill and last until the count is done. Nothing
        // commits it, and the count runs on the same connection because the filled rows are not
        // committed for others to see.
        db::Transaction tx(c); // the appraisal's table is filled for the count, and left as it was
        // This runs for every row of the data, though only the appraisal sheet needs it, so the
        // test body has no special case.
        mainpanel::reports::FillAppraisalTable(c, lastMonth);
        const mainpanel::reports::Selection s = selection(today);
        // The message carries the statement and the day, enough to repeat the count by hand apart
        // from its bound values.
        QVERIFY2(c.scalar(s.countSql(), s.params).toInt() > 0, qPrintable(s.countSql() + QStringLiteral(" ") + rocOf(today)));
    }
};

// The guiless main sets up a core application only, so the tests run without a display.
QTEST_GUILESS_MAIN(TestDatagen)
#include "tst_datagen.moc"
