#include "voucherstore.h"

#include "shared/core/values/numbers.h"

namespace orvane::vouchers {

using db::q;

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

void WriteVoucherLines(db::Connection& conn, const VoucherTables& t, const QString& oldKey, const QString& newKey,
                       const QList<QStringList>& rows)
{
    if (!oldKey.isEmpty())
        DeleteVoucherLines(conn, t, oldKey);
    if (rows.isEmpty())
        return;
    const QStringList cols = QStringList(LineColumns()) << QStringLiteral("單號") << QStringLiteral("序");
    // At most a few hundred rows a statement, well inside both engines' parameter limits.
    constexpr int kBatch = 100;
    for (int from = 0; from < rows.size(); from += kBatch) {
        const int n = std::min(kBatch, int(rows.size()) - from);
        db::Params p;
        p.reserve(size_t(n * cols.size()));
        for (int r = from; r < from + n; ++r) {
            const QStringList& row = rows[r];
            for (int c = 0; c < LineColumns().size(); ++c) {
                const QString v = c < row.size() ? row[c] : QString();
                if (c == 1)
                    p.push_back(ValueOfText(v)); // 金額: the number the text begins with, 0 when empty
                else
                    p.push_back(v);
            }
            p.push_back(newKey);
            p.push_back(r + 1);
        }
        conn.exec(db::insertStatement(t.lines, cols, n), p);
    }
}

void DeleteVoucherLines(db::Connection& conn, const VoucherTables& t, const QString& key)
{
    conn.exec(QStringLiteral("delete from %1 where %2 = ?").arg(q(t.lines), q(QStringLiteral("單號"))), {key});
}

VoucherTotals TotalsOf(const QStringList& amounts)
{
    Money sum = 0;
    for (const QString& a : amounts)
        sum += MoneyFromDouble(ValueOfText(a));
    const Money tax = TaxAmount(sum, kVoucherTaxRate);
    return {MoneyText(sum), MoneyText(tax), MoneyText(sum + tax)};
}

} // namespace orvane::vouchers
