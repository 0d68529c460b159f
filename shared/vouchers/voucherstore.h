#pragma once
// The expense and income vouchers as plain functions over a connection: the tables of a
// kind, the daily numbering, the lines written under a voucher's number, and the totals
// the window shows and the save stores. The header row itself is the record form's.
#include "shared/core/records/numbering.h"
#include "shared/core/values/clock.h"

#include "platform/db/db.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace orvane::vouchers {

// The tables of one kind of voucher; all names come from code.
struct VoucherTables {
    QString header;  // 間接費用資料 / 其它收入資料
    QString lines;   // 間接費用明細 / 其它收入明細
    QString view;    // the detail list's rows: 間接費用明細表 / 間接收入明細表
};

// The numbering of a kind: today's "YYYMMDD" and three digits over its own header table,
// a failed draw titled "取得單號流水號錯誤".
DocumentNumbering VoucherNumbering(const VoucherTables& t);
// The next voucher number of today; throws SerialsUsedUp after "…999", db::Error.
QString NextVoucherNumber(db::Connection& conn, const VoucherTables& t, const QDate& today = Today());

// The saved columns of a line in grid order: 科目, 金額, 經辦, 說明, 業務員代號.
const QStringList& LineColumns();

// The lines of a save: the lines stored under oldKey go (none in an add), then each row is
// inserted under newKey with 序 = its place from 1; an empty 金額 is stored as 0. Rows hold
// the trimmed texts of LineColumns(). One multi-row statement, sent with the delete in one
// batch; VoucherLineWrites gives the statements for a batch of the caller's.
db::Statements VoucherLineWrites(const VoucherTables& t, const QString& oldKey, const QString& newKey,
                                 const QList<QStringList>& rows);
void WriteVoucherLines(db::Connection& conn, const VoucherTables& t, const QString& oldKey, const QString& newKey,
                       const QList<QStringList>& rows);
// Every line of the voucher; the header is deleted by its caller.
void DeleteVoucherLines(db::Connection& conn, const VoucherTables& t, const QString& key);

// The tax of the vouchers: a fixed 5 percent.
constexpr double kVoucherTaxRate = 5;

// The three totals as the window shows them: 合計 the sum of the amounts (blank or no
// number counts 0), 稅額 5 % of it rounded half away from zero, 總計 their sum; plain
// decimal texts without separators.
struct VoucherTotals {
    QString sum, tax, total;
};
VoucherTotals TotalsOf(const QStringList& amounts);

} // namespace orvane::vouchers
