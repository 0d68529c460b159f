/*
 * Converts between calendar dates and ROC date texts, and derives invoice periods, billing months
 * and written-out dates from them. The functions cut year, month and day by position, so the
 * zero-padding done by padded and PadRocDate matters to those that follow. Validity is decided in
 * one place, DateFromRoc, which both check functions use.
 */
#include "shared/core/values/rocdate.h"

#include "platform/db/val.h"

namespace orvane {
namespace {

bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString padded(qint64 v, int width)
{
    return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
}

double leadingNumber(const QString& s)
{
    return db::val(s).toDouble();
}

} // namespace

QString RocDate(const QDate& d)
{
    // The parts are joined as one number and then padded: 17 January 2011 is 100 × 10000 + 100 +
    // 17 = 1000117, and a year below 100 gets its leading zero.
    return padded(qint64(d.year() - 1911) * 10000 + d.month() * 100 + d.day(), 7);
}

QDate DateFromRoc(const QString& roc)
{
    // Only the length tells how wide the year is: seven characters mean three year digits, six
    // mean two, and any other length is refused.
    const int yearLen = roc.size() == 7 ? 3 : roc.size() == 6 ? 2 : 0;
    // The digit test comes before toInt, which would also accept a sign or blanks within a part.
    if (yearLen == 0 || !allDigits(roc))
        return QDate();
    const int year = roc.left(yearLen).toInt() + 1911;
    const int month = roc.mid(yearLen, 2).toInt();
    const int day = roc.right(2).toInt();
    return QDate::isValid(year, month, day) ? QDate(year, month, day) : QDate();
}

QString TodayRoc(const QDate& today) { return RocDate(today); }

QString TodayMinus60Roc(const QDate& today) { return RocDate(today.addDays(-60)); }

QString TodayRocSlashed(const QDate& today)
{
    const QString r = RocDate(today);
    return QString::number(r.left(3).toInt()) + u'/' + r.mid(3, 2) + u'/' + r.mid(5, 2);
}

QString MonthEndRoc(const QDate& today)
{
    return RocDate(QDate(today.year(), today.month(), today.daysInMonth()));
}

QString CurrentInvoicePeriod(const QDate& today)
{
    // Periods start in odd months, so April gives 3 and "0304". December gives 11 and 12, so a
    // period never crosses a year.
    const int odd = today.month() % 2 == 1 ? today.month() : today.month() - 1;
    return padded(today.year() - 1911, 3) + padded(odd, 2) + padded(odd + 1, 2);
}

QString RocDateText(const QString& roc, RocDateStyle style)
{
    const bool withDay = style == RocDateStyle::DaySpaced || style == RocDateStyle::Day;
    const QString t = roc.trimmed();
    // The year is whatever stands before the fixed two-digit parts, so both "990105" and "0990105"
    // give 99 in the day styles.
    const int yearLength = withDay ? int(t.size()) - 4 : int(t.size()) - 2;
    if (yearLength < 1)
        return roc;
    const QString y = QString::number(t.left(yearLength).toInt());
    const QString m = QString::number(t.mid(yearLength, 2).toInt());
    const QString d = QString::number(t.mid(yearLength + 2, 2).toInt());
    switch (style) {
    case RocDateStyle::DaySpaced: return QStringLiteral("%1 年 %2 月 %3 日").arg(y, m, d);
    case RocDateStyle::MonthSpaced: return QStringLiteral("%1 年 %2 月").arg(y, m);
    case RocDateStyle::Month: return QStringLiteral("%1年%2月").arg(y, m);
    case RocDateStyle::Day: return QStringLiteral("%1年%2月%3日").arg(y, m, d);
    }
    return roc;
}

QString PadRocDate(const QString& text, int n)
{
    if (n <= 0)
        n = 7;
    // "990105" becomes "0990105", and with n = 5 the month "9901" becomes "09901". A text with any
    // other character is left for the check to refuse.
    if (text.size() == n - 1 && allDigits(text))
        return u'0' + text;
    return text;
}

int CheckRocDate(const QString& text)
{
    if (text.isEmpty())
        return 0;
    return DateFromRoc(text).isValid() ? 0 : 9;
}

int CheckPayMonth(const QString& month)
{
    // Month "10013" is tested as "1001301" and fails on month 13; a four-digit "9901" becomes
    // "990101" and passes.
    return CheckRocDate(month + QStringLiteral("01"));
}

QString ComputeBillingMonth(const QString& closingDay, const QString& date, const QDate& today)
{
    QString year, month;
    double day;
    if (date.isEmpty()) {
        const QString r = RocDate(today);
        year = r.left(3);
        month = r.mid(3, 2);
        day = today.day();
    } else {
        // These positions need the seven-digit form; a six-digit date would put a month digit into
        // the year.
        year = date.left(3);
        month = date.mid(3, 2);
        day = leadingNumber(date.right(2));
    }
    const double closing = leadingNumber(closingDay);
    // The closing day itself still bills in its own month. An empty or zero closing day never
    // moves the job on.
    if (closing > 0 && day > closing) {
        const qint64 next = qint64(leadingNumber(month)) + 1;
        // With closing day 25, the date "1001226" moves to month 13, which wraps to "01" and
        // raises the year: "10101".
        if (next > 12) {
            month = QStringLiteral("01");
            year = padded(qint64(leadingNumber(year)) + 1, 3);
        } else {
            month = padded(next, 2);
        }
    }
    return year + month;
}

} // namespace orvane
