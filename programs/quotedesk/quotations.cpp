/*
 * Turns the texts of the window's boxes and grid cells into amounts, SQL parameters and queries.
 * The amounts form a chain: LineAmount gives a line's amount, SumQuoteLines adds the lines and the
 * tax, and ComputeDealPrice divides a sum by the ordered quantity. WriteQuotation recalculates
 * nothing and stores the figures it is given, so they must be up to date before the call. The
 * functions that write start no transaction, so the caller's transaction is what keeps header and
 * lines together.
 */
#include "quotations.h"

#include "shared/core/session/context.h"
#include "shared/core/session/rights.h"

namespace quotedesk {

using orvane::DecimalOfText;
using orvane::Money;
using orvane::MoneyOfText;
using orvane::TrimBlanks;
using orvane::ValueOfText;

const orvane::DocumentNumbering& QuoteNumbering()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const orvane::DocumentNumbering n{QStringLiteral("報價資料"), QStringLiteral("報價單號"),
                                             orvane::DocumentNumbering::Prefix::Month, 4,
                                             QStringLiteral("取得報價單號流水號錯誤")};
    return n;
}

QString FormatCell(const QString& text, int decimals)
{
    // An unfilled cell must stay empty rather than turn into "0.00"; "3" with two decimals becomes
    // "3.00".
    if (text.isEmpty())
        return text;
    return orvane::FormatFixed(ValueOfText(text), decimals);
}

QString LineAmount(const QString& quantity, const QString& price)
{
    // The texts are multiplied as decimals, without passing through double: 2.5 × 3 = 7.5 gives
    // "8". A product that cannot be formed counts as "0".
    return orvane::MultiplyDecimalTexts(DecimalOfText(quantity), DecimalOfText(price), 0).value_or(QStringLiteral("0"));
}

QuoteTotals SumQuoteLines(const std::vector<QString>& amounts, double taxRatePercent)
{
    Money sum = 0;
    for (const QString& a : amounts)
        sum += MoneyOfText(a);
    // The tax is taken once on the whole sum, not line by line, and a negative rate counts as 0.
    // Amounts 1000 and 200 at 5 percent give 1200, 60 and 1260.
    const Money tax = orvane::TaxAmount(sum, taxRatePercent > 0 ? taxRatePercent : 0);
    return {orvane::MoneyText(sum), orvane::MoneyText(tax), orvane::MoneyText(sum + tax)};
}

std::optional<DealPrice> ComputeDealPrice(const QString& quantity, const QString& sum)
{
    const double q = ValueOfText(quantity);
    const double s = ValueOfText(sum);
    // Leaving here on a zero quantity also keeps the division below from dividing by zero.
    if (TrimBlanks(quantity).isEmpty() || q == 0 || s == 0)
        return std::nullopt;
    // The total is built from the rounded unit price, so it can differ from the sum: 1000 ÷ 3000
    // gives 0.333, and 3000 × 0.333 gives 999.
    const QString unit = orvane::RoundDecimalText(orvane::DecimalText(s / q), 3).value_or(QStringLiteral("0.000"));
    return DealPrice{unit, DealTotal(quantity, unit)};
}

QString DealTotal(const QString& quantity, const QString& unitPrice)
{
    return orvane::MultiplyDecimalTexts(DecimalOfText(quantity), DecimalOfText(unitPrice), 0).value_or(QStringLiteral("0"));
}

void WriteQuotation(db::Connection& conn, const Quotation& q, bool adding, const QString& oldKey)
{
    const QuoteHeader& h = q.header;
    const QString number = TrimBlanks(h.number);
    // The values are bound by position, so their order must match the columns list below; a new
    // field goes into both at the same place.
    db::Params values{number,
                      TrimBlanks(h.date),
                      TrimBlanks(h.customer),
                      TrimBlanks(h.name),
                      TrimBlanks(h.spec),
                      ValueOfText(h.quantity),
                      TrimBlanks(h.unit),
                      ValueOfText(h.unitPrice),
                      TrimBlanks(h.taxKind),
                      ValueOfText(h.dealTotal),
                      TrimBlanks(h.phone),
                      TrimBlanks(h.fax),
                      TrimBlanks(h.contact),
                      ValueOfText(h.sum),
                      ValueOfText(h.tax),
                      ValueOfText(h.total),
                      TrimBlanks(h.remark),
                      TrimBlanks(h.won)};
    static const QStringList columns{
        QStringLiteral("報價單號"), QStringLiteral("報價日期"), QStringLiteral("客戶代號"), QStringLiteral("印件名稱"),
        QStringLiteral("成品規格"), QStringLiteral("訂購數量"), QStringLiteral("單位"),     QStringLiteral("成交單價"),
        QStringLiteral("稅率別"),   QStringLiteral("成交總價"), QStringLiteral("聯絡電話"), QStringLiteral("傳真電話"),
        QStringLiteral("聯絡人"),   QStringLiteral("合計"),     QStringLiteral("稅額"),     QStringLiteral("總計"),
        QStringLiteral("備註"),     QStringLiteral("成交狀態")};
    if (adding) {
        conn.exec(db::insertStatement(QStringLiteral("報價資料"), columns), values);
    } else {
        // The lines are removed under the old number and inserted again below under the new one,
        // which is how a rename carries them along.
        conn.exec(QStringLiteral(R"(delete from "報價明細" where "報價單號" = ?)"), {oldKey});
        // This extra value fills the where clause's placeholder, after those of the columns.
        values.push_back(oldKey);
        const int changed =
            conn.exec(db::updateStatement(QStringLiteral("報價資料"), columns, {QStringLiteral("報價單號")}), values);
        // The old lines are already deleted at this point, so the caller has to roll back when
        // this is thrown.
        if (changed != 1)
            throw db::Error(QStringLiteral("此筆資料已不存在, 無法更新!"));
    }
    const QString insertLine = db::insertStatement(
        QStringLiteral("報價明細"), {QStringLiteral("項目"), QStringLiteral("內容"), QStringLiteral("數量"),
                                     QStringLiteral("單位"), QStringLiteral("單價"), QStringLiteral("小計"),
                                     QStringLiteral("報價單號"), QStringLiteral("序")});
    // Numbering restarts at 1 on each save and follows the order of the vector, whatever 序 the
    // rows had before.
    int seq = 0;
    for (const QuoteLine& l : q.lines)
        conn.exec(insertLine, {TrimBlanks(l.item), TrimBlanks(l.content), ValueOfText(l.quantity), TrimBlanks(l.unit),
                               ValueOfText(l.price), ValueOfText(l.amount), number, ++seq});
}

void DeleteQuotationDependents(db::Connection& conn, const QString& key)
{
    conn.exec(QStringLiteral(R"(delete from "報價明細" where "報價單號" = ?)"), {key});
    conn.exec(QStringLiteral(R"(delete from "報價單" where "報價單號" = ?)"), {key});
}

int MarkQuotationWon(db::Connection& conn, const QString& key)
{
    return conn.exec(QStringLiteral(R"(update "報價資料" set "成交狀態" = 'Y' where "報價單號" = ?)"), {TrimBlanks(key)});
}

QuoteQuery BuildQuoteQuery(int option, const QString& text, const QString& from, const QString& to)
{
    // Typed wildcards keep their meaning; the text is always a bound value.
    using W = orvane::ListWhere;
    W where(text, W::AsTyped, W::NullNoMatch);
    switch (option) {
    case 1: where.like(R"(h."客戶代號")", W::BeginsWith); break;
    case 2: where.like(R"(c."客戶簡稱")", W::Contains); break;
    case 3: where.like(R"(h."印件名稱")", W::Contains); break;
    default: where.like(R"(h."報價單號")", W::BeginsWith); break;
    }
    where.dateRange(R"(h."報價日期")", from, to);
    // The inner join leaves out a quotation whose 客戶代號 has no row in 客戶資料. The number is selected
    // twice, the second time under the name H報價單號.
    return where.query(
        QStringLiteral(R"(select h."報價單號" as "報價單號", h."報價日期" as "報價日期", c."客戶簡稱" as "客戶",)"
                       R"( h."印件名稱" as "印件名稱", h."訂購數量" as "訂購數量", h."成交單價" as "成交單價",)"
                       R"( h."成交總價" as "成交總價", h."報價單號" as "H報價單號")"
                       R"( from "報價資料" h inner join "客戶資料" c on c."客戶代號" = h."客戶代號")"),
        QStringLiteral(R"(h."報價單號" desc)"));
}

const orvane::DocumentPrintSpec& QuotePrintSpec()
{
    static const orvane::DocumentPrintSpec spec{
        QStringLiteral("報價資料"),
        QStringLiteral("報價單號"),
        QStringLiteral("報價明細"),
        QStringLiteral("報價單"),
        QStringLiteral("報價單查詢"),
        QStringLiteral("序"),
        {QStringLiteral("項目"), QStringLiteral("內容"), QStringLiteral("數量"), QStringLiteral("單位"),
         QStringLiteral("單價"), QStringLiteral("小計")},
        kRowsPerPage};
    return spec;
}

bool ClientbookAllowed(const QString& detail)
{
    return orvane::FunctionAllowed(detail, 1);
}

bool PhrasebookAllowed(const QString& detail)
{
    return orvane::FunctionAllowed(detail, 4);
}

bool MasterDataButtonsEnabled(const QString& areaFlag)
{
    // The comparison is exact, so an empty flag, "01" or "1 " leaves the buttons off.
    return areaFlag == QLatin1String("1");
}

} // namespace quotedesk
