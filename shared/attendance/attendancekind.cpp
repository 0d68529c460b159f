/*
 * Fills in what the attendance windows have in common: a kind's shared fields, and list columns
 * that show a null as empty text.
 */
#include "attendancekind.h"

#include "platform/db/db.h"

namespace orvane::attendance {

AttendanceKind BasicKind(const QString& program, const QString& table, const QString& word)
{
    AttendanceKind k;
    k.program = program;
    k.window = QStringLiteral("frm") + program;
    k.table = table;
    k.word = word;
    k.lookupTip = QStringLiteral("人事視窗");
    return k;
}

AttendanceListColumn TextColumn(const QString& column, int width, Qt::Alignment align)
{
    return {column, QStringLiteral("coalesce(%1, '')").arg(db::q(column)), width, align};
}

AttendanceListColumn EmployeeColumn(int width)
{
    // Each part needs its own coalesce, because || with a null would blank the whole text.
    return {QStringLiteral("員工"), QStringLiteral(R"(coalesce("員工代號", '') || '  ' || coalesce("員工姓名", ''))"), width};
}

} // namespace orvane::attendance
