// The Purchdesk window on the offscreen platform: opening, keys, vendor entry, the lines
// grid, save and delete, the query panel.
#include "purchfixture.h"

#include "programs/purchdesk/frmpurchdesk.h"

#include "shared/core/values/clock.h"
#include "shared/core/exchange.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/recordwindow.h"

#include "platform/grid/listgrid.h"
#include "platform/grid/sheetgrid.h"
#include "platform/report/preview.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using purchdesk::ComputeTotals;
using purchdesk::frmPurchdesk;

using recordtest::edit;
using testing::MsgResponder;

namespace {

// The default purchase date and the date range of the query panel are derived from this time, so
// the literals 1151217, 1151001 and 1151231 in the tests depend on it.
const QDateTime kNow(QDate(2026, 12, 17), QTime(10, 0)); // ROC 1151217

// Builds the event the grid sends when a cell edit ends, so a test can call the handler without
// going through the cell editor. The caller needs a named variable, since the handler reports back
// through the event's cancel flag.
grid::EditEvent endEdit(int row, int col, const QString& text)
{
    grid::EditEvent e;
    e.row = row;
    e.col = col;
    e.text = text;
    return e;
}

} // namespace

// Drives the real window against a database of its own for each test. Orders are stored before
// openWindow(), because the window reads the current key on opening; changes made afterwards
// through a second connection play another workstation. MsgResponder answers message boxes and
// ModalDriver handles dialogs, and both must be told what to expect before the key or call that
// opens them, since that call does not return until the box is closed.
class TestPurchdesk : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test function, so the window layer is connected
    // before a window opens.
    void initTestCase() { orvane::ConnectWindowLayer(); }
    void init() { orvane::SetFixedNow(kNow); }
    // Runs after each test function and each data row, also when a check failed, so kNow does not
    // stay set beyond the test that needed it.
    void cleanup() { orvane::SetFixedNow(QDateTime()); }

    // The window opens ready for a new order, although two are stored: the current key is the
    // newest number, while the number box is empty and read-only because the save draws the
    // number.
    void opensOnANewOrder()
    {
        PurchFixture f;
        f.purchase("115120001", "Y", "物料", {"M001"}, {5});
        f.purchase("115120002", "", "", {}, {});
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPurchdesk>();
        QCOMPARE(testing::continuedColumns(w->fml明細), (QStringList{"代號", "名稱規格", "單位"}));
        QCOMPARE(w->windowTitle(), QStringLiteral("Purchdesk"));
        QCOMPARE(w->FormMode(), orvane::kModeAdd);
        QCOMPARE(w->CurrentKey(), QStringLiteral("115120002"));
        QCOMPARE(edit(w.get(), "txt採購單號")->text(), QString());
        QVERIFY(edit(w.get(), "txt採購單號")->isReadOnly());
        QCOMPARE(edit(w.get(), "txt採購日期")->text(), QStringLiteral("1151217"));
        QCOMPARE(w->cbo入庫->currentText(), QStringLiteral("N"));
        QCOMPARE(w->cbo種類->currentText(), QString());
        QCOMPARE(w->LineCount(), 0);
        QCOMPARE(w->lbl合計->text(), QStringLiteral("0"));
        // With ORVANE_GRAB set to a directory, a picture of the opened window is saved there; the
        // checks are the same either way.
        if (qEnvironmentVariableIsSet("ORVANE_GRAB"))
            w->grab().save(qEnvironmentVariable("ORVANE_GRAB") + QStringLiteral("/frmPurchdesk.png"));
        // Every caption shows all its characters at the suite's font.
        const QStringList clipped = testing::clippedLabels(w.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(", "))));
        QVERIFY(!w->button("save") || w->button("save")->isEnabled());
        // This order was stored with an empty received flag, so finding N here means that opening
        // the window tidied the table. It must do so without a message, as the next check shows.
        QCOMPARE(f.scalar(R"(select "入庫" from "採購資料" where "採購單號" = '115120002')").toString(),
                 QStringLiteral("N"));
        QCOMPARE(boxes.count(), 0);
    }

    // Escape drops unsaved input without asking. The remark is typed first so that there is
    // something to lose, and the count of 0 shows that no question came up.
    void escClosesAtOnce()
    {
        PurchFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPurchdesk>();
        testing::type(edit(w.get(), "txt備註"), QStringLiteral("未存"));
        testing::press(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(boxes.count(), 0);
    }

    void pageUpOnTheFirst()
    {
        PurchFixture f;
        f.purchase("115120001", "N", "物料", {"M001"}, {5});
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPurchdesk>();
        // The window opens in add mode, so the test has to switch before the stored order is
        // displayed. With one order on file it is the first as well as the last.
        w->EnterEditMode();
        QCOMPARE(edit(w.get(), "txt採購單號")->text(), QStringLiteral("115120001"));
        QCOMPARE(w->lbl廠商簡稱->text(), QStringLiteral("大華紙業"));
        QCOMPARE(w->LineCount(), 1);
        QCOMPARE(w->fml明細->cellText(1, 1), QStringLiteral("M001"));
        // Page Up on the first order gives this message and leaves the order on display, as the
        // number box shows afterwards.
        boxes.expect(QStringLiteral("目前的資料錄位置在第一筆!"));
        testing::press(w.get(), Qt::Key_PageUp);
        QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
        QCOMPARE(edit(w.get(), "txt採購單號")->text(), QStringLiteral("115120001"));
    }

    void addSavesAndShowsTheNewestInEditMode()
    {
        PurchFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPurchdesk>();
        edit(w.get(), "txt廠商代號")->setFocus();
        edit(w.get(), "txt廠商代號")->setText(QStringLiteral("V01"));
        // Return in the vendor box runs the lookup: it fills the short name, the telephone and the
        // tax rate, then moves on to the date. The rate of 5 set here feeds the tax check further
        // down.
        testing::press(edit(w.get(), "txt廠商代號"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt採購日期"));
        QCOMPARE(w->lbl廠商簡稱->text(), QStringLiteral("大華紙業"));
        QCOMPARE(edit(w.get(), "txt聯絡電話")->text(), QStringLiteral("02-1111"));
        QCOMPARE(w->TaxRate, 5.0);
        w->cbo入庫->setCurrentIndex(w->cbo入庫->findText("Y"));
        // The kind has to be chosen before a code is entered. It decides whether the code is
        // looked up among supplies or plates, and changing it later empties the lines.
        w->cbo種類->setEditText(QStringLiteral("物料"));
        auto& l = w->lines();
        w->fml明細->setCurrentCell(1, 1);
        grid::EditEvent e = endEdit(1, 1, QStringLiteral("M001"));
        l.fml明細_EndEdit(e);
        w->fml明細->setCurrentCell(1, 3);
        e = endEdit(1, 3, QStringLiteral("4"));
        l.fml明細_EndEdit(e);
        // 4 x 12.5 = 50, with the price filled in by the lookup of M001. The tax is 2.5 and rounds
        // to 3, so the stored grand total is 53.
        QCOMPARE(w->fml明細->cellText(1, 6), QStringLiteral("50"));
        QCOMPARE(w->lbl稅額->text(), QStringLiteral("3"));
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("資料更新"));
        // After the save the window leaves add mode and shows the order under its drawn number.
        // The stock goes from 100 to 104 because the order is marked received.
        QCOMPARE(w->FormMode(), orvane::kModeEdit);
        QCOMPARE(edit(w.get(), "txt採購單號")->text(), QStringLiteral("115120001"));
        QCOMPARE(f.stock("物料資料", "M001"), 104.0);
        QCOMPARE(f.scalar(R"(select "總計" from "採購資料")").toDouble(), 53.0);
    }

    void refusedEditAndDelete()
    {
        PurchFixture f;
        f.purchase("115120001", "N", "物料", {"M001"}, {5});
        db::Connection c = f.open();
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPurchdesk>();
        w->EnterEditMode();
        // A payment recorded elsewhere after the display.
        c.exec(R"(insert into "付款銷帳明細" ("採購單號","序","付款單號") values ('115120001', 1, 'PAY1'))");
        const QString refused = QStringLiteral("此筆資料已有相關付款資料, 故無法「修改」或「刪除」!");
        // The two boxes are answered in this order. The question still appears because the window
        // does not know of the payment yet; the refusal comes from the save itself.
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(refused);
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("警告"));
        QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
        // The log is emptied so that texts() below holds just what F3 brings up.
        boxes.clearLog();
        // Shown again, the flag refuses before any question.
        w->EnterEditMode();
        boxes.expect(refused);
        testing::press(w.get(), Qt::Key_F3);
        QCOMPARE(boxes.texts(), QStringList{refused});
        QCOMPARE(f.scalar(R"(select count(*) from "採購資料")").toInt(), 1);
    }

    // Return on an empty vendor box opens the vendor list unfiltered. Closing it without a choice
    // must leave the vendor fields empty and set the tax rate to 0.
    void emptyVendorAndEnterListsAll()
    {
        PurchFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPurchdesk>();
        // A rate other than 0, so that the last check proves a reset and not just the starting
        // value.
        w->TaxRate = 7;
        testing::ModalDriver dialogs;
        // Starts at -1, which no grid returns as its row count, so a dialog that did not open
        // fails the comparison with 2.
        int rows = -1;
        dialogs.next("frm廠商輔助視窗", [&](QDialog& d) {
            rows = testing::find<grid::ListGrid>(&d, "MSHFlexGrid1")->rowCount();
            d.reject();
        });
        // The dialog runs inside the key press below, and the handler has to close it. Without
        // d.reject() the press would not return.
        QLineEdit* v = edit(w.get(), "txt廠商代號");
        v->setFocus();
        testing::press(v, Qt::Key_Return);
        QCOMPARE(rows, 2);
        QCOMPARE(v->text(), QString());
        QCOMPARE(w->lbl廠商簡稱->text(), QString());
        QCOMPARE(edit(w.get(), "txt聯絡電話")->text(), QString());
        QCOMPARE(w->TaxRate, 0.0);
    }

    void lines_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("cells"); // columns 1-6 after the edit
        QTest::addColumn<QString>("message");
        const QString c16 = QStringLiteral("ABCDEFGHIJKLMNOP");
        // Chinese characters count double against the limit of 40, so 21 of them make 42 and the
        // text is cut to 20. The ASCII code above is one over its limit of 15 and loses its last
        // character.
        const QString n21 = QString(21, QChar(0x5370));
        // The name finds the supply as well as the code does, and the code cell ends up with M001.
        // The amount stays empty because no quantity has been entered.
        QTest::newRow("supply by name") << "物料" << 1 << "銅版紙"
                                        << QStringList{"M001", "銅版紙", "", "包", "12.50", ""} << "";
        QTest::newRow("unknown supply empties") << "物料" << 1 << "XX"
                                                << QStringList{"", "", "", "", "", ""} << "";
        QTest::newRow("plate") << "版材" << 1 << "P01" << QStringList{"P01", "PS版 1030 　富士", "", "", "", ""} << "";
        // The name of a plate is put together from several columns with separators between them.
        // For an unknown plate the parts are empty and the separators remain, an ordinary space
        // and a wide one.
        QTest::newRow("unknown plate") << "版材" << 1 << "XX" << QStringList{"", " 　", "", "", "", ""} << "";
        QTest::newRow("no kind") << "" << 1 << "M001" << QStringList{"", "", "", "", "", ""} << "請選擇一項種類！";
        QTest::newRow("16-byte code") << "物料" << 1 << c16 << QStringList{c16.left(15), "", "", "", "", ""}
                                      << "最多只可輸入15個字!";
        QTest::newRow("21 Chinese characters") << "物料" << 2 << n21 << QStringList{"", n21.left(20), "", "", "", ""}
                                               << "最多只可輸入40個字!";
        // The quantity is shown with two decimals, and the amount is worked out at once; without a
        // price it is 0.
        QTest::newRow("quantity 3") << "物料" << 3 << "3" << QStringList{"", "", "3.00", "", "", "0"} << "";
    }
    void lines()
    {
        QFETCH(QString, kind);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QStringList, cells);
        QFETCH(QString, message);
        PurchFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPurchdesk>();
        // Set before the edit, because the code lookup depends on the kind and a change of kind
        // clears the grid.
        w->cbo種類->setEditText(kind);
        if (!message.isEmpty())
            boxes.expect(message);
        w->fml明細->setCurrentCell(1, col);
        grid::EditEvent e = endEdit(1, col, typed);
        w->lines().fml明細_EndEdit(e);
        // The handler cancels the grid's own entry in all of these cases and writes the cells
        // itself. Otherwise the raw text, such as 3 or the overlong code, could replace the 3.00
        // or the shortened text.
        QVERIFY(e.cancel);
        QStringList got;
        for (int c = 1; c <= 6; ++c)
            got << w->fml明細->cellText(1, c);
        QCOMPARE(got, cells);
    }

    void amountsAndTotals()
    {
        PurchFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPurchdesk>();
        w->cbo種類->setEditText(QStringLiteral("物料"));
        auto& l = w->lines();
        // Selects the cell before ending the edit in it, as happens when a user types, so that
        // handlers using the current cell see the same position as the event.
        auto put = [&](int row, int col, const QString& t) {
            w->fml明細->setCurrentCell(row, col);
            grid::EditEvent e = endEdit(row, col, t);
            l.fml明細_EndEdit(e);
        };
        put(1, 3, "5");
        put(1, 5, "12.5");
        QCOMPARE(w->fml明細->cellText(1, 6), QStringLiteral("63"));
        put(2, 6, "947");
        w->TaxRate = 5;
        // The rate was assigned directly, not through the vendor lookup, so the totals have to be
        // computed by hand. 5 percent of 1010 is 50.5, shown as 51.
        w->ComputeTotals();
        QCOMPARE(w->lbl合計->text(), QStringLiteral("1010"));
        QCOMPARE(w->lbl稅額->text(), QStringLiteral("51"));
        QCOMPARE(w->lbl總計->text(), QStringLiteral("1061"));
        put(3, 2, "x");
        QCOMPARE(w->LineCount(), 3);
        w->fml明細->setCurrentCell(2, 1);
        QVERIFY(w->cmd刪除->isEnabled());
        w->cmd刪除->click();
        QCOMPARE(w->LineCount(), 2);
        QCOMPARE(w->fml明細->cellText(2, 2), QStringLiteral("x"));
        QCOMPARE(w->lbl合計->text(), QStringLiteral("63"));
        w->fml明細->setCurrentCell(4, 1);
        QVERIFY(!w->cmd刪除->isEnabled());
        // A kind change empties the lines.
        w->cbo種類->setEditText(QStringLiteral("版材"));
        QCOMPARE(w->LineCount(), 0);
        QCOMPARE(w->fml明細->cellText(1, 2), QString());
    }

    // Follows one search through the panel: the default conditions, a condition without hits, one
    // with a drop-down, then viewing an order and coming back. The order of January 114 lies
    // outside the default dates and must not show up.
    void queryPanel()
    {
        PurchFixture f;
        f.purchase("115120001", "Y", "物料", {"M001", "M002", "X9"}, {1, 2, 3});
        f.purchase("115120002", "N", "物料", {}, {});
        f.purchase("114010001", "N", "", {"Z1"}, {1}, QVariant(), QVariant(), "1140105");
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPurchdesk>();
        w->EnterQueryMode();
        QCOMPARE(w->chosenQueryField(), 0);
        QCOMPARE(w->queryText(0), QString());
        QCOMPARE(w->queryText(1), QStringLiteral("1151001"));
        QCOMPARE(w->queryText(2), QStringLiteral("1151231"));
        QCOMPARE(w->resultList()->rowCount(), 4); // three lines and an order without lines
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("4"));

        w->ShowQueryConditions();
        // Condition 4 is the invoice number, which ignores dates, so both date boxes are hidden.
        // isHidden() asks about the box itself, whether or not its parent is on screen.
        w->ChooseQueryField(4);
        QVERIFY(w->queryBox(1)->isHidden() && w->queryBox(2)->isHidden());
        w->queryBox(0)->setText(QStringLiteral("NONE"));
        w->ConfirmQueryCondition();
        QCOMPARE(w->resultList()->rowCount(), 0);
        // Without a result row there is no order to view, so the button must be off.
        QVERIFY(!testing::find<QPushButton>(w.get(), "scmd看此資料")->isEnabled());

        w->ShowQueryConditions();
        // Condition 7 is the received flag: a drop-down takes the place of the text box. The Y
        // order has three lines, hence three rows.
        w->ChooseQueryField(7);
        QVERIFY(w->queryBox(0)->isHidden());
        QVERIFY(!w->queryDropDown()->isHidden());
        w->queryDropDown()->setCurrentIndex(w->queryDropDown()->findText("Y"));
        w->ConfirmQueryCondition();
        QCOMPARE(w->resultList()->rowCount(), 3);

        // Viewing an order keeps the conditions; the drop-down comes back with nothing chosen.
        w->ViewSelectedRow();
        QCOMPARE(w->FormMode(), orvane::kModeEdit);
        QCOMPARE(edit(w.get(), "txt採購單號")->text(), QStringLiteral("115120001"));
        w->EnterQueryMode();
        QCOMPARE(w->chosenQueryField(), 7);
        QCOMPARE(w->queryDropDown()->currentIndex(), -1);
        QCOMPARE(w->resultList()->rowCount(), 4); // 入庫 like '%': both flags
    }

    void printPanel()
    {
        PurchFixture f;
        f.purchase("115120001", "N", "物料", {"M001"}, {1});
        f.purchase("115120002", "N", "物料", {"M002"}, {1});
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPurchdesk>();
        w->EnterPrintMode();
        QCOMPARE(w->singleKeyLabel()->text(), QStringLiteral("115120002"));
        // The upper end starts as letters, which sort after digits, so the default range takes in
        // the purchase numbers up to the highest.
        QCOMPARE(w->rangeBox(1)->text(), QStringLiteral("zzzzzzzzz"));
        // Two orders are stored and one page comes out, so range 0 prints just the order named in
        // the label.
        w->ChoosePrintRange(0);
        testing::ModalDriver dialogs;
        int pages = 0;
        dialogs.next("PreviewWindow", [&](QDialog& d) {
            // The cast relies on the name given to next(): the handler runs for a dialog called
            // PreviewWindow. The page count is taken here because the window is closed right
            // after.
            pages = int(static_cast<report::PreviewWindow&>(d).document().pages.size());
            d.reject();
        });
        w->StartPrint(QStringLiteral("預覽列印"));
        QCOMPARE(pages, 1);
        w->ChoosePrintRange(2);
        // The range runs backwards, from 115120003 to 115120001, so no order fits. A message
        // appears and no preview opens.
        w->rangeBox(0)->setText(QStringLiteral("115120003"));
        w->rangeBox(1)->setText(QStringLiteral("115120001"));
        boxes.expect(QStringLiteral("資料庫中沒有符合條件的資料!"));
        w->StartPrint(QStringLiteral("預覽列印"));
        QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
        QCOMPARE(boxes.last().icon, QStringLiteral("information"));
    }

    void f9LooksUpTheKind()
    {
        PurchFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPurchdesk>();
        w->cbo種類->setEditText(QStringLiteral("物料"));
        w->fml明細->setFocus();
        w->fml明細->setCurrentCell(1, 1);
        testing::ModalDriver dialogs;
        // Return in the supply list takes the row that is selected when the list opens, here M001.
        // F9 opens this list because the kind is 物料.
        dialogs.next("frm物料輔助視窗", [](QDialog& d) { testing::press(&d, Qt::Key_Return); });
        testing::press(w->fml明細, Qt::Key_F9);
        QCOMPARE(w->fml明細->cellText(1, 1), QStringLiteral("M001"));
        QCOMPARE(w->fml明細->cellText(1, 2), QStringLiteral("銅版紙"));
        QCOMPARE(w->fml明細->cellText(1, 4), QStringLiteral("包"));
        // The lookup window puts the price in as 12.5, while typing the code gives 12.50, as in
        // lines_data().
        QCOMPARE(w->fml明細->cellText(1, 5), QStringLiteral("12.5"));
        QCOMPARE(w->LineCount(), 1);
        // After the choice the cursor moves on from the code to the name column.
        QCOMPARE(w->fml明細->currentCol(), 2);
        // Delete in the code column empties name, unit and price.
        w->fml明細->setCurrentCell(1, 1);
        testing::press(w->fml明細, Qt::Key_Delete);
        QCOMPARE(w->fml明細->cellText(1, 2), QString());
        QCOMPARE(w->fml明細->cellText(1, 5), QString());
    }

    // A reload whose order can no longer be shown locks the fields and says so.
    void reloadOfAnOrderThatCannotBeShown()
    {
        PurchFixture f;
        f.purchase("115120001", "N", "物料", {"M001"}, {5});
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPurchdesk>();
        w->EnterEditMode();
        // The order itself stays on file, but its vendor is gone, and it cannot be displayed
        // without one.
        f.open().exec(R"(delete from "廠商資料" where "廠商代號" = 'V01')");
        boxes.expect(QStringLiteral("確定要還原此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("依採購單號顯示資料發生錯誤!"));
        w->DispatchToolbarButton(QStringLiteral("reload"));
        QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
        // The fields still hold the old display, so they are locked and saving is switched off
        // until an order can be shown again.
        QVERIFY(edit(w.get(), "txt備註")->isReadOnly());
        QVERIFY(!w->button("save")->isEnabled());
    }

    // Sends real key presses through the grid's editor, where the other line tests call the
    // end-of-edit handler directly.
    void typedKeysRunThroughTheGrid()
    {
        PurchFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmPurchdesk>();
        w->cbo種類->setEditText(QStringLiteral("物料"));
        boxes.expect(QStringLiteral("前一列資料尚未輸入!"));
        w->fml明細->setFocus();
        w->fml明細->setCurrentCell(2, 1);
        testing::type(w->fml明細, QStringLiteral("m"));
        QCOMPARE(w->fml明細->cellText(2, 1), QString());
        w->fml明細->setCurrentCell(1, 1);
        testing::type(w->fml明細, QStringLiteral("m001"));
        testing::press(w->fml明細, Qt::Key_Return);
        // Typed in lower case, the code ends up as M001, and the name shows that the lookup ran
        // when Return closed the editor.
        QCOMPARE(w->fml明細->cellText(1, 1), QStringLiteral("M001"));
        QCOMPARE(w->fml明細->cellText(1, 2), QStringLiteral("銅版紙"));
        QCOMPARE(w->LineCount(), 1);
    }
};

// Creates a full QApplication, which the widgets need.
QTEST_MAIN(TestPurchdesk)
#include "tst_purchdesk.moc"
