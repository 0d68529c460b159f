// The time-sheet windows on the offscreen platform: loading, clock stamps, who may type
// times, the maker by code or lookup, F9 phrases, deleting a row, the prepress file name,
// a failed load, save and return.
#include "stagefixture.h"

#include "programs/stagecheck/timesheetwindow.h"

#include "platform/grid/sheetgrid.h"
#include "platform/ui/fit.h"
#include "platform/ui/units.h"
#include "shared/core/values/clock.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/fieldops.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using testing::press;
using testing::type;
using namespace stagecheck;

namespace {

// Drives real TimeSheetWindow objects with clicks and key presses and checks cells, buttons and
// stored rows. A test seeds a StageFixture first, because openSheet returns a window that is
// already loaded and shown. Message boxes and lookup dialogs run their own event loop, so the
// expected answer must be registered before the action that opens them. Cells set from code bypass
// the handling of typed input, which some tests use to prepare a state. The current user and
// administrator are global and carry over from one test to the next.
const QString kJob = QStringLiteral("113050012");

// The caller owns the window, and the grid and field pointers taken from it are valid only as long
// as it lives. It is made active so that focus and key presses reach its controls.
std::unique_ptr<TimeSheetWindow> openSheet(const QString& department, const QString& job = kJob)
{
    auto w = std::make_unique<TimeSheetWindow>(VariantFor(department), job);
    testing::showActive(w.get());
    return w;
}

// The user is boss in both cases; being administrator means CurrentAdmin holds a name too. An
// empty CurrentAdmin is an ordinary user.
void beAdministrator(bool on)
{
    orvane::ctx.CurrentUser = QStringLiteral("boss");
    orvane::ctx.CurrentAdmin = on ? QStringLiteral("boss") : QString();
}

} // namespace

class TestStagecheckTimeSheet : public QObject {
    Q_OBJECT

private slots:
    void loading_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("height");
        // Three departments, one for each window form. The heights are in the unit that ui::tw
        // converts to pixels.
        QTest::newRow("分色") << "分色" << "frm分色時間" << "分色時間" << 5130;
        QTest::newRow("電腦") << "電腦" << "frm電腦時間" << "電腦時間" << 5580;
        QTest::newRow("打樣") << "打樣" << "frm製版時間" << "製版時間" << 4755;
    }
    void loading()
    {
        QFETCH(QString, department);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, height);
        StageFixture f;
        f.phrase("O-工作內容", "01", "出片");
        f.phrase("O-工作內容", "02", "改稿");
        // No periods are stored, but the three steps each have an earlier description, so showing
        // the wrong step's text would go unnoticed unless the lookup by step is right. The state
        // is H in all three.
        f.job(kJob, {{"工作內容", "描圖"}}, QVariantMap{{"內容2", "上次分色"}, {"內容4", "上次電腦"}, {"內容6", "上次打樣"},
                                                     {"完工2", "H"}, {"完工4", "H"}, {"完工6", "H"}});
        testing::MsgResponder boxes;
        auto w = openSheet(department);
        QCOMPARE(w->objectName(), name);
        // Fills row 2 with realistic full-width texts for the fit check, so cut-off columns are
        // found. The row is emptied again before the state of the loaded sheet is checked.
        w->fml明細->setBlock(2, 1, {{"描圖", "A001", "王大明", "113/12/14-08:00", "113/12/14-09:45", "1時45分", "105"}});
        grabIfAsked(w.get(), name);
        const QStringList cut = ui::fitFaults(w.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        w->fml明細->clearRange(2, 1, 2, 7);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->height(), ui::tw(height));
        QCOMPARE(w->lbl單號->text(), kJob);
        QCOMPARE(w->cbo完工->count(), 2);
        QCOMPARE(w->cbo完工->itemText(0), QStringLiteral("N"));
        QCOMPARE(w->cbo完工->currentText(), QStringLiteral("H"));
        QCOMPARE(w->cbo工作內容->count(), 2);
        QCOMPARE(w->cbo工作內容->currentText(), QStringLiteral("描圖"));
        // The first row shows the step's earlier description, but it does not count as entered,
        // which is why the delete button is off as well.
        QCOMPARE(w->EnteredRows, 0);
        QVERIFY(w->fml明細->cellText(1, sheetcol::製作說明).startsWith(u"上次"));
        // The total is derived from the rows and must not be typed; the minutes column exists for
        // the calculation and stays hidden.
        QVERIFY(orvane::fields::isLocked(w->txt總耗時));
        QVERIFY(!w->scmd刪除->isEnabled());
        QVERIFY(w->fml明細->isColumnHidden(sheetcol::分));
        QCOMPARE(boxes.count(), 0);
    }

    void stampsByClick()
    {
        StageFixture f;
        // An empty map creates a process row without values, in contrast to no row at all.
        f.job(kJob, {}, QVariantMap{});
        beAdministrator(false);
        testing::MsgResponder boxes;
        auto w = openSheet("設計");
        grid::SheetGrid* g = w->fml明細;
        testing::clickCell(g, 1, sheetcol::結束); // no start: no stamp
        QCOMPARE(g->cellText(1, sheetcol::結束), QString());
        {
            // The clock is held at one instant for this block alone, so the stamp written by the
            // click is predictable.
            orvane::FixedClock at(QDateTime(QDate(2024, 12, 14), QTime(9, 5)));
            testing::clickCell(g, 1, sheetcol::開始);
        }
        QCOMPARE(g->cellText(1, sheetcol::開始), QStringLiteral("113/12/14-09:05"));
        QCOMPARE(w->EnteredRows, 1);
        QVERIFY(w->scmd刪除->isEnabled());
        {
            orvane::FixedClock at(QDateTime(QDate(2024, 12, 14), QTime(10, 50)));
            // The clock now says 10:50, but a filled start is not stamped again; this click must
            // leave 09:05.
            testing::clickCell(g, 1, sheetcol::開始); // kept
            testing::clickCell(g, 1, sheetcol::結束);
        }
        QCOMPARE(g->cellText(1, sheetcol::開始), QStringLiteral("113/12/14-09:05"));
        QCOMPARE(g->cellText(1, sheetcol::結束), QStringLiteral("113/12/14-10:50"));
        QCOMPARE(g->cellText(1, sheetcol::耗時), QStringLiteral("1時45分"));
        // 09:05 to 10:50 is 105 minutes: 1時45分 in the row and in the total, 1.75 in TotalHours.
        QCOMPARE(g->cellText(1, sheetcol::分), QStringLiteral("105"));
        QCOMPARE(w->txt總耗時->text(), QStringLiteral("1時45分"));
        QCOMPARE(w->TotalHours, 1.75);
        // Row 3 under an empty row 2 takes nothing.
        testing::clickCell(g, 3, sheetcol::開始);
        // Rows are filled from the top without gaps, so a click cannot start row 3 while row 2 is
        // empty. The click is ignored silently; typing gives the warning.
        QCOMPARE(g->cellText(3, sheetcol::開始), QString());
        // Typing there is refused with a warning.
        g->setCurrentCell(3, sheetcol::製作說明);
        g->setFocus();
        boxes.expect("前一列資料尚未輸入!");
        type(g, "x");
        QCOMPARE(boxes.last().title, QStringLiteral("警告"));
        QCOMPARE(g->cellText(3, sheetcol::製作說明), QString());
        // Row 2 is not in use, so there is nothing to delete, and the duration column has no
        // lookup.
        testing::clickCell(g, 2, sheetcol::耗時);
        QVERIFY(!w->scmd刪除->isEnabled());
        QVERIFY(!w->scmd輔助->isEnabled());
        // The one box is the warning for typing; the refused clicks raised none.
        QCOMPARE(boxes.count(), 1);
    }

    void employeeLookupStart_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("key");
        // The general sheet opens the employee lookup with what the cell holds, here 王; the other
        // two pass an empty key whatever the cell contains.
        QTest::newRow("general sheet: the cell's text") << "拼版" << "王";
        QTest::newRow("分色: every employee") << "分色" << "";
        QTest::newRow("電腦: every employee") << "電腦" << "";
    }
    void employeeLookupStart()
    {
        QFETCH(QString, department);
        QFETCH(QString, key);
        StageFixture f;
        f.employee("A001", "王大明");
        f.job(kJob, {}, QVariantMap{});
        auto w = openSheet(department);
        grid::SheetGrid* g = w->fml明細;
        // Set from code, so the text stays as it is and is not resolved to an employee before the
        // button is pressed.
        g->setCellText(1, sheetcol::製作者, "王");
        g->setCurrentCell(1, sheetcol::製作者);
        g->setFocus();
        // The click does not return until the dialog closes, so the handler that checks the key
        // and accepts the row has to be queued first.
        testing::ModalDriver dialogs;
        dialogs.next("frm員工輔助視窗", [&](QDialog& d) {
            QCOMPARE(static_cast<orvane::LookupWindow&>(d).input().key, key);
            press(&d, Qt::Key_Return);
        });
        w->scmd輔助->click();
        QCOMPARE(dialogs.pending(), 0);
        // Accepting the lookup fills code and name together and brings the row into use.
        QCOMPARE(g->cellText(1, sheetcol::製作代號), QStringLiteral("A001"));
        QCOMPARE(g->cellText(1, sheetcol::製作者), QStringLiteral("王大明"));
        QCOMPARE(w->EnteredRows, 1);
    }

    void onlyTheAdministratorTypesTimes()
    {
        StageFixture f;
        f.job(kJob, {}, QVariantMap{});
        // The same steps run for both kinds of user, with a new window each time, since the right
        // is held in the global context.
        for (bool admin : {false, true}) {
            beAdministrator(admin);
            testing::MsgResponder boxes;
            auto w = openSheet("設計");
            grid::SheetGrid* g = w->fml明細;
            g->setCellText(1, sheetcol::開始, "113/12/14-08:00");
            g->setCellText(1, sheetcol::結束, "113/12/14-09:00");
            g->setCurrentCell(1, sheetcol::結束);
            g->setFocus();
            press(w.get(), Qt::Key_Delete);
            // Delete clears a time for the administrator and does nothing for anyone else.
            QCOMPARE(g->cellText(1, sheetcol::結束), admin ? QString() : QStringLiteral("113/12/14-09:00"));
            // The edit starts from the cell's text: the administrator clears it first.
            g->setCurrentCell(1, sheetcol::開始);
            if (admin)
                g->setCellText(1, sheetcol::開始, QString());
            type(g, "113/12/14-07:30");
            press(w.get(), Qt::Key_Return);
            QCOMPARE(g->cellText(1, sheetcol::開始), admin ? QStringLiteral("113/12/14-07:30") : QStringLiteral("113/12/14-08:00"));
            g->setCurrentCell(1, sheetcol::耗時);
            type(g, "9");
            press(w.get(), Qt::Key_Return);
            // The duration cannot be typed by either user. It is still empty because setting the
            // times from code computes nothing, and the administrator's row has no end at this
            // point.
            QCOMPARE(g->cellText(1, sheetcol::耗時), QString());
            if (admin) {
                // A malformed time with both times filled is refused, the texts stay.
                g->setCellText(1, sheetcol::結束, "113/12/14-09:00");
                g->setCurrentCell(1, sheetcol::開始);
                g->setCellText(1, sheetcol::開始, QString());
                // The short form 113/1/5-8:00 is Invalid for ComputeRowDuration. The end was
                // filled again above, because a row with a blank end is merely incomplete and
                // raises no error.
                boxes.expect("時間格式輸入錯誤!");
                type(g, "113/1/5-8:00");
                press(w.get(), Qt::Key_Return);
                QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
                QCOMPARE(g->cellText(1, sheetcol::開始), QStringLiteral("113/1/5-8:00"));
                QCOMPARE(g->cellText(1, sheetcol::耗時), QString());
            }
        }
        // Resets the global context so that the following tests run as an ordinary user.
        beAdministrator(false);
    }

    void makerByCodeOrLookup()
    {
        StageFixture f;
        f.employee("A001", "王大明");
        // The third argument is a leaving date; this employee must still be found when an old
        // sheet is completed.
        f.employee("B002", "李小華", "1120101");
        f.job(kJob, {}, QVariantMap{});
        testing::MsgResponder boxes;
        auto w = openSheet("外送");
        grid::SheetGrid* g = w->fml明細;
        g->setCurrentCell(1, sheetcol::製作者);
        g->setFocus();
        // Typed in lower case, the code still matches A001, and the cell then shows the name in
        // place of the code.
        type(g, "a001");
        press(w.get(), Qt::Key_Return);
        QCOMPARE(g->cellText(1, sheetcol::製作代號), QStringLiteral("A001"));
        QCOMPARE(g->cellText(1, sheetcol::製作者), QStringLiteral("王大明"));
        QCOMPARE(w->EnteredRows, 1);

        // A name of someone who left is found too.
        g->setCurrentCell(1, sheetcol::製作者);
        type(g, "李小華");
        press(w.get(), Qt::Key_Return);
        QCOMPARE(g->cellText(1, sheetcol::製作代號), QStringLiteral("B002"));

        // No match: the lookup opens with the text; Esc keeps both cells.
        testing::ModalDriver dialogs;
        dialogs.next("frm員工輔助視窗", [](QDialog& d) {
            // The unmatched text reaches the lookup in upper case, as ZZ.
            QCOMPARE(static_cast<orvane::LookupWindow&>(d).input().key, QStringLiteral("ZZ"));
            press(&d, Qt::Key_Escape);
        });
        g->setCurrentCell(1, sheetcol::製作者);
        type(g, "zz");
        press(w.get(), Qt::Key_Return);
        QCOMPARE(dialogs.pending(), 0);
        // Cancelling must restore the name as well as the code, otherwise zz would stand beside
        // the code B002.
        QCOMPARE(g->cellText(1, sheetcol::製作代號), QStringLiteral("B002"));
        QCOMPARE(g->cellText(1, sheetcol::製作者), QStringLiteral("李小華"));

        // Delete empties both.
        g->setCurrentCell(1, sheetcol::製作者);
        press(w.get(), Qt::Key_Delete);
        // Code and name belong together, so clearing the visible name has to clear the code too.
        QCOMPARE(g->cellText(1, sheetcol::製作代號), QString());
        QCOMPARE(g->cellText(1, sheetcol::製作者), QString());
        QCOMPARE(boxes.count(), 0);
    }

    // Each department has its own phrase category, and the category is the key the lookup opens
    // with.
    void phraseLookupByDepartment_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("category");
        QTest::newRow("拼版") << "拼版" << "V-拼版說明";
        QTest::newRow("設計") << "設計" << "R-設計說明";
        QTest::newRow("分色") << "分色" << "S-分色說明";
        QTest::newRow("電腦") << "電腦" << "U-電腦說明";
    }
    void phraseLookupByDepartment()
    {
        QFETCH(QString, department);
        QFETCH(QString, category);
        StageFixture f;
        f.job(kJob, {}, QVariantMap{});
        // The phrase is twelve characters long on purpose: the cell takes the first ten, so 甲乙 is
        // cut off.
        f.phrase(category, "01", "一二三四五六七八九十甲乙");
        auto w = openSheet(department);
        grid::SheetGrid* g = w->fml明細;
        g->setCurrentCell(1, sheetcol::製作說明);
        g->setFocus();
        QVERIFY(w->scmd輔助->isEnabled());
        testing::ModalDriver dialogs;
        dialogs.next("frm片語輔助視窗", [&](QDialog& d) {
            QCOMPARE(static_cast<orvane::LookupWindow&>(d).input().key, category);
            press(&d, Qt::Key_Return);
        });
        // F9 acts as the lookup button does and follows its enabled state; on the start column
        // both do nothing, so the count of opened dialogs stays at one.
        press(w.get(), Qt::Key_F9);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(g->cellText(1, sheetcol::製作說明), QStringLiteral("一二三四五六七八九十"));
        QCOMPARE(w->EnteredRows, 1);
        // F9 elsewhere does nothing.
        g->setCurrentCell(1, sheetcol::開始);
        QVERIFY(!w->scmd輔助->isEnabled());
        press(w.get(), Qt::Key_F9);
        QCOMPARE(dialogs.opened().size(), 1);
    }

    void descriptionLimit()
    {
        StageFixture f;
        f.job(kJob, {}, QVariantMap{});
        testing::MsgResponder boxes;
        auto w = openSheet("設計");
        grid::SheetGrid* g = w->fml明細;
        g->setCurrentCell(1, sheetcol::製作說明);
        g->setFocus();
        boxes.expect("最多只可輸入50個字元!");
        type(g, QString(30, QChar(u'字')));
        press(w.get(), Qt::Key_Return);
        // The limit counts a Chinese character as two: 30 of them make 60, over the 50 allowed,
        // and the text is cut to 25.
        QCOMPARE(g->cellText(1, sheetcol::製作說明), QString(25, QChar(u'字')));
    }

    void deleteRow()
    {
        StageFixture f;
        f.job(kJob, {}, QVariantMap{});
        // Two periods of 30 and 60 minutes, so the total after a deletion shows which row went.
        for (int s = 1; s <= 2; ++s)
            f.insert("製版時間", {{"工單單號", kJob}, {"流程", "晒版"}, {"序", s}, {"內容", QStringLiteral("第%1").arg(s)}, {"分", 30.0 * s}});
        auto w = openSheet("晒版");
        QCOMPARE(w->EnteredRows, 2);
        // The total shown after loading is the stored text, not a sum of the rows, and none was
        // stored. It is first computed when a row is deleted.
        QCOMPARE(w->txt總耗時->text(), QString());
        w->fml明細->setCurrentCell(1, sheetcol::製作說明);
        QVERIFY(w->scmd刪除->isEnabled());
        w->scmd刪除->click();
        QCOMPARE(w->EnteredRows, 1);
        // The rows below move up, so the former row 2 is now row 1 and the total is its 60
        // minutes.
        QCOMPARE(w->fml明細->cellText(1, sheetcol::製作說明), QStringLiteral("第2"));
        QCOMPARE(w->txt總耗時->text(), QStringLiteral("1時0分"));
        // The cursor is still on row 1, which again holds an entered row. With that gone nothing
        // is in use and the button switches off.
        w->scmd刪除->click();
        QCOMPARE(w->EnteredRows, 0);
        QVERIFY(!w->scmd刪除->isEnabled());
    }

    void prepressFileName()
    {
        StageFixture f;
        f.job(kJob, {{"檔名", "舊"}}, QVariantMap{});
        f.phrase("Z-製作軟體", "01", "CTP");
        auto w = openSheet("電腦");
        QCOMPARE(w->txt檔名->text(), QStringLiteral("舊"));
        // A software name of blanks must not build a file name; the stored one stays.
        w->cbo製作軟體->setEditText("   ");
        w->cbo製作軟體->setFocus();
        press(w.get(), Qt::Key_Return);
        QCOMPARE(w->txt檔名->text(), QStringLiteral("舊"));
        w->cbo製作軟體->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so the
        // signal is sent by hand.
        emit w->cbo製作軟體->activated(0);
        // The file name is the software name followed by the job number, and a choice from the
        // list replaces the old name.
        QCOMPARE(w->txt檔名->text(), QStringLiteral("CTP113050012"));
        w->txt檔名->clear();
        w->cbo製作軟體->setFocus();
        // Return in the software box builds the name again and moves the focus on to the file
        // name.
        press(w.get(), Qt::Key_Return);
        QCOMPARE(w->txt檔名->text(), QStringLiteral("CTP113050012"));
        QCOMPARE(QApplication::focusWidget(), w->txt檔名);
    }

    void failedLoadLocks()
    {
        StageFixture f;
        f.job(kJob, {}, QVariantMap{});
        testing::MsgResponder boxes;
        // Registered before the window is opened, because the failed load reports its error while
        // openSheet is still running.
        boxes.expect("「品管」沒有對應的製版流程欄位");
        auto w = openSheet("品管");
        QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
        // After a failed load the sheet shows nothing that was stored, so saving has to be
        // impossible. Going back must still work and counts as not confirmed.
        QVERIFY(!w->scmd確定->isEnabled());
        QVERIFY(orvane::fields::isLocked(w->cbo完工));
        QVERIFY(orvane::fields::isLocked(w->cbo工作內容));
        w->ssc回前畫面->click();
        QVERIFY(!w->confirmed());
    }

    void saveAndReturn()
    {
        StageFixture f;
        f.job(kJob, {}, QVariantMap{{"完成6", "01/01-00:00"}});
        {
            auto w = openSheet("打樣");
            w->fml明細->setCellText(1, sheetcol::分, "45");
            // Setting a cell from code does not bring its row into use, so the count is set by
            // hand; a save would otherwise see no rows.
            w->EnteredRows = 1;
            w->ssc回前畫面->click();
            // Leaving without confirming returns no total and writes no periods, although a row
            // had been filled.
            QCOMPARE(w->total(), QString());
            QVERIFY(!w->confirmed());
            QVERIFY(f.periods(kJob, "打樣").isEmpty());
        }
        {
            // The fixed time makes a wrong fallback visible: if the save used the clock for the
            // blank end, 完成6 would read 05/21-14:30 instead of empty.
            orvane::FixedClock at(QDateTime(QDate(2024, 5, 21), QTime(14, 30)));
            auto w = openSheet("打樣");
            w->fml明細->setCellText(1, sheetcol::分, "45");
            w->fml明細->setCellText(1, sheetcol::耗時, "0時45分");
            w->EnteredRows = 1;
            w->cbo完工->setEditText("Y");
            w->scmd確定->click();
            QVERIFY(w->confirmed());
            // total() is what the caller gets back after a confirmed save; 45 minutes are stored
            // as 0.75 hours.
            QCOMPARE(w->total(), QStringLiteral("0時45分"));
            QCOMPARE(f.flow(kJob, "完成6").toString(), QString()); // last end blank
            QCOMPARE(f.flow(kJob, "耗時6").toDouble(), 0.75);
            QCOMPARE(f.periods(kJob, "打樣").size(), 1);
            QVERIFY(!w->isVisible());
        }
    }
};

// These tests create widgets, so they need the full application object and not the one without a
// GUI.
QTEST_MAIN(TestStagecheckTimeSheet)
#include "tst_stagecheck_timesheet.moc"
