// The Quotedesk window on the offscreen platform: add defaults, the customer entry, the
// lines grid, save, rename, copy, delete, the deal mark, the query and print panels,
// the tool bar's siblings and the calculator.
#include "quotefixture.h"

#include "programs/quotedesk/frmquotedesk.h"

#include "shared/core/values/clock.h"
#include "shared/core/exchange.h"
#include "shared/core/session/rights.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/documents.h"
#include "shared/testing/modal.h"
#include "shared/testing/recordwindow.h"

#include "platform/grid/listgrid.h"
#include "platform/grid/sheetgrid.h"
#include "platform/report/preview.h"
#include "platform/ui/fit.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QToolBar>
#include <QtTest>

#include <csignal>
#include <QToolButton>

using quotedesk::ComputeDealPrice;
using quotedesk::frmQuotedesk;

using recordtest::edit;
using testing::MsgResponder;

namespace {

// The expected quotation numbers and dates hang on this day. Numbers made for it begin with 09503
// (year 095, month 03) and the query panel's default range is built around it, so moving it to
// another month breaks several tests.
const QDateTime kNow(QDate(2006, 3, 15), QTime(10, 0)); // ROC 0950315

// Builds by hand the event for an edit that has just ended, so that a test can enter a cell
// without opening an editor in the grid.
grid::EditEvent endEdit(int row, int col, const QString& text)
{
    grid::EditEvent e;
    e.row = row;
    e.col = col;
    e.text = text;
    return e;
}

// Enters one cell through the window's own check. The cell is made current first, as it would be
// after real typing, and then the event goes straight to ValidateLineCell. Whatever the check does
// to the local event is dropped here, so the tests read the result from the grid's cells.
void enterLine(frmQuotedesk* w, int row, int col, const QString& text)
{
    w->fml明細->setCurrentCell(row, col);
    grid::EditEvent e = endEdit(row, col, text);
    w->lines().ValidateLineCell(e);
}

// Types into the customer box and presses Return, and it is the Return that starts the search;
// setText alone leaves the entry unresolved, which checksOfTheSave uses. A text without a match
// opens the modal lookup within the key press, so a caller expecting that must have a ModalDriver
// ready beforehand.
void chooseCustomer(frmQuotedesk* w, const QString& typed)
{
    QLineEdit* c = edit(w, "txt客戶代號");
    c->setFocus();
    c->setText(typed);
    testing::press(c, Qt::Key_Return);
}

} // namespace

// Each test creates its QuoteFixture first, then the message responder, then the window. Locals
// are destroyed in reverse, so the window goes while its data and the responder still exist.
// Expected boxes and dialogs are registered before the action that raises them, because they are
// answered while that action is still running. A failed QCOMPARE or QVERIFY returns from the test
// at once.
class TestQuotedesk : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    // QtTest calls this before every test. The clock and the rights are global to the process, so
    // they are reset here; otherwise the rights granted in siblingsByRights would reach whichever
    // test runs after it.
    void init()
    {
        orvane::SetFixedNow(kNow);
        orvane::ctx.AreaRight.fill(QString());
        orvane::ctx.DetailRights.fill(QString());
    }
    // Runs after a failed test too, so the fixed time is given up even when a check returned
    // early.
    void cleanup() { orvane::SetFixedNow(QDateTime()); }

    void opensOnTheNewestAndAddsWithDefaults()
    {
        QuoteFixture f;
        f.quotation("095030001", "C01", "0950301", 3);
        f.quotation("095030002", "C02", "0950302");
        // The blanks around the preset are deliberate: the new quotation further down must show
        // the remark without them.
        f.open().exec(R"(insert into "Remarkpresets" ("備註") values ('  報價有效期限三十天  '))");
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmQuotedesk>();
        QCOMPARE(testing::continuedColumns(w->fml明細), (QStringList{"項目", "內容"}));
        QCOMPARE(w->windowTitle(), QStringLiteral("Quotedesk"));
        testing::keepGrab(w.get(), QStringLiteral("frmQuotedesk"));
        // The names of the buttons found wanting are joined into one text, so a failure prints
        // them instead of only a count.
        QCOMPARE(testing::toolbarButtonsWanting(w.get()).join(u", "), QString());
        QCOMPARE(w->FormMode(), orvane::kModeEdit);
        // Of the two quotations the one with the higher number is shown. It belongs to C02, whose
        // tax rate is 0, hence the zero tax below.
        QCOMPARE(edit(w.get(), "txt報價單號")->text(), QStringLiteral("095030002"));
        QCOMPARE(w->lbl客戶簡稱->text(), QStringLiteral("小林"));
        QCOMPARE(edit(w.get(), "txt訂購數量")->text(), QStringLiteral("1000"));
        QCOMPARE(edit(w.get(), "txt稅額")->text(), QStringLiteral("0"));
        QCOMPARE(w->cbo單位->currentText(), QStringLiteral("本"));
        QCOMPARE(w->cbo成品規格->count(), 1);
        QVERIFY(w->toolbar2Button("成交")->isEnabled());
        // Master-data buttons: off unless the area flag is exactly "1".
        QVERIFY(!w->toolbar2Button("客戶")->isEnabled());
        QVERIFY(!w->toolbar2Button("片語")->isEnabled());
        // Steps back to 095030001, which has three lines and customer C01 with a rate of 5. Add
        // mode then starts from a filled window, and the checks after it prove that neither the
        // lines nor the rate are carried over.
        w->MovePreviousRecord();
        QCOMPARE(w->QuoteLineCount(), 3);
        // Rows of the lines grid count from 1, so the third line stands in row 3.
        QCOMPARE(w->fml明細->cellText(3, 2), QStringLiteral("內容3"));
        QCOMPARE(w->TaxRate, 5.0);

        w->EnterAddMode();
        // A new quotation has no number until it is saved. The box stays empty and locked, and the
        // save assigns the next number, as addSaveEditRenameDuplicateDelete shows.
        QCOMPARE(edit(w.get(), "txt報價單號")->text(), QString());
        QVERIFY(edit(w.get(), "txt報價單號")->isReadOnly());
        QCOMPARE(edit(w.get(), "txt報價日期")->text(), QStringLiteral("0950315"));
        QCOMPARE(edit(w.get(), "txt成交狀態")->text(), QStringLiteral("N"));
        QCOMPARE(w->cbo稅率別->currentText(), QStringLiteral("外稅"));
        QCOMPARE(w->txt備註->toPlainText(), QStringLiteral("報價有效期限三十天"));
        QCOMPARE(w->QuoteLineCount(), 0);
        // The rate comes with the customer. With none chosen yet it must fall from the 5 of the
        // previous record to 0, or the first lines entered would be taxed at a stranger's rate.
        QCOMPARE(w->TaxRate, 0.0);
        // These three buttons act on a stored quotation, and in add mode there is none yet.
        QVERIFY(!w->toolbar2Button("成交")->isEnabled());
        QVERIFY(!w->toolbar2Button("複製")->isEnabled());
        QVERIFY(!w->toolbar2Button("預視")->isEnabled());
        QVERIFY(!w->cbo單位->lineEdit()->isReadOnly());
        QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt客戶代號"));
        QCOMPARE(boxes.count(), 0);
    }

    // A kept connection the server ended while it sat idle (a restart of the server) is
    // opened anew by the window's first read: the window opens on its quotation, no box.
    // Each button of the second toolbar shows its picture beside its caption, and no
    // caption or unit of the header runs into the field after it.
    void toolbarPicturesAndCaptions()
    {
        QuoteFixture f;
        f.quotation("095030001", "C01", "0950301", 3);
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmQuotedesk>();
        auto* bar = testing::find<QToolBar>(w.get(), QStringLiteral("Toolbar2"));
        QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        // Every action in the bar is checked, so a separator added to it would fail here as well,
        // having no icon.
        for (QAction* a : bar->actions())
            QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
        // Only the entries that speak of overlapping are kept; other findings of fitFaults do not
        // fail this test.
        const QStringList overlaps = ui::fitFaults(w.get()).filter(QStringLiteral("overlaps"));
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral(", "))));
    }

    void connectionEndedByTheServerIsOpenedAnew()
    {
        if (!testing::TempDataFolder::onServer())
            QSKIP("a server connection only");
        QuoteFixture f;
        f.quotation("095030001");
        // The order matters: the rows are written while the connection still works, and it is
        // broken before the window exists, so the window's first read is what meets the dead
        // connection.
        testing::TempDataFolder::breakKeptConnection(orvane::ctx.ConnectionString);
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmQuotedesk>();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(edit(w.get(), "txt報價單號")->text(), QStringLiteral("095030001"));
    }

    void keysAndClosing()
    {
        QuoteFixture f;
        f.quotation("095030001");
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmQuotedesk>();
        QLineEdit* contact = edit(w.get(), "txt聯絡人");
        // Return in the contact box leaves the header for the first cell of the lines grid, row 1
        // and column 1.
        contact->setFocus();
        testing::press(contact, Qt::Key_Return);
        QCOMPARE(w->fml明細->currentRow(), 1);
        QCOMPARE(w->fml明細->currentCol(), 1);
        // Escape and the exit button both ask first, and the answer No must leave the window open.
        // The question is expected anew for each of them.
        boxes.expect(QStringLiteral("確定離開系統嗎？"), ui::Answer::No);
        testing::press(w.get(), Qt::Key_Escape);
        QVERIFY(w->isVisible());
        boxes.expect(QStringLiteral("確定離開系統嗎？"), ui::Answer::No);
        w->DispatchToolbarButton(QStringLiteral("exit"));
        QVERIFY(w->isVisible());
        w->close(); // the close box asks nothing
        QVERIFY(!w->isVisible());
    }

    void emptyTableThenAddUnlocksThePhraseBoxes()
    {
        QuoteFixture f;
        MsgResponder boxes;
        boxes.expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        auto w = recordtest::openWindow<frmQuotedesk>();
        // Either form of locking is accepted while the table is empty: the box disabled, or its
        // edit field read-only. After EnterAddMode both must be lifted.
        QVERIFY(!w->cbo單位->isEnabled() || w->cbo單位->lineEdit()->isReadOnly());
        w->EnterAddMode();
        QVERIFY(w->cbo單位->isEnabled());
        QVERIFY(!w->cbo單位->lineEdit()->isReadOnly());
        QVERIFY(!w->cbo成品規格->lineEdit()->isReadOnly());
    }

    void customerByCodeShortNameAndLookup()
    {
        QuoteFixture f;
        MsgResponder boxes;
        // The table is empty here, so opening the window raises a message. Answering the boxes
        // that were not expected with Ok lets the test go on without naming it.
        boxes.answerOthersWith(ui::Answer::Ok);
        auto w = recordtest::openWindow<frmQuotedesk>();
        w->EnterAddMode();
        chooseCustomer(w.get(), QStringLiteral("C01"));
        QCOMPARE(w->lbl客戶簡稱->text(), QStringLiteral("大同印刷"));
        QCOMPARE(edit(w.get(), "txt聯絡電話")->text(), QStringLiteral("02-1111"));
        QCOMPARE(edit(w.get(), "txt傳真電話")->text(), QStringLiteral("02-1112"));
        QCOMPARE(edit(w.get(), "txt聯絡人")->text(), QStringLiteral("王經理"));
        // The rate of C01 arrives together with the name and phone numbers; the choice of C02
        // below must replace it with 0 and not keep the 5.
        QCOMPARE(w->TaxRate, 5.0);
        QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt報價日期"));
        // Typing empties the name at once.
        edit(w.get(), "txt客戶代號")->setText(QStringLiteral("X"));
        QCOMPARE(w->lbl客戶簡稱->text(), QString());
        // A short name is accepted in the code box too, and is then replaced by the code it
        // belongs to, C02.
        chooseCustomer(w.get(), QStringLiteral("小林"));
        QCOMPARE(edit(w.get(), "txt客戶代號")->text(), QStringLiteral("C02"));
        QCOMPARE(w->TaxRate, 0.0);
        // No match: the lookup opens on the text; nothing chosen changes nothing.
        testing::ModalDriver dialogs;
        QString key;
        // The handler runs inside the Return press of chooseCustomer, while the lookup is open. It
        // copies the search text out at that point, so key is already filled when the press
        // returns.
        dialogs.next("frm客戶輔助視窗", [&](QDialog& d) {
            key = static_cast<orvane::LookupWindow&>(d).input().key;
            d.reject();
        });
        chooseCustomer(w.get(), QStringLiteral("ZZ"));
        QCOMPARE(key, QStringLiteral("ZZ"));
        QCOMPARE(edit(w.get(), "txt客戶代號")->text(), QStringLiteral("ZZ"));
        QCOMPARE(w->lbl客戶簡稱->text(), QString());
        // The button lists every customer; a choice fills and moves on.
        dialogs.next("frm客戶輔助視窗", [&](QDialog& d) {
            // The button passes an empty search text although ZZ still stands in the box. Return
            // then takes the row the list starts on, C01.
            key = static_cast<orvane::LookupWindow&>(d).input().key;
            testing::press(&d, Qt::Key_Return);
        });
        w->scmd客戶代號->click();
        QCOMPARE(key, QString());
        QCOMPARE(edit(w.get(), "txt客戶代號")->text(), QStringLiteral("C01"));
        // Asks the window for its own focus child, not the application for the active one, so the
        // check does not depend on the window being active again after the dialog closes.
        QCOMPARE(w->focusWidget(), edit(w.get(), "txt報價日期"));
    }

    void addSaveEditRenameDuplicateDelete()
    {
        QuoteFixture f;
        // The number in use decides the one given on saving: after 095030005 comes 095030006.
        f.quotation("095030005", "C02");
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmQuotedesk>();
        w->EnterAddMode();
        chooseCustomer(w.get(), QStringLiteral("C01"));
        edit(w.get(), "txt印件名稱")->setText(QStringLiteral("海報"));
        // The ordered quantity of 3 matters only for the deal price. The line below has a quantity
        // of its own, 2.
        edit(w.get(), "txt訂購數量")->setText(QStringLiteral("3"));
        enterLine(w.get(), 1, 1, QStringLiteral("製版費"));
        enterLine(w.get(), 1, 3, QStringLiteral("2"));
        // The price completes the line: 2 x 505 = 1010. At 5 percent the tax is 50.5, rounded up
        // to 51, and the total is 1061.
        enterLine(w.get(), 1, 5, QStringLiteral("505"));
        QCOMPARE(w->fml明細->cellText(1, 6), QStringLiteral("1010"));
        QCOMPARE(edit(w.get(), "txt稅額")->text(), QStringLiteral("51"));
        QCOMPARE(edit(w.get(), "txt總計")->text(), QStringLiteral("1061"));
        // The deal's unit price is the untaxed sum over the ordered quantity, 1010 / 3 = 336.667
        // to three decimals. The deal total stays 1010, not 336.667 multiplied back.
        w->ComputeDealPrice();
        QCOMPARE(edit(w.get(), "txt成交單價")->text(), QStringLiteral("336.667"));
        QCOMPARE(edit(w.get(), "txt成交總價")->text(), QStringLiteral("1010"));
        // Only the closing message is expected. Storing a new quotation asks no question, unlike
        // the update of an existing one below.
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("資料儲存"));
        QCOMPARE(w->FormMode(), orvane::kModeEdit);
        QCOMPARE(w->CurrentKey(), QStringLiteral("095030006"));
        QCOMPARE(f.count("報價明細", "095030006"), 1);
        QCOMPARE(f.scalar(R"(select "總計" from "報價資料" where "報價單號" = '095030006')").toDouble(), 1061.0);
        QVERIFY(w->toolbar2Button("複製")->isEnabled());

        // Edit: the question, then in place.
        edit(w.get(), "txt印件名稱")->setText(QStringLiteral("海報二"));
        // Both boxes are queued in the order they appear: first the question, then the notice of
        // success.
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        w->SaveRecord();
        QCOMPARE(f.scalar(R"(select "印件名稱" from "報價資料" where "報價單號" = '095030006')").toString(),
                 QStringLiteral("海報二"));

        // Rename onto a number in use: "報價單號重複!" under 更新錯誤, nothing changes.
        boxes.expect(QStringLiteral("確定修改報價單號?"), ui::Answer::Yes);
        // The number box is locked against plain typing. Pressing it asks whether the number is to
        // be changed, and only a Yes puts the window into renaming.
        QTest::mouseClick(edit(w.get(), "txt報價單號"), Qt::LeftButton);
        QVERIFY(w->KeyRenamed());
        edit(w.get(), "txt報價單號")->setText(QStringLiteral("095030005"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("報價單號重複!"));
        w->SaveRecord();
        QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
        // After the refusal the window still counts 095030006 as its record, although the box
        // shows the number that was refused. The line is still stored under the old number too.
        QCOMPARE(w->CurrentKey(), QStringLiteral("095030006"));
        QCOMPARE(f.count("報價明細", "095030006"), 1);
        // A free number moves header and lines.
        edit(w.get(), "txt報價單號")->setText(QStringLiteral("095030010"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        w->SaveRecord();
        QCOMPARE(f.count("報價資料", "095030006"), 0);
        QCOMPARE(f.count("報價明細", "095030010"), 1);
        QCOMPARE(w->CurrentKey(), QStringLiteral("095030005")); // the lowest number is shown

        // Delete the renamed one with its print rows.
        w->ShowRecordByKey(QStringLiteral("095030010"));
        // The print row is written directly, since nothing in this test has printed. Deleting must
        // clear it along with the header and the lines.
        f.open().exec(R"(insert into "報價單" ("報價單號","序") values ('095030010', 1))");
        boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料刪除完畢!"));
        testing::press(w.get(), Qt::Key_F3);
        QCOMPARE(f.count("報價資料", "095030010"), 0);
        QCOMPARE(f.count("報價明細", "095030010"), 0);
        QCOMPARE(f.count("報價單", "095030010"), 0);
        QCOMPARE(w->CurrentKey(), QStringLiteral("095030005"));
    }

    void checksOfTheSave()
    {
        QuoteFixture f;
        MsgResponder boxes;
        boxes.expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        auto w = recordtest::openWindow<frmQuotedesk>();
        w->EnterAddMode();
        edit(w.get(), "txt客戶代號")->setText(QStringLiteral("C01")); // typed, never found
        boxes.expect(QStringLiteral("「客戶」欄位不可為空白!"));
        w->SaveRecord();
        // The save does not search for the typed code. A customer that was never looked up counts
        // as missing, and the box is emptied.
        QCOMPARE(edit(w.get(), "txt客戶代號")->text(), QString());
        chooseCustomer(w.get(), QStringLiteral("C01"));
        // The 30th of February has the right length and only digits, so only a check against the
        // calendar can refuse it.
        edit(w.get(), "txt報價日期")->setText(QStringLiteral("0950230"));
        boxes.expect(QStringLiteral("「報價日期」日期輸入錯誤!"));
        w->SaveRecord();
        QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
        QCOMPARE(f.scalar(R"(select count(*) from "報價資料")").toInt(), 0);
    }

    void copyChecksAndSaves()
    {
        QuoteFixture f;
        // The last argument marks the quotation as won. The copy must not inherit that mark, and
        // the source must keep it.
        f.quotation("095030001", "C01", "0950301", 2, "Y");
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmQuotedesk>();
        // A won quotation keeps its number: the press asks nothing.
        QTest::mouseClick(edit(w.get(), "txt報價單號"), Qt::LeftButton);
        QVERIFY(!w->KeyRenamed());
        testing::ModalDriver dialogs;
        const struct {
            const char* number;
            const char* date;
            const char* message;
        } refused[] = {{"", "0950315", "「報價單號」欄位不可為空白!"},
                       {"0950300099", "0950315", "「報價單號」輸入錯誤!"},
                       {"095030009", "0950231", "「報價日期」日期輸入錯誤!"}};
        for (const auto& r : refused) {
            dialogs.next("frm複製資料", [&](QDialog& d) {
                // The dialog proposes the next number in each round. It stays 095030002 because a
                // refused copy stores nothing, which the row count after each round confirms.
                QCOMPARE(testing::find<QLineEdit>(&d, "txt代號")->text(), QStringLiteral("095030002"));
                testing::find<QLineEdit>(&d, "txt代號")->setText(QString::fromUtf8(r.number));
                testing::find<QLineEdit>(&d, "txt日期")->setText(QString::fromUtf8(r.date));
                testing::find<QPushButton>(&d, "scmd複製")->click();
            });
            boxes.expect(QString::fromUtf8(r.message));
            w->Toolbar2_ButtonClick(QStringLiteral("複製"));
            QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
            QCOMPARE(f.scalar(R"(select count(*) from "報價資料")").toInt(), 1);
        }
        // The proposed number is left as it is and only the date is changed, so the copy must
        // appear as 095030002 dated 0950320.
        dialogs.next("frm複製資料", [&](QDialog& d) {
            testing::find<QLineEdit>(&d, "txt日期")->setText(QStringLiteral("0950320"));
            testing::find<QPushButton>(&d, "scmd複製")->click();
        });
        boxes.expect(QStringLiteral("資料複製完畢!"));
        w->Toolbar2_ButtonClick(QStringLiteral("複製"));
        QCOMPARE(boxes.last().title, QStringLiteral("資料更新"));
        QCOMPARE(w->CurrentKey(), QStringLiteral("095030002"));
        // The copy starts as not won, with both lines and the date from the dialog, while its
        // source is still marked won.
        QCOMPARE(f.scalar(R"(select "成交狀態" from "報價資料" where "報價單號" = '095030002')").toString(),
                 QStringLiteral("N"));
        QCOMPARE(f.scalar(R"(select "報價日期" from "報價資料" where "報價單號" = '095030002')").toString(),
                 QStringLiteral("0950320"));
        QCOMPARE(f.count("報價明細", "095030002"), 2);
        QCOMPARE(f.scalar(R"(select "成交狀態" from "報價資料" where "報價單號" = '095030001')").toString(),
                 QStringLiteral("Y"));
    }

    void markWonOnlyWhenStored()
    {
        QuoteFixture f;
        f.quotation("095030001");
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmQuotedesk>();
        boxes.expect(QStringLiteral("確定此筆報價單已成交?"), ui::Answer::Yes);
        w->Toolbar2_ButtonClick(QStringLiteral("成交"));
        QCOMPARE(edit(w.get(), "txt成交狀態")->text(), QStringLiteral("Y"));
        QCOMPARE(f.scalar(R"(select "成交狀態" from "報價資料")").toString(), QStringLiteral("Y"));
        // Deleted meanwhile at another workstation: the box keeps what it showed.
        f.open().exec(R"(update "報價資料" set "成交狀態" = 'N')");
        w->ShowRecordByKey(QStringLiteral("095030001"));
        f.open().exec(R"(delete from "報價資料")");
        boxes.expect(QStringLiteral("確定此筆報價單已成交?"), ui::Answer::Yes)
            .expect(QStringLiteral("此筆資料已不存在, 無法更新!"));
        w->Toolbar2_ButtonClick(QStringLiteral("成交"));
        QCOMPARE(boxes.last().text, QStringLiteral("此筆資料已不存在, 無法更新!"));
        // The update finds no row to change and has to report that. The box may show Y only when
        // the table has taken it.
        QCOMPARE(boxes.last().title, QStringLiteral("成交錯誤"));
        QVERIFY(edit(w.get(), "txt成交狀態")->text() != QStringLiteral("Y"));
    }

    void displayWithoutCustomerFails()
    {
        QuoteFixture f;
        // C09 stands for a customer code that has no record, which makes the display fail while
        // the window is opening.
        f.quotation("095030001", "C09");
        MsgResponder boxes;
        boxes.expect(QStringLiteral("依報價單號顯示資料發生錯誤!"));
        auto w = recordtest::openWindow<frmQuotedesk>();
        QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
        QVERIFY(!w->button("save")->isEnabled());
        // Painting must be switched on again after the failed display; a grid left with redraw off
        // would stop showing changes.
        QVERIFY(w->fml明細->redraw());
    }

    void queryPanel()
    {
        QuoteFixture f;
        f.quotation("095030001", "C01", "0950110");
        f.quotation("095030002", "C02", "0950301");
        f.quotation("094120001", "C01", "0941215"); // before the default range
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmQuotedesk>();
        w->EnterQueryMode();
        // With the clock at 0950315 the range runs from 0950101 to 0950331. The quotation of
        // 0941215 falls outside, which leaves two rows.
        QCOMPARE(w->queryBox(2)->text(), QStringLiteral("0950101"));
        QCOMPARE(w->queryBox(3)->text(), QStringLiteral("0950331"));
        QVERIFY(w->queryBox(1)->isHidden());
        QCOMPARE(w->resultList()->rowCount(), 2);
        // Rows of the result list count from 0, unlike those of the lines grid, so this is the
        // second and last row.
        QCOMPARE(w->resultList()->text(1, 0), QStringLiteral("095030002"));
        w->ChooseQueryField(2);
        QCOMPARE(w->queryLabel(0)->text(), QStringLiteral("客戶簡稱:"));
        // The text is found inside a name, not only at its start: it is the second character of
        // the short name of C01. The older quotation of C01 is still kept out by the dates.
        w->queryBox(0)->setText(QStringLiteral("同"));
        w->RunQuery();
        QCOMPARE(w->resultList()->rowCount(), 1);
        w->ChooseQueryField(0);
        w->queryBox(0)->setText(QStringLiteral("09503"));
        // The range now takes in 0941215 as well, but 094120001 does not match 09503. The result
        // stays at two because number and date must both fit.
        w->queryBox(2)->setText(QStringLiteral("0941201"));
        w->RunQuery();
        QCOMPARE(w->resultList()->rowCount(), 2);
        // The start now lies after the end, 0950331. Such a range gives an empty list, and the
        // status panel shows 0.
        w->queryBox(2)->setText(QStringLiteral("0950401"));
        w->RunQuery();
        QCOMPARE(w->resultList()->rowCount(), 0);
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("0"));
    }

    void printPanelAndPreview()
    {
        QuoteFixture f;
        f.quotation("095030001", "C01", "0950301", 3);
        // Sixteen lines take two pages where three lines take one. The page counts below rest on
        // this.
        f.quotation("095030002", "C01", "0950301", 16);
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmQuotedesk>();
        w->EnterPrintMode();
        QCOMPARE(w->singleKeyLabel()->text(), QStringLiteral("095030002"));
        // Letters sort after digits, so this upper end lies behind every number made of digits and
        // leaves the range open.
        QCOMPARE(w->rangeBox(1)->text(), QStringLiteral("zzzzzzzzz"));
        QVERIFY(w->printOption(0)->isChecked());
        // There is no third choice of range; the accessor gives null for it.
        QVERIFY(!w->printOption(2));
        w->reportOption(2)->click();
        QCOMPARE(w->chosenReport(), 2);
        testing::ModalDriver dialogs;
        int pages = 0;
        QString layout;
        dialogs.next("PreviewWindow", [&](QDialog& d) {
            // Pages and layout are read while the preview is open and kept in locals, because the
            // checks run after it has been closed.
            pages = int(static_cast<report::PreviewWindow&>(d).document().pages.size());
            layout = static_cast<report::PreviewWindow&>(d).document().name;
            d.reject();
        });
        w->StartPrint(QStringLiteral("預覽列印"));
        QCOMPARE(pages, 2);
        QCOMPARE(layout, QStringLiteral("rpt報價單_不印金額"));
        // 列印 goes to the print sink at once, the range of both quotations.
        int printed = 0;
        // The sink writes to a local by reference, so the old one is put back before that local
        // ends. This happens ahead of the page check too, which would leave the test early on a
        // failure.
        report::PrintSink old = report::setPrintSink([&](const report::Document& d) { printed = d.pageCount(); });
        w->ChoosePrintRange(1);
        // Only the lower end is set, the upper one keeps its default, so both quotations print: 1
        // + 2 = 3 pages.
        w->rangeBox(0)->setText(QStringLiteral("095030001"));
        w->StartPrint(QStringLiteral("列印"));
        report::setPrintSink(old);
        QCOMPARE(printed, 3);
        // 預視 previews the quotation on screen with the full layout and leaves it chosen.
        w->ShowRecordByKey(QStringLiteral("095030001"));
        dialogs.next("PreviewWindow", [&](QDialog& d) {
            layout = static_cast<report::PreviewWindow&>(d).document().name;
            pages = static_cast<report::PreviewWindow&>(d).document().pageCount();
            d.reject();
        });
        w->Toolbar2_ButtonClick(QStringLiteral("預視"));
        QCOMPARE(layout, QStringLiteral("rpt報價單"));
        QCOMPARE(pages, 1);
        // The earlier choice of layout 2 is replaced for good by this preview, not just for its
        // duration.
        QCOMPARE(w->chosenReport(), 0);
        w->EnterPrintMode();
        w->ChoosePrintRange(1);
        // The lower end lies above the upper one. The ends are not swapped, so nothing is found
        // and a message appears in place of the preview.
        w->rangeBox(0)->setText(QStringLiteral("095030003"));
        w->rangeBox(1)->setText(QStringLiteral("095030001"));
        boxes.expect(QStringLiteral("資料庫中沒有符合條件的資料!"));
        w->StartPrint(QStringLiteral("預覽列印"));
    }

    void linesGrid()
    {
        QuoteFixture f;
        MsgResponder boxes;
        boxes.expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        auto w = recordtest::openWindow<frmQuotedesk>();
        w->EnterAddMode();
        auto& l = w->lines();
        grid::SheetGrid* g = w->fml明細;
        boxes.expect(QStringLiteral("最多只可輸入6個字元!"));
        // Lengths count a Chinese character as two. These four make 8, over the limit of 6, so the
        // first three stay. Seven Latin letters are cut to six by the same rule.
        enterLine(w.get(), 1, 1, QStringLiteral("製版費用"));
        QCOMPARE(g->cellText(1, 1), QStringLiteral("製版費"));
        QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
        boxes.expect(QStringLiteral("最多只可輸入6個字元!"));
        enterLine(w.get(), 1, 1, QStringLiteral("ABCDEFG"));
        QCOMPARE(g->cellText(1, 1), QStringLiteral("ABCDEF"));
        boxes.expect(QStringLiteral("最多只可輸入4個字元!"));
        // Two Chinese characters and two letters make 6 against a limit of 4, so the letters go.
        enterLine(w.get(), 1, 4, QStringLiteral("公斤kg"));
        QCOMPARE(g->cellText(1, 4), QStringLiteral("公斤"));
        // Twenty Chinese characters are exactly what one 內容 cell holds: no message, and nothing
        // runs on into the next row.
        const QString twenty(20, QChar(0x5B57));
        enterLine(w.get(), 1, 2, twenty);
        QCOMPARE(g->cellText(1, 2), twenty);
        QCOMPARE(w->QuoteLineCount(), 1);
        // Row 3 filled beforehand keeps its other cells.
        g->setCellText(3, 1, QStringLiteral("留"));
        // 45 characters split into 20, 20 and 5 over rows 2 to 4. A different character for each
        // part shows that none is lost or moved at the seams.
        const QString long45 = QString(20, QChar(0x7532)) + QString(20, QChar(0x4E59)) + QString(5, QChar(0x4E19));
        enterLine(w.get(), 2, 2, long45);
        QCOMPARE(g->cellText(2, 2), QString(20, QChar(0x7532)));
        QCOMPARE(g->cellText(3, 2), QString(20, QChar(0x4E59)));
        QCOMPARE(g->cellText(4, 2), QString(5, QChar(0x4E19)));
        QCOMPARE(g->cellText(3, 1), QStringLiteral("留"));
        QCOMPARE(w->QuoteLineCount(), 4);
        enterLine(w.get(), 1, 3, QStringLiteral("3"));
        // Quantity and price are stored with two and three decimals. The amount is 3 x 12.5 =
        // 37.5, rounded to 38.
        enterLine(w.get(), 1, 5, QStringLiteral("12.5"));
        QCOMPARE(g->cellText(1, 3), QStringLiteral("3.00"));
        QCOMPARE(g->cellText(1, 5), QStringLiteral("12.500"));
        QCOMPARE(g->cellText(1, 6), QStringLiteral("38"));
        // A text that is no number is refused with the column's message; nothing changes.
        for (auto [col, typed, message] : {std::tuple{3, "1.2.3", "最多只可輸入10個字元!"},
                                           {5, "12,5", "最多只可輸入10個字元!"}, {6, "38x", "最多只可輸入8個字元!"}}) {
            boxes.expect(QString::fromUtf8(message));
            enterLine(w.get(), 1, col, QString::fromUtf8(typed));
            QCOMPARE(g->cellText(1, 3), QStringLiteral("3.00"));
            QCOMPARE(g->cellText(1, 5), QStringLiteral("12.500"));
            QCOMPARE(g->cellText(1, 6), QStringLiteral("38"));
        }
        boxes.expect(QStringLiteral("最多只可輸入10個字元!"));
        // Eleven digits are cut to ten. The cut text is stored as it stands, without decimals, and
        // the amount is not worked out again, so 38 remains here and in the sum.
        enterLine(w.get(), 1, 3, QStringLiteral("12345678901"));
        QCOMPARE(g->cellText(1, 3), QStringLiteral("1234567890"));
        QCOMPARE(g->cellText(1, 6), QStringLiteral("38"));
        QCOMPARE(edit(w.get(), "txt合計")->text(), QStringLiteral("38"));

        // A list choice over six bytes stays whole.
        g->setCurrentCell(2, 1);
        l.PrepareLineCell();
        grid::CellList* list = g->findList(QStringLiteral("fml明細"));
        QVERIFY(list);
        QVERIFY(list->isVisible());
        int pick = -1;
        // The entry is looked for by its text, so the test does not depend on the order of the
        // list.
        for (int i = 0; i < list->count(); ++i)
            if (list->itemText(i) == u"打樣費用加急處理")
                pick = i;
        QVERIFY(pick >= 0);
        list->setSelection(pick);
        // A choice goes past the length check that typed text meets: eight Chinese characters
        // count 16 against the limit of 6 and are still kept.
        l.TakeListChoice(*list);
        QCOMPARE(g->cellText(2, 1), QStringLiteral("打樣費用加急處理"));

        // F9 in 內容: the list price fills 內容, 單位 and 單價; 小計 stays.
        chooseCustomer(w.get(), QStringLiteral("C01"));
        g->setCellText(1, 2, QStringLiteral("CTP"));
        g->setCurrentCell(1, 2);
        testing::ModalDriver dialogs;
        QString mode;
        dialogs.next("frm牌價輔助視窗", [&mode](QDialog& d) {
            mode = static_cast<orvane::LookupWindow&>(d).input().mode;
            testing::press(&d, Qt::Key_Return);
        });
        QVERIFY(w->scmd輔助->isEnabled());
        w->scmd輔助->click();
        QCOMPARE(mode, QStringLiteral("批價"));
        QCOMPARE(g->cellText(1, 2), QStringLiteral("CTP 出版"));
        QCOMPARE(g->cellText(1, 4), QStringLiteral("片"));
        // The price from the lookup is stored as it comes, without the three decimals a typed
        // price gets.
        QCOMPARE(g->cellText(1, 5), QStringLiteral("350"));
        QCOMPARE(g->cellText(1, 6), QStringLiteral("38"));

        // Deleting row 2 of 4.
        g->setCurrentCell(2, 1);
        w->scmd刪除->click();
        QCOMPARE(w->QuoteLineCount(), 3);
        // The rows below move up: the marked cell of row 3 is now in row 2.
        QCOMPARE(g->cellText(2, 1), QStringLiteral("留"));

        // A key in a row under a blank one is dropped.
        boxes.expect(QStringLiteral("前一列資料尚未輸入!"));
        // Three rows are left after the deletion, so row 5 above this one is blank. The key is
        // refused by setting its character to 0.
        g->setCurrentCell(6, 1);
        ui::KeyChar k;
        k.ch = U'a';
        l.FilterLineKey(k);
        QCOMPARE(int(k.ch), 0);
        QCOMPARE(boxes.last().title, QStringLiteral("警告"));
    }

    void siblingsByRights()
    {
        QuoteFixture f;
        f.quotation("095030001");
        // The area right is set before the window opens and enables the buttons. The detail right
        // is changed only afterwards and still refuses the press, so it is read at the moment of
        // the click.
        orvane::ctx.AreaRight[size_t(orvane::Area::基本資料)] = QStringLiteral("1");
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmQuotedesk>();
        QVERIFY(w->toolbar2Button("客戶")->isEnabled());
        QVERIFY(w->toolbar2Button("片語")->isEnabled());
        orvane::ctx.DetailRights[size_t(orvane::Area::基本資料)] = QStringLiteral("0111");
        boxes.expect(QStringLiteral("你的權限無法使用該項功能!"));
        w->Toolbar2_ButtonClick(QStringLiteral("客戶"));
        QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
        // A refused press must leave the window usable, not disabled as if a sibling had been
        // opened.
        QVERIFY(w->isEnabled());
    }

    void calculator()
    {
        QuoteFixture f;
        MsgResponder boxes;
        boxes.answerOthersWith(ui::Answer::Ok);
        auto w = recordtest::openWindow<frmQuotedesk>();
        boxes.clearLog(); // the empty table's message
        const QString folder = f.data.programFolder();
        const QString probe = folder + QStringLiteral("/calcprobe.sh");
        const QString log = folder + QStringLiteral("/calcprobe.log");
        {
            QFile p(probe);
            QVERIFY(p.open(QIODevice::WriteOnly));
            // The script adds its process number as one line to the log, so counting lines counts
            // starts. With exec the sleep keeps that same process number, and killing the task
            // ends it without leaving a child behind.
            p.write(QStringLiteral("#!/bin/sh\necho $$ >> '%1'\nexec sleep 30\n").arg(log).toUtf8());
        }
        QFile::setPermissions(probe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        {
            // The inner block ends the QSettings object, which writes the file before the window
            // reads the path from it.
            QSettings s(folder + QStringLiteral("/Orvane.ini"), QSettings::IniFormat);
            s.setValue(QStringLiteral("Programs/Calculator"), probe);
        }
        qputenv("ORVANE_PROGRAM_DIR", folder.toUtf8());
        auto starts = [&] {
            // Before the first start there is no log yet, and that counts as zero.
            QFile l(log);
            return l.open(QIODevice::ReadOnly) ? int(l.readAll().count('\n')) : 0;
        };
        w->Toolbar2_ButtonClick(QStringLiteral("小算盤"));
        QTRY_COMPARE(starts(), 1);
        const qint64 first = w->calculator().task();
        w->Toolbar2_ButtonClick(QStringLiteral("小算盤"));
        // A second press while the calculator runs must not start another. The pause gives a
        // wrongly started one time to write its line before the count.
        QTest::qWait(200);
        QCOMPARE(starts(), 1);
        ::kill(pid_t(first), SIGKILL);
        // The end of the process is noticed with a delay. Pressing earlier could still find it
        // running and start nothing.
        QTRY_VERIFY(!w->calculator().running());
        w->Toolbar2_ButtonClick(QStringLiteral("小算盤"));
        QTRY_COMPARE(starts(), 2);
        ::kill(pid_t(w->calculator().task()), SIGKILL);
        QTRY_VERIFY(!w->calculator().running());
        // A missing program starts nothing and says nothing.
        {
            QSettings s(folder + QStringLiteral("/Orvane.ini"), QSettings::IniFormat);
            s.setValue(QStringLiteral("Programs/Calculator"), folder + QStringLiteral("/nocalc"));
        }
        // With a path that leads nowhere the task number must stay what it was. The log was
        // cleared after opening, so the empty text below proves that none of the presses raised a
        // box.
        const qint64 before = w->calculator().task();
        w->Toolbar2_ButtonClick(QStringLiteral("小算盤"));
        QCOMPARE(w->calculator().task(), before);
        QCOMPARE(boxes.texts().join(u'|'), QString());
        qunsetenv("ORVANE_PROGRAM_DIR");
    }
};

// Supplies main with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestQuotedesk)
#include "tst_quotedesk.moc"
