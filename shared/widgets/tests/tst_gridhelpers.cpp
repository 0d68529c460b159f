// The spreadsheet-grid procedures on a real grid, offscreen.
#include "platform/grid/sheetgrid.h"
#include "platform/ui/units.h"
#include "shared/widgets/gridhelpers.h"

#include <QPushButton>
#include <QtTest>

using namespace orvane;

namespace {

// A grid of the window's extent, with rows given as "a|b|c" texts from row 1.
std::unique_ptr<grid::SheetGrid> makeGrid(const QStringList& rows = {}, int maxCol = 12)
{
    auto g = std::make_unique<grid::SheetGrid>();
    g->setObjectName(QStringLiteral("fml明細"));
    g->setMaxCol(maxCol);
    g->resize(800, 600);
    for (int r = 0; r < rows.size(); ++r) {
        // split keeps empty parts, so a cell's column is the number of bars before it plus one:
        // "||e" puts "e" into column 3.
        const QStringList cells = rows[r].split(u'|');
        for (int c = 0; c < cells.size(); ++c)
            g->setCellText(r + 1, c + 1, cells[c]);
    }
    return g;
}

// Phrase rows as a record set's copy gives them: fields first (代號, 類別, 內容).
FieldRows phraseArray(const QList<QStringList>& rows, int fields = 3)
{
    FieldRows out(static_cast<size_t>(fields));
    for (const QStringList& r : rows) {
        // A field missing from a row becomes a null value. With fields = 1 the array holds the
        // numbers alone, which drives BuildDropDown past its checks on the number of fields.
        for (int f = 0; f < fields; ++f)
            out[size_t(f)].push_back(f < r.size() ? QVariant(r[f]) : QVariant());
    }
    return out;
}

// The list's texts in display order, so that one comparison covers content, order and count.
QStringList items(grid::CellList* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->itemText(i);
    return out;
}

} // namespace

// Qt Test runs each slot once, or once per row of the slot of the same name ending in _data. Every
// run builds its own grid through makeGrid, so no row depends on what an earlier one left behind.
class TestGridHelpers : public QObject {
    Q_OBJECT
private slots:
    void checkPrevRowFilled_data();
    void checkPrevRowFilled();
    void copyGridToArray_data();
    void copyGridToArray();
    void copyArrayToGridTurnsNullsIntoEmptyCellsAndKeepsRowsBelow();
    void deleteGridRow_data();
    void deleteGridRow();
    void clearGridEmptiesAndGoesHome();
    void findInGrid_data();
    void findInGrid();
    void advanceRowCount_data();
    void advanceRowCount();
    void enableForRow_data();
    void enableForRow();
    void enableIfPrevRowFilledSetsStateAndColour();
    void rowHeightAppliesToEveryRow();
    void highlightMovesTheMark();
    void buildDropDown_data();
    void buildDropDown();
    void buildDropDownReusesItsList();
    void buildDropDownWithAForeignIdChangesNothing();
    void showDropDown_data();
    void showDropDown();
    void showDropDownCoversHiddenColumnsAfterTheCell();
};

void TestGridHelpers::checkPrevRowFilled_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("filled");
    // Row 1 has no row above it and passes without a cell being read, on an empty grid as well as
    // on one with empty texts.
    QTest::newRow("row 1 of an empty grid") << QStringList{} << 1 << true;
    QTest::newRow("row 1 under anything") << QStringList{"", ""} << 1 << true;
    // The current row is 3, so row 2 is the one examined; its three cells hold blanks alone and
    // count as empty.
    QTest::newRow("row above only blanks") << QStringList{"x", "  |   | "} << 3 << false;
    QTest::newRow("row above empty") << QStringList{"x"} << 3 << false;
    // The value sits in column 12, the grid's maximum, so the search has to include the last
    // column.
    QTest::newRow("one cell in the last column") << QStringList{"x", "|||||||||||y"} << 3 << true;
    QTest::newRow("one cell in column 2") << QStringList{"", " |a"} << 3 << true;
}

void TestGridHelpers::checkPrevRowFilled()
{
    QFETCH(QStringList, rows);
    QFETCH(int, row);
    QFETCH(bool, filled);
    auto g = makeGrid(rows);
    g->setCurrentCell(row, 1);
    QCOMPARE(CheckPrevRowFilled(g.get()), filled);
}

void TestGridHelpers::copyGridToArray_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("expectRows");
    QTest::addColumn<int>("expectCols");
    // The empty grid gives a 1 by 1 array, not one line of 12 cells, so element [0][0] can be read
    // in either case.
    QTest::newRow("empty grid: one empty element") << QStringList{} << 1 << 1;
    // Only rows 1 and 5 hold text. The last used row decides the length, and every line is as wide
    // as the maximum column, 12.
    QTest::newRow("last used row 5, blank rows between") << QStringList{"a", "", "", "", "||e"} << 5 << 12;
}

void TestGridHelpers::copyGridToArray()
{
    QFETCH(QStringList, rows);
    QFETCH(int, expectRows);
    QFETCH(int, expectCols);
    auto g = makeGrid(rows);
    // The array starts with two old lines: the copy must replace them, not append to them.
    GridLines lines{{"stale"}, {"stale"}};
    CopyGridToArray(g.get(), lines);
    QCOMPARE(lines.size(), expectRows);
    for (const QStringList& l : lines)
        QCOMPARE(l.size(), expectCols);
    if (rows.isEmpty()) {
        QCOMPARE(lines[0][0], QString());
    } else {
        QCOMPARE(lines[0][0], QStringLiteral("a"));
        // An unused row between used ones stays in the array as a full line of empty texts, so
        // array index and grid row keep their distance of one.
        QCOMPARE(lines[1], QStringList(12, QString()));
        QCOMPARE(lines[4][2], QStringLiteral("e"));
    }
}

void TestGridHelpers::copyArrayToGridTurnsNullsIntoEmptyCellsAndKeepsRowsBelow()
{
    auto g = makeGrid({"old|old|old", "old|old|old", "old|old|old"});
    // Two records of three fields, given field first; a null in each record.
    FieldRows copy = {{QVariant("A1"), QVariant("A2")}, {QVariant(), QVariant(12.5)}, {QVariant(3), QVariant()}};
    // The array is turned on its side: the first field {"A1", "A2"} becomes column 1 of rows 1 and
    // 2, the null of the second field an empty cell in row 1. Row 3 lies below the two records and
    // keeps its old text.
    CopyArrayToGrid(g.get(), copy);
    QCOMPARE(g->block(1, 1, 3, 3), (GridLines{{"A1", "", "3"}, {"A2", "12.5", ""}, {"old", "old", "old"}}));
}

void TestGridHelpers::deleteGridRow_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("0 deletes the current row") << 2 << 0 << QStringList{"1", "3", "4"};
    QTest::newRow("negative deletes the current row") << 4 << -1 << QStringList{"1", "2", "3"};
    QTest::newRow("3 deletes row 3 wherever the cursor is") << 1 << 3 << QStringList{"1", "2", "4"};
}

void TestGridHelpers::deleteGridRow()
{
    QFETCH(int, current);
    QFETCH(int, row);
    QFETCH(QStringList, left);
    // Column 1 holds each line's original number, so the texts left there tell which line was
    // deleted.
    auto g = makeGrid({"1|a", "2|b", "3|c", "4|d"});
    g->setCurrentCell(current, 2);
    DeleteGridRow(g.get(), row);
    QCOMPARE(g->lastRow(), 3);
    for (int r = 0; r < left.size(); ++r)
        QCOMPARE(g->cellText(r + 1, 1), left[r]);
}

void TestGridHelpers::clearGridEmptiesAndGoesHome()
{
    // The cursor starts on the last used row, away from column 1, with an unused row in between,
    // so both the emptying and the way back to (1, 1) show.
    auto g = makeGrid({"a|b", "c|d", "", "e"});
    g->setCurrentCell(4, 2);
    ClearGrid(g.get());
    QCOMPARE(g->lastRow(), 0);
    QCOMPARE(g->currentRow(), 1);
    QCOMPARE(g->currentCol(), 1);
    // Redraw is switched off during the clearing; left off, the grid would no longer paint.
    QVERIFY(g->redraw());
}

void TestGridHelpers::findInGrid_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    // Column 1 holds 5, 10 and 15. The texts of column 2 are there to be missed by the search: "x"
    // stands there and nowhere else.
    const QStringList lines{"5|類別", "10|x", "15|5"};
    QTest::newRow("empty grid") << QStringList{} << "5" << false;
    QTest::newRow("a sequence number in use") << lines << "10" << true;
    QTest::newRow("a free number") << lines << "20" << false;
    // "1" begins both "10" and "15", so a search by prefix or part would wrongly report it.
    QTest::newRow("part of a cell is no match") << lines << "1" << false;
    QTest::newRow("another column is not searched") << lines << "x" << false;
    // The blank belongs to the cell's text here, unlike in CheckPrevRowFilled, which trims.
    QTest::newRow("cells match whole, not trimmed") << QStringList{"5 "} << "5" << false;
}

void TestGridHelpers::findInGrid()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, text);
    QFETCH(bool, found);
    auto g = makeGrid(rows);
    QCOMPARE(FindInGrid(text, g.get()), found);
}

void TestGridHelpers::advanceRowCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("after");
    // With 2 lines entered and the cursor on row 5 the count becomes 3, not 5: one call adds one
    // line at most.
    QTest::newRow("one step, not a jump") << 2 << 5 << 3;
    QTest::newRow("first line") << 0 << 1 << 1;
    QTest::newRow("on the last line") << 5 << 5 << 5;
    // Moving back up to row 2 of 6 must not lower the count.
    QTest::newRow("within the lines") << 6 << 2 << 6;
}

void TestGridHelpers::advanceRowCount()
{
    QFETCH(int, count);
    QFETCH(int, row);
    QFETCH(int, after);
    auto g = makeGrid();
    g->setCurrentCell(row, 1);
    AdvanceRowCount(count, g.get());
    QCOMPARE(count, after);
}

void TestGridHelpers::enableForRow_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("an entered line") << 3 << 3 << true;
    QTest::newRow("below the lines") << 3 << 4 << false;
    // Rows count from 1, so with a count of 0 no row is an entered line.
    QTest::newRow("no lines") << 0 << 1 << false;
}

void TestGridHelpers::enableForRow()
{
    QFETCH(int, count);
    QFETCH(int, row);
    QFETCH(bool, enabled);
    auto g = makeGrid();
    QPushButton button;
    // The button starts in the opposite state, so the test passes only if the call really sets it.
    button.setEnabled(!enabled);
    g->setCurrentCell(row, 1);
    EnableForRow(count, g.get(), &button);
    QCOMPARE(button.isEnabled(), enabled);
}

void TestGridHelpers::enableIfPrevRowFilledSetsStateAndColour()
{
    auto g = makeGrid({"a"});
    QPushButton button;
    // From row 2 the row above is the filled row 1; from row 3, further down, it is the unused row
    // 2. The same button goes from enabled to disabled, which shows that the colour changes back
    // too.
    g->setCurrentCell(2, 1);
    EnableIfPrevRowFilled(&button, g.get());
    QVERIFY(button.isEnabled());
    QCOMPARE(button.palette().color(QPalette::Button), ui::vbColor(0xC0C0FF));
    g->setCurrentCell(3, 1);
    EnableIfPrevRowFilled(&button, g.get());
    QVERIFY(!button.isEnabled());
    // The Disabled group is named here because a disabled button is painted from it.
    QCOMPARE(button.palette().color(QPalette::Disabled, QPalette::Button), ui::vbColor(0xC0C0C0));
}

void TestGridHelpers::rowHeightAppliesToEveryRow()
{
    auto g = makeGrid();
    // Row 7 gets a height of its own first; the common height must replace it.
    g->setRowHeightTw(7, 900);
    SetGridRowHeight(400, g.get());
    // Rows 500 and maxRow were never touched, so they show that the height reaches rows without
    // content as well.
    for (int r : {1, 7, 500, g->maxRow()})
        QCOMPARE(g->rowHeightTw(r), 400);
}

void TestGridHelpers::highlightMovesTheMark()
{
    auto g = makeGrid({"a|b", "c|d", "e|f"});
    const QColor mark = ui::vbColor(0xC0FFFF);
    g->setCurrentCell(1, 1);
    // Previous row 0 means row 1, which is also the current row: the mark has to survive the
    // clearing of the old one.
    HighlightGridRow(0, g.get());
    QCOMPARE(g->rowFill(1), mark);
    QCOMPARE(g->currentCol(), 2);

    g->setCurrentCell(3, 1);
    HighlightGridRow(1, g.get());
    // An invalid colour means the row has no fill of its own, which is what clearing the mark
    // leaves.
    QVERIFY(!g->rowFill(1).isValid());
    QCOMPARE(g->rowFill(3), mark);
    QCOMPARE(g->currentRow(), 3);
    QCOMPARE(g->currentCol(), 2);

    // Previous row 0 stands for row 1.
    g->setRowFill(1, mark);
    g->setCurrentCell(2, 1);
    // Row 1 was given the mark's fill by hand, so its disappearance shows that 0 was taken as row
    // 1.
    HighlightGridRow(0, g.get());
    QVERIFY(!g->rowFill(1).isValid());
    QCOMPARE(g->rowFill(2), mark);
}

void TestGridHelpers::buildDropDown_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("fields");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("YN on Y") << "YN" << "Y" << 3 << QStringList{"Y", "N"};
    QTest::newRow("YN on N") << "YN" << "N" << 3 << QStringList{"N", "Y"};
    // An empty cell keeps its empty item at the top and is offered "Y", as is any text other than
    // "Y".
    QTest::newRow("YN on an empty cell") << "YN" << "" << 3 << QStringList{"", "Y"};
    QTest::newRow("an array of one field: only the cell") << "J-單位" << "張" << 1 << QStringList{"張"};
    // The answer "N" is missing because the array has a single field: the second item is added
    // from two fields on.
    QTest::newRow("YN with one field: only the cell") << "YN" << "Y" << 1 << QStringList{"Y"};
    // "套" is the second phrase of the category but moves to the top as the cell's value and is
    // left out of its old place; the others keep the array's order.
    QTest::newRow("category: the cell's phrase once, first") << "J-單位" << "套" << 3 << QStringList{"套", "張", "組"};
    QTest::newRow("category: a value that is no phrase still first") << "J-單位" << "箱" << 3
                                                                     << QStringList{"箱", "張", "套", "組"};
    QTest::newRow("category: empty cell") << "A-製版類別" << "" << 3 << QStringList{"", "製版", "打樣"};
    // The asked name ends in a blank, the array's categories are trimmed before the comparison, so
    // none is equal and the cell's empty text stays alone.
    QTest::newRow("category text is trimmed in the array only") << "J-單位 " << "" << 3 << QStringList{""};
    QTest::newRow("cell text is trimmed") << "J-單位" << "  套 " << 3 << QStringList{"套", "張", "組"};
}

void TestGridHelpers::buildDropDown()
{
    QFETCH(QString, name);
    QFETCH(QString, cell);
    QFETCH(int, fields);
    QFETCH(QStringList, expected);
    // Record 00001 has blanks around its text and 00003 one after its category; both must still
    // come out as clean phrases of J-單位.
    const FieldRows phrases = phraseArray({{"00001", "J-單位", " 張 "},
                                           {"00002", "A-製版類別", "製版"},
                                           {"00003", "J-單位 ", "套"},
                                           {"00004", "A-製版類別", "打樣"},
                                           {"00005", "J-單位", "組"}},
                                          fields);
    // The leading bar puts the text into column 2, the cell made current next; column 1 stays
    // empty.
    auto g = makeGrid({"|" + cell});
    g->setCurrentCell(1, 2);
    const int id = BuildDropDown(name, g.get(), 0, phrases);
    // 0 is the caller's sign for no list yet, so a real list must not have it as its id.
    QVERIFY(id != 0);
    grid::CellList* list = g->list(id);
    QVERIFY(list);
    QCOMPARE(list->name(), QStringLiteral("fml明細"));
    QVERIFY(list->isHidden());
    QCOMPARE(items(list), expected);
}

void TestGridHelpers::buildDropDownReusesItsList()
{
    const FieldRows phrases = phraseArray({{"1", "J-單位", "張"}, {"2", "J-單位", "套"}});
    auto g = makeGrid({"張"});
    g->setCurrentCell(1, 1);
    const int id = BuildDropDown(QStringLiteral("J-單位"), g.get(), 0, phrases);
    // The cursor moves to an empty row, so the second filling starts with "". The first gave "張",
    // "套"; had the list not been emptied, those two would still stand before the new items.
    g->setCurrentCell(2, 1);
    QCOMPARE(BuildDropDown(QStringLiteral("J-單位"), g.get(), id, phrases), id);
    QCOMPARE(items(g->list(id)), (QStringList{"", "張", "套"}));
    // Looking up by name finds the list with the known id, so the second call did not put another
    // one in its place.
    QCOMPARE(g->findList(QStringLiteral("fml明細")), g->list(id));
}

void TestGridHelpers::buildDropDownWithAForeignIdChangesNothing()
{
    auto g = makeGrid();
    // No list was ever made on this grid, so 4711 belongs to none. It comes back unchanged, and
    // the next check shows that no list was created for it.
    QCOMPARE(BuildDropDown(QStringLiteral("YN"), g.get(), 4711, phraseArray({{"1", "x", "y"}})), 4711);
    QVERIFY(!g->findList(QStringLiteral("fml明細")));
}

void TestGridHelpers::showDropDown_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("selection");
    // Row 16350 is the last one that still shows a list. "套" is the second item, so its position
    // is 1.
    QTest::newRow("row 16350 shows") << 16350 << "套" << true << 1;
    QTest::newRow("row 16351 shows nothing") << 16351 << "套" << false << -1;
    QTest::newRow("the cell's value is selected") << 2 << "張" << true << 0;
    // The text is compared with its blank, so it equals neither item, although BuildDropDown would
    // have trimmed it.
    QTest::newRow("trailing blanks: nothing selected") << 2 << "套 " << true << -1;
    QTest::newRow("empty cell: nothing selected") << 2 << "" << true << -1;
}

void TestGridHelpers::showDropDown()
{
    QFETCH(int, row);
    QFETCH(QString, cell);
    QFETCH(bool, shown);
    QFETCH(int, selection);
    auto g = makeGrid();
    // A child widget is visible only while its parent is shown, so the grid must be shown before
    // isVisible can tell anything.
    g->show();
    g->setCellText(row, 3, cell);
    g->setCurrentCell(row, 3);
    const FieldRows phrases = phraseArray({{"1", "J-單位", "張"}, {"2", "J-單位", "套"}});
    const int id = BuildDropDown(QStringLiteral("J-單位"), g.get(), 0, phrases);
    grid::CellList* list = g->list(id);
    // The list as the window fills it for this cell; then the cell's text decides.
    list->clear();
    // Fixed items make the expected positions independent of the cell: BuildDropDown would have
    // put the cell's own text first, and "套" would then be at 0 instead of 1.
    list->addItems({"張", "套"});
    ShowDropDown(id, g.get());
    QCOMPARE(list->isVisible(), shown);
    if (shown)
        QCOMPARE(list->selection(), selection);
}

void TestGridHelpers::showDropDownCoversHiddenColumnsAfterTheCell()
{
    auto g = makeGrid();
    g->show();
    g->setColumnHidden(4, true);
    g->setColumnHidden(5, true);
    g->setCurrentCell(2, 3);
    // The current cell is empty, so the list holds two items, "" and "Y"; the phrase array only
    // has to have a record.
    const int id = BuildDropDown(QStringLiteral("YN"), g.get(), 0, phraseArray({{"1", "x", "y"}}));
    ShowDropDown(id, g.get());
    grid::CellList* list = g->list(id);
    QVERIFY(list->isVisible());
    const QRect cell = g->cellRect(2, 3);
    QCOMPARE(list->geometry().left(), cell.left());
    // Two items plus two rows make four rows, 2 to 5, so the list ends where row 6 begins.
    QCOMPARE(list->geometry().top(), cell.top());
    // Two items plus two rows tall, from the cell down to the edge above row 6.
    QCOMPARE(list->geometry().bottom() + 1, g->cellRect(6, 3).top());
}

// The class is declared in a source file, so its meta-object code has to be included after it, or
// the test would not link.
QTEST_MAIN(TestGridHelpers)
#include "tst_gridhelpers.moc"
