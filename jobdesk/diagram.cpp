/*
 * Turns a layout name into a grid of columns and rows and paints that grid as a cut sheet. The
 * name's position in the list selects the grid, so list and table must stay in the same order.
 */
#include "diagram.h"

#include "shared/core/session/context.h"

#include <QPainter>
#include <QPen>

namespace jobdesk {

using namespace orvane;

namespace {
// Columns, then rows, by index of DiagramLayouts(): 橫二模 at 1 is one column of two rows, 十二模 at 8
// is 4 by 3.
const DiagramGrid kGrids[10] = {{1, 1}, {1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}};
}

const QStringList& DiagramLayouts()
{
    static const QStringList l{QStringLiteral("一模"), QStringLiteral("橫二模"), QStringLiteral("直二模"),
                               QStringLiteral("橫三模"), QStringLiteral("直三模"), QStringLiteral("四模"),
                               QStringLiteral("六模"),   QStringLiteral("八模"),   QStringLiteral("十二模"),
                               QStringLiteral("十六模")};
    return l;
}

int DiagramIndex(const QString& text)
{
    return int(DiagramLayouts().indexOf(orvane::TrimBlanks(text)));
}

std::optional<DiagramGrid> DiagramLayout(const QString& text)
{
    const int i = DiagramIndex(text);
    if (i < 0)
        return std::nullopt;
    return kGrids[i];
}

void DrawDiagram(QPainter& p, const QRectF& rect, DiagramGrid g)
{
    p.save();
    QPen pen(Qt::red);
    pen.setWidthF(2);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect);
    // Inner cuts only, the outline being drawn already: with 3 columns and width 300 they fall at
    // left + 100 and left + 200.
    for (int c = 1; c < g.columns; ++c) {
        const qreal x = rect.left() + rect.width() * c / g.columns;
        p.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    }
    for (int r = 1; r < g.rows; ++r) {
        const qreal y = rect.top() + rect.height() * r / g.rows;
        p.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    }
    p.restore();
}

const QString& DefaultDiagram()
{
    return DiagramLayouts().front();
}

QString StoredDiagram(const QString& stored)
{
    return stored.isEmpty() ? DefaultDiagram() : stored;
}

DiagramPicture::DiagramPicture(DiagramGrid g, QWidget* parent) : QWidget(parent), grid_(g) {}

void DiagramPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen 2 wide reaches 1 beyond the rectangle's edge; the inset keeps it inside the widget.
    DrawDiagram(p, QRectF(rect()).adjusted(2, 2, -2, -2), grid_);
}

} // namespace jobdesk
