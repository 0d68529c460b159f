#pragma once
// The pricing rules of a job's lines as plain functions over the cell texts: how a typed
// number is normalised, how the sizes make the quantity and the quantity the line amount,
// how a new line is numbered, the job's totals and tax, the checks of the header at a
// save and the stamp that pricing puts on the required steps. Products are computed on the
// decimal digits and money in integer ten-thousandths, so 0.7 × 1.5 rounds to 1.1.
#include "shared/core/values/numbers.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

namespace jobdesk::pricing {

// The leading number of a text in plain form, without trailing zeros or separators
// ("12.50" → "12.5", "7x" → "7"); "0" when there is none.
QString PlainNumber(const QString& text);

// A committed number cell: rounded half away from zero to the decimals (a text that is no
// number is left as it is), then its leading number in plain form. 12.375 → 12.38 (2),
// 3.25 → 3.3 (1), "" → 0.
QString NormaliseNumber(const QString& text, int decimals);

// The quantity of two sizes: their exact product to 1 decimal, plain (a blank size is 0).
QString QuantityFromSizes(const QString& size1, const QString& size2);

// The line amount: quantity × unit price to a whole number, plain (blank counts 0).
QString LineAmount(const QString& quantity, const QString& unitPrice);

// A line amount typed by hand: a number becomes a whole number; other text stays.
QString WholeAmountText(const QString& text);

// The number of a line entered without one: 5 on row 1, else the line number of the row
// above plus 5 (blank counts 0), raised by 1 while inUse finds it.
int NextLineNumber(int row, const QString& aboveNumber, const std::function<bool(const QString&)>& inUse);

// The job's totals: the sum of the line amounts, the tax at ratePercent (whole units,
// halves away from zero) and their sum.
struct Totals {
    orvane::Money sum = 0;
    orvane::Money tax = 0;
    orvane::Money total = 0;
};
Totals ComputeTotals(const QStringList& lineAmounts, double ratePercent);
// The tax of a 合計 text and the total of a 合計 and 稅額 text (leading numbers; no
// number counts 0), as the total boxes follow each other.
orvane::Money TaxOfSum(const QString& sumText, double ratePercent);
orvane::Money TotalOf(const QString& sumText, const QString& taxText);

// What a save refuses before it writes anything.
enum class HeaderFault { None, BillingMonth, CompletionDate };
// The billing month "YYYMM" (padded from 4 digits) with "01" must be a real ROC date,
// an empty one included; the completion date (padded from 6 digits) may be empty or a
// real ROC date.
HeaderFault CheckHeader(const QString& billingMonth, const QString& completionDate);
QString FaultMessage(HeaderFault fault);

// The billing month proposed for a job without one: the receipt date's month (today's
// when empty), moved on by one when its day is past a closing day above 0.
QString ProposedBillingMonth(const QString& closingDay, const QString& receiptDate, const QDate& today);

// The completion stamp pricing gives a required unstamped step: the completion date's
// month "/" day "-" hh:nn of the time of the save. Empty for an empty completion date,
// which stamps nothing.
QString PricingStamp(const QString& completionDate, const QTime& at);

} // namespace jobdesk::pricing
