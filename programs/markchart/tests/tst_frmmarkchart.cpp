// Markchart's window on the offscreen platform: the whole table in the grid, the limits
// whose cut text stands, the save that replaces the table in one transaction, blank rows
// skipped, the lock after a failed load, and the crosshair lookup over the saved rows.
#include "programs/markchart/frmmarkchart.h"

#include "platform/db/db.h"
#include "platform/grid/listgrid.h"
#include "platform/grid/sheetgrid.h"
#include "shared/core/session/context.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"
#include "shared/detailgrid/tests/windowcases.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QtTest>
#include <QWidget>

using markchart::frmMarkchart;

using testing::press;
using testing::type;

namespace {

// Drives the real window against a temporary database and checks both the grid and the table
// behind it. The fixture points the session's connection string at its own data folder, so it has
// to be built before the window opens. Tests seed rows with mark(), act through the grid, keys or
// buttons, and read the table back with dump() over a connection of its own. Message boxes are
// announced to the responder before the action that raises them.
struct Fixture {
    testing::TempDataFolder data;
    Fixture() { orvane::ctx.ConnectionString = data.connectionString(); }
    // The insert names no columns, so the three values must stand in the table's own column order.
    void mark(const QString& format, const QString& cm, const QString& remark = {})
    {
        data.open().exec(R"(insert into "Markchart" values (?, ?, ?))", {format, cm, remark});
    }
    // Sorted by the two key columns, so that a comparison does not depend on the order in which
    // the rows were written.
    QStringList dump()
    {
        QStringList out;
        for (const db::Row& r : data.open().query(R"(select * from "Markchart" order by 1, 2)"))
            out << r.text(0) + "|" + r.text(1) + "|" + r.text(2);
        return out;
    }
};

// The caller owns the window. Tests declare it after the fixture, so it is destroyed first, while
// the data folder still exists.
std::unique_ptr<frmMarkchart> openWindow()
{
    return detailtest::openWindow<frmMarkchart>();
}

void enter(frmMarkchart* w, int row, int col, const QString& text)
{
    detailtest::enter(w, row, col, text);
}

// The limits count two bytes for such a character: 25 of them fill a limit of 50, and 50 of them a
// limit of 100.
QString chinese(int n)
{
    return QString(n, QChar(0x5168)); // 全
}

} // namespace

class TestFrmMarkchart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }

    void emptyTable()
    {
        Fixture f;
        testing::MsgResponder boxes;
        auto w = openWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Markchart"));
        // The first heading is 規格 although the column in the table is called 開數; grid and messages
        // use the heading, the database the other name.
        QCOMPARE(testing::continuedColumns(w->fml明細), (QStringList{"規格", "公分", "備註"}));
        QCOMPARE(w->rows().rowCount(), 0);
        QCOMPARE(w->countPanel->text(), QStringLiteral("0"));
        // With no row there is nothing to delete, so the button starts disabled.
        QVERIFY(!w->cmd刪除->isEnabled());
        QCOMPARE(w->fml明細->columnHeading(1), QStringLiteral("規格"));
        // The blanks on both sides belong to the caption and are part of the comparison.
        QCOMPARE(w->Toolbar1->actions()[0]->text(), QStringLiteral("   離開   "));
        QCOMPARE(w->Toolbar1->actions()[1]->toolTip(), QStringLiteral("儲存(F8)"));
        QCOMPARE(w->Toolbar1->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        for (QAction* a : w->Toolbar1->actions())
            QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
        QCOMPARE(QApplication::focusWidget(), w->fml明細->view());
        QCOMPARE(boxes.count(), 0);
    }

    void loadsInTextOrder()
    {
        Fixture f;
        f.mark("8", "40x50", "b");
        f.mark("16", "4x6");
        f.mark("4", "20x30");
        f.mark("16", "3x5");
        testing::MsgResponder boxes;
        auto w = openWindow();
        QCOMPARE(w->rows().rowCount(), 4);
        QCOMPARE(w->countPanel->text(), QStringLiteral("4"));
        QStringList shown;
        for (int r = 1; r <= 4; ++r)
            shown << w->fml明細->cellText(r, 1) + "|" + w->fml明細->cellText(r, 2);
        // The order is that of text, not of numbers: "16" comes before "4" and "4" before "8".
        // Within "16" the second column decides, so "3x5" precedes "4x6".
        QCOMPARE(shown, (QStringList{"16|3x5", "16|4x6", "4|20x30", "8|40x50"}));
        QCOMPARE(w->fml明細->cellText(4, 3), QStringLiteral("b"));
        // With ORVANE_GRAB set, a picture of the window is saved in the folder it names; the
        // checks do not depend on it.
        if (qEnvironmentVariableIsSet("ORVANE_GRAB"))
            w->grab().save(qEnvironmentVariable("ORVANE_GRAB") + "/frmMarkchart.png");
    }

    void cutTextStandsAndIsSaved()
    {
        Fixture f;
        testing::MsgResponder boxes;
        auto w = openWindow();
        boxes.expect("最多只可輸入50個字!");
        // 26 characters make 52 bytes, two over the limit of 50, so one character is cut and 25
        // remain.
        enter(w.get(), 1, 1, chinese(26));
        QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
        QCOMPARE(w->fml明細->cellText(1, 1), chinese(25));
        QCOMPARE(w->rows().rowCount(), 1); // it counts
        QCOMPARE(w->countPanel->text(), QStringLiteral("1"));
        const QString remark = chinese(50); // exactly 100 bytes
        // A text exactly at the limit passes whole, and no message is announced for it.
        enter(w.get(), 1, 3, remark);
        QCOMPARE(w->fml明細->cellText(1, 3), remark);
        boxes.expect("資料儲存完畢!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("資料儲存"));
        // The measure was never typed. A row with an empty 公分 is still saved, because only rows
        // that are blank throughout are skipped.
        QCOMPARE(f.dump(), QStringList{chinese(25) + "||" + remark});
    }

    void duplicatesRefused_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("refused");
        // The rows differ only by blanks, one before 對開 and one after 2, so both parts of the key
        // have to be trimmed before they are compared.
        QTest::newRow("equal after trimming") << "2 " << true;
        QTest::newRow("another measure") << "3" << false;
    }
    void duplicatesRefused()
    {
        QFETCH(QString, second);
        QFETCH(bool, refused);
        Fixture f;
        // This old row tells the two outcomes apart: a refused save must leave it in place, a
        // successful one must replace it.
        f.mark("全開", "9", "舊");
        testing::MsgResponder boxes;
        auto w = openWindow();
        w->fml明細->setBlock(1, 1, {{"對開", "2", ""}, {" 對開", second, ""}});
        // The table was loaded with one row and the block has two, so the row count is raised to
        // match.
        w->rows().setRowCount(2);
        boxes.expect(refused ? "「規格」、「公分」重複!" : "資料儲存完畢!");
        w->DispatchToolbarButton("save");
        // The toolbar must be usable again after either outcome, or the user could not correct the
        // rows and save once more.
        QVERIFY(w->Toolbar1->isEnabled());
        if (refused) {
            QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
            QCOMPARE(f.dump(), QStringList{"全開|9|舊"});
            // The grid keeps the text as typed, leading blank included, while an accepted save
            // writes it trimmed.
            QCOMPARE(w->fml明細->cellText(2, 1), QStringLiteral(" 對開"));
        } else {
            QCOMPARE(f.dump(), (QStringList{"對開|2|", "對開|3|"}));
        }
    }

    void deleteAllEmptiesTheTable()
    {
        Fixture f;
        f.mark("4", "20x30");
        f.mark("8", "40x50");
        testing::MsgResponder boxes;
        auto w = openWindow();
        w->fml明細->setCurrentCell(1, 1);
        w->cmd刪除->click();
        QCOMPARE(w->countPanel->text(), QStringLiteral("1"));
        // The cell is not chosen again: after the first delete the remaining row can be deleted by
        // a second click.
        w->cmd刪除->click();
        QCOMPARE(w->countPanel->text(), QStringLiteral("0"));
        QVERIFY(!w->cmd刪除->isEnabled());
        boxes.expect("資料儲存完畢!");
        // A grid without rows is still a valid save. It has to empty the table and not be passed
        // over as having nothing to write.
        press(w.get(), Qt::Key_F8);
        QCOMPARE(f.dump(), QStringList());
    }

    void blankRowsSkipped()
    {
        Fixture f;
        f.mark("16", "4x6");
        f.mark("4", "20x30");
        f.mark("8", "40x50");
        testing::MsgResponder boxes;
        auto w = openWindow();
        // two rows emptied by editing: saving both would collide on the key
        w->fml明細->clearRange(1, 1, 2, 3);
        // The emptied rows still count in the grid; they are left out only when the table is
        // written. Loaded in text order, rows 1 and 2 were "16" and "4", so "8" is the one that
        // survives.
        QCOMPARE(w->rows().rowCount(), 3);
        boxes.expect("資料儲存完畢!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(f.dump(), QStringList{"8|40x50|"});
    }

    void failedLoadRefusesTheSave()
    {
        Fixture f;
        f.mark("4", "20x30");
        // The dump is passed as a function, so the shared check can read the table after its
        // attempt to save and compare it with the one row stored here.
        detailtest::checkFailedLoadRefusesTheSave<frmMarkchart>(
            f.data, QStringLiteral("Markchart"), [&] { return f.dump(); }, QStringList{"4|20x30|"});
    }
    void f2StartsAnEdit()
    {
        Fixture f;
        f.mark("4", "20x30");
        testing::MsgResponder boxes;
        auto w = openWindow();
        w->fml明細->setCurrentCell(2, 1);
        w->fml明細->setFocus();
        // The window's description sets dropF2 to false, so the key has to reach the grid and open
        // the editor. The cell chosen is in the row below the only stored one.
        press(w->fml明細, Qt::Key_F2);
        QVERIFY(w->fml明細->isEditing());
    }

    // The ways of closing come from the cases shared by the detail grid windows; each of them runs
    // the test below once.
    void escEndsWithoutSaving_data() { detailtest::closingWays_data(); }
    void escEndsWithoutSaving()
    {
        Fixture f;
        f.mark("4", "20x30");
        detailtest::checkClosingSavesNothing<frmMarkchart>(
            QStringLiteral("8"), [&] { return f.dump(); }, QStringList{"4|20x30|"});
    }
    void theLookupListsTheSavedRows()
    {
        Fixture f;
        testing::MsgResponder boxes;
        auto w = openWindow();
        enter(w.get(), 1, 1, "對開");
        enter(w.get(), 1, 2, "52x76");
        enter(w.get(), 2, 1, "菊全");
        enter(w.get(), 2, 2, "60x90");
        QCOMPARE(w->countPanel->text(), QStringLiteral("2"));
        boxes.expect("資料儲存完畢!");
        press(w.get(), Qt::Key_F8);
        // The save does not reload the grid, so the rows stay where they were typed.
        QCOMPARE(w->fml明細->cellText(1, 1), QStringLiteral("對開")); // the grid as typed

        // The lookup reads the table, not the grid, so it can find the row only after the save.
        // Its search text 菊 leaves one of the two saved rows.
        frm十字線輔助視窗 lookup(QStringLiteral("菊"));
        testing::showActive(&lookup);
        // The comparison is repeated until it holds or times out, as the list need not be filled
        // the moment the window is shown.
        QTRY_COMPARE(lookup.MSHFlexGrid1->rowCount(), 1);
        // This grid counts its columns from 0, whereas the window's detail grid has its first data
        // column at 1.
        QCOMPARE(lookup.MSHFlexGrid1->text(1, 0), QStringLiteral("菊全"));
        QCOMPARE(lookup.MSHFlexGrid1->text(1, 1), QStringLiteral("60x90"));
    }
};

QTEST_MAIN(TestFrmMarkchart)
#include "tst_frmmarkchart.moc"
