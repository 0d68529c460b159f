/*
 * Assembles the SQL of a report from parts and supplies two ready-made rows for window
 * descriptions. The Add functions append a condition and its values together, so the placeholders
 * in where and the entries in params keep the same order. countSql and rowsSql then only read
 * those parts, which means that all conditions must be added before either is called.
 */
#include "mainpanel/reports/criteria.h"

namespace mainpanel::reports {

DateRow DayRange(const QString& from, const QString& to, const QString& caption, const QString& message, bool padOnLeave)
{
    DateRow r;
    r.from = from;
    r.to = to;
    r.caption = caption;
    r.message = message;
    r.padOnLeave = padOnLeave;
    return r;
}

OptionGroup LayoutChoice(const QStringList& options)
{
    OptionGroup which;
    which.name = QStringLiteral("sopt選擇報表");
    which.options = options;
    which.use = OptionUse::Layout;
    which.coloured = true;
    which.panel = QStringLiteral("SSPanel2");
    which.heading = QStringLiteral("選擇報表");
    return which;
}

QString Selection::countSql() const
{
    // With a "group by", a plain count(*) would return one count per group. The inner select
    // therefore yields one row per group and the outer one counts them, so 40 jobs of 3 customers
    // grouped by customer give 3. countFrom is not used here.
    if (!group.isEmpty())
        return QStringLiteral("select count(*) from (select 1 as n from %1%2 group by %3) g")
            .arg(from, where.isEmpty() ? QString() : QStringLiteral(" where ") + where, group);
    return QStringLiteral("select count(*) from %1%2")
        .arg(countFrom.isEmpty() ? from : countFrom, where.isEmpty() ? QString() : QStringLiteral(" where ") + where);
}

QString Selection::rowsSql() const
{
    // All the parts go into one arg call, which replaces the markers in a single pass; a "%1"
    // inside a condition is thus left alone, where chained calls would replace it.
    return QStringLiteral("select %1 from %2%3%4%5")
        .arg(columns, from, where.isEmpty() ? QString() : QStringLiteral(" where ") + where,
             group.isEmpty() ? QString() : QStringLiteral(" group by ") + group,
             order.isEmpty() ? QString() : QStringLiteral(" order by ") + order);
}

void AddCondition(Selection& s, const QString& condition, const db::Params& params)
{
    // No parentheses are added, so a condition containing "or" has to bring its own.
    s.where += (s.where.isEmpty() ? QString() : QStringLiteral(" and ")) + condition;
    s.params.insert(s.params.end(), params.begin(), params.end());
}

namespace {

bool isOpenUpper(const QString& to)
{
    if (to == u"9999999")
        return true;
    // Shorter runs such as "zzz" remain real limits. The length test also keeps an empty text from
    // passing, since its count of 0 would equal its size.
    return to.size() >= 9 && to.count(u'z') == to.size();
}

} // namespace

void AddRange(Selection& s, const QString& column, const QString& from, const QString& to)
{
    // The lower bound is added even when it is empty, so a Null in the column fails a fully open
    // range too. "1130101" to "9999999" yields this one condition and one value.
    AddCondition(s, column + QStringLiteral(" >= ?"), {from});
    if (!isOpenUpper(to))
        AddCondition(s, column + QStringLiteral(" <= ?"), {to});
}

void AddPrefix(Selection& s, const QString& column, const QString& prefix)
{
    // Every code begins with the empty text; only Null does not. A range over every code
    // would draw the planner to that column's index instead of the one that narrows.
    if (prefix.isEmpty()) {
        AddCondition(s, column + QStringLiteral(" is not null"));
        return;
    }
    // The upper bound is exclusive, and both values are bound in the order of their placeholders.
    const db::PrefixRange r = db::beginsWith(prefix);
    AddCondition(s, QStringLiteral("%1 >= ? and %1 < ?").arg(column), {r.lower, r.upper});
}

} // namespace mainpanel::reports
