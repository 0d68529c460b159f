// The Exposeout window on the offscreen platform: the lines grid and its totals, the job
// and plate lookup, save and delete with the linked purchase and the plate flags, the
// numbering, the query panel and the print panel's range.
#include "exposefixture.h"

#include "programs/exposeout/frmexposeout.h"
#include "shared/core/records/finders.h"

#include "shared/core/values/clock.h"
#include "shared/core/exchange.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/recordwindow.h"

#include "platform/grid/listgrid.h"
#include "platform/grid/sheetgrid.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace exposeout;
using recordtest::edit;
using testing::MsgResponder;

namespace {

// ROC years count from 1911, so 2026 is 115 and numbers given out in this month begin with 11512,
// followed by four digits.
const QDateTime kNow(QDate(2026, 12, 17), QTime(10, 0)); // ROC 1151217

// Hands the text straight to the handler that runs when a cell edit ends, so checks, rounding and
// totals happen without typing into an editor.
void endEdit(frmExposeout& w, int row, int col, const QString& text)
{
    w.fml明細->setCurrentCell(row, col);
    grid::EditEvent e;
    e.row = row;
    e.col = col;
    e.text = text;
    w.lines().fml明細_EndEdit(e);
}

// F9 in the job cell of the row, choosing plate line `plate` (from 1) of the job listed first
// for the key.
void chooseJob(frmExposeout& w, int row, const QString& key, int plate)
{
    // The answer is queued before F9 is sent, because the key handler does not return until the
    // dialog has closed.
    testing::ModalDriver dialogs;
    dialogs.next(QStringLiteral("frm製版輔助視窗_晒版外發"), [plate](QDialog& d) {
        // MSHFlexGrid2 is the plate list of the dialog; Return in it takes the current row and
        // closes the dialog.
        auto* plates = testing::find<grid::ListGrid>(&d, QStringLiteral("MSHFlexGrid2"));
        plates->setCurrentRow(plate);
        plates->setFocus();
        testing::press(plates, Qt::Key_Return);
    });
    w.fml明細->setCurrentCell(row, 工單單號);
    w.fml明細->setCellText(row, 工單單號, key);
    ui::KeyDown k;
    k.key = Qt::Key_F9;
    w.lines().fml明細_KeyDown(k);
}

// Return in the code box looks the vendor up, which also sets TaxRate to the 5 stored for V01.
void chooseVendor(frmExposeout& w)
{
    QLineEdit* v = edit(&w, "txt廠商代號");
    v->setFocus();
    v->setText(QStringLiteral("V01"));
    testing::press(v, Qt::Key_Return);
}

// A new order of plate lines (job, plate row in the lookup) priced at `price` each.
void newOrder(frmExposeout& w, const QList<std::pair<QString, int>>& plates, const QString& price)
{
    chooseVendor(w);
    int row = 0;
    for (const auto& [job, plate] : plates) {
        chooseJob(w, ++row, job, plate);
        // Ending the price edit works out 小計: 4 plates at 150 give 600. An empty price leaves the
        // order's total at 0.
        endEdit(w, row, 單價, price);
    }
}

} // namespace

// Each test creates its ExposeFixture first, then the message responder, then the window. The
// window reads the database the fixture has set up, and as locals are destroyed in reverse order
// it is gone before the other two.
class TestExposeout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    // Qt Test runs init before and cleanup after each test function, so order numbers and default
    // dates do not depend on the day the tests run.
    void init() { orvane::SetFixedNow(kNow); }
    void cleanup() { orvane::SetFixedNow(QDateTime()); }

    void opensOnANewOrder()
    {
        ExposeFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmExposeout>();
        // These are the columns lineGrid marks with continueEdit; a change there has to be
        // repeated here.
        QCOMPARE(testing::continuedColumns(w->fml明細), (QStringList{"拼版方式", "版材", "印刷廠", "備註"}));
        QCOMPARE(w->windowTitle(), QStringLiteral("Exposeout"));
        QCOMPARE(w->FormMode(), orvane::kModeAdd);
        QVERIFY(edit(w.get(), "txt單號")->isReadOnly());
        // The number box of a new order stays empty, because the number is only given out on
        // saving.
        QCOMPARE(edit(w.get(), "txt單號")->text(), QString());
        QCOMPARE(edit(w.get(), "txt日期")->text(), QStringLiteral("1151217"));
        // Focus may arrive only once events have been processed, so the check is repeated until it
        // holds or times out.
        QTRY_COMPARE(w->focusWidget(), edit(w.get(), "txt廠商代號"));
        QVERIFY(edit(w.get(), "txt金額")->isHidden());
        QCOMPARE(w->fml明細->columnHeading(12), QStringLiteral("結案"));
        QVERIFY(w->fml明細->isColumnHidden(廠商代號));
        QCOMPARE(boxes.count(), 0);
        // Esc ends at once, asking nothing.
        testing::press(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(boxes.count(), 0);
    }

    void linesAmountsAndLimits()
    {
        ExposeFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmExposeout>();
        chooseVendor(*w);
        QCOMPARE(w->TaxRate, 5.0);
        // The lookup fills the row: 正版 2 + 反版 2 + 輪轉 "" → 4 plates, 結案 "Y".
        chooseJob(*w, 1, QStringLiteral("115120001"), 2);
        QCOMPARE(w->fml明細->cellText(1, 工單單號), QStringLiteral("115120001"));
        QCOMPARE(w->fml明細->cellText(1, 序), QStringLiteral("2"));
        QCOMPARE(w->fml明細->cellText(1, 印件名稱), QStringLiteral("月曆1"));
        QCOMPARE(w->fml明細->cellText(1, 印刷廠), QStringLiteral("永豐印刷"));
        QCOMPARE(w->fml明細->cellText(1, 廠商代號), QStringLiteral("P01"));
        QCOMPARE(w->fml明細->cellText(1, 版數), QStringLiteral("4"));
        QCOMPARE(w->fml明細->cellText(1, 結案), QStringLiteral("Y"));
        // After the lookup the cursor has moved one column on, from the job cell to 序.
        QCOMPARE(w->fml明細->currentCol(), int(序));
        QCOMPARE(w->LineCount(), 1);

        endEdit(*w, 1, 版數, QStringLiteral("3"));
        endEdit(*w, 1, 單價, QStringLiteral("150"));
        QCOMPARE(w->fml明細->cellText(1, 單價), QStringLiteral("150.00"));
        QCOMPARE(w->fml明細->cellText(1, 小計), QStringLiteral("450"));
        endEdit(*w, 1, 單價, QStringLiteral("12.345"));
        QCOMPARE(w->fml明細->cellText(1, 單價), QStringLiteral("12.35"));
        endEdit(*w, 1, 版數, QStringLiteral("2.6"));
        QCOMPARE(w->fml明細->cellText(1, 版數), QStringLiteral("3"));
        // 3 plates at 12.35 make 37.05, and 小計 has no decimals.
        QCOMPARE(w->fml明細->cellText(1, 小計), QStringLiteral("37"));
        // A text that is no number is refused: the cells keep their numbers.
        for (auto [col, typed] : {std::pair{版數, "2.5.1"}, {單價, "12x"}, {小計, "6-0"}}) {
            // The refusal uses the message for text that is too long, although these texts are
            // short. It has to be expected before the edit that raises it.
            boxes.expect(QStringLiteral("最多只可輸入10個字!"));
            const QString before = w->fml明細->cellText(1, col);
            endEdit(*w, 1, col, QString::fromUtf8(typed));
            QCOMPARE(w->fml明細->cellText(1, col), before);
            QCOMPARE(w->fml明細->cellText(1, 小計), QStringLiteral("37"));
        }
        boxes.expect(QStringLiteral("最多只可輸入10個字!"));
        endEdit(*w, 1, 版數, QStringLiteral("12345678901"));
        QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
        QCOMPARE(w->fml明細->cellText(1, 版數), QStringLiteral("1234567890"));
        // The count is cut to ten digits, but 小計 keeps 37 and is not worked out from the cut
        // number.
        QCOMPARE(w->fml明細->cellText(1, 小計), QStringLiteral("37"));
        // Typed text in the job columns is discarded.
        endEdit(*w, 1, 序, QStringLiteral("9"));
        QCOMPARE(w->fml明細->cellText(1, 序), QStringLiteral("2"));

        // Totals at 5 %: 600 + 635 → 1235, 62 (61.75 rounded), 1297.
        endEdit(*w, 1, 小計, QStringLiteral("600"));
        chooseJob(*w, 2, QStringLiteral("115120002"), 1);
        endEdit(*w, 2, 小計, QStringLiteral("635"));
        QCOMPARE(w->lbl合計->text(), QStringLiteral("1235"));
        QCOMPARE(w->lbl稅額->text(), QStringLiteral("62"));
        QCOMPARE(w->lbl總計->text(), QStringLiteral("1297"));

        // 結案: "y" typed becomes "Y"; a click toggles within LineCount only.
        w->fml明細->setCurrentCell(2, 結案);
        // The handler changes the key in place, so the test looks at k.ch and not at the cell.
        ui::KeyChar k{U'y'};
        w->lines().fml明細_KeyPress(k);
        QCOMPARE(k.ch, char32_t(U'Y'));
        // The lookup had set this row to "Y", so one click turns it to "N". Row 3 lies beyond the
        // two lines in use and stays empty.
        w->lines().fml明細_Click(2, 結案);
        QCOMPARE(w->fml明細->cellText(2, 結案), QStringLiteral("N"));
        w->lines().fml明細_Click(3, 結案);
        QCOMPARE(w->fml明細->cellText(3, 結案), QString());

        // Delete in the job cell empties the job's columns; price and amount stay.
        w->fml明細->setCurrentCell(2, 工單單號);
        ui::KeyDown del;
        del.key = Qt::Key_Delete;
        w->lines().fml明細_KeyDown(del);
        QCOMPARE(w->fml明細->cellText(2, 版數), QString());
        QCOMPARE(w->fml明細->cellText(2, 小計), QStringLiteral("635"));

        // The row delete recomputes the totals.
        w->fml明細->setCurrentCell(1, 工單單號);
        // Row 1 with its 600 goes. The other line still counts although its job was emptied, and
        // its 635 is all that is left.
        w->lines().cmd刪除_Click();
        QCOMPARE(w->LineCount(), 1);
        QCOMPARE(w->lbl合計->text(), QStringLiteral("635"));
    }

    void aLongPhraseIsKeptWhole()
    {
        ExposeFixture f;
        // Longer than the 20 allowed for typing but below the 50 that apply to a looked-up phrase.
        const QString phrase = QStringLiteral("十五個中文字的拼版方式說明文字"); // 30 Big5 bytes
        {
            db::Connection c = f.open();
            c.exec(R"(insert into "片語資料" ("代號","類別","內容") values ('D1','D-拼版方式',?))", {phrase});
        }
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmExposeout>();
        testing::ModalDriver dialogs;
        dialogs.next(QStringLiteral("frm片語輔助視窗"), [](QDialog& d) { testing::press(&d, Qt::Key_Return); });
        w->fml明細->setCurrentCell(1, 拼版方式);
        w->lines().cmd輔助_Click();
        QCOMPARE(w->fml明細->cellText(1, 拼版方式), phrase);
        // A phrase alone, with no job chosen, is enough to make the row count as a line.
        QCOMPARE(w->LineCount(), 1);
    }

    // Follows two orders through their whole life in one window. Each step builds on what the one
    // before has stored, so the steps cannot be reordered or taken out singly.
    void saveEditRenameAndDelete()
    {
        ExposeFixture f;
        {
            // Purchdesk's own purchase of the month: the sequence is shared.
            db::Connection c = f.open();
            // Takes sequence 0003 of the month, so the next linked purchase must be 115120004. It
            // has no 流程 and is therefore left out of the counts for 晒版 below.
            c.exec(R"(insert into "採購資料" ("採購單號","廠商代號","合計") values ('115120003','V01',0))");
        }
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmExposeout>();

        // 合計 0: no purchase, 採購單號 Null.
        newOrder(*w, {{QStringLiteral("115120001"), 1}}, QString());
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("資料更新"));
        // After the first save the window stays on the order in edit mode, so the next F8 would
        // ask before it updates; EnterAddMode below starts a new order instead.
        QCOMPARE(w->FormMode(), orvane::kModeEdit);
        QCOMPARE(w->CurrentKey(), QStringLiteral("115120001"));
        QVERIFY(f.scalar(R"(select "採購單號" from "晒版外發資料")").isNull());
        QCOMPARE(f.scalar(R"(select count(*) from "採購資料" where "流程" = '晒版')").toInt(), 0);
        QCOMPARE(f.flag("115120001", 1), QStringLiteral("Y"));

        // A second order above 0: the next shared purchase number; saved again, the same.
        w->EnterAddMode();
        newOrder(*w, {{QStringLiteral("115120002"), 1}, {QStringLiteral("115120002"), 2}}, QStringLiteral("150"));
        // Only the second line is set to "N", which shows that each plate takes its flag from its
        // own line.
        w->fml明細->setCellText(2, 結案, QStringLiteral("N"));
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(w->CurrentKey(), QStringLiteral("115120002"));
        QCOMPARE(w->PurchaseNumber, QStringLiteral("115120004"));
        QCOMPARE(f.flag("115120002", 1), QStringLiteral("Y"));
        QCOMPARE(f.flag("115120002", 2), QStringLiteral("N"));
        db::Connection c = f.open();
        // Asks the database again on every call, so the checks see the state after the latest
        // save. The columns are read by position below: 0 合計, 1 稅額, 3 備註, 4 外發單號, 6 聯絡電話, 7 業務員名稱.
        auto purchase = [&] {
            return c.query(R"(select "合計", "稅額", "總計", "備註", "外發單號", "已付金額", "聯絡電話", "業務員名稱")"
                           R"( from "採購資料" where "流程" = '晒版')");
        };
        QCOMPARE(purchase().size(), 1);
        // Two lines of 4 plates at 150 make 1200, and 5 % of that is 60.
        QCOMPARE(purchase().first().number(0), 1200.0);
        QCOMPARE(purchase().first().number(1), 60.0);
        QCOMPARE(purchase().first().text(3), QStringLiteral("晒版外發 115120002"));
        QCOMPARE(purchase().first().text(6), QStringLiteral("02-1111"));
        QCOMPARE(purchase().first().text(7), QString());
        const db::Rows lines = c.query(R"(select "物料名稱", "數量", "單價", "小計", "序" from "採購明細" order by "序")");
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].text(0), QStringLiteral("月曆2"));
        QCOMPARE(lines[0].number(1), 4.0);
        QCOMPARE(lines[0].number(3), 600.0);

        // An update raises two boxes, first the question and then the notice, and they are
        // expected in that order.
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        // Saving again must replace the purchase and its two lines; a second set would double what
        // is owed to the vendor.
        QCOMPARE(purchase().size(), 1);
        QCOMPARE(f.scalar(R"(select count(*) from "採購明細" where "流程" = '晒版')").toInt(), 2);
        QCOMPARE(f.scalar(R"(select "採購單號" from "晒版外發資料" where "單號" = '115120002')").toString(),
                 QStringLiteral("115120004"));

        // A removed line gives its plate back ("N").
        w->fml明細->setCurrentCell(1, 工單單號);
        w->lines().cmd刪除_Click();
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        // The line is no longer in the grid, so its plate can only be released by going through
        // the lines as they were stored before.
        QCOMPARE(f.flag("115120002", 1), QStringLiteral("N"));
        QCOMPARE(purchase().first().number(0), 600.0);

        // Rename onto an existing number: "單號重複!" under "更新錯誤", nothing stored.
        boxes.expect(QStringLiteral("確定修改單號?"), ui::Answer::Yes);
        // The number box is read-only until a click on it is answered with Yes, so the text can
        // only be changed after this.
        QTest::mousePress(edit(w.get(), "txt單號"), Qt::LeftButton);
        edit(w.get(), "txt單號")->setText(QStringLiteral("115120001"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("單號重複!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
        // Both orders are still there, so the refused rename has overwritten neither of them.
        QCOMPARE(f.scalar(R"(select count(*) from "晒版外發資料")").toInt(), 2);

        // Rename to a new number: the purchase follows, same 採購單號.
        edit(w.get(), "txt單號")->setText(QStringLiteral("115129999"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(purchase().first().text(4), QStringLiteral("115129999"));
        QCOMPARE(purchase().first().text(3), QStringLiteral("晒版外發 115129999"));
        QCOMPARE(f.scalar(R"(select "採購單號" from "晒版外發資料" where "單號" = '115129999')").toString(),
                 QStringLiteral("115120004"));
        QCOMPARE(w->CurrentKey(), QStringLiteral("115120001")); // the first order after a rename

        // Edited down to 0: the purchase and its lines go.
        w->ShowRecordByKey(QStringLiteral("115129999"));
        // An amount of 0 on the only line brings 合計 to 0, and an order without a total keeps no
        // purchase.
        endEdit(*w, 1, 小計, QStringLiteral("0"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(purchase().size(), 0);
        QCOMPARE(f.scalar(R"(select count(*) from "採購明細" where "流程" = '晒版')").toInt(), 0);

        // The delete gives the plates back.
        QCOMPARE(f.flag("115120002", 2), QStringLiteral("N"));
        // The plate was "N" so far. It is flagged first so that the delete has something to give
        // back.
        w->fml明細->setCellText(1, 結案, QStringLiteral("Y"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(f.flag("115120002", 2), QStringLiteral("Y"));
        boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料刪除完畢!"));
        testing::press(w.get(), Qt::Key_F3);
        QCOMPARE(f.flag("115120002", 2), QStringLiteral("N"));
        QCOMPARE(f.scalar(R"(select count(*) from "晒版外發明細" where "單號" = '115129999')").toInt(), 0);
        QCOMPARE(w->CurrentKey(), QStringLiteral("115120001"));
    }

    void aPaymentRefusesAndPurchdeskRefusesTheLinkedPurchase()
    {
        ExposeFixture f;
        // Stores the order as already linked to purchase 115120009. The inserts below add that
        // purchase and a payment line for it, and the payment is what locks the order.
        f.order("115120001", "1151217", {{"115120001", 1, 4, 150, 600, "Y"}}, QStringLiteral("115120009"), 600);
        {
            db::Connection c = f.open();
            c.exec(R"(insert into "採購資料" ("採購單號","廠商代號","合計","流程","外發單號") values ('115120009','V01',600,'晒版','115120001'))");
            c.exec(R"(insert into "付款銷帳明細" ("採購單號","序","付款單號") values ('115120009',1,'P1'))");
        }
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmExposeout>();
        w->EnterEditMode();
        QVERIFY(w->PaymentLocked);
        const QString locked = QStringLiteral("此筆資料已有相關付款資料, 故無法「修改」或「刪除」!");
        // Expected twice, once for the save with F8 and once for the delete with F3.
        boxes.expect(locked).expect(locked);
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("警告"));
        testing::press(w.get(), Qt::Key_F3);
        QCOMPARE(f.scalar(R"(select count(*) from "晒版外發資料")").toInt(), 1);
        // Purchdesk refuses the linked purchase while the order carries it with 合計 above 0.
        db::Connection c = f.open();
        // Takes the purchase's 流程 and its number. This order has a 合計 of 600, so the purchase is
        // held.
        QVERIFY(orvane::OutsourcingLocks(c, QStringLiteral("晒版"), QStringLiteral("115120009")));
    }

    // The sequence starts again each month: 115110007 of the month before does not lead to 0008,
    // and the next two orders get 0001 and 0002.
    void numbering()
    {
        ExposeFixture f;
        f.order("115110007", "1151130", {});
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmExposeout>();
        chooseVendor(*w);
        // A date of last month still gets this month's number.
        edit(w.get(), "txt日期")->setText(QStringLiteral("1151130"));
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(w->CurrentKey(), QStringLiteral("115120001"));
        w->EnterAddMode();
        chooseVendor(*w);
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(w->CurrentKey(), QStringLiteral("115120002"));
    }

    void queryPanel()
    {
        ExposeFixture f;
        // One order with two lines and one with none, so the results show whether a condition
        // works on orders or on their lines.
        f.order("115120001", "1151201", {{"115120001", 1, 4, 0, 0, "Y"}, {"115120001", 2, 4, 0, 0, "Y"}});
        f.order("115120002", "1151202", {});
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmExposeout>();
        testing::press(w.get(), Qt::Key_F2);
        QCOMPARE(w->FormMode(), orvane::kModeQuery);
        QCOMPARE(w->chosenQueryField(), 4);
        QCOMPARE(w->resultList()->rowCount(), 2);
        QCOMPARE(w->resultList()->columnName(9), QStringLiteral("H單號"));
        // Fills the search text and the two ends of the date range, runs the query and returns the
        // order number of each result row. An order with two lines therefore appears twice.
        auto run = [&](int condition, const QString& text, const QString& from, const QString& to) {
            w->ChooseQueryField(condition);
            w->queryBox(0)->setText(text);
            w->queryBox(1)->setText(from);
            w->queryBox(2)->setText(to);
            w->RunQuery();
            QStringList keys;
            for (int r = 1; r <= w->resultList()->rowCount(); ++r)
                keys << w->resultList()->text(r, 9);
            return keys;
        };
        // The later number comes first, and the order without lines still takes one row.
        const QStringList all{"115120002", "115120001", "115120001"};
        QCOMPARE(run(0, "", "1151201", "1151231"), all);
        QCOMPARE(run(1, "晒", "1151201", "1151231"), all);
        QCOMPARE(run(3, "E0", "1151201", "1151231"), all);
        // Conditions 2 and 4 leave out the order that has no lines, even when the search text is
        // empty as it is here.
        QCOMPARE(run(2, "", "1151201", "1151231"), (QStringList{"115120001", "115120001"}));
        QCOMPARE(run(4, "1151", "1151201", "1151231"), (QStringList{"115120001", "115120001"}));
        // A range that starts after it ends finds nothing, and the status panel then shows a count
        // of 0.
        QCOMPARE(run(0, "", "1151231", "1151201"), QStringList());
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("0"));
    }

    void printPanelOffersTheOrderOnScreen()
    {
        ExposeFixture f;
        f.order("115120001", "1151201", {});
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmExposeout>();
        // Edit mode brings up the stored order, whose number the print panel then offers.
        w->EnterEditMode();
        testing::press(w.get(), Qt::Key_F4);
        QCOMPARE(w->FormMode(), orvane::kModePrint);
        QCOMPARE(w->singleKeyLabel()->text(), QStringLiteral("115120001"));
        QCOMPARE(w->rangeBox(0)->text(), QStringLiteral("115120001"));
        // The upper end is a text that sorts after any number made of digits, so the range runs
        // from the order on screen to the last one.
        QCOMPARE(w->rangeBox(1)->text(), QStringLiteral("zzzzzzzzz"));
        QCOMPARE(w->reportOption(0)->text(), QStringLiteral("晒版外發單"));
    }

    void anOrderOfARemovedVendorCannotBeShown()
    {
        ExposeFixture f;
        f.order("115120001", "1151201", {});
        {
            db::Connection c = f.open();
            // The order still names V01, but the vendor's row is gone by the time the window
            // opens.
            c.exec(R"(delete from "廠商資料" where "廠商代號" = 'V01')");
        }
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmExposeout>();
        boxes.expect(QStringLiteral("依單號顯示資料發生錯誤!"));
        w->EnterEditMode();
        // With nothing shown, save and delete are switched off, so neither can act on an order
        // that was not loaded.
        QVERIFY(!w->button("save")->isEnabled());
        QVERIFY(!w->button("del")->isEnabled());
    }
};

// QTEST_MAIN creates the application object that the windows and dialogs of these tests need.
QTEST_MAIN(TestExposeout)
#include "tst_exposeout.moc"
