// The employee window of both programs on the offscreen platform: the record panel of each
// variant, the keys, the custom captions, the address copy, the rename unlock, the order of
// the codes and the query panel. ORVANE_GRAB=<folder> writes each variant's panels as PNG.
#include "stafffixture.h"

#include "shared/staff/employeeform.h"

#include "platform/grid/listgrid.h"
#include "platform/ui/fit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/units.h"
#include "shared/testing/controls.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/recordwindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using testing::find;
using testing::press;
using ui::Answer;

namespace {

QLineEdit* box(QWidget* w, const QString& name)
{
    return find<QLineEdit>(w, name);
}

// Returning the common base lets one test body run on both windows; it uses only what EmployeeForm
// offers and finds the boxes by name.
std::unique_ptr<staff::EmployeeForm> open(bool staffbook)
{
    if (staffbook)
        return recordtest::openWindow<frmStaffbook>();
    return recordtest::openWindow<frmPersonnelbook>();
}

// The names of the boxes the Tab key visits from the key box until it comes back.
QStringList tabRound(QWidget* w)
{
    QStringList names;
    QWidget* start = box(w, "txt員工代號");
    QWidget* b = start;
    // The chain is a ring through the widgets of the window, so hidden boxes, labels and buttons
    // turn up in it and are passed over. The walk ends on return to the key box; the limit of 60
    // names stops it if the ring should not lead back there.
    do {
        if (b->isVisible() && qobject_cast<QLineEdit*>(b))
            names << b->objectName();
        b = b->nextInFocusChain();
    } while (b != start && names.size() < 60);
    return names;
}

// Shared by several _data slots. The column name has to match the QFETCH(bool, staffbook) in the
// tests.
void addVariants()
{
    QTest::addColumn<bool>("staffbook");
    QTest::newRow("Personnelbook") << false;
    QTest::newRow("Staffbook") << true;
}

void grab(QWidget* w, const QString& name)
{
    // Without ORVANE_GRAB the folder is empty and no picture is written, so the calls can stay in
    // the tests.
    const QString folder = qEnvironmentVariable("ORVANE_GRAB");
    if (!folder.isEmpty())
        w->grab().save(folder + "/" + name + ".png");
}

} // namespace

class TestStaffWindow : public QObject {
    Q_OBJECT

private slots:
    void recordPanel_data() { addVariants(); }
    void recordPanel();
    void personnelbookColours();
    void escInAddModeEndsWithoutQuestion_data() { addVariants(); }
    void escInAddModeEndsWithoutQuestion();
    void closeBoxAsksNothing();
    void disabledKeysIdle();
    void customCaptions_data();
    void customCaptions();
    void latenessUnit();
    void addressCopy_data();
    void addressCopy();
    void renameUnlockAsksOnce();
    void codesInTextOrder();
    void query_data() { addVariants(); }
    void query();
    void printPanel();
};

void TestStaffWindow::recordPanel()
{
    QFETCH(bool, staffbook);
    StaffFixture f;
    f.employee("E001", "王大明");
    // The captions are put in before the window opens. 減項2 gets an empty one, so its box must be
    // missing from the Tab order and be hidden below, while the other three are shown.
    f.exec(R"(insert into "自訂加項" ("加項1","加項2") values ('交通津貼', '房屋津貼'))");
    f.exec(R"(insert into "自訂減項" ("減項1","減項2") values ('借支', ''))");
    auto w = open(staffbook);
    QCOMPARE(w->objectName(), staffbook ? QString("frmStaffbook") : QString("frmPersonnelbook"));
    // Both programs start with the same six boxes; from the seventh on, the orders differ.
    const QStringList personal{"txt員工代號", "txt員工姓名", "txt到職日期", "txt身份證號", "txt聯絡電話", "txt離職日期"};
    if (staffbook) {
        const QStringList order = personal + QStringList{"txt行動電話", "txt出生日期", "txt密碼", "txt特休天數",
                                                          "txt已休天數", "txt通訊地址", "txt戶籍地址"};
        QCOMPARE(tabRound(w.get()), order);
        // There is a difference between not existing and being hidden: 加班費3 has neither box nor
        // label in Staffbook, while the fields in the list below exist out of sight and hold their
        // values for the save.
        QVERIFY(!w->findChild<QWidget*>("txt加班費3"));
        QVERIFY(!w->findChild<QWidget*>("lbl加班費3"));
        for (const char* hidden : {"txt轉帳帳號", "txt月薪", "txt日薪", "txt職務加給", "txt遲到扣款2", "txt加項1", "txt減項1"})
            QVERIFY2(!box(w.get(), hidden)->isVisible(), hidden);
        QVERIFY(!find<QWidget>(w.get(), "Frame2")->isVisible());
        QCOMPARE(box(w.get(), "txt加項1")->parentWidget()->objectName(), QString("Frame2"));
    } else {
        const QStringList order = personal + QStringList{"txt轉帳帳號", "txt出生日期", "txt密碼", "txt行動電話", "txt月薪", "txt日薪",
                                        "txt特休天數", "txt已休天數", "txt職務加給", "txt伙食津貼", "txt全勤獎金",
                                        "txt加班費1", "txt加班費2", "txt加班費3", "txt加班伙食", "txt加項1", "txt加項2",
                                        "txt扣勞保費", "txt扣健保費", "txt所得稅", "txt事假", "txt病假", "txt曠職",
                                        "txt遲到扣款", "txt遲到扣款2", "txt福利金", "txt停車費", "txt減項1",
                                        "txt通訊地址", "txt戶籍地址"};
        QCOMPARE(tabRound(w.get()), order);
        QCOMPARE(find<QLabel>(w.get(), "lbl所得稅")->text(), ui::quarterEmBlanks("所  得  稅:"));
        // The digit in this caption is the full-width １, not the ASCII 1 of the object name.
        QCOMPARE(find<QLabel>(w.get(), "lbl加班費1")->text(), QString("加班費１:"));
        QCOMPARE(find<QLabel>(w.get(), "lbl加項1")->text(), QString("交通津貼:"));
        QVERIFY(!box(w.get(), "txt減項2")->isVisible());
        QVERIFY(box(w.get(), "txt月薪")->alignment() & Qt::AlignRight);
    }
    QCOMPARE(box(w.get(), "txt員工姓名")->maxLength() > 0, true);
    // In the edit mode the key box is locked, so typing starts in the name box.
    QCOMPARE(QApplication::focusWidget(), box(w.get(), "txt員工姓名"));
    QCOMPARE(box(w.get(), "txt員工姓名")->font().pointSize(), 12);
    grab(w.get(), staffbook ? "staffbook_record" : "personnelbook_record");
}

void TestStaffWindow::personnelbookColours()
{
    StaffFixture f;
    f.employee("E001");
    auto w = recordtest::openWindow<frmPersonnelbook>();
    auto back = [&](const char* n) { return box(w.get(), n)->palette().color(QPalette::Base); };
    QCOMPARE(back("txt全勤獎金"), ui::vbColor(0x00E8FFFE));
    QCOMPARE(back("txt遲到扣款2"), ui::vbColor(0x00EFE8FF));
    QCOMPARE(back("txt月薪"), QColor(Qt::white));
    // In a Visual Basic colour the high byte is blue, so 0xFF0000 is blue here and not red as in
    // HTML.
    QCOMPARE(find<QLabel>(w.get(), "lbl月薪")->palette().color(QPalette::WindowText), ui::vbColor(0xFF0000));
    auto s = recordtest::openWindow<frmStaffbook>();
    // The tint belongs to Personnelbook alone; the same box in Staffbook stays white.
    QCOMPARE(box(s.get(), "txt全勤獎金")->palette().color(QPalette::Base), QColor(Qt::white));
}

void TestStaffWindow::escInAddModeEndsWithoutQuestion()
{
    QFETCH(bool, staffbook);
    StaffFixture f;
    f.employee("E001");
    auto w = open(staffbook);
    press(w.get(), Qt::Key_F1);
    QCOMPARE(w->FormMode(), QString("新增"));
    QVERIFY(!w->button("edit")->isChecked());
    // A typed name makes the new record an unsaved one, so the test shows that even then Esc
    // closes without asking and without saving.
    box(w.get(), "txt員工姓名")->setText("李小華");
    // No box is expected; the responder is there to count, and its count must still be 0 after the
    // window has closed.
    testing::MsgResponder boxes;
    press(w.get(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(f.codes(), QStringList({"E001"}));
}

void TestStaffWindow::closeBoxAsksNothing()
{
    StaffFixture f;
    f.employee("E001");
    auto w = recordtest::openWindow<frmPersonnelbook>();
    testing::MsgResponder boxes;
    w->close();
    QVERIFY(!w->isVisible());
    QCOMPARE(boxes.count(), 0);
}

// Keys without a function in the current state must do nothing at all: no move, no question, no
// message.
void TestStaffWindow::disabledKeysIdle()
{
    StaffFixture f;
    f.employees({"E001", "E002", "E003"});
    auto w = recordtest::openWindow<frmPersonnelbook>();
    QCOMPARE(w->CurrentKey(), QString("E003"));
    testing::MsgResponder boxes;
    // The window stands on the last of three records, so a jump to the first would show as E001.
    press(w.get(), Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w->CurrentKey(), QString("E003"));
    press(w.get(), Qt::Key_F1);
    press(w.get(), Qt::Key_F3); // del is disabled in the add mode
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(f.codes().size(), 3);
    // On an empty table the edit mode locks everything; F8 and F3 do nothing.
    StaffFixture empty;
    testing::MsgResponder notice;
    notice.expect("資料庫無任何資料, 請先新增資料!");
    auto e = recordtest::openWindow<frmPersonnelbook>();
    press(e.get(), Qt::Key_F8);
    press(e.get(), Qt::Key_F3);
    // The one box counted is the notice from opening the empty table; F8 and F3 added none.
    QCOMPARE(notice.count(), 1);
}

// A caption of blanks counts as none and hides its field, and blanks around a real caption are
// dropped. With no row in the table the four fields are hidden.
void TestStaffWindow::customCaptions_data()
{
    QTest::addColumn<QString>("sql"); // empty: no row
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("no row") << "" << QStringList{};
    QTest::newRow("only 加項2") << "insert into \"自訂加項\" (\"加項1\",\"加項2\") values (' ', ' 房屋津貼 ')"
                                << QStringList{"lbl加項2", "txt加項2"};
    QTest::newRow("deductions") << "insert into \"自訂減項\" (\"減項1\",\"減項2\") values ('借支', '團保')"
                                << QStringList{"lbl減項1", "txt減項1", "lbl減項2", "txt減項2"};
    // Captions of the ten bytes their window allows.
    QTest::newRow("longest") << "insert into \"自訂加項\" (\"加項1\",\"加項2\") values ('伙食補助金', '交通補助金')"
                             << QStringList{"lbl加項1", "txt加項1", "lbl加項2", "txt加項2"};
}

void TestStaffWindow::customCaptions()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, shown);
    StaffFixture f;
    f.employee("E001");
    // The row has to be there before the window opens, since the captions are expected on the
    // first display.
    if (!sql.isEmpty())
        f.exec(sql);
    auto w = recordtest::openWindow<frmPersonnelbook>();
    // Label and box go together: a hidden label next to a visible box, or the reverse, fails here.
    for (const char* n : {"lbl加項1", "txt加項1", "lbl加項2", "txt加項2", "lbl減項1", "txt減項1", "lbl減項2", "txt減項2"})
        QCOMPARE(find<QWidget>(w.get(), n)->isVisible(), shown.contains(QString::fromUtf8(n)));
    // The colon is added by the window and isn't part of the stored caption.
    if (sql.contains("房屋津貼"))
        QCOMPARE(find<QLabel>(w.get(), "lbl加項2")->text(), QString("房屋津貼:"));
    // Each shown caption whole and clear of its neighbours.
    const QStringList faults = ui::fitFaults(w.get()).filter(QRegularExpression("lbl(加|減)項\\d"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
    grab(w.get(), "personnelbook_custom_" + QString::fromUtf8(QTest::currentDataTag()));
    // Staffbook runs the same captions but never shows them.
    auto s = recordtest::openWindow<frmStaffbook>();
    QVERIFY(!box(s.get(), "txt加項2")->isVisible());
}

// The unit of the lateness deduction takes one Chinese character or two letters and stands
// whole between "(元/" and ")"; the units of the last pair keep clear of the window's edge.
void TestStaffWindow::latenessUnit()
{
    StaffFixture f;
    f.employee("E001");
    auto w = recordtest::openWindow<frmPersonnelbook>();
    QLineEdit* unit = box(w.get(), "txt遲到扣款2");
    // The limit counts a Chinese character as two and a letter as one: 次 fills the box, and of
    // "hrs" only "hr" gets in.
    for (const auto& [typed, kept] : {std::pair{"次", "次"}, std::pair{"hrs", "hr"}}) {
        unit->clear();
        unit->setFocus();
        // Typed key by key, because it is the cutting off during input that is tested.
        testing::type(w.get(), QString::fromUtf8(typed));
        QCOMPARE(unit->text(), QString::fromUtf8(kept));
    }
    unit->setText("次");
    const QStringList faults = ui::fitFaults(w.get()).filter(QRegularExpression("遲到扣款|單位"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
    auto* close = find<QLabel>(w.get(), "lbl遲到扣款單位2");
    QVERIFY(unit->geometry().right() < close->geometry().left());
    auto* last = find<QLabel>(w.get(), "lbl加班費3單位");
    // The label may be wider than its text, so the right edge is worked out from the drawn text
    // and not from the widget.
    const int drawnRight = last->geometry().left() + last->fontMetrics().horizontalAdvance(last->text());
    QVERIFY(drawnRight <= w->recordPanel()->width() - ui::tw(240));
}

// A household address of blanks counts as empty and is filled from the mailing address; one that
// says something is never overwritten.
void TestStaffWindow::addressCopy_data()
{
    QTest::addColumn<QString>("household");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty") << "" << "台北市中山路1號";
    QTest::newRow("blanks") << "   " << "台北市中山路1號";
    QTest::newRow("filled") << "新竹市" << "新竹市";
}

void TestStaffWindow::addressCopy()
{
    QFETCH(QString, household);
    QFETCH(QString, after);
    StaffFixture f;
    f.employee("E001");
    auto w = recordtest::openWindow<frmStaffbook>();
    box(w.get(), "txt戶籍地址")->setText(household);
    box(w.get(), "txt通訊地址")->setText("台北市中山路1號");
    // The copy is made when Enter leaves the mailing address, so that box needs the focus first.
    // Setting its text alone is not the step under test.
    box(w.get(), "txt通訊地址")->setFocus();
    press(w.get(), Qt::Key_Return);
    QCOMPARE(box(w.get(), "txt戶籍地址")->text(), after);
    QCOMPARE(QApplication::focusWidget(), box(w.get(), "txt戶籍地址")); // Enter moved on
}

// The key box is locked in the edit mode and unlocks through a question on the first click. The
// unlock holds only while the record stays on screen.
void TestStaffWindow::renameUnlockAsksOnce()
{
    StaffFixture f;
    f.employees({"E001", "E002"});
    auto w = recordtest::openWindow<frmPersonnelbook>();
    QLineEdit* key = box(w.get(), "txt員工代號");
    QVERIFY(key->isReadOnly());
    {
        testing::MsgResponder boxes;
        boxes.expect("確定修改員工代號?", Answer::Yes);
        QTest::mousePress(key, Qt::LeftButton);
        QTest::mouseRelease(key, Qt::LeftButton);
        QVERIFY(!key->isReadOnly());
        QTest::mousePress(key, Qt::LeftButton); // no second question
        QTest::mouseRelease(key, Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
    }
    // A record shown again asks again; the add mode never asks.
    w->MoveFirstRecord();
    {
        testing::MsgResponder boxes;
        // After a No the box has to stay locked, so the code can't be changed by accident.
        boxes.expect("確定修改員工代號?", Answer::No);
        QTest::mousePress(key, Qt::LeftButton);
        QTest::mouseRelease(key, Qt::LeftButton);
        QVERIFY(key->isReadOnly());
    }
    press(w.get(), Qt::Key_F1);
    // In the add mode the code is there to be typed, so clicking into it must not bring up the
    // question.
    testing::MsgResponder none;
    QTest::mousePress(key, Qt::LeftButton);
    QTest::mouseRelease(key, Qt::LeftButton);
    QCOMPARE(none.count(), 0);
}

// Codes are sorted as text, character by character, so "10" comes before "9". The window therefore
// opens on 9 as the last record, and Page Down leads from 10 to 9.
void TestStaffWindow::codesInTextOrder()
{
    StaffFixture f;
    f.employees({"10", "9"});
    auto w = recordtest::openWindow<frmPersonnelbook>();
    QCOMPARE(w->CurrentKey(), QString("9"));
    w->MoveFirstRecord();
    QCOMPARE(box(w.get(), "txt員工代號")->text(), QString("10"));
    press(w.get(), Qt::Key_PageDown);
    QCOMPARE(box(w.get(), "txt員工代號")->text(), QString("9"));
    testing::MsgResponder boxes;
    // At the end of the list Page Down gives a message and stays on the record instead of wrapping
    // round.
    boxes.expect("目前的資料錄位置在最後一筆!");
    press(w.get(), Qt::Key_PageDown);
    QCOMPARE(box(w.get(), "txt員工代號")->text(), QString("9"));
}

void TestStaffWindow::query()
{
    QFETCH(bool, staffbook);
    StaffFixture f;
    f.employee("A120", "王大明");
    f.employee("B012", "李王華");
    f.employee("C300", "陳小美", "", "", "台北市");
    f.employee("D400", "林'子");
    auto w = open(staffbook);
    press(w.get(), Qt::Key_F2);
    QCOMPARE(w->FormMode(), QString("查詢"));
    // Query field 1 is the name and field 0 the code; the panel starts with the name.
    QCOMPARE(w->chosenQueryField(), 1);
    QCOMPARE(w->queryLabel()->text(), QString("員工姓名:"));
    grid::ListGrid* list = w->resultList();
    // Before any condition is set the list shows all four employees, and the status panel gives
    // their number.
    QCOMPARE(list->rowCount(), 4);
    QCOMPARE(w->statusPanel(2)->text(), QString("4"));
    QCOMPARE(list->columnName(6), QString("H員工代號"));
    // The seventh column has no width, so it takes part in the list without being seen.
    QCOMPARE(list->columnWidthTw(6), 0);
    const int widths[] = {1500, 1600, 1600, 2000, 2000, 1200};
    for (int c = 0; c < 6; ++c)
        QCOMPARE(list->columnWidthTw(c), widths[c]);
    QCOMPARE(list->columnName(5), QString("出生日期"));
    grab(w.get(), staffbook ? "staffbook_query" : "personnelbook_query");

    // One query as the user makes it: ask for the conditions, choose the field, type, confirm. The
    // text goes in through key presses so that the conversion to upper case takes effect. The box
    // has to be empty again by the time of typing, or the last text would stay in front of the new
    // one.
    auto runQuery = [&](int option, const QString& text) {
        QTest::mouseClick(find<QPushButton>(w.get(), "scmd查詢條件"), Qt::LeftButton);
        QTest::mouseClick(w->queryOption(option), Qt::LeftButton);
        w->queryBox()->setFocus();
        testing::type(w.get(), text);
        QTest::mouseClick(find<QPushButton>(w.get(), "scmd確定"), Qt::LeftButton);
    };
    runQuery(1, "王");
    QCOMPARE(list->rowCount(), 2); // anywhere in the name
    // The text is looked for anywhere in the code, not just at its start: "12" lies in A120 and in
    // B012.
    runQuery(0, "12");
    QCOMPARE(list->rowCount(), 2); // A120 and B012
    runQuery(0, "a1");
    QCOMPARE(w->queryBox()->text(), QString("A1")); // typed letters upper case
    QCOMPARE(list->rowCount(), 1);
    runQuery(1, "'");
    QCOMPARE(list->rowCount(), 1); // a quote is an ordinary character
    runQuery(1, "無此人");
    QCOMPARE(w->statusPanel(2)->text(), QString("0"));
    // With no row there is nothing to open, so the button is off; the headings stay in place, as
    // the next line checks.
    QVERIFY(!find<QPushButton>(w.get(), "scmd看此資料")->isEnabled());
    QCOMPARE(list->columnName(1), QString("員工姓名"));

    // The third row opened, back with F2: the same query, the third row again.
    runQuery(1, "");
    QCOMPARE(list->rowCount(), 4);
    // Rows count from 1: the order is A120, B012, C300, D400, and row 3 is C300.
    list->setCurrentRow(3);
    QTest::mouseClick(find<QPushButton>(w.get(), "scmd看此資料"), Qt::LeftButton);
    QCOMPARE(w->CurrentKey(), QString("C300"));
    press(w.get(), Qt::Key_F2);
    // Coming back from the record keeps the result list and its row, so the user can go on from
    // there.
    QCOMPARE(list->currentRow(), 3);
    // Entering the edit mode starts afresh with 員工姓名.
    runQuery(0, "A");
    // The query before this chose the code field and typed "A", so both the field and the text
    // have something to be reset from.
    w->button("edit")->trigger();
    press(w.get(), Qt::Key_F2);
    QCOMPARE(w->chosenQueryField(), 1);
    QCOMPARE(w->queryBox()->text(), QString());
}

void TestStaffWindow::printPanel()
{
    StaffFixture f;
    f.employees({"E001", "E002"});
    auto w = recordtest::openWindow<frmStaffbook>();
    press(w.get(), Qt::Key_F4);
    QCOMPARE(w->FormMode(), QString("列印"));
    QVERIFY(w->printOption(1)->isChecked());
    // The panel offers the record on screen as the lower end and ten letters z as the upper one,
    // the same upper end that the "ten z" row of the roster test uses.
    QCOMPARE(w->rangeBox(0)->text(), QString("E002"));
    QCOMPARE(w->rangeBox(1)->text(), QString(10, 'z'));
    // With the first choices in force the range is only shown; both boxes are locked against
    // typing.
    QVERIFY(w->rangeBox(0)->isReadOnly() && w->rangeBox(1)->isReadOnly());
    grab(w.get(), "staffbook_print");
}

QTEST_MAIN(TestStaffWindow)
#include "tst_staff_window.moc"
