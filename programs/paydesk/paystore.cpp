/*
 * Keeps each employee's count of annual-leave days in step with the pay records as these are
 * written, replaced and deleted. Both paths read the days from the stored row before deleting it,
 * then hand a signed amount to AddAnnualLeave, the one place here that changes the count. Nothing
 * in this code begins or commits a transaction, so after a throw halfway it is the caller's
 * rollback that restores the rows.
 */
#include "paystore.h"

#include "paymodel.h"

#include "shared/core/session/context.h"

namespace paydesk {

using orvane::Money;
using orvane::MoneyOfText;
using orvane::MoneyText;

void AddAnnualLeave(db::Connection& conn, const QString& code, Money days)
{
    if (days == 0)
        return;
    const db::Rows rows = conn.query(R"(select "已休天數" from "員工資料" where "員工代號" = ?)", {code});
    if (rows.empty())
        return;
    const Money taken = MoneyOfText(rows.first().text(0));
    conn.exec(R"(update "員工資料" set "已休天數" = ? where "員工代號" = ?)", {MoneyText(taken + days), code});
}

bool TakeBackAnnualLeave(db::Connection& conn, const QString& key)
{
    const db::Rows stored = conn.query(R"(select "員工代號", "特休" from "發薪資料" where "薪資單號" = ?)", {key});
    if (stored.empty())
        return false;
    AddAnnualLeave(conn, orvane::TrimBlanks(stored.first().text(0)), -MoneyOfText(stored.first().text(1)));
    return true;
}

int RemovePayRecord(db::Connection& conn, const QString& key)
{
    // The days must be read before the delete, since the row is their only source here.
    if (!TakeBackAnnualLeave(conn, key))
        return 0;
    return conn.exec(R"(delete from "發薪資料" where "薪資單號" = ?)", {key});
}

void WritePayRecord(db::Connection& conn, const QString& oldKey, const QVariantList& values)
{
    const QStringList& columns = PayColumns();
    const QString code = orvane::TrimBlanks(values.value(columns.indexOf(QStringLiteral("員工代號"))).toString());
    const Money days = MoneyOfText(values.value(columns.indexOf(QStringLiteral("特休"))).toString());
    // The row replaced, as stored now (a row gone meanwhile is stored anew).
    QString storedCode;
    Money storedDays = 0;
    bool replaced = false;
    if (!oldKey.isEmpty()) {
        const db::Rows stored = conn.query(R"(select "員工代號", "特休" from "發薪資料" where "薪資單號" = ?)", {oldKey});
        if (!stored.empty()) {
            storedCode = orvane::TrimBlanks(stored.first().text(0));
            storedDays = MoneyOfText(stored.first().text(1));
            // Only a row that this call really deleted counts as replaced; otherwise no days are
            // taken back.
            replaced = conn.exec(R"(delete from "發薪資料" where "薪資單號" = ?)", {oldKey}) > 0;
        }
    }
    // The old row is gone by now, so an edit that keeps its key does not collide with itself. A
    // duplicate key throws here, before any count is changed.
    conn.exec(db::insertStatement(QStringLiteral("發薪資料"), columns), db::Params(values.begin(), values.end()));
    // The same employee's days taken back and added again change the count by the
    // difference only (nothing when the days stay).
    if (replaced && storedCode == code) {
        AddAnnualLeave(conn, code, days - storedDays);
        return;
    }
    if (replaced)
        AddAnnualLeave(conn, storedCode, -storedDays);
    AddAnnualLeave(conn, code, days);
}

} // namespace paydesk
