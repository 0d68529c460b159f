#pragma once
// How the sheet grid draws its cells. Inside the grid only.
#include "platform/grid/sheetmodel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>

namespace grid {

// Cells without the selection's fill (row fills stay visible under the current cell),
// their border lines, and a frame around the current cell.
class SheetDelegate : public QStyledItemDelegate {
public:
    SheetDelegate(QTableView* view, SheetModel* model) : QStyledItemDelegate(view), view_(view), model_(model) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const RowFormat* f = model_->format(index.row());
        const QRect r = option.rect;
        if (model_->text(index.row(), index.column()).isEmpty()) {
            // An empty cell shows only its row's fill: most of a grid's cells, and the style's
            // whole item drawing for them is most of a repaint.
            if (f && f->fill.isValid())
                p->fillRect(r, f->fill);
        } else {
            QStyleOptionViewItem o = option;
            o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            if (!paintPlainText(p, o, index))
                QStyledItemDelegate::paint(p, o, index);
        }
        if (f && f->borders && f->borderColor.isValid()) {
            p->save();
            p->setPen(QPen(f->borderColor, 1));
            if (f->borders & TopBorder)
                p->drawLine(r.topLeft(), r.topRight());
            if (f->borders & BottomBorder)
                p->drawLine(r.bottomLeft(), r.bottomRight());
            if (f->borders & LeftBorder)
                p->drawLine(r.topLeft(), r.bottomLeft());
            if (f->borders & RightBorder)
                p->drawLine(r.topRight(), r.bottomRight());
            p->restore();
        }
        if (index == view_->currentIndex()) {
            p->save();
            p->setPen(QPen(option.palette.color(QPalette::Text), 2));
            p->setBrush(Qt::NoBrush);
            p->drawRect(r.adjusted(1, 1, -1, -1));
            p->restore();
        }
    }

private:
    // A cell of one line of text that fits, drawn as the style draws an item view's text, with
    // the text laid out once: the style lays it out five times a cell (three measures of the
    // same text, the elision check and the drawing), which is most of a grid's repaint. Any
    // other cell, and any other style, goes the style's own way.
    bool paintPlainText(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        const QWidget* w = option.widget;
        const QStyle* style = w ? w->style() : QApplication::style();
        if (qstrcmp(style->metaObject()->className(), "QFusionStyle") != 0)
            return false;
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        // A wrapping cell whose text fits on one line draws as one that does not wrap.
        const auto other = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
        if ((o.features & other) || !(o.features & QStyleOptionViewItem::HasDisplay)
            || o.direction != Qt::LeftToRight || o.decorationPosition != QStyleOptionViewItem::Left
            || (o.state & (QStyle::State_Editing | QStyle::State_Selected | QStyle::State_HasFocus)))
            return false;
        const QString& text = o.text;
        if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
            return false;
        for (QChar c : text) {
            if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                return false;
        }
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(o.direction);
        textOption.setAlignment(QStyle::visualAlignment(o.direction, o.displayAlignment));
        QTextLayout layout(text, o.font);
        layout.setTextOption(textOption);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(o.rect.width());
        // The item's text rectangle: the text's size with its margins, placed by the alignment
        // (the whole cell when the view shows the decoration selected).
        const qreal natural = line.naturalTextWidth();
        const QSize size(qCeil(natural) + 2 * margin, qCeil(line.height()));
        const QRect cell = o.rect;
        if (size.width() > cell.width() || size.height() > cell.height()) {
            layout.endLayout();
            return false;
        }
        const QRect itemText = o.showDecorationSelected ? cell : QStyle::alignedRect(o.direction, o.displayAlignment, size, cell);
        const QRect textRect = itemText.adjusted(margin, 0, -margin, 0);
        if (natural > textRect.width()) {
            layout.endLayout();
            return false;
        }
        line.setLineWidth(textRect.width());
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        const QRect layoutRect = QStyle::alignedRect(Qt::LayoutDirectionAuto, o.displayAlignment,
                                                     layout.boundingRect().size().toSize(), textRect);

        p->save();
        p->setClipRegion(p->hasClipping() ? p->clipRegion() & cell : QRegion(cell));
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, p, w);
        QPalette::ColorGroup group = o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(o.state & QStyle::State_Active))
            group = QPalette::Inactive;
        p->setPen(o.palette.color(group, QPalette::Text));
        layout.draw(p, QPointF(textRect.x(), layoutRect.top()));
        p->restore();
        return true;
    }

    QTableView* view_;
    SheetModel* model_;
};

} // namespace grid
