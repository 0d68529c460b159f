#include "employeerefs.h"

namespace staff {

namespace {

QString q(const char* identifier)
{
    return db::Connection::quoteIdentifier(QString::fromUtf8(identifier));
}

} // namespace

void CarryEmployee(db::Connection& conn, const QString& oldCode, const QString& newCode, const QString& newName)
{
    for (const EmployeeReference& r : kEmployeeReferences) {
        const QString table = q(r.table);
        const QString code = q(r.codeColumn);
        if (!r.nameColumn) {
            // The pay record's key is the pay month followed by the code: it moves with the
            // code, so the month stays taken for the renamed employee and free for the old
            // code. A key of another form is left as it is.
            if (oldCode == newCode)
                continue;
            conn.exec(QStringLiteral("update %1 set %2 = ?, \"薪資單號\" = case when \"薪資單號\" = "
                                     "substr(\"薪資單號\", 1, 5) || ? then substr(\"薪資單號\", 1, 5) || ? "
                                     "else \"薪資單號\" end where %2 = ?")
                          .arg(table, code),
                      {newCode, oldCode, newCode, oldCode});
            continue;
        }
        const QString name = q(r.nameColumn);
        conn.exec(QStringLiteral("update %1 set %2 = ?, %3 = ? where %2 = ? and (%2 is distinct from ? or %3 is "
                                 "distinct from ?)")
                      .arg(table, code, name),
                  {newCode, newName, oldCode, newCode, newName});
    }
}

int FirstEmployeeReference(db::Connection& conn, const QString& code)
{
    for (size_t i = 0; i < kEmployeeReferences.size(); ++i) {
        const EmployeeReference& r = kEmployeeReferences[i];
        const db::Rows hit = conn.query(
            QStringLiteral("select 1 from %1 where %2 = ? limit 1").arg(q(r.table), q(r.codeColumn)), {code});
        if (!hit.empty())
            return int(i);
    }
    return -1;
}

} // namespace staff
