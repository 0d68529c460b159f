#include "platform/grid/sheetmodel.h"

#include "platform/text/decimals.h"

namespace grid {

// A number written as text, rounded half away from zero on its decimal digits to the
// given number of decimals; text that is no plain number comes back unchanged.
QString roundedText(const QString& text, int decimals)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    QString whole, frac;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && !point)
            point = true;
        else if (c.isDigit() && c.unicode() < 128)
            (point ? frac : whole).append(c);
        else
            return text;
    }
    if (whole.isEmpty() && frac.isEmpty())
        return text;
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    const QString digits = text::roundedDigits(whole, frac, decimals);
    QString out = decimals > 0 ? digits.left(digits.size() - decimals) + u'.' + digits.right(decimals) : digits;
    while (out.size() > 1 && out[0] == u'0' && out[1] != u'.')
        out.remove(0, 1);
    bool zero = true;
    for (QChar c : out)
        zero = zero && (c == u'0' || c == u'.');
    if (negative && !zero)
        out.prepend(u'-');
    return out;
}

} // namespace grid
