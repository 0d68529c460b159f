#include "fit.h"

#include "format.h"
#include "render.h"

#include "platform/text/figures.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLineF>
#include <algorithm>
#include <cmath>
#include <optional>

namespace report {
namespace {

// Twips a text may touch a rule or its box's edge by: anti-aliased glyph edges.
constexpr double slack = 8;

struct Rule {
    QLineF line;
    const Item* owner;
};

void addSides(std::vector<Rule>& rules, const Item& it, const QRect& r)
{
    const double l = r.left(), t = r.top(), rt = r.left() + r.width(), b = r.top() + r.height();
    if (it.sides & TopSide)
        rules.push_back({QLineF(l, t, rt, t), &it});
    if (it.sides & BottomSide)
        rules.push_back({QLineF(l, b, rt, b), &it});
    if (it.sides & LeftSide)
        rules.push_back({QLineF(l, t, l, b), &it});
    if (it.sides & RightSide)
        rules.push_back({QLineF(rt, t, rt, b), &it});
}

// The part of a text's extent its glyphs cover: a line's leading and descent are blank.
QRectF inkOf(const QRectF& extent, double lineHeight)
{
    const double inset = std::min(extent.height() / 4, lineHeight * 0.2);
    return extent.adjusted(slack, inset, -slack, -inset);
}

bool crosses(const QLineF& l, const QRectF& ink)
{
    if (std::abs(l.x1() - l.x2()) < 1) { // vertical
        const double top = std::min(l.y1(), l.y2()), bottom = std::max(l.y1(), l.y2());
        return l.x1() > ink.left() && l.x1() < ink.right() && bottom > ink.top() && top < ink.bottom();
    }
    if (std::abs(l.y1() - l.y2()) < 1) { // horizontal
        const double left = std::min(l.x1(), l.x2()), right = std::max(l.x1(), l.x2());
        return l.y1() > ink.top() && l.y1() < ink.bottom() && right > ink.left() && left < ink.right();
    }
    return false; // a slanted stroke is a drawing, not a rule
}

// ---------------------------------------------------------------- numbers as numbers

bool isNumberValue(const Item& it)
{
    return it.value.isValid() && decimalText(it.value).has_value();
}

bool onOneLine(const Item& a, const Item& b)
{
    const int top = std::max(a.rect.top(), b.rect.top());
    const int bottom = std::min(a.rect.top() + a.rect.height(), b.rect.top() + b.rect.height());
    return bottom - top > std::min(a.rect.height(), b.rect.height()) / 2;
}

// The numbers of a page read against their values and against each other:
//  - a field given a number prints that number through its mask, nothing else;
//  - no text prints a double's noise;
//  - the numbers of one column printed without a mask print one form: "7845.9" above
//    "8546" reads as two kinds of figure (a column printed as stored on purpose says so,
//    kGeneralNumber);
//  - a number given its form (a mask, or a text set so) of four or more whole digits beside
//    one printed with thousands separators has them too;
//  - a number in the rows of a list (a detail field printed more than once on the page)
//    stands at the right of its box, as figures line up.
void pageNumberFaults(const Page& page, const QString& where, QStringList& out)
{
    QHash<QString, std::vector<const Item*>> unmasked;
    std::vector<const Item*> numbers;
    // A list's row prints its fields again and again down the page; a form's field once.
    QHash<QString, int> printed;
    for (const Item& it : page.items)
        if (it.isText() && it.section == u"Detail")
            ++printed[it.name];
    for (const Item& it : page.items) {
        if (!it.isText() || it.text.trimmed().isEmpty())
            continue;
        const QString name = where + it.name;
        if (text::showsFloatNoise(it.text))
            out << QStringLiteral("%1: \"%2\" prints a double's noise").arg(name, it.text);
        const std::optional<text::ShownFigure> n = text::shownFigure(it.text);
        if (!isNumberValue(it)) {
            // A text set as it stands counts as a figure when it is grouped or has decimals;
            // a code of digits does not.
            if (n && (n->grouped || n->decimals > 0))
                numbers.push_back(&it);
            continue;
        }
        const QString expected = formatMask(it.value, it.mask);
        if (it.text != expected)
            out << QStringLiteral("%1: \"%2\" where its value %3 prints \"%4\"").arg(name, it.text, *decimalText(it.value), expected);
        if (!n)
            continue;
        numbers.push_back(&it);
        if (it.mask.isEmpty())
            unmasked[it.name].push_back(&it);
        const bool leftAligned = !(it.align & (Qt::AlignRight | Qt::AlignHCenter));
        if (leftAligned && it.section == u"Detail" && printed.value(it.name) > 1 && it.value.typeId() == QMetaType::Double
            && textExtent(it).right() < it.rect.left() + it.rect.width() - 4 * slack)
            out << QStringLiteral("%1: \"%2\" a number at the left of its box").arg(name, it.text);
    }
    for (auto column = unmasked.cbegin(); column != unmasked.cend(); ++column) {
        const std::vector<const Item*>& items = column.value();
        for (const Item* other : items) {
            if (text::shownFigure(other->text)->decimals != text::shownFigure(items.front()->text)->decimals) {
                out << QStringLiteral("%1%2: \"%3\" and \"%4\" of one column in two forms (no mask)")
                           .arg(where, column.key(), items.front()->text, other->text);
                break;
            }
        }
    }
    // The texts next to a number on its line, left and right: its neighbours.
    const auto neighbours = [&](const Item& a) {
        const Item* left = nullptr;
        const Item* right = nullptr;
        for (const Item& b : page.items) {
            if (&b == &a || !b.isText() || b.text.trimmed().isEmpty() || !onOneLine(a, b))
                continue;
            if (b.rect.left() < a.rect.left() && (!left || b.rect.left() > left->rect.left()))
                left = &b;
            else if (b.rect.left() > a.rect.left() && (!right || b.rect.left() < right->rect.left()))
                right = &b;
        }
        return std::pair{left, right};
    };
    const auto grouped = [&](const Item* b) {
        const std::optional<text::ShownFigure> f = b ? text::shownFigure(b->text) : std::nullopt;
        return f && f->grouped && std::find(numbers.begin(), numbers.end(), b) != numbers.end();
    };
    // A value printed as stored (no mask, or kGeneralNumber) keeps its plain form; its forms
    // are read down the column above. A number given its form does as its neighbour.
    for (const Item* a : numbers) {
        const text::ShownFigure na = *text::shownFigure(a->text);
        if (na.grouped || na.wholeDigits < 4 || (isNumberValue(*a) && (a->mask.isEmpty() || a->mask == QStringView(kGeneralNumber))))
            continue;
        const auto [left, right] = neighbours(*a);
        for (const Item* b : {left, right}) {
            if (grouped(b)) {
                out << QStringLiteral("%1%2: \"%3\" without the thousands separators of %4 \"%5\" beside it")
                           .arg(where, a->name, a->text, b->name, b->text);
                break;
            }
        }
    }
}

} // namespace

QStringList fitFaults(const Document& doc)
{
    QStringList out;
    for (const Page& page : doc.pages) {
        const QString where = QStringLiteral("%1 p%2 ").arg(doc.name).arg(page.number);
        std::vector<Rule> rules;
        struct Text {
            const Item* item;
            QRectF ink;
        };
        std::vector<Text> texts;
        for (const Item& it : page.items) {
            if (it.kind == Item::Line && it.weight > 0 && it.penStyle != Qt::NoPen)
                rules.push_back({QLineF(it.p1, it.p2), &it});
            else if ((it.kind == Item::Box && it.shape == Shape::Rectangle) || it.isText())
                addSides(rules, it, it.rect);
            if (!it.isText() || it.text.trimmed().isEmpty())
                continue;
            const QRectF extent = textExtent(it);
            const QRectF box(it.rect.left(), it.rect.top(), it.rect.width(), it.rect.height());
            const QString name = where + it.name;
            if (extent.left() < box.left() - slack || extent.right() > box.right() + slack)
                out << QStringLiteral("%1: \"%2\" wider than its box (%3 twips in %4)")
                           .arg(name, it.text).arg(std::lround(extent.width())).arg(it.rect.width());
            const double lineHeight = lineHeightOf(it.font);
            if (it.wrap && lineHeight > 0) {
                const int needed = linesTaken(it);
                const int held = linesHeld(it);
                if (needed > held)
                    out << QStringLiteral("%1: \"%2\" more lines than its box (%3 in %4)").arg(name, it.text).arg(needed).arg(held);
            }
            const QRectF ink = inkOf(extent, lineHeight);
            if (!it.clip.isNull() && !QRectF(it.clip).contains(ink))
                out << QStringLiteral("%1: \"%2\" cut by its band").arg(name, it.text);
            texts.push_back({&it, ink});
        }
        for (const Text& t : texts) {
            for (const Rule& r : rules)
                if (r.owner != t.item && crosses(r.line, t.ink)) {
                    out << QStringLiteral("%1%2: \"%3\" crosses a rule of %4").arg(where, t.item->name, t.item->text, r.owner->name);
                    break;
                }
        }
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const QRectF both = texts[i].ink & texts[j].ink;
                if (both.width() > slack && both.height() > slack)
                    out << QStringLiteral("%1%2: \"%3\" overprints %4 \"%5\"")
                               .arg(where, texts[i].item->name, texts[i].item->text, texts[j].item->name, texts[j].item->text);
            }
        pageNumberFaults(page, where, out);
    }
    return out;
}

QStringList numberFaults(const Document& doc)
{
    QStringList out;
    for (const Page& page : doc.pages)
        pageNumberFaults(page, QStringLiteral("%1 p%2 ").arg(doc.name).arg(page.number), out);
    return out;
}

} // namespace report
