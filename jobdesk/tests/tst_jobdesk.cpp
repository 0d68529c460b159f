// The Jobdesk window on the offscreen platform: the empty table, showing a job, a new job
// with its defaults and lookups, the save, copy and delete messages, the keys and rights.
#include "jobfixture.h"

#include "jobdesk/frmjobdesk.h"
#include "jobdesk/jobwindows.h"
#include "jobdesk/quicksearch.h"
#include "jobdesk/gripper.h"
#include "jobdesk/deliveryinstruction.h"

#include "shared/core/values/clock.h"
#include "shared/core/exchange.h"
#include "shared/core/session/security.h"
#include "shared/recordform/program.h"
#include "shared/testing/recordwindow.h"
#include "shared/testing/controls.h"
#include "shared/testing/documents.h"
#include "shared/testing/lostcommit.h"
#include "shared/testing/modal.h"

#include "platform/db/tests/connectioncut.h"
#include "platform/grid/listgrid.h"
#include "platform/grid/sheetgrid.h"
#include "platform/ui/fit.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>

using jobdesk::frmJobdesk;
using jobdesk::frm咬口;
using jobdesk::frm咬口視窗;
using jobdesk::frm送貨交代;
using jobdesk::frm速查;

using recordtest::edit;
using testing::MsgResponder;

namespace {

// The year less 1911 is 113, so a job entered now is received on 1131205 at 10:15 and numbered
// under 11312.
const QDateTime kNow(QDate(2024, 12, 5), QTime(10, 15)); // ROC 1131205

// An administrator is signed in when CurrentAdmin holds a name; the empty string makes the same
// person an ordinary user.
void signIn(bool admin)
{
    orvane::ctx.CurrentUser = QStringLiteral("李小華");
    orvane::ctx.CurrentAdmin = admin ? QStringLiteral("李小華") : QString();
}

// Only the beginning of the conflict message, as conflictBoxes compares with startsWith; whatever
// the box says after it does not matter.
const QString kChanged = QStringLiteral("這筆資料在您修改期間已被其他工作站變更。");

// The pricing window as far as the job window sees it: its save stamps the job's completion
// date and sum in the stored job.
struct StampingWindows final : jobdesk::JobWindows {
    // Stands in for the pricing: it writes to the stored job on its own connection while the
    // window still shows the job, then hands back the date and reports the job as priced. The save
    // that follows must not take this for another workstation's change.
    void openPricing(QWidget*, jobdesk::JobOnScreen& job, const std::function<void(bool)>& mark) override
    {
        db::Connection c = db::Connection::open(orvane::ctx.ConnectionString);
        c.exec(QStringLiteral(R"(update "製版資料" set "完工日期" = '1131205', "合計" = 800 where "工單單號" = ?)"),
               {job.jobNumber});
        job.completionDate = QStringLiteral("1131205");
        mark(true);
    }
    // The other windows do nothing, since the tests reach only the pricing through this object.
    QString openUnpriced(QWidget*) override { return {}; }
    void openProcessFlow(QWidget*, const QString&) override {}
    void printJobTicket(QWidget*, bool, const QString&) override {}
    void printProductionDetail(QWidget*, const QString&) override {}
};

// The print name and one line of three CTP plates P01.
void typePrintAndPlates(frmJobdesk& w)
{
    edit(&w, "txt印件名稱")->setText(QStringLiteral("型錄"));
    // Column 9 takes the front plates, 12 the line's plate count and 19 the plate code. Setting
    // cells directly skips the end-of-edit handling that would add up the count and the number of
    // lines, so both are given here.
    w.fml明細->setCellText(1, 1, QStringLiteral("CTP"));
    w.fml明細->setCellText(1, 9, QStringLiteral("3"));
    w.fml明細->setCellText(1, 12, QStringLiteral("3"));
    w.fml明細->setCellText(1, 19, QStringLiteral("P01"));
    w.setPlateLineCount(1);
}

// Counts the conflict boxes among all boxes shown, so a test can ask for exactly one or for none.
int conflictBoxes(const MsgResponder& boxes)
{
    int n = 0;
    for (const QString& t : boxes.texts())
        n += t.startsWith(kChanged) ? 1 : 0;
    return n;
}

} // namespace

// The tests that open the job window create the fixture first, then the message responder, then
// the window. Destruction runs the other way, so the window goes while its data and the responder
// still exist. Boxes expected during opening or a save are queued beforehand, because the call
// does not return until they are answered.
class TestJobdesk : public QObject {
    Q_OBJECT

private slots:
    // Done once, before any test opens a window.
    void initTestCase() { orvane::ConnectWindowLayer(); }
    // Each test starts as administrator at the fixed time; those about ordinary users sign in
    // again before opening the window.
    void init()
    {
        orvane::SetFixedNow(kNow);
        signIn(true);
    }
    void cleanup() { orvane::SetFixedNow(QDateTime()); }

    void emptyTable()
    {
        JobFixture f;
        MsgResponder boxes;
        // Queued before the window opens, since the message appears while it looks for a job to
        // show.
        boxes.expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        auto w = recordtest::openWindow<frmJobdesk>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Jobdesk"));
        QCOMPARE(w->FormMode(), orvane::kModeEdit);
        // Commands that need a job are off, while the phrase list, which needs none, stays
        // available.
        QVERIFY(!w->jobCommand(QStringLiteral("批價"))->isEnabled());
        QVERIFY(w->jobCommand(QStringLiteral("片語"))->isEnabled());
        QVERIFY(!w->fml明細->isEnabled());
        QVERIFY(!w->button(QStringLiteral("save"))->isEnabled());
        QCOMPARE(boxes.pending(), 0);
    }

    void showsTheNewestJob()
    {
        JobFixture f;
        f.store(QStringLiteral("113120001"));
        // Lines of 2 and 1 plates and of 1.5 make 4.5 plates in all, half plates included.
        f.store(QStringLiteral("113120002"), {JobFixture::line(QStringLiteral("P01"), QStringLiteral("2"), QStringLiteral("1")),
                                              JobFixture::line(QStringLiteral("P02"), QStringLiteral("1.5"))});
        {
            db::Connection c = f.open();
            // Marks only the second line as dispatched; the first line is the one the cursor
            // starts on.
            c.exec(R"(update "製版明細" set "送版" = 'Y' where "工單單號" = '113120002' and "序" = 2)");
            // The stored total of 99 is wrong on purpose: the window must show 4.5, added up from
            // the lines.
            c.exec(R"(update "製版資料" set "已收金額" = 10, "交代" = '送到門口', "版數" = '99' where "工單單號" = '113120002')");
        }
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmJobdesk>();
        // The window opens on the highest job number.
        QCOMPARE(w->CurrentKey(), QStringLiteral("113120002"));
        QCOMPARE(edit(w.get(), "txt工單單號")->text(), QStringLiteral("113120002"));
        QCOMPARE(w->lbl客戶簡稱->text(), QStringLiteral("大同印刷"));
        QCOMPARE(w->onScreen().taxRate, 5.0);
        QCOMPARE(w->onScreen().closingDay, QStringLiteral("25"));
        QCOMPARE(w->plateLineCount(), 2);
        // The number of lines loaded is kept beside the number on screen; both are two until the
        // clerk edits.
        QCOMPARE(w->LoadedPlateLineCount(), 2);
        QCOMPARE(w->fml明細->cellText(2, 12), QStringLiteral("1.5"));
        QCOMPARE(w->txt版數->text(), QStringLiteral("4.5"));
        // The received amount of 10 is what makes the job one with receipts and shows the receipt
        // mark.
        QVERIFY(w->jobHasReceipts());
        QVERIFY(!w->pic收款紀錄->isHidden());
        // The delivery instruction 送到門口 brings up the message mark and the line under its command;
        // the job is not priced, so the pricing line stays hidden.
        QVERIFY(!w->pic訊息->isHidden());
        QVERIFY(!w->line交代->isHidden());
        QVERIFY(w->line批價->isHidden());
        // Line 1 stands above a dispatched line: deleting it would renumber that line.
        QVERIFY(!w->scmd刪除->isEnabled());
        QVERIFY(w->jobCommand(QStringLiteral("批價"))->isEnabled());
        QVERIFY(w->button(QStringLiteral("del"))->isEnabled());

        // Receipts refuse the delete before any question.
        boxes.expect(jobdesk::ReceiptsRefusalText());
        // The button is enabled, so the refusal comes from the delete itself; no confirmation is
        // expected, and an unexpected one would show up in last().
        w->DispatchToolbarButton(QStringLiteral("del"));
        QCOMPARE(boxes.last().title, QStringLiteral("警告"));

        // Already on the last job: the move says so and stays, and the next step back reaches the
        // first.
        boxes.expect(QStringLiteral("目前的資料錄位置在最後一筆!"));
        w->MoveNextRecord();
        w->MovePreviousRecord();
        QCOMPARE(w->CurrentKey(), QStringLiteral("113120001"));
        // The marks and totals of the job left behind must be cleared, not merely overwritten
        // where the new job has a value.
        QVERIFY(w->pic收款紀錄->isHidden());
        QCOMPARE(w->plateLineCount(), 0);
        QCOMPARE(w->txt版數->text(), QStringLiteral("0"));
        QCOMPARE(boxes.pending(), 0);
    }

    void newJobDefaultsLookupsAndSave()
    {
        JobFixture f;
        // A job of the month before: its number must not advance December's numbering, but its
        // file name does count for the serial.
        f.store(QStringLiteral("113110001"));
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmJobdesk>();
        w->DispatchToolbarButton(QStringLiteral("add"));
        QCOMPARE(w->FormMode(), orvane::kModeAdd);
        // Date, time and diagram are filled in by the program; the number stays empty and open, as
        // it may be typed or left to the save.
        QCOMPARE(edit(w.get(), "txt收件日期")->text(), QStringLiteral("1131205"));
        QCOMPARE(edit(w.get(), "txt收件時間")->text(), QStringLiteral("10:15"));
        QCOMPARE(w->cbo圖解->currentText(), QStringLiteral("一模"));
        QVERIFY(edit(w.get(), "txt工單單號")->text().isEmpty());
        QVERIFY(!edit(w.get(), "txt工單單號")->isReadOnly());
        QVERIFY(!w->jobCommand(QStringLiteral("速查"))->isEnabled());
        QVERIFY(w->fml明細->isEnabled());
        // F1-F3 are idle while a new job is entered.
        testing::press(w.get(), Qt::Key_F3);
        QCOMPARE(w->FormMode(), orvane::kModeAdd);
        QCOMPARE(boxes.count(), 0);

        // The customer by its code: name, staff and a proposed file name.
        edit(w.get(), "txt客戶代號")->setText(QStringLiteral("A01"));
        // The code alone is enough: the customer's name and both staff members come from its row.
        w->ChooseCustomer(false);
        QCOMPARE(w->lbl客戶簡稱->text(), QStringLiteral("大同印刷"));
        // The stored job of another month recorded serial 001 of this customer and day.
        QCOMPARE(edit(w.get(), "txt檔案名稱")->text(), QStringLiteral("113-A01-1205002"));
        QCOMPARE(edit(w.get(), "txt員工代號1")->text(), QStringLiteral("E02"));
        QCOMPARE(edit(w.get(), "txt員工姓名2")->text(), QStringLiteral("張廠務"));
        // The code is typed into the name box, and the lookup replaces it with the name; the code
        // itself must survive for the save, as checked at the end.
        edit(w.get(), "txt員工姓名0")->setText(QStringLiteral("E01"));
        w->ChooseStaff(0, false);
        QCOMPARE(edit(w.get(), "txt員工姓名0")->text(), QStringLiteral("王小明"));

        // A missing print name is refused.
        boxes.expect(QStringLiteral("「客戶」、「印件名稱」、「收件日期」欄位不可為空白!"));
        // The customer and the date are filled, so the empty print name alone stops the save, and
        // the window stays in add mode with the typing intact.
        w->DispatchToolbarButton(QStringLiteral("save"));
        QCOMPARE(w->FormMode(), orvane::kModeAdd);

        typePrintAndPlates(*w);
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        w->DispatchToolbarButton(QStringLiteral("save"));
        QCOMPARE(w->FormMode(), orvane::kModeEdit);
        // Built from year 113, month 12 and serial 0001; the November job has no part in it.
        QCOMPARE(w->CurrentKey(), QStringLiteral("113120001"));
        // Three plates leave the stock of 50.
        QCOMPARE(f.stock(QStringLiteral("P01")), 47.0);
        QCOMPARE(f.scalar(R"(select "接稿代號" from "製版資料" where "工單單號" = '113120001')").toString(),
                 QStringLiteral("E01"));
        QCOMPARE(boxes.pending(), 0);
    }

    // A new job whose commit went unanswered: looked up on a new connection, it is one job,
    // its plates taken from stock once, however often the clerk saves.
    void commitUnanswered_data() { testing::lostCommitCases(); }
    // Each case cuts the connection at the commit. With reachedServer the job is stored although
    // no answer arrives; without it nothing was stored.
    void commitUnanswered()
    {
        QFETCH(bool, reachedServer);
        QFETCH(QString, said);
        // The cut is made in the network route to a server, which a file database does not have.
        if (!testing::TempDataFolder::onServer())
            QSKIP("a server connection only");
        JobFixture f;
        f.store(QStringLiteral("113110001"));
        dbtest::ConnectionCut relay;
        QVERIFY(relay.isValid());
        // The window must connect through the relay, so the route is set before it opens. The
        // fixture keeps its direct connection for storing and checking.
        orvane::ctx.ConnectionString = relay.route(f.data.connectionString());
        MsgResponder boxes;
        boxes.answerOthersWith(ui::Answer::Ok);
        auto w = recordtest::openWindow<frmJobdesk>();
        w->DispatchToolbarButton(QStringLiteral("add"));
        edit(w.get(), "txt客戶代號")->setText(QStringLiteral("A01"));
        w->ChooseCustomer(false);
        typePrintAndPlates(*w);
        // Armed only now, so the lookups before it pass undisturbed and the commit of the save is
        // the first to be cut.
        relay.arm(dbtest::ConnectionCut::commitMarker(), reachedServer);
        w->DispatchToolbarButton(QStringLiteral("save"));
        QVERIFY(relay.cut());
        QCOMPARE(boxes.last().text, said);
        // The mode shows what the lookup found: a stored job is shown for editing, an unstored one
        // is still being entered.
        QCOMPARE(w->FormMode(), reachedServer ? orvane::kModeEdit : orvane::kModeAdd);

        // The second save is then an update of the stored job and asks first; in the other case it
        // stores the new job and asks nothing.
        if (reachedServer)
            boxes.answer(ui::Answer::Yes); // 確定更新此筆資料?
        w->DispatchToolbarButton(QStringLiteral("save"));
        // One job under 11312 in both cases. A second insert would give 2 here and leave the stock
        // at 44 instead of 47.
        QCOMPARE(f.scalar(R"(select count(*) from "製版資料" where "工單單號" like '11312%')").toInt(), 1);
        QCOMPARE(w->CurrentKey(), QStringLiteral("113120001"));
        QCOMPARE(f.stock(QStringLiteral("P01")), 47.0);
    }

    void editRenameAndDelete()
    {
        JobFixture f;
        f.store(QStringLiteral("113120001"), {JobFixture::line(QStringLiteral("P01"), QStringLiteral("4"))});
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmJobdesk>();
        boxes.expect(QStringLiteral("確定修改工單單號?"), ui::Answer::Yes);
        // The number of a stored job is locked until the clerk confirms; KeyRenamed then makes the
        // next save move the job to the new number.
        w->UnlockKeyForRename();
        QVERIFY(w->KeyRenamed());
        edit(w.get(), "txt工單單號")->setText(QStringLiteral("113120050"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        w->DispatchToolbarButton(QStringLiteral("save"));
        QCOMPARE(w->CurrentKey(), QStringLiteral("113120050"));
        QVERIFY(!w->KeyRenamed());
        // The storing took four plates from 50; the rename must neither take them again nor give
        // them back.
        QCOMPARE(f.stock(QStringLiteral("P01")), 46.0);

        // Three boxes in a row: the question, the success, and the empty-table message, since the
        // only job is gone.
        boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes)
            .expect(QStringLiteral("資料刪除完畢!"))
            .expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        w->DispatchToolbarButton(QStringLiteral("del"));
        // Deleting the job returns its four plates.
        QCOMPARE(f.stock(QStringLiteral("P01")), 50.0);
        QCOMPARE(boxes.pending(), 0);
    }

    void deleteOnlyForTheAdministrator()
    {
        JobFixture f;
        f.store(QStringLiteral("113120001"));
        // Before the window opens, because the rights are applied while it opens.
        signIn(false);
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmJobdesk>();
        QVERIFY(!w->button(QStringLiteral("del"))->isEnabled());
        // Moving between jobs sets the buttons again, which must not bring the delete button back.
        w->MoveFirstRecord();
        QVERIFY(!w->button(QStringLiteral("del"))->isEnabled());
        // No save password stored: a plain edit save asks only the question.
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::No);
        w->DispatchToolbarButton(QStringLiteral("save"));
        QCOMPARE(boxes.pending(), 0);
    }

    void savePasswordOnlyForOthers_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("administrator: never asked") << true << QString() << true;
        QTest::newRow("another user, right password") << false << QStringLiteral("s3cret") << true;
        QTest::newRow("another user, wrong password") << false << QStringLiteral("guess") << false;
    }

    // The password dialog comes before the question, so a wrong password ends the save without the
    // question appearing.
    void savePasswordOnlyForOthers()
    {
        QFETCH(bool, admin);
        QFETCH(QString, typed);
        QFETCH(bool, saved);
        JobFixture f;
        f.store(QStringLiteral("113120001"));
        // The password is stored in the program's own stored form, not as typed, so the dialog's
        // comparison has something real to meet.
        f.open().exec(QStringLiteral(R"(insert into "密碼檔" ("製版儲存", "批價", "密碼設定") values (?, '', ''))"),
                      {orvane::StoredOperationPassword(QStringLiteral("s3cret"))});
        signIn(admin);
        // A setting shared by the whole process; it is switched off again after the save, or later
        // tests would be asked for a password.
        orvane::SavePasswordSet = true;
        MsgResponder boxes;
        testing::ModalDriver dialogs;
        auto w = recordtest::openWindow<frmJobdesk>();
        edit(w.get(), "txt印件名稱")->setText(QStringLiteral("新品名"));
        // The dialog blocks the save, so the typing is arranged beforehand. For the administrator
        // nothing is arranged.
        if (!admin)
            dialogs.next(QStringLiteral("frm密碼"), [&](QDialog& d) {
                testing::find<QLineEdit>(&d, QStringLiteral("txt密碼"))->setFocus();
                testing::type(&d, typed);
                testing::press(&d, Qt::Key_Return);
            });
        if (saved)
            boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        else
            boxes.expect(QStringLiteral("密碼錯誤，請確認密碼後再行儲存!!"));
        w->DispatchToolbarButton(QStringLiteral("save"));
        orvane::SavePasswordSet = false;
        QCOMPARE(boxes.pending(), 0);
        // The stored print name equals the new one exactly when the save was to succeed, so both
        // outcomes are checked in one comparison.
        QCOMPARE(f.open().scalar(QStringLiteral(R"(select "印件名稱" from "製版資料")")).toString() == QStringLiteral("新品名"), saved);
    }

    // Another workstation changes the job between the display and the save: the job's
    // header or one of its lines; the clerk has typed a new print name meanwhile.
    void anotherWorkstationsChange_data()
    {
        // One row for each answer to the conflict box and each place of the change. 是 stores the
        // screen over the other change, 否 drops the typing and shows the stored job, 取消 stores
        // nothing and leaves the typing.
        QTest::addColumn<QString>("between");
        QTest::addColumn<int>("answer");        // to the conflict box
        QTest::addColumn<QString>("storedName"); // 印件名稱 stored afterwards
        QTest::addColumn<QString>("storedNote"); // 註 of line 1 stored afterwards
        QTest::addColumn<QString>("shownName");  // the print name box afterwards
        const QString header = QStringLiteral(R"(update "製版資料" set "印件名稱" = '海報')");
        const QString line = QStringLiteral(R"(update "製版明細" set "註" = '急' where "序" = 1)");
        // The answers travel through the data table as plain int and are turned back into
        // ui::Answer in the test.
        const int yes = int(ui::Answer::Yes), no = int(ui::Answer::No), cancel = int(ui::Answer::Cancel);
        QTest::newRow("header changed: 是 writes mine") << header << yes << "新品名" << "" << "新品名";
        QTest::newRow("header changed: 否 shows the stored") << header << no << "海報" << "" << "海報";
        QTest::newRow("header changed: 取消 keeps the typing") << header << cancel << "海報" << "" << "新品名";
        // The lines are written as the screen holds them, so the other workstation's 急 gives way
        // to the empty note as well.
        QTest::newRow("a line changed: 是 writes mine") << line << yes << "新品名" << "" << "新品名";
        QTest::newRow("a line changed: 否 shows the stored") << line << no << "型錄" << "急" << "型錄";
        // Stored name and shown name differ here: 型錄 stays in the database while 新品名 waits on the
        // screen.
        QTest::newRow("a line changed: 取消 keeps the typing") << line << cancel << "型錄" << "急" << "新品名";
    }

    void anotherWorkstationsChange()
    {
        QFETCH(QString, between);
        QFETCH(int, answer);
        QFETCH(QString, storedName);
        QFETCH(QString, storedNote);
        QFETCH(QString, shownName);
        JobFixture f;
        f.store(QStringLiteral("113120001"), {JobFixture::line(QStringLiteral("P01"), QStringLiteral("4"))});
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmJobdesk>();
        edit(w.get(), "txt印件名稱")->setText(QStringLiteral("新品名"));
        // The order matters: the window has read the job, the clerk has typed, and only then does
        // the stored job change behind them.
        f.open().exec(between);
        boxes.answer(ui::Answer::Yes).answer(ui::Answer(answer)); // 確定更新此筆資料?, then the conflict
        boxes.answerOthersWith(ui::Answer::Ok);
        w->DispatchToolbarButton(QStringLiteral("save"));
        // Exactly one: the change is noticed once, and writing over it does not raise the question
        // again.
        QCOMPARE(conflictBoxes(boxes), 1);
        // The box at 0 is the ordinary update question, the one at 1 the conflict.
        QCOMPARE(boxes.boxes().at(1).title, w->windowTitle());
        QCOMPARE(boxes.texts().contains(QStringLiteral("資料更新完畢!")), answer == int(ui::Answer::Yes));
        QCOMPARE(f.scalar(QStringLiteral(R"(select "印件名稱" from "製版資料")")).toString(), storedName);
        // A note that was never filled is null; coalesce makes it comparable with the empty text
        // in the table.
        QCOMPARE(f.scalar(QStringLiteral(R"(select coalesce("註", '') from "製版明細" where "序" = 1)")).toString(),
                 storedNote);
        QCOMPARE(edit(w.get(), "txt印件名稱")->text(), shownName);
        QCOMPARE(f.stock(QStringLiteral("P01")), 46.0); // the line's plates taken once, whatever the course
        QVERIFY(!boxes.failed());
    }

    // What the window itself wrote is no other workstation's change.
    void noFalseAlarm_data()
    {
        QTest::addColumn<bool>("priced"); // the pricing stamped the job before the save; else a save before
        QTest::newRow("after the pricing's stamp") << true;
        QTest::newRow("after the window's own save") << false;
    }

    // The window compares the stored job with what it last knew. After its own save, or a change
    // made by the pricing it opened, that knowledge must be renewed, or the next save would report
    // a conflict with itself.
    void noFalseAlarm()
    {
        QFETCH(bool, priced);
        JobFixture f;
        f.store(QStringLiteral("113120001"), {JobFixture::line(QStringLiteral("P01"), QStringLiteral("4"))});
        jobdesk::SetJobWindows(std::make_unique<StampingWindows>());
        MsgResponder boxes;
        // One round of question and success per save: one save in the pricing case, two in the
        // other.
        for (int save = priced ? 1 : 2; save > 0; --save)
            boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        auto w = recordtest::openWindow<frmJobdesk>();
        if (priced) {
            testing::press(w.get(), Qt::Key_F1);
            QCOMPARE(f.scalar(QStringLiteral(R"(select "合計" from "製版資料")")).toInt(), 800);
        } else {
            edit(w.get(), "txt印件名稱")->setText(QStringLiteral("第一次"));
            w->DispatchToolbarButton(QStringLiteral("save"));
        }
        edit(w.get(), "txt印件名稱")->setText(QStringLiteral("新品名"));
        w->DispatchToolbarButton(QStringLiteral("save"));
        // The windows object is held globally and is taken out again before the next test.
        jobdesk::SetJobWindows(nullptr);
        QCOMPARE(conflictBoxes(boxes), 0);
        QCOMPARE(f.scalar(QStringLiteral(R"(select "印件名稱" from "製版資料")")).toString(), QStringLiteral("新品名"));
        // The save after the pricing must not wipe out the completion date; a job never priced
        // still has none.
        QCOMPARE(f.scalar(QStringLiteral(R"(select "完工日期" from "製版資料")")).toString(),
                 priced ? QStringLiteral("1131205") : QString());
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.failed());
    }

    void quickSearch()
    {
        JobFixture f;
        f.store(QStringLiteral("113120001"));
        MsgResponder boxes;
        frm速查 d;
        d.txt工單單號->setText(QStringLiteral(" 113120009 "));
        // The length limit counts the leading blank, so the last digit and the trailing blank are
        // cut off.
        QCOMPARE(d.txt工單單號->text(), QStringLiteral(" 11312000"));   // nine characters at most
        d.txt工單單號->setText(QStringLiteral("113120009"));
        boxes.expect(QStringLiteral("找不到工單單號「113120009」!"));
        d.確定();
        QCOMPARE(d.found(), QString());
        // Trimmed, this is only eight digits, and the message names the number without its blank.
        // No stored job is matched by its beginning.
        d.txt工單單號->setText(QStringLiteral(" 11312001"));
        boxes.expect(QStringLiteral("找不到工單單號「11312001」!"));
        d.確定();
        d.txt工單單號->setText(QStringLiteral("113120001"));
        d.確定();
        QCOMPARE(d.found(), QStringLiteral("113120001"));
        frm速查 e;
        QCOMPARE(e.found(), QString());
        // Blanks alone count as an empty box: the dialog accepts without a search or a message.
        e.txt工單單號->setText(QStringLiteral("  "));
        e.確定();
        QCOMPARE(e.found(), QString());
        QCOMPARE(boxes.pending(), 0);
    }

    void deliveryInstruction()
    {
        JobFixture f;
        f.store(QStringLiteral("113120001"));
        frm送貨交代 d(QStringLiteral("舊"));
        QCOMPARE(d.txt送貨交代->toPlainText(), QStringLiteral("舊"));
        QVERIFY(!d.confirmed());
        d.txt送貨交代->setPlainText(QStringLiteral("  送到門口\n二樓 "));
        d.scmd確定->click();
        QVERIFY(d.confirmed());
        // The dialog hands the text back as typed; the outer blanks go only when it is saved, and
        // the line break within it stays.
        QCOMPARE(d.text(), QStringLiteral("  送到門口\n二樓 "));
        QVERIFY(jobdesk::SaveDeliveryInstruction(QStringLiteral("113120001"), d.text()));
        QCOMPARE(f.scalar(R"(select "交代" from "製版資料" where "工單單號" = '113120001')").toString(),
                 QStringLiteral("送到門口\n二樓"));
        frm送貨交代 e(d.text());
        e.txt送貨交代->setPlainText(QStringLiteral("改"));
        e.scmd取消->click();
        QVERIFY(!e.confirmed());
        // After 取消 the text is the one the dialog was opened with, not the typed 改.
        QCOMPARE(e.text(), QStringLiteral("  送到門口\n二樓 "));
    }

    void gripperWindows()
    {
        JobFixture f;
        db::Connection c = f.open();
        c.exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱","營業性質") values ('V01','大華印刷','印刷廠'))");
        c.exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱","營業性質") values ('V02','紙行','紙商'))");
        c.exec(R"(insert into "咬口資料" ("廠商代號","序","規格","咬口","備註") values ('V01', 1, '菊全', '12mm', '舊機'))");
        // Both vendors begin with V0, but V02 is a paper merchant, so one printing house remains.
        QCOMPARE(jobdesk::PrintingHouses(c, QStringLiteral("V0")).size(), 1);
        QCOMPARE(jobdesk::PrintingHouses(c, QStringLiteral("ZZ")).size(), 1);   // no match: every house
        QCOMPARE(jobdesk::Grippers(c, QStringLiteral("V01")).first().text(1), QStringLiteral("大華印刷"));

        jobdesk::GripperLine line;
        line.vendorCode = QStringLiteral("V01");
        line.vendorName = QStringLiteral("大華印刷");
        // A dispatched line may be looked at but not changed, so its vendor box is disabled.
        line.dispatched = true;
        {
            frm咬口 d(line);
            QVERIFY(!d.txt廠商代號->isEnabled());
            QCOMPARE(d.lbl廠商簡稱->text(), QStringLiteral("大華印刷"));
        }
        line.dispatched = false;
        frm咬口 e(line);
        // An unknown code is accepted, but the old name is cleared so that it cannot stand beside
        // a code it does not belong to.
        e.txt廠商代號->setText(QStringLiteral("V09"));
        e.確定();
        QCOMPARE(e.line().vendorCode, QStringLiteral("V09"));
        QCOMPARE(e.line().vendorName, QString());

        frm咬口視窗 w(QString{});
        w.FillPrintingHouseList(QString());
        QCOMPARE(w.MSHFlexGrid1->rowCount(), 1);
        QCOMPARE(w.MSHFlexGrid2->rowCount(), 1);
        // Row 1 is the first gripper of the listed house; its size and gripper text land in
        // positions 2 and 3 of the result.
        w.chooseGripper(1);
        QCOMPARE(w.result()[2], QStringLiteral("菊全"));
        QCOMPARE(w.result()[3], QStringLiteral("12mm"));
    }

    // The plate lines and the gripper list fit their windows at the suite's font, and every
    // caption of the job window and its side windows shows whole.
    void windowsShowEveryColumnAndCaption()
    {
        JobFixture f;
        f.store(QStringLiteral("113120001"), {JobFixture::line(QStringLiteral("P01"), QStringLiteral("2"), QStringLiteral("1"))});
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmJobdesk>();
        frm咬口視窗 grippers(QString{});
        // Shown first, so the grid has its real size when the columns are measured.
        testing::showActive(&grippers);
        jobdesk::GripperLine line;
        line.vendorCode = QStringLiteral("V01");
        frm咬口 gripper(line);
        frm送貨交代 instruction(QString{});
        frm速查 search;
        // Every window goes through the same checks, the job window included; the side windows
        // need no rows beyond the one job.
        for (QWidget* window : std::initializer_list<QWidget*>{w.get(), &grippers, &gripper, &instruction, &search}) {
            if (!window->isVisible())
                testing::showActive(window);
            if (qEnvironmentVariableIsSet("ORVANE_GRAB"))
                window->grab().save(qEnvironmentVariable("ORVANE_GRAB") + u'/' + window->objectName() + QStringLiteral(".png"));
            const QStringList sideways = testing::gridsScrollingSideways(window);
            QVERIFY2(sideways.isEmpty(), qPrintable(window->objectName() + u' ' + sideways.join(QStringLiteral(", "))));
            const QStringList clipped = testing::clippedLabels(window);
            QVERIFY2(clipped.isEmpty(), qPrintable(window->objectName() + u' ' + clipped.join(QStringLiteral(", "))));
            QCOMPARE(testing::toolbarButtonsWanting(window).join(u", "), QString());
            // The side windows are closed after their check, while the job window stays open for
            // the checks below.
            if (window != w.get())
                window->close();
        }
        // "客　　戶:" is one caption as wide as "工單單號:", ending beside its box.
        auto* customer = testing::find<QLabel>(w.get(), QStringLiteral("lbl客戶代號"));
        auto* job = testing::find<QLabel>(w.get(), QStringLiteral("lbl工單單號"));
        QCOMPARE(customer->text(), QStringLiteral("客　　戶:"));
        // The wide blanks inside the caption make up the width, so the two captions must measure
        // the same in the font in use.
        QCOMPARE(customer->fontMetrics().horizontalAdvance(customer->text()),
                 job->fontMetrics().horizontalAdvance(job->text()));
        QVERIFY(customer->geometry().right() < edit(w.get(), "txt客戶代號")->x());

        // The second toolbar's buttons have their pictures.
        for (QAction* a : testing::find<QToolBar>(w.get(), QStringLiteral("Toolbar2"))->actions())
            QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));

        // The query list shows the nine digits of a job number, and its columns stay
        // inside the window.
        w->DispatchToolbarButton(QStringLiteral("search"));
        QCOMPARE(w->resultList()->rowCount(), 1);
        testing::keepGrab(w.get(), QStringLiteral("jobdesk-query"));
        // Only faults naming the job number count here; other columns of the list may be cut
        // short.
        const QStringList cut = ui::fitFaults(w->resultList()).filter(QStringLiteral("113120001"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        const QStringList sideways = testing::gridsScrollingSideways(w.get());
        QVERIFY2(sideways.isEmpty(), qPrintable(sideways.join(QStringLiteral(", "))));
        QVERIFY(w->resultList()->geometry().right() < w->resultList()->parentWidget()->width());
    }

    void cellRules()
    {
        JobFixture f;
        f.store(QStringLiteral("113120001"));
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmJobdesk>();
        grid::EditEvent e;
        e.row = 1;
        e.col = 9;
        e.text = QStringLiteral("1.5");
        // The rules run when a cell's edit ends, so the event is handed to the handler directly,
        // without typing into an editor.
        w->fml明細->setCurrentCell(1, 9);
        w->fml明細->onEndEdit(e);
        e.col = 10;
        e.text = QStringLiteral("1");
        w->fml明細->onEndEdit(e);
        // The front plates of 1.5 and the back plate of 1 are added into column 12, and the
        // window's total follows.
        QCOMPARE(w->fml明細->cellText(1, 12), QStringLiteral("2.5"));
        // The edit fills column 17 with N and makes this a counted line, although nobody typed
        // either.
        QCOMPARE(w->fml明細->cellText(1, 17), QStringLiteral("N"));
        QCOMPARE(w->plateLineCount(), 1);
        QCOMPARE(w->txt版數->text(), QStringLiteral("2.5"));
        boxes.expect(QStringLiteral("最多只可輸入10個字元!"));
        e.col = 1;
        // Each Chinese character counts as two: six make 12, over the limit of 10, so the text is
        // cut to five.
        e.text = QStringLiteral("一二三四五六");
        w->fml明細->onEndEdit(e);
        QCOMPARE(w->fml明細->cellText(1, 1), QStringLiteral("一二三四五"));
        QCOMPARE(boxes.pending(), 0);
    }
};

QTEST_MAIN(TestJobdesk)
#include "tst_jobdesk.moc"

