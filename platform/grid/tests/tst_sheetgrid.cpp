/*
 * Drives the sheet grid as a window would: it installs handlers, types into the focused widget,
 * clicks cells, and then compares the cell texts, the current cell and the order and number of the
 * calls received. Most tests start from the Sheet fixture, a window with a grid and a button; a
 * few need no window and use a bare grid. The grid's calls count rows and columns from 1, while
 * the view and model indexes count from 0, so cell 1,1 is index 0,0. Input goes to whichever
 * widget has the focus, so show() must succeed before anything is typed.
 */
#include "platform/grid/sheetgrid.h"

#include "platform/text/big5.h"
#include "platform/ui/fit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/units.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>
#include <QVBoxLayout>

namespace {

// Types text into whatever has the focus, one key press per character (Chinese too).
void type(const QString& text)
{
    // Going by code points keeps a character outside the basic plane in one key press instead of
    // two surrogate halves.
    for (char32_t c : text.toUcs4()) {
        // Looked up again for every character: the first one goes to the view and opens the cell
        // editor, which then has the focus and must get the rest.
        QWidget* target = QApplication::focusWidget();
        // On failure this leaves only the helper. The failure is recorded, but the calling test
        // runs on.
        QVERIFY(target);
        const QString s = QString::fromUcs4(&c, 1);
        // Characters other than a to z and 0 to 9 travel as text with key code 0.
        Qt::Key key = Qt::Key(0);
        if (c >= U'a' && c <= U'z')
            key = Qt::Key(Qt::Key_A + int(c - U'a'));
        else if (c >= U'0' && c <= U'9')
            key = Qt::Key(Qt::Key_0 + int(c - U'0'));
        // The text is passed along explicitly, because a Chinese character has no key code from
        // which it could be derived.
        QTest::sendKeyEvent(QTest::Click, target, key, s, Qt::NoModifier);
    }
}

// For keys without a character of their own. During an edit they reach the cell editor, otherwise
// the view.
void press(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, key, m);
}

// The contact persons grid of the customer window, as the window sets it up.
struct Sheet {
    QWidget window;
    // Created without a parent; adding them to the window's layout makes the window their parent,
    // and it deletes them when the fixture ends.
    grid::SheetGrid* g = new grid::SheetGrid;
    QPushButton* button = new QPushButton(QStringLiteral("確定"));
    QStringList log;
    int changes = 0;

    Sheet()
    {
        auto* l = new QVBoxLayout(&window);
        l->addWidget(g);
        l->addWidget(button);
        g->setObjectName(QStringLiteral("fml明細"));
        g->setFont(ui::font(QStringLiteral("新細明體"), 12));
        g->setMaxRow(50);
        g->setMaxCol(7);
        g->setColumnHeadings({QStringLiteral("聯絡人"), QStringLiteral("電話１"), QStringLiteral("電話２"),
                              QStringLiteral("行動電話"), QStringLiteral("呼叫器"), QStringLiteral("單號"),
                              QStringLiteral("序")});
        // Widths in characters for columns 1 to 5, the visible ones; columns 6 and 7 are hidden
        // below but keep their texts.
        const double widths[] = {14, 18.75, 18.75, 18.5, 17.9};
        for (int c = 1; c <= 5; ++c)
            g->setColumnWidthChars(c, widths[c - 1]);
        g->setColumnHidden(6, true);
        g->setColumnHidden(7, true);
        g->setRowHeightTw(400);
        // Counts the reports of a change made by the user. Texts set by the tests through
        // setCellText() before an edit are not expected to add to it.
        g->onChange = [this] { ++changes; };
        window.resize(900, 400);
    }
    // False when the window does not become active or the focus given to the grid does not arrive
    // in its view.
    bool show()
    {
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        g->setFocus();
        return g->view()->hasFocus();
    }
};

// What the start handler does: nothing, put the cell's present text into the editor, or refuse the
// edit.
enum StartRule { StartAsGiven, StartWithCellText, StartCancelled };
// What the end handler does with the finished text: accept it, alter it, refuse it, or write cells
// itself with or without cancelling.
enum EndRule { EndTakeText, EndUpperCase, EndCancel, EndCutAndCancel, EndWriteTrimmed, EndFillRow };

} // namespace

// Lets the two enums travel through QVariant as test data columns. The macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(StartRule)
Q_DECLARE_METATYPE(EndRule)

class TestSheetGrid : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests, so that the fonts the fixtures ask for by name are resolved the
    // same way in all of them.
    void initTestCase() { ui::registerFontSubstitutes(); }

    // What a cell holds after typing into it and pressing Enter, by the window's rules at
    // the start and the end of the edit.
    void edit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<StartRule>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<EndRule>("end");
        QTest::addColumn<QString>("after");
        // nextCell is the text expected in column 2 of the same row, and changes is how often
        // onChange may fire.
        QTest::addColumn<QString>("nextCell");
        QTest::addColumn<int>("changes");
        QTest::newRow("typed text is stored") << "" << StartAsGiven << "王小明" << EndTakeText << "王小明" << "" << 1;
        QTest::newRow("typing replaces the cell") << "舊" << StartAsGiven << "新" << EndTakeText << "新" << "" << 1;
        QTest::newRow("edit continues the cell's text") << "02-" << StartWithCellText << "2345" << EndTakeText
                                                        << "02-2345" << "" << 1;
        QTest::newRow("end edit changes the text") << "" << StartAsGiven << "abc" << EndUpperCase << "ABC" << "" << 1;
        QTest::newRow("cancel keeps the old text") << "舊" << StartAsGiven << "新" << EndCancel << "舊" << "" << 0;
        // The limit in the handler is 5 bytes. At two bytes for a Chinese character, as in Big5,
        // "ab中" takes 4 and the next character would make 6. The cancel must not undo what the
        // handler wrote.
        QTest::newRow("cut text written and cancelled stays")
            << "" << StartAsGiven << "ab中文" << EndCutAndCancel << "ab中" << "" << 1;
        // The handler leaves the event's text as typed, blanks included. The expected "x" shows
        // that the grid does not write that text over the cell afterwards.
        QTest::newRow("cell written by the handler is kept")
            << "" << StartAsGiven << "  x  " << EndWriteTrimmed << "x" << "" << 1;
        // The handler writes two cells, yet one change is expected: the edit is reported once, not
        // each write.
        QTest::newRow("handler fills the rest of the row")
            << "" << StartAsGiven << "A001" << EndFillRow << "A001" << "filled" << 1;
        QTest::newRow("start cancelled types nothing") << "舊" << StartCancelled << "新" << EndTakeText << "舊" << "" << 0;
    }
    void edit()
    {
        QFETCH(QString, before);
        QFETCH(StartRule, start);
        QFETCH(QString, typed);
        QFETCH(EndRule, end);
        QFETCH(QString, after);
        QFETCH(QString, nextCell);
        QFETCH(int, changes);

        Sheet s;
        s.g->setCellText(1, 1, before);
        QStringList starts, ends;
        s.g->onStartEdit = [&](grid::EditEvent& e) {
            // Logged before the rules below alter it, so starts holds the text the grid itself
            // proposed.
            starts << e.text;
            if (start == StartWithCellText)
                e.text = s.g->cellText(e.row, e.col);
            e.cancel = start == StartCancelled;
        };
        s.g->onEndEdit = [&](grid::EditEvent& e) {
            ends << e.text;
            switch (end) {
            case EndTakeText: break;
            case EndUpperCase: e.text = e.text.toUpper(); break;
            case EndCancel: e.cancel = true; break;
            case EndCutAndCancel:
                // Writes the cut text first and cancels after, which keeps the grid from storing
                // the full text over it.
                s.g->setCellText(e.row, e.col, text::truncateToBytes(e.text, 5));
                e.cancel = true;
                break;
            // The edited cell is still the current one while the handler runs, so this reaches the
            // same cell as e.row and e.col.
            case EndWriteTrimmed: s.g->setCurrentText(e.text.trimmed()); break;
            case EndFillRow:
                s.g->setCellText(e.row, e.col, e.text);
                s.g->setCellText(e.row, 2, QStringLiteral("filled"));
                break;
            }
        };
        QVERIFY(s.show());
        QVERIFY(!s.g->isEditing());
        type(typed);
        QCOMPARE(s.g->isEditing(), start != StartCancelled);
        QCOMPARE(starts, QStringList{QString()}); // a typed start begins empty
        press(Qt::Key_Return);
        QVERIFY(!s.g->isEditing());
        QCOMPARE(s.g->cellText(1, 1), after);
        QCOMPARE(s.g->cellText(1, 2), nextCell);
        // An edit that never began must not be reported as ended.
        QCOMPARE(ends.size(), start == StartCancelled ? 0 : 1);
        if (!ends.isEmpty()) {
            // The end handler gets the editor's whole content: 02- followed by 2345 when the edit
            // went on from the cell's text, otherwise just the typed characters.
            const QString edited = start == StartWithCellText ? before + typed : typed;
            QCOMPARE(ends.first(), edited);
        }
        QCOMPARE(s.changes, changes);
        // Enter moves on like Tab.
        QCOMPARE(s.g->currentRow(), 1);
        // This holds for every data row, so neither a refused start nor a cancelled end keeps
        // Enter from moving on.
        QCOMPARE(s.g->currentCol(), 2);
    }

    // Keys go to the window's rules before the grid acts: a consumed F2 starts no edit,
    // characters can be changed or dropped, Enter can be refused.
    void keyRules()
    {
        Sheet s;
        s.g->setCellText(1, 1, QStringLiteral("舊"));
        bool swallowF2 = true;
        s.g->onKeyDown = [&](ui::KeyDown& k) { k.consumed = swallowF2 && k.key == Qt::Key_F2; };
        // The handler edits the character in place: small letters become capitals, and 0 drops the
        // character. Enter arrives here as a carriage return, so dropping it refuses the commit.
        s.g->onKeyPress = [&](ui::KeyChar& k) {
            if (k.ch >= U'a' && k.ch <= U'z')
                k.ch = k.ch - U'a' + U'A';
            else if (k.ch == U'#' || k.ch == U'\r')
                k.ch = 0;
        };
        QStringList starts;
        s.g->onStartEdit = [&](grid::EditEvent& e) { starts << e.text; };
        QVERIFY(s.show());
        // The handler consumes the key, so no edit may start. The same key starts one as soon as
        // the flag is off.
        press(Qt::Key_F2);
        QVERIFY(!s.g->isEditing());
        swallowF2 = false;
        press(Qt::Key_F2);
        QVERIFY(s.g->isEditing());
        QCOMPARE(starts, QStringList{QStringLiteral("舊")}); // F2 begins with the cell's text
        // The # is dropped and the letters are raised, so AB is added to the text F2 began with.
        type(QStringLiteral("a#b"));
        press(Qt::Key_Return); // refused: the edit goes on
        QVERIFY(s.g->isEditing());
        // Tab commits although Enter was refused, because the handler drops only the carriage
        // return.
        press(Qt::Key_Tab);
        QCOMPARE(s.g->cellText(1, 1), QStringLiteral("舊AB"));
        QCOMPARE(s.g->currentCol(), 2);
    }

    // The window's Enter-as-Tab: the window's rule sees Enter first, then the edit is
    // committed and the cell moves on.
    void windowTurnsEnterIntoTab()
    {
        Sheet s;
        // Watches the keys of the whole window, ahead of the grid's own handlers.
        ui::KeyPreview preview(&s.window);
        QStringList order;
        preview.onKeyPress = [&](ui::KeyChar& k) {
            if (k.ch == U'\r') {
                order << QStringLiteral("window enter");
                ui::enterAsTab(k);
            }
        };
        s.g->onEndEdit = [&](grid::EditEvent& e) { order << QStringLiteral("end ") + e.text; };
        QVERIFY(s.show());
        type(QStringLiteral("甲"));
        press(Qt::Key_Return);
        // The order matters: the window's rule has run before the edit is closed and its text
        // handed over.
        QCOMPARE(order, (QStringList{QStringLiteral("window enter"), QStringLiteral("end 甲")}));
        QCOMPARE(s.g->cellText(1, 1), QStringLiteral("甲"));
        QCOMPARE(s.g->currentCol(), 2);
        press(Qt::Key_Return); // not editing: moves on as well
        QCOMPARE(s.g->currentCol(), 3);
    }

    // Escape ends the edit without asking the end handler and without reporting a change. The
    // focus has to return to the view, or the next key would not reach the grid.
    void escapeDropsTheEdit()
    {
        Sheet s;
        s.g->setCellText(1, 1, QStringLiteral("舊"));
        int ends = 0;
        s.g->onEndEdit = [&](grid::EditEvent&) { ++ends; };
        QVERIFY(s.show());
        type(QStringLiteral("新"));
        press(Qt::Key_Escape);
        QVERIFY(!s.g->isEditing());
        QCOMPARE(s.g->cellText(1, 1), QStringLiteral("舊"));
        QCOMPARE(ends, 0);
        QCOMPARE(s.changes, 0);
        QVERIFY(s.g->view()->hasFocus());
    }

    // An edit ends when the user clicks another cell, moves to another control, or the
    // window ends it before saving.
    void editEndsElsewhere()
    {
        Sheet s;
        QStringList ends;
        // The log names the cell that was edited, which need not be the one that is current after
        // the edit.
        s.g->onEndEdit = [&](grid::EditEvent& e) { ends << QStringLiteral("%1,%2 %3").arg(e.row).arg(e.col).arg(e.text); };
        QVERIFY(s.show());
        type(QStringLiteral("甲"));
        QTest::mouseClick(s.g->view()->viewport(), Qt::LeftButton, {}, s.g->cellRect(3, 2).center());
        // The text belongs to cell 1,1 although the click went to 3,2: the edit is closed for its
        // own cell, then the clicked one is current.
        QCOMPARE(ends, QStringList{QStringLiteral("1,1 甲")});
        QCOMPARE(s.g->currentRow(), 3);
        QCOMPARE(s.g->currentCol(), 2);
        type(QStringLiteral("乙"));
        // Taking the focus away is enough to end the edit, with no click in the grid.
        s.button->setFocus(Qt::MouseFocusReason);
        QCOMPARE(ends.last(), QStringLiteral("3,2 乙"));
        // The focus comes back to cell 3,2, and typing there replaces the text just stored.
        s.g->setFocus();
        type(QStringLiteral("丙"));
        s.g->endEdit();
        QCOMPARE(ends.last(), QStringLiteral("3,2 丙"));
        QCOMPARE(s.g->cellText(3, 2), QStringLiteral("丙"));
        QCOMPARE(s.g->cellText(1, 1), QStringLiteral("甲"));
        s.g->endEdit(); // nothing in progress
        QCOMPARE(ends.size(), 3);
    }

    // Keys through the window system reach the grid and its editor once each.
    void keysThroughTheWindow()
    {
        Sheet s;
        int downs = 0, chars = 0;
        s.g->onKeyDown = [&](ui::KeyDown&) { ++downs; };
        s.g->onKeyPress = [&](ui::KeyChar&) { ++chars; };
        QVERIFY(s.show());
        // Sending to the native window handle instead of a widget takes the keys through Qt's
        // whole dispatch, where an event the editor ignores travels on to its parents and could be
        // counted twice.
        QWindow* win = s.window.windowHandle();
        QTest::keyClick(win, Qt::Key_A);
        QTest::keyClick(win, Qt::Key_B);
        QTest::keyClick(win, Qt::Key_F5); // nobody takes it: it goes up to the window, dealt with once
        QTest::keyClick(win, Qt::Key_Tab);
        QCOMPARE(s.g->cellText(1, 1), QStringLiteral("ab"));
        QCOMPARE(s.g->currentCol(), 2);
        // A, B, F5 and Tab make four key presses, and just the two letters bring a character.
        QCOMPARE(downs, 4);
        QCOMPARE(chars, 2);
    }

    // The end-edit handler learns the committing key and may keep the cell it moved to.
    void handlerKeepsItsCell()
    {
        // The handler moves the current cell itself and sets stay, so the grid must not add its
        // own step for the committing key.
        Sheet s;
        QList<int> keys;
        s.g->onEndEdit = [&](grid::EditEvent& e) {
            keys << e.key;
            // Applies to the first edit alone. The later edits, in columns 2 and 3, take the
            // normal course.
            if (e.col == 1) {
                s.g->setCurrentCell(e.row, 2);
                e.stay = true;
            }
        };
        QVERIFY(s.show());
        type(QStringLiteral("A001"));
        press(Qt::Key_Return);
        QCOMPARE(s.g->currentCol(), 2); // not on to column 3
        type(QStringLiteral("x"));
        press(Qt::Key_Tab);
        QCOMPARE(s.g->currentCol(), 3);
        type(QStringLiteral("y"));
        s.g->endEdit();
        // An edit closed by endEdit() has no committing key and reports 0. Three entries also show
        // that moving the cell inside the handler did not end the same edit twice.
        QCOMPARE(keys, (QList<int>{Qt::Key_Return, Qt::Key_Tab, 0}));
    }

    // Up and Down do not move a caret in the editor: they store the text and go one row on in the
    // same column.
    void upAndDownCommitAndMove()
    {
        Sheet s;
        QVERIFY(s.show());
        s.g->setCurrentCell(2, 3);
        type(QStringLiteral("12"));
        press(Qt::Key_Down);
        QCOMPARE(s.g->cellText(2, 3), QStringLiteral("12"));
        QCOMPARE(s.g->currentRow(), 3);
        type(QStringLiteral("3"));
        press(Qt::Key_Up);
        QCOMPARE(s.g->cellText(3, 3), QStringLiteral("3"));
        QCOMPARE(s.g->currentRow(), 2);
    }

    void tabSkipsHiddenColumns()
    {
        Sheet s;
        QVERIFY(s.show());
        // Column 5 is the last visible one, so Tab passes over 6 and 7 to the first column of the
        // next row, and Backtab takes the same way back.
        s.g->setCurrentCell(1, 5);
        press(Qt::Key_Tab);
        QCOMPARE(s.g->currentRow(), 2);
        QCOMPARE(s.g->currentCol(), 1);
        press(Qt::Key_Backtab);
        QCOMPARE(s.g->currentRow(), 1);
        QCOMPARE(s.g->currentCol(), 5);
        // Hidden cells are still read and written.
        s.g->setCellText(1, 7, QStringLiteral("3"));
        QCOMPARE(s.g->cellText(1, 7), QStringLiteral("3"));
        QVERIFY(s.g->isColumnHidden(6));
        QVERIFY(!s.g->isColumnHidden(5));
    }

    // Delete works on the cell without opening an editor and counts as a change by the user. On a
    // cell that is already empty it must not report another.
    void deleteKeyEmptiesTheCell()
    {
        Sheet s;
        s.g->setCellText(1, 1, QStringLiteral("王"));
        QVERIFY(s.show());
        press(Qt::Key_Delete);
        QCOMPARE(s.g->cellText(1, 1), QString());
        QCOMPARE(s.changes, 1);
        press(Qt::Key_Delete); // nothing left to empty
        QCOMPARE(s.changes, 1);
    }

    void blockCopy()
    {
        Sheet s;
        QCOMPARE(s.g->lastRow(), 0);
        const QList<QStringList> rows = {
            {QStringLiteral("王"), QStringLiteral("02-1"), QString(), QString(), QString(), QStringLiteral("C01"), QStringLiteral("1")},
            {QString(), QString(), QString(), QString(), QString(), QString(), QString()},
            {QStringLiteral("李"), QString(), QString(), QStringLiteral("0912"), QString(), QStringLiteral("C01"), QStringLiteral("3")},
        };
        // The second row is blank throughout and must still take its place, so that the third
        // lands in row 3.
        s.g->setBlock(1, 1, rows);
        QCOMPARE(s.g->lastRow(), 3);
        QCOMPARE(s.g->block(1, 1, s.g->lastRow(), s.g->maxCol()), rows); // the blank row included
        QCOMPARE(s.g->cellText(3, 4), QStringLiteral("0912"));
        // Written elsewhere and clipped to the sheet.
        s.g->setBlock(49, 6, {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("past the edge")},
                              {QStringLiteral("c")}, {QStringLiteral("below the sheet")}});
        QCOMPARE(s.g->cellText(49, 7), QStringLiteral("b"));
        QCOMPARE(s.g->cellText(50, 6), QStringLiteral("c"));
        QCOMPARE(s.g->lastRow(), 50);
        // Reading goes by the range asked for: column 8 does not exist and comes back as an empty
        // text, so the result keeps its three columns.
        QCOMPARE(s.g->block(50, 6, 50, 8), (QList<QStringList>{{QStringLiteral("c"), QString(), QString()}}));
        s.g->clear();
        QCOMPARE(s.g->lastRow(), 0);
        QCOMPARE(s.g->cellText(1, 1), QString());
    }

    void deleteRowsMovesTheRestUp()
    {
        Sheet s;
        for (int r = 1; r <= 4; ++r)
            s.g->setCellText(r, 1, QString::number(r));
        s.g->setRowFill(3, QColor(255, 255, 192));
        s.g->setRowHeightTw(3, 800);
        s.g->deleteRows(2);
        // Row 2 is gone, 3 and 4 have moved up, and the place left at the end reads as empty.
        QCOMPARE(s.g->block(1, 1, 4, 1),
                 (QList<QStringList>{{QStringLiteral("1")}, {QStringLiteral("3")}, {QStringLiteral("4")}, {QString()}}));
        QCOMPARE(s.g->lastRow(), 3);
        QCOMPARE(s.g->rowFill(2), QColor(255, 255, 192)); // the format moves with its row
        QVERIFY(!s.g->rowFill(3).isValid());
        QCOMPARE(s.g->rowHeightTw(2), 800);
        // The height of 800 went up to row 2 with its row, so row 3 has the general height of 400
        // again.
        QCOMPARE(s.g->rowHeightTw(3), 400);
        // Removes the rows that now hold 1 and 3, which leaves 4 in the first row.
        s.g->deleteRows(1, 2);
        QCOMPARE(s.g->cellText(1, 1), QStringLiteral("4"));
        QCOMPARE(s.g->lastRow(), 1);
        s.g->deleteRows(60); // beyond the sheet: nothing
        QCOMPARE(s.g->lastRow(), 1);
    }

    void clickAndSelectionEvents()
    {
        Sheet s;
        QStringList events;
        s.g->onClick = [&](int r, int c) { events << QStringLiteral("click %1,%2").arg(r).arg(c); };
        s.g->onSelChange = [&] {
            events << QStringLiteral("sel %1,%2").arg(s.g->currentRow()).arg(s.g->currentCol());
            if (s.g->currentCol() == 3)
                s.g->setCurrentCell(s.g->currentRow(), 4); // a move inside the handler
        };
        QVERIFY(s.show());
        QTest::mouseClick(s.g->view()->viewport(), Qt::LeftButton, {}, s.g->cellRect(2, 3).center());
        // The selection is reported before the click. The handler's own move to column 4 brings no
        // second selection report, and the click still names the cell under the pointer, not the
        // one moved to.
        QCOMPARE(events, (QStringList{QStringLiteral("sel 2,3"), QStringLiteral("click 2,3")}));
        QCOMPARE(s.g->currentCol(), 4);
        events.clear();
        // A double click is one click and begins an edit with the cell's text.
        s.g->setCellText(2, 1, QStringLiteral("甲"));
        QTest::mouseClick(s.g->view()->viewport(), Qt::LeftButton, {}, s.g->cellRect(2, 1).center());
        QTest::mouseDClick(s.g->view()->viewport(), Qt::LeftButton, {}, s.g->cellRect(2, 1).center());
        QCOMPARE(events, (QStringList{QStringLiteral("sel 2,1"), QStringLiteral("click 2,1")})); // no second click
        QVERIFY(s.g->isEditing());
        // A start by double click keeps the cell's text for editing, unlike a start by typing,
        // which begins empty.
        QCOMPARE(static_cast<QLineEdit*>(s.g->editor())->text(), QStringLiteral("甲"));
    }

    void inCellList()
    {
        Sheet s;
        grid::CellList* list = s.g->addList(QStringLiteral("fml明細"));
        // An id is never 0 here, and two lists get different ones, so an id can name its list. A
        // search for an unknown name gives null.
        QVERIFY(list->id() != 0);
        QCOMPARE(s.g->findList(QStringLiteral("fml明細")), list);
        QCOMPARE(s.g->list(list->id()), list);
        QVERIFY(!s.g->findList(QStringLiteral("other")));
        QVERIFY(s.g->addList(QStringLiteral("other"))->id() != list->id());
        // The first item is empty, so picking it can blank a cell; item 1 is the first with a
        // text.
        for (const QString& t : {QString(), QStringLiteral("一般"), QStringLiteral("特急")})
            list->addItem(t);
        // -1 means that nothing is selected. Adding items must not select one by itself, and
        // setting -1 takes a selection back.
        QCOMPARE(list->selection(), -1);
        list->setSelection(2);
        QCOMPARE(list->selection(), 2);
        list->setSelection(-1);
        QCOMPARE(list->selection(), -1);
        QVERIFY(s.show());
        s.g->setCurrentCell(2, 2);
        // Over the current cell and as tall as its items plus two rows.
        list->setCellRect(1, 1, 2, 2 + list->count() + 1);
        list->show();
        list->raise();
        const QRect cell = s.g->cellRect(2, 2);
        QCOMPARE(list->geometry().topLeft(), cell.topLeft());
        // Column 2 of the grid is column 1 of the view.
        QCOMPARE(list->geometry().width(), s.g->view()->columnWidth(1));
        QStringList picked;
        // The list's selection is already the clicked item when the handler runs, so the handler
        // can read the text from the list and write it to the current cell.
        s.g->onListPick = [&](grid::CellList& l) {
            picked << l.name() + QLatin1Char(' ') + l.itemText(l.selection());
            s.g->setCurrentText(l.itemText(l.selection()));
        };
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QCOMPARE(picked, QStringList{QStringLiteral("fml明細 一般")});
        QCOMPARE(s.g->cellText(2, 2), QStringLiteral("一般"));
        // After a pick the keys must go to the sheet again and not to the list.
        QVERIFY(s.g->view()->hasFocus());
        // The list stays over its cells when the sheet scrolls.
        const QPoint before = list->pos();
        s.g->view()->verticalScrollBar()->setValue(1);
        // One scroll step moves the sheet by its first row, so the list has to rise by exactly
        // that row's height.
        QCOMPARE(list->pos(), before - QPoint(0, s.g->view()->rowHeight(0)));
    }

    void sizesAndFormats()
    {
        Sheet s;
        // The height set for the whole sheet reaches rows that were never written to. Index 10 in
        // the view is row 11; the next line asks the grid for row 10.
        QCOMPARE(s.g->view()->rowHeight(10), ui::tw(400));
        QCOMPARE(s.g->rowHeightTw(10), 400);
        // With a row given, the height applies to that row, which is index 4 in the view.
        s.g->setRowHeightTw(5, 450);
        QCOMPARE(s.g->view()->rowHeight(4), ui::tw(450));
        QCOMPARE(s.g->columnWidthChars(1), 14.0);
        // The widths are 14 and 17.9 characters, a ratio of about 0.78, so 0.7 leaves room for
        // rounding and margins.
        QVERIFY(s.g->view()->columnWidth(0) > s.g->view()->columnWidth(4) * 0.7);
        QVERIFY(s.g->view()->columnWidth(1) > s.g->view()->columnWidth(0));
        // Width in characters of the grid's font: 14 digits fit column 1.
        QVERIFY(s.g->view()->columnWidth(0) >= QFontMetrics(s.g->font()).horizontalAdvance(QString(14, u'0')));
        QCOMPARE(s.g->columnOf(QStringLiteral("電話２")), 3);
        // Headings are compared exactly: the full-width digit is a different character from the
        // plain one. Columns count from 1, so 0 can stand for not found.
        QCOMPARE(s.g->columnOf(QStringLiteral("電話2")), 0);
        s.g->setCurrentCell(1, 4);
        QCOMPARE(s.g->currentHeading(), QStringLiteral("行動電話"));

        s.g->setRowFill(2, QColor(255, 255, 192));
        s.g->setRowFont(2, ui::font(QStringLiteral("新細明體"), 12, true), Qt::white);
        s.g->setRowBorders(2, grid::TopBorder | grid::BottomBorder, QColor(255, 0, 255));
        const QModelIndex i = s.g->view()->model()->index(1, 0);
        QCOMPARE(i.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 192));
        QVERIFY(i.data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(i.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
        // An invalid colour takes the fill away; the row's font and borders are not part of that
        // call.
        s.g->setRowFill(2, QColor());
        QVERIFY(!s.g->rowFill(2).isValid());

        s.g->setRedraw(false);
        QVERIFY(!s.g->redraw());
        // Stopping the redraw switches off updates on the viewport, so both switches must be seen
        // there and not just in the grid's own flag.
        QVERIFY(!s.g->view()->viewport()->updatesEnabled());
        s.g->setRedraw(true);
        QVERIFY(s.g->view()->viewport()->updatesEnabled());
    }

    // The grid draws its text cells itself: pixel for pixel as the style's item drawing does
    // them in a plain table view over the same cells (alignments, decimals, a filled row in
    // its own font and colour, and the cells the style draws itself: too long, blank-led).
    void cellsPaintAsTheStyleDoes()
    {
        Sheet s;
        s.g->setColumnAlignment(2, Qt::AlignHCenter | Qt::AlignVCenter);
        s.g->setColumnAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        s.g->setColumnDecimals(3, 2);
        s.g->setColumnAlignment(4, Qt::AlignRight | Qt::AlignBottom);
        // The third column shows two decimals, so 12.5 is drawn as 12.50. The last row holds the
        // special cases: a text far too long for its column, one that begins with blanks and one
        // that ends with a blank.
        const QList<QStringList> cells = {
            {QStringLiteral("王小明"), QStringLiteral("02-2345-6789"), QStringLiteral("12.5"), QStringLiteral("1130215"), QStringLiteral("A B")},
            {QStringLiteral("粗體"), QStringLiteral("中"), QStringLiteral("-98765"), QStringLiteral("x"), QStringLiteral("9")},
            {QString(40, u'長'), QStringLiteral(" 空白在前"), QStringLiteral("0"), QStringLiteral("尾空白 "), QStringLiteral("Wj|g")},
        };
        s.g->setBlock(1, 1, cells);
        s.g->setRowFill(2, QColor(255, 255, 192));
        s.g->setRowFont(2, ui::font(QStringLiteral("新細明體"), 12, true), QColor(0, 0, 160));
        // Moves the current cell to row 4, outside the three rows compared, because its highlight
        // would not appear in the plain view.
        s.g->setCurrentCell(4, 5);

        auto* plain = new QTableView;
        s.window.layout()->addWidget(plain);
        // Both views read one model, so texts, colours, fonts and alignments are the same and a
        // difference can only come from the drawing.
        plain->setModel(s.g->view()->model());
        plain->setFont(s.g->font());
        plain->setSelectionMode(QAbstractItemView::NoSelection);
        plain->setWordWrap(true);
        plain->setTextElideMode(Qt::ElideNone);
        // Column widths and row heights are copied, as the grid's long text has made one row
        // taller and a different size would change the wrapping.
        for (int c = 0; c < 5; ++c)
            plain->setColumnWidth(c, s.g->view()->columnWidth(c));
        for (int r = 0; r < 3; ++r)
            plain->setRowHeight(r, s.g->view()->rowHeight(r));
        // Gives both views enough height to have the compared rows on screen, since the picture
        // holds just what the viewport shows.
        s.window.resize(900, 700);
        QVERIFY(s.show());
        s.g->view()->scrollToTop();

        const QImage mine = s.g->view()->viewport()->grab().toImage();
        const QImage style = plain->viewport()->grab().toImage();
        for (int r = 1; r <= 3; ++r) {
            for (int c = 1; c <= 5; ++c) {
                const QModelIndex i = plain->model()->index(r - 1, c - 1);
                // The cell is looked up separately in each view, because the same index can lie at
                // different places in the two viewports.
                const QRect a = s.g->view()->visualRect(i), b = plain->visualRect(i);
                QCOMPARE(a.size(), b.size());
                QVERIFY2(mine.copy(a) == style.copy(b), qPrintable(QStringLiteral("cell %1,%2").arg(r).arg(c)));
            }
        }
    }

    // A text wider than its column wraps and its row grows until the text is whole; the
    // row's own height stands, and the row is that high again once its texts fit.
    void longTextsWrapInTallerRows()
    {
        Sheet s;
        s.window.setObjectName(QStringLiteral("frmTest"));
        // Forty Chinese characters without a blank. Where one is as wide as two digits they need
        // about 80 characters' width: some six lines in column 1 at 14, and a single line at 90
        // further down.
        const QString longText(40, u'長');
        s.g->setCellText(1, 1, QStringLiteral("王小明"));
        s.g->setCellText(2, 1, longText);
        s.g->setCellText(3, 2, QStringLiteral("02-2345-6789"));
        QVERIFY(s.show());
        const QTableView* v = s.g->view();
        const int own = ui::tw(400);
        QCOMPARE(v->rowHeight(0), own);
        QVERIFY(v->rowHeight(1) > 2 * own);
        QCOMPARE(v->rowHeight(2), own);
        // The grid goes on reporting the row's own height, not the larger one it has grown to on
        // screen.
        QCOMPARE(s.g->rowHeightTw(2), 400);
        const QStringList faults = ui::fitFaults(&s.window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        // The rows below move up with their heights; a text that fits again, or a column
        // wide enough, gives the row its own height back.
        s.g->deleteRows(1);
        // The long text has moved from row 2 to row 1, so the extra height must move with it and
        // the row that follows must be back at its own.
        QVERIFY(v->rowHeight(0) > 2 * own);
        QCOMPARE(v->rowHeight(1), own);
        s.g->setColumnWidthChars(1, 90);
        QCOMPARE(v->rowHeight(0), own);
        s.g->setColumnWidthChars(1, 14);
        QVERIFY(v->rowHeight(0) > 2 * own);
        s.g->setCellText(1, 1, QStringLiteral("王小明"));
        QCOMPARE(v->rowHeight(0), own);
        // Makes row 5 grow first, so that the check after clear() proves that its height is given
        // back.
        s.g->setCellText(5, 3, longText);
        s.g->clear();
        QCOMPARE(v->rowHeight(4), own);
    }

    // A stamp cannot wrap: in a column marked to fit its texts it shows condensed and whole,
    // its text unchanged; in another it stays in the grid's font and the check says it is cut.
    void unbreakableTextsFitTheirColumn()
    {
        Sheet s;
        s.window.setObjectName(QStringLiteral("frmTest"));
        // Fifteen characters in columns set to a width of ten, so the stamp cannot fit in the
        // grid's font.
        const QString stamp = QStringLiteral("115/12/31-23:59");
        for (int c : {1, 2}) {
            s.g->setColumnWidthChars(c, 10);
            s.g->setCellText(1, c, stamp);
        }
        // Only column 1 is marked. Column 2 holds the same stamp at the same width and serves as
        // the comparison.
        s.g->setColumnFitsText(1);
        QVERIFY(s.show());
        const QAbstractItemModel* m = s.g->view()->model();
        const QFont fitted = m->data(m->index(0, 0), Qt::FontRole).value<QFont>();
        QVERIFY(fitted != s.g->view()->font());
        // An unmarked column gets no font from the model, which leaves the view to use its own.
        QVERIFY(!m->data(m->index(0, 1), Qt::FontRole).isValid());
        QCOMPARE(s.g->cellText(1, 1), stamp);
        const QStringList faults = ui::fitFaults(&s.window);
        // One fault, the stamp in column 2; the condensed one in column 1 must not be reported.
        QCOMPARE(faults.size(), 1);
        QVERIFY2(faults.first().contains(u"cell 1,") && faults.first().contains(stamp), qPrintable(faults.first()));
    }

    // The row numbers' column is as wide as its widest number at the grid's font, also after
    // the numbers were measured once.
    void rowHeadingsFollowDigitsAndFont()
    {
        grid::SheetGrid g;
        g.setFont(ui::font(QStringLiteral("新細明體"), 12));
        const QHeaderView* h = g.view()->verticalHeader();
        // Nine rows need one digit and a thousand need four. Going back to nine must give the
        // first width again, so a remembered measure may not outlive the row count it was taken
        // for.
        g.setMaxRow(9);
        const int one = h->sizeHint().width();
        g.setMaxRow(1000);
        const int four = h->sizeHint().width();
        QVERIFY(four > one);
        g.setMaxRow(9);
        QCOMPARE(h->sizeHint().width(), one);
        g.setFont(ui::font(QStringLiteral("新細明體"), 24));
        QVERIFY(h->sizeHint().width() > one);
        // A new header over the same model and font has nothing remembered, so its size is the
        // measure the grid's header must agree with.
        QHeaderView fresh(Qt::Vertical);
        fresh.setModel(g.view()->model());
        fresh.setFont(g.view()->verticalHeader()->font());
        QCOMPARE(h->sizeHint(), fresh.sizeHint());
    }

    void shownDecimals_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("shown");
        QTest::newRow("padded") << "12.5" << 2 << "12.50";
        // As a double, 2.675 lies slightly below its written value and would round to 2.67.
        // Rounding the written digits gives 2.68.
        QTest::newRow("half away from zero") << "2.675" << 2 << "2.68";
        QTest::newRow("negative half") << "-0.05" << 1 << "-0.1";
        // The digit dropped is a 5, which raises 999 to 1000, so the whole part gains a digit when
        // the point goes back two places from the end.
        QTest::newRow("carry") << "9.995" << 2 << "10.00";
        QTest::newRow("whole") << "12.5" << 0 << "13";
        QTest::newRow("not a number") << "abc" << 2 << "abc";
        // Once no digit other than 0 is left, the minus sign goes too.
        QTest::newRow("negative zero") << "-0.001" << 2 << "0.00";
        // A negative number of decimals switches the rounding off for the column.
        QTest::newRow("as it stands") << "12.5" << -1 << "12.5";
    }
    void shownDecimals()
    {
        QFETCH(QString, stored);
        QFETCH(int, decimals);
        QFETCH(QString, shown);
        grid::SheetGrid g;
        g.setColumnDecimals(1, decimals);
        g.setCellText(1, 1, stored);
        QCOMPARE(g.view()->model()->index(0, 0).data().toString(), shown);
        // Rounding touches what is shown, never what is stored.
        QCOMPARE(g.cellText(1, 1), stored);
    }

    void extentChanges()
    {
        grid::SheetGrid g;
        QCOMPARE(g.maxRow(), 16384);
        g.setRowHeightTw(400); // every row of a full sheet
        QCOMPARE(g.view()->rowHeight(16383), ui::tw(400));
        g.setMaxCol(3);
        g.setCellText(2, 3, QStringLiteral("x"));
        // Column 4 lies outside the three set just before, so the text is dropped instead of
        // widening the sheet.
        g.setCellText(2, 4, QStringLiteral("outside"));
        QCOMPARE(g.cellText(2, 4), QString());
        g.setMaxRow(1);
        // Cutting the sheet to one row drops the text in row 2, and since row 1 is blank no used
        // row remains.
        QCOMPARE(g.lastRow(), 0);
        QCOMPARE(g.view()->model()->rowCount(), 1);
    }
};

// Supplies main() with the QApplication that the widgets in these tests need.
QTEST_MAIN(TestSheetGrid)
#include "tst_sheetgrid.moc"
