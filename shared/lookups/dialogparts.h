#pragma once
// The parts the small dialogs and the lookup windows are built from: a fixed-size window
// with a single border, controls placed in twips, and the two screen positions they use.
#include "platform/grid/listgrid.h"
#include "platform/ui/units.h"

#include <QDialog>

namespace db {
class Rows;
}

namespace orvane::detail {

// Rows as a query returned them, for a list.
grid::ListData ListDataOf(const db::Rows& rows);

// A fixed-size dialog of the given client size (twips) with a title and a close box only,
// its controls in 新細明體 12 pt.
void SetUpDialog(QDialog* dialog, const QString& name, const QString& caption, int widthTw, int heightTw);

// A control of the given name at a rectangle in twips of its parent.
template <class Control>
Control* AddControl(QWidget* parent, const QString& name, double left, double top, double width, double height)
{
    auto* c = new Control(parent);
    c->setObjectName(name);
    c->setGeometry(ui::twRect(left, top, width, height));
    return c;
}

// Centred across; vertically centred on the screen less 420 twips.
void CenterOnScreen(QWidget* window);
// Left edge at left twips, top edge at top twips from the screen's top-left corner.
void PlaceOnScreen(QWidget* window, double leftTwips, double topTwips);

} // namespace orvane::detail
