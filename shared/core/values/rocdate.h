#pragma once
// Dates of the Republic of China calendar as the suite keeps them: "YYYMMDD" text
// (year = Gregorian year - 1911, zero-padded), months "YYYMM". Every function that reads
// the clock takes "today" as an argument with the current date as default.
#include "shared/core/values/clock.h"
#include <QDate>
#include <QString>

namespace orvane {

// The 7-digit ROC date of a calendar date.
QString RocDate(const QDate& d);
// The calendar date of a 6- or 7-character ROC date; an invalid QDate when it is none.
QDate DateFromRoc(const QString& roc);

QString TodayRoc(const QDate& today = Today());
QString TodayMinus60Roc(const QDate& today = Today());
// The year without leading zeros, "/", month, "/", day: "100/01/17".
QString TodayRocSlashed(const QDate& today = Today());
// The last day of the current month.
QString MonthEndRoc(const QDate& today = Today());
// The two-month invoice period containing today: ROC year, odd month, even month.
QString CurrentInvoicePeriod(const QDate& today = Today());

// How a ROC date is written out in words, the numbers without leading zeros.
enum class RocDateStyle {
    DaySpaced,   // "99 年 1 月 5 日"
    MonthSpaced, // "99 年 1 月"
    Month,       // "99年1月"
    Day,         // "99年1月5日"
};
// The date of a "YYYMMDD" text (or the month of a "YYYMM" one, for the month styles) in
// that style; a text too short for the style comes back as it stands.
QString RocDateText(const QString& roc, RocDateStyle style);

// A text of exactly n - 1 digits gets one leading zero (n of 0 or less means 7); any other
// text comes back unchanged. Date boxes pass 0, month boxes 5.
QString PadRocDate(const QString& text, int n = 0);

// 0 for an empty text or a valid 6- or 7-character ROC date, 9 for anything else.
int CheckRocDate(const QString& text);
// 0 when the pay month "YYYMM" has a first day (the month followed by "01" passes
// CheckRocDate), 9 otherwise: month 13 or 00, three digits, and the empty text all fail.
int CheckPayMonth(const QString& month);

// The billing month "YYYMM" of a job done on the given ROC date (empty: today) for a
// customer who closes the month on closingDay: a day after a closing day above 0 bills in
// the next month.
QString ComputeBillingMonth(const QString& closingDay, const QString& date,
                            const QDate& today = Today());

} // namespace orvane
