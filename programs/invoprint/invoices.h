#pragma once
// Uniform invoices as stored: the header in Invoprint, at most four lines in 發票明細, the
// rolls of each two-month period in Invoicemonths. Plain functions on the caller's
// connection, so the window, the tests and the benchmark share one set of rules.
#include "shared/core/values/numbers.h"
#include "shared/core/records/documentrows.h"
#include "shared/core/records/listquery.h"

#include "platform/db/db.h"

#include "shared/core/records/invoicerolls.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace invoprint {


// The invoice rolls (Invoicemonths) and the number Invoprint proposes from them.
using orvane::IsRollNumber;
using orvane::kRollSize;
using orvane::NextInvoiceNumber;

// 稅額 and 總計 of an invoice: "應稅" is taxed 5 % rounded half away from zero to whole
// units; any other kind ("零稅率", "免稅", empty) 0.
struct InvoiceTax {
    orvane::Money tax = 0;
    orvane::Money grand = 0;
};
InvoiceTax ComputeInvoiceTax(orvane::Money total, const QString& kind);

// The amount of a line: 數量 × 單價 rounded half away from zero to a whole number, on the
// exact decimal product (a text that is no number counts as 0). "3" × "12.5" → "38".
QString LineAmount(const QString& quantity, const QString& price);

// 建檔日期 as stored: 6 or 7 digits ("YYMMDD", "YYYMMDD") or "YYY-MM-DD" of a valid date,
// written "YYY-MM-DD"; nullopt for anything else (an empty text too).
std::optional<QString> EntryDateText(const QString& text);
// 請款年月 "YYYMM" (a four-digit entry is padded first): valid when it names a real month.
std::optional<QString> BillingMonthText(const QString& text);

struct InvoiceLine {
    QString code, name, quantity, price, amount; // the grid's texts
};

struct Invoice {
    QString number, entryDate, period, entryTime, customer, title, taxId, taxKind, voided, billingMonth;
    orvane::Money total = 0, tax = 0, grand = 0;
    QString remark1, remark2, remark3;
    std::vector<InvoiceLine> lines;
};

// Writes the invoice in one transaction on conn. Adding: a new header with 列印 "N" and
// its lines 序 1..n. Editing oldKey: the stored 列印 is read inside the transaction and
// kept (a printed invoice voided and saved stays printed), the stored header and lines
// are replaced (a changed number takes the lines along). Throws db::Error (a number
// already used: isDuplicateKey); nothing is written then.
void SaveInvoice(db::Connection& conn, const Invoice& inv, bool adding, const QString& oldKey);
// The writes of SaveInvoice inside the caller's transaction.
void WriteInvoice(db::Connection& conn, const Invoice& inv, bool adding, const QString& oldKey);
// Deletes the invoice and its lines in one transaction. Throws db::Error.
void DeleteInvoice(db::Connection& conn, const QString& number);

// Which invoices a print takes (always only the valid ones, 作廢 "N").
struct InvoiceChoice {
    enum Kind { Single, All, Range } kind = Single;
    QString from;   // Single: the number
    QString to;
};
// The valid invoices of the choice, in number order. Throws db::Error.
QStringList ChosenInvoices(const db::Connection& conn, const InvoiceChoice& choice);
// 列印 := "Y" on exactly these invoices, in one transaction. Throws db::Error.
void MarkInvoicesPrinted(db::Connection& conn, const QStringList& numbers);

// The print of the valid invoices: their lines through the work table 發票明細報表, each
// invoice filled up to a multiple of four rows, read back through Invoprint查詢.
orvane::DocumentPrintSpec InvoicePrintSpec();
orvane::DocumentChoice DocumentChoiceOf(const InvoiceChoice& choice);

// What the invoice form prints besides the rows: the company (Companycard's first row,
// whose absence fails the print) and the offsets of 發票設定 ("400" / "0" without a row).
struct PrintGlobals {
    QString companyName, companyAddress, companyPhone, companyFax, companyTaxId;
    QString topOffset = QStringLiteral("400");
    QString leftOffset = QStringLiteral("0");
};
// Throws db::Error (kNoCompanyCard without a company card).
PrintGlobals ReadPrintGlobals(db::Connection& conn);

// The print offsets: the first row of 發票設定 (trimmed, empty ones as "400" / "0"), and
// the table replaced by one row in one transaction. Throw db::Error.
struct Offsets {
    QString top, left;
};
Offsets ReadOffsets(const db::Connection& conn);
void SaveOffsets(db::Connection& conn, const Offsets& o);

// The query panel's statement: option 0 number, 1 customer code or short name (both
// begin with the text), 2 period (equal, no date range, by number), 3 tax kind, 4 void
// flag; the entry dates from .. to (both included, as stored) for all but 2; newest
// period first. Only invoices whose customer exists. Eleven columns, the last the key.
using InvoiceQuery = orvane::ListQuery;
InvoiceQuery BuildInvoiceQuery(int option, const QString& text, const QString& from, const QString& to);

} // namespace invoprint
