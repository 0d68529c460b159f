// Accountbook's window on the offscreen platform: proposed codes, the upper-cased key,
// renames in place, an edit of a subject deleted elsewhere, the begins-with query, the
// print panel that prints nothing and the ways out without a question.
#include "programs/accountbook/frmaccountbook.h"

#include "shared/testing/recordwindow.h"

#include "platform/db/db.h"
#include "platform/grid/listgrid.h"
#include "shared/core/session/context.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using accountbook::frmAccountbook;

using recordtest::edit;
using testing::press;
using testing::type;
using ui::Answer;

namespace {

// One temporary database per test. The constructor points the shared context at it, so a test
// makes its Fixture before it opens the window.
struct Fixture {
    testing::TempDataFolder data;
    Fixture() { orvane::ctx.ConnectionString = data.connectionString(); }
    // Writes a row past the window. The values are bound, so a name such as O'Neil needs no
    // escaping.
    void subject(const QString& code, const QString& name)
    {
        data.open().exec(R"(insert into "科目資料" ("代號", "科目") values (?, ?))", {code, name});
    }
    // The table as "code|name" strings, read from the database and not from the window. Sorting by
    // code makes the list comparable as a whole; an empty name leaves the bar at the end, as in
    // "A1|".
    QStringList dump()
    {
        QStringList out;
        for (const db::Row& r : data.open().query(R"(select "代號", "科目" from "科目資料" order by "代號")"))
            out << r.text(0) + u'|' + r.text(1);
        return out;
    }
};

std::unique_ptr<frmAccountbook> openWindow()
{
    return recordtest::openWindow<frmAccountbook>();
}

} // namespace

// The tests declare fixture, message responder and window in that order. Locals are destroyed in
// reverse, so the window goes first, while its responder and database still exist. A box is
// announced with expect() before the action that brings it up.
class TestAccountbook : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once, ahead of the first test function.
    void initTestCase() { orvane::ConnectWindowLayer(); }

    // Each row gives the single stored code and the code the add mode should propose after it. The
    // empty row stands for an empty table, where nothing is proposed.
    void nextCode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("none") << "" << "";
        QTest::newRow("A09") << "A09" << "A10";
        QTest::newRow("0099") << "0099" << "0100";
        // With every digit a nine the number carries and the code grows by one character.
        QTest::newRow("999") << "999" << "1000";
        // The number ends at the letter behind it: 12 becomes 13, the X is dropped, and a zero
        // fills the code up to its old four characters, B013.
        QTest::newRow("B12X") << "B12X" << "B013";
        // Without a digit there is nothing to count up, so the stored code comes back unchanged.
        QTest::newRow("no digit") << "ABC" << "ABC";
    }
    void nextCode()
    {
        QFETCH(QString, stored);
        QFETCH(QString, proposed);
        Fixture f;
        if (!stored.isEmpty())
            f.subject(stored, "科目 " + stored);
        testing::MsgResponder boxes;
        // Queued before the window is made, since the notice about an empty table comes up while
        // it opens.
        if (stored.isEmpty())
            boxes.expect("資料庫無任何資料, 請先新增資料!");
        auto w = openWindow();
        press(w.get(), Qt::Key_F1);
        QCOMPARE(w->FormMode(), QStringLiteral("新增"));
        QCOMPARE(edit(w.get(), "txt代號")->text(), proposed);
        QCOMPARE(edit(w.get(), "txt科目")->text(), QString());
        QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt代號"));
        // Here the proposal equals the stored code. Saving it untouched must be refused as a
        // duplicate and leave the one row as it was.
        if (proposed == QLatin1String("ABC")) {
            boxes.expect("代號重複!");
            press(w.get(), Qt::Key_F8);
            QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
            QCOMPARE(f.dump(), QStringList{"ABC|科目 ABC"});
        }
    }

    // Covers the typed key, the saving of a record without a name, and the refusal of a blank key.
    void addTypedUpperCaseAndEmptyName()
    {
        Fixture f;
        f.subject("A01", "現金");
        testing::MsgResponder boxes;
        auto w = openWindow();
        press(w.get(), Qt::Key_F1);
        edit(w.get(), "txt代號")->clear();
        edit(w.get(), "txt代號")->setFocus();
        // Sent as key presses, unlike the setText calls elsewhere, so that the box handles the
        // input as it would a user's.
        type(w.get(), "a1");
        QCOMPARE(edit(w.get(), "txt代號")->text(), QStringLiteral("A1"));
        boxes.expect("資料儲存完畢!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("資料儲存"));
        QCOMPARE(f.dump(), (QStringList{"A01|現金", "A1|"}));
        // still in the add mode, with the code after the highest
        QCOMPARE(w->FormMode(), QStringLiteral("新增"));
        // In text order A1 comes after A01, because 1 sorts after 0. The count therefore goes on
        // from A1 to A2; from A01 it would have given A02.
        QCOMPARE(edit(w.get(), "txt代號")->text(), QStringLiteral("A2"));

        // Two blanks count as an empty code. The refusal comes without a save, so the table still
        // holds two rows.
        edit(w.get(), "txt代號")->setText("  ");
        boxes.expect("「代號」欄位不可為空白!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
        QCOMPARE(f.dump().size(), 2);
    }

    // Renames C01 twice: first to a code that is taken, then to a free one.
    void renameInPlaceShowsTheFirst()
    {
        Fixture f;
        f.subject("B01", "租金");
        f.subject("B02", "水電");
        f.subject("C01", "雜支");
        testing::MsgResponder boxes;
        auto w = openWindow();
        QCOMPARE(w->CurrentKey(), QStringLiteral("C01")); // the newest first
        QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt科目"));
        // A click into the code box of a stored record asks first; only the Yes makes the key
        // editable and sets KeyRenamed().
        boxes.expect("確定修改代號?", Answer::Yes);
        QTest::mouseClick(edit(w.get(), "txt代號"), Qt::LeftButton);
        QVERIFY(w->KeyRenamed());

        // B02 belongs to another row. The update is confirmed before the duplicate is found, so
        // two boxes come in that order, and no row changes.
        edit(w.get(), "txt代號")->setText("B02");
        boxes.expect("確定更新此筆資料?", Answer::Yes).expect("代號重複!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
        QCOMPARE(f.dump(), (QStringList{"B01|租金", "B02|水電", "C01|雜支"}));

        // The refused save leaves the rename open: a new code can be entered without another click
        // or question.
        edit(w.get(), "txt代號")->setText("A05");
        // The blanks around the name are trimmed on saving, as the dump shows.
        edit(w.get(), "txt科目")->setText(" 雜項 ");
        boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(f.dump(), (QStringList{"A05|雜項", "B01|租金", "B02|水電"}));
        QCOMPARE(w->CurrentKey(), QStringLiteral("A05")); // the first in code order
    }

    void editOfSubjectDeletedElsewhere()
    {
        Fixture f;
        f.subject("A01", "現金");
        f.subject("A02", "銀行");
        testing::MsgResponder boxes;
        auto w = openWindow();
        QCOMPARE(w->CurrentKey(), QStringLiteral("A02"));
        // The row goes away behind the window's back, while the window still shows A02.
        f.data.open().exec(R"(delete from "科目資料" where "代號" = 'A02')");
        edit(w.get(), "txt科目")->setText("存款");
        boxes.expect("確定更新此筆資料?", Answer::Yes).expect("此筆資料已不存在, 無法更新!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
        // The failed update must not put A02 back as a new row.
        QCOMPARE(f.dump(), QStringList{"A01|現金"});
    }

    // The two boxes are the question and the result, with no check of other tables between them.
    // The window then moves to the record that is left.
    void deleteChecksNothing()
    {
        Fixture f;
        f.subject("A01", "現金");
        f.subject("A02", "銀行");
        testing::MsgResponder boxes;
        auto w = openWindow();
        boxes.expect("確定要刪除此筆資料?", Answer::Yes).expect("資料刪除完畢!");
        press(w.get(), Qt::Key_F3);
        QCOMPARE(f.dump(), QStringList{"A01|現金"});
        QCOMPARE(w->CurrentKey(), QStringLiteral("A01"));
    }

    // The field number is the position in the description's queryFields: 0 is the code, 1 the
    // name.
    void queryBeginsWith_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("name begins with 現") << 1 << "現" << QStringList{"A01", "B07"};
        QTest::newRow("code prefix") << 0 << "B" << QStringList{"B07", "B08"};
        // An apostrophe would end an SQL string literal, so this row fails if the text reaches the
        // statement unescaped.
        QTest::newRow("apostrophe") << 1 << "O'" << QStringList{"C01"};
        QTest::newRow("empty lists all") << 0 << "" << QStringList{"A01", "B07", "B08", "C01"};
    }
    void queryBeginsWith()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        Fixture f;
        f.subject("A01", "現金");
        f.subject("B07", "現金折扣");
        f.subject("B08", "應收現金"); // contains 現 but does not begin with it
        f.subject("C01", "O'Neil 顧問費");
        testing::MsgResponder boxes;
        auto w = openWindow();
        QWidget* before = QApplication::focusWidget();
        press(w.get(), Qt::Key_F2);
        QCOMPARE(w->FormMode(), QStringLiteral("查詢"));
        QVERIFY(QApplication::focusWidget() != w->resultList());
        Q_UNUSED(before);
        w->ShowQueryConditions();
        w->ChooseQueryField(field);
        QCOMPARE(QApplication::focusWidget(), w->queryBox());
        QCOMPARE(w->queryLabel()->text(), field == 0 ? QStringLiteral("代  號:") : QStringLiteral("科  目:"));
        w->queryBox()->setText(text);
        w->ConfirmQueryCondition();
        QStringList keys;
        // Grid rows count from 1 and columns from 0. The two listed columns are 0 and 1, so the
        // key sits in column 2, whose width is the 0 at the end of the widths checked below.
        for (int r = 1; r <= w->resultList()->rowCount(); ++r)
            keys << w->resultList()->text(r, 2); // the hidden key column
        QCOMPARE(keys, found);
        QCOMPARE(w->QueryColumnWidths(), (std::vector<int>{2000, 7900, 0}));
    }

    void printPrintsNothing()
    {
        Fixture f;
        f.subject("A01", "現金");
        testing::MsgResponder boxes;
        auto w = openWindow();
        // The description turns f4Print off, so the key leaves the window in its edit mode; the
        // panel is reached through the print action.
        press(w.get(), Qt::Key_F4);
        QCOMPARE(w->FormMode(), QStringLiteral("修改"));
        w->button("print")->trigger();
        QCOMPARE(w->FormMode(), QStringLiteral("列印"));
        QCOMPARE(w->chosenReport(), 0);
        QCOMPARE(w->reportOption(0)->text(), QStringLiteral("明細報表"));
        QCOMPARE(w->reportOption(1)->text(), QStringLiteral("詳細報表"));
        QCOMPARE(w->chosenRangeKind(), frmAccountbook::RangeKind::Single);
        QCOMPARE(QApplication::focusWidget(), w->printOption(0));
        QTest::mouseClick(testing::find<QPushButton>(w.get(), "ssc列印"), Qt::LeftButton);
        QTest::mouseClick(testing::find<QPushButton>(w.get(), "ssc預覽列印"), Qt::LeftButton);
        // Both print buttons were clicked, yet no message appears and the panel stays open,
        // because PrintRecords is overridden with an empty body.
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(w->FormMode(), QStringLiteral("列印"));
        // A picture is saved only when the variable names a folder; the checks do not depend on
        // it.
        if (qEnvironmentVariableIsSet("ORVANE_GRAB"))
            w->grab().save(qEnvironmentVariable("ORVANE_GRAB") + "/frmAccountbook_print.png");
    }

    void waysOutAskNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Esc") << false;
        QTest::newRow("close box") << true;
    }
    void waysOutAskNothing()
    {
        QFETCH(bool, closeBox);
        Fixture f;
        f.subject("A01", "現金");
        testing::MsgResponder boxes;
        auto w = openWindow();
        if (qEnvironmentVariableIsSet("ORVANE_GRAB"))
            w->grab().save(qEnvironmentVariable("ORVANE_GRAB") + "/frmAccountbook.png");
        // Leaves an unsaved change behind, so that leaving without a question is really put to the
        // test. The dump at the end shows the change was dropped.
        edit(w.get(), "txt科目")->setText("改了");
        if (closeBox)
            w->close();
        else
            press(w.get(), Qt::Key_Escape);
        // Polls while events are processed, so the window may also close a little after the key
        // press or close call returns.
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(f.dump(), QStringList{"A01|現金"});
    }
};

// Supplies the QApplication that widgets need. The include below it brings in the moc code,
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestAccountbook)
#include "tst_accountbook.moc"
