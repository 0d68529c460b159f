#pragma once
// Quotations as stored: the header in 報價資料, the lines in 報價明細, and the rules of
// their amounts. The writes run inside the caller's transaction; the amount rules are
// plain functions on texts, so the window only binds them to its boxes.
#include "shared/core/records/numbering.h"
#include "shared/core/values/numbers.h"
#include "shared/core/records/documentrows.h"
#include "shared/core/records/listquery.h"

#include "platform/db/db.h"

#include <QString>
#include <optional>
#include <vector>

namespace quotedesk {

// "YYYMM" + four digits over 報價資料.報價單號.
const orvane::DocumentNumbering& QuoteNumbering();
inline QString NextQuoteNumber(db::Connection& conn, const QDate& today = orvane::Today())
{
    return orvane::NextDocumentNumber(conn, QuoteNumbering(), today);
}

// ---- amounts

// A typed cell as the column shows it: Format(value, "0.00"), "0.000", "0"; "" stays "".
QString FormatCell(const QString& text, int decimals);
// 小計 of a line: value of 數量 × value of 單價 on the exact decimal product, rounded half
// away from zero to a whole number.
QString LineAmount(const QString& quantity, const QString& price);

struct QuoteTotals {
    QString sum, tax, total; // 合計, 稅額, 總計 as plain decimal texts
};
// 合計 of the amounts, 稅額 = 合計 × rate ÷ 100 half away from zero, 總計 = 合計 + 稅額.
QuoteTotals SumQuoteLines(const std::vector<QString>& amounts, double taxRatePercent);

struct DealPrice {
    QString unitPrice; // Format(合計 ÷ 訂購數量, "0.000")
    QString total;     // Format(訂購數量 × that unit price, "0")
};
// Nothing when the quantity is empty or worth 0, or 合計 is worth 0.
std::optional<DealPrice> ComputeDealPrice(const QString& quantity, const QString& sum);
// 成交總價 := Format(value of 訂購數量 × value of 成交單價, "0").
QString DealTotal(const QString& quantity, const QString& unitPrice);

// ---- records

struct QuoteLine {
    QString item, content, quantity, unit, price, amount; // cells as the grid holds them
};

struct QuoteHeader {
    QString number, date, customer, name, spec, quantity, unit, unitPrice, taxKind, dealTotal, phone, fax, contact,
        sum, tax, total, remark, won;
};

struct Quotation {
    QuoteHeader header;
    std::vector<QuoteLine> lines; // rows 1 to QuoteLineCount
};

// Writes the quotation inside the caller's transaction: a new header row (adding), or the
// stored row oldKey updated in place with its lines replaced (a rename moves them). A row
// that is no longer stored fails. Throws db::Error (a duplicate number: isDuplicateKey).
void WriteQuotation(db::Connection& conn, const Quotation& q, bool adding, const QString& oldKey);
// The lines and the print work rows of a quotation (the header goes with the form's delete).
void DeleteQuotationDependents(db::Connection& conn, const QString& key);
// 成交狀態 := "Y" on the stored row; the number of rows changed (0: no such quotation).
int MarkQuotationWon(db::Connection& conn, const QString& key);

// ---- query and print

using QuoteQuery = orvane::ListQuery;
// Option 0 報價單號 and 1 客戶代號 begin with the text, 2 客戶簡稱 and 3 印件名稱 contain
// it (typed wildcards keep their meaning); 報價日期 between from and to as text; inner join
// with 客戶資料; newest number first.
QuoteQuery BuildQuoteQuery(int option, const QString& text, const QString& from, const QString& to);

constexpr int kRowsPerPage = 15;
const orvane::DocumentPrintSpec& QuotePrintSpec();

// ---- rights

// 客戶 (function 1) and 片語 (function 4) of the 基本資料 detail string.
bool ClientbookAllowed(const QString& detail);
bool PhrasebookAllowed(const QString& detail);
// The two master-data buttons are on only for the area flag exactly "1".
bool MasterDataButtonsEnabled(const QString& areaFlag);

} // namespace quotedesk
