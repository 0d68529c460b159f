// Invoicemonths' window on the offscreen platform: the rolls by period and number, the
// key filter and the end-of-edit rules of both columns, the roll count, the save that
// replaces the table in one transaction, and the closes and refusals that change nothing.
#include "programs/invoicemonths/frminvoicemonths.h"
#include "shared/core/records/invoicerolls.h"

#include "platform/db/db.h"
#include "platform/grid/sheetgrid.h"
#include "shared/core/session/context.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"
#include "shared/detailgrid/tests/windowcases.h"

#include <QAction>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>

using invoicemonths::frmInvoicemonths;

using testing::press;
using testing::type;

namespace {

// Points the global connection string at a temporary database. It must exist before the window
// opens, because the window loads its rows on opening. The tests declare it first, so it is also
// destroyed after the window.
struct Fixture {
    testing::TempDataFolder data;
    Fixture() { orvane::ctx.ConnectionString = data.connectionString(); }
    // The insert names no columns and relies on the table having exactly two, period first and
    // number second.
    void roll(const QString& period, const QString& number)
    {
        data.open().exec(R"(insert into "Invoicemonths" values (?, ?))", {period, number});
    }
    // Sorted by both columns, so the result does not depend on insertion order. A roll reads as
    // "1130102|AB00000001", and an empty period leaves the text before the bar empty.
    QStringList dump()
    {
        QStringList out;
        for (const db::Row& r : data.open().query(R"(select * from "Invoicemonths" order by 1, 2)"))
            out << r.text(0) + "|" + r.text(1);
        return out;
    }
};

std::unique_ptr<frmInvoicemonths> openWindow()
{
    return detailtest::openWindow<frmInvoicemonths>();
}

void enter(frmInvoicemonths* w, int row, int col, const QString& text)
{
    detailtest::enter(w, row, col, text);
}

} // namespace

class TestFrmInvoicemonths : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the window layer is connected before a
    // window opens.
    void initTestCase() { orvane::ConnectWindowLayer(); }

    void emptyTable()
    {
        Fixture f;
        // Created before the window, so that a message shown while loading would be counted too.
        // The count of 0 further down proves that opening an empty table stays silent.
        testing::MsgResponder boxes;
        auto w = openWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Invoicemonths"));
        QCOMPARE(testing::continuedColumns(w->fml明細), (QStringList{"發票月份", "發票號碼"}));
        QCOMPARE(w->RollCount(), 0);
        QVERIFY(!w->cmd刪除->isEnabled());
        QCOMPARE(w->cmd刪除->text(), QStringLiteral("明細刪除"));
        QCOMPARE(w->fml明細->columnHeading(1), QStringLiteral("發票月份"));
        QCOMPARE(w->fml明細->columnHeading(2), QStringLiteral("發票號碼"));
        QCOMPARE(w->Toolbar1->actions()[0]->objectName(), QStringLiteral("exit"));
        QCOMPARE(w->Toolbar1->actions()[0]->toolTip(), QStringLiteral("離開(ESC)"));
        QCOMPARE(w->Toolbar1->actions()[1]->toolTip(), QStringLiteral("儲存(F8)"));
        QCOMPARE(w->Toolbar1->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        for (QAction* a : w->Toolbar1->actions())
            QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
        QCOMPARE(boxes.count(), 0);
        // row 2 under an empty row 1 takes nothing
        boxes.expect("前一列資料尚未輸入!");
        // The expected text is registered before the key is sent, because the warning box opens
        // while the key is being handled.
        w->fml明細->setCurrentCell(2, 1);
        w->fml明細->setFocus();
        type(w->fml明細, "1");
        QCOMPARE(boxes.last().title, QStringLiteral("警告"));
        QCOMPARE(w->fml明細->cellText(2, 1), QString());
    }

    // The rolls are inserted out of order on purpose: the period decides first, and the two rolls
    // of 1130102 are then ordered by number, AB before XY.
    void rowsByPeriodThenNumber()
    {
        Fixture f;
        f.roll("1130304", "CD00000001");
        f.roll("1130102", "XY00000251");
        f.roll("1130102", "AB00000001");
        testing::MsgResponder boxes;
        auto w = openWindow();
        QCOMPARE(w->RollCount(), 3);
        QStringList shown;
        for (int r = 1; r <= 3; ++r)
            shown << w->fml明細->cellText(r, 1) + "|" + w->fml明細->cellText(r, 2);
        QCOMPARE(shown, (QStringList{"1130102|AB00000001", "1130102|XY00000251", "1130304|CD00000001"}));
        // With three rolls loaded, row 4 is the empty row below them and offers nothing to delete.
        // Going back to row 3 enables the button again.
        w->fml明細->setCurrentCell(4, 1);
        QVERIFY(!w->cmd刪除->isEnabled());
        w->fml明細->setCurrentCell(3, 1);
        QVERIFY(w->cmd刪除->isEnabled());
        // With ORVANE_GRAB set to a folder, a picture of the window is saved there. The result of
        // the test does not depend on it.
        if (qEnvironmentVariableIsSet("ORVANE_GRAB"))
            w->grab().save(qEnvironmentVariable("ORVANE_GRAB") + "/frmInvoicemonths.png");
    }

    // 990102 has six digits and gets a leading zero. In 11a30b102 the key filter drops a and b,
    // which leaves 1130102. 11301021 loses its eighth digit and brings the message.
    void periodColumn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("message");
        QTest::newRow("six digits padded") << "990102" << "0990102" << "";
        QTest::newRow("seven digits kept") << "1130506" << "1130506" << "";
        QTest::newRow("letters dropped") << "11a30b102" << "1130102" << "";
        QTest::newRow("eight digits cut") << "11301021" << "1130102" << "最多只可輸入7個字!";
    }
    void periodColumn()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(QString, message);
        Fixture f;
        testing::MsgResponder boxes;
        auto w = openWindow();
        if (!message.isEmpty())
            boxes.expect(message);
        enter(w.get(), 1, 1, typed);
        QCOMPARE(w->fml明細->cellText(1, 1), cell);
        QCOMPARE(boxes.count(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
        // The cut entry counts as a row as well: the message does not cancel the edit.
        QCOMPARE(w->RollCount(), 1);
    }

    // The filter turns letters into capitals while typing, so ab123456789 is already AB123456789
    // when the edit ends and its first ten characters, AB12345678, remain.
    void numberColumn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("message");
        QTest::newRow("upper-cased") << "xy57293016" << "XY57293016" << "";
        QTest::newRow("eleventh character cut") << "ab123456789" << "AB12345678" << "最多只可輸入10個字!";
    }
    void numberColumn()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(QString, message);
        Fixture f;
        testing::MsgResponder boxes;
        auto w = openWindow();
        if (!message.isEmpty())
            boxes.expect(message);
        enter(w.get(), 1, 2, typed);
        QCOMPARE(w->fml明細->cellText(1, 2), cell);
        QCOMPARE(boxes.count(), message.isEmpty() ? 0 : 1);
        boxes.expect("資料儲存完畢!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("資料儲存"));
        // The period was left empty, yet the row is written: a row with one filled cell is not a
        // blank row.
        QCOMPARE(f.dump(), QStringList{"|" + cell});
    }

    void rollCountGrowsForAnEmptyEdit()
    {
        Fixture f;
        f.roll("1130102", "AB00000001");
        testing::MsgResponder boxes;
        auto w = openWindow();
        w->fml明細->setCurrentCell(2, 1);
        w->fml明細->setFocus();
        // F2 opens the editor without changing the cell, and Return closes it with nothing typed.
        // That alone raises the count from 1 to 2.
        press(w->fml明細, Qt::Key_F2);
        QVERIFY(w->fml明細->isEditing());
        press(w->fml明細, Qt::Key_Return);
        QCOMPARE(w->RollCount(), 2);
        // the blank counted row is not written
        boxes.expect("資料儲存完畢!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(f.dump(), QStringList{"1130102|AB00000001"});
    }

    void saveReplacesTheTableTrimmed()
    {
        Fixture f;
        f.roll("1130102", "AB00000001");
        f.roll("1130304", "CD00000001");
        testing::MsgResponder boxes;
        auto w = openWindow();
        w->fml明細->setCurrentCell(1, 1);
        // Deleting row 1 moves CD00000001 up into it, so the block below goes into row 2, the
        // first free row.
        w->cmd刪除->click();
        QCOMPARE(w->RollCount(), 1);
        w->fml明細->setBlock(2, 1, {{"1130506", " EF00000001 "}});
        // setBlock fills cells without an edit, so the count has to be set by hand or the new row
        // would not belong to the rows being saved.
        w->rows().setRowCount(2);
        boxes.expect("資料儲存完畢!");
        w->DispatchToolbarButton("save");
        QVERIFY(w->Toolbar1->isEnabled());
        QCOMPARE(f.dump(), (QStringList{"1130304|CD00000001", "1130506|EF00000001"}));
        QCOMPARE(w->fml明細->cellText(2, 2), QStringLiteral(" EF00000001 ")); // not reread
        QCOMPARE(w->RollCount(), 2);
    }

    void deleteAllEmptiesTheTable()
    {
        Fixture f;
        f.roll("1130102", "AB00000001");
        f.roll("1130304", "CD00000001");
        testing::MsgResponder boxes;
        auto w = openWindow();
        w->fml明細->setCurrentCell(1, 1);
        w->cmd刪除->click();
        // The second click needs no new selection: the remaining roll has moved up into row 1,
        // where the current cell still is.
        w->cmd刪除->click();
        QCOMPARE(w->RollCount(), 0);
        QVERIFY(!w->cmd刪除->isEnabled());
        boxes.expect("資料儲存完畢!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(f.dump(), QStringList());
    }

    void refusedSaveKeepsTheTable()
    {
        Fixture f;
        f.roll("1130102", "AB00000001");
        testing::MsgResponder boxes;
        auto w = openWindow();
        enter(w.get(), 2, 1, "1130304");
        // the second insert breaks: nothing of the save stands
        f.data.open().exec(R"(create unique index "Invoicemonths_once" on "Invoicemonths"("發票月份"))");
        // Rows 2 and 3 now share the period 1130304, which the unique index on the period refuses.
        // The index could be created because the table held a single roll at that moment.
        w->fml明細->setBlock(3, 1, {{"1130304", "XX00000001"}});
        w->rows().setRowCount(3);
        // The text of the error comes from the database engine, so any box is answered with Ok and
        // its title is checked instead.
        boxes.answerOthersWith(ui::Answer::Ok);
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
        // The old roll is still there, so the removal of the old rows was undone together with the
        // inserts. The grid keeps its three rows for another try.
        QCOMPARE(f.dump(), QStringList{"1130102|AB00000001"});
        QCOMPARE(w->RollCount(), 3);
    }

    void failedLoadRefusesTheSave()
    {
        Fixture f;
        f.roll("1130102", "AB00000001");
        // The dump is passed as a function, so that the table is read when the check needs it and
        // not at the time of this call.
        detailtest::checkFailedLoadRefusesTheSave<frmInvoicemonths>(
            f.data, QStringLiteral("Invoicemonths"), [&] { return f.dump(); }, QStringList{"1130102|AB00000001"});
    }
    // Carries a roll from the grid to the invoice numbering. No invoice is stored here, so the
    // roll's own number is proposed unchanged and not the one after it.
    void aSavedRollIsProposed()
    {
        Fixture f;
        testing::MsgResponder boxes;
        auto w = openWindow();
        enter(w.get(), 1, 1, "1130506");
        enter(w.get(), 1, 2, "xy00000251");
        boxes.expect("資料儲存完畢!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(orvane::NextInvoiceNumber(f.data.open(), "1130506"), QStringLiteral("XY00000251"));
    }

    void closingSavesNothing_data() { detailtest::closingWays_data(); }
    // The roll stored at the start must be all the table holds after the window was closed, for
    // each way of closing that the data function lists.
    void closingSavesNothing()
    {
        Fixture f;
        f.roll("1130102", "AB00000001");
        detailtest::checkClosingSavesNothing<frmInvoicemonths>(
            QStringLiteral("1130304"), [&] { return f.dump(); }, QStringList{"1130102|AB00000001"});
    }
};

// The window needs a QApplication, which this macro creates. The guiless variant would not do for
// widgets.
QTEST_MAIN(TestFrmInvoicemonths)
#include "tst_frminvoicemonths.moc"
