#pragma once
// ListGrid: the read-only list of the lookup windows and query panels. Row 0 is the header
// row, named by the columns of the rows shown; data rows count from 1; columns count from
// 0, as the choice arrays count them. The current row is always a data row (never the
// header) and is selected across all its columns.
//
// A row is chosen with Enter, a double click (where the window allows it) or the right
// mouse button; the right button takes the current row, not the one under the pointer,
// unless the list is set to move its highlight there first (a list whose rows are taken one
// after another, as a plate list into an order). onChoose gets the current row, 0 when the list has no rows (the window decides what an
// empty choice means).
#include <QColor>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class QTableView;

namespace grid {

// Rows as a query gives them: column names and one list of values per row.
struct ListData {
    QStringList columns;
    QList<QVariantList> rows;
};

// The seven colours of a list.
struct ListColors {
    QColor backdrop;   // the area beside and below the cells
    QColor cells;      // cell background
    QColor headerBack; // header row background
    QColor headerText; // header row text
    QColor selBack;    // selected row background
    QColor selText;    // selected row text
    QColor accent;     // the line under the header row and between header cells
};

// A value as the list shows it: NULL as "", whole numbers without decimals, other
// numbers with up to 15 significant digits, dates as text.
QString listText(const QVariant& v);

class ListGrid : public QWidget {
    Q_OBJECT
public:
    explicit ListGrid(QWidget* parent = nullptr);
    ~ListGrid() override;

    // Shows the rows; the first data row becomes current. Column widths and alignments
    // set before stay with their column indexes.
    void setData(const ListData& data);
    // The same for a list read a part at a time: data holds the first rows, more gives up to n
    // further rows (fewer when they end) and is asked as the list is scrolled toward its end
    // or a row past those read is wanted (setCurrentRow, text, fetchAll).
    void setData(const ListData& data, std::function<QList<QVariantList>(int n)> more);
    // Whether rows remain to be read, and reading them all (a print of every row).
    bool hasMoreRows() const;
    void fetchAll();
    void clear();

    int rowCount() const; // the rows read so far
    int columnCount() const;
    QString columnName(int col) const;
    int columnOf(const QString& name) const; // -1 when none
    // Cell text as shown, hidden columns included.
    QString text(int row, int col) const;
    QStringList rowTexts(int row) const;

    int currentRow() const; // 0 when there are no rows
    // Makes a data row current (clamped to the rows there are) and selects it whole.
    void setCurrentRow(int row);

    // Width in twips; 0 hides the column, whose texts stay readable.
    void setColumnWidthTw(int col, int twips);
    // The outer width, in pixels, that shows columns of this many twips together without
    // scrolling sideways: the columns, the vertical scroll bar and the frame.
    int widthForColumns(int twips) const;
    // The reverse: the twips of columns the list shows side by side without scrolling
    // sideways, room kept for the vertical scroll bar.
    int insideWidthTw() const;
    int columnWidthTw(int col) const;
    // Widens each shown column whose heading or a text of the rows read does not fit it to
    // that text, first out of the room the columns leave empty in the list, then out of
    // columns wider than their own texts (never below them); what is still missing the
    // list scrolls sideways for. The widths set stay as they are where their texts fit.
    void fitColumnsToTexts();
    void setColumnAlignment(int col, Qt::Alignment alignment);
    // The heading's alignment of a column (default: the view's own).
    void setHeaderAlignment(int col, Qt::Alignment alignment);
    void setRowHeightTw(int twips);

    void setColors(const ListColors& colors);
    ListColors colors() const;

    // A free text the window keeps with the list (the remembered row of a refill).
    void setTag(const QString& tag) { tag_ = tag; }
    QString tag() const { return tag_; }

    void setDoubleClickChooses(bool on);
    bool doubleClickChooses() const;
    void setRightButtonMovesHighlight(bool on) { rightButtonMovesHighlight_ = on; }
    bool rightButtonMovesHighlight() const { return rightButtonMovesHighlight_; }

    void setRedraw(bool on);

    std::function<void(int row)> onChoose;
    std::function<void(int row)> onRowChange;

    // The table view inside, and a row's rectangle in its viewport (tests).
    QTableView* view() const;
    QRect rowRect(int row) const;

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString tag_;
    bool rightButtonMovesHighlight_ = false;
};

} // namespace grid
