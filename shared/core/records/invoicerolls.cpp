/*
 * Proposes an invoice number from a period's rolls and the numbers already issued in it.
 * NextInvoiceNumber loads both lists, takes the highest issued number in text order and either
 * counts on from it or turns to an unused roll. Both paths rest on the parsing helpers, which
 * split a number into letters and serial so that roll membership becomes plain arithmetic. Nothing
 * is written, so two calls without an insert between them give the same answer.
 */
#include "shared/core/records/invoicerolls.h"

#include "shared/core/session/context.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace orvane {

namespace {

struct Serial {
    QString letters;
    qint64 value = 0;
};

// The letters and serial of a roll number; nullopt for any other text.
std::optional<Serial> serialOf(const QString& number)
{
    if (!IsRollNumber(number))
        return std::nullopt;
    return Serial{number.left(2), number.mid(2).toLongLong()};
}

QString numberText(const QString& letters, qint64 serial)
{
    // Eight is a minimum width, so a larger serial would grow a ninth digit; NextInvoiceNumber
    // switches rolls at 99999999 before that can happen.
    return letters + QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0'));
}

// The value the text begins with (its leading digits), 0 when none.
qint64 leadingValue(const QString& text)
{
    qint64 v = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Stops before the multiplication could overflow; the value is by then far above the
        // 99999999 it is compared with.
        if (v > 999999999999LL)
            break;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

} // namespace

bool IsRollNumber(const QString& number)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z]{2}[0-9]{8}$"));
    return form.match(number).hasMatch();
}

std::vector<QString> PeriodRolls(const db::Connection& conn, const QString& period)
{
    std::set<QString> rolls; // text order, each once
    for (const db::Row& r :
         conn.query(R"(select "發票號碼" from "Invoicemonths" where "發票月份" = ?)", {period})) {
        const QString n = orvane::TrimBlanks(r.text(0));
        if (IsRollNumber(n))
            rolls.insert(n);
    }
    return {rolls.begin(), rolls.end()};
}

QString NextInvoiceNumber(const db::Connection& conn, const QString& period)
{
    const std::vector<QString> rolls = PeriodRolls(conn, period);
    const db::Rows issued =
        conn.query(R"(select "發票號碼" from "Invoprint" where "發票月份" = ?)", {period});
    if (issued.empty())
        return rolls.empty() ? QString() : rolls.front();

    QStringList numbers;
    for (const db::Row& r : issued)
        numbers << r.text(0);
    // Text order of the client, so both engines agree whatever their collation.
    const QString highest = *std::max_element(numbers.begin(), numbers.end());

    // Whether a number lies in roll r, and whether it is the roll's last number.
    auto inRoll = [](const Serial& n, const Serial& r) {
        // The upper bound is exclusive: a roll starting at AB00000001 holds 1 to 250, and 251 is
        // outside it.
        return n.letters == r.letters && n.value >= r.value && n.value < r.value + kRollSize;
    };
    bool switchRoll = false;
    const std::optional<Serial> h = serialOf(highest);
    if (h) {
        if (h->value >= 99999999)
            switchRoll = true;
        for (const QString& roll : rolls) {
            // Dereferenced unchecked because PeriodRolls returns only texts that passed
            // IsRollNumber.
            const Serial r = *serialOf(roll);
            if (inRoll(*h, r) && h->value == r.value + kRollSize - 1)
                switchRoll = true;
        }
    } else if (leadingValue(highest.mid(2)) >= 99999999) {
        switchRoll = true;
    }
    if (!switchRoll) {
        // A highest number of another shape still counts on from its leading digits: "AB12X" gives
        // 12 and so "AB00000013".
        const qint64 serial = h ? h->value : leadingValue(highest.mid(2));
        return numberText(highest.left(2), serial + 1);
    }

    std::vector<Serial> used;
    for (const QString& n : numbers)
        if (const auto s = serialOf(orvane::TrimBlanks(n)))
            used.push_back(*s);
    // Rolls come in ascending order, so the first one without an issued number is the lowest.
    for (const QString& roll : rolls) {
        const Serial r = *serialOf(roll);
        const bool holds = std::any_of(used.begin(), used.end(), [&](const Serial& n) { return inRoll(n, r); });
        if (!holds)
            return roll;
    }
    return QString();
}

} // namespace orvane
