#include "val.h"

#include <cmath>

namespace db {

QVariant val(const QString& text)
{
    // Blanks are ignored wherever they stand, as the original number reader did.
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            s.append(c);

    qsizetype i = 0;
    // Hexadecimal and octal forms &H1F and &O17.
    if (s.size() > 1 && s[0] == u'&') {
        const QChar k = s[1].toUpper();
        const int base = k == u'H' ? 16 : k == u'O' ? 8 : 0;
        if (base) {
            qint64 v = 0;
            qsizetype j = 2;
            for (; j < s.size(); ++j) {
                const int d = s[j].isDigit() ? s[j].digitValue()
                                             : (base == 16 && s[j].toUpper() >= u'A' && s[j].toUpper() <= u'F')
                                                 ? s[j].toUpper().unicode() - 'A' + 10
                                                 : -1;
                if (d < 0 || d >= base)
                    break;
                v = v * base + d;
            }
            return v;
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
    if (!point && !exponent) {
        bool ok = false;
        const qint64 v = num.toLongLong(&ok);
        if (ok)
            return v;
    }
    return num.toDouble();
}

} // namespace db
