// frmStagecheck on the offscreen platform: opening, departments and statuses, the
// condition boxes, the list, the detail panels and proof rounds, the time sheet opened from
// 耗時, 儲存, the keys and closing.
#include "stagefixture.h"

#include "programs/stagecheck/frmstagecheck.h"
#include "programs/stagecheck/timesheetwindow.h"

#include "platform/grid/listgrid.h"
#include "platform/grid/sheetgrid.h"
#include "shared/core/values/clock.h"
#include "platform/report/preview.h"
#include "platform/ui/fit.h"
#include "shared/core/exchange.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

using stagecheck::TimeSheetWindow;
using stagecheck::frmStagecheck;
namespace listcol = stagecheck::listcol;
namespace sheetcol = stagecheck::sheetcol;

using testing::press;
using testing::type;

namespace {

// A typed but null variant, meant to store SQL NULL, where QVariant("") stores an empty string.
// The panel tests use both, because a column can hold either.
const QVariant kNull = QVariant(QMetaType::fromType<QString>());

// Shows and activates the window before returning it, since the isVisible checks and the simulated
// keys need a window on screen. Tests declare the fixture first, so the window is destroyed before
// the fixture is.
std::unique_ptr<frmStagecheck> openWindow()
{
    auto w = std::make_unique<frmStagecheck>();
    testing::showActive(w.get());
    return w;
}

// Picks a department as a user would. QComboBox emits activated only for user interaction, so
// setCurrentIndex alone would not run what the window hangs on that signal; it is emitted by hand.
// A name absent from the combo fails the test here.
void choose(frmStagecheck& w, const QString& department)
{
    const int i = w.cbo種類->findText(department);
    QVERIFY(i >= 0);
    w.cbo種類->setCurrentIndex(i);
    emit w.cbo種類->activated(i);
}

// Names the detail panels on show, in the fixed order of the braced list and not in screen order.
// Expected lists must follow the same order. isVisible also needs every ancestor shown, so this
// works only on an open window.
QStringList visiblePanels(frmStagecheck& w)
{
    QStringList out;
    for (QWidget* p : {w.pic電腦, w.pic打樣, w.pic分色, static_cast<QWidget*>(w.frame晒版), w.pic校正})
        if (p->isVisible())
            out << p->objectName();
    return out;
}

// Reads a label by object name. The names hold Chinese characters, so they are decoded as UTF-8
// before the lookup.
QString label(frmStagecheck& w, const char* name)
{
    return testing::find<QLabel>(&w, QString::fromUtf8(name))->text();
}

// Every step required, every step open.
QVariantMap allSteps()
{
    // Yields 流程1 to 流程9. Tests that need proof rounds add 校正n flags to their own copy.
    QVariantMap m;
    for (int n = 1; n <= 9; ++n)
        m.insert(QStringLiteral("流程%1").arg(n), QStringLiteral("1"));
    return m;
}

} // namespace

// Each test builds its own StageFixture, fills in the rows it needs and only then opens a window.
// Message boxes and modal dialogs are answered from queues, so the expected answer is registered
// before the click or key that raises the box.
class TestStagecheckWindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this slot once ahead of the tests, so the window layer is connected before the
    // first window is made.
    void initTestCase() { orvane::ConnectWindowLayer(); }

    void opening()
    {
        StageFixture f;
        testing::MsgResponder boxes;
        auto w = openWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Stagecheck"));
        QCOMPARE(w->cbo種類->count(), 7);
        QCOMPARE(w->cbo種類->itemText(0), QStringLiteral("設計"));
        QCOMPARE(w->cbo種類->itemText(6), QStringLiteral("外送"));
        // Seven departments are offered but none is preselected, which is why listing has to ask
        // for one.
        QCOMPARE(w->cbo種類->currentText(), QString());
        QVERIFY(w->sopt選擇條件[1]->isChecked());
        // Condition 2 is on offer only for some departments and stays hidden while none is chosen.
        QVERIFY(!w->sopt選擇條件[2]->isVisible());
        // The list and 儲存 wait for a listing with rows, while printing, leaving and 確定 are
        // available from the start.
        QVERIFY(!w->fml明細->isEnabled());
        QVERIFY(!w->saveAction->isEnabled());
        QVERIFY(w->printAction->isEnabled());
        QVERIFY(w->exitAction->isEnabled());
        QVERIFY(w->scmd確定->isEnabled());
        QVERIFY(visiblePanels(*w).isEmpty());
        QVERIFY(w->fml明細->isColumnHidden(listcol::完工));
        QCOMPARE(w->fml明細->columnHeading(listcol::耗時), QStringLiteral("耗時"));
        // 8320 / 256.0 is 32.5 characters; with an integer divisor the half would be lost and the
        // comparison would be against 32.
        QCOMPARE(w->fml明細->columnWidthChars(listcol::印件名稱), 8320 / 256.0);
        QCOMPARE(testing::find<QLabel>(w.get(), "Panel1")->text(), QStringLiteral("總筆數"));
        QCOMPARE(boxes.count(), 0);
    }

    // Follows the third condition button through department changes: when it is offered, when a
    // choice survives and when it falls back.
    void outsourcedByDepartment()
    {
        StageFixture f;
        auto w = openWindow();
        choose(*w, "分色");
        QVERIFY(w->sopt選擇條件[2]->isVisible());
        w->sopt選擇條件[2]->setChecked(true);
        // Both 分色 and 電腦 offer condition 2, so moving between them keeps it chosen.
        choose(*w, "電腦");
        QVERIFY(w->sopt選擇條件[2]->isChecked());
        // 設計 does not offer condition 2. A hidden button must not stay the active condition, so
        // the choice returns to condition 1.
        choose(*w, "設計");
        QVERIFY(!w->sopt選擇條件[2]->isVisible());
        QVERIFY(w->sopt選擇條件[1]->isChecked());
        // Condition 0 exists for both departments, so the change to 晒版 leaves it alone and only
        // brings condition 2 back into view.
        w->sopt選擇條件[0]->setChecked(true);
        choose(*w, "晒版");
        QVERIFY(w->sopt選擇條件[0]->isChecked());
        QVERIFY(w->sopt選擇條件[2]->isVisible());
        // No listing has run yet: the grid still has its 1000 rows and is disabled. A listing cuts
        // maxRow down to its result.
        QCOMPARE(w->fml明細->maxRow(), 1000);
        QVERIFY(!w->fml明細->isEnabled());
    }

    void receiptDate()
    {
        StageFixture f;
        f.job("113050001", {{"收件日期", "0130521"}}, allSteps());
        testing::MsgResponder boxes;
        auto w = openWindow();
        // Refused before the department is looked at.
        w->txt收件日期->setFocus();
        // The letter is dropped while typing, leaving five digits, a length the date check
        // refuses.
        type(w->txt收件日期, "12a345");
        QCOMPARE(w->txt收件日期->text(), QStringLiteral("12345"));
        boxes.expect("「收件日期」輸入錯誤!");
        // No department is chosen yet, so getting the date message instead of the department
        // message proves which check comes first.
        w->scmd確定->click();
        QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
        // The refused text is left selected, so the next keystroke replaces it.
        QCOMPARE(w->txt收件日期->selectedText(), QStringLiteral("12345"));

        choose(*w, "電腦");
        // Six digits are accepted and padded with a leading zero: 130521 becomes 0130521, the form
        // in which the job's 收件日期 is stored, and so the job is found.
        w->txt收件日期->setText("130521");
        w->scmd確定->click();
        QCOMPARE(w->txt收件日期->text(), QStringLiteral("0130521"));
        QCOMPARE(w->ListedRows, 1);
        // Still the one box from the refused date; the second 確定 raised none.
        QCOMPARE(boxes.count(), 1);
    }

    void departmentRequired_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "  ";
        // The combo is editable, so text can be present without naming a department; it must be
        // refused like an empty one.
        QTest::newRow("none of the seven") << "品管";
    }
    void departmentRequired()
    {
        QFETCH(QString, text);
        StageFixture f;
        testing::MsgResponder boxes;
        auto w = openWindow();
        // Sets the text directly, because choose() accepts only names that are in the combo.
        w->cbo種類->setEditText(text);
        boxes.expect("請選擇一項類別!");
        w->scmd確定->click();
        QCOMPARE(boxes.last().title, QStringLiteral("警告"));
        QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
        // F4 prints, and it makes the same demand as 確定. A second answer is queued since each
        // expected box is used up once.
        boxes.expect("請選擇一項類別!");
        press(w.get(), Qt::Key_F4);
        QCOMPARE(w->ListedRows, 0);
    }

    void emptyList()
    {
        StageFixture f;
        // This job has every step open, so the empty result below comes from the job number filter
        // and not from a lack of data.
        f.job("113050001", {}, allSteps());
        auto w = openWindow();
        choose(*w, "電腦");
        w->txt工單單號->setFocus();
        // Lower case typed into the job number turns to upper case: a1 reads A1.
        type(w->txt工單單號, "a1");
        QCOMPARE(w->txt工單單號->text(), QStringLiteral("A1"));
        w->scmd確定->click();
        QCOMPARE(w->ListedRows, 0);
        // An empty listing still leaves one grid row, so maxRow cannot tell whether anything was
        // found; ListedRows and the count panel can.
        QCOMPARE(w->fml明細->maxRow(), 1);
        QCOMPARE(w->countPanel->text(), QStringLiteral("0"));
        QVERIFY(!w->saveAction->isEnabled());
        QVERIFY(!w->fml明細->isEnabled());
        QVERIFY(visiblePanels(*w).isEmpty());
    }

    // The expected panels for each department, written in the order visiblePanels reports them. 電腦
    // and 拼版 share pic電腦, but only 電腦 adds the proof rounds; 設計 and 外送 have no panel.
    void listAndPanels_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QStringList>("panels");
        QTest::newRow("設計") << "設計" << QStringList{};
        QTest::newRow("分色") << "分色" << QStringList{"pic分色"};
        QTest::newRow("電腦") << "電腦" << QStringList{"pic電腦", "pic校正"};
        QTest::newRow("拼版") << "拼版" << QStringList{"pic電腦"};
        QTest::newRow("打樣") << "打樣" << QStringList{"pic打樣"};
        QTest::newRow("晒版") << "晒版" << QStringList{"frame晒版"};
        QTest::newRow("外送") << "外送" << QStringList{};
    }
    // Lists two jobs for each department and checks the list, the panels that come with it and the
    // panel contents of the job that was filled in.
    void listAndPanels()
    {
        QFETCH(QString, department);
        QFETCH(QStringList, panels);
        StageFixture f;
        QVariantMap steps = allSteps();
        // Flags two proof rounds so that pic校正 has something to show for 電腦.
        steps.insert("校正1", "1");
        steps.insert("校正2", "1");
        f.job("113050001", {{"取件方式", "自取"}, {"分色張數", "3"}, {"工作內容", "出片"}, {"校對方式", "數位"}, {"成品規格", "A4"},
                            {"十字線", "要"}, {"彩色頁數", "16"}},
              steps);
        f.insert("製版校正", {{"工單單號", "113050001"}, {"開始1", "05/01-09:00"}, {"結束1", "05/01-10:00"}});
        // A second job with no details of its own, so that the panels are also checked on a sparse
        // record.
        f.job("113050002", {}, allSteps());
        f.line("113050001", 1, {{"拼版方式", "自翻"}, {"輸出尺寸", "A1"}, {"咬口", "1cm"}});
        testing::MsgResponder boxes;
        auto w = openWindow();
        choose(*w, department);
        w->scmd確定->click();
        QCOMPARE(w->ListedRows, 2);
        QCOMPARE(w->fml明細->maxRow(), 2);
        QCOMPARE(w->countPanel->text(), QStringLiteral("2"));
        QVERIFY(w->fml明細->isEnabled());
        QVERIFY(w->saveAction->isEnabled());
        // After listing, the cursor stands on the first row in 耗時, the column whose click opens
        // the time sheet.
        QCOMPARE(w->fml明細->currentRow(), 1);
        QCOMPARE(w->fml明細->currentCol(), listcol::耗時);
        // 113050002 comes first although it was inserted second, so the job with the details is on
        // row 2.
        QCOMPARE(w->fml明細->cellText(1, 1), QStringLiteral("113050002"));
        QCOMPARE(w->fml明細->cellText(2, listcol::工作內容), QStringLiteral("出片"));
        QCOMPARE(visiblePanels(*w), panels);

        // The second row's job.
        w->fml明細->setCurrentCell(2, listcol::印件名稱);
        // Moving to another row refills the panels but must not change which ones are shown; that
        // depends on the department alone.
        QCOMPARE(visiblePanels(*w), panels);
        grabIfAsked(w.get(), QStringLiteral("frmStagecheck-") + department);
        // One caption and value pair serves two departments. 拼版 shows the plate line's 拼版方式 there,
        // 電腦 shows the job's 取件方式, so the caption has to change along with the value.
        if (department == u"拼版") {
            QCOMPARE(w->lbl取件->text(), QStringLiteral("拼版方式:"));
            QCOMPARE(label(*w, "lbl取件方式"), QStringLiteral("自翻"));
        } else if (department == u"電腦") {
            QCOMPARE(w->lbl取件->text(), QStringLiteral("取件方式:"));
            QCOMPARE(label(*w, "lbl取件方式"), QStringLiteral("自取"));
        } else if (department == u"分色") {
            QCOMPARE(label(*w, "lbl分色張數"), QStringLiteral("3"));
        } else if (department == u"晒版") {
            // The job has one plate line with a 咬口, hence one exposure row.
            QCOMPARE(w->MSHFlexGrid1->rowCount(), 1);
        }

        // Typing, F2 and Delete change nothing in the list.
        w->fml明細->setFocus();
        press(w.get(), Qt::Key_Delete);
        press(w.get(), Qt::Key_F2);
        type(w->fml明細, "x");
        QCOMPARE(w->fml明細->cellText(2, listcol::印件名稱), QStringLiteral("型錄01"));
        QVERIFY(!w->fml明細->isEditing());
        QCOMPARE(boxes.count(), 0);
    }

    // Calls the panel fillers directly, without a listing. The department text is set first
    // because the shared pair lbl取件 and lbl取件方式 depends on it.
    void prepressPanel()
    {
        StageFixture f;
        // 校對方式2 is filled and takes precedence over 校對方式. 打樣種類2 is only a blank, which counts as
        // empty, so 打樣種類 is shown.
        f.job("113050001", {{"校對方式", "數位"}, {"校對方式2", "藍圖"}, {"打樣種類", "銅版"}, {"打樣種類2", " "}, {"成品規格", "A4"},
                            {"彩色頁數", "12"}, {"黑白頁數", ""}, {"套色頁數", "4"}},
              allSteps());
        f.line("113050001", 2, {{"輸出尺寸", "B4"}, {"拼版方式", "自翻"}});
        f.job("113050002", {{"彩色頁數", ""}, {"黑白頁數", kNull}}, allSteps());
        f.line("113050002", 1, {{"輸出尺寸", "A3"}, {"正色", "4"}, {"反色", "1"}});
        auto w = openWindow();
        w->cbo種類->setEditText("拼版");
        w->ShowPrepressDetails("113050001");
        QCOMPARE(label(*w, "lbl校對方式"), QStringLiteral("藍圖"));
        QCOMPARE(label(*w, "lbl打樣紙張2"), QStringLiteral("銅版"));
        QCOMPARE(label(*w, "lbl成品規格"), QStringLiteral("A4"));
        QCOMPARE(label(*w, "lbl輸出尺寸"), QString()); // no plate line 1
        QCOMPARE(label(*w, "lbl取件方式"), QString());
        // 12 colour pages, an empty black count and 4 spot colour pages add up to 16; the empty
        // text counts as zero.
        QCOMPARE(label(*w, "lbl頁數"), QStringLiteral("16"));
        w->ShowPrepressDetails("113050002");
        QCOMPARE(label(*w, "lbl輸出尺寸"), QStringLiteral("A3"));
        QCOMPARE(label(*w, "lbl校對方式"), QString());
        // Empty and NULL counts alike give a total of 0, not an empty label.
        QCOMPARE(label(*w, "lbl頁數"), QStringLiteral("0"));

        w->cbo種類->setEditText("打樣");
        w->ShowProofingDetails("113050001");
        QCOMPARE(label(*w, "lbl校對方式2"), QStringLiteral("藍圖"));
        QCOMPARE(label(*w, "lbl輸出尺寸2"), QString());
        QCOMPARE(label(*w, "lbl正色"), QString());
        w->ShowProofingDetails("113050002");
        QCOMPARE(label(*w, "lbl正色"), QStringLiteral("4"));
        QCOMPARE(label(*w, "lbl反色"), QStringLiteral("1"));
        QCOMPARE(label(*w, "lbl輸出尺寸2"), QStringLiteral("A3"));
    }

    // Checks which plate lines count as exposure lines, and that the selected row stays valid when
    // the grid is refilled with fewer rows.
    void exposureLinesKeepTheirPlace()
    {
        StageFixture f;
        f.insert("廠商資料", {{"廠商代號", "V001"}, {"廠商簡稱", "大印"}, {"備註", "晚上收版"}});
        f.job("113050001", {}, allSteps());
        f.job("113050002", {}, allSteps());
        f.job("113050003", {}, allSteps());
        for (int s = 1; s <= 6; ++s)
            f.line("113050001", s, {{"咬口", s == 4 ? QVariant("") : QVariant("1cm")}, {"廠商代號", "V001"}, {"廠商簡稱", "大印"}});
        // V999 has no row in 廠商資料, and the next line names no plant at all. Both must still be
        // listed, just without a remark.
        f.line("113050002", 1, {{"咬口", "2cm"}, {"廠商代號", "V999"}});
        f.line("113050002", 2, {{"咬口", "2cm"}});
        // A NULL 咬口 excludes the line just as an empty one does.
        f.line("113050003", 1, {{"咬口", kNull}});
        auto w = openWindow();
        w->ShowExposureLines("113050001");
        QCOMPARE(w->MSHFlexGrid1->rowCount(), 5);
        QCOMPARE(w->MSHFlexGrid1->columnName(9), QStringLiteral("印刷廠"));
        // Column 10 is the plant's 備註, found through 廠商代號 and not stored on the line itself.
        QCOMPARE(w->MSHFlexGrid1->text(1, 10), QStringLiteral("晚上收版"));
        QCOMPARE(w->MSHFlexGrid1->text(4, 1), QStringLiteral("5"));
        w->MSHFlexGrid1->setCurrentRow(3);
        w->ShowExposureLines("113050002");
        QCOMPARE(w->MSHFlexGrid1->rowCount(), 2);
        // Row 3 was current, but this job has two rows, so the selection is pulled back to the
        // last one.
        QCOMPARE(w->MSHFlexGrid1->currentRow(), 2);
        QCOMPARE(w->MSHFlexGrid1->text(1, 10), QString());
        w->ShowExposureLines("113050003");
        QCOMPARE(w->MSHFlexGrid1->rowCount(), 0);
        // With no rows the grid still has its 12 columns.
        QCOMPARE(w->MSHFlexGrid1->columnCount(), 12);
    }

    // A nine-digit job number and a plant's name of its full length show whole, with the
    // last heading, and the frame shows three lines without scrolling sideways.
    void exposureLinesShowWhole()
    {
        StageFixture f;
        f.job("113050001", {}, allSteps());
        for (int s = 1; s <= 3; ++s)
            f.line("113050001", s, {{"咬口", "1cm"}, {"廠商簡稱", "大華彩色印"}, {"晒版外發", "Y"}});
        auto w = openWindow();
        // No department is chosen here, so the frame is shown by hand; widths and visible rows can
        // be measured only once it is laid out.
        w->frame晒版->show();
        w->ShowExposureLines("113050001");
        grabIfAsked(w.get(), QStringLiteral("stagecheck-exposure"));
        // The helpers return the names of what does not fit, and these are joined into the failure
        // message so that a failed run says which column is at fault.
        const QStringList cut = ui::fitFaults(w->MSHFlexGrid1);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        const QStringList sideways = testing::gridsScrollingSideways(w->frame晒版);
        QVERIFY2(sideways.isEmpty(), qPrintable(sideways.join(QStringLiteral(", "))));
        QTableView* v = w->MSHFlexGrid1->view();
        // The whole of row 3 must lie inside the viewport, so a partly covered third line fails
        // too.
        QVERIFY(v->viewport()->rect().contains(w->MSHFlexGrid1->rowRect(3)));
    }

    // A round is shown when its 校正n flag is set, whether or not times exist. The times only fill
    // in the text.
    void proofRounds()
    {
        StageFixture f;
        QVariantMap flags = allSteps();
        flags.insert("校正1", "1");
        // Blanks around the flag are ignored, so " 1 " counts as set, while the "0" of round 4
        // does not.
        flags.insert("校正2", " 1 ");
        flags.insert("校正3", "1");
        flags.insert("校正4", "0");
        f.job("113050001", {}, flags);
        // Round 2 has an end but no start, round 3 has no times, and round 4 has a start though
        // its flag is off.
        f.insert("製版校正", {{"工單單號", "113050001"}, {"開始1", "05/01-09:00"}, {"結束1", "05/01-10:00"}, {"結束2", " 05/02-11:00 "},
                              {"開始4", "05/04-09:00"}});
        f.job("113050002", {}, flags);
        // Passing nullopt leaves this job without a process row, so there are no flags to read.
        f.job("113050003", {}, std::nullopt);
        auto w = openWindow();
        // The labels sit in this panel and cannot be visible while it is hidden, so it is shown
        // first.
        w->pic校正->show();
        w->ShowProofRounds("113050001");
        QCOMPARE(w->lbl校正[0]->text(), QStringLiteral("一校：開始 05/01-09:00 結束 05/01-10:00"));
        // The missing start is left out together with its caption, and the blanks around the
        // stored end are trimmed.
        QCOMPARE(w->lbl校正[1]->text(), QStringLiteral("二校： 結束 05/02-11:00"));
        QCOMPARE(w->lbl校正[2]->text(), QStringLiteral("三校："));
        QVERIFY(w->lbl校正[2]->isVisible());
        QVERIFY(!w->lbl校正[3]->isVisible()); // not a round of the job, times or not
        w->ShowProofRounds("113050002");       // no times recorded
        QCOMPARE(w->lbl校正[0]->text(), QStringLiteral("一校："));
        QVERIFY(w->lbl校正[0]->isVisible());
        w->ShowProofRounds("113050003");       // no process row: none shown
        for (QLabel* l : w->lbl校正)
            QVERIFY(!l->isVisible());
    }

    // Takes the time sheet from a click in 耗時 through cancel and confirm to 儲存, and checks that
    // saving the list does not overwrite what the sheet or another workstation stored.
    void timeSheetFromTheList()
    {
        StageFixture f;
        f.employee("A001", "王大明");
        f.job("113050001", {{"工作內容", "出片"}}, allSteps());
        f.job("113050002", {{"工作內容", "描圖"}}, allSteps());
        auto w = openWindow();
        choose(*w, "電腦");
        w->scmd確定->click();
        QCOMPARE(w->ListedRows, 2);

        // Clicking another column opens nothing.
        testing::ModalDriver dialogs;
        testing::clickCell(w->fml明細, 1, listcol::印件名稱);
        QCOMPARE(dialogs.opened().size(), 0);

        // Return: the cell keeps its text.
        bool confirmed = true;
        // The sheet is modal, so the click does not return until it closes; its handler has to be
        // queued beforehand. The name is the one VariantFor gives for 電腦.
        dialogs.next("frm電腦時間", [&confirmed](QDialog& d) {
            auto& sheet = static_cast<TimeSheetWindow&>(d);
            QCOMPARE(sheet.lbl單號->text(), QStringLiteral("113050002"));
            sheet.ssc回前畫面->click();
            confirmed = sheet.confirmed();
        });
        testing::clickCell(w->fml明細, 1, listcol::耗時);
        QCOMPARE(w->fml明細->cellText(1, listcol::耗時), QString());
        // The flag started as true, so false also proves that the handler ran.
        QVERIFY(!confirmed);

        // A confirmed sheet: its total in the cell, its work content kept by 儲存.
        dialogs.next("frm電腦時間", [](QDialog& d) {
            auto& sheet = static_cast<TimeSheetWindow&>(d);
            {
                // Clicking 開始 or 結束 stamps the current time, so the clock is fixed for each click:
                // 08:00 and 09:30 give 90 minutes, shown as 1時30分.
                orvane::FixedClock at(QDateTime(QDate(2024, 5, 21), QTime(8, 0)));
                testing::clickCell(sheet.fml明細, 1, sheetcol::開始);
            }
            {
                orvane::FixedClock at(QDateTime(QDate(2024, 5, 21), QTime(9, 30)));
                testing::clickCell(sheet.fml明細, 1, sheetcol::結束);
            }
            sheet.cbo工作內容->setEditText("改稿");
            sheet.scmd確定->click();
        });
        testing::clickCell(w->fml明細, 1, listcol::耗時);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(w->fml明細->cellText(1, listcol::耗時), QStringLiteral("1時30分"));
        // The list still shows 描圖 although the sheet has already stored 改稿. This difference is
        // what the save below must not write back.
        QCOMPARE(w->fml明細->cellText(1, listcol::工作內容), QStringLiteral("描圖"));
        QCOMPARE(f.header("113050002", "工作內容").toString(), QStringLiteral("改稿"));
        // 耗時分4 is the column of step 4, the step of 電腦.
        QCOMPARE(f.flow("113050002", "耗時分4").toString(), QStringLiteral("1時30分"));

        // Another workstation changes the other job; 儲存 loses neither.
        f.exec(R"(update "製版資料" set "工作內容" = '另一台' where "工單單號" = '113050001')");
        testing::MsgResponder boxes;
        boxes.expect("資料儲存完畢!");
        w->saveAction->trigger();
        QCOMPARE(boxes.last().title, QStringLiteral("資料儲存"));
        // Neither row was edited in the list, so the stale 描圖 and 出片 on screen must not replace
        // the newer stored values.
        QCOMPARE(f.header("113050002", "工作內容").toString(), QStringLiteral("改稿"));
        QCOMPARE(f.header("113050001", "工作內容").toString(), QStringLiteral("另一台"));
        QVERIFY(w->Toolbar1->isEnabled());
    }

    // Even without an edit, 儲存 stores the work content with its outer blanks removed.
    void listSaveTrimsAnUnchangedList()
    {
        StageFixture f;
        f.job("113050001", {{"工作內容", " 出片  "}}, allSteps());
        auto w = openWindow();
        choose(*w, "設計");
        w->scmd確定->click();
        testing::MsgResponder boxes;
        boxes.expect("資料儲存完畢!");
        w->saveAction->trigger();
        QCOMPARE(f.header("113050001", "工作內容").toString(), QStringLiteral("出片"));
    }

    // Escape and closing the window both ask first, and No must keep the window open; the exit
    // button leaves without asking.
    void keysAndClosing()
    {
        StageFixture f;
        testing::MsgResponder boxes;
        auto w = openWindow();
        // F8 must do nothing, in particular raise no box.
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.count(), 0);
        boxes.expect("確定離開系統嗎？", ui::Answer::No);
        press(w.get(), Qt::Key_Escape);
        QVERIFY(w->isVisible());
        boxes.expect("確定離開系統嗎？", ui::Answer::No);
        w->close();
        QVERIFY(w->isVisible());
        boxes.expect("確定離開系統嗎？", ui::Answer::Yes);
        press(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());

        auto w2 = openWindow();
        w2->exitAction->trigger();
        QVERIFY(!w2->isVisible());
        // Three boxes from the first window and none from the second, which shows that exitAction
        // did not ask.
        QCOMPARE(boxes.count(), 3);
    }

    void printing()
    {
        StageFixture f;
        f.job("113050001", {}, allSteps());
        auto w = openWindow();
        choose(*w, "電腦");
        testing::MsgResponder boxes;
        // Every step of the job is open, so condition 0 finds nothing to print, whereas condition
        // 1 finds the job.
        w->sopt選擇條件[0]->setChecked(true);
        boxes.expect("查無任何資料!");
        w->printAction->trigger();
        QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
        w->sopt選擇條件[1]->setChecked(true);
        // With data found, the next requirement is the company record. It is missing until
        // f.company() below adds it.
        boxes.expect(QStringLiteral("查無公司基本資料!"));
        press(w.get(), Qt::Key_F4);
        QCOMPARE(boxes.last().title, QStringLiteral("印表錯誤"));
        f.company();
        testing::ModalDriver dialogs;
        report::Document shown;
        // The preview is modal too. Its document is copied out before reject(), because the checks
        // run after the dialog has closed.
        dialogs.next("PreviewWindow", [&](QDialog& d) {
            shown = static_cast<report::PreviewWindow&>(d).document();
            d.reject();
        });
        press(w.get(), Qt::Key_F4);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(shown.pages.front().text(QStringLiteral("txt公司名稱")), QStringLiteral("東方製版股份有限公司"));
        // The layout was made for the department chosen.
        QCOMPARE(shown.pages.front().text(QStringLiteral("lbl部門")), stagecheck::FindDepartment(QStringLiteral("電腦"))->heading);
    }
};

// The test class is declared in a .cpp, so its moc output has to be included at the end for
// Q_OBJECT to link.
QTEST_MAIN(TestStagecheckWindow)
#include "tst_stagecheck_window.moc"
