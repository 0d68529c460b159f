// Phrasebook's window on the offscreen platform: the category list and the proposed codes
// of a new phrase, saving, the fixed code and category of a saved phrase, the query panel's
// category list and the roster.
#include "programs/phrasebook/frmphrasebook.h"

#include "shared/testing/recordwindow.h"

#include "platform/grid/listgrid.h"
#include "platform/report/preview.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/fieldops.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using phrasebook::frmPhrasebook;

using orvane::fields::isLocked;
using testing::find;
using testing::press;
using testing::type;
using ui::Answer;

namespace {

// Gives a test its own temporary database and points the global context at it, which is where the
// window takes its connection string from. It has to exist before the window opens, and the tests
// declare it first so that the window is destroyed before it.
struct Fixture {
    testing::TempDataFolder data;
    Fixture()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
    }
    // Inserts by position, so the values follow the table's order: 代號, 類別, 內容, 備註. Writing
    // directly to the table lets a test store what the window does not offer, such as a category
    // outside the list.
    void phrase(const QString& code, const QString& category, const QString& text = QString(),
                const QString& remark = QString()) const
    {
        db::Connection c = data.open();
        c.exec(R"(insert into "片語資料" values (?, ?, ?, ?))", {code, category, text, remark});
    }
    // Reads through a connection of its own, so it sees what reached the database and not what the
    // window displays. A missing code gives an empty list, which the tests use to prove that a
    // phrase is absent.
    QStringList row(const QString& code) const
    {
        db::Connection c = data.open();
        const db::Rows r = c.query(R"(select "代號", "類別", "內容", "備註" from "片語資料" where "代號" = ?)", {code});
        return r.empty() ? QStringList()
                         : QStringList{r[0].text(0), r[0].text(1), r[0].text(2), r[0].text(3)};
    }
};

std::unique_ptr<frmPhrasebook> openWindow()
{
    return recordtest::openWindow<frmPhrasebook>();
}

using recordtest::edit;

// QColor::name() writes lower-case #rrggbb, so the colour it is compared with must be spelled the
// same way.
QString back(QWidget* w)
{
    return w->palette().color(QPalette::Base).name();
}

const QString grey = QStringLiteral("#c0c0c0");

} // namespace

// Works the window through its keys and buttons: F1 adds, F2 queries, F3 deletes, F4 prints, F8
// saves, Page Up browses and Escape closes. Message boxes are answered by a MsgResponder, so their
// expected texts are queued before the action that opens them.
class TestFrmPhrasebook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }

    void emptyTableProposesTheFirstCode()
    {
        Fixture f;
        testing::MsgResponder boxes;
        // The box appears while the window opens, so it must be expected before openWindow().
        boxes.expect("資料庫無任何資料, 請先新增資料!");
        auto w = openWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Phrasebook"));
        QCOMPARE(boxes.last().title, QStringLiteral("訊息"));

        press(w.get(), Qt::Key_F1);
        QCOMPARE(w->FormMode(), QStringLiteral("新增"));
        QCOMPARE(w->cbo類別->count(), 30);
        QCOMPARE(w->cbo類別->itemText(0), QStringLiteral("A-製版類別"));
        QCOMPARE(w->cbo類別->itemText(29), QStringLiteral("4-發票品名"));
        QCOMPARE(w->cbo類別->currentText(), QStringLiteral("A-製版類別"));
        QVERIFY(!w->cbo類別->isEditable());
        QVERIFY(!isLocked(w->cbo類別));
        // With no row for the category the serial starts at 0, is raised to 1 and padded to three
        // digits: A-001.
        QCOMPARE(edit(w.get(), "txt代號")->text(), QStringLiteral("A-001"));
        QVERIFY(!isLocked(edit(w.get(), "txt代號")));
        // before any save the focus stays on the category
        QCOMPARE(QApplication::focusWidget(), w->cbo類別);
        QVERIFY(edit(w.get(), "txt內容")->text().isEmpty());
    }

    void choosingACategoryProposesItsCode()
    {
        Fixture f;
        // The higher code is stored first, so the expected A-013 shows that the code order decides
        // and not the order of insertion.
        f.phrase("A-012", "A-製版類別");
        f.phrase("A-003", "A-製版類別");
        f.phrase("B-099", "B-附樣");
        f.phrase("C-999", "C-輸出尺寸");
        f.phrase("C-1000", "C-輸出尺寸");
        testing::MsgResponder boxes;
        auto w = openWindow();
        press(w.get(), Qt::Key_F1);
        QLineEdit* code = edit(w.get(), "txt代號");
        QCOMPARE(code->text(), QStringLiteral("A-013"));
        // the keyboard in the closed list: the next category
        w->cbo類別->setFocus();
        // Down in a closed combo changes its index at once, and the change signal brings the new
        // proposal: B-099 gives 99, then B-100.
        press(w.get(), Qt::Key_Down);
        QCOMPARE(w->cbo類別->currentText(), QStringLiteral("B-附樣"));
        QCOMPARE(code->text(), QStringLiteral("B-100"));
        // past the digit-width rollover the proposal passes over the stored C-1000
        w->cbo類別->setCurrentIndex(2);
        // In text order C-1000 comes before C-999, so C-999 counts as the highest. Its serial 999
        // is raised to 1000, which is taken, and 1001 follows.
        QCOMPARE(code->text(), QStringLiteral("C-1001"));
        // a code typed by hand gives way to the next category's proposal
        code->setFocus();
        code->selectAll();
        type(w.get(), "x-7");
        QCOMPARE(code->text(), QStringLiteral("X-7")); // typed letters upper case
        // Entry 28 is the category with the prefix 3-, which has no phrase here, so its serial
        // starts at 001.
        w->cbo類別->setCurrentIndex(28);
        QCOMPARE(code->text(), QStringLiteral("3-001"));
        QCOMPARE(boxes.count(), 0);
    }

    // A proposal that cannot be read is told at once, under the template's next-key title,
    // and leaves the code box empty.
    void failedProposalIsShownAtOnce()
    {
        Fixture f;
        f.phrase("A-001", "A-製版類別");
        testing::MsgResponder boxes;
        auto w = openWindow();
        press(w.get(), Qt::Key_F1);
        QLineEdit* code = edit(w.get(), "txt代號");
        QCOMPARE(code->text(), QStringLiteral("A-002"));
        QCOMPARE(boxes.count(), 0);
        // Renaming the table makes the next read of the codes fail while the window is already
        // open in add mode.
        f.data.exec(R"(alter table "片語資料" rename to "片語資料舊")");
        // The text comes from the database error and is not fixed, so only an answer is queued;
        // title, icon and a non-empty text are checked afterwards.
        boxes.answer(Answer::Ok);
        w->cbo類別->setCurrentIndex(1);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QStringLiteral("取得代號流水號錯誤"));
        QCOMPARE(boxes.last().icon, QStringLiteral("critical"));
        QVERIFY(!boxes.last().text.isEmpty());
        // The failed read returns an empty string, and that replaces the A-002 proposed earlier.
        QVERIFY(code->text().isEmpty());
        // A null override cursor shows that the wait cursor did not outlast the failure.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void savingStaysInTheCategory()
    {
        Fixture f;
        f.phrase("J-001", "J-單位", "片");
        testing::MsgResponder boxes;
        auto w = openWindow();
        press(w.get(), Qt::Key_F1);
        // Entry 9 is J-單位, whose highest code J-001 leads to J-002.
        w->cbo類別->setCurrentIndex(9);
        QCOMPARE(edit(w.get(), "txt代號")->text(), QStringLiteral("J-002"));
        edit(w.get(), "txt內容")->setFocus();
        // The blanks around the character are there to be trimmed: the row read back below holds 張
        // alone.
        type(w.get(), "  張 ");
        edit(w.get(), "txt備註")->setText("紙張");
        boxes.expect("資料儲存完畢!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("資料儲存"));
        QCOMPARE(f.row("J-002"), (QStringList{"J-002", "J-單位", "張", "紙張"}));
        // ready for the next phrase of the same category, the focus in 內容
        QCOMPARE(w->FormMode(), QStringLiteral("新增"));
        QCOMPARE(w->LastCategory(), QStringLiteral("J-單位"));
        QCOMPARE(w->cbo類別->currentText(), QStringLiteral("J-單位"));
        // The save is followed by a fresh add. J-002 is now stored, so the proposal is read anew
        // and moves on to J-003.
        QCOMPARE(edit(w.get(), "txt代號")->text(), QStringLiteral("J-003"));
        QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt內容"));
        QVERIFY(edit(w.get(), "txt內容")->text().isEmpty());
        // a later add, from the edit mode, starts in the category saved last
        w->button("edit")->trigger();
        press(w.get(), Qt::Key_F1);
        QCOMPARE(w->cbo類別->currentText(), QStringLiteral("J-單位"));
        // Nothing was saved in between, so the same code is proposed again; a proposal alone
        // reserves nothing.
        QCOMPARE(edit(w.get(), "txt代號")->text(), QStringLiteral("J-003"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // An empty code and one of blanks only must end in the same refusal, as blanks do not
        // count as content.
        QTest::newRow("no code") << "" << "「代號」、「類別」欄位不可為空白!" << "錯誤";
        QTest::newRow("blank code") << "   " << "「代號」、「類別」欄位不可為空白!" << "錯誤";
        QTest::newRow("duplicate") << "A-001" << "代號重複!" << "儲存錯誤";
    }
    void refusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(QString, title);
        Fixture f;
        // A-001 is filed under category B on purpose. The new phrase is in category A, so the
        // duplicate row shows that a code is unique across categories.
        f.phrase("A-001", "B-附樣", "舊");
        testing::MsgResponder boxes;
        auto w = openWindow();
        press(w.get(), Qt::Key_F1);
        // Replaces the proposal. Category A has no row of its own and A-001 is taken, so the
        // window had proposed A-002.
        edit(w.get(), "txt代號")->setText(code);
        edit(w.get(), "txt內容")->setText("新");
        boxes.expect(text);
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, title);
        QCOMPARE(boxes.last().icon, QStringLiteral("critical"));
        // A refusal must cost the user nothing: the window stays in add mode with the typed text,
        // and the stored row is unchanged.
        QCOMPARE(w->FormMode(), QStringLiteral("新增"));
        QCOMPARE(edit(w.get(), "txt內容")->text(), QStringLiteral("新"));
        QCOMPARE(f.row("A-001"), (QStringList{"A-001", "B-附樣", "舊", ""}));
    }

    void savedPhraseKeepsCodeAndCategory()
    {
        Fixture f;
        f.phrase("A-001", "A-製版類別", "PS版");
        f.phrase("B-001", "B-附樣", "彩稿", "舊");
        testing::MsgResponder boxes;
        auto w = openWindow();
        QCOMPARE(w->FormMode(), QStringLiteral("修改"));
        // The window opens on the last phrase in code order.
        QCOMPARE(w->CurrentKey(), QStringLiteral("B-001"));
        QCOMPARE(w->cbo類別->currentText(), QStringLiteral("B-附樣"));
        QCOMPARE(w->cbo類別->count(), 30);
        QVERIFY(isLocked(w->cbo類別));
        QCOMPARE(back(w->cbo類別), grey);
        QVERIFY(isLocked(edit(w.get(), "txt代號")));
        QCOMPARE(back(edit(w.get(), "txt代號")), grey);
        QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt內容"));
        // the locked list does not change by the keyboard
        w->cbo類別->setFocus();
        // Without the lock, Down would move the combo to the next category, as it does for a new
        // phrase.
        press(w.get(), Qt::Key_Down);
        QCOMPARE(w->cbo類別->currentText(), QStringLiteral("B-附樣"));
        // a mouse press on the code box offers no rename
        QTest::mouseClick(edit(w.get(), "txt代號"), Qt::LeftButton);
        // A saved phrase's code is fixed because the description turns keyRename off.
        QVERIFY(!w->KeyRenamed());
        QCOMPARE(boxes.count(), 0);

        edit(w.get(), "txt內容")->setText("彩色打樣稿");
        edit(w.get(), "txt備註")->setText("");
        // An update asks first and reports afterwards, so two boxes are queued in that order.
        boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(f.row("B-001"), (QStringList{"B-001", "B-附樣", "彩色打樣稿", ""}));
        // An update also sets the category from which the next new phrase starts.
        QCOMPARE(w->LastCategory(), QStringLiteral("B-附樣"));
        QCOMPARE(edit(w.get(), "txt內容")->text(), QStringLiteral("彩色打樣稿"));
        // browsing locks both again
        press(w.get(), Qt::Key_PageUp);
        QCOMPARE(w->CurrentKey(), QStringLiteral("A-001"));
        QCOMPARE(w->cbo類別->currentText(), QStringLiteral("A-製版類別"));
        QVERIFY(isLocked(w->cbo類別));
        // A second Page Up has no earlier phrase to go to. It only tells so, and the locks must
        // survive the failed move.
        boxes.expect("目前的資料錄位置在第一筆!");
        press(w.get(), Qt::Key_PageUp);
        QVERIFY(isLocked(w->cbo類別) && isLocked(edit(w.get(), "txt代號")));
    }

    void rowOutsideTheCategoriesCannotBeShown()
    {
        Fixture f;
        f.phrase("A-001", "A-製版類別", "PS版");
        // Z-900 is last in code order, so the window tries to show it on opening. Its category is
        // not in the list, and showRow() refuses it.
        f.phrase("Z-900", "Z-舊類別", "停用");
        testing::MsgResponder boxes;
        boxes.expect("依片語代號顯示資料發生錯誤!");
        auto w = openWindow();
        QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
        // With no phrase shown there is nothing to edit, so the text is locked and saving is
        // disabled.
        QVERIFY(isLocked(edit(w.get(), "txt內容")));
        QVERIFY(!w->button("save")->isEnabled());
        // The refused row must not block browsing: the phrase before it can still be reached and
        // shown.
        w->button("previous")->trigger();
        QCOMPARE(edit(w.get(), "txt內容")->text(), QStringLiteral("PS版"));
    }

    void deleteShowsTheNewest()
    {
        Fixture f;
        f.phrase("A-001", "A-製版類別", "PS版");
        f.phrase("A-002", "A-製版類別", "CTP");
        testing::MsgResponder boxes;
        auto w = openWindow();
        // Deleting asks first and then confirms, and the remaining phrase takes the deleted one's
        // place.
        boxes.expect("確定要刪除此筆資料?", Answer::Yes).expect("資料刪除完畢!");
        press(w.get(), Qt::Key_F3);
        QVERIFY(f.row("A-002").isEmpty());
        QCOMPARE(w->CurrentKey(), QStringLiteral("A-001"));
        QCOMPARE(edit(w.get(), "txt內容")->text(), QStringLiteral("PS版"));
    }

    void escClosesAtOnce()
    {
        Fixture f;
        f.phrase("A-001", "A-製版類別", "PS版");
        testing::MsgResponder boxes;
        auto w = openWindow();
        press(w.get(), Qt::Key_F1);
        // Unsaved text makes the case meaningful: Escape must still close without a question and
        // store nothing.
        edit(w.get(), "txt內容")->setText("未存");
        press(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(boxes.count(), 0);
        QVERIFY(f.row("A-002").isEmpty());
    }

    void queryPanel()
    {
        Fixture f;
        f.phrase("A-001", "A-製版類別", "PS版");
        f.phrase("A-002", "A-製版類別", "CTP版");
        f.phrase("J-001", "J-單位", "版");
        f.phrase("3-001", "3-部門", "業務部");
        testing::MsgResponder boxes;
        auto w = openWindow();
        press(w.get(), Qt::Key_F2);
        grid::ListGrid* list = w->resultList();
        // the first visit lists every phrase in code order
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("4"));
        QCOMPARE(list->columnName(0), QStringLiteral("類別"));
        // A fifth column follows the four described ones and holds the code again; its width of 0
        // keeps it out of sight.
        QCOMPARE(list->columnName(4), QStringLiteral("H代號"));
        QCOMPARE(list->columnWidthTw(0), 1500);
        QCOMPARE(list->columnWidthTw(2), 3800);
        QCOMPARE(list->columnWidthTw(4), 0);
        // Rows count from 1 and columns from 0, so this is the code in the first row. Digits sort
        // before letters, which puts 3-001 ahead of A-001.
        QCOMPARE(list->text(1, 1), QStringLiteral("3-001"));
        QCOMPARE(list->text(4, 1), QStringLiteral("J-001"));
        // the category list stands in the condition box's place, refilled, none chosen
        QVERIFY(w->cbo查詢類別->isVisibleTo(w->conditionFrame()));
        QVERIFY(!w->queryBox()->isVisibleTo(w->conditionFrame()));
        QCOMPARE(w->queryLabel()->text(), QStringLiteral("類　　別:"));
        QCOMPARE(w->cbo查詢類別->count(), 30);
        QCOMPARE(w->cbo查詢類別->currentIndex(), -1);

        QTest::mouseClick(find<QPushButton>(w.get(), "scmd查詢條件"), Qt::LeftButton);
        // Entry 0 is category A, which has two of the four phrases.
        w->cbo查詢類別->setCurrentIndex(0);
        QTest::mouseClick(find<QPushButton>(w.get(), "scmd確定"), Qt::LeftButton);
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("2"));
        QCOMPARE(list->text(2, 1), QStringLiteral("A-002"));

        // 內容 anywhere in the text, 代號 by its beginning
        QTest::mouseClick(find<QPushButton>(w.get(), "scmd查詢條件"), Qt::LeftButton);
        QTest::mouseClick(find<QRadioButton>(w.get(), "sopt查詢條件(2)"), Qt::LeftButton);
        QVERIFY(!w->cbo查詢類別->isVisibleTo(w->conditionFrame()));
        QVERIFY(w->queryBox()->isVisibleTo(w->conditionFrame()));
        QCOMPARE(w->queryLabel()->text(), QStringLiteral("內　　容:"));
        // Three contents hold the character, at the end or alone: PS版, CTP版 and 版. 業務部 does not.
        w->queryBox()->setText("版");
        QTest::mouseClick(find<QPushButton>(w.get(), "scmd確定"), Qt::LeftButton);
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("3"));

        // a row opened from the list; back in the panel the 內容 query is repeated
        list->setCurrentRow(2);
        // The results are A-001, A-002 and J-001, so row 2 opens A-002.
        QTest::mouseClick(find<QPushButton>(w.get(), "scmd看此資料"), Qt::LeftButton);
        QCOMPARE(w->FormMode(), QStringLiteral("修改"));
        QCOMPARE(w->CurrentKey(), QStringLiteral("A-002"));
        press(w.get(), Qt::Key_F2);
        QCOMPARE(w->queryBox()->text(), QStringLiteral("版"));
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("3"));

        QTest::mouseClick(find<QPushButton>(w.get(), "scmd查詢條件"), Qt::LeftButton);
        QTest::mouseClick(find<QRadioButton>(w.get(), "sopt查詢條件(1)"), Qt::LeftButton);
        // Choosing another query field empties the box, so 版 is not carried over as a code.
        QVERIFY(w->queryBox()->text().isEmpty());
        // Codes are matched by their beginning, so A finds A-001 and A-002.
        w->queryBox()->setText("A");
        QTest::mouseClick(find<QPushButton>(w.get(), "scmd確定"), Qt::LeftButton);
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("2"));

        // a category query opened again lists every phrase: the refilled list has no choice
        QTest::mouseClick(find<QPushButton>(w.get(), "scmd查詢條件"), Qt::LeftButton);
        QTest::mouseClick(find<QRadioButton>(w.get(), "sopt查詢條件(0)"), Qt::LeftButton);
        w->cbo查詢類別->setCurrentIndex(9);
        QTest::mouseClick(find<QPushButton>(w.get(), "scmd確定"), Qt::LeftButton);
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("1"));
        QTest::mouseClick(find<QPushButton>(w.get(), "scmd看此資料"), Qt::LeftButton);
        QCOMPARE(w->CurrentKey(), QStringLiteral("J-001"));
        press(w.get(), Qt::Key_F2);
        // The 內容 query came back because its text stayed in the box. Here the refilled combo has
        // no choice, its empty text goes into the condition, and the count returns to four.
        QCOMPARE(w->cbo查詢類別->currentIndex(), -1);
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("4"));
        QCOMPARE(boxes.count(), 0);
    }

    void printPanelAndRoster()
    {
        Fixture f;
        f.phrase("A-001", "A-製版類別", "PS版");
        f.phrase("A-002", "A-製版類別", "CTP版");
        {
            // The inner block closes this connection before the window opens its own.
            db::Connection c = f.data.open();
            // The blanks around the name are deliberate: the roster is expected to print it
            // trimmed.
            c.exec(R"(insert into "Companycard" ("公司名稱") values ('  東方製版股份有限公司 '))");
        }
        testing::MsgResponder boxes;
        auto w = openWindow();
        press(w.get(), Qt::Key_F4);
        QCOMPARE(w->FormMode(), QStringLiteral("列印"));
        QCOMPARE(w->singleKeyLabel()->text(), QStringLiteral("A-002"));
        // The range is preset from the current phrase up to zzzzz, which sorts after the codes
        // stored here.
        QCOMPARE(w->rangeBox(0)->text(), QStringLiteral("A-002"));
        QCOMPARE(w->rangeBox(1)->text(), QStringLiteral("zzzzz"));

        // a range that holds no code opens no layout
        QTest::mouseClick(find<QRadioButton>(w.get(), "sopt條件設定(2)"), Qt::LeftButton);
        // Both stored codes begin with A and lie below B, so the range from B to C is empty.
        w->rangeBox(0)->setText("B");
        w->rangeBox(1)->setText("C");
        boxes.expect("查無任何資料!");
        QTest::mouseClick(find<QPushButton>(w.get(), "ssc預覽列印"), Qt::LeftButton);
        QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
        QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));

        // every phrase, twice: each roster counts its own rows
        QTest::mouseClick(find<QRadioButton>(w.get(), "sopt條件設定(1)"), Qt::LeftButton);
        for (int run = 0; run < 2; ++run) {
            testing::ModalDriver dialogs;
            report::Document shown;
            // The preview is modal and the click below returns only once it is closed. The handler
            // is therefore queued first, and it copies the document out while the window still
            // exists.
            dialogs.next("PreviewWindow",
                         [&](QDialog& d) { shown = static_cast<report::PreviewWindow&>(d).document(); });
            QTest::mouseClick(find<QPushButton>(w.get(), "ssc預覽列印"), Qt::LeftButton);
            QCOMPARE(shown.pageCount(), 1);
            const report::Page& p = shown.pages[0];
            QCOMPARE(p.text("txt公司名稱"), QStringLiteral("東方製版股份有限公司"));
            QVERIFY(p.contains("片語名冊資料表"));
            QCOMPARE(p.text("txt代號", 0), QStringLiteral("A-001"));
            QCOMPARE(p.text("txt內容", 1), QStringLiteral("CTP版"));
            // The second run must print 2 again; a count carried over from the first roster would
            // give 4.
            QCOMPARE(p.text("txt筆數"), QStringLiteral("2"));
        }
    }
};

// The tests create widgets and ask for the focus, which needs the QApplication that this macro
// sets up.
QTEST_MAIN(TestFrmPhrasebook)
#include "tst_frmphrasebook.moc"
