// Proofout over the outsourcing template: the name-first employees, the job fill from the
// proofing lookup with the colours of plate line 1, the typed-amount purchase, the step-6
// marks, the edit and the delete, the query and the printed order form.
#include "prooffixture.h"

#include "programs/proofout/frmproofout.h"

#include "shared/outsourcing/tests/stepfixture.h"

#include "shared/outsourcing/outsourcingkinds.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/documents.h"
#include "shared/testing/fit.h"
#include "shared/testing/modal.h"
#include "shared/testing/recordwindow.h"

#include "platform/grid/listgrid.h"
#include "platform/ui/keys.h"
#include "platform/grid/sheetgrid.h"
#include "platform/ui/units.h"
#include "platform/report/document.h"
#include "platform/report/fit.h"

#include <QComboBox>
#include <QtTest>

using proofout::frmProofout;
using proofout::rpt打樣外發單;

using namespace orvane;
using recordtest::edit;
using testing::MsgResponder;

namespace {

// The order number, the step-6 time stamp and the default query dates expected below all follow
// from this moment.
const QDateTime kNow(QDate(2026, 12, 17), QTime(14, 5)); // ROC 1151217

// V01 carries the 5 % tax rate on which the expected purchase taxes rest. Return settles the typed
// code.
void chooseVendor(frmProofout& w)
{
    QLineEdit* v = edit(&w, "txt廠商代號");
    v->setFocus();
    v->setText(QStringLiteral("V01"));
    testing::press(v, Qt::Key_Return);
}

// A job number typed into row's 工單單號, as the end of the edit hands it over.
bool typeJob(frmProofout& w, int row, const char* job)
{
    // The cell is made current before the edit is handed over, and afterFill runs whether or not
    // the job was accepted. The result tells whether the line was filled.
    w.fml明細->setCurrentCell(row, proofout::工單單號);
    const bool filled = w.lines().jobEdited(row, QString::fromUtf8(job));
    w.lines().afterFill();
    return filled;
}

// Prints without a window: the rows are read through the form's own print specification, handed
// over as an array, and only then is the report run.
report::Document printOf(const ProofFixture& f, const DocumentChoice& choice)
{
    db::Connection c = f.open();
    const report::Table rows = ReadDocumentRows(c, proofout::ProofoutSpec().print, choice);
    rpt打樣外發單 r;
    r.取得欲列印陣列資料(rows);
    return r.run();
}

// Writes an order straight into the tables, past the window, so no purchase is made and no job is
// marked. With lines = 0 only the order header is stored. Job numbers run J1, J2 and on, beyond
// the fixture's four jobs when more lines are asked for.
void storeOrder(const ProofFixture& f, const char* key, int lines, const char* date = "1151217")
{
    db::Connection c = f.open();
    c.exec(R"(insert into "打樣外發資料" ("單號","廠商代號","日期","金額","員工姓名","晒版人員","版數","顏色","方式1","紙類","備註"))"
           R"( values (?, 'V01', ?, 1500.5, '王小明', '陳晒版', '4', '四色', '數位', '銅版', '急'))",
           {QString::fromUtf8(key), QString::fromUtf8(date)});
    for (int i = 1; i <= lines; ++i)
        c.exec(R"(insert into "打樣外發明細" ("工單單號","印件名稱","結案","序","單號") values (?, ?, 'Y', ?, ?))",
               {QStringLiteral("J%1").arg(i), QStringLiteral("品%1").arg(i), i, QString::fromUtf8(key)});
}

} // namespace

// Each test builds its own ProofFixture, so no data passes from one to the next. The fixture is
// declared before the window because its constructor sets the connection string the window works
// with, and because it must outlive the window.
class TestProofout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ConnectWindowLayer(); }
    // Qt Test calls init and cleanup around every test and every data row, so the clock is set
    // anew each time and not left fixed afterwards.
    void init() { SetFixedNow(kNow); }
    void cleanup() { SetFixedNow(QDateTime()); }

    void looksAsDrawn()
    {
        ProofFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmProofout>();
        // The faults come back as a list, so a failure names all of them at once.
        const QStringList faults = steptest::lookFaults(*w, {11910, 8205});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
    }

    // One order taken through its whole life: saved, edited twice, deleted. Each stage relies on
    // the data and the line positions the stage before it left behind.
    void savesEditsAndDeletesAnOrder()
    {
        ProofFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmProofout>();
        QCOMPARE(testing::continuedColumns(w->fml明細), (QStringList{"工單單號", "印件名稱", "紙張", "備註"}));
        QCOMPARE(w->FormMode(), kModeAdd);
        chooseVendor(*w);
        // A code typed into the name box is taken; the name shows, the code is hidden.
        QLineEdit* name = edit(w.get(), "txt員工姓名");
        name->setFocus();
        testing::type(name, QStringLiteral("e01"));
        testing::press(name, Qt::Key_Return);
        QCOMPARE(name->text(), QStringLiteral("王小明"));
        QCOMPARE(edit(w.get(), "txt員工代號")->text(), QStringLiteral("E01"));
        // A plate-exposure name typed and never settled is dropped by the save.
        QLineEdit* plater = edit(w.get(), "txt晒版人員");
        plater->setFocus();
        // No Return follows, unlike the employee above, so the name stays unsettled when F8 saves.
        testing::type(plater, QStringLiteral("某人"));
        edit(w.get(), "txt金額")->setText(QStringLiteral("330"));
        w->cbo方式1->setEditText(QStringLiteral("數位"));

        QVERIFY(typeJob(*w, 1, "J1"));     // with plate line 1: colours and 結案 Y
        QVERIFY(typeJob(*w, 2, "J2"));     // without: 打樣種類2 as paper, 結案 stays empty
        // Written into the cell directly because typeJob would refuse J3. It checks that a line
        // marked 結案 still saves when its job has no step row to mark.
        w->fml明細->setCellText(3, proofout::工單單號, QStringLiteral("J3")); // no 製版流程 row
        w->fml明細->setCellText(3, proofout::結案, QStringLiteral("Y"));
        w->fml明細->setCurrentCell(3, 1);
        w->lines().afterFill();
        QCOMPARE(w->LineCount(), 3);
        QCOMPARE(w->fml明細->cellText(1, proofout::紙張), QStringLiteral("銅版"));
        QCOMPARE(w->fml明細->cellText(1, proofout::正色) + w->fml明細->cellText(1, proofout::反色)
                     + w->fml明細->cellText(1, proofout::特色) + w->fml明細->cellText(1, proofout::結案),
                 QStringLiteral("410Y"));
        QCOMPARE(w->fml明細->cellText(2, proofout::紙張), QStringLiteral("模造"));
        QCOMPARE(w->fml明細->cellText(2, proofout::結案), QString());

        // Expected boxes are queued before the key press, since the message appears while the
        // press is still being handled.
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        // ROC year 115, month 12 and running number 0001; the day is not part of the number.
        QCOMPARE(w->CurrentKey(), QStringLiteral("115120001"));
        db::Connection c = f.open();
        const db::Rows h = c.query(R"(select "員工代號", "員工姓名", "晒版代號", "晒版人員", "方式1", "採購單號", "金額")"
                                   R"( from "打樣外發資料")");
        QCOMPARE(h.first().text(0) + h.first().text(1), QStringLiteral("E01王小明"));
        // Either null or an empty text counts as dropped.
        QVERIFY(h.first().value(3).isNull() || h.first().text(3).isEmpty());
        QCOMPARE(h.first().text(4), QStringLiteral("數位"));
        QCOMPARE(h.first().text(5), QStringLiteral("115120001"));
        const db::Rows p = c.query(R"(select "稅額", "總計", "業務員名稱", "備註", "流程" from "採購資料")");
        QCOMPARE(p.size(), 1);
        // 5 % of 330 is 16.5, rounded up to 17, which makes the total 347.
        QCOMPARE(p.first().number(0), 17.0);
        QCOMPARE(p.first().number(1), 347.0);
        QCOMPARE(p.first().text(2), QStringLiteral("王小明"));
        QCOMPARE(p.first().text(3), QStringLiteral("打樣外發 115120001"));
        QCOMPARE(p.first().text(4), QStringLiteral("打樣"));
        const db::Rows pl = c.query(R"(select "數量", "單價", "小計" from "採購明細" order by "序")");
        QCOMPARE(pl.size(), 3);
        // The sum fits quantity 1, price 330 and subtotal 330. The third line adds up to 0, so the
        // order's amount is not repeated on it.
        QCOMPARE(pl[0].number(0) + pl[0].number(1) + pl[0].number(2), 661.0);
        QCOMPARE(pl[2].number(0) + pl[2].number(1) + pl[2].number(2), 0.0);
        // 完工6 becomes H and 完成6 takes the fixed clock's time. J2 was saved without 結案 and keeps
        // its N and an empty time.
        QCOMPARE(f.mark("J1"), QStringLiteral("H|12/17-14:05"));
        QCOMPARE(f.mark("J2"), QStringLiteral("N|"));
        // The combos keep their phrase lists and are shown as stored.
        QCOMPARE(w->cbo方式1->currentText(), QStringLiteral("數位"));

        // An edit: line 1 removed, an amount that is no number: no purchase.
        w->fml明細->setCurrentCell(1, 1);
        // Removes the current line, J1, so J2 moves up to row 1, where the later edit finds it.
        w->lines().cmd刪除_Click();
        edit(w.get(), "txt金額")->setText(QStringLiteral("abc"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        // Taking the job off the order also takes back its step mark and time.
        QCOMPARE(f.mark("J1"), QStringLiteral("N|"));
        // The purchase of the first save is removed with its lines, and the order's reference to
        // it goes back to null.
        QCOMPARE(f.scalar(R"(select count(*) from "採購資料")").toInt(), 0);
        QCOMPARE(f.scalar(R"(select count(*) from "採購明細")").toInt(), 0);
        QVERIFY(f.scalar(R"(select "採購單號" from "打樣外發資料")").isNull());
        QCOMPARE(f.scalar(R"(select count(*) from "打樣外發明細")").toInt(), 2);

        // Add mode empties the combos; the delete of the last order leaves nothing.
        w->EnterAddMode();
        QCOMPARE(w->cbo方式1->currentText(), QString());
        // Leaves the emptied add mode and returns to the stored order, whose first line is now J2.
        w->EnterEditMode();
        w->fml明細->setCellText(1, proofout::結案, QStringLiteral("Y"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(f.mark("J2"), QStringLiteral("H|12/17-14:05"));
        // The boxes come in this order: the question, the confirmation, then the notice that the
        // table is empty, because this was the only order.
        boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes)
            .expect(QStringLiteral("資料刪除完畢!"))
            .expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        testing::press(w.get(), Qt::Key_F3);
        // Deleting an order undoes the marks of its jobs, as removing a line does.
        QCOMPARE(f.mark("J2"), QStringLiteral("N|"));
        QCOMPARE(f.scalar(R"(select count(*) from "打樣外發資料")").toInt(), 0);
    }

    void typedAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("tax"); // -1: no purchase
        // 330 and 10 both give a tax ending in a half, 16.5 and 0.5. The expected 17 and 1 need
        // halves rounded up; rounding to the even number would give 16 and 0.
        QTest::newRow("330") << "330" << 17;
        QTest::newRow("10") << "10" << 1;
        QTest::newRow("0") << "0" << -1;
        QTest::newRow("empty") << "" << -1;
        // A negative amount is treated like zero or nothing typed: the order is saved, but no
        // purchase is made.
        QTest::newRow("-5") << "-5" << -1;
    }
    void typedAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(int, tax);
        ProofFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmProofout>();
        chooseVendor(*w);
        edit(w.get(), "txt金額")->setText(typed);
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        // No lines: the purchase header alone.
        QCOMPARE(f.scalar(R"(select count(*) from "採購明細")").toInt(), 0);
        // Without a purchase both sides are checked: no purchase row exists, and the order holds
        // no purchase number.
        if (tax < 0) {
            QCOMPARE(f.scalar(R"(select count(*) from "採購資料")").toInt(), 0);
            QVERIFY(f.scalar(R"(select "採購單號" from "打樣外發資料")").isNull());
        } else {
            QCOMPARE(f.scalar(R"(select "稅額" from "採購資料")").toInt(), tax);
        }
    }

    void closedAndUnflowedJobsGoToTheLookup()
    {
        ProofFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmProofout>();
        testing::ModalDriver dialogs;
        // Two refusals are queued, one for each typeJob below. J4 is refused because it is
        // finished, J3 because it has no 製版流程 row; each opens the lookup, which is closed without
        // a choice.
        dialogs.reject(QStringLiteral("frm製版輔助視窗_打樣外發")).reject(QStringLiteral("frm製版輔助視窗_打樣外發"));
        QVERIFY(!typeJob(*w, 1, "J4"));
        QVERIFY(!typeJob(*w, 1, "J3"));
        // A refused job leaves the rest of the line unfilled.
        QCOMPARE(w->fml明細->cellText(1, proofout::印件名稱), QString());
        // Chosen in the lookup (Enter on the only open job that matches "J2").
        dialogs.next(QStringLiteral("frm製版輔助視窗_打樣外發"), [](QDialog& d) {
            // The driver hands over a plain QDialog; the cast reaches the lookup's own grid, where
            // Return takes the current row.
            testing::press(static_cast<JobLookupWindow&>(d).MSHFlexGrid1, Qt::Key_Return);
        });
        // The number is only put into the cell, so nothing is filled until the lookup button is
        // pressed and its choice comes back.
        w->fml明細->setCellText(1, proofout::工單單號, QStringLiteral("J2"));
        w->fml明細->setCurrentCell(1, proofout::工單單號);
        w->lines().cmd輔助_Click();
        QCOMPARE(w->fml明細->cellText(1, proofout::印件名稱), QStringLiteral("海報"));
        QCOMPARE(w->LineCount(), 1);
    }

    void gridKeysAndLimits()
    {
        ProofFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmProofout>();
        w->fml明細->setCurrentCell(1, proofout::工單單號);
        QString typed;
        // The handler changes the character in place. Handing the same key over twice must give
        // the same result as once: a becomes A, and A stays A.
        for (QChar ch : QStringLiteral("a12b")) {
            ui::KeyChar k{ch.unicode()};
            w->lines().fml明細_KeyPress(k);
            w->lines().fml明細_KeyPress(k); // the window's key preview hands it over again
            typed += QChar(char16_t(k.ch));
        }
        QCOMPARE(typed, QStringLiteral("A12B"));
        // A 10-character number is cut to 9 with the message and looked up nowhere.
        testing::ModalDriver dialogs;
        boxes.expect(QStringLiteral("最多只可輸入9個字!"));
        // EndEdit is called directly with ten characters. The cell keeps the first nine, and the
        // empty list of opened dialogs shows that the shortened number was not looked up.
        grid::EditEvent e{1, proofout::工單單號, QStringLiteral("J123456789")};
        w->lines().fml明細_EndEdit(e);
        QCOMPARE(w->fml明細->cellText(1, proofout::工單單號), QStringLiteral("J12345678"));
        QCOMPARE(dialogs.opened(), QStringList());
        // In 結案 a lower-case y gives "Y" and other letters are dropped.
        w->fml明細->setCurrentCell(1, proofout::結案);
        ui::KeyChar y{U'y'}, x{U'x'};
        w->lines().fml明細_KeyPress(y);
        w->lines().fml明細_KeyPress(x);
        QCOMPARE(int(y.ch), int('Y'));
        // A character set to 0 is how the handler drops a key.
        QCOMPARE(int(x.ch), 0);
    }

    void queryListsOrderLines()
    {
        ProofFixture f;
        // Two orders, one with lines for J1 and J2 and one with none, so that a list by line and a
        // list by order give different counts.
        storeOrder(f, "115120001", 2);
        storeOrder(f, "115120002", 0);
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmProofout>();
        w->EnterQueryMode();
        // The first query: 工單單號, empty text, from the first of the month 60 days back.
        QCOMPARE(w->queryBox(1)->text(), QStringLiteral("1151001"));
        // The upper limit is the last day of the current month. For the lower one, 60 days before
        // 17 December is 18 October, taken back to the 1st.
        QCOMPARE(w->queryBox(2)->text(), QStringLiteral("1151231"));
        w->RunQuery();
        // Searching by job number lists one row per order line, so the order without lines does
        // not appear.
        QCOMPARE(w->resultList()->rowCount(), 2);
        w->ChooseQueryField(4); // 晒版人員: the order without lines is found too
        w->queryBox(0)->setText(QStringLiteral("陳"));
        w->RunQuery();
        // The two lines of the first order plus one row for the order that has none.
        QCOMPARE(w->resultList()->rowCount(), 3);
    }

    void printedForm_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("pages");
        // The counts sit around the block size: six lines still fit one sheet, the seventh opens a
        // second, and an order without lines still prints one.
        QTest::newRow("no lines") << 0 << 1;
        QTest::newRow("3") << 3 << 1;
        QTest::newRow("6") << 6 << 1;
        QTest::newRow("7") << 7 << 2;
    }
    void printedForm()
    {
        QFETCH(int, lines);
        QFETCH(int, pages);
        ProofFixture f;
        // The early date has a leading zero in its three-digit year and must print as 93/01/05.
        storeOrder(f, "115120001", lines, "0930105");
        const report::Document doc = printOf(f, {DocumentChoice::Single, QStringLiteral("115120001"), {}});
        testing::keepPdf(doc, QStringLiteral("rpt打樣外發單"));
        QCOMPARE(doc.pageCount(), pages);
        QCOMPARE(doc.paper, QSize(17008, 7920));
        QCOMPARE(doc.page.orientation, report::Orientation::Landscape);
        // Header and order block are checked on every page, so the second sheet of a seven-line
        // order must repeat both.
        for (const report::Page& p : doc.pages) {
            QCOMPARE(p.text("fld日期"), QStringLiteral("93/01/05"));
            QCOMPARE(p.text("fld晒版人員"), QStringLiteral("陳晒版"));
            QCOMPARE(p.itemsNamed("fld方式").size(), size_t(1)); // the block under the sixth row
            QCOMPARE(p.text("fld金額"), QStringLiteral("1500.5"));
            QCOMPARE(p.text("fld紙類"), QStringLiteral("銅版"));
            QCOMPARE(p.text("lbl單別"), QStringLiteral("打樣外發單"));
        }
        // Printing works from the array alone and leaves this table empty.
        QCOMPARE(f.scalar(R"(select count(*) from "打樣外發單")").toInt(), 0);
    }

    // Every column at its longest: the header's values narrowed to their boxes, a line's
    // long texts and the colours printed smaller inside their boxes; the order keeps its one
    // sheet.
    void printedFormAtLongestValues()
    {
        ProofFixture f;
        testing::fillLongestRows(f.data);
        // All orders are printed, so the row set is whatever fillLongestRows stored.
        const report::Document doc = printOf(f, {DocumentChoice::All, {}, {}});
        testing::keepPdf(doc, QStringLiteral("rpt打樣外發單_最長"));
        const QStringList faults = report::fitFaults(doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QCOMPARE(doc.pageCount(), 1);
    }

    void aRangeOfOrdersEachOnItsOwnPages()
    {
        ProofFixture f;
        storeOrder(f, "115120001", 2);
        storeOrder(f, "115120002", 7);
        // The upper limit sorts after every number made of digits, so the range is open at the
        // end.
        const report::Document doc = printOf(f, {DocumentChoice::Range, QStringLiteral("115120001"), QStringLiteral("zzzzzzzzz")});
        // One page for the two-line order and two for the seven-line one. If the orders were not
        // filled up to whole blocks, their nine rows would run together on two pages.
        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(doc.pages[0].text("fld單號"), QStringLiteral("115120001"));
        QCOMPARE(doc.pages[2].text("fld單號"), QStringLiteral("115120002"));
    }
};

// Supplies the QApplication that widgets need. The moc output is included below because the test
// class is declared in this source and not in a header.
QTEST_MAIN(TestProofout)
#include "tst_proofout.moc"
