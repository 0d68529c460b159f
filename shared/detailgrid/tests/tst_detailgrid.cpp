// The detail-grid template on a small host window over the contact rows of one customer:
// the column rules at an edit's end, the previous-row rule, the row count, the delete
// button, the save of rows 1..n in one transaction, and the lock after a failed load.
#include "shared/detailgrid/detailgrid.h"
#include "shared/detailgrid/detaildialog.h"

#include "platform/db/db.h"
#include "platform/grid/sheetgrid.h"
#include "platform/ui/keys.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using orvane::DetailGrid;
using orvane::DetailGridSpec;
using testing::press;
using testing::type;

namespace {

// The grid columns 1 to 7 of the tests. The first five are typed in and saved from their cells; 6
// and 7 hold the owner's code and the sequence number.
const QStringList kHeadings{"聯絡人", "電話１", "電話２", "行動電話", "呼叫器", "單號", "序"};

// The specification the tests start from; a test that needs another rule alters its own copy
// before handing it to the Host.
DetailGridSpec contacts()
{
    DetailGridSpec s;
    s.table = QStringLiteral("客戶明細");
    s.ownerColumn = QStringLiteral("客戶代號");
    s.sequenceColumn = QStringLiteral("序");
    // These are the table's column names, with an ordinary digit in 電話1, while the rules below go
    // by the grid's headings, which have the full-width １. The two spellings must not be unified.
    s.columns = {"聯絡人", "電話1", "電話2", "行動電話", "呼叫器"};
    s.rules = {{"聯絡人", 20, "最多只可輸入20個字元!"}, {"電話１", 18, "最多只可輸入18個字元!"},
               {"電話２", 18, "最多只可輸入18個字元!"}, {"行動電話", 18, "最多只可輸入18個字元!"},
               {"呼叫器", 18, "最多只可輸入18個字元!"}};
    return s;
}

// A window as a detail-grid window holds the controller: the grid, its delete button
// and the key preview.
struct Host : QWidget {
    grid::SheetGrid* sheet = new grid::SheetGrid(this);
    QPushButton* del = new QPushButton(QStringLiteral("明細刪除"), this);
    // Owned here rather than by Qt: members are destroyed before the QWidget base deletes its
    // children, so the controller goes while the grid and the button still exist.
    std::unique_ptr<DetailGrid> rows;
    ui::KeyPreview* keys = new ui::KeyPreview(this);
    explicit Host(DetailGridSpec spec)
    {
        auto* l = new QVBoxLayout(this);
        l->addWidget(sheet);
        l->addWidget(del);
        // The columns and headings are in place before the controller is built, since its rules
        // refer to columns by heading.
        sheet->setMaxCol(int(kHeadings.size()));
        sheet->setColumnHeadings(kHeadings);
        rows = std::make_unique<DetailGrid>(std::move(spec), sheet, del);
        connect(del, &QPushButton::clicked, this, [this] { rows->deleteCurrentRow(); });
        keys->onKeyPress = [this](ui::KeyChar& k) { rows->previewKeyPress(k); };
        resize(900, 500);
        rows->prepare();
        // The window has to be shown and active, because the tests send real key events to the
        // focused grid.
        testing::showActive(this);
    }
    // Types into a cell and commits with Enter.
    void enter(int row, int col, const QString& text)
    {
        sheet->setCurrentCell(row, col);
        sheet->setFocus();
        type(sheet, text);
        press(sheet, Qt::Key_Return);
    }
};

// A temporary database for one test. It is declared before the Host in each test, so the
// connection string is set before anything loads, and the data outlives the window.
struct Fixture {
    testing::TempDataFolder data;
    Fixture() { orvane::ctx.ConnectionString = data.connectionString(); }
    void contact(const QString& owner, int seq, const QString& name, const QString& phone = {})
    {
        // The values go in by position: name, first phone, three blank fields, owner, sequence
        // number.
        data.open().exec(R"(insert into "客戶明細" values (?, ?, '', '', '', ?, ?))", {name, phone, owner, seq});
    }
    QStringList dump(const QString& owner)
    {
        // Reads the stored rows over a connection of its own, so a test sees what was really saved
        // and not what the grid shows. A row without a phone reads "1|甲|".
        QStringList out;
        for (const db::Row& r : data.open().query(
                 R"(select "序", "聯絡人", "電話1" from "客戶明細" where "客戶代號" = ? order by "序")", {owner}))
            out << r.text(0) + "|" + r.text(1) + "|" + r.text(2);
        return out;
    }
};

QString chinese(int n)
{
    // The character takes two bytes in Big5, so chinese(10) just fills a limit of 20 and
    // chinese(11) comes to 22.
    return QString(n, QChar(0x738b)); // 王
}

} // namespace

// Each test builds its own Fixture and mostly its own Host, so no rows carry over from one test to
// the next; only the connection string in ctx is shared, and every Fixture sets it anew.
class TestDetailGrid : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }

    void loadsTheOwnersRowsInOrder()
    {
        Fixture f;
        // Inserted out of order and with a second owner's row, so the test fails if load neither
        // sorts by sequence nor filters by owner.
        f.contact("C001", 2, "乙");
        f.contact("C001", 1, "甲", "02-1");
        f.contact("C002", 1, "丙");
        Host h(contacts());
        QVERIFY(h.rows->load("C001"));
        QCOMPARE(h.rows->rowCount(), 2);
        QCOMPARE(h.sheet->cellText(1, 1), QStringLiteral("甲"));
        QCOMPARE(h.sheet->cellText(1, 2), QStringLiteral("02-1"));
        QCOMPARE(h.sheet->cellText(1, 6), QStringLiteral("C001")); // the hidden columns
        QCOMPARE(h.sheet->cellText(2, 7), QStringLiteral("2"));
        QVERIFY(h.del->isEnabled());

        // An owner without rows is a successful load: it returns true with a count of 0, which
        // leaves nothing for the delete button.
        Host empty(contacts());
        QVERIFY(empty.rows->load("C009"));
        QCOMPARE(empty.rows->rowCount(), 0);
        QVERIFY(!empty.del->isEnabled());
    }

    void limitsAtTheEndOfAnEdit_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("message");
        // 22 bytes against a limit of 20: the cut keeps ten characters.
        QTest::newRow("11 Chinese") << 1 << chinese(11) << chinese(10) << "最多只可輸入20個字元!";
        // 1 + 20 = 21 bytes. A cut at exactly 20 would split the last character, so the whole
        // character goes and 19 bytes are kept.
        QTest::newRow("never half a character") << 1 << "a" + chinese(10) << "a" + chinese(9) << "最多只可輸入20個字元!";
        // Exactly 18 bytes in a column limited to 18: the limit itself is still allowed, without a
        // message.
        QTest::newRow("18 bytes kept") << 2 << "0912-345-678 #1234" << "0912-345-678 #1234" << "";
    }
    void limitsAtTheEndOfAnEdit()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, message);
        Fixture f;
        Host h(contacts());
        h.rows->load("C001");
        testing::MsgResponder boxes;
        // The answer is set up before the typing, because the message box opens while the edit is
        // being ended.
        if (!message.isEmpty())
            boxes.expect(message);
        h.enter(1, col, typed);
        QCOMPARE(h.sheet->cellText(1, col), kept);
        if (!message.isEmpty()) {
            QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
            QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
        }
        // a cut cancels the edit: the row does not count and is not saved
        QCOMPARE(h.rows->rowCount(), message.isEmpty() ? 1 : 0);
        // Saving with no counted row still succeeds; it just stores nothing.
        QVERIFY(h.rows->save("C001"));
        QCOMPARE(f.dump("C001").size(), message.isEmpty() ? 1 : 0);
    }

    // How an edit starts, by the column's rule and by what begins it: typing over a
    // filled cell extends it only in a column that continues its entry.
    void editStartsByColumn_data()
    {
        QTest::addColumn<bool>("asGrid");
        QTest::addColumn<bool>("byF2");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("continued, typed") << false << false << "乙" << "甲乙";
        QTest::newRow("continued, F2") << false << true << "乙" << "甲乙";
        QTest::newRow("as the grid, typed") << true << false << "乙" << "乙";
        QTest::newRow("as the grid, F2") << true << true << "乙" << "甲乙";
    }
    void editStartsByColumn()
    {
        QFETCH(bool, asGrid);
        QFETCH(bool, byF2);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Fixture f;
        f.contact("C001", 1, "甲");
        DetailGridSpec s = contacts();
        // By default F2 is dropped, as previousRowRule shows, and then the F2 cases could not
        // begin an edit.
        s.dropF2 = false;
        // Only the first rule is switched, so the other cases show the default start, in which
        // typing extends the text.
        if (asGrid)
            s.rules[0].start = orvane::GridColumnRule::Start::AsGrid;
        Host h(s);
        h.rows->load("C001");
        h.sheet->setCurrentCell(1, 1);
        h.sheet->setFocus();
        if (byF2)
            press(h.sheet, Qt::Key_F2);
        type(h.sheet, typed);
        press(h.sheet, Qt::Key_Return);
        QCOMPARE(h.sheet->cellText(1, 1), shown);
    }

    // A number column refuses a text that is no number: the cell keeps its number and the
    // save never stores the digits such a text begins with.
    void aNumberColumnRefusesANonNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Both refused texts begin with a valid number, 99.5 and 78, which would be stored if the
        // text were parsed only as far as it goes.
        QTest::newRow("two points") << "99.5.5" << "850";
        QTest::newRow("a sign inside") << "78-0" << "850";
        QTest::newRow("a number") << "780.5" << "780.5";
        // A blank is accepted as emptying the number: the cell keeps the space, while the stored
        // value compares equal to the trimmed, empty text.
        QTest::newRow("emptied") << " " << " ";
    }
    void aNumberColumnRefusesANonNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Fixture f;
        f.contact("C001", 1, "甲", "850");
        DetailGridSpec s = contacts();
        s.rules[1].numeric = true;
        // Typing has to replace the 850; in a continuing column "780.5" would be appended to it.
        s.rules[1].start = orvane::GridColumnRule::Start::AsGrid;
        Host h(s);
        h.rows->load("C001");
        testing::MsgResponder boxes;
        // A refusal shows the column's own limit message, although the text is not too long; the
        // cases that keep 850 are exactly the refused ones.
        if (kept == u"850")
            boxes.expect("最多只可輸入18個字元!");
        h.enter(1, 2, typed);
        QCOMPARE(h.sheet->cellText(1, 2), kept);
        QVERIFY(h.rows->save("C001"));
        QCOMPARE(f.data.open().query(R"(select "電話1" from "客戶明細")").first().text(0), kept.trimmed());
    }

    // The same 22-byte entry as in limitsAtTheEndOfAnEdit, but with cutStands the shortened text
    // is an accepted entry: the row counts and its ten characters are saved.
    void aCutThatStandsCounts()
    {
        Fixture f;
        DetailGridSpec s = contacts();
        s.rules[0].cutStands = true;
        Host h(s);
        h.rows->load("C001");
        testing::MsgResponder boxes;
        boxes.expect("最多只可輸入20個字元!");
        h.enter(1, 1, chinese(11));
        QCOMPARE(h.rows->rowCount(), 1);
        QVERIFY(h.rows->save("C001"));
        QCOMPARE(f.dump("C001"), QStringList{"1|" + chinese(10) + "|"});
    }

    void previousRowRule()
    {
        Fixture f;
        Host h(contacts());
        h.rows->load("C001");
        testing::MsgResponder boxes;
        h.enter(1, 1, "甲");
        boxes.expect("前一列資料尚未輸入!");
        // Row 1 is filled and row 2 blank, so row 3 lies directly under a blank row and the typed
        // character must not even open an edit.
        h.sheet->setCurrentCell(3, 1);
        h.sheet->setFocus();
        type(h.sheet, "x");
        QCOMPARE(boxes.last().title, QStringLiteral("警告"));
        QCOMPARE(h.sheet->cellText(3, 1), QString());
        QVERIFY(!h.sheet->isEditing());
        // F2 is dropped while the row above is filled
        h.sheet->setCurrentCell(1, 1);
        press(h.sheet, Qt::Key_F2);
        QVERIFY(!h.sheet->isEditing());
    }

    // Row 2 is filled here, so the previous-row rule has no objection to row 3; only the cap of 2
    // stops the typing, and it does so without a message.
    void rowsPastTheCapTakeNothing()
    {
        Fixture f;
        DetailGridSpec s = contacts();
        s.rowCap = 2;
        Host h(s);
        h.rows->load("C001");
        testing::MsgResponder boxes;
        h.enter(1, 1, "甲");
        h.enter(2, 1, "乙");
        h.sheet->setCurrentCell(3, 1);
        h.sheet->setFocus();
        type(h.sheet, "x");
        QCOMPARE(h.sheet->cellText(3, 1), QString());
        QCOMPARE(h.rows->rowCount(), 2);
        QCOMPARE(boxes.count(), 0);
    }

    void deleteAndRenumber()
    {
        Fixture f;
        f.contact("C001", 1, "甲");
        f.contact("C001", 2, "乙");
        // The gap in the numbers is deliberate: after row 2 is deleted, 丙 moves up and is saved as
        // 2, not as its old 5.
        f.contact("C001", 5, "丙");
        f.contact("C002", 1, "別人");
        Host h(contacts());
        h.rows->load("C001");
        int deleted = 0;
        h.rows->afterRowDelete = [&](int row) { deleted = row; };
        h.sheet->setCurrentCell(2, 1);
        h.del->click();
        QCOMPARE(deleted, 2);
        QCOMPARE(h.rows->rowCount(), 2);
        QCOMPARE(h.sheet->cellText(2, 1), QStringLiteral("丙"));
        QVERIFY(h.rows->save("C001"));
        QCOMPARE(f.dump("C001"), (QStringList{"1|甲|", "2|丙|"}));
        // Saving one owner's list must leave the rows of the others as they were.
        QCOMPARE(f.dump("C002"), QStringList{"1|別人|"});

        // every row deleted: the owner's list is emptied
        h.sheet->setCurrentCell(1, 1);
        // Two clicks without moving the cell: after the first, the remaining row has moved up into
        // row 1 and is the one the second click deletes.
        h.del->click();
        h.del->click();
        QCOMPARE(h.rows->rowCount(), 0);
        QVERIFY(h.rows->save("C001"));
        QCOMPARE(f.dump("C001"), QStringList());
    }

    void countedRowsWithoutTextAreNotSaved()
    {
        Fixture f;
        f.contact("C001", 1, "甲");
        f.contact("C001", 2, "乙");
        Host h(contacts());
        h.rows->load("C001");
        // clearRange works on the cells directly and not through an edit, so the count stays at 2.
        // Columns 6 and 7 are cleared as well, which leaves the row with no text at all; save then
        // drops it.
        h.sheet->clearRange(2, 1, 2, 7); // the last counted row emptied
        QCOMPARE(h.rows->rowCount(), 2);
        QVERIFY(h.rows->save("C001"));
        QCOMPARE(f.dump("C001"), QStringList{"1|甲|"});
    }

    void blankRowsSkippedOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("skip");
        QTest::newRow("saved as rows") << false;
        QTest::newRow("skipped") << true;
    }
    // Without skipping, the blank row keeps its place as "2||" and 丙 stays 3; with skipping, the
    // numbering closes up and 丙 becomes 2.
    void blankRowsSkippedOnlyWhenAsked()
    {
        QFETCH(bool, skip);
        Fixture f;
        f.contact("C001", 1, "甲");
        f.contact("C001", 2, "乙");
        f.contact("C001", 3, "丙");
        DetailGridSpec s = contacts();
        s.skipBlankRows = skip;
        Host h(s);
        h.rows->load("C001");
        // In contrast to countedRowsWithoutTextAreNotSaved, the owner and sequence cells keep
        // their text here.
        h.sheet->clearRange(2, 1, 2, 5); // the saved cells blank, the hidden ones not
        QVERIFY(h.rows->save("C001"));
        QCOMPARE(f.dump("C001"), skip ? (QStringList{"1|甲|", "2|丙|"}) : (QStringList{"1|甲|", "2||", "3|丙|"}));
    }

    void failedSaveRollsBack()
    {
        Fixture f;
        f.contact("C001", 1, "甲");
        DetailGridSpec s = contacts();
        s.table = QStringLiteral("Markchart"); // 開數 + 公分 unique: two equal rows fail
        // Without an owner or a sequence column the grid stands for the whole table, so load and
        // save are called without an owner.
        s.ownerColumn.clear();
        s.sequenceColumn.clear();
        s.columns = {"開數", "公分", "備註"};
        s.rules.clear();
        s.duplicateMessage = QStringLiteral("重複!");
        s.saveErrorTitle = QStringLiteral("更新錯誤");
        f.data.open().exec(R"(insert into "Markchart" values ('全開', '2', '舊'))");
        Host h(s);
        h.rows->load();
        QCOMPARE(h.rows->rowCount(), 1);
        // The two keys differ only by a trailing space, yet they collide when saved.
        h.sheet->setBlock(2, 1, {{"對開", "1", ""}, {"對開 ", "1", "x"}});
        // setBlock fills cells without an edit, so the two new rows have to be counted by hand, or
        // save would leave them out.
        h.rows->setRowCount(3);
        testing::MsgResponder boxes;
        boxes.expect("重複!");
        QVERIFY(!h.rows->save());
        QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
        // The one row left is the stored 全開: the failed save has neither removed it nor left one
        // of the new rows behind.
        QCOMPARE(f.data.open().query(R"(select * from "Markchart")").size(), 1);
        QCOMPARE(h.sheet->cellText(3, 1), QStringLiteral("對開 ")); // the grid as typed
    }

    void failedLoadLocks()
    {
        Fixture f;
        f.contact("C001", 1, "甲");
        Host h(contacts());
        // the table out of reach while the grid loads
        f.data.open().exec(R"(alter table "客戶明細" rename to "客戶明細_away")");
        testing::MsgResponder boxes;
        // Any box is answered with OK, as the test pins only the title and not the wording of the
        // error.
        boxes.answerOthersWith(ui::Answer::Ok);
        QVERIFY(!h.rows->load("C001"));
        QCOMPARE(boxes.last().title, QStringLiteral("顯示資料錯誤"));
        // The table is back before save is tried, so the refusal below can come only from the lock
        // and not from a missing table. Were save to go through, it could overwrite rows the grid
        // never showed.
        f.data.open().exec(R"(alter table "客戶明細_away" rename to "客戶明細")");
        QVERIFY(h.rows->loadFailed());
        QVERIFY(!h.sheet->isEnabled());
        QVERIFY(!h.del->isEnabled());
        QVERIFY(!h.rows->save("C001"));
        QCOMPARE(f.dump("C001"), QStringList{"1|甲|"});
    }

    void modalShell_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("確定 saves and closes") << true;
        QTest::newRow("取消 closes without saving") << false;
    }
    void modalShell()
    {
        QFETCH(bool, confirm);
        Fixture f;
        f.contact("C001", 1, "甲");
        QString owner = "C001";
        std::vector<orvane::GridColumn> cols;
        // The last field hides the column; the heading 單號 is grid column 6, counted from 1, which
        // is the column checked below.
        for (const QString& heading : kHeadings)
            cols.push_back({heading, 14, heading == u"單號" || heading == u"序"});
        // The owner is supplied through a function rather than as a fixed value.
        orvane::DetailGridDialog w(contacts(), {"frm客戶明細", "客戶明細", {9000, 4800}, cols}, [&] { return owner; });
        testing::showActive(&w);
        // The rows load on the first activation, which arrives through the event loop, so the test
        // waits for it before looking at the grid.
        QTRY_VERIFY(w.firstActivationDone());
        QCOMPARE(w.windowTitle(), QStringLiteral("客戶明細"));
        QCOMPARE(w.rows().rowCount(), 1);
        QVERIFY(w.fml明細->isColumnHidden(6));
        testing::MsgResponder boxes;
        w.fml明細->setCurrentCell(2, 1);
        w.fml明細->setFocus();
        type(w.fml明細, "乙");
        press(w.fml明細, Qt::Key_Return);
        QCOMPARE(w.rows().rowCount(), 2);
        // With ORVANE_GRAB set to a folder, a picture of the dialog is written there; otherwise
        // the test leaves no file.
        if (qEnvironmentVariableIsSet("ORVANE_GRAB"))
            w.grab().save(qEnvironmentVariable("ORVANE_GRAB") + "/frm客戶明細.png");
        (confirm ? w.scmd確定 : w.scmd取消)->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), confirm ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(f.dump("C001"), confirm ? (QStringList{"1|甲|", "2|乙|"}) : QStringList{"1|甲|"});
    }

    void hooks()
    {
        Fixture f;
        DetailGridSpec s = contacts();
        // The look-up needs the grid, but the rules must be complete before the Host creates it.
        // The lambda therefore captures this pointer by reference, and it is filled in once the
        // Host exists, before any typing.
        grid::SheetGrid* sheet = nullptr;
        // a finder writes the code into the hidden column and the name into the cell
        s.rules[0].lookup = [&](int row, const QString& text) {
            if (text != u"a")
                return text;
            sheet->setCellText(row, 6, QStringLiteral("E01"));
            return QStringLiteral("王大明");
        };
        // An empty text stays empty, so clearing the cell does not leave a lone "#".
        s.rules[1].format = [](const QString& t) { return t.isEmpty() ? t : t + "#"; };
        // This filter works on single keys while typing: of "1x2" the x never arrives, and "12" is
        // what the edit ends with.
        s.rules[2].keyFilter = [](int key) { return orvane::FilterKey(key, 1); };
        Host h(s);
        sheet = h.sheet;
        // The owner has no stored rows, so load lets seed write the first one; seed sets the count
        // itself, since setCellText is no edit.
        h.rows->seed = [&](db::Connection&, const QString& owner) {
            h.sheet->setCellText(1, 6, owner);
            h.rows->setRowCount(1);
        };
        QList<QPair<int, int>> entries;
        h.rows->afterEntry = [&](int row, int col) { entries << qMakePair(row, col); };
        h.rows->load("C001");
        QCOMPARE(h.rows->rowCount(), 1); // seeded
        QCOMPARE(h.sheet->cellText(1, 6), QStringLiteral("C001"));
        h.enter(1, 1, "a");
        QCOMPARE(h.sheet->cellText(1, 1), QStringLiteral("王大明"));
        QCOMPARE(h.sheet->cellText(1, 6), QStringLiteral("E01"));
        h.enter(1, 2, "123");
        QCOMPARE(h.sheet->cellText(1, 2), QStringLiteral("123#"));
        h.enter(1, 3, "1x2");
        QCOMPARE(h.sheet->cellText(1, 3), QStringLiteral("12"));
        // One call for each committed cell, in the order typed; the cell that the look-up writes
        // in column 6 adds none.
        QCOMPARE(entries, (QList<QPair<int, int>>{{1, 1}, {1, 2}, {1, 3}}));
        QVERIFY(h.rows->save("C001"));
        // Column 6 holds E01 by now, yet the row is found under C001: the stored owner is the one
        // passed to save, not the text in the cell.
        QCOMPARE(f.dump("C001"), QStringList{"1|王大明|123#"});
    }
};

// Supplies main() with the application object that widgets need; the .moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestDetailGrid)
#include "tst_detailgrid.moc"
