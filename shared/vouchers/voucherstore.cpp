/*
 * Turns a voucher's lines into SQL statements and their amounts into totals, keeping no state
 * between calls. A save does not compare lines: it deletes those under the old number and inserts
 * the given rows under the new one, so changed, removed and reordered lines take the same path.
 * The caller adds the statements to its own batch or lets WriteVoucherLines send them.
 */
#include "voucherstore.h"

#include "shared/core/values/numbers.h"

namespace orvane::vouchers {

using db::q;

namespace {

std::pair<QString, db::Params> deleteLines(const VoucherTables& t, const QString& key)
{
    return {QStringLiteral("delete from %1 where %2 = ?").arg(q(t.lines), q(QStringLiteral("單號"))), {key}};
}

} // namespace

DocumentNumbering VoucherNumbering(const VoucherTables& t)
{
    return {t.header, QStringLiteral("單號"), DocumentNumbering::Prefix::Day, 3, QStringLiteral("取得單號流水號錯誤")};
}

QString NextVoucherNumber(db::Connection& conn, const VoucherTables& t, const QDate& today)
{
    return NextDocumentNumber(conn, VoucherNumbering(t), today);
}

const QStringList& LineColumns()
{
    static const QStringList columns{QStringLiteral("科目"), QStringLiteral("金額"), QStringLiteral("經辦"),
                                     QStringLiteral("說明"), QStringLiteral("業務員代號")};
    return columns;
}

db::Statements VoucherLineWrites(const VoucherTables& t, const QString& oldKey, const QString& newKey,
                                 const QList<QStringList>& rows)
{
    db::Statements batch;
    // The delete stands before the inserts: with an unchanged number it would otherwise remove the
    // new lines too.
    if (!oldKey.isEmpty())
        batch.push_back(deleteLines(t, oldKey));
    // The values below are pushed in this column order, number and 序 last.
    const QStringList cols = QStringList(LineColumns()) << QStringLiteral("單號") << QStringLiteral("序");
    db::Params p;
    p.reserve(size_t(rows.size() * cols.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        for (int c = 0; c < LineColumns().size(); ++c) {
            // A short row is filled up with empty texts; a missing value would shift all later
            // ones into wrong columns.
            const QString v = c < row.size() ? row[c] : QString();
            if (c == 1)
                p.push_back(ValueOfText(v)); // 金額: the number the text begins with, 0 when empty
            else
                p.push_back(v);
        }
        p.push_back(newKey);
        p.push_back(r + 1);
    }
    for (auto& s : db::insertRows(t.lines, cols, p))
        batch.push_back(std::move(s));
    return batch;
}

void WriteVoucherLines(db::Connection& conn, const VoucherTables& t, const QString& oldKey, const QString& newKey,
                       const QList<QStringList>& rows)
{
    // The old lines' delete and the new lines go to the server together.
    conn.execAll(VoucherLineWrites(t, oldKey, newKey, rows));
}

void DeleteVoucherLines(db::Connection& conn, const VoucherTables& t, const QString& key)
{
    const auto [sql, params] = deleteLines(t, key);
    conn.exec(sql, params);
}

VoucherTotals TotalsOf(const QStringList& amounts)
{
    Money sum = 0;
    for (const QString& a : amounts)
        sum += MoneyFromDouble(ValueOfText(a));
    // The tax is taken once from the sum, not line by line, and the total adds the tax as already
    // rounded. Amounts "1000", "" and "200" give 1200, 60 and 1260.
    const Money tax = TaxAmount(sum, kVoucherTaxRate);
    return {MoneyText(sum), MoneyText(tax), MoneyText(sum + tax)};
}

} // namespace orvane::vouchers
