// The generated shop at a small scale: every table the generator fills takes its rows (no
// key given twice by two of its parts), the jobs still in work are the newest ones, and
// it reads as a shop: amounts that add up, words where a clerk writes words, every table a
// running shop has.
#include "bench/datagen/datagen.h"
#include "platform/db/db.h"
#include "shared/core/values/numbers.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using orvane::Money;
using orvane::MoneyOfText;

// One shop for every test of the file.
struct Shop {
    QTemporaryDir dir;
    benchdata::Volumes v = benchdata::Volumes().scaled(0.01);
    QString error;
    Shop()
    {
        try {
            benchdata::generate(dir.path(), v);
        } catch (const db::Error& e) {
            error = e.message();
        }
    }
    db::Connection open() const { return db::Connection::openFile(dir.filePath(QStringLiteral("Orvane.mdb"))); }
};

Shop& shop()
{
    static Shop s;
    return s;
}

// Rows of a statement that break a rule, as "key: what" (empty when none does).
QStringList breaches(db::Connection& c, const QString& sql, const std::function<QString(const db::Row&)>& check)
{
    QStringList out;
    for (const db::Row& r : c.query(sql)) {
        const QString what = check(r);
        if (!what.isEmpty() && out.size() < 5)
            out << r.text(0) + QStringLiteral(": ") + what;
    }
    return out;
}

} // namespace

class TestDatagen : public QObject {
    Q_OBJECT

private slots:
    void smallShopIsConsistent()
    {
        QVERIFY2(shop().error.isEmpty(), qPrintable(shop().error));
        const benchdata::Volumes& v = shop().v;
        db::Connection c = shop().open();
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "製版資料")")).toInt(), v.jobs);
        // Both kinds of voucher, numbered apart, with their lines.
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "間接費用資料")")).toInt(), v.vouchers);
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "其它收入資料")")).toInt(), v.vouchers);
        for (const char* table : {"製版明細", "送版資料", "錯誤記錄資料", "晒版外發明細", "報價資料", "Invoprint", "間接費用明細", "其它收入明細"})
            QVERIFY2(c.scalar(QStringLiteral("select count(*) from ") + db::Connection::quoteIdentifier(QString::fromUtf8(table)))
                             .toInt() > 0,
                     table);
        // Older jobs are finished and their plates delivered; what waits is recent.
        const QString oldest = c.scalar(QStringLiteral(R"(select min("工單單號") from "製版資料")")).toString();
        const int waiting = c.scalar(QStringLiteral(R"(select count(*) from "製版明細" where "工單單號" = ? and "送版" = 'N' and "咬口" <> '')"),
                                     {oldest})
                                .toInt();
        QCOMPARE(waiting, 0);
    }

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
                                  return tax <= a && MoneyOfText(r.text(3)) == a + tax ? QString() : r.text(2);
                              }),
                     QStringList());
        // A month's pay: the additions less the deductions; a month's salary the employee's.
        const QStringList additions = {"本薪", "伙食津貼2", "加班伙食2", "全勤獎金", "加班費1元", "加班費2元", "職務加給",
                                       "津貼1", "津貼2", "考績獎金", "其他加項", "加項1元", "加項2元", "加班費3元"};
        const QStringList deductions = {"勞保費", "健保費", "所得稅", "事假2", "病假2", "福利金", "遲到扣款2",
                                        "曠職2", "停車費", "借支", "其他減項", "減項1元", "減項2元"};
        QStringList cols;
        for (const QString& a : additions + deductions)
            cols << QStringLiteral("p.") + db::Connection::quoteIdentifier(a);
        QCOMPARE(breaches(c, QStringLiteral(R"(select p."薪資單號", p."加項合計", p."減項合計", p."實發金額", p."日月薪", e."月薪", %1
                                             from "發薪資料" p join "員工資料" e on e."員工代號" = p."員工代號")")
                                 .arg(cols.join(u", ")),
                          [&](const db::Row& r) {
                              Money add = 0, sub = 0;
                              for (int i = 0; i < additions.size(); ++i)
                                  add += MoneyOfText(r.text(6 + i));
                              for (int i = 0; i < deductions.size(); ++i)
                                  sub += MoneyOfText(r.text(6 + int(additions.size()) + i));
                              const Money base = MoneyOfText(r.text(6));
                              if (add != MoneyOfText(r.text(1)) || sub != MoneyOfText(r.text(2))
                                  || MoneyOfText(r.text(3)) != add - sub || sub >= add)
                                  return r.text(1) + u'/' + r.text(2) + u'/' + r.text(3);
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
                              return sum == MoneyOfText(r.text(4)) && tax == orvane::TaxAmount(sum, 5)
                                             && MoneyOfText(r.text(3)) == sum + tax
                                         ? QString()
                                         : r.text(1) + u'/' + r.text(2);
                          }),
                 QStringList());
        // A job's and a voucher's totals.
        QCOMPARE(breaches(c, QStringLiteral(R"(select "工單單號", "合計", "稅額", "總計" from "製版資料")"),
                          [](const db::Row& r) {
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
        const QRegularExpression digits(QStringLiteral("^\\d+$"));
        const QStringList wordy = {"備註", "說明", "品名", "名稱", "簡稱", "摘要", "內容", "交代", "姓名", "方式"};
        const QHash<QString, QRegularExpression> forms = {
            {QStringLiteral("統一編號"), QRegularExpression(QStringLiteral("^\\d{8}$"))},
            {QStringLiteral("身份證號"), QRegularExpression(QStringLiteral("^[A-Z][12]\\d{8}$"))}};
        QStringList found;
        for (const QString& t : c.tables()) {
            for (const db::Column& col : c.columnInfo(t)) {
                if (!col.type.contains(u"TEXT"))
                    continue;
                const bool words = std::any_of(wordy.begin(), wordy.end(), [&](const QString& w) { return col.name.contains(w); });
                const auto form = forms.constFind(col.name);
                if (!words && form == forms.cend())
                    continue;
                const db::Rows rows = c.query(QStringLiteral("select %1 from %2 where %1 <> ''")
                                                  .arg(db::Connection::quoteIdentifier(col.name), db::Connection::quoteIdentifier(t)));
                for (const db::Row& r : rows) {
                    const QString text = r.text(0);
                    if (form != forms.cend() ? !form->match(text).hasMatch() : digits.match(text).hasMatch()) {
                        found << t + u'.' + col.name + u' ' + text;
                        break;
                    }
                }
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestDatagen)
#include "tst_datagen.moc"
