#pragma once
// The lines grid (fml明細) of the outsourcing order windows, driven by a table of columns:
// headings, widths, formats, Big5 limits and their messages, key rules, the F9 look-ups
// (the job, a phrase category, plate materials, vendors with a hidden code column), the
// columns Delete empties, the 結案 toggle and the line amount 版數 × 單價. Rows 1 to
// LineCount are the order's lines. The job column's F9 and a typed job number go to the
// window's hooks (jobLookup, jobEdited), so each program fills a job its own way.
#include "shared/detailgrid/documentlines.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace orvane {

struct OutsourcingColumn {
    QString heading;
    double width = 10;             // characters of the grid font
    bool hidden = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    int decimals = -1;             // a text within the limit formatted "0" (0) or "0.00" (2); -1 as typed
    int limit = 0;                 // Big5 bytes; 0: typing is discarded (lookup columns)
    QString limitMessage;          // empty: "最多只可輸入<limit>個字!"
    enum class Keys { Any, Drop, Upper, UpperFlag } keys = Keys::Any; // Drop: every character; UpperFlag: 結案
    bool continueEdit = false;     // an edit starts from the cell's text
    enum class Lookup { None, Job, Phrase, PlateMaterial, Vendor } lookup = Lookup::None;
    QString phraseCategory;        // Phrase: the key the phrase lookup opens on
    int lookupCut = 0;             // the chosen text cut to these bytes (0: the limit)
    int codeColumn = 0;            // Vendor: the column that takes the code (cut to 10)
    QList<int> deleteEmpties;      // Delete in this column empties these columns of the row
    bool settledFlag = false;      // 結案: a click within LineCount toggles "Y" / "N"
    bool amountFactor = false;     // an edit recomputes the line amount
    bool jobNumber = false;        // the end of an edit goes to jobEdited (typed job numbers)
};

struct OutsourcingGrid {
    std::vector<OutsourcingColumn> columns;   // column c + 1 of the grid
    // The line amount: amount := value of quantity × value of price, formatted "0"; 0: none.
    int quantityColumn = 0, priceColumn = 0, amountColumn = 0;
    int rowHeight = 450;           // twips
};

class OutsourcingLines : public DocumentLines {
public:
    OutsourcingLines(const OutsourcingGrid& spec, grid::SheetGrid* grid, QPushButton* deleteButton,
                     QPushButton* lookupButton, QWidget* dialogParent);

    const OutsourcingGrid& spec() const { return spec_; }
    int columnCount() const { return int(spec_.columns.size()); }

    // Hooks of the window.
    // F9 in the job column (the row is current and may be filled): true when the row was
    // filled, and the cell then moves one column on.
    std::function<bool(int row)> jobLookup;
    // The end of an edit in a jobNumber column within its limit (the text not yet stored):
    // the hook writes the cells it fills; true when a job was filled.
    std::function<bool(int row, const QString& text)> jobEdited;
    // linesChanged also runs after a 結案 toggle and a Delete that empties cells.

    QString cell(int row, int col) const;        // grid cell, from 1
    int column(const QString& heading) const;    // first column with it, 0 none

    // The help button also greyed where the column has no look-up.
    void fml明細_SelChange() override;
    // A click on a 結案 cell of a counted row toggles it.
    void fml明細_Click(int row, int col);

    // Moves on from the current cell as the window's Enter does in the grid (one cell on).
    void moveOn();

protected:
    bool takeEntry(int row, int col, QString text) override;
    void help(int row, int col) override;
    void emptyOnDelete(int row, int col) override;
    // F9 without Shift, Ctrl or Alt.
    bool isHelpKey(const ui::KeyDown& k) const override;
    void filterKey(int col, ui::KeyChar& k) override;

private:
    const OutsourcingColumn* columnAt(int col) const;

    OutsourcingGrid spec_;
};

} // namespace orvane
