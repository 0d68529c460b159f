// Leavedesk on the offscreen platform over a fresh database of the test engine: the record
// panel (numbers, dates, the drawn leave number, the employee entry), the window's modes,
// the query panel under a fixed clock, the print criteria and the three layouts' pages.
#include "programs/leavedesk/frmleavedesk.h"
#include "programs/leavedesk/rptleave.h"

#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/core/values/clock.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/documents.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/recordwindow.h"
#include "shared/testing/tempdata.h"

#include "platform/grid/listgrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using leavedesk::frmLeavedesk;
using testing::MsgResponder;

namespace {

// The expected values below rest on this instant: ROC year 114 is 2025 - 1911, so numbers drawn
// under it begin with 1140512, the default pay month is 11405 and the default date range runs from
// 1140501 to 1140531. Moving it breaks those literals across the tests.
const QDateTime kNow(QDate(2025, 5, 12), QTime(9, 0)); // ROC 1140512, a Monday

// A test's own database with two current employees, E01 and E02, and one who has left, E09. It has
// to be built before a window or a layout in the test, because its constructor points the shared
// session at the new database, and it must outlive them as the owner of the data folder.
struct Fixture {
    testing::TempDataFolder data;
    // The connection string goes into the global context, so code that is handed no connection
    // works on the same tables as the raw inserts here. The leaving date on E09 is what separates
    // it from the other two in the employee lookup.
    Fixture()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        db::Connection c = data.open();
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名") values ('E01','王小明'))");
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名") values ('E02','李大華'))");
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名","離職日期") values ('E09','陳舊','1130101'))");
        c.exec(R"(insert into "Companycard" ("公司名稱") values ('東方製版'))");
    }
    // A fresh connection per call, so the checks read what has reached the database and not the
    // state of the window.
    db::Connection open() const { return data.open(); }
    QVariant scalar(const QString& sql, const db::Params& p = {}) const { return open().scalar(sql, p); }
    // Writes a record straight into the table, past the window's checks, completions and
    // numbering. Dates and months therefore have to be given in their stored form, such as 1140501
    // and 11405.
    void leave(const QString& number, const QString& code, const QString& name, const QString& date,
               const QString& month, const QString& days = QStringLiteral("1"), const QString& hours = QStringLiteral("0"),
               const QString& type = QStringLiteral("事假")) const
    {
        // The insert names no columns, so the nine values must follow the table's own column
        // order; a column added or moved there breaks this line. The remark is the same for each
        // record.
        open().exec(R"(insert into "請假資料" values (?, ?, ?, ?, ?, ?, ?, ?, '備'))",
                    {number, code, name, date, month, type, days, hours});
    }
    int count() const { return scalar(R"(select count(*) from "請假資料")").toInt(); }
    QString column(const QString& column, const QString& number) const
    {
        // A column name cannot be bound as a parameter, so it is quoted and put into the text,
        // while the record number is bound.
        return scalar(QStringLiteral(R"(select %1 from "請假資料" where "請假單號" = ?)").arg(db::q(column)), {number})
            .toString();
    }
};

// The events still queued after opening are run here, so that the tests look at a window that has
// finished its start.
std::unique_ptr<frmLeavedesk> openDesk()
{
    auto w = recordtest::openWindow<frmLeavedesk>();
    QCoreApplication::processEvents();
    return w;
}

// The window over an empty table: its notice first.
std::unique_ptr<frmLeavedesk> openEmpty(MsgResponder& boxes)
{
    // Queued before the window is opened, since the notice comes up during the opening itself and
    // needs its answer ready.
    boxes.expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    return openDesk();
}

// Replaces the whole content in one step, past the box's key handling, and then presses Return so
// that the box resolves the entry. Tests about the filtering of keys use testing::type instead,
// which goes through the keyboard.
void enter(QLineEdit* e, const QString& text)
{
    e->setFocus();
    e->setText(text);
    testing::press(e, Qt::Key_Return);
}

// A new record for E01 typed into the add mode, saved with F8.
void addLeave(frmLeavedesk* w, MsgResponder& boxes, const QString& key = QString())
{
    // With the default empty key nothing is typed into the number box, and the save draws the
    // number. The employee has to be resolved by Return before F8; a code that names nobody is
    // refused at the save, as employeeEntry shows.
    w->EnterAddMode();
    w->txtKey->setFocus();
    testing::type(w->txtKey, key);
    enter(w->txt員工代號, QStringLiteral("E01"));
    boxes.expect(QStringLiteral("資料儲存完畢!"));
    testing::press(w, Qt::Key_F8);
}

// The record numbers in the order shown, so a comparison with this list checks the sorting along
// with the selection.
QStringList listed(frmLeavedesk* w)
{
    QStringList keys;
    grid::ListGrid* g = w->resultList();
    // Rows count from 1 up to and including rowCount(), columns from 0; the record number stands
    // in the last column.
    for (int r = 1; r <= g->rowCount(); ++r)
        keys << g->text(r, g->columnCount() - 1);
    return keys;
}

// The print call is handed over as a callable, so that the helper can run it with the dialog
// driver at hand and give back the document of the preview.
report::Document previewed(frmLeavedesk* w, testing::ModalDriver& dialogs)
{
    return testing::previewedDocument(dialogs, [w] { w->StartPrint(QStringLiteral("預覽列印")); });
}

// A print request of every month, date and employee.
orvane::attendance::AttendanceRequest everything()
{
    // The nines are the last date, above every seven-digit ROC date. The window builds the same
    // upper end from an empty last date, as printCriteria checks; the other criteria stay empty
    // and exclude nothing.
    return {QString(), QString(), QStringLiteral("9999999"), QString()};
}

} // namespace

// Each test builds its own Fixture, so no record passes from one test, or from one data row, to
// the next. The message expectations are queued before the action that raises the box, because the
// box is answered while that action is still running.
class TestLeavedesk : public QObject {
    Q_OBJECT

private slots:
    // Done once for the whole run, before the first window is opened.
    void initTestCase() { orvane::ConnectWindowLayer(); }
    // Qt Test calls this before every test function and again before every data row, so the clock
    // is fixed wherever a window takes its defaults.
    void init() { orvane::SetFixedNow(kNow); }
    // Runs after a failed check too, so a broken test does not leave its clock behind.
    void cleanup() { orvane::SetFixedNow(QDateTime()); }

    // What is typed against what is stored: the text is read up to a second point, so "1.2.3"
    // gives 1.2, the zeros that carry no value go, and an empty box counts as 0.
    void numberText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << QString() << QStringLiteral("0");
        QTest::newRow("trailing zero") << QStringLiteral("1.50") << QStringLiteral("1.5");
        QTest::newRow("two points") << QStringLiteral("1.2.3") << QStringLiteral("1.2");
        QTest::newRow("leading point") << QStringLiteral(".5") << QStringLiteral("0.5");
        QTest::newRow("leading zeros") << QStringLiteral("007") << QStringLiteral("7");
    }
    // Sends the same text through both hour boxes by different ways, the first by keys and the
    // second by setText, and expects one stored form. The tidying thus belongs to the save and not
    // to the typing.
    void numberText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Fixture f;
        MsgResponder boxes;
        auto w = openEmpty(boxes);
        testing::press(w.get(), Qt::Key_F1);
        enter(w->txt員工代號, QStringLiteral("E01"));
        w->txt請假工時1->setFocus();
        // Typed key by key so that the filter sees each character: "x" and "-" are dropped, while
        // the second point of "1.2.3" passes and is only dealt with at the save.
        testing::type(w->txt請假工時1, typed + QStringLiteral("x-"));
        QCOMPARE(w->txt請假工時1->text(), typed); // digits and "." only
        w->txt請假工時2->setText(typed);
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        // The number box was left empty in a fresh database, so the save draws the day's first
        // serial: 1140512 followed by 001.
        QCOMPARE(f.column(QStringLiteral("請假工時1"), QStringLiteral("1140512001")), stored);
        QCOMPARE(f.column(QStringLiteral("請假工時2"), QStringLiteral("1140512001")), stored);
        // Loading the record again brings the stored form into the box: a typed "1.50" now reads
        // "1.5".
        w->ShowRecordByKey(QStringLiteral("1140512001"));
        QCOMPARE(w->txt請假工時1->text(), stored);
    }

    // One row that is completed and saved, and four that are refused. The short forms lack the
    // leading zero of a year below 100; the refused ones name a day or month that does not exist,
    // or are too short for a year and a two-digit month.
    void datesAndMonths_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::newRow("six digits") << QStringLiteral("990705") << QStringLiteral("9912") << QString();
        QTest::newRow("30 February") << QStringLiteral("1140230") << QStringLiteral("11402")
                                     << QStringLiteral("「請假日期」日期輸入錯誤!");
        QTest::newRow("month 13") << QStringLiteral("1140512") << QStringLiteral("11413")
                                  << QStringLiteral("「發薪月份」日期輸入錯誤!");
        QTest::newRow("month 00") << QStringLiteral("1140512") << QStringLiteral("11400")
                                  << QStringLiteral("「發薪月份」日期輸入錯誤!");
        QTest::newRow("three digits") << QStringLiteral("1140512") << QStringLiteral("114")
                                      << QStringLiteral("「發薪月份」日期輸入錯誤!");
    }
    // The message column decides the course: empty means the save goes through and the stored
    // forms are compared, otherwise the box named in the message must end up with the focus and
    // nothing may be written.
    void datesAndMonths()
    {
        QFETCH(QString, date);
        QFETCH(QString, month);
        QFETCH(QString, message);
        Fixture f;
        MsgResponder boxes;
        auto w = openEmpty(boxes);
        testing::press(w.get(), Qt::Key_F1);
        enter(w->txt員工代號, QStringLiteral("E01"));
        // The completions apply at the save, with the focus still in the box.
        w->txtDate->setFocus();
        // The add mode has already filled in today's date, so it is selected first; the typed
        // digits would otherwise be mixed with it.
        w->txtDate->selectAll();
        testing::type(w->txtDate, date);
        // Set without moving the focus, so no leaving of a box can complete either value before
        // F8. Saving has to turn 990705 into 0990705 and 9912 into 09912 by itself.
        w->txt發薪月份->setText(month);
        boxes.expect(message.isEmpty() ? QStringLiteral("資料儲存完畢!") : message);
        testing::press(w.get(), Qt::Key_F8);
        if (message.isEmpty()) {
            QCOMPARE(f.column(QStringLiteral("請假日期"), QStringLiteral("1140512001")), QStringLiteral("0990705"));
            QCOMPARE(f.column(QStringLiteral("發薪月份"), QStringLiteral("1140512001")), QStringLiteral("09912"));
            return;
        }
        QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
        QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
        // The focus goes to the box at fault: the date box when the message names the date, else
        // the pay month.
        QCOMPARE(QApplication::focusWidget(), message.contains(u"請假日期") ? w->txtDate : w->txt發薪月份);
        QCOMPARE(f.count(), 0);
    }

    // Follows the drawn numbers through one day on a single window. The steps build on each other:
    // each later serial depends on the rows put in before it.
    void numbering()
    {
        Fixture f;
        MsgResponder boxes;
        auto w = openEmpty(boxes);
        addLeave(w.get(), boxes);
        QCOMPARE(f.column(QStringLiteral("員工代號"), QStringLiteral("1140512001")), QStringLiteral("E01"));
        QCOMPARE(f.column(QStringLiteral("員工姓名"), QStringLiteral("1140512001")), QStringLiteral("王小明"));
        // Other days do not count; the day's highest serial does.
        f.leave(QStringLiteral("1140511050"), QStringLiteral("E01"), QStringLiteral("王小明"), QStringLiteral("1140511"), QStringLiteral("11405"));
        // This number is higher than those of the fixed day, so a highest serial taken over the
        // whole table would be misled by it.
        f.leave(QStringLiteral("1140513001"), QStringLiteral("E01"), QStringLiteral("王小明"), QStringLiteral("1140513"), QStringLiteral("11405"));
        // Leaves 002 to 008 free. The next draw gives 010, one above the highest, and does not go
        // back to fill the hole.
        f.leave(QStringLiteral("1140512009"), QStringLiteral("E01"), QStringLiteral("王小明"), QStringLiteral("1140512"), QStringLiteral("11405"));
        // Lateness numbers of the same day are another sequence.
        f.open().exec(R"(insert into "遲到資料" ("遲到單號") values ('1140512020'))");
        addLeave(w.get(), boxes);
        QCOMPARE(f.column(QStringLiteral("員工代號"), QStringLiteral("1140512010")), QStringLiteral("E01"));
        // A save in the add mode stays there with the number box emptied, ready for the next
        // record.
        QCOMPARE(w->FormMode(), orvane::kModeAdd);
        QCOMPARE(w->txtKey->text(), QString());
        // A typed number is stored upper-cased; one that is taken is refused.
        addLeave(w.get(), boxes, QStringLiteral("a12"));
        // Typed as a12 and found as A12, so the second a12 below collides with it although the
        // letters differ in case.
        QCOMPARE(f.column(QStringLiteral("員工代號"), QStringLiteral("A12")), QStringLiteral("E01"));
        w->EnterAddMode();
        testing::type(w->txtKey, QStringLiteral("a12"));
        enter(w->txt員工代號, QStringLiteral("E01"));
        boxes.expect(QStringLiteral("請假單號重複!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
        // The refusal leaves the add mode in place, so the number can be changed and the save
        // tried again.
        QCOMPARE(w->FormMode(), orvane::kModeAdd);
        // The last serial of the day used: a failed draw under the numbering's title.
        f.leave(QStringLiteral("1140512999"), QStringLiteral("E01"), QStringLiteral("王小明"), QStringLiteral("1140512"), QStringLiteral("11405"));
        // Seven records exist by now, among them the drawn 001 and 010, A12 and the 999 just
        // inserted. The number after 999 would need a fourth digit, so the draw fails, and the
        // unchanged count shows that nothing was written.
        const int before = f.count();
        w->EnterAddMode();
        enter(w->txt員工代號, QStringLiteral("E01"));
        boxes.expect(QStringLiteral("本日流水號已用完!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("取得請假單號流水號錯誤"));
        QCOMPARE(f.count(), before);
        // The failed draw leaves no number in the box.
        QCOMPARE(w->txtKey->text(), QString());
    }

    // Covers the ways to an employee: a whole code or name with Return, a part of one, the lookup
    // button, and a code left by Tab. Return or a choice in the lookup resolves the entry; typing
    // alone does not.
    void employeeEntry()
    {
        Fixture f;
        MsgResponder boxes;
        testing::ModalDriver dialogs;
        auto w = openEmpty(boxes);
        testing::press(w.get(), Qt::Key_F1);
        // An exact code, then a leaver's exact name: no lookup, the focus on to the date.
        w->txt員工代號->setFocus();
        // Lower case on purpose: the box takes over the code as it stands in the employee table.
        testing::type(w->txt員工代號, QStringLiteral("e01"));
        testing::press(w->txt員工代號, Qt::Key_Return);
        QCOMPARE(w->txt員工代號->text(), QStringLiteral("E01"));
        QCOMPARE(w->lbl員工姓名->text(), QStringLiteral("王小明"));
        QCOMPARE(QApplication::focusWidget(), w->txtDate);
        enter(w->txt員工代號, QStringLiteral("陳舊"));
        QCOMPARE(w->txt員工代號->text(), QStringLiteral("E09"));
        QCOMPARE(w->lbl員工姓名->text(), QStringLiteral("陳舊"));
        // No dialog was opened so far: both entries matched a single employee, even the leaver,
        // whom the button's list leaves out.
        QCOMPARE(dialogs.opened(), QStringList());
        // A part of a code: the lookup on it; Esc leaves both empty.
        dialogs.next(QStringLiteral("frm員工輔助視窗"), [](QDialog& d) { testing::press(&d, Qt::Key_Escape); });
        // The dialog is modal, so this call only returns once the handler queued above has closed
        // it.
        enter(w->txt員工代號, QStringLiteral("E0"));
        QCOMPARE(dialogs.opened().size(), 1);
        QCOMPARE(w->txt員工代號->text(), QString());
        QCOMPARE(w->lbl員工姓名->text(), QString());
        // The button lists every current employee whatever the box holds; a choice fills both.
        w->txt員工代號->setText(QStringLiteral("E02"));
        QString listedRows;
        dialogs.next(QStringLiteral("frm員工輔助視窗"), [&](QDialog& d) {
            // The rows are counted inside the handler, as the dialog is gone once click() returns.
            // Without a grid the text stays empty and the comparison below fails.
            if (auto* g = d.findChild<grid::ListGrid*>())
                listedRows = QString::number(g->rowCount());
            testing::press(&d, Qt::Key_Return);
        });
        w->scmd員工代號->click();
        // Three employees are in the table and E09 has a leaving date, which leaves two. E02 in
        // the box did not narrow the list: Return took its first row, E01.
        QCOMPARE(listedRows, QStringLiteral("2"));
        QCOMPARE(w->txt員工代號->text(), QStringLiteral("E01"));
        QCOMPARE(w->lbl員工姓名->text(), QStringLiteral("王小明"));
        // No choice changes nothing.
        dialogs.next(QStringLiteral("frm員工輔助視窗"), [](QDialog& d) { testing::press(&d, Qt::Key_Escape); });
        w->scmd員工代號->click();
        QCOMPARE(w->lbl員工姓名->text(), QStringLiteral("王小明"));
        // A code typed and left by Tab names nobody: emptied at the save.
        w->txt員工代號->setFocus();
        w->txt員工代號->selectAll();
        testing::type(w->txt員工代號, QStringLiteral("E02"));
        // Unlike Return, Tab does not resolve the code: the earlier name is already gone from the
        // label, and the save then treats the employee as missing.
        testing::press(w->txt員工代號, Qt::Key_Tab);
        QCOMPARE(w->lbl員工姓名->text(), QString());
        boxes.expect(QStringLiteral("「員工」、「請假日期」、「發薪月份」欄位不可為空白!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().icon, QStringLiteral("critical"));
        QCOMPARE(w->txt員工代號->text(), QString());
        QCOMPARE(f.count(), 0);
    }

    // One long walk through the window's modes, from an empty table to an empty table. Each part
    // relies on the records and the mode the part before it left, so steps cannot be moved on
    // their own.
    void modes()
    {
        Fixture f;
        MsgResponder boxes;
        // An empty table: locked, the notice; F1 still adds.
        auto w = openEmpty(boxes);
        QCOMPARE(w->windowTitle(), QStringLiteral("Leavedesk"));
        // With no record to show, the entry boxes and the save button are both shut; F1 opens
        // them.
        QVERIFY(w->txt說明->isReadOnly());
        QVERIFY(!w->button(QStringLiteral("save"))->isEnabled());
        testing::press(w.get(), Qt::Key_F1);
        QCOMPARE(w->FormMode(), orvane::kModeAdd);
        QCOMPARE(w->txtKey->text(), QString());
        QVERIFY(!w->txtKey->isReadOnly());
        QCOMPARE(w->txtKey->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
        QCOMPARE(w->cbo請假類別->count(), 7);
        QCOMPARE(w->cbo請假類別->itemText(6), QStringLiteral("特休假"));
        // A new record starts with no leave type chosen, while the date and the pay month are
        // filled from the clock.
        QCOMPARE(w->cbo請假類別->currentText(), QString());
        QCOMPARE(w->txtDate->text(), QStringLiteral("1140512"));
        QCOMPARE(w->txt發薪月份->text(), QStringLiteral("11405"));
        QCOMPARE(QApplication::focusWidget(), w->txt員工代號);
        QCOMPARE(w->scmd員工代號->toolTip(), QStringLiteral("人事視窗"));
        testing::keepGrab(w.get(), QStringLiteral("frmLeavedesk"));
        QCOMPARE(testing::clippedLabels(w->recordPanel()), QStringList());

        // Opening: the newest record, its type shown as stored.
        f.leave(QStringLiteral("1140501001"), QStringLiteral("E01"), QStringLiteral("王小明"), QStringLiteral("1140501"), QStringLiteral("11405"), QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("補休"));
        f.leave(QStringLiteral("1140502001"), QStringLiteral("E02"), QStringLiteral("李大華"), QStringLiteral("1140502"), QStringLiteral("11405"));
        // The old window is destroyed first. In a plain assignment the new one would be opened
        // while the old still stood.
        w.reset();
        w = openDesk();
        // The record with the highest number is shown first, so one step back reaches 1140501001.
        QCOMPARE(w->CurrentKey(), QStringLiteral("1140502001"));
        QCOMPARE(w->lbl員工姓名->text(), QStringLiteral("李大華"));
        QCOMPARE(QApplication::focusWidget(), w->txt員工代號);
        w->MovePreviousRecord();
        QCOMPARE(w->cbo請假類別->currentText(), QStringLiteral("補休"));
        // Showing a stored type adds no entry to the list, which keeps its seven.
        QCOMPARE(w->cbo請假類別->count(), 7);
        QCOMPARE(w->txt請假工時2->text(), QStringLiteral("4"));
        // Rename onto a taken number: refused under 更新錯誤.
        boxes.expect(QStringLiteral("確定修改請假單號?"), ui::Answer::Yes);
        // In the edit mode the number is only opened for change by a click on it and a Yes to the
        // question; KeyRenamed() tells that this has happened.
        QTest::mousePress(w->txtKey, Qt::LeftButton);
        QVERIFY(w->KeyRenamed());
        w->txtKey->setText(QStringLiteral("1140502001"));
        // Two boxes in a row from one F8: the update is confirmed first, and only then is the
        // taken number refused.
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("請假單號重複!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
        QCOMPARE(f.count(), 2);
        // An edit of a record deleted elsewhere: nothing written, said so.
        w->ShowRecordByKey(QStringLiteral("1140501001"));
        f.open().exec(R"(delete from "請假資料" where "請假單號" = '1140501001')");
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("此筆資料已不存在, 無法更新!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
        // Only 1140502001 is left; the update did not put the deleted record back.
        QCOMPARE(f.count(), 1);
        // … and its delete.
        boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("此筆資料已不存在, 無法刪除!"));
        testing::press(w.get(), Qt::Key_F3);
        QCOMPARE(boxes.last().title, QStringLiteral("刪除錯誤"));
        // Deleting the last one: the newest, then the empty-table notice.
        w->EnterEditMode();
        boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes)
            .expect(QStringLiteral("資料刪除完畢!"))
            .expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        testing::press(w.get(), Qt::Key_F3);
        QCOMPARE(f.count(), 0);
        // Esc ends at once; so does the close box.
        testing::press(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        // The table is empty again, so this opening brings its notice once more and goes through
        // openEmpty.
        w = openEmpty(boxes);
        QVERIFY(w->close());
        // Each expected box has come up; one that was skipped would still be counted here.
        QCOMPARE(boxes.pending(), 0);
    }

    // Narrows the same four records by number, code, name, dates and pay month in turn. The data
    // sits on the edges of May, with pay months that differ from the date's month, so a filter on
    // the wrong column gives another list.
    void query()
    {
        Fixture f;
        // The day before the default range, yet paid in 11405: found by pay month and missed by
        // date. The record of 1140531, paid in 11406, is the reverse case.
        f.leave(QStringLiteral("1140430001"), QStringLiteral("E01"), QStringLiteral("王小明"), QStringLiteral("1140430"), QStringLiteral("11405"));
        f.leave(QStringLiteral("1140501001"), QStringLiteral("E01"), QStringLiteral("王小明"), QStringLiteral("1140501"), QStringLiteral("11405"), QStringLiteral("0.5"), QStringLiteral("0"));
        f.leave(QStringLiteral("1140531001"), QStringLiteral("E02"), QStringLiteral("李%華"), QStringLiteral("1140531"), QStringLiteral("11406"));
        f.leave(QStringLiteral("1140601001"), QStringLiteral("E02"), QStringLiteral("李%華"), QStringLiteral("1140601"), QStringLiteral("11406"));
        MsgResponder boxes;
        auto w = openDesk();
        testing::press(w.get(), Qt::Key_F2);
        // The first and the last day of the clock's month. Both ends belong to the range, as the
        // records dated exactly 1140501 and 1140531 show; the newest number comes first.
        QCOMPARE(w->queryText(1), QStringLiteral("1140501"));
        QCOMPARE(w->queryText(2), QStringLiteral("1140531"));
        QCOMPARE(listed(w.get()), (QStringList{"1140531001", "1140501001"}));
        QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("查詢筆數"));
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("2"));
        grid::ListGrid* g = w->resultList();
        // Row 2 is the second record listed, 1140501001, since the rows count from 1.
        QCOMPARE(g->text(2, 1), QStringLiteral("E01  王小明"));
        QCOMPARE(g->text(2, 5), QStringLiteral("0.5　天　0　時"));
        testing::keepGrab(w.get(), QStringLiteral("frmLeavedesk_query"));
        QCOMPARE(testing::gridsScrollingSideways(w.get()), QStringList());
        // Runs one query and gives back its list. The choice is clicked before the text is set,
        // because changing the choice resets the conditions; a null text keeps what the choice
        // itself filled in.
        auto run = [&](int option, const QString& text) {
            w->ShowQueryConditions();
            w->queryOption(option)->click();
            if (!text.isNull())
                w->queryBox(0)->setText(text);
            w->ConfirmQueryCondition();
            return listed(w.get());
        };
        w->ShowQueryConditions();
        testing::keepGrab(w.get(), QStringLiteral("frmLeavedesk_conditions"));
        QCOMPARE(testing::clippedLabels(w->conditionFrame()), QStringList());
        w->CancelQueryCondition();
        // All four numbers end in 001; the default dates still apply and keep out 1140430001 and
        // 1140601001.
        QCOMPARE(run(0, QStringLiteral("001")), (QStringList{"1140531001", "1140501001"}));
        QCOMPARE(run(2, QStringLiteral("%")), (QStringList{"1140531001"})); // a typed "%" is a character
        // The code is matched without regard to case. E02 also has a record on 1140601, which the
        // dates exclude.
        QCOMPARE(run(1, QStringLiteral("e02")), (QStringList{"1140531001"}));
        // An empty first date and a last date of nines are open ends.
        w->ShowQueryConditions();
        w->queryOption(0)->click();
        w->queryBox(1)->clear();
        w->queryBox(2)->setText(QStringLiteral("9999999"));
        w->ConfirmQueryCondition();
        QCOMPARE(listed(w.get()), (QStringList{"1140601001", "1140531001", "1140501001", "1140430001"}));
        // 發薪月份: the dates hidden, this month's records whatever their date.
        QCOMPARE(run(3, QString()), (QStringList{"1140501001", "1140430001"}));
        QCOMPARE(w->queryText(0), QStringLiteral("11405"));
        QVERIFY(!w->queryBox(1)->isVisibleTo(w.get()));
        // Another choice resets the dates.
        w->ShowQueryConditions();
        w->queryOption(1)->click();
        QCOMPARE(w->queryText(0), QString());
        QCOMPARE(w->queryText(1), QStringLiteral("1140501"));
        QVERIFY(w->queryBox(1)->isVisibleTo(w.get()));
        w->CancelQueryCondition();
        // A row opens in the edit mode.
        w->resultList()->setCurrentRow(1);
        w->ViewSelectedRow();
        QCOMPARE(w->FormMode(), orvane::kModeEdit);
        QCOMPARE(w->txtKey->text(), QStringLiteral("1140501001"));
    }

    // Checks the print panel's defaults, then how the criteria narrow the printed forms, then the
    // case with nothing to print and the lookup button.
    void printCriteria()
    {
        Fixture f;
        f.leave(QStringLiteral("1140501001"), QStringLiteral("E01"), QStringLiteral("王小明"), QStringLiteral("1140501"), QStringLiteral("11405"));
        f.leave(QStringLiteral("1140531001"), QStringLiteral("E02"), QStringLiteral("李大華"), QStringLiteral("1140531"), QStringLiteral("11406"));
        f.leave(QStringLiteral("1140601001"), QStringLiteral("E02"), QStringLiteral("李大華"), QStringLiteral("1140601"), QStringLiteral("11406"));
        MsgResponder boxes;
        testing::ModalDriver dialogs;
        auto w = openDesk();
        testing::press(w.get(), Qt::Key_F4);
        // The criteria in order: pay month, first date, last date, employee. Only the dates have a
        // default.
        QCOMPARE(w->criterion(0)->text(), QString());
        QCOMPARE(w->criterion(1)->text(), QStringLiteral("1140501"));
        QCOMPARE(w->criterion(2)->text(), QStringLiteral("1140531"));
        QCOMPARE(w->criterion(3)->text(), QString());
        QVERIFY(!w->printRangeGroup()->isVisibleTo(w.get()));
        testing::keepGrab(w.get(), QStringLiteral("frmLeavedesk_print"));
        QCOMPARE(testing::clippedLabels(w->printPanel()), QStringList());
        // The choice untouched prints the leave form: one half-Letter page per record.
        report::Document doc = previewed(w.get(), dialogs);
        QCOMPARE(doc.name, QStringLiteral("rpt請假單"));
        // Three records exist, but that of 1140601 lies outside the default range.
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(doc.paper, QSize(12240, 7920));
        // Opens the print panel again, fills the four criteria and gives back the record numbers
        // in the order of the pages. Setting all four each time keeps one case from leaking into
        // the next.
        auto printed = [&](const QStringList& criteria) {
            testing::press(w.get(), Qt::Key_F4);
            for (int i = 0; i < 4; ++i)
                w->criterion(i)->setText(criteria[i]);
            return testing::itemTexts(previewed(w.get(), dialogs), QStringLiteral("txt請假單號"));
        };
        // The criteria apply together: 1140501001 fails on the month and 1140601001 on the date,
        // which leaves one.
        QCOMPARE(printed({"11406", "1140501", "1140531", ""}), QStringList{"1140531001"});
        QCOMPARE(printed({"", "1140531", "", ""}), (QStringList{"1140531001", "1140601001"}));
        // The box stays empty; the nines appear only in the request made from it.
        QCOMPARE(w->criterion(2)->text(), QString());
        QCOMPARE(w->attendanceRequest().dateTo, QStringLiteral("9999999"));
        // The employee criterion takes a part of the name here and a code in the next case. The
        // forms come out in rising order, unlike the query's list.
        QCOMPARE(printed({"", "", "", "大"}), (QStringList{"1140531001", "1140601001"}));
        QCOMPARE(printed({"", "", "", "E01"}), QStringList{"1140501001"});
        // A typed "%" is a character: nobody's name holds one.
        testing::press(w.get(), Qt::Key_F4);
        w->criterion(3)->setText(QStringLiteral("%"));
        boxes.expect(QStringLiteral("查無任何資料!"));
        // Called directly and not through previewed(), which waits for a preview; here the notice
        // takes its place.
        w->StartPrint(QStringLiteral("預覽列印"));
        QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
        QCOMPARE(dialogs.pending(), 0);
        // The lookup button puts the chosen employee's whole name into the criterion.
        dialogs.next(QStringLiteral("frm員工輔助視窗"), [](QDialog& d) { testing::press(&d, Qt::Key_Return); });
        w->scmd員工->click();
        QCOMPARE(w->criterion(3)->text(), QStringLiteral("王小明"));
        // Asked of the window and not of the application, so it holds whichever window is active
        // after the dialog.
        QCOMPARE(w->focusWidget(), w->criterion(3));
    }

    // Expected weekdays worked out from the Western date: 0990705 is 5 July 2010, a Monday, and
    // 1000101 is 1 January 2011, a Saturday. The zeros in front of year, month and day are
    // dropped, for a two-digit and a three-digit year alike.
    void dateLine_data()
    {
        QTest::addColumn<QString>("roc");
        QTest::addColumn<QString>("line");
        QTest::newRow("a Monday") << QStringLiteral("0990705") << QStringLiteral("99 年 7 月 5 日   ( 一 )");
        QTest::newRow("a Sunday") << QStringLiteral("1140511") << QStringLiteral("114 年 5 月 11 日   ( 日 )");
        QTest::newRow("year 100") << QStringLiteral("1000101") << QStringLiteral("100 年 1 月 1 日   ( 六 )");
    }
    // Needs neither a database nor a window: the line depends on its argument alone.
    void dateLine()
    {
        QFETCH(QString, roc);
        QFETCH(QString, line);
        QCOMPARE(leavedesk::LeaveDateLine(roc), line);
    }

    // Runs the layout on its own, without the print panel. It finds the record through the
    // connection that Fixture has set; the company is handed over before run(), as the heading is
    // printed from it.
    void leaveForm()
    {
        Fixture f;
        f.leave(QStringLiteral("0990705001"), QStringLiteral("E01"), QStringLiteral("王小明"), QStringLiteral("0990705"), QStringLiteral("09907"), QStringLiteral("1500"), QStringLiteral("0.5"));
        const auto request = everything();
        leavedesk::rpt請假單 form(request);
        form.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
        const report::Document doc = form.run();
        testing::keepPdf(doc, QStringLiteral("rpt請假單"));
        QCOMPARE(doc.pageCount(), 1);
        const report::Page& p = doc.pages[0];
        QCOMPARE(p.text(QStringLiteral("txt公司名稱")), QStringLiteral("東方製版"));
        QVERIFY(p.contains(QStringLiteral("請　假　單")));
        // The stored 09907 is split into year and month, and the year loses its leading zero.
        QCOMPARE(p.text(QStringLiteral("txt發薪月份")), QStringLiteral("99/07"));
        QCOMPARE(p.text(QStringLiteral("txt請假日期")), QStringLiteral("99 年 7 月 5 日   ( 一 )"));
        QCOMPARE(p.text(QStringLiteral("txt員工代號")), QStringLiteral("E01　王小明"));
        // The days are printed with a thousands separator: the stored 1500 is chosen large enough
        // to show it.
        QCOMPARE(p.text(QStringLiteral("txt請假工時1")), QStringLiteral("1,500"));
        QCOMPARE(p.text(QStringLiteral("txt請假工時2")), QStringLiteral("0.5"));
        QVERIFY(p.contains(QStringLiteral("主　　管")));
    }

    // Enough records to push one employee over a page end, and a second employee whose hours pass
    // a full day, to check the page numbers and the group totals together.
    void leaveList()
    {
        Fixture f;
        // E01 on more than one page; E02 with 3.5 + 5 hours.
        for (int i = 1; i <= 28; ++i)
            f.leave(QStringLiteral("11405%1001").arg(i, 2, 10, QChar(u'0')), QStringLiteral("E01"), QStringLiteral("王小明"),
                    QStringLiteral("11405%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("10007"), i == 1 ? QStringLiteral("1") : QStringLiteral("0"),
                    i <= 2 ? QStringLiteral("4") : QStringLiteral("0"));
        f.leave(QStringLiteral("1140501002"), QStringLiteral("E02"), QStringLiteral("李大華"), QStringLiteral("1140501"), QStringLiteral("11405"), QStringLiteral("0"), QStringLiteral("3.5"));
        f.leave(QStringLiteral("1140502002"), QStringLiteral("E02"), QStringLiteral("李大華"), QStringLiteral("1140502"), QStringLiteral("11405"), QStringLiteral("0"), QStringLiteral("5"));
        const auto request = everything();
        leavedesk::rpt請假明細表 list(request);
        list.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
        const report::Document doc = list.run();
        testing::keepPdf(doc, QStringLiteral("rpt請假明細表"));
        QCOMPARE(doc.paper, QSize(12240, 15840));
        QCOMPARE(doc.pageCount(), 3);
        // The page number starts again at 1 with each employee: E01 fills pages 1 and 2, E02
        // begins a new page.
        QCOMPARE(testing::itemTexts(doc, QStringLiteral("txt頁次")), (QStringList{"1", "2", "1"}));
        QCOMPARE(testing::itemTexts(doc, QStringLiteral("txt員工代號")), (QStringList{"E01", "E01", "E02"}));
        // The pay month 10007 keeps its three-digit year, the counterpart to the 99/07 of the
        // leave form.
        QCOMPARE(testing::itemTexts(doc.pages[0], QStringLiteral("txt發薪月份")).first(), QStringLiteral("100/07"));
        QCOMPARE(testing::itemTexts(doc.pages[0], QStringLiteral("txt請假日期")).first(), QStringLiteral("114/05/01"));
        QCOMPARE(testing::itemTexts(doc, QStringLiteral("txt筆數")), (QStringList{"28", "2"}));
        // E01 has 1 day and 4 + 4 hours: the 8 hours become a day, giving 2 days and 0 hours. E02
        // has 3.5 + 5 = 8.5 hours, which make 1 day and leave 0.5.
        QCOMPARE(testing::itemTexts(doc, QStringLiteral("txt天數")), (QStringList{"2", "1"}));
        QCOMPARE(testing::itemTexts(doc, QStringLiteral("txt時數")), (QStringList{"0", "0.5"}));
    }

    // Two pay months, with E01 in both, so that a total running on from one month into the next
    // would show.
    void confirmationSheet()
    {
        Fixture f;
        f.leave(QStringLiteral("1140501001"), QStringLiteral("E01"), QStringLiteral("王小明"), QStringLiteral("1140501"), QStringLiteral("11405"), QStringLiteral("2"), QStringLiteral("13"));
        f.leave(QStringLiteral("1140502001"), QStringLiteral("E01"), QStringLiteral("王小明"), QStringLiteral("1140502"), QStringLiteral("11405"), QStringLiteral("0"), QStringLiteral("0"));
        f.leave(QStringLiteral("1140503001"), QStringLiteral("E02"), QStringLiteral("李大華"), QStringLiteral("1140503"), QStringLiteral("11405"), QStringLiteral("0"), QStringLiteral("7.5"));
        f.leave(QStringLiteral("1140601001"), QStringLiteral("E01"), QStringLiteral("王小明"), QStringLiteral("1140601"), QStringLiteral("11406"), QStringLiteral("1"), QStringLiteral("17.5"));
        const auto request = everything();
        leavedesk::rpt請假確認單 sheet(request);
        sheet.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
        const report::Document doc = sheet.run();
        testing::keepPdf(doc, QStringLiteral("rpt請假確認單"));
        // A page per pay month: three records under 11405 and one under 11406.
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(testing::itemTexts(doc.pages[0], QStringLiteral("txt發薪月份")), QStringList{"114/05"});
        QCOMPARE(testing::itemTexts(doc.pages[0], QStringLiteral("txt員工代號")), (QStringList{"E01", "E02"}));
        // The record with 0 days and 0 hours is printed and counted like the others.
        QCOMPARE(testing::itemTexts(doc.pages[0], QStringLiteral("txt請假日期")).size(), 3);
        QCOMPARE(testing::itemTexts(doc.pages[0], QStringLiteral("txt筆數")), (QStringList{"2", "1"}));
        // E01 has 2 days and 13 hours: 13 is one day of 8 and 5 hours, so 3 and 5. The 7.5 hours
        // of E02 stay below a day and are not carried.
        QCOMPARE(testing::itemTexts(doc.pages[0], QStringLiteral("txt天數")), (QStringList{"3", "0"}));
        QCOMPARE(testing::itemTexts(doc.pages[0], QStringLiteral("txt時數")), (QStringList{"5", "7.5"}));
        QCOMPARE(testing::itemTexts(doc.pages[1], QStringLiteral("txt頁次")), QStringList{"1"});
        QCOMPARE(testing::itemTexts(doc.pages[1], QStringLiteral("txt員工代號")), QStringList{"E01"});
        // The sums start from zero for the new month: 1 day and 17.5 hours are 1 + 2 days and 17.5
        // - 16 = 1.5 hours, with nothing of May's 3 days and 5 hours in them.
        QCOMPARE(testing::itemTexts(doc.pages[1], QStringLiteral("txt天數")), QStringList{"3"});
        QCOMPARE(testing::itemTexts(doc.pages[1], QStringLiteral("txt時數")), QStringList{"1.5"});
        QVERIFY(doc.pages[0].contains(QStringLiteral("確　認")));
    }
};

// Supplies main() with the application object the windows need. The moc include stays below the
// class, because the code generated for a Q_OBJECT class in a .cpp file needs its full definition.
QTEST_MAIN(TestLeavedesk)
#include "tst_leavedesk.moc"
