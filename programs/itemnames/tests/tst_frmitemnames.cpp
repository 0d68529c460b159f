// Itemnames' window on the offscreen platform: proposed codes, the unit price and the
// entry date as typed, stored and shown, renames in place, the begins-with query and the
// ways out without a question.
#include "programs/itemnames/frmitemnames.h"

#include "shared/testing/recordwindow.h"

#include "platform/db/db.h"
#include "platform/grid/listgrid.h"
#include "shared/core/session/context.h"
#include "shared/core/records/numbering.h"
#include "shared/core/values/rocdate.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/fieldops.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using itemnames::frmItemnames;

using recordtest::edit;
using testing::press;
using testing::type;
using ui::Answer;

namespace {

// A data folder for one test. Its constructor points the global context at that folder, so a test
// declares the fixture before it opens a window; the window, declared later, is then destroyed
// first, while the data still exists.
struct Fixture {
    testing::TempDataFolder data;
    Fixture() { orvane::ctx.ConnectionString = data.connectionString(); }
    // The price is fixed at 10, which is the "|10|" in the expected dumps.
    void item(const QString& code, const QString& name, const QString& date = {}, const QString& remark = {})
    {
        data.open().exec(R"(insert into "品名資料" values (?, ?, ?, 10, ?))", {code, date, name, remark});
    }
    // One string a row, as code|date|name|price|remark. Sorting by the code makes the result
    // independent of the order in which rows were stored.
    QStringList dump()
    {
        QStringList out;
        for (const db::Row& r : data.open().query(R"(select * from "品名資料" order by 1)"))
            out << QStringList{r.text(0), r.text(1), r.text(2), r.text(3), r.text(4)}.join(u'|');
        return out;
    }
};

std::unique_ptr<frmItemnames> openWindow()
{
    return recordtest::openWindow<frmItemnames>();
}

// A new item typed in the add mode with the code offered, saved with F8.
void addItem(frmItemnames* w, const QString& name, const QString& date, const QString& price)
{
    // setText() bypasses the key filters and emits no editingFinished, so the date reaches the
    // save exactly as given and any padding must come from the save itself.
    edit(w, "txt發票品名")->setText(name);
    edit(w, "txt建檔日期")->setText(date);
    edit(w, "txt單價")->setText(price);
    press(w, Qt::Key_F8);
}

} // namespace

class TestFrmItemnames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }

    void nextCode_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("none") << QStringList{} << "";
        // The number keeps its width while it can: 0099 + 1 is written as 0100 behind the "A".
        QTest::newRow("A0099") << QStringList{"A0099"} << "A0100";
        QTest::newRow("0099") << QStringList{"0099"} << "0100";
        // With no leading zero to use up, the code grows by one character.
        QTest::newRow("999") << QStringList{"999"} << "1000";
        // The text after the last digit is dropped and the number is padded to fill its place: 12
        // + 1 becomes 013, so the code keeps its four characters.
        QTest::newRow("P12X") << QStringList{"P12X"} << "P013";
        QTest::newRow("B0009") << QStringList{"B0009"} << "B0010";
        // Without a digit there is nothing to count up; the stored code itself is offered, and
        // nextCode() goes on to show that it cannot be saved.
        QTest::newRow("no digit") << QStringList{"ABC"} << "ABC";
        // "999" sorts above "1000": the proposal steps past the stored "1000"
        QTest::newRow("width rollover") << QStringList{"999", "1000"} << "1001";
    }
    void nextCode()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, proposed);
        Fixture f;
        for (const QString& code : stored)
            f.item(code, "品名 " + code);
        testing::MsgResponder boxes;
        // An empty table brings up a message, so the expected answer is queued before the window
        // is opened and F1 pressed.
        if (stored.isEmpty())
            boxes.expect("資料庫無任何資料, 請先新增資料!");
        auto w = openWindow();
        press(w.get(), Qt::Key_F1);
        QCOMPARE(w->FormMode(), QStringLiteral("新增"));
        QCOMPARE(edit(w.get(), "txt品名代號")->text(), proposed);
        QCOMPARE(edit(w.get(), "txt建檔日期")->text(), orvane::TodayRoc());
        QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt品名代號"));
        // The offered code is already stored, so saving is refused as a duplicate and the table
        // still holds its one row.
        if (proposed == QLatin1String("ABC")) {
            boxes.expect("品名代號重複!");
            addItem(w.get(), "x", "", "");
            QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
            QCOMPARE(f.dump().size(), 1);
        }
    }

    void nextCodeFailureTitle()
    {
        Fixture f;
        f.item("A01", "一");
        testing::MsgResponder boxes;
        auto w = openWindow();
        // Renaming the table after the window has opened lets the opening succeed and makes only
        // the reading for the next code fail.
        f.data.open().exec(R"(alter table "品名資料" rename to "品名資料_away")");
        // The failure may raise more than one message; each gets Ok, and the wanted title is then
        // looked for among all of them.
        boxes.answerOthersWith(Answer::Ok);
        press(w.get(), Qt::Key_F1);
        f.data.open().exec(R"(alter table "品名資料_away" rename to "品名資料")");
        QStringList titles;
        for (const testing::Box& b : boxes.boxes())
            titles << b.title;
        QVERIFY2(titles.contains("取得品名代號流水號錯誤"), qPrintable(titles.join(", ")));
        // No code is proposed when the table could not be read.
        QCOMPARE(edit(w.get(), "txt品名代號")->text(), QString());
    }

    void priceAndDateAsStoredAndShown_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("storedPrice");
        QTest::addColumn<QString>("storedDate");
        // Two conversions in one row: the price loses its trailing zero, and the six-digit date
        // gains a leading one.
        QTest::newRow("12.50") << "12.50" << "990117" << "12.5" << "0990117";
        QTest::newRow("empty") << "" << "" << "0" << "";
        // A lone point passes the key filter as the start of a number, yet its value is 0.
        QTest::newRow("point") << "." << "1150101" << "0" << "1150101";
    }
    void priceAndDateAsStoredAndShown()
    {
        QFETCH(QString, price);
        QFETCH(QString, date);
        QFETCH(QString, storedPrice);
        QFETCH(QString, storedDate);
        Fixture f;
        f.item("A01", "舊");
        testing::MsgResponder boxes;
        auto w = openWindow();
        press(w.get(), Qt::Key_F1);
        QCOMPARE(edit(w.get(), "txt品名代號")->text(), QStringLiteral("A02"));
        boxes.expect("資料儲存完畢!");
        addItem(w.get(), "PS版", date, price);
        QCOMPARE(boxes.last().title, QStringLiteral("資料儲存"));
        db::Connection c = f.data.open();
        QCOMPARE(c.scalar(R"(select "單價" from "品名資料" where "品名代號" = 'A02')").toString(), storedPrice);
        QCOMPARE(c.scalar(R"(select "建檔日期" from "品名資料" where "品名代號" = 'A02')").toString(), storedDate);
        QCOMPARE(edit(w.get(), "txt品名代號")->text(), QStringLiteral("A03")); // ready for the next
        // Edit mode comes up on A02, the item just added, so the boxes now show what was stored
        // and not what was typed: 12.5 for a typed 12.50.
        w->button("edit")->trigger();
        QCOMPARE(w->CurrentKey(), QStringLiteral("A02"));
        QCOMPARE(edit(w.get(), "txt單價")->text(), storedPrice);
        QCOMPARE(edit(w.get(), "txt建檔日期")->text(), storedDate);
        QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt發票品名"));
        if (qEnvironmentVariableIsSet("ORVANE_GRAB"))
            w->grab().save(qEnvironmentVariable("ORVANE_GRAB") + "/frmItemnames.png");
    }

    // Sends single keys through the filters, which setText() in the other tests bypasses.
    // Characters a filter refuses simply do not appear, and the rest of the text goes on.
    void typingFilters()
    {
        Fixture f;
        f.item("A01", "舊");
        testing::MsgResponder boxes;
        auto w = openWindow();
        press(w.get(), Qt::Key_F1);
        edit(w.get(), "txt品名代號")->clear();
        // F1 has left the focus in the code box, so the keys arrive there without a setFocus().
        type(w.get(), "b07x");
        QCOMPARE(edit(w.get(), "txt品名代號")->text(), QStringLiteral("B07X"));
        edit(w.get(), "txt建檔日期")->clear();
        edit(w.get(), "txt建檔日期")->setFocus();
        type(w.get(), "9a9/0117");
        QCOMPARE(edit(w.get(), "txt建檔日期")->text(), QStringLiteral("990117"));
        edit(w.get(), "txt單價")->setFocus(); // leaving pads the date
        QCOMPARE(edit(w.get(), "txt建檔日期")->text(), QStringLiteral("0990117"));
        // The letter and the minus sign are refused while the point is kept, so 12.5 remains.
        type(w.get(), "1a2.5-");
        QCOMPARE(edit(w.get(), "txt單價")->text(), QStringLiteral("12.5"));
        QVERIFY(edit(w.get(), "txt單價")->alignment() & Qt::AlignRight);
    }

    void checksBeforeSaving()
    {
        Fixture f;
        f.item("A01", "舊");
        testing::MsgResponder boxes;
        auto w = openWindow();
        press(w.get(), Qt::Key_F1);
        boxes.expect("「建檔日期」日期輸入錯誤!");
        // Seven digits, so padding changes nothing, but 30 February is no date. The check must
        // refuse it and select the whole text, ready to be typed over.
        addItem(w.get(), "PS版", "0990230", "1");
        QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
        QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
        QLineEdit* date = edit(w.get(), "txt建檔日期");
        QCOMPARE(QApplication::focusWidget(), date);
        QCOMPARE(date->selectedText(), QStringLiteral("0990230"));

        boxes.expect("「品名代號」、「發票品名」欄位不可為空白!");
        // The empty date passes the date check and the code is still the proposed one, so the name
        // of two blanks is what fails: blanks count as empty.
        addItem(w.get(), "  ", "", "1");
        QCOMPARE(boxes.last().icon, QStringLiteral("critical"));
        // Neither attempt wrote a row, and the window stays in the add mode with the input.
        QCOMPARE(f.dump(), QStringList{"A01||舊|10|"});
        QCOMPARE(w->FormMode(), QStringLiteral("新增"));
    }

    void renameInPlace()
    {
        Fixture f;
        f.item("B01", "晒版", "1100101", "舊的");
        f.item("B02", "打樣");
        testing::MsgResponder boxes;
        auto w = openWindow();
        w->ShowRecordByKey("B01");
        QCOMPARE(w->CurrentKey(), QStringLiteral("B01"));
        // In the edit mode a click on the key box asks first; only after Yes does the window count
        // the key as renamed.
        boxes.expect("確定修改品名代號?", Answer::Yes);
        QTest::mouseClick(edit(w.get(), "txt品名代號"), Qt::LeftButton);
        QVERIFY(w->KeyRenamed());

        // onto a stored code: refused, nothing changes
        edit(w.get(), "txt品名代號")->setText("B02");
        // Two boxes in this order: the question before the update, then the refusal because B02 is
        // taken.
        boxes.expect("確定更新此筆資料?", Answer::Yes).expect("品名代號重複!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
        QCOMPARE(f.dump(), (QStringList{"B01|1100101|晒版|10|舊的", "B02||打樣|10|"}));

        // The refused attempt leaves the rename in force, so another code can be typed without a
        // second question about changing the key.
        edit(w.get(), "txt品名代號")->setText("B07");
        boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
        press(w.get(), Qt::Key_F8);
        // The same row now carries B07 with its date, name, price and remark unchanged; it is
        // listed second only because the dump sorts by code.
        QCOMPARE(f.dump(), (QStringList{"B02||打樣|10|", "B07|1100101|晒版|10|舊的"}));
    }

    // A02 is removed from the middle, its neighbours stay, and the window goes on to A03, the
    // greatest code left.
    void deleteShowsTheHighestCode()
    {
        Fixture f;
        f.item("A01", "一");
        f.item("A02", "二");
        f.item("A03", "三");
        testing::MsgResponder boxes;
        auto w = openWindow();
        w->ShowRecordByKey("A02");
        boxes.expect("確定要刪除此筆資料?", Answer::Yes).expect("資料刪除完畢!");
        press(w.get(), Qt::Key_F3);
        QCOMPARE(f.dump(), (QStringList{"A01||一|10|", "A03||三|10|"}));
        QCOMPARE(w->CurrentKey(), QStringLiteral("A03"));
        QCOMPARE(edit(w.get(), "txt發票品名")->text(), QStringLiteral("三"));
    }

    // The field number is an index into the queryFields of frmItemnames::description(): 0 is the
    // code, 1 the name.
    void queryBeginsWith_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QStringList>("found");
        // "PS版" contains the character too but does not begin with it, so A01 must stay out.
        QTest::newRow("name begins with 版") << 1 << "版" << "版" << QStringList{"A02"};
        // B10, "打樣 PS", has the letters only at its end and is not found.
        QTest::newRow("name upper-cased") << 1 << "ps" << "PS" << QStringList{"A01"};
        QTest::newRow("code prefix") << 0 << "a0" << "A0" << QStringList{"A01", "A02"};
        QTest::newRow("empty lists all") << 0 << "" << "" << QStringList{"A01", "A02", "B10"};
    }
    void queryBeginsWith()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, condition);
        QFETCH(QStringList, found);
        Fixture f;
        f.item("A01", "PS版");
        f.item("A02", "版費");
        f.item("B10", "打樣 PS");
        testing::MsgResponder boxes;
        auto w = openWindow();
        press(w.get(), Qt::Key_F2);
        w->ShowQueryConditions();
        w->ChooseQueryField(field);
        w->queryBox()->setFocus();
        type(w.get(), typed);
        QCOMPARE(w->queryBox()->text(), condition);
        w->ConfirmQueryCondition();
        QStringList keys;
        // Rows count from 1 but columns from 0, so column 5 is the sixth, behind the five of the
        // description.
        for (int r = 1; r <= w->resultList()->rowCount(); ++r)
            keys << w->resultList()->text(r, 5); // the hidden key column
        QCOMPARE(keys, found);
        // The last two zeros are the remark, which the description gives no width, and the key
        // column the form adds.
        QCOMPARE(w->QueryColumnWidths(), (std::vector<int>{2000, 1200, 5500, 1200, 0, 0}));
    }

    // Leaving a half-typed item for the query and coming back must restore the mode, the proposed
    // code, the typed name and the focus.
    void f2RecordsTheAddMode()
    {
        Fixture f;
        f.item("A01", "一");
        testing::MsgResponder boxes;
        auto w = openWindow();
        press(w.get(), Qt::Key_F1);
        edit(w.get(), "txt發票品名")->setFocus();
        type(w.get(), "新品名");
        press(w.get(), Qt::Key_F2);
        QCOMPARE(w->FormMode(), QStringLiteral("查詢"));
        QTest::mouseClick(testing::find<QPushButton>(w.get(), "scmd回前畫面_查詢"), Qt::LeftButton);
        QCOMPARE(w->FormMode(), QStringLiteral("新增"));
        QCOMPARE(edit(w.get(), "txt品名代號")->text(), QStringLiteral("A02"));
        QCOMPARE(edit(w.get(), "txt發票品名")->text(), QStringLiteral("新品名"));
        QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt發票品名"));
    }

    void printPanelRange()
    {
        Fixture f;
        f.item("A01", "一");
        testing::MsgResponder boxes;
        auto w = openWindow();
        press(w.get(), Qt::Key_F4);
        QCOMPARE(w->FormMode(), QStringLiteral("列印"));
        // twenty "z": an open upper bound, whole although typing stops at 15
        QCOMPARE(w->rangeBox(1)->text(), QString(20, u'z'));
        w->rangeBox(0)->clear();
        w->rangeBox(0)->setFocus();
        // Eighteen keys are sent and fifteen arrive, which is the rangeLimit of the description.
        type(w.get(), QString(18, u'1'));
        QCOMPARE(w->rangeBox(0)->text(), QString(15, u'1'));
        w->ChoosePrintRange(2);
        // A range from "B" up to the twenty "z" leaves out A01, the one stored item, so a message
        // takes the place of the preview.
        w->rangeBox(0)->setText("B");
        boxes.expect("查無任何資料!");
        w->StartPrint(QStringLiteral("預覽列印"));
        QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
    }

    void waysOutAskNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Esc") << false;
        QTest::newRow("close box") << true;
    }
    // The name is changed but not saved. Either way out must close the window without a question,
    // as escAsks and closeBoxAsks are off, and drop the change.
    void waysOutAskNothing()
    {
        QFETCH(bool, closeBox);
        Fixture f;
        f.item("A01", "一");
        testing::MsgResponder boxes;
        auto w = openWindow();
        edit(w.get(), "txt發票品名")->setText("改了");
        if (closeBox)
            w->close();
        else
            press(w.get(), Qt::Key_Escape);
        // Closing may finish only after further events have run, so the check repeats until the
        // window is gone or the time is up.
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(f.dump(), QStringList{"A01||一|10|"});
    }
};

// Widgets need an application object, which this macro creates before it runs the tests.
QTEST_MAIN(TestFrmItemnames)
#include "tst_frmitemnames.moc"
