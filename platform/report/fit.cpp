#include "fit.h"

#include "format.h"
#include "layout.h"
#include "render.h"

#include "platform/text/figures.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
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

// The blank a text's glyphs keep from a rule standing beside them on their line (a table's
// column rule, a box's side, its own frame): a glyph on the rule reads as cut by it.
constexpr double ruleGap = 20;

// How near a text's glyphs come to a vertical rule beside them on their line, in twips from
// the rule's edge (its pen's half width off its centre); nothing when none stands nearer
// than ruleGap or the rule passes through the glyphs (crosses reports those).
std::optional<double> nearRule(const Rule& r, const Item& it, const QRectF& glyphs)
{
    const QLineF& l = r.line;
    if (std::abs(l.x1() - l.x2()) >= 1)
        return std::nullopt;
    const double top = std::min(l.y1(), l.y2()), bottom = std::max(l.y1(), l.y2());
    const double inset = std::min(glyphs.height() / 4, lineHeightOf(it.font) * 0.2);
    if (bottom <= glyphs.top() + inset || top >= glyphs.bottom() - inset)
        return std::nullopt;
    const double half = r.owner->kind == Item::Line ? r.owner->weight * 7.5 : 7.5;
    const double x = l.x1();
    double gap = -1;
    if (x <= glyphs.left() + slack)
        gap = glyphs.left() - x - half;
    else if (x >= glyphs.right() - slack)
        gap = x - glyphs.right() - half;
    else
        return std::nullopt;
    if (gap >= ruleGap)
        return std::nullopt;
    return std::max(0.0, gap);
}

// A text that is only an opening bracket belongs to what follows it, a closing one to what
// precedes it ("(5 天)"): no blank is kept on that side.
bool opens(const QString& t)
{
    static const QString brackets = QStringLiteral("([{（〔［｛「『【〈《");
    const QString s = t.trimmed();
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return brackets.contains(c) || c.isSpace(); });
}
bool closes(const QString& t)
{
    static const QString brackets = QStringLiteral(")]}）〕］｝」』】〉》");
    const QString s = t.trimmed();
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return brackets.contains(c) || c.isSpace(); });
}

struct Placed {
    const Item* item;
    QRectF ink;            // the extent, narrowed to the glyphs' height
    double left, right;    // the ink's horizontal span
    double lead = 0, trail = 0; // the first and the last blank between its words, as painted
};

// The blank two texts on one line (a left of b) must keep between their inks: half a wide
// glyph of the larger face, so that figures, headings and a value beside its label read
// apart, and more than the blank each has between its words next to the other (up to a wide
// glyph), so that a spaced heading's letters are not read with its neighbour's; none between
// a bracket and what it encloses.
double gapNeeded(const Placed& a, const Placed& b)
{
    if (opens(a.item->text) || closes(b.item->text))
        return 0;
    const double em = std::max(a.item->font.size, b.item->font.size) * 20;
    const double inner = std::max(std::min(a.trail, em), std::min(b.lead, em));
    return std::max(em / 2, inner > 0 ? inner + em / 4 : 0);
}

struct Close {
    const Placed* a; // the left one
    const Placed* b;
    double gap;
};

// Two texts printed over each other as the overprint check sees them: their extents meet.
bool overprints(const Placed& x, const Placed& y)
{
    const QRectF both = x.ink & y.ink;
    return both.width() > slack && both.height() > slack;
}

// Whether two texts stand on one line closer than the gap (or run into each other) with no
// rule between them to part them; texts printed over each other only when `overprinted`
// (the overprint check reports those).
std::optional<Close> closeness(const Placed& x, const Placed& y, const std::vector<Rule>& rules, bool overprinted)
{
    const Placed* a = &x;
    const Placed* b = &y;
    const double top = std::max(a->ink.top(), b->ink.top()), bottom = std::min(a->ink.bottom(), b->ink.bottom());
    if (bottom - top <= slack)
        return std::nullopt; // not on one line
    if (b->left < a->left)
        std::swap(a, b);
    const double gap = b->left - a->right;
    if (gap >= gapNeeded(*a, *b))
        return std::nullopt;
    if (!overprinted && overprints(*a, *b))
        return std::nullopt;
    const bool parted = std::any_of(rules.begin(), rules.end(), [&](const Rule& r) {
        const QLineF& l = r.line;
        return std::abs(l.x1() - l.x2()) < 1 && l.x1() >= a->right - slack && l.x1() <= b->left + slack
               && std::min(l.y1(), l.y2()) <= top && std::max(l.y1(), l.y2()) >= bottom;
    });
    if (parted)
        return std::nullopt;
    return Close{a, b, gap};
}

std::vector<Close> closePairs(const std::vector<Placed>& texts, const std::vector<Rule>& rules)
{
    std::vector<Close> out;
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (const auto c = closeness(texts[i], texts[j], rules, false))
                out.push_back(*c);
    return out;
}

void addRules(std::vector<Rule>& rules, const Item& it)
{
    if (it.kind == Item::Line && it.weight > 0 && it.penStyle != Qt::NoPen)
        rules.push_back({QLineF(it.p1, it.p2), &it});
    else if ((it.kind == Item::Box && it.shape == Shape::Rectangle) || it.isText())
        addSides(rules, it, it.rect);
}

Placed placedOf(const Item& it)
{
    const QRectF glyphs = textGlyphs(it);
    const QRectF extent = textExtent(it);
    Placed p{&it, inkOf(extent, lineHeightOf(it.font)), glyphs.left(), glyphs.right()};
    // The blanks between its words, on one line only, narrowed as the text is.
    const QString t = it.text.trimmed();
    if (t.contains(u'\n') || extent.height() > lineHeightOf(it.font) * 1.5)
        return p;
    static const QRegularExpression blanks(QStringLiteral("[ \u3000]+"));
    const int whole = textWidth(it.font, it.text);
    const double k = whole > 0 ? extent.width() / whole : 1;
    bool first = true;
    for (auto m = blanks.globalMatch(t); m.hasNext();) {
        const double w = textWidth(it.font, m.next().captured()) * k;
        if (first)
            p.lead = w;
        p.trail = w;
        first = false;
    }
    return p;
}

// Bands follow each other down a page and never share a strip of it: a band that reaches
// into another one prints its rules and texts over the other's (a heading repeated over a
// row that grew). A band's area is what its items cover, cut where the band cuts them.
void bandOverlaps(const Page& page, const QString& where, QStringList& out)
{
    struct Area {
        int band;
        QString section;
        QRectF rect;
    };
    std::vector<Area> areas;
    for (const Item& it : page.items) {
        if (it.band <= 0)
            continue;
        QRectF r = it.kind == Item::Line ? QRectF(QPointF(it.p1), QPointF(it.p2)).normalized() : QRectF(it.rect);
        if (!it.clip.isNull())
            r = r.intersected(QRectF(it.clip));
        auto a = std::find_if(areas.begin(), areas.end(), [&](const Area& x) { return x.band == it.band; });
        if (a == areas.end())
            areas.push_back({it.band, it.section, r});
        else
            a->rect = a->rect.united(r);
    }
    for (size_t i = 0; i < areas.size(); ++i)
        for (size_t j = i + 1; j < areas.size(); ++j) {
            const Area& a = areas[i];
            const Area& b = areas[j];
            const double across = std::min(a.rect.right(), b.rect.right()) - std::max(a.rect.left(), b.rect.left());
            const double down = std::min(a.rect.bottom(), b.rect.bottom()) - std::max(a.rect.top(), b.rect.top());
            if (across > slack && down > slack)
                out << QStringLiteral("%1%2: band laid over %3 by %4 twips").arg(where, a.section, b.section).arg(std::lround(down));
        }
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
        bandOverlaps(page, where, out);
        std::vector<Rule> rules;
        struct Text {
            const Item* item;
            QRectF ink;
            QRectF glyphs; // the glyphs' own ink of a one-line text, else its extent
            bool tight;    // glyphs differs from the extent
        };
        std::vector<Text> texts;
        std::vector<Placed> placed;
        for (const Item& it : page.items) {
            addRules(rules, it);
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
            placed.push_back(placedOf(it));
            if (!it.clip.isNull() && !QRectF(it.clip).contains(ink))
                out << QStringLiteral("%1: \"%2\" cut by its band").arg(name, it.text);
            const QRectF glyphs = textGlyphs(it);
            texts.push_back({&it, ink, glyphs, glyphs != extent});
        }
        for (const Text& t : texts) {
            // A drawn line across a one-line text is measured against its glyphs' own ink: one
            // through the top of its characters cuts them though the line's leading is blank.
            // (A box's side may lie under a filled box painted over it, as a title's shadow.)
            const QRectF across = t.tight ? t.glyphs.adjusted(slack, slack, -slack, -slack) : t.ink;
            for (const Rule& r : rules)
                if (r.owner != t.item && (crosses(r.line, t.ink) || (r.owner->kind == Item::Line && std::abs(r.line.y1() - r.line.y2()) < 1 && crosses(r.line, across)))) {
                    out << QStringLiteral("%1%2: \"%3\" crosses a rule of %4").arg(where, t.item->name, t.item->text, r.owner->name);
                    break;
                }
        }
        for (const Text& t : texts) {
            for (const Rule& r : rules)
                if (const auto gap = nearRule(r, *t.item, t.glyphs)) {
                    out << QStringLiteral("%1%2: \"%3\" touches a rule of %4 (%5 twips off)")
                               .arg(where, t.item->name, t.item->text, r.owner->name).arg(std::lround(*gap));
                    break;
                }
        }
        for (const Close& c : closePairs(placed, rules))
            out << QStringLiteral("%1%2: \"%3\" runs into %4 \"%5\" (%6 twips apart)")
                       .arg(where, c.a->item->name, c.a->item->text, c.b->item->name, c.b->item->text)
                       .arg(std::lround(c.gap));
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

namespace {

// The texts among `shown` that keepApart must lay out: those that may stand closer to another
// text of their line than any gap asks, and those near enough to one of them to be crowded by
// its edit (an edit keeps a one-line text inside its box or its extent; a wrapped one stays
// between its box's sides but may take more lines). Laying out every text of every band
// costs most of a long list's time; most texts are known far apart from their neighbours by
// a bound of their width alone (textReach), the others by their extent, measured once.
std::vector<size_t> nearNeighbours(const std::vector<Item>& items, const std::vector<size_t>& shown)
{
    struct Span {
        QRectF reach; // where its ink may lie
        QRectF box;   // and where an edit may move it
        double em;
        bool blanks;  // a blank between its words, which may widen the gap it asks
    };
    static const QRegularExpression blank(QStringLiteral("[ \u3000]"));
    std::vector<Span> spans;
    spans.reserve(shown.size());
    for (size_t i : shown) {
        const Item& it = items[i];
        const double em = double(it.font.size) * 20;
        QRectF reach = textReach(it);
        QRectF box(it.rect.left(), it.rect.top(), it.rect.width(), it.rect.height());
        if (reach.isNull()) {
            // Its extent, widened for glyphs that stand out of their advance.
            reach = textExtent(it).adjusted(-em / 4, 0, em / 4, 0);
            box = box.united(reach);
            if (it.wrap) {
                box.setTop(-1e9);
                box.setBottom(1e9);
            }
        }
        spans.push_back({reach, box, em, it.text.trimmed().contains(blank)});
    }
    // The widest gap gapNeeded asks of the two: half a glyph of the larger face, or between
    // texts with blanks among their words a glyph and a quarter.
    const auto near = [](const QRectF& a, const QRectF& b, const Span& x, const Span& y) {
        const double down = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
        if (down <= 0)
            return false;
        const double gap = std::max(a.left(), b.left()) - std::min(a.right(), b.right());
        const double em = std::max(x.em, y.em);
        return gap < em * (x.blanks || y.blanks ? 1.25 : 0.5) + 2 * slack;
    };
    std::vector<char> take(spans.size(), 0);
    for (size_t a = 0; a < spans.size(); ++a)
        for (size_t b = a + 1; b < spans.size(); ++b)
            if (near(spans[a].reach, spans[b].reach, spans[a], spans[b]))
                take[a] = take[b] = 1;
    // Those an edit of a taken text may come close to: near its box.
    std::vector<char> ring = take;
    for (size_t a = 0; a < spans.size(); ++a) {
        if (!take[a])
            continue;
        for (size_t b = 0; b < spans.size(); ++b)
            if (!ring[b] && near(spans[a].box, spans[b].reach, spans[a], spans[b]))
                ring[b] = 1;
    }
    std::vector<size_t> out;
    for (size_t k = 0; k < spans.size(); ++k)
        if (ring[k])
            out.push_back(shown[k]);
    return out;
}

} // namespace

void keepApart(std::vector<Item>& items, size_t from)
{
    // A few rounds: a text narrowed for its left neighbour may still face its right one.
    for (int round = 0; round < 3; ++round) {
        std::vector<Rule> rules;
        std::vector<size_t> shown;
        for (size_t i = from; i < items.size(); ++i) {
            addRules(rules, items[i]);
            if (items[i].isText() && !items[i].text.trimmed().isEmpty())
                shown.push_back(i);
        }
        std::vector<Placed> texts;
        for (size_t i : nearNeighbours(items, shown))
            texts.push_back(placedOf(items[i]));
        const std::vector<Close> close = closePairs(texts, rules);
        if (close.empty())
            return;
        std::vector<const Item*> narrowed; // once a round: a second neighbour is met afresh
        // How far a text stands too close to its neighbours besides `partner`, as placed now:
        // the blank each lacks summed, a text printed over it counted as lacking all of it.
        const auto crowding = [&](const Item& it, const Item* partner) {
            const Placed p = placedOf(it);
            double lacking = 0;
            for (const Placed& o : texts) {
                if (o.item == &it || o.item == partner)
                    continue;
                if (overprints(p, o))
                    lacking += gapNeeded(p, o) * 4;
                else if (const auto c = closeness(p, o, rules, true))
                    lacking += gapNeeded(*c->a, *c->b) - c->gap;
            }
            return lacking;
        };
        // An edit of one text, kept only where it parts the two and brings it no closer to
        // any other.
        const auto tryEdit = [&](const Close& c, const Item* which, const std::function<void(Item&)>& edit) {
            if (std::find(narrowed.begin(), narrowed.end(), which) != narrowed.end())
                return false;
            Item& it = items[size_t(which - items.data())];
            const Item* partner = which == c.a->item ? c.b->item : c.a->item;
            const double before = crowding(it, partner);
            const auto whole = [](const Item& t) {
                return wholeInBox(t) && (t.clip.isNull() || QRectF(t.clip).contains(inkOf(textExtent(t), lineHeightOf(t.font))));
            };
            const bool wasWhole = whole(it);
            const Item kept = it;
            edit(it);
            const Placed moved = placedOf(it);
            const Placed other = placedOf(*partner);
            if (closeness(moved, other, rules, true) || overprints(moved, other) || crowding(it, partner) > before + 0.5
                || (wasWhole && !whole(it))) {
                it = kept;
                return false;
            }
            narrowed.push_back(which);
            return true;
        };
        for (const Close& c : close) {
            const double need = std::ceil(gapNeeded(*c.a, *c.b) - c.gap + 4);
            // The edits of one side's text that give the blank, from the least seen:
            //  - moving inside its box where it leaves room there, away from its neighbour
            //    (a blank kept inside the box on that side; the box stays);
            //  - moving and narrowing at once when it is aligned to its neighbour's side
            //    without room;
            //  - narrowing towards the side it is aligned to, when that is not its neighbour's
            //    (a centred text gives on both sides), to no less than half its width;
            //  - a text of several lines wraps in what is left beside the blank, where the
            //    lines its box holds still take it.
            const auto editsOf = [&](const Placed& p) {
                std::vector<std::function<void(Item&)>> out(3);
                const Item& it = *p.item;
                const bool facesRight = &p == c.a;
                const Qt::Alignment h = it.align & Qt::AlignHorizontal_Mask;
                const bool centred = (h & Qt::AlignHCenter) != 0;
                const bool anchoredThere = facesRight ? (h & Qt::AlignRight) != 0 : !(h & (Qt::AlignRight | Qt::AlignHCenter));
                const QRectF e = textExtent(it);
                const auto inset = [facesRight, need](Item& t) {
                    if (facesRight)
                        t.padRight += int(need);
                    else
                        t.padLeft += int(need);
                };
                if (textGlyphs(it).height() >= lineHeightOf(it.font) * 1.5) {
                    if (it.wrap && it.rect.width() - it.padLeft - it.padRight > need * 3)
                        out[0] = inset;
                    return out;
                }
                // The blank in its box on the far side, which it may move into.
                const double room = facesRight ? e.left() - it.rect.left() - it.padLeft
                                               : it.rect.left() + it.rect.width() - it.padRight - e.right();
                // Narrowing scales the glyphs' span: the factors are taken from it.
                Item plain = it;
                plain.narrow = 1;
                plain.fitWidth = 0;
                const double natural = textGlyphs(plain).width();
                const double width = p.right - p.left;
                if (natural <= 0 || centred)
                    ;
                else if (anchoredThere && room >= need)
                    out[0] = inset;
                else if (anchoredThere && width - (need - std::max(0.0, room)) > width / 2)
                    out[2] = [inset, k = (width - (need - std::max(0.0, room))) / natural](Item& t) {
                        inset(t);
                        t.narrow = k;
                    };
                if (natural > 0 && !anchoredThere) {
                    const double shortfall = need * (centred ? 2 : 1);
                    if (width - shortfall > width / 2)
                        out[1] = [k = (width - shortfall) / natural](Item& t) { t.narrow = k; };
                }
                return out;
            };
            // The wider text first: it loses the least.
            const Placed* first = c.a->right - c.a->left >= c.b->right - c.b->left ? c.a : c.b;
            const Placed* second = first == c.a ? c.b : c.a;
            const auto firstEdits = editsOf(*first), secondEdits = editsOf(*second);
            bool done = false;
            // A caption beside its value keeps its width where the value can give.
            for (const size_t kind : {size_t(0), size_t(2), size_t(1)})
                for (const auto& [p, edits] : {std::pair{first, &firstEdits}, std::pair{second, &secondEdits}})
                    if (!done && (*edits)[kind])
                        done = tryEdit(c, p->item, (*edits)[kind]);
        }
        if (narrowed.empty())
            return;
    }
}

void keepFirstPage(const Document& doc, const QString& owner)
{
    const QString folder = qEnvironmentVariable("ORVANE_FITCHECK_GRAB");
    if (folder.isEmpty() || doc.pages.empty())
        return;
    QString name = owner + u'-' + doc.name;
    name.replace(QRegularExpression(QStringLiteral(R"([/\\:*?"<>|])")), QStringLiteral("_"));
    QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(name).arg(n));
    // 120 dots an inch: a sheet's every figure readable, an A4 page about a megapixel.
    constexpr double dpi = 120;
    const double scale = dpi / 1440;
    QImage image(QSize(int(std::ceil(doc.paper.width() * scale)), int(std::ceil(doc.paper.height() * scale))), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.scale(scale, scale);
        paintPage(p, doc.pages.front());
    }
    image.save(path);
}

QStringList repeatedRowFaults(Layout& layout, const std::function<void(Table&)>& vary)
{
    const Table rows = layout.records();
    if (rows.isEmpty())
        return {};
    // Enough rows for several pages even of a short list; each row's copies stand together,
    // so that groups keep their rows.
    constexpr int enough = 90;
    const int copies = std::max(2, (enough + rows.rowCount() - 1) / rows.rowCount());
    Table varied = rows;
    if (vary)
        vary(varied);
    Table repeated(rows.columns());
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int n = 0; n < copies; ++n) {
            const Table& from = n % 2 ? varied : rows;
            std::vector<QVariant> values;
            values.reserve(size_t(from.columnCount()));
            for (int c = 0; c < from.columnCount(); ++c)
                values.push_back(from.at(c, r));
            repeated.appendRow(std::move(values));
        }
    layout.setRecords(std::move(repeated));
    QStringList out;
    try {
        out = fitFaults(layout.run());
    } catch (...) {
        layout.setRecords(rows);
        throw;
    }
    layout.setRecords(rows);
    return out;
}

QStringList numberFaults(const Document& doc)
{
    QStringList out;
    for (const Page& page : doc.pages)
        pageNumberFaults(page, QStringLiteral("%1 p%2 ").arg(doc.name).arg(page.number), out);
    return out;
}

void keepOffRules(std::vector<Item>& items, size_t from)
{
    std::vector<Rule> rules;
    for (size_t i = from; i < items.size(); ++i)
        addRules(rules, items[i]);
    if (rules.empty())
        return;
    // Whole inside its box less its blanks: a one-line text on one line still, a wrapped one
    // on the lines its box holds.
    const auto holds = [](const Item& it, int lines) {
        const QRectF e = textExtent(it);
        const double left = it.rect.left() + it.padLeft, right = it.rect.left() + it.rect.width() - it.padRight;
        const int taken = linesTaken(it);
        return e.left() >= left - 1 && e.right() <= right + 1 && wholeInBox(it) && (lines > 1 ? taken <= std::max(lines, linesHeld(it)) : taken == lines);
    };
    for (size_t i = from; i < items.size(); ++i) {
        Item& it = items[i];
        if (!it.isText() || it.text.trimmed().isEmpty())
            continue;
        // Most texts have no upright rule near their box: those are not laid out here.
        const double reach = ruleGap + 30;
        const bool ruled = std::any_of(rules.begin(), rules.end(), [&](const Rule& r) {
            const QLineF& l = r.line;
            return std::abs(l.x1() - l.x2()) < 1 && l.x1() > it.rect.left() - reach && l.x1() < it.rect.left() + it.rect.width() + reach
                   && std::max(l.y1(), l.y2()) > it.rect.top() && std::min(l.y1(), l.y2()) < it.rect.top() + it.rect.height();
        });
        if (!ruled)
            continue;
        // A few rounds: a text moved off one rule may come near the other.
        for (int round = 0; round < 3; ++round) {
            const QRectF glyphs = textGlyphs(it);
            // The blank its box keeps on a side: up to the rule's edge and the gap beyond.
            int left = it.padLeft, right = it.padRight;
            bool near = false;
            for (const Rule& r : rules) {
                if (!nearRule(r, it, glyphs))
                    continue;
                near = true;
                const double half = r.owner->kind == Item::Line ? r.owner->weight * 7.5 : 7.5;
                if (r.line.x1() <= glyphs.left() + slack)
                    left = std::max(left, int(std::ceil(r.line.x1() + half + ruleGap)) + 1 - it.rect.left());
                else
                    right = std::max(right, it.rect.left() + it.rect.width() - int(std::floor(r.line.x1() - half - ruleGap)) + 1);
            }
            if (!near)
                break;
            const Item before = it;
            const int lines = linesTaken(before);
            it.padLeft = left;
            it.padRight = right;
            if (holds(it, lines))
                continue;
            // No room beside it: a text on one line is narrowed into what is left, a wrapped
            // one set half a point smaller at a time; neither by more than a fifth.
            if (lines == 1 && !it.text.contains(u'\n')) {
                const double area = it.rect.width() - it.padLeft - it.padRight;
                const double natural = textWidth(it.font, it.text) * 1.01;
                // As drawn: a text fitted to a width (fitWidth) or shrunk at its floor is
                // narrowed already.
                const double was = natural > 0 ? std::min(1.0, textExtent(before).width() * 1.01 / natural) : 1.0;
                if (natural > 0 && area / natural >= was * 0.8) {
                    it.narrow = std::min(area / natural, was);
                    if (holds(it, 1))
                        continue;
                }
            } else {
                bool fits = false;
                for (double size = before.font.size - 0.5; !fits && size >= before.font.size * 0.8; size -= 0.5) {
                    it.font.size = size;
                    fits = holds(it, lines);
                }
                if (fits)
                    continue;
            }
            it = before;
            break;
        }
    }
}

} // namespace report
