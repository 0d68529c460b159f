#include "val.h"

#include <cmath>
#include <limits>

namespace db {

namespace {

// A whole number below this keeps its integer form: the server's Val gives a double, and
// a double prints as the same digits up to here (valueText).
constexpr double kWholeLimit = 1e15;

QVariant result(double v, bool whole)
{
    if (!std::isfinite(v))
        return qint64(0);
    v += 0.0; // -0 reads as 0
    if (whole && std::fabs(v) < kWholeLimit)
        return qint64(v);
    return v;
}

int digitOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

QVariant val(const QString& text)
{
    // Blanks are ignored wherever they stand, as the original number reader did.
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            s.append(c);

    qsizetype i = 0;
    // Hexadecimal and octal forms &H1F and &O17: an unsigned whole number of 64 bits at
    // most; a wider one reads as 0.
    if (s.size() > 1 && s[0] == u'&') {
        const QChar k = s[1].toUpper();
        const int base = k == u'H' ? 16 : k == u'O' ? 8 : 0;
        if (base) {
            quint64 v = 0;
            for (qsizetype j = 2; j < s.size(); ++j) {
                const int d = digitOf(s[j]);
                if (d < 0 || d >= base)
                    break;
                if (v > (std::numeric_limits<quint64>::max() - quint64(d)) / quint64(base))
                    return qint64(0);
                v = v * quint64(base) + quint64(d);
            }
            return result(double(v), true);
        }
    }

    QString num;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        num.append(s[i++]);
    bool digits = false, point = false, exponent = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            num.append(c);
            digits = true;
        } else if (c == u'.' && !point) {
            num.append(c);
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return qint64(0);
    // Exponent: E or D, an optional sign, at least one digit.
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        qsizetype j = i + 1;
        QString e = QStringLiteral("e");
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            e.append(s[j++]);
        qsizetype k = j;
        while (k < s.size() && s[k] >= u'0' && s[k] <= u'9')
            e.append(s[k++]);
        if (k > j) {
            num.append(e);
            exponent = true;
        }
    }
    // The nearest double; a number beyond the range of doubles reads as 0 (so does one
    // too small for it, which is near enough to 0 already).
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok ? result(v, !point && !exponent) : QVariant(qint64(0));
}

} // namespace db
