#pragma once
#include <QListWidget>
#include <QString>

namespace grid {

class SheetGrid;

// An in-cell drop-down list: a list box that floats over the sheet, placed in cell
// coordinates. It belongs to its grid; the window keeps its id (never 0) or finds it
// again by name. Picking an item (a click, or Enter in the list) raises onListPick.
class CellList : public QListWidget {
public:
    int id() const { return id_; }
    QString name() const { return objectName(); }
    // The selected item, -1 for none.
    int selection() const;
    void setSelection(int index);
    QString itemText(int index) const;
    // Cell coordinates as the sheet numbers its edges: column c spans c - 1 to c and
    // row r spans r - 1 to r.
    void setCellRect(int left, int top, int right, int bottom);

private:
    friend class SheetGrid;
    CellList(SheetGrid* grid, int id, const QString& name);
    void place();
    SheetGrid* grid_;
    int id_;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

} // namespace grid
