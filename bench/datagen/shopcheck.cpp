/*
 * Holds a filled shop database against the rules its rows should keep and reports each broken rule
 * once, with a count and the first example. Most rules are a query paired with a check on one row;
 * checkShop collects them in a list and runs them in one loop. Rules that need more than a row
 * follow as blocks of their own: pay records recomputed through the pay model, phrase categories,
 * invoice rolls and stock balances. The checks hold references to checkShop's locals, such as
 * today's ROC date and the name tables, so they have to run before it returns. The database is
 * only queried here, and breachTable turns the result into text for the console.
 */
#include "datagen.h"
#include "shopcheck.h"

#include "programs/paydesk/paymodel.h"
#include "shared/core/records/invoicerolls.h"
#include "shared/core/records/phrasecategories.h"
#include "shared/core/values/numbers.h"
#include "shared/core/values/rocdate.h"

#include <QHash>
#include <cmath>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <map>

namespace benchdata {

namespace {

using orvane::Money;
using orvane::MoneyOfText;

// A number of "YYYMM" and four digits in the month of its day.
bool monthNumber(const QString& number, const QString& day)
{
    // Nine digits of which the first five are the ROC year and month: 113050012 belongs to the day
    // 1130517, as both begin with 11305. The last four digits are not compared with anything.
    static const QRegularExpression form(QStringLiteral("^\\d{9}$"));
    return form.match(number).hasMatch() && number.left(5) == day.left(5);
}

// The line amount as the stores round it: quantity × price to whole units.
Money lineAmount(const QString& quantity, const QString& price)
{
    // The product is formed on decimal texts, not on doubles, so binary rounding cannot tip a line
    // to the next unit: 3 × 12.4 is 37.2 and gives 37. A product that cannot be formed is passed
    // on as an empty text.
    return MoneyOfText(orvane::MultiplyDecimalTexts(orvane::DecimalOfText(quantity), orvane::DecimalOfText(price), 0).value_or(QString()));
}

// One kind of breach. The text is kept as a bare pointer, so it has to be a string literal. The
// query may take one parameter at most, and the loop in checkShop picks it by looking at the SQL.
struct Rule {
    const char* what;
    QString sql;                                   // the first column names the record
    std::function<QString(const db::Row&)> check;  // "" when the row keeps the rule
};

} // namespace

// Days of annual leave earned by a length of service, counted in average months of 30.44 days. 365
// days are 11.99 months and still give 3 days; 366 days make 12 months and give 7. A hire after
// today gives a negative count and so 0, and an invalid date gives 0 as well, since daysTo then
// returns 0.
int annualLeaveDays(const QDate& hired, const QDate& today)
{
    const int months = int(hired.daysTo(today) / 30.44);
    if (months < 6) return 0;
    if (months < 12) return 3;
    const int years = months / 12;
    if (years < 2) return 7;
    if (years < 3) return 10;
    if (years < 5) return 14;
    if (years < 10) return 15;
    // From ten years on each further year adds a day: 10 years give 16, 24 years give 30, and the
    // cap holds from there.
    return std::min(30, 15 + years - 9);
}

// Returns an empty list when the rules hold. Nothing is caught here, so a failing query ends the
// whole check and its db::Error reaches the caller. The day is a parameter because many rules move
// with it: a shop made for one month breaks them when checked on a day of a later month.
std::vector<Breach> checkShop(const QString& connectionString, const QDate& today)
{
    db::Connection c = db::Connection::open(connectionString);
    // Days are stored as ROC texts of the form YYYMMDD, and texts of equal length sort as their
    // dates do. That is why the checks compare them with > and <= without parsing.
    const QString t = orvane::RocDate(today);
    // For queries that select only the offending records: a returned row is a breach in itself.
    auto any = [](const db::Row&) { return QStringLiteral("breaks it"); };
    // The inner lambda copies its captures, since column is gone once this call returns while the
    // check runs later.
    auto notAfterToday = [&](int column) {
        return [=](const db::Row& r) { return r.text(column) > t ? r.text(column) : QString(); };
    };
    // The firms and people the codes name.
    QHash<QString, QString> customerShort, customerFull, customerTax, staffNames;
    // Read once into hashes, so the rules below look names up without a query for each row. A code
    // that is not there looks up as an empty text, which equals an empty name.
    for (const db::Row& r : c.query(QStringLiteral(R"(select "客戶代號", "客戶簡稱", "客戶全銜", "統一編號" from "客戶資料")"))) {
        customerShort.insert(r.text(0), r.text(1));
        customerFull.insert(r.text(0), r.text(2));
        customerTax.insert(r.text(0), r.text(3));
    }
    for (const db::Row& r : c.query(QStringLiteral(R"(select "員工代號", "員工姓名" from "員工資料")")))
        staffNames.insert(r.text(0), r.text(1));
    // Builds a check for a pair of columns, a code and the name written beside it. The columns are
    // copied, while the name table is held by reference and must outlive the rules.
    auto staffNamed = [&](int codeColumn, int nameColumn) {
        return [=, &staffNames](const db::Row& r) {
            return staffNames.value(r.text(codeColumn)) == r.text(nameColumn) ? QString() : r.text(codeColumn) + u' ' + r.text(nameColumn);
        };
    };
    const QStringList& categories = orvane::PhraseCategories();

    // The list's order is the order of the report. The loops below append rules per table, and the
    // entries of the second list are added last.
    std::vector<Rule> rules = {
        {"the newest job is of today's month", QStringLiteral(R"(select max("收件日期") from "製版資料")"),
         [&](const db::Row& r) { return r.text(0).left(5) == t.left(5) ? QString() : r.text(0); }},
        {"a job number is YYYMM of its receipt and a serial", QStringLiteral(R"(select "工單單號", "收件日期" from "製版資料")"),
         [](const db::Row& r) { return monthNumber(r.text(0), r.text(1)) ? QString() : r.text(1); }},
        {"no job received, due or finished after today", QStringLiteral(R"(select "工單單號", "收件日期", "完工日期" from "製版資料")"),
         [&](const db::Row& r) { return r.text(1) > t || r.text(2) > t ? r.text(1) + u'/' + r.text(2) : QString(); }},
        {"a job's 檔案名稱 is its receipt day, customer code and a serial",
         QStringLiteral(R"(select "工單單號", "檔案名稱", "收件日期", "客戶代號" from "製版資料")"),
         [](const db::Row& r) {
             // The name is the day, the customer code and three more characters: for the day
             // 1130517 and a code C012 it begins with 1130517C012 and is 14 characters long.
             const QString f = r.text(1), head = r.text(2) + r.text(3);
             return f.startsWith(head) && f.size() == head.size() + 3 ? QString() : f;
         }},
        {"a job's 印件名稱 is a product, not a firm", QStringLiteral(R"(select "工單單號", "印件名稱" from "製版資料")"),
         [](const db::Row& r) {
             // The words are anchored to the end of the name, so a product with 印刷 in the middle
             // passes while a name that ends as a firm's does is reported.
             static const QRegularExpression firm(QStringLiteral("(公司|企業社|工作室|印刷|彩色|製版)$"));
             return r.text(1).isEmpty() || firm.match(r.text(1)).hasMatch() ? r.text(1) : QString();
         }},
    };
    // The four tables share their rule texts, so one text can appear up to four times in the
    // report, once for each table that breaks it.
    for (const char* table : {"分色外發資料", "電腦外發資料", "打樣外發資料", "晒版外發資料"}) {
        const QString q = db::Connection::quoteIdentifier(QString::fromUtf8(table));
        // The table's name is selected as a third column, so the example can say which of the four
        // tables the order is in.
        rules.push_back({"an outsourcing order is YYYMM of its day and four digits",
                         QStringLiteral(R"(select "單號", "日期", '%1' from %2)").arg(QString::fromUtf8(table), q),
                         [](const db::Row& r) { return monthNumber(r.text(0), r.text(1)) ? QString() : r.text(2) + u' ' + r.text(1); }});
        rules.push_back({"an outsourcing order names the employee of its code",
                         QStringLiteral(R"(select "單號", "員工代號", "員工姓名" from %1)").arg(q), staffNamed(1, 2)});
        rules.push_back({"an outsourcing order is dated no later than today",
                         QStringLiteral(R"(select "單號", "日期" from %1)").arg(q), notAfterToday(1)});
        // Separation and computer work go out to a film house, proofs to a proof house,
        // exposures to a plate maker.
        const QString house = table == QByteArrayView("打樣外發資料") ? QStringLiteral("打樣")
                              : table == QByteArrayView("晒版外發資料") ? QStringLiteral("製版")
                                                                        : QStringLiteral("輸出");
        // The house is captured by value because it is a local of this loop and the check runs
        // after the loop has ended. The join yields a row only for an order whose vendor exists,
        // so this rule says nothing of an order without one.
        rules.push_back({"an outsourcing order goes to a house of its trade",
                         QStringLiteral(R"(select o."單號", v."廠商簡稱" from %1 o join "廠商資料" v on v."廠商代號" = o."廠商代號")").arg(q),
                         [house](const db::Row& r) { return r.text(1).endsWith(house) ? QString() : r.text(1); }});
    }
    // A window that opens on this month lists work: each kind of dated document has some of
    // today's month.
    for (const auto& [table, day] : {std::pair{"版材入庫資料", "入庫日期"}, std::pair{"版材出庫資料", "出庫日期"},
                                     std::pair{"物料入庫資料", "入庫日期"}, std::pair{"物料出庫資料", "出庫日期"},
                                     std::pair{"Vendinvoice", "發票日期"}, std::pair{"Clientinvoice", "發票日期"},
                                     std::pair{"間接費用資料", "日期"}, std::pair{"其它收入資料", "日期"},
                                     std::pair{"報價資料", "報價日期"}, std::pair{"採購資料", "採購日期"},
                                     std::pair{"分色外發資料", "日期"}, std::pair{"電腦外發資料", "日期"},
                                     std::pair{"打樣外發資料", "日期"}, std::pair{"晒版外發資料", "日期"}}) {
        // An aggregate without group by returns one row even for an empty table, so the check runs
        // there too. Only the newest day is looked at, and one in a later month breaks the rule as
        // much as one in an earlier month.
        rules.push_back({"each kind of dated document has some of today's month",
                         QStringLiteral(R"(select '%1', max(%2) from %3)")
                             .arg(QString::fromUtf8(table), db::Connection::quoteIdentifier(QString::fromUtf8(day)),
                                  db::Connection::quoteIdentifier(QString::fromUtf8(table))),
                         [&](const db::Row& r) { return r.text(1).left(5) == t.left(5) ? QString() : r.text(0) + u' ' + r.text(1); }});
    }
    // The windows that open on the month in progress find it at work.
    for (const auto& [table, column] : {std::pair{"送版資料", "日期"}, std::pair{"Clientinvoice", "發票日期"}, std::pair{"Vendinvoice", "發票日期"},
                                        std::pair{"錯誤記錄資料", "日期"}, std::pair{"Memopad", "日期"}}) {
        // Vendinvoice and Clientinvoice are in the list above as well, so a month without them is
        // reported under both texts.
        rules.push_back({"a list of the month in progress has records of today's month",
                         QStringLiteral(R"(select '%1', max(%2) from %3)")
                             .arg(QString::fromUtf8(table), db::Connection::quoteIdentifier(QString::fromUtf8(column)),
                                  db::Connection::quoteIdentifier(QString::fromUtf8(table))),
                         [&](const db::Row& r) { return r.text(1).left(5) == t.left(5) ? QString() : r.text(1); }});
    }
    // A uniform invoice is written in its period, never after today, and a roll's numbers
    // are used in the order of the days.
    rules.push_back({"an invoice is written in its period, its numbers in the order of the days",
                     QStringLiteral(R"(select "發票號碼", "建檔日期", "發票月份" from "Invoprint" order by "發票號碼")"),
                     [&, previous = QString(), previousDay = QString()](const db::Row& r) mutable {
                         // A period is a year and its two months: 1130506 takes the months 05 to
                         // 06 of year 113. The stored day carries dashes, which are removed so
                         // that it compares with the period and with today as plain digits.
                         const QString day = QString(r.text(1)).remove(u'-'), period = r.text(2);
                         const bool inPeriod = day.left(3) == period.left(3) && day.mid(3, 2) >= period.mid(3, 2)
                                               && day.mid(3, 2) <= period.mid(5, 2) && day <= t;
                         // The order of days is asked for only among numbers that share their
                         // first two characters; a new prefix starts afresh, as does the first
                         // row, where the previous number is empty. This relies on the query's
                         // order by.
                         const bool inOrder = previous.left(2) != r.text(0).left(2) || previousDay <= day;
                         // Remembered even when the row broke the rule, so each invoice is judged
                         // against its direct neighbour. The check carries this state from row to
                         // row and therefore serves for one pass over the query only.
                         previous = r.text(0);
                         previousDay = day;
                         return inPeriod && inOrder ? QString() : r.text(1) + u' ' + period;
                     }});
    // Job entry offers as printing plants the vendors whose line of business begins with 印刷廠.
    rules.push_back({"a vendor with gripper margins is a printing plant to job entry",
                     QStringLiteral(R"(select g."廠商代號", v."營業性質" from "咬口資料" g join "廠商資料" v on v."廠商代號" = g."廠商代號")"),
                     [](const db::Row& r) { return r.text(1).startsWith(u"印刷廠") ? QString() : r.text(1); }});
    // The query finds customers that have a job but none with a 總計 above 0. A customer without
    // jobs is not looked at.
    rules.push_back({"every customer with jobs has a priced one",
                     QStringLiteral(R"(select k."客戶代號" from "客戶資料" k where exists (select 1 from "製版資料" j where j."客戶代號" = k."客戶代號"))"
                                    R"( and not exists (select 1 from "製版資料" j where j."客戶代號" = k."客戶代號" and j."總計" > 0))"),
                     any});
    // The third column is the sum of the lines, the fourth the number of lines whose 小計 is not the
    // product. A header of 300 over lines of 2 × 50 and 4 × 50 passes. The example shows only the
    // two totals, so when they are equal the fault lies in a line.
    rules.push_back({"an exposure order's 合計 is its lines' 小計, each 版數 × 單價",
                     QStringLiteral(R"(select h."單號", h."合計", (select sum(d."小計") from "晒版外發明細" d where d."單號" = h."單號"),
                                               (select count(*) from "晒版外發明細" d where d."單號" = h."單號" and d."小計" <> d."單價" * d."版數")
                                        from "晒版外發資料" h)"),
                     [](const db::Row& r) {
                         return MoneyOfText(r.text(1)) == MoneyOfText(r.text(2)) && r.text(3).toInt() == 0 ? QString()
                                                                                                           : r.text(1) + u'/' + r.text(2);
                     }});
    // Rules with a having clause return one row or none, and that row is the breach. Those that
    // compare two tables allow chance matches up to half: of 100 issues, 50 sharing a receipt's
    // number and day pass and 51 do not.
    std::vector<Rule> more = {
        {"a receipt number is YYYMMDD of its day and three digits", QStringLiteral(R"(select "銷帳單號", "日期" from "收款銷帳資料")"),
         [&](const db::Row& r) {
             static const QRegularExpression form(QStringLiteral("^\\d{10}$"));
             // The ten digits begin with the full day, not just its month: 1130517003 belongs to
             // 1130517.
             return form.match(r.text(0)).hasMatch() && r.text(0).left(7) == r.text(1) && r.text(1) <= t ? QString() : r.text(1);
         }},
        {"a payment number is YYYMMDD of its day and three digits", QStringLiteral(R"(select "付款單號", "日期" from "付款銷帳資料")"),
         [&](const db::Row& r) {
             static const QRegularExpression form(QStringLiteral("^\\d{10}$"));
             return form.match(r.text(0)).hasMatch() && r.text(0).left(7) == r.text(1) && r.text(1) <= t ? QString() : r.text(0);
         }},
        {"a dispatch note's phone, fax and address are its plant's",
         QStringLiteral(R"(select s."單號", s."聯絡電話", v."電話1", s."傳真號碼", v."傳真號碼", s."地址", v."通訊地址"
                           from "送版資料" s join "廠商資料" v on v."廠商代號" = s."廠商代號")"),
         [](const db::Row& r) {
             // The example shows the two phone numbers only; when they are equal, it is the fax or
             // the address that differs.
             return r.text(1) == r.text(2) && r.text(3) == r.text(4) && r.text(5) == r.text(6) ? QString() : r.text(1) + u'/' + r.text(2);
         }},
        {"a vendor's 營業性質 is the trade its name says",
         QStringLiteral(R"(select "廠商代號", "廠商簡稱", "營業性質" from "廠商資料")"),
         [](const db::Row& r) {
             const QString name = r.text(1), trade = r.text(2);
             // A name with 印刷 or 彩印 anywhere in it needs a trade that begins with 印刷廠; another
             // name has to end with its trade. The trade is tested for being empty first, because
             // endsWith is true for an empty text.
             const bool printer = name.contains(u"印刷") || name.contains(u"彩印");
             // Job entry takes a vendor whose line of business begins with 印刷廠 for a plant.
             return (printer ? trade.startsWith(u"印刷廠") : !trade.isEmpty() && name.endsWith(trade)) ? QString() : name + u' ' + trade;
         }},
        {"a leave's reason is no lateness' or overtime's remark",
         QStringLiteral(R"(select l."請假單號", l."說明" from "請假資料" l where l."說明" <> ''
                           and (l."說明" in (select "備註" from "加班資料") or l."說明" in (select "備註" from "遲到資料")))"),
         any},
        {"a won quotation has its deal price, and its deal total is 訂購數量 × 成交單價",
         QStringLiteral(R"(select "報價單號", "訂購數量", "成交單價", "成交總價" from "報價資料" where "成交狀態" = 'Y')"),
         [](const db::Row& r) {
             // The total is rounded to a whole number, and the stored one may differ by less than
             // half a unit: 1000 at 1.25 has to be 1250. A missing unit price breaks the rule
             // before the amounts are compared.
             const double total = std::round(r.value(1).toDouble() * r.value(2).toDouble());
             return !r.value(2).isNull() && r.value(2).toDouble() > 0 && std::abs(r.value(3).toDouble() - total) < 0.5 ? QString()
                                                                                                               : r.text(2) + u'/' + r.text(3);
         }},
        {"receipts are written on more than one day", QStringLiteral(R"(select count(distinct "日期") from "收款銷帳資料" having count(distinct "日期") < 2)"), any},
        {"a plate or supplies receipt is YYYMM of its day, never after today",
         QStringLiteral(R"(select "入庫單號", "入庫日期" from "版材入庫資料" union all select "入庫單號", "入庫日期" from "物料入庫資料")"),
         [&](const db::Row& r) { return monthNumber(r.text(0), r.text(1)) && r.text(1) <= t ? QString() : r.text(1); }},
        {"a plate or supplies issue is YYYMM of its day, never after today",
         QStringLiteral(R"(select "出庫單號", "出庫日期" from "版材出庫資料" union all select "出庫單號", "出庫日期" from "物料出庫資料")"),
         [&](const db::Row& r) { return monthNumber(r.text(0), r.text(1)) && r.text(1) <= t ? QString() : r.text(1); }},
        {"issues are numbered apart from the receipts (not each a receipt's number and day)",
         QStringLiteral(R"(select count(*) from "版材出庫資料" o join "版材入庫資料" i on i."入庫單號" = o."出庫單號" and i."入庫日期" = o."出庫日期"
                           having count(*) * 2 > (select count(*) from "版材出庫資料"))"),
         any},
        {"a plate issue's customer code comes with its name",
         QStringLiteral(R"(select "出庫單號", "客戶代號", "客戶簡稱" from "版材出庫資料" where "客戶代號" <> '')"),
         [&](const db::Row& r) { return customerShort.value(r.text(1)) == r.text(2) ? QString() : r.text(1) + u' ' + r.text(2); }},
        {"a phrase's category is one of the thirty, its code the category's letter, \"-\" and a serial",
         QStringLiteral(R"(select "代號", "類別" from "片語資料")"),
         [&](const db::Row& r) {
             // The category's own first two characters are the code's prefix: a phrase of I-成品規格
             // has a code such as I-001. The serial needs three digits at least and may be longer.
             static const QRegularExpression serial(QStringLiteral("^\\d{3,}$"));
             return categories.contains(r.text(1)) && r.text(0).left(2) == r.text(1).left(2) && serial.match(r.text(0).mid(2)).hasMatch()
                        ? QString()
                        : r.text(1) + u' ' + r.text(0);
         }},
        {"a defect names the employees of its codes",
         QStringLiteral(R"(select "單號", "作業人員代號", "作業人員", "處理人員代號", "處理人員" from "錯誤記錄資料")"),
         [&](const db::Row& r) {
             // Both pairs of code and name are checked, but a record counts as one breach, with
             // the first pair that fails as its example.
             const QString a = staffNamed(1, 2)(r), b = staffNamed(3, 4)(r);
             return a.isEmpty() ? b : a;
         }},
        {"a defect's handling is a handling, not a price remark",
         QStringLiteral(R"(select "單號", "處理方式1" from "錯誤記錄資料" where "處理方式1" like '%價%' or "處理方式1" like '%結帳%')"), any},
        {"a pay record is of a month after the hire", QStringLiteral(R"(select p."薪資單號", p."薪資月份", e."到職日期" from "發薪資料" p join "員工資料" e on e."員工代號" = p."員工代號")"),
         [](const db::Row& r) { return r.text(2).isEmpty() || r.text(1) >= r.text(2).left(5) ? QString() : r.text(1) + u'<' + r.text(2); }},
        {"an employee's 特休天數 is what the years of service give",
         QStringLiteral(R"(select "員工代號", "到職日期", "特休天數" from "員工資料" where "到職日期" <> '')"),
         [&](const db::Row& r) {
             // The stored days are compared with today's entitlement, so they go out of date as
             // the service grows: a shop checked on a later day than it was made for can break
             // this rule.
             const int want = annualLeaveDays(orvane::DateFromRoc(r.text(1)), today);
             return r.text(2).toInt() == want ? QString() : r.text(2) + QStringLiteral(" ≠ ") + QString::number(want);
         }},
        {"maternity leave is a woman's (身份證號 2)",
         QStringLiteral(R"(select l."請假單號", e."身份證號" from "請假資料" l join "員工資料" e on e."員工代號" = l."員工代號" where l."請假類別" = '產假')"),
         [](const db::Row& r) { return r.text(1).mid(1, 1) == u"2" ? QString() : r.text(1); }},
        {"a printed invoice names its customer and the customer's 統一編號",
         QStringLiteral(R"(select "發票號碼", "客戶代號", "客戶全銜", "統一編號" from "Invoprint")"),
         [&](const db::Row& r) {
             // The full name and the tax number are both compared, yet the example gives the code
             // and the name only; a name that looks right points to the 統一編號.
             return customerFull.value(r.text(1)) == r.text(2) && customerTax.value(r.text(1)) == r.text(3) ? QString() : r.text(1) + u' ' + r.text(2);
         }},
        {"a customer invoice is not a vendor invoice's number and amount",
         QStringLiteral(R"(select count(*) from "Clientinvoice" c join "Vendinvoice" v on v."發票號碼" = c."發票號碼" and v."金額" = c."金額"
                           having count(*) * 2 > (select count(*) from "Clientinvoice"))"),
         any},
        {"a quotation line's 小計 is 數量 × 單價, in whole quantities",
         QStringLiteral(R"(select "報價單號", "數量", "單價", "小計" from "報價明細")"),
         [](const db::Row& r) {
             // Money counts in fractions of a unit, so a quantity is whole when nothing remains
             // after dividing by kMoneyUnit.
             const Money q = MoneyOfText(r.text(1));
             return q % orvane::kMoneyUnit == 0 && lineAmount(r.text(1), r.text(2)) == MoneyOfText(r.text(3)) ? QString()
                                                                                                              : r.text(1) + u'×' + r.text(2) + u'=' + r.text(3);
         }},
        {"a quotation's 合計 is its lines', 稅額 5 % of it (none untaxed), 總計 both",
         QStringLiteral(R"(select h."報價單號", h."合計", h."稅額", h."總計", h."稅率別",
                                  (select coalesce(sum(d."小計"), 0) from "報價明細" d where d."報價單號" = h."報價單號") from "報價資料" h)"),
         [](const db::Row& r) {
             // The query's coalesce gives 0 for a quotation without lines, so its 合計 has to be 0
             // too. With lines of 1000 in sum the tax is 50 and the 總計 1050; marked 未稅, the tax is
             // 0 and the 總計 1000.
             const Money sum = MoneyOfText(r.text(1)), tax = MoneyOfText(r.text(2));
             const Money want = r.text(4) == u"未稅" ? 0 : orvane::TaxAmount(sum, 5);
             return sum == MoneyOfText(r.text(5)) && tax == want && MoneyOfText(r.text(3)) == sum + tax ? QString()
                                                                                                       : r.text(1) + u'/' + r.text(2) + u'/' + r.text(3);
         }},
        {"a pricing line's 小計 is 數量 × 單價, its measures those of a plate",
         QStringLiteral(R"(select "工單單號", "數量", "單價", "小計", "尺寸1", "尺寸3" from "製版批價明細")"),
         [](const db::Row& r) {
             // A blank measure reads as 0 and passes, since both bounds are included.
             const double a = r.text(4).toDouble(), b = r.text(5).toDouble();
             return lineAmount(r.text(1), r.text(2)) == MoneyOfText(r.text(3)) && a >= 0 && a <= 60 && b >= 0 && b <= 60
                        ? QString()
                        : r.text(1) + u'×' + r.text(2) + u'=' + r.text(3) + u' ' + r.text(4) + u'×' + r.text(5);
         }},
        {"a fax has its phone's area code",
         QStringLiteral(R"(select "客戶代號", "電話1", "傳真號碼" from "客戶資料" where "電話1" <> '' and "傳真號碼" <> ''
                           union all select "廠商代號", "電話1", "傳真號碼" from "廠商資料" where "電話1" <> '' and "傳真號碼" <> ''
                           union all select "銀行代號", "聯絡電話", "傳真號碼" from "銀行資料" where "聯絡電話" <> '' and "傳真號碼" <> '')"),
         [](const db::Row& r) {
             // The area code is the part before the first dash. A number without a dash is taken
             // whole, so it matches only a fax whose first part is the same text.
             return r.text(1).section(u'-', 0, 0) == r.text(2).section(u'-', 0, 0) ? QString() : r.text(1) + u'/' + r.text(2);
         }},
        {"a supplies line is counted in its item's unit",
         QStringLiteral(R"(select d."採購單號", d."單位", m."單位" from "採購明細" d join "物料資料" m on m."物料代號" = d."物料代號"
                           union all select d."入庫單號", d."單位", m."單位" from "物料入庫資料" d join "物料資料" m on m."物料代號" = d."物料代號"
                           union all select d."出庫單號", d."單位", m."單位" from "物料出庫資料" d join "物料資料" m on m."物料代號" = d."物料代號")"),
         [](const db::Row& r) { return r.text(1) == r.text(2) ? QString() : r.text(1) + u'/' + r.text(2); }},
        {"a supply's 規格 is a finished size the window offers",
         QStringLiteral(R"(select "物料代號", "規格" from "物料資料" where "規格" <> ''
                           and "規格" not in (select "內容" from "片語資料" where "類別" = 'I-成品規格'))"),
         [](const db::Row& r) { return r.text(1); }},
        {"a payment without a cheque amount names no cheque",
         QStringLiteral(R"(select "付款單號", "支票號碼", "到期日" from "付款銷帳資料"
                           where coalesce("支票金額", 0) = 0 and (coalesce("支票號碼", '') <> '' or coalesce("到期日", '') <> ''))"),
         [](const db::Row& r) { return r.text(1) + u' ' + r.text(2); }},
        {"a quotation taken carries its agreed price",
         QStringLiteral(R"(select "報價單號", "成交總價" from "報價資料" where "成交狀態" = 'Y' and coalesce("成交總價", 0) = 0)"),
         [](const db::Row& r) { return r.text(0); }},
        {"some vendors are printing plants with their gripper margins", QStringLiteral(R"(select count(*) from "咬口資料" having count(*) = 0)"), any},
        {"a bank is a bank", QStringLiteral(R"(select "銀行代號", "銀行名稱" from "銀行資料")"),
         [](const db::Row& r) { return r.text(1).contains(u"銀行") || r.text(1).contains(u"合作金庫") ? QString() : r.text(1); }},
        {"a mobile number is 09…", QStringLiteral(R"(select "客戶代號", "行動電話" from "客戶資料" where "行動電話" <> '')"),
         [](const db::Row& r) { return r.text(1).startsWith(u"09") ? QString() : r.text(1); }},
        {"every customer has a short name of its own",
         QStringLiteral(R"(select "客戶簡稱", count(*) from "客戶資料" group by "客戶簡稱" having count(*) > 1)"), any},
        {"every employee who prices has priced lines",
         QStringLiteral(R"(select e."員工代號" from "員工資料" e where not exists (select 1 from "製版批價明細" p where p."業務員代號" = e."員工代號")
                           and exists (select 1 from "製版批價明細" p))"),
         any},
        {"a time sheet's period ends after it starts, within the working day",
         QStringLiteral(R"(select "工單單號", "開始", "結束" from "製版時間")"),
         [](const db::Row& r) {
             // The start and end are compared as texts, which works because both have the fixed
             // form below.
             const QString a = r.text(1), b = r.text(2);
             // "YYY/MM/DD-hh:nn"
             const int from = a.mid(10, 2).toInt(), to = b.mid(10, 2).toInt();
             // The hour stands at positions 10 and 11: 113/05/17-08:30 gives 8. Only hours are
             // tested, so a start from 07:00 and an end up to 21:59 pass. The length is tested
             // too, since the positions hold only for texts of 15 characters.
             return a.size() == 15 && b.size() == 15 && a < b && from >= 7 && to <= 21 ? QString() : a + QStringLiteral(" → ") + b;
         }},
        {"a proof round ends after it starts, within the working day",
         QStringLiteral(R"(select "工單單號", "開始1", "結束1", "開始2", "結束2" from "製版校正")"),
         [](const db::Row& r) {
             // Columns 1 and 2 are the first round, 3 and 4 the second.
             for (int k = 1; k <= 3; k += 2) {
                 const QString a = r.text(k), b = r.text(k + 1);
                 // A round that was not held has both times blank and is skipped. With only one of
                 // them blank, the length test below reports it.
                 if (a.isEmpty() && b.isEmpty())
                     continue;
                 // These times have eleven characters, with the hour at positions 6 and 7, unlike
                 // those of the time sheet above.
                 if (a.size() != 11 || b.size() != 11 || !(a < b) || a.mid(6, 2).toInt() < 7 || b.mid(6, 2).toInt() > 21)
                     return a + QStringLiteral(" → ") + b;
             }
             return QString();
         }},
        {"an income voucher's lines are income",
         QStringLiteral(R"(select "單號", "科目" from "其它收入明細")"),
         [](const db::Row& r) { return r.text(1).contains(u"收入") ? QString() : r.text(1); }},
        {"a job's figures are a plate shop's (DPI, bleed, single-up within the print within the sheet)",
         QStringLiteral(R"(select "工單單號", "DPI", "出血", "單模尺寸1", "印刷尺寸1", "紙大1" from "製版資料")"),
         [](const db::Row& r) {
             // Text that is blank or no number reads as 0, so a missing DPI breaks the rule, while
             // a missing bleed passes. The sizes may be equal to each other.
             const int dpi = r.text(1).toInt();
             const double bleed = r.text(2).toDouble(), single = r.text(3).toDouble(), print = r.text(4).toDouble(), sheet = r.text(5).toDouble();
             return dpi >= 150 && dpi <= 4000 && bleed <= 1 && single <= print && print <= sheet ? QString()
                                                                                                  : QStringList{r.text(1), r.text(2), r.text(3), r.text(4), r.text(5)}.join(u'/');
         }},
        {"customers pay up to the last months: no priced job of four months ago or before is open",
         QStringLiteral(R"(select "工單單號", "收件日期", "總計", "已收金額" from "製版資料" where "總計" > 0 and "已收金額" < "總計" and "收件日期" < ?)"),
         [](const db::Row& r) { return r.text(1) + u' ' + r.text(3) + u'/' + r.text(2); }},
        {"the current invoice period has its rolls", QStringLiteral(R"(select count(*) from "Invoicemonths" where "發票月份" = ? having count(*) = 0)"),
         any},
    };
    // The value for the one rule that asks after the rolls of the period in progress.
    const QString period = orvane::CurrentInvoicePeriod(today);
    // Counted from the first of the month, so the limit does not shift within it: for 2024-05-17
    // it is 1130201, and a job received in January or before has to be paid. The rule compares
    // with <, which leaves February's jobs out.
    const QString fourMonthsAgo = orvane::RocDate(QDate(today.year(), today.month(), 1).addMonths(-3));
    for (Rule& r : more)
        rules.push_back(std::move(r));

    std::vector<Breach> out;
    for (const Rule& rule : rules) {
        Breach b{QString::fromUtf8(rule.what), 0, QString()};
        // The parameter is chosen by the text of the query: none without a question mark, the date
        // limit where 收件日期 is compared with it, and the invoice period otherwise. A new rule with
        // another kind of parameter needs a case of its own here, or it is given the period.
        const db::Params params = !rule.sql.contains(u'?') ? db::Params{}
                                  : rule.sql.contains(u"收件日期\" < ?") ? db::Params{fourMonthsAgo}
                                                                          : db::Params{period};
        for (const db::Row& r : c.query(rule.sql, params)) {
            const QString what = rule.check(r);
            if (what.isEmpty())
                continue;
            // The rows are counted on after the first breach, but only the first gives the
            // example. Its record is the query's first column, which is why a rule has to select
            // the key there.
            if (b.rows++ == 0)
                b.example = r.text(0) + QStringLiteral(": ") + what;
        }
        if (b.rows > 0)
            out.push_back(b);
    }
    // A pay record is what Paydesk makes of its employee and the month's attendance: a
    // spread of the records (every one in a small shop), each run through the pay model.
    {
        Breach b{QStringLiteral("a pay record is what the pay model makes of the month's attendance"), 0, QString()};
        const db::Rows pays = c.query(QStringLiteral(R"(select * from "發薪資料" order by "薪資單號")"));
        // About 400 records are run, as each costs several queries: of 1000 the step is 2 and 500
        // are checked, while up to 799 give a step of 1 and are checked in full. The lower bound
        // of 1 also keeps the loop moving when there are few records.
        const int step = std::max(1, pays.size() / 400);
        const QStringList& columns = paydesk::PayColumns();
        paydesk::PayModel model;
        model.captions = paydesk::LoadCustomItemCaptions(c);
        for (int i = 0; i < pays.size(); i += step) {
            const db::Row& r = pays[i];
            const QString code = r.text(QStringLiteral("員工代號")), month = r.text(QStringLiteral("薪資月份"));
            // One model serves the whole loop, so each record begins with enterAddMode for its
            // month. Rates, overtime, lateness and leave go in before computeTotals, which has to
            // work from them.
            model.enterAddMode(month);
            model.applyEmployee(paydesk::FetchEmployeeRates(c, code));
            model.applyOvertimeAndLateness(paydesk::GatherOvertimeAndLateness(c, code, month));
            model.applyLeave(paydesk::GatherLeave(c, code, month));
            model.computeTotals();
            // The basis is taken from the stored record, as it is a choice and not a result of the
            // attendance. It is applied last, and only when it is not 月薪.
            if (r.text(QStringLiteral("日月薪")) != u"月薪")
                model.choosePayBasis(r.text(QStringLiteral("日月薪")));
            // Paired with the columns by position, so storedValues() and PayColumns() have to keep
            // the same order. A value beyond the end of the list reads as an empty text.
            const QVariantList want = model.storedValues();
            for (qsizetype k = 0; k < columns.size(); ++k) {
                // A remark that differs is no breach.
                if (columns[k] == u"備註")
                    continue;
                const QString stored = r.text(columns[k]), made = want.value(k).toString();
                // Number columns are compared as amounts, so that two spellings of one number do
                // not count as a difference; other columns have to match as text.
                const bool same = paydesk::IsNumberColumn(columns[k]) ? MoneyOfText(stored) == MoneyOfText(made) : stored == made;
                if (!same) {
                    if (b.rows++ == 0)
                        b.example = r.text(QStringLiteral("薪資單號")) + u' ' + columns[k] + u' ' + stored + QStringLiteral(" ≠ ") + made;
                    // One differing column is enough: the record counts once, with that column in
                    // the example.
                    break;
                }
            }
        }
        if (b.rows > 0)
            out.push_back(b);
    }
    // Every category offers phrases.
    QSet<QString> used;
    // The categories in use are collected first, so the loop below can find those without a
    // phrase, which no row of the table could show.
    for (const db::Row& r : c.query(QStringLiteral(R"(select distinct "類別" from "片語資料")")))
        used.insert(r.text(0));
    // The counter goes up for each category not in use, because the increment is part of the
    // condition; the comparison with 0 only decides which one becomes the example.
    Breach empty{QStringLiteral("every phrase category offers phrases"), 0, QString()};
    for (const QString& k : categories)
        if (!used.contains(k) && empty.rows++ == 0)
            empty.example = k;
    if (empty.rows > 0)
        out.push_back(empty);
    // Every printed invoice lies in a roll of its period: no gaps in the register.
    {
        // The rolls of a period are fetched when its first invoice comes up and kept, so a period
        // costs one lookup however many invoices it has.
        std::map<QString, std::vector<QString>> rolls;
        Breach b{QStringLiteral("a printed invoice lies in a roll of its period"), 0, QString()};
        for (const db::Row& r : c.query(QStringLiteral(R"(select "發票號碼", "發票月份" from "Invoprint")"))) {
            auto it = rolls.find(r.text(1));
            if (it == rolls.end())
                it = rolls.emplace(r.text(1), orvane::PeriodRolls(c, r.text(1))).first;
            const QString n = r.text(0);
            bool in = false;
            // A roll is named by its first number and covers kRollSize numbers from there, the
            // first included and the one after the last not. The two leading characters have to
            // match as well. A period without rolls leaves the list empty, so its invoices are
            // reported.
            for (const QString& roll : it->second)
                in = in || (roll.left(2) == n.left(2) && n.mid(2).toLongLong() >= roll.mid(2).toLongLong()
                            && n.mid(2).toLongLong() < roll.mid(2).toLongLong() + orvane::kRollSize);
            if (!in && b.rows++ == 0)
                b.example = n + u' ' + r.text(1);
        }
        if (b.rows > 0)
            out.push_back(b);
    }
    // Every material's 庫存 is its opening and what the documents that move it posted:
    // receipts in, issues out, the plates of the jobs' lines out, received purchases in.
    for (const auto& [table, codeColumn, kind, moves] :
         {std::tuple{"版材資料", "代號", "版材",
                     R"(select "代號", sum("原入庫數量") from "版材入庫資料" group by "代號")"
                     R"( union all select "代號", -sum("原出庫數量") from "版材出庫資料" group by "代號")"
                     R"( union all select "版材代號", -sum(cast("計" as double precision)) from "製版明細" group by "版材代號")"},
          std::tuple{"物料資料", "物料代號", "物料",
                     R"(select "物料代號", sum("原入庫數量") from "物料入庫資料" group by "物料代號")"
                     R"( union all select "物料代號", -sum("原出庫數量") from "物料出庫資料" group by "物料代號")"}}) {
        // Net movement by material code, begun anew for each of the two stock tables.
        QHash<QString, double> posted;
        // Outgoing quantities come negated, so adding up the rows gives the net. The parts are
        // joined with union all, since a plain union would drop one of two equal rows. With an
        // opening of 100, 40 received, 25 issued, 10 used by jobs and 20 purchased, a plate's 庫存
        // has to be 125.
        for (const db::Row& r : c.query(QString::fromUtf8(moves)))
            posted[r.text(0)] += r.number(1);
        // Purchases count once their header is marked 入庫 = 'Y'. Both kinds of material stand under
        // 物料代號 in the purchase lines, so 種類 is what keeps plates and supplies apart.
        for (const db::Row& r : c.query(QStringLiteral(R"(select l."物料代號", sum(l."數量") from "採購明細" l join "採購資料" h)"
                                                       R"( on h."採購單號" = l."採購單號" where h."入庫" = 'Y' and h."種類" = ?)"
                                                       R"( group by l."物料代號")"),
                                        {QString::fromUtf8(kind)}))
            posted[r.text(0)] += r.number(1);
        const QString name = QString::fromUtf8(table);
        Breach b{name + QStringLiteral("'s 庫存 is its opening and the movements posted since"), 0, QString()};
        // Ordered by code, so the example is the first wrong material in that order, and the same
        // on each run.
        for (const db::Row& r : c.query(QStringLiteral(R"(select %1, "庫存" from %2 order by %1)").arg(db::q(QString::fromUtf8(codeColumn)), db::q(name)))) {
            // The item's number is its code without the first character, which is what
            // openingStock takes: a code ending in 0012 after its letter is item 12. A material
            // without movements adds 0.
            const double want = openingStock(name, r.text(0).mid(1).toInt()) + posted.value(r.text(0));
            // The sums are doubles, so they are compared with a small tolerance rather than for
            // equality.
            if (std::abs(r.number(1) - want) > 1e-6 && b.rows++ == 0)
                b.example = r.text(0) + QStringLiteral(": 庫存 %1 ≠ %2").arg(r.number(1)).arg(want);
        }
        if (b.rows > 0)
            out.push_back(b);
    }
    return out;
}

// One line for each breach, in the order of the list and without a line break at the end, which
// the caller adds. An empty list gives an empty text.
QString breachTable(const std::vector<Breach>& breaches)
{
    QStringList lines;
    // The count is set right-aligned in eight columns. Rule and example go in by a single arg
    // call, so a percent sign followed by a digit in the rule's text is not taken for a place to
    // fill.
    for (const Breach& b : breaches)
        lines << QStringLiteral("%1  %2  (%3)").arg(b.rows, 8).arg(b.rule, b.example);
    return lines.join(u'\n');
}

} // namespace benchdata
