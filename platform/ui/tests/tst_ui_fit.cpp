// The window measurement: each kind of fault found, and a window that fits passes.
#include "platform/ui/fit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QToolButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

namespace {

// The faults of the window once it is shown.
QStringList shownFaults(QWidget& w)
{
    // The window is measured once it is exposed, since style and layout are applied as it is
    // shown. QVERIFY leaves by a bare return, which a function returning a list cannot have, so a
    // window that does not come up is reported as a fault line. No row expects that text, so rows
    // with and without a fault both fail on it.
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return {QStringLiteral("frmTest/ not exposed")};
    return ui::fitFaults(&w);
}

} // namespace

// Qt Test runs the slot with the same name plus _data first, then the test once for each row added
// there. The tests set object names on windows and controls because ui::fitFaults() builds its
// lines from them, as in "frmTest/lbl: ...", and the expected texts rest on those names.
class TestUiFit : public QObject {
    Q_OBJECT

private slots:
    void faults_data()
    {
        // The kind is also a switch: faults() looks at its beginning, its end and words inside it
        // to build the window. Renaming a kind can therefore change what is built without any
        // error, while the row's own name in newRow() is free.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fault"); // what the one fault line contains; "" for none
        QTest::newRow("label fits") << "label fits" << "";
        QTest::newRow("label cut") << "label cut" << "lbl: \"國國國國國國國國\" cut";
        // A framed label indents its text by half an "x": the frame's inside is not enough.
        QTest::newRow("framed label cut") << "framed label cut" << "lbl: \"國國國國國國國國\" cut";
        QTest::newRow("button cut") << "button cut" << "cmd: \"國國國國國國國國\" cut";
        // The button's text is two lines joined by a line break, and the fault line is expected to
        // show the break as a blank. Each line would fit the width of 60 px; the height of 24 px
        // is what fails.
        QTest::newRow("button lines too high") << "button lines too high" << "cmd: \"確定 確定\" cut";
        // The label starts at 10 and is 420 wide, so it ends at 429 in a window 400 wide.
        QTest::newRow("outside") << "outside" << "lbl: outside its parent";
        // The button moves to (20, 12), so it covers 20 to 79 across and 12 to 35 down. The label
        // covers 10 to 69 and 10 to 29, which leaves a shared area of 50 × 18 px. In the other
        // rows the button starts at 40, below the label.
        QTest::newRow("overlap") << "overlap" << "lbl: overlaps cmd";
        // The cell is named by its row counted from 1 and the heading of its column.
        QTest::newRow("cell cut") << "cell cut" << "cell 1,\"名稱\" \"國國國國國國國國\" cut";
        QTest::newRow("grid too wide") << "grid too wide" << "wider than its frame";
        // A heading whose text and the style's margins fill its column, in a header whose
        // style sheet pads its sections.
        QTest::newRow("heading padded") << "heading padded" << "heading \"名稱名稱\" cut";
        // A grid that wraps its cells: a long text is whole on two lines of a row tall
        // enough, cut in a row of one line, and a number that cannot break stays cut.
        QTest::newRow("cell wrapped whole") << "cell wrapped whole" << "";
        // The row is one line of the font plus 4 px, so the second half of the wrapped text has no
        // room.
        QTest::newRow("cell wrapped, row short") << "cell wrapped, row short" << "cell 1,\"名稱\" \"國國國國國國國國\" cut";
        QTest::newRow("number in tall row") << "number in tall row" << "cell 1,\"名稱\" \"9999999999.99\" cut";
        // The same text and row height as in the row that passes; word wrap alone is switched off,
        // so the tall row must not excuse the cut.
        QTest::newRow("wrapping off, tall row") << "wrapping off, tall row" << "cell 1,\"名稱\" \"國國國國國國國國\" cut";
        // The window itself within the screen the suite targets.
        QTest::newRow("window of the screen") << "window 1024x768" << "";
        // One pixel past the limit in one direction is enough: 1025 wide here and 769 tall in the
        // next row. Exactly 1024 × 768 must still pass.
        QTest::newRow("window too wide") << "window 1025x300" << "frmTest: larger than the 1024 × 768 screen (1025 × 300 px)";
        QTest::newRow("window too tall") << "window 400x769" << "frmTest: larger than the 1024 × 768 screen (400 × 769 px)";
    }
    void faults()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fault);
        QWidget w;
        w.setObjectName(QStringLiteral("frmTest"));
        // The size is read from the kind itself: mid(7) skips "window ", so "window 1025x300"
        // leaves "1025x300", which splits into 1025 and 300.
        if (kind.startsWith(u"window ")) {
            const QStringList size = kind.mid(7).split(u'x');
            w.resize(size.at(0).toInt(), size.at(1).toInt());
        } else {
            w.resize(400, 300);
        }
        // 0x570B is 國, the character repeated in the expected texts. Eight of them are too wide
        // for the 60 px of the label and the button and for a column of 80 px.
        const QString longText(8, QChar(0x570B));
        // endsWith() takes in both "label cut" and "framed label cut", so the two rows share the
        // long text.
        auto* l = new QLabel(kind.endsWith(u"label cut") ? longText : QStringLiteral("名稱"), &w);
        l->setObjectName(QStringLiteral("lbl"));
        l->setGeometry(10, 10, kind == u"outside" ? 420 : 60, 20);
        if (kind == u"framed label cut") {
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            // The frame style is set before frameWidth() is read, as it decides that width. With
            // both sides of the frame added and one pixel more, the inside is wider than the text
            // itself, so the indent alone can cause the fault.
            l->resize(l->fontMetrics().horizontalAdvance(longText) + 2 * l->frameWidth() + 1, 20);
        }
        auto* b = new QPushButton(kind == u"button cut"              ? longText
                                  : kind == u"button lines too high" ? QStringLiteral("確定\n確定")
                                                                     : QStringLiteral("確定"),
                                  &w);
        b->setObjectName(QStringLiteral("cmd"));
        b->setGeometry(kind == u"overlap" ? 20 : 10, kind == u"overlap" ? 12 : 40, 60, 24);
        // The view does not own its model. The model is declared after the window and so is
        // destroyed before it and the view inside it, which Qt allows: a view whose model goes
        // away falls back on an empty one.
        QStandardItemModel model(1, 1);
        model.setHorizontalHeaderLabels({kind == u"heading padded" ? QStringLiteral("名稱名稱") : QStringLiteral("名稱")});
        // The name is wider than its sense: it is also true for "wrapping off, tall row". It picks
        // the rows that need a row height of their own; whether words wrap is set further down.
        const bool wrapping = kind.startsWith(u"cell wrapped") || kind.contains(u"tall row");
        // A number in a tall row is asked for first, because that kind also counts as wrapping and
        // would otherwise get the long text. Rows about other controls get one short character, so
        // the grid adds no fault.
        const QString cell = kind == u"number in tall row" ? QStringLiteral("9999999999.99")
                             : kind == u"cell cut" || wrapping ? longText
                                                              : QStringLiteral("甲");
        model.setItem(0, 0, new QStandardItem(cell));
        // Figures at the left of a column are a fault of their own, tested in numbers(), and this
        // row expects one line for the cut alone.
        if (kind == u"number in tall row")
            model.item(0, 0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter); // a figure stands at the right
        auto* v = new QTableView(&w);
        v->setObjectName(QStringLiteral("fml"));
        v->setModel(&model);
        v->setGeometry(10, 80, 300, 150);
        // A single column of 600 px in a view 300 px wide; the usual 80 px leaves the grid well
        // inside its frame.
        v->setColumnWidth(0, kind == u"grid too wide" ? 600 : 80);
        if (kind == u"heading padded") {
            QHeaderView* h = v->horizontalHeader();
            h->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 0px 6px; }"));
            // The column is exactly the text plus the style's margin on both sides. The 6 px of
            // padding that the sheet adds left and right then find no room. The font is measured
            // after the sheet is set, as a sheet may change it.
            v->setColumnWidth(0, h->fontMetrics().horizontalAdvance(QStringLiteral("名稱名稱")) + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h));
        }
        if (wrapping) {
            v->setWordWrap(!kind.startsWith(u"wrapping off"));
            // Two lines of the font and the cell's margins.
            v->setRowHeight(0, kind.endsWith(u"short") ? v->fontMetrics().height() + 4 : 2 * v->fontMetrics().height() + 6);
        }
        const QStringList faults = shownFaults(w);
        // Rows without a fault need an empty list and print what was found otherwise.
        if (fault.isEmpty()) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            return;
        }
        // Exactly one line: a fixture that sets off a second fault fails as well. The comparison
        // also has to come before first(), which needs a list that is not empty.
        QCOMPARE(faults.size(), 1);
        // A fault of the window itself starts with "frmTest: ", one of a control inside it with
        // "frmTest/". Checking the start shows that the fault was put down to the right one.
        QVERIFY2(faults.first().startsWith(kind.startsWith(u"window ") ? u"frmTest: " : u"frmTest/") && faults.first().contains(fault),
                 qPrintable(faults.first()));
    }

    // A number shown reads as its figure: no double's noise in a box or cell, and a list's
    // column of amounts stands at the right.
    void numbers_data()
    {
        QTest::addColumn<QString>("box");      // the read-only box's text
        QTest::addColumn<QStringList>("cells"); // the list's one column
        QTest::addColumn<int>("align");        // of the column's cells
        QTest::addColumn<QString>("fault");    // what the one fault line contains; "" for none
        const int right = Qt::AlignRight | Qt::AlignVCenter, left = Qt::AlignLeft | Qt::AlignVCenter;
        // Thousands commas and a closing zero, as in "1,234.5" and "12.50", belong to a proper
        // figure and raise nothing.
        QTest::newRow("figures") << "99999.99" << QStringList{"1,234.5", "12.50"} << right << "";
        // Digits alone do not make a column of amounts: "00001" and "115120001" have no decimal
        // point and may stand at the left.
        QTest::newRow("codes at the left") << "00001" << QStringList{"00001", "115120001"} << left << "";
        // One cell that is no number is enough to free the column: "12.5" may stand at the left
        // because "甲" shares the column with it.
        QTest::newRow("texts at the left") << "甲" << QStringList{"12.5", "甲"} << left << "";
        QTest::newRow("box noise") << "99999.9900000002" << QStringList{"12.5"} << right
                                   << "frmTest/txt庫存: \"99999.9900000002\" shows a double's noise";
        // The text ends in the point itself, which is how a figure looks when its decimals have
        // been cut off by length.
        QTest::newRow("box cut at its point") << "9999999999." << QStringList{"12.5"} << right
                                              << "frmTest/txt庫存: \"9999999999.\" is a figure cut at its decimal point";
        // This kind of line gives both row and column by number from 1, unlike a cut cell, whose
        // column goes by its heading.
        QTest::newRow("cell cut at its point") << "6" << QStringList{"1,234."} << right << "fml cell 1,1: \"1,234.\" is a figure cut at its decimal point";
        QTest::newRow("cell noise") << "6" << QStringList{"5.99999999999999"} << right << "fml cell 1,1: \"5.99999999999999\" shows a double's noise";
        // Both cells are whole figures, so the fault belongs to the column and is expected once,
        // not per cell.
        QTest::newRow("amounts at the left") << "6" << QStringList{"9,999,999,999.99", "12.5"} << left
                                             << "fml: column \"數量\" of figures at the left of its cells";
    }
    void numbers()
    {
        QFETCH(QString, box);
        QFETCH(QStringList, cells);
        QFETCH(int, align);
        QFETCH(QString, fault);
        QWidget w;
        w.setObjectName(QStringLiteral("frmTest"));
        w.resize(400, 300);
        auto* e = new QLineEdit(box, &w);
        e->setObjectName(QStringLiteral("txt庫存"));
        e->setReadOnly(true);
        e->setGeometry(10, 10, 200, 24);
        QStandardItemModel model(int(cells.size()), 1);
        model.setHorizontalHeaderLabels({QStringLiteral("數量")});
        // The alignment travels through the test data as an int and is turned back into
        // Qt::Alignment here. It is set on each item, since the view takes a cell's alignment from
        // the model.
        for (int r = 0; r < cells.size(); ++r) {
            model.setItem(r, 0, new QStandardItem(cells[r]));
            model.item(r, 0)->setTextAlignment(Qt::Alignment(align));
        }
        auto* v = new QTableView(&w);
        v->setObjectName(QStringLiteral("fml"));
        v->setModel(&model);
        v->setGeometry(10, 50, 300, 150);
        // Box and column are both 200 px wide so that the longest text, "9,999,999,999.99", has
        // room. A cut would add a second line and hide what the row is about.
        v->setColumnWidth(0, 200);
        const QStringList faults = shownFaults(w);
        if (fault.isEmpty()) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            return;
        }
        // The size is tested first, so first() is not reached on an empty list.
        QVERIFY2(faults.size() == 1 && faults.first().contains(fault), qPrintable(faults.join(u'\n')));
    }

    // A window narrower than its title bar needs shows its title cut; a message box, however
    // short its text, is as wide as its title.
    void titles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // A text of one character is the hard case: it asks for almost no width, so the title has
        // to decide the width of the box.
        QTest::newRow("notice") << "訊息" << "1";
        QTest::newRow("long title") << "取得系統相關設定資料錯誤" << "錯";
        QTest::newRow("long text") << "警告" << QString(40, QChar(0x570B));
    }
    void titles()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QDialog narrow;
        narrow.setObjectName(QStringLiteral("frmTest"));
        narrow.setWindowTitle(title);
        // This pins titleBarWidth() from both sides: one pixel less gives exactly one fault, and
        // the width itself gives none. The size is fixed because a layout or window manager could
        // otherwise widen the dialog and hide the cut.
        narrow.setFixedSize(ui::titleBarWidth(title) - 1, 80);
        narrow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&narrow));
        const QStringList cut = ui::fitFaults(&narrow);
        QCOMPARE(cut.size(), 1);
        QVERIFY2(cut.first().startsWith(QStringLiteral("frmTest: title \"%1\" cut").arg(title)), qPrintable(cut.first()));
        narrow.setFixedSize(ui::titleBarWidth(title), 80);
        QVERIFY2(ui::fitFaults(&narrow).isEmpty(), qPrintable(ui::fitFaults(&narrow).join(u'\n')));

        ui::MsgBoxRequest r;
        r.text = text;
        r.title = title;
        r.style = ui::OkOnly | ui::Information;
        // The caller owns the box. It is shown with show() and not exec(), which would wait here
        // for an answer.
        const std::unique_ptr<QMessageBox> box = ui::makeMsgBox(r, nullptr);
        box->setObjectName(QStringLiteral("msgBox"));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        // At least as wide, not equal: in the row with 40 characters the text may ask for more
        // than the title does.
        QVERIFY2(box->width() >= ui::titleBarWidth(title), qPrintable(QString::number(box->width())));
        const QStringList faults = ui::fitFaults(box.get());
        // Lines that do not contain "title" are let through, as this test is about the title
        // alone.
        QVERIFY2(faults.filter(QStringLiteral("title")).isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // A list marked as scrolling sideways may show more columns than its frame while each
    // column holds its text and the list stays inside its window; otherwise it is too wide
    // as any grid.
    void sidewaysList_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("faults"); // what each fault line contains, in order
        QTest::newRow("columns whole") << "columns whole" << QStringList();
        // The mark excuses the width only while every column holds its text. One cut cell
        // therefore brings two lines: the cut and the width that is no longer excused.
        QTest::newRow("a cell cut") << "a cell cut" << QStringList{"cell 1,\"備註\" \"國國國國國國國國\" cut", "wider than its frame"};
        QTest::newRow("outside its window") << "outside its window" << QStringList{"fml: outside its parent", "wider than its frame"};
        QTest::newRow("not marked") << "not marked" << QStringList{"wider than its frame"};
    }
    void sidewaysList()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, faults);
        QWidget w;
        w.setObjectName(QStringLiteral("frmTest"));
        w.resize(400, 300);
        QStandardItemModel model(1, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("名稱"), QStringLiteral("備註")});
        model.setItem(0, 0, new QStandardItem(QStringLiteral("甲")));
        model.setItem(0, 1, new QStandardItem(QString(8, QChar(0x570B))));
        auto* v = new QTableView(&w);
        v->setObjectName(QStringLiteral("fml"));
        v->setModel(&model);
        // A view 400 px wide starting at 10 ends at 409, past the window's 400. Its columns take
        // 500 px and so are still wider than the frame, which gives the second line.
        v->setGeometry(10, 10, kind == u"outside its window" ? 400 : 300, 150);
        v->setColumnWidth(0, 300);
        // The first column alone is 300 px, as wide as the view. With the second at 200 the
        // columns need 500 px; at 80 they need 380 and the eight characters are cut as well.
        v->setColumnWidth(1, kind == u"a cell cut" ? 80 : 200);
        if (kind != u"not marked")
            ui::markScrollsSideways(v);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList found = ui::fitFaults(&w);
        // Equal sizes are required before the loop, so found[i] exists for each expected line, and
        // a fault nobody expected is not passed over.
        QCOMPARE(found.size(), faults.size());
        for (int i = 0; i < faults.size(); ++i)
            QVERIFY2(found[i].contains(faults[i]), qPrintable(found.join(u'\n')));
    }

    // A box is read as the clerk sees it, nothing moved: whether it takes typing or not, its
    // text whole; once left, shown from its first character. Two controls' drawn parts on
    // one line keep a gap, and overlap no more across parents than within one.
    void boxesAndNeighbours_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("faults"); // what each fault line contains, in order
        const QString cut = QStringLiteral("txt: \"國國國國國國國國國國\" cut");
        const QString fromEnd = QStringLiteral("txt: \"國國國國國國國國國國\" shown from past its first character");
        QTest::newRow("box fits") << "box fits" << QStringList();
        // Two lines for one box: the text is wider than the box, and what shows is its end.
        QTest::newRow("box shown from its end") << "box shown from its end" << QStringList{cut, fromEnd};
        QTest::newRow("box cut at its start") << "box cut at its start" << QStringList{cut};
        // While the box has the focus its text may be scrolled to the cursor, so the second line
        // is not expected; the text is still too long for the box and the cut stays.
        QTest::newRow("box being typed") << "box being typed" << QStringList{cut};
        QTest::newRow("read-only box from its end") << "read-only box from its end" << QStringList{cut, fromEnd};
        QTest::newRow("combo shown from its end") << "combo shown from its end"
                                                  << QStringList{QStringLiteral("cbo: \"國國國國國國國國國國\" cut"),
                                                                 QStringLiteral("cbo: \"國國國國國國國國國國\" shown from past")};
        QTest::newRow("label apart from its box") << "label apart" << QStringList();
        QTest::newRow("label touches its box") << "label touches" << QStringList{QStringLiteral("lbl: touches txt")};
        QTest::newRow("two boxes touch") << "two boxes touch" << QStringList{QStringLiteral("txt: touches txt2 (0 px apart)")};
        QTest::newRow("overlap across parents") << "overlap across parents" << QStringList{QStringLiteral("txt: overlaps lbl")};
        // The button is 22 px square and is expected to leave 20 × 20 for a picture of 32 × 32.
        QTest::newRow("picture cut") << "picture cut" << QStringList{QStringLiteral("cmd: picture cut (32 × 32 px in 20 × 20)")};
    }
    void boxesAndNeighbours()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, faults);
        QWidget w;
        w.setObjectName(QStringLiteral("frmTest"));
        w.resize(400, 300);
        const QString longText(10, QChar(0x570B));
        auto* e = new QLineEdit(&w);
        e->setObjectName(QStringLiteral("txt"));
        // The 16 px are room for the box's frame and margins beside the text. Half of this width
        // cannot hold the ten characters, whatever the font.
        const int whole = e->fontMetrics().horizontalAdvance(longText) + 16;
        e->setGeometry(100, 10, kind == u"box fits" ? whole : whole / 2, 24);
        // The kinds are told apart by their beginning, so "two boxes touch" and the label rows
        // leave this box empty and cannot report a cut.
        if (kind.startsWith(u"box") || kind.startsWith(u"read-only"))
            e->setText(longText); // the cursor after the text, as typing leaves it
        // With the cursor at 0 the box shows the beginning of its text, which leaves the cut as
        // its one fault.
        if (kind == u"box cut at its start")
            e->setCursorPosition(0);
        if (kind.startsWith(u"read-only"))
            e->setReadOnly(true);
        // Something else in the window has to take the focus, or the box could not count as left.
        auto* focus = new QPushButton(QStringLiteral("確定"), &w);
        focus->setObjectName(QStringLiteral("cmdFocus"));
        focus->setGeometry(10, 250, 80, 24);
        if (kind.startsWith(u"combo")) {
            auto* c = new QComboBox(&w);
            c->setObjectName(QStringLiteral("cbo"));
            c->setEditable(true);
            c->setGeometry(100, 100, whole / 2, 24);
            c->setEditText(longText);
        }
        auto* l = new QLabel(QStringLiteral("名稱:"), &w);
        l->setObjectName(QStringLiteral("lbl"));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The box starts at 100. A label 86 wide from 10 ends at 95 and leaves 4 px free; one of
        // 90 ends at 99, right beside the box. The text is aligned right, so it is drawn up to
        // that edge.
        l->setGeometry(10, 12, kind == u"label touches" ? 90 : 86, 20);
        if (kind == u"two boxes touch") {
            auto* e2 = new QLineEdit(&w);
            e2->setObjectName(QStringLiteral("txt2"));
            // QRect::right() is the last pixel inside, so one more is the first pixel free. A box
            // from 100 with a width of 90 has its right at 189 and the second starts at 190, with
            // nothing between them.
            e2->setGeometry(e->geometry().right() + 1, 10, 60, 24);
        }
        if (kind == u"overlap across parents") {
            // A caption in a frame of its own reaching over the box beside the frame.
            auto* frame = new QFrame(&w);
            frame->setObjectName(QStringLiteral("fra"));
            frame->setGeometry(10, 40, 200, 40);
            // The label is moved before the window is shown, since setParent() hides a widget that
            // is already visible. Its geometry now counts from the frame: (80, 0) there is (90,
            // 40) in the window, so it covers 90 to 189 across and 40 to 59 down. The box at (100,
            // 45) lies over it. It lies over the frame as well, yet the caption alone is expected.
            l->setParent(frame);
            l->setGeometry(80, 0, 100, 20);
            l->setText(QStringLiteral("名稱名稱"));
            e->move(100, 45);
        }
        if (kind == u"picture cut") {
            auto* b = new QToolButton(&w);
            b->setObjectName(QStringLiteral("cmd"));
            QPixmap picture(32, 32);
            picture.fill(Qt::red);
            b->setIcon(QIcon(picture));
            b->setIconSize(QSize(32, 32));
            b->setAutoRaise(true);
            b->setGeometry(10, 150, 22, 22);
        }
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        if (kind == u"box being typed")
            e->setFocus();
        else
            focus->setFocus();
        // Focus may arrive after the event loop has run, so the typed row waits for it. For the
        // other rows the condition is true at once.
        QTRY_VERIFY(kind != u"box being typed" || e->hasFocus());
        const QStringList found = ui::fitFaults(&w);
        QVERIFY2(found.size() == faults.size(), qPrintable(found.join(u'\n')));
        for (int i = 0; i < faults.size(); ++i)
            QVERIFY2(found[i].contains(faults[i]), qPrintable(found.join(u'\n')));
    }

    // The self-check presses what opens windows and nothing else: a marked button that is
    // enabled and shown; the window it opens is measured and closed, a modal one by the
    // modal hook; a box meanwhile is declined.
    void pressesWhatOpensWindows()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("fit.txt"));
        // The variable names the file the report is written to. It is set before the buttons are
        // pressed and taken away afterwards, so that later tests do not run as a self-check.
        qputenv("ORVANE_FITCHECK", file.toUtf8());
        QMainWindow w;
        w.setObjectName(QStringLiteral("frmTest"));
        auto* bar = new QToolBar(&w);
        w.addToolBar(bar);
        QStringList pressed;
        // It starts as Ok, an answer a box with Yes and No cannot give, so the No found at the end
        // must have come from msgBox().
        ui::Answer answered = ui::Answer::Ok;
        // The window deletes itself when closed. QPointer turns null then, where a plain pointer
        // would be left dangling.
        QPointer<QWidget> side;
        QAction* modal = bar->addAction(QStringLiteral("明細"), [&] {
            pressed << QStringLiteral("明細");
            // The dialog is a local of the action, so it has to be done with when execModal()
            // returns.
            QDialog d(&w);
            d.setObjectName(QStringLiteral("frm明細"));
            ui::execModal(d);
        });
        QAction* window = bar->addAction(QStringLiteral("速查"), [&] {
            pressed << QStringLiteral("速查");
            answered = ui::msgBox(QStringLiteral("確定?"), ui::YesNo | ui::Question);
            side = new QWidget(&w, Qt::Window);
            side->setObjectName(QStringLiteral("frm速查"));
            side->setAttribute(Qt::WA_DeleteOnClose);
            // The label is made too narrow on purpose, 40 px for eight characters: its line in the
            // report shows that the window was measured before it was closed.
            auto* l = new QLabel(QString(8, QChar(0x570B)), side);
            l->setObjectName(QStringLiteral("lbl"));
            l->setGeometry(0, 0, 40, 20);
            side->show();
        });
        // Marked but disabled. The button 儲存 below is the opposite, enabled but not marked, and 交代
        // is marked but hidden. Each fails one of the conditions and must stay unpressed.
        QAction* off = bar->addAction(QStringLiteral("批價"), [&] { pressed << QStringLiteral("批價"); });
        off->setEnabled(false);
        bar->addAction(QStringLiteral("儲存"), [&] { pressed << QStringLiteral("儲存"); });
        auto* hidden = new QPushButton(QStringLiteral("交代"), &w);
        hidden->hide();
        connect(hidden, &QPushButton::clicked, [&] { pressed << QStringLiteral("交代"); });
        for (QObject* t : std::initializer_list<QObject*>{modal, window, off, hidden})
            ui::markOpensWindow(t);
        QStringList modalShown;
        ui::setModalHook([&](QDialog& d) { modalShown << d.objectName(); });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // Two of the five qualify, and the number returned has to agree with the list the actions
        // kept themselves.
        QCOMPARE(ui::pressWindowOpeners(&w), 2);
        // The hook refers to locals of this test, so it is cleared before they go.
        ui::setModalHook({});
        qunsetenv("ORVANE_FITCHECK");
        QCOMPARE(pressed, (QStringList{QStringLiteral("明細"), QStringLiteral("速查")}));
        QCOMPARE(modalShown, QStringList{QStringLiteral("frm明細")});
        QCOMPARE(answered, ui::Answer::No);
        // A closed window is deleted from the event loop, so either state will do: already gone,
        // or still there but no longer visible.
        QTRY_VERIFY(!side || !side->isVisible());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString report = QString::fromUtf8(f.readAll());
        // The lines are looked for one by one; their order in the report is not tested.
        for (const char* line : {"# pressed frmTest/明細", "# pressed frmTest/速查", "# box 確定?", "# window frm速查",
                                 "frm速查/lbl: \"國國國國國國國國\" cut"})
            QVERIFY2(report.contains(QString::fromUtf8(line)), qPrintable(report));
    }
    // A marked grid cell is opened in the first row the way it is marked, the window it
    // opens measured and closed; a cell of an unmarked column is not opened at all.
    void opensMarkedCells_data()
    {
        // The enum value is carried as an int, a type the data table knows without registration,
        // and cast back in the test.
        QTest::addColumn<int>("kind");
        QTest::newRow("entering") << int(ui::CellOpener::Entering);
        QTest::newRow("key") << int(ui::CellOpener::Key);
        QTest::newRow("double click") << int(ui::CellOpener::DoubleClick);
    }
    void opensMarkedCells()
    {
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("fit.txt"));
        qputenv("ORVANE_FITCHECK", file.toUtf8());
        QWidget w;
        w.setObjectName(QStringLiteral("frmTest"));
        auto* grid = new QTableWidget(2, 3, &w);
        grid->setObjectName(QStringLiteral("fml明細"));
        grid->resize(300, 120);
        QList<int> opened;
        QPointer<QWidget> side;
        // Records the column before opening the window, so a cell opened by mistake shows in the
        // list by its number.
        auto open = [&](int col) {
            opened << col;
            side = new QWidget(&w, Qt::Window);
            side->setObjectName(QStringLiteral("frm咬口"));
            side->setAttribute(Qt::WA_DeleteOnClose);
            auto* l = new QLabel(QString(8, QChar(0x570B)), side);
            l->setObjectName(QStringLiteral("lbl"));
            l->setGeometry(0, 0, 40, 20);
            side->show();
        };
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        {
            // The marked cell already current: entering it still opens it.
            const QSignalBlocker quiet(grid);
            // Qt emits currentCellChanged when the current cell changes, so setting this cell once
            // more would open nothing by itself.
            grid->setCurrentCell(0, 1);
        }
        // Every column opens the window the same way: only the marked one may be opened.
        const auto how = ui::CellOpener::Kind(kind);
        if (how == ui::CellOpener::Entering)
            connect(grid, &QTableWidget::currentCellChanged, &w, [&](int, int col) { open(col); });
        if (how == ui::CellOpener::DoubleClick)
            connect(grid, &QTableWidget::cellDoubleClicked, &w, [&](int, int col) { open(col); });
        // The filter stands in for a window that opens something on F9. It returns false, so the
        // key still goes on to the grid.
        struct F9 : QObject {
            std::function<void()> pressed;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F9)
                    pressed();
                return false;
            }
        } f9;
        // The function is set before the filter is installed, as calling an empty std::function
        // throws.
        f9.pressed = [&] { open(grid->currentColumn()); };
        if (how == ui::CellOpener::Key)
            grid->installEventFilter(&f9);
        ui::markCellOpensWindow(grid, 1, {how, Qt::Key_F9, Qt::NoModifier});

        // The grid has two rows but one marked column, and the count is 1: the column is tried in
        // one row, not in both.
        QCOMPARE(ui::pressWindowOpeners(&w), 1);
        qunsetenv("ORVANE_FITCHECK");
        // The handlers record whatever column they are given, so passing through another cell on
        // the way to the marked one would show up here as a further entry.
        QCOMPARE(opened, QList<int>{1});
        QTRY_VERIFY(!side || !side->isVisible());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString report = QString::fromUtf8(f.readAll());
        // The column in "fml明細[1]" is the index given to markCellOpensWindow(), counted from 0,
        // while cells in fault lines count from 1.
        for (const char* line : {"# pressed frmTest/fml明細[1]", "# window frm咬口", "frm咬口/lbl: \"國國國國國國國國\" cut"})
            QVERIFY2(report.contains(QString::fromUtf8(line)), qPrintable(report));
    }
};

QTEST_MAIN(TestUiFit)
#include "tst_ui_fit.moc"
