/*
 * Works out monthly pay on box texts alone, with a database side that reads rates, the month's
 * sums and the custom item names, and a model side that keeps the amounts consistent. A change
 * enters through write, which stores the text and runs the box's rule; the rule may write further
 * boxes, ending in the totals. Callers get back the names of the boxes touched and read their new
 * texts from the model. For a chosen employee the order is applyEmployee, then the gathered
 * overtime, lateness and leave, because those quantities are multiplied by the rates applyEmployee
 * sets. storedValues then turns the texts into one value per column of PayColumns.
 */
#include "paymodel.h"

#include "shared/core/session/context.h"
#include "shared/core/records/finders.h"
#include "shared/core/records/singlerow.h"

#include <vector>

namespace paydesk {

using orvane::kMoneyUnit;
using orvane::MoneyOfText;
using orvane::MoneyText;
using orvane::TrimBlanks;

namespace {

// A rate item: its quantity box, its amount box and its rate.
struct RateItem {
    const char* quantity;
    const char* amount;
    // A pointer to member, so the table stays constant while itemAmount reads the rate from
    // whichever employee's rates_ are loaded.
    Money EmployeeRates::*rate;
};

// Amount boxes here must also stand in kAdditions or kDeductions: that is how writing an amount
// reaches the totals, and how Boxes() comes to include it.
const RateItem kRateItems[] = {
    {"txt伙食津貼1", "txt伙食津貼2", &EmployeeRates::伙食津貼},
    {"txt加班伙食1", "txt加班伙食2", &EmployeeRates::加班伙食},
    {"txt加班費1時", "txt加班費1元", &EmployeeRates::加班費1},
    {"txt加班費2時", "txt加班費2元", &EmployeeRates::加班費2},
    {"txt加班費3時", "txt加班費3元", &EmployeeRates::加班費3},
    {"txt事假1", "txt事假2", &EmployeeRates::事假},
    {"txt病假1", "txt病假2", &EmployeeRates::病假},
    {"txt遲到扣款1", "txt遲到扣款2", &EmployeeRates::遲到扣款},
    {"txt曠職1", "txt曠職2", &EmployeeRates::曠職},
};

// The boxes summed into 加項合計. Membership also makes a box trigger totals when it is written, so an
// item added here is both counted and watched.
const QStringList kAdditions{
    QStringLiteral("txt本薪"),     QStringLiteral("txt伙食津貼2"), QStringLiteral("txt加班伙食2"),
    QStringLiteral("txt全勤獎金"), QStringLiteral("txt加班費1元"), QStringLiteral("txt加班費2元"),
    QStringLiteral("txt職務加給"), QStringLiteral("txt津貼1"),     QStringLiteral("txt津貼2"),
    QStringLiteral("txt考績獎金"), QStringLiteral("txt其他加項"), QStringLiteral("txt加項1"),
    QStringLiteral("txt加項2"),    QStringLiteral("txt加班費3元"),
};
// The boxes summed into 減項合計, with the same double role as kAdditions. 特休 is in neither list:
// annual leave acts on pay through 實到天數.
const QStringList kDeductions{
    QStringLiteral("txt勞保費"),   QStringLiteral("txt健保費"), QStringLiteral("txt所得稅"),
    QStringLiteral("txt事假2"),    QStringLiteral("txt病假2"),  QStringLiteral("txt福利金"),
    QStringLiteral("txt遲到扣款2"), QStringLiteral("txt曠職2"), QStringLiteral("txt停車費"),
    QStringLiteral("txt借支"),     QStringLiteral("txt其他減項"), QStringLiteral("txt減項1"),
    QStringLiteral("txt減項2"),
};

// Matches quantity boxes only. An amount box gives nullptr, so writing an amount goes on to the
// totals rule instead of being multiplied again.
const RateItem* rateItemOf(const QString& quantityBox)
{
    for (const RateItem& r : kRateItems) {
        if (quantityBox == QString::fromUtf8(r.quantity))
            return &r;
    }
    return nullptr;
}

// The exact product of two amounts, rounded half away from zero to the decimals.
Money product(Money a, Money b, int decimals)
{
    // Multiplying two Money values directly would carry kMoneyUnit twice, so the product is formed
    // on their decimal texts. If no product can be formed or read back, the result is 0.
    const auto p = orvane::MultiplyDecimalTexts(MoneyText(a), MoneyText(b), decimals);
    return p ? orvane::MoneyFromText(*p).value_or(0) : 0;
}

// A summed column as the database gives it (a whole sum as an integer, a fractional one
// as a double of few decimals): its decimal text read as money.
Money sumOf(const QVariant& v)
{
    // SQL gives null, not 0, for a sum over no rows: an employee without overtime or leave in the
    // month ends here.
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return orvane::MoneyFromDouble(v.toDouble());
    return MoneyOfText(v.toString());
}

// The box filled from a stored column in the display's order (24 columns by box name;
// the custom amounts and the lateness unit apart).
struct StoredBox {
    const char* column;
    const char* box; // nullptr: the lateness unit label
};
// The order matters, because showStored writes these through the rules. A quantity comes before
// its amount, 日月薪 and 實到天數 before 本薪, 遲到扣款1 before 全勤獎金, and the totals after all they sum. Each
// computed amount is thus replaced by the stored one: with 2 hours stored at 300 and a rate now
// 160, the rule first puts 320, then the stored 300 takes its place.
const StoredBox kShowOrder[] = {
    {"薪資單號", "txt薪資單號"}, {"薪資月份", "txt薪資月份"}, {"日月薪", "cbo日月薪"},
    {"應到天數", "txt應到天數"}, {"實到天數", "txt實到天數"}, {"本薪", "txt本薪"},
    {"伙食津貼1", "txt伙食津貼1"}, {"伙食津貼2", "txt伙食津貼2"}, {"加班伙食1", "txt加班伙食1"},
    {"加班伙食2", "txt加班伙食2"}, {"加班費1時", "txt加班費1時"}, {"加班費1元", "txt加班費1元"},
    {"加班費2時", "txt加班費2時"}, {"加班費2元", "txt加班費2元"}, {"加班費3時", "txt加班費3時"},
    {"加班費3元", "txt加班費3元"}, {"職務加給", "txt職務加給"}, {"津貼1", "txt津貼1"},
    {"津貼2", "txt津貼2"}, {"考績獎金", "txt考績獎金"}, {"其他加項", "txt其他加項"},
    {"加項1元", "txt加項1"}, {"加項2元", "txt加項2"}, {"勞保費", "txt勞保費"},
    {"健保費", "txt健保費"}, {"所得稅", "txt所得稅"}, {"事假1", "txt事假1"},
    {"事假2", "txt事假2"}, {"病假1", "txt病假1"}, {"病假2", "txt病假2"},
    {"特休", "txt特休"}, {"福利金", "txt福利金"}, {"遲到扣款1", "txt遲到扣款1"},
    {"遲到扣款2", "txt遲到扣款2"}, {"全勤獎金", "txt全勤獎金"}, {"遲到扣款3", nullptr},
    {"曠職1", "txt曠職1"}, {"曠職2", "txt曠職2"}, {"停車費", "txt停車費"},
    {"借支", "txt借支"}, {"其他減項", "txt其他減項"}, {"減項1元", "txt減項1"},
    {"減項2元", "txt減項2"}, {"加項合計", "txt加項合計"}, {"減項合計", "txt減項合計"},
    {"實發金額", "txt實發金額"}, {"備註", "txt備註"},
};

} // namespace

// ---------------------------------------------------------------- the database side

EmployeeRates RatesOfEmployeeRow(const orvane::LookupRow& row)
{
    // The indexes are positions in the employee lookup row and must follow its column order.
    // Positions 0, 1, 17 and 20 to 23 hold the code, the name, the lateness unit and the custom
    // amounts, which applyEmployee takes itself.
    const auto m = [&](int i) { return MoneyOfText(row[size_t(i)]); };
    EmployeeRates r;
    r.月薪 = m(2);
    r.日薪 = m(3);
    r.伙食津貼 = m(4);
    r.加班伙食 = m(5);
    r.全勤獎金 = m(6);
    r.加班費1 = m(7);
    r.加班費2 = m(8);
    r.職務加給 = m(9);
    r.扣勞保費 = m(10);
    r.扣健保費 = m(11);
    r.所得稅 = m(12);
    r.事假 = m(13);
    r.病假 = m(14);
    r.福利金 = m(15);
    r.遲到扣款 = m(16);
    r.曠職 = m(18);
    r.停車費 = m(19);
    r.加班費3 = m(24);
    return r;
}

// Finds an employee by exact code or exact name. When several rows match, such as two employees of
// one name, the lowest code wins; when none does, the row comes back with its fields unfilled, so
// the caller has to check for that.
orvane::LookupRow FetchEmployeeRates(db::Connection& conn, const QString& text)
{
    orvane::LookupRow row{};
    // Two lookups by the key and by the name index, so each condition uses its index.
    const db::Rows rows = conn.query(orvane::EmployeeRowSelect()
                                         + QStringLiteral(R"( where "員工代號" = ? or "員工姓名" = ? order by "員工代號" limit 1)"),
                                     {text, text});
    if (rows.empty())
        return row;
    const db::Row& r = rows.first();
    // Stops at the shorter of 25 columns and what the query returned; fields beyond that stay
    // unfilled.
    for (int i = 0; i < 25 && i < r.size(); ++i)
        row[size_t(i)] = TrimBlanks(r.text(i));
    return row;
}

// Sums the month's overtime per category and the lateness, both still in the unit they are
// recorded in. applyOvertimeAndLateness does the conversion to hours.
OvertimeAndLateness GatherOvertimeAndLateness(db::Connection& conn, const QString& code, const QString& month)
{
    OvertimeAndLateness g;
    // The position here is the index in g.minutes, and applyOvertimeAndLateness pairs it with its
    // hour boxes, so both orders must change together.
    const QString categories[3] = {QStringLiteral("加班費1"), QStringLiteral("加班費2"), QStringLiteral("加班費3")};
    // The four sums travel together: one round trip to the server.
    std::vector<std::pair<QString, db::Params>> sums;
    for (const QString& category : categories)
        sums.push_back({QStringLiteral(R"(select sum(Val("加班時間")) from "加班資料" where "員工代號" = ? and "發薪月份" = ? and "加班類別" = ?)"),
                        {code, month, category}});
    // Must stay the fourth query: its result is read back as index 3.
    sums.push_back({QStringLiteral(R"(select sum(Val("遲到時間")) from "遲到資料" where "員工代號" = ? and "發薪月份" = ?)"),
                    {code, month}});
    const std::vector<db::Rows> read = conn.queryAll(sums);
    const auto sumAt = [&](size_t i) { return read[i].empty() ? Money(0) : sumOf(read[i].first().value(0)); };
    for (size_t i = 0; i < 3; ++i)
        g.minutes[i] = sumAt(i);
    g.lateMinutes = sumAt(3);
    return g;
}

// Sums leave as separate days and hours for each kind; applyLeave joins the two into days.
LeaveSums GatherLeave(db::Connection& conn, const QString& code, const QString& month)
{
    LeaveSums g;
    // Same order as the boxes array in applyLeave, which matches the sums by index.
    const QString kinds[3] = {QStringLiteral("事假"), QStringLiteral("病假"), QStringLiteral("特休假")};
    std::vector<std::pair<QString, db::Params>> sums;
    for (const QString& kind : kinds)
        sums.push_back({QStringLiteral(R"(select sum(Val("請假工時1")), sum(Val("請假工時2")) from "請假資料")"
                                       R"( where "員工代號" = ? and "發薪月份" = ? and "請假類別" = ?)"),
                        {code, month, kind}});
    const std::vector<db::Rows> read = conn.queryAll(sums);
    for (size_t i = 0; i < 3; ++i) {
        if (!read[i].empty()) {
            g.days[i] = sumOf(read[i].first().value(0));
            g.hours[i] = sumOf(read[i].first().value(1));
        }
    }
    return g;
}

// Without a row in a table its captions stay empty, and applyEmployee then leaves those custom
// boxes unfilled.
CustomItemCaptions LoadCustomItemCaptions(db::Connection& conn)
{
    CustomItemCaptions c;
    if (const auto add = orvane::ReadSingleRow(conn, {QStringLiteral("自訂加項"), {QStringLiteral("加項1"), QStringLiteral("加項2")}})) {
        c.加項1 = TrimBlanks(add->value(0));
        c.加項2 = TrimBlanks(add->value(1));
    }
    if (const auto sub = orvane::ReadSingleRow(conn, {QStringLiteral("自訂減項"), {QStringLiteral("減項1"), QStringLiteral("減項2")}})) {
        c.減項1 = TrimBlanks(sub->value(0));
        c.減項2 = TrimBlanks(sub->value(1));
    }
    return c;
}

// The column order storedValues follows, so names and values can be paired by position. 員工代號 is
// listed here but not in kShowOrder, since showStored receives the code separately.
const QStringList& PayColumns()
{
    static const QStringList c = [] {
        QStringList c;
        for (const char* n :
             {"薪資單號", "薪資月份", "員工代號", "日月薪",   "應到天數", "實到天數", "本薪",     "伙食津貼1", "伙食津貼2",
              "加班伙食1", "加班伙食2", "全勤獎金", "加班費1時", "加班費1元", "加班費2時", "加班費2元", "加班費3時",
              "加班費3元", "職務加給", "津貼1",    "津貼2",     "考績獎金", "其他加項", "加項1",    "加項1元",
              "加項2",    "加項2元",  "勞保費",   "健保費",   "所得稅",   "事假1",    "事假2",    "病假1",
              "病假2",    "特休",     "福利金",   "遲到扣款1", "遲到扣款2", "遲到扣款3", "曠職1",    "曠職2",
              "停車費",   "借支",     "其他減項", "減項1",    "減項1元",  "減項2",    "減項2元",  "加項合計",
              "減項合計", "實發金額", "備註"})
            c << QString::fromUtf8(n);
        return c;
    }();
    return c;
}

// Lists the text columns; any other name counts as a number. A new text column has to be added
// here, or storedValues would pass its text through the money conversion.
bool IsNumberColumn(const QString& column)
{
    static const QStringList texts{QStringLiteral("薪資單號"), QStringLiteral("薪資月份"), QStringLiteral("員工代號"),
                                   QStringLiteral("日月薪"),   QStringLiteral("加項1"),    QStringLiteral("加項2"),
                                   QStringLiteral("減項1"),    QStringLiteral("減項2"),    QStringLiteral("遲到扣款3"),
                                   QStringLiteral("備註")};
    return !texts.contains(column);
}

// ---------------------------------------------------------------- the model

PayModel::PayModel()
{
    clear();
}

// The full set of box names, built once: the boxes outside the sums, the rate quantities, then the
// summed boxes. clear gives each an empty text, and the whole-record operations report all of them
// as changed.
const QStringList& PayModel::Boxes()
{
    static const QStringList b = [] {
        QStringList b{QStringLiteral("txt薪資單號"), QStringLiteral("txt薪資月份"), QStringLiteral("txt員工代號"),
                      QStringLiteral("cbo日月薪"), QStringLiteral("txt應到天數"), QStringLiteral("txt實到天數"),
                      QStringLiteral("txt特休"), QStringLiteral("txt加項合計"), QStringLiteral("txt減項合計"),
                      QStringLiteral("txt實發金額"), QStringLiteral("txt備註")};
        for (const RateItem& r : kRateItems)
            b << QString::fromUtf8(r.quantity);
        for (const QString& a : kAdditions + kDeductions) {
            if (!b.contains(a))
                b << a;
        }
        return b;
    }();
    return b;
}

int PayModel::TypingLimit(const QString& box)
{
    if (box == u"txt薪資單號")
        return 15;
    if (box == u"txt薪資月份")
        return 5;
    // Has to precede the rate item test: txt伙食津貼1 is a rate quantity too and would otherwise get 5
    // characters instead of 2.
    if (box == u"txt應到天數" || box == u"txt實到天數" || box == u"txt伙食津貼1" || box == u"cbo日月薪")
        return 2;
    if (box == u"txt備註")
        return 100;
    if (rateItemOf(box))
        return 5;
    for (const RateItem& r : kRateItems) {
        if (box == QString::fromUtf8(r.amount))
            return 6;
    }
    return 10; // 員工代號, 特休, 本薪, the single-box items, the custom boxes and the totals
}

Money PayModel::value(const QString& box) const
{
    return MoneyOfText(texts_.value(box));
}

// Empties the record, including the rates, the name and the lateness unit. The captions are left
// alone, as they belong to the program's settings and not to one record.
void PayModel::clear()
{
    texts_.clear();
    for (const QString& b : Boxes())
        texts_.insert(b, QString());
    rates_ = {};
    name_.clear();
    lateUnit_.clear();
}

// The common way to set a box. The text is stored before the rules run, since they read it back
// from texts_. Nested writes end because the chain goes from quantity or basis to amount to
// totals, and totals writes its boxes without rules. A box written several times is listed once in
// changed, with its last text in the model.
void PayModel::write(const QString& box, const QString& text, Changed& changed)
{
    texts_[box] = text;
    if (!changed.contains(box))
        changed << box;
    runRules(box, changed);
}

void PayModel::runRules(const QString& box, Changed& changed)
{
    if (box == u"txt薪資月份") {
        // The record key is month followed by employee code: month 11305 and code A01 give
        // 11305A01. It is set directly, so no rule runs for it.
        texts_[QStringLiteral("txt薪資單號")] = texts_.value(box) + texts_.value(QStringLiteral("txt員工代號"));
        if (!changed.contains(QStringLiteral("txt薪資單號")))
            changed << QStringLiteral("txt薪資單號");
    } else if (box == u"txt員工代號") {
        // A name belongs to the code it was loaded with, so a new code drops it. Callers that know
        // the name must set it after writing the code.
        name_.clear();
        if (!changed.contains(QStringLiteral("lbl員工姓名")))
            changed << QStringLiteral("lbl員工姓名");
    } else if (box == u"cbo日月薪") {
        basePay(false, changed);
        totals(changed);
    } else if (box == u"txt實到天數") {
        basePay(true, changed);
        // No call to totals is needed here, since bonusRule writes 全勤獎金, which is an addition and
        // brings the totals up to date.
        bonusRule(changed);
    } else if (rateItemOf(box)) {
        itemAmount(box, changed);
        if (box == u"txt遲到扣款1")
            bonusRule(changed);
        totals(changed);
    } else if (kAdditions.contains(box) || kDeductions.contains(box)) {
        totals(changed);
    }
    // 應到天數, 特休, 備註 and the totals change nothing else.
}

// Rounds to whole money: 1.5 hours at a rate of 133 is 199.5 and gives 200. The box must be a
// quantity of kRateItems, as the lookup result is used unchecked; runRules tests this before
// calling.
void PayModel::itemAmount(const QString& quantityBox, Changed& changed)
{
    const RateItem* r = rateItemOf(quantityBox);
    const Money amount = product(value(quantityBox), rates_.*(r->rate), 0);
    write(QString::fromUtf8(r->amount), MoneyText(amount), changed);
}

// Day-paid staff get days times the daily rate, for example 22 days at 1200 give 26400, kept to 4
// decimals; any other basis counts as monthly. With onlyDayPaid set, as when the days change, a
// monthly 本薪 is left as it stands, so an amount typed over it survives.
void PayModel::basePay(bool onlyDayPaid, Changed& changed)
{
    const bool dayPaid = TrimBlanks(texts_.value(QStringLiteral("cbo日月薪"))) == u"日薪";
    if (dayPaid)
        write(QStringLiteral("txt本薪"), MoneyText(product(value(QStringLiteral("txt實到天數")), rates_.日薪, 4)), changed);
    else if (!onlyDayPaid)
        write(QStringLiteral("txt本薪"), MoneyText(rates_.月薪), changed);
}

// The attendance bonus is all or nothing: 30 days worked of 30 due with no lateness gives the full
// amount, while 29.5 days or any positive lateness gives 0. It replaces an amount typed into the
// box earlier.
void PayModel::bonusRule(Changed& changed)
{
    const bool full = value(QStringLiteral("txt實到天數")) >= value(QStringLiteral("txt應到天數"))
                      && value(QStringLiteral("txt遲到扣款1")) <= 0;
    write(QStringLiteral("txt全勤獎金"), full ? MoneyText(rates_.全勤獎金) : QStringLiteral("0"), changed);
}

void PayModel::totals(Changed& changed)
{
    Money add = 0;
    Money sub = 0;
    for (const QString& b : kAdditions)
        add += value(b);
    for (const QString& b : kDeductions)
        sub += value(b);
    // Rounding happens once, on the sums: 100.4 and 100.4 give 201, where rounding each first
    // would give 200. The net pay is the difference of the rounded totals, so the three figures
    // agree.
    add = orvane::RoundMoney(add, 0);
    sub = orvane::RoundMoney(sub, 0);
    // The totals have no rules of their own: written directly.
    const std::pair<const char*, Money> out[] = {{"txt加項合計", add}, {"txt減項合計", sub}, {"txt實發金額", add - sub}};
    for (const auto& [box, v] : out) {
        const QString b = QString::fromUtf8(box);
        texts_[b] = MoneyText(v);
        if (!changed.contains(b))
            changed << b;
    }
}

PayModel::Changed PayModel::edit(const QString& box, const QString& text)
{
    Changed changed;
    write(box, text, changed);
    return changed;
}

PayModel::Changed PayModel::choosePayBasis(const QString& text)
{
    return edit(QStringLiteral("cbo日月薪"), text);
}

PayModel::Changed PayModel::computeTotals()
{
    Changed changed;
    totals(changed);
    return changed;
}

// Starts a blank record. The rates are zero after clear, so the rules run by these writes put zero
// into 本薪, the bonus and the totals until an employee is chosen.
PayModel::Changed PayModel::enterAddMode(const QString& month)
{
    clear();
    // Starts from all boxes, because those cleared but not written again must be refreshed in the
    // window too. The two labels are not in Boxes() and are added by name.
    Changed changed = Boxes();
    changed << QStringLiteral("lbl員工姓名") << QStringLiteral("lbl遲到扣款3");
    // The days due go in before the days worked, because writing the latter compares the two for
    // the bonus.
    write(QStringLiteral("txt應到天數"), QStringLiteral("30"), changed);
    write(QStringLiteral("txt實到天數"), QStringLiteral("30"), changed);
    write(QStringLiteral("txt薪資月份"), month, changed);
    write(QStringLiteral("cbo日月薪"), QStringLiteral("月薪"), changed);
    return changed;
}

// Shows a saved record with its stored amounts, while the employee's present rates are kept for
// later edits. Changing a quantity afterwards therefore recalculates that item at the present
// rate.
PayModel::Changed PayModel::showStored(const db::Row& record, const QString& code, const QString& name,
                                       const EmployeeRates& rates)
{
    clear();
    Changed changed = Boxes();
    changed << QStringLiteral("lbl員工姓名") << QStringLiteral("lbl遲到扣款3");
    // Comes before the name, which its rule would clear, and before the month, whose rule builds
    // the key from this code.
    write(QStringLiteral("txt員工代號"), code, changed);
    name_ = name;
    rates_ = rates;
    for (const StoredBox& s : kShowOrder) {
        const QString stored = TrimBlanks(db::valueText(record.value(QString::fromUtf8(s.column))));
        if (!s.box) {
            lateUnit_ = stored;
            continue;
        }
        QString t = stored;
        // Any stored basis other than 日薪 is shown as 月薪, in line with how basePay treats it.
        if (QByteArrayView(s.box) == QByteArrayView("cbo日月薪") && t != u"日薪")
            t = QStringLiteral("月薪");
        write(QString::fromUtf8(s.box), t, changed);
    }
    return changed;
}

// Loads an employee into the record while keeping the month and the pay basis already there. The
// month should be set first, since the key is built from it here.
PayModel::Changed PayModel::applyEmployee(const orvane::LookupRow& row)
{
    Changed changed;
    write(QStringLiteral("txt員工代號"), TrimBlanks(row[0]), changed);
    name_ = TrimBlanks(row[1]);
    // Writing the code does not rebuild the key, as only the month's rule does that, so it is
    // joined here.
    texts_[QStringLiteral("txt薪資單號")] = texts_.value(QStringLiteral("txt薪資月份")) + texts_.value(QStringLiteral("txt員工代號"));
    changed << QStringLiteral("txt薪資單號");
    rates_ = RatesOfEmployeeRow(row);
    // 本薪 starts from the monthly salary whatever the basis. For day-paid staff it is replaced when
    // applyLeave writes 實到天數.
    const std::pair<const char*, Money> fixed[] = {
        {"txt全勤獎金", rates_.全勤獎金}, {"txt職務加給", rates_.職務加給}, {"txt勞保費", rates_.扣勞保費},
        {"txt健保費", rates_.扣健保費},   {"txt所得稅", rates_.所得稅},     {"txt福利金", rates_.福利金},
        {"txt停車費", rates_.停車費},     {"txt本薪", rates_.月薪},
    };
    for (const auto& [box, v] : fixed)
        write(QString::fromUtf8(box), MoneyText(v), changed);
    lateUnit_ = TrimBlanks(row[17]);
    changed << QStringLiteral("lbl遲到扣款3");
    const std::pair<const QString*, const char*> custom[] = {
        {&captions.加項1, "txt加項1"}, {&captions.加項2, "txt加項2"}, {&captions.減項1, "txt減項1"}, {&captions.減項2, "txt減項2"}};
    // The custom amounts are at positions 20 to 23 of the row, in the order of this array. An item
    // without a caption is not in use, and its box keeps its text.
    for (int i = 0; i < 4; ++i) {
        if (!custom[i].first->isEmpty())
            write(QString::fromUtf8(custom[i].second), MoneyText(MoneyOfText(row[size_t(20 + i)])), changed);
    }
    return changed;
}

PayModel::Changed PayModel::applyOvertimeAndLateness(const OvertimeAndLateness& g)
{
    Changed changed;
    const char* hours[3] = {"txt加班費1時", "txt加班費2時", "txt加班費3時"};
    for (const char* b : hours)
        write(QString::fromUtf8(b), QStringLiteral("0"), changed);
    write(QStringLiteral("txt遲到扣款1"), QStringLiteral("0"), changed);
    // The sums are in minutes and the boxes in hours: 90 minutes give 1.5. The divisor carries
    // kMoneyUnit because the sum does as well. Each write also prices the hours at the loaded
    // rate.
    for (int i = 0; i < 3; ++i)
        write(QString::fromUtf8(hours[i]), MoneyText(orvane::MoneyQuotient(g.minutes[i], 60 * kMoneyUnit, 2)), changed);
    // Lateness stays in its recorded unit, rounded to a whole number. Its rule also decides the
    // bonus again, so a positive figure takes it away.
    write(QStringLiteral("txt遲到扣款1"), MoneyText(orvane::RoundMoney(g.lateMinutes, 0)), changed);
    return changed;
}

// Puts the month's leave into the boxes as days and derives the days worked from it.
PayModel::Changed PayModel::applyLeave(const LeaveSums& g)
{
    Changed changed;
    const char* boxes[3] = {"txt事假1", "txt病假1", "txt特休"};
    for (const char* b : boxes)
        write(QString::fromUtf8(b), QStringLiteral("0"), changed);
    for (int i = 0; i < 3; ++i) {
        // Eight hours make a day: 1 day and 4 hours give 1.5. The two parts are rounded to 2
        // decimals separately and then added.
        const Money days = orvane::RoundMoney(g.days[i], 2) + orvane::MoneyQuotient(g.hours[i], 8 * kMoneyUnit, 2);
        write(QString::fromUtf8(boxes[i]), MoneyText(days), changed);
    }
    // With 30 days due, 1 of personal, 0.5 of sick and 2 of annual leave, 26.5 remain. Annual
    // leave is deducted as well, so it too lowers day pay and ends the bonus.
    const Money worked = value(QStringLiteral("txt應到天數")) - value(QStringLiteral("txt事假1"))
                         - value(QStringLiteral("txt病假1")) - value(QStringLiteral("txt特休"));
    // Written last, because its rule recalculates day pay and the bonus from the finished figure.
    write(QStringLiteral("txt實到天數"), MoneyText(worked), changed);
    return changed;
}

// Gives the values in the order of PayColumns, one for each column. The custom captions and the
// lateness unit are saved with the amounts, so a record keeps the names in force when it was
// stored.
QVariantList PayModel::storedValues() const
{
    QVariantList v;
    for (const QString& c : PayColumns()) {
        if (c == u"加項1")
            v << TrimBlanks(captions.加項1);
        else if (c == u"加項2")
            v << TrimBlanks(captions.加項2);
        else if (c == u"減項1")
            v << TrimBlanks(captions.減項1);
        else if (c == u"減項2")
            v << TrimBlanks(captions.減項2);
        else if (c == u"遲到扣款3")
            v << TrimBlanks(lateUnit_);
        else {
            // A box is named after its column with txt in front. The custom amounts differ: column
            // 加項1元 belongs to box txt加項1, so the last character is cut off.
            QString box = c == u"日月薪" ? QStringLiteral("cbo日月薪") : QStringLiteral("txt") + c;
            if (c == u"加項1元" || c == u"加項2元" || c == u"減項1元" || c == u"減項2元")
                box.chop(1);
            const QString t = texts_.value(box);
            v << (IsNumberColumn(c) ? MoneyText(MoneyOfText(t)) : TrimBlanks(t));
        }
    }
    return v;
}

} // namespace paydesk
