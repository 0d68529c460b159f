/*
 * Turns values into the text a report prints, plainly or through a number mask. numberOf reads a
 * value into a Decimal, whose digit strings are then shifted, padded and cut as text, so no double
 * is calculated with here. plainDecimal writes that number without a mask; with one, formatMask
 * picks a section of the mask by whether the number is positive, negative or zero, and
 * formatSection fills that section's digit places. Values that do not read as numbers come back as
 * their own text, or as nullopt from decimalText. No state is kept between calls.
 */
#include "format.h"

#include "platform/text/decimals.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace report {
namespace {

// A decimal number as text: sign, integer digits without leading zeros (empty for 0) and
// the fraction digits as written. Working on the digits keeps 12.345 exactly 12.345.
struct Decimal {
    bool negative = false;
    QString whole;
    QString fraction;

    // Ignores the sign and trailing fraction zeros: "-0.00" is zero. The writers test this next to
    // negative, so that a zero prints without a minus.
    bool isZero() const
    {
        if (!whole.isEmpty())
            return false;
        for (QChar c : fraction)
            if (c != u'0')
                return false;
        return true;
    }
};

// Narrower than QChar::isDigit, which also accepts digits of other scripts; those make a text a
// non-number here.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Brings whole into the form isZero() relies on: "007" becomes "7" and "0" becomes empty.
void stripLeadingZeros(QString& digits)
{
    int i = 0;
    while (i < digits.size() && digits[i] == u'0')
        ++i;
    digits.remove(0, i);
}

// Reads optional sign, digits with commas, point and exponent, and gives nullopt if anything is
// left over, so "12 kg" is not a number. ".5" and "5." both pass.
std::optional<Decimal> parseDecimal(const QString& input)
{
    const QString s = input.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    Decimal d;
    int i = 0;
    if (s[0] == u'+' || s[0] == u'-') {
        d.negative = s[0] == u'-';
        i = 1;
    }
    bool point = false;
    int digits = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (isAsciiDigit(c)) {
            (point ? d.fraction : d.whole).append(c);
            ++digits;
        } else if (c == u',' && !point && digits > 0) {
            continue; // thousands separator
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point gets this far without a digit and is no number.
    if (digits == 0)
        return std::nullopt;
    int exponent = 0;
    if (i < s.size()) {
        if (s[i] != u'e' && s[i] != u'E')
            return std::nullopt;
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
            negativeExponent = s[i] == u'-';
            ++i;
        }
        QString e;
        for (; i < s.size() && isAsciiDigit(s[i]); ++i)
            e.append(s[i]);
        // At most four exponent digits are taken, which limits the zeros padded below to 9999 and
        // keeps toInt in range.
        if (e.isEmpty() || e.size() > 4 || i != s.size())
            return std::nullopt;
        exponent = e.toInt() * (negativeExponent ? -1 : 1);
    }
    // Moves the point by moving digits between the two strings, padding with zeros first. For
    // "1.5e3" the fraction "5" grows to "500" and joins the whole part, giving "1500". For "12e-3"
    // the whole part becomes "012" and moves into the fraction, giving 0.012.
    if (exponent > 0) {
        if (d.fraction.size() < exponent)
            d.fraction.append(QString(exponent - d.fraction.size(), u'0'));
        d.whole.append(d.fraction.left(exponent));
        d.fraction.remove(0, exponent);
    } else if (exponent < 0) {
        const int n = -exponent;
        if (d.whole.size() < n)
            d.whole.prepend(QString(n - d.whole.size(), u'0'));
        d.fraction.prepend(d.whole.right(n));
        d.whole.chop(n);
    }
    stripLeadingZeros(d.whole);
    return d;
}

bool isIntegerType(int id)
{
    switch (id) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Char:
        return true;
    default:
        return false;
    }
}

bool isFloatType(int id) { return id == QMetaType::Double || id == QMetaType::Float; }

bool isTextType(int id) { return id == QMetaType::QString || id == QMetaType::QByteArray; }

// Numbers and texts alike go through parseDecimal, so they end up in the same normal form.
std::optional<Decimal> numberOf(const QVariant& v)
{
    const int id = v.typeId();
    // Unsigned 64-bit values take their own path because the upper half of their range does not
    // fit a signed long long.
    if (isIntegerType(id))
        return parseDecimal(id == QMetaType::ULongLong || id == QMetaType::ULong
                                ? QString::number(v.toULongLong())
                                : QString::number(v.toLongLong()));
    if (isFloatType(id)) {
        const double x = v.toDouble();
        // Infinity and NaN have no decimal digits; callers then fall back to the value's own text
        // or to nullopt.
        if (!std::isfinite(x))
            return std::nullopt;
        // The shortest text that reads back as the same double: the decimal value the
        // user saw, not the binary expansion.
        return parseDecimal(QString::number(x, 'g', QLocale::FloatingPointShortest));
    }
    return parseDecimal(v.toString());
}

QString plainDecimal(const Decimal& d)
{
    QString fraction = d.fraction;
    while (!fraction.isEmpty() && fraction.back() == u'0')
        fraction.chop(1);
    QString s = d.whole.isEmpty() ? QStringLiteral("0") : d.whole;
    if (!fraction.isEmpty())
        s += u'.' + fraction;
    if (d.negative && !d.isZero())
        s.prepend(u'-');
    return s;
}

// Rounds to `places` decimals, half away from zero; the fraction then has exactly `places`
// digits.
Decimal roundDecimal(Decimal d, int places)
{
    if (d.fraction.size() <= places) {
        d.fraction.append(QString(places - d.fraction.size(), u'0'));
        return d;
    }
    // The result is read as whole and fraction digits run together without a point: with two
    // places, "1235" splits into "12" and "35". Leading zeros are stripped again because isZero()
    // expects an empty whole part for zero.
    const QString digits = text::roundedDigits(d.whole, d.fraction, places);
    d.whole = digits.left(digits.size() - places);
    d.fraction = digits.right(places);
    stripLeadingZeros(d.whole);
    return d;
}

// One element of a mask section. text is filled for Percent and Literal; digit places, point and
// comma leave it empty.
struct Token {
    enum Kind { Zero, Hash, Point, Comma, Percent, Literal } kind;
    QString text;
    bool isDigit() const { return kind == Zero || kind == Hash; }
};

QList<Token> tokenize(const QString& section)
{
    QList<Token> out;
    bool point = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        // A backslash makes the next character literal, so "\0" prints a zero instead of opening a
        // digit place. A backslash at the very end stands for itself.
        if (c == u'\\' && i + 1 < section.size()) {
            out.append(Token{Token::Literal, QString(section[++i])});
        } else if (c == u'"') {
            const int end = section.indexOf(u'"', i + 1);
            // A quote that is not closed runs to the end of the section.
            const int stop = end < 0 ? section.size() : end;
            out.append(Token{Token::Literal, section.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'0') {
            out.append(Token{Token::Zero, {}});
        } else if (c == u'#') {
            // From the second one on, a point fails the test below and becomes literal text, so a
            // section has at most one decimal point.
            out.append(Token{Token::Hash, {}});
        } else if (c == u'.' && !point) {
            point = true;
            out.append(Token{Token::Point, {}});
        } else if (c == u',') {
            out.append(Token{Token::Comma, {}});
        } else if (c == u'%') {
            out.append(Token{Token::Percent, QStringLiteral("%")});
        } else {
            out.append(Token{Token::Literal, QString(c)});
        }
    }
    return out;
}

// Cuts at semicolons outside quotes and escapes. The result has at least one entry, even for an
// empty mask, so formatMask can read sections[0] unchecked.
QStringList splitSections(const QString& mask)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'"')
            quoted = !quoted;
        // The backslash is kept along with its character because tokenize interprets it later.
        // Skipping that character here stops an escaped quote or semicolon from acting as one.
        if (c == u'\\' && i + 1 < mask.size() && !quoted) {
            current += c;
            current += mask[++i];
            continue;
        }
        if (c == u';' && !quoted) {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    sections.append(current);
    return sections;
}

// A comma goes in wherever a multiple of three digits is still to come: "1234567" gives
// "1,234,567".
QString groupThousands(const QString& digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

// Fills one mask section. withSign is false when the section stands for negatives or zero and
// brings its own marking.
QString formatSection(Decimal d, const QString& section, bool withSign)
{
    const QList<Token> tokens = tokenize(section);
    int pointAt = -1;
    int fractionPlaces = 0;
    bool percent = false;
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Point)
            pointAt = i;
        else if (tokens[i].kind == Token::Percent)
            percent = true;
        else if (pointAt >= 0 && tokens[i].isDigit())
            ++fractionPlaces;
    }
    // A percent sign moves the point two places right, once however many signs there are. This
    // precedes rounding, so the mask's decimals apply to the percentage: 0.125 under "0%" becomes
    // 12.5 and prints "13%".
    if (percent) {
        if (d.fraction.size() < 2)
            d.fraction.append(QString(2 - d.fraction.size(), u'0'));
        d.whole += d.fraction.left(2);
        d.fraction.remove(0, 2);
        stripLeadingZeros(d.whole);
    }
    d = roundDecimal(d, fractionPlaces);
    // Decided after rounding, so -0.004 under "0.00" prints "0.00" without a minus.
    const QString sign = withSign && d.negative && !d.isZero() ? QStringLiteral("-") : QString();

    // Integer part: the commas between digit places only ask for grouping.
    const int intEnd = pointAt >= 0 ? pointAt : int(tokens.size());
    QList<Token> intTokens;
    bool grouping = false;
    for (int i = 0; i < intEnd; ++i) {
        if (tokens[i].kind != Token::Comma) {
            intTokens.append(tokens[i]);
            continue;
        }
        // A comma groups when digit places stand on both sides of it, as in "#,##0". Commas
        // elsewhere are dropped without printing.
        bool before = false, after = false;
        for (int j = 0; j < i; ++j)
            before = before || tokens[j].isDigit();
        for (int j = i + 1; j < intEnd; ++j)
            after = after || tokens[j].isDigit();
        grouping = grouping || (before && after);
    }
    // Indexes into intTokens, which has lost its commas, not into tokens. pieces runs parallel to
    // intTokens.
    QList<int> places;
    for (int i = 0; i < intTokens.size(); ++i)
        if (intTokens[i].isDigit())
            places.append(i);

    QStringList pieces(intTokens.size());
    for (int i = 0; i < intTokens.size(); ++i)
        if (!intTokens[i].isDigit())
            pieces[i] = intTokens[i].text;
    QString prefix;
    int next = d.whole.size() - 1; // digits fill the places from the right
    // 1130405 under "###/##/##" prints "113/04/05". Once the digits run out, '0' places print a
    // zero and '#' places nothing: 5 under "000" gives "005".
    for (int p = int(places.size()) - 1; p >= 0; --p) {
        const Token& t = intTokens[places[p]];
        QString& piece = pieces[places[p]];
        if (next < 0) {
            piece = t.kind == Token::Zero ? QStringLiteral("0") : QString();
        } else if (p == 0) {
            piece = d.whole.left(next + 1); // the leftmost place takes what is left over
            next = -1;
        } else {
            piece = d.whole[next--];
        }
    }
    // Without an integer digit place the whole part would be lost, so it goes in front: 12.5 under
    // ".00" prints "12.50".
    if (places.isEmpty())
        prefix = d.whole;

    QString integer;
    // Grouping works on the joined digits, so unfilled '#' places add no stray comma: 12 under
    // "#,##0" stays "12". Literals before the first and after the last place are put back around
    // them.
    if (grouping && !places.isEmpty()) {
        QString digits;
        for (int p : places)
            digits += pieces[p];
        for (int i = 0; i < places.front(); ++i)
            integer += pieces[i];
        integer += groupThousands(digits);
        for (int i = places.back() + 1; i < intTokens.size(); ++i)
            integer += pieces[i];
    } else {
        integer = pieces.join(QString());
    }

    QString fraction;
    if (pointAt >= 0) {
        // The point prints even when no decimals follow: 5 under "0.##" gives "5.".
        fraction = QStringLiteral(".");
        int j = 0;
        for (int i = pointAt + 1; i < tokens.size(); ++i) {
            const Token& t = tokens[i];
            if (!t.isDigit()) {
                if (t.kind != Token::Comma)
                    fraction += t.text;
                continue;
            }
            // roundDecimal left one fraction digit for each digit place after the point, so j
            // stays in range.
            const QChar digit = d.fraction[j];
            bool restZero = true;
            for (int k = j; k < d.fraction.size(); ++k)
                restZero = restZero && d.fraction[k] == u'0';
            // A '#' place keeps its digit while something other than zero is still to come: under
            // "0.###", 1.05 keeps its inner zero and drops the last one.
            if (t.kind == Token::Zero || !restZero)
                fraction += digit;
            ++j;
        }
    }
    return sign + prefix + integer + fraction;
}

} // namespace

// Only number types are rewritten; a text such as "1,500" is returned as it is, unlike in
// decimalText.
QString plainText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    const int id = value.typeId();
    if (isIntegerType(id) || isFloatType(id)) {
        if (const auto d = numberOf(value))
            return plainDecimal(*d);
    }
    return value.toString();
}

std::optional<QString> decimalText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const auto d = numberOf(value);
    if (!d)
        return std::nullopt;
    return plainDecimal(*d);
}

QString formatMask(const QVariant& value, const QString& mask)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (mask.isEmpty() || mask == QStringView(kGeneralNumber))
        return plainText(value);
    const int id = value.typeId();
    // Without this test a text of blanks would count as a non-number and come back with its
    // blanks.
    if (isTextType(id) && value.toString().trimmed().isEmpty())
        return {};
    const auto d = numberOf(value);
    if (!d)
        return value.toString();
    const QStringList sections = splitSections(mask);
    // An empty section falls through to the first one. The choice is made before rounding, so
    // 0.004 under "0.00;;-" takes the first section and prints "0.00".
    if (d->isZero() && sections.size() >= 3 && !sections[2].isEmpty())
        return formatSection(*d, sections[2], false);
    if (d->negative && sections.size() >= 2 && !sections[1].isEmpty()) {
        Decimal positive = *d;
        positive.negative = false;
        // The section shows the sign in its own way: -12.5 under "0.00;(0.00)" prints "(12.50)".
        return formatSection(positive, sections[1], false);
    }
    return formatSection(*d, sections[0], true);
}

} // namespace report
