/*
 * Judges shown numbers by patterns on their text alone, without converting them.
 */
#include "figures.h"

#include <QRegularExpression>

namespace text {

std::optional<ShownFigure> shownFigure(const QString& text)
{
    static const QRegularExpression figure(QStringLiteral(R"(^\s*-?(\d{1,3}(?:,\d{3})+|\d+)(?:\.(\d+))?\s*$)"));
    const QRegularExpressionMatch m = figure.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(1);
    // In "12,345.67" the whole part is six characters with one comma, so five whole digits, and
    // two decimals.
    return ShownFigure{whole.contains(u','), int(whole.size() - whole.count(u',')), int(m.captured(2).size())};
}

bool showsFloatNoise(const QString& text)
{
    // The lookahead refuses a fraction followed by another digit or point, so "1.0000000.8" does
    // not count as a number here.
    static const QRegularExpression number(QStringLiteral(R"((?:^|[^\d.])\d[\d,]*\.(\d{7,})(?![\d.]))"));
    QRegularExpressionMatchIterator it = number.globalMatch(text);
    while (it.hasNext()) {
        const QString fraction = it.next().captured(1);
        if (fraction.contains(QStringLiteral("0000")) || fraction.contains(QStringLiteral("9999")))
            return true;
    }
    return false;
}

bool showsCutFigure(const QString& text)
{
    static const QRegularExpression cut(QStringLiteral(R"(^\s*-?(\d{1,3}(?:,\d{3})+|\d+)\.\s*$)"));
    return cut.match(text).hasMatch();
}

} // namespace text
