// The register's data: the work tables rebuilt from the period's rolls and the issued
// invoices, and the figures of each roll.
#include "mainpanel/reports/invoicereports.h"

#include "platform/db/val.h"
#include "shared/core/records/invoicerolls.h"
#include "shared/core/session/context.h"
#include "shared/core/values/numbers.h"
#include "shared/core/values/rocdate.h"

#include <QHash>

namespace mainpanel::reports {

using namespace orvane;

namespace {

// The columns of Invoprint copied into the work table, in this order; 序 follows them.
constexpr const char* kCopied[] = {"發票號碼", "建檔日期", "建檔時間", "發票月份", "客戶代號", "統一編號",
                                   "作廢",     "課稅別",   "合計",     "稅額",     "總計"};
constexpr int kTexts = 8; // the first eight are texts, the three amounts numbers
// A row binds eleven copied columns and 序, so a full statement carries 50 * 12 = 600 parameters.
constexpr int kRowsPerInsert = 50;

// Keeps the order of kCopied, because appendRow and count read the result by position: 0 is the
// number, 6 作廢, 7 課稅別, and 8 to 10 the amounts.
QString copiedColumns(const QString& prefix = QString())
{
    QStringList cols;
    for (const char* c : kCopied)
        cols << prefix + db::q(QString::fromUtf8(c));
    return cols.join(QStringLiteral(", "));
}

double amountOf(const QString& stored)
{
    return db::val(stored).toDouble();
}

// Appends the row of one number: the invoice's values, or the blank number's.
void appendRow(db::Params& params, const QString& number, const db::Row* invoice, const QString& period, qint64 line)
{
    // A blank number fills the same eleven positions as an invoice: four given values, empty texts
    // for positions 4 to 7, then null amounts, not zeros. Adding a column to kCopied means
    // checking both branches.
    if (!invoice) {
        params.push_back(number);
        params.push_back(QStringLiteral("9999999"));
        params.push_back(QString());
        params.push_back(period);
        for (int i = 4; i < kTexts; ++i)
            params.push_back(QString());
        for (int i = kTexts; i < int(std::size(kCopied)); ++i)
            params.push_back(QVariant());
    } else {
        for (int i = 0; i < kTexts; ++i)
            params.push_back(TrimBlanks(invoice->text(i)));
        for (int i = kTexts; i < int(std::size(kCopied)); ++i)
            params.push_back(amountOf(invoice->text(i)));
    }
    params.push_back(line);
}

// Adds one number to its roll's figures: a null invoice counts as blank, a voided one is counted
// without its amounts, and one in force goes by its tax category.
void count(RollTotal& t, const db::Row* invoice)
{
    if (!invoice) {
        ++t.空白;
        return;
    }
    const QString state = TrimBlanks(invoice->text(6));
    const QString category = TrimBlanks(invoice->text(7));
    // Each amount is rounded before it is added, so two invoices of 100.5 give 101 + 101 = 202,
    // where rounding their sum would give 201.
    auto whole = [&](int i) { return RoundHalfAwayFromZero(amountOf(invoice->text(i)), 0); };
    if (state == u"N") {
        if (category == u"應稅") {
            ++t.應稅;
            t.發票總金額 += whole(10);
            t.銷售額 += whole(8);
            t.稅額 += whole(9);
        } else if (category == u"零稅率") {
            ++t.零稅率;
            t.零稅率銷售額 += whole(8);
        } else if (category == u"免稅") {
            ++t.免稅;
            t.免稅銷售額 += whole(8);
        }
    }
    if (state == u"Y")
        ++t.作廢;
}

} // namespace

// Keeps the two leading characters and counts up the rest, padded to eight digits: AB00000049
// becomes AB00000050. Without the zeros the number would not match the stored invoice numbers.
QString NextRollNumber(const QString& number)
{
    const qint64 serial = db::val(number.mid(2)).toLongLong();
    return number.left(2) + QStringLiteral("%1").arg(serial + 1, 8, 10, QLatin1Char('0'));
}

// Rebuilds both work tables for one period and fills totals with one entry per roll, in roll
// order. The caller must go by the returned status: totals is left as it came when the period has
// no rolls, and may be partly filled after a failure.
int BuildRegisterTables(db::Connection& conn, const QString& typed, std::vector<RollTotal>& totals,
                        std::optional<db::Error>* failure)
{
    // The box stays untrimmed because the year and month texts are cut from it by position:
    // 1130304 gives "113" and "03-04". The trimmed copy is the key for the rolls and the period
    // written on blank rows.
    const QString box = PadRocDate(typed, 0);
    const QString period = TrimBlanks(box);
    try {
        conn.exec(QStringLiteral(R"(delete from "發票明細表")"));
        conn.exec(db::insertStatement(QStringLiteral("發票明細表"), {QStringLiteral("年"), QStringLiteral("月份")}),
                  {box.left(3), box.mid(3, 2) + QLatin1Char('-') + box.right(2)});
        // Cleared before the rolls are looked up, so a period without rolls leaves an empty table
        // and not the rows of an earlier run.
        conn.exec(QStringLiteral(R"(delete from "Invoprint報表")"));
        const std::vector<QString> rolls = PeriodRolls(conn, period);
        if (rolls.empty())
            return DataStatus::NothingToDo;
        totals.resize(rolls.size());

        // The statement has kRollSize placeholders, so exactly that many numbers must be bound for
        // each roll.
        const QString lookup = QStringLiteral(R"(select %1 from "Invoprint" where "發票號碼" in (%2))")
                                   .arg(copiedColumns(), QStringList(kRollSize, QStringLiteral("?")).join(u','));
        QStringList inserted;
        for (const char* c : kCopied)
            inserted << QString::fromUtf8(c);
        // 序 comes last because appendRow pushes the line number after the copied columns.
        inserted << QStringLiteral("序");
        // Counts on across the rolls without restarting, which lets 序 alone put the whole register
        // in order.
        qint64 line = 0;
        for (size_t k = 0; k < rolls.size(); ++k) {
            // Assigning a fresh value matters because resize keeps the elements of an earlier
            // call, whose counts would otherwise be added to.
            RollTotal& figures = totals[k] = RollTotal{};
            db::Params numbers;
            numbers.reserve(kRollSize);
            QString n = rolls[k];
            for (int i = 0; i < kRollSize; ++i, n = NextRollNumber(n))
                numbers.push_back(n);
            // One read per roll; every number then takes its invoice or stays blank.
            const db::Rows issued = conn.query(lookup, numbers);
            // Maps a number to its row index; should a number come back twice, the later row
            // replaces the earlier one.
            QHash<QString, int> byNumber;
            for (int i = 0; i < int(issued.size()); ++i)
                byNumber.insert(issued[i].text(0), i);

            std::vector<std::pair<QString, db::Params>> inserts;
            for (int from = 0; from < kRollSize; from += kRowsPerInsert) {
                // The last block takes what is left: 120 numbers would go in as 50, 50 and 20.
                const int rows = std::min(kRowsPerInsert, kRollSize - from);
                db::Params params;
                params.reserve(size_t(rows) * (std::size(kCopied) + 1));
                for (int i = from; i < from + rows; ++i) {
                    const QString number = numbers[size_t(i)].toString();
                    const auto at = byNumber.constFind(number);
                    const db::Row* invoice = at == byNumber.cend() ? nullptr : &issued[*at];
                    appendRow(params, number, invoice, period, ++line);
                    // Uses the same invoice pointer as the row just appended, so the figures and
                    // the printed rows agree.
                    count(figures, invoice);
                }
                inserts.emplace_back(db::insertStatement(QStringLiteral("Invoprint報表"), inserted, rows), std::move(params));
            }
            conn.execAll(inserts);
        }
        return DataStatus::Done;
    } catch (const db::Error& e) {
        // The error is handed over only if the caller passed somewhere to put it; the status
        // reports the failure either way.
        if (failure)
            failure->emplace(e);
        return DataStatus::Failed;
    }
}

Selection RegisterSelection()
{
    Selection s;
    s.columns = QStringLiteral(R"("發票號碼", "發票月份", "統一編號", "作廢", "課稅別", "稅額", "合計", "總計", "建檔日期")");
    s.from = QStringLiteral(R"("Invoprint報表")");
    // 序 is used for sorting only and is not among the columns read.
    s.order = QStringLiteral(R"("序")");
    return s;
}

} // namespace mainpanel::reports
