/*
 * Exercises the list grid through its own calls, through the table view and model behind it, and
 * through simulated keys and clicks. The List fixture fills a grid with three customers, hides two
 * columns by giving them width 0 and records the rows reported as chosen. A test that sends input
 * calls show() first, because the keys need an active window with the focus in the view. In the
 * grid's calls rows count from 1, with 0 for no row, and columns count from 0; the view and its
 * model count both from 0.
 */
#include "platform/grid/listgrid.h"

#include "platform/ui/fit.h"
#include "platform/ui/units.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QtTest>

namespace {

// The rows mix a null value, an empty text, whole and broken reals and plain texts, so that one
// set of data covers the ways a value can turn into text.
grid::ListData customers()
{
    grid::ListData d;
    d.columns = {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("聯絡電話"),
                 QStringLiteral("傳真號碼"), QStringLiteral("發票稅率")};
    d.rows = {{QStringLiteral("A1"), QStringLiteral("甲印刷"), QStringLiteral("02-1111"), QVariant(), 5.0},
              {QStringLiteral("A2"), QStringLiteral("乙出版"), QStringLiteral("02-2222"), QStringLiteral("02-2223"), 0.0},
              {QStringLiteral("B1"), QStringLiteral("丙紙業"), QString(), QString(), 12.5}};
    return d;
}

// Each test builds its own, so no selection, width or log carries over from one test to the next.
struct List {
    grid::ListGrid g;
    QList<int> chosen;
    List()
    {
        g.setObjectName(QStringLiteral("MSHFlexGrid1"));
        g.setData(customers());
        g.setColumnWidthTw(0, 1300);
        g.setColumnWidthTw(1, 2000);
        g.setColumnWidthTw(2, 1800);
        // Width 0 hides a column, while its values stay in the data and can still be read.
        g.setColumnWidthTw(3, 0);
        g.setColumnWidthTw(4, 0);
        g.onChoose = [this](int row) { chosen << row; };
        g.resize(400, 300);
    }
    // False when the window does not become active in time or the view does not end up with the
    // focus. The focus is given to the grid, and the check asks whether it was passed on to the
    // view.
    bool show()
    {
        g.show();
        if (!QTest::qWaitForWindowActive(&g))
            return false;
        g.setFocus();
        return g.view()->hasFocus();
    }
    // A third of the row's width left of its centre, which is a sixth of the width in from the
    // left edge.
    QPoint rowPoint(int row) const { return g.rowRect(row).center() - QPoint(g.rowRect(row).width() / 3, 0); }
};

} // namespace

class TestListGrid : public QObject {
    Q_OBJECT
private slots:
    void hiddenColumnsStayReadable()
    {
        List l;
        QCOMPARE(l.g.rowCount(), 3);
        QCOMPARE(l.g.columnCount(), 5);
        QVERIFY(l.g.view()->isColumnHidden(3));
        QVERIFY(!l.g.view()->isColumnHidden(2));
        // The width goes in unconverted and the view holds pixels, so the expected value is passed
        // through ui::tw().
        QCOMPARE(l.g.view()->columnWidth(0), ui::tw(1300));
        QCOMPARE(l.g.columnWidthTw(3), 0);
        QCOMPARE(l.g.text(2, 3), QStringLiteral("02-2223"));
        // Null reads as an empty text and the real 5.0 as "5", without a decimal point.
        QCOMPARE(l.g.rowTexts(1), (QStringList{QStringLiteral("A1"), QStringLiteral("甲印刷"),
                                               QStringLiteral("02-1111"), QString(), QStringLiteral("5")}));
        QCOMPARE(l.g.columnName(2), QStringLiteral("聯絡電話"));
        QCOMPARE(l.g.view()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("聯絡電話"));
        QCOMPARE(l.g.columnOf(QStringLiteral("發票稅率")), 4);
        // -1 stands for a heading that is not there, since 0 is a real column.
        QCOMPARE(l.g.columnOf(QStringLiteral("電話1")), -1);
        // Widths stay with their columns when the list is filled again.
        l.g.setData(customers());
        QVERIFY(l.g.view()->isColumnHidden(4));
        QCOMPARE(l.g.text(3, 4), QStringLiteral("12.5"));
    }

    // A column whose heading or a text of its rows is wider than the width set takes the
    // list's empty room, then what wider columns leave, then the list scrolls sideways:
    // each text whole, as the check measures it, and a column that holds its texts keeps
    // its width while there is room.
    void fitColumnsToTexts_data()
    {
        QTest::addColumn<int>("listWidth"); // the list's width, in pixels
        QTest::addColumn<int>("wideTw");    // the width set for the remark column
        QTest::addColumn<bool>("cutBefore");
        QTest::addColumn<bool>("sideways"); // the columns then wider than the list
        // The three rows follow the order in which room is found: the list's empty space, then the
        // wide remark column, then none, where the columns end up wider than the list.
        QTest::newRow("room to spare") << 600 << 1500 << true << false;
        QTest::newRow("room from a wide column") << 260 << 2400 << true << false;
        QTest::newRow("no room") << 150 << 1500 << true << true;
    }
    void fitColumnsToTexts()
    {
        QFETCH(int, listWidth);
        QFETCH(int, wideTw);
        QFETCH(bool, cutBefore);
        QFETCH(bool, sideways);
        // The grid is a child with a fixed geometry, so its width is listWidth exactly and does
        // not follow from a top-level window's limits.
        QWidget w;
        w.setObjectName(QStringLiteral("frmTest"));
        w.resize(listWidth + 20, 200);
        grid::ListGrid g(&w);
        g.setObjectName(QStringLiteral("MSHFlexGrid1"));
        grid::ListData d;
        d.columns = {QStringLiteral("單號"), QStringLiteral("作業人員"), QStringLiteral("備註")};
        d.rows = {{QStringLiteral("115120001"), QStringLiteral("陳志明"), QStringLiteral("急件")},
                  {QStringLiteral("115129999"), QStringLiteral("林春嬌"), QStringLiteral("客戶自取")}};
        g.setData(d);
        // 600 is too narrow for the number 115120001 in the first column and for the heading of
        // the second. The check made before fitting has to report both as cut.
        g.setColumnWidthTw(0, 600);
        g.setColumnWidthTw(1, 600);
        g.setColumnWidthTw(2, wideTw);
        g.setGeometry(10, 10, listWidth, 180);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList before = ui::fitFaults(&w);
        QCOMPARE(before.filter(QStringLiteral("\"單號\" \"115120001\" cut")).size(), cutBefore ? 1 : 0);
        QCOMPARE(before.filter(QStringLiteral("heading \"作業人員\" cut")).size(), cutBefore ? 1 : 0);
        // Read before fitting, to tell afterwards whether the remark column gave up room.
        const int remark = g.view()->columnWidth(2);
        g.fitColumnsToTexts();
        // Lets pending layout work finish before the widths and the cut texts are measured.
        QApplication::processEvents();
        const QStringList after = ui::fitFaults(&w);
        QVERIFY2(after.isEmpty(), qPrintable(after.join(u'\n')));
        QTableView* v = g.view();
        const int columns = v->horizontalHeader()->length();
        // The header's length is the sum of the visible columns, so exceeding the viewport means
        // that the list scrolls sideways.
        QCOMPARE(columns > v->viewport()->width(), sideways);
        // With room to spare the remark column must not change at all. In the narrower lists it
        // may shrink but must not grow.
        if (listWidth >= 600)
            QCOMPARE(v->columnWidth(2), remark);
        else
            QVERIFY(v->columnWidth(2) <= remark);
        // The fitted widths are the list's own now: a change of font sets them again.
        QCOMPARE(g.columnWidthTw(0) > 600, true);
    }

    // Row 1 is the first one that can be current: Up, Ctrl+Home, a click on the headings and a
    // request for row 0 all leave it there. A request past the end, 99 here, stops at the last
    // row, 3.
    void headerIsNeverCurrent()
    {
        List l;
        QVERIFY(l.show());
        QCOMPARE(l.g.currentRow(), 1);
        // Row 1 of the grid is row 0 of the selection model.
        QVERIFY(l.g.view()->selectionModel()->isRowSelected(0, {}));
        QTest::keyClick(l.g.view(), Qt::Key_Up);
        QCOMPARE(l.g.currentRow(), 1);
        QTest::keyClick(l.g.view(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(l.g.currentRow(), 1);
        QHeaderView* header = l.g.view()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(10, header->height() / 2));
        QCOMPARE(l.g.currentRow(), 1);
        l.g.setCurrentRow(0);
        QCOMPARE(l.g.currentRow(), 1);
        l.g.setCurrentRow(99);
        QCOMPARE(l.g.currentRow(), 3);
        QTest::keyClick(l.g.view(), Qt::Key_Down);
        QCOMPARE(l.g.currentRow(), 3);
        // The whole row is selected, hidden columns too.
        const QModelIndexList sel = l.g.view()->selectionModel()->selectedIndexes();
        // One index for each of the five columns, two of which are hidden.
        QCOMPARE(sel.size(), 5);
        for (const QModelIndex& i : sel)
            QCOMPARE(i.row(), 2);
    }

    // Without rows the headings still work and the current row is 0. Return and the right button
    // still report a choice, as row 0, so a handler has to expect that value.
    void emptyListHasNoCurrentRow()
    {
        List l;
        grid::ListData empty;
        empty.columns = customers().columns;
        l.g.setData(empty);
        QCOMPARE(l.g.rowCount(), 0);
        QCOMPARE(l.g.currentRow(), 0);
        QCOMPARE(l.g.columnName(1), QStringLiteral("客戶簡稱"));
        QVERIFY(l.show());
        QTest::keyClick(l.g.view(), Qt::Key_Return);
        QTest::mouseClick(l.g.view()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        QCOMPARE(l.chosen, (QList<int>{0, 0}));
        // A row past the end gives an empty list, not a list of empty texts.
        QCOMPARE(l.g.rowTexts(1), QStringList());
    }

    void choosing()
    {
        List l;
        QVERIFY(l.show());
        // The list opens on row 1, so one step down makes Return choose row 2.
        QTest::keyClick(l.g.view(), Qt::Key_Down);
        QTest::keyClick(l.g.view(), Qt::Key_Return);
        QCOMPARE(l.chosen, QList<int>{2});
        // The right button takes the highlighted row, not the one under the pointer.
        QTest::mouseClick(l.g.view()->viewport(), Qt::RightButton, {}, l.rowPoint(3));
        QCOMPARE(l.chosen, (QList<int>{2, 2}));
        QCOMPARE(l.g.currentRow(), 2);
        // A double click chooses the row its first click made current.
        QTest::mouseDClick(l.g.view()->viewport(), Qt::LeftButton, {}, l.rowPoint(3));
        QCOMPARE(l.chosen.last(), 3);
        l.g.setDoubleClickChooses(false);
        QTest::mouseDClick(l.g.view()->viewport(), Qt::LeftButton, {}, l.rowPoint(1));
        // Still three entries: the double click with choosing switched off added none.
        QCOMPARE(l.chosen.size(), 3);
        QCOMPARE(l.g.currentRow(), 1); // it only moved the highlight
        // Keys sent to the list itself reach it too.
        QTest::keyClick(&l.g, Qt::Key_Enter);
        QCOMPARE(l.chosen.last(), 1);
    }

    // Only a move to another row is reported. Showing the list on row 1 and stepping sideways
    // leave no entry, so two moves down give 2 and 3.
    void rowChanges()
    {
        List l;
        QList<int> rows;
        l.g.onRowChange = [&](int r) { rows << r; };
        QVERIFY(l.show());
        QTest::keyClick(l.g.view(), Qt::Key_Down);
        QTest::keyClick(l.g.view(), Qt::Key_Right); // same row, other column
        QTest::keyClick(l.g.view(), Qt::Key_Down);
        QCOMPARE(rows, (QList<int>{2, 3}));
    }

    void listText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << QVariant() << "";
        // A variant that has the text type but holds no value, unlike the untyped one above.
        QTest::newRow("null text") << QVariant(QMetaType(QMetaType::QString)) << "";
        QTest::newRow("whole real") << QVariant(5.0) << "5";
        QTest::newRow("real") << QVariant(12.5) << "12.5";
        // In doubles this sum is 0.30000000000000004; the text must not show the tail.
        QTest::newRow("binary noise") << QVariant(0.1 + 0.2) << "0.3";
        QTest::newRow("negative") << QVariant(-1250.75) << "-1250.75";
        // Too large for 32 bits, so a narrower conversion on the way would show here.
        QTest::newRow("integer") << QVariant(qlonglong(123456789012LL)) << "123456789012";
        QTest::newRow("text kept as is") << QVariant(QStringLiteral(" A1 ")) << " A1 ";
    }
    void listText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(grid::listText(value), text);
    }

    void coloursAndAlignment()
    {
        List l;
        const grid::ListColors c{QColor(0, 192, 192), QColor(253, 254, 239), QColor(0, 0, 217), QColor(255, 255, 255),
                                 QColor(62, 139, 255), QColor(255, 255, 255), QColor(255, 74, 74)};
        l.g.setColors(c);
        const QPalette pal = l.g.view()->palette();
        // The inactive group is checked as well, because the highlight has to keep its colour
        // while the focus is elsewhere.
        QCOMPARE(pal.color(QPalette::Inactive, QPalette::Highlight), c.selBack);
        QCOMPARE(pal.color(QPalette::Active, QPalette::HighlightedText), c.selText);
        QCOMPARE(pal.color(QPalette::Base), c.backdrop);
        const QModelIndex i = l.g.view()->model()->index(0, 0);
        QCOMPARE(i.data(Qt::BackgroundRole).value<QColor>(), c.cells);
        QCOMPARE(l.g.colors().accent, c.accent);
        l.g.setColumnAlignment(4, Qt::AlignRight);
        // Only the horizontal part was given; the vertical centring is added by the grid.
        QCOMPARE(l.g.view()->model()->index(0, 4).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
        l.g.setTag(QStringLiteral("2"));
        QCOMPARE(l.g.tag(), QStringLiteral("2"));
    }
};

// The test class is declared in a source file, so the moc output with its meta-object has to be
// included at the end.
QTEST_MAIN(TestListGrid)
#include "tst_listgrid.moc"
