// Paydesk on the offscreen platform over a fresh database of the test engine: the first
// opening, the employee choice and the gathered month, saving, correcting and deleting with
// the annual-leave counts, the query list and the print panel's buttons.
#include "programs/paydesk/frmpaydesk.h"

#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/core/values/clock.h"
#include "shared/recordform/fieldops.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/documents.h"
#include "shared/testing/fit.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/recordwindow.h"
#include "shared/testing/tempdata.h"

#include "platform/grid/listgrid.h"
#include "platform/ui/fit.h"
#include "platform/ui/fonts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using paydesk::frmPaydesk;
using testing::MsgResponder;

namespace {

// Two employees (E01 has left and has taken 3 days), the company, one custom addition.
struct Fixture {
    // Each test makes its data before its window, so C++ destroys the window first and the
    // database folder after it.
    testing::TempDataFolder data;
    Fixture()
    {
        // E01 supplies the numbers the tests compute with: 1000 a day, 300 per hour of 加班費1, 5 per
        // minute late, and 3 days already taken.
        data.exec(R"(insert into "員工資料" ("員工代號","員工姓名","月薪","日薪","全勤獎金","加班費1","遲到扣款","遲到扣款2","已休天數","離職日期","轉帳帳號")
                     values ('E01','王小明','30000','1000','2000','300','5','次','3','1131231','123-456'))");
        // E02 is given no 已休天數, so its count starts from an empty value, which AddAnnualLeave has
        // to take as 0 for a later 2 days to give 2.
        data.exec(R"(insert into "員工資料" ("員工代號","員工姓名","月薪","全勤獎金") values ('E02','李大華','28000','1500'))");
        data.exec(R"(insert into "Companycard" ("公司名稱") values ('東方製版'))");
        data.exec(R"(insert into "自訂加項" ("加項1","加項2") values ('交通',''))");
        // The window finds its database through this shared context, so it must be set before a
        // window is opened.
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
    }
    // Opens a connection of its own at each call, so the answer comes from the stored rows and not
    // from what the window holds.
    QString text(const QString& sql) const { return data.open().scalar(sql).toString(); }
    QString taken(const char* code) const
    {
        return data.open()
            .scalar(R"(select "已休天數" from "員工資料" where "員工代號" = ?)", {QString::fromUtf8(code)})
            .toString();
    }
};

QLineEdit* box(frmPaydesk* w, const char* name)
{
    return w->payBox(QString::fromUtf8(name));
}

// Puts the code in at once and lets Return start the lookup: an exact code fills in the employee,
// other text opens the lookup window.
void choose(frmPaydesk* w, const QString& code)
{
    w->txt員工代號->setFocus();
    w->txt員工代號->setText(code);
    testing::press(w->txt員工代號, Qt::Key_Return);
}

// Types into a box as the user does (the box's rules follow).
void typeInto(QLineEdit* e, const QString& text)
{
    // The old text is selected so that the typed keys replace it. Key presses matter because
    // QLineEdit emits textEdited for them and not for setText.
    e->setFocus();
    e->selectAll();
    // Typing an empty text would press no key and leave the old text, so the selection is deleted
    // instead.
    if (text.isEmpty())
        testing::press(e, Qt::Key_Delete);
    else
        testing::type(e, text);
}

} // namespace

class TestFrmPaydesk : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this once, before the first test opens a window.
    void initTestCase() { orvane::ConnectWindowLayer(); }
    // QtTest calls this before each test function. The ROC year is 2025 - 1911 = 114, so the
    // current month reads 11403 and the default query starts at 11401.
    void init() { orvane::SetFixedNow(QDateTime(QDate(2025, 3, 15), QTime(9, 0))); } // ROC 1140315
    void cleanup() { orvane::SetFixedNow(QDateTime()); }

    // Takes one window from its opening state through typing to an edit on an empty table, and
    // back to a new record.
    void opensOnANewRecord()
    {
        Fixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPaydesk>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Paydesk"));
        QCOMPARE(w->FormMode(), QStringLiteral("新增"));
        // No record has been saved or loaded yet, so there is no current key.
        QCOMPARE(w->CurrentKey(), QString());
        QCOMPARE(w->txt薪資月份->text(), QString());
        QCOMPARE(box(w.get(), "txt應到天數")->text(), QStringLiteral("30"));
        QCOMPARE(box(w.get(), "txt實到天數")->text(), QStringLiteral("30"));
        QCOMPARE(w->cbo日月薪->currentText(), QStringLiteral("月薪"));
        QCOMPARE(QApplication::focusWidget(), w->txt薪資月份);
        QVERIFY(!w->txt薪資單號->isVisibleTo(w.get()));
        // The named custom item shows with its name, the others stay hidden.
        QVERIFY(box(w.get(), "txt加項1")->isVisibleTo(w.get()));
        QCOMPARE(w->lbl加項[0]->text(), QStringLiteral("交通:"));
        QVERIFY(!box(w.get(), "txt加項2")->isVisibleTo(w.get()));
        QVERIFY(!box(w.get(), "txt減項1")->isVisibleTo(w.get()));
        testing::keepGrab(w.get(), QStringLiteral("frmPaydesk"));
        QCOMPARE(testing::clippedLabels(w->recordPanel()), QStringList());
        // Typing is limited to the box's length; letters stay out of the month.
        w->txt薪資月份->setFocus();
        // The letter is dropped and the box takes five digits: 1a14031 becomes 114031, of which
        // 11403 stays.
        testing::type(w->txt薪資月份, QStringLiteral("1a14031"));
        QCOMPARE(w->txt薪資月份->text(), QStringLiteral("11403"));
        // The record number is the month followed by the employee code; with no employee chosen it
        // is the month alone.
        QCOMPARE(w->txt薪資單號->text(), QStringLiteral("11403"));
        // edit on the empty table: everything locked, the record buttons off; F1 opens again.
        boxes.expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        // The expected message is registered before the call that raises it. The pending count of
        // 0 at the end then shows that each expected message did appear.
        w->DispatchToolbarButton(QStringLiteral("edit"));
        QVERIFY(orvane::fields::isLocked(w->txt薪資月份));
        for (const QString& b : orvane::RecordForm::recordButtons())
            QVERIFY2(!w->button(b)->isEnabled(), qPrintable(b));
        // F1 starts a new record, which must undo the locking of the boxes and of the combo box.
        testing::press(w.get(), Qt::Key_F1);
        QVERIFY(!orvane::fields::isLocked(w->txt薪資月份));
        QVERIFY(!orvane::fields::isLocked(box(w.get(), "txt本薪")));
        QVERIFY(w->cbo日月薪->isEnabled());
        QCOMPARE(boxes.pending(), 0);
    }

    // The captions of a column start where the column starts, whatever their padding, and
    // the days worked show their decimals whole.
    void captionsAndDaysLookAsDrawn()
    {
        Fixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPaydesk>();
        // Works out where the drawn text starts: the right edge of the label less the width of the
        // caption as shown. The label's own left edge would say nothing about the padding.
        auto drawnLeft = [&](const char* name) {
            auto* l = testing::find<QLabel>(w.get(), QString::fromUtf8(name));
            return l->geometry().right() - l->fontMetrics().horizontalAdvance(ui::shownCaption(l));
        };
        // Captions of the first column are measured against 薪資月份, those of the second against
        // 員工代號, with one pixel of tolerance.
        for (const char* name : {"lbl應到天數", "lbl伙食津貼1", "lbl加班費1時", "lbl加班費3時", "lbl所得稅", "lbl事假1"})
            QVERIFY2(std::abs(drawnLeft(name) - drawnLeft("lbl薪資月份")) <= 1, name);
        for (const char* name : {"lbl加班費2時", "lbl津貼1", "lbl勞保費"})
            QVERIFY2(std::abs(drawnLeft(name) - drawnLeft("lbl員工代號")) <= 1, name);
        QLineEdit* days = box(w.get(), "txt實到天數");
        days->setText(QStringLiteral("29.62"));
        // The text needs 8 pixels to spare, as the frame and margins of the edit take part of its
        // width.
        QVERIFY(days->fontMetrics().horizontalAdvance(days->text()) + 8 <= days->width());
    }

    // Follows one employee from the gathered attendance through the computed pay to the saved row
    // and the leave count, then tries to save the same key again.
    void choosingAnEmployeeGathersTheMonth()
    {
        Fixture f;
        // The attendance to be found for pay month 11403: 200 minutes of overtime, 12 minutes late
        // and 1.5 days of annual leave.
        f.data.exec(R"(insert into "加班資料" ("加班單號","員工代號","發薪月份","加班類別","加班時間") values ('1140301001','E01','11403','加班費1','200'))");
        f.data.exec(R"(insert into "遲到資料" ("遲到單號","員工代號","發薪月份","遲到時間") values ('1140301001','E01','11403','12'))");
        f.data.exec(R"(insert into "請假資料" ("請假單號","員工代號","發薪月份","請假類別","請假工時1","請假工時2") values ('1140301001','E01','11403','特休假','1.5','0'))");
        MsgResponder boxes;
        testing::ModalDriver dialogs;
        auto w = recordtest::openWindow<frmPaydesk>();
        w->txt薪資月份->setFocus();
        testing::type(w->txt薪資月份, QStringLiteral("11403"));
        // Nothing equals the text: the lookup opens; Esc keeps the typed text.
        dialogs.next(QStringLiteral("frm員工輔助視窗"), [](QDialog& d) { testing::press(&d, Qt::Key_Escape); });
        // E0 is only the beginning of both codes. The handler is queued beforehand because a modal
        // dialog holds up the calling code until it closes.
        choose(w.get(), QStringLiteral("E0"));
        QCOMPARE(w->txt員工代號->text(), QStringLiteral("E0"));
        QCOMPARE(w->lbl員工姓名->text(), QString());
        // A leaver found by the exact code.
        w->cbo日月薪->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test emits it itself.
        w->cbo日月薪->activated(0); // 日薪
        choose(w.get(), QStringLiteral("E01"));
        QCOMPARE(w->lbl員工姓名->text(), QStringLiteral("王小明"));
        QCOMPARE(w->txt薪資單號->text(), QStringLiteral("11403E01"));
        testing::keepGrab(w.get(), QStringLiteral("frmPaydesk-chosen"));
        // 200 / 60 is 3.33 after rounding to two decimals, and the amount uses the rounded hours:
        // 3.33 × 300 = 999, not 1000.
        QCOMPARE(box(w.get(), "txt加班費1時")->text(), QStringLiteral("3.33"));
        QCOMPARE(box(w.get(), "txt加班費1元")->text(), QStringLiteral("999"));
        QCOMPARE(box(w.get(), "txt遲到扣款1")->text(), QStringLiteral("12"));
        QCOMPARE(w->lbl遲到扣款3->text(), QStringLiteral("次"));
        // 12 minutes at 5 each make 60. Being late also costs the bonus of 2000, hence the 0 in
        // the next check.
        QCOMPARE(box(w.get(), "txt遲到扣款2")->text(), QStringLiteral("60"));
        QCOMPARE(box(w.get(), "txt全勤獎金")->text(), QStringLiteral("0"));
        QCOMPARE(box(w.get(), "txt特休")->text(), QStringLiteral("1.5"));
        // 30 days due less 1.5 days of leave are 28.5, paid at 1000 a day. The net pay is then
        // 28500 + 999 - 60 = 29439.
        QCOMPARE(box(w.get(), "txt實到天數")->text(), QStringLiteral("28.5"));
        QCOMPARE(box(w.get(), "txt本薪")->text(), QStringLiteral("28500"));
        QCOMPARE(box(w.get(), "txt實發金額")->text(), QStringLiteral("29439"));
        // A typed quantity: its amount and the totals follow.
        typeInto(box(w.get(), "txt加班費1時"), QStringLiteral("1"));
        // 1 hour at 300 replaces the 999, so the additions come to 28500 + 300 = 28800.
        QCOMPARE(box(w.get(), "txt加班費1元")->text(), QStringLiteral("300"));
        QCOMPARE(box(w.get(), "txt加項合計")->text(), QStringLiteral("28800"));
        // Saved as shown; the next record proposes the month.
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        // 加項1 stores the caption of the item, while amounts have a 元 column of their own; the
        // unnamed second item is stored with the amount 0.
        QCOMPARE(f.text(R"(select "薪資月份" || '|' || "日月薪" || '|' || "本薪" || '|' || "加班費1元" || '|' || "加項1" || '|' || "加項2元" || '|' || "遲到扣款3" from "發薪資料")"),
                 QStringLiteral("11403|日薪|28500|300|交通|0|次"));
        // The 3 days taken before plus the 1.5 of this record.
        QCOMPARE(f.taken("E01"), QStringLiteral("4.5"));
        QCOMPARE(w->FormMode(), QStringLiteral("新增"));
        QCOMPARE(w->txt薪資月份->text(), QStringLiteral("11403"));
        QCOMPARE(w->txt員工代號->text(), QString());
        // The form already shows a new record, but the key of the saved one is kept; later tests
        // rely on edit opening that record.
        QCOMPARE(w->CurrentKey(), QStringLiteral("11403E01"));
        // The same employee and month again: refused, the count unchanged.
        choose(w.get(), QStringLiteral("E01"));
        boxes.expect(QStringLiteral("薪資月份、員工重複!"));
        // The key is 11403E01 again, so WritePayRecord throws at the insert, before it reaches the
        // count.
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
        QCOMPARE(f.taken("E01"), QStringLiteral("4.5"));
        QCOMPARE(boxes.pending(), 0);
    }

    // Three saves in turn: nothing filled in, a month that does not exist, and a year of two
    // digits.
    void monthChecks()
    {
        Fixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPaydesk>();
        boxes.expect(QStringLiteral("「薪資月份」、「員工」欄位不可為空白!"));
        testing::press(w.get(), Qt::Key_F8);
        // Month 13 of year 100 has the right number of digits but is no date. An employee is
        // chosen as well, so that the check for empty fields passes and the date check is reached.
        w->txt薪資月份->setText(QStringLiteral("10013"));
        choose(w.get(), QStringLiteral("E02"));
        boxes.expect(QStringLiteral("「薪資月份」日期輸入錯誤!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(QApplication::focusWidget(), w->txt薪資月份);
        typeInto(w->txt薪資月份, QStringLiteral("9912"));
        choose(w.get(), QStringLiteral("E02"));
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        // 9912 is month 12 of year 99. The key pads the year to three digits, so that keys
        // compared as text keep years below 100 ahead of later ones.
        QCOMPARE(f.text(R"(select "薪資單號" from "發薪資料")"), QStringLiteral("09912E02"));
        QCOMPARE(boxes.pending(), 0);
    }

    // The leave days follow the record: an edit moves them from E01 to E02, and the delete then
    // takes them away again.
    void correctingAndDeleting()
    {
        Fixture f;
        paydesk::PayModel m;
        m.enterAddMode(QStringLiteral("11402"));
        orvane::LookupRow e01{};
        e01[0] = QStringLiteral("E01");
        e01[1] = QStringLiteral("王小明");
        m.applyEmployee(e01);
        // 2 days of leave, and below it a bonus typed by hand that differs from the 2000 in the
        // employee row.
        m.edit(QStringLiteral("txt特休"), QStringLiteral("2"));
        m.edit(QStringLiteral("txt全勤獎金"), QStringLiteral("1234"));
        {
            // The row is inserted directly and not through WritePayRecord, so the count of E01
            // stays at 3 although the record carries 2 days. The commit must come before the
            // window opens, or the record would not be found.
            db::Connection c = f.data.open();
            db::Transaction tx(c);
            const QVariantList v = m.storedValues();
            QStringList cols;
            // One quoted name and one placeholder per column, in the order of PayColumns, which is
            // also the order of storedValues.
            for (const QString& col : paydesk::PayColumns())
                cols << db::q(col);
            c.exec(QStringLiteral("insert into \"發薪資料\" (%1) values (%2)")
                       .arg(cols.join(u','), QStringList(cols.size(), QStringLiteral("?")).join(u',')),
                   db::Params(v.begin(), v.end()));
            tx.commit();
        }
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPaydesk>();
        w->DispatchToolbarButton(QStringLiteral("edit"));
        QCOMPARE(w->CurrentKey(), QStringLiteral("11402E01"));
        // Shown as stored, whatever the bonus rule would give.
        QCOMPARE(box(w.get(), "txt全勤獎金")->text(), QStringLiteral("1234"));
        // Money is a scaled number, so 2 days are 2 × kMoneyUnit and not a plain 2.
        QCOMPARE(w->ShownAnnualLeave(), 2 * orvane::kMoneyUnit);
        QCOMPARE(w->ShownEmployeeCode(), QStringLiteral("E01"));
        // Moved to the other employee and month: the days move with it.
        typeInto(w->txt薪資月份, QStringLiteral("11403"));
        choose(w.get(), QStringLiteral("E02"));
        // Typed again so that the result does not depend on what choosing E02 put into the box.
        typeInto(box(w.get(), "txt特休"), QStringLiteral("2"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(w->CurrentKey(), QStringLiteral("11403E02"));
        // 3 - 2 = 1 for E01 and 0 + 2 = 2 for E02. As the employee changed, WritePayRecord makes
        // two updates instead of one with the difference.
        QCOMPARE(f.taken("E01"), QStringLiteral("1"));
        QCOMPARE(f.taken("E02"), QStringLiteral("2"));
        QCOMPARE(f.text(R"(select count(*) from "發薪資料" where "薪資單號" = '11403E02')"), QStringLiteral("1"));
        // One row in all: the old 11402E01 was removed and not left beside the new key.
        QCOMPARE(f.text(R"(select count(*) from "發薪資料")"), QStringLiteral("1"));
        // Deleted: the stored days go back once.
        boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料刪除完畢!"))
            .expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        // Three messages come in turn; the last one appears because the only record is gone.
        testing::press(w.get(), Qt::Key_F3);
        QCOMPARE(f.taken("E02"), QStringLiteral("0"));
        QCOMPARE(boxes.pending(), 0);
    }

    // The edit fails halfway, after which the stored rows, the count and the key held by the
    // window must be as before.
    void anEditOntoATakenMonthKeepsTheRecord()
    {
        Fixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPaydesk>();
        // Two saved records of 1 day each bring E01 from 3 to 5.
        for (const char* month : {"11402", "11403"}) {
            w->txt薪資月份->setText(QString::fromUtf8(month));
            choose(w.get(), QStringLiteral("E01"));
            typeInto(box(w.get(), "txt特休"), QStringLiteral("1"));
            boxes.expect(QStringLiteral("資料儲存完畢!"));
            testing::press(w.get(), Qt::Key_F8);
        }
        QCOMPARE(f.taken("E01"), QStringLiteral("5"));
        w->DispatchToolbarButton(QStringLiteral("edit"));
        QCOMPARE(w->CurrentKey(), QStringLiteral("11403E01"));
        typeInto(w->txt薪資月份, QStringLiteral("11402"));
        // The box shows the key about to be written, while CurrentKey goes on naming the stored
        // row to be replaced.
        QCOMPARE(w->txt薪資單號->text(), QStringLiteral("11402E01"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("薪資月份、員工重複!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
        // WritePayRecord has already deleted 11403E01 when the insert of 11402E01 throws. Finding
        // both rows shows that the delete was rolled back; the count had not been touched yet.
        QCOMPARE(f.text(R"(select count(*) from "發薪資料" where "薪資單號" in ('11402E01', '11403E01'))"), QStringLiteral("2"));
        QCOMPARE(f.taken("E01"), QStringLiteral("5"));
        // The window stays in edit mode on the old key, so the month can be corrected and saved
        // again.
        QCOMPARE(w->FormMode(), QStringLiteral("修改"));
        QCOMPARE(w->CurrentKey(), QStringLiteral("11403E01"));
        QCOMPARE(boxes.pending(), 0);
    }

    // The window shows a record that is no longer stored; deleting it must not give its days back
    // a second time.
    void aRecordDeletedElsewhere()
    {
        Fixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPaydesk>();
        w->txt薪資月份->setText(QStringLiteral("11403"));
        choose(w.get(), QStringLiteral("E01"));
        typeInto(box(w.get(), "txt特休"), QStringLiteral("2"));
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(f.taken("E01"), QStringLiteral("5"));
        w->DispatchToolbarButton(QStringLiteral("edit"));
        // Removes the row without touching the count, which stays at 3 + 2 = 5. Taking back the 2
        // days shown on screen would give 3.
        f.data.exec(R"(delete from "發薪資料")");
        boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("此筆資料已不存在, 無法刪除!"));
        testing::press(w.get(), Qt::Key_F3);
        QCOMPARE(boxes.last().title, QStringLiteral("刪除錯誤"));
        QCOMPARE(f.taken("E01"), QStringLiteral("5"));
        QCOMPARE(boxes.pending(), 0);
    }

    // The longest record (every amount as many digits as its box takes) shown and listed
    // by the query: each text the window shows, the list's net pay among them, is whole.
    void longestRecordFits()
    {
        // Fixture is not used here: fillLongestRows supplies the rows, and the query below must
        // find just one record.
        testing::TempDataFolder data;
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        testing::fillLongestRows(data);
        const orvane::FixedClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPaydesk>();
        w->DispatchToolbarButton(QStringLiteral("edit"));
        QCOMPARE(box(w.get(), "txt實發金額")->text(), QStringLiteral("9999999999"));
        // The faults of the record panel and of the query list are gathered in one report and
        // checked at the end, so that those of the first do not hide those of the second.
        QStringList report = ui::fitFaults(w.get());
        testing::press(w.get(), Qt::Key_F2);
        QCOMPARE(w->resultList()->rowCount(), 1);
        testing::keepGrab(w.get(), QStringLiteral("frmPaydesk-longest-query"));
        report << ui::fitFaults(w.get());
        testing::checkFits(QStringLiteral("Paydesk"), report);
    }

    void queryAndPrint()
    {
        Fixture f;
        MsgResponder boxes;
        testing::ModalDriver dialogs;
        auto w = recordtest::openWindow<frmPaydesk>();
        // One record for each employee in the same month, E02 saved before E01.
        for (const char* code : {"E02", "E01"}) {
            w->txt薪資月份->setText(QStringLiteral("11403"));
            choose(w.get(), QString::fromUtf8(code));
            boxes.expect(QStringLiteral("資料儲存完畢!"));
            testing::press(w.get(), Qt::Key_F8);
        }
        // The default query: this month and the two before, by month then code.
        testing::press(w.get(), Qt::Key_F2);
        QCOMPARE(w->queryBox(0)->text(), QStringLiteral("11401"));
        QCOMPARE(w->queryBox(1)->text(), QStringLiteral("11403"));
        grid::ListGrid* g = w->resultList();
        QCOMPARE(g->rowCount(), 2);
        // The last column holds the record key, and column 3 the 轉帳帳號 of the employee.
        QCOMPARE(g->text(1, g->columnCount() - 1), QStringLiteral("11403E01"));
        QCOMPARE(g->text(1, 3), QStringLiteral("123-456"));
        // Option 1: the employee list in place of the months.
        w->ChooseQueryField(1);
        QVERIFY(!w->cbo員工代號->isHidden());
        QVERIFY(w->queryBox(0)->isHidden());
        QCOMPARE(w->cbo員工代號->currentText().left(3), QStringLiteral("E01"));
        w->ShowQueryConditions();
        testing::keepGrab(w.get(), QStringLiteral("frmPaydesk-query"));
        w->ConfirmQueryCondition();
        // Of the two records only that of the chosen employee E01 is left.
        QCOMPARE(g->rowCount(), 1);
        // Print panel: the month checked first; the chosen employee prints alone.
        testing::press(w.get(), Qt::Key_F4);
        QCOMPARE(w->FormMode(), QStringLiteral("列印"));
        // The range is filled with the first and the last code, but its boxes stay locked until
        // the range option is chosen.
        QCOMPARE(w->rangeBox(0)->text(), QStringLiteral("E01"));
        QCOMPARE(w->rangeBox(1)->text(), QStringLiteral("E02"));
        QVERIFY(orvane::fields::isLocked(w->rangeBox(0)));
        QCOMPARE(w->cbo員工代號列印->currentIndex(), 1);
        boxes.expect(QStringLiteral("「薪資月份」日期輸入錯誤!"));
        // The print month is not valid yet, so printing is refused and the focus moves to the box
        // at fault.
        w->StartPrint(QStringLiteral("預覽列印"));
        QCOMPARE(QApplication::focusWidget(), w->txt薪資月份列印);
        w->txt薪資月份列印->setText(QStringLiteral("11403"));
        testing::keepGrab(w.get(), QStringLiteral("frmPaydesk-print"));
        report::Document doc = testing::previewedDocument(dialogs, [&] { w->StartPrint(QStringLiteral("預覽列印")); });
        // Each employee takes one page: 1 for the single choice here, 2 with the option chosen
        // next.
        QCOMPARE(doc.pages.size(), 1);
        QVERIFY(w->printRequest().isSingle());
        w->printOption(1)->click();
        QVERIFY(!w->cbo員工代號列印->isEnabled());
        doc = testing::previewedDocument(dialogs, [&] { w->StartPrint(QStringLiteral("預覽列印")); });
        QCOMPARE(doc.pages.size(), 2);
        testing::keepPdf(doc, QStringLiteral("rpt員工薪資表"));
        // The range from above the last code: nothing.
        w->printOption(2)->click();
        QVERIFY(!orvane::fields::isLocked(w->rangeBox(0)));
        // The upper end is still E02, so a range that starts at E03 holds no code.
        w->rangeBox(0)->setText(QStringLiteral("E03"));
        boxes.expect(QStringLiteral("查無任何資料!"));
        w->StartPrint(QStringLiteral("預覽列印"));
        // Opened from the query panel: the return button leads back to it.
        w->ReturnFromPanel();
        QCOMPARE(w->FormMode(), QStringLiteral("查詢"));
        // Esc closes at once.
        testing::press(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(boxes.pending(), 0);
    }
};

// Builds a QApplication, which the widgets opened by these tests need.
QTEST_MAIN(TestFrmPaydesk)
#include "tst_frmpaydesk.moc"
