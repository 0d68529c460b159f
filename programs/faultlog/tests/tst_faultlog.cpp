// The Faultlog window on the offscreen platform: a new record, the job, customer,
// operator and handler entries, the save and its checks, a rename, the copy, two stations
// adding at once, Esc; and the printed defect record's page model.
#include "faultfixture.h"

#include "programs/faultlog/frmfaultlog.h"
#include "programs/faultlog/rptdefectrecord.h"

#include "shared/core/values/clock.h"
#include "shared/core/exchange.h"
#include "shared/lookups/joblookup.h"
#include "shared/lookups/copydialog.h"
#include "shared/recordform/program.h"
#include "shared/testing/modal.h"
#include "shared/testing/recordwindow.h"

#include "platform/report/document.h"
#include "platform/report/fit.h"
#include "platform/report/render.h"
#include "platform/ui/units.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using faultlog::frmFaultlog;
using faultlog::rpt錯誤記錄單;

using recordtest::edit;
using testing::MsgResponder;

namespace {

// Numbers, default dates and query ranges are checked against this day: a new number starts with
// 11305, and the query panel opens on 1130301 to 1130531.
const QDateTime kNow(QDate(2024, 5, 10), QTime(10, 0)); // ROC 1130510

// Replaces the text of a box and confirms it with Return, which starts the lookup. setText does
// not emit textEdited, so tests of what typing itself clears use testing::type instead.
void enter(QWidget* w, const char* box, const QString& text)
{
    QLineEdit* e = edit(w, box);
    e->setFocus();
    e->setText(text);
    testing::press(e, Qt::Key_Return);
}

// Fills what a save needs: the operator resolved, a date.
void fillRequired(frmFaultlog* w)
{
    enter(w, "txt作業人員代號", QStringLiteral("E01"));
    QCOMPARE(w->lbl作業人員->text(), QStringLiteral("王小明"));
}

// The page index counts from zero and must exist in the document.
QStringList pageTexts(const report::Document& doc, int page)
{
    return doc.pages[size_t(page)].texts();
}

// With ORVANE_GRAB_DIR set, a window or a laid-out document is kept there to look at.
void keep(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("ORVANE_GRAB_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}
void keep(const report::Document& doc, const QString& name)
{
    const QString dir = qEnvironmentVariable("ORVANE_GRAB_DIR");
    if (!dir.isEmpty())
        report::writePdf(doc, dir + u'/' + name + QStringLiteral(".pdf"));
}

} // namespace

// QtTest runs each private slot as a test, with init before and cleanup after it. The tests
// declare the fixture first and the window after the message and dialog helpers, so the window is
// destroyed while its data and helpers still exist. Expected messages and dialog handlers are
// queued before the action that raises them, because a modal box would otherwise block the test.
class TestFaultlog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    // Runs before each data row of copy() too, so no test depends on the real date.
    void init() { orvane::SetFixedNow(kNow); }
    void cleanup() { orvane::SetFixedNow(QDateTime()); }

    void emptyTableThenANewRecord()
    {
        FaultFixture f;
        MsgResponder boxes;
        // Expected before the window exists, since the message comes up while it opens on the
        // empty table.
        boxes.expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        auto w = recordtest::openWindow<frmFaultlog>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Faultlog"));
        QCOMPARE(w->FormMode(), orvane::kModeEdit);
        // The field captions are written in blue.
        for (QLabel* l : w->recordPanel()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            // Visual Basic colours hold blue in the high byte, so 0xFF0000 is blue here and not
            // red.
            if (l->text().endsWith(u':'))
                QVERIFY2(l->palette().color(QPalette::WindowText) == ui::vbColor(0xFF0000), qPrintable(l->objectName()));
        }
        QVERIFY(edit(w.get(), "txt日期")->isReadOnly());
        // The window is in edit mode but has no record on screen, so there is nothing to copy.
        QVERIFY(!w->copyButton->isEnabled());

        testing::press(w.get(), Qt::Key_F1);
        QCOMPARE(w->FormMode(), orvane::kModeAdd);
        QCOMPARE(edit(w.get(), "txt日期")->text(), QStringLiteral("1130510"));
        // The date is filled in at once, but the number stays empty until the save draws it;
        // twoStationsGetTwoNumbers depends on that.
        QCOMPARE(edit(w.get(), "txt單號")->text(), QString());
        QVERIFY(edit(w.get(), "txt單號")->isReadOnly());
        for (QCheckBox* c : w->schk結果)
            QVERIFY(!c->isChecked());
        QCOMPARE(w->cbo部門->count(), 2);
        QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt作業人員代號"));
        QVERIFY(!w->copyButton->isEnabled());
    }

    void jobEntry()
    {
        FaultFixture f;
        // A stored record lets the window open without the empty-table message.
        f.record(QStringLiteral("113050001"), QStringLiteral("1130501"));
        MsgResponder boxes;
        testing::ModalDriver dialogs;
        auto w = recordtest::openWindow<frmFaultlog>();
        w->EnterAddMode();
        enter(w.get(), "txt工單單號", QStringLiteral("113050001"));
        QCOMPARE(edit(w.get(), "txt客戶代號")->text(), QStringLiteral("C01"));
        QCOMPARE(w->lbl客戶簡稱->text(), QStringLiteral("大同"));
        QCOMPARE(edit(w.get(), "txt品名")->text(), QStringLiteral("月刊"));
        // Any change of the job empties customer and 品名, also an edited 品名.
        edit(w.get(), "txt品名")->setText(QStringLiteral("手改"));
        edit(w.get(), "txt工單單號")->setFocus();
        edit(w.get(), "txt工單單號")->selectAll();
        // The first key replaces the selected job number, leaving "1", and this edit is what
        // empties the customer and 品名.
        testing::type(edit(w.get(), "txt工單單號"), QStringLiteral("1"));
        QCOMPARE(edit(w.get(), "txt工單單號")->text(), QStringLiteral("1"));
        QCOMPARE(edit(w.get(), "txt客戶代號")->text(), QString());
        QCOMPARE(w->lbl客戶簡稱->text(), QString());
        QCOMPARE(edit(w.get(), "txt品名")->text(), QString());
        // A job whose customer is gone is not found: the lookup opens on the typed text.
        QString key;
        // Queued first because the lookup is modal: enter() does not return until this handler has
        // closed it. The key is copied out while the dialog is still alive.
        dialogs.next(QStringLiteral("frm製版輔助視窗_錯誤記錄"), [&](QDialog& d) {
            key = static_cast<orvane::JobLookupWindow&>(d).key();
            testing::press(&d, Qt::Key_Escape);
        });
        enter(w.get(), "txt工單單號", QStringLiteral("113050002"));
        QCOMPARE(key, QStringLiteral("113050002"));
        // Leaving the lookup with Esc keeps the typed job number, unlike the operator code, which
        // is emptied in operatorAndHandlerEntries.
        QCOMPARE(edit(w.get(), "txt工單單號")->text(), QStringLiteral("113050002"));
        QCOMPARE(edit(w.get(), "txt品名")->text(), QString());
    }

    void operatorAndHandlerEntries()
    {
        FaultFixture f;
        f.record(QStringLiteral("113050001"), QStringLiteral("1130501"));
        MsgResponder boxes;
        testing::ModalDriver dialogs;
        auto w = recordtest::openWindow<frmFaultlog>();
        w->EnterAddMode();
        // X9 is no employee, so Return opens the employee lookup; Esc then empties both the code
        // and the name.
        dialogs.next(QStringLiteral("frm員工輔助視窗"), [](QDialog& d) { testing::press(&d, Qt::Key_Escape); });
        enter(w.get(), "txt作業人員代號", QStringLiteral("X9"));
        QCOMPARE(edit(w.get(), "txt作業人員代號")->text(), QString());
        QCOMPARE(w->lbl作業人員->text(), QString());
        // A name typed into the code box becomes the code; one who left is found too.
        enter(w.get(), "txt作業人員代號", QStringLiteral("陳離職"));
        QCOMPARE(edit(w.get(), "txt作業人員代號")->text(), QStringLiteral("E09"));
        QCOMPARE(w->lbl作業人員->text(), QStringLiteral("陳離職"));
        // The handler box works the other way round from the operator box: a code typed into it
        // turns into the name, and the code goes to a box of its own.
        enter(w.get(), "txt處理人員", QStringLiteral("E02"));
        QCOMPARE(edit(w.get(), "txt處理人員")->text(), QStringLiteral("李大華"));
        QCOMPARE(edit(w.get(), "txt處理人員代號")->text(), QStringLiteral("E02"));
        // One more character makes the name differ from the employee found, so the code must go,
        // or the record would pair a name with somebody else's code.
        testing::type(edit(w.get(), "txt處理人員"), QStringLiteral("x"));
        QCOMPARE(edit(w.get(), "txt處理人員代號")->text(), QString());
    }

    void storedCustomerWithoutMasterStaysInTheBox()
    {
        FaultFixture f;
        // GONE has no row in the customer table. The last two arguments are 結果2 and 結果7: "1" has
        // to show as a tick, "Y" must not.
        f.record(QStringLiteral("113050001"), QStringLiteral("1130501"), QStringLiteral("GONE"), QStringLiteral("孤"),
                 QStringLiteral("1"), QStringLiteral("Y"));
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmFaultlog>();
        QCOMPARE(edit(w.get(), "txt單號")->text(), QStringLiteral("113050001"));
        QCOMPARE(edit(w.get(), "txt損失金額")->text(), QStringLiteral("1500"));
        // schk結果 counts from zero, so index 1 is 結果2 and index 6 is 結果7.
        QVERIFY(w->schk結果[1]->isChecked());
        QVERIFY(!w->schk結果[2]->isChecked());
        QVERIFY(!w->schk結果[6]->isChecked()); // "Y" is no tick
        QCOMPARE(w->cbo部門->currentText(), QStringLiteral("輸出"));
        keep(w.get(), QStringLiteral("frmFaultlog"));
        QCOMPARE(edit(w.get(), "txt處理人員代號")->text(), QStringLiteral("E02"));
        QVERIFY(w->copyButton->isEnabled());
        QCOMPARE(w->lbl客戶簡稱->text(), QString());
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        // Saving an untouched record must write the unknown customer code back and not blank it,
        // although its short name cannot be found.
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(f.scalar(R"(select "客戶代號" from "錯誤記錄資料")").toString(), QStringLiteral("GONE"));
    }

    void saveChecksAndAdd()
    {
        FaultFixture f;
        // The stored record belongs to April, so the first number drawn in May starts again at
        // 0001.
        f.record(QStringLiteral("113040001"), QStringLiteral("1130401"));
        MsgResponder boxes;
        testing::ModalDriver dialogs;
        auto w = recordtest::openWindow<frmFaultlog>();
        w->EnterAddMode();
        // An operator code that matched nobody is cleared and stops the save.
        edit(w.get(), "txt作業人員代號")->setText(QStringLiteral("E01"));
        boxes.expect(QStringLiteral("「日期」、「作業人員」欄位不可為空白!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(edit(w.get(), "txt作業人員代號")->text(), QString());
        fillRequired(w.get());
        // Seven digits, but month 13, so the date passes the blank check and fails as a date.
        edit(w.get(), "txt日期")->setText(QStringLiteral("1131301"));
        boxes.expect(QStringLiteral("「日期」日期輸入錯誤!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
        edit(w.get(), "txt日期")->setText(QStringLiteral("1120101")); // the number follows the saving day
        // A handler name with no code behind it does not stop the save; it is stored as empty, as
        // checked below.
        edit(w.get(), "txt處理人員")->setText(QStringLiteral("無代號"));
        w->schk結果[7]->setChecked(true);
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("資料儲存"));
        QCOMPARE(w->FormMode(), orvane::kModeEdit);
        // 11305 comes from the fixed clock and 0001 is the first serial of the month, although the
        // record itself is dated 1120101.
        QCOMPARE(w->CurrentKey(), QStringLiteral("113050001"));
        QCOMPARE(edit(w.get(), "txt單號")->text(), QStringLiteral("113050001"));
        db::Connection c = f.open();
        const db::Row r = c.query(R"(select * from "錯誤記錄資料" where "單號" = '113050001')").first();
        QCOMPARE(r.text(QStringLiteral("處理人員")), QString());
        // The loss amount was never filled in and reads back as zero.
        QCOMPARE(r.number(QStringLiteral("損失金額")), 0.0);
        // The last check box, index 7, lands in the eighth column.
        QCOMPARE(r.text(QStringLiteral("結果8")), QStringLiteral("1"));
        QCOMPARE(r.text(QStringLiteral("日期")), QStringLiteral("1120101"));
    }

    void renameOntoATakenNumberKeepsTheOldKey()
    {
        FaultFixture f;
        f.record(QStringLiteral("113050001"), QStringLiteral("1130501"));
        f.record(QStringLiteral("113050002"), QStringLiteral("1130502"));
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmFaultlog>();
        // UnlockKeyForRename asks first; only after Yes can the number be edited. The window has
        // opened on the last record, 113050002.
        boxes.expect(QStringLiteral("確定修改單號?"), ui::Answer::Yes);
        w->UnlockKeyForRename();
        edit(w.get(), "txt單號")->setText(QStringLiteral("113050001"));
        // Two boxes in turn: the confirmation comes before the write, and the duplicate shows only
        // when the write is tried.
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("單號重複!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
        QCOMPARE(f.scalar(R"(select count(*) from "錯誤記錄資料")").toInt(), 2);
        // The current key must still be the old number after the refusal, since the next save uses
        // it to find the row to move.
        QCOMPARE(w->CurrentKey(), QStringLiteral("113050002"));
        // A free number moves the record; it is shown under it with the key box locked.
        edit(w.get(), "txt單號")->setText(QStringLiteral("113050077"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(w->CurrentKey(), QStringLiteral("113050077"));
        QVERIFY(edit(w.get(), "txt單號")->isReadOnly());
        // The old number is gone, so the rename moved the row and did not add a second one.
        QCOMPARE(f.scalar(R"(select count(*) from "錯誤記錄資料" where "單號" = '113050002')").toInt(), 0);
    }

    // Each row is one run of copy() with its own fixture. The message is both the box to expect
    // and the switch between outcomes: only 資料複製完畢! leads to a second record.
    void copy_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        QTest::newRow("copied") << "113050009" << "1130520" << "資料複製完畢!";
        QTest::newRow("empty number refused") << "" << "1130520" << "「單號」欄位不可為空白!";
        QTest::newRow("impossible date refused") << "113050009" << "1130230" << "「日期」日期輸入錯誤!";
        QTest::newRow("taken number") << "113050001" << "1130520" << "單號重複!";
    }
    void copy()
    {
        QFETCH(QString, number);
        QFETCH(QString, date);
        QFETCH(QString, message);
        FaultFixture f;
        f.record(QStringLiteral("113050001"), QStringLiteral("1130501"), QStringLiteral("C01"), QStringLiteral("月刊"),
                 QStringLiteral("1"), QStringLiteral("1"));
        MsgResponder boxes;
        testing::ModalDriver dialogs;
        auto w = recordtest::openWindow<frmFaultlog>();
        // Edited on screen but not saved: the copy must take this text, while the source record
        // keeps its stored value.
        edit(w.get(), "txt改進方式2")->setText(QStringLiteral("畫面上的"));
        QString proposed;
        dialogs.next(QStringLiteral("frm複製資料"), [&](QDialog& d) {
            auto& c = static_cast<frm複製資料&>(d);
            // The proposed number is read before the test overwrites it. With 113050001 stored,
            // the next free one is 113050002.
            proposed = c.txt代號->text();
            c.txt代號->setText(number);
            c.txt日期->setText(date);
            c.scmd複製->click();
        });
        boxes.expect(message);
        // Runs the whole copy: the dialog opens inside this call, the handler above fills and
        // confirms it, and the message follows.
        w->copyButton->trigger();
        QCOMPARE(proposed, QStringLiteral("113050002"));
        const int rows = f.scalar(R"(select count(*) from "錯誤記錄資料")").toInt();
        if (message != u"資料複製完畢!") {
            // A refused copy leaves just the source record, whether the entry was rejected or the
            // number was taken.
            QCOMPARE(rows, 1);
            if (message == u"單號重複!")
                QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
            return;
        }
        QCOMPARE(boxes.last().title, QStringLiteral("資料更新"));
        QCOMPARE(rows, 2);
        QCOMPARE(w->CurrentKey(), number);
        db::Connection c = f.open();
        const db::Row r = c.query(R"(select * from "錯誤記錄資料" where "單號" = ?)", {number}).first();
        QCOMPARE(r.text(QStringLiteral("日期")), date);
        // Both ticks set in the source arrive in the copy and an unset one stays "0", so the marks
        // are not shifted by one.
        QCOMPARE(r.text(QStringLiteral("結果2")), QStringLiteral("1"));
        QCOMPARE(r.text(QStringLiteral("結果7")), QStringLiteral("1"));
        QCOMPARE(r.text(QStringLiteral("結果3")), QStringLiteral("0"));
        QCOMPARE(r.number(QStringLiteral("個人負擔")), 300.0);
        QCOMPARE(r.text(QStringLiteral("改進方式2")), QStringLiteral("畫面上的"));
        // The source record was not saved along with the copy: its 改進方式2 is still empty.
        QCOMPARE(f.scalar(R"(select "改進方式2" from "錯誤記錄資料" where "單號" = '113050001')").toString(), QString());
    }

    void twoStationsGetTwoNumbers()
    {
        FaultFixture f;
        MsgResponder boxes;
        // Both windows open on an empty table and both report a save; those boxes are not the
        // subject here, so all are answered with Ok.
        boxes.answerOthersWith(ui::Answer::Ok);
        auto a = recordtest::openWindow<frmFaultlog>();
        auto b = recordtest::openWindow<frmFaultlog>();
        // Both windows are adding before either saves. A number drawn on entering add mode would
        // be 113050001 in both; drawn on saving, the second window sees the first record and takes
        // 113050002.
        a->EnterAddMode();
        b->EnterAddMode();
        fillRequired(a.get());
        fillRequired(b.get());
        a->SaveRecord();
        b->SaveRecord();
        QCOMPARE(a->CurrentKey(), QStringLiteral("113050001"));
        QCOMPARE(b->CurrentKey(), QStringLiteral("113050002"));
    }

    void queryPanelStartsOnTheDefaultRange()
    {
        FaultFixture f;
        f.record(QStringLiteral("113050001"), QStringLiteral("1130501"), QStringLiteral("GONE"));
        // 29 February is a real date in 2024 and the last day before the default range.
        f.record(QStringLiteral("113020001"), QStringLiteral("1130229"));
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmFaultlog>();
        testing::press(w.get(), Qt::Key_F2);
        // From 10 May the range runs from the first day of the month two months back to the last
        // day of the current month.
        QCOMPARE(w->queryBox(2)->text(), QStringLiteral("1130301"));
        QCOMPARE(w->queryBox(3)->text(), QStringLiteral("1130531"));
        QVERIFY(!w->queryBox(1)->isVisible());
        // Copying needs the record view, so the button is off while the query panel is open and
        // comes back on return.
        QVERIFY(!w->copyButton->isEnabled());
        // The record without a customer is listed; the one before the range is not.
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("1"));
        keep(w.get(), QStringLiteral("frmFaultlog_query"));
        w->ReturnFromPanel();
        QVERIFY(w->copyButton->isEnabled());
    }

    void escAsks()
    {
        FaultFixture f;
        f.record(QStringLiteral("113050001"), QStringLiteral("1130501"));
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmFaultlog>();
        // Answering No must cancel the close, so the window is still visible afterwards.
        boxes.expect(QStringLiteral("確定離開系統嗎？"), ui::Answer::No);
        testing::press(w.get(), Qt::Key_Escape);
        QVERIFY(w->isVisible());
    }

    void printedRecord()
    {
        FaultFixture f;
        // The year 095 tests the mask: 0950305 has to print as 95/03/05, without the leading zero.
        f.record(QStringLiteral("113050001"), QStringLiteral("0950305"), QStringLiteral("C01"), QStringLiteral("月刊"),
                 QStringLiteral("1"), QStringLiteral("1"));
        f.record(QStringLiteral("113050002"), QStringLiteral("1130502"), QStringLiteral("GONE"), QStringLiteral("孤"),
                 QStringLiteral("0"), QVariant());
        // Numbers are text, so "-9" is a possible key and sorts ahead of the numbers that begin
        // with a digit.
        f.record(QStringLiteral("-9"), QStringLiteral("1130502"));
        // Builds the request for one kind of print. Single uses only the upper value and All uses
        // neither, so the other arguments in those calls have no effect.
        auto run = [](const QString& from, const QString& to, orvane::PrintRange kind) {
            orvane::PrintRequest request = orvane::PrintRequest::codes(from, to);
            if (kind == orvane::PrintRange::Single)
                request = orvane::PrintRequest::single(to);
            else if (kind == orvane::PrintRange::All)
                request = orvane::PrintRequest::all();
            rpt錯誤記錄單 r(request);
            // The company must be set before run(), because Detail_Format takes the name from it
            // and not from the record.
            r.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
            return r.run();
        };
        // One record: V only at 重晒版 and 重入圖輸出; the date masked; the company name.
        report::Document one = run(QStringLiteral("-8"), QStringLiteral("113050001"), orvane::PrintRange::Single);
        QCOMPARE(one.pages.size(), size_t(1));
        QStringList texts = pageTexts(one, 0);
        // Counted over the whole page, so a tick in any of the other six squares would fail here.
        QCOMPARE(texts.count(QStringLiteral("V")), 2);
        QCOMPARE(one.pages[0].text(QStringLiteral("fld結果2")), QStringLiteral("V"));
        QCOMPARE(one.pages[0].text(QStringLiteral("fld結果7")), QStringLiteral("V"));
        keep(one, QStringLiteral("rpt錯誤記錄單"));
        QVERIFY(texts.contains(QStringLiteral("95/03/05")));
        QVERIFY(texts.contains(QStringLiteral("東方製版")));
        QVERIFY(texts.contains(QStringLiteral("大同")));
        // "0", "" and null print nothing; a missing customer an empty name.
        report::Document two = run(QStringLiteral("-8"), QStringLiteral("113050002"), orvane::PrintRange::Single);
        QCOMPARE(pageTexts(two, 0).count(QStringLiteral("V")), 0);
        // A range: one page each, ascending; a typed "-9" is an ordinary bound.
        report::Document range = run(QStringLiteral("-9"), QStringLiteral("113050001"), orvane::PrintRange::Range);
        // "-9" and 113050001 fall in the range; 113050002 lies past the upper bound.
        QCOMPARE(range.pages.size(), size_t(2));
        QVERIFY(pageTexts(range, 0).contains(QStringLiteral("-9")));
        QVERIFY(pageTexts(range, 1).contains(QStringLiteral("113050001")));
        report::Document all = run(QStringLiteral("-9"), QString(), orvane::PrintRange::All);
        // All three stored records, although a lower bound of "-9" was passed in.
        QCOMPARE(all.pages.size(), size_t(3));
        QCOMPARE(one.paper, QSize(17008, 7930));
    }

    // The note cannot grow: a line of 255 bytes prints whole in its one-line box, smaller;
    // a short one beside it as designed.
    void longLinesPrintWholeInTheirBoxes()
    {
        FaultFixture f;
        f.record(QStringLiteral("113050001"), QStringLiteral("1130502"));
        // Counted at two bytes for a Chinese character, these are 127 × 2 = 254 and 80 × 2 + 95 =
        // 255 bytes. The mixed line checks the fit with narrow and wide characters together.
        const QString longest(127, QChar(0x91CD)), mixed = QString(80, QChar(0x6AA2)) + QString(95, u'x');
        db::Connection c = f.open();
        c.exec(R"(update "錯誤記錄資料" set "處理方式2" = ?, "改進方式3" = ? where "單號" = '113050001')", {longest, mixed});
        rpt錯誤記錄單 r(orvane::PrintRequest::single(QStringLiteral("113050001")));
        r.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
        const report::Document doc = r.run();
        keep(doc, QStringLiteral("rpt錯誤記錄單_最長"));
        const report::Page& p = doc.pages[0];
        QCOMPARE(p.text(QStringLiteral("txt處理方式2")), longest);
        QCOMPARE(p.text(QStringLiteral("txt改進方式3")), mixed);
        // Shrinking works field by field: short lines on the same sheet keep the default size of
        // 12.
        QCOMPARE(p.item(QStringLiteral("txt處理方式1"))->font.size, 12.0); // "重做"
        QCOMPARE(p.item(QStringLiteral("txt改進方式1"))->font.size, 12.0); // "複查"
        for (const char* n : {"txt處理方式2", "txt改進方式3"}) {
            const report::Item* it = p.item(QString::fromUtf8(n));
            // Both conditions are needed: a smaller size alone does not prove that the text fits
            // its box.
            QVERIFY2(it->font.size < 12 && report::textFits(*it), n);
        }
        // Checks the whole document, so a control not named above that overflows its box fails the
        // test too.
        const QStringList faults = report::fitFaults(doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is declared
// in a .cpp file, so its moc output is included right after.
QTEST_MAIN(TestFaultlog)
#include "tst_faultlog.moc"
