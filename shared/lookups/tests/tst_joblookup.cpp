// The one-list job lookup over a small fixture: what it lists for a filter (match,
// fallback, literal wildcards, jobs without a customer), the page sum, the filter box and
// how a row is taken or refused.
#include "platform/grid/listgrid.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/lookups/joblookup.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace orvane;

namespace {

// Grid rows count from 1 and columns from 0, so the loop includes rowCount() itself; an empty grid
// gives an empty list.
QStringList column(grid::ListGrid* g, int col)
{
    QStringList out;
    for (int r = 1; r <= g->rowCount(); ++r)
        out << g->text(r, col);
    return out;
}

// Opens the window on the key as a caller does; the row it hands back.
LookupRow runLookup(const QString& key, const std::function<void(JobLookupWindow&)>& drive)
{
    // The callback must be queued before execModal, which returns once the window has closed. The
    // row is read after that and copied out, because the window is destroyed when this function
    // returns.
    testing::ModalDriver dialogs;
    dialogs.next(QStringLiteral("frm製版輔助視窗_錯誤記錄"), [&](QDialog& d) { drive(static_cast<JobLookupWindow&>(d)); });
    frm製版輔助視窗_錯誤記錄 w(key);
    ui::execModal(w);
    return w.result();
}

} // namespace

class TestJobLookup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lists_data();
    void lists();
    void pagesAreSummedAndPlatesRightAligned();
    void filterBoxSearchesAgainAndKeepsTheRow();
    void enterAndRightButtonTakeTheRow();
    void escAndAnEmptyListChooseNothing();

private:
    // A member, not a local, so the database exists until the last test of the class has run.
    testing::TempDataFolder folder_;
};

// Runs once, before the tests, which share these five jobs. Four belong to C1 or C2; the fifth
// names a customer that has no row in the customer table.
void TestJobLookup::initTestCase()
{
    QVERIFY(folder_.isValid());
    ctx.ConnectionString = folder_.connectionString();
    SetGridColors();
    db::Connection c = folder_.open();
    for (auto [code, name] : {std::pair{"C1", "大同"}, {"C2", "美華"}})
        c.exec(QStringLiteral(R"(insert into "客戶資料" ("客戶代號", "客戶簡稱") values (?, ?))"),
               {QString::fromUtf8(code), QString::fromUtf8(name)});
    const QString job = QStringLiteral(
        R"(insert into "製版資料" ("工單單號", "收件日期", "客戶代號", "印件名稱", "彩色頁數", "黑白頁數", "套色頁數", "版數"))"
        R"( values (?, ?, ?, ?, ?, ?, ?, ?))");
    c.exec(job, {"113050001", "1130501", "C1", "月刊", "4", "", "2", "12"});
    c.exec(job, {"113050002", "1130502", "C2", "型錄 0901", "1", "1", "1", "3"});
    // This row serves two tests: the percent sign in its name for literal matching, and the "x" in
    // its page count for text that counts as 0.
    c.exec(job, {"113060001", "1130601", "C1", "50%特價", "x", "", "", ""});
    c.exec(job, {"090100001", "0900101", "C2", "舊書", "", "", "", "1"});
    c.exec(job, {"113060002", "1130602", "NOCUST", "無客戶", "", "", "", ""});
}

void TestJobLookup::lists_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("jobs");
    // Newest first: in this fixture the dates and the job numbers give the same order.
    const QStringList all{"113060001", "113050002", "113050001", "090100001"};
    QTest::newRow("number prefix") << "11305" << QStringList{"113050002", "113050001"};
    // 090100001 begins with the key, while 113050002 matches through its name, "型錄 0901".
    QTest::newRow("prefix or name contains") << "0901" << QStringList{"113050002", "090100001"};
    QTest::newRow("empty key: every job with a customer, newest first") << "" << all;
    QTest::newRow("no match: every job") << "ZZ" << all;
    // Just "50%特價" contains these two characters in a row. Read as a wildcard, the key would also
    // match the number 090100001, which begins with 0.
    QTest::newRow("% matches literally") << "0%" << QStringList{"113060001"};
    // No job contains a literal underscore, so the fallback lists all four. As a wildcard the key
    // would fit the 1130... numbers and leave 090100001 out, so that job's presence tells the two
    // apart.
    QTest::newRow("_ matches literally") << "1130_" << all;
    // The key matches the name of 113060002 and nothing else. Since that job has no customer row,
    // the search counts as a miss and the fallback leaves the job out as well.
    QTest::newRow("a job without customer is never listed") << "無客戶" << all;
}

void TestJobLookup::lists()
{
    QFETCH(QString, key);
    QFETCH(QStringList, jobs);
    testing::MsgResponder boxes;
    QStringList listed;
    // The column is copied while the window is alive; the comparison waits until it has closed.
    runLookup(key, [&](JobLookupWindow& w) { listed = column(w.MSHFlexGrid1, 0); });
    QCOMPARE(listed, jobs);
    QCOMPARE(boxes.count(), 0);
}

void TestJobLookup::pagesAreSummedAndPlatesRightAligned()
{
    runLookup(QStringLiteral("113050001"), [](JobLookupWindow& w) {
        grid::ListGrid* g = w.MSHFlexGrid1;
        QCOMPARE(g->columnName(5), QStringLiteral("頁數"));
        // The picture is written when the environment variable names a folder; otherwise the test
        // runs without touching the disk here.
        if (!qEnvironmentVariable("ORVANE_GRAB_DIR").isEmpty())
            w.grab().save(qEnvironmentVariable("ORVANE_GRAB_DIR") + QStringLiteral("/frm製版輔助視窗_錯誤記錄.png"));
        // The colour, black and overprint pages are "4", "" and "2": 4 + 0 + 2 = 6.
        QCOMPARE(g->text(1, 5), QStringLiteral("6"));
        // Width 0 hides the customer code, which still comes back in element 2 of a taken row.
        QCOMPARE(g->columnWidthTw(2), 0);
        QCOMPARE(g->columnWidthTw(4), 4500);
        // The view's model counts rows from 0, so index(0, 6) is the row the grid calls 1.
        QVERIFY(g->view()->model()->index(0, 6).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
        QVERIFY(g->view()->model()->headerData(6, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignRight);
        w.reject();
    });
    // Text that is no number counts 0.
    runLookup(QStringLiteral("11306"), [](JobLookupWindow& w) {
        // The first row for this key is 113060001, with pages "x", "" and "": 0 + 0 + 0 = 0.
        QCOMPARE(w.MSHFlexGrid1->text(1, 5), QStringLiteral("0"));
        w.reject();
    });
}

void TestJobLookup::filterBoxSearchesAgainAndKeepsTheRow()
{
    runLookup(QString(), [](JobLookupWindow& w) {
        grid::ListGrid* g = w.MSHFlexGrid1;
        g->setCurrentRow(3);
        w.txt篩選->setFocus();
        // The blanks around the key must be dropped by the search: no number begins with " 11305 "
        // and no name contains it, so an untrimmed key would fall back to all four jobs.
        testing::type(w.txt篩選, QStringLiteral(" 11305 "));
        // Return in the filter box searches again instead of taking a row, hence the check that
        // the window is still open.
        testing::press(w.txt篩選, Qt::Key_Return);
        QVERIFY(w.isVisible());
        QCOMPARE(column(g, 0), (QStringList{"113050002", "113050001"}));
        QCOMPARE(g->currentRow(), 2); // row 3 is gone: the last row
        w.txt篩選->setText(QString());
        // The button starts the same search as Return. With the filter empty the four jobs are
        // back, and the current row stays 2 rather than returning to the earlier 3.
        w.scmd確定->click();
        QCOMPARE(g->rowCount(), 4);
        QCOMPARE(g->currentRow(), 2);
        w.reject();
    });
}

void TestJobLookup::enterAndRightButtonTakeTheRow()
{
    LookupRow r = runLookup(QStringLiteral("11305"), [](JobLookupWindow& w) {
        // The list opens with row 1 current, so one Down moves to 113050001, the older of the two
        // matches.
        testing::press(w.MSHFlexGrid1, Qt::Key_Down);
        testing::press(w.MSHFlexGrid1, Qt::Key_Return);
    });
    // Element 5 is the page sum, not a stored column, and element 7 is empty because the list
    // fills seven columns.
    QCOMPARE(QStringList(r.begin(), r.begin() + 8),
             (QStringList{"113050001", "1130501", "C1", "大同", "月刊", "6", "12", ""}));
    r = runLookup(QStringLiteral("11305"), [](JobLookupWindow& w) { testing::clickRow(w.MSHFlexGrid1, 1, Qt::RightButton); });
    QCOMPARE(r[0], QStringLiteral("113050002"));
}

void TestJobLookup::escAndAnEmptyListChooseNothing()
{
    // Element 0 holds the job number, so an empty one means that no row was taken.
    QVERIFY(runLookup(QString(), [](JobLookupWindow& w) { testing::press(w.MSHFlexGrid1, Qt::Key_Escape); })[0].isEmpty());

    testing::TempDataFolder empty;
    // The window finds its database through the shared context, so pointing it at an empty folder
    // gives a list without rows. The class's own folder is put back at the end.
    ctx.ConnectionString = empty.connectionString();
    const LookupRow none = runLookup(QString(), [](JobLookupWindow& w) {
        QCOMPARE(w.MSHFlexGrid1->rowCount(), 0);
        testing::clickRow(w.MSHFlexGrid1, 0, Qt::RightButton);
    });
    QVERIFY(none[0].isEmpty());
    ctx.ConnectionString = folder_.connectionString();
}

QTEST_MAIN(TestJobLookup)
#include "tst_joblookup.moc"
