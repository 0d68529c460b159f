// The Invoprint window on the offscreen platform: the add mode with the proposed number,
// a proposal taken by another window, the tax, the lines grid, the billing fill, the save
// checks, the lock of printed invoices, the print that marks only what was printed, the
// offsets dialog and the query.
#include "invofixture.h"

#include "programs/invoprint/frminvoprint.h"
#include "programs/invoprint/frmoffsets.h"

#include "shared/core/values/clock.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/documents.h"
#include "shared/testing/modal.h"
#include "shared/testing/recordwindow.h"

#include "platform/grid/listgrid.h"
#include "platform/grid/sheetgrid.h"
#include "platform/report/document.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QApplication>
#include <QtTest>

using invoprint::ComputeInvoiceTax;
using invoprint::InvoiceLines;
using invoprint::frmInvoprint;
using invoprint::frmInvoprint_邊界設定;

using recordtest::edit;
using testing::MsgResponder;
using invoprint::InvoiceLines;

namespace {

// Every date and time text the tests expect hangs on this instant: 2024 - 1911 = 113 gives
// 113-05-20 and 09:05. Move it and those literals, the period of the rolls and the query range
// have to move too.
const QDateTime kNow(QDate(2024, 5, 20), QTime(9, 5)); // ROC 1130520, period 1130506

// Builds by hand the event the grid would hand over at the end of an edit, so a test can call the
// handler without opening a cell editor.
grid::EditEvent endEdit(int row, int col, const QString& text)
{
    grid::EditEvent e;
    e.row = row;
    e.col = col;
    e.text = text;
    return e;
}

// Makes the cell current before the end-edit handler runs, the state a user's edit would leave.
// Rows count from 1: the first invoice line is row 1.
void enterLine(frmInvoprint* w, int row, int col, const QString& text)
{
    w->fml明細->setCurrentCell(row, col);
    grid::EditEvent e = endEdit(row, col, text);
    w->lines().fml明細_EndEdit(e);
}

// A complete new invoice for C01 on the window in add mode.
void fillNewInvoice(frmInvoprint* w)
{
    QLineEdit* customer = edit(w, "txt客戶代號");
    customer->setFocus();
    customer->setText("C01");
    // Return completes the entry of the code: it brings in the customer's full title, which the
    // save demands and which this helper doesn't type itself.
    testing::press(customer, Qt::Key_Return);
    edit(w, "txt請款年月")->setText("11305");
    // 2 x 50 gives the amount 100, hence the total 100 and the tax 5 that several tests check.
    enterLine(w, 1, InvoiceLines::發票品名, "製版費");
    enterLine(w, 1, InvoiceLines::數量, "2");
    enterLine(w, 1, InvoiceLines::單價, "50");
}

} // namespace

// Each test builds its own InvoFixture first, then the MsgResponder, then the windows, so that the
// windows are destroyed before the data they work on. An expected box is announced before the call
// that raises it, because that call returns only after the box was answered.
class TestFrmInvoprint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    // Runs before each test function and each data row, so the clock is already fixed when a
    // window works out its proposals.
    void init() { orvane::SetFixedNow(kNow); }
    // Runs after a failed test as well, so the fixed instant doesn't outlive the test that used
    // it.
    void cleanup() { orvane::SetFixedNow(QDateTime()); }

    void opensInAddModeWithTheProposal()
    {
        // The roll starts at 1, the highest number used in the period is 12, and the proposal must
        // be 13. The 12 belongs to a void invoice: a void number is used up and can't be proposed
        // again.
        InvoFixture f;
        f.roll("1130506", "AB00000001");
        f.invoice("AB00000007", "1130506");
        f.invoice("AB00000012", "1130506", "Y");
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmInvoprint>();
        QCOMPARE(testing::continuedColumns(w->fml明細), (QStringList{"品名代號", "發票品名"}));
        QCOMPARE(w->windowTitle(), QStringLiteral("Invoprint"));
        testing::keepGrab(w.get(), QStringLiteral("frmInvoprint"));
        // The list is joined to one text so that a failure names the buttons instead of only
        // giving a count.
        QCOMPARE(testing::toolbarButtonsWanting(w.get()).join(u", "), QString());
        QCOMPARE(w->FormMode(), orvane::kModeAdd);
        QCOMPARE(edit(w.get(), "txt發票號碼")->text(), QStringLiteral("AB00000013"));
        QVERIFY(!edit(w.get(), "txt發票號碼")->isReadOnly());
        QCOMPARE(edit(w.get(), "txt建檔日期")->text(), QStringLiteral("113-05-20"));
        QCOMPARE(edit(w.get(), "txt發票月份")->text(), QStringLiteral("1130506"));
        QCOMPARE(w->lbl建檔時間->text(), QStringLiteral("09:05"));
        QCOMPARE(w->cbo課稅別->currentText(), QStringLiteral("應稅"));
        QCOMPARE(w->cbo作廢->currentText(), QStringLiteral("N"));
        QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("目前筆數"));
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("新增中..."));
        QCOMPARE(w->statusPanel(3)->text(), QStringLiteral("總筆數"));
        // Both stored invoices are counted, the void one too; the invoice being added is not.
        QCOMPARE(w->statusPanel(4)->text(), QStringLiteral("2"));
        QVERIFY(w->button("設定"));
        QVERIFY(!w->button("設定")->icon().isNull()); // a picture like the other buttons
        QCOMPARE(boxes.count(), 0);
        // Setting ORVANE_GRAB to a directory stores a picture of the window there; without it the
        // test leaves this step out.
        if (qEnvironmentVariableIsSet("ORVANE_GRAB"))
            w->grab().save(qEnvironmentVariable("ORVANE_GRAB") + "/frmInvoprint.png");
        testing::press(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    void aTakenProposalGetsTheNextNumber()
    {
        InvoFixture f;
        f.roll("1130506", "AB00000001");
        f.invoice("AB00000012", "1130506");
        MsgResponder boxes;
        // Both windows open while 12 is the highest number, so both propose 13. Whichever saves
        // first gets it.
        auto first = recordtest::openWindow<frmInvoprint>();
        auto second = recordtest::openWindow<frmInvoprint>();
        QCOMPARE(edit(second.get(), "txt發票號碼")->text(), QStringLiteral("AB00000013"));
        fillNewInvoice(first.get());
        boxes.expect("資料儲存完畢!");
        // Answering No keeps the print mark at N, which the last check of this kind relies on.
        boxes.expect("確定要列印嗎?", ui::Answer::No);
        first->SaveRecord();
        // After the save the window is ready for the next new invoice, with 13 now taken and 14
        // proposed.
        QCOMPARE(edit(first.get(), "txt發票號碼")->text(), QStringLiteral("AB00000014"));
        // Filling the invoice doesn't refresh the proposal: the second window still holds 13 and
        // finds out only when it saves.
        fillNewInvoice(second.get());
        boxes.expect("發票號碼重複!");
        second->SaveRecord();
        QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
        // The two are the fixture's 12 and the first window's 13; the refused save added nothing.
        QCOMPARE(f.count("Invoprint"), 2);
        // Only the number is replaced after the refusal. The typed customer and line stay, so the
        // next save goes through without filling the invoice again and stores its total of 100.
        QCOMPARE(edit(second.get(), "txt發票號碼")->text(), QStringLiteral("AB00000014"));
        boxes.expect("資料儲存完畢!");
        boxes.expect("確定要列印嗎?", ui::Answer::No);
        // F8 has to take the same path as SaveRecord, with the same two boxes.
        testing::press(second.get(), Qt::Key_F8);
        QCOMPARE(f.value("AB00000014", "客戶全銜"), QStringLiteral("大同印刷股份有限公司"));
        QCOMPARE(f.value("AB00000014", "合計").toDouble(), 100.0);
        QCOMPARE(f.value("AB00000014", "稅額").toDouble(), 5.0);
        QCOMPARE(f.value("AB00000014", "建檔日期"), QStringLiteral("113-05-20"));
        QCOMPARE(f.value("AB00000014", "列印"), QStringLiteral("N"));
    }

    void aFailedSaveWritesNothing()
    {
        InvoFixture f;
        f.roll("1130506", "AB00000001");
        // This invoice supplies the existing line that the new one will collide with. Its other
        // period keeps it out of the numbering, so the proposal is the roll's own first number.
        f.invoice("AB00000005", "1130304");
        // the line insert breaks after the header was written
        f.open().exec(R"(create unique index "發票明細_once" on "發票明細"("單價"))");
        // With the stored line at 50 and a unique index on the price, the new line, also at 50,
        // can't be inserted. The header insert has succeeded by then, so only a transaction around
        // both can take it back.
        f.open().exec(R"(update "發票明細" set "單價" = 50)");
        MsgResponder boxes;
        // The wording of a database error isn't fixed here, so any box is answered and only its
        // title is checked.
        boxes.answerOthersWith(ui::Answer::Ok);
        auto w = recordtest::openWindow<frmInvoprint>();
        fillNewInvoice(w.get());
        w->SaveRecord();
        QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
        QCOMPARE(f.count("Invoprint"), 1);
        QCOMPARE(f.count("發票明細"), 1);
        // The number stays as it was, since this failure isn't a duplicate number, and the window
        // stays in add mode so the entry can be saved again.
        QCOMPARE(edit(w.get(), "txt發票號碼")->text(), QStringLiteral("AB00000001"));
        QCOMPARE(w->FormMode(), orvane::kModeAdd);
    }

    void movesRunOverPeriodThenNumber()
    {
        InvoFixture f;
        // ZZ00000001 is the highest number as text but lies in the oldest period. An order by
        // number alone would open on it instead of AB00000002.
        f.invoice("ZZ00000001", "1130102");
        f.invoice("AB00000002", "1130506");
        f.invoice("AB00000001", "1130506");
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmInvoprint>();
        w->EnterEditMode(); // the newest: highest period, then number
        QCOMPARE(w->CurrentKey(), QStringLiteral("AB00000002"));
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("3"));
        testing::press(w.get(), Qt::Key_PageUp);
        QCOMPARE(w->CurrentKey(), QStringLiteral("AB00000001"));
        testing::press(w.get(), Qt::Key_PageUp);
        QCOMPARE(edit(w.get(), "txt發票號碼")->text(), QStringLiteral("ZZ00000001"));
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("1"));
        // At the first record the move shows a box and changes nothing, neither the record nor the
        // position.
        boxes.expect("目前的資料錄位置在第一筆!");
        testing::press(w.get(), Qt::Key_PageUp);
        QCOMPARE(edit(w.get(), "txt發票號碼")->text(), QStringLiteral("ZZ00000001"));
        // a number saved elsewhere meanwhile is found through the query list
        f.invoice("AB00000003", "1130506");
        // The window's list was read before this invoice existed. Showing it by key has to bring
        // both the position and the total to 4, as it sorts last in the highest period.
        w->ShowRecordByKey("AB00000003");
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("4"));
        QCOMPARE(w->statusPanel(4)->text(), QStringLiteral("4"));
    }

    void renameTakesTheLinesAndShowsTheFirst()
    {
        InvoFixture f;
        f.invoice("AB00000001", "1130304");
        f.invoice("AB00000009", "1130506", "N", "N", 2);
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmInvoprint>();
        w->EnterEditMode();
        QCOMPARE(w->CurrentKey(), QStringLiteral("AB00000009"));
        // The key is locked in edit mode. Only after this confirmation can the number be typed
        // over, and KeyRenamed tells the save to treat it as a rename.
        boxes.expect("確定修改發票號碼?", ui::Answer::Yes);
        w->UnlockKeyForRename();
        QVERIFY(w->KeyRenamed());
        edit(w.get(), "txt發票號碼")->setText("CD00000001");
        boxes.expect("確定更新此筆資料?", ui::Answer::Yes);
        boxes.expect("資料更新完畢!");
        w->SaveRecord();
        // Both lines must carry the new number, and the header count stays at 2: a rename changes
        // the stored invoice and doesn't add a second one.
        QCOMPARE(f.open().scalar(R"(select count(*) from "發票明細" where "發票號碼" = 'CD00000001')").toInt(), 2);
        QCOMPARE(f.count("Invoprint"), 2);
        // The renamed invoice would sort second because of its later period, so this shows that
        // the window goes to the start of the list rather than staying on the record just saved.
        QCOMPARE(w->CurrentKey(), QStringLiteral("AB00000001")); // the first of the list
        QCOMPARE(w->statusPanel(4)->text(), QStringLiteral("2"));
    }

    void taxFollowsTheKind()
    {
        InvoFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmInvoprint>();
        fillNewInvoice(w.get());
        QCOMPARE(w->lbl合計->text(), QStringLiteral("100"));
        QCOMPARE(w->lbl稅額->text(), QStringLiteral("5"));
        QCOMPARE(w->lbl總計->text(), QStringLiteral("105"));
        // The kind is set from code and the calculation is then called directly. The total of 100
        // stays; only the tax drops from 5 to 0, and the grand total follows from 105 to 100.
        w->cbo課稅別->setCurrentIndex(w->cbo課稅別->findText("免稅"));
        w->ComputeInvoiceTax();
        QCOMPARE(w->lbl稅額->text(), QStringLiteral("0"));
        QCOMPARE(w->lbl總計->text(), QStringLiteral("100"));
    }

    void linesGrid()
    {
        InvoFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmInvoprint>();
        enterLine(w.get(), 1, InvoiceLines::品名代號, "製版費");   // by name
        QCOMPARE(w->fml明細->cellText(1, 1), QStringLiteral("P01"));
        QCOMPARE(w->fml明細->cellText(1, 4), QStringLiteral("12.5")); // a found price as the number it is
        enterLine(w.get(), 1, InvoiceLines::數量, "3");
        // The quantity is reformatted to two decimals, while the found price keeps its own form.
        // The amount is 3 x 12.5 = 37.5, rounded to 38.
        QCOMPARE(w->fml明細->cellText(1, 3), QStringLiteral("3.00"));
        QCOMPARE(w->fml明細->cellText(1, 5), QStringLiteral("38"));
        enterLine(w.get(), 1, InvoiceLines::品名代號, "P01");      // quantity and amount kept
        QCOMPARE(w->fml明細->cellText(1, 3), QStringLiteral("3.00"));
        QCOMPARE(w->fml明細->cellText(1, 5), QStringLiteral("38"));
        QCOMPARE(w->LineCount(), 1);
        QCOMPARE(w->lbl合計->text(), QStringLiteral("38"));
        // 21 characters are one over the limit: the box appears and the text is cut to the first
        // 20 instead of being thrown away.
        boxes.expect("最多只可輸入20個字!");
        enterLine(w.get(), 2, InvoiceLines::品名代號, QString(21, 'A'));
        QCOMPARE(w->fml明細->cellText(2, 1), QString(20, 'A'));
        // row 4 under an empty row 3
        w->fml明細->setCurrentCell(4, 2);
        boxes.expect("前一列資料尚未輸入!");
        ui::KeyChar k;
        k.ch = U'x';
        // Setting the character to 0 is how the handler swallows a key. Row 2 holds the text
        // entered above, row 3 is empty, so typing in row 4 would leave a gap between the lines.
        w->lines().fml明細_KeyPress(k);
        QCOMPARE(k.ch, char32_t(0));
        QCOMPARE(w->fml明細->maxRow(), 4);
        // the delete takes the row and the total follows
        w->fml明細->setCurrentCell(2, 1);
        w->scmd刪除->click();
        QCOMPARE(w->LineCount(), 1);
    }

    void billingFill()
    {
        InvoFixture f;
        f.open().exec(R"(insert into "製版資料" ("工單單號","客戶代號","請款年月","合計") values ('113050001','C01','11305',700))");
        f.open().exec(R"(insert into "製版資料" ("工單單號","客戶代號","請款年月","合計") values ('113050002','C01','11305',500))");
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmInvoprint>();
        edit(w.get(), "txt客戶代號")->setText("C01");
        edit(w.get(), "txt請款年月")->setText("11305");
        // The two jobs of the month are added up to one line with quantity 1: 700 + 500 = 1200 as
        // price and as amount. Code and name stay empty, and the cursor waits in column 2, where
        // the name has to be typed.
        w->ShowMonthlyBilling();
        QCOMPARE(w->LineCount(), 1);
        QCOMPARE(w->fml明細->block(1, 1, 1, 5), (QList<QStringList>{{"", "", "1", "1200", "1200"}}));
        QCOMPARE(w->fml明細->currentCol(), 2);
        QCOMPARE(w->lbl合計->text(), QStringLiteral("1200"));
        edit(w.get(), "txt請款年月")->setText("11306");
        boxes.expect("查無任何資料!");
        // A month without jobs must also clear the line of the earlier fill, otherwise the 1200 of
        // 11305 could be saved under 11306. That is why the grid and the save button are disabled
        // as well.
        w->ShowMonthlyBilling();
        QCOMPARE(w->LineCount(), 0);
        QVERIFY(!w->fml明細->isEnabled());
        QVERIFY(!w->button("save")->isEnabled());
    }

    // The box column names the edit to overwrite, except for "lines" and "price", which are
    // markers that saveChecks turns into steps on the grid.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        const QString required = QStringLiteral("(1)「發票號碼」、「建檔日期」、「發票月份」、「客戶」、\r\n"
                                                "　「請款年月」欄位不可為空白!\r\n(2)「發票明細」至少需有一筆資料!");
        QTest::newRow("no number") << "txt發票號碼" << "" << required;
        QTest::newRow("no period") << "txt發票月份" << "" << required;
        QTest::newRow("no title") << "txt客戶全銜" << "" << required;
        QTest::newRow("no month") << "txt請款年月" << "" << required;
        QTest::newRow("no line") << "lines" << "" << required;
        // The value has the right length, so it passes the check for empty fields and fails only
        // because there is no month 13.
        QTest::newRow("month 13") << "txt請款年月" << "11313" << "「請款年月」日期輸入錯誤!";
        QTest::newRow("bad date") << "txt建檔日期" << "113-13-01" << "「建檔日期」日期輸入錯誤!";
        // A line that is there but incomplete gets its own message, different from the one for an
        // invoice without lines.
        QTest::newRow("line without price") << "price" << "" << "發票明細中不可有空白欄位, 請補輸入空白欄位或刪除有空白欄位的明細資料!";
    }
    // Starts from an invoice that would save and breaks exactly one thing, so the message can come
    // only from that field. No row may be written in any of the cases.
    void saveChecks()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        InvoFixture f;
        f.roll("1130506", "AB00000001");
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmInvoprint>();
        fillNewInvoice(w.get());
        if (box == u"lines") {
            w->fml明細->setCurrentCell(1, 1);
            w->scmd刪除->click();
        } else if (box == u"price") {
            w->fml明細->setCellText(1, 4, QString());
        } else {
            edit(w.get(), box.toUtf8().constData())->setText(value);
        }
        boxes.expect(message);
        w->SaveRecord();
        QCOMPARE(f.count("Invoprint"), 0);
    }

    void datesStoredDashed()
    {
        InvoFixture f;
        f.roll("1130506", "AB00000001");
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmInvoprint>();
        fillNewInvoice(w.get());
        // Seven digits are accepted as typed and stored with dashes, 113-05-10. The billing month
        // 9912 gets a leading zero, 09912, so that months of two-digit and three-digit years have
        // the same length and sort correctly as text.
        edit(w.get(), "txt建檔日期")->setText("1130510");
        edit(w.get(), "txt請款年月")->setText("9912");
        boxes.expect("資料儲存完畢!");
        boxes.expect("確定要列印嗎?", ui::Answer::No);
        w->SaveRecord();
        QCOMPARE(f.value("AB00000001", "建檔日期"), QStringLiteral("113-05-10"));
        QCOMPARE(f.value("AB00000001", "請款年月"), QStringLiteral("09912"));
    }

    // A shown invoice takes the focus where it can still be changed: the creation date of
    // an editable one, the void flag of a printed one, whose header is locked.
    void displayFocusFollowsThePrintMark_data()
    {
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("focused");
        QTest::newRow("editable") << "N" << "txt建檔日期";
        QTest::newRow("printed") << "Y" << "cbo作廢";
    }
    void displayFocusFollowsThePrintMark()
    {
        QFETCH(QString, printed);
        QFETCH(QString, focused);
        InvoFixture f;
        f.invoice("AB00000001", "1130506", "N", printed);
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmInvoprint>();
        w->EnterEditMode();
        // Stops with a clear failure when nothing has the focus; the next line would otherwise
        // read through a null pointer.
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    }

    // The lock covers the header, the customer button and the keys in the lines, but not the void
    // flag or the delete, which must go on working for a printed invoice.
    void printedInvoiceIsLocked()
    {
        InvoFixture f;
        f.invoice("AB00000001", "1130506", "N", "Y", 2);
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmInvoprint>();
        w->EnterEditMode();
        QCOMPARE(edit(w.get(), "txt發票號碼")->text(), QStringLiteral("AB00000001"));
        QVERIFY(!w->Editable);
        QVERIFY(edit(w.get(), "txt客戶全銜")->isReadOnly());
        QVERIFY(!w->scmd客戶代號->isEnabled());
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("1"));
        QCOMPARE(w->statusPanel(4)->text(), QStringLiteral("1"));
        ui::KeyChar k;
        // A digit fits the quantity column, so its being swallowed comes from the lock and not
        // from a filter on the characters.
        k.ch = U'9';
        w->fml明細->setCurrentCell(1, 3);
        w->lines().fml明細_KeyPress(k);
        QCOMPARE(k.ch, char32_t(0));
        // voided and saved: still printed
        w->cbo作廢->setCurrentIndex(w->cbo作廢->findText("Y"));
        boxes.expect("確定更新此筆資料?", ui::Answer::Yes);
        boxes.expect("資料更新完畢!");
        w->SaveRecord();
        QCOMPARE(f.value("AB00000001", "作廢"), QStringLiteral("Y"));
        QCOMPARE(f.value("AB00000001", "列印"), QStringLiteral("Y"));
        // a printed invoice can be deleted, with its lines
        boxes.expect("確定要刪除此筆資料?", ui::Answer::Yes);
        boxes.expect("資料刪除完畢!");
        // The third box comes because the deleted invoice was the only one, leaving the window
        // nothing to show.
        boxes.expect("資料庫無任何資料, 請先新增資料!");
        w->DeleteRecord(w->CurrentKey());
        QCOMPARE(f.count("Invoprint"), 0);
        QCOMPARE(f.count("發票明細"), 0);
    }

    void printMarksOnlyWhatWasPrinted_data()
    {
        QTest::addColumn<bool>("printed");
        QTest::newRow("preview closed") << false;
        QTest::newRow("printed") << true;
    }
    void printMarksOnlyWhatWasPrinted()
    {
        QFETCH(bool, printed);
        InvoFixture f;
        f.invoice("AB00000001", "1130506");
        f.invoice("AB00000002", "1130506");
        f.invoice("AB00000003", "1130506", "Y");
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmInvoprint>();
        int pages = 0;
        // Stands in for the preview and the printer. Its return value says whether anything was
        // really printed, and the marks must follow that value alone.
        w->output = [&](const report::Document& d, bool) {
            pages = d.pageCount();
            return printed;
        };
        w->EnterPrintMode();
        // The print mode proposes the highest number even though that invoice is void and won't be
        // printed.
        QCOMPARE(w->singleKeyLabel()->text(), QStringLiteral("AB00000003"));
        QCOMPARE(w->rangeBox(1)->text(), QStringLiteral("AB00000003"));
        // Choice 1 takes all invoices, 0 the single one shown and 2 the numbers between the two
        // range boxes.
        w->ChoosePrintRange(1);
        w->StartPrint("預覽列印");
        // Two valid invoices of one line each fill one form each; the void third one gets no page
        // and keeps its mark N.
        QCOMPARE(pages, 2);
        const QString mark = printed ? "Y" : "N";
        QCOMPARE(f.value("AB00000001", "列印"), mark);
        QCOMPARE(f.value("AB00000002", "列印"), mark);
        QCOMPARE(f.value("AB00000003", "列印"), QStringLiteral("N"));
        QVERIFY(!w->Editable);
        QCOMPARE(f.count("發票明細報表"), 0);
    }

    void printRefusals()
    {
        InvoFixture f;
        f.invoice("AB00000001", "1130506");
        f.invoice("AB00000002", "1130506", "Y");
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmInvoprint>();
        // Reports success for whatever it is given, so a print that slipped through would set the
        // mark and fail the last check.
        w->output = [](const report::Document&, bool) { return true; };
        w->EnterPrintMode();
        w->ChoosePrintRange(0); // the void AB00000002
        boxes.expect("查無任何資料!");
        w->StartPrint("列印");
        w->ChoosePrintRange(2);
        // The bounds are in reverse order. They aren't swapped, so the range is empty and ends in
        // the same box as a choice without valid invoices.
        w->rangeBox(0)->setText("AB00000002");
        w->rangeBox(1)->setText("AB00000001");
        boxes.expect("查無任何資料!");
        w->StartPrint("列印");
        QCOMPARE(f.value("AB00000001", "列印"), QStringLiteral("N"));
    }

    void saveAndPrintPreviewsThatInvoice()
    {
        InvoFixture f;
        f.roll("1130506", "AB00000001");
        // A second unprinted invoice, there to show that the print after a save takes only the
        // invoice just saved.
        f.invoice("AB00000005", "1130304");
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmInvoprint>();
        QStringList shown;
        bool previewed = false;
        w->output = [&](const report::Document& d, bool preview) {
            previewed = preview;
            for (const report::Page& p : d.pages)
                shown << p.text("fld發票品名");
            return true;
        };
        fillNewInvoice(w.get());
        boxes.expect("資料儲存完畢!");
        boxes.expect("確定要列印嗎?", ui::Answer::Yes);
        w->SaveRecord();
        QVERIFY(previewed);
        QCOMPARE(shown, QStringList{"製版費"});
        QCOMPARE(f.value("AB00000001", "列印"), QStringLiteral("Y"));
        QCOMPARE(f.value("AB00000005", "列印"), QStringLiteral("N"));
        // Printing doesn't end the series of entries: the window returns to add mode with the next
        // number of the roll.
        QCOMPARE(w->FormMode(), orvane::kModeAdd);
        QCOMPARE(edit(w.get(), "txt發票號碼")->text(), QStringLiteral("AB00000002"));
    }

    void offsetsDialog()
    {
        InvoFixture f;
        MsgResponder boxes;
        {
            // No offsets are stored yet, so the dialog shows its defaults. The separate scopes
            // destroy it before the second one opens, which therefore has to read what was saved.
            frmInvoprint_邊界設定 d;
            QCOMPARE(d.txt上->text(), QStringLiteral("400"));
            QCOMPARE(d.txt左->text(), QStringLiteral("0"));
            d.txt上->setText("250");
            // An offset left empty is accepted and comes back as 0.
            d.txt左->clear();
            d.scmd確定->click();
        }
        QCOMPARE(f.count("發票設定"), 1);
        {
            frmInvoprint_邊界設定 d;
            QCOMPARE(d.txt上->text(), QStringLiteral("250"));
            QCOMPARE(d.txt左->text(), QStringLiteral("0"));
            d.txt上->setFocus();
            d.txt上->selectAll();
            // The letter and the minus sign are refused and the length stops at eight digits, so
            // the final 9 is lost: 12345678.
            testing::type(d.txt上, "a-123456789");
            QCOMPARE(d.txt上->text(), QStringLiteral("12345678"));
            // Cancel must drop the typed value; the check after this block still finds 250 stored.
            d.scmd取消->click();
            if (qEnvironmentVariableIsSet("ORVANE_GRAB"))
                d.grab().save(qEnvironmentVariable("ORVANE_GRAB") + "/frmInvoprint_邊界設定.png");
        }
        QCOMPARE(f.open().scalar(R"(select "上邊界" from "發票設定")").toString(), QStringLiteral("250"));
        QCOMPARE(boxes.count(), 0);
    }

    void query()
    {
        InvoFixture f;
        f.invoice("AB00000002", "1130304");
        f.invoice("AB00000001", "1130506");
        f.invoice("AB00000004", "1130506");
        // Its customer can't be found, so the invoice is missing from both results below, although
        // its period and its date would fit.
        f.invoice("AB00000003", "1130506", "N", "N", 1, "C99"); // no such customer
        f.open().exec(R"(update "Invoprint" set "建檔日期" = '113-01-01' where "發票號碼" = 'AB00000001')");
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmInvoprint>();
        w->EnterQueryMode();
        // The range is proposed from the fixed clock. It covers the creation dates, not the
        // invoice periods.
        QCOMPARE(w->queryBox(2)->text(), QStringLiteral("113-03-01"));
        QCOMPARE(w->queryBox(3)->text(), QStringLiteral("113-05-31"));
        // newest period first, the invoice of January outside the range
        QCOMPARE(w->resultList()->rowCount(), 2);
        QCOMPARE(w->resultList()->text(1, 0), QStringLiteral("AB00000004"));
        QCOMPARE(w->resultList()->text(2, 0), QStringLiteral("AB00000002"));
        QCOMPARE(w->resultList()->text(1, 2), QStringLiteral("大同"));
        QCOMPARE(w->resultList()->columnName(10), QStringLiteral("H發票號碼"));
        // one period by number, whatever the dates
        w->ChooseQueryField(2);
        QCOMPARE(w->queryBox(0)->text(), QStringLiteral("1130506"));
        w->RunQuery();
        QCOMPARE(w->resultList()->rowCount(), 2);
        // The January invoice now appears since the dates no longer count, and within the one
        // period the numbers run upwards. AB00000002 drops out because its period is 1130304.
        QCOMPARE(w->resultList()->text(1, 0), QStringLiteral("AB00000001"));
        QCOMPARE(w->resultList()->text(2, 0), QStringLiteral("AB00000004"));
        if (qEnvironmentVariableIsSet("ORVANE_GRAB"))
            w->grab().save(qEnvironmentVariable("ORVANE_GRAB") + "/frmInvoprint_query.png");
    }
};

// Creates the QApplication that widgets need before the tests run. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestFrmInvoprint)
#include "tst_frminvoprint.moc"
