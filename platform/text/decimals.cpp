/*
 * Rounds digit strings by adding one at the last kept digit, with no number type in between.
 */
#include "platform/text/decimals.h"

namespace text {

QString roundedDigits(const QString& whole, const QString& fraction, int places)
{
    QString digits = whole + fraction.leftJustified(places, u'0', true);
    // Only the first dropped digit decides; those after it cannot change a half.
    if (fraction.size() > places && fraction[places] >= u'5') {
        qsizetype k = digits.size() - 1;
        while (k >= 0 && digits[k] == u'9')
            digits[k--] = u'0';
        if (k < 0)
            digits.prepend(u'1');
        else
            digits[k] = QChar(digits[k].unicode() + 1);
    }
    return digits;
}

} // namespace text
