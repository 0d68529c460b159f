/*
 * Reads, rounds, multiplies and writes decimal numbers on their digits, so binary fractions do not
 * disturb the rounding. Text is parsed into a Decimal and written back by roundedText; doubles
 * first pass through decimalOf, which takes their 15-digit text. Money functions work on integer
 * ten-thousandths, with 128-bit intermediates for quotients and tax. Texts that may have trailing
 * characters go through db::val instead of the strict parser.
 */
#include "shared/core/values/numbers.h"

#include "platform/db/val.h"
#include "platform/text/decimals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace orvane {
namespace {

// A decimal number as its digits and a power of ten: value = digits × 10^exp.
struct Decimal {
    // Zero has one form only: not negative, no digits, exponent 0. parseDecimal sets it so, and
    // callers test for empty digits.
    bool negative = false;
    QString digits; // without leading zeros; "" for zero
    int exp = 0;
};

// Accepts a number only when it uses up the whole trimmed text; anything left over gives nullopt.
std::optional<Decimal> parseDecimal(const QString& text)
{
    const QString s = text.trimmed();
    qsizetype i = 0;
    Decimal d;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        d.negative = s[i++] == u'-';
    QString mantissa;
    int fractionDigits = 0;
    bool anyDigit = false, point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            mantissa += c;
            anyDigit = true;
            if (point)
                ++fractionDigits;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point is no number, while "5." and ".5" both are.
    if (!anyDigit)
        return std::nullopt;
    int exponent = 0;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            expNegative = s[i++] == u'-';
        const qsizetype start = i;
        // At most six exponent digits are read, which keeps the int from overflowing. A seventh
        // stays unread and fails the end-of-text check below.
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9' && i - start < 6)
            exponent = exponent * 10 + (s[i++].unicode() - '0');
        if (i == start)
            return std::nullopt;
        if (expNegative)
            exponent = -exponent;
    }
    if (i != s.size())
        return std::nullopt;
    qsizetype lead = 0;
    while (lead < mantissa.size() && mantissa[lead] == u'0')
        ++lead;
    d.digits = mantissa.mid(lead);
    // "12.50" has the digits 1250 with two decimals, so exp is -2; dropping the trailing zero then
    // gives 125 and -1.
    d.exp = exponent - fractionDigits;
    // Trailing zeros carry no decimals.
    while (d.digits.endsWith(u'0')) {
        d.digits.chop(1);
        ++d.exp;
    }
    // Without this reset "-0.00" would keep its sign and an exponent of -2, which callers would
    // take for two decimals.
    if (d.digits.isEmpty()) {
        d.negative = false;
        d.exp = 0;
    }
    return d;
}

// The decimal rounded half away from zero to `decimals` places, written with exactly
// that many decimals.
QString roundedText(const Decimal& d, int decimals)
{
    // The digits split at the point, then rounded to a count of 10^-decimals.
    QString whole, fraction;
    // Three cases by where the point falls: 12 with exp 2 is all whole, "1200"; 5 with exp -3 is
    // all fraction, "005"; 12345 with exp -3 splits into "12" and "345".
    if (d.exp >= 0)
        whole = d.digits.isEmpty() ? QString() : d.digits + QString(d.exp, u'0');
    else if (-d.exp >= d.digits.size())
        fraction = QString(-d.exp - d.digits.size(), u'0') + d.digits;
    else {
        whole = d.digits.left(d.digits.size() + d.exp);
        fraction = d.digits.right(-d.exp);
    }
    QString rounded = text::roundedDigits(whole, fraction, decimals);
    qsizetype lead = 0;
    while (lead < rounded.size() && rounded[lead] == u'0')
        ++lead;
    rounded = rounded.mid(lead);
    const bool zero = rounded.isEmpty();
    // Leaves at least one digit before the point: for 0.05 to two decimals, "5" is padded to "005"
    // and becomes "0.05".
    if (rounded.size() <= decimals)
        rounded = QString(decimals + 1 - rounded.size(), u'0') + rounded;
    if (decimals > 0)
        rounded.insert(rounded.size() - decimals, u'.');
    // A value that rounds to nothing loses its minus: -0.004 to two decimals is "0.00".
    return d.negative && !zero ? u'-' + rounded : rounded;
}

// Fifteen significant digits hide the binary tail, so 0.1 + 0.2 reads as 0.3. Infinity and NaN
// become zero. A finite double prints in a form parseDecimal accepts, so its result can be
// dereferenced directly.
Decimal decimalOf(double v)
{
    if (!std::isfinite(v))
        return Decimal();
    return *parseDecimal(QString::number(v, 'g', 15));
}

QString groupThousands(const QString& plain)
{
    const bool negative = plain.startsWith(u'-');
    QString body = negative ? plain.mid(1) : plain;
    const qsizetype point = body.indexOf(u'.');
    QString intPart = point < 0 ? body : body.left(point);
    const QString rest = point < 0 ? QString() : body.mid(point);
    // Works from the right so that an inserted comma does not shift the places still to come:
    // 1234567 becomes 1234,567 and then 1,234,567.
    for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
        intPart.insert(i, u',');
    return (negative ? QStringLiteral("-") : QString()) + intPart + rest;
}

} // namespace

double NumberFromText(const QString& text, const QString& flag)
{
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    const double v = digits.isEmpty() ? 0.0 : digits.toDouble();
    return v == 0 && flag == QLatin1String("1") ? 1.0 : v;
}

QString FormatAmount(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !parseDecimal(text))
        return QString();
    // The value as the program holds it, a double, counts its decimals in shortest form.
    const Decimal d = decimalOf(v);
    // The negative exponent is the number of decimals: 1234.5 is 12345 with exp -1 and prints as
    // "1,234.5", while 0.00001 needs five and gives the empty text.
    const int decimals = std::max(0, -d.exp);
    if (decimals > 4)
        return QString();
    return groupThousands(roundedText(d, decimals));
}

QString DecimalText(double v)
{
    const Decimal d = decimalOf(v);
    return roundedText(d, std::max(0, -d.exp));
}

QString StoredNumberText(const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull() || stored.toString().isEmpty())
        return QStringLiteral("0");
    // A double must skip the integer route, because its conversion to a whole number would round
    // 12.5 instead of failing. A text "12.5" does fail there and goes on to the double route
    // below.
    if (stored.typeId() != QMetaType::Double) {
        bool whole = false;
        const qint64 n = stored.toLongLong(&whole);
        if (whole)
            return QString::number(n);
    }
    bool ok = false;
    const double d = stored.toDouble(&ok);
    return ok ? DecimalText(d) : QStringLiteral("0");
}

std::optional<QString> RoundDecimalText(const QString& text, int decimals)
{
    const std::optional<Decimal> d = parseDecimal(text);
    if (!d)
        return std::nullopt;
    return roundedText(*d, std::max(0, decimals));
}

bool IsNumberText(const QString& text)
{
    return parseDecimal(text).has_value();
}

std::optional<QString> MultiplyDecimalTexts(const QString& a, const QString& b, int decimals)
{
    const std::optional<Decimal> x = parseDecimal(a);
    const std::optional<Decimal> y = parseDecimal(b);
    if (!x || !y)
        return std::nullopt;
    // The digits multiplied as long multiplication: exact, whatever their length.
    std::vector<int> acc(size_t(x->digits.size() + y->digits.size()), 0);
    // The product of digits i and j belongs in cell i + j + 1, its carry one cell to the left. A
    // cell may pass 9 for a while; a later step that lands on it carries the excess on. A zero
    // factor has no digits, so the loops do not run and the cells stay 0.
    for (qsizetype i = x->digits.size() - 1; i >= 0; --i) {
        for (qsizetype j = y->digits.size() - 1; j >= 0; --j) {
            const size_t at = size_t(i + j + 1);
            acc[at] += (x->digits[i].unicode() - u'0') * (y->digits[j].unicode() - u'0');
            acc[at - 1] += acc[at] / 10;
            acc[at] %= 10;
        }
    }
    Decimal p;
    for (int d : acc) {
        // Skips leading zero cells: 41 × 15 leaves 0, 6, 1, 5 and gives "615".
        if (!p.digits.isEmpty() || d != 0)
            p.digits += QChar(u'0' + d);
    }
    // The powers of ten add up: "0.7" × "1.5" is 7 × 15 = 105 with exp -2, which is 1.05.
    p.exp = x->exp + y->exp;
    p.negative = !p.digits.isEmpty() && x->negative != y->negative;
    return roundedText(p, std::max(0, decimals));
}

QString FormatFixed(double v, int decimals)
{
    return roundedText(decimalOf(v), std::max(0, decimals));
}

double RoundHalfAwayFromZero(double v, int decimals)
{
    return FormatFixed(v, decimals).toDouble();
}

double RoundHalfEven(double v)
{
    // On the decimal value: a double a hair off a half (2.4999999999999996) still counts
    // as the half its text shows.
    const double d = DecimalText(v).toDouble();
    const double lower = std::floor(d), diff = d - lower;
    if (diff < 0.5)
        return lower + 0.0;
    if (diff > 0.5)
        return lower + 1.0;
    // Exactly on a half, the even neighbour wins. For -2.5 the floor is -3, which is odd, so the
    // result is -2.
    return std::fmod(lower, 2.0) == 0.0 ? lower + 0.0 : lower + 1.0;
}

std::optional<Money> MoneyFromText(const QString& text)
{
    const std::optional<QString> r = RoundDecimalText(text, 4);
    if (!r)
        return std::nullopt;
    // With exactly four decimals, removing the point leaves the count of ten-thousandths:
    // "12.34565" rounds to "12.3457" and becomes 123457. A count beyond 64 bits fails the
    // conversion and gives nullopt.
    QString digits = *r;
    digits.remove(u'.');
    bool ok = false;
    const qint64 v = digits.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

Money MoneyFromDouble(double v)
{
    // An amount too large for Money becomes 0 here, so the caller cannot tell it from a real zero.
    return MoneyFromText(DecimalText(v)).value_or(0);
}

double MoneyToDouble(Money m)
{
    return MoneyText(m).toDouble();
}

QString MoneyText(Money m)
{
    const bool negative = m < 0;
    // The magnitude is taken in unsigned arithmetic, because the lowest qint64 has no positive
    // counterpart.
    const quint64 a = negative ? quint64(0) - quint64(m) : quint64(m);
    QString s = QString::number(a / 10000);
    // The padding to four digits keeps inner zeros: 10500 splits into "1" and "0500" and shows as
    // "1.05".
    QString frac = QStringLiteral("%1").arg(a % 10000, 4, 10, QLatin1Char('0'));
    while (frac.endsWith(u'0'))
        frac.chop(1);
    if (!frac.isEmpty())
        s += u'.' + frac;
    return negative ? u'-' + s : s;
}

Money RoundMoney(Money m, int decimals)
{
    decimals = std::clamp(decimals, 0, 4);
    // The factor is the size of one kept step in ten-thousandths. To two decimals it is 100, so
    // 12350 gives 123 with 50 left over, which rounds up to 124 and returns 12400.
    qint64 factor = 1;
    for (int i = decimals; i < 4; ++i)
        factor *= 10;
    const bool negative = m < 0;
    const qint64 a = negative ? -m : m;
    qint64 q = a / factor;
    if (2 * (a % factor) >= factor)
        ++q;
    return (negative ? -q : q) * factor;
}

Money MoneyQuotient(Money a, Money divisor, int decimals)
{
    if (divisor == 0)
        return 0;
    decimals = std::clamp(decimals, 0, 4);
    __int128 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // The quotient in units of 10^-decimals, its remainder rounding it away from zero.
    const bool negative = (a < 0) != (divisor < 0);
    // Scaling by up to 10^4 can exceed 64 bits, hence the wide type. As a and divisor share one
    // unit, it cancels out: 100 ÷ 60 to two decimals is 10000 ÷ 60 = 166 with 40 left over, so
    // 167.
    const __int128 n = (a < 0 ? -__int128(a) : __int128(a)) * scale;
    const __int128 d = divisor < 0 ? -__int128(divisor) : __int128(divisor);
    __int128 q = n / d;
    if (2 * (n % d) >= d)
        ++q;
    __int128 unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    // The quotient goes back to ten-thousandths: 167 hundredths × 100 is 16700, or 1.67.
    return Money(negative ? -q * unit : q * unit);
}

Money TaxAmount(Money amount, double ratePercent)
{
    // amount (10^-4) × rate (10^-4) gives 10^-8 of a percent; whole units are 10^10 of that.
    const __int128 product = __int128(amount) * __int128(MoneyFromDouble(ratePercent));
    const __int128 unit = __int128(10000000000LL);
    const bool negative = product < 0;
    const __int128 a = negative ? -product : product;
    __int128 q = a / unit;
    // For 1050 at 5 percent the product is 10500000 × 50000 = 525000000000, or 52 units with
    // exactly half a unit left over, so the tax is 53.
    if (2 * (a % unit) >= unit)
        ++q;
    return Money(negative ? -q : q) * kMoneyUnit;
}

double ValueOfText(const QString& text)
{
    return db::val(text).toDouble();
}

QString DecimalOfText(const QString& text)
{
    return DecimalText(ValueOfText(text));
}

Money MoneyOfText(const QString& text)
{
    // The common form, digits with at most four decimals (a stored amount, a box's
    // number), read directly: the same value as the way through Val, without its cost.
    const qsizetype n = text.size();
    qsizetype i = n > 0 && text[0] == u'-' ? 1 : 0;
    const bool negative = i == 1;
    qint64 whole = 0;
    int intDigits = 0, decimals = 0;
    // A 14th digit is read only to turn the short way down. Thirteen whole digits and four
    // decimals make 17, which fit a qint64. isDigit also accepts digits of other scripts, so the
    // ASCII test is needed.
    for (; i < n && text[i].isDigit() && text[i].unicode() < 128 && intDigits < 14; ++i, ++intDigits)
        whole = whole * 10 + (text[i].unicode() - u'0');
    bool plain = intDigits > 0 && intDigits < 14;
    if (plain && i < n && text[i] == u'.') {
        ++i;
        for (; i < n && text[i].isDigit() && text[i].unicode() < 128 && decimals < 5; ++i, ++decimals)
            whole = whole * 10 + (text[i].unicode() - u'0');
        // "12." and a fifth decimal both take the long way, the latter because it needs rounding.
        plain = decimals > 0 && decimals <= 4;
    }
    if (plain && i == n) {
        // Fills up to four decimals: "12.5" was read as 125 and becomes 125000.
        for (int d = decimals; d < 4; ++d)
            whole *= 10;
        return negative ? -whole : whole;
    }
    return MoneyFromText(DecimalOfText(text)).value_or(0);
}

} // namespace orvane
