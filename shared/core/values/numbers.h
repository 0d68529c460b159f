#pragma once
// Numbers as the suite reads and shows them: the number hidden in a text, the display form
// of amounts, and rounding half away from zero on the decimal value (never on the binary
// double, so 12.345 rounds to 12.35). Money is kept in integer ten-thousandths, as the
// original's currency type was.
#include <QString>
#include <QVariant>
#include <optional>

namespace orvane {

// The number formed by the text's digits "0"-"9" run together (every other character,
// point and minus included, is dropped; 0 when there are none). With flag "1" a value of
// 0 gives 1.
double NumberFromText(const QString& text, const QString& flag = QString());

// An amount for print-outs: "###,###,##0" with as many decimals as the value has, up to
// four; a value with five or more decimals, an empty text and a text that is no number
// give the empty text.
QString FormatAmount(const QString& text);

// A double as decimal text: the shortest form with at most 15 significant digits, no
// exponent ("12.345", "1200", "0.00001").
QString DecimalText(double v);

// A stored number as a record box shows it: plain, no separators or fixed decimals (12.5,
// 1200); "0" for null or an empty value.
QString StoredNumberText(const QVariant& stored);

// The value of a decimal text (sign, digits, point, exponent; blanks around it allowed)
// rounded half away from zero to the given number of decimals, written with exactly that
// many decimals; nullopt when the text is no number. The rounding works on the digits
// of the text, so "12.345" gives "12.35".
std::optional<QString> RoundDecimalText(const QString& text, int decimals);

// Whether the text is one decimal number as RoundDecimalText reads it: "12.5", "-3",
// " 7 "; not "1.2.3", "12-5" or "".
bool IsNumberText(const QString& text);

// The exact product of two decimal texts (as RoundDecimalText reads them), rounded half
// away from zero to the given number of decimals and written with exactly that many:
// computed on the digits, never through a double product ("0.7" × "1.5" to 2 decimals is
// "1.05", to 1 decimal "1.1"; "4.1" × "15" to 1 is "61.5"). nullopt when either text is
// no number.
std::optional<QString> MultiplyDecimalTexts(const QString& a, const QString& b, int decimals);

// Format(v, "0"), "0.00" …: v rounded half away from zero on its decimal value
// (DecimalText), with exactly `decimals` decimals.
QString FormatFixed(double v, int decimals);
double RoundHalfAwayFromZero(double v, int decimals = 0);
// v rounded to a whole number, halves to the even one (0.5 → 0, 1.5 → 2, 2.5 → 2,
// -2.5 → -2), on its decimal value as RoundHalfAwayFromZero reads it.
double RoundHalfEven(double v);

// Money in ten-thousandths of the currency unit.
using Money = qint64;
constexpr Money kMoneyUnit = 10000;

// An amount text as money (more than four decimals round half away from zero); nullopt
// when the text is no number or too large.
std::optional<Money> MoneyFromText(const QString& text);
Money MoneyFromDouble(double v);
double MoneyToDouble(Money m);
// The plain decimal text of an amount, without trailing zeros: "1234.5", "-3".
QString MoneyText(Money m);
// The amount rounded half away from zero to 0-4 decimals.
Money RoundMoney(Money m, int decimals);
// amount × ratePercent ÷ 100, rounded half away from zero to whole units.
Money TaxAmount(Money amount, double ratePercent);
// a ÷ divisor, exact, then rounded half away from zero to 0-4 decimals (100 minutes ÷ 60
// to two decimals is 1.67, −30 ÷ 60 is −0.5). A divisor of 0 gives 0.
Money MoneyQuotient(Money a, Money divisor, int decimals);

// The number a typed text begins with, as the programs read the numbers of their text
// boxes and grid cells (db::val: blanks skipped, "12.5.3" gives 12.5, no number 0).
double ValueOfText(const QString& text);
// That number as its exact decimal text (DecimalText): "12.50x" gives "12.5".
QString DecimalOfText(const QString& text);
// That number as money, exactly as its decimal digits read; 0 when it is too large.
Money MoneyOfText(const QString& text);

} // namespace orvane
