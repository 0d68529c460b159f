// Compout over the step-order form: the job fill of its grid, the save with its purchase
// and step marks, the delete, a rename, and the printed form.
#include "shared/outsourcing/tests/stepfixture.h"

#include "programs/compout/frmcompout.h"

#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/recordwindow.h"

#include "platform/grid/sheetgrid.h"
#include "platform/report/document.h"

#include <QLabel>
#include <QtTest>

using compout::frmCompout;

using namespace orvane;
using recordtest::edit;
using testing::MsgResponder;

using namespace steptest;

// The slots drive the computer-work order window, or its printout, against a StepFixture database
// that each slot builds for itself, so no order passes from one slot to the next. Where a slot
// saves, deletes or renames, it checks the outcome mostly by SQL on the order, purchase and
// step-mark data, and less by what the window shows. Message boxes are answered by a MsgResponder
// created before the window opens, and an expected box must be queued before the key press or call
// that raises it.
class TestStepOrders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ConnectWindowLayer(); }
    // Order numbers such as 115120001 and marks such as 12/17-09:30 are compared as fixed text, so
    // the clock is pinned before each slot.
    void init() { SetFixedNow(kNow); }
    void cleanup() { SetFixedNow(QDateTime()); }

    void compoutLooksAsDrawn()
    {
        StepFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmCompout>();
        const QStringList faults = lookFaults(*w, {11910, 8205});
        // The faults are joined into the failure message, so one run reports all of them instead
        // of stopping at the first.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
    }

    void compoutFillsSavesAndDeletes()
    {
        StepFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmCompout>();
        QCOMPARE(testing::continuedColumns(w->fml明細), (QStringList{"工單單號", "印件名稱", "工作內容", "成品規格", "裝釘方式", "備註"}));
        QCOMPARE(w->windowTitle(), QStringLiteral("Compout"));
        QVERIFY(typeJob(*w, 1, "J2"));
        // Typing the job number alone fills the rest of the row; the remark stays empty and 結案
        // starts as Y.
        QCOMPARE(rowText(*w, 1), (QStringList{"J2", "海報", "輸出", "A3", "12", "騎馬釘", "", "Y"}));
        // J3 requires no computer work: the lookup opens and nothing is chosen.
        testing::ModalDriver dialogs;
        dialogs.reject(QStringLiteral("frm製版輔助視窗_電腦外發"));
        QVERIFY(!typeJob(*w, 2, "J3"));
        QCOMPARE(w->LineCount(), 2);
        // The refused J3 still leaves row 2 in the grid, hence the count of 2, so that row is
        // deleted before J1 is typed in its place.
        w->fml明細->setCurrentCell(2, 1);
        w->lines().cmd刪除_Click();
        QVERIFY(typeJob(*w, 2, "J1"));
        // J2 keeps Y and J1 gets N, so one save covers both outcomes: J2's step 4 mark becomes H
        // with the time, J1's stays N.
        w->fml明細->setCellText(2, compout::結案, QStringLiteral("N"));
        chooseVendor(*w);
        QLineEdit* e = edit(w.get(), "txt員工代號");
        e->setFocus();
        e->setText(QStringLiteral("E01"));
        testing::press(e, Qt::Key_Return);
        edit(w.get(), "txt金額")->setText(QStringLiteral("330"));
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(f.scalar(R"(select "頁數" from "電腦外發明細" where "序" = 1)").toString(), QStringLiteral("12"));
        // 17 fits the 330 typed above: five per cent is 16.5, rounded up to a whole number.
        QCOMPARE(f.scalar(R"(select "稅額" from "採購資料" where "流程" = '電腦')").toInt(), 17);
        QCOMPARE(f.scalar(R"(select "備註" from "採購資料")").toString(), QStringLiteral("電腦外發 115120001"));
        QCOMPARE(f.mark("J2", 4), QStringLiteral("H|12/17-09:30"));
        QCOMPARE(f.mark("J1", 4), QStringLiteral("N|"));
        // Another step of the same job is read as well, to show that saving a step 4 order leaves
        // step 2 alone.
        QCOMPARE(f.mark("J1", 2), QStringLiteral("N|"));

        // The third box appears because the order just deleted was the only one in the database.
        boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes)
            .expect(QStringLiteral("資料刪除完畢!"))
            .expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        testing::press(w.get(), Qt::Key_F3);
        // Deleting must undo what the save wrote: J2's mark goes from H back to N, and the
        // purchase row goes with the order.
        QCOMPARE(f.mark("J2", 4), QStringLiteral("N|"));
        QCOMPARE(f.scalar(R"(select count(*) from "採購資料")").toInt(), 0);
        // Nothing shown: neither save nor delete may act.
        QVERIFY(!w->button(QStringLiteral("del"))->isEnabled());
        QVERIFY(!w->button(QStringLiteral("save"))->isEnabled());
    }

    void aRenameCarriesTheNumberIntoLinesAndPurchase()
    {
        StepFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmCompout>();
        saveOrder(*w, boxes, "J2");
        w->EnterAddMode();
        saveOrder(*w, boxes, "J1"); // 115120002
        // The purchase number is read before the rename, because afterwards no order is stored
        // under 115120002 to find it by.
        const QString purchase = f.scalar(R"(select "採購單號" from "電腦外發資料" where "單號" = '115120002')").toString();
        boxes.expect(QStringLiteral("確定修改單號?"), ui::Answer::Yes);
        w->UnlockKeyForRename();
        w->keyBox()->setText(QStringLiteral("115120009"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(w->CurrentKey(), QStringLiteral("115120001")); // the first order is shown
        QCOMPARE(f.scalar(R"(select "單號" from "電腦外發明細" where "工單單號" = 'J1')").toString(), QStringLiteral("115120009"));
        QCOMPARE(f.scalar(R"(select "外發單號" || '|' || "備註" from "採購資料" where "採購單號" = ?)", {purchase}).toString(),
                 QStringLiteral("115120009|電腦外發 115120009"));
        QCOMPARE(f.scalar(R"(select count(*) from "採購明細" where "外發單號" = '115120009')").toInt(), 1);
        // Onto a number that exists: refused, nothing changed.
        boxes.expect(QStringLiteral("確定修改單號?"), ui::Answer::Yes);
        w->UnlockKeyForRename();
        // The window now holds 115120001, so this asks the first order to take the number the
        // second one was just given.
        w->keyBox()->setText(QStringLiteral("115120009"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("單號重複!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
        // The refused update must leave the first order under its old number, and J2's mark as the
        // first save wrote it.
        QCOMPARE(f.scalar(R"(select count(*) from "電腦外發資料" where "單號" = '115120001')").toInt(), 1);
        QCOMPARE(f.mark("J2", 4), QStringLiteral("H|12/17-09:30"));
    }

    void printedForms()
    {
        StepFixture f;
        putOrderToPrint(f, "電腦");
        const report::Document comp = printOf(f, compout::CompoutSpec());
        QCOMPARE(comp.pageCount(), 2);
        QCOMPARE(comp.pages[0].text("lbl單別"), QStringLiteral("電腦外發單"));
        QCOMPARE(comp.pages[0].text("fld金額"), QStringLiteral("330"));
        QCOMPARE(comp.pages[0].text("fld外發備註"), QStringLiteral("急"));
        // The page break is checked by content: the first job number found on the second page has
        // to be J7.
        QCOMPARE(comp.pages[1].itemsNamed("fld工單單號").front()->text, QStringLiteral("J7"));
    }
};

QTEST_MAIN(TestStepOrders)
#include "tst_compout.moc"
