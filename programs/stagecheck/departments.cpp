/*
 * Turns a department name and a status into the statement of a job list, reads its rows as display
 * texts and writes work contents back. The static table drives it: a department's step number
 * picks the column names set into the statement, while typed texts travel as bound parameters. A
 * caller builds the query first, tests it for nullopt and then runs or wraps it. The reader relies
 * on the eight columns standing in the order the statement selects them.
 */
#include "departments.h"

#include "shared/core/session/context.h"
#include "shared/core/values/numbers.h"
#include "shared/core/records/steps.h"

namespace stagecheck {

using orvane::TrimBlanks;

const std::vector<Department>& DepartmentTable()
{
    // Built on the first call and kept until the program ends, so the pointers FindDepartment
    // gives out stay valid.
    static const std::vector<Department> table = {
        {QStringLiteral("設計"), 1, false, SheetKind::General, QStringLiteral("設計部")},
        {QStringLiteral("分色"), 2, true, SheetKind::Separation, QStringLiteral("分色部")},
        {QStringLiteral("電腦"), 4, true, SheetKind::Prepress, QStringLiteral("電腦部")},
        {QStringLiteral("拼版"), 5, false, SheetKind::General, QStringLiteral("拼版部")},
        {QStringLiteral("打樣"), 6, true, SheetKind::General, QStringLiteral("打樣部")},
        {QStringLiteral("晒版"), 8, true, SheetKind::General, QStringLiteral("晒版部")},
        {QStringLiteral("外送"), 9, false, SheetKind::General, QStringLiteral("外送部")},
    };
    return table;
}

const Department* FindDepartment(const QString& name)
{
    for (const Department& d : DepartmentTable())
        if (d.name == name)
            return &d;
    return nullptr;
}

QString StatusCaption(const QString& statusCode)
{
    if (statusCode == u"Y")
        return QStringLiteral("已完工");
    if (statusCode == u"H")
        return QStringLiteral("外發");
    return QStringLiteral("未完工");
}

namespace {

// A literal prefix as a range on the column, so that the column's index serves it: every
// text from the prefix up to (not including) the prefix with its last character raised by
// one. An empty prefix keeps only the lower bound, which still leaves out Null.
void addPrefix(QString& where, db::Params& params, const QString& column, const QString& prefix)
{
    where += QStringLiteral(" and %1 >= ?").arg(column);
    // The prefix "A12" becomes >= 'A12' and < 'A13'; each placeholder's value is pushed in the
    // order its question mark is added.
    params.push_back(prefix);
    if (prefix.isEmpty())
        return;
    const QChar last = prefix.back();
    // Half a surrogate pair can't be raised to a valid text and 0xFFFF would wrap to 0, so these
    // prefixes are compared by substr, which needs the prefix bound twice.
    if (last.isSurrogate() || last.unicode() == 0xFFFF) {
        where += QStringLiteral(" and substr(%1, 1, length(?)) = ?").arg(column);
        params.push_back(prefix);
        params.push_back(prefix);
        return;
    }
    QString upper = prefix;
    upper.back() = QChar(char16_t(last.unicode() + 1));
    where += QStringLiteral(" and %1 < ?").arg(column);
    params.push_back(upper);
}

} // namespace

std::optional<ListQuery> DepartmentListQuery(const QString& department, const QString& statusCode,
                                             const QString& jobPrefix, const QString& datePrefix, ListUse use)
{
    const Department* d = FindDepartment(department);
    if (!d)
        return std::nullopt;
    const orvane::StepColumns& s = *orvane::StepColumnsOf(d->step);
    // The inner joins leave out a job without a customer or process row. Blank or Null page texts
    // go through coalesce, since one Null would make the whole sum Null.
    QString sql = QStringLiteral(
                      R"(select d."工單單號", c."客戶簡稱", d."印件名稱", d."工作內容", f.%1, f.%2,)"
                      R"( Val(coalesce(d."彩色頁數", '')) + Val(coalesce(d."黑白頁數", '')) + Val(coalesce(d."套色頁數", '')) as "頁數",)"
                      R"( d."版數")"
                      R"( from "製版資料" d)"
                      R"( inner join "客戶資料" c on d."客戶代號" = c."客戶代號")"
                      R"( inner join "製版流程" f on d."工單單號" = f."工單單號")"
                      R"( where f.%3 = '1')")
                      .arg(s.耗時分, s.完工, s.流程);
    // A finish date on the job counts as done even if this step isn't marked, so such a job is
    // listed under Y and kept out of the open list.
    if (statusCode == u"Y")
        sql += QStringLiteral(R"( and (f.%1 = 'Y' or coalesce(d."完工日期", '') <> ''))").arg(s.完工);
    else if (statusCode == u"H")
        sql += QStringLiteral(" and f.%1 = 'H'").arg(s.完工);
    else
        sql += QStringLiteral(R"( and coalesce(f.%1, '') in ('N', '') and coalesce(d."完工日期", '') = '')").arg(s.完工);
    db::Params params;
    if (use == ListUse::Window) {
        addPrefix(sql, params, QStringLiteral(R"(d."工單單號")"), jobPrefix);
        addPrefix(sql, params, QStringLiteral(R"(d."收件日期")"), datePrefix);
        sql += QStringLiteral(R"( order by d."工單單號" desc)");
    } else {
        sql += QStringLiteral(R"( order by d."工單單號")");
    }
    return ListQuery{sql, params};
}

QList<QStringList> ReadDepartmentList(db::Connection& conn, const ListQuery& q)
{
    const db::Rows rows = conn.query(q.sql, q.params);
    QList<QStringList> out;
    out.reserve(rows.size());
    for (const db::Row& r : rows) {
        QStringList line;
        line.reserve(8);
        for (int i = 0; i < 8; ++i) {
            if (i == 6)
                line << orvane::DecimalText(r.number(6));
            else
                line << r.text(i);
        }
        // Index 5 is the step's 完工 column.
        if (line[5].isEmpty())
            line[5] = QStringLiteral("N");
        out << line;
    }
    return out;
}

int SaveWorkContent(db::Connection& conn, const std::vector<ListedWork>& rows)
{
    // The where clause compares the untrimmed listed text: "ab " still stored as "ab " becomes
    // "ab", while a row now holding "abc" matches nothing and adds 0 to the count.
    db::Transaction tx(conn);
    int written = 0;
    for (const ListedWork& w : rows)
        written += conn.exec(QStringLiteral(R"(update "製版資料" set "工作內容" = ? where "工單單號" = ? and coalesce("工作內容", '') = ?)"),
                             {TrimBlanks(w.listed), TrimBlanks(w.job), w.listed});
    tx.commit();
    return written;
}

} // namespace stagecheck
