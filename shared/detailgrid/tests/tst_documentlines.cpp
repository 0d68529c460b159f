// The lines grid of the document windows on a small document of its own: the count of the
// lines through fills and deletes with the totals told each time, the look-up and the
// typing that wait for the row above, a locked document, and the end of a number entry.
#include "shared/detailgrid/documentlines.h"

#include "platform/grid/sheetgrid.h"
#include "platform/ui/keys.h"
#include "shared/testing/msgresponder.h"

#include <QPushButton>
#include <QtTest>

namespace {

// Each test drives the line logic through a Host, which builds a real grid and two buttons and
// hands them to a Lines object. Lines overrides the hooks of DocumentLines so that their effects
// can be read back: counted changes, recorded look-up requests and a lock that can be switched in
// mid-test. Some steps click the buttons, others call the event handlers directly after placing
// the current cell, which decides the row and column acted on.
enum { 代號 = 1, 數量, 單價, 金額 };

// A document with a code column that has a look-up and a quantity × price amount.
class Lines : public orvane::DocumentLines {
public:
    Lines(grid::SheetGrid* grid, QPushButton* del, QPushButton* help)
        : DocumentLines(layout(), grid, del, help, nullptr)
    {
        linesChanged = [this] { ++changes; };
    }
    int changes = 0;
    QList<QPair<int, int>> helped;
    bool locked = false;

    using DocumentLines::typeNumber;

protected:
    bool mayEdit() const override { return !locked; }
    void help(int row, int col) override { helped << qMakePair(row, col); }
    void emptyOnDelete(int row, int col) override
    {
        if (col == 代號)
            grid_->setCellText(row, 單價, QString());
    }
    void filterKey(int, ui::KeyChar& k) override { k.ch = QChar(char16_t(k.ch)).toUpper().unicode(); }

private:
    // Static because it runs as an argument to the base constructor, before any member of Lines
    // exists.
    static orvane::LineLayout layout()
    {
        orvane::LineLayout l;
        l.columns = {{QStringLiteral("代號"), 10}, {QStringLiteral("數量"), 8}, {QStringLiteral("單價"), 8},
                     {QStringLiteral("金額"), 8}};
        // Column numbers count from 1 while the list above counts from 0, so 代號 = 1 is columns[0].
        // The enum and the list must keep the same order.
        l.quantityColumn = 數量;
        l.priceColumn = 單價;
        l.amountColumn = 金額;
        l.helpColumns = {代號};
        return l;
    }
};

// Member order matters: the window is built before its children, and lines, declared last, is
// destroyed first, while the grid and buttons it was given still exist.
struct Host {
    QWidget window;
    grid::SheetGrid* sheet = new grid::SheetGrid(&window);
    QPushButton* del = new QPushButton(QStringLiteral("明細刪除"), &window);
    QPushButton* help = new QPushButton(QStringLiteral("輔助(F9)"), &window);
    Lines lines{sheet, del, help};

    // A line written on the row, then counted as an entry counts it.
    void fill(int row, const QString& code)
    {
        sheet->setCellText(row, 代號, code);
        // afterFill takes no row, so the current cell is put on the filled row first.
        sheet->setCurrentCell(row, 代號);
        lines.afterFill();
    }
};

} // namespace

class TestDocumentLines : public QObject {
    Q_OBJECT
private slots:
    void fillsAndDeletesKeepTheCountAndTheTotals()
    {
        Host h;
        h.fill(1, "A");
        h.fill(2, "B");
        QCOMPARE(h.lines.LineCount, 2);
        QCOMPARE(h.lines.changes, 2);
        QVERIFY(h.del->isEnabled());
        h.sheet->setCurrentCell(3, 代號);
        h.lines.fml明細_SelChange();
        QVERIFY(!h.del->isEnabled()); // below the lines
        QVERIFY(h.help->isEnabled()); // the code column has a look-up
        h.sheet->setCurrentCell(1, 數量);
        h.lines.fml明細_SelChange();
        QVERIFY(!h.help->isEnabled());

        h.lines.locked = true;
        h.lines.cmd刪除_Click();
        QCOMPARE(h.lines.LineCount, 2); // a locked document keeps its lines

        h.lines.locked = false;
        // The current cell is still in row 1, so "A" goes and "B" moves up into its place.
        h.del->click();
        QCOMPARE(h.lines.LineCount, 1);
        QCOMPARE(h.sheet->cellText(1, 代號), QStringLiteral("B"));
        QCOMPARE(h.lines.changes, 3);
        // The first call takes the count from 1 to 0 and the second finds no line, yet both are
        // told: changes goes from 3 to 5.
        h.lines.cmd刪除_Click();
        h.lines.cmd刪除_Click();
        QCOMPARE(h.lines.LineCount, 0); // never below none
        QCOMPARE(h.lines.changes, 5);
        h.fill(1, "C");
        h.lines.clear();
        QCOMPARE(h.lines.LineCount, 0);
        QCOMPARE(h.sheet->cellText(1, 代號), QString());
    }

    void lookUpAndTypingWaitForTheRowAbove()
    {
        testing::MsgResponder boxes;
        Host h;
        h.sheet->setCurrentCell(2, 代號);
        h.help->click();
        QVERIFY(h.lines.helped.isEmpty()); // row 1 is blank
        boxes.expect(QStringLiteral("前一列資料尚未輸入!"));
        ui::KeyChar typed{U'x'};
        h.lines.fml明細_KeyPress(typed);
        // A character of 0 means the key was swallowed.
        QCOMPARE(int(typed.ch), 0);
        QCOMPARE(boxes.last().title, QStringLiteral("警告"));

        h.fill(1, "A");
        h.sheet->setCurrentCell(2, 代號);
        h.help->click();
        h.sheet->setCurrentCell(2, 數量);
        ui::KeyDown f9{Qt::Key_F9, Qt::NoModifier};
        h.lines.fml明細_KeyDown(f9);
        QVERIFY(f9.consumed); // taken, but the column has no look-up
        QCOMPARE(h.lines.helped, (QList<QPair<int, int>>{{2, 代號}}));
        // The refused key press left 0 here, so the character is set again.
        typed.ch = U'x';
        h.lines.fml明細_KeyPress(typed);
        QCOMPARE(int(typed.ch), int('X'));

        // The price is there only to be emptied: Delete on the code cell reaches emptyOnDelete,
        // which clears it.
        h.sheet->setCellText(1, 單價, QStringLiteral("5"));
        h.sheet->setCurrentCell(1, 代號);
        ui::KeyDown del{Qt::Key_Delete, Qt::NoModifier};
        h.lines.fml明細_KeyDown(del);
        QCOMPARE(h.sheet->cellText(1, 單價), QString());

        h.lines.locked = true;
        ui::KeyDown locked{Qt::Key_F9, Qt::NoModifier};
        h.lines.fml明細_KeyDown(locked);
        QVERIFY(locked.consumed);
        // The current cell is in the code column, which has a look-up, so only the lock keeps this
        // F9 from adding a second entry.
        QCOMPARE(h.lines.helped.size(), 1);
    }

    void numberEntries_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        // With the price of 10 set by the test, 2.5 × 10 gives 25; the quantity itself is shown
        // with two decimals.
        QTest::newRow("quantity") << int(數量) << "2.5" << true << "2.50" << "25" << "";
        QTest::newRow("amount typed") << int(金額) << "7.6" << true << "8" << "8" << "";
        QTest::newRow("no number") << int(數量) << "1.2.3" << false << "" << "" << "最多只可輸入8個字!";
        // Nine digits are cut to eight and still taken; the row has no quantity, so the amount
        // stays blank.
        QTest::newRow("too long") << int(單價) << "123456789" << true << "12345678" << "" << "最多只可輸入8個字!";
    }
    void numberEntries()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(QString, shown);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        testing::MsgResponder boxes;
        if (!message.isEmpty())
            boxes.expect(message);
        Host h;
        // The price is left blank when it is the column being typed into.
        if (col != 單價)
            h.sheet->setCellText(1, 單價, QStringLiteral("10"));
        QCOMPARE(h.lines.typeNumber(1, col, typed, col == 金額 ? 0 : 2), taken);
        QCOMPARE(h.sheet->cellText(1, col), shown);
        QCOMPARE(h.sheet->cellText(1, 金額), amount);
    }
};

QTEST_MAIN(TestDocumentLines)
#include "tst_documentlines.moc"
