// The pricing window on the offscreen platform: loading and the proposed billing month,
// the line grid's rules, numbering and totals, the lookups, saving and its refusals.
#include "pricingfixture.h"

#include "jobdesk/pricing/frmpricing.h"
#include "jobdesk/pricing/pricingstore.h"

#include "shared/core/values/clock.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/fieldops.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"

#include "platform/grid/listgrid.h"
#include "platform/grid/sheetgrid.h"
#include "platform/ui/fit.h"
#include "platform/ui/modal.h"
#include "platform/ui/units.h"

#include <QDialog>
#include <QHeaderView>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QtTest>

using jobdesk::pricing::frm製版批價作業;

using namespace orvane;
using namespace jobdesk;
using testing::MsgResponder;

namespace {

const QString kJob = QStringLiteral("113010001");
const QDateTime kNow(QDate(2024, 12, 31), QTime(9, 5)); // ROC 1131231

// Opens the window for a job received on 1130126 by a customer closing on day 25, with 5 percent
// tax. Without a completion argument the job arrives with an empty date, so the window has to
// propose one.
std::unique_ptr<frm製版批價作業> openPricing(const QString& completion = QString())
{
    JobOnScreen job;
    job.jobNumber = kJob;
    job.customerCode = QStringLiteral("A1");
    job.receiptDate = QStringLiteral("1130126");
    job.closingDay = QStringLiteral("25");
    job.taxRate = 5;
    job.completionDate = completion;
    auto w = std::make_unique<frm製版批價作業>(job);
    testing::showActive(w.get());
    return w;
}

// Commits text into a cell as the user's edit would.
void commit(frm製版批價作業* w, int row, int col, const QString& text)
{
    // The edited cell is made the current one first, as it is when a user types in it.
    w->fml明細->setCurrentCell(row, col);
    grid::EditEvent e;
    e.row = row;
    e.col = col;
    e.text = text;
    // The handler may change the text or cancel the edit. What is stored is the text it leaves, so
    // "3.25" typed as a quantity ends as "3.3", and a cancelled edit leaves the cell as it was.
    w->fml明細_EndEdit(e);
    if (!e.cancel)
        w->fml明細->setCellText(row, col, e.text);
}

namespace c = jobdesk::pricing::col;

} // namespace

// Drives the window mostly by calling its handlers directly and reads the results from the grid,
// the boxes and the database. Each test has its own data folder, and a MsgResponder is set up
// before the window opens, so that a message box is answered and counted instead of blocking the
// run.
class TestFrmPricing : public QObject {
    Q_OBJECT

private slots:
    void init() { SetFixedNow(kNow); }
    void cleanup() { SetFixedNow(QDateTime()); }

    void loadsStoredLinesAndProposesTheMonth()
    {
        PricingFixture f;
        f.job(kJob);
        f.line(kJob, 5, "封面", 2, 100, 200);
        f.line(kJob, 10, "內頁", 1, 50, 50);
        {
            db::Connection conn = f.open();
            // 5 percent of 250 is 12.5, which would round to 13. The stored 12 therefore shows
            // whether loading recomputes the tax.
            conn.exec(R"(update "製版資料" set "合計" = 250, "稅額" = 12, "總計" = 262 where "工單單號" = ?)", {kJob});
        }
        MsgResponder boxes;
        auto w = openPricing();
        grabIfAsked(w.get(), "frm製版批價作業");
        QCOMPARE(w->windowTitle(), QStringLiteral("製版批價作業"));
        // The job being priced is named in the window: the job window behind is covered.
        QLabel* job = w->findChild<QLabel*>(QStringLiteral("lbl工單單號"));
        QVERIFY(job && job->isVisible());
        QCOMPARE(job->text(), kJob);
        QCOMPARE(w->LineCount, 2);
        QCOMPARE(w->fml明細->cellText(2, c::序), QStringLiteral("10"));
        QCOMPARE(w->fml明細->cellText(1, c::明細), QStringLiteral("封面"));
        // Day 26 is past the closing day 25, so the month moves on from 11301.
        QCOMPARE(w->txt請款年月->text(), QStringLiteral("11302"));
        // The job came without a completion date and gets today's from the fixed clock.
        QCOMPARE(w->txt完工日期->text(), QStringLiteral("1131231"));
        // The stored totals stand, even where the rate would give another tax.
        QCOMPARE(w->txt合計->text(), QStringLiteral("250"));
        QCOMPARE(w->txt稅額->text(), QStringLiteral("12"));
        QCOMPARE(w->txt總計->text(), QStringLiteral("262"));
        QVERIFY(fields::isLocked(w->txt合計));
        QCOMPARE(boxes.count(), 0);
    }

    void gridRulesNumberAndTotal()
    {
        PricingFixture f;
        f.job(kJob);
        MsgResponder boxes;
        // A completion date one day before the fixed clock shows that a given date is kept and not
        // replaced by today's.
        auto w = openPricing(QStringLiteral("1131230"));
        QCOMPARE(w->txt完工日期->text(), QStringLiteral("1131230"));
        QCOMPARE(testing::continuedColumns(w->fml明細), (QStringList{"類別", "明細"}));
        // Text in an empty row makes it a line: the count rises and the row is numbered 5.
        commit(w.get(), 1, c::明細, "封面");
        QCOMPARE(w->LineCount, 1);
        QCOMPARE(w->fml明細->cellText(1, c::序), QStringLiteral("5"));
        // The first size brings the separator with it. The quantity is 0 as long as the second
        // size is blank, and the cursor has moved on to the separator.
        commit(w.get(), 1, c::尺, "2");
        QCOMPARE(w->fml明細->cellText(1, c::乘), QStringLiteral("*"));
        QCOMPARE(w->fml明細->cellText(1, c::數量), QStringLiteral("0"));
        QCOMPARE(w->fml明細->currentCol(), c::乘);
        // 2 × 1.55 is 3.10, so the quantity becomes 3.1.
        commit(w.get(), 1, c::寸, "1.55");
        QCOMPARE(w->fml明細->cellText(1, c::數量), QStringLiteral("3.1"));
        // 3.1 × 100 gives 310; the tax of 15.5 rounds up to 16, which makes 326.
        commit(w.get(), 1, c::單價, "100");
        QCOMPARE(w->fml明細->cellText(1, c::小計), QStringLiteral("310"));
        QCOMPARE(w->txt合計->text(), QStringLiteral("310"));
        QCOMPARE(w->txt稅額->text(), QStringLiteral("16"));
        QCOMPARE(w->txt總計->text(), QStringLiteral("326"));
        commit(w.get(), 2, c::明細, "內頁");
        commit(w.get(), 3, c::明細, "外包");
        QCOMPARE(w->fml明細->cellText(2, c::序), QStringLiteral("10"));
        QCOMPARE(w->fml明細->cellText(3, c::序), QStringLiteral("15"));
        // Row 3 goes from 15 to 12, so the next row must count from the row above: 12 + 5 is 17,
        // not 20.
        commit(w.get(), 3, c::序, "12");
        commit(w.get(), 4, c::數量, "3.25");
        QCOMPARE(w->fml明細->cellText(4, c::序), QStringLiteral("17"));
        QCOMPARE(w->fml明細->cellText(4, c::數量), QStringLiteral("3.3"));
        // A number already in the grid is refused; the line count stays.
        boxes.expect(QStringLiteral("序號重複, 請重新輸入!"));
        // Row 2 already has number 10. The refused edit must leave row 5 empty and must not turn
        // it into a line.
        commit(w.get(), 5, c::序, "10");
        QCOMPARE(boxes.last().title, QStringLiteral("警告"));
        QCOMPARE(w->LineCount, 4);
        QCOMPARE(w->fml明細->cellText(5, c::序), QString());
        // Four digits are cut to three, without the repeat test.
        boxes.expect(QStringLiteral("最多只可輸入3個字元!"));
        commit(w.get(), 4, c::序, "1234");
        QCOMPARE(w->fml明細->cellText(4, c::序), QStringLiteral("123"));
        boxes.expect(QStringLiteral("最多只可輸入80個字元!"));
        // 41 of these characters are 82 bytes at two bytes each; the limit of 80 keeps 40 of them.
        commit(w.get(), 2, c::明細, QString(41, QChar(0x5B57)));
        QCOMPARE(w->fml明細->cellText(2, c::明細), QString(40, QChar(0x5B57)));
        // A hand-typed amount stands until the row's price is committed again.
        commit(w.get(), 2, c::小計, "899.5");
        QCOMPARE(w->fml明細->cellText(2, c::小計), QStringLiteral("900"));
        QCOMPARE(w->txt合計->text(), QStringLiteral("1210"));
        // 0.125 rounds half up to 0.13. Row 2 has no quantity, so committing the price replaces
        // the typed 900 with 0.
        commit(w.get(), 2, c::單價, "0.125");
        QCOMPARE(w->fml明細->cellText(2, c::單價), QStringLiteral("0.13"));
        QCOMPARE(w->fml明細->cellText(2, c::小計), QStringLiteral("0"));
        // 製作 takes a code and shows the name, keeping the code hidden.
        commit(w.get(), 1, c::製作, "E01");
        QCOMPARE(w->fml明細->cellText(1, c::製作), QStringLiteral("王小明"));
        QCOMPARE(w->fml明細->cellText(1, c::業務員代號), QStringLiteral("E01"));
        // Delete in 製作 empties the hidden code too; in the separator it does nothing.
        ui::KeyDown del;
        del.key = Qt::Key_Delete;
        // The key handler works on the current cell, so the cell is chosen before the key is sent.
        w->fml明細->setCurrentCell(1, c::製作);
        w->fml明細_KeyDown(del);
        QCOMPARE(w->fml明細->cellText(1, c::業務員代號), QString());
        w->fml明細->setCurrentCell(1, c::乘);
        ui::KeyDown sep;
        sep.key = Qt::Key_Delete;
        w->fml明細_KeyDown(sep);
        // Being consumed, the key does not reach the grid, which could otherwise clear the
        // separator.
        QVERIFY(sep.consumed);
        // None of the queued messages is left over, so each refusal above did show its box.
        QCOMPARE(boxes.pending(), 0);
    }

    void blankRowAboveTakesNothing()
    {
        PricingFixture f;
        f.job(kJob);
        MsgResponder boxes;
        auto w = openPricing();
        w->fml明細->setFocus();
        // Rows 1 and 2 are still blank, so row 3 may not take any input yet.
        w->fml明細->setCurrentCell(3, c::明細);
        boxes.expect(QStringLiteral("前一列資料尚未輸入!"));
        ui::KeyChar k;
        k.ch = U'a';
        w->fml明細_KeyPress(k);
        // A character of 0 means the key was swallowed and no edit starts from it.
        QCOMPARE(int(k.ch), 0);
        ui::KeyDown d;
        d.key = Qt::Key_Down;
        w->fml明細_KeyDown(d);
        QVERIFY(d.consumed);
        QCOMPARE(boxes.last().title, QStringLiteral("警告"));
    }

    void f9TakesTheCustomersPrice()
    {
        PricingFixture f;
        f.job(kJob);
        MsgResponder boxes;
        auto w = openPricing();
        // The quantity is entered first, so that the price taken from the lookup can be turned
        // into an amount at once.
        commit(w.get(), 1, c::數量, "2");
        w->fml明細->setCurrentCell(1, c::明細);
        // The help button depends on the column the cursor is in; 明細 is one that has a lookup.
        w->fml明細_SelChange();
        QVERIFY(w->scmd輔助->isEnabled());
        testing::ModalDriver dialogs;
        // The step is queued before the click because the lookup is modal and the click does not
        // return until it closes. The lookup must be told the customer, or it could not offer A1's
        // own price of 120.5 in place of the general 90.
        dialogs.next("frm牌價輔助視窗", [](QDialog& d) {
            QCOMPARE(static_cast<LookupWindow&>(d).input().mode, QStringLiteral("批價"));
            QCOMPARE(static_cast<LookupWindow&>(d).input().customer, QStringLiteral("A1"));
            testing::press(&d, Qt::Key_Return);
        });
        w->scmd輔助_Click();
        QCOMPARE(w->fml明細->cellText(1, c::明細), QStringLiteral("大同製版"));
        QCOMPARE(w->fml明細->cellText(1, c::單位), QStringLiteral("片"));
        QCOMPARE(w->fml明細->cellText(1, c::單價), QStringLiteral("120.5"));
        // 2 × 120.5 is 241; the chosen row also brings the customer's own text and unit.
        QCOMPARE(w->fml明細->cellText(1, c::小計), QStringLiteral("241"));
        QCOMPARE(w->txt合計->text(), QStringLiteral("241"));
        w->reject();
    }

    void categoryListFromPhrases()
    {
        PricingFixture f;
        f.job(kJob);
        MsgResponder boxes;
        auto w = openPricing();
        w->fml明細->setCurrentCell(1, c::類別);
        w->fml明細_SelChange();
        grid::CellList* l = w->fml明細->findList(QStringLiteral("fml明細"));
        QVERIFY(l);
        QCOMPARE(l->count(), 3); // the cell's own (empty) text, CTP, PS
        QCOMPARE(l->itemText(2), QStringLiteral("PS"));
        // Entry 2 is the last one, after the cell's own text and CTP.
        l->setSelection(2);
        w->fml明細_ListPick(*l);
        QCOMPARE(w->fml明細->cellText(1, c::類別), QStringLiteral("PS"));
        // Picking from the list starts a line just as typing does, number included.
        QCOMPARE(w->LineCount, 1);
        QCOMPARE(w->fml明細->cellText(1, c::序), QStringLiteral("5"));
    }

    void saveWritesLinesTotalsAndStamps()
    {
        PricingFixture f;
        f.job(kJob);
        // This older line is loaded as row 1, and the edits below change it in place.
        f.line(kJob, 5, "舊", 1, 1, 1);
        MsgResponder boxes;
        auto w = openPricing(QStringLiteral("1131231"));
        // An optional tells a mark that was never reported from one reported as off.
        std::optional<bool> mark;
        w->showPricedMark = [&mark](bool on) { mark = on; };
        commit(w.get(), 1, c::數量, "2");
        commit(w.get(), 1, c::單價, "500");
        commit(w.get(), 2, c::明細, "內頁");
        commit(w.get(), 2, c::數量, "1");
        commit(w.get(), 2, c::單價, "50");
        // 1000 + 50 is 1050; the tax of 52.5 rounds to 53, which makes 1103.
        QCOMPARE(w->txt總計->text(), QStringLiteral("1103"));
        // Two answers are queued, one for each of the two saves.
        boxes.expect(QStringLiteral("儲存完畢!")).expect(QStringLiteral("儲存完畢!"));
        w->scmd確定_Click();
        w->scmd確定_Click(); // twice: replaced, not doubled
        QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
        QCOMPARE(mark, std::optional<bool>(true));
        // After a save the job held by the window carries the completion date that was stored.
        QCOMPARE(w->job().completionDate, QStringLiteral("1131231"));
        db::Connection conn = f.open();
        const db::Rows lines = conn.query(
            R"(select "序號", "明細", "數量", "單價", "小計", "合計", "稅額", "總計" from "製版批價明細" where "工單單號" = ? order by "序號")",
            {kJob});
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].text(0), QStringLiteral("5"));
        QCOMPARE(lines[0].number(4), 1000.0);
        // The job's total stands on its first line; the second line has null there.
        QCOMPARE(lines[0].number(7), 1103.0);
        QCOMPARE(lines[1].text(1), QStringLiteral("內頁"));
        QVERIFY(lines[1].isNull(5));
        const db::Rows job = conn.query(
            R"(select "請款年月", "完工日期", "合計", "稅額", "總計" from "製版資料" where "工單單號" = ?)", {kJob});
        QCOMPARE(job.first().text(0), QStringLiteral("11302"));
        QCOMPARE(job.first().text(1), QStringLiteral("1131231"));
        QCOMPARE(job.first().number(3), 53.0);
        const db::Rows flow = conn.query(
            R"(select "完成1", "完成2", "完成3", "完成6", "完工1" from "製版流程" where "工單單號" = ?)", {kJob});
        // Steps 1 and 6 are required and unstamped, so they get the time of the save. Step 2 keeps
        // its earlier stamp, and step 3, which is not required, stays empty. 完工1 is read as well
        // to show that pricing leaves it at "N".
        QCOMPARE(flow.first().text(0), QStringLiteral("12/31-09:05"));
        QCOMPARE(flow.first().text(1), QStringLiteral("01/02-08:00"));
        QCOMPARE(flow.first().text(2), QString());
        QCOMPARE(flow.first().text(3), QStringLiteral("12/31-09:05"));
        QCOMPARE(flow.first().text(4), QStringLiteral("N"));
        // Without lines the mark goes and the totals are 0.
        w->fml明細->setCurrentCell(1, 1);
        w->scmd刪除_Click();
        // The second line has moved up to row 1 after the first delete, so the same row is deleted
        // again.
        w->fml明細->setCurrentCell(1, 1);
        w->scmd刪除_Click();
        QCOMPARE(w->LineCount, 0);
        boxes.expect(QStringLiteral("儲存完畢!"));
        w->scmd確定_Click();
        QCOMPARE(mark, std::optional<bool>(false));
        // The old lines are deleted and none are written in their place; the totals of 0 are found
        // in 製版資料 alone.
        QCOMPARE(f.scalar(R"(select count(*) from "製版批價明細")").toInt(), 0);
        QCOMPARE(f.scalar(R"(select "總計" from "製版資料")").toDouble(), 0.0);
    }

    void emptyCompletionStampsNothing()
    {
        PricingFixture f;
        f.job(kJob);
        MsgResponder boxes;
        auto w = openPricing();
        // The window proposed today's date when it opened, so the box has to be cleared to save
        // without one.
        w->txt完工日期->clear();
        QCOMPARE(w->SavePricing(), 0);
        // An empty date gives an empty stamp, so the required steps stay as they were although the
        // save itself succeeds.
        QCOMPARE(f.scalar(R"(select "完成1" from "製版流程")").toString(), QString());
        QCOMPARE(f.scalar(R"(select "完工日期" from "製版資料")").toString(), QString());
        QCOMPARE(w->job().completionDate, QString());
    }

    void refusedSavesWriteNothing()
    {
        PricingFixture f;
        f.job(kJob);
        MsgResponder boxes;
        auto w = openPricing(QStringLiteral("1131231"));
        commit(w.get(), 1, c::明細, "封面");
        // An empty month and a thirteenth month are both refused; 9 is the result of a refused
        // save.
        for (const QString& month : {QString(), QStringLiteral("11313")}) {
            w->txt請款年月->setText(month);
            boxes.expect(QStringLiteral("「請款年月」日期輸入錯誤!"));
            QCOMPARE(w->SavePricing(), 9);
            QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
        }
        // This month is valid once padded, so the check goes on to the completion date, where 30
        // February fails.
        w->txt請款年月->setText(QStringLiteral("1302"));
        w->txt完工日期->setText(QStringLiteral("1130230"));
        boxes.expect(QStringLiteral("「完工日期」日期輸入錯誤!"));
        QCOMPARE(w->SavePricing(), 9);
        // The padded month is put back into its box even though the save was refused for the other
        // field.
        QCOMPARE(w->txt請款年月->text(), QStringLiteral("01302"));
        // The job deleted elsewhere meanwhile: nothing is written.
        w->txt完工日期->setText(QStringLiteral("1131231"));
        {
            db::Connection conn = f.open();
            // The process-flow row is left in place, so the empty stamp checked below shows that
            // the save stopped before the steps.
            conn.exec(R"(delete from "製版資料")");
        }
        boxes.expect(QStringLiteral("此筆資料已不存在, 無法更新!"));
        QCOMPARE(w->SavePricing(), 9);
        QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
        QCOMPARE(f.scalar(R"(select count(*) from "製版批價明細")").toInt(), 0);
        QCOMPARE(f.scalar(R"(select "完成1" from "製版流程")").toString(), QString());
        // The job keeps the completion date it was opened with.
        QCOMPARE(w->job().completionDate, QStringLiteral("1131231"));
    }

    // Esc has no role in the pricing window: on the unit list it closes the list only, and
    // pressed again it leaves the window and what was entered as they are.
    void escClosesTheUnitListOnly()
    {
        PricingFixture f;
        f.job(kJob);
        MsgResponder boxes;
        auto w = openPricing();
        // The window is already shown by openPricing and is hidden so that execModal can show it
        // again as a modal one.
        w->hide();
        // The findings are kept in flags and checked after the modal run, because a failing
        // QVERIFY inside the lambda would leave the lambda but not the test.
        bool listShown = false, listClosed = false, stayed = false;
        testing::ModalDriver dialogs;
        dialogs.next(QStringLiteral("frm製版批價作業"), [&](QDialog& d) {
            commit(w.get(), 1, c::明細, "封面");
            w->fml明細->setFocus();
            // Moving to the unit column opens its list without a further key.
            w->fml明細->setCurrentCell(1, c::單位);
            grid::CellList* l = w->fml明細->findList(QStringLiteral("fml明細"));
            listShown = l && l->isVisible();
            testing::press(w->fml明細, Qt::Key_Escape);
            listClosed = l && !l->isVisible();
            // The list is closed by now, so this Esc meets the grid and the window themselves.
            testing::press(w->fml明細, Qt::Key_Escape);
            stayed = d.isVisible();
        });
        ui::execModal(*w);
        QVERIFY(listShown);
        QVERIFY(listClosed);
        QVERIFY(stayed);
        QCOMPARE(boxes.count(), 0);
    }

    // Numbers cannot wrap: at their longest the number columns widen, the window growing
    // within the screen (kept at its left where it fits) and the text columns giving the rest.
    void longestNumbersShowWhole_data()
    {
        // The columns are the screen to fit into, the window's left edge before the fit, whether
        // that edge stays, and whether the description column keeps its drawn width.
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<int>("left");
        QTest::addColumn<bool>("leftKept");
        QTest::addColumn<bool>("textKept");
        QTest::newRow("the suite's screen: to its left, text gives the rest") << QRect(0, 0, 1024, 768) << 74 << false << false;
        QTest::newRow("wide screen: grows to the right") << QRect(0, 0, 1600, 1200) << 362 << true << true;
        // There is room enough for the wider window on this screen, but not from 300 on, so the
        // left edge gives way and the text column does not.
        QTest::newRow("wide screen, window far right: moves left") << QRect(0, 0, 1280, 1024) << 300 << false << true;
        // The screen begins at 1600, so the limits have to be taken from its own left edge and not
        // from 0.
        QTest::newRow("second screen") << QRect(1600, 0, 1280, 1024) << 1700 << true << true;
        QTest::newRow("screen narrower than drawn: text gives all") << QRect(0, 0, 800, 800) << 0 << true << false;
    }
    void longestNumbersShowWhole()
    {
        QFETCH(QRect, screen);
        QFETCH(int, left);
        QFETCH(bool, leftKept);
        QFETCH(bool, textKept);
        PricingFixture f;
        f.job(kJob);
        {
            // 小計 at the largest whole number its column holds: ten digits.
            db::Connection conn = f.open();
            // Every number is as long as it gets, and the texts are full too, so the columns
            // compete for the width.
            conn.exec(R"(insert into "製版批價明細" ("工單單號","序號","類別","明細","尺寸1","尺寸2","尺寸3","數量","單位","單價","小計","業務員名稱")
                      values (?, 999, ?, ?, 9999999999.99, '*', 9999999999.99, 9999999999.99, '國國', 9999999999.99, 2147483647, ?))",
                      {kJob, QString(5, QChar(0x570B)), QString(40, QChar(0x570B)), QString(5, QChar(0x570B))});
        }
        MsgResponder boxes;
        auto w = openPricing();
        const int drawn = ui::tw(13140);
        QTableView* v = w->fml明細->view();
        w->move(left, w->y());
        // The screen is passed in, which lets one offscreen platform stand for screens of several
        // sizes.
        w->fitNumbers(screen);
        grabIfAsked(w.get(), QStringLiteral("frm製版批價作業_%1").arg(screen.width()));

        // The window's own screen rule is the suite's screen; here the screen is the row's.
        const QStringList faults = ui::fitFaults(w.get()).filter(QStringLiteral("fml明細"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(w->width() >= drawn);
        // A screen narrower than the drawn window cannot hold it, as the window does not shrink
        // below that width; its edges are then not checked.
        if (screen.width() >= drawn) {
            QVERIFY(w->x() >= screen.left());
            // QRect::right() is the last column inside the rectangle, so the edge lies one
            // further.
            QVERIFY(w->x() + w->width() <= screen.right() + 1);
        }
        QCOMPARE(w->x() == left, leftKept);
        QCOMPARE(w->fml明細->columnWidthChars(c::明細) == 32.8, textKept); // its drawn width
        QVERIFY(w->fml明細->geometry().right() < w->width());
        // The button must move along with the grid as the window grows. As drawn, it ends at 11580
        // + 1400 = 12980 and the grid at 120 + 12900 = 13020, so the difference stays at -40
        // units.
        QCOMPARE(w->ssc回前畫面->geometry().right() - w->fml明細->geometry().right(), ui::tw(11580 + 1400 - 120 - 12900));
        QCOMPARE(boxes.count(), 0);
    }

    void backWritesNothing()
    {
        PricingFixture f;
        f.job(kJob);
        MsgResponder boxes;
        auto w = openPricing(QStringLiteral("1131201"));
        commit(w.get(), 1, c::明細, "封面");
        // The box now differs from the date the job was opened with, so a date carried back by
        // mistake would show.
        w->txt完工日期->setText(QStringLiteral("1131231"));
        w->ssc回前畫面->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(w->job().completionDate, QStringLiteral("1131201"));
        // The entered line was in the grid only and is dropped with the window, without a question
        // being asked.
        QCOMPARE(f.scalar(R"(select count(*) from "製版批價明細")").toInt(), 0);
        QCOMPARE(boxes.count(), 0);
    }
};

QTEST_MAIN(TestFrmPricing)
#include "tst_frmpricing.moc"
