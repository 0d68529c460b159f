/*
 * Keeps a list box as a child of the sheet's viewport, hidden at first, and turns a clicked item
 * into the grid's pick callback. The cell edges are remembered, and place() turns them into
 * pixels.
 */
#include "platform/grid/sheetgridimpl.h"

#include <QPointer>

namespace grid {

CellList::CellList(SheetGrid* grid, int id, const QString& name)
    : QListWidget(grid->view()->viewport()), grid_(grid), id_(id)
{
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFont(grid->font());
    hide();
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        setSelection(row(item));
        // The pick handler may delete the grid, and this list with it, so the guard is tested
        // before the focus goes back.
        QPointer<SheetGrid> g(grid_);
        if (grid_->onListPick)
            grid_->onListPick(*this);
        if (g)
            g->view()->setFocus(Qt::OtherFocusReason);
    });
}

int CellList::selection() const
{
    const QList<QListWidgetItem*> s = selectedItems();
    return s.isEmpty() ? -1 : row(s.first());
}

void CellList::setSelection(int index)
{
    clearSelection();
    if (index >= 0 && index < count()) {
        setCurrentRow(index);
        item(index)->setSelected(true);
    }
}

QString CellList::itemText(int index) const
{
    const QListWidgetItem* i = item(index);
    return i ? i->text() : QString();
}

void CellList::setCellRect(int left, int top, int right, int bottom)
{
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    place();
}

void CellList::place()
{
    const SheetGrid::Impl& g = *grid_->d;
    const int x1 = g.edgeX(left_), x2 = g.edgeX(right_);
    const int y1 = g.edgeY(top_), y2 = g.edgeY(bottom_);
    // QRect's corners are inclusive: edges 100 and 180 cover pixels 100 to 179, and equal edges
    // still leave one pixel.
    setGeometry(QRect(QPoint(x1, y1), QPoint(qMax(x1, x2 - 1), qMax(y1, y2 - 1))));
}

} // namespace grid
