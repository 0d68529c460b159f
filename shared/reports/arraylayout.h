#pragma once
// ArrayLayout: a layout of the rows its window hands over as one array (a print view read
// back by position), so that each cell is taken by its column's position.
#include "platform/report/layout.h"
#include "platform/report/table.h"

#include <QString>

namespace orvane {

class ArrayLayout : public report::Layout {
public:
    using Layout::Layout;

    void 取得欲列印陣列資料(const report::Table& rows) { setRecords(rows); }

protected:
    // The cell at that position of a row, its blanks trimmed.
    QString textAt(int column, int row) const;
};

} // namespace orvane
