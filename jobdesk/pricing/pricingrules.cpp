/*
 * Turns the cell texts of a job's pricing into plain numbers, amounts, dates and stamps, with no
 * state kept between calls. Texts go through PlainNumber before they are multiplied or summed, so
 * blanks and trailing units count as their leading number. Products come back as text for the
 * cells, while sum, tax and total are Money. The header functions work on ROC date texts and pad
 * them before checking.
 */
#include "jobdesk/pricing/pricingrules.h"

#include "shared/core/values/rocdate.h"

#include "platform/db/val.h"

namespace jobdesk::pricing {

using namespace orvane;

QString PlainNumber(const QString& text)
{
    const QVariant v = db::val(text);
    if (v.typeId() == QMetaType::Double)
        return DecimalText(v.toDouble());
    return QString::number(v.toLongLong());
}

QString NormaliseNumber(const QString& text, int decimals)
{
    const std::optional<QString> rounded = RoundDecimalText(text, decimals);
    // Text that cannot be rounded still yields its leading number.
    return PlainNumber(rounded ? *rounded : text);
}

QString QuantityFromSizes(const QString& size1, const QString& size2)
{
    // "2" and "1.55" give 3.10, kept as "3.1"; a product that cannot be made ends as "0".
    const std::optional<QString> q = MultiplyDecimalTexts(PlainNumber(size1), PlainNumber(size2), 1);
    return PlainNumber(q.value_or(QString()));
}

QString LineAmount(const QString& quantity, const QString& unitPrice)
{
    const std::optional<QString> a = MultiplyDecimalTexts(PlainNumber(quantity), PlainNumber(unitPrice), 0);
    return PlainNumber(a.value_or(QString()));
}

QString WholeAmountText(const QString& text)
{
    const std::optional<QString> whole = RoundDecimalText(text, 0);
    return whole ? *whole : text;
}

int NextLineNumber(int row, const QString& aboveNumber, const std::function<bool(const QString&)>& inUse)
{
    // Below a row numbered 12 the proposal is 17; without an inUse function it stands untested.
    int candidate = row <= 1 ? 5 : int(db::val(aboveNumber).toLongLong()) + 5;
    while (inUse && inUse(QString::number(candidate)))
        ++candidate;
    return candidate;
}

namespace {

Money moneyOf(const QString& text)
{
    return MoneyFromText(PlainNumber(text)).value_or(0);
}

} // namespace

Totals ComputeTotals(const QStringList& lineAmounts, double ratePercent)
{
    Totals t;
    for (const QString& a : lineAmounts)
        t.sum += moneyOf(a);
    // The tax is rounded once, on the whole sum: 310 at 5 percent is 15.5, so 16, and the total
    // 326.
    t.tax = TaxAmount(t.sum, ratePercent);
    t.total = t.sum + t.tax;
    return t;
}

Money TaxOfSum(const QString& sumText, double ratePercent)
{
    return TaxAmount(moneyOf(sumText), ratePercent);
}

Money TotalOf(const QString& sumText, const QString& taxText)
{
    return moneyOf(sumText) + moneyOf(taxText);
}

HeaderFault CheckHeader(const QString& billingMonth, const QString& completionDate)
{
    const QString month = PadRocDate(billingMonth.trimmed(), 5);
    // An empty month is refused explicitly; "11313" becomes 1131301 and fails as a date.
    if (month.isEmpty() || CheckRocDate(month + QStringLiteral("01")) != 0)
        return HeaderFault::BillingMonth;
    if (CheckRocDate(PadRocDate(completionDate.trimmed())) != 0)
        return HeaderFault::CompletionDate;
    return HeaderFault::None;
}

QString FaultMessage(HeaderFault fault)
{
    switch (fault) {
    case HeaderFault::BillingMonth:
        return QStringLiteral("「請款年月」日期輸入錯誤!");
    case HeaderFault::CompletionDate:
        return QStringLiteral("「完工日期」日期輸入錯誤!");
    case HeaderFault::None:
        break;
    }
    return QString();
}

QString ProposedBillingMonth(const QString& closingDay, const QString& receiptDate, const QDate& today)
{
    return ComputeBillingMonth(closingDay.trimmed(), receiptDate.trimmed(), today);
}

QString PricingStamp(const QString& completionDate, const QTime& at)
{
    const QString d = completionDate.trimmed();
    if (d.isEmpty())
        return QString();
    // The positions need a padded seven-digit date: 1131231 at 9:05 gives "12/31-09:05".
    return d.mid(3, 2) + QLatin1Char('/') + d.mid(5, 2) + QLatin1Char('-') + at.toString(QStringLiteral("HH:mm"));
}

} // namespace jobdesk::pricing
