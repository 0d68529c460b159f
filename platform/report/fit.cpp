#include "fit.h"

#include "layout.h"
#include "render.h"

#include <QFontMetricsF>
#include <QLineF>
#include <algorithm>
#include <cmath>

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
    }
    return out;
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

} // namespace report
