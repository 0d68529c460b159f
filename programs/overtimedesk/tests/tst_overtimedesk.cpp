// Overtimedesk on the offscreen platform over a fresh database of the test engine: the
// record (drawn numbers, the time boxes and their minutes and hours, the checks in their
// order, renames and records deleted elsewhere), the query list and the overtime list.
#include "programs/overtimedesk/frmovertimedesk.h"
#include "programs/overtimedesk/rptovertime.h"

#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/core/values/clock.h"
#include "shared/recordform/fieldops.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/documents.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/recordwindow.h"
#include "shared/testing/tempdata.h"

#include "platform/grid/listgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using overtimedesk::frmOvertimedesk;
using testing::MsgResponder;

namespace {

// Fixing the clock makes the drawn numbers predictable: the first record of this day is
// 1140315001, and the pay month offered for it is 11403.
const QDateTime kNow(QDate(2025, 3, 15), QTime(9, 0)); // ROC 1140315

// A temporary database with two employees and one company. It has to exist before a window is
// opened, because the constructor points the session's connection string at it; it holds no
// overtime record until a test adds one.
struct Fixture {
    testing::TempDataFolder data;
    Fixture()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        db::Connection c = data.open();
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名") values ('E01','王小明'))");
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名") values ('A02','李大華'))");
        c.exec(R"(insert into "Companycard" ("公司名稱") values ('東方製版'))");
    }
    db::Connection open() const { return data.open(); }
    // Reads through a connection of its own, so a check sees what reached the database and not
    // what a window still holds in its boxes.
    QString text(const QString& sql, const db::Params& p = {}) const { return open().scalar(sql, p).toString(); }
    // Inserts one record by position, without a column list, so the thirteen values must follow
    // the table's column order. The end time is fixed at 20:00 and the minutes are stored as
    // given, never worked out from the times; a test can therefore store minutes that contradict
    // them. A code other than E01 gets the second employee's name.
    void overtime(const QString& number, const QString& code, const QString& date, const QString& month,
                  const QString& minutes, const QString& startHour = QStringLiteral("18"),
                  const QString& startMinute = QStringLiteral("00"), const QString& category = QStringLiteral("加班費1")) const
    {
        open().exec(R"(insert into "加班資料" values (?, ?, ?, ?, ?, ?, ?, ?, '20', '00', '', ?, ''))",
                    {number, code, code == u"E01" ? QStringLiteral("王小明") : QStringLiteral("李大華"), date, month,
                     category, startHour, startMinute, minutes});
    }
};

// Returns the record keys in the order shown. Grid rows count from 1, and the key is taken from
// the last column, so the helper does not depend on how many columns a list has.
QStringList listed(frmOvertimedesk* w)
{
    QStringList keys;
    grid::ListGrid* g = w->resultList();
    for (int r = 1; r <= g->rowCount(); ++r)
        keys << g->text(r, g->columnCount() - 1);
    return keys;
}

// Enter is what turns the typed code into an employee; the text alone leaves the name empty and
// the save is refused. The box takes the focus first, as it would under a user's hands.
void chooseE01(frmOvertimedesk* w)
{
    w->txt員工代號->setFocus();
    w->txt員工代號->setText(QStringLiteral("E01"));
    testing::press(w->txt員工代號, Qt::Key_Return);
}

// Fills start hour, start minute, end hour and end minute in this order. The window recalculates
// as the texts change, so on a record with old times the intermediate results mix old and new
// values; the result counts once the fourth box is set.
void times(frmOvertimedesk* w, const char* sh, const char* sm, const char* eh, const char* em)
{
    w->txt開始時->setText(QString::fromUtf8(sh));
    w->txt開始分->setText(QString::fromUtf8(sm));
    w->txt結束時->setText(QString::fromUtf8(eh));
    w->txt結束分->setText(QString::fromUtf8(em));
}

} // namespace

// Each test builds its own Fixture and window, so records and drawn numbers never carry over from
// one test to the next. Messages and dialogs are modal: their answers must be queued before the
// key press or click that brings them up, or the test would hang or fail there.
class TestOvertimedesk : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    // Qt Test calls this before each test function and before each data row, so every window is
    // opened with the clock already fixed.
    void init() { orvane::SetFixedNow(kNow); }
    void cleanup() { orvane::SetFixedNow(QDateTime()); }

    // Follows one window through a series of new records: the defaults, the refusals in the order
    // of the checks, two saves, and the end of the day's serial numbers. The steps build on each
    // other, so their order matters.
    void newRecords()
    {
        Fixture f;
        f.overtime(QStringLiteral("1140314009"), QStringLiteral("E01"), QStringLiteral("1140314"), QStringLiteral("11403"),
                   QStringLiteral("60")); // another day's serial does not count
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmOvertimedesk>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Overtimedesk"));
        testing::press(w.get(), Qt::Key_F1);
        // The number is drawn only: its box and the hours stay grey; the minutes never show.
        QVERIFY(orvane::fields::isLocked(w->txtKey));
        QVERIFY(orvane::fields::isLocked(w->txt加班工時));
        QVERIFY(!w->txt加班時間->isVisibleTo(w.get()));
        QCOMPARE(w->txtDate->text(), QStringLiteral("1140315"));
        QCOMPARE(w->txt發薪月份->text(), QStringLiteral("11403"));
        QCOMPARE(w->cbo加班類別->currentText(), QStringLiteral("加班費1"));
        QCOMPARE(w->cbo加班類別->count(), 3);
        QCOMPARE(QApplication::focusWidget(), w->txt員工代號);
        testing::keepGrab(w.get(), QStringLiteral("frmOvertimedesk"));
        QCOMPARE(testing::clippedLabels(w->recordPanel()), QStringList());
        // A code typed without Enter names nobody: emptied, refused without the month.
        w->txt員工代號->setText(QStringLiteral("E01"));
        // The message names employee and date but not the month, which has a check and a message
        // of its own further down.
        boxes.expect(QStringLiteral("「員工」、「加班日期」欄位不可為空白!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(w->txt員工代號->text(), QString());
        chooseE01(w.get());
        QCOMPARE(w->lbl員工姓名->text(), QStringLiteral("王小明"));
        // Month: empty or month 13 refused by its date check; four digits gain a zero.
        for (const char* month : {"", "11413"}) {
            w->txt發薪月份->setText(QString::fromUtf8(month));
            boxes.expect(QStringLiteral("「發薪月份」日期輸入錯誤!"));
            testing::press(w.get(), Qt::Key_F8);
        }
        // Five digits make a month, not a day, so the overtime date is refused although the same
        // text would pass as a pay month.
        w->txtDate->setText(QStringLiteral("11403"));
        boxes.expect(QStringLiteral("「加班日期」日期輸入錯誤!"));
        testing::press(w.get(), Qt::Key_F8);
        w->txtDate->setText(QStringLiteral("1140315"));
        w->txt發薪月份->setText(QStringLiteral("9912"));
        // One empty time box: minutes and hours stay empty and are saved so.
        times(w.get(), "18", "", "20", "30");
        QCOMPARE(w->txt加班工時->text(), QString());
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        // In SQL a null joined with || makes the whole text null, hence the coalesce around the
        // two columns that may be unset. The stored month shows the added zero: 9912 became 09912.
        QCOMPARE(f.text(R"(select "發薪月份" || '|' || coalesce("加班時間", '') || '|' || coalesce("加班工時", '') from "加班資料" where "加班單號" = '1140315001')"),
                 QStringLiteral("09912||"));
        // The next one: one digit gains its zero on leaving; 18:00-20:30 gives 150 and 2.5.
        chooseE01(w.get());
        // Index 2 is the third category, which the stored value confirms below. No F1 was pressed
        // after the save: the window went straight on to another new record.
        w->cbo加班類別->setCurrentIndex(2);
        times(w.get(), "18", "", "20", "30");
        // The digit is typed with the focus in the box and the focus then moves on, because the
        // zero is added on leaving. 18:00 is minute 1080 and 20:30 is minute 1230, so 150 minutes
        // or 2.5 hours result.
        w->txt開始分->setFocus();
        testing::type(w->txt開始分, QStringLiteral("0"));
        w->txt結束分->setFocus();
        QCOMPARE(w->txt開始分->text(), QStringLiteral("00"));
        QCOMPARE(w->txt加班工時->text(), QStringLiteral("2.5"));
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(f.text(R"(select "加班類別" || '|' || "加班時間" || '|' || "加班工時" from "加班資料" where "加班單號" = '1140315002')"),
                 QStringLiteral("加班費3|150|2.5"));
        // After 999 no number can be drawn: the save stops, nothing is stored.
        f.open().exec(R"(update "加班資料" set "加班單號" = '1140315999' where "加班單號" = '1140315002')");
        chooseE01(w.get());
        // The answer is queued without a text, since the title alone is compared afterwards.
        boxes.answer(ui::Answer::Ok);
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("取得加班單號流水號錯誤"));
        // Three rows remain: the one of the day before, 1140315001, and the one renumbered to
        // 1140315999.
        QCOMPARE(f.text(R"(select count(*) from "加班資料")"), QStringLiteral("3"));
    }

    // Covers the two ways to an employee, the lookup button and Enter on part of a code, and what
    // a cancelled lookup leaves behind.
    void employee()
    {
        Fixture f;
        MsgResponder boxes;
        testing::ModalDriver dialogs;
        // The database has no overtime record, so opening the window brings this message. It is
        // queued before the window exists.
        boxes.expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        auto w = recordtest::openWindow<frmOvertimedesk>();
        QCoreApplication::processEvents();
        testing::press(w.get(), Qt::Key_F1);
        QCOMPARE(w->scmd員工代號->toolTip(), QStringLiteral("員工視窗"));
        // The button looks up the typed text; a choice fills both, the focus stays.
        w->txt員工代號->setFocus();
        w->txt員工代號->setText(QStringLiteral("A"));
        QString listedRows;
        // The dialog runs its own event loop inside click(), so the handler is registered first
        // and works from within that loop. It just notes the row count; a QCOMPARE in the lambda
        // would leave the lambda and not the test.
        dialogs.next(QStringLiteral("frm員工輔助視窗"), [&](QDialog& d) {
            if (auto* g = d.findChild<grid::ListGrid*>())
                listedRows = QString::number(g->rowCount());
            testing::press(&d, Qt::Key_Return);
        });
        w->scmd員工代號->click();
        // Of the two employees just A02 begins with the typed "A", so the lookup was narrowed by
        // the text in the box.
        QCOMPARE(listedRows, QStringLiteral("1"));
        QCOMPARE(w->txt員工代號->text(), QStringLiteral("A02"));
        QCOMPARE(w->lbl員工姓名->text(), QStringLiteral("李大華"));
        QVERIFY(w->focusWidget() != w->txtDate);
        // Enter on a part of a code: the lookup; Esc leaves code and name empty.
        dialogs.next(QStringLiteral("frm員工輔助視窗"), [](QDialog& d) { testing::press(&d, Qt::Key_Escape); });
        w->txt員工代號->setFocus();
        w->txt員工代號->setText(QStringLiteral("E"));
        testing::press(w->txt員工代號, Qt::Key_Return);
        QCOMPARE(w->txt員工代號->text(), QString());
        QCOMPARE(w->lbl員工姓名->text(), QString());
        // Esc ends at once, without a question.
        testing::press(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        // Nothing left in the queue proves that the expected message did appear.
        QCOMPARE(boxes.pending(), 0);
    }

    // Works on stored records: display, recalculation, renames and deletion from outside. The
    // rename steps rely on the numbers left by the steps before them.
    void editRecords()
    {
        Fixture f;
        f.overtime(QStringLiteral("1140301001"), QStringLiteral("E01"), QStringLiteral("1140301"), QStringLiteral("11403"),
                   QStringLiteral("150"));
        // The stored -30 does not fit 18:00 to 20:00, which would give 120. If the window
        // recalculated on display, the check of the minutes below would show it.
        f.overtime(QStringLiteral("1140302001"), QStringLiteral("E01"), QStringLiteral("1140302"), QStringLiteral("11403"),
                   QStringLiteral("-30"), QStringLiteral("18"), QStringLiteral("00"), QStringLiteral("加班費9"));
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmOvertimedesk>();
        // The newest record, its stored values shown; a category outside the three kept.
        QCOMPARE(w->CurrentKey(), QStringLiteral("1140302001"));
        QCOMPARE(w->txt加班時間->text(), QStringLiteral("-30"));
        QCOMPARE(w->cbo加班類別->currentText(), QStringLiteral("加班費9"));
        QVERIFY(orvane::fields::isLocked(w->txt加班工時));
        // End before start, and across midnight: negative, saved as they are.
        times(w.get(), "22", "00", "02", "00");
        // The times are plain minutes of the day: 02:00 is 120 and 22:00 is 1320, so the
        // difference is -1200 minutes or -20 hours. No day is added for midnight.
        QCOMPARE(w->txt加班時間->text(), QStringLiteral("-1200"));
        QCOMPARE(w->txt加班工時->text(), QStringLiteral("-20"));
        // An emptied time box keeps the minutes and hours.
        w->txt結束分->clear();
        // The two expectations are used in this order: first the question, then the report that
        // follows a Yes.
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(f.text(R"(select "加班類別" || '|' || "加班時間" || '|' || "加班工時" from "加班資料" where "加班單號" = '1140302001')"),
                 QStringLiteral("加班費9|-1200|-20"));
        // A rename onto another record's number is refused.
        boxes.expect(QStringLiteral("確定修改加班單號?"), ui::Answer::Yes);
        // A press on the number's box raises the rename question, whose Yes was queued just
        // before; after that the box accepts a new number.
        QTest::mousePress(w->txtKey, Qt::LeftButton);
        w->txtKey->setText(QStringLiteral("1140301001"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("加班單號重複!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
        // Any other number replaces it; the lowest record follows.
        w->txtKey->setText(QStringLiteral("1140228001"));
        // No second rename question is queued: after the refused number the box was still open for
        // another try.
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(w->CurrentKey(), QStringLiteral("1140228001"));
        // The old number is gone, so the record was renumbered and not copied.
        QCOMPARE(f.text(R"(select count(*) from "加班資料" where "加班單號" = '1140302001')"), QStringLiteral("0"));
        // Deleted elsewhere: the edit and the delete fail, never succeed.
        f.open().exec(R"(delete from "加班資料" where "加班單號" = '1140228001')");
        // The window still shows the record, so the question comes first; the loss is found when
        // the update reaches the database.
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("此筆資料已不存在, 無法更新!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
        boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("此筆資料已不存在, 無法刪除!"));
        w->DispatchToolbarButton(QStringLiteral("del"));
        QCOMPARE(boxes.last().title, QStringLiteral("刪除錯誤"));
    }

    // The three records are chosen so that date and pay month disagree: one is dated a day before
    // the default range but paid in 11401, and one is dated in March but paid in 11404. Each query
    // then has a result of its own.
    void query()
    {
        Fixture f;
        f.overtime(QStringLiteral("1131231001"), QStringLiteral("E01"), QStringLiteral("1131231"), QStringLiteral("11401"), QStringLiteral("60"));
        f.overtime(QStringLiteral("1140101001"), QStringLiteral("E01"), QStringLiteral("1140101"), QStringLiteral("11401"), QStringLiteral("60"));
        f.overtime(QStringLiteral("1140331001"), QStringLiteral("A02"), QStringLiteral("1140331"), QStringLiteral("11404"), QStringLiteral("60"));
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmOvertimedesk>();
        testing::press(w.get(), Qt::Key_F2);
        QCOMPARE(w->queryLabel(0)->text(), QStringLiteral("加  班  單  號:"));
        QCOMPARE(w->queryText(1), QStringLiteral("1140101"));
        QCOMPARE(w->queryText(2), QStringLiteral("1140331"));
        // The default range leaves out 1131231001, and the newest record comes first.
        QCOMPARE(listed(w.get()), (QStringList{"1140331001", "1140101001"}));
        QCOMPARE(w->resultList()->text(1, 5), QStringLiteral("18：00"));
        QCOMPARE(w->resultList()->text(1, 7), QString());
        testing::keepGrab(w.get(), QStringLiteral("frmOvertimedesk_query"));
        QCOMPARE(testing::gridsScrollingSideways(w.get()), QStringList());
        // A typed "%" keeps its wildcard meaning.
        w->ShowQueryConditions();
        // The employee option still respects the date range: "E%1" fits both records of E01, yet
        // the one dated 1131231 stays out.
        w->queryOption(1)->click();
        w->queryBox(0)->setText(QStringLiteral("E%1"));
        w->ConfirmQueryCondition();
        QCOMPARE(listed(w.get()), QStringList{"1140101001"});
        // The pay month hides the dates and lists by the month alone.
        w->ShowQueryConditions();
        w->queryOption(3)->click();
        QVERIFY(!w->queryBox(1)->isVisibleTo(w.get()));
        w->queryBox(0)->setText(QStringLiteral("11401"));
        w->ConfirmQueryCondition();
        // Both records paid in 11401 appear, including the one of the year before, so the hidden
        // date range no longer applies.
        QCOMPARE(listed(w.get()), (QStringList{"1140101001", "1131231001"}));
        // The print panel: its month caption, the employee criterion of ten, the options.
        testing::press(w.get(), Qt::Key_F4);
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label2(0)"))->text(), QStringLiteral("薪資月份:"));
        QVERIFY(w->rangeOption(2)->isVisibleTo(w.get()));
        w->rangeOption(2)->click();
        QCOMPARE(w->focusWidget(), w->criterion(0));
        testing::keepGrab(w.get(), QStringLiteral("frmOvertimedesk_print"));
        QCOMPARE(testing::clippedLabels(w->printPanel()), QStringList());
    }

    void clockTimes_data()
    {
        // Start and end as "hh:mm" (either may be empty, as the boxes may); the message of a
        // refusal, empty when the record is saved; the box the refusal puts the focus into.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("minutes");
        const QString startFault = QStringLiteral("「開始時間」時間輸入錯誤!");
        const QString endFault = QStringLiteral("「結束時間」時間輸入錯誤!");
        // In the refused rows the minutes column stays empty and is not read, because nothing may
        // have been stored.
        QTest::newRow("start hour no number") << "1a:00" << "08:00" << startFault << "txt開始時" << "";
        QTest::newRow("start minute no number") << "18:.." << "20:00" << startFault << "txt開始分" << "";
        // The start ":" splits into two empty texts. Empty boxes are no fault, so the check goes
        // on and stops at the end hour.
        QTest::newRow("end hour no number, start empty") << ":" << "x:00" << endFault << "txt結束時" << "";
        QTest::newRow("end minute no number") << "18:00" << "20:3-" << endFault << "txt結束分" << "";
        QTest::newRow("18:00 to 20:30 saved") << "18:00" << "20:30" << "" << "" << "150";
        QTest::newRow("ending at midnight saved") << "22:00" << "24:00" << "" << "" << "120";
        // Hours past 24 simply count on: 25 * 60 - 22 * 60 = 180.
        QTest::newRow("end hour 25: one in the morning") << "22:00" << "25:00" << "" << "" << "180";
        // 25:99 is 1500 + 99 = 1599 minutes and 08:00 is 480, which gives -1119.
        QTest::newRow("start 25:99 saved, negative") << "25:99" << "08:00" << "" << "" << "-1119";
        // 18:60 counts as 1140 and 20:75 as 1275, so 135 minutes are stored.
        QTest::newRow("minute 60 and 75 saved") << "18:60" << "20:75" << "" << "" << "135";
        QTest::newRow("across midnight saved as before") << "22:00" << "02:00" << "" << "" << "-1200";
    }
    void clockTimes()
    {
        // Any number is counted; a time box holding no number is refused before anything is written.
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, minutes);
        Fixture f;
        MsgResponder boxes;
        boxes.expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        auto w = recordtest::openWindow<frmOvertimedesk>();
        testing::press(w.get(), Qt::Key_F1);
        chooseE01(w.get());
        // Each time in the table must contain one colon, since both halves are read without a
        // check; an empty half stands for an empty box.
        const QStringList s = start.split(u':'), e = end.split(u':');
        times(w.get(), qPrintable(s[0]), qPrintable(s[1]), qPrintable(e[0]), qPrintable(e[1]));
        boxes.expect(message.isEmpty() ? QStringLiteral("資料儲存完畢!") : message);
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, message.isEmpty() ? QStringLiteral("資料儲存") : QStringLiteral("錯誤"));
        if (message.isEmpty()) {
            QCOMPARE(f.text(R"(select "加班時間" from "加班資料")"), minutes);
            return;
        }
        QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
        QCOMPARE(f.text(R"(select count(*) from "加班資料")"), QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // After a refusal the window is still in add mode, so the user can correct the box and
        // save again.
        QCOMPARE(w->FormMode(), orvane::kModeAdd);
    }

    // Month and employee both match from the beginning: 1000 finds 10003 and 10004, and the
    // employee text is compared with the code and the name, but not with the middle of a name. The
    // expected codes come in ascending order.
    void overtimeList_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("all") << QString() << QString() << QStringList{"A02", "E01"};
        QTest::newRow("month 10003") << QStringLiteral("10003") << QString() << QStringList{"E01"};
        QTest::newRow("month 1000") << QStringLiteral("1000") << QString() << QStringList{"A02", "E01"};
        QTest::newRow("employee A0") << QString() << QStringLiteral("A0") << QStringList{"A02"};
        QTest::newRow("name begins") << QString() << QStringLiteral("王") << QStringList{"E01"};
        QTest::newRow("inside the name") << QString() << QStringLiteral("小明") << QStringList{};
    }
    void overtimeList()
    {
        QFETCH(QString, month);
        QFETCH(QString, employee);
        QFETCH(QStringList, codes);
        Fixture f;
        f.overtime(QStringLiteral("1000301001"), QStringLiteral("E01"), QStringLiteral("1000301"), QStringLiteral("10003"),
                   QStringLiteral("100"), QStringLiteral("18"), QString());
        f.overtime(QStringLiteral("1000301002"), QStringLiteral("E01"), QStringLiteral("1000302"), QStringLiteral("10003"),
                   QStringLiteral("50"), QString(), QString());
        f.overtime(QStringLiteral("1000301003"), QStringLiteral("A02"), QStringLiteral("1000301"), QStringLiteral("10004"),
                   QStringLiteral("150"));
        // The four values are the month, the first date, the last date and the employee. An empty
        // first date and 9999999 as the last leave the dates open.
        overtimedesk::rpt加班明細表 list({month, QString(), QStringLiteral("9999999"), employee});
        list.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
        const report::Document d = list.run();
        QCOMPARE(testing::itemTexts(d, QStringLiteral("txt員工代號")), codes);
        if (month.isEmpty() && employee.isEmpty()) {
            // The 150 minutes of E01 are 100 + 50 from two records, those of A02 come from one.
            // The totals are compared for the unfiltered row, where both groups are printed.
            QCOMPARE(testing::itemTexts(d, QStringLiteral("txt加班時間合計")), (QStringList{"150", "150"}));
            QCOMPARE(testing::itemTexts(d, QStringLiteral("txt加班工時合計")), (QStringList{"2.5", "2.5"}));
            QCOMPARE(testing::itemTexts(d.pages[1], QStringLiteral("txt開始時間")), QStringList{"18："}); // the line without a start prints none
        }
    }

    // Checks the page breaks: one employee with a single line and one with more lines than a page
    // holds.
    void overtimeListPages()
    {
        Fixture f;
        for (int i = 1; i <= 28; ++i)
            f.overtime(QStringLiteral("11403%1001").arg(i, 2, 10, QChar(u'0')), QStringLiteral("E01"),
                       QStringLiteral("11403%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("11403"), QStringLiteral("100"));
        f.overtime(QStringLiteral("1140301002"), QStringLiteral("A02"), QStringLiteral("1140301"), QStringLiteral("11403"),
                   QStringLiteral("100"));
        overtimedesk::rpt加班明細表 list({QString(), QStringLiteral("1140301"), QStringLiteral("1140331"), QString()});
        list.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
        const report::Document d = list.run();
        testing::keepPdf(d, QStringLiteral("rpt加班明細表"));
        QCOMPARE(d.paper, QSize(12240, 15840));
        // The page number starts again with each employee: A02 fills one page, E01 two.
        QCOMPARE(testing::itemTexts(d, QStringLiteral("txt頁次")), (QStringList{"1", "1", "2"}));
        // The hours total is worked out from the summed minutes: 2800 / 60 gives 46.67, whereas 28
        // lines of a rounded 1.67 would add up to 46.76.
        QCOMPARE(testing::itemTexts(d, QStringLiteral("txt加班工時合計")), (QStringList{"1.67", "46.67"}));
        QCOMPARE(testing::itemTexts(d.pages[1], QStringLiteral("txt加班日期")).first(), QStringLiteral("114/03/01"));
    }
};

QTEST_MAIN(TestOvertimedesk)
#include "tst_overtimedesk.moc"
